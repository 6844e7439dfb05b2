// The purchase price list, edited in its grid: rights, required columns, the item's names after a
// pick, one row per item, refresh in place, its print, and the prices the item lists read from it.
#include "POFixture.h"

#include "platform/report/ReportPreview.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Lookup.h"
#include "purchasing/HargaBeliFrm.h"

#include <QApplication>
#include <QTimer>

namespace kalvora::test {
namespace {

using purchasing::THargaBeliFrm;

// Takes suppliers and items from POTest, whose SetUp adds no prices, so each test starts with an
// empty price list and adds the rows it needs.
class HargaBeliTest : public POTest {
protected:
    THargaBeliFrm *openPrices(const QString &flags = All) {
        auto *f = open<THargaBeliFrm>("SetingPricelist2", flags);
        if (f) dialogs->shown.clear();
        return f;
    }

    // Types a value into a cell of the grid's current row, as the grid's editor hands it over.
    static bool type(ui::DBGrid *grid, const QString &field, const QVariant &value) {
        // The row is the grid's current one, so a test must first insert or locate the row it
        // means. The result is the model's own answer: false when the edit is refused.
        const QModelIndex cell = grid->model()->index(grid->currentIndex().row(), grid->columnOf(field));
        grid->setCurrentIndex(cell);
        return grid->model()->setData(cell, value);
    }

    // hrgD is the price per D unit, and the other two are derived from it in SQL: 28500 gives
    // 2850000 for A and 285000 for T. The row bypasses the form, so one that is already open shows
    // it only after a refresh.
    void addPrice(const QString &item, int hrgD, const QString &from = "2016-01-01", const QString &to = "2099-12-31") {
        admin().exec("insert into daftar_hrg_beli (kd_item, kd_th, tgl_berlaku, tgl_akhir, hrg_a, hrg_t, hrg_d)"
                     " values ($1, '2016', $2::timestamp, $3::timestamp, $4 * 100, $4 * 10, $4)",
                     {item, from, to, hrgD});
    }
};

TEST_F(HargaBeliTest, RequiredColumnsThenOneRowPerItem) {
    THargaBeliFrm *f = openPrices();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->PageControl1->tabText(0), "Daftar &Harga Beli");
    f->dbNavigator->click(app::DBNavigator::Insert);
    // The order of this table is the order in which the form asks for the columns. Each pass posts
    // first, expects a complaint about its own column alone, then fills it, so the next pass meets
    // the next missing one.
    const struct {
        const char *field;
        QVariant value;
    } columns[] = {
        {"KD_TH", "2016"},
        {"TGL_BERLAKU", QDateTime(QDate(2016, 1, 1), QTime())},
        {"TGL_AKHIR", QDateTime(QDate(2016, 12, 31), QTime())},
        {"KD_ITEM", "11000001"},
        {"HRG_A", 2850000},
        {"HRG_T", 285000},
        {"HRG_D", 28500},
    };
    for (const auto &c : columns) {
        SCOPED_TRACE(c.field);
        dialogs->shown.clear();
        f->dbNavigator->click(app::DBNavigator::Post);
        EXPECT_EQ(dialogs->messages(), QStringList({QString(c.field) + " harus diisi !"}));
        // A refused post must leave the row in insert state, or the values typed so far would be
        // lost.
        EXPECT_EQ(f->qB1->state(), db::Dataset::State::Insert);
        ASSERT_TRUE(type(f->dbGrid1, c.field, c.value));
    }
    // The item's names show from the item list at once.
    EXPECT_EQ(f->qB1->text("NAMA_ITEM"), "KAIN KATUN 40S");
    EXPECT_EQ(f->qB1->text("BRAND"), "TS");
    EXPECT_EQ(f->qB1->text("KELOMPOK"), "KAIN");
    EXPECT_EQ(f->qB1->text("NAMA_PRINSIPAL"), "TEKSTIL SEJAHTERA");
    dialogs->shown.clear();
    f->dbNavigator->click(app::DBNavigator::Post);
    EXPECT_EQ(dialogs->messages(), QStringList());
    EXPECT_EQ(admin().exec("select hrg_d::text from daftar_hrg_beli where kd_item = '11000001'").text(0, 0), "28500");

    // A second row for the item is refused with the database's own word, and nothing is lost.
    f->dbNavigator->click(app::DBNavigator::Insert);
    // The same values are typed again, this time without posting in between, so the repeated item
    // is the one thing left to refuse.
    for (const auto &c : columns) ASSERT_TRUE(type(f->dbGrid1, c.field, c.value));
    dialogs->shown.clear();
    f->dbNavigator->click(app::DBNavigator::Post);
    // This has to be an ASSERT, because first() below needs a message to be there.
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_TRUE(dialogs->messages().first().contains("daftar_hrg_beli_pkey")) << dialogs->messages().first().toStdString();
    EXPECT_EQ(f->qB1->state(), db::Dataset::State::Insert);
    EXPECT_EQ(admin().exec("select count(*) from daftar_hrg_beli").text(0, 0), "1");
    f->dbNavigator->click(app::DBNavigator::Cancel);
}

TEST_F(HargaBeliTest, PickingAnItemOffersTheActiveItems) {
    THargaBeliFrm *f = openPrices();
    ASSERT_NE(f, nullptr);
    f->dbNavigator->click(app::DBNavigator::Insert);
    ui::DBGrid *grid = f->dbGrid1;
    const QModelIndex code = grid->model()->index(grid->currentIndex().row(), grid->columnOf("KD_ITEM"));
    grid->setCurrentIndex(code);
    // The cast reaches the public edit(index) of the base class, which an edit overload in a
    // derived class can hide.
    static_cast<QAbstractItemView *>(grid)->edit(code);
    // The lookup exists only while the cell is being edited, so it is searched for after edit().
    auto *edit = grid->findChild<ui::DBLookupEdit *>("lcdItem");
    ASSERT_NE(edit, nullptr);
    QStringList offered;
    // Scheduled before openList, which blocks until the dialog closes. Capturing offered by
    // reference works because the callback runs while this test is still waiting there.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<ui::LookupDialog *>(QApplication::activeModalWidget());
        if (!dialog) return;
        db::Query *list = dialog->grid()->dataSource();
        for (int r = 0; r < list->rowCount(); ++r) offered << list->value(r, "KD_ITEM").toString();
        list->setCurrentRow(offered.indexOf("12000002"));
        dialog->accept();
    });
    EXPECT_TRUE(edit->openList());
    // A finished garment is offered too, so the list is not limited to raw materials.
    EXPECT_TRUE(offered.contains("40000001"));
    EXPECT_EQ(f->qB1->text("KD_ITEM"), "12000002");
    EXPECT_EQ(f->qB1->text("NAMA_ITEM"), "KANCING 14MM");
    EXPECT_EQ(f->qB1->text("NAMA_PRINSIPAL"), "AKSESORIS BERSAMA");
    f->dbNavigator->click(app::DBNavigator::Cancel);
}

TEST_F(HargaBeliTest, RightsRefreshInPlaceAndPrint) {
    addPrice("11000001", 28500);
    addPrice("12000001", 3250);
    addPrice("13000001", 51000);
    // Each sign stands for one right. The single minus, in fourth place, takes away the right to
    // edit.
    THargaBeliFrm *f = openPrices("+++-++++++");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->qB1->locate("KD_ITEM", "12000001"));
    EXPECT_FALSE(type(f->dbGrid1, "HRG_D", 3300));
    EXPECT_EQ(dialogs->messages(), QStringList{"Maaf, anda tidak berhak EDIT data !"});
    EXPECT_EQ(f->qB1->text("HRG_D"), "3250");

    // Refresh re-reads the rows where they are: a price changed elsewhere shows on the same row.
    admin().exec("update daftar_hrg_beli set hrg_d = 3400 where kd_item = '12000001'");
    // The row number is remembered before the refresh, to show that the cursor does not jump back
    // to the top.
    const int row = f->qB1->currentRow();
    f->tbRefresh->click();
    EXPECT_EQ(f->qB1->currentRow(), row);
    EXPECT_EQ(f->qB1->text("KD_ITEM"), "12000001");
    EXPECT_EQ(f->qB1->text("HRG_D"), "3400");

    dialogs->shown.clear();
    f->tbPrint->click();
    auto *preview = f->findChild<report::ReportPreview *>();
    ASSERT_NE(preview, nullptr) << dialogs->messages().join("|").toStdString();
    // The text is copied before the preview is closed, since it may not outlive the close.
    const QString text = preview->pages().toText();
    preview->close();
    // Amounts are printed with dots between thousands, so 2850000 appears as 2.850.000. The 3.400
    // shows that the print uses the price read by the refresh.
    for (const char *shown : {"DAFTAR HARGA BELI", "KAIN KATUN 40S", "HRG A", "HRG T", "HRG D", "2.850.000", "28.500",
                              "3.400", "Dengan ini data yang disajikan adalah benar dan sudah diverifikasi",
                              "** AKHIR **"})
        EXPECT_TRUE(text.contains(shown)) << shown;
    // The size is Letter paper in landscape, and the three rows fit on one page.
    EXPECT_TRUE(text.startsWith("page 1 of 1 (279.4 x 215.9 mm)")) << text.left(60).toStdString();
}

TEST_F(HargaBeliTest, ItemListsReadTodaysPurchasePrices) {
    addPrice("11000001", 28500);
    // This period ended in 2015, so the price is out of date on whatever day the test runs, while
    // the first one holds until 2099.
    addPrice("12000001", 3250, "2015-01-01", "2015-12-31"); // no longer holds
    const auto row = admin().exec("select kd_item, hrg_beli_a::text, hrg_beli_t::text, hrg_beli_d::text"
                                  " from vdaftar_item_aktif_bb where kd_item in ('11000001', '12000001')"
                                  " order by kd_item");
    // Both items must come back: one without a current price stays in the view, and its price
    // reads as empty text rather than 0.
    ASSERT_EQ(row.rows(), 2);
    EXPECT_EQ(row.text(0, 1), "2850000");
    EXPECT_EQ(row.text(0, 2), "285000");
    EXPECT_EQ(row.text(0, 3), "28500");
    EXPECT_EQ(row.text(1, 3), "");
}

} // namespace
} // namespace kalvora::test
