// The layout check over every report the forms build: list prints, slips, recaps and List reports
// of every registered command, so that a report added later is checked by declaring its form.
#include "ShellFixture.h"

#include "platform/report/Report.h"

namespace kalvora::test {
namespace {

TEST_F(ShellTest, NoReportOfAnyFormPrintsTextOverText) {
    const auto entries = app::FormRegistry::all();
    std::vector<std::pair<QString, QString>> rows;
    for (const app::FormEntry *e : entries) rows.push_back({e->menuItem, "++++++++++"});
    const QString user = newUser();
    grant(user, rows);
    start(user);

    int checked = 0;
    for (const app::FormEntry *e : entries) {
        SCOPED_TRACE(e->formClass.toStdString());
        const int before = int(report::Report::all().size());
        app::ChildForm *f = choose(e->menuItem);
        ASSERT_NE(f, nullptr);
        for (const report::Report *r : report::Report::all()) {
            const QStringList faults = r->layoutFaults();
            EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
            ++checked;
        }
        closeForm(f);
        EXPECT_EQ(int(report::Report::all().size()), before) << "a closed form leaves its reports behind";
    }
    // The list prints, the delivery note's slips and List reports, the contract slip at the least.
    EXPECT_GT(checked, 20);
}

} // namespace
} // namespace kalvora::test
