// The inventory control viewer: realisation per size of the current style line, materials with their
// movements and colours, titles from the first style line, nothing written, the realisation exported,
// prints of approved BOMs.
#include "BomFixture.h"
#include "ppic/InventoryControlFrm.h"
#include "support/Golden.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace kalvora::test {
namespace {

using ppic::TInventoryControlFrm;

// These tests seed a BOM directly in the database, open the inventory control form on it and
// compare what its grids display, export and print. Style lines, materials and posted handovers go
// in before the form opens. After that, moving the current style line must switch the realisation
// rows and the highlighted materials, while the size titles stay put. The second test covers a BOM
// with no handovers, keystrokes that must leave no trace, and printing before and after approval.
class InventoryControlTest : public BomTest {
protected:
    // A posted handover of finished items of a BOM line into a location: (slot code, quantity).
    void handover(const QString &line, const QString &to, const std::vector<std::pair<QString, int>> &items) {
        // The header goes in first because its returned number links the detail rows. Location 65
        // is always the source.
        const QString doc = one("insert into pindah_lokasi (kd_form, tgl, kd_depo, no_bom, kd_lokasi, kd_lokasi2) values"
                                " ('276', timestamp '2026-11-10', '01', $1::numeric, '65', $2) returning no_reg_os",
                                {line, to});
        for (const auto &[slot, qty] : items)
            admin().exec("insert into pindah_lokasi_d (no_reg_d, no_reg_os, kd_item, qty_d, qty_x, rd, mode_calc)"
                         " values (nextval('no_reg_d'), $1::numeric, $2, $3::numeric, $3::numeric, 1, '0')",
                         {doc, line.rightJustified(6, '0') + slot, qty});
        // Posting comes last, so the document turns posted with all its lines already in place.
        admin().exec("update pindah_lokasi set ispost = '1' where no_reg_os = $1::numeric", {doc});
    }

    // Returns one string per row, with the displayed cells joined by bars in the order of the
    // given fields. An empty cell keeps its place, as in 30|20||50 for a line without L.
    static QStringList realisation(TInventoryControlFrm *f, const QStringList &fields) {
        QStringList rows;
        for (int r = 0; r < f->qBDetailWIP->rowCount(); ++r) {
            QStringList cells;
            for (const QString &field : fields)
                cells << f->dbGridWIP->model()->index(r, f->dbGridWIP->columnOf(field)).data().toString();
            rows << cells.join("|");
        }
        return rows;
    }
};

TEST_F(InventoryControlTest, RealisationFollowsTheCurrentStyleLineUnderTheFirstLinesTitles) {
    const QString key = bom();
    const QString first = styleLine(key, "A", {{"S", 50}, {"LS", "S"}, {"M", 50}, {"LM", "M"}});
    // The label XL-B exists only on this second line, so it would show up in the titles if they
    // followed the current line.
    const QString second = styleLine(key, "B", {{"L", 30}, {"LL", "XL-B"}});
    material(key, first, "12000001", 2);
    material(key, second, "11000002", 9);
    approve(key);
    // Slots 03, 04 and 05 come back below as the S, M and L columns.
    handover(first, "1", {{"03", 30}, {"04", 20}});
    handover(first, "7", {{"04", 2}});
    handover(second, "1", {{"05", 10}});

    TInventoryControlFrm *f = openOn<TInventoryControlFrm>("InventoryControl1", key);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->PageControl1->tabText(1), "Details");
    EXPECT_EQ(f->PageControl2->tabText(0), "Detail BOM");
    EXPECT_EQ(f->PageControl2->tabText(1), "Resume Bahan Baku");
    EXPECT_TRUE(f->wwCheckBox1->isHidden());
    EXPECT_TRUE(f->dbGridWIP->horizontalHeader()->isHidden());
    // No price columns: the sizes follow the group, titled by the first line's labels.
    EXPECT_EQ(titles(f->wwDBGrid3, 0, 11),
              QStringList({"BOM", "Style", "Nama Item", "Color", "Satuan", "KELOMPOK", "", "", "S", "M", ""}));
    EXPECT_EQ(f->qBDetail->text("NO_REG_D"), first);
    EXPECT_EQ(realisation(f, {"NAMA_LOKASI", "S", "M", "L", "TOT_QTY"}),
              QStringList({"WIP --> GUDANG JADI|30|20||50", "WIP --> GD WASTE||2||2"}));

    // Export on the entry page writes the realisation grid as "Details".
    QTemporaryDir dir;
    // This path answers the save dialog, so the export lands in the temporary directory, which is
    // removed when the test ends.
    dialogs->fileNames = {dir.filePath("Details.XLK")};
    dialogs->shown.clear();
    f->tbExport->click();
    ASSERT_FALSE(dialogs->shown.empty());
    EXPECT_EQ(dialogs->shown[0].kind, "save");
    EXPECT_EQ(dialogs->shown[0].text, "Details.XLK");
    EXPECT_EQ(dialogs->messages(), QStringList{"Simpan Sukses !"});
    QFile exported(dir.filePath("Details.XLK"));
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QByteArray sheet = exported.readAll();
    EXPECT_TRUE(sheet.contains("WIP --> GUDANG JADI")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("WIP --> GD WASTE"));

    // Reads the colour afresh on each call, so the same lambda serves before and after the current
    // line changes.
    auto colour = [&](int row) {
        return f->wwDBGrid1->cellColors(f->wwDBGrid1->model()->index(row, f->wwDBGrid1->columnOf("QTY"))).background;
    };
    EXPECT_EQ(colour(0), QColor(Qt::yellow));
    EXPECT_EQ(colour(1), QColor(Qt::white));
    EXPECT_EQ(column(f->wwDBGrid1, "BELUM_TERPAKAI"), QStringList({"-", "-"}));

    // Another line: its realisation and its materials stand out; the titles stay the first line's.
    ASSERT_TRUE(f->qBDetail->locate("NO_REG_D", second));
    // Only the 10 pieces of slot 05 remain. The waste row disappears because that handover belongs
    // to the first line.
    EXPECT_EQ(realisation(f, {"NAMA_LOKASI", "L", "TOT_QTY"}), QStringList({"WIP --> GUDANG JADI|10|10"}));
    EXPECT_EQ(colour(0), QColor(Qt::white));
    EXPECT_EQ(colour(1), QColor(Qt::yellow));
    EXPECT_EQ(titles(f->wwDBGrid3, 6, 5), QStringList({"", "", "S", "M", ""}));

    // The resume per material group.
    f->PageControl2->setCurrentIndex(1);
    // Both materials' groups are listed although the second style line is current.
    EXPECT_EQ(column(f->wwDBGrid2, "SUB_KELOMPOK"), QStringList({"KAIN OXFORD 40S", "KANCING KEMEJA 18L"}));
}

TEST_F(InventoryControlTest, ABomWithoutMovementsShowsItsLinesAndNothingIsWritten) {
    const QString key = bom();
    const QString line = styleLine(key, "A", {{"M", 10}, {"LM", "M"}, {"LL", "L"}});
    material(key, line, "12000001", 2);
    admin().exec("update bom_bahan set xsize = 'L'");
    TInventoryControlFrm *f = openOn<TInventoryControlFrm>("InventoryControl1", key);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->qBDetail->rowCount(), 1);
    EXPECT_EQ(f->qBDetailWIP->rowCount(), 0);
    // 10 pieces at 2 each give 20, shown with a decimal comma.
    EXPECT_EQ(column(f->wwDBGrid1, "TOT_QTY"), QStringList{"20,00"});
    EXPECT_EQ(column(f->wwDBGrid1, "XSIZE"), QStringList{"L"}); // the slot shown by its label
    EXPECT_EQ(column(f->wwDBGrid1, "PEMAKAIAN"), QStringList{"-"});

    // Typing into the grids changes nothing.
    for (ui::DBGrid *grid : {f->wwDBGrid3, f->wwDBGrid1}) {
        grid->setFocus();
        // Starts on a filled cell, the M quantity or the material's QTY, so an accepted keystroke
        // would change a stored number.
        grid->setCurrentIndex(grid->model()->index(0, grid->columnOf(grid == f->wwDBGrid3 ? "M" : "QTY")));
        QTest::keyClicks(grid, "99");
        QTest::keyClick(grid, Qt::Key_Return);
        QTest::keyClick(grid, Qt::Key_Insert);
        QTest::keyClick(grid, Qt::Key_Delete);
    }
    // An edit begun but not posted would not reach the tables, so the dataset state is checked as
    // well as the stored values.
    EXPECT_EQ(f->qBDetail->state(), db::Dataset::State::Browse);
    // An added material would show as a second number after a comma, and a deleted one would leave
    // just 10.
    EXPECT_EQ(one("select concat_ws('|', m, (select string_agg(qty::text, ',') from bom_bahan)) from bom_d"), "10|2");
    EXPECT_TRUE(f->wwCheckBox1->isHidden());

    // Only an approved BOM prints.
    EXPECT_EQ(printed(f), "no preview: Bisa di-PRINT jika bukti sudah ter-POSTING !");
    approve(key);
    // The approval was written behind the open form, which has to read the BOM again before
    // printing.
    f->tbRefreshClick();
    dialogs->shown.clear();
    QString text = printed(f);
    // The generated numbers are replaced by fixed marks so the slip can match a stored text on
    // every run.
    text.replace(key, "<KEY>").replace(line, "<BOM>");
    expectGolden("ppic", "inventory_control_slip", text);
}

} // namespace
} // namespace kalvora::test
