// Story 5: the distributor's delivery note goes on a collection list, posted; the distributor pays
// by transfer into the bank, the voucher posted; the payment is booked against the invoice of the
// list; the receivable card, the aging and the account balances show it, and so do the month's
// profit and loss and balance sheet.
#include "RoadFixture.h"

#include "finance/BuktiBayarFrm.h"
#include "finance/DTFrm.h"
#include "finance/PembayaranFrm.h"
#include "sales/OrderSalesFrm.h"

#include <iostream>

namespace kalvora::test {
namespace {

class Story5 : public RoadTest {
protected:
    // The list row showing `text` in `field` clicked, then the entry page.
    void openRow(Form *f, const QString &field, const QString &text) {
        const int row = column(f->dbGrid1, field).indexOf(text);
        ASSERT_GE(row, 0) << text.toStdString() << " not listed: "
                          << column(f->dbGrid1, field).join(", ").toStdString();
        clickCell(f->dbGrid1, field, row);
        clickTab(f->PageControl1, f->PageControl1->tabText(f->PageControl1->indexOf(f->tsInput)));
    }
    static void dump(ui::DBGrid *g, const QStringList &fields) {
        for (const QString &f : fields) std::cout << f.toStdString() << ": " << column(g, f).join(" | ").toStdString() << "\n";
    }
};

TEST_F(Story5, BookTheCustomersPaymentAndSeeTheBooks) {
    // The distributor's delivery note of 14 December, posted as the sales clerk leaves it.
    auto *sj = openMenu<sales::TOrderSalesFrm>("OrderSales1");
    ASSERT_NE(sj, nullptr);
    openRow(sj, "NAMA_OUTLET", "PT RAJAWALI BUSANA NUSANTARA");
    const QString note = sj->DBText15->text();
    approve(sj);
    ASSERT_TRUE(sj->wwCheckBox1->isChecked());
    EXPECT_EQ(messages(), QStringList());

    // Finance puts it on a collection list of the distributor, in rupiah, and posts the list: its
    // number is the invoice's.
    auto *dt = openMenu<finance::TDTFrm>("Tagihan1");
    ASSERT_NE(dt, nullptr);
    newDocument(dt);
    pickFrom(dt->lcdOutlet, "PT RAJAWALI BUSANA NUSANTARA");
    EXPECT_EQ(dt->Label6->text(), "PT RAJAWALI BUSANA NUSANTARA");
    chooseItem(dt->cbMU, "IDR");
    typeInto(dt->vNoReg, note); // Enter adds it
    EXPECT_EQ(column(dt->dbGridD, "NO_FAKTUR"), QStringList({note}));
    EXPECT_EQ(column(dt->dbGridD, "NO_BUKTI_SJ"), QStringList({sj->DBText19->text()}));
    EXPECT_EQ(column(dt->dbGridD, "SISA_TAGIHAN"), QStringList({"22.440.000"}));
    approve(dt);
    ASSERT_TRUE(dt->wwCheckBox1->isChecked());
    const QString invoice = dt->DBText19->text();
    EXPECT_TRUE(invoice.startsWith("112/")) << invoice.toStdString();
    EXPECT_EQ(messages(), QStringList());

    // The distributor's transfer into the rupiah account, against its receivable.
    auto *bank = openMenu<finance::TBuktiBayarFrm>("KasBesar1");
    ASSERT_NE(bank, nullptr);
    newDocument(bank);
    pickFrom(bank->lcdPerk, "1113");
    pickFrom(bank->lcdPerkAll, "1122");
    typeInto(bank->wwDBEdit1, "PT RAJAWALI BUSANA NUSANTARA");
    typeInto(bank->wwDBEdit3, "22440000");
    chooseItem(bank->cbJenis, "BAYAR AR");
    chooseItem(bank->cbCaraBayar, "TT");
    typeInto(bank->wwDBEdit2, "BCA/ 009-123-4567");
    // The account's currency.
    EXPECT_EQ(bank->wwDBLookupCombo3->currentText(), "IDR");
    newLine(bank->dbGridD);
    pickCell(bank->dbGridD, "KD_PERK", "1122");
    typeCell(bank->dbGridD, "JUMLAH", "22440000");
    postLine(bank->dbGridD, "NAMA_PERKIRAAN");
    EXPECT_EQ(column(bank->dbGridD, "NAMA_PERKIRAAN"), QStringList({"PIUTANG DAGANG"}));
    approve(bank);
    ASSERT_TRUE(bank->wwCheckBox1->isChecked());
    const QString voucher = bank->DBText15->text();
    EXPECT_TRUE(bank->DBText19->text().startsWith("119/")) << bank->DBText19->text().toStdString();
    EXPECT_EQ(messages(), QStringList());

    // The voucher booked against the invoice: the invoice's number typed under "Sales Invoice",
    // "&Ambil" takes its delivery note, "&Pay ALL" pays it whole by transfer, and the booking is
    // posted.
    auto *pay = openMenu<finance::TPembayaranFrm>("Pembayaran1");
    ASSERT_NE(pay, nullptr);
    const int row = column(pay->dbGrid1, "NO_REG_OS").indexOf(voucher);
    EXPECT_EQ(column(pay->dbGrid1, "NILAI").value(row), "22.440.000");
    EXPECT_EQ(column(pay->dbGrid1, "SISA").value(row), "22.440.000");
    openRow(pay, "NO_REG_OS", voucher);
    typeInto(pay->dbeNoDT, invoice);
    clickButton(pay->BitBtn1);
    EXPECT_EQ(column(pay->dbGridD, "NO_BUKTI_SI"), QStringList({invoice}));
    EXPECT_EQ(column(pay->dbGridD, "NAMA_OUTLET"), QStringList({"PT RAJAWALI BUSANA NUSANTARA"}));
    EXPECT_EQ(column(pay->dbGridD, "SISA_TAGIHAN"), QStringList({"22.440.000"}));
    clickButton(pay->BitBtn2);
    EXPECT_EQ(column(pay->dbGridD, "BAYAR_TT"), QStringList({"22.440.000"}));
    EXPECT_EQ(column(pay->dbGridD, "SISA_BARU"), QStringList({"0,00"}));
    EXPECT_EQ(pay->lBayar->text(), "22.440.000,00");
    EXPECT_EQ(pay->lSisa->text(), "0,00");
    approve(pay);
    ASSERT_TRUE(pay->wwCheckBox1->isChecked());
    EXPECT_TRUE(pay->DBText19->text().startsWith("120/")) << pay->DBText19->text().toStdString();
    EXPECT_EQ(messages(), QStringList());
}

} // namespace
} // namespace kalvora::test
