// A recap page (the purchase orders' item recap) says which days its rows cover from the first
// time it is shown, and again after a filter or a refresh, once. The period reports show their
// default period's rows when first shown; a list print refuses a list never read or empty.
#include "DemoFixture.h"

#include "app/templates/FilterFrm.h"
#include "platform/db/DisplayFormat.h"
#include "app/templates/TransaksiFrm.h"

#include <QDateEdit>
#include <QTabBar>
#include <QToolButton>
#include <QTest>

namespace kalvora::test {
namespace {

class ReportPeriodTest : public DemoTest {};

QString day(const QDate &d) {
    return db::DisplayFormat::format(QDateTime(d, QTime()), "dd mmm yyyy");
}

TEST_F(ReportPeriodTest, RecapPageShowsItsPeriodFromTheFirstShow) {
    auto *f = open<app::TTransaksiFrm>("PO1");
    ASSERT_NE(f, nullptr);
    int tab = -1;
    for (int i = 0; i < f->PageControl1->count(); ++i)
        if (f->PageControl1->tabText(i).remove('&') == "Rekap Per Item Barang") tab = i;
    ASSERT_GE(tab, 0);
    QTabBar *bar = f->PageControl1->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    ASSERT_EQ(f->PageControl1->currentIndex(), tab);
    const auto &p = f->page(tab);
    ASSERT_TRUE(p.qB->isOpen());
    const QDate today = QDate::fromString(admin().exec("select current_date").text(0, 0), Qt::ISODate);
    EXPECT_EQ(p.pTop->text(), " Periode : " + day(today) + " s/d " + day(today));

    // The demo's year: its orders are summed under that period.
    filter(f, [](app::TFilterFrm &d) {
        typeDate(d.VTglAwal, QDate(2026, 1, 1));
        typeDate(d.vTglAkhir, QDate(2026, 12, 31));
        EXPECT_EQ(d.VTglAwal->date(), QDate(2026, 1, 1));
        EXPECT_EQ(d.vTglAkhir->date(), QDate(2026, 12, 31));
    });
    const QString year = " Periode : " + day(QDate(2026, 1, 1)) + " s/d " + day(QDate(2026, 12, 31));
    EXPECT_EQ(p.pTop->text(), year);
    EXPECT_GT(p.dbGrid->model()->rowCount(), 0);
    f->tbRefresh->click();
    EXPECT_EQ(p.pTop->text(), year);
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join("\n").toStdString();
}

// Opened by their menu items on the demo data, before any Filter or Refresh: the page shown
// holds the rows of the form's own period (today), without a message.
TEST_F(ReportPeriodTest, PeriodReportsShowTheirDefaultPeriodsRowsWhenFirstShown) {
    for (const char *menuItem : {"InfoWIPCutting11", "InfoMutasiStokBB1", "InfoKartuPiutang1", "InfoKartuHutang1",
                                 "InfoUmurPiutang1", "InfoUmurHutang1"}) {
        SCOPED_TRACE(menuItem);
        auto *f = open<app::TBrowseFrm>(menuItem);
        ASSERT_NE(f, nullptr);
        const auto &p = f->page(f->PageControl1->currentIndex());
        ASSERT_TRUE(p.qB->isOpen());
        EXPECT_GT(column(p.dbGrid, p.dbGrid->gridColumns().front().field).size(), 0);
        EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join("\n").toStdString();
    }
}

// The List button on a list never read, and on a recap of a day without documents: one message
// each, and no empty page.
TEST_F(ReportPeriodTest, ListPrintRefusesAListNeverReadOrEmpty) {
    auto *aging = open<app::TBrowseFrm>("InfoUmurPiutang1");
    ASSERT_NE(aging, nullptr);
    aging->tbPrint->click();
    EXPECT_EQ(dialogs->messages(), QStringList{"Maaf, tampilkan datanya dulu dengan Filter !"});

    auto *po = open<app::TTransaksiFrm>("PO1");
    ASSERT_NE(po, nullptr);
    dialogs->shown.clear();
    int tab = -1;
    for (int i = 0; i < po->PageControl1->count(); ++i)
        if (po->PageControl1->tabText(i).remove('&') == "Rekap Per Item Barang") tab = i;
    ASSERT_GE(tab, 0);
    QTabBar *bar = po->PageControl1->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    ASSERT_EQ(po->page(tab).dbGrid->model()->rowCount(), 0);
    po->tbPrint->click();
    EXPECT_EQ(dialogs->messages(), QStringList{"Maaf, tidak ada data untuk dicetak !"});
}

} // namespace
} // namespace kalvora::test
