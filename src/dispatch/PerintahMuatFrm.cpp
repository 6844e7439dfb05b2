/*
 * Builds the loading-order form on top of TDispatchFrm, adding a stock-location picker and a
 * source reference to the common dispatch entry. The static declaration supplies tables, pages and
 * slips, and the constructor declares the procedure parameters and binds the picker to the
 * location list shared through the data module. When invoices are added, beforeAdd has to write
 * the typed reference to the header first, because bindAdd reads it back from there with the other
 * filters.
 */
#include "dispatch/PerintahMuatFrm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "dispatch/DispatchPages.h"
#include "platform/db/DbError.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>

namespace kalvora::dispatch {

namespace {

// Both formats bracket negative values and show zero as a dash. Money drops the decimals, while
// Tenths keeps one for weights and volumes.
const QString Money = "#,#;(#,#);-";
const QString Tenths = "0.0,0;(0.0,0);-";

app::TransaksiDecl perintahMuat() {
    return withInvoiceLines({.entryCaption = "&Perintah Muat",
            .headerTable = "surat_jalan",
            .keySequence = "seq_sj",
            .keyKind = "2300",
            .lineTable = "surat_jalan_d",
            .docCode = {},
            .unpostReason = false}, true);
}

std::vector<app::TransaksiPage> pages() {
    // The per-item and per-group recaps end in the same value column, so one definition serves
    // both and a change of width or title reaches both.
    const QStringList value = {"SUB_TOTAL\t12\tSUB_TOTAL\tF"};
    return invoicePages(
        {.document = "Perintah Muat",
         .view = "vsurat_jalan",
         .numberTitle = "NO_REGISTER",
         .listColumns = {"NAMA_DEPO\t14\tDEPO\tF", "NAMA_LOKASI\t16\tLOKASI\tF", "JNS_BUKTI\t20\tJNS_BUKTI\tF",
                         "KD_DIV\t4\tDIV\tF", "SUB_TOTAL\t14\tTOTAL~NILAI FAKTUR\tF",
                         "JML_OUTLET\t6\tOutlet\tF\tJ U M L A H", "JML_FAKTUR\t6\tFaktur\tF\tJ U M L A H",
                         "JML_SLSMAN\t6\tSlsman\tF\tJ U M L A H", "JML_SKU\t6\tSKU\tF\tJ U M L A H"},
         .sourceKind = true,
         .detailSums = {"NILAI_FAKTUR"},
         .recapValue = "SUB_TOTAL",
         .itemTail = value,
         .groupTail = value,
         .recapReport = {app::moneyColumn("SUB TOTAL", "SUB_TOTAL", 80)}});
}

// The outlet filter's field is declared here as NAMA_OUTKET, and bindAdd reads the header by the
// same spelling. The two have to change together, along with the column they name, while the slips
// read NAMA_OUTLET from the lines.
DispatchDecl declaration() {
    // Columns of the second slip only. The third slip spells out its own set, because it lists
    // goods by brand and group under NAMA_PRINSIPAL and carries no invoice or outlet.
    const QList<app::SlipColumn> goods = {{"NO", {}, 24},
                                          {"BUKTI/ ORDER", "NO_REG_OS_REFF", 76},
                                          {"OUTLET/ CUSTOMER", "NAMA_OUTLET", 170},
                                          {"KD_ITEM", "KD_ITEM", 70},
                                          {"NAMA_ITEM", "KETERANGAN", 220, Qt::AlignLeft, {}, true},
                                          {"JUMLAH", "LABEL_JUMLAH", 120, Qt::AlignRight}};
    return {.doc = perintahMuat(),
            .pages = pages(),
            .numberCaption = "No. Perintah Muat",
            .procedure = "proc_perintah_muat",
            .referenceKind = "2100",
            .outletField = "NAMA_OUTKET",
            .goodsView = "vsurat_jalan_valid_d",
            .itemView = "vsurat_jalan_per_item_sj",
            .outstandingCaption = "Info Faktur Belum Dimuat",
            .outstanding = &app::TDMFrm::qOutstandingOS2SJ,
            .slipFacts = {{"Depo", "NAMA_DEPO"}, {"Dasar Rujukan", "CATATAN"}, {"Lokasi", "NAMA_LOKASI"},
                          {"**Keterangan", "KETERANGAN"}},
            .slips = {{.name = "qrBukti",
                       .caption = "DAFTAR OREDER/ BUKTI",
                       .lines = 0,
                       .columns = {{"NO", {}, 24},
                                   {"BUKTI/ ORDER", "NO_REG_OS_REFF", 76},
                                   {"OUTLET/ CUSTOMER", "NAMA_OUTLET", 140, Qt::AlignLeft, {}, true},
                                   {"CLUSTER", "SLSMAN", 70, Qt::AlignLeft, {}, true},
                                   {"RUTE", "RUTE_PENGIRIMAN", 50},
                                   {"SLSMAN", "NAMA_KARYAWAN", 90},
                                   {"SKU", "JML_SKU", 30, Qt::AlignRight},
                                   {"M3", "M3_TOT", 50, Qt::AlignRight, Tenths},
                                   {"BERAT", "KG_TOT", 50, Qt::AlignRight, Tenths},
                                   {"NILAI", "NILAI_FAKTUR", 80, Qt::AlignRight, Money}},
                       .sums = {{"M3_TOT", Tenths}, {"KG_TOT", Tenths}, {"NILAI_FAKTUR", Money}}},
                      {.name = "qrBukti2", .caption = "DAFTAR BARANG PER FAKTUR", .lines = 1, .columns = goods},
                      {.name = "qrBukti3",
                       .caption = "DAFTAR BARANG PER FAKTUR",
                       .lines = 2,
                       .columns = {{"NO", {}, 24},
                                   {"BRAND", "BRAND", 80},
                                   {"KELOMPOK", "KELOMPOK", 80},
                                   {"KODE", "KD_ITEM", 70},
                                   {"NAMA_ITEM", "KETERANGAN", 200, Qt::AlignLeft, {}, true},
                                   {"M3", "M3_TOT", 50, Qt::AlignRight, Tenths},
                                   {"KG", "KG_TOT", 50, Qt::AlignRight, Tenths},
                                   {"JUMLAH", "LABEL_JUMLAH", 120, Qt::AlignRight}},
                       .sums = {{"M3_TOT", Tenths}, {"KG_TOT", Tenths}},
                       .groupField = "NAMA_PRINSIPAL"}}};
}

// The string is the key under which the form is registered, so it has to follow a renaming of the
// class.
const app::FormRegistration registration = app::registerForm<TPerintahMuatFrm>("TPerintahMuatFrm");

} // namespace

// Each parameter declared here gets its value in bindAdd. The location picker is created
// afterwards, and its list is opened last, once the combo is bound and can show the rows.
TPerintahMuatFrm::TPerintahMuatFrm(QWidget *owner) : TDispatchFrm("PerintahMuatFrm", declaration(), owner) {
    for (const char *p : {"PNAMA_FORM", "PKD_LOKASI"}) proc_ImpData.addParam(p, db::ParamType::Text);
    for (const char *p : {"PAWAL", "PAKHIR"}) proc_ImpData.addParam(p, db::ParamType::DateTime);
    for (const char *p : {"PRUTE_PENGIRIMAN", "PNAMA_OUTLET", "PSLSMAN", "PNO_REG_OS_REFF", "PDEL"})
        proc_ImpData.addParam(p, db::ParamType::Text);

    app::TDMFrm &dm = *app::DMFrm;
    // The combo stores KD_LOKASI on the header. The label beside it reads NAMA_LOKASI from the
    // header record, not from the list.
    wwDBLookupCombo1 = new ui::DBLookupCombo(pHeader);
    wwDBLookupCombo1->setObjectName("wwDBLookupCombo1");
    wwDBLookupCombo1->setLookupSource(&dm.qLokasi, "KD_LOKASI", "KD_LOKASI", {"KD_LOKASI", "NAMA_LOKASI"});
    wwDBLookupCombo1->setDataSource(qBMaster, "KD_LOKASI");
    // The filter lets eventFilter see the combo gaining focus, which gives the list another chance
    // to open if the attempt at the end of the constructor failed.
    wwDBLookupCombo1->installEventFilter(this);
    DBText1 = new ui::DBLabel(pHeader);
    DBText1->setObjectName("DBText1");
    DBText1->setDataSource(qBMaster, "NAMA_LOKASI");
    addHeaderRow("Lokasi", wwDBLookupCombo1, DBText1);
    lcLokasiEnter();
}

// The list belongs to the data module and may already have been opened elsewhere. An open list is
// left as it is, so this can be called on every focus change without a new query or a moved row.
void TPerintahMuatFrm::lcLokasiEnter() {
    db::Query &lokasi = app::DMFrm->qLokasi;
    if (lokasi.isOpen()) return;
    ui::Dialogs::attempt(this, [&] { lokasi.open(); });
}

// The common defaults come first, so the two source fields set here have the last word. JNS_BUKTI
// is also sent to the procedure as PNAMA_FORM, so its text is data and not just a caption.
void TPerintahMuatFrm::newHeaderDefaults() {
    TDispatchFrm::newHeaderDefaults();
    qBMaster->setValue("JNS_BUKTI", "OrderSalesFrm/ ORDER SALES");
    qBMaster->setValue("KD_BUKTI", "49");
}

// Returning false stops the preparation before the reference is written, which happens when the
// header cannot be put into edit mode.
bool TPerintahMuatFrm::beforeAdd() {
    // The reference of the last addition is kept on the header; writing it is the system's save,
    // not the user's edit.
    if (!qBMaster->isEditing()) {
        // The flag covers just the edit call and is cleared before the result is tested, so a
        // refused edit does not leave it set for the user's next edit. A header already being
        // edited skips this block and keeps its state.
        posting->lockOnly = true;
        const bool editing = qBMaster->edit();
        posting->lockOnly = false;
        if (!editing) return false;
    }
    // bindAdd takes PNO_REG_OS_REFF from this header field, so the write must come before the
    // parameters are bound.
    qBMaster->setValue("NO_REG_OS_REFF", typedReference());
    return true;
}

// All values except the two dates and the delete flag come from the header record. The dates are
// read from the filter fields, and PDEL is "1" or "0" after the cbDel box.
void TPerintahMuatFrm::bindAdd(db::StoredProc &proc) {
    proc.setParam("PNAMA_FORM", qBMaster->text("JNS_BUKTI"));
    proc.setParam("PKD_LOKASI", qBMaster->text("KD_LOKASI"));
    proc.setParam("PAWAL", filterDate("TGL_AWAL"));
    proc.setParam("PAKHIR", filterDate("TGL_AKHIR"));
    proc.setParam("PRUTE_PENGIRIMAN", qBMaster->text("RUTE_PENGIRIMAN"));
    proc.setParam("PNAMA_OUTLET", qBMaster->text("NAMA_OUTKET"));
    proc.setParam("PSLSMAN", qBMaster->text("SLSMAN"));
    proc.setParam("PNO_REG_OS_REFF", qBMaster->text("NO_REG_OS_REFF"));
    proc.setParam("PDEL", cbDel->isChecked() ? "1" : "0");
}

// The event is observed, not consumed: the base filter still decides the result, so the combo
// receives its focus event and the base class keeps any filtering of its own.
bool TPerintahMuatFrm::eventFilter(QObject *watched, QEvent *e) {
    if (watched == wwDBLookupCombo1 && e->type() == QEvent::FocusIn) lcLokasiEnter();
    return TDispatchFrm::eventFilter(watched, e);
}

} // namespace kalvora::dispatch
