// A purchase order and a local receipt are kept in the company's currency from the start, and a
// receipt takes its order's currency with the order's lines.
#include "RoadFixture.h"

namespace kalvora::test {
namespace {

class DocumentCurrency : public RoadTest {};

TEST_F(DocumentCurrency, NewDocumentsTakeTheCompanysAndAddTakesTheOrders) {
    auto *po = openMenu<purchasing::TPOFrm>("PO1");
    ASSERT_NE(po, nullptr);
    newDocument(po);
    EXPECT_EQ(po->wwDBLookupCombo1->currentText(), "IDR");
    clickButton(po->dbNavigator->button(ui::DBNavigator::Cancel));

    // An order kept in dollars.
    const QString order = orderMaterial("01", "KAIN OXFORD 40S 58\"", "50", "2", "USD");
    ASSERT_FALSE(order.isEmpty());
    auto *lpb = openMenu<purchasing::TPembelianFrm>("Faktur1");
    ASSERT_NE(lpb, nullptr);
    newDocument(lpb);
    EXPECT_EQ(lpb->wwDBLookupCombo1->currentText(), "IDR");
    typeInto(lpb->lineImport->dbeSource, order);
    clickButton(lpb->lineImport->BitBtn2);
    EXPECT_EQ(column(lpb->dbGridD, "QTY_D"), QStringList({"50"}));
    EXPECT_EQ(lpb->wwDBLookupCombo1->currentText(), "USD");
    EXPECT_EQ(messages(), QStringList());
}

} // namespace
} // namespace kalvora::test
