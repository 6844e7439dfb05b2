// Story 2: the raw-material store issues the materials of an approved style line to production (the
// line chosen from the drop-down of "No. BOM"), and production reports what it made of them per size.
#include "RoadFixture.h"

#include "ppic/HasilProduksiFrm.h"
#include "ppic/PemakaianBahanFrm.h"

namespace kalvora::test {
namespace {

class Story2 : public RoadTest {};

TEST_F(Story2, IssueMaterialsAndReportTheResult) {
    // The materials of the style line, out of the raw-material store.
    auto *issue = openMenu<ppic::TPemakaianBahanFrm>("PemakaianBahan1");
    ASSERT_NE(issue, nullptr);
    newDocument(issue);
    pickFrom(issue->lcdBOM, "KYF-OX-02");
    // The chosen line brings its materials.
    const QString line = issue->lcdBOM->currentText();
    EXPECT_EQ(column(issue->dbGridD, "KETERANGAN"),
              QStringList({"KAIN OXFORD 40S 58\"", "KANCING KEMEJA 18L 4 LUBANG"}));
    EXPECT_EQ(column(issue->dbGridD, "QTY_D"), QStringList({"480", "2.800"}));
    approve(issue);
    EXPECT_TRUE(issue->wwCheckBox1->isChecked());
    EXPECT_TRUE(issue->DBText19->text().startsWith("160/")) << issue->DBText19->text().toStdString();
    EXPECT_EQ(messages(), QStringList());

    // What cutting made of them, reported per size and approved.
    auto *result = openMenu<ppic::THasilProduksiFrm>("HasilProduksi1");
    ASSERT_NE(result, nullptr);
    newDocument(result);
    pickFrom(result->lcdBOM, "KYF-OX-02");
    EXPECT_EQ(result->lcdBOM->currentText(), line);
    for (const auto &[size, qty] : {std::pair{"S", "100"}, {"M", "200"}, {"L", "100"}})
        typeCell(result->wwDBGrid2, size, qty);
    clickButton(result->BitBtn2);
    EXPECT_EQ(column(result->dbGridD, "KETERANGAN"),
              QStringList({"KAIN OXFORD 40S 58\"", "KANCING KEMEJA 18L 4 LUBANG"}));
    approve(result);
    EXPECT_TRUE(result->wwCheckBox1->isChecked());
    EXPECT_EQ(messages(), QStringList());
}

} // namespace
} // namespace kalvora::test
