// The free-goods window: the server's free goods of the note shown, one window per form.
#include "OrderSalesFixture.h"

#include "sales/OrderSalesHadiahFrm.h"

#include <QCheckBox>

namespace kalvora::test {
namespace {

using sales::TOrderSalesFrm;
using sales::TOrderSalesHadiahFrm;

class OrderSalesHadiahTest : public OrderSalesFixture {
protected:
    void gift(const QString &key, const QString &item) {
        admin().exec("insert into order_sales_d_hadiah (no_reg_os, kd_item, keterangan, qty_d, no_reff_disc)"
                     " values ($1::numeric, $2, 'KAOS POLO CVC BORDIR - M', 1, 'HADIAH-1226')",
                     {key, item});
    }
};

TEST_F(OrderSalesHadiahTest, WindowShowsTheNotesFreeGoodsAndBelongsToItsForm) {
    const QString key = note();
    gift(key, "10000404");
    TOrderSalesFrm *f = openForm();
    showDocument(f, key);
    f->CheckBox1->click();
    QPointer<TOrderSalesHadiahFrm> window = f->OrderSalesHadiahFrm;
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->dbGridD2->dataSource(), f->qBDetail2);
    EXPECT_EQ(column(window->dbGridD2, "KD_ITEM"), QStringList{"10000404"});

    // While the box is ticked every footer run reads the free goods again.
    gift(key, "10000405");
    f->dbGridDUpdateFooter();
    EXPECT_EQ(column(window->dbGridD2, "KD_ITEM"), (QStringList{"10000404", "10000405"}));

    // Another form's window lives and dies on its own.
    auto *other = new TOrderSalesFrm;
    other->CheckBox1->click();
    QPointer<TOrderSalesHadiahFrm> otherWindow = other->OrderSalesHadiahFrm;
    ASSERT_NE(otherWindow, nullptr);
    EXPECT_NE(otherWindow, window);
    otherWindow->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(otherWindow, nullptr);
    EXPECT_EQ(other->OrderSalesHadiahFrm, nullptr);
    EXPECT_EQ(f->OrderSalesHadiahFrm, window);
    EXPECT_TRUE(window->isVisible());
    delete other;
    EXPECT_TRUE(window->isVisible());

    // Unticked the window hides; ticked again after it was closed, a new one shows.
    f->CheckBox1->click();
    EXPECT_FALSE(window->isVisible());
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window, nullptr);
    f->CheckBox1->click();
    ASSERT_NE(f->OrderSalesHadiahFrm, nullptr);
    EXPECT_TRUE(f->OrderSalesHadiahFrm->isVisible());

    // Closing the form closes its window.
    window = f->OrderSalesHadiahFrm;
    closeForm(f);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(messages(), "");
}

} // namespace
} // namespace kalvora::test
