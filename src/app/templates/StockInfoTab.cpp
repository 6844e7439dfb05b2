/*
 * Shows the stock per item up to a chosen day at a chosen location, in a tab with its own query,
 * grid and footer totals. Opening qStokSales first runs its beforeOpen step, which reads date and
 * location into the parameters, so the controls must be set before an open. Sorting and filtering
 * never edit the current statement: they rebuild it from StokSavedBase and the saved where and
 * order parts. The footer query wraps the same base and where part and copies the parameters of
 * the main query, so its totals follow the rows of the grid.
 */
#include "app/templates/StockInfoTab.h"

#include "app/DMFrm.h"
#include "app/templates/BrowseFrm.h"
#include "app/templates/FilterFrm.h"
#include "app/templates/Lookups.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace kalvora::app {

namespace {

const QString Rp = "#,#;(#,#);-";
const QString Kg = "0.0,0;(0.0,0);-";

db::Field number(const QString &name, const QString &format = Rp) {
    db::Field f = db::Field::data(name, 0, {}, format);
    f.type = db::FieldType::Number;
    return f;
}

// A variant that holds no Decimal, such as the null sum over no rows, gives a default-constructed
// one instead of failing, so the footer can format it.
db::Decimal decimal(const QVariant &v) {
    return v.value<db::Decimal>();
}

} // namespace

// Each entry is split by tabs, with the field name first and the heading third. The fifth part,
// SATUAN, RASIO or JUMLAH, is the same for the three A, T and D columns it belongs to. The field
// names must match the columns that stockSql selects.
QStringList StockInfoTab::levelColumns() {
    return {"ID_PRINSIPAL\t5\tPRIN~SIPAL\tF", "NAMA_ITEM\t36\tNAMA_ITEM\tF", "KD_ITEM\t7\tKODE\tF",
            "KD_KEL\t6\tKD_KEL\tF",           "BRAND\t18\tBRAND\tF",         "KELOMPOK\t27\tKELOMPOK\tF",
            "BKP\t3\tBKP\tF",                 "SAT_A\t5\tA\tF\tSATUAN",      "SAT_T\t5\tT\tF\tSATUAN",
            "SAT_D\t5\tD\tF\tSATUAN",         "RA\t2\tA\tF\tRASIO",          "RT\t2\tT\tF\tRASIO",
            "RD\t2\tD\tF\tRASIO",             "QTY_A\t5\tA\tF\tJUMLAH",      "QTY_T\t5\tT\tF\tJUMLAH",
            "QTY_D\t6\tD\tF\tJUMLAH"};
}

// With exportsOwnGrid off, exportGrid calls the function given to the constructor, so a tab made
// from this declaration needs a non-empty exportLines; calling an empty std::function throws.
StockInfoTab::Decl StockInfoTab::byLevels() {
    return {.byRatios = true, .selected = levelColumns(), .exportsOwnGrid = false};
}

// The data module must exist before this runs, as its location query is wired up here. The form is
// kept by reference and must outlive the tab. Nothing is read yet: the stock query first opens in
// shown().
StockInfoTab::StockInfoTab(TBrowseFrm &form, Decl decl, std::function<void()> exportLines)
    : LineTab(&form), m_form(form), m_decl(std::move(decl)), m_exportLines(std::move(exportLines)) {
    TDMFrm &dm = *DMFrm;
    tsInputD2 = new QWidget;
    tsInputD2->setObjectName("tsInputD2");
    auto *panel = new QWidget(tsInputD2);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 2, 4, 2);
    dtTGL = new ui::DBDateEdit(panel);
    dtTGL->setObjectName("dtTGL");
    ui::useHouseDateFormat(dtTGL);
    dtTGL->setYearRange(2016, 2100);
    lcdLokasiX = new ui::DBLookupCombo(panel);
    lcdLokasiX->setObjectName("lcdLokasiX");
    lcdLokasiX->setLookupSource(&dm.qLokasi, "KD_LOKASI", "KD_LOKASI", {"KD_LOKASI", "NAMA_LOKASI"});
    lcdLokasiX->installEventFilter(this);
    lblNamaLokasiX = new QLabel(panel);
    lblNamaLokasiX->setObjectName("NAMA_LOKASI");
    // The label follows the current row of the data module's location query, whatever moves it,
    // and goes blank when there is no row. As the label is the connection's context object, the
    // connection ends with it.
    connect(&dm.qLokasi, &db::Query::currentRowChanged, lblNamaLokasiX, [this, &dm](int r) {
        lblNamaLokasiX->setText(r >= 0 ? dm.qLokasi.text("NAMA_LOKASI") : QString());
    });
    Button1 = new QPushButton("&Ok", panel);
    Button1->setObjectName("Button1");
    connect(Button1, &QPushButton::clicked, this, &StockInfoTab::Button1Click);
    row->addWidget(new QLabel("Sampai Dengan Tanggal", panel));
    row->addWidget(dtTGL);
    row->addWidget(new QLabel("Lokasi", panel));
    row->addWidget(lcdLokasiX);
    row->addWidget(lblNamaLokasiX);
    row->addWidget(Button1);
    row->addStretch();

    qStokSales = new db::Query(&dm.OS, this);
    qStokSales->setObjectName("qStokSales");
    qStokSales->setSql(stockSql());
    // Kept before any filter or sort is added. Every later statement starts from this text, so old
    // conditions cannot pile up.
    StokSavedBase = qStokSales->sqlText();
    for (const auto &[name, size] : {std::pair{"KD_ITEM", 12}, {"NAMA_ITEM", 80}, {"ID_PRINSIPAL", 6},
                                     {"NAMA_PRINSIPAL", 50}, {"KD_KEL", 12}, {"BRAND", 50}, {"KELOMPOK", 50},
                                     {"SUB_KELOMPOK", 50}, {"BKP", 1}, {"SAT_A", 12}, {"SAT_T", 12},
                                     {"SAT_D", 12}})
        qStokSales->addField(db::Field::data(name, size));
    for (const char *n : {"RA", "RT", "RD", "QTY_A", "QTY_T", "QTY_D", "QTY_X"})
        qStokSales->addField(number(n));
    qStokSales->addField(number("QTY_Y", Kg));
    qStokSales->beforeOpen.add([this](db::Query &) { qStokSalesBeforeOpen(); });
    qStokSalesX = new db::Query(&dm.OS, this);
    qStokSalesX->setObjectName("qStokSalesX");
    qStokSalesX->setAggregate(true);
    // The values are copied from the main query and not read from the controls. If the user
    // changes the date without pressing Ok, the totals still belong to the rows on screen. The
    // filter's own parameters follow, because its where part is in this statement too.
    qStokSalesX->beforeOpen.add([this](db::Query &q) {
        for (const char *p : {"pkd_depo", "pkd_lokasi", "ptgl"})
            q.setParam(p, qStokSales->param(p));
        for (const db::Param &v : StokFilterParams)
            q.setParam(v.name, v.value, v.type);
    });

    dbGridD2 = new ui::DBGrid(tsInputD2);
    dbGridD2->setObjectName("dbGridD2");
    dbGridD2->setFooterVisible(m_decl.counts);
    dbGridD2->setSelected(m_decl.selected.isEmpty()
                              ? QStringList{"ID_PRINSIPAL\t5\tPRIN~SIPAL\tF", "NAMA_ITEM\t36\tNAMA_ITEM\tF",
                                            "KD_ITEM\t7\tKODE\tF", "KD_KEL\t6\tKD_KEL\tF",
                                            "BRAND\t18\tBRAND\tF", "KELOMPOK\t27\tKELOMPOK\tF",
                                            "BKP\t3\tBKP\tF", "SAT_D\t5\tSATUAN\tF", "QTY_D\t6\tJUMLAH\tF"}
                              : m_decl.selected);
    dbGridD2->setDataSource(qStokSales);
    dbGridD2->setLayoutStorage(form.objectName() + "dbGridD2");
    dbGridD2->setCellColorHook([this](ui::CellColors &c) { m_form.dbGrid1CalcCellColors(dbGridD2, c); });
    dbGridD2->setReadOnly(true);
    connect(dbGridD2, &ui::DBGrid::titleButtonClick, this, &StockInfoTab::dbGridD2TitleButtonClick);
    // Without counts this is not connected, so the totals query never runs for such a tab.
    if (m_decl.counts)
        connect(dbGridD2, &ui::DBGrid::updateFooter, this, &StockInfoTab::dbGridD2UpdateFooter);
    connect(dbGridD2->cornerButton(), &QToolButton::clicked, this,
            [this] { m_form.wwDBGrid1IButtonClick(dbGridD2); });

    auto *layout = new QVBoxLayout(tsInputD2);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    layout->addWidget(dbGridD2);
}

// The inner select is wrapped as q so that a where or order by can simply be appended and can name
// computed columns such as qty_d, which SQL does not allow in a where beside their own select. The
// left join keeps items without movements. The day limit ignores the time: for 5 March 14:30 it
// takes rows before 6 March 00:00.
QString StockInfoTab::stockSql() const {
    const QString ra = m_decl.byRatios ? "a.ra" : "0", rt = m_decl.byRatios ? "a.rt" : "0";
    // An item with no movement has a null sum from the outer join. emptyStaysEmpty passes that
    // null on; otherwise it becomes 0.
    const auto stock = [this](const char *column) {
        return m_decl.emptyStaysEmpty ? QStringLiteral("p.%1").arg(column)
                                      : QStringLiteral("coalesce(p.%1,0)").arg(column);
    };
    QString levels;
    // With byRatios, level D becomes fx2a(coalesce(p.qty_x,0),a.ra,a.rt,a.rd,'D') as qty_d.
    // Without it the ra and rt arguments are a literal 0 in all three levels, while a.rd is always
    // passed.
    for (const char *l : {"A", "T", "D"})
        levels += QStringLiteral("fx2a(%1,%2,%3,a.rd,'%4') as qty_%5,\n")
                      .arg(stock("qty_x"), ra, rt, l, QString(l).toLower());
    // Every movement up to the end of the chosen day counts.
    return "select * from\n(select a.kd_item, a.nama_item, a.id_prinsipal, a.nama_prinsipal, a.kd_kel, "
           "a.brand,\n"
           "a.kelompok, a.sub_kelompok, a.bkp, a.sat_a, a.sat_t, a.sat_d, a.ra, a.rt, a.rd,\n" +
           levels +
           stock("qty_x") + " as qty_x,\n" + stock("qty_y") + " as qty_y\n"
           "from vdaftar_item_aktif a\n"
           "left outer join (select kd_item, sum(qty_x) as qty_x, sum(qty_y) as qty_y from kartu_stok_sales\n"
           "where kd_depo=:pkd_depo and kd_lokasi=:pkd_lokasi and tgl<date_trunc('day', :ptgl) + interval '1 "
           "day'\n"
           "group by kd_item) p on p.kd_item=a.kd_item\norder by a.kd_item) q";
}

// The date and the location are set before the stock query opens, because its beforeOpen step
// reads them. A query that is already open is not read again here; the Ok button does that.
void StockInfoTab::shown() {
    TDMFrm &dm = *DMFrm;
    dtTGL->setDateTime(dm.qDateTime.value("VTGL_BUKTI").toDateTime());
    ui::Dialogs::attempt(&m_form, [&] {
        if (!dm.qLokasi.isOpen()) dm.qLokasi.open();
        lcdLokasiX->setValue(dm.qLokasi.currentRow() >= 0 ? dm.qLokasi.value("KD_LOKASI") : QVariant());
        lblNamaLokasiX->setText(dm.qLokasi.currentRow() >= 0 ? dm.qLokasi.text("NAMA_LOKASI") : QString());
        if (!qStokSales->isOpen()) qStokSales->open();
    });
    m_form.fillColumnLists(*dbGridD2);
    m_form.dbNavigator->setDataSource(qStokSales);
}

bool StockInfoTab::eventFilter(QObject *watched, QEvent *e) {
    // The location list is opened when its combo gets the focus, if it is still closed. The event
    // then goes on to the base class, so the combo handles its focus as usual.
    if (watched == lcdLokasiX && e->type() == QEvent::FocusIn) lcLokasiEnter();
    return LineTab::eventFilter(watched, e);
}

void StockInfoTab::lcLokasiEnter() {
    db::Query &lokasi = DMFrm->qLokasi;
    if (lokasi.isOpen()) return;
    ui::Dialogs::attempt(&m_form, [&] { lokasi.open(); });
}

void StockInfoTab::qStokSalesBeforeOpen() {
    TDMFrm &dm = *DMFrm;
    qStokSales->setParam("pkd_depo", dm.qDepoDefault.value("KD_DEPO"), db::ParamType::Text);
    // The location comes from the current row of the location query, not from the combo's text. A
    // closed query or one without a current row gives an empty text, so the parameter is set in
    // every case.
    qStokSales->setParam("pkd_lokasi",
                         dm.qLokasi.isOpen() && dm.qLokasi.currentRow() >= 0 ? dm.qLokasi.text("KD_LOKASI")
                                                                             : QString(),
                         db::ParamType::Text);
    qStokSales->setParam("ptgl", dtTGL->dateTime(), db::ParamType::DateTime);
}

// Reopening runs beforeOpen again and so takes up the new date and location. The statement itself
// is not touched, which keeps a filter or sort in force.
void StockInfoTab::Button1Click() {
    reopenQuery(*qStokSales, &m_form);
}

void StockInfoTab::dbGridD2UpdateFooter() {
    qStokSalesX->close();
    // The filter's where part is included so that only filtered rows are counted. The order is
    // left out, as it makes no difference to a count or a sum.
    qStokSalesX->setSql("select count(*) as ndata,\nsum(qty_x) as qty_x,\nsum(qty_y) as qty_y from (\n" +
                        StokSavedBase + StokSavedWhere + "\n) x");
    // When the totals cannot be read, the footer keeps the texts it had.
    if (!reopenQuery(*qStokSalesX, &m_form)) return;
    m_form.pLeft2->setText(db::DisplayFormat::format(qStokSalesX->value("NDATA"), "#,#;0"));
    dbGridD2->setFooterText("QTY_X", db::DisplayFormat::number(decimal(qStokSalesX->value("QTY_X")), Rp));
    dbGridD2->setFooterText("QTY_Y", db::DisplayFormat::number(decimal(qStokSalesX->value("QTY_Y")), Kg));
}

void StockInfoTab::dbGridD2TitleButtonClick(const QString &field) {
    const int column = qStokSales->fieldIndex(field);
    // The field name becomes part of the statement's text, so it must be a column of the grid and
    // a data field of the query. Anything else is refused before the saved order changes.
    if (dbGridD2->columnOf(field) < 0 || column < 0 || !qStokSales->field(column).isDataField()) {
        ui::Dialogs::info("Maaf, tidak bisa diurutkan menurut " + field + " !", &m_form);
        return;
    }
    // One direction serves all columns: if NAMA_ITEM was just sorted ascending, a click on BRAND
    // sorts it descending. After a filter the saved order is that filter's whole order clause,
    // which differs from " ASC", so the next click sorts ascending.
    StokSavedOrder = StokSavedOrder == " ASC" ? " DESC" : " ASC";
    qStokSales->disableControls();
    ui::Dialogs::attempt(&m_form, [&] {
        qStokSales->close();
        qStokSales->setSql(StokSavedBase + StokSavedWhere + " order by " + field.toLower() + StokSavedOrder);
        qStokSales->open();
    });
    qStokSales->enableControls();
}

bool StockInfoTab::filter() {
    // Cancelling also returns true and leaves the statement and all saved parts as they were.
    if (!m_form.filterDialog()) return true;
    const TBrowseFrm::FilterRun run = m_form.filterRun(*dbGridD2, *qStokSales);
    // These three belong together: the footer and the title click build their statements from them
    // later, so a where part must not be saved without the parameters it names.
    StokSavedWhere = run.where;
    StokSavedOrder = run.order;
    StokFilterParams = run.params;
    // The stock tab has no sub-title panel; its footer runs when the grid asks for it after the open.
    const QString sql = StokSavedBase + run.where + run.order;
    FilterFrm().Memo1->setPlainText(sql);
    qStokSales->disableControls();
    ui::Dialogs::attempt(&m_form, [&] {
        qStokSales->close();
        qStokSales->setSql(sql);
        // These are set after the new text, since they belong to the names in its where part. The
        // depot, location and date are added by beforeOpen during the open.
        for (const db::Param &v : run.params)
            qStokSales->setParam(v.name, v.value, v.type);
        qStokSales->open();
    });
    // value(0) gives an empty name when the filter chose no columns, where an index access would
    // be out of range.
    dbGridD2->setGroupFieldName(run.columns.value(0));
    qStokSales->enableControls();
    dbGridD2->setFocus();
    return true;
}

bool StockInfoTab::exportGrid() {
    if (m_decl.exportsOwnGrid)
        dbGridD2->exportWithDialog(caption());
    else
        m_exportLines();
    return true;
}

} // namespace kalvora::app
