// What the delivery note adds to the template's save rules: the amount due at every header save and
// the customer as every line's principal.
#include "app/templates/BrowseFixture.h"
#include "sales/OrderSalesFrm.h"

#include <QFocusEvent>

namespace kalvora::test {
namespace {

class OrderSalesTest : public BrowseTest {};

TEST_F(OrderSalesTest, HeaderAndLineSaveRules) {
    const QString key =
        admin()
            .exec(
                "insert into order_sales (kd_form, tgl, kd_depo, id_outlet, tipe_harga, nilai_faktur, bayar)"
                " values ('180', timestamp '2017-10-15', '01', 'OT01', 'H02', 1000, 250)"
                " returning no_reg_os")
            .text(0, 0);
    auto *f = open<sales::TOrderSalesFrm>("OrderSales1");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->qB1->locate("NO_REG_OS", key));
    f->PageControl1->setCurrentWidget(f->tsInput);

    f->qBMaster->setValue("KETERANGAN", "kirim pagi");
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(f->dbGridD, &in);
    ASSERT_EQ(f->qBMaster->state(), db::Dataset::State::Browse)
        << dialogs->messages().join("|").toStdString();
    EXPECT_EQ(
        admin()
            .exec("select nilai_tagihan::text, mode_input from order_sales where no_reg_os = $1::numeric",
                  {key})
            .text(0, 0),
        "750");

    ASSERT_TRUE(f->qBDetail->append());
    EXPECT_EQ(f->qBDetail->text("ID_OUTLET"), "OT01");
    f->qBDetail->setValue("KD_ITEM", "ITEM");
    f->qBDetail->setValue("ID_PRINSIPAL", "PR01");
    f->qBDetail->setValue("DISC_TPR_MIX_RP", 99);
    ASSERT_TRUE(f->qBDetail->post()) << dialogs->messages().join("|").toStdString();
    const db::Result line =
        admin().exec("select id_prinsipal, tipe_harga, mode_calc, disc_tpr_mix_rp::text from order_sales_d"
                     " where no_reg_os = $1::numeric",
                     {key});
    EXPECT_EQ(line.text(0, 0), "OT01");
    EXPECT_EQ(line.text(0, 1), "H02");
    EXPECT_EQ(line.text(0, 2), "1");
    EXPECT_EQ(line.text(0, 3), "0");
}

} // namespace
} // namespace kalvora::test
