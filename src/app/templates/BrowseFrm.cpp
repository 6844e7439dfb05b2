/*
 * Builds a window with one tab per declared list, each with its own grid, dataset and footer
 * query, and rewrites the list's SQL to filter, sort and total it on the server. SavedBase holds a
 * page's plain statement; filters and title clicks wrap it as a subquery and leave it unchanged,
 * while SavedWhere, SavedOrder and filterParams hold what was applied last. The answers of the
 * filter dialog are kept once per window but applied to the active tab alone. A list is first
 * opened when its tab is shown.
 */
#include "app/templates/BrowseFrm.h"

#include "app/DMFrm.h"
#include "app/templates/FilterFrm.h"
#include "app/templates/MyMemoFrm.h"
#include "platform/db/DisplayFormat.h"
#include "platform/report/QueryDataSource.h"
#include "platform/report/Report.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <algorithm>
#include <QDateEdit>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace kalvora::app {

namespace {

const QColor Grey{191, 191, 191};

QFrame *panel(QWidget *parent, const char *name, const QColor &colour) {
    auto *p = new QFrame(parent);
    p->setObjectName(name);
    // Without auto-fill a child widget would not paint the palette colour set below.
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, colour);
    p->setPalette(pal);
    return p;
}

QString withoutAmpersand(QString caption) { return caption.remove('&'); }

// Field names of the grids become identifiers only this way: validated against the list's own
// data fields first, then quoted. Result columns come back lower-case.
QString quoted(const QString &field) { return '"' + field.toLower().replace('"', "\"\"") + '"'; }

// Whether a field is one the list reads from the server (not calculated, not looked up).
bool isDataColumn(const db::Query &list, const QString &field) {
    // The index test comes before field(i), so an unknown name never reaches it with a negative
    // index.
    const int i = list.fieldIndex(field);
    return !field.isEmpty() && i >= 0 && list.field(i).isDataField();
}

// The columns of a grid that show a field, upper-cased, in display order.
QStringList columnArray(const ui::DBGrid &grid) {
    QStringList names;
    for (const ui::GridColumn &c : grid.gridColumns())
        if (!c.field.isEmpty()) names << c.field.toUpper();
    return names;
}

} // namespace

// Needs at least one list, since the short names for the first page are taken from page 0. The
// order counts: widgets first, then the pages, then FormCreate, which works on every page's
// dataset.
TBrowseFrm::TBrowseFrm(const QString &componentName, std::vector<BrowseList> lists, QWidget *owner)
    : ChildForm(componentName, owner) {
    pLeft = panel(this, "pLeft", QColor(0, 91, 0));
    pRight = panel(this, "pRight", QColor(0, 91, 0));
    pLeft->setFixedWidth(140);
    pRight->setFixedWidth(140);
    pCenter = new QFrame(this);
    pCenter->setObjectName("pCenter");
    auto *bands = new QHBoxLayout;
    bands->setSpacing(0);
    bands->addWidget(pLeft);
    bands->addWidget(pCenter, 1);
    bands->addWidget(pRight);
    body()->addLayout(bands, 1);

    PageControl1 = new QTabWidget(pCenter);
    PageControl1->setObjectName("PageControl1");
    pBottom = panel(pCenter, "pBottom", palette().color(QPalette::Button));
    pBottom->setFixedHeight(29);
    auto *center = new QVBoxLayout(pCenter);
    center->setContentsMargins(0, 0, 0, 0);
    center->setSpacing(0);
    center->addWidget(PageControl1, 1);
    center->addWidget(pBottom);

    pLeft2 = new QLabel(pBottom);
    pLeft2->setObjectName("pLeft2");
    pLeft2->setFixedWidth(40);
    pLeft2->setAlignment(Qt::AlignCenter);
    pLeft2->setAutoFillBackground(true);
    dbNavigator = new DBNavigator(pBottom);
    MyToolBar = new QToolBar(pBottom);
    MyToolBar->setObjectName("MyToolBar");
    auto tool = [this](const char *name, const QString &text) {
        auto *b = new QToolButton(MyToolBar);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(text);
        // At least the designed 41 pixels, wider where the text needs it.
        b->setMinimumWidth(41);
        MyToolBar->addWidget(b);
        return b;
    };
    // An empty, disabled button 8 pixels wide serves as a gap before the real ones.
    ToolButton1 = tool("ToolButton1", {});
    ToolButton1->setMinimumWidth(0);
    ToolButton1->setFixedWidth(8);
    ToolButton1->setEnabled(false);
    tbFilter = tool("tbFilter", "Filter");
    tbFilter2 = tool("tbFilter2", "Cari");
    tbRefresh = tool("tbRefresh", "Refresh");
    tbPrint = tool("tbPrint", "Print");
    tbExport = tool("tbExport", "Export");
    pRight2 = panel(pBottom, "pRight2", Grey);
    pRight2->setFixedWidth(46);
    auto *bottom = new QHBoxLayout(pBottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(0);
    bottom->addWidget(pLeft2);
    bottom->addWidget(dbNavigator);
    bottom->addWidget(MyToolBar, 1);
    bottom->addWidget(pRight2);

    connect(tbFilter, &QToolButton::clicked, this, &TBrowseFrm::tbFilterClick);
    connect(tbRefresh, &QToolButton::clicked, this, &TBrowseFrm::tbRefreshClick);
    connect(tbPrint, &QToolButton::clicked, this, &TBrowseFrm::tbPrintClick);
    connect(tbExport, &QToolButton::clicked, this, &TBrowseFrm::tbExportClick);

    for (BrowseList &list : lists) {
        // Each page has its own heap object, so it keeps its address while the vector grows. It is
        // added to m_pages before buildPage, which finds it there by index.
        auto p = std::make_unique<Page>();
        p->decl = std::move(list);
        m_pages.push_back(std::move(p));
        buildPage(int(m_pages.size()) - 1);
    }
    TabSheet1 = page(0).TabSheet;
    pTop1 = page(0).pTop;
    dbGrid1 = page(0).dbGrid;
    qB1 = page(0).qB;

    pTop->setCursor(Qt::PointingHandCursor);
    // A label has no click signal, so the click on the title band is caught in eventFilter.
    pTop->installEventFilter(this);
    // Until the window has been shown once, changing tabs opens nothing; showEvent then opens the
    // tab that is current. The index is -1 when no tab is left.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_shown && index >= 0) TabSheet1Show(index);
    });
    resize(1000, 600);
    FormCreate();
}

TBrowseFrm::~TBrowseFrm() {
    // The report refers to the data sources; it goes first.
    delete qrMaster;
}

// Component names count from 1: index 0 gives TabSheet1, qB1 and dbGrid1, index 1 gives TabSheet2,
// qB2 and dbGrid2. The footer query breaks the pattern on the first page, where it is qBX, while
// the second has qB2X.
void TBrowseFrm::buildPage(int index) {
    Page &p = page(index);
    const QString n = QString::number(index + 1);
    p.TabSheet = new QWidget;
    p.TabSheet->setObjectName("TabSheet" + n);
    PageControl1->addTab(p.TabSheet, p.decl.caption);

    p.pTop = new QLabel(p.TabSheet);
    p.pTop->setObjectName("pTop" + n);
    p.pTop->setFixedHeight(33);
    p.pTop->setAutoFillBackground(true);

    p.qB = new db::Dataset(&DMFrm->OS, this);
    p.qB->setObjectName("qB" + n);
    p.qB->setSql(p.decl.sql);
    for (const db::Field &f : p.decl.fields) p.qB->addField(f);
    p.qB->setKeyFields(p.decl.keyFields);
    if (!p.decl.table.isEmpty()) p.qB->setUpdateTable(p.decl.table);
    // The rights are checked on the dataset as well as in the navigator, whose buttons FormPaint
    // only hides; an edit begun in the grid passes through these hooks too.
    p.qB->beforeInsert.add([this](db::Dataset &ds) { qB1BeforeInsert(ds); });
    p.qB->beforeEdit.add([this](db::Dataset &ds) { qB1BeforeEdit(ds); });
    p.qB->beforeDelete.add([this](db::Dataset &ds) { qB1BeforeDelete(ds); });
    p.qBX = new db::Query(&DMFrm->OS, this);
    p.qBX->setObjectName(index == 0 ? QStringLiteral("qBX") : "qB" + n + "X");
    p.qBX->setAggregate(true);

    p.dbGrid = new ui::DBGrid(p.TabSheet);
    ui::DBGrid *grid = p.dbGrid;
    grid->setObjectName("dbGrid" + n);
    grid->setTitleLines(3);
    grid->setFooterVisible(true);
    grid->setSelected(p.decl.selected);
    // A control declared for the same field wins over the default check box. The pattern includes
    // the semicolon, so a declared "ispost;..." counts, but "ISPOST2;..." does not.
    QStringList controls = p.decl.controlType;
    // Posting flags read as check boxes in every list.
    for (const QString &flag : {QStringLiteral("ISPOST"), QStringLiteral("ISBATAL")})
        if (controls.filter(QRegularExpression("^" + flag + ";", QRegularExpression::CaseInsensitiveOption)).isEmpty())
            controls << flag + ";CheckBox;1;0";
    grid->setControlType(controls);
    grid->setDataSource(p.qB);
    // The key joins the names of form and grid, so renaming either one starts with a fresh layout.
    grid->setLayoutStorage(objectName() + grid->objectName());
    grid->setCellColorHook([this, grid](ui::CellColors &c) { dbGrid1CalcCellColors(grid, c); });
    grid->cornerButton()->setObjectName("wwDBGrid" + n + "IButton");
    // Removes the grid's own handler first; otherwise one click would run both that and the
    // form's.
    disconnect(grid->cornerButton(), &QToolButton::clicked, grid, nullptr);
    connect(grid->cornerButton(), &QToolButton::clicked, this, [this, grid] { wwDBGrid1IButtonClick(grid); });
    connect(grid, &ui::DBGrid::titleButtonClick, this, [this, grid](const QString &f) { dbGrid1TitleButtonClick(grid, f); });
    // While FilterBuilder reopens the list the signal is ignored, because FilterBuilder refreshes
    // the footer itself once at the end.
    connect(grid, &ui::DBGrid::updateFooter, this, [this, grid] {
        if (!m_inFilter) dbGrid1UpdateFooter(grid);
    });

    auto *col = new QVBoxLayout(p.TabSheet);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(p.pTop);
    col->addWidget(grid, 1);

    if (p.decl.lockButton) {
        p.btnLock = new QPushButton("Locked", p.pTop);
        p.btnLock->setObjectName("btnLock");
        auto *row = new QHBoxLayout(p.pTop);
        row->setContentsMargins(4, 2, 4, 2);
        row->addStretch();
        row->addWidget(p.btnLock);
        // Has to agree with the button's first caption, since btnLockClick reads the state from
        // that text.
        grid->setReadOnly(true);
        connect(p.btnLock, &QPushButton::clicked, this, [this, index] { btnLockClick(index); });
    }
}

// Knows only a page's grid, list dataset and tab sheet. Anything else gives -1, which callers must
// test before using page().
int TBrowseFrm::pageOf(const QObject *component) const {
    for (size_t i = 0; i < m_pages.size(); ++i) {
        const Page &p = *m_pages[i];
        if (component == p.dbGrid || component == p.qB || component == p.TabSheet) return int(i);
    }
    return -1;
}

// Taken from the first page whichever tab is shown, so a window has one key: name "BrwX" with
// caption "&Barang" gives "BrwX/ BARANG".
QString TBrowseFrm::formKey() const {
    return objectName() + "/ " + withoutAmpersand(m_pages.front()->decl.caption).toUpper();
}

void TBrowseFrm::FormCreate() {
    pTop->setFixedHeight(TitleBandHeight);
    pTop->setStyleSheet("background-color: rgb(110,110,110); color: white; font: 19px 'Arial Rounded MT Bold';");
    pTop->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pTop->setText(" JUDUL FORM");
    QPalette grey = pLeft2->palette();
    grey.setColor(QPalette::Window, Grey);
    pLeft2->setPalette(grey);
    for (auto &p : m_pages) {
        p->pTop->setStyleSheet("QLabel { background-color: rgb(191,191,191); color: teal; font: bold 16px 'Arial Narrow'; }");
        p->pTop->clear();
        // Saved before the client order is put around it. Otherwise that order would sit inside
        // each later filter and be wrapped once more by reopen.
        p->SavedBase = p->qB->sqlText();
        p->qB->setSql(inClientOrder(*p, p->SavedBase));
    }
    SearchColumnIndex = 0;
    SearchOperand = "LIKE";
    // The clock row as it was last read (login or last print), not re-read.
    const db::Query &clock = DMFrm->qDateTime;
    // Falls back to this computer's time when the clock query is closed, lacks the column or has
    // no row. Start and end get the same value, so the period begins as a single day.
    const int c = clock.isOpen() ? clock.fieldIndex("VDATETIME") : -1;
    PeriodStart = PeriodEnd = c >= 0 && clock.rowCount() > 0 ? clock.value(0, c).toDateTime() : QDateTime::currentDateTime();
}

// Runs at each paint, so a change of the rights flags shows at the next repaint. Setting a state a
// widget already has does nothing in Qt, which keeps this from causing endless repaints.
void TBrowseFrm::FormPaint() {
    tbPrint->setEnabled(CanPrint);
    tbExport->setEnabled(CanExport);
    dbNavigator->button(DBNavigator::Insert)->setVisible(CanAdd);
    dbNavigator->button(DBNavigator::Edit)->setVisible(CanEdit);
    dbNavigator->button(DBNavigator::Delete)->setVisible(CanDelete);
}

void TBrowseFrm::paintEvent(QPaintEvent *e) {
    FormPaint();
    ChildForm::paintEvent(e);
}

void TBrowseFrm::showEvent(QShowEvent *e) {
    ChildForm::showEvent(e);
    FormPaint();
    // Later shows, for instance after the window was hidden, keep the rows already loaded.
    if (m_shown) return;
    m_shown = true;
    TabSheet1Show(PageControl1->currentIndex());
}

void TBrowseFrm::TabSheet1Show(int index) {
    Page &p = page(index);
    // A list that failed to open stays closed and is tried again the next time its tab is shown.
    if (!p.qB->isOpen()) {
        ui::Dialogs::attempt(this, [&] { p.qB->open(); });
    }
    // The dialog's column lists exist once per window and must follow the tab now in front.
    fillColumnLists(*p.dbGrid);
    dbNavigator->setDataSource(p.qB);
}

void TBrowseFrm::fillColumnLists(const ui::DBGrid &grid) {
    // Entry 0 in both lists is no column but the choice of all columns or of no date; filterRun
    // therefore tests the indexes for being above 0.
    QFields = {"SEMUA KOLOM"};
    QFields2 = {"NONE"};
    for (const ui::GridColumn &c : grid.gridColumns()) {
        if (c.field.isEmpty()) continue;
        if (c.field.left(3).toUpper() == "TGL") {
            // At most three date columns fit after "NONE". Further ones are left out, and they do
            // not go to the search list either.
            if (QFields2.size() < 4) QFields2 << c.field;
        } else {
            QFields << c.field;
        }
    }
}

void TBrowseFrm::qB1BeforeInsert(db::Dataset &) {
    if (CanAdd) return;
    ui::Dialogs::info("Maaf, anda tidak berhak TAMBAH data !", this);
    // Thrown after the message, so that the insert does not go ahead; the edit and delete hooks
    // refuse in the same way.
    throw db::Abort{};
}

void TBrowseFrm::qB1BeforeEdit(db::Dataset &) {
    if (CanEdit) return;
    ui::Dialogs::info("Maaf, anda tidak berhak EDIT data !", this);
    throw db::Abort{};
}

void TBrowseFrm::qB1BeforeDelete(db::Dataset &) {
    if (CanDelete) return;
    ui::Dialogs::info("Maaf, anda tidak berhak HAPUS data !", this);
    throw db::Abort{};
}

// The line breaks matter: if the base ended in a "--" comment, a bracket on the same line would
// belong to the comment. The condition must be empty or bring its own leading space and "where".
QString TBrowseFrm::filtered(const Page &p, const QString &where) const {
    return "select * from (\n" + p.SavedBase + "\n) q" + where;
}

// The outermost order by decides the order of the rows, so a declared client order prevails over
// any sort inside the given statement.
QString TBrowseFrm::inClientOrder(const Page &p, const QString &sql) const {
    if (p.decl.clientOrder.isEmpty()) return sql;
    return "select * from (\n" + sql + "\n) k order by " + quoted(p.decl.clientOrder);
}

// Values are bound after setSql because they belong to the new statement. The caller must have put
// the matching filterParams in the page beforehand.
void TBrowseFrm::reopen(Page &p, const QString &sql) {
    // Keeps the attached controls still while the dataset is closed and refilled; they are
    // released below whether or not the open succeeded.
    p.qB->disableControls();
    p.qB->close();
    p.qB->setSql(inClientOrder(p, sql));
    for (const db::Param &v : p.filterParams) p.qB->setParam(v.name, v.value, v.type);
    ui::Dialogs::attempt(this, [&] { p.qB->open(); });
    p.qB->enableControls();
}

void TBrowseFrm::dbGrid1TitleButtonClick(ui::DBGrid *sender, const QString &field) {
    const int index = pageOf(sender);
    if (index < 0 || !page(index).decl.sortable) return;
    Page &p = page(index);
    const int column = sender->columnOf(field);
    if (column < 0 || !isDataColumn(*p.qB, field)) {
        ui::Dialogs::info("Maaf, tidak bisa diurutkan menurut " + field + " !", this);
        return;
    }
    // The direction belongs to the page, not to the column: the first click sorts ascending, the
    // next descending, even on another title. A whole order by clause left here by the filter is
    // not " ASC", so the click after a filter sorts ascending.
    p.SavedOrder = p.SavedOrder == " ASC" ? " DESC" : " ASC";
    // The current filter stays in force, with its values bound again in reopen.
    reopen(p, filtered(p, p.SavedWhere) + " order by " + quoted(sender->fieldAt(column)) + p.SavedOrder);
}

void TBrowseFrm::dbGrid1UpdateFooter(ui::DBGrid *sender) {
    const int index = pageOf(sender);
    if (index >= 0) updateFooter(page(index));
}

void TBrowseFrm::updateFooter(Page &p) {
    // Without a base statement there is nothing to count.
    if (p.SavedBase.isEmpty()) {
        pLeft2->clear();
        return;
    }
    // One query fetches the count and all the sums, so they come from the same data. With JUMLAH
    // as the only sum the columns read: count(*) as ndata, sum("jumlah") as "jumlah".
    QString columns = "count(*) as ndata";
    for (const QString &s : p.decl.sums) columns += ", sum(" + quoted(s) + ") as " + quoted(s);
    p.qBX->close();
    p.qBX->setSql(footerSql("select " + columns + " from (", filtered(p, p.SavedWhere), p.decl.currencyField));
    // The footer wraps the same statement as the list, so it needs the same values. The list's are
    // copied by name first, then the filter's are set again together with their types.
    for (const QString &name : p.qBX->paramNames()) p.qBX->setParam(name, p.qB->param(name));
    for (const db::Param &v : p.filterParams) p.qBX->setParam(v.name, v.value, v.type);
    // If the query fails, the footer and the counter keep their previous texts.
    if (!ui::Dialogs::attempt(this, [&] { p.qBX->open(); })) return;
    // A sum shows as its column does.
    for (const QString &s : p.decl.sums) {
        const int i = p.qB->fieldIndex(s);
        const QString format = i < 0 ? QString() : db::DisplayFormat::of(p.qB->field(i));
        p.dbGrid->setFooterText(s, footerSum(p, s, format.isEmpty() ? "#,#" : format));
    }
    // Row 0 holds the count of the whole list, also when the query is split by currency.
    pLeft2->setText(db::DisplayFormat::format(p.qBX->value(0, "NDATA"), "#,#;0"));
    p.qBX->close();
}

// Closes the subquery and, if a currency field is given, adds a row per currency. For field MU,
// "select count(*) as ndata from (" becomes: select grouping(q."mu") as footer_grand, q."mu"::text
// as footer_mu, count(*) as ndata from (...) q group by rollup(q."mu") order by 1 desc, 2.
QString TBrowseFrm::footerSql(const QString &select, const QString &body, const QString &currencyField) {
    const QString statement = select + "\n" + body + "\n) q";
    static const QString head = "select ";
    if (currencyField.isEmpty() || !select.startsWith(head, Qt::CaseInsensitive)) return statement;
    // The grand row first (grouping 1), then one per currency.
    const QString c = "q." + quoted(currencyField);
    // The statement's own "select " is cut off, and the two extra columns must come first because
    // the order by names them by position. rollup yields the grand row even for an empty list, so
    // row 0 is there in any case.
    return head + "grouping(" + c + ") as footer_grand, " + c + "::text as footer_mu, " +
           statement.mid(head.size()) + "\ngroup by rollup(" + c + ") order by 1 desc, 2";
}

QString TBrowseFrm::footerSum(const Page &p, const QString &field, const QString &format) const {
    const db::Query &x = *p.qBX;
    // One currency gives two rows, the grand one and its own, with the same sum, so a single
    // figure is enough. From two currencies on there are three rows or more, and a line is built
    // for each currency. Fields whose default format is "#,#" show the grand total alone.
    if (x.rowCount() <= 2 || db::DisplayFormat::numberDefault(field) == "#,#")
        return db::DisplayFormat::format(x.value(0, field), format);
    QStringList lines;
    for (int row = 1; row < x.rowCount(); ++row) {
        const QString currency = x.value(row, "FOOTER_MU").toString();
        // Rows without a currency are listed under "-"; two currencies may read "IDR 500" and, on
        // the next line, "USD 20".
        lines << (currency.isEmpty() ? "-" : currency) + " " + db::DisplayFormat::format(x.value(row, field), format);
    }
    return lines.join('\n');
}

void TBrowseFrm::dbGrid1CalcCellColors(ui::DBGrid *sender, ui::CellColors &cell) {
    // Off the highlighted cell, read-only columns are tinted; the grid keeps its active-row colour.
    const auto &cols = sender->gridColumns();
    // The column number is checked against the list of columns before it is used as an index.
    if (!cell.highlighted && cell.column < int(cols.size()) && cols[size_t(cell.column)].readOnly)
        cell.background = ui::DBGrid::ReadOnlyColor;
    cell.font = Qt::black;
}

void TBrowseFrm::wwDBGrid1IButtonClick(ui::DBGrid *sender) { sender->promptFrozenColumns(); }

void TBrowseFrm::tbRefreshClick() {
    // With no current tab the index is -1, and the first page is taken.
    Page &p = page(qMax(0, PageControl1->currentIndex()));
    ui::Dialogs::attempt(this, [&] {
        if (p.qB->isOpen())
            p.qB->refresh();
        else
            p.qB->open();
    });
}

void TBrowseFrm::tbFilterClick() {
    if (!filterDialog()) return;
    const int active = PageControl1->currentIndex();
    // The dialog's answers are already stored at this point, even if the active tab does not take
    // filters; such a tab is just not reopened.
    if (active >= 0 && active < pageCount() && filtersTab(active)) FilterBuilder(active);
}

bool TBrowseFrm::filterDialog() {
    // The dialog is shared with other forms, so everything it shows is written from this window's
    // values before it opens.
    TFilterFrm &f = FilterFrm();
    {
        // Writing the dialog is not the user changing the dates.
        const QSignalBlocker quietStart(f.VTglAwal), quietEnd(f.vTglAkhir);
        f.dbcField->clear();
        f.dbcField->addItems(QFields);
        f.setDateItems(QFields2);
        // The remembered position may come from a tab with more columns; past the end of the
        // present list it falls back to entry 0, all columns. The date choice below does the same.
        f.dbcField->setCurrentIndex(SearchColumnIndex < QFields.size() ? SearchColumnIndex : 0);
        f.setDateIndex(DateColumnIndex < QFields2.size() ? DateColumnIndex : 0);
        f.ECari->setText(SearchText);
        f.VTglAwal->setDate(PeriodStart.date());
        f.vTglAkhir->setDate(PeriodEnd.date());
        f.vOperand->setText(SearchOperand);
        // The memo shows this page's own statement, never the last form's.
        const int active = PageControl1->currentIndex();
        f.Memo1->setPlainText(active >= 0 && active < pageCount() && filtersTab(active) ? pageSql(page(active))
                                                                                       : QString());
    }
    // Cancelling leaves the stored answers and the list as they were.
    if (f.exec() != QDialog::Accepted) return false;
    // A combo box without a selection reports -1, which would turn into 65535 in the unsigned
    // type.
    SearchColumnIndex = quint16(qMax(0, f.dbcField->currentIndex()));
    DateColumnIndex = quint16(f.dateIndex());
    DateColumn = f.dateItems().value(DateColumnIndex);
    PeriodStart = f.VTglAwal->date().startOfDay();
    PeriodEnd = f.vTglAkhir->date().startOfDay();
    SearchOperand = f.vOperand->text();
    SearchText = f.ECari->text();
    SearchColumn = f.dbcField->itemText(SearchColumnIndex);
    return true;
}

// Works out condition, order, subtitle and values without changing the page. With date column TGL,
// operand LIKE and the single column KODE to search, the condition is: where ("tgl">=:ptgl_awal
// and "tgl"<=:ptgl_akhir) and (cast("kode" as text) like :pcari).
TBrowseFrm::FilterRun TBrowseFrm::filterRun(const ui::DBGrid &grid, const db::Query &list) const {
    const QStringList names = columnArray(grid);
    // The date column may have been chosen on another tab; if this list does not read it from the
    // server, the period is left out.
    const bool byDate = DateColumnIndex > 0 && isDataColumn(list, DateColumn);
    const bool bySearch = !SearchText.isEmpty();
    const QString D = quoted(DateColumn);
    QList<db::Param> params;
    QString W, S;
    // With a search text the last bracket stays open here and is closed after the tests have been
    // joined; the date condition alone closes its own.
    if (bySearch && byDate) W = " where (" + D + ">=:ptgl_awal and " + D + "<=:ptgl_akhir) and (";
    else if (bySearch) W = " where (";
    else if (byDate) W = " where (" + D + ">=:ptgl_awal) and (" + D + "<=:ptgl_akhir)";
    if (byDate) {
        // The whole end day, to its last second.
        params << db::Param{"ptgl_awal", PeriodStart.date().startOfDay(), db::ParamType::DateTime}
               << db::Param{"ptgl_akhir", QDateTime(PeriodEnd.date(), QTime(23, 59, 59)), db::ParamType::DateTime};
        const QLocale locale;
        S = " " + DateColumn + " = " + locale.toString(PeriodStart.date(), "dd MMM yyyy").toUpper() + " s/d " +
            locale.toString(PeriodEnd.date(), "dd MMM yyyy").toUpper();
    }
    if (bySearch) {
        QStringList columns;
        // A chosen column that this list does not read leaves the set empty, which ends in the
        // condition "false" rather than in an unfiltered list.
        if (SearchColumnIndex > 0) {
            if (isDataColumn(list, SearchColumn)) columns << SearchColumn;
        } else {
            for (const QString &n : names)
                if (isDataColumn(list, n) && !n.startsWith("TGL")) columns << n;
        }
        QStringList tests;
        // All columns share the one value. PostgreSQL's like minds upper and lower case, and a %
        // or _ typed by the user works as a wildcard.
        if (SearchOperand == "LIKE") {
            // LIKE needs text: numbers and dates are cast so that every column can be searched.
            params << db::Param{"pcari", "%" + SearchText + "%", db::ParamType::Text};
            for (const QString &c : columns) tests << "cast(" + quoted(c) + " as text) like :pcari";
        } else {
            // One untyped value per column, so the server reads the text as that column's type.
            for (int k = 0; k < columns.size(); ++k) {
                // Two columns give pcari1 and pcari2 with the same text. A shared parameter could
                // have only one type, which would not suit a number column and a text column
                // alike.
                const QString name = "pcari" + QString::number(k + 1);
                params << db::Param{name, SearchText, db::ParamType::Unknown};
                tests << quoted(columns[k]) + "=:" + name;
            }
        }
        // No column to search in: nothing matches.
        W += (tests.isEmpty() ? QStringLiteral("false") : tests.join(" or ")) + ")";
    }
    // Sorts by the first column in display order that really comes from the server, so moving the
    // grid's columns changes the order after a filter. A closed list gets no order.
    const auto sortable = std::find_if(names.begin(), names.end(), [&](const QString &n) { return isDataColumn(list, n); });
    const QString O = list.isOpen() && sortable != names.end() ? " order by " + quoted(*sortable) : QString();
    return {.columns = names, .where = W, .order = O, .subTitle = S, .params = params};
}

QString TBrowseFrm::pageSql(const Page &p) const {
    return p.SavedWhere.isEmpty() && p.SavedOrder.isEmpty() ? p.SavedBase : filtered(p, p.SavedWhere) + p.SavedOrder;
}

void TBrowseFrm::FilterBuilder(int index) {
    Page &p = page(index);
    const FilterRun run = filterRun(*p.dbGrid, *p.qB);
    // Stored before the reopen, which binds filterParams, and before updateFooter, which reads
    // SavedWhere. An empty run clears the earlier filter.
    p.SavedWhere = run.where;
    p.SavedOrder = run.order;
    p.filterParams = run.params;
    const QString sql = pageSql(p);
    FilterFrm().Memo1->setPlainText(sql);
    p.pTop->setText(run.subTitle);
    // The footer signals raised by the reopen and the regrouping are held back until both are
    // done; the footer is then computed once.
    m_inFilter = true;
    reopen(p, sql);
    // Groups by the first column shown; without any column the name is empty.
    p.dbGrid->setGroupFieldName(run.columns.value(0));
    m_inFilter = false;
    // A list that failed to open has had its error shown once; its counter keeps the last text.
    if (p.qB->isOpen()) updateFooter(p);
    p.dbGrid->setFocus();
}

void TBrowseFrm::tbExportClick() {
    // Export works from the first tab only; on the others the button has no effect.
    if (PageControl1->currentIndex() != 0) return;
    // The grid proposes the caption with "/" replaced: a "/" would name a folder, and the save fail.
    page(0).dbGrid->exportWithDialog(page(0).decl.caption);
}

void TBrowseFrm::btnLockClick(int index) {
    Page &p = page(index);
    // The caption is the only record of the state, so translating or renaming it here means
    // changing buildPage too.
    if (p.btnLock->text() == "Locked") {
        p.dbGrid->setReadOnly(false);
        p.dbGrid->setFocus();
        p.btnLock->setText("UnLocked");
    } else {
        p.dbGrid->setReadOnly(true);
        p.btnLock->setText("Locked");
    }
}

void TBrowseFrm::pTopClick() {
    // The title follows the tab in front, while the key stays that of the first page.
    const QString title = withoutAmpersand(PageControl1->tabText(PageControl1->currentIndex())).toUpper();
    registerForm(*this, formKey(), title, true);
}

bool TBrowseFrm::eventFilter(QObject *watched, QEvent *e) {
    if (watched == pTop && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        pTopClick();
        // The release is used up here; other events, and other mouse buttons, go on to the base
        // class.
        return true;
    }
    return ChildForm::eventFilter(watched, e);
}

} // namespace kalvora::app
