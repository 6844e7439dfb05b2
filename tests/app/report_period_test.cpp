// A recap page (the purchase orders' item recap) says which days its rows cover from the first
// time it is shown, and again after a filter or a refresh, once.
#include "DemoFixture.h"

#include "app/templates/FilterFrm.h"
#include "platform/db/DisplayFormat.h"
#include "app/templates/TransaksiFrm.h"

#include <QDateEdit>
#include <QTabBar>
#include <QTest>

namespace kalvora::test {
namespace {

class ReportPeriodTest : public DemoTest {};

QString day(const QDate &d) {
    return db::DisplayFormat::format(QDateTime(d, QTime()), "dd mmm yyyy");
}

// Types a date into a picker as the clerk does: the year's digits, the month by arrow keys, the
// day's digits, Enter.
void typeDate(QDateEdit *d, const QDate &to) {
    d->setFocus();
    d->setSelectedSection(QDateTimeEdit::YearSection);
    QTest::keyClicks(d, QString::number(to.year()));
    d->setSelectedSection(QDateTimeEdit::MonthSection);
    for (int m = d->date().month(); m != to.month(); m += m < to.month() ? 1 : -1)
        QTest::keyClick(d, m < to.month() ? Qt::Key_Up : Qt::Key_Down);
    d->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(d, QStringLiteral("%1").arg(to.day(), 2, 10, QLatin1Char('0')));
    QTest::keyClick(d, Qt::Key_Return);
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

} // namespace
} // namespace kalvora::test
