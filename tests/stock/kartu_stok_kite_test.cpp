// The stock card of the materials under an import declaration: card lines and present stock,
// the card lines of the current stock row, one sort direction for the three grids, the counter
// under the card filter and the card-list print from either page.
#include "MutasiFixture.h"
#include "stock/KartuStokBahanKITEFrm.h"
#include "support/Golden.h"

#include <QLineEdit>
#include <QTabWidget>

namespace kalvora::test {
namespace {

using stock::TKartuStokBahanKITEFrm;

class KartuStokKITETest : public MutasiTest {
protected:
    void SetUp() override {
        MutasiTest::SetUp();
        // Cloth and thread came in under a declaration; staplers did not.
        admin().exec("insert into pib (no_reg_os, kd_form, tgl, valuta, ndpbm)"
                     " values (19900007, '274', '2026-02-27', 'USD', 15000)");
        admin().exec("update daftar_item set no_pib = 19900007 where kd_item in ('1001', '1702')");
        move("pembelian", "1001", "5", "2026-03-01 00:00:00", 100);
        // The transfer was stamped with its hour; the card dates it by the day.
        move("pindah_lokasi", "1001", "5", "2026-03-02 10:00:00", -40, "61", 777);
        move("pindah_lokasi", "1001", "61", "2026-03-02 00:00:00", 40, "61", 777);
        move("pembelian", "1702", "5", "2026-03-03 00:00:00", 12);
        move("pembelian", "9001", "5", "2026-03-03 00:00:00", 6);
    }

    QStringList rowsOf(ui::DBGrid *grid, const QStringList &fields) {
        QList<QStringList> columns;
        for (const QString &f : fields) columns << column(grid, f);
        QStringList out;
        for (int r = 0; r < columns.value(0).size(); ++r) {
            QStringList cells;
            for (const QStringList &c : columns) cells << c.value(r);
            out << cells.join('|');
        }
        return out;
    }
};

TEST_F(KartuStokKITETest, StockRowsLeadTheCardLinesBelowThem) {
    auto *f = open<TKartuStokBahanKITEFrm>("KartuStokBahanKITE1");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->PageControl1->tabText(0), "Daftar Bukti/ Kartu Stok");
    EXPECT_EQ(column(f->dbGrid1, "KD_ITEM").size(), 4);
    EXPECT_FALSE(column(f->dbGrid1, "KD_ITEM").contains("9001"));
    EXPECT_EQ(f->pLeft2->text(), "4");

    f->PageControl1->setCurrentIndex(1);
    clickTitle(f->wwDBGrid1, "STOK");
    EXPECT_EQ(f->SortDirection, " ASC");
    EXPECT_EQ(rowsOf(f->wwDBGrid1, {"KD_LOKASI", "KD_ITEM", "NO_PIB", "STOK"}),
              QStringList({"5|1702|19900007|12", "61|1001|19900007|40", "5|1001|19900007|60"}));
    const struct {
        int row;
        QStringList lines;
    } cases[] = {
        {0, {"12|-|"}},
        {1, {"40|-|GUDANG BAHAN BAKU"}},
        {2, {"-|40|WIP CUTTING", "100|-|"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        f->qB2->setCurrentRow(c.row);
        QStringList lines = rowsOf(f->wwDBGrid2, {"MASUK", "KELUAR", "NAMA_LOKASI2"});
        lines.sort();
        EXPECT_EQ(lines, c.lines);
    }
    // Sorting the lower grid keeps its stock row; the direction is the one the three grids share.
    clickTitle(f->wwDBGrid2, "MASUK");
    EXPECT_EQ(f->SortDirection, " DESC");
    EXPECT_EQ(rowsOf(f->wwDBGrid2, {"MASUK"}), QStringList({"100", "-"}));
    f->PageControl1->setCurrentIndex(0);
    clickTitle(f->dbGrid1, "NO_REG_KSS");
    EXPECT_EQ(f->SortDirection, " ASC");

    // Refresh leaves the stock page as it was read.
    move("pembelian", "1702", "5", "2026-03-04 00:00:00", 1);
    f->PageControl1->setCurrentIndex(1);
    f->tbRefresh->click();
    EXPECT_EQ(column(f->wwDBGrid1, "STOK").size(), 3);
    EXPECT_FALSE(column(f->wwDBGrid1, "STOK").contains("13"));
}

TEST_F(KartuStokKITETest, FilterNarrowsTheCardCountOnBothPagesAndPrintsFromEither) {
    auto *f = open<TKartuStokBahanKITEFrm>("KartuStokBahanKITE1");
    ASSERT_NE(f, nullptr);
    const QStringList days = column(f->dbGrid1, "TGL");
    EXPECT_TRUE(days.contains("02 Mar 2026")) << days.join(", ").toStdString();
    EXPECT_TRUE(days.filter(":").isEmpty()) << days.join(", ").toStdString();
    filter(f, [](app::TFilterFrm &d) { d.ECari->setText("BENANG"); });
    EXPECT_EQ(column(f->dbGrid1, "KD_ITEM"), QStringList({"1702"}));
    EXPECT_EQ(f->pLeft2->text(), "1");
    f->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(f->pLeft2->text(), "1");
    EXPECT_EQ(column(f->wwDBGrid1, "KD_ITEM").size(), 3);
    // The filter dialog on the stock page only keeps what was chosen.
    filter(f, [](app::TFilterFrm &d) { d.ECari->setText("KAIN"); });
    EXPECT_EQ(column(f->dbGrid1, "KD_ITEM"), QStringList({"1702"}));

    for (int page : {1, 0}) {
        SCOPED_TRACE(page);
        f->PageControl1->setCurrentIndex(page);
        expectGolden("stock", "kartu_stok_kite_list", printed(f));
    }
    // Export on the card page only, under a name without "/".
    f->PageControl1->setCurrentIndex(1);
    f->tbExport->click();
    EXPECT_TRUE(dialogs->shown.empty() || dialogs->shown.back().kind != "save");
    f->PageControl1->setCurrentIndex(0);
    f->tbExport->click();
    ASSERT_FALSE(dialogs->shown.empty());
    EXPECT_EQ(dialogs->shown.back().text, "Daftar Bukti- Kartu Stok.XLK");
    EXPECT_EQ(dialogs->messages(), QStringList());
}

} // namespace
} // namespace kalvora::test
