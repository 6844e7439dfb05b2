/*
 * Builds the delivery-order form on top of TDispatchFrm. The static declaration supplies tables,
 * pages and print slips, and the constructor adds the vehicle and driver lists, their pickers and
 * the weight and volume boxes. Picking or typing a vehicle or driver code raises fieldChanged on
 * qBMaster, and copyFrom then looks the code up and copies capacity or name onto the header. When
 * invoices are added, bindAdd passes the header's filters to the procedure parameters that the
 * constructor declared, so the names in both places must agree.
 */
#include "dispatch/PengirimanFrm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "dispatch/DispatchPages.h"
#include "platform/db/DbError.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

namespace kalvora::dispatch {

namespace {

// The sections, split by semicolons, format positive, negative and zero values: a negative figure
// stands in brackets and a zero shows as a dash.
const QString Tenths = "0.0,0;(0.0,0);-";
const QString Hundredths = "#,#.00;(#,#.00);-";

app::TransaksiDecl pengiriman() {
    return withInvoiceLines({.entryCaption = "&Pengiriman",
            .headerTable = "pengiriman",
            .keySequence = "seq_do",
            .keyKind = "2400",
            .lineTable = "pengiriman_d",
            .docCode = {},
            .unpostReason = true}, false);
}

// The pages are described in text columns of field, width, title, flag and an optional group
// heading, separated by tabs. A missing tab moves every later part one place, so the small helper
// builds the repetitive ones.
std::vector<app::TransaksiPage> pages() {
    // For example total("STD_M3", "M3", "STANDAR") gives field STD_M3, width 8, title M3, under
    // the group heading STANDAR. Columns that share a group text, such as STD_M3 and STD_KG, must
    // stay next to each other to read as one block.
    auto total = [](const char *field, const char *title, const char *group) {
        return QStringLiteral("%1\t8\t%2\tF\t%3").arg(field, title, group);
    };
    // The delivery's recaps carry weight and volume, no value.
    return invoicePages(
        {.document = "Pengiriman",
         .view = "vpengiriman",
         .numberTitle = "NO_PENGIRIMAN",
         .listColumns = {"NO_POLISI\t10\tNO_POLISI\tF", "NAMA_SOPIR\t16\tNAMA_SOPIR\tF",
                         "NAMA_EKSPEDISI\t16\tNAMA_EKSPEDISI\tF", "NAMA_DEPO\t14\tDEPO\tF",
                         "NAMA_LOKASI\t16\tLOKASI\tF", "KD_DIV\t4\tDIV\tF", "SUB_TOTAL\t14\tTOTAL~NILAI FAKTUR\tF",
                         total("JML_OUTLET", "Outlet", "J U M L A H"), total("JML_FAKTUR", "Faktur", "J U M L A H"),
                         total("JML_SLSMAN", "Slsman", "J U M L A H"), total("JML_SKU", "SKU", "J U M L A H"),
                         total("STD_M3", "M3", "STANDAR"), total("STD_KG", "KG", "STANDAR"),
                         total("KG_TOT", "KG", "PENGIRIMAN"), total("M3_TOT", "M3", "PENGIRIMAN"),
                         total("EFF_KG", "KG", "EFISIENSI"), total("EFF_M3", "M3", "EFISIENSI")},
         .listWeights = {"STD_M3", "STD_KG", "KG_TOT", "M3_TOT", "EFF_KG"},
         .sourceKind = false,
         .detailSums = {},
         .recapValue = "M3_TOT",
         .itemTail = {"M3_TOT\t9\tVOL~M3\tF"},
         .groupTail = {},
         .recapReport = {{.title = "BERAT", .field = "KG_TOT", .width = 60, .alignment = Qt::AlignRight,
                          .format = Tenths, .sum = true},
                         {.title = "VOL", .field = "M3_TOT", .width = 60, .alignment = Qt::AlignRight,
                          .format = Tenths, .sum = true}}});
}

// Field names in the slips must exist in the views the slips read, because they are plain strings
// the compiler cannot check. The weights and volumes here use Hundredths, while the pages and the
// vehicle list use Tenths, so a printed figure can carry one decimal more than the same figure on
// screen.
DispatchDecl declaration() {
    return {.doc = pengiriman(),
            .pages = pages(),
            .numberCaption = "No. Pengiriman",
            .procedure = "proc_pengiriman",
            .referenceKind = {},
            .totalCaption = "Total Nilai",
            .goodsView = "vpengiriman_valid_d",
            .itemView = "vpengiriman_per_item_do",
            .outstandingCaption = "Info Faktur Belum Dikirim",
            .outstanding = &app::TDMFrm::qOutstandingSJ2DO,
            .slipFacts = {{"Depo", "NAMA_DEPO"}, {"Kendaraan", "NO_POLISI"}, {"Sopir", "NAMA_SOPIR"},
                          {"**Keterangan", "KETERANGAN"}},
            .slips = {{.name = "qrBukti",
                       .caption = "DAFTAR FAKTUR/ SJ",
                       .lines = 0,
                       .columns = {{"NO", {}, 24},
                                   {"NO SJ", "NO_REG_OS_REFF", 76},
                                   {"OUTLET/ CUSTOMER", "NAMA_OUTLET", 150, Qt::AlignLeft, {}, true},
                                   {"SLSMAN", "NAMA_KARYAWAN", 90},
                                   {"SKU", "JML_SKU", 30, Qt::AlignRight},
                                   {"M3", "M3_TOT", 50, Qt::AlignRight, Hundredths},
                                   {"BERAT", "KG_TOT", 55, Qt::AlignRight, Hundredths},
                                   {"STATUS KIRIM", "=", 60},
                                   {"KETERANGAN", "=", 140}},
                       .sums = {{"M3_TOT", Hundredths}, {"KG_TOT", Hundredths}}},
                      {.name = "qrBukti2",
                       .caption = "DAFTAR BARANG PER FAKTUR",
                       .lines = 1,
                       .columns = {{"NO", {}, 24},
                                   {"BUKTI/ FAKTUR", "NO_REG_OS_REFF", 76},
                                   {"OUTLET/ CUSTOMER", "NAMA_OUTLET", 170},
                                   {"KD_ITEM", "KD_ITEM", 70},
                                   {"NAMA_ITEM", "KETERANGAN", 220, Qt::AlignLeft, {}, true},
                                   {"JUMLAH", "LABEL_JUMLAH", 120, Qt::AlignRight}},
                       .levelTotals = true},
                      {.name = "qrBukti3",
                       .caption = "DAFTAR BARANG",
                       .lines = 2,
                       .columns = {{"NO", {}, 24},
                                   {"BRAND", "BRAND", 80},
                                   {"KELOMPOK", "KELOMPOK", 80},
                                   {"KODE", "KD_ITEM", 70},
                                   {"NAMA_ITEM", "KETERANGAN", 200, Qt::AlignLeft, {}, true},
                                   {"KG", "KG_TOT", 55, Qt::AlignRight, Hundredths},
                                   {"M3", "M3_TOT", 50, Qt::AlignRight, Hundredths},
                                   {"JUMLAH", "LABEL_JUMLAH", 120, Qt::AlignRight}},
                       .sums = {{"KG_TOT", Hundredths}, {"M3_TOT", Hundredths}},
                       .facts = {{"Slsman", "SLSMAN"}},
                       .levelTotals = true,
                       .groupField = "NAMA_PRINSIPAL"}}};
}

// Runs during static initialisation and makes the form available under this class name; the name
// is a string and has to follow any renaming of the class.
const app::FormRegistration registration = app::registerForm<TPengirimanFrm>("TPengirimanFrm");

} // namespace

TPengirimanFrm::TPengirimanFrm(QWidget *owner) : TDispatchFrm("PengirimanFrm", declaration(), owner) {
    // These parameters are filled by bindAdd. A parameter added here needs its value there, under
    // the same name.
    for (const char *p : {"PAWAL", "PAKHIR"}) proc_ImpData.addParam(p, db::ParamType::DateTime);
    for (const char *p : {"PRUTE_PENGIRIMAN", "PNAMA_OUTLET", "PSLSMAN", "PDEL"})
        proc_ImpData.addParam(p, db::ParamType::Text);
    // The entry page offers neither route nor outlet: a new header passes them empty.
    hideFilter("RUTE_PENGIRIMAN");
    hideFilter("NAMA_OUTLET");
    // The list shows the volume efficiency in percent.
    qB1->afterOpen.add([](db::Query &q) {
        // EFF_M3 is left out of listWeights because it gets its own format here. The handler runs
        // after each open, and the index test skips a result that has no such column.
        const int f = q.fieldIndex("EFF_M3");
        if (f >= 0) q.field(f).displayFormat = "0.0,0 %;(0.0,0 %);-";
    });

    qKendaraan = new db::Query(&app::DMFrm->OS, this);
    qKendaraan->setObjectName("qKendaraan");
    qKendaraan->setSql("select * from vdaftar_kendaraan_depo");
    // One hidden field definition serves both lists: it is appended to the vehicle and the driver
    // query, so KD_DEPO can be read from either without appearing as a column.
    db::Field depot = db::Field::data("KD_DEPO", 2);
    depot.visible = false;
    for (const db::Field &f : {db::Field::data("NO_POLISI", 12), db::Field::data("JENIS", 12),
                               db::Field::data("STD_M3", 0, {}, Tenths), db::Field::data("STD_KG", 0, {}, Tenths), depot})
        qKendaraan->addField(f);
    qSopir = new db::Query(&app::DMFrm->OS, this);
    qSopir->setObjectName("qSopir");
    qSopir->setSql("select * from vdaftar_sopir_depo");
    for (const db::Field &f : {db::Field::data("NIK", 12), db::Field::data("NAMA_KARYAWAN", 50, "NAMA_SOPIR"), depot})
        qSopir->addField(f);

    // The pickers take the query pointers as lookup sources, so qKendaraan and qSopir have to
    // exist before this point.
    lcdKendaraan = picker("lcdKendaraan", "NO_POLISI", qKendaraan,
                          {"NO_POLISI\t12\tNO_POLISI\tF", "JENIS\t12\tJENIS\tF", "STD_M3\t8\tSTD_M3\tF",
                           "STD_KG\t8\tSTD_KG\tF"},
                          "NO_POLISI");
    lcdSopir = picker("lcdSopir", "ID_SOPIR", qSopir, {"NIK\t12\tNIK\tF", "NAMA_KARYAWAN\t30\tNAMA_SOPIR\tF"}, "NIK");
    // These labels are bound to the header record, not to the lists, so an order opened later
    // shows the name and capacity stored with it, even if the vehicle or driver list has changed
    // since.
    auto label = [this](const char *name, const QString &field) {
        auto *l = new ui::DBLabel(pHeader);
        l->setObjectName(name);
        l->setDataSource(qBMaster, field);
        return l;
    };
    DBText3 = label("DBText3", "NAMA_SOPIR");
    DBText3->setWordWrap(true); // a long name takes a second line rather than the filter's room
    DBText1 = label("DBText1", "STD_KG");
    DBText2 = label("DBText2", "STD_M3");
    addHeaderRow("No. Polisi", lcdKendaraan);
    addHeaderRow("Sopir", lcdSopir, DBText3);
    addHeaderRow("Max. KG", DBText1);
    addHeaderRow("Max. M3", DBText2);

    // Capacity, load and efficiency, all kept by the server but the vehicle's copy.
    const std::pair<const char *, const char *> boxes[] = {{"Max. KG", "STD_KG"}, {"Tot. KG", "KG_TOT"},
                                                           {"Eff. KG", "EFF_KG"}, {"Max. M3", "STD_M3"},
                                                           {"Tot. M3", "M3_TOT"}, {"Eff. M3", "EFF_M3"}};
    totalsGrid->setContentsMargins(0, 0, 0, 0);
    // The loop stores its boxes through these pointers, so position i here and in the boxes table
    // must describe the same field: wwDBEdit5 is the fifth pair, M3_TOT.
    ui::DBEdit **members[] = {&wwDBEdit1, &wwDBEdit2, &wwDBEdit3, &wwDBEdit4, &wwDBEdit5, &wwDBEdit6};
    // Weights under the total, volumes beside them: each box as wide as a five-digit load, the
    // total as an eight-digit amount.
    const int figure = dbe1->fontMetrics().horizontalAdvance("99.999,99") + 12;
    dbe1->setMinimumWidth(dbe1->fontMetrics().horizontalAdvance("12.345.678") + 12);
    // The first three boxes fill the left pair of columns and the next three the right pair,
    // starting at grid row 2. For i = 4 the row is 2 + 4 % 3 = 3 and the label column (4 / 3) * 2
    // = 2, with the edit in column 3. Reordering the table moves the boxes on screen too.
    for (int i = 0; i < 6; ++i) {
        auto *e = new ui::DBEdit(pMaster2);
        e->setObjectName(QStringLiteral("wwDBEdit%1").arg(i + 1));
        e->setDataSource(qBMaster, boxes[i].second);
        e->setReadOnly(true);
        e->setMinimumWidth(figure);
        totalsGrid->addWidget(new QLabel(boxes[i].first, pMaster2), 2 + i % 3, (i / 3) * 2);
        totalsGrid->addWidget(e, 2 + i % 3, (i / 3) * 2 + 1);
        *members[i] = e;
    }

    // Connected at the end of the constructor, when both lists that the handlers search have been
    // created.
    qBMaster->fieldChanged.add([this](db::Dataset &, const QString &f) {
        if (f.compare("NO_POLISI", Qt::CaseInsensitive) == 0) qBMasterNO_POLISIChange();
        else if (f.compare("ID_SOPIR", Qt::CaseInsensitive) == 0) qBMasterID_SOPIRChange();
    });
}

// Creates a header lookup bound to one field and one list. The list stays closed until the user
// enters the editor, or until copyFrom needs it, so opening the form does not wait for it.
ui::DBLookupEdit *TPengirimanFrm::picker(const char *name, const QString &field, db::Query *list,
                                         const QStringList &columns, const QString &lookupField) {
    auto *edit = new ui::DBLookupEdit(pHeader);
    edit->setObjectName(name);
    // An eight-character code shows whole beside the list button, whatever the name beside it.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(8, u'0')) + edit->sizeHint().height() + 12);
    edit->setDataSource(qBMaster, field);
    edit->setLookupSource(list, columns, lookupField);
    edit->dialog()->addUserButton("&Refresh");
    // Refresh passes true and forces a new read. Entering the editor passes false and keeps rows
    // already loaded, so moving through the header does not query the server each time.
    auto reopen = [this, list](bool again) {
        ui::Dialogs::attempt(this, [&] {
            if (again) list->close();
            if (!list->isOpen()) list->open();
        });
    };
    connect(edit->dialog(), &ui::LookupDialog::userButtonClicked, this, [reopen] { reopen(true); });
    // Returns true whatever came of the open, since attempt has already dealt with a failure.
    edit->onEnter = [reopen] {
        reopen(false);
        return true;
    };
    return edit;
}

// Runs inside the change handler of the field it may rewrite. An empty code returns before the
// list is touched, and a list that cannot be opened or has no match leaves the header unchanged.
void TPengirimanFrm::copyFrom(db::Query *list, const QString &field, const QString &listField,
                              const std::vector<std::pair<QString, QString>> &copies) {
    const QString typed = qBMaster->text(field);
    if (typed.isEmpty()) return;
    if (!ui::Dialogs::attempt(this, [&] {
            if (!list->isOpen()) list->open();
        }))
        return;
    // The order of the two searches matters. With codes 100 and 1001 in the list, a typed 100 must
    // find 100 itself, while a typed 1001 or 10010 must not fall back to a shorter code. The
    // prefix search is tried when the exact one fails, so 10 stops at the first code beginning
    // with 10.
    if (!list->locate(listField, typed) && !list->locatePrefix(listField, typed)) {
        ui::Dialogs::info("Data tidak ditemukan !", this);
        return;
    }
    // A code typed in part becomes the whole code of the row the copies come from.
    if (list->text(listField) != typed) qBMaster->setValue(field, list->value(listField));
    // Both searches leave the list on the found row, and the copies are read from that row, so
    // nothing may move the list between the search and this loop.
    for (const auto &[to, from] : copies) qBMaster->setValue(to, list->value(from));
}

// The capacity is copied onto the header, which is why the order keeps the figures of the moment
// the vehicle was chosen.
void TPengirimanFrm::qBMasterNO_POLISIChange() {
    copyFrom(qKendaraan, "NO_POLISI", "NO_POLISI", {{"STD_M3", "STD_M3"}, {"STD_KG", "STD_KG"}});
}

// The header calls the code ID_SOPIR while the list calls it NIK, so the two field names differ
// here, unlike for the vehicle.
void TPengirimanFrm::qBMasterID_SOPIRChange() {
    copyFrom(qSopir, "ID_SOPIR", "NIK", {{"NAMA_SOPIR", "NAMA_KARYAWAN"}});
}

// The route and outlet parameters are still sent although their filters are hidden. PDEL carries
// the state of the cbDel box as text, "1" when checked and "0" otherwise.
void TPengirimanFrm::bindAdd(db::StoredProc &proc) {
    proc.setParam("PAWAL", filterDate("TGL_AWAL"));
    proc.setParam("PAKHIR", filterDate("TGL_AKHIR"));
    proc.setParam("PRUTE_PENGIRIMAN", qBMaster->text("RUTE_PENGIRIMAN"));
    proc.setParam("PNAMA_OUTLET", qBMaster->text("NAMA_OUTLET"));
    proc.setParam("PSLSMAN", qBMaster->text("SLSMAN"));
    proc.setParam("PDEL", cbDel->isChecked() ? "1" : "0");
}

} // namespace kalvora::dispatch
