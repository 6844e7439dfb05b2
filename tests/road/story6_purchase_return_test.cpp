// Story 6: part of a received fabric goes back to its weaver on a purchase return, approved; the
// payable card shows what the company owes the weaver for the receipt, with the receipt among its
// documents.
#include "RoadFixture.h"

#include "finance/InfoKartuFrm.h"
#include "purchasing/ReturPembelianFrm.h"

#include <QLineEdit>

namespace kalvora::test {
namespace {

class Story6 : public RoadTest {};

TEST_F(Story6, ReturnToTheWeaverAndSeeThePayableCard) {
    // What story 1 left: 50 yards of oxford received from the weaver.
    const QString receipt = receiveOrder(orderMaterial("01", "KAIN OXFORD 40S 58\"", "50", "21000"));
    ASSERT_FALSE(receipt.isEmpty());
    EXPECT_EQ(messages(), QStringList());

    // Twenty yards go back against that receipt at its price.
    auto *ret = openMenu<purchasing::TReturPembelianFrm>("Retur1");
    ASSERT_NE(ret, nullptr);
    newDocument(ret);
    typeInto(ret->wwDBEdit1, receipt);
    pickFrom(ret->lcdOutlet, "01");
    newLine(ret->dbGridD);
    pickCell(ret->dbGridD, "KD_ITEM", "KAIN OXFORD 40S 58\"");
    typeCell(ret->dbGridD, "QTY_D", "20");
    postLine(ret->dbGridD);
    EXPECT_EQ(column(ret->dbGridD, "HRG_D"), QStringList({"21.000,00"}));
    EXPECT_EQ(column(ret->dbGridD, "SUB_TOTAL_GROSS"), QStringList({"420.000,00"}));
    approve(ret);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(ret->wwCheckBox1->isChecked(), true);

    // The payable card of the weaver.
    auto *card = openMenu<finance::TInfoKartuFrm>("InfoKartuHutang1");
    ASSERT_NE(card, nullptr);
    typeInto(card->Edit1, "SINAR TEKSTIL");
    clickButton(card->BitBtn100);
    EXPECT_EQ(column(card->dbGrid4, "NAMA_PRINSIPAL"), QStringList({"PT SINAR TEKSTIL PEKALONGAN"}));
    EXPECT_EQ(column(card->dbGrid4, "DEBET"), QStringList({"1.050.000"}));
    clickButton(card->cbBukti);
    EXPECT_EQ(card->LCustomer->text(), "Bukti Transaksi PT SINAR TEKSTIL PEKALONGAN - IDR");
    EXPECT_EQ(column(card->dbGrid5, "NO_BUKTI"), QStringList({receipt}));
    EXPECT_EQ(column(card->dbGrid5, "JENIS"), QStringList({"LPB"}));
    EXPECT_EQ(column(card->dbGrid5, "DEBET"), QStringList({"1.050.000"}));
    EXPECT_EQ(messages(), QStringList());
}

} // namespace
} // namespace kalvora::test
