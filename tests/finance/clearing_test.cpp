// Cheque and giro clearing: new-line defaults, the instrument picked from the outstanding list,
// the net amount, posting into the ledger, and a rejected instrument.
#include "ReceivablesFixture.h"
#include "app/templates/JournalTab.h"
#include "finance/CekBGCairFrm.h"
#include "finance/InfoKartuFrm.h"
#include "finance/SaldoRekeningFrm.h"
#include "finance/UmurFrm.h"
#include "platform/ui/DBNavigator.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace kalvora::test {
namespace {

using finance::TCekBGCairFrm;

// Puts instruments waiting in transit on the lines of a clearing document, posts it, and checks
// the effect in the ledger, the lists, the aging, the customer card and the account balances.
// SetUp() leaves two such instruments for every test, and tests add further vouchers before
// opening the form. A line takes its amount from the instrument named on it, and its status
// decides whether the money reaches the bank or the voucher is booked back. Some tests work
// through the datasets and save the header themselves; others use keys and mouse, with
// pickInstrument() answering the modal list.
class ClearingTest : public ReceivablesTest {
protected:
    void SetUp() override {
        ReceivablesTest::SetUp();
        // Booked on account 112, both instruments wait in transit, and clearing them credits
        // 112101. Their amounts differ, 1000000 and 400000, so a ledger line or a total shows
        // which of them it came from.
        postedVoucher(admin(), "2026-03-02", "BAYAR AR", "CEK/ BG", "112", "1122", 1000000, "BCA/ 123");
        postedVoucher(admin(), "2026-03-03", "BAYAR AR", "CEK/ BG", "112", "1122", 400000, "MDR/ 555");
    }
    // Picks the instrument of the current line from the outstanding list, by F2 and the list's
    // search; false when no list opened.
    static bool pickInstrument(ui::DBGrid *grid, const QString &search) {
        grid->setCurrentIndex(grid->model()->index(grid->currentIndex().row(), grid->columnOf("NO_CEK_BG_TT")));
        bool answered = false;
        // The list is modal, so the key press that opens it does not return until it closes. The
        // answer is therefore scheduled beforehand with a zero timer, which fires inside the
        // list's own event loop.
        const auto answer = [&answered, search] {
            QTimer::singleShot(0, [&answered, search] {
                auto *list = qobject_cast<ui::LookupDialog *>(QApplication::activeModalWidget());
                if (!list || answered) return;
                if (auto *edit = list->findChild<QLineEdit *>("search")) {
                    QTest::keyClicks(edit, search);
                    QTest::keyClick(edit, Qt::Key_Return);
                }
                answered = true;
                // If the search and Return did not close the list, it is dismissed here; otherwise
                // its modal loop would keep the test waiting forever.
                if (list->isVisible()) list->reject();
            });
        };
        answer();
        QTest::keyClick(grid, Qt::Key_F2);
        // The first F2 may do no more than open the cell's editor. In that case the answer is
        // scheduled a second time and F2 goes to the editor, where Return then completes the
        // entry.
        if (auto *editor = qobject_cast<ui::DBLookupEdit *>(QApplication::focusWidget()); editor && !answered) {
            answer();
            QTest::keyClick(editor, Qt::Key_F2); // the cell's editor opens the list
            QTest::keyClick(editor, Qt::Key_Return);
        }
        // Editors that Qt has marked for later deletion are destroyed now, so the next step does
        // not meet a closed editor that still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return answered;
    }
    QStringList outstanding() {
        // With nothing outstanding the query yields an empty string, and SkipEmptyParts turns that
        // into an empty list instead of a list with one empty entry.
        return admin().exec("select coalesce(string_agg(no_cek_bg_tt, ',' order by no_cek_bg_tt), '')"
                            " from vdaftar_cek_bg_outstanding").text(0, 0).split(',', Qt::SkipEmptyParts);
    }
};

TEST_F(ClearingTest, ClearedChequeBooksBankChargeAndTransitAndARejectedOneBooksItsVoucherBack) {
    EXPECT_EQ(outstanding(), QStringList({"BCA/ 123", "MDR/ 555"}));
    auto *f = open<TCekBGCairFrm>("CekBGTTCair1");
    ASSERT_NE(f, nullptr);
    f->PageControl1->setCurrentWidget(f->tsInput);
    ASSERT_TRUE(f->qBMaster->append());
    // Compared with the code registered for this form in daftar_transaksi, so the test does not
    // depend on what that code is.
    EXPECT_EQ(f->qBMaster->text("KD_FORM"),
              scalar("select kd_form from daftar_transaksi where nama_form = 'CekBGCairFrm/ CEK BG CAIR'"));
    EXPECT_EQ(f->qBMaster->text("KD_DEPO"), "01");
    f->qBMaster->setValue("NO_REFF", "KLIRING-1");
    ASSERT_TRUE(f->saveHeader()) << dialogs->messages().join("|").toStdString();
    EXPECT_EQ(scalar("select mode_input from cek_bg_cair where no_reg_os = $1::numeric", {f->qBMaster->text("NO_REG_OS")}),
              "CEK CA");

    ASSERT_TRUE(f->qBDetail->append()) << dialogs->messages().join("|").toStdString();
    EXPECT_EQ(f->qBDetail->value("TGL_CAIR").toDateTime().date(), QDate(2026, 3, 10));
    EXPECT_EQ(f->qBDetail->text("KD_PERK"), "1113");
    EXPECT_EQ(f->qBDetail->text("NAMA_PERKIRAAN"), "BANK BCA");
    EXPECT_EQ(f->qBDetail->text("KD_PERK2"), "112101");
    EXPECT_EQ(f->qBDetail->text("NAMA_PERKIRAAN2"), "CEK DALAM PERJALANAN PUSAT");
    EXPECT_EQ(f->qBDetail->text("JNS_CAIR"), "CAIR");
    EXPECT_EQ(f->qBDetail->text("NILAI"), "0");
    // The start of a number is enough: BCA is completed to BCA/ 123, and the amount and kind of
    // payment come from its voucher.
    f->qBDetail->setValue("NO_CEK_BG_TT", "BCA");
    EXPECT_EQ(f->qBDetail->text("NO_CEK_BG_TT"), "BCA/ 123");
    EXPECT_EQ(f->qBDetail->text("NILAI"), "1000000");
    EXPECT_EQ(f->qBDetail->text("JNS_BAYAR"), "BAYAR AR");
    f->qBDetail->setValue("BIAYA", 6500);
    ASSERT_TRUE(f->qBDetail->post());
    // The net amount is what reaches the bank: 1000000 - 6500 = 993500. With one line so far, the
    // footer shows the same sum.
    EXPECT_EQ(f->qBDetail->text("SISA"), "993500");
    EXPECT_EQ(f->dbGridD->footerText("SISA"), "993.500");

    ASSERT_TRUE(f->qBDetail->append());
    f->qBDetail->setValue("NO_CEK_BG_TT", "MDR/ 555");
    f->qBDetail->setValue("JNS_CAIR", "TOLAK");
    ASSERT_TRUE(f->qBDetail->post());
    // Named on a line, neither stays outstanding.
    EXPECT_EQ(outstanding(), QStringList());

    // Posting books both lines in one journal that balances: 993500 to the bank, 6500 as the
    // charge and 400000 back to the receivable make 1400000, against 1000000 and 400000 out of
    // transit.
    f->wwCheckBox1->click();
    EXPECT_EQ(dialogs->messages(), QStringList());
    const QString key = f->qBMaster->text("NO_REG_OS");
    // The rejected giro's voucher the other way round: the receivable back, out of transit.
    EXPECT_EQ(scalar("select string_agg(kd_perk || ':' || debet || ':' || kredit, ' ' order by kd_perk, kredit) from jurnal"
                     " where no_reg_os = $1::numeric",
                     {key}),
              "1113:993500:0 112101:0:400000 112101:0:1000000 1122:400000:0 5330:6500:0");
    f->PageControl2->setCurrentIndex(1);
    EXPECT_EQ(f->PageControl2->tabText(1), "Jurnal");

    // The list shows each instrument with its clearing.
    f->PageControl1->setCurrentIndex(0);
    f->tbRefreshClick();
    EXPECT_EQ(column(f->dbGrid1, "JNS_CAIR"), QStringList({"CAIR", "TOLAK"}));
    EXPECT_EQ(column(f->dbGrid1, "NILAI"), QStringList({"1.000.000", "400.000"}));
    EXPECT_EQ(f->dbGrid1->footerText("NILAI"), "1.400.000");
}

// A giro that the bank returns pays nothing: the clerk records the rejection on a clearing line,
// the voucher is booked back and the invoice it paid is open again; the card takes the payment
// back on the day of rejection.
TEST_F(ClearingTest, ARejectedGiroReopensTheInvoiceItPaid) {
    const QString sale = postedSale("C1", "2026-03-01 09:00:00", 500000);
    const QString voucher = scalar("select no_reg_os from bukti_bayar where no_cek_bg_tt = 'MDR/ 555'");
    asStored([&] {
        // The giro pays 400000 of the invoice's 500000 through the pending column, which would
        // leave 100000 open. An aging of 500.000 at the end therefore proves that the payment was
        // taken back.
        admin().exec("insert into pembayaran_d (no_reg_pd, no_reg_os, id_outlet, no_faktur, bayar_pending)"
                     " values (nextval('no_reg_d'), $1::numeric, 'C1', $2::numeric, 400000)",
                     {voucher, sale});
        admin().exec("update bukti_bayar set ispost2 = '1', mu = 'IDR' where no_reg_os = $1::numeric", {voucher});
    });

    auto *f = open<TCekBGCairFrm>("CekBGTTCair1");
    ASSERT_NE(f, nullptr);
    f->PageControl1->setCurrentWidget(f->tsInput);
    // The document is entered as a clerk would do it, by the navigator's insert button and the
    // Insert key in the grid. The test never saves the header itself, and the assertion on
    // isEditing() confirms that the line could still be started.
    QTest::mouseClick(f->dbNavigator->button(ui::DBNavigator::Insert), Qt::LeftButton);
    ui::DBGrid *grid = f->dbGridD;
    QApplication::setActiveWindow(grid->window());
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Insert);
    ASSERT_TRUE(f->qBDetail->isEditing()) << dialogs->messages().join("|").toStdString();

    EXPECT_TRUE(pickInstrument(grid, "MDR"));
    EXPECT_EQ(f->qBDetail->text("NO_CEK_BG_TT"), "MDR/ 555");
    EXPECT_EQ(f->qBDetail->text("NILAI"), "400000");

    // "TOLAK" chosen in the status cell.
    QWidget *status = editCell(grid, grid->currentIndex().row(), "JNS_CAIR");
    auto *combo = qobject_cast<QComboBox *>(status);
    ASSERT_NE(combo, nullptr);
    // A new line starts as CAIR, so one step down reaches TOLAK. This relies on the order of the
    // entries in the combo box.
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QTest::mouseClick(f->wwCheckBox1, Qt::LeftButton);
    EXPECT_EQ(dialogs->messages(), QStringList());
    EXPECT_EQ(scalar("select string_agg(jns_cair, ',') from cek_bg_cair_d where no_reg_os = $1::numeric",
                     {f->qBMaster->text("NO_REG_OS")}),
              "TOLAK");
    // A rejection makes just two entries, with no bank line and no charge: the receivable is
    // debited and transit credited by the giro's 400000.
    EXPECT_EQ(scalar("select string_agg(kd_perk || ':' || debet || ':' || kredit, ' ' order by kd_perk) from jurnal"
                     " where no_reg_os = $1::numeric",
                     {f->qBMaster->text("NO_REG_OS")}),
              "112101:0:400000 1122:400000:0");

    // The aging owes the whole invoice again; the card shows the payment and its rejection.
    auto *u = open<finance::TUmurFrm>("InfoUmurPiutang1");
    ASSERT_NE(u, nullptr);
    u->wwDBDateTimePicker3->setDate(QDate(2026, 3, 31));
    u->BitBtn2->click();
    EXPECT_EQ(column(u->dbGrid2, "SISA_TAGIHAN"), QStringList({"500.000"}));
    auto *k = open<finance::TInfoKartuFrm>("InfoKartuPiutang1");
    ASSERT_NE(k, nullptr);
    k->VTglAwal->setDate(QDate(2026, 3, 1));
    k->vTglAkhir->setDate(QDate(2026, 3, 31));
    k->BitBtn100->click();
    k->qB4->first();
    k->cbBukti->click();
    EXPECT_EQ(column(k->dbGrid5, "DEBET"), QStringList({"500.000", "-", "-"}));
    // The rejection is shown as a negative credit and not as a debit, so payment and rejection
    // cancel within the same column and its footer shows a dash for zero.
    EXPECT_EQ(column(k->dbGrid5, "KREDIT"), QStringList({"-", "400.000", "(400.000)"}));
    EXPECT_TRUE(column(k->dbGrid5, "KETERANGAN").value(2).startsWith("TOLAK MDR/ 555"));
    EXPECT_EQ(k->dbGrid5->footerText("KREDIT"), "-");
}

// A dollar cheque waits in transit in rupiah at its voucher's rate; clearing it, with a charge in
// dollars, books the same rupiah out of transit beside a rupiah cheque cleared on the same document.
TEST_F(ClearingTest, ADollarChequeClearsInRupiahAtItsVouchersRate) {
    admin().exec("insert into mu (mu, default_kurs) values ('IDR', 1), ('USD', 15650) on conflict do nothing");
    // At 15650 rupiah to the dollar, these 1000 dollars wait in transit as 15650000 rupiah, the
    // figure that clearing must take out again.
    postedVoucher(admin(), "2026-03-04", "BAYAR AR", "CEK/ BG", "112", "1122", 1000, "HSBC/ 9", "USD");

    auto *f = open<TCekBGCairFrm>("CekBGTTCair1");
    ASSERT_NE(f, nullptr);
    f->PageControl1->setCurrentWidget(f->tsInput);
    QTest::mouseClick(f->dbNavigator->button(ui::DBNavigator::Insert), Qt::LeftButton);
    ui::DBGrid *grid = f->dbGridD;
    struct Line {
        QString search, number, nilai, biaya;
    };
    // Amount and charge are entered in each instrument's own currency: the 10 is dollars and the
    // 6500 rupiah, on lines of the same document.
    for (const Line &l : {Line{"HSBC", "HSBC/ 9", "1.000", "10"}, Line{"BCA", "BCA/ 123", "1.000.000", "6500"}}) {
        SCOPED_TRACE(l.number.toStdString());
        // Activation and focus are set again for every line, because the modal list used for the
        // previous line had taken them from the grid.
        QApplication::setActiveWindow(grid->window());
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Insert);
        ASSERT_TRUE(f->qBDetail->isEditing()) << dialogs->messages().join("|").toStdString();
        EXPECT_TRUE(pickInstrument(grid, l.search));
        EXPECT_EQ(f->qBDetail->text("NO_CEK_BG_TT"), l.number);
        EXPECT_EQ(column(grid, "NILAI").value(grid->currentIndex().row()), l.nilai);
        grid->setCurrentIndex(grid->model()->index(grid->currentIndex().row(), grid->columnOf("BIAYA")));
        typeCell(grid, l.biaya);
    }
    QTest::mouseClick(f->wwCheckBox1, Qt::LeftButton);
    EXPECT_EQ(dialogs->messages(), QStringList());
    EXPECT_EQ(f->qBMaster->text("ISPOST"), "1");

    // The journal tab: every row in rupiah; the charge of 10 dollars is 156,500.
    f->PageControl2->setCurrentIndex(1);
    auto *journal = f->findChild<ui::DBGrid *>("dbGridJurnal");
    ASSERT_NE(journal, nullptr);
    QStringList rows;
    const QStringList perk = column(journal, "KD_PERK"), debet = column(journal, "DEBET"), kredit = column(journal, "KREDIT");
    for (int r = 0; r < perk.size(); ++r) rows << perk[r] + " | " + debet[r] + " | " + kredit[r];
    // Sorted as text so the comparison does not depend on the journal's row order. That is also
    // why 15.493.500 is expected ahead of 993.500.
    rows.sort();
    EXPECT_EQ(rows, QStringList({"1113 | 15.493.500 | -", "1113 | 993.500 | -", "112101 | - | 1.000.000",
                                 "112101 | - | 15.650.000", "5330 | 156.500 | -", "5330 | 6.500 | -"}));
    // Bank 15493500 + 993500 and charges 156500 + 6500 make 16650000, equal to the 15650000 +
    // 1000000 taken out of transit. Mixing dollars into the sum would upset this balance.
    EXPECT_EQ(journal->footerText("DEBET"), "16.650.000");
    EXPECT_EQ(journal->footerText("KREDIT"), "16.650.000");

    // The account balances of March: only the giro not cleared yet is left in transit.
    auto *saldo = open<finance::TSaldoRekeningFrm>("RekeningSaldo1");
    ASSERT_NE(saldo, nullptr);
    filter(saldo, [](app::TFilterFrm &d) {
        d.VTglAwal->setDate(QDate(2026, 3, 1));
        d.vTglAkhir->setDate(QDate(2026, 3, 31));
    });
    const int transit = column(saldo->dbGrid1, "KD_PERK").indexOf("112101");
    ASSERT_GE(transit, 0);
    QStringList figures;
    for (const char *field : {"DEBET", "KREDIT", "AKHIR"}) figures << column(saldo->dbGrid1, field).value(transit);
    // Transit received 1000000 + 400000 + 15650000 = 17050000 and gave up 16650000. The 400000
    // left is the giro MDR/ 555, which is on no line here.
    EXPECT_EQ(figures, QStringList({"17.050.000", "16.650.000", "400.000"}));
}

// Only what waits in transit can clear: a transfer booked to the in-transit account is offered, one
// booked straight to the bank is not, on the list page nor in the line's list.
TEST_F(ClearingTest, OnlyInstrumentsWaitingInTransitAreOffered) {
    // The two transfers differ in the account that matters: the first went straight to bank
    // account 1113, the second to 112. Being a transfer does not decide whether an instrument is
    // offered.
    postedVoucher(admin(), "2026-03-04", "BAYAR AR", "TT", "1113", "1122", 250000, "BCA/ TT-1");
    postedVoucher(admin(), "2026-03-05", "BAYAR AR", "TT", "112", "1122", 300000, "BNI/ TT-2");

    auto *f = open<TCekBGCairFrm>("CekBGTTCair1");
    ASSERT_NE(f, nullptr);
    const QStringList waiting({"BCA/ 123", "BNI/ TT-2", "MDR/ 555"});
    EXPECT_EQ(column(f->dbGrid1, "NO_CEK_BG_TT"), waiting);

    f->PageControl1->setCurrentWidget(f->tsInput);
    QTest::mouseClick(f->dbNavigator->button(ui::DBNavigator::Insert), Qt::LeftButton);
    ui::DBGrid *grid = f->dbGridD;
    QApplication::setActiveWindow(grid->window());
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Insert);
    ASSERT_TRUE(f->qBDetail->isEditing()) << dialogs->messages().join("|").toStdString();
    grid->setCurrentIndex(grid->model()->index(grid->currentIndex().row(), grid->columnOf("NO_CEK_BG_TT")));
    // Besides holding the numbers to compare, this list shows whether the lookup has opened: while
    // it is empty, F2 has only reached the cell's editor and must be pressed again there.
    QStringList offered;
    answerList("NO_CEK_BG_TT", "BNI/ TT-2", &offered);
    QTest::keyClick(grid, Qt::Key_F2);
    if (auto *editor = qobject_cast<ui::DBLookupEdit *>(QApplication::focusWidget()); editor && offered.isEmpty()) {
        answerList("NO_CEK_BG_TT", "BNI/ TT-2", &offered);
        QTest::keyClick(editor, Qt::Key_F2);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    EXPECT_EQ(offered, waiting);
    EXPECT_EQ(f->qBDetail->text("NO_CEK_BG_TT"), "BNI/ TT-2");
    EXPECT_EQ(dialogs->messages(), QStringList());
}

TEST_F(ClearingTest, AHeadingInTransitAccountStopsTheNewLine) {
    // Changed before the form opens, so the form cannot have read 112101 as a detail account
    // earlier.
    admin().exec("update daftar_perkiraan set isdetail = '0' where kd_perk = '112101'");
    auto *f = open<TCekBGCairFrm>("CekBGTTCair1");
    ASSERT_NE(f, nullptr);
    f->PageControl1->setCurrentWidget(f->tsInput);
    ASSERT_TRUE(f->qBMaster->append());
    // The header can still be saved, as the in-transit account is needed first by a line. The
    // refusal therefore comes at the line's append(), which must leave no unfinished line behind.
    ASSERT_TRUE(f->saveHeader());
    dialogs->shown.clear();
    EXPECT_FALSE(f->qBDetail->append());
    EXPECT_EQ(dialogs->messages(), QStringList({"Harus pilih DETAIL !"}));
    EXPECT_FALSE(f->qBDetail->isEditing());
}

} // namespace
} // namespace kalvora::test
