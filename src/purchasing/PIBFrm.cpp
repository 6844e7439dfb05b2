/*
 * Handles import declarations: a header with parties, transport, values and levies, and lines that
 * are themselves new rows of the item table. The constructor creates the pickers' queries, builds
 * the header and line controls, then attaches the dataset events. A change to a supplier or
 * currency column copies related values into the header, with m_inChange keeping those writes from
 * setting off further lookups, and then refreshes the calculated labels. The order chosen in the
 * header decides which order lines an item may be copied from. New items receive their code just
 * before they are saved, and the entry page prints through its own slip.
 */
#include "purchasing/PIBFrm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "app/templates/Lookups.h"
#include "app/templates/StockInfoTab.h"
#include "platform/db/DbError.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/StoredProc.h"
#include "platform/report/Report.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"
#include "purchasing/PIBSlip.h"
#include "purchasing/PurchaseLines.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>

namespace kalvora::purchasing {

using app::TransaksiPage;

namespace {

const QString Amount = "#,#;(#,#);-";
// Two sections only, so zero shows as a dash in this format as well, but negative amounts have no
// form of their own as they do in Amount.
const QString Value = "#,#0.#0;-";

// Columns a declaration cannot be saved without.
const QStringList Required = {"TGL",          "NO_DOKUMEN",      "NO_PENGAJUAN",   "TGL_PENGAJUAN",
                              "KANTOR_PABEAN", "NO_PO",          "JENIS_PIB",      "JENIS_IMPORT",
                              "CARA_PEMBAYARAN", "PENGIRIM_ID",  "PENJUAL_ID",     "TGL_PERK_TIBA",
                              "PELABUHAN_MUAT", "PELABUHAN_TUJUAN", "VALUTA",      "NDPBM"};
// Columns the server derives from the items.
const QStringList Derived = {"NILAI_CFR", "BERAT_BERSIH", "NILAI_PEBEAN", "KURS",  "TOTAL", "TOTAL2",
                             "TOTAL3",    "TOTAL4",       "TOTAL5",       "TOTAL6"};
// Each name here pairs by position with the caption in LevyRows, and TOTAL must stay last because
// buildLevies() makes the last row read-only.
const QStringList Levies = {"BM", "BM_KITE", "BMT", "CUKAI", "PPN", "PPNBM", "PPH", "TOTAL"};
const QStringList LevyRows = {"37. BM", "38. BM KITE", "39. BMT", "40. Cukai", "41. PPN", "42. PPnBM", "43. PPh",
                              "44. TOTAL"};
// Suffixes that turn a levy name into the column of one kind of settlement. Their order is that of
// the headings in buildLevies(): index 0 is "Dibayar" and has no suffix, index 4 is "Dibebaskan"
// with suffix 5.
const QStringList Settlements = {"", "2", "3", "4", "5", "6"};

const QStringList PrinsipalColumns = {"ID_PRINSIPAL\t6\tID_PRINSIPAL\tF", "NAMA_PRINSIPAL\t50\tNAMA_PRINSIPAL\tF",
                                      "KOTA\t20\tKOTA\tF", "TELEPON\t20\tTELEPON\tF", "EMAIL\t20\tEMAIL\tF",
                                      "CP\t20\tCP\tF",     "HP\t20\tHP\tF"};
const QStringList POColumns = {"NO_REG_OS\t10\tNO_PO\tF",      "TGL\t12\tTGL\tF",
                               "ISPOST\t1\tISPOST\tF",         "ID_PRINSIPAL\t6\tID_SUPLIER\tF",
                               "NAMA_PRINSIPAL\t50\tNAMA_SUPLIER\tF", "NILAI_FAKTUR\t10\tNILAI_PO\tF"};
const QStringList POLineColumns = {"KETERANGAN\t40\tKETERANGAN\tF", "KD_ITEM\t12\tKODE\tF", "SAT_D\t12\tSATUAN\tF",
                                   "QTY_D\t8\tQTY\tF", "SUB_TOTAL_GROSS\t12\tSUB_TOTAL\tF"};
// The order line copied into an item: (item field, order-line field).
const std::pair<const char *, const char *> POLineCopy[] = {{"KD_PARENT", "KD_ITEM"}, {"JML", "QTY_D"},
                                                            {"SUB_TOTAL", "SUB_TOTAL_GROSS"}, {"PPN", "PPN"},
                                                            {"BCODE_D", "BCODE_D"}, {"KD_KEL", "KD_KEL"}};
// Three lines, each ended by a carriage return alone, as the customs software reads them.
const QString SpecTemplate = "NAMA BARANG\rKETERANGAN BARANG\rSIZE/ UKURAN\r";

// The lines live in daftar_item, linked by NO_PIB, so adding a line creates an item. No line
// sequence is named, because qBDetailBeforePost() draws KD_ITEM itself. The "lcdItem" in
// lineControlType must match the name given to the editor in buildLines().
app::TransaksiDecl declaration() {
    return {
        .entryCaption = "&PIB",
        .headerTable = "pib",
        .keyField = "NO_REG_OS",
        .keySequence = "no_pib",
        .keyKind = {},
        .lineTable = "daftar_item",
        .lineKeyField = "KD_ITEM",
        .lineSequence = {},
        .lineLinkField = "NO_PIB",
        .lineOrder = "tgl_insert, kd_item",
        .docCode = {},
        .numberCaption = "No. Register",
        .dateCaption = "Tgl. Pendaftaran",
        .noteCaption = {},
        .lineSelected = {"KD_ITEM\t9\tKODE\tT", "NAMA_ITEM\t19\tNAMA BARANG\tF",
                         "KETERANGAN\t22\tSPESIFIKASI TEKNIS\tF", "KD_EXT\t11\tPOS TARIF\tF", "JML\t6\tJML\tF",
                         "SAT_A\t7\tSATUAN\tF", "SUB_TOTAL\t8\tNILAI~PABEAN\tF", "JML_ISI\t5\tJml\tF\tISI",
                         "SAT_D\t6\tSatuan\tF\tISI", "KG_BERSIH\t8\tBERAT~BERSIH~(Kg)\tF", "PPN_PSN\t3\tPPN\tF\tTARIF",
                         "PPH\t3\tPPh\tF\tTARIF", "PPNBN\t6\tPPnBM\tF\tTARIF", "PPN_BBS\t3\tPPN\tF\tBEBAS %",
                         "PPH_BBS\t3\tPPh\tF\tBEBAS %", "PPNBN_BBS\t6\tPPnBN\tF\tBEBAS %"},
        .lineControlType = {"NAMA_ITEM;CustomEdit;lcdItem;F"},
        .lineSumsSql = "select count(*) as ndata, sum(jml) as jml, sum(jml_isi) as jml_isi, sum(hrg) as hrg,"
                       " sum(sub_total) as sub_total, sum(kg_bersih) as kg_bersih\nfrom daftar_item\n"
                       "where no_pib = :pno_reg_os",
        .lineFooter = {{"JML", Amount}, {"JML_ISI", Amount}, {"SUB_TOTAL", Value}, {"KG_BERSIH", Value}},
    };
}

std::vector<TransaksiPage> pages() {
    using app::moneyColumn;
    using app::ReportColumn;
    auto date = [](const QString &title, const QString &field, double width) {
        return ReportColumn{.title = title, .field = field, .width = width, .format = "dd mmm yyyy"};
    };
    std::vector<TransaksiPage> all{
        {.list = {.caption = "&Daftar PIB",
                  .sql = "select * from pib",
                  .fields = {},
                  .selected = {"NO_REG_OS\t11\tNO_REG_OS\tF", "NO_DOKUMEN\t12\tNO_DOKUMEN\tF", "TGL\t10\tTGL\tF",
                               "NO_PENGAJUAN\t27\tNO_PENGAJUAN\tF", "TGL_PENGAJUAN\t15\tTGL_PENGAJUAN\tF",
                               "PENJUAL_NAMA\t30\tPENJUAL_NAMA\tF", "TGL_PERK_TIBA\t14\tTGL_PERK_TIBA\tF",
                               "PELABUHAN_MUAT\t17\tPELABUHAN_MUAT\tF", "PELABUHAN_TUJUAN\t19\tPELABUHAN_TUJUAN\tF",
                               "NO_INVOICE\t12\tNO_INVOICE\tF", "NO_TRANSAKSI_LAI\t6\tNO_LAI\tF",
                               "NO_HOUSE_BL\t13\tNO_HOUSE_BL\tF", "NO_BCI1\t7\tNO_BCI1\tF", "VALUTA\t7\tVALUTA\tF",
                               "NILAI_CFR\t10\tNILAI_CFR\tF", "ASURANSI\t10\tASURANSI\tF", "FREIGHT\t10\tFREIGHT\tF",
                               "NILAI_PEBEAN\t12\tNILAI_PEBEAN\tF", "BM\t10\tBM\tF", "BM_KITE\t10\tBM_KITE\tF",
                               "BMT\t10\tBMT\tF", "CUKAI\t10\tCUKAI\tF", "PPN\t10\tPPN\tF", "PPNBM\t10\tPPNBM\tF",
                               "PPH\t10\tPPH\tF", "TOTAL\t10\tTOTAL\tF"}},
         .recap = {.formats = true,
                   .report = {.order = "TGL, NO_REG_OS",
                              .askOrder = true,
                              .paper = report::Paper::Folio,
                              .columns = {{.title = "NO BUKTI", .field = "NO_REG_OS", .width = 62},
                                          {.title = "NO. PENDAFTARAN", .field = "NO_DOKUMEN", .width = 80},
                                          date("TANGGAL", "TGL", 54),
                                          // The whole 26-character application number, which cannot wrap.
                                          {.title = "NO. PENGAJUAN", .field = "NO_PENGAJUAN", .width = 142},
                                          date("TGL AJU", "TGL_PENGAJUAN", 54),
                                          {.title = "PENJUAL", .field = "PENJUAL_NAMA", .width = 120},
                                          {.title = "VALUTA", .field = "VALUTA", .width = 36},
                                          {.title = "NILAI CFR", .field = "NILAI_CFR", .width = 62,
                                           .alignment = Qt::AlignRight, .format = Value, .sum = true},
                                          moneyColumn("NILAI PABEAN", "NILAI_PEBEAN", 66),
                                          moneyColumn("TOTAL", "TOTAL", 66)}}}},
    };
    // The purchase order's lines and recaps, as the reference of what is declared.
    for (TransaksiPage &p : purchaseOrderLinePages()) {
        // The captions are compared as whole strings, ampersand included. A page whose caption
        // matches neither is still added, under the name it came with, so a caption changed in
        // purchaseOrderLinePages() has to be changed here too.
        if (p.list.caption == "Daftar Purchase Order &Detail") p.list.caption = "Daftar PIB &Detail";
        else if (p.list.caption == "Rekap Per Prinsipal") p.list.caption = "Rekap Per Suplier";
        all.push_back(std::move(p));
    }
    return all;
}

const app::FormRegistration registration = app::registerForm<TPIBFrm>("TPIBFrm");

} // namespace

TPIBFrm::TPIBFrm(QWidget *owner) : TTransaksiFrm("PIBFrm", declaration(), pages(), owner) {
    // Both queries are created before buildHeader(), which hands them to the pickers. They are
    // children of the form, so Qt deletes them with it.
    qPrinsipal = new db::Query(&app::DMFrm->OS, this);
    qPrinsipal->setObjectName("qPrinsipal");
    qPrinsipal->setSql("select * from vdaftar_prinsipal");
    qPO = new db::Query(&app::DMFrm->OS, this);
    qPO->setObjectName("qPO");
    // Declarations are made for approved orders only.
    qPO->setSql("select * from vpo\nwhere ispost = '1'\norder by no_reg_os");
    buildHeader();
    buildLines();
    app::StockInfoTab::Decl stockTab = app::StockInfoTab::byLevels();
    stockTab.counts = false;
    stock = addLineTab(new app::StockInfoTab(*this, stockTab));

    // Formats and rules are set again after each opening of the header, from each field's type.
    // Numeric columns beginning with NO_ are identifiers and get no thousands separators. Five
    // named amounts keep decimals and the other numbers are shown whole.
    qBMaster->afterOpen.add([](db::Query &q) {
        for (int i = 0; i < q.fieldCount(); ++i) {
            db::Field &f = q.field(i);
            if (f.type == db::FieldType::DateTime) f.displayFormat = "dd mmm yyyy";
            else if (f.type == db::FieldType::Number && !f.name.startsWith("NO_"))
                f.displayFormat = QStringList{"NILAI_CFR", "ASURANSI", "FREIGHT", "BERAT_KOTOR", "BERAT_BERSIH"}
                                          .contains(f.name, Qt::CaseInsensitive)
                                      ? Value
                                      : Amount;
            // Both flags are assigned and not merely switched on, so the two lists alone decide
            // them. A column added to the table is optional and editable until it is named in one
            // of them.
            f.required = Required.contains(f.name, Qt::CaseInsensitive);
            f.readOnly = Derived.contains(f.name, Qt::CaseInsensitive);
        }
    });
    // Whatever edit last began, the declaration now shown starts from its own flag.
    qBMaster->afterOpen.add([this](db::Query &) {
        IspostAtEdit = qBMaster->currentRow() >= 0 ? qBMaster->text("ISPOST") : "0";
        posting->OldIspost = IspostAtEdit;
        qBMasterCalcFields();
    });
    // The calculated labels are not bound to a column, so they are refreshed by hand whenever the
    // row, its saved state or one of its values changes.
    qBMaster->afterScroll.add([this](db::Query &) { qBMasterCalcFields(); });
    qBMaster->afterPost.add([this](db::Dataset &) { qBMasterCalcFields(); });
    qBMaster->fieldChanged.add([this](db::Dataset &, const QString &field) {
        // Values written by the form's own code stop here. Without this, filling in a new
        // declaration or restoring a refused supplier code would start the lookups again.
        if (m_inChange) return;
        const QString f = field.toUpper();
        if (f == "PENGIRIM_ID") supplierChange("PENGIRIM");
        else if (f == "PENJUAL_ID") supplierChange("PENJUAL");
        else if (f == "VALUTA") qBMasterVALUTAChange();
        // Runs after the branches above, so a rate that qBMasterVALUTAChange() has just put in
        // NDPBM, silently because of m_inChange, is already part of the displayed result.
        qBMasterCalcFields();
    });


    slip = new TPIBSlip(qBMaster, qBDetail, this);
}

// Creates a bound edit named after its column, for example dbeNO_INVOICE. It starts out as a child
// of pMaster; callers that place it elsewhere give it a new parent. The concrete type is always
// ui::DBEdit, which the static_casts of the callers rely on.
QWidget *TPIBFrm::edit(const char *field) {
    auto *e = new ui::DBEdit(pMaster);
    e->setObjectName(QStringLiteral("dbe%1").arg(field));
    e->setDataSource(qBMaster, field);
    return e;
}

// Builds four blocks and places them below the template's own rows: the declaration's data, the
// parties, the transport and the values. Controls are first collected in tables of caption and
// widget, so the order of a table is the order on screen.
void TPIBFrm::buildHeader() {
    app::TDMFrm &dm = *app::DMFrm;
    // The cast is unchecked: the template must have given pMaster a grid layout.
    auto *grid = static_cast<QGridLayout *>(pMaster->layout());
    // The registration key is the declaration's number; no cancelling, no free note here.
    DBText19->setDataSource(qBMaster, "NO_REG_OS");
    DBMemo1->hide();
    Label37->hide();
    wwCheckBox5->hide();
    wwCheckBox5->setDataSource(qBMaster, "ISPOST");

    auto combo = [this](const char *name, const char *field, const QStringList &items) {
        auto *c = new ui::DBComboBox(pMaster);
        c->setObjectName(name);
        c->setEditable(true);
        c->setMapItems(items);
        c->setDataSource(qBMaster, field);
        return c;
    };
    auto date = [this](const char *field) {
        auto *d = new ui::DBDateEdit(pMaster);
        d->setObjectName(QStringLiteral("dtp%1").arg(field));
        d->setDisplayFormat("dd MMM yyyy");
        d->setYearRange(2010, 2100);
        d->setDataSource(qBMaster, field);
        return d;
    };
    // Kept as a member because wwCheckBox1Click() moves the focus to it when the declaration is
    // posted.
    dbeNoDokumen = static_cast<ui::DBEdit *>(edit("NO_DOKUMEN"));
    qPO->afterOpen.add([](db::Query &q) {
        if (const int i = q.fieldIndex("TGL"); i >= 0) q.field(i).displayFormat = "dd mmm yyyy";
    });
    lcdPO = entryPicker("lcdPO", "NO_PO", qPO, POColumns);
    lcdPO->setLookupSource(qPO, POColumns, "NO_REG_OS");
    // The order list is read on first entry and reused afterwards. The hook returns false if the
    // query could not be opened.
    lcdPO->onEnter = [this] { return qPO->isOpen() || app::reopenQuery(*qPO, this); };

    // The application number is read whole: office, serial, date and number, 29 characters.
    QWidget *pengajuan = edit("NO_PENGAJUAN");
    pengajuan->setMinimumWidth(pengajuan->fontMetrics().horizontalAdvance(QString(29, '0')) + 12);
    auto *upper = new QWidget(pMaster);
    auto *u = new QGridLayout(upper);
    u->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char *, QWidget *> upperRows[] = {
        {"No. Pengajuan", pengajuan},
        {"Tgl. Pengajuan", date("TGL_PENGAJUAN")},
        {"Jenis PIB", combo("dbcJenisPIB", "JENIS_PIB", {"BIASA", "BERKALA"})},
        {"Jenis Impor", combo("dbcJenisImpor", "JENIS_IMPORT",
                              {"UNTUK DIPAKAI", "SEMENTARA", "PELAYANAN SEGERA", "GABUNGAN"})},
        {"Cara Pembayaran", combo("dbcCaraPembayaran", "CARA_PEMBAYARAN",
                                  {"BIASA/ TUNAI", "BERKALA", "DENGAN JAMINAN", "LAINNYA"})},
        {"No. Pendaftaran", dbeNoDokumen},
        {"No. PO", lcdPO},
        {"Kantor Pabean", edit("KANTOR_PABEAN")},
    };
    int row = 0;
    // After the loop, row is one past the last entry: eight rows fill 0 to 7 and the settings
    // button below takes row 8.
    for (const auto &[caption, control] : upperRows) {
        u->addWidget(new QLabel(caption, upper), row, 0);
        u->addWidget(control, row++, 1);
    }
    btnSetting = new QPushButton("Seting PIB", upper);
    btnSetting->setObjectName("btnSetting");
    connect(btnSetting, &QPushButton::clicked, this, &TPIBFrm::btnSettingClick);
    u->addWidget(btnSetting, row, 1, Qt::AlignLeft);
    // Transport and documents, boxes 9 to 20.
    auto port = [this, &dm](const char *name, const char *field) {
        auto *c = new ui::DBLookupCombo(pMaster);
        c->setObjectName(name);
        c->setLookupSource(&dm.qPelabuhan, "KD_PEL", "KD_PEL", {"KD_PEL", "NAMA_PELABUHAN"});
        c->setDataSource(qBMaster, field);
        auto *name2 = new QLabel(pMaster);
        name2->setObjectName(QStringLiteral("L%1").arg(field));
        // The key is the letter L followed by the column name. qBMasterCalcFields() drops that one
        // letter to find the column again, so "LPELABUHAN_MUAT" leads to PELABUHAN_MUAT; a
        // different prefix length would break it.
        LPELABUHAN[QStringLiteral("L%1").arg(field)] = name2;
        return c;
    };
    lcbPelabuhanMuat = port("lcbPelabuhanMuat", "PELABUHAN_MUAT");
    lcbPelabuhanTransit = port("lcbPelabuhanTransit", "PELABUHAN_TRANSIT");
    lcbPelabuhanTujuan = port("lcbPelabuhanTujuan", "PELABUHAN_TUJUAN");
    auto *transport = new QWidget(pMaster);
    auto *t = new QGridLayout(transport);
    t->setContentsMargins(0, 0, 0, 0);
    t->addWidget(new QLabel("Tanggal", transport), 0, 2);
    // The three port combos must already exist at this point, because port() is what puts their
    // name labels into LPELABUHAN. The third element goes beside the control: a date, a port's
    // name, or nothing.
    const std::tuple<const char *, QWidget *, QWidget *> transportRows[] = {
        {"09. Cara Pengangkutan", edit("CARA_PENGANGKUTAN"), nullptr},
        {"10. Nama Kapal", edit("NAMA_SARANA_PENGANGKUT"), nullptr},
        {"11. Perkiraan Tiba", date("TGL_PERK_TIBA"), nullptr},
        {"12. Pelabuhan Muat", lcbPelabuhanMuat, LPELABUHAN["LPELABUHAN_MUAT"]},
        {"13. Pelabuhan Transit", lcbPelabuhanTransit, LPELABUHAN["LPELABUHAN_TRANSIT"]},
        {"14. Pelabuhan Tujuan", lcbPelabuhanTujuan, LPELABUHAN["LPELABUHAN_TUJUAN"]},
        {"15. No. Invoice", edit("NO_INVOICE"), date("TGL_INVOICE")},
        {"16. No. Transaksi LAI", edit("NO_TRANSAKSI_LAI"), date("TGL_TRANSAKSI_LAI")},
        {"17. No. House-BL", edit("NO_HOUSE_BL"), date("TGL_HOUSE_BL")},
        {"18. No. BC1.1", edit("NO_BCI1"), date("TGL_BCI1")},
        {"19. Persyaratan Fasilitas Impor/Keterangan Pajak", edit("PEMENUHAN_PERSYARATAN_IMPOR"), nullptr},
        {"20. Tempat Penimbunan", edit("TEMPAT_PENIMBUNAN"), nullptr},
    };
    // Row 0 holds the "Tanggal" heading, so the entries begin one row lower.
    row = 1;
    for (const auto &[caption, control, beside] : transportRows) {
        // A long caption (box 19) takes two lines rather than the room of every edit beside it.
        auto *label = new QLabel(caption, transport);
        label->setWordWrap(true);
        t->addWidget(label, row, 0);
        t->addWidget(control, row, 1);
        if (beside) t->addWidget(beside, row, 2);
        ++row;
    }
    // The rows keep together under their "Tanggal" heading however tall the parties beside them are.
    t->setRowStretch(row, 1);

    // The parties, boxes 1 to 8.
    pcPihak = new QTabWidget(pMaster);
    pcPihak->setObjectName("pcPihak");
    // One builder serves shipper and seller: the prefix plus _ID, _NAMA, _ALAMAT and _NEGARA gives
    // the header columns, so PENJUAL leads to PENJUAL_ID and so on. Both pickers share qPrinsipal,
    // which means a refresh in one also renews the list of the other.
    auto supplierTab = [this](const char *name, const QString &prefix) {
        auto *page = new QWidget;
        auto *l = new QGridLayout(page);
        auto *picker = entryPicker(name, prefix + "_ID", qPrinsipal, PrinsipalColumns);
        picker->setLookupSource(qPrinsipal, PrinsipalColumns, "ID_PRINSIPAL");
        // The picker is moved onto the tab page so that it is shown there and is deleted along
        // with it.
        picker->setParent(page);
        picker->dialog()->addUserButton("&Refresh");
        connect(picker->dialog(), &ui::LookupDialog::userButtonClicked, this,
                [this](const QString &) { app::reopenQuery(*qPrinsipal, this); });
        picker->onEnter = [this] { return qPrinsipal->isOpen() || app::reopenQuery(*qPrinsipal, this); };
        l->addWidget(picker, 0, 0);
        int r = 0;
        // These columns are copies stored in the declaration by supplierChange(), not a live view
        // of the supplier, so later changes to the supplier's record leave them as they are.
        for (const char *suffix : {"_NAMA", "_ALAMAT", "_NEGARA"}) {
            auto *shown = new ui::DBLabel(page);
            shown->setObjectName("DBText" + prefix + suffix);
            shown->setDataSource(qBMaster, prefix + suffix);
            shown->setWordWrap(true);
            l->addWidget(shown, r++, 1);
        }
        pcPihak->addTab(page, prefix == "PENGIRIM" ? "Pengirim" : "Penjual");
        return picker;
    };
    lcdPengirim = supplierTab("lcdPengirim", "PENGIRIM");
    lcdPenjual = supplierTab("lcdPenjual", "PENJUAL");
    auto partyTab = [this](const QString &caption, const std::vector<std::pair<const char *, const char *>> &rows) {
        auto *page = new QWidget;
        auto *l = new QGridLayout(page);
        int r = 0;
        for (const auto &[label, field] : rows) {
            QWidget *control;
            // The caption selects the control: exactly "Alamat" gives a memo of several lines, any
            // other caption a single-line edit. Renaming the caption would therefore change the
            // control too.
            if (QString(label) == "Alamat") {
                auto *memo = new ui::DBMemo(page);
                memo->setObjectName(QStringLiteral("dbm%1").arg(field));
                memo->setDataSource(qBMaster, field);
                memo->setFixedHeight(40);
                control = memo;
            } else {
                control = edit(field);
                control->setParent(page);
            }
            l->addWidget(new QLabel(label, page), r, 0);
            l->addWidget(control, r++, 1);
        }
        pcPihak->addTab(page, caption);
    };
    partyTab("Importir", {{"2. Identitas/ NPWP", "IMPORTIR_IDENTITAS"}, {"3. Nama", "IMPORTIR_NAMA"},
                          {"Alamat", "IMPORTIR_ALAMAT"}, {"4. Status IP", "IMPORTIR_STATUS"},
                          {"5. APIP", "IMPORTIR_APIP"}});
    partyTab("Pemilik", {{"2a. Identitas/ NPWP", "PEMILIK_BARANG_IDENTITAS"}, {"3a. Nama", "PEMILIK_BARANG_NAMA"},
                         {"Alamat", "PEMILIK_BARANG_ALAMAT"}});
    partyTab("PPJK", {{"6. NPWP", "PPJK_NPWP"}, {"7. Nama", "PPJK_NAMA"}, {"Alamat", "PPJK_ALAMAT"},
                      {"8. NP-PPJK", "PPJK_NP_PPJK"}});

    auto *values = new QGroupBox(pMaster);
    values->setObjectName("pNilai");
    buildLevies(values);

    // The values (boxes 21 to 44) under the parties and transport, across the page: beside them
    // they would need a screen half as wide again.
    const int top = grid->rowCount();
    // With top as the first free row, the declaration's data and the parties stack in columns 0
    // and 1, the transport block spans both of those rows in columns 2 and 3, and the values take
    // the full width beneath.
    grid->addWidget(upper, top, 0, 1, 2);
    grid->addWidget(pcPihak, top + 1, 0, 1, 2);
    grid->addWidget(transport, top, 2, 2, 2);
    grid->addWidget(values, top + 2, 0, 1, 4);
}

// Value, packages and levies: the levy table's total row is the server's, and Tab walks the paid
// and exempted columns only, the ones a declaration usually fills.
void TPIBFrm::buildLevies(QWidget *panel) {
    app::TDMFrm &dm = *app::DMFrm;
    auto *l = new QGridLayout(panel);
    lcbValuta = new ui::DBLookupCombo(panel);
    lcbValuta->setObjectName("lcbValuta");
    lcbValuta->setLookupSource(&dm.qLookMU, "MU", "MU", {"MU", "DEFAULT_KURS"});
    lcbValuta->setDataSource(qBMaster, "VALUTA");
    // For columns the user does not type: the edit is read-only, skipped by Tab and tinted, so it
    // is recognisable as a result.
    auto shown = [this, panel](const char *field) {
        auto *e = static_cast<ui::DBEdit *>(edit(field));
        e->setParent(panel);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setStyleSheet("background-color: rgb(255,230,230)");
        return e;
    };
    auto red = [panel](const char *name) {
        auto *c = new QLabel(panel);
        c->setObjectName(name);
        c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        c->setStyleSheet("color: red");
        return c;
    };
    // Both labels are filled by qBMasterCalcFields(). They must be created before the constructor
    // attaches the events that call it.
    cTOTAL_COST = red("cTOTAL_COST");
    cNILAI_PABEAN = red("cNILAI_PABEAN");
    const std::pair<const char *, QWidget *> rows[] = {
        {"21. Valuta", lcbValuta},
        {"22. NDPBM/ Kurs", edit("NDPBM")},
        {"23. Nilai CFR", shown("NILAI_CFR")},
        {"24. Asuransi", edit("ASURANSI")},
        {"25. Freight", edit("FREIGHT")},
        {"26. Nilai Pebean", cTOTAL_COST},
        {"Kurs", shown("KURS")},
        {"IDR", cNILAI_PABEAN},
        {"27. Nomor, Ukuran, dan Tipe Peti Kemas", edit("NOMOR_PETI_KEMAS")},
        {"28. Jumlah dan Jenis Merek", edit("JUMLAH_JENIS_DAN_MEREK")},
        {"29. Berat Kotor (kg)", edit("BERAT_KOTOR")},
        {"30. Berat Bersih (kg)", shown("BERAT_BERSIH")},
    };
    int row = 0;
    for (const auto &[caption, control] : rows) {
        // The edits made by edit() still belong to pMaster; this moves them to the values panel.
        control->setParent(panel);
        l->addWidget(new QLabel(caption, panel), row, 0);
        l->addWidget(control, row++, 1, 1, 6);
    }
    const QStringList heads = {"Dibayar", "Ditanggung Pemerintah", "Ditunda", "Tidak Dipungut", "Dibebaskan", "Lunas"};
    for (int c = 0; c < heads.size(); ++c)
        l->addWidget(new QLabel(heads[c], panel), row, 1 + c);
    // Each cell's column is levy plus suffix: row 4 (PPN) and column 4 (suffix 5) give PPN5, the
    // exempted VAT. A levy added to the lists above thus needs six columns of its own in the
    // header table.
    for (int r = 0; r < Levies.size(); ++r) {
        l->addWidget(new QLabel(LevyRows[r], panel), row + 1 + r, 0);
        for (int c = 0; c < Settlements.size(); ++c) {
            const QString field = Levies[r] + Settlements[c];
            // The Latin-1 bytes exist only until the end of this statement, so the pointer must
            // not be kept beyond the call.
            QWidget *cell = r == Levies.size() - 1 ? shown(field.toLatin1().constData())
                                                   : edit(field.toLatin1().constData());
            cell->setParent(panel);
            if (Settlements[c] != "" && Settlements[c] != "5") cell->setFocusPolicy(Qt::ClickFocus);
            l->addWidget(cell, row + 1 + r, 1 + c);
        }
    }
}

void TPIBFrm::buildLines() {
    dbGridD->setRowHeightPercent(388);
    dbGridD->setTitleLines(4);
    // Applied at each opening of the lines. The three required columns are checked here because
    // PPN and KD_KEL normally arrive with the copied order line and may be empty there.
    qBDetail->afterOpen.add([](db::Query &q) {
        for (int i = 0; i < q.fieldCount(); ++i) {
            db::Field &f = q.field(i);
            const QString n = f.name.toUpper();
            if (n == "ISIMPOR" || n == "PPN" || n == "KD_KEL") f.required = true;
            if (n == "JML" || n == "JML_ISI" || n == "KURS") f.displayFormat = Amount;
            else if (n == "SUB_TOTAL" || n == "HRG" || n == "DISC") f.displayFormat = Value;
            else if (n == "KG_BERSIH") f.displayFormat = "0.0,0;-";
        }
    });
    // Starting values of a new item, which the user may overwrite. ID_PRINSIPAL is read from the
    // header at this moment, so the seller should be chosen first; this handler does not carry a
    // later change of seller to items already entered.
    qBDetail->newRecord.add([this](db::Dataset &) {
        const std::pair<const char *, QVariant> defaults[] = {
            {"ISIMPOR", "1"},       {"PPN_PSN", 10},        {"PPH", 2.5},
            {"PPNBN", 0},           {"PPN_BBS", 0},         {"PPH_BBS", 100},
            {"PPNBN_BBS", 0},       {"SAT_D", "PCE/ Piece"}, {"SAT_A", "PK/ Package"},
            {"KD_EXT", "8448.39.00"}, {"ID_PRINSIPAL", qBMaster->value("PENJUAL_ID")},
            {"KETERANGAN", SpecTemplate}};
        for (const auto &[field, value] : defaults)
            qBDetail->setValue(field, value);
    });
    qBDetail->beforePost.add([this](db::Dataset &) { qBDetailBeforePost(); });
    // Places the cursor on the item name, where the order line picker sits. The index is built
    // only if the column is shown and there is a current row.
    qBDetail->afterInsert.add([this](db::Dataset &) {
        const int c = dbGridD->columnOf("NAMA_ITEM");
        if (c >= 0 && qBDetail->currentRow() >= 0)
            dbGridD->setCurrentIndex(dbGridD->model()->index(qBDetail->currentRow(), c));
    });
    // The left join keeps order lines whose item is missing from daftar_item; their bcode_d and
    // kd_kel come back null. Rows follow the order's own line number.
    qItem->setSql("select a.nama_prinsipal, a.kd_item, a.ppn, a.keterangan, a.sat_d, a.qty_d, a.sub_total_gross,"
                  " b.bcode_d, b.kd_kel\nfrom vpo_d a\nleft join daftar_item b on a.kd_item = b.kd_item\n"
                  "where a.no_reg_os = :pno_reg_os\norder by a.no_reg_d");
    // The list depends on the header's order number, so it has no refresh of its own:
    // lcdItemEnter() reads it anew each time the editor is entered.
    auto *orderLines = new app::Lookup({.name = "lcdItem",
                                        .list = qItem,
                                        .columns = POLineColumns,
                                        .field = "KETERANGAN",
                                        .refresh = false,
                                        .open = app::LookupOpen::ByHook,
                                        .enter = [this] { lcdItemEnter(); },
                                        .picked = [this] { lcdItemCloseUp(); }},
                                       nullptr, this);
    dbGridD->setLookupEditor("lcdItem", orderLines->cellEditor(nullptr));
}

void TPIBFrm::newHeaderDefaults() {
    app::TDMFrm &dm = *app::DMFrm;
    const PIBSettings site = PIBSettings::load();
    // The company's own data fill both the goods' owner and the importer. The user can change
    // either one in the declaration without touching the other.
    const QVariant npwp = dm.qPerusahaan.value("NPWP"), nama = dm.qPerusahaan.value("NAMA_PERUSAHAAN"),
                   alamat = dm.qPerusahaan.value("ALAMAT1");
    const std::pair<const char *, QVariant> defaults[] = {
        {"PEMILIK_BARANG_IDENTITAS", npwp},
        {"PEMILIK_BARANG_NAMA", nama},
        {"PEMILIK_BARANG_ALAMAT", alamat},
        {"PEMILIK_BARANG_NEGARA", "Indonesia"},
        {"IMPORTIR_IDENTITAS", npwp},
        {"IMPORTIR_NAMA", nama},
        {"IMPORTIR_ALAMAT", alamat},
        {"IMPORTIR_NEGARA", "Indonesia"},
        {"CARA_PENGANGKUTAN", site.caraPengangkutan},
        {"PELABUHAN_TUJUAN", site.pelabuhanTujuan},
        {"PEMENUHAN_PERSYARATAN_IMPOR", site.persyaratanImpor},
        {"IMPORTIR_STATUS", site.statusImportir},
        {"KANTOR_PABEAN", site.kantorPabean},
        {"TEMPAT_PENIMBUNAN", site.tempatPenimbunan},
        {"CARA_PEMBAYARAN", "BIASA/ TUNAI"},
        {"JENIS_PIB", "BIASA"},
        {"JENIS_IMPORT", "UNTUK DIPAKAI"},
        {"NO_PO", "-"}};
    // The flag must be set before the first value is written, and it returns to its previous state
    // when the method is left, even by an exception.
    const QScopedValueRollback busy(m_inChange, true);
    for (const auto &[field, value] : defaults)
        qBMaster->setValue(field, value);
    // The usual currency without its rate: the rate comes with a chosen currency or is typed.
    qBMaster->setValue("VALUTA", site.valuta);
    IspostAtEdit = "0";
}

// The site's settings reach every later declaration: only a user who may edit declarations
// changes them.
void TPIBFrm::btnSettingClick() {
    if (!CanEdit) {
        ui::Dialogs::info("Maaf, anda tidak berhak EDIT data !", this);
        return;
    }
    // Runs as a modal dialog, and the form waits here until it is closed. The settings are loaded
    // again for the next new declaration; the one on screen keeps its values.
    TPIBSettingFrm(this).exec();
}

// Refreshes what the header shows but does not store. With a CFR of 10,000, insurance of 50 and
// freight of 450 the cost is 10,500, and at a rate of 15,000 the customs value is 157,500,000.
// Empty amounts count as 0. Without a current row the labels are blanked.
void TPIBFrm::qBMasterCalcFields() {
    const bool shown = qBMaster->isOpen() && qBMaster->currentRow() >= 0;
    auto number = [this, shown](const char *field) {
        return shown && !qBMaster->isNull(field) ? qBMaster->value(field).value<db::Decimal>().toDouble() : 0.0;
    };
    // Doubles are enough here because the results go only into label texts; nothing is written
    // back to the header.
    const double cost = (number("NILAI_CFR") + number("ASURANSI")) + number("FREIGHT");
    const double pabean = number("NDPBM") * cost;
    cTOTAL_COST->setText(shown ? db::DisplayFormat::format(cost, Value) : QString());
    cNILAI_PABEAN->setText(shown ? db::DisplayFormat::format(pabean, Amount) : QString());
    db::Query &ports = app::DMFrm->qPelabuhan;
    for (auto &[name, label] : LPELABUHAN) {
        const QString code = shown ? qBMaster->text(name.mid(1)) : QString();
        // The tests run from left to right: without a code the port list is not even opened, and
        // locate() is reached only on an open list. An unknown code blanks the label, so no name
        // of an earlier port remains.
        const bool found = !code.isEmpty() && (ports.isOpen() || app::reopenQuery(ports, this)) &&
                           ports.locate("KD_PEL", code);
        label->setText(found ? ports.text("NAMA_PELABUHAN") : QString());
    }
}

// Copies the chosen supplier's details into the columns of the given prefix, PENGIRIM or PENJUAL.
// It runs from fieldChanged, so a typed code is checked in the same way as a picked one.
void TPIBFrm::supplierChange(const QString &prefix) {
    const QString code = qBMaster->text(prefix + "_ID");
    if (code.isEmpty()) return;
    // Starts as false, so a lookup that does not finish is treated like a code that does not
    // exist.
    bool found = false;
    ui::Dialogs::attempt(this, [&] {
        found = (qPrinsipal->isOpen() || app::reopenQuery(*qPrinsipal, this)) &&
                qPrinsipal->locate("ID_PRINSIPAL", code);
    });
    // Covers both outcomes below. Putting the old code back changes PENGIRIM_ID or PENJUAL_ID once
    // more and would otherwise call this method again from within itself.
    const QScopedValueRollback busy(m_inChange, true);
    if (!found) {
        ui::Dialogs::info("Data tidak ditemukan !", this);
        qBMaster->setValue(prefix + "_ID", qBMaster->oldValue(prefix + "_ID"));
        return;
    }
    qBMaster->setValue(prefix + "_NAMA", qPrinsipal->value("NAMA_PRINSIPAL"));
    qBMaster->setValue(prefix + "_ALAMAT", qPrinsipal->value("ALAMAT"));
    qBMaster->setValue(prefix + "_NEGARA", qPrinsipal->value("PROPINSI"));
}

void TPIBFrm::qBMasterVALUTAChange() {
    db::Query &mu = app::DMFrm->qLookMU;
    const QString code = qBMaster->text("VALUTA");
    // An empty or unknown currency, or a list that cannot be opened, leaves the rate as it is. The
    // list must be open before locate() is tried.
    if (code.isEmpty() || !(mu.isOpen() || app::reopenQuery(mu, this)) || !mu.locate("MU", code)) return;
    const QScopedValueRollback busy(m_inChange, true);
    // A proposal only: NDPBM remains editable, and a rate typed afterwards stands until another
    // currency is chosen.
    qBMaster->setValue("NDPBM", mu.value("DEFAULT_KURS"));
}

void TPIBFrm::wwCheckBox1Click(bool ticked) {
    // Only ticking is refused on an unsaved declaration; unticking goes on to the shared posting
    // code.
    if (ticked && qBMaster->state() == db::Dataset::State::Insert) {
        // A declaration never saved has no items to post.
        ui::Dialogs::info(decl().emptyLinesMessage, this);
    } else {
        posting->wwCheckBox1Click(ticked);
        // The registration number is a required column, so the cursor goes straight to it. The
        // visibility test avoids sending the focus to a control on a page not shown.
        if (ticked && dbeNoDokumen->isVisible()) dbeNoDokumen->setFocus();
    }
    // A refused posting leaves the declaration open: the box shows the stored flag again.
    settlePostingBox(*this, wwCheckBox1, "ISPOST");
}

// Gives a new item its key, its link to the declaration and its rate just before the row is saved.
// Existing items pass through untouched, so a rate changed later in the header is not carried to
// them here.
void TPIBFrm::qBDetailBeforePost() {
    // A new item gets its code once; a save that failed after drawing it keeps that code.
    if (qBDetail->state() == db::Dataset::State::Insert && qBDetail->isNull("KD_ITEM")) {
        QString code;
        try {
            code = QString::number(db::StoredProc::nextValue(app::DMFrm->OS, "seq_kd_item"));
        } catch (const db::DbError &) {
            ui::Dialogs::error("Maaf, KODE item impor sudah habis (12999999), hubungi administrator !", this);
            // The user has already been told, so this only stops the save; the row stays without a
            // code.
            throw db::Abort{};
        }
        // The number is padded to six digits behind the prefix: 123 becomes 12000123 and 999999
        // becomes 12999999, the last code of this form. Padding does not shorten, so a larger
        // number would give a longer code.
        qBDetail->setValue("KD_ITEM", "12" + code.rightJustified(6, '0'));
        qBDetail->setValue("NO_PIB", qBMaster->value("NO_REG_OS"));
        qBDetail->setValue("KURS", qBMaster->value("NDPBM"));
    }
}

bool TPIBFrm::eventFilter(QObject *watched, QEvent *e) {
    // Entering the lines drops the order lines listed so far: the header saved next may name
    // another order.
    if (watched == dbGridD && e->type() == QEvent::FocusIn) qItem->close();
    // The event is always passed on, so the template still sees the focus change that was used
    // above.
    return TTransaksiFrm::eventFilter(watched, e);
}

// Lists the lines of the order named in the header at the time the editor is entered: with NO_PO
// 1045, the rows of vpo_d whose no_reg_os is 1045.
void TPIBFrm::lcdItemEnter() {
    const QString po = qBMaster->text("NO_PO");
    qItem->close();
    // "-" names no order: the list is empty.
    qItem->setParam("pno_reg_os", po.isEmpty() || po == "-" ? QString("0") : po, db::ParamType::Number);
    app::reopenQuery(*qItem, this);
}

void TPIBFrm::lcdItemCloseUp() {
    // The order line's description becomes the item's name, cut to its first 80 characters.
    qBDetail->setValue("NAMA_ITEM", qItem->text("KETERANGAN").left(80));
    // The order line's KD_ITEM goes into KD_PARENT, not KD_ITEM: the imported item keeps a
    // reference to the ordered one and receives a code of its own when saved. A line for 5 pieces
    // sets JML to 5.
    for (const auto &[line, order] : POLineCopy)
        qBDetail->setValue(line, qItem->value(order));
}

void TPIBFrm::tbPrintClick() {
    // List pages print through the template; only the entry page has the declaration's slip.
    if (!isEntryPage()) {
        TTransaksiFrm::tbPrintClick();
        return;
    }
    // Without the right to print the click has no effect and shows no message. The template's
    // branch above is left to its own handling.
    if (!CanPrint) return;
    try {
        // The preview needs the registry row of this form; if it cannot be opened, printing ends
        // here.
        if (!openRegistryRow(entryFormKey())) return;
        slip->qrBukti->preview(this);
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), this);
    }
}

} // namespace kalvora::purchasing
