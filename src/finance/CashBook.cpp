/*
 * Gives the voucher form two further pages, a cash ledger and a cash flow by contra account, both
 * for one account over the form's period. The account code comes from the picker and the dates
 * from the form; bindPeriod turns them into the parameters the queries share. Opening either
 * page's query first binds these and refills the summary labels, so switching tabs and refreshing
 * just reopen it. Exporting the ledger puts a separate query behind the grid, which stays until a
 * refresh or a return to the tab.
 */
#include "finance/CashBook.h"

#include "app/templates/TransaksiLines.h"
#include "finance/Accounts.h"
#include "finance/BuktiBayarFrm.h"
#include "finance/FinancePanels.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Lookup.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

namespace kalvora::finance {

namespace {

const QString Amount = "#,#;(#,#);-";

// Stands before CashFlow because that text is concatenated from it during static initialization,
// which runs in order of definition. CashFlow relies on its columns nama_perkiraan, awal and
// akhir, and showSummary reads the code and movement columns as well.
const QString Summary = accountSummarySql();

// The end bound is exclusive, to match bindPeriod. The text carries no order by, so pages() can
// append one.
const QString Lines = "select * from vjurnal_kas\nwhere kd_perk = :pkd_perk and tgl >= :pawal and tgl < :pakhir";

// Balances around the net movement per contra account, largest debit first.
const QString CashFlow =
    "with s as (" + Summary + "),\n"
    "m as (select kd_perk2, nama_perkiraan2, sum(debet - kredit) as saldo from vjurnal_kas\n"
    " where kd_perk = :pkd_perk and tgl >= :pawal and tgl < :pakhir group by kd_perk2, nama_perkiraan2)\n"
    "select kd_perk, keterangan, debet, kredit from (\n"
    " select 1 as urut, 0::bigint as baris, null::varchar(20) as kd_perk,"
    " left('SALDO AWAL ' || s.nama_perkiraan, 111) as keterangan, s.awal as debet, null::numeric as kredit from s\n"
    " union all select 2, 0, null, null, null, null\n"
    " union all select 3, row_number() over (order by greatest(saldo, 0) desc, kd_perk2), kd_perk2,"
    " left(nama_perkiraan2, 111), greatest(saldo, 0), greatest(-saldo, 0) from m\n"
    " union all select 4, 0, null, 'MUTASI', (select sum(greatest(saldo, 0)) from m),"
    " (select sum(greatest(-saldo, 0)) from m)\n"
    " union all select 5, 0, null, null, null, null\n"
    " union all select 6, 0, null, 'SALDO AKHIR', s.akhir, null from s\n"
    ") r\norder by urut, baris";

// The cash book framed by "SALDO AWAL", "MUTASI" and "SALDO AKHIR".
const QString Export = framedLedgerSql(
    "select k.no_reg_os, k.tgl, k.jns_bayar, k.cara_bayar, k.kd_perk, k.nama_perkiraan, k.keterangan,"
    " k.debet, k.kredit, k.kd_perk2, k.nama_perkiraan2\n"
    " from vjurnal_kas k where k.kd_perk = :pkd_perk and k.tgl >= :pawal and k.tgl < :pakhir");

QLabel *value(QWidget *parent, const char *name, bool number) {
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setMinimumWidth(number ? 100 : 60);
    if (number) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

// CashFlow nets each contra account: debits of 500 against credits of 700 give a saldo of -200,
// shown as debet 0 and kredit 200. Its rows are a laid-out report, with opening balance, blank
// line, accounts, totals, blank line and closing balance, so sorting is off; a sort would scatter
// the frame among the accounts.
std::vector<app::TransaksiPage> CashBook::pages() {
    return {
        {.list = {.caption = "Buku Kas",
                  .sql = Lines + "\norder by tgl, no_reg_os",
                  .fields = {},
                  .selected = {"NO_REG_OS\t18\tNO_REG\tF", "TGL\t16\tTGL\tF", "CARA_BAYAR\t12\t\tF",
                               "JNS_BAYAR\t12\t\tF", "KETERANGAN\t43\tKETERANGAN\tF",
                               "KD_PERK2\t14\tKD_PERK\tF", "NAMA_PERKIRAAN2\t44\tNAMA_PERKIRAAN\tF",
                               "DEBET\t15\tDEBET\tF", "KREDIT\t15\tKREDIT\tF"},
                  .sums = {"DEBET", "KREDIT"}},
         .recap = {.formats = true}},
        {.list = {.caption = "CashFlow",
                  .sql = CashFlow,
                  .fields = {},
                  .selected = {"KD_PERK\t11\t\tF", "KETERANGAN\t43\tKETERANGAN\tF", "DEBET\t15\tDEBET\tF",
                               "KREDIT\t15\tKREDIT\tF"},
                  .sortable = false},
         .titleFocus = false,
         .recap = {.formats = true}},
    };
}

// The form must already have its pages, tab control and qB1, since all are used here. The form is
// the QObject parent, and the queries are children of this object, so they are destroyed along
// with it.
CashBook::CashBook(TBuktiBayarFrm &form, db::Query &accounts, ui::DBLookupCombo *picker)
    : QObject(&form), m_form(form), m_accounts(accounts), m_picker(picker) {
    qBPerkiraan = new db::Query(form.qB1->session(), this);
    qBPerkiraan->setObjectName("qBPerkiraan");
    qBPerkiraan->setSql(Summary);
    qExport = new db::Query(form.qB1->session(), this);
    qExport->setObjectName("qExport");
    qExport->setSql(Export);
    // The format is set again after each opening, and a column missing from the result is skipped.
    qExport->afterOpen.add([](db::Query &q) {
        for (const char *f : {"DEBET", "KREDIT"})
            if (const int i = q.fieldIndex(f); i >= 0) q.field(i).displayFormat = Amount;
    });

    // Both pages read the account and the period anew at every opening, the summary first.
    for (int tab : {BukuKasTab, CashFlowTab}) {
        // The hook covers only the page queries; qBPerkiraan and qExport have none and are bound
        // by hand before they open.
        m_form.page(tab).qB->beforeOpen.add([this](db::Query &q) {
            bindPeriod(q);
            showSummary();
        });
    }

    const AccountFigures figures = addAccountFigures(m_form.page(BukuKasTab).TabSheet, "pSummary2");
    lKode = figures.kode;
    lNama = figures.nama;
    lAwal = figures.awal;
    lDebet = figures.debet;
    lKredit = figures.kredit;
    lAkhir = figures.akhir;

    auto *panel3 = new QWidget(m_form.page(CashFlowTab).TabSheet);
    panel3->setObjectName("pSummary3");
    auto *row = new QHBoxLayout(panel3);
    row->setContentsMargins(4, 2, 4, 2);
    lKode3 = value(panel3, "lKode3", false);
    lNama3 = value(panel3, "lNama3", false);
    row->addWidget(new QLabel("Kode", panel3));
    row->addWidget(lKode3);
    row->addWidget(new QLabel("Nama Perkiraan", panel3));
    row->addWidget(lNama3, 1);
    // Inserting at a position needs a box layout, so the tab sheet's layout must be one; the cast
    // does not check it. Index 1 puts the panel after the sheet's first item.
    static_cast<QBoxLayout *>(m_form.page(CashFlowTab).TabSheet->layout())->insertWidget(1, panel3);

    connect(m_form.PageControl1, &QTabWidget::currentChanged, this, &CashBook::TabSheet2Show);
}

// The displayed text is compared with kd_perk, so the picker has to show the account code rather
// than its name.
QString CashBook::account() const {
    return m_picker->currentText().trimmed();
}

// For 1 to 31 January the bounds are 1 January 00:00 and 1 February 00:00, the latter excluded, so
// an entry at 23:30 on the 31st still counts.
void CashBook::bindPeriod(db::Query &q) {
    q.setParam("pkd_perk", account(), db::ParamType::Text);
    q.setParam("pawal", m_form.PeriodStart.date().startOfDay(), db::ParamType::DateTime);
    q.setParam("pakhir", m_form.PeriodEnd.date().addDays(1).startOfDay(), db::ParamType::DateTime);
}

void CashBook::showSummary() {
    qBPerkiraan->close();
    bindPeriod(*qBPerkiraan);
    // A failed opening and an empty result are treated alike: the labels are blanked, so figures
    // of the account shown before do not linger.
    const bool found = app::reopenQuery(*qBPerkiraan, &m_form) && !qBPerkiraan->isEmpty();
    auto amount = [this, found](const char *f) {
        return found ? db::DisplayFormat::format(qBPerkiraan->value(f), Amount) : QString();
    };
    lKode->setText(found ? qBPerkiraan->text("KD_PERK") : QString());
    lNama->setText(found ? qBPerkiraan->text("NAMA_PERKIRAAN") : QString());
    lKode3->setText(lKode->text());
    lNama3->setText(lNama->text());
    lAwal->setText(amount("AWAL"));
    lDebet->setText(amount("DEBET"));
    lKredit->setText(amount("KREDIT"));
    lAkhir->setText(amount("AKHIR"));
}

void CashBook::TabSheet2Show(int tab) {
    if (tab != BukuKasTab && tab != CashFlowTab) return;
    auto &p = m_form.page(tab);
    // The sort column belongs to the page being left, so it is dropped before this page's query
    // opens.
    m_form.SortColumn.clear();
    p.pTop->setText(m_form.pTop1->text());
    p.dbGrid->setDataSource(p.qB);
    app::reopenQuery(*p.qB, &m_form);
    m_form.fillColumnLists(*p.dbGrid);
    m_form.dbNavigator->setDataSource(p.qB);
    // The filter dialog comes up at once, as the filter button would bring it.
    m_form.tbFilter->click();
}

// False means another tab is current and nothing was done. True means the tab was handled, even if
// reopening failed.
bool CashBook::refresh() {
    const int tab = m_form.PageControl1->currentIndex();
    if (tab != BukuKasTab && tab != CashFlowTab) return false;
    auto &p = m_form.page(tab);
    // Puts the page's own query back in case exportGrid left qExport behind the grid.
    p.dbGrid->setDataSource(p.qB);
    app::reopenQuery(*p.qB, &m_form);
    return true;
}

// As in refresh, the result tells whether the tab was handled, not whether an export took place.
bool CashBook::exportGrid() {
    const int tab = m_form.PageControl1->currentIndex();
    if (tab == CashFlowTab) {
        m_form.page(tab).dbGrid->exportWithDialog("CashFlow");
        return true;
    }
    if (tab != BukuKasTab) return false;
    qExport->close();
    bindPeriod(*qExport);
    // Leaving before the grid is switched keeps the page's own rows on display when the export
    // query cannot open.
    if (!app::reopenQuery(*qExport, &m_form)) return true;
    // The grid shows the framed rows until Refresh on this page.
    ui::DBGrid *grid = m_form.page(tab).dbGrid;
    // The export works on the grid, so the framed rows must be behind it first.
    grid->setDataSource(qExport);
    grid->exportWithDialog("Buku Kas");
    return true;
}

} // namespace kalvora::finance
