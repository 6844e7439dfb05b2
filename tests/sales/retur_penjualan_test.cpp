// The sales return: its list and status choice, what settlements used of it, the header's salesman and
// outlet with its open receivable, the lines with their item, quantities and discounts, the header
// totals, the copy from an invoice, posting with its journal and stock, unposting, sums per currency,
// the stock tab and the serial switch.
#include "ReturPenjualanFixture.h"
#include "finance/FinanceFixture.h"

#include "app/templates/JournalTab.h"
#include "app/templates/StockInfoTab.h"
#include "app/templates/TransaksiImport.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Lookup.h"
#include "sales/SalesLines.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QTest>
#include <functional>

namespace kalvora::test {
namespace {

using sales::TReturPenjualanFrm;

// Works the sales return form against database rows: invoices, vouchers and returns are put in
// place first, then the form is opened and driven through its buttons, editors and datasets.
// Outcomes are read both from what the form shows and, through the admin connection, from the
// tables, with the return's key tying the two sides together. Dialog texts pile up in a shared
// list, so an empty list at the end covers all steps since it was last cleared, and it has to be
// cleared before the text of a later step is compared. The list on screen changes only when it is
// refreshed.
class ReturPenjualanTest : public ReturPenjualanFixture {
protected:
    // Amounts are compared as decimals and not as text, so an expectation does not depend on how a
    // field or column writes its number.
    static db::Decimal number(const QString &text) { return db::Decimal::fromString(text); }
    // Sums the pieces on the stock card that this return booked. Without rows sum() gives null,
    // and coalesce turns that into 0, so the result is still a number after unposting. The filter
    // on sumber keeps out movements of other origin.
    db::Decimal stock(const QString &key) {
        return number(admin()
                          .exec("select coalesce(sum(qty_x), 0)::text from kartu_stok_sales"
                                " where sumber = 'retur_penjualan' and no_reg_bukti = $1::numeric",
                                {key})
                          .text(0, 0));
    }
    // Counts journal rows and says nothing about their amounts. The source is part of the filter,
    // so rows another kind of document booked under the same number are not counted.
    int journalLines(const QString &key) {
        return admin()
            .exec("select count(*) from jurnal where sumber = 'retur_penjualan' and no_reg_os = $1::numeric", {key})
            .text(0, 0)
            .toInt();
    }
};

TEST_F(ReturPenjualanTest, StatusChoiceTakesEffectAtTheNextOpeningWithItsFooter) {
    // The invoice exists only so that one return can refer to it; the status choice separates
    // returns by that reference.
    const QString sale = invoice("C0001", {{"R01", 10, 10000}});
    const QString referring = stored("C0001", {{"R01", 2, 10000}}, "2026-12-10", sale);
    const QString plain = stored("C0500", {{"R01", 3, 10000}});
    TReturPenjualanFrm *f = openForm();
    ASSERT_TRUE(f->rgStatusButtons->button(2)->isChecked()); // "3. All" when the form opens
    EXPECT_EQ(f->rgStatusButtons->button(2)->text(), "3. All");
    // Choice 0 lists returns that name an invoice, 1 those that name none, 2 both. With 10% VAT
    // the referring return is 2 x 10.000 + 2.000 = 22.000 and the plain one 3 x 10.000 + 3.000 =
    // 33.000, together 55.000.
    const struct {
        int choice;
        QStringList keys;
        QString footer;
    } cases[] = {{0, {referring}, "22.000"}, {1, {plain}, "33.000"}, {2, {referring, plain}, "55.000"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.choice);
        f->rgStatusButtons->button(c.choice)->click();
        f->tbRefresh->click();
        QStringList keys = column(f->dbGrid1, "NO_REG_OS");
        // Both key lists are sorted, so the order of the rows in the grid is left open here.
        keys.sort();
        QStringList want = c.keys;
        want.sort();
        EXPECT_EQ(keys, want);
        EXPECT_EQ(f->pLeft2->text(), QString::number(c.keys.size()));
        EXPECT_EQ(f->dbGrid1->footerText("NILAI_TAGIHAN"), c.footer);
        // No voucher has used these returns, so what is left equals the full amount.
        EXPECT_EQ(f->dbGrid1->footerText("SISA"), c.footer);
    }
    // A new choice alone leaves the list as it was.
    f->rgStatusButtons->button(0)->click();
    // The last refresh ran under choice 2, so both returns must still be listed although button 0
    // is now the checked one.
    EXPECT_EQ(column(f->dbGrid1, "NO_REG_OS").size(), 2);
    EXPECT_EQ(messages(), "");
}

TEST_F(ReturPenjualanTest, UsedAndLeftFollowBookedSettlements) {
    // Worth 330.000 with VAT, more than the 200.000 that the vouchers below put against it in
    // total.
    const QString sale = invoice("C0001", {{"R01", 30, 10000}});
    const QString key = stored("C0001", {{"R01", 10, 10000}}); // 110.000 to settle
    // Only a posted return has an amount a settlement may use.
    admin().exec("update retur_penjualan set ispost = '1' where no_reg_os = $1::numeric", {key});
    TReturPenjualanFrm *f = openForm();
    // The steps build on each other and their order matters, since each voucher stays in place for
    // the next step. 30.000 booked leaves 80.000; the unbooked 50.000 and the cash line, which
    // names no return, change nothing; the last 80.000 brings the used amount to 110.000 and the
    // rest to zero, which the grid shows as "-".
    const struct {
        const char *step;
        std::function<void()> settle;
        const char *used, *left;
    } cases[] = {
        {"none yet", [] {}, "-", "110.000"},
        {"booked", [&] { voucher(true, {{sale, key, 30000}}); }, "30.000", "80.000"},
        {"not booked yet", [&] { voucher(false, {{sale, key, 50000}}); }, "30.000", "80.000"},
        {"a cash line beside it", [&] { voucher(true, {{sale, "", 40000}}); }, "30.000", "80.000"},
        {"the rest", [&] { voucher(true, {{sale, key, 80000}}); }, "110.000", "-"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.step);
        // The voucher is written behind the form's back, so the refresh has to follow it for the
        // new amounts to show.
        c.settle();
        f->tbRefresh->click();
        // Stops here unless exactly this return is listed: the single-value comparisons below, and
        // footers equal to the row's own amounts, hold only for one row.
        ASSERT_EQ(column(f->dbGrid1, "NO_REG_OS"), QStringList{key});
        EXPECT_EQ(column(f->dbGrid1, "TERPAKAI"), QStringList{c.used});
        EXPECT_EQ(column(f->dbGrid1, "SISA"), QStringList{c.left});
        EXPECT_EQ(f->dbGrid1->footerText("TERPAKAI"), c.used);
        EXPECT_EQ(f->dbGrid1->footerText("SISA"), c.left);
    }
    EXPECT_EQ(messages(), "");
}

TEST_F(ReturPenjualanTest, OutstandingIsTheOutletsOpenInvoicesLessBookedPayments) {
    invoice("C0500", {{"R01", 10, 10000}});                          // 110.000 open
    const QString paid = invoice("C0500", {{"R01", 5, 10000}});     // 55.000, paid
    const QString part = invoice("C0500", {{"R01", 2, 10000}});     // 22.000, 2.000 paid
    const QString pending = invoice("C0500", {{"R01", 1, 10000}});  // 11.000, voucher not booked
    invoice("C0500", {{"R01", 7, 10000}}, "0");                      // open invoice: nothing due yet
    invoice("C0500", {{"R01", 7, 10000}}, "1", "1");                 // cancelled
    invoice("C0001", {{"R01", 9, 10000}});                           // another outlet's
    invoice("C0500", {{"R01", 1, 10}}, "1", "0", "USD", 15000);      // USD 11 = 165.000
    // One booked voucher pays two invoices, the first in full and the second in part. The next
    // voucher is left unbooked, so its invoice still counts with its whole 11.000.
    voucher(true, {{paid, "", 55000}, {part, "", 2000}});
    voucher(false, {{pending, "", 11000}});
    TReturPenjualanFrm *f = openForm();
    // A fatal check inside a helper only leaves the helper. The wrapper ends the test as well, so
    // nothing below works on a return that was not created.
    ASSERT_NO_FATAL_FAILURE(newReturn(f, "C0500"));
    // 110.000 + (22.000 - 2.000) + 11.000 + 165.000 = 306.000, with the dollar invoice converted
    // at its own rate.
    EXPECT_EQ(f->findChild<QLabel *>("DBTextOSTD_KREDIT")->text(), "306.000");
    // The four are the untouched, the partly paid, the pending and the dollar invoice. The fully
    // paid one drops out of the count as well as out of the sum.
    EXPECT_EQ(f->findChild<QLabel *>("DBTextOSTD_FAKTUR")->text(), "4");
    EXPECT_EQ(messages(), "");
}

// The outlet's outstanding sums the payments booked on its own invoices only, however many payment
// lines the other invoices hold.
TEST_F(ReturPenjualanTest, OutstandingReadsOnlyTheOutletsOwnPayments) {
    const QString part = invoice("C0500", {{"R01", 2, 10000}});  // 22.000, 2.000 paid
    voucher(true, {{part, "", 2000}});
    bookedPaymentsOfOtherInvoices(admin());
    TReturPenjualanFrm *f = openForm();
    // The amount alone cannot show how it was found: a query reading everyone's payments would
    // also arrive at 20.000. The read counter is therefore taken before and after choosing the
    // outlet, on the form's own connection, and only the difference is limited.
    const qint64 before = rowsRead("klv.pembayaran_d", app::DMFrm->OS);
    ASSERT_NO_FATAL_FAILURE(newReturn(f, "C0500"));
    EXPECT_EQ(f->findChild<QLabel *>("DBTextOSTD_KREDIT")->text(), "20.000");
    EXPECT_LT(rowsRead("klv.pembayaran_d", app::DMFrm->OS) - before, 100);
}

TEST_F(ReturPenjualanTest, AmountsSumPerCurrencyAndAForeignReturnIsJournalledAtItsRate) {
    // The return below names this invoice, and that is where its currency rate of 15.000 comes
    // from.
    const QString usdSale = invoice("C0001", {{"R01", 10, 10}}, "1", "0", "USD", 15000);
    const QString usd = stored("C0001", {{"R01", 2, 10}}, "2026-12-10", usdSale); // USD 22
    const QString idr = stored("C0500", {{"R01", 3, 10000}});                     // Rp 33.000
    admin().exec("update retur_penjualan set ispost = '1' where no_reg_os = $1::numeric", {idr});
    TReturPenjualanFrm *f = openForm();
    f->tbRefresh->click();
    EXPECT_EQ(column(f->dbGrid1, "MU").size(), 2);
    // Amounts in different currencies are never added up in this footer; each currency has its own
    // line. 3 x 10.000 with VAT is IDR 33.000, 2 x 10 with VAT is USD 22.
    EXPECT_EQ(f->dbGrid1->footerText("NILAI_TAGIHAN"), "IDR 33.000\nUSD 22");

    // Posted from the screen, the dollar return books rupiah at its invoice's rate.
    showDocument(f, usd);
    ASSERT_TRUE(f->qBMaster->edit());
    f->wwCheckBox1->click();
    ASSERT_EQ(messages(), "");
    f->PageControl2->setCurrentWidget(f->journal->tsInputDJurnal);
    // USD 22 at 15.000 is 330.000, and both sides must reach it for the journal to balance.
    EXPECT_EQ(f->journal->dbGridJurnal->footerText("DEBET"), "330.000");
    EXPECT_EQ(f->journal->dbGridJurnal->footerText("KREDIT"), "330.000");

    // The daily recap keeps a row per salesman, day and currency.
    f->PageControl1->setCurrentIndex(7);
    ui::DBGrid *daily = f->page(7).dbGrid;
    f->tbRefresh->click();
    QStringList currencies = column(daily, "MU");
    currencies.sort();
    EXPECT_EQ(currencies, QStringList({"IDR", "USD"}));
    // Both returns are posted by now, the rupiah one by statement and the dollar one by the click
    // above. The recap keeps the dollar amount as USD 22 and not as the 330.000 of the journal.
    EXPECT_EQ(daily->footerText("NILAI_FAKTUR"), "IDR 33.000\nUSD 22");
    EXPECT_EQ(messages(), "");
}

TEST_F(ReturPenjualanTest, SalesmanAndOutletCodesExactPrefixOrNone) {
    TReturPenjualanFrm *f = openForm();
    f->PageControl1->setCurrentWidget(f->tsInput);
    ASSERT_TRUE(f->qBMaster->append());
    EXPECT_EQ(f->qBMaster->text("JNS_RETUR"), "RETUR JUAL");
    EXPECT_EQ(f->wwDBComboBox1->currentText(), "RETUR JUAL");
    // S20 matches exactly, S1 is completed to S10, and X9 fits no salesman. All three are typed
    // into the same new header, so the last row also proves that an unknown code stays as typed
    // while the name, cluster and division of the salesman before it are emptied.
    const struct {
        const char *typed, *nik, *name, *cluster, *division;
    } salesmen[] = {{"S20", "S20", "RINA WATI", "CLUSTER SELATAN", "TEX"},
                    {"S1", "S10", "BUDI SANTOSO", "CLUSTER UTARA", "GAR"},
                    {"X9", "X9", "", "", ""}};
    for (const auto &s : salesmen) {
        SCOPED_TRACE(s.typed);
        ASSERT_TRUE(f->qBMaster->setValue("NIK", s.typed));
        EXPECT_EQ(f->lcdSlsman->text(), s.nik);
        EXPECT_EQ(f->findChild<QLabel *>("DBText1")->text(), s.name);
        EXPECT_EQ(f->findChild<QLabel *>("DBText18")->text(), s.cluster);
        EXPECT_EQ(f->qBMaster->text("KD_DIV"), s.division);
    }
    // The same three cases for the outlet. Z1 must wipe the town and set the credit limit to 0, or
    // the header would carry the terms of the outlet typed before it.
    const struct {
        const char *typed, *id, *name, *kota, *limit;
    } outlets[] = {{"C0001", "C0001", "PT NUSA WARNA", "Semarang", "5000000"},
                   {"C05", "C0500", "CV RAJA BUSANA", "Jakarta", "1000000"},
                   {"Z1", "Z1", "", "", "0"}};
    for (const auto &o : outlets) {
        SCOPED_TRACE(o.typed);
        ASSERT_TRUE(f->qBMaster->setValue("ID_OUTLET", o.typed));
        EXPECT_EQ(f->lcdOutlet->text(), o.id);
        EXPECT_EQ(f->findChild<QLineEdit *>("dbeNAMA_OUTLET")->text(), o.name);
        EXPECT_EQ(f->qBMaster->text("KOTA"), o.kota);
        EXPECT_EQ(number(f->qBMaster->text("KREDIT_LIMIT")), number(o.limit));
        // The price type stays when no outlet is found.
        EXPECT_EQ(f->qBMaster->text("TIPE_HARGA"), "H02");
    }
    EXPECT_EQ(messages(), ""); // no message for a code not found
}

TEST_F(ReturPenjualanTest, ItemTypedOrPickedWithThePriceOfTheOutletsType) {
    TReturPenjualanFrm *f = openForm();
    ASSERT_NO_FATAL_FAILURE(newReturn(f, "C0001"));
    ASSERT_TRUE(f->qBDetail->append());
    // A typed start of a code becomes the full code; its volume is the item's L x P x T.
    ASSERT_TRUE(f->qBDetail->setValue("KD_ITEM", "R02"));
    EXPECT_EQ(f->qBDetail->text("KD_ITEM"), "R0200");
    EXPECT_EQ(f->qBDetail->text("KETERANGAN"), "CELANA CHINO");
    EXPECT_EQ(number(f->qBDetail->text("HRG_D")), db::Decimal(20000));
    EXPECT_EQ(number(f->qBDetail->text("M3")), db::Decimal(1));
    // The exact code wins over the longer codes it begins.
    ASSERT_TRUE(f->qBDetail->setValue("KD_ITEM", "R01"));
    EXPECT_EQ(f->qBDetail->text("KETERANGAN"), "KEMEJA POLO NAVY");
    // 48 pieces at 10.000 each; the piece price is confirmed further down, where 5 pieces give a
    // gross of 50.000.
    EXPECT_EQ(number(f->qBDetail->text("HRG_A")), db::Decimal(480000));
    EXPECT_EQ(number(f->qBDetail->text("M3")), number("0.06"));
    EXPECT_EQ(f->qBDetail->text("RA2"), "1");
    // A code of no item leaves the line as it was.
    ASSERT_TRUE(f->qBDetail->setValue("KD_ITEM", "ZZZ"));
    EXPECT_EQ(f->qBDetail->text("KETERANGAN"), "KEMEJA POLO NAVY");
    // Picked in the lookup: the item's stored volume.
    ASSERT_TRUE(f->qItem->locate("KD_ITEM", "R01"));
    // Called directly in place of closing the drop-down by hand. It works from the row the lookup
    // query stands on, so the locate has to come first. Typing a code computes the volume from the
    // item's measures, while picking takes the volume stored with the item.
    f->lcdItemCloseUp();
    EXPECT_EQ(number(f->qBDetail->text("M3")), number(f->qItem->text("M3")));
    ASSERT_TRUE(f->qBDetail->setValue("KD_ITEM", "R01"));
    ASSERT_TRUE(f->qBDetail->setValue("QTY_D", 5));
    ASSERT_TRUE(f->qBDetail->post()) << messages().toStdString();
    EXPECT_EQ(number(f->qBDetail->text("SUB_TOTAL_GROSS")), db::Decimal(50000));
    EXPECT_EQ(f->qBDetail->text("TIPE_HARGA"), "H02");
    EXPECT_EQ(f->qBDetail->text("MODE_CALC"), "1");
    EXPECT_EQ(messages(), "");
}

TEST_F(ReturPenjualanTest, QuantityChangeClearsDiscountAmountsAndKeepsPercentages) {
    const QString key = stored("C0001", {{"R01", 10, 10000}});
    admin().exec("update retur_penjualan_d set disc_tpr_psn = 10, disc_reg_psn = 5, disc_x_rp = 1000"
                 " where no_reg_os = $1::numeric",
                 {key});
    TReturPenjualanFrm *f = openForm();
    showDocument(f, key);
    // The amounts must have been filled in beforehand, otherwise the zero checks below would pass
    // with nothing to clear.
    ASSERT_FALSE(f->qBDetail->text("DISC_TPR_RP").isEmpty());
    ASSERT_TRUE(f->qBDetail->setValue("QTY_D", 20));
    // Checked before the line is saved, because saving fills in the amounts that follow from a
    // percentage again.
    for (const char *field : {"DISC_TPR_RP", "DISC_REG_RP", "DISC_X_RP", "DISC_VAL_RP"})
        EXPECT_TRUE(number(f->qBDetail->text(field)).isZero()) << field;
    EXPECT_EQ(number(f->qBDetail->text("DISC_TPR_PSN")), db::Decimal(10));
    EXPECT_EQ(number(f->qBDetail->text("DISC_REG_PSN")), db::Decimal(5));
    ASSERT_TRUE(f->qBDetail->post()) << messages().toStdString();
    // The server derives the amounts again from the percentages.
    EXPECT_EQ(number(f->qBDetail->text("DISC_TPR_RP")), db::Decimal(20000));
    EXPECT_EQ(number(f->qBDetail->text("DISC_REG_RP")), db::Decimal(9000));
}

TEST_F(ReturPenjualanTest, TotalsFollowLineSavesAndDeletesAndTheTypedAmounts) {
    TReturPenjualanFrm *f = openForm();
    ASSERT_NO_FATAL_FAILURE(newReturn(f, "C0001"));
    const QString key = f->qBMaster->text("NO_REG_OS");
    EXPECT_TRUE(key.mid(2, 4) == "2200") << key.toStdString();
    // The key is the return's only number, shown as "No. Order"; no copy count beside it.
    EXPECT_EQ(f->DBText19->text(), key);
    QStringList captions;
    // isVisibleTo asks whether a label would show once the form does, so labels hidden on purpose
    // are left out even if the form itself is not on screen.
    for (const QLabel *l : f->pMaster->findChildren<QLabel *>())
        if (l->isVisibleTo(f)) captions << l->text();
    EXPECT_TRUE(captions.contains("No. Order")) << captions.join("|").toStdString();
    EXPECT_FALSE(captions.contains("#")) << captions.join("|").toStdString();
    ASSERT_TRUE(addLine(f, "R01", 10)) << messages().toStdString(); // 100.000 + 10% VAT
    ASSERT_TRUE(addLine(f, "R0200", 5)) << messages().toStdString(); // 100.000 + 10% VAT
    // Saving lines rewrites the header's totals, and the header must not be left in edit mode by
    // that.
    EXPECT_EQ(f->qBMaster->state(), db::Dataset::State::Browse);
    EXPECT_EQ(f->dbe[0]->text(), "200.000");       // Sub Total
    EXPECT_EQ(f->dbe[10]->text(), "220.000");      // Total
    EXPECT_EQ(number(storedValue("retur_penjualan", key, "nilai_tagihan")), db::Decimal(220000));
    EXPECT_EQ(f->pLeft2->text(), "2");
    EXPECT_EQ(f->dbGridD->footerText("SUB_TOTAL_GROSS"), "200.000");

    // Typed value and cash discounts and a credit note above the value are saved as typed.
    ASSERT_TRUE(f->qBMaster->edit());
    // Pairs of an editor's index and the text typed into it: 7 is the value discount, 8 the cash
    // discount, 11 the credit note.
    for (const auto &[box, value] : {std::pair{7, "5000"}, {8, "1000"}, {11, "300000"}}) {
        f->dbe[size_t(box)]->setFocus();
        // Selecting everything first makes the keys replace the old amount instead of adding
        // digits to it; Return then closes the entry.
        f->dbe[size_t(box)]->selectAll();
        QTest::keyClicks(f->dbe[size_t(box)], value);
        QTest::keyClick(f->dbe[size_t(box)], Qt::Key_Return);
    }
    ASSERT_TRUE(f->saveHeader()) << messages().toStdString();
    EXPECT_EQ(number(storedValue("retur_penjualan", key, "disc_val_rp")), db::Decimal(5000));
    // 220.000 less the credit note of 300.000 is -80.000. A negative amount is allowed, and the
    // form shows it in brackets.
    EXPECT_EQ(number(storedValue("retur_penjualan", key, "nilai_tagihan")), db::Decimal(-80000));
    EXPECT_EQ(f->dbe[12]->text(), "(80.000)");

    // The next line change sets both discounts back to 0; deleting a line takes its amounts off.
    f->qBDetail->first();
    // Either line is worth 110.000 with VAT, so the figures below hold whichever one comes first.
    // The credit note stays, which makes the amount due 110.000 - 300.000 = -190.000.
    ASSERT_TRUE(f->qBDetail->remove());
    EXPECT_TRUE(number(storedValue("retur_penjualan", key, "disc_val_rp")).isZero());
    EXPECT_TRUE(number(storedValue("retur_penjualan", key, "disc_cash_rp")).isZero());
    EXPECT_EQ(number(storedValue("retur_penjualan", key, "nilai_faktur")), db::Decimal(110000));
    EXPECT_EQ(number(f->qBMaster->text("NILAI_TAGIHAN")), db::Decimal(-190000));
    EXPECT_EQ(f->pLeft2->text(), "1");
    EXPECT_EQ(messages(), "");
}

TEST_F(ReturPenjualanTest, AddCopiesTheInvoiceLinesIntoANewReturn) {
    const QString sale = invoice("C0001", {{"R01", 10, 10000}, {"R01", 4, 12000}, {"R0200", 2, 20000}});
    TReturPenjualanFrm *f = openForm();
    f->PageControl1->setCurrentWidget(f->tsInput);
    ASSERT_TRUE(f->qBMaster->append());
    ASSERT_TRUE(f->qBMaster->setValue("ID_OUTLET", "C0001"));
    ui::DBEdit *faktur = f->lineImport->dbeSource;
    QTest::keyClicks(faktur, sale);
    QTest::keyClick(faktur, Qt::Key_Return);
    f->lineImport->BitBtn2->click(); // stores the new header first
    ASSERT_EQ(messages(), "");
    // The same item at two prices stays two lines, so each can be returned at the price it was
    // sold for.
    ASSERT_EQ(f->qBDetail->recordCount(), 3);
    EXPECT_EQ(f->qBDetail->text("KD_ITEM"), "R01");
    // The invoiced quantity is kept beside the returned one, which starts at 0: a fresh copy
    // returns nothing until someone types a quantity.
    EXPECT_EQ(number(f->qBDetail->text("QTY_D_ORDER")), db::Decimal(10));
    EXPECT_TRUE(number(f->qBDetail->text("QTY_D")).isZero());
    EXPECT_EQ(number(f->qBDetail->text("HRG_D")), db::Decimal(10000));
    // The returned quantity is typed on the copied line.
    ASSERT_TRUE(f->qBDetail->setValue("QTY_D", 3));
    ASSERT_TRUE(f->qBDetail->post());
    // Only the line with a typed quantity counts, 3 x 10.000; the other two still have quantity 0.
    EXPECT_EQ(number(f->qBMaster->text("SUB_TOTAL")), db::Decimal(30000));
}

TEST_F(ReturPenjualanTest, AddRefusesWhatCannotBeReturned) {
    const QString open = invoice("C0001", {{"R01", 10, 10000}}, "0");
    const QString cancelled = invoice("C0001", {{"R01", 10, 10000}}, "1", "1");
    const QString other = invoice("C0500", {{"R01", 10, 10000}});
    const QString good = invoice("C0001", {{"R01", 10, 10000}});
    const QString copied = stored("C0001");
    // The first copy is made by calling the procedure directly, so the click on the form is
    // already the second one.
    admin().exec("call proc_ambil_faktur($1::numeric, $2::numeric)", {copied, good});
    const QString posted = stored("C0001", {{"R01", 1, 10000}});
    admin().exec("update retur_penjualan set ispost = '1' where no_reg_os = $1::numeric", {posted});
    // Most cases get a return of their own, created while the table is filled, so a refusal in one
    // cannot influence the next. Each message names the invoice as typed or, for another outlet,
    // also the return's outlet.
    const struct {
        const char *name;
        QString document, source, message;
    } cases[] = {
        {"no invoice named", stored("C0001"), "", "Maaf, No. Faktur belum diisi !"},
        {"unknown invoice", stored("C0001"), "99", "Maaf, Faktur 99 tidak ditemukan !"},
        {"open invoice", stored("C0001"), open, "Maaf, Faktur " + open + " belum di-POSTING !"},
        {"cancelled invoice", stored("C0001"), cancelled, "Maaf, Faktur " + cancelled + " sudah di-BATAL-kan !"},
        {"another outlet's invoice", stored("C0001"), other,
         "Maaf, Faktur " + other + " bukan milik outlet C0001 !"},
        {"second copy", copied, good, "Maaf, baris FAKTUR sudah pernah diambil ke retur ini !"},
        {"posted return", posted, good, "Maaf, data sudah di-POSTING !"},
    };
    TReturPenjualanFrm *f = openForm();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The count differs by case: the copied and the posted return already have lines, the
        // others have none. A refusal must leave it unchanged.
        const int before =
            admin().exec("select count(*) from retur_penjualan_d where no_reg_os = $1::numeric", {c.document}).text(0, 0).toInt();
        // Sets the invoice to copy from before the form loads the return. An empty text becomes
        // null, meaning no invoice named, and the posted return is passed over because only open
        // ones are updated.
        admin().exec("update retur_penjualan set no_reg_os_reff = nullif($2, '')::numeric where no_reg_os = $1::numeric"
                     " and ispost = '0'",
                     {c.document, c.source});
        showDocument(f, c.document);
        dialogs->shown.clear();
        f->lineImport->BitBtn2->click();
        EXPECT_EQ(messages(), c.message);
        EXPECT_EQ(f->qBDetail->recordCount(), before);
    }
}

TEST_F(ReturPenjualanTest, PostingWithoutLinesIsRefusedAndUnticked) {
    const QString key = stored("C0001");
    TReturPenjualanFrm *f = openForm();
    showDocument(f, key);
    ASSERT_TRUE(f->wwCheckBox1->isEnabled());
    f->wwCheckBox1->click();
    EXPECT_EQ(messages(), "Data DETAIL ITEM BARANG kosong, tidak perlu di-POSTING !");
    // The refusal has to reach the dataset, the tick box and the table alike, or the user would
    // see a return as posted that is stored as open.
    EXPECT_EQ(f->qBMaster->text("ISPOST"), "0");
    EXPECT_FALSE(f->wwCheckBox1->isChecked());
    EXPECT_EQ(storedValue("retur_penjualan", key, "ispost"), "0");
    // Lines can still be added.
    ASSERT_TRUE(addLine(f, "R01", 1)) << messages().toStdString();
}

TEST_F(ReturPenjualanTest, PostingWritesABalancedJournalAndStockAndUnpostingRemovesThem) {
    const QString key = stored("C0001", {{"R01", 10, 10000}, {"R0200", 5, 20000}});
    // The credit note part is what adds the fourth journal line below.
    admin().exec("update retur_penjualan set bayar = 20000 where no_reg_os = $1::numeric", {key});
    TReturPenjualanFrm *f = openForm();
    showDocument(f, key);
    ASSERT_TRUE(f->qBMaster->edit());
    f->wwCheckBox1->click();
    ASSERT_EQ(messages(), "");
    EXPECT_EQ(f->qBMaster->state(), db::Dataset::State::Browse);
    EXPECT_EQ(storedValue("retur_penjualan", key, "ispost"), "1");
    EXPECT_TRUE(f->wwCheckBox1->isChecked());
    // 200.000 net and 20.000 VAT against 200.000 still due and the 20.000 credit note.
    f->PageControl2->setCurrentWidget(f->journal->tsInputDJurnal);
    ASSERT_EQ(f->journal->qJurnal->recordCount(), 4);
    EXPECT_EQ(f->journal->dbGridJurnal->footerText("DEBET"), "220.000");
    EXPECT_EQ(f->journal->dbGridJurnal->footerText("KREDIT"), "220.000");
    const db::Result j = admin().exec(
        "select kd_perk, trim_scale(debet)::text, trim_scale(kredit)::text from jurnal"
        " where no_reg_os = $1::numeric order by kd_perk", {key});
    // Each entry is account, debit and credit. The accounts sort as text, so 2113 comes before
    // 212. Debits are 200.000 on 43 and 20.000 VAT on 212; credits are 200.000 on 1122 and 20.000
    // on 2113. trim_scale drops trailing zeros so the amounts compare as plain text.
    const QStringList want = {"1122|0|200000", "2113|0|20000", "212|20000|0", "43|200000|0"};
    QStringList got;
    for (int r = 0; r < j.rows(); ++r)
        got << QStringLiteral("%1|%2|%3").arg(j.text(r, 0), j.text(r, 1), j.text(r, 2));
    EXPECT_EQ(got, want);
    EXPECT_EQ(number(storedValue("retur_penjualan", key, "nilai_faktur")), db::Decimal(220000));
    // 10 + 5 pieces come back into stock.
    EXPECT_EQ(stock(key), db::Decimal(15));

    // A posted return refuses the copy and line changes.
    dialogs->shown.clear();
    f->lineImport->BitBtn2->click();
    EXPECT_EQ(messages(), "Maaf, data sudah di-POSTING !");

    // "UnPOST" asks no reason and removes the journal and the stock.
    dialogs->shown.clear();
    // The control is a label and has no click() of its own, so a real mouse click is sent to it.
    QTest::mouseClick(f->Label34, Qt::LeftButton);
    EXPECT_EQ(messages(), "");
    EXPECT_EQ(storedValue("retur_penjualan", key, "ispost"), "0");
    EXPECT_EQ(f->qBMaster->text("ISPOST"), "0");
    EXPECT_EQ(journalLines(key), 0);
    EXPECT_TRUE(stock(key).isZero());
    EXPECT_EQ(admin().exec("select count(*) from log_aktifitas where aktifitas = 'UNPOST ReturPenjualanFrm'").text(0, 0), "1");
}

TEST_F(ReturPenjualanTest, AFailingJournalLeavesTheReturnOpen) {
    const QString key = stored("C0001", {{"R01", 10, 10000}});
    // Takes away the account the sales return is booked on, so posting fails while the journal is
    // being written.
    admin().exec("update config_posting set kd_perk = null where kode = 'RETUR_PENJUALAN'");
    TReturPenjualanFrm *f = openForm();
    showDocument(f, key);
    ASSERT_TRUE(f->qBMaster->edit());
    f->wwCheckBox1->click();
    // Handles events still waiting in the queue, so the checks see the form after it has settled.
    QCoreApplication::processEvents();
    EXPECT_EQ(messages(), "Perkiraan posting RETUR_PENJUALAN belum diset atau tidak ada di daftar perkiraan !");
    EXPECT_EQ(storedValue("retur_penjualan", key, "ispost"), "0");
    EXPECT_FALSE(f->wwCheckBox1->isChecked());
    // Mark, journal and stock stand or fall together: a failure in the journal may leave none of
    // them behind.
    EXPECT_EQ(journalLines(key), 0);
    EXPECT_TRUE(stock(key).isZero());
    // Once the account is set, the same return posts.
    admin().exec("update config_posting set kd_perk = '43' where kode = 'RETUR_PENJUALAN'");
    dialogs->shown.clear();
    f->wwCheckBox1->click();
    EXPECT_EQ(messages(), "");
    EXPECT_EQ(storedValue("retur_penjualan", key, "ispost"), "1");
    // One line fewer than in the posting with a credit note, because no such amount is set on this
    // return.
    EXPECT_EQ(journalLines(key), 3);
}

TEST_F(ReturPenjualanTest, StockTabCountsMovementsUpToTheEndOfTheDay) {
    // The times sit on the edges of 10 December: its first and last second count for that day, the
    // following midnight does not. 100 - 5 - 7 leaves 88 pieces.
    admin().exec(
        "insert into kartu_stok_sales (sumber, no_reg_bukti, tgl, kd_depo, kd_lokasi, kd_item, qty_x, qty_y)"
        " select 'uji', 0, v.tgl::timestamp, '01', '1', 'R01', v.qty, v.qty / 48"
        " from (values ('2026-12-01 08:00:00', 100), ('2026-12-10 00:00:00', -5), ('2026-12-10 23:59:59', -7),"
        " ('2026-12-11 00:00:00', -50)) as v(tgl, qty)");
    const QString key = stored("C0001");
    TReturPenjualanFrm *f = openForm();
    showDocument(f, key);
    // The movements are booked at location 1, so the shared location list is put on that row
    // before the stock is counted.
    ASSERT_TRUE(app::DMFrm->qLokasi.locate("KD_LOKASI", "1"));
    f->PageControl2->setCurrentWidget(f->stock->tsInputD2);
    // The time of 9:00 must not matter, since the movement at 23:59:59 still belongs to the chosen
    // day.
    f->stock->dtTGL->setDateTime(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    f->stock->Button1->click();
    // 88 pieces over the item's ratios 48 and 12: 1 box, 3 dozen, 4 pieces.
    ASSERT_TRUE(f->stock->qStokSales->locate("KD_ITEM", "R01"));
    EXPECT_EQ(f->stock->qStokSales->text("QTY_A"), "1");
    EXPECT_EQ(f->stock->qStokSales->text("QTY_T"), "3");
    EXPECT_EQ(f->stock->qStokSales->text("QTY_D"), "4");
    // An item without movements shows no stock at all.
    ASSERT_TRUE(f->stock->qStokSales->locate("KD_ITEM", "R0200"));
    EXPECT_EQ(f->stock->qStokSales->text("QTY_D"), "");
    // A day earlier only the first movement counts: 100 pieces are 2 boxes of 48 and 4 pieces.
    f->stock->dtTGL->setDateTime(QDateTime(QDate(2026, 12, 9), QTime(0, 0)));
    f->stock->Button1->click();
    ASSERT_TRUE(f->stock->qStokSales->locate("KD_ITEM", "R01"));
    EXPECT_EQ(f->stock->qStokSales->text("QTY_A"), "2");
    EXPECT_EQ(f->stock->qStokSales->text("QTY_D"), "4");
    EXPECT_EQ(messages(), "");
}

TEST_F(ReturPenjualanTest, SerialSwitchAndDiscountColumnsOfTheLineGrid) {
    const QString key = stored("C0001", {{"R01", 10, 10000}});
    TReturPenjualanFrm *f = openForm();
    EXPECT_FALSE(f->serials->cbNoSeri->isEnabled());
    showDocument(f, key);
    ASSERT_TRUE(f->serials->cbNoSeri->isEnabled());
    EXPECT_EQ(f->serials->cbNoSeri->text(), "No. Seri");
    // Reads the columns anew on each call, because the switch changes them between the checks.
    auto fields = [f] {
        QStringList out;
        for (const ui::GridColumn &c : f->dbGridD->gridColumns())
            out << c.field;
        return out;
    };
    EXPECT_EQ(fields().count("NO_SERIAL"), 0);
    f->serials->cbNoSeri->click();
    EXPECT_EQ(fields().count("NO_SERIAL"), 2);
    // Switching on inserts three neighbouring columns from the fourth position and a further
    // serial column just before the last one.
    EXPECT_EQ(fields().mid(3, 3), QStringList({"NO_SERIAL", "GARANSI", "TGL_EXP"}));
    EXPECT_EQ(fields().mid(fields().size() - 2), QStringList({"NO_SERIAL", "M3_TOT"}));
    EXPECT_EQ(f->qBDetail->recordCount(), 1);
    f->serials->cbNoSeri->click();
    EXPECT_EQ(fields().count("NO_SERIAL"), 1);
    EXPECT_FALSE(fields().contains("GARANSI"));

    // The discounts open for typing when the user enters the grid.
    auto readOnly = [f](const QString &field) { return f->dbGridD->gridColumns()[size_t(f->dbGridD->columnOf(field))].readOnly; };
    EXPECT_TRUE(readOnly("DISC_TPR_PSN"));
    enterLines(f);
    for (const char *field : {"DISC_TPR_PSN", "DISC_REG_PSN", "DISC_X_PSN", "DISC_TPR_RP", "DISC_REG_RP", "DISC_X_RP"})
        EXPECT_FALSE(readOnly(field)) << field;
    // Only the discounts open for typing; a computed amount stays locked.
    EXPECT_TRUE(readOnly("SUB_TOTAL"));
    EXPECT_EQ(messages(), "");
}

} // namespace
} // namespace kalvora::test
