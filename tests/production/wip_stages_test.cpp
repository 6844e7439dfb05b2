// The WIP stage table: each row is one command of the central table, and a stage whose server
// tables are still to come keeps its command's stand-in window.
#include "app/FormRegistry.h"
#include "production/WipFrm.h"

#include <gtest/gtest.h>
#include <set>

namespace kalvora::test {
namespace {

TEST(WipStages, EachStageIsACommandOfTheTable) {
    const auto &stages = production::wipStages();
    // Received, results and handed on on each of the three floors; the two subcontract pairs, the
    // two waste documents and the waste intake.
    ASSERT_EQ(stages.size(), 16u);
    std::set<QString> codes;
    for (const production::WipStage &s : stages) {
        SCOPED_TRACE(s.formClass.toStdString());
        const app::FormEntry *entry = app::FormRegistry::find(s.menuItem);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->formClass, s.formClass);
        EXPECT_EQ(entry->rights, app::RightsKind::Six);
        EXPECT_EQ(entry->pending, s.pending);
        // The waste intake lists and numbers the raw-material receipt's documents.
        if (s.formClass == "TPemasukanWasteFrm")
            EXPECT_EQ(s.code, "197");
        else
            EXPECT_TRUE(codes.insert(s.code).second) << "two stages number under " << s.code.toStdString();
        EXPECT_TRUE(s.listCaption.startsWith('&') && s.entryCaption.startsWith('&'));
    }
    EXPECT_EQ(app::FormRegistry::unlistedClasses(), QStringList());
}

} // namespace
} // namespace kalvora::test
