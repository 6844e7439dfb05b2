// Story 5: the distributor's delivery note goes on a collection list, posted; the distributor pays
// by transfer into the bank, the voucher posted; the payment is booked against the invoice of the
// list; the receivable card, the aging and the account balances show it, and so do the month's
// profit and loss and balance sheet.
#include "RoadFixture.h"

#include "finance/BuktiBayarFrm.h"
#include "finance/DTFrm.h"
#include "finance/InfoKartuFrm.h"
#include "finance/LapLRFrm.h"
#include "finance/NeracaFrm.h"
#include "finance/SaldoRekeningFrm.h"
#include "finance/UmurFrm.h"
#include "finance/PembayaranFrm.h"
#include "sales/OrderSalesFrm.h"

#include <QRadioButton>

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
    typeDate(bank->VTgl, QDate(2026, 12, 18));
    EXPECT_EQ(bank->VTgl->date(), QDate(2026, 12, 18));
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
    // Vouchers are made on the bank form only.
    clickButton(pay->dbNavigator->button(ui::DBNavigator::Insert));
    EXPECT_EQ(messages(), QStringList({"Maaf, anda tidak berhak TAMBAH data disini!"}));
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


    // The receivable card of December: the distributor's invoice and its payment, nothing owed.
    const QDate first(2026, 12, 1), last(2026, 12, 31);
    auto *card = openMenu<finance::TInfoKartuFrm>("InfoKartuPiutang1");
    ASSERT_NE(card, nullptr);
    typeDate(card->VTglAwal, first);
    EXPECT_EQ(card->vTglAkhir->date(), last);
    typeInto(card->Edit1, "RAJAWALI");
    clickButton(card->BitBtn100);
    EXPECT_EQ(rows(card->dbGrid4, {"NAMA_OUTLET", "AWAL", "DEBET", "KREDIT", "AKHIR"}),
              QStringList({"PT RAJAWALI BUSANA NUSANTARA | - | 22.440.000 | 22.440.000 | -"}));
    clickButton(card->cbBukti);
    EXPECT_EQ(card->LCustomer->text(), "Bukti Transaksi PT RAJAWALI BUSANA NUSANTARA - IDR");
    EXPECT_EQ(rows(card->dbGrid5, {"NO_BUKTI", "JENIS", "DEBET", "KREDIT"}),
              QStringList({note + " | SURAT JALAN | 22.440.000 | -", voucher + " | PEMBAYARAN | - | 22.440.000"}));
    EXPECT_EQ(messages(), QStringList());

    // The aging at the month's end: the distributor owes nothing; the export buyer still owes its
    // invoice less its return.
    auto *aging = openMenu<finance::TUmurFrm>("InfoUmurPiutang1");
    ASSERT_NE(aging, nullptr);
    typeDate(aging->wwDBDateTimePicker3, last);
    clickButton(aging->BitBtn2);
    EXPECT_EQ(rows(aging->dbGrid2, {"NAMA_OUTLET", "MU", "SISA_TAGIHAN", "TOTAL"}),
              QStringList({"NORDWIND APPAREL GMBH | USD | 3.416 | 3.416"}));
    EXPECT_EQ(messages(), QStringList());

    // The account balances of December: the transfer came into the bank, which opened the month with
    // the quarter's opening balance, paid the mill and cleared a shop's giro, and left the receivable.
    auto *saldo = openMenu<finance::TSaldoRekeningFrm>("RekeningSaldo1");
    ASSERT_NE(saldo, nullptr);
    filterPeriod(saldo, first, last);
    const QStringList balance = {"KD_PERK", "AWAL", "DEBET", "KREDIT", "AKHIR"};
    EXPECT_EQ(rowOf(saldo->dbGrid1, balance, "1113"), "1113 | 600.000.000 | 47.433.500 | 94.050.000 | 553.383.500");
    // The month's invoices in, the payments and the export buyer's return out.
    EXPECT_EQ(rowOf(saldo->dbGrid1, balance, "1122"), "1122 | - | 87.118.000 | 34.170.000 | 52.948.000");
    EXPECT_EQ(rowOf(saldo->dbGrid1, balance, "42"), "42 | - | - | 29.880.000 | (29.880.000)");
    EXPECT_EQ(messages(), QStringList());

    // The month closed and its profit and loss: the sales of the month and the office's expenses and the
    // giro's clearing charge, the payment no income.
    auto *pl = openMenu<finance::TLapLRFrm>("LabaRugi1");
    ASSERT_NE(pl, nullptr);
    chooseItem(pl->cbxThn, "2026");
    chooseItem(pl->cbxBln, "DES");
    dialogs->questionAnswers = {true};
    clickButton(pl->BitBtn100);
    EXPECT_EQ(messages(), QStringList({"Jika klik YES, maka akan dilakukan hitung ulang saldo !"}));
    EXPECT_EQ(rowOf(pl->wwDBGrid2, {"KD_PERK", "B12", "B13"}, "1113"), "1113 | (46.616.500) | 553.383.500");
    clickTab(pl->PageControl1, "PL This Year");
    EXPECT_EQ(pl->lPeriode->text(), "Periode : DES 2026");
    EXPECT_EQ(rows(pl->wwDBGrid1, {"KETERANGAN", "MUTASI", "B2D01"}),
              QStringList({"PENDAPATAN | 82.828.000 | 82.828.000", "HARGA POKOK PENJUALAN | - | -",
                           "** LABA KOTOR | 82.828.000 | 82.828.000", "BIAYA OPERASIONAL | (1.271.500) | (1.271.500)",
                           "PENDAPATAN/ BIAYA LAIN-LAIN | - | -",
                           "** LABA (RUGI) BERSIH | 81.556.500 | 81.556.500"}));
    EXPECT_EQ(messages(), QStringList());

    // The balance sheet: the money in cash and bank, the receivable down by the payment, the quarter's
    // materials in stock and owed, a shop's down payment held, the paid-in capital, both sides equal.
    auto *sheet = openMenu<finance::TNeracaFrm>("Neraca1");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(rows(sheet->dbGrid2, {"AKTIVA", "AKHIR", "PASIVA", "AKHIR2"}),
              QStringList({"KAS DAN BANK | 592.546.500,00 | HUTANG | 386.781.200,00",
                           "PIUTANG | 52.948.000,00 | MODAL | 630.000.000,00",
                           "PERSEDIAAN | 452.843.200,00 | LABA TAHUN LALU | 0,00",
                           "AKTIVA LAIN | 0,00 | LABA TAHUN BERJALAN | 81.556.500,00",
                           "** TOTAL AKTIVA | 1.098.337.700,00 | ** TOTAL PASIVA | 1.098.337.700,00"}));
    EXPECT_EQ(messages(), QStringList());
}

// The export buyer pays its dollar invoice, less the return it made, into the dollar account: the
// card in dollars shows it settled, and the ledger books the dollars in rupiah at the rate the
// invoice was booked at, so the receivable of the invoice is gone from the accounts too.
TEST_F(Story5, TheExportBuyerPaysInDollars) {
    auto *sj = openMenu<sales::TOrderSalesFrm>("OrderSales1");
    ASSERT_NE(sj, nullptr);
    openRow(sj, "NAMA_OUTLET", "NORDWIND APPAREL GMBH");
    const QString note = sj->DBText15->text();

    auto *dt = openMenu<finance::TDTFrm>("Tagihan1");
    ASSERT_NE(dt, nullptr);
    newDocument(dt);
    pickFrom(dt->lcdOutlet, "NORDWIND APPAREL GMBH");
    chooseItem(dt->cbMU, "USD");
    typeInto(dt->vNoReg, note);
    EXPECT_EQ(rows(dt->dbGridD, {"NO_FAKTUR", "NILAI_TAGIHAN"}), QStringList({note + " | 3.500"}));
    approve(dt);
    ASSERT_TRUE(dt->wwCheckBox1->isChecked());
    const QString invoice = dt->DBText19->text();
    EXPECT_EQ(messages(), QStringList());

    auto *bank = openMenu<finance::TBuktiBayarFrm>("KasBesar1");
    ASSERT_NE(bank, nullptr);
    newDocument(bank);
    typeDate(bank->VTgl, QDate(2026, 12, 18));
    pickFrom(bank->lcdPerk, "1114");
    // The dollar account keeps dollars.
    EXPECT_EQ(bank->wwDBLookupCombo3->currentText(), "USD");
    pickFrom(bank->lcdPerkAll, "1122");
    typeInto(bank->wwDBEdit1, "NORDWIND APPAREL GMBH");
    typeInto(bank->wwDBEdit3, "3416");
    chooseItem(bank->cbJenis, "BAYAR AR");
    chooseItem(bank->cbCaraBayar, "TT");
    typeInto(bank->wwDBEdit2, "MANDIRI/ 135-00-9876543-2");
    newLine(bank->dbGridD);
    pickCell(bank->dbGridD, "KD_PERK", "1122");
    typeCell(bank->dbGridD, "JUMLAH", "3416");
    postLine(bank->dbGridD, "NAMA_PERKIRAAN");
    approve(bank);
    ASSERT_TRUE(bank->wwCheckBox1->isChecked());
    const QString voucher = bank->DBText15->text();
    // The dollar's rate beside the currency.
    EXPECT_EQ(bank->findChild<ui::DBLabel *>("DBTextKURS")->text(), "15.500");
    EXPECT_EQ(messages(), QStringList());

    // "&Pay ALL" pays what the invoice still owes once its return was set against it.
    auto *pay = openMenu<finance::TPembayaranFrm>("Pembayaran1");
    ASSERT_NE(pay, nullptr);
    openRow(pay, "NO_REG_OS", voucher);
    typeInto(pay->dbeNoDT, invoice);
    clickButton(pay->BitBtn1);
    clickButton(pay->BitBtn2);
    EXPECT_EQ(rows(pay->dbGridD, {"NO_BUKTI_SI", "SISA_TAGIHAN", "BAYAR_TT", "SISA_BARU"}),
              QStringList({invoice + " | 3.416 | 3.416 | 0,00"}));
    approve(pay);
    ASSERT_TRUE(pay->wwCheckBox1->isChecked());
    EXPECT_EQ(messages(), QStringList());

    // The dollar card of December: invoiced, returned and paid, nothing owed.
    auto *card = openMenu<finance::TInfoKartuFrm>("InfoKartuPiutang1");
    ASSERT_NE(card, nullptr);
    typeDate(card->VTglAwal, QDate(2026, 12, 1));
    clickButton(card->rbUSD);
    typeInto(card->Edit1, "NORDWIND");
    clickButton(card->BitBtn100);
    EXPECT_EQ(rows(card->dbGrid4, {"NAMA_OUTLET", "AWAL", "DEBET", "KREDIT", "AKHIR"}),
              QStringList({"NORDWIND APPAREL GMBH | - | 3.500 | 3.500 | -"}));

    // The accounts in rupiah at 15,500: the invoice's receivable in, the return and the transfer out
    // (beside the shop's invoice of the month and its cash).
    auto *saldo = openMenu<finance::TSaldoRekeningFrm>("RekeningSaldo1");
    ASSERT_NE(saldo, nullptr);
    filterPeriod(saldo, QDate(2026, 12, 1), QDate(2026, 12, 31));
    const QStringList balance = {"KD_PERK", "AWAL", "DEBET", "KREDIT", "AKHIR"};
    EXPECT_EQ(rowOf(saldo->dbGrid1, balance, "1114"), "1114 | - | 52.948.000 | - | 52.948.000");
    EXPECT_EQ(rowOf(saldo->dbGrid1, balance, "1122"), "1122 | - | 64.678.000 | 64.678.000 | -");
    EXPECT_EQ(messages(), QStringList());
}

} // namespace
} // namespace kalvora::test
