/*
 * Shows stock movements per item over a period, one form class serving several reports that differ
 * by their row in members(). readPeriod runs the report's procedure for PeriodStart to PeriodEnd
 * and only then opens the summary view in qB6, because the view shows what that run left. With
 * CheckBox1 ticked, the movements of the current item are read into qBdetail for the same period,
 * again on each change of row. CheckBox3 hides rows without any quantity and sends no new query
 * for it. The footer counts the rows left visible, so it is updated after the filter.
 */
#include "production/InfoWipFrm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "platform/db/DisplayFormat.h"
#include "platform/report/Band.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace kalvora::production {

namespace {

// Three sections by sign: above zero, below zero in brackets, and a dash for zero.
const QString Qty = "0.0,0;(0.0,0);-";

// The summary columns of the stage reports; Cutting 2 is narrower, the subcontract reports show
// what was sent out and what came back.
const QStringList StageColumns = {"NO_URUT\t4\tNO.\tF",          "KD_ITEM\t10\tKODE\tF",
                                  "NAMA_ITEM\t30\tNAMA BARANG\tF", "SAT\t10\tSATUAN\tF",
                                  "QTY_AWAL\t10\tSALDO~AWAL\tF",   "QTY_IN\t10\tMASUK\tF",
                                  "QTY_OUT\t10\tKELUAR\tF",        "CQTY_AKHIR\t10\tSALDO~AKHIR\tF"};
const QStringList Cutting2Columns = {"NO_URUT\t4\tNO.\tF",          "KD_ITEM\t11\tKODE\tF",
                                     "NAMA_ITEM\t25\tNAMA BARANG\tF", "SAT\t8\tSAT\tF",
                                     "QTY_AWAL\t12\tAWAL\tF",         "QTY_IN\t10\tMASUK\tF",
                                     "QTY_OUT\t10\tKELUAR\tF",        "CQTY_AKHIR\t12\tAKHIR\tF"};
const QStringList SubcontractColumns = {"NO_URUT\t4\tNO.\tF",          "KD_ITEM\t20\tKODE\tF",
                                        "NAMA_ITEM\t25\tNAMA BARANG\tF", "SAT\t7\tSATUAN\tF",
                                        "QTY_AWAL\t15\tAWAL\tF",         "QTY_IN\t10\tDIKIRIM\tF",
                                        "QTY_OUT\t10\tDITERIMA\tF",      "CQTY_AKHIR\t20\tAKHIR~(SISA)\tF"};

// Only the titles of the two quantity columns depend on the flag; the fields are the same in both
// cases, so QTY_IN stands for goods sent out in a subcontract report.
QStringList detailColumns(bool subcontract) {
    return {"TGL\t12\tTGL\tF",
            "JUDUL_LAPORAN\t15\tJENIS\tF\tBUKTI",
            "NO_BUKTI\t15\tNOMOR\tF\tBUKTI",
            subcontract ? "QTY_IN\t10\tDIKIRIM\tF" : "QTY_IN\t10\tMASUK\tF",
            subcontract ? "QTY_OUT\t10\tDITERIMA\tF" : "QTY_OUT\t10\tKELUAR\tF",
            "NO_BOM\t10\tNO_BOM\tF",
            "KETERANGAN2\t20\tKETERANGAN\tF"};
}

struct Member {
    InfoWipReport report;
    // Points to one of the lists above without owning it; they are constants of this file and live
    // as long as the table.
    const QStringList *columns;
    bool detailBeside;  // the detail panel at the page's right edge, not under the summary
};

const std::vector<Member> &members() {
    // Built at the first call, so that the registration below can use it while the program's
    // static objects are still being set up.
    static const std::vector<Member> table = {
        {{"TInfoWIPCutting1Frm", "Info Mutasi WIP Cutting 1", "proc_wip_mutasi_cutting1", "vwip_mutasi_cutting1",
          "vwip_detail_mutasi_cutting1", false},
         &StageColumns, false},
        {{"TInfoWIPCutting2Frm", "Info Mutasi WIP Cutting 2", "proc_wip_mutasi_cutting2", "vwip_mutasi_cutting2",
          "vwip_detail_mutasi_cutting2", false},
         &Cutting2Columns, true},
        {{"TInfoWIPCuttingSubkonFrm", "Info Mutasi WIP Jasa Bordir", "proc_wip_mutasi_cutting_subkon",
          "vwip_mutasi_cutting_subkon", "vwip_detail_mutasi_cuttings", true},
         &SubcontractColumns, true},
        {{"TInfoWIPSewing1Frm", "Info Mutasi WIP Sewing 1", "proc_wip_mutasi_sewing1", "vwip_mutasi_sewing1",
          "vwip_detail_mutasi_sewing1", false},
         &StageColumns, false},
        {{"TInfoWIPSewing2Frm", "Info Mutasi WIP Sewing 2", "proc_wip_mutasi_sewing2", "vwip_mutasi_sewing2",
          "vwip_detail_mutasi_sewing2", false},
         &StageColumns, false},
        {{"TInfoWIPWashingSubkonFrm", "Info Mutasi WIP Jasa Washing", "proc_wip_mutasi_washing_subkon",
          "vwip_mutasi_washing_subkon", "vwip_detail_mutasi_washing", true},
         &SubcontractColumns, true},
        {{"TInfoWIPFinishingFrm", "Info Mutasi WIP Finishing", "proc_wip_mutasi_finishing", "vwip_mutasi_finishing",
          "vwip_detail_mutasi_finishing", false},
         &StageColumns, false},
        {{"TInfoWIPFinishing2Frm", "Info Mutasi WIP Finishing 2", "proc_wip_mutasi_finishing2",
          "vwip_mutasi_finishing2", "vwip_detail_mutasi_finishing2", false},
         &StageColumns, false},
    };
    return table;
}

const Member &memberOf(const InfoWipReport &report) {
    for (const Member &m : members())
        if (m.report.formClass == report.formClass) return m;
    // An unknown class name gets the first row, so the callers have a valid reference without
    // testing for one.
    return members().front();
}

// NO_URUT and CQTY_AKHIR are not columns of the view; the listener in the constructor fills them.
// QTY_AKHIR is fetched as well, for the zero filter and the printed list, while the grid shows
// CQTY_AKHIR.
app::BrowseList summary(const Member &m) {
    using db::Field;
    auto number = [](const char *name) { return Field::data(name, 0, {}, Qty); };
    return {
        .caption = m.report.caption,
        .sql = "select * from " + m.report.summaryView,
        .fields = {Field::data("KD_ITEM", 12), Field::data("NAMA_ITEM", 80), Field::data("SAT", 12),
                   number("QTY_AWAL"), number("QTY_IN"), number("QTY_OUT"), number("QTY_AKHIR"),
                   Field::data("GUDANG", 128), Field::calculated("NO_URUT", db::FieldType::Integer),
                   [] {
                       Field f = Field::calculated("CQTY_AKHIR", db::FieldType::Number);
                       f.displayFormat = Qty;
                       return f;
                   }()},
        .selected = *m.columns,
    };
}

// Every report registers under its own class; one form serves them all.
const bool registered = [] {
    for (const Member &m : members()) {
        // The factory keeps its own copy of the report, since it runs long after this loop has
        // ended.
        const InfoWipReport report = m.report;
        app::FormRegistry::addFactory(report.formClass,
                                      [report](QWidget *owner) -> app::ChildForm * { return new TInfoWIPFrm(report, owner); });
    }
    // The value only completes the constant; its initialisation is what makes the loop run at
    // program start.
    return true;
}();

// Quantities come as exact decimals; an empty one counts as 0.
db::Decimal number(const QVariant &v) { return v.isNull() ? db::Decimal() : v.value<db::Decimal>(); }

// Drops the leading letter: "TInfoWIPSewing1Frm" becomes "InfoWIPSewing1Frm".
QString componentName(const QString &formClass) { return formClass.mid(1); }

} // namespace

// The base makes one browse page from the report's row; the rest adds the period, the two boxes
// and the detail panel to it. The signals are connected late because their handlers use widgets
// and queries made further up.
TInfoWIPFrm::TInfoWIPFrm(const InfoWipReport &report, QWidget *owner)
    : TBrowseFrm(componentName(report.formClass), {summary(memberOf(report))}, owner),
      procB6(&app::DMFrm->OS, report.procedure), m_report(report) {
    procB6.addParam("pawal", db::ParamType::DateTime);
    procB6.addParam("pakhir", db::ParamType::DateTime);
    const Member &m = memberOf(report);
    // Second names for the base's own page objects, not copies: renaming them or changing them
    // through either pointer affects the same object.
    TabSheet6 = TabSheet1;
    pTop5 = pTop1;
    wwDBGrid5 = dbGrid1;
    qB6 = qB1;
    TabSheet6->setObjectName("TabSheet6");
    pTop5->setObjectName("pTop5");
    wwDBGrid5->setObjectName("wwDBGrid5");
    qB6->setObjectName("qB6");

    CheckBox3 = new QCheckBox("Yang ada saldonya saja", pTop5);
    CheckBox3->setObjectName("CheckBox3");
    CheckBox1 = new QCheckBox("Tampilkan Detail", pTop5);
    CheckBox1->setObjectName("CheckBox1");
    auto *boxes = new QHBoxLayout(pTop5);
    boxes->setContentsMargins(4, 2, 4, 2);
    boxes->addStretch();
    boxes->addWidget(CheckBox3);
    boxes->addWidget(CheckBox1);

    pDetail = new QFrame(TabSheet6);
    pDetail->setObjectName("pDetail");
    pItem = new QLabel(pDetail);
    pItem->setObjectName("pItem");
    // Bold unless the report is both a subcontract and named "Washing". The "Jasa Bordir" report
    // is a subcontract too but lacks that word, so its label is bold.
    if (!report.subcontract || !report.caption.contains("Washing")) {
        QFont bold = pItem->font();
        bold.setBold(true);
        pItem->setFont(bold);
    }
    qBdetail = new db::Query(&app::DMFrm->OS, this);
    qBdetail->setObjectName("qBdetail");
    for (const db::Field &f : {db::Field::data("NO_REG_BUKTI"), db::Field::data("TGL"), db::Field::data("NO_BUKTI", 15),
                               db::Field::data("NO_BOM", 50), db::Field::data("KD_ITEM", 12),
                               db::Field::data("QTY_IN", 0, {}, Qty), db::Field::data("QTY_OUT", 0, {}, Qty),
                               db::Field::data("KETERANGAN2", 255), db::Field::data("JUDUL_LAPORAN", 50)})
        qBdetail->addField(f);
    wwDBGrid1 = new ui::DBGrid(pDetail);
    wwDBGrid1->setObjectName("wwDBGrid1");
    wwDBGrid1->setTitleLines(3);
    wwDBGrid1->setFooterVisible(true);
    wwDBGrid1->setReadOnly(true);
    wwDBGrid1->setSelected(detailColumns(report.subcontract));
    wwDBGrid1->setDataSource(qBdetail);
    // The key begins with the form's name, so reports with different names do not share one stored
    // detail layout.
    wwDBGrid1->setLayoutStorage(objectName() + "wwDBGrid1");
    auto *detail = new QVBoxLayout(pDetail);
    detail->setContentsMargins(0, 0, 0, 0);
    detail->addWidget(pItem);
    detail->addWidget(wwDBGrid1, 1);
    // Stays hidden until openDetail has read its rows without an error.
    pDetail->hide();

    // The page's column holds the sub-title and the grid; the detail goes under it or beside it.
    auto *column = qobject_cast<QVBoxLayout *>(TabSheet6->layout());
    // The grid has to leave the column first, as a widget belongs to one layout at a time; it
    // comes back inside the nested one.
    column->removeWidget(wwDBGrid5);
    auto *data = new QBoxLayout(m.detailBeside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Stretch 2 to 1: of 900 free pixels the summary gets about 600 and the detail 300. While the
    // detail is hidden the summary takes all of it.
    data->addWidget(wwDBGrid5, 2);
    data->addWidget(pDetail, 1);
    column->addLayout(data, 1);

    wwDBGrid5->setReadOnly(true);
    qB6->setReadOnly(true);
    qB6->calcFields.add([this](db::Query::CalcRow &row) {
        // Rows count from 0, so the first is number 1. Hidden rows keep their number, which leaves
        // gaps in the column when the zero filter is on.
        row.setValue("NO_URUT", row.row() + 1);
        // The closing balance is opening plus in minus out: 100, 30 and 45 give 85.
        row.setValue("CQTY_AKHIR", QVariant::fromValue(number(row.value("QTY_AWAL")) + number(row.value("QTY_IN")) -
                                                       number(row.value("QTY_OUT"))));
    });
    // Rows come in portions, so the filter is applied after a reset and again after each fetch;
    // otherwise zero rows fetched later would show.
    connect(qB6, &db::Query::reset, this, &TInfoWIPFrm::applyZeroFilter);
    connect(qB6, &db::Query::rowsFetched, this, &TInfoWIPFrm::applyZeroFilter);
    // Routed through the box's own handler: the detail follows the current item while the box is
    // ticked and stays hidden while it is not.
    connect(qB6, &db::Query::currentRowChanged, this, [this] { CheckBox1Click(); });
    connect(CheckBox3, &QCheckBox::toggled, this, &TInfoWIPFrm::CheckBox3Click);
    connect(CheckBox1, &QCheckBox::toggled, this, &TInfoWIPFrm::CheckBox1Click);
    connect(wwDBGrid1, &ui::DBGrid::titleButtonClick, this, &TInfoWIPFrm::wwDBGrid1TitleButtonClick);

    // The list print numbers its rows itself.
    setListPrint({.columns = {{"Kode Barang", "KD_ITEM", 110},
                              {"Nama Barang", "NAMA_ITEM", 260, Qt::AlignLeft, {}, {}, true},
                              {"Satuan", "SAT", 60},
                              {"Saldo Awal", "QTY_AWAL", 90, Qt::AlignRight},
                              {"Pemasukan", "QTY_IN", 90, Qt::AlignRight},
                              {"Pengeluaran", "QTY_OUT", 90, Qt::AlignRight},
                              {"Saldo Akhir", "QTY_AKHIR", 90, Qt::AlignRight},
                              {"Gudang", "GUDANG", 150, Qt::AlignLeft, {}, {}, true}},
                  .orientation = QPageLayout::Landscape,
                  .paper = report::Paper::Folio});
    // The title band carries the period under the report's title.
    report::Band *title = qrMaster->band(report::BandType::Title);
    // Placed at the band's old height, which is raised afterwards: in a band of 50 the label
    // covers 50 to 66 and the band ends at 68. Exchanging the two steps would put the label
    // outside the band.
    pPeriode = new report::ReportLabel(title, {0, title->height, 400, 16});
    pPeriode->font = QFont("Arial", 9);
    title->height += 18;
    // Start and end open on today's date, whatever clock row was read at login.
    PeriodStart = PeriodEnd = QDate::currentDate().startOfDay();
    showPeriod();
}

// The printed title takes its period from this caption, so it must be written again after any
// change to PeriodStart or PeriodEnd.
void TInfoWIPFrm::showPeriod() {
    pPeriode->caption = "Periode: " + PeriodStart.date().toString("dd/MM/yyyy") + " sd " +
                        PeriodEnd.date().toString("dd/MM/yyyy");
}

void TInfoWIPFrm::tbFilterClick() {
    if (filterDialog()) readPeriod();
}

void TInfoWIPFrm::TabSheet1Show(int index) {
    // Not what the last refill of anyone left, for whatever period.
    if (!qB6->isOpen()) readPeriod();
    TBrowseFrm::TabSheet1Show(index);
}

void TInfoWIPFrm::readPeriod() {
    showPeriod();
    Page &p = page(0);
    try {
        // Both limits go to the procedure as the start of their day. openDetail uses the last
        // second of the end date instead, as it compares TGL itself.
        procB6.setParam("pawal", PeriodStart.date().startOfDay());
        procB6.setParam("pakhir", PeriodEnd.date().startOfDay());
        procB6.execute();
    } catch (const db::DbError &e) {
        // The rows shown stay; the new period is kept for the drill-down.
        ui::Dialogs::error(e.message(), this);
        return;
    }
    // Only the view's own columns are searched; the calculated ones are not in it.
    const FilterRun run = filterRun(*wwDBGrid5, *qB6);
    p.SavedWhere = run.where;
    // The first run, with qB6 still closed, adds no sort; later runs sort by item code.
    p.SavedOrder = qB6->isOpen() ? QStringLiteral(" order by \"kd_item\"") : QString();
    p.filterParams = run.params;
    const QLocale locale;
    // The heading names the period only when nothing is searched for; with a search text it is
    // blanked.
    pTop5->setText(SearchText.isEmpty() ? " TGL = " + locale.toString(PeriodStart.date(), "dd MMM yyyy").toUpper() +
                                              " s/d " + locale.toString(PeriodEnd.date(), "dd MMM yyyy").toUpper()
                                        : QString());
    // Done before the summary is reopened: with the box still ticked, each change of current row
    // on the way would query the detail again.
    CheckBox1->setChecked(false);
    reopen(p, filtered(p, p.SavedWhere) + p.SavedOrder);
    updateFooter(p);
    wwDBGrid5->setFocus();
}

void TInfoWIPFrm::updateFooter(Page &p) {
    if (!p.qB->isOpen()) return;
    // Without this only the portion fetched so far would be counted. Fetching also runs the zero
    // filter, so the hidden marks are up to date: 120 rows with 20 hidden show 100.
    p.qB->fetchAll();
    int shown = 0;
    for (int r = 0; r < p.qB->rowCount(); ++r)
        if (!wwDBGrid5->isRowHidden(r)) ++shown;
    pLeft2->setText(db::DisplayFormat::format(shown, "#,#;0"));
}

void TInfoWIPFrm::applyZeroFilter() {
    const bool on = CheckBox3->isChecked();
    for (int r = 0; r < qB6->rowCount(); ++r) {
        // All four quantities must be zero. An item with 10 at the start, 10 out and 0 left has
        // moved and stays visible; an empty quantity counts as 0.
        bool zero = true;
        for (const char *f : {"QTY_AWAL", "QTY_IN", "QTY_OUT", "QTY_AKHIR"})
            zero = zero && number(qB6->value(r, f)).toDouble() == 0;
        // Set for every loaded row in both directions, so that switching the filter off brings the
        // hidden rows back.
        wwDBGrid5->setRowHidden(r, on && zero);
    }
}

void TInfoWIPFrm::CheckBox3Click() {
    // The whole list is fetched before filtering, and the count comes last because it relies on
    // the marks the filter sets.
    if (qB6->isOpen()) qB6->fetchAll();
    applyZeroFilter();
    updateFooter(page(0));
}

void TInfoWIPFrm::CheckBox1Click() {
    if (!CheckBox1->isChecked()) {
        pDetail->hide();
        return;
    }
    // A newly opened detail is unsorted, and the next click on one of its titles begins with
    // ascending order.
    m_detailOrder.clear();
    openDetail();
}

void TInfoWIPFrm::openDetail(const QString &order) {
    const int row = qB6->currentRow();
    // Without a current row the item code is empty, and the label over the detail is cleared to
    // match.
    const QString item = row >= 0 ? qB6->value(row, "KD_ITEM").toString() : QString();
    qBdetail->close();
    qBdetail->setSql(detailSql() + order);
    qBdetail->setParam("pkd_item", item, db::ParamType::Text);
    qBdetail->setParam("pawal", PeriodStart.date().startOfDay(), db::ParamType::DateTime);
    // The condition is tgl<=:pakhir, so midnight would leave out movements recorded later on the
    // last day.
    qBdetail->setParam("pakhir", QDateTime(PeriodEnd.date(), QTime(23, 59, 59)), db::ParamType::DateTime);
    // A failed opening returns before the panel is shown and before the footers are touched.
    if (!ui::Dialogs::attempt(this, [&] { qBdetail->open(); })) return;
    pDetail->show();
    pItem->setText(row >= 0 ? item + " - " + qB6->value(row, "NAMA_ITEM").toString() : QString());
    // The totals below need every row, not just the first portion. They are added as exact
    // decimals, so fractions do not drift.
    qBdetail->fetchAll();
    db::Decimal in, out;
    for (int r = 0; r < qBdetail->rowCount(); ++r) {
        in = in + number(qBdetail->value(r, "QTY_IN"));
        out = out + number(qBdetail->value(r, "QTY_OUT"));
    }
    wwDBGrid1->setFooterText("QTY_IN", db::DisplayFormat::format(QVariant::fromValue(in), Qty));
    wwDBGrid1->setFooterText("QTY_OUT", db::DisplayFormat::format(QVariant::fromValue(out), Qty));
    // Moves to the last row; the test keeps an empty result from asking for row -1.
    if (qBdetail->rowCount() > 0) qBdetail->setCurrentRow(qBdetail->rowCount() - 1);
}

void TInfoWIPFrm::dbGrid1TitleButtonClick(ui::DBGrid *sender, const QString &field) {
    // A new summary (filter run or sort) closes the drill-down; the template sorts first.
    TBrowseFrm::dbGrid1TitleButtonClick(sender, field);
    const int i = qB6->fieldIndex(field);
    // A click on a calculated column, NO_URUT or CQTY_AKHIR, leaves the detail open, and a name
    // the query lacks gives a negative index.
    if (sender == wwDBGrid5 && i >= 0 && qB6->field(i).isDataField()) CheckBox1->setChecked(false);
}

void TInfoWIPFrm::wwDBGrid1TitleButtonClick(const QString &field) {
    // The field name becomes part of the statement, so only names found in the open query go
    // further.
    if (!qBdetail->isOpen() || qBdetail->fieldIndex(field) < 0) return;
    // From empty the order goes to ascending, then descending, then ascending again. The columns
    // share this one state: after TGL ascending, a click on NO_BUKTI sorts it descending.
    m_detailOrder = m_detailOrder == " ASC" ? " DESC" : " ASC";
    openDetail(" order by \"" + field.toLower() + "\"" + m_detailOrder);
}

QString TInfoWIPFrm::detailSql() const {
    // Used both for opening and for declaring, so the two cannot differ except in the sort. The
    // view's name is joined in because a table name cannot be a bound parameter.
    return "select * from " + m_report.detailView + " where kd_item=:pkd_item and tgl>=:pawal and tgl<=:pakhir";
}

// Adds the procedure and the detail query to what the base declares. The names bound here must be
// those used in detailSql and by procB6.
app::FormDeclarations TInfoWIPFrm::declarations() const {
    app::FormDeclarations d = TBrowseFrm::declarations();
    d.routines << procB6.name();
    d.statement(qBdetail->objectName()).sql = detailSql();
    d.bindType("pawal", db::ParamType::DateTime);
    d.bindType("pakhir", db::ParamType::DateTime);
    d.bindType("pkd_item", db::ParamType::Text);
    d.registryKeys.push_back({formKey(), {}});
    return d;
}

QString TInfoWIPFrm::exportName() const {
    // The dates use dashes here, not the slashes of the printed title, because a slash cannot
    // stand in a file name.
    return m_report.caption + " Periode " + PeriodStart.date().toString("dd-MM-yyyy") + " sd " +
           PeriodEnd.date().toString("dd-MM-yyyy");
}

void TInfoWIPFrm::tbExportClick() { wwDBGrid5->exportWithDialog(exportName()); }

} // namespace kalvora::production
