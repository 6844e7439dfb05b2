/*
 * Shows account balances for a period, the ledger lines of one chosen account, and the general
 * journal, each on its own tab with filtering; the first two can also be printed. The current row
 * of the balance list (qB1) drives the ledger: its account code and the form's period are bound to
 * the ledger query (qB2) just before it opens. Filtering the balances stores the period in the
 * database before the list is read again. The ledger tab's grid can show either qB2 or the export
 * query, so the steps that read the ledger anew point it back at qB2. Both printed reports share
 * one route, which fills in the period and restores the list's position afterwards.
 */
#include "finance/SaldoRekeningFrm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "app/templates/FilterFrm.h"
#include "app/templates/SlipLayout.h"
#include "app/templates/TransaksiLines.h"
#include "finance/Accounts.h"
#include "finance/FinancePanels.h"
#include "platform/db/DisplayFormat.h"
#include "platform/report/QueryDataSource.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Dialogs.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace kalvora::finance {

using app::BrowseList;

namespace {

// The three parts format positive, negative and zero amounts in turn: negatives stand in
// parentheses and zero prints as a dash.
const QString Amount = "#,#;(#,#);-";
// Base statement while the check box is ticked. The first list starts with it, which has to agree
// with the box being ticked in the constructor.
const QString Today = "select * from vsaldo_rekening_today";
const QString All = "select * from vsaldo_rekening_today_all";

// The account's ledger lines of the form's period, to the last second of its end day.
const QString Ledger = "select * from (select * from vjurnal\n"
                       " where kd_perk = :pkd_perk and tgl >= :pawal and tgl < :pakhir\n"
                       " order by tgl, no_reg_d) l";

// The constructor and handlers address these pages through SaldoTab, RiwayatTab and JurnalTab, so
// the order of the entries has to stay in step with those constants.
std::vector<BrowseList> lists() {
    std::vector<db::Field> amounts;
    for (const char *f : {"AWAL", "DEBET", "KREDIT", "AKHIR"}) amounts.push_back(db::Field::data(f, 0, {}, Amount));
    // NAMA_PERKIRAAN is declared though the grid shows only NAMA_PERKIRAAN2: the heading of the
    // ledger tab and the ledger print read it from the current row.
    std::vector<db::Field> saldo = {db::Field::data("KD_PERK", 20), db::Field::data("NAMA_PERKIRAAN", 100),
                                    db::Field::data("NAMA_PERKIRAAN2", 100), db::Field::data("ISDETAIL", 1)};
    saldo.insert(saldo.end(), amounts.begin(), amounts.end());
    return {
        {.caption = "Info Rekening Saldo",
         .sql = Today,
         .fields = saldo,
         .selected = {"KD_PERK\t8\tKD_PERK\tF", "NAMA_PERKIRAAN2\t53\tNAMA_PERKIRAAN\tF", "ISDETAIL\t8\tISDETAIL\tF",
                      "AWAL\t12\tAWAL\tF", "DEBET\t13\tDebet\tF\tM U T A S I", "KREDIT\t13\tKredit\tF\tM U T A S I",
                      "AKHIR\t16\tAKHIR\tF"},
         .controlType = {"ISDETAIL;CheckBox;1;0"},
         .sums = {"AWAL", "DEBET", "KREDIT", "AKHIR"}},
        {.caption = "Info Riwayat Transaksi",
         .sql = Ledger,
         .fields = {db::Field::data("NO_REG_OS"), db::Field::data("MODE_INPUT", 12), db::Field::data("TGL", 0, {}, "dd mmm yyyy"),
                    db::Field::data("KD_PERK2", 20), db::Field::data("NAMA_PERKIRAAN2", 100),
                    db::Field::data("KETERANGAN", 255), db::Field::data("DEBET", 0, {}, Amount),
                    db::Field::data("KREDIT", 0, {}, Amount), db::Field::data("NO_REG_D")},
         .selected = {"NO_REG_OS\t20\tNO_REG\tF", "MODE_INPUT\t12\tMODE\tF", "TGL\t18\tTGL\tF", "KD_PERK2\t13\tKD_PERK2\tF",
                      "NAMA_PERKIRAAN2\t47\tNAMA_PERKIRAAN\tF", "KETERANGAN\t54\tKETERANGAN\tF", "DEBET\t15\tDEBET\tF",
                      "KREDIT\t15\tKREDIT\tF"},
         .sums = {"DEBET", "KREDIT"},
         .sortable = false},
        {.caption = "All Jurnal",
         .sql = "select * from vjurnal",
         .fields = {},
         .selected = {"NO_REG_OS\t12\tNO_REGISTER\tF", "TGL\t12\tTGL\tF", "KD_PERK\t10\t\tF",
                      "NAMA_PERKIRAAN\t30\t\tF", "KETERANGAN\t50\tKETERANGAN\tF", "DEBET\t14\tDEBET\tF",
                      "KREDIT\t14\tKREDIT\tF", "NIK\t7\tNIK\tT\tPEMBEBANAN", "NO_POLISI\t9\tNO_POLISI\tT\tPEMBEBANAN",
                      "KD_DEPO\t9\tDepo\tT\tPEMBEBANAN"}},
    };
}

// The column widths are used again in the constructor, where the totals are placed under these
// columns by hand. Changing a width here means changing the offsets there.
app::ListPrint balancePrint() {
    return {.columns = {{"KD PERK", "KD_PERK", 60},
                        {"NAMA PERKIRAAN", "NAMA_PERKIRAAN2", 220},
                        {"AWAL", "AWAL", 90, Qt::AlignRight},
                        {"DEBET", "DEBET", 90, Qt::AlignRight, {}, "MUTASI"},
                        {"KREDIT", "KREDIT", 90, Qt::AlignRight, {}, "MUTASI"},
                        {"AKHIR", "AKHIR", 90, Qt::AlignRight}},
            .verificationSentence = true,
            .paper = report::Paper::A4Small};
}

const app::FormRegistration registration = app::registerForm<TSaldoRekeningFrm>("TSaldoRekeningFrm");

// Both days are shown as inclusive, so a period of 1 to 31 January names 31 January as its end.
// The month names follow the default QLocale.
QString periodCaption(const QDateTime &start, const QDateTime &end) {
    const QLocale locale;
    return locale.toString(start.date(), "dd MMM yyyy").toUpper() + " s/d " +
           locale.toString(end.date(), "dd MMM yyyy").toUpper();
}

} // namespace

TSaldoRekeningFrm::TSaldoRekeningFrm(QWidget *owner) : TBrowseFrm("SaldoRekeningFrm", lists(), owner) {
    qB2 = page(RiwayatTab).qB;
    qB3 = page(JurnalTab).qB;
    for (int i = 0; i < pageCount(); ++i) page(i).dbGrid->setReadOnly(true);
    page(JurnalTab).dbGrid->setGroupFieldName("NO_REG_OS");

    CheckBox1 = new QCheckBox("Yang ada saldonya saja", pTop1);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setChecked(true);
    auto *row = new QHBoxLayout(pTop1);
    row->setContentsMargins(4, 2, 4, 2);
    row->addStretch();
    row->addWidget(CheckBox1);
    // clicked answers to the user only; a setChecked call in code does not open the filter dialog.
    connect(CheckBox1, &QCheckBox::clicked, this, &TSaldoRekeningFrm::CheckBox1Click);

    // The current balance row over the ledger.
    const AccountFigures figures = addAccountFigures(page(RiwayatTab).TabSheet, "pSaldo2");
    lKode = figures.kode;
    lNama = figures.nama;
    lAwal = figures.awal;
    lDebet = figures.debet;
    lKredit = figures.kredit;
    lAkhir = figures.akhir;

    // Export query for the ledger, with its own statement bound to account and period. It declares
    // no fields, and bindLedger has to be called before it opens.
    qExport = new db::Query(&app::DMFrm->OS, this);
    qExport->setObjectName("qExport");
    qExport->setSql(framedLedgerSql("select no_reg_os, tgl, null::varchar as jns_bayar, null::varchar as cara_bayar,"
                                    " kd_perk, nama_perkiraan, keterangan, debet, kredit, kd_perk2, nama_perkiraan2\n"
                                    " from vjurnal where kd_perk = :pkd_perk and tgl >= :pawal and tgl < :pakhir"));
    // The amount formats are set after opening, when the result's fields can be looked up by name;
    // a column that is not found is skipped.
    qExport->afterOpen.add([](db::Query &q) {
        for (const char *f : {"DEBET", "KREDIT"})
            if (const int i = q.fieldIndex(f); i >= 0) q.field(i).displayFormat = Amount;
    });
    // Binding in the hook means that a tab change, a refresh and a filter run all read the account
    // and period current at that moment, without setting the parameters themselves.
    qB2->beforeOpen.add([this](db::Query &q) { bindLedger(q); });

    // Has to come before the code below, which extends the title and summary bands of qrMaster.
    setListPrint(balancePrint());
    // The period under the title; the totals over "** AKHIR **".
    const QFont plain("Arial", 9);
    QFont bold = plain;
    bold.setBold(true);
    report::Band *title = qrMaster->band(report::BandType::Title);
    // The label takes the old band height as its top, so the band may grow only after the label is
    // placed.
    auto *period = new report::ReportLabel(title, {0, title->height, 500, 16}, {});
    // tbPrintClick finds the label by this name; the ledger report uses the same name for its own.
    period->setObjectName("lPeriode");
    period->font = bold;
    title->height += 18;
    report::Band *summary = qrMaster->band(report::BandType::Summary);
    // Moves what the summary already holds down by 20 to free a row for the totals. This has to
    // run before the totals are added, or they would move too.
    for (report::ReportElement *e : summary->elements()) e->geometry.translate(0, 20);
    summary->height += 20;
    auto *total = new report::ReportLabel(summary, {34, 2, 280, 16}, "TOTAL");
    total->font = bold;
    // Summed over the rows the report walks: a sum on another source of the list adds nothing.
    report::DataSource *source = qrMaster->dataSource;
    // Left edge of AWAL: 34 to the first column, then 60 and 220 for the two text columns, each
    // with a gap of 4, giving 322. Each amount is 90 wide plus the gap, so the next ones start at
    // 416, 510 and 604.
    double x = 34 + 60 + 4 + 220 + 4;
    for (const char *f : {"AWAL", "DEBET", "KREDIT", "AKHIR"}) {
        auto *sum = new report::ReportSum(summary, {x, 2, 90, 16}, source, {f});
        sum->displayFormat = Amount;
        sum->alignment = Qt::AlignRight;
        sum->font = bold;
        x += 94;
    }
    buildLedgerPrint();

}

// The report has no parent object, so it is deleted here. Members outlive the destructor body, so
// m_ledgerData is still intact while the report goes.
TSaldoRekeningFrm::~TSaldoRekeningFrm() { delete qrLedger; }

void TSaldoRekeningFrm::bindLedger(db::Query &q) {
    // Without a current balance row a default QString is bound, so the account of an earlier row
    // does not linger in the query.
    q.setParam("pkd_perk", qB1->isOpen() && qB1->currentRow() >= 0 ? qB1->text("KD_PERK") : QString(),
               db::ParamType::Text);
    // The range includes its start and excludes its end. For 1 to 31 January the bounds are
    // midnight on 1 January and midnight on 1 February, so a line at 23:59 on 31 January still
    // counts.
    q.setParam("pawal", PeriodStart.date().startOfDay(), db::ParamType::DateTime);
    q.setParam("pakhir", PeriodEnd.date().addDays(1).startOfDay(), db::ParamType::DateTime);
}

// The ledger tab does not go through the base class: it copies the figures of the current balance
// row into the heading and reads the ledger again on each show, since another account may have
// been chosen meanwhile.
void TSaldoRekeningFrm::TabSheet1Show(int index) {
    if (index != RiwayatTab) {
        TBrowseFrm::TabSheet1Show(index);
        return;
    }
    page(RiwayatTab).pTop->setText(pTop1->text());
    const bool row = qB1->isOpen() && qB1->currentRow() >= 0;
    // The value is read only when there is a row; otherwise the figure stays blank instead of
    // showing a zero's dash.
    auto figure = [&](const char *f) { return row ? db::DisplayFormat::format(qB1->value(f), Amount) : QString(); };
    lKode->setText(row ? qB1->text("KD_PERK") : QString());
    lNama->setText(row ? qB1->text("NAMA_PERKIRAAN") : QString());
    lAwal->setText(figure("AWAL"));
    lDebet->setText(figure("DEBET"));
    lKredit->setText(figure("KREDIT"));
    lAkhir->setText(figure("AKHIR"));
    readLedger();
    fillColumnLists(*page(RiwayatTab).dbGrid);
    // The navigator has to follow the ledger, or its buttons would keep moving through another
    // list.
    dbNavigator->setDataSource(qB2);
}

// Sets the grid's source as well as reopening the query, because an export may have left the grid
// on qExport.
void TSaldoRekeningFrm::readLedger() {
    page(RiwayatTab).dbGrid->setDataSource(qB2);
    app::reopenQuery(*qB2, this);
}

void TSaldoRekeningFrm::CheckBox1Click() {
    // The view changes at once, whatever the filter dialog then answers.
    page(SaldoTab).SavedBase = CheckBox1->isChecked() ? Today : All;
    tbFilterClick();
}

// Filters the page in front. A cancelled dialog leaves its condition, order and rows as they were;
// the balance page then goes its own way through filterBalances.
void TSaldoRekeningFrm::tbFilterClick() {
    if (!filterDialog()) return;
    const int index = PageControl1->currentIndex();
    Page &p = page(index);
    const FilterRun run = filterRun(*p.dbGrid, *p.qB);
    p.SavedWhere = run.where;
    p.filterParams = run.params;
    if (index == SaldoTab) {
        filterBalances();
        return;
    }
    // The ledger takes the order chosen in the dialog. The journal, if already open, is sorted by
    // no_reg_os first, which keeps together the rows its grid groups by that field.
    if (index == RiwayatTab) p.SavedOrder = run.order;
    else p.SavedOrder = p.qB->isOpen() ? " order by no_reg_os, no_reg_d " : QString();
    const QString sql = filtered(p, p.SavedWhere) + p.SavedOrder;
    app::FilterFrm().Memo1->setPlainText(sql);
    p.pTop->setText(run.subTitle);
    reopen(p, sql);
    // The reopened query is qB2, so the grid must leave qExport if an export put it there.
    if (index == RiwayatTab) p.dbGrid->setDataSource(qB2);
    p.dbGrid->setFocus();
}

void TSaldoRekeningFrm::filterBalances() {
    Page &p = page(SaldoTab);
    // The balance list keeps a fixed account order; the order from the filter run is not used
    // here.
    p.SavedOrder = " order by KD_PERK";
    pTop1->setText(periodCaption(PeriodStart, PeriodEnd));
    // The balance statements carry no period parameters, so the period is stored first and the
    // list read afterwards; if the update fails, the list is not reopened. Here the end is
    // midnight of the last day itself, 31 January for a January period, not the following day as
    // in bindLedger.
    if (!ui::Dialogs::attempt(this, [&] {
            app::DMFrm->OS.execTyped(
                "update tgl_periode_acc set tgl_awal=$1, tgl_akhir=$2",
                {db::Param{"pawal", PeriodStart.date().startOfDay(), db::ParamType::DateTime},
                 db::Param{"pakhir", PeriodEnd.date().startOfDay(), db::ParamType::DateTime}});
        }))
        return;
    reopen(p, filtered(p, p.SavedWhere) + p.SavedOrder);
    updateFooter(p);
    dbGrid1->setFocus();
}

void TSaldoRekeningFrm::tbRefreshClick() {
    const int index = PageControl1->currentIndex();
    if (index == RiwayatTab) {
        readLedger();
        return;
    }
    TBrowseFrm::tbRefreshClick();
}

// The balance and journal pages export their grid as it stands. The ledger page first switches the
// grid to the rows of qExport.
void TSaldoRekeningFrm::tbExportClick() {
    const int index = PageControl1->currentIndex();
    if (index != RiwayatTab) {
        page(index).dbGrid->exportWithDialog(page(index).decl.caption);
        return;
    }
    qExport->close();
    // The beforeOpen hook sits on qB2 alone, so this query is bound by hand, after closing and
    // before it opens again.
    bindLedger(*qExport);
    if (!app::reopenQuery(*qExport, this)) return;
    // The grid shows the framed rows until Refresh on this page.
    page(RiwayatTab).dbGrid->setDataSource(qExport);
    page(RiwayatTab).dbGrid->exportWithDialog(page(RiwayatTab).decl.caption);
}

void TSaldoRekeningFrm::tbPrintClick() {
    const int index = PageControl1->currentIndex();
    // The journal has no report, so printing does nothing on that page.
    if (index == JurnalTab) return;
    report::Report *r = index == SaldoTab ? qrMaster : qrLedger;
    if (auto *period = r->findChild<report::ReportLabel *>("lPeriode")) period->caption = pTop1->text();
    try {
        // The ledger report takes its form code, department and title from the registry row, so
        // the row has to be open before the preview; without it nothing is printed.
        if (!openRegistryRow(formKey())) return;
        db::Query &list = index == SaldoTab ? *qB1 : *qB2;
        // The report walks the list and moves its current row. Putting the row back matters most
        // on the balance page, where it decides which account the ledger tab shows.
        const db::Query::Bookmark mark = list.bookmark();
        r->preview(this);
        list.gotoBookmark(mark);
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), this);
    }
}

// The ledger of the current account under the company header, totals, movement and closing balance.
void TSaldoRekeningFrm::buildLedgerPrint() {
    using namespace report;
    app::TDMFrm &dm = *app::DMFrm;
    // Only lines is walked row by row, as the report's main source. The balance source supplies
    // the account heading and closing figure from the current row of qB1.
    auto *lines = new QueryDataSource(qB2);
    auto *balance = new QueryDataSource(qB1);
    auto *company = new QueryDataSource(&dm.qPerusahaan);
    auto *registry = new QueryDataSource(&dm.qJnsTransaksi);
    auto *clock = new QueryDataSource(&dm.qDateTime);
    // The report's elements hold plain pointers to these sources, so m_ledgerData keeps them
    // beyond the end of this function.
    for (DataSource *s : std::initializer_list<DataSource *>{lines, balance, company, registry, clock})
        m_ledgerData.emplace_back(s);
    qrLedger = new Report;
    qrLedger->setObjectName("qrLedger");
    qrLedger->page.paper = Paper::A4Small;
    qrLedger->dataSource = lines;
    // Printable width in report units, the page width less both side margins. A page of 210 mm
    // with margins of 10 mm each would give 190 times kUnitsPerMm.
    const double width = qrLedger->page.sizeMm().width() * kUnitsPerMm -
                         (qrLedger->page.marginsMm.left() + qrLedger->page.marginsMm.right()) * kUnitsPerMm;
    const QFont plain("Arial", 8);
    QFont bold = plain;
    bold.setBold(true);
    auto text = [&](ReportText *t, Qt::Alignment a, const QFont &f) {
        t->alignment = a;
        t->font = f;
        return t;
    };
    // The result is typed as the base ReportText although the object is a ReportLabel; a caller
    // that needs the caption later has to cast it back.
    auto label = [&](Band *b, const QRectF &r, const QString &s, Qt::Alignment a = Qt::AlignLeft, bool isBold = false) {
        return text(new ReportLabel(b, r, s), a, isBold ? bold : plain);
    };
    auto field = [&](Band *b, const QRectF &r, DataSource *ds, const QString &f, Qt::Alignment a = Qt::AlignLeft,
                     bool isBold = false) {
        auto *t = new ReportDBText(b, r, ds, f);
        // The format follows from the field name: a new amount column prints unformatted until its
        // name is added here. Dates show day and month only.
        t->displayFormat = f == "TGL" ? "dd/mm" : (f == "DEBET" || f == "KREDIT" || f == "AWAL" || f == "AKHIR") ? Amount : QString();
        return text(t, a, isBold ? bold : plain);
    };

    Band *header = qrLedger->addBand(BandType::PageHeader, 72);
    field(header, {0, 0, 420, 16}, company, "NAMA_PERUSAHAAN", Qt::AlignLeft, true);
    for (int i = 1; i <= 3; ++i) field(header, {0, 16.0 * i, 420, 16}, company, "ALAMAT" + QString::number(i));
    const double right = width - 200;
    label(header, {right, 0, 60, 16}, "Kode :");
    field(header, {right + 60, 0, 140, 16}, registry, "KD_FORM");
    label(header, {right, 16, 60, 16}, "Bagian :");
    field(header, {right + 60, 16, 140, 16}, registry, "DEPARTEMEN");

    Band *title = qrLedger->addBand(BandType::Title, 82);
    QFont titleFont = bold;
    titleFont.setPointSize(12);
    text(new ReportDBText(title, {0, 0, width, 22}, registry, "JUDUL_LAPORAN"), Qt::AlignHCenter, titleFont);
    // Left empty here; tbPrintClick fills it with the period before each preview.
    label(title, {0, 24, width, 16}, {}, Qt::AlignHCenter, true)->setObjectName("lPeriode");
    label(title, {0, 44, 110, 16}, "AKUN PERKIRAAN", Qt::AlignLeft, true);
    field(title, {114, 44, 80, 16}, balance, "KD_PERK", Qt::AlignLeft, true);
    field(title, {198, 44, 300, 16}, balance, "NAMA_PERKIRAAN", Qt::AlignLeft, true);
    label(title, {0, 62, 110, 16}, "SALDO AWAL", Qt::AlignLeft, true);
    field(title, {114, 62, 100, 16}, balance, "AWAL", Qt::AlignRight, true);

    struct Col { QString title, field; double width; Qt::Alignment a; };
    // KREDIT has to follow DEBET directly and both stay 70 wide, because the summary places its
    // credit total at debetX + 74.
    const std::vector<Col> cols = {{"BUKTI", "NO_REG_OS", 80, Qt::AlignLeft}, {"TGL", "TGL", 36, Qt::AlignLeft},
                                   {"KETERANGAN", "KETERANGAN", 170, Qt::AlignLeft}, {"KD PERK", "KD_PERK2", 50, Qt::AlignLeft},
                                   {"NAMA PERKIRAAN", "NAMA_PERKIRAAN2", 120, Qt::AlignLeft},
                                   {"DEBET", "DEBET", 70, Qt::AlignRight}, {"KREDIT", "KREDIT", 70, Qt::AlignRight}};
    Band *columns = qrLedger->addBand(BandType::ColumnHeader, 20);
    columns->frameTop = columns->frameBottom = true;
    Band *detail = qrLedger->addBand(BandType::Detail, 16);
    double x = 0, debetX = 0;
    for (const Col &c : cols) {
        label(columns, {x, 2, c.width, 16}, c.title, c.a, true);
        field(detail, {x, 0, c.width, 16}, lines, c.field, c.a);
        // With the widths above, the five columns before DEBET take 456 and their gaps 20, so
        // debetX is 476 and KREDIT starts at 550. The summary lines up its captions and amounts on
        // this value.
        if (c.field == "DEBET") debetX = x;
        x += c.width + 4;
    }

    Band *summary = qrLedger->addBand(BandType::Summary, 190);
    label(summary, {0, 2, debetX - 4, 16}, "TOTAL", Qt::AlignRight, true);
    for (const char *f : {"DEBET", "KREDIT"}) {
        // The QString makes this a comparison of text; two plain char pointers would be compared
        // by address.
        auto *sum = new ReportSum(summary, {f == QString("DEBET") ? debetX : debetX + 74, 2, 70, 16}, lines, {f});
        sum->displayFormat = Amount;
        text(sum, Qt::AlignRight, bold);
    }
    label(summary, {0, 20, debetX - 4, 16}, "MUTASI", Qt::AlignRight, true);
    // Debit minus credit of the lines printed, filled when the summary prints.
    auto *mutasi = static_cast<ReportLabel *>(label(summary, {debetX, 20, 70, 16}, {}, Qt::AlignRight, true));
    mutasi->setObjectName("lMutasi");
    // Runs when the band is about to print, once the sums have taken in the lines. Debits of 500
    // and credits of 800 give -300, printed as (300).
    summary->beforePrint = [this, mutasi](bool &) {
        db::Decimal d, k;
        // A sum whose field is not DEBET is taken as the credit total, so this holds only while
        // the report has exactly these two sums; a third would overwrite one of them.
        for (ReportSum *s : qrLedger->findChildren<ReportSum *>()) (s->fields.first() == "DEBET" ? d : k) = s->value;
        mutasi->caption = db::DisplayFormat::format(QVariant::fromValue(d - k), Amount);
    };
    label(summary, {0, 38, debetX - 4, 16}, "SALDO AKHIR", Qt::AlignRight, true);
    // The closing balance is AKHIR of the current balance row, not a figure worked out from SALDO
    // AWAL and MUTASI on this page.
    field(summary, {debetX, 38, 70, 16}, balance, "AKHIR", Qt::AlignRight, true);
    label(summary, {0, 60, width, 16}, "Dengan ini data yang disajikan adalah benar dan sudah diverifikasi");
    app::addSignatures(summary, registry, plain, 1, 4, 0, 80, width / 4);
    app::addPageFooter(*qrLedger, width, clock, registry, plain);
}

} // namespace kalvora::finance
