// The stock-info and journal tabs beside the delivery note.
#include "OrderSalesFixture.h"

#include "app/DMFrm.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Lookup.h"

#include <QPushButton>

namespace kalvora::test {
namespace {

using sales::TOrderSalesFrm;

class OrderSalesTabsTest : public OrderSalesFixture {};

TEST_F(OrderSalesTabsTest, StockCountsEveryMovementUpToTheEndOfTheChosenDay) {
    admin().exec(
        "insert into daftar_item (kd_item, nama_item, kd_kel, sat_d, rd) values"
        " ('B01', 'CELANA CHINO KHAKI', '40', 'PCS', 1), ('B02', 'CELANA CHINO NAVY', '40', 'PCS', 1)");
    // (location, depot, moment, quantity): the day's first and last second count, the next midnight,
    // other locations and other depots do not.
    admin().exec(
        "insert into kartu_stok_sales (sumber, no_reg_bukti, tgl, kd_depo, kd_lokasi, kd_item, qty_x,"
        " qty_y) select 'uji', 0, v.tgl::timestamp, v.depo, v.lokasi, 'B01', v.qty, v.qty / 12"
        " from (values ('1', '01', '2026-12-01 08:00:00', 40), ('1', '01', '2026-12-10 00:00:00', -5),"
        " ('1', '01', '2026-12-10 23:59:59', -7), ('1', '01', '2026-12-11 00:00:00', -100),"
        " ('2', '01', '2026-12-05 10:00:00', 50), ('1', '02', '2026-12-05 10:00:00', 70))"
        " as v(lokasi, depo, tgl, qty)");
    const QString key = note();
    TOrderSalesFrm *f = openForm();
    showDocument(f, key);
    ASSERT_TRUE(app::DMFrm->qLokasi.locate("KD_LOKASI", "1"));
    f->PageControl2->setCurrentWidget(f->tsInputD2);
    ASSERT_TRUE(f->qStokSales->isOpen()) << messages().toStdString();
    EXPECT_EQ(f->dtTGL->date(), app::DMFrm->qDateTime.value("VTGL_BUKTI").toDate());

    f->dtTGL->setDateTime(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    f->Button1->click();
    ASSERT_TRUE(f->qStokSales->locate("KD_ITEM", "B01"));
    EXPECT_EQ(f->qStokSales->text("QTY_D"), "28");
    EXPECT_EQ(f->qStokSales->text("QTY_X"), "28");
    // An item without movements is listed with nothing in stock.
    ASSERT_TRUE(f->qStokSales->locate("KD_ITEM", "B02"));
    EXPECT_EQ(f->qStokSales->text("QTY_D"), "0");
    EXPECT_EQ(f->pLeft2->text(), QString::number(f->qStokSales->recordCount()));

    // Another location counts from the next "&Ok" on.
    ASSERT_TRUE(app::DMFrm->qLokasi.locate("KD_LOKASI", "2"));
    f->Button1->click();
    ASSERT_TRUE(f->qStokSales->locate("KD_ITEM", "B01"));
    EXPECT_EQ(f->qStokSales->text("QTY_D"), "50");
    EXPECT_EQ(messages(), "");
}

TEST_F(OrderSalesTabsTest, JournalOfAPostedNoteIsBalanced) {
    const QString key = note();
    admin().exec(
        "insert into order_sales_d (no_reg_os, tgl, id_outlet, kd_depo, kd_lokasi, kd_item, sat_d, ra, rt,"
        " rd, bkp, ppn, qty_d, hrg_d, mode_calc) select no_reg_os, tgl, id_outlet, kd_depo, kd_lokasi,"
        " 'X01', 'PCS', 0, 0, 1, '1', 'EXC', 10, 15000, '1' from order_sales where no_reg_os = $1::numeric",
        {key});
    const QString open = note();
    admin().exec("update order_sales set ispost = '1' where no_reg_os = $1::numeric", {key});
    TOrderSalesFrm *f = openForm();
    showDocument(f, key);
    f->PageControl2->setCurrentWidget(f->tsInputDJurnal);
    ASSERT_EQ(f->qJurnal->recordCount(), 3) << messages().toStdString();
    EXPECT_EQ(f->dbGridJurnal->footerText("DEBET"), "165.000,00");
    EXPECT_EQ(f->dbGridJurnal->footerText("KREDIT"), "165.000,00");
    // Ordered by credit: the receivable first.
    ASSERT_TRUE(f->qJurnal->first());
    EXPECT_EQ(f->qJurnal->text("KD_PERK"), "1122");

    // The journal follows the document shown; an open note has none.
    showDocument(f, open);
    EXPECT_TRUE(f->qJurnal->isEmpty());
    EXPECT_EQ(f->dbGridJurnal->footerText("DEBET"), "-");
    EXPECT_EQ(f->dbGridJurnal->footerText("KREDIT"), "-");
    EXPECT_EQ(messages(), "");
}

} // namespace
} // namespace kalvora::test
