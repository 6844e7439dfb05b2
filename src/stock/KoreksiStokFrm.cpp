/*
 * Builds the stock correction form almost wholly from data: transaksi() describes the entry page,
 * pages() the list pages and sheet() the printed slip. The constructor gives the first two to the
 * base form, then builds the header controls and attaches the slip to the master and detail
 * queries. Field names tie these parts together, so a renamed field has to change in the grid
 * strings, the sums SQL and the slip alike. Each line holds its quantity at levels A, T and D, in
 * three sets: _INFO, _HASIL and the bare name.
 */
#include "stock/KoreksiStokFrm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Lookup.h"
#include "stock/StockLines.h"
#include "stock/StockPages.h"
#include "stock/StockSlip.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace kalvora::stock {

namespace {

const app::FormRegistration registration = app::registerForm<TKoreksiStokFrm>("TKoreksiStokFrm");

// The sections are for positive, negative and zero values: a negative amount stands in parentheses
// and a zero shows as a dash.
const char *const Money = "#,#;(#,#);-";
const char *const Kg = "0.0,0;(0.0,0);-";

// Returns one grid column string per level, in the order A, T, D. With prefix QTY_, suffix _INFO
// and first width 5, the first is "QTY_A_INFO", 5, "A", the read-only flag and the group, parted
// by tabs. The widths list must hold three entries, since the loop indexes it without a check.
QStringList levels(const QString &prefix, const QString &suffix, const QList<int> &widths, const QString &readOnly,
                   const QString &group) {
    QStringList c;
    const char *names[] = {"A", "T", "D"};
    for (int i = 0; i < 3; ++i)
        c << QStringLiteral("%1%2%3\t%4\t%2\t%5\t%6").arg(prefix, QString(names[i]), suffix).arg(widths[i]).arg(readOnly, group);
    return c;
}

// The line grid, with or without the serial columns after the item's name.
QStringList lineGrid(bool serial) {
    QStringList c = {"KD_ITEM\t11\tKODE\tF", "KETERANGAN\t49\tKETERANGAN\tT"};
    if (serial)
        c << "NO_SERIAL\t11\tNO_SERI/ BATCH\tF" << "GARANSI\t24\tKeterangan\tF\tGARANSI/ EXP DATE"
          << "TGL_EXP\t10\tTgl Exp\tF\tGARANSI/ EXP DATE";
    // Of the quantity sets only _HASIL is open to typing (flag F); the opening stock and the
    // correction carry T, because they are results and not input.
    c << levels("SAT_", {}, {7, 6, 7}, "T", "SATUAN") << levels("R", {}, {3, 2, 1}, "T", "RASIO")
      << levels("QTY_", "_INFO", {5, 5, 4}, "T", "STOK AWAL") << levels("QTY_", {}, {7, 5, 6}, "T", "KOREKSI")
      << levels("QTY_", "_HASIL", {6, 5, 5}, "F", "STOK AKHIR") << levels("HRG_BELI_", {}, {10, 10, 10}, "T", "HARGA")
      << "SUB_TOTAL\t11\tSUB TOTAL\tT" << "PPN_RP\t10\tPPN10%\tF" << "SUB_TOTAL_NET\t10\tSUB_TOTAL~NET\tF"
      << "KG_TOT\t10\tBERAT~KG\tT";
    return c;
}

// The declaration of the entry page: tables, keys, line fields, grid, footer sums and item picker.
// The fields in "extra" are those this document adds to the common stock line fields.
app::TransaksiDecl transaksi() {
    std::vector<db::Field> extra;
    // Adds six fields, QTY_A_INFO to QTY_D_HASIL, that the STOK AWAL and STOK AKHIR columns of the
    // grid and the slip read.
    for (const char *suffix : {"_INFO", "_HASIL"})
        for (const char *level : {"A", "T", "D"})
            extra.push_back(numberField(QStringLiteral("QTY_") + level + suffix));
    extra.push_back(numberField("PPN_RP"));
    extra.push_back(numberField("SUB_TOTAL_NET"));
    // Declared even though the grid opens without its column, so that cbNoSeriClick can bring the
    // column in without touching the field list.
    extra.push_back(textField("GARANSI", 255));
    // Designated initializers must keep the member order of the struct. The line sums and the
    // footer belong together: each footer name needs an alias of that name in the SQL. Only the
    // bare QTY_ columns are summed, so the footer totals the correction and not the opening or
    // final stock. The grid starts without the serial columns, which matches a check box that
    // starts unchecked.
    return {
        .entryCaption = "&Koreksi",
        .headerTable = "koreksi_stok",
        .keyField = "NO_REG_OS",
        .keySequence = "seq_koreksi_stok",
        .keyKind = {},
        .lineTable = "koreksi_stok_d",
        .lineKeyField = "NO_REG_D",
        .lineSequence = "no_reg_d",
        .docCode = {},
        .lineFields = stockLineFields(extra),
        .lineSelected = lineGrid(false),
        .lineCopies = {{"TGL", "TGL"}, {"KD_DEPO", "KD_DEPO"}, {"KD_LOKASI", "KD_LOKASI"}},
        .lineFlags = {{"MODE_CALC", "1"}},
        .lineControlType = {"NO_SERIAL;CustomEdit;lcdNoSeri;F"},
        .lineSumsSql = "select count(*) as ndata, sum(qty_a) as qty_a, sum(qty_t) as qty_t, sum(qty_d) as qty_d,"
                       " sum(kg_tot) as kg_tot, sum(sub_total) as sub_total, sum(ppn_rp) as ppn_rp,"
                       " sum(sub_total_net) as sub_total_net\nfrom koreksi_stok_d\nwhere no_reg_os=:pno_reg_os",
        .lineFooter = {{"QTY_A", Money}, {"QTY_T", Money}, {"QTY_D", Money}, {"SUB_TOTAL", Money},
                       {"PPN_RP", Money}, {"SUB_TOTAL_NET", Money}, {"KG_TOT", Kg}},
        .itemSql = "select * from vdaftar_item_aktif",
        .itemColumns = {"KD_ITEM\t12\tKODE\tF", "NAMA_ITEM\t40\tNAMA_ITEM\tF", "SAT_A\t12\tSAT_A\tF",
                        "SAT_T\t12\tSAT_T\tF", "SAT_D\t12\tSAT_D\tF", "RA\t10\tRA\tF", "RT\t10\tRT\tF", "RD\t10\tRD\tF",
                        "HRG_BELI\t10\tHRG_MASTER\tF"},
    };
}

std::vector<app::TransaksiPage> pages() {
    std::vector<app::TransaksiPage> p;
    // The printed recap has its own column list: KETERANGAN and KD_LOKASI are on paper but not in
    // the grid, so vkoreksi_stok has to supply them too.
    p.push_back({.list = {.caption = "&Daftar Koreksi",
                          .sql = "select * from vkoreksi_stok",
                          .fields = {},
                          .selected = {"NO_REG_OS\t12\tNO_REGISTER\tF", "TGL\t11\tTGL\tF", "NO_REFF\t15\tNO_REFF\tF",
                                       "NAMA_DEPO\t14\tDEPO\tF", "NAMA_LOKASI\t9\tLOKASI\tF", "KD_DIV\t4\tDIV\tF",
                                       "ISPOST\t3\tPost\tF\tSTATUS", "ISBATAL\t4\tBatal\tF\tSTATUS",
                                       "SUB_TOTAL\t10\tSUB_TOTAL\tF", "TGL_INSERT\t18\tInput\tT\tEDITING",
                                       "OPR_INSERT\t18\tOperator\tT\tEDITING"},
                          .controlType = {"ISPOST;CheckBox;1;0", "ISBATAL;CheckBox;1;0"}},
                 .recap = {.formats = true,
                           .footer = app::sumFooter({"SUB_TOTAL"}),
                           .report = {.order = "TGL, NO_REG_OS",
                                      .askOrder = true,
                                      .orientation = QPageLayout::Portrait,
                                      .columns = {{.title = "TANGGAL", .field = "TGL", .width = 70, .format = "DD/MM/YYYY"},
                                                  {.title = "NO BUKTI", .field = "NO_REG_OS", .width = 80},
                                                  {.title = "LOKASI", .field = "KD_LOKASI", .width = 50},
                                                  {.title = "DEPO", .field = "NAMA_DEPO", .width = 110},
                                                  {.title = "KETERANGAN", .field = "KETERANGAN", .width = 200},
                                                  app::moneyColumn("NILAI", "SUB_TOTAL", 90)}}}});
    p.push_back(lineListPage("Daftar Koreksi &Detail", "select * from vkoreksi_stok_d",
                             {"NO_REG_OS\t13\tNO_REGISTER\tF", "TGL\t10\tTGL\tF", "ISPOST\t6\tISPOST\tF",
                              "ISBATAL\t7\tISBATAL\tF", "NAMA_DEPO\t5\tDEPO\tF", "NAMA_LOKASI\t16\tAsal\tF\tLOKASI",
                              "KD_ITEM\t5\tKODE\tF", "KETERANGAN\t46\tKETERANGAN\tF"},
                             "KOREKSI", {{.title = "LOKASI", .field = "NAMA_LOKASI", .width = 160}}));
    p.push_back(recapPage("Rekap Per &Item Barang", "vkoreksi_stok_per_item", "KOREKSI", {}, {}));
    p.push_back(recapPage("Rekap Per Lokasi Asal", "vkoreksi_stok_per_lokasi", "KOREKSI", "NAMA_LOKASI",
                          "ASAL LOKASI", "ITEM BARANG"));
    return p;
}

// The correction sheet, A4 landscape: book stock, counted stock and correction side by side.
StockSlipDecl sheet() {
    // These five columns take indexes 0 to 4. The spans and totals below address columns by index,
    // so a column put in or taken out here shifts all of them.
    QList<app::SlipColumn> columns = {{"KODE", "KD_ITEM", 60},
                                      {"KETERANGAN", "KETERANGAN", 140, Qt::AlignLeft, {}, true},
                                      {"SATUAN", "SAT_A", 40},
                                      {"RASIO", "RA", 30, Qt::AlignRight, "#,#;-"},
                                      {"HARGA", "LABEL_HARGA", 65, Qt::AlignRight, Money}};
    // The suffix order sets the printed order: indexes 5 to 7 are _INFO, 8 to 10 _HASIL and 11 to
    // 13 the correction.
    for (const char *suffix : {"_INFO", "_HASIL", ""})
        for (const char *level : {"A", "T", "D"})
            columns.push_back({level, QStringLiteral("QTY_") + level + suffix, 44, Qt::AlignRight, Money, false});
    // Indexes 14, 15 and 16, the ones the totals name.
    columns += QList<app::SlipColumn>{{"SUB TOTAL", "SUB_TOTAL", 75, Qt::AlignRight, Money},
                {"PPN 10%", "PPN_RP", 65, Qt::AlignRight, Money},
                {"TOTAL", "SUB_TOTAL_NET", 75, Qt::AlignRight, Money}};
    // A span is first column, number of columns and heading. {11, 6} runs from 11 to 16, so
    // KOREKSI STOK covers the three correction quantities and the three amounts.
    return {.partnerCaption = "Lokasi",
            .partnerFields = {"NAMA_LOKASI"},
            .rightFacts = {{"No. Reff", "NO_REFF"}, {"Depo", "NAMA_DEPO"}},
            .paper = report::Paper::A4,
            .orientation = QPageLayout::Landscape,
            .columns = columns,
            .spans = {{5, 3, "STOK KOMPUTER"}, {8, 3, "STOK FISIK GUDANG"}, {11, 6, "KOREKSI STOK"}},
            .totals = {{14, "SUB_TOTAL"}, {15, "PPN_RP"}, {16, "SUB_TOTAL_NET"}},
            .signatures = true};
}

} // namespace

TKoreksiStokFrm::TKoreksiStokFrm(QWidget *owner) : TStockFrm("KoreksiStokFrm", transaksi(), pages(), owner) {
    buildHeader();
    setupStock(new TStockSlip(qBMaster, qBDetail, sheet(), this), entryFormKey());
    // The header's total reads as the line totals under it.
    qBMaster->afterOpen.add([](db::Query &q) {
        // The hook runs at each opening, and a header query without SUB_TOTAL is left as it is.
        if (const int i = q.fieldIndex("SUB_TOTAL"); i >= 0) q.field(i).displayFormat = Money;
    });
}

// Creates the controls first and then places them from top to bottom; r is the row counter shared
// by the helper and the rows placed by hand.
void TKoreksiStokFrm::buildHeader() {
    QGridLayout *grid = beginHeader();
    auto label = [this](const QString &text) { return new QLabel(text, pHeader); };
    dbeReff = headerEdit("dbeReff", "NO_REFF");
    lcLokasi = headerCombo("lcLokasi", &app::DMFrm->qLokasi, "KD_LOKASI", "NAMA_LOKASI", "KD_LOKASI");
    cbNoSeri = new QCheckBox("No. Seri", pHeader);
    cbNoSeri->setObjectName("cbNoSeri");
    connect(cbNoSeri, &QCheckBox::clicked, this, &TKoreksiStokFrm::cbNoSeriClick);

    int r = 0;
    auto row = [&](const QString &caption, QWidget *control, QWidget *beside = nullptr) {
        headerRow(r, caption, control, beside);
    };
    row("No. Order", DBText15);
    row("Tanggal", VTgl);
    row("No. Reff", dbeReff);
    row("Lokasi", lcLokasi, headerLabel("DBText1", "NAMA_LOKASI"));
    // The caption uses r without advancing it, so the memo lands on the same row; the memo then
    // spans columns 1 and 2 and moves the counter on.
    grid->addWidget(label("Keterangan"), r, 0);
    grid->addWidget(DBMemo1, r++, 1, 1, 2);
    QHBoxLayout *flags = postingRow();
    // Inserting at count() - 1 puts the box before the last item of the posting row instead of
    // after it.
    flags->insertWidget(flags->count() - 1, cbNoSeri);
    grid->addLayout(flags, r++, 0, 1, 3);
    addNoteAndTotal(3, 4);
}

void TKoreksiStokFrm::newHeaderDefaults() {
    // The slip prints NAMA_DEPO as its "Depo" fact, so a new header gets the name at once.
    qBMaster->setValue("NAMA_DEPO", app::DMFrm->qDepoDefault.value("NAMA_DEPO"));
}

// Swaps the line grid's columns while the detail query is closed, then opens it again, so the
// lines are read anew. It hangs on clicked and not toggled: setting the box from code does not run
// it.
void TKoreksiStokFrm::cbNoSeriClick() {
    qBDetail->close();
    dbGridD->setSelected(lineGrid(cbNoSeri->isChecked()));
    app::reopenQuery(*qBDetail, this);
}

void TKoreksiStokFrm::qBDetailKD_ITEMChange() {
    itemPick(*this, false);
}

} // namespace kalvora::stock
