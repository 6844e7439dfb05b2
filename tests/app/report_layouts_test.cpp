// The layout check over every report the forms build: list prints, slips, recaps and List reports
// of every registered command, so that a report added later is checked by declaring its form.
#include "ShellFixture.h"

#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"

namespace kalvora::test {
namespace {

TEST_F(ShellTest, NoReportOfAnyFormPrintsTextOverText) {
    startWithEveryRight();
    const auto entries = app::FormRegistry::all();

    int checked = 0, banners = 0;
    for (const app::FormEntry *e : entries) {
        SCOPED_TRACE(e->formClass.toStdString());
        const int before = int(report::Report::all().size());
        app::ChildForm *f = choose(e->menuItem);
        ASSERT_NE(f, nullptr);
        for (const report::Report *r : report::Report::all()) {
            const QStringList faults = r->layoutFaults();
            EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
            ++checked;
            // A slip's banner stands clear of the company name, whatever the lengths of both.
            for (const report::Band *b : r->findChildren<report::Band *>()) {
                QRectF company, banner;
                for (const report::ReportElement *el : b->elements()) {
                    auto *t = qobject_cast<const report::ReportDBText *>(el);
                    if (t && t->dataField == "NAMA_PERUSAHAAN") company = t->geometry;
                    if (t && t->dataField == "BANNER1") banner = t->geometry;
                }
                if (company.isNull() || banner.isNull()) continue;
                ++banners;
                const bool apart = banner.top() >= company.bottom() || banner.left() >= company.right() + 2 ||
                                   banner.right() + 2 <= company.left();
                EXPECT_TRUE(apart) << r->objectName().toStdString() << ": banner at " << banner.left()
                                   << " beside the company name ending at " << company.right();
            }
        }
        closeForm(f);
        EXPECT_EQ(int(report::Report::all().size()), before) << "a closed form leaves its reports behind";
    }
    // The list prints, the delivery note's slips and List reports, the contract slip at the least.
    EXPECT_GT(checked, 20);
    // The slips of sales, purchasing, stock, production and finance documents.
    EXPECT_GT(banners, 10);
}

} // namespace
} // namespace kalvora::test
