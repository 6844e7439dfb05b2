// A selling price and a discount programme kept through their forms price and discount a
// delivery note line entered on the delivery note's entry page.
#include "SalesFixture.h"
#include "app/templates/BrowseFixture.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/DBNavigator.h"
#include "sales/DiscTPRFrm.h"
#include "sales/HargaJualFrm.h"
#include "sales/OrderSalesFrm.h"

#include <QCheckBox>
#include <QLineEdit>

namespace kalvora::test {
namespace {

// Runs one sale through three forms in sequence and checks the result in the database. The fixture
// seeds two items, a price type and an outlet through the admin connection. The test then posts a
// price row and a discount programme before any delivery note line is entered, because the line is
// expected to pick both up when it is posted. One item has a price and a programme and the other
// has neither, so a discount applied too widely would show. The scripted dialogs collect messages
// along the way, and an unexpected one fails the test.
class SalesEndToEndTest : public BrowseTest {
protected:
    void SetUp() override {
        BrowseTest::SetUp();
        addNordwindGroups(admin());
        // Both items share units and ratios and differ only in name and group, so a difference
        // between their lines comes from the price row and the programme.
        admin().exec("insert into daftar_item (kd_item, nama_item, kd_kel, id_prinsipal, sat_a, sat_d, ra, rd,"
                     " bkp, aktif) values ('41001', 'KEMEJA PUTIH', '41', '06', 'KODI', 'PCS', 20, 1, '0', '1'),"
                     " ('42001', 'CELANA KAIN', '42', '06', 'KODI', 'PCS', 20, 1, '0', '1')");
        admin().exec("insert into daftar_tipe_harga (tipe_harga, profit) values ('H02', 15)");
        admin().exec("insert into daftar_outlet (id_outlet, nama_outlet, kd_depo, tipe_harga) values"
                     " ('C001', 'TOKO MAJU', '01', 'H02')");
    }

    // Writes one cell of the grid's current row through its model and returns false when the model
    // refuses the value. The row is taken from the current index on each call, so a row must
    // already be current, as after Insert.
    static bool type(ui::DBGrid *grid, const QString &field, const QVariant &value) {
        const QModelIndex cell = grid->model()->index(grid->currentIndex().row(), grid->columnOf(field));
        grid->setCurrentIndex(cell);
        return grid->model()->setData(cell, value);
    }
};

TEST_F(SalesEndToEndTest, DeliveryNoteLineTakesThePriceListAndTheProgrammesDiscount) {
    // The shirt's price for type H02, typed into the price list.
    auto *prices = open<sales::THargaJualFrm>("SetingPricelist1");
    ASSERT_NE(prices, nullptr);
    prices->dbNavigator->click(ui::DBNavigator::Insert);
    // The figures agree with each other: 240000 / 20 (the item's RA) = 12000 per HRG_D, and 15 %
    // of 12000 = 1800. The wide date range keeps the price valid whenever the test runs.
    const std::pair<const char *, QVariant> row[] = {
        {"KATEGORI", "H02"},      {"KD_ITEM", "41001"},   {"HRG_A", 240000},
        {"HRG_T", 0},             {"HRG_D", 12000},       {"PROFIT_PSN", 15},
        {"PROFIT_RP", 1800},      {"TGL_BERLAKU", QDateTime(QDate(2000, 1, 1), QTime())},
        {"TGL_AKHIR", QDateTime(QDate(2100, 12, 31), QTime())}};
    for (const auto &[field, value] : row)
        ASSERT_TRUE(type(prices->dbGrid1, field, value)) << field;
    prices->dbNavigator->click(ui::DBNavigator::Post);
    ASSERT_EQ(dialogs->messages(), QStringList());

    // A 10 % programme on the shirts, for every outlet, posted.
    auto *promo = open<sales::TDiscTPRFrm>("SetingDiscount1");
    ASSERT_NE(promo, nullptr);
    promo->PageControl1->setCurrentWidget(promo->tsInput);
    ASSERT_TRUE(promo->qBMaster->append());
    promo->qBMaster->setValue("KETERANGAN", "DISKON KEMEJA");
    promo->qBMaster->setValue("DASAR_RING", "JUMLAH (DASAR)");
    ASSERT_TRUE(promo->saveHeader());
    promo->eKelompok->setText("KEMEJA");
    promo->Button1->click();
    // Exactly one detail row shows that the trousers stayed out of the programme.
    ASSERT_EQ(promo->qBDetail->rowCount(), 1);
    promo->PageControl2->setCurrentWidget(promo->tsInputD3);
    ASSERT_TRUE(promo->qBDetail3->append());
    promo->qBDetail3->setValue("VMIN", 1);
    promo->qBDetail3->setValue("DISC_PSN", 10);
    ASSERT_TRUE(promo->qBDetail3->post());
    promo->wwCheckBox1->click();
    ASSERT_EQ(dialogs->messages(), QStringList());
    // Kept to compare with the reference stored on the delivery note line.
    const QString programme = promo->qBMaster->text("NO_REG_OS");
    ASSERT_EQ(admin().exec("select ispost from disc_tpr where no_reg_os = $1::numeric", {programme}).text(0, 0), "1");

    // The delivery note: the customer's price type prices the line, the programme discounts it.
    auto *note = open<sales::TOrderSalesFrm>("OrderSales1");
    ASSERT_NE(note, nullptr);
    note->PageControl1->setCurrentWidget(note->tsInput);
    ASSERT_TRUE(note->qBMaster->append());
    note->qBMaster->setValue("ID_OUTLET", "C001");
    note->qBMaster->setValue("TIPE_HARGA", "H02");
    note->qBMaster->setValue("JENIS", "LOK");
    note->qBMaster->setValue("MU", "IDR");
    note->qBMaster->setValue("KURS", 1);
    ASSERT_TRUE(note->saveHeader()) << dialogs->messages().join("|").toStdString();
    // Drops what the header save showed, so the final check concerns the lines alone.
    dialogs->shown.clear();
    // Each item is paired with the discount percentage its saved line must carry.
    const std::pair<const char *, QString> items[] = {{"41001", "10"}, {"42001", "0"}};
    for (const auto &[item, discount] : items) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(note->qBDetail->append());
        note->qBDetail->setValue("KD_ITEM", item);
        // Price and discount are deliberately not set here; whatever is read back was filled in by
        // the code under test.
        for (const auto &[field, value] : {std::pair<const char *, QVariant>{"COLOR", "PUTIH"}, {"MU", "IDR"},
                                           {"KURS", 1}, {"RA", 20}, {"RD", 1}, {"RA2", "A"}, {"RT2", "T"},
                                           {"QTY_D_ORDER_ORG", 10}})
            note->qBDetail->setValue(field, value);
        ASSERT_TRUE(note->qBDetail->post()) << dialogs->messages().join("|").toStdString();
        // Reads the stored row, not the form's dataset. The float8 cast removes trailing zeros so
        // amounts compare as plain text, and coalesce lets a null price, discount or reference
        // count as 0 or empty.
        const db::Result line =
            admin().exec("select coalesce(hrg_d, 0)::float8::text, sub_total_gross::float8::text,"
                         " coalesce(disc_tpr_psn, 0)::float8::text, sub_total::float8::text,"
                         " coalesce(no_reff_disc, '') from order_sales_d where no_reg_os = $1::numeric and kd_item = $2",
                         {note->qBMaster->text("NO_REG_OS"), item});
        ASSERT_EQ(line.rows(), 1);
        EXPECT_EQ(line.text(0, 2), discount);
        if (QString(item) == "41001") {
            EXPECT_EQ(line.text(0, 0), "12000");  // from the price list
            // 10 pieces at 12000 each.
            EXPECT_EQ(line.text(0, 1), "120000");
            // 120000 - 12000 = 108000.
            EXPECT_EQ(line.text(0, 3), "108000"); // less the programme's 10 %
            EXPECT_EQ(line.text(0, 4), programme);
        } else {
            EXPECT_EQ(line.text(0, 0), "0"); // no price row for the trousers
            EXPECT_EQ(line.text(0, 4), "");  // nor a programme
        }
    }
    EXPECT_EQ(dialogs->messages(), QStringList());
}

} // namespace
} // namespace kalvora::test
