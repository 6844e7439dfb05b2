/*
 * Closes a ledger month and shows the profit and loss statement built on it, over three tabs: the
 * year's balances, the statement of the chosen month, and the ledger lines behind the statement's
 * current line. The year and month boxes on the first tab drive the queries of all three. Queries
 * open late: the statement on the first visit to its tab, the balances on a year choice or from
 * the closing button, the ledger lines on each visit. The detail tab reads the current row of the
 * statement query, so that query has to be open with a row first. Printing uses a second query
 * with the same SQL.
 */
#include "finance/LapLRFrm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "app/templates/SlipLayout.h"
#include "app/templates/TransaksiLines.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/StoredProc.h"
#include "platform/report/QueryDataSource.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace kalvora::finance {

namespace {

// Sections for positive, negative and zero: a negative stands in parentheses, a zero becomes a
// dash.
const QString Amount = "#,#;(#,#);-";
// A statement amount: debit balances (costs) in parentheses, credit balances (income) plain.
const QString Statement = "(#,#);#,#;-";
// Same sign order as Statement, so a share carries parentheses exactly when its amount does.
const QString Percent = "(0.0,0);0.0,0;-";
// The order is the month order: the box index is the month less one. The second list serves only
// the grid headings and differs in August and September.
const QStringList Months = {"JAN", "FEB", "MAR", "APR", "MEI", "JUN", "JUL", "AGU", "SEP", "OKT", "NOV", "DES"};
const QStringList MonthTitles = {"JAN", "FEB", "MAR", "APR", "MEI", "JUN", "JUL", "AGUS", "SEPT", "OKT", "NOV", "DES"};

// Initialised at program start, so the form can be created by this name.
const app::FormRegistration registration = app::registerForm<TLapLRFrm>("TLapLRFrm");

// Builds a closed query on the shared connection; the owner frees it. Parameters are bound later
// by the open methods.
db::Query *query(QObject *owner, const char *name, const QString &sql) {
    auto *q = new db::Query(&app::DMFrm->OS, owner);
    q->setObjectName(name);
    q->setSql(sql);
    return q;
}

// The layout key joins the form's name and the grid's, for example "LapLRFrmwwDBGrid1", so the
// grids keep separate layouts. Renaming a grid detaches it from its stored layout.
ui::DBGrid *grid(QWidget *parent, const char *name, db::Query *q, const QStringList &selected) {
    auto *g = new ui::DBGrid(parent);
    g->setObjectName(name);
    g->setSelected(selected);
    g->setReadOnly(true);
    g->setDataSource(q);
    g->setLayoutStorage(QStringLiteral("LapLRFrm") + name, "Pelvane");
    return g;
}

// Meant for afterOpen handlers, when the result's columns are known; a name that is not among them
// is skipped.
void formats(db::Query &q, const QStringList &fields, const QString &format) {
    for (const QString &f : fields)
        if (const int i = q.fieldIndex(f); i >= 0) q.field(i).displayFormat = format;
}

} // namespace

// The order matters: queries come before the grids that show them, and buildPrint near the end
// needs qBPL.
TLapLRFrm::TLapLRFrm(QWidget *owner) : ChildForm("LapLRFrm", owner) {
    pTop->setFixedHeight(TitleBandHeight);
    pTop->setStyleSheet("background-color: rgb(110,110,110); color: white; font: 19px 'Arial Rounded MT Bold';");
    pTop->setText(" LABA RUGI (Profit and Lost/ PL)");

    // The left join keeps a balance row whose account is not in vperk_all; its name is then null.
    qBSaldo = query(this, "qBSaldo",
                    "select s.*, p.nama_perkiraan2 as nama_perkiraan from saldo_perkiraan s\n"
                    "left join vperk_all p on p.kd_perk = s.kd_perk\n"
                    "where s.tahun=:ptahun\nORDER BY s.KD_PERK");
    // Looks up the last day of the chosen month: for 2024 and 2, the first of February plus a
    // month less a day gives 29 February 2024.
    qTutup = query(this, "qTutup",
                   "select * from tgl_tutup where tgl_acc=(make_date(cast(:pthn as integer), cast(:pbln as integer), 1)"
                   " + interval '1 month' - interval '1 day')::date");
    // Two queries on one statement: printing walks through qBPL, so the current row of qB, which
    // the detail tab depends on, stays where the user left it.
    const QString statement = "select * from vgl_lr where periode=:pperiode order by no_urut";
    qB = query(this, "qB", statement);
    qBPL = query(this, "qBPL", statement);
    // The account is matched as a prefix, so a code 41 takes in 4101 and 4102 too. The end date is
    // excluded.
    qB2 = query(this, "qB2",
                "select * from vjurnal where kd_perk like :pkd_perk||'%' and tgl>=:pawal and tgl<:pakhir\n"
                "order by tgl, no_reg_d");
    // Two-digit names from B00 to B13. B00 gets its format here although the grid below has no
    // column for it.
    qBSaldo->afterOpen.add([](db::Query &q) {
        QStringList months;
        for (int m = 0; m <= 13; ++m) months << QString("B%1").arg(m, 2, 10, QChar('0'));
        formats(q, months, Amount);
    });
    for (db::Query *q : {qB, qBPL}) {
        q->afterOpen.add([](db::Query &q) {
            formats(q, {"MUTASI", "B1D01", "B2D01"}, Statement);
            formats(q, {"B1PSN01", "B2PSN01"}, Percent);
        });
    }
    qB2->afterOpen.add([](db::Query &q) {
        formats(q, {"DEBET", "KREDIT"}, Amount);
        formats(q, {"TGL"}, "dd mmm yyyy");
    });

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    body()->addWidget(PageControl1, 1);

    // "&Tutup Buku": the period, the closing and the year's balances.
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName("TabSheet2");
    auto *tutup = new QVBoxLayout(TabSheet2);
    auto *choice = new QHBoxLayout;
    cbxThn = new QComboBox(TabSheet2);
    cbxThn->setObjectName("cbxThn");
    // Editable, so a year outside the listed range can be typed; year() checks the text before it
    // is used as a number.
    cbxThn->setEditable(true);
    for (int y = 2020; y <= 2030; ++y) cbxThn->addItem(QString::number(y));
    cbxBln = new QComboBox(TabSheet2);
    cbxBln->setObjectName("cbxBln");
    cbxBln->addItems(Months);
    BitBtn100 = new QPushButton("Proses Tutup/ Hitung", TabSheet2);
    BitBtn100->setObjectName("BitBtn100");
    lTglProses = new QLabel(TabSheet2);
    lTglProses->setObjectName("lTglProses");
    choice->addWidget(cbxThn);
    choice->addWidget(cbxBln);
    choice->addWidget(BitBtn100);
    choice->addWidget(new QLabel("Terakhir Proses Tutup/ Hitung", TabSheet2));
    choice->addWidget(lTglProses);
    choice->addStretch();
    tutup->addLayout(choice);
    // Columns B01 to B12 take their headings from MonthTitles by month less one; B13 is the total.
    QStringList balances = {"KD_PERK\t8\tKD_PERK\tF", "NAMA_PERKIRAAN\t45\t\tT"};
    for (int m = 1; m <= 12; ++m)
        balances << QString("B%1\t%2\t%3\tT").arg(m, 2, 10, QChar('0')).arg(m == 6 ? 11 : 10).arg(MonthTitles[m - 1]);
    balances << "B13\t10\tTOTAL\tT";
    wwDBGrid2 = grid(TabSheet2, "wwDBGrid2", qBSaldo, balances);
    tutup->addWidget(wwDBGrid2, 1);
    PageControl1->addTab(TabSheet2, "&Tutup Buku");

    // "PL This Year": the statement of the chosen month.
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName("TabSheet1");
    auto *pl = new QVBoxLayout(TabSheet1);
    auto *plTop = new QHBoxLayout;
    lPeriode = new QLabel(TabSheet1);
    lPeriode->setObjectName("lPeriode");
    BitBtn1 = new QPushButton("&Refresh", TabSheet1);
    BitBtn1->setObjectName("BitBtn1");
    plTop->addWidget(lPeriode, 1);
    plTop->addWidget(BitBtn1);
    pl->addLayout(plTop);
    wwDBGrid1 = grid(TabSheet1, "wwDBGrid1", qB,
                     {"NO_URUT\t7\tNO_URUT\tT", "KD_PERK\t6\tKD_PERK\tT", "KETERANGAN\t33\tKETERANGAN\tF",
                      "MUTASI\t17\tBULAN INI\tF", "B1D01\t14\tBULAN LALU\tF", "B2D01\t17\tS/D BULAN INI\tF"});
    pl->addWidget(wwDBGrid1, 1);
    PageControl1->addTab(TabSheet1, "PL This Year");
    // Both exported sheets carry their caption, numbered and banded rows and the footer.
    for (ui::DBGrid *g : {wwDBGrid2, wwDBGrid1})
        g->setExportOptions({.title = true, .footer = true, .recordNumbers = true, .alternating = true});

    // "Detail &Bukti": the month's ledger lines behind the statement's current line.
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName("TabSheet3");
    auto *detail = new QVBoxLayout(TabSheet3);
    auto *facts = new QGridLayout;
    // Makes an empty value label on the detail tab; TabSheet3Show fills it.
    auto value = [this](const char *name) {
        auto *l = new QLabel(TabSheet3);
        l->setObjectName(name);
        return l;
    };
    lNama = value("lNama");
    lKode = value("lKode");
    lSaldoAwal = value("lSaldoAwal");
    LPeriode2 = value("LPeriode2");
    lSaldoAkhir = value("lSaldoAkhir");
    BitBtn4 = new QPushButton("&Refresh", TabSheet3);
    BitBtn4->setObjectName("BitBtn4");
    facts->addWidget(new QLabel("Nama Perkiraan", TabSheet3), 0, 0);
    facts->addWidget(lNama, 0, 1);
    facts->addWidget(new QLabel("Kode", TabSheet3), 1, 0);
    facts->addWidget(lKode, 1, 1);
    facts->addWidget(new QLabel("Saldo Awal", TabSheet3), 2, 0);
    facts->addWidget(lSaldoAwal, 2, 1);
    facts->addWidget(LPeriode2, 0, 2);
    facts->addWidget(BitBtn4, 1, 2);
    facts->setColumnStretch(1, 1);
    detail->addLayout(facts);
    wwDBGrid3 = grid(TabSheet3, "wwDBGrid3", qB2,
                     {"NO_REG_OS\t10\tNO_BUKTI\tF", "TGL\t11\tTGL\tF", "KETERANGAN\t54\tKETERANGAN\tF",
                      "DEBET\t12\tDEBET\tF", "KREDIT\t12\tKREDIT\tF", "MODE_INPUT\t12\tMODE\tF"});
    wwDBGrid3->setFooterVisible(true);
    detail->addWidget(wwDBGrid3, 1);
    auto *akhir = new QHBoxLayout;
    akhir->addStretch();
    akhir->addWidget(new QLabel("Saldo Akhir", TabSheet3));
    akhir->addWidget(lSaldoAkhir);
    detail->addLayout(akhir);
    PageControl1->addTab(TabSheet3, "Detail &Bukti");

    auto *bar = new QHBoxLayout;
    tbPrint = new QToolButton(this);
    tbPrint->setObjectName("tbPrint");
    tbPrint->setText("Print");
    tbExport = new QToolButton(this);
    tbExport->setObjectName("tbExport");
    tbExport->setText("Export");
    bar->addStretch();
    bar->addWidget(tbPrint);
    bar->addWidget(tbExport);
    body()->addLayout(bar);

    connect(BitBtn100, &QPushButton::clicked, this, &TLapLRFrm::BitBtn100Click);
    // The activated signal comes from a user's choice, not from setting the index in code, so
    // showEvent has to load the closing time itself.
    connect(cbxThn, &QComboBox::activated, this, &TLapLRFrm::cbxThnSelect);
    connect(cbxBln, &QComboBox::activated, this, &TLapLRFrm::cbxBlnSelect);
    connect(BitBtn1, &QPushButton::clicked, this, &TLapLRFrm::BitBtn1Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TLapLRFrm::TabSheet3Show);
    connect(tbPrint, &QToolButton::clicked, this, &TLapLRFrm::tbPrintClick);
    connect(tbExport, &QToolButton::clicked, this, &TLapLRFrm::tbExportClick);
    // The indexes follow the order of the addTab calls: 1 is the statement, 2 the detail. Moving a
    // tab means changing them here.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1) TabSheet1Show();
        if (index == 2) TabSheet3Show();
    });
    buildPrint();
    resize(1000, 600);
}

// The report has no Qt parent and is deleted by hand. This body runs before the members are
// destroyed, so the report goes while the data sources in m_printData still exist.
TLapLRFrm::~TLapLRFrm() { delete QuickRep1; }

// Adds the closing routine and the parameter types to those of the base. The names must match the
// placeholders in the queries above and the procedure called in BitBtn100Click.
app::FormDeclarations TLapLRFrm::declarations() const {
    app::FormDeclarations d = ChildForm::declarations();
    d.routines << "proc_tutup_bb";
    d.bindType("pperiode", db::ParamType::Text);
    d.bindType("pkd_perk", db::ParamType::Text);
    d.bindType("pawal", db::ParamType::DateTime);
    d.bindType("pakhir", db::ParamType::DateTime);
    d.bindType("ptahun", db::ParamType::Integer);
    d.bindType("pthn", db::ParamType::Integer);
    d.bindType("pbln", db::ParamType::Integer);
    return d;
}

void TLapLRFrm::showEvent(QShowEvent *e) {
    ChildForm::showEvent(e);
    // The closing recomputes everybody's balances: only with the unpost right of its menu entry.
    BitBtn100->setEnabled(CanUnpost);
    // The rest runs at the first showing only; hiding and showing the form again keeps the period
    // the user chose.
    if (m_shown) return;
    m_shown = true;
    const QDate today = QDate::currentDate();
    // A current year that is not in the list is put into the box as text instead.
    const int at = cbxThn->findText(QString::number(today.year()));
    if (at >= 0) cbxThn->setCurrentIndex(at);
    else cbxThn->setEditText(QString::number(today.year()));
    cbxBln->setCurrentIndex(today.month() - 1);
    // Only the closing time is read here; the balances wait for a year choice or the closing
    // button.
    openTutup();
}

// A box without a selection reports -1, which counts as January here.
int TLapLRFrm::monthIndex() const { return qMax(0, cbxBln->currentIndex()); }

// Tells the user about a bad year and returns nothing, so callers just stop. " 2024 " gives 2024;
// "24" and "20x4" are refused.
std::optional<int> TLapLRFrm::year() {
    bool ok = false;
    const QString text = cbxThn->currentText().trimmed();
    const int y = text.toInt(&ok);
    if (!ok || y < 1900 || y > 9999) {
        ui::Dialogs::info("Maaf, tahun " + text + " tidak sah !", this);
        return std::nullopt;
    }
    return y;
}

QString TLapLRFrm::periodText() const { return "Periode : " + cbxBln->currentText() + " " + cbxThn->currentText().trimmed(); }

// Balances are kept by year, with the months as columns, so the month plays no part. The year is
// checked before closing: a refused year leaves the shown balances alone.
void TLapLRFrm::openSaldo() {
    const std::optional<int> y = year();
    if (!y) return;
    qBSaldo->close();
    qBSaldo->setParam("ptahun", *y, db::ParamType::Integer);
    app::reopenQuery(*qBSaldo, this);
}

// Parses the year itself instead of calling year(), so a bad year gives no message here. The label
// is cleared first, so a month without a closing row shows no time rather than that of the month
// before.
void TLapLRFrm::openTutup() {
    bool ok = false;
    const int y = cbxThn->currentText().trimmed().toInt(&ok);
    qTutup->close();
    lTglProses->clear();
    if (!ok) return;
    qTutup->setParam("pthn", y, db::ParamType::Integer);
    qTutup->setParam("pbln", month(), db::ParamType::Integer);
    if (app::reopenQuery(*qTutup, this) && !qTutup->isEmpty())
        lTglProses->setText(db::DisplayFormat::format(qTutup->value("TGL_PROSES"), "dd mmm yyyy hh:nn"));
}

// The period key is the year followed by a two-digit month: 2024 and March give "202403". Without
// the padding it would be "20243" and miss the period. Serves both the screen query and the print
// query.
void TLapLRFrm::openStatement(db::Query &q) {
    const std::optional<int> y = year();
    if (!y) return;
    q.close();
    q.setParam("pperiode", QString::number(*y) + QString("%1").arg(month(), 2, 10, QChar('0')), db::ParamType::Text);
    app::reopenQuery(q, this);
}

// A statement not yet opened is left to TabSheet1Show, which reads it with the period valid at
// that time.
void TLapLRFrm::cbxThnSelect() {
    openTutup();
    openSaldo();
    if (qB->isOpen()) openStatement(*qB);
}

// The balances are not read again, since they already hold all months of the year.
void TLapLRFrm::cbxBlnSelect() {
    openTutup();
    if (qB->isOpen()) openStatement(*qB);
}

// The right is checked here as well as on the button. Answering No still reads the stored
// balances, so they can be viewed without a recalculation.
void TLapLRFrm::BitBtn100Click() {
    if (!CanUnpost) return;
    if (!ui::Dialogs::yesNo("Jika klik YES, maka akan dilakukan hitung ulang saldo !", this)) {
        openSaldo();
        return;
    }
    const std::optional<int> y = year();
    if (!y) return;
    try {
        db::StoredProc proc(&app::DMFrm->OS, "proc_tutup_bb");
        proc.addParam("pthn", db::ParamType::Number);
        proc.addParam("pbln", db::ParamType::Number);
        proc.setParam("pthn", *y);
        proc.setParam("pbln", month());
        proc.execute();
    } catch (const db::DbError &e) {
        // The old balances stay on screen.
        ui::Dialogs::error(e.message(), this);
        return;
    }
    // Reached only after the procedure succeeded: both the figures and the closing time may have
    // changed. A statement already open keeps its rows until Refresh or another choice of period.
    openSaldo();
    openTutup();
}

// Opens the statement only if it is closed, so coming back to the tab keeps the current line that
// the detail tab uses.
void TLapLRFrm::TabSheet1Show() {
    lPeriode->setText(periodText());
    if (!qB->isOpen()) openStatement(*qB);
}

// Reads again even when open, which is how new balances reach the statement after a closing.
void TLapLRFrm::BitBtn1Click() {
    lPeriode->setText(periodText());
    openStatement(*qB);
}

// Runs on entering the tab and on its Refresh button. The heading facts come from the statement's
// current row, with no query of their own; without such a row they are blank.
void TLapLRFrm::TabSheet3Show() {
    LPeriode2->setText(lPeriode->text());
    const bool line = qB->isOpen() && qB->currentRow() >= 0;
    lNama->setText(line ? qB->text("KETERANGAN") : QString());
    lKode->setText(line ? qB->text("KD_PERK") : QString());
    lSaldoAwal->setText(line ? db::DisplayFormat::format(qB->value("B1D01"), Statement) : QString());
    lSaldoAkhir->setText(line ? db::DisplayFormat::format(qB->value("B2D01"), Statement) : QString());
    const std::optional<int> y = year();
    if (!y) return;
    // The range runs from the first of the month up to, but not including, the first of the next:
    // March 2024 ends before 1 April, so a time late on the 31st still counts. For December,
    // addMonths moves into the next year.
    const QDate first(*y, month(), 1);
    qB2->close();
    qB2->setParam("pkd_perk", line ? qB->text("KD_PERK") : QString(), db::ParamType::Text);
    qB2->setParam("pawal", first.startOfDay(), db::ParamType::DateTime);
    qB2->setParam("pakhir", first.addMonths(1).startOfDay(), db::ParamType::DateTime);
    if (!app::reopenQuery(*qB2, this)) return;
    // The month's sums of the same lines, in one server query.
    ui::Dialogs::attempt(this, [&] {
        // The values are positional: code, start and end must stay in the order of $1 to $3. The
        // code is taken back from qB2, so the sums and the grid use the same prefix. Coalesce
        // turns the null sum of no rows into 0, which can be parsed as a number.
        db::Result r = app::DMFrm->OS.execTyped(
            "select count(*), coalesce(sum(debet), 0), coalesce(sum(kredit), 0) from vjurnal"
            " where kd_perk like $1||'%' and tgl >= $2 and tgl < $3",
            {db::Param{"pkd_perk", qB2->param("pkd_perk"), db::ParamType::Text},
             db::Param{"pawal", first.startOfDay(), db::ParamType::DateTime},
             db::Param{"pakhir", first.addMonths(1).startOfDay(), db::ParamType::DateTime}});
        // Column 0 is the row count; debit and credit follow as 1 and 2.
        wwDBGrid3->setFooterText("DEBET", db::DisplayFormat::number(db::Decimal::fromString(r.text(0, 1)), Amount));
        wwDBGrid3->setFooterText("KREDIT", db::DisplayFormat::number(db::Decimal::fromString(r.text(0, 2)), Amount));
    });
}

// Chosen by page widget, so this does not depend on the tab order. On the detail tab the click
// does nothing.
void TLapLRFrm::tbExportClick() {
    if (PageControl1->currentWidget() == TabSheet2) wwDBGrid2->exportWithDialog("Tutup Buku");
    else if (PageControl1->currentWidget() == TabSheet1) wwDBGrid1->exportWithDialog("PL This Year");
}

void TLapLRFrm::tbPrintClick() {
    openStatement(*qBPL);
    if (!qBPL->isOpen()) return;
    // Set just before the preview, because the label was built once without text and the period
    // may have changed since.
    m_printPeriod->caption = periodText();
    QuickRep1->preview(this);
}

// "LABA RUGI": the statement's lines with rules between the columns; total lines ("**", "++")
// stand higher under a rule of their own.
void TLapLRFrm::buildPrint() {
    using namespace report;
    // The report elements get plain pointers to these sources, while m_printData holds them for as
    // long as the form lives.
    auto *lines = new QueryDataSource(qBPL);
    auto *company = new QueryDataSource(&app::DMFrm->qPerusahaan);
    m_printData.emplace_back(lines);
    m_printData.emplace_back(company);
    QuickRep1 = new Report;
    QuickRep1->setObjectName("QuickRep1");
    QuickRep1->page.paper = Paper::Letter;
    QuickRep1->dataSource = lines;
    const QFont plain("Arial", 9);
    QFont bold = plain;
    bold.setBold(true);
    // Sets alignment and font and hands the same element back as its base type, so a label that
    // must be kept needs the cast used for m_printPeriod.
    auto text = [&](ReportText *t, Qt::Alignment a, const QFont &f) {
        t->alignment = a;
        t->font = f;
        return t;
    };
    Band *title = QuickRep1->addBand(BandType::Title, 60);
    text(new ReportDBText(title, {0, 0, 500, 16}, company, "NAMA_PERUSAHAAN"), Qt::AlignLeft, bold);
    text(new ReportLabel(title, {0, 20, 500, 18}, "LABA RUGI"), Qt::AlignLeft, bold);
    m_printPeriod = static_cast<ReportLabel *>(text(new ReportLabel(title, {0, 40, 500, 16}), Qt::AlignLeft, plain));
    m_printPeriod->setObjectName("lPeriode");

    // Columns: text, this month, to this month with its share, to last month with its share.
    const std::vector<std::pair<double, double>> cols = {{0, 260}, {264, 100}, {368, 100}, {472, 44}, {520, 100}, {624, 44}};
    Band *header = QuickRep1->addBand(BandType::ColumnHeader, 36);
    header->frameTop = header->frameBottom = true;
    text(new ReportLabel(header, {0, 10, 260, 16}, "KETERANGAN"), Qt::AlignHCenter, bold);
    text(new ReportLabel(header, {264, 2, 100, 16}, "MUTASI"), Qt::AlignHCenter, bold);
    text(new ReportLabel(header, {264, 18, 100, 16}, "BULAN INI"), Qt::AlignHCenter, bold);
    text(new ReportLabel(header, {368, 2, 148, 16}, "S/D"), Qt::AlignHCenter, bold);
    text(new ReportLabel(header, {368, 18, 148, 16}, "BULAN INI"), Qt::AlignHCenter, bold);
    text(new ReportLabel(header, {520, 2, 148, 16}, "S/D"), Qt::AlignHCenter, bold);
    text(new ReportLabel(header, {520, 18, 148, 16}, "BULAN LALU"), Qt::AlignHCenter, bold);

    Band *detail = QuickRep1->addBand(BandType::Detail, 19);
    // The order must match cols: index 3, B2PSN01, prints at 472 with width 44. The figures to
    // this month stand left of those to last month, so B2 comes before B1.
    const QStringList fields = {"KETERANGAN", "MUTASI", "B2D01", "B2PSN01", "B1D01", "B1PSN01"};
    for (int i = 0; i < fields.size(); ++i)
        text(new ReportDBText(detail, {cols[size_t(i)].first, 1, cols[size_t(i)].second, 16}, lines, fields[i]),
             i == 0 ? Qt::AlignLeft : Qt::AlignRight, plain);
    std::vector<ReportShape *> rules;
    // Each rule stands in the gap of its columns: 262 lies between the text ending at 260 and the
    // amount starting at 264.
    for (double x : {262.0, 366.0, 518.0})
        rules.push_back(new ReportShape(detail, {x, 0, 0, 19}, ReportShape::Shape::VertLine));
    // As wide as the columns together: the last one starts at 624 and is 44 wide, giving 668.
    auto *topRule = new ReportShape(detail, {0, 0, 668, 0}, ReportShape::Shape::HorLine);
    // One band object serves all rows, so height and rule are set for ordinary lines too;
    // otherwise the first total would leave the lines after it at 30.
    detail->beforePrint = [this, detail, rules, topRule](bool &) {
        const QString k = qBPL->text("KETERANGAN");
        const bool total = k.startsWith("**") || k.startsWith("++");
        detail->height = total ? 30 : 19;
        topRule->enabled = total;
        // The column rules follow the band's height; left at 19, they would break off 11 units
        // short on a total line.
        for (ReportShape *r : rules) r->geometry.setHeight(detail->height);
    };
}

} // namespace kalvora::finance
