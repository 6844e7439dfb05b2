// The production transfer lists read the demo company whole: a reference in free text is no BOM
// number and fails nothing.
#include "app/DemoFixture.h"
#include "ppic/PemakaianBahanFrm.h"

namespace kalvora::test {
namespace {

using DemoTransfersTest = DemoTest;

TEST_F(DemoTransfersTest, TheMaterialIssueListShowsADocumentWhoseReferenceIsText) {
    ASSERT_EQ(admin().exec("select count(*) from pindah_lokasi where no_reff = 'PRD-0512'").text(0, 0), "1");
    auto *f = open<ppic::TPemakaianBahanFrm>("PemakaianBahan1");
    ASSERT_NE(f, nullptr);
    f->PageControl1->setCurrentIndex(0);
    f->tbRefresh->click();
    EXPECT_EQ(dialogs->messages(), QStringList());
    EXPECT_TRUE(column(f->dbGrid1, "NO_REFF").contains("PRD-0512"));
}

} // namespace
} // namespace kalvora::test
