/*
 * Turns one RemovalDecl into a complete document form. Free functions translate the declaration
 * into field lists, a transaction declaration and the list and recap pages, which the constructor
 * hands to the base class before it builds the header panel, the slip and the stock tab. From then
 * on, changes of the partner depot or carrier code on the header arrive through fieldChanged and
 * are completed from the lookup queries shared on DMFrm. Item codes on the lines go through
 * itemPick, with the declaration choosing how they are priced.
 */
#include "stock/RemovalBase.h"

#include "app/DMFrm.h"
#include "app/templates/TransaksiLines.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"
#include "stock/StockLines.h"
#include "stock/StockPages.h"
#include "stock/StockSlip.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace kalvora::stock {

using app::TransaksiPage;

namespace {

const char *const Money = "#,#;(#,#);-";
const char *const Kg = "0.0,0;(0.0,0);-";

// The order of the fields is fixed here; the one thing that varies is whether the partner depot is
// required, and that flag is set on both its code and its name.
std::vector<db::Field> headerFields(bool partnerRequired) {
    // The empty format replaces numberField's default, so the registration key is not declared
    // with the money pattern and its thousands separators.
    std::vector<db::Field> f = {numberField("NO_REG_OS", {}), textField("KD_FORM", 10),
                                db::Field::data("TGL", 0, {}, "dd mmm yyyy")};
    for (const auto &[name, size] : std::initializer_list<std::pair<const char *, int>>{
             {"NO_REFF", 20}, {"KD_LOKASI", 12}, {"NAMA_LOKASI", 50}, {"KD_DEPO", 2}, {"NAMA_DEPO", 50},
             {"KD_DIV", 3}, {"KETERANGAN", 255}, {"CATATAN", 255}})
        f.push_back(textField(name, size));
    f.push_back(db::Field::data("TGL_INSERT"));
    f.push_back(textField("OPR_INSERT", 50));
    f.push_back(db::Field::data("TGL_UPDATE"));
    f.push_back(textField("OPR_UPDATE", 50));
    for (const auto &[name, size] : std::initializer_list<std::pair<const char *, int>>{
             {"ISPOST", 1}, {"ISBATAL", 1}, {"MODE_INPUT", 6}})
        f.push_back(textField(name, size));
    f.push_back(numberField("SUB_TOTAL"));
    db::Field depo = textField("KD_DEPO2", 2), nama = textField("NAMA_DEPO2", 50);
    depo.required = nama.required = partnerRequired;
    f.push_back(depo);
    f.push_back(nama);
    for (const auto &[name, size] : std::initializer_list<std::pair<const char *, int>>{
             {"ID_EKSPEDISI", 6}, {"ALAMAT2", 255}, {"KOTA2", 50}, {"TELEPON2", 50}, {"NAMA_EKSPEDISI", 50}})
        f.push_back(textField(name, size));
    return f;
}

// Names of the line table and the columns of the line grid are derived here from the declaration.
// For table "rmvl_out" the lines come from "rmvl_out_d", and the same name is joined into the sum
// query, whose document key stays a bound parameter.
app::TransaksiDecl transaksi(const RemovalDecl &d) {
    const QString lines = d.table + "_d";
    const QString entryGroup = d.entryQuantityGroup.isEmpty() ? d.quantityGroup : d.entryQuantityGroup;
    // KD_DEPO2 is not among the common stock line fields, yet lineCopies below names it, so it has
    // to be added for each document built here.
    std::vector<db::Field> extra = {textField("KD_DEPO2", 2)};
    QStringList lineColumns = {"KD_ITEM\t11\tKODE\tF", "KETERANGAN\t40\tKETERANGAN\tT"};
    QStringList totals = {"SUB_TOTAL\t13\tTOTAL~NET\tT", "KG_TOT\t6\tBERAT~KG\tT"};
    // The two volume fields exist on the line only with this flag. itemPick tests for M3 with
    // hasField before writing it, so leaving them out needs no change there.
    if (d.serialAndVolume) {
        extra.push_back(numberField("M3", "#,#.000;-"));
        extra.push_back(numberField("M3_TOT", Kg));
        lineColumns << "NO_SERIAL\t10\tNO_SERIAL\tF" << "TGL_EXP\t8\tTGL_EXP\tF";
        totals << "M3_TOT\t6\tVOL~M3\tT";
    }
    QStringList itemColumns = {"KD_ITEM\t12\tKODE\tF", "NAMA_ITEM\t40\tNAMA_ITEM\tF", "SAT_A\t12\tSAT_A\tF",
                               "SAT_T\t12\tSAT_T\tF", "SAT_D\t12\tSAT_D\tF", "RA\t10\tRA\tF", "RT\t10\tRT\tF",
                               "RD\t10\tRD\tF"};
    // The item list shows the price the pick will use: the single HRG_BELI when
    // qBDetailKD_ITEMChange prices by it, otherwise the three level prices that itemPick copies.
    if (d.masterPriceOnly)
        itemColumns << "HRG_BELI\t10\tHRG_MASTER\tF";
    else
        itemColumns << "HRG_BELI_A\t10\tHRG_BELI_A\tF" << "HRG_BELI_D\t10\tHRG_BELI_D\tF"
                    << "HRG_BELI_T\t10\tHRG_BELI_T\tF";
    return {
        .entryCaption = d.entryCaption,
        .headerTable = d.table,
        .keyField = "NO_REG_OS",
        .keySequence = d.keySequence,
        .keyKind = {},
        .lineTable = lines,
        .lineKeyField = "NO_REG_D",
        .lineSequence = "no_reg_d",
        .docCode = {},
        .headerFields = headerFields(d.partnerRequired),
        .lineFields = stockLineFields(extra),
        .lineSelected = lineColumns + levelGridColumns(entryGroup, !d.pricesEditable) + totals,
        .lineCopies = {{"TGL", "TGL"}, {"KD_DEPO", "KD_DEPO"}, {"KD_DEPO2", "KD_DEPO2"}, {"KD_LOKASI", "KD_LOKASI"}},
        .lineFlags = {{"MODE_CALC", "1"}},
        .lineControlType = {"NO_SERIAL;CustomEdit;lcdNoSeri;F"},
        .lineSumsSql = "select count(*) as ndata, sum(qty_a) as qty_a, sum(qty_t) as qty_t, sum(qty_d) as qty_d,"
                       " sum(kg_tot) as kg_tot, sum(sub_total) as sub_total\nfrom " + lines +
                       "\nwhere no_reg_os=:pno_reg_os",
        .lineFooter = {{"QTY_A", Money}, {"QTY_T", Money}, {"QTY_D", Money}, {"SUB_TOTAL", Money}, {"KG_TOT", Kg}},
        .itemSql = "select * from vdaftar_item_aktif",
        .itemColumns = itemColumns,
        .unpostReason = d.unpostReason,
        .postNeedsUnpostRight = false,
    };
}

// Packs each pair into a tab-separated grid column of width 14. With the group "DEPO", the pair
// NAMA_DEPO and "Asal" becomes "NAMA_DEPO\t14\tAsal\tF\tDEPO"; an empty list adds no columns.
QStringList depotColumns(const QList<QPair<QString, QString>> &depots, const QString &group) {
    QStringList c;
    for (const auto &[field, title] : depots)
        c << field + "\t14\t" + title + "\tF\t" + group;
    return c;
}

// Builds six pages in a fixed order: documents, lines, then the recaps per item, depot, partner
// and location. Apart from the partner recap, their views are derived from the table name, so
// "rmvl_out" needs "vrmvl_out", "vrmvl_out_d", "vrmvl_out_per_item", "vrmvl_out_per_depo" and
// "vrmvl_out_per_lokasi" in the database.
std::vector<TransaksiPage> pages(const RemovalDecl &d) {
    const QStringList flags = {"ISPOST;CheckBox;1;0", "ISBATAL;CheckBox;1;0"};
    const QString view = "v" + d.table;
    std::vector<app::ReportColumn> listColumns = {
        {.title = "TANGGAL", .field = "TGL", .width = 70, .format = "DD/MM/YYYY"},
        {.title = "NO BUKTI", .field = "NO_REG_OS", .width = 80}};
    // Names narrow enough for the portrait page.
    for (const auto &[title, field] : d.printDepots)
        listColumns.push_back({.title = title, .field = field, .width = 105});
    // With two print depots the column widths add up to 70 + 80 + 2 x 105 + 105 + 105 + 90 = 660.
    // A further depot would add another 105, which matters for the portrait layout chosen below.
    listColumns.push_back({.title = d.printLocationTitle, .field = "NAMA_LOKASI", .width = 105});
    listColumns.push_back({.title = "EKSPEDISI", .field = "NAMA_EKSPEDISI", .width = 105});
    listColumns.push_back(app::moneyColumn("NILAI", "SUB_TOTAL", 90));

    std::vector<TransaksiPage> p;
    p.push_back({.list = {.caption = d.listCaption,
                          .sql = "select * from " + view,
                          .fields = {},
                          .selected = QStringList{"NO_REG_OS\t12\tNO_REGISTER\tF", "TGL\t11\tTGL\tF",
                                                  "NO_REFF\t15\tNO_REFF\tF"} +
                                      depotColumns(d.listDepots, "DEPO") +
                                      QStringList{"NAMA_LOKASI\t6\tLOKASI\tF", "NAMA_EKSPEDISI\t20\tEKSPEDISI\tF",
                                                  "KD_DIV\t4\tDIV\tF", "ISPOST\t3\tPost\tF\tSTATUS",
                                                  "ISBATAL\t4\tBatal\tF\tSTATUS", "SUB_TOTAL\t10\tSUB_TOTAL\tF",
                                                  "TGL_INSERT\t18\tInput\tT\tEDITING",
                                                  "OPR_INSERT\t6\tOperator\tT\tEDITING",
                                                  "TGL_UPDATE\t18\tUpdate\tT\tEDITING",
                                                  "OPR_UPDATE\t6\tOperator\tT\tEDITING"},
                          .controlType = flags},
                 .recap = {.formats = true,
                           .footer = app::sumFooter({"SUB_TOTAL"}),
                           .report = {.order = "TGL, NO_REG_OS",
                                      .askOrder = true,
                                      .orientation = QPageLayout::Portrait,
                                      .columns = listColumns}}});
    // NAMA_DEPO is a fixed column ahead of the declared ones, so detailDepots lists just the depot
    // columns to show in addition to it.
    p.push_back(lineListPage(d.detailCaption, "select * from " + view + "_d",
                             QStringList{"NO_REG_OS\t13\tNO_REGISTER\tF", "TGL\t10\tTGL\tF", "ISPOST\t6\tISPOST\tF",
                                         "ISBATAL\t7\tISBATAL\tF", "NAMA_DEPO\t14\tNAMA_DEPO\tF"} +
                                 depotColumns(d.detailDepots, "D E P O") +
                                 QStringList{"KD_ITEM\t5\tKODE\tF", "KETERANGAN\t46\tKETERANGAN\tF"},
                             d.quantityGroup,
                             {{.title = d.partnerGroupTitle, .field = "NAMA_DEPO2", .width = 76},
                              {.title = "LOKASI", .field = "NAMA_LOKASI", .width = 70},
                              {.title = "EKSPEDISI", .field = "NAMA_EKSPEDISI", .width = 58}}));
    p.push_back(recapPage("Rekap Per &Item Barang", view + "_per_item", d.quantityGroup, {}, {}));
    p.push_back(recapPage("Rekap Per &Depo", view + "_per_depo", d.quantityGroup, "NAMA_DEPO", "NAMA DEPO",
                          "ITEM BARANG"));
    // The view name comes whole from the declaration because its ending differs by direction, as
    // in "_per_depo_tujuan". The page still asks for NAMA_DEPO, like the depot recap above, so
    // this view has to expose the partner's name under that column.
    p.push_back(recapPage(d.partnerRecapCaption, d.partnerRecapView, d.quantityGroup, "NAMA_DEPO",
                          d.partnerGroupTitle, "ITEM BARANG"));
    p.push_back(recapPage("Rekap Per &Lokasi", view + "_per_lokasi", d.quantityGroup, "NAMA_LOKASI", "LOKASI"));
    return p;
}

} // namespace

// The base class is initialised before m_decl, so decl is still intact while transaksi and pages
// read it. The move comes last; the body must therefore use m_decl and not the emptied parameter.
TRemovalFrm::TRemovalFrm(RemovalDecl decl, QWidget *owner)
    : TStockFrm(decl.componentName, transaksi(decl), pages(decl), owner), m_decl(std::move(decl)) {
    // The header comes first because it creates pHeader and dbeReff; setupStock then receives a
    // finished slip and connects the handlers that work with these controls.
    buildHeader();
    auto *documentSlip = new TStockSlip(qBMaster, qBDetail,
                          {.partnerCaption = m_decl.slipPartnerCaption,
                           .partnerFields = {"NAMA_DEPO2", "ALAMAT2", "KOTA2", "TELEPON2"},
                           .rightFacts = {{"No. Reff", "NO_REFF"}, {"Depo", "NAMA_DEPO"}, {"Lokasi", "NAMA_LOKASI"}},
                           .lastTitle = "SUB TOTAL",
                           .lastField = "SUB_TOTAL",
                           .lastFormat = Money,
                           .totalField = "SUB_TOTAL",
                           .totalFormat = Money,
                           .noteInTitle = m_decl.slipNoteInTitle,
                           .linesCaption = m_decl.slipLinesCaption,
                           .signatures = m_decl.slipSignatures},
                          this);
    // Items without movements show no stock, and the stock grid keeps no footer.
    app::StockInfoTab::Decl stockTab = app::StockInfoTab::byLevels();
    stockTab.emptyStaysEmpty = true;
    stockTab.counts = false;
    setupStock(documentSlip, entryFormKey(), stockTab);

    // One listener serves both codes, comparing names without regard to case. The names and
    // addresses that the handlers write back match neither branch, so they start no further lookup
    // here.
    qBMaster->fieldChanged.add([this](db::Dataset &, const QString &f) {
        if (f.compare("KD_DEPO2", Qt::CaseInsensitive) == 0) qBMasterKD_DEPO2Change();
        else if (f.compare("ID_EKSPEDISI", Qt::CaseInsensitive) == 0) qBMasterID_EKSPEDISIChange();
    });
}

// Fills the panel from top to bottom. beginHeader has to run before any control is made, since the
// helpers parent their widgets to pHeader and headerRow expects its grid to be in place.
void TRemovalFrm::buildHeader() {
    QGridLayout *grid = beginHeader();
    auto label = [this](const QString &text) { return new QLabel(text, pHeader); };
    auto dbLabel = [this](const char *name, const char *field) { return headerLabel(name, field); };
    app::TDMFrm &dm = *app::DMFrm;

    // The date is displayed but not edited here: typing is blocked, and the step buttons are taken
    // away to match.
    VTgl->setReadOnly(true);
    VTgl->setButtonSymbols(QAbstractSpinBox::NoButtons);
    dbeReff = headerEdit("dbeReff", "NO_REFF");
    // Despite its name, this combo chooses the partner depot: it lists qDepo by KD_DEPO and stores
    // the choice in the header's KD_DEPO2. The location is chosen in the next combo.
    lcLokasi = headerCombo("lcLokasi", &dm.qDepo, "KD_DEPO", "NAMA_DEPO", "KD_DEPO2");
    wwDBLookupCombo2 = headerCombo("wwDBLookupCombo2", &dm.qLokasi, "KD_LOKASI", "NAMA_LOKASI", "KD_LOKASI");
    lcdEkspedisi = entryPicker("lcdEkspedisi", "ID_EKSPEDISI", &dm.qEkspedisi,
                               {"ID_EKSPEDISI\t6\tNO. ID\tF", "NAMA_EKSPEDISI\t30\tNAMA_EKSPEDISI\tF",
                                "KOTA\t20\tKOTA\tF", "TELEPON\t20\tTELEPON\tF", "CP\t20\tCP\tF", "HP\t20\tHP\tF"});
    lcdEkspedisi->setParent(pHeader);
    lcdEkspedisi->dialog()->addUserButton("&Refresh");
    // Looks up DMFrm at the moment of the click and reads the carrier list again, so carriers
    // added since it was first opened become available.
    connect(lcdEkspedisi->dialog(), &ui::LookupDialog::userButtonClicked, this,
            [this] { app::reopenQuery(app::DMFrm->qEkspedisi, this); });
    // An open list is reused as it stands, which is why the refresh button is needed. Otherwise
    // the list is opened now, and the result of that attempt is returned.
    lcdEkspedisi->onEnter = [this] {
        return app::DMFrm->qEkspedisi.isOpen() || app::reopenQuery(app::DMFrm->qEkspedisi, this);
    };

    // The counter is shared by reference with headerRow, which advances it. The partner combo
    // lands on row 3, its address lines on 4 to 6, location on 7, carrier on 8, the memo on 9 and
    // the posting boxes on 10; inserting a row shifts what follows.
    int r = 0;
    auto row = [&](const QString &caption, QWidget *control, QWidget *beside = nullptr) {
        headerRow(r, caption, control, beside);
    };
    row("No. Order", DBText15);
    row("Tanggal", VTgl);
    row("No. Reff", dbeReff);
    row(m_decl.partnerCaption, lcLokasi, dbLabel("DBText4", "NAMA_DEPO2"));
    // Each field name doubles as the label's object name, and the label spans columns 1 and 2
    // because these rows have no caption or second control.
    for (const char *f : {"ALAMAT2", "KOTA2", "TELEPON2"}) {
        grid->addWidget(dbLabel(f, f), r++, 1, 1, 2);
    }
    row("Lokasi", wwDBLookupCombo2, dbLabel("DBText1", "NAMA_LOKASI"));
    row("Ekspedisi", lcdEkspedisi, dbLabel("DBText5", "NAMA_EKSPEDISI"));
    grid->addWidget(label("Keterangan"), r, 0);
    grid->addWidget(DBMemo1, r++, 1, 1, 2);
    grid->addLayout(postingRow(), r++, 0, 1, 3);
    // Column 3 is the first one free, as the rows above occupy columns 0 to 2.
    addNoteAndTotal(3, 4);
}

void TRemovalFrm::newHeaderDefaults() {
    qBMaster->setValue("NAMA_DEPO", app::DMFrm->qDepoDefault.value("NAMA_DEPO"));
}

// An empty code ends the work at once, without a message. Otherwise the depot list is opened on
// first need, and a list that cannot be opened also ends it before any field is copied.
void TRemovalFrm::qBMasterKD_DEPO2Change() {
    db::Query &depo = app::DMFrm->qDepo;
    if (qBMaster->text("KD_DEPO2").isEmpty()) return;
    if (!depo.isOpen() && !app::reopenQuery(depo, this)) return;
    // This must succeed before the copying below, because those values are read from the row on
    // which the depot query then stands.
    if (!pickCode(*qBMaster, "KD_DEPO2", depo, "KD_DEPO")) {
        ui::Dialogs::info("Data tidak ditemukan !", this);
        return;
    }
    qBMaster->setValue("NAMA_DEPO2", depo.value("NAMA_DEPO"));
    qBMaster->setValue("ALAMAT2", depo.value("ALAMAT"));
    qBMaster->setValue("KOTA2", depo.value("KOTA"));
    qBMaster->setValue("TELEPON2", depo.value("TELEPON"));
}

void TRemovalFrm::qBMasterID_EKSPEDISIChange() {
    app::pickNamed(*qBMaster, "ID_EKSPEDISI", "NAMA_EKSPEDISI", app::DMFrm->qEkspedisi, "ID_EKSPEDISI",
                   "NAMA_EKSPEDISI", this);
}

// Normally the three level prices come straight from itemPick. With masterPriceOnly the line is
// priced at level A alone: an item with HRG_BELI 1200 gives HRG_A 1200, HRG_T 0 and HRG_D 0, and
// writeHrgBeli is not consulted.
void TRemovalFrm::qBDetailKD_ITEMChange() {
    if (!m_decl.masterPriceOnly) {
        itemPick(*this, m_decl.writeHrgBeli);
        return;
    }
    // itemPick still writes the level prices, so the three assignments have to follow it to
    // replace them. When no item is found they are skipped and the line keeps its prices.
    if (!itemPick(*this, false)) return;
    qBDetail->setValue("HRG_A", qItem->value("HRG_BELI"));
    qBDetail->setValue("HRG_T", 0);
    qBDetail->setValue("HRG_D", 0);
}

} // namespace kalvora::stock
