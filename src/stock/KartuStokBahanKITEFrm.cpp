/*
 * Shows the stock card of KITE materials in two read-only pages: one lists card lines, the other
 * lists stock rows with the card lines of the current row below them. The base browse form builds
 * both pages from lists(), and the constructor then adds the lower grid and its query qB2D. Moving
 * through qB2 runs qB2AfterScroll, which rebinds location and item and reopens qB2D. A title click
 * on any of the three grids rebuilds that grid's statement with a new order clause. The signals
 * are connected before the queries open.
 */
#include "stock/KartuStokBahanKITEFrm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Dialogs.h"

#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace kalvora::stock {

namespace {

// A namespace-scope constant, so the form registers itself during static initialisation, with no
// call needed elsewhere. The string is the name it is registered under.
const app::FormRegistration registration = app::registerForm<TKartuStokBahanKITEFrm>("TKartuStokBahanKITEFrm");

// Three sections, for positive, negative and zero: -1250 shows in parentheses and 0 as a dash.
const QString Qty = "#,#;(#,#);-";
// A movement is dated by its document's day, whatever hour the server stamped on it.
const QString Day = "dd mmm yyyy";
const QString StockRows = "select * from vstok_bahan_kite";
// Sorting appends an order clause straight to this text and to StockRows, so neither may end in an
// order clause of its own.
const QString LinesOfRow = "select * from vkartu_stok_produksi2\nwhere kd_lokasi=:pkd_lokasi and kd_item=:pkd_item";

// Shared by the card page and by qB2D, which read the same view; a field changed here changes in
// both.
std::vector<db::Field> cardFields() {
    using db::Field;
    return {Field::data("NO_REG_KSS"),        Field::data("NO_REG_BUKTI"),         Field::data("TGL", 0, {}, Day),
            Field::data("NO_BOM", 20),        Field::data("KD_LOKASI", 12),        Field::data("NAMA_LOKASI", 50),
            Field::data("KD_ITEM", 12),       Field::data("NAMA_ITEM", 80),        Field::data("NAMA_SUPLIER", 50),
            Field::data("SATUAN", 12),        Field::data("MASUK", 0, {}, Qty),    Field::data("KELUAR", 0, {}, Qty),
            Field::data("KD_LOKASI2", 12),    Field::data("NAMA_LOKASI2", 50),     Field::data("JML"),
            Field::data("NO_PIB")};
}

std::vector<app::BrowseList> lists() {
    using db::Field;
    // The position in this list is the page number used throughout the form: 0 is the card, 1 the
    // stock rows. In each selected entry the tabs separate field, width and title first, so
    // NAMA_LOKASI2 appears under "ASAL/ TUJUAN".
    return {
        {.caption = "Daftar Bukti/ Kartu Stok",
         .sql = "select * from vkartu_stok_produksi2",
         .fields = cardFields(),
         .selected = {"NO_REG_KSS\t12\tNO_REG_KSS\tF", "NO_REG_BUKTI\t13\tNO_REG_BUKTI\tF", "TGL\t10\tTGL\tF",
                      "NO_BOM\t7\tNO_BOM\tF", "KD_ITEM\t8\tKD_ITEM\tF", "NAMA_ITEM\t14\tNAMA_ITEM\tF",
                      "NAMA_SUPLIER\t17\tNAMA_SUPLIER\tF", "NAMA_LOKASI\t20\tNAMA_LOKASI\tF", "MASUK\t10\tMASUK\tF",
                      "KELUAR\t10\tKELUAR\tF", "NAMA_LOKASI2\t20\tASAL/ TUJUAN\tF", "SATUAN\t10\tSATUAN\tF",
                      "NO_PIB\t8\tNO_PIB\tF"}},
        {.caption = "Info Stok Barang/ Bahan KITE",
         .sql = StockRows,
         .fields = {Field::data("NO_PIB"), Field::data("KD_ITEM", 12), Field::data("NAMA_ITEM", 80),
                    Field::data("NAMA_SUPLIER", 50), Field::data("SATUAN", 12), Field::data("KD_LOKASI", 12),
                    Field::data("NAMA_LOKASI", 50), Field::data("STOK", 0, {}, Qty)},
         .selected = {"KD_LOKASI\t9\tKD_LOKASI\tF", "NAMA_LOKASI\t25\tNAMA_LOKASI\tF", "KD_ITEM\t9\tKD_ITEM\tF",
                      "NAMA_ITEM\t15\tNAMA_ITEM\tF", "NAMA_SUPLIER\t42\tNAMA_SUPLIER\tF", "SATUAN\t13\tSATUAN\tF",
                      "NO_PIB\t10\tNO_PIB\tF", "STOK\t6\tSTOK\tF"},
         .exportable = false},
    };
}

bool isDataColumn(const db::Query &q, const QString &field) {
    // The index is tested before q.field(i) is reached, so an unknown name gives false instead of
    // a lookup at a negative position.
    const int i = q.fieldIndex(field);
    return !field.isEmpty() && i >= 0 && q.field(i).isDataField();
}

} // namespace

TKartuStokBahanKITEFrm::TKartuStokBahanKITEFrm(QWidget *owner) : TBrowseFrm("KartuStokBahanKITEFrm", lists(), owner) {
    TabSheet2 = page(1).TabSheet;
    wwDBGrid1 = page(1).dbGrid;
    wwDBGrid1->setObjectName("wwDBGrid1");
    qB2 = page(1).qB;

    qB2D = new db::Query(&app::DMFrm->OS, this);
    qB2D->setObjectName("qB2D");
    qB2D->setSql(LinesOfRow);
    for (const db::Field &f : cardFields()) qB2D->addField(f);
    wwDBGrid2 = new ui::DBGrid(TabSheet2);
    wwDBGrid2->setObjectName("wwDBGrid2");
    wwDBGrid2->setTitleLines(3);
    wwDBGrid2->setFooterVisible(true);
    wwDBGrid2->setReadOnly(true);
    wwDBGrid2->setSelected({"NO_REG_KSS\t12\tNO_REG_KSS\tF", "NO_REG_BUKTI\t13\tNO_REG_BUKTI\tF", "TGL\t10\tTGL\tF",
                            "NO_BOM\t7\tNO_BOM\tF", "NAMA_LOKASI\t26\tNAMA_LOKASI\tF", "MASUK\t10\tMASUK\tF",
                            "KELUAR\t10\tKELUAR\tF", "SATUAN\t10\tSATUAN\tF", "NAMA_LOKASI2\t20\tASAL/ TUJUAN\tF",
                            "NO_PIB\t8\tNO_PIB\tF"});
    wwDBGrid2->setDataSource(qB2D);
    wwDBGrid2->setLayoutStorage(objectName() + "wwDBGrid2");
    connect(wwDBGrid2->cornerButton(), &QToolButton::clicked, wwDBGrid2, &ui::DBGrid::promptFrozenColumns);

    // The stock rows above a movable splitter, the card lines of the current row below.
    auto *column = qobject_cast<QVBoxLayout *>(TabSheet2->layout());
    // The grid leaves the page's layout and becomes a child of the splitter, which then takes its
    // place with stretch 1. The layout must be a QVBoxLayout, because the cast result is used
    // directly.
    column->removeWidget(wwDBGrid1);
    Splitter1 = new QSplitter(Qt::Vertical, TabSheet2);
    Splitter1->setObjectName("Splitter1");
    Splitter1->addWidget(wwDBGrid1);
    Splitter1->addWidget(wwDBGrid2);
    column->addWidget(Splitter1, 1);

    for (int i = 0; i < pageCount(); ++i) {
        page(i).qB->setReadOnly(true);
        page(i).dbGrid->setReadOnly(true);
    }
    // The card lines under the stock rows sort as the pages do.
    connect(wwDBGrid2, &ui::DBGrid::titleButtonClick, this,
            [this](const QString &f) { dbGrid1TitleButtonClick(wwDBGrid2, f); });
    connect(wwDBGrid2, &ui::DBGrid::updateFooter, this, [this] { updateFooter(page(0)); });
    connect(qB2, &db::Query::currentRowChanged, this, &TKartuStokBahanKITEFrm::qB2AfterScroll);

    // The card as a customs officer reads it: document, item, store, quantities with their unit,
    // the other side of the movement and the import declaration, every title and value whole.
    setListPrint({.columns = {{"TGL", "TGL", 74},
                              {"NO. BUKTI", "NO_REG_BUKTI", 68},
                              {"KODE", "KD_ITEM", 58},
                              {"NAMA ITEM", "NAMA_ITEM", 94, Qt::AlignLeft, {}, {}, true},
                              {"LOKASI", "NAMA_LOKASI", 84, Qt::AlignLeft, {}, {}, true},
                              {"MASUK", "MASUK", 54, Qt::AlignRight},
                              {"KELUAR", "KELUAR", 54, Qt::AlignRight},
                              {"SAT", "SATUAN", 40},
                              {"ASAL/ TUJUAN", "NAMA_LOKASI2", 80, Qt::AlignLeft, {}, {}, true},
                              {"NO. PIB", "NO_PIB", 60}},
                  .verificationSentence = true,
                  .paper = report::Paper::Letter});

    // Both opens share one attempt: an exception from qB1 leaves qB2 unopened.
    ui::Dialogs::attempt(this, [&] {
        qB1->open();
        qB2->open();
    });
}

void TKartuStokBahanKITEFrm::qB2AfterScroll() {
    // A closed stock list counts as having no current row, just like a negative row number. Both
    // parameters then get an empty QVariant instead of keeping the values of the row shown before.
    const int row = qB2->isOpen() ? qB2->currentRow() : -1;
    qB2D->close();
    qB2D->setParam("pkd_lokasi", row >= 0 ? qB2->value(row, "KD_LOKASI") : QVariant(), db::ParamType::Text);
    qB2D->setParam("pkd_item", row >= 0 ? qB2->value(row, "KD_ITEM") : QVariant(), db::ParamType::Text);
    ui::Dialogs::attempt(this, [&] { qB2D->open(); });
}

// Only the card page is reread; qB2 and the lines below it are left as they are.
void TKartuStokBahanKITEFrm::tbRefreshClick() {
    // The stock page keeps what it read when the form opened.
    if (PageControl1->currentIndex() != 0) return;
    ui::Dialogs::attempt(this, [&] { qB1->refresh(); });
}

void TKartuStokBahanKITEFrm::dbGrid1TitleButtonClick(ui::DBGrid *grid, const QString &field) {
    db::Query *list = grid->dataSource();
    // The field name becomes part of the SQL text, so it must be both a column of the clicked grid
    // and a data field of its query. A refused click returns before the sort direction changes.
    if (!list || grid->columnOf(field) < 0 || !isDataColumn(*list, field)) {
        ui::Dialogs::info("Maaf, tidak bisa diurutkan menurut " + field + " !", this);
        return;
    }
    // One direction serves all grids and columns. After an ascending sort by TGL, a first click on
    // KD_ITEM therefore sorts descending; any value other than " ASC" turns into " ASC".
    SortDirection = SortDirection == " ASC" ? " DESC" : " ASC";
    // For TGL after an ascending sort this gives: order by "tgl" DESC. The leading spaces matter
    // because the clause is joined directly to the statement.
    const QString order = " order by \"" + field.toLower() + "\"" + SortDirection;
    if (grid == wwDBGrid2) {
        // The parameters of the current stock row stay bound.
        qB2D->close();
        // Built from the base text each time, so order clauses never pile up. The order also
        // survives a move to another stock row, since qB2AfterScroll changes only the parameters.
        qB2D->setSql(LinesOfRow + order);
        ui::Dialogs::attempt(this, [&] { qB2D->open(); });
        return;
    }
    Page &p = page(grid == wwDBGrid1 ? 1 : 0);
    // The card page goes through its saved filter condition, so sorting keeps the filter; the
    // stock page starts again from its whole list.
    reopen(p, grid == wwDBGrid1 ? StockRows + order : filtered(p, p.SavedWhere) + order);
}

// The page passed in is ignored and page 0 always goes to the base method.
void TKartuStokBahanKITEFrm::updateFooter(Page &) {
    // Every grid's counter tells the card lines under the card page's filter.
    TBrowseFrm::updateFooter(page(0));
}

app::FormDeclarations TKartuStokBahanKITEFrm::declarations() const {
    app::FormDeclarations d = TBrowseFrm::declarations();
    // These names and types must match the placeholders in LinesOfRow and the binding in
    // qB2AfterScroll.
    d.bindType("pkd_lokasi", db::ParamType::Text);
    d.bindType("pkd_item", db::ParamType::Text);
    d.registryKeys.push_back({formKey(), {}});
    return d;
}

} // namespace kalvora::stock
