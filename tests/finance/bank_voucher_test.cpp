// The bank voucher: new-voucher defaults, the store rules, numbering, posting with its ledger
// lines and its refusals, unposting, and the printed voucher.
#include "FinanceFixture.h"
#include "app/templates/JournalTab.h"
#include "finance/BuktiBayarFrm.h"
#include "platform/ui/Lookup.h"
#include "platform/db/DbError.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/DBNavigator.h"
#include "support/Golden.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

namespace kalvora::test {
namespace {

using finance::TBuktiBayarFrm;

// Leaves a field with Tab, as the user goes on to the next one (offscreen the window may not hold
// the focus, so the focus leaving is given too).
void tabOut(QWidget *field) {
    QTest::keyClick(field, Qt::Key_Tab);
    // sendEvent delivers the event before it returns and does not take ownership, so the event can
    // live on the stack. Whatever the field does on losing focus has been done by the time the
    // caller makes its next check.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(field, &out);
}


// Drives the bank voucher form and checks the outcome on the server. The helpers build on each
// other: voucher() starts from openNew(), and header() reads back the row whose key the form's
// master data set holds. Two views are compared throughout: the data sets and widgets show what
// the form believes, header() and scalar() what the admin session finds stored.
class BankVoucherTest : public FinanceTest {
protected:
    // Gives a form on its entry page, or null if it did not open. Dialogs shown while opening are
    // forgotten, so a test that expects an exact message list sees only those it caused itself.
    TBuktiBayarFrm *openNew() {
        auto *f = open<TBuktiBayarFrm>("KasBesar1");
        if (!f) return nullptr;
        f->PageControl1->setCurrentWidget(f->tsInput);
        dialogs->shown.clear();
        return f;
    }

    // A voucher of `amount` paid out in cash, stored with one line per account given.
    TBuktiBayarFrm *voucher(const QString &jenis, int amount, const QStringList &lines, const QString &tgl = {}) {
        // Each failing step returns null and leaves the dialogs' messages in place, so that a test
        // can print them with its failed assertion. They are cleared only once the whole voucher
        // stands.
        TBuktiBayarFrm *f = openNew();
        if (!f || !f->qBMaster->append()) return nullptr;
        // Without a date the voucher keeps the form's default, 2026-03-10, which SetUp put into
        // config_divisi. A date is needed only to reach another month.
        if (!tgl.isEmpty()) f->qBMaster->setValue("TGL", QDateTime::fromString(tgl, Qt::ISODate));
        f->qBMaster->setValue("JNS_BAYAR", jenis);
        f->qBMaster->setValue("NILAI", amount);
        f->qBMaster->setValue("TERIMA_DARI", "TOKO MAJU");
        // The header is stored before the first line is added, and also when there are none: an
        // empty account list gives a stored voucher without lines, which the refusal tests start
        // from.
        if (!f->saveHeader()) return nullptr;
        // Integer division: 300000 over two accounts gives 150000 each, but 100 over three gives
        // 33 each, 99 in all, and such a voucher would be refused at posting. Callers that want to
        // post must choose an amount the number of lines divides. The test for an empty list
        // avoids a division by zero.
        const int each = lines.isEmpty() ? 0 : amount / int(lines.size());
        for (const QString &account : lines) {
            if (!f->qBDetail->append()) return nullptr;
            f->qBDetail->setValue("KD_PERK", account);
            f->qBDetail->setValue("JUMLAH", each);
            f->qBDetail->post();
        }
        dialogs->shown.clear();
        return f;
    }

    QString header(TBuktiBayarFrm *f, const QString &column) {
        // The column is put into the statement as text, so it may also be an expression such as
        // "coalesce(no_bukti, '-')", which makes a null visible. The cast binds to the last term
        // only, so a compound expression needs its own brackets.
        return scalar("select " + column + "::text from bukti_bayar where no_reg_os = $1::numeric",
                      {f->qBMaster->text("NO_REG_OS")});
    }
};

TEST_F(BankVoucherTest, NewVoucherDefaultsAndAHeadingContraAccountStopsIt) {
    TBuktiBayarFrm *f = openNew();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->qBMaster->append());
    EXPECT_EQ(f->qBMaster->text("KD_FORM"), "119");
    EXPECT_EQ(f->qBMaster->value("TGL").toDateTime().date(), QDate(2026, 3, 10));
    EXPECT_EQ(f->qBMaster->text("KD_PERK"), "1111");
    EXPECT_EQ(f->qBMaster->text("NAMA_PERKIRAAN"), "KAS BESAR");
    EXPECT_EQ(f->qBMaster->text("KD_PERK2"), "5320");
    EXPECT_EQ(f->qBMaster->text("NAMA_PERKIRAAN2"), "BIAYA ATK");
    EXPECT_EQ(f->qBMaster->text("JNS_BAYAR"), "LL KELUAR");
    EXPECT_EQ(f->qBMaster->text("CARA_BAYAR"), "TUNAI");
    EXPECT_EQ(f->qBMaster->text("KETERANGAN"), "Biaya Operasional");
    EXPECT_EQ(f->qBMaster->text("KD_DEPO"), "01");
    // This value is seen in the open form only; StoreRulesByMeansAndReference checks that the
    // column is null once the voucher is stored.
    EXPECT_EQ(f->qBMaster->text("NO_DT"), "263100");
    EXPECT_EQ(f->lcdPerkAll->text(), "5320");
    EXPECT_FALSE(f->vJthTempo->isEnabled());
    // The due date is offered for cheques and giros only; "BAYAR AP" books against payables.
    f->qBMaster->setValue("CARA_BAYAR", "CEK/ BG");
    // Setting the field is enough to switch the due date on, without a save; the contra account
    // below follows its field in the same way.
    EXPECT_TRUE(f->vJthTempo->isEnabled());
    f->qBMaster->setValue("JNS_BAYAR", "BAYAR AP");
    EXPECT_EQ(f->qBMaster->text("KD_PERK2"), "23");
    EXPECT_EQ(f->qBMaster->text("NAMA_PERKIRAAN2"), "HUTANG USAHA");
    EXPECT_EQ(dialogs->messages(), QStringList());
    f->qBMaster->cancel();

    // With "5320" a heading, no voucher can be started.
    admin().exec("update daftar_perkiraan set isdetail = '0' where kd_perk = '5320'");
    // The chart was already read while "5320" was a detail account. Closing the data set drops
    // those rows, so that the next use reads the changed flag.
    f->qPerkAll->close();
    EXPECT_FALSE(f->qBMaster->append());
    EXPECT_EQ(dialogs->messages(), QStringList({"Harus pilih DETAIL !"}));
    EXPECT_FALSE(f->qBMaster->isEditing());
}

// A voucher is stored with its currency, which the cards read: its account's when the account keeps
// one, else the company's. The server holds the rule for every writer.
TEST_F(BankVoucherTest, ANewVoucherTakesItsAccountsCurrencyElseTheCompanys) {
    admin().exec("insert into mu (mu, default_kurs) values ('IDR', 1), ('USD', 15650) on conflict do nothing");
    // Only "1113" is given a foreign currency. The new voucher starts on "1111" and shows IDR, so
    // the change to USD below can only come from picking the other account.
    admin().exec("update daftar_perkiraan set mu = 'USD' where kd_perk = '1113'");
    TBuktiBayarFrm *f = openNew();
    ASSERT_NE(f, nullptr);
    f->dbNavigator->button(app::DBNavigator::Insert)->click();
    ASSERT_TRUE(f->qBMaster->isEditing());
    EXPECT_EQ(f->wwDBLookupCombo3->currentText(), "IDR");
    f->lcdPerk->setFocus();
    // The field already holds the default account; with its text selected the typed code replaces
    // it instead of being added to it.
    f->lcdPerk->selectAll();
    QTest::keyClicks(f->lcdPerk, "1113");
    // The account's name and currency are checked only after the field is left, since that is when
    // the user's entry counts as finished.
    tabOut(f->lcdPerk);
    EXPECT_EQ(f->qBMaster->text("NAMA_PERKIRAAN"), "BANK BCA");
    EXPECT_EQ(f->wwDBLookupCombo3->currentText(), "USD");
    f->wwDBEdit3->setFocus();
    QTest::keyClicks(f->wwDBEdit3, "250");
    QTest::keyClick(f->wwDBEdit3, Qt::Key_Return);
    f->dbNavigator->button(app::DBNavigator::Post)->click();
    EXPECT_EQ(dialogs->messages(), QStringList());
    ASSERT_FALSE(f->qBMaster->isEditing());
    EXPECT_EQ(header(f, "mu") + " " + header(f, "nilai"), "USD 250");

    // These inserts go round the form. A statement that leaves the currency out gets the
    // company's, but one that names the column with a null or a blank is refused, not filled in.
    // This is why postedVoucher() puts fmu_perusahaan() in itself when no currency is given.
    EXPECT_EQ(scalar("insert into bukti_bayar (kd_form, tgl, nilai) values ('119', localtimestamp, 5) returning mu"), "IDR");
    for (const char *empty : {"null", "' '"})
        EXPECT_THROW(admin().exec(QStringLiteral("insert into bukti_bayar (kd_form, tgl, nilai, mu)"
                                                 " values ('119', localtimestamp, 5, %1)").arg(empty)),
                     db::DbError)
            << empty;
}

TEST_F(BankVoucherTest, StoreRulesByMeansAndReference) {
    struct Case {
        QString cara, reference;
        bool stored;
        // The cash account expected in the stored row; left empty for the refused cases, which
        // never get that far.
        QString kdPerk;
    };
    // Every means but "TUNAI" needs a reference. The last two rows differ in the account: a
    // transfer keeps the default "1111", while a cheque is stored on "112", although the case sets
    // no account itself.
    const Case cases[] = {
        {"TUNAI", "", true, "1111"},
        {"TT", "", false, ""},
        {"VOUCHER", "", false, ""},
        {"CEK/ BG", "", false, ""},
        {"TT", "BCA/ 77", true, "1111"},
        {"CEK/ BG", "BCA/ 123456", true, "112"},
    };
    TBuktiBayarFrm *f = openNew();
    ASSERT_NE(f, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE((c.cara + " / " + c.reference).toStdString());
        // One form serves all the cases, so messages of the case before must not count for this
        // one.
        dialogs->shown.clear();
        ASSERT_TRUE(f->qBMaster->append());
        f->qBMaster->setValue("CARA_BAYAR", c.cara);
        f->qBMaster->setValue("NO_CEK_BG_TT", c.reference);
        const bool stored = f->saveHeader();
        EXPECT_EQ(stored, c.stored);
        if (!c.stored) {
            EXPECT_EQ(dialogs->messages(),
                      QStringList({"Cara Bayar Non Tunai harus mengisikan No. Cek, BT, TT atau Vaouchernya !"}));
            // The refused header is still being edited; it is dropped so that the next case starts
            // from a fresh voucher with its defaults.
            f->qBMaster->cancel();
            continue;
        }
        EXPECT_EQ(dialogs->messages(), QStringList());
        EXPECT_EQ(header(f, "kd_perk"), c.kdPerk);
        // The typing aid of the collection-list key is never stored as one.
        EXPECT_EQ(header(f, "coalesce(no_dt, '-')"), "-");
        EXPECT_EQ(header(f, "mode_input"), "GUI");
    }
    // The four required fields.
    ASSERT_TRUE(f->qBMaster->append());
    // A new voucher comes with "1111" filled in, so the field has to be emptied to reach the rule.
    // The cash account is the one tried here.
    f->qBMaster->setValue("KD_PERK", QVariant());
    EXPECT_FALSE(f->saveHeader());
    f->qBMaster->cancel();
}

TEST_F(BankVoucherTest, PostingNumbersTakesTheContraFromTheLineUnderTheCursorAndBooksEachLine) {
    TBuktiBayarFrm *f = voucher("BAYAR AR", 300000, {"1122", "5321"});
    ASSERT_NE(f, nullptr) << dialogs->messages().join("|").toStdString();
    ASSERT_EQ(f->qBDetail->recordCount(), 2);
    EXPECT_EQ(f->dbGridD->footerText("JUMLAH"), "300.000");
    // Moving to the first line and then one on puts the cursor on "5321" wherever voucher() left
    // it. With the cursor on "1122", that account would become the contra account instead.
    f->qBDetail->first();
    f->qBDetail->next(); // the user's cursor on the second line
    f->wwCheckBox1->click();
    EXPECT_EQ(dialogs->messages(), QStringList());
    EXPECT_EQ(header(f, "ispost"), "1");
    EXPECT_EQ(header(f, "kd_perk2"), "5321");
    // The number is made of the form code 119, the year and month of the voucher's date, 2603 for
    // March 2026, and a five-digit counter. The next test shows when the counter goes on and when
    // it starts again.
    EXPECT_EQ(header(f, "no_bukti"), "119/2603/00001");
    EXPECT_EQ(header(f, "opr_approve"), dm->qDateTime.text("VUSER"));

    // Each line is booked as it is, against the cash account, not summed.
    f->PageControl2->setCurrentWidget(f->journal->tsInputDJurnal);
    // Two lines give four ledger rows, as each line is written once on the cash side and once on
    // its own account.
    ASSERT_EQ(f->journal->qJurnal->recordCount(), 4);
    EXPECT_EQ(f->journal->dbGridJurnal->footerText("DEBET"), "300.000");
    EXPECT_EQ(f->journal->dbGridJurnal->footerText("KREDIT"), "300.000");
    // Each row reads account, debit, credit and opposite account. For money received the cash
    // account is debited and the line's account credited, 150000 each time. "1111" appears twice,
    // once against each line; had the lines been summed there would be one row of 300000. Sorting
    // by both accounts keeps the text the same whatever order the rows were written in.
    EXPECT_EQ(scalar("select string_agg(kd_perk || ':' || debet || ':' || kredit || ':' || kd_perk2, ' ' order by kd_perk,"
                     " kd_perk2) from jurnal where no_reg_os = $1::numeric",
                     {f->qBMaster->text("NO_REG_OS")}),
              "1111:150000:0:1122 1111:150000:0:5321 1122:0:150000:1111 5321:0:150000:1111");

    // A posted voucher takes no new line.
    f->PageControl2->setCurrentWidget(f->tsInputD);
    EXPECT_FALSE(f->qBDetail->append());
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf, data sudah di-POSTING, tidak bisa ADD data lagi !"}));
}

TEST_F(BankVoucherTest, NumbersRunPerMonthAndAnOtherKindKeepsItsContra) {
    TBuktiBayarFrm *f = voucher("LL KELUAR", 50000, {"5321"});
    ASSERT_NE(f, nullptr);
    f->wwCheckBox1->click();
    EXPECT_EQ(header(f, "no_bukti"), "119/2603/00001");
    // "LL KELUAR" keeps the default contra account, whereas "BAYAR AR" in the test before took
    // that of the line under the cursor.
    EXPECT_EQ(header(f, "kd_perk2"), "5320"); // not the line's 5321
    f = voucher("LL KELUAR", 70000, {"5320"});
    ASSERT_NE(f, nullptr);
    f->wwCheckBox1->click();
    EXPECT_EQ(header(f, "no_bukti"), "119/2603/00002");
    // The working date is still in March, so the restart at 00001 shows that the month comes from
    // the voucher's own date.
    f = voucher("LL KELUAR", 70000, {"5320"}, "2026-04-01T00:00:00");
    ASSERT_NE(f, nullptr);
    f->wwCheckBox1->click();
    EXPECT_EQ(header(f, "no_bukti"), "119/2604/00001");
}

TEST_F(BankVoucherTest, PostingIsRefusedWithoutLinesAndWhenTheLinesMissTheAmount) {
    TBuktiBayarFrm *f = voucher("LL KELUAR", 100000, {});
    ASSERT_NE(f, nullptr);
    f->wwCheckBox1->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"Data DETAIL ITEM BARANG kosong, tidak perlu di-POSTING !"}));
    // A refusal has to be undone in three places: the tick box, the form's data set and the stored
    // row. A box left ticked would show the voucher as posted when it is not.
    EXPECT_FALSE(f->wwCheckBox1->isChecked());
    EXPECT_EQ(f->qBMaster->text("ISPOST"), "0");
    EXPECT_EQ(header(f, "ispost"), "0");
    f->qBMaster->cancel();

    ASSERT_TRUE(f->qBDetail->append());
    f->qBDetail->setValue("KD_PERK", "5320");
    // One short of the header's 100000. The line of 1 added further down makes the total agree
    // exactly, so that the last refusal can only be about the missing account.
    f->qBDetail->setValue("JUMLAH", 99999);
    f->qBDetail->post();
    dialogs->shown.clear();
    f->wwCheckBox1->click();
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_TRUE(dialogs->messages().first().startsWith("Maaf, total DETAIL")) << dialogs->messages().first().toStdString();
    EXPECT_FALSE(f->wwCheckBox1->isChecked());
    EXPECT_EQ(header(f, "ispost"), "0");
    // A refused posting uses up no voucher number and writes no ledger rows.
    EXPECT_EQ(header(f, "coalesce(no_bukti, '-')"), "-");
    EXPECT_EQ(scalar("select count(*) from jurnal where no_reg_os = $1::numeric", {f->qBMaster->text("NO_REG_OS")}), "0");

    // The amounts agree, but a line names no account (the refused save is undone once control
    // returns to the event loop).
    QCoreApplication::processEvents();
    f->PageControl2->setCurrentWidget(f->tsInputD);
    // A widget gets the keyboard focus only in the active window, and offscreen nothing activates
    // it by itself.
    QApplication::setActiveWindow(f->dbGridD->window());
    f->dbGridD->setFocus();
    QTest::keyClick(f->dbGridD, Qt::Key_Insert);
    ASSERT_EQ(f->qBDetail->state(), db::Dataset::State::Insert);
    // The cursor goes straight to the amount and passes over the account, which is left empty on
    // purpose.
    f->dbGridD->setCurrentIndex(
        f->dbGridD->model()->index(f->dbGridD->currentIndex().row(), f->dbGridD->columnOf("JUMLAH")));
    typeCell(f->dbGridD, "1");
    // Enter on to the line's last cell writes it.
    for (int i = 0; i < f->dbGridD->model()->columnCount() && f->qBDetail->isEditing(); ++i) {
        QWidget *editor = f->dbGridD->indexWidget(f->dbGridD->currentIndex());
        QTest::keyClick(editor ? editor : static_cast<QWidget *>(f->dbGridD), Qt::Key_Return);
    }
    ASSERT_FALSE(f->qBDetail->isEditing()) << dialogs->messages().join(" | ").toStdString();
    dialogs->shown.clear();
    f->wwCheckBox1->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf, Kode Perkiraan DETAIL masih ada yang kosong !"}));
    EXPECT_FALSE(f->wwCheckBox1->isChecked());
    EXPECT_EQ(header(f, "ispost"), "0");
    EXPECT_EQ(scalar("select count(*) from jurnal where no_reg_os = $1::numeric", {f->qBMaster->text("NO_REG_OS")}), "0");
}

// The clerk ticks "Posted" while typing a line's amount: the line is written first, and the
// refusal of the posting is told once.
TEST_F(BankVoucherTest, TickingPostedWithALineStillOpenTellsItsRefusalOnce) {
    // The header's amount is 1 and the only line will also be 1, so the totals agree and the
    // missing account is the one reason left for a refusal.
    TBuktiBayarFrm *f = voucher("LL KELUAR", 1, {});
    ASSERT_NE(f, nullptr);
    f->PageControl2->setCurrentWidget(f->tsInputD);
    QApplication::setActiveWindow(f->dbGridD->window());
    f->dbGridD->setFocus();
    QTest::keyClick(f->dbGridD, Qt::Key_Insert);
    ASSERT_EQ(f->qBDetail->state(), db::Dataset::State::Insert);
    f->dbGridD->setCurrentIndex(
        f->dbGridD->model()->index(f->dbGridD->currentIndex().row(), f->dbGridD->columnOf("JUMLAH")));
    QTest::keyClick(f->dbGridD, '1'); // the cell's editor opens on the first key, and stays open
    ASSERT_NE(f->dbGridD->indexWidget(f->dbGridD->currentIndex()), nullptr);
    dialogs->shown.clear();
    // click() does not move the focus, so the cell editor gets no focus change that would close
    // it. The typed amount reaches the server only if ticking the box writes the open line first.
    f->wwCheckBox1->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf, Kode Perkiraan DETAIL masih ada yang kosong !"}));
    EXPECT_FALSE(f->wwCheckBox1->isChecked());
    EXPECT_EQ(header(f, "ispost"), "0");
    // The line stays stored although the posting was refused: writing it and posting the voucher
    // are separate steps.
    EXPECT_EQ(scalar("select count(*) from bukti_bayar_d where no_reg_os = $1::numeric", {f->qBMaster->text("NO_REG_OS")}), "1");
    EXPECT_EQ(scalar("select count(*) from jurnal where no_reg_os = $1::numeric", {f->qBMaster->text("NO_REG_OS")}), "0");
}

TEST_F(BankVoucherTest, UnpostTakesTheLedgerLinesBackAndIsRefusedWhileBooked) {
    TBuktiBayarFrm *f = voucher("BAYAR AR", 80000, {"1122"});
    ASSERT_NE(f, nullptr);
    f->wwCheckBox1->click();
    const QString key = f->qBMaster->text("NO_REG_OS");
    ASSERT_EQ(header(f, "ispost"), "1");
    // Booked against invoices: it stays posted.
    admin().exec("update bukti_bayar set ispost2 = '1' where no_reg_os = $1::numeric", {key});
    // The answer to the prompt for a reason: accepted, with this text. It is laid out again before
    // the second attempt.
    dialogs->inputs = {{true, "salah akun"}};
    QTest::mouseClick(f->Label34, Qt::LeftButton);
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_TRUE(dialogs->messages().first().contains("ISPOST2")) << dialogs->messages().first().toStdString();
    EXPECT_EQ(header(f, "ispost"), "1");

    // Its booking is undone first, by whoever may unpost bookings.
    grantRights(dm->OS.userName, {"KasBesar1", "Pembayaran1"});
    // Called on the application's own session and not the admin's, so the right granted just above
    // is the one that counts.
    dm->OS.exec("call proc_unpost_os($1::numeric, 'PembayaranARFrm', 'dibatalkan')", {key});
    dialogs->shown.clear();
    dialogs->inputs = {{true, "salah akun"}};
    QTest::mouseClick(f->Label34, Qt::LeftButton);
    EXPECT_EQ(dialogs->messages(), QStringList());
    EXPECT_EQ(header(f, "ispost"), "0");
    // The ledger rows go but the number stays with the voucher. The reason typed at the prompt
    // ends up in the activity log.
    EXPECT_EQ(header(f, "no_bukti"), "119/2603/00001");
    EXPECT_EQ(f->qBMaster->text("ISPOST"), "0");
    EXPECT_EQ(scalar("select count(*) from jurnal where no_reg_os = $1::numeric", {key}), "0");
    EXPECT_EQ(scalar("select catatan from log_aktifitas where aktifitas = 'UNPOST BuktiBayarFrm'"), "salah akun");
}

TEST_F(BankVoucherTest, PrintedVoucherOfAPostedChequeReceipt) {
    // Title, signature captions and distribution line are set here, so the expected slip does not
    // depend on what the database was filled with.
    admin().exec("update daftar_transaksi set judul_laporan = 'BUKTI BANK MASUK', ttd11 = 'Dibuat oleh,',"
                 " ttd13 = 'Kasir', ttd21 = 'Diperiksa oleh,', ttd23 = 'Akuntansi', ttd31 = 'Disetujui oleh,',"
                 " ttd33 = 'Direktur', ttd41 = 'Diterima oleh,', ttd43 = 'Penyetor', distribusi = 'Putih: Arsip'"
                 " where nama_form = 'BuktiBayarFrm/ BUKTI BAYAR'");
    const QString key = postedVoucher(admin(), "2026-03-10", "BAYAR AR", "CEK/ BG", "112", "1122", 1250000, "BCA/ 998877");
    auto *f = open<TBuktiBayarFrm>("KasBesar1");
    ASSERT_NE(f, nullptr);
    // The list starts limited by account, kind and means. The voucher is on "112", so the limits
    // are opened wide; otherwise showDocument() would not find its row.
    f->CheckBox1->setChecked(true);
    f->cbJenisx->setCurrentText("%");
    f->cbCarabayarx->setCurrentText("%");
    showDocument(f, key);
    dialogs->shown.clear();
    f->tbPrint->click();
    EXPECT_EQ(dialogs->messages(), QStringList());
    auto *preview = f->findChild<report::ReportPreview *>();
    ASSERT_NE(preview, nullptr);
    QString text = preview->pages().toText();
    preview->close();
    // Print time and voucher key differ from run to run and are masked to keep the text
    // comparable.
    text.replace(dm->qDateTime.text("VPRINT"), "<VPRINT>").replace(key, "<NO_REG_OS>");
    expectGolden("finance", "bukti_bayar_slip", text);

    // An open voucher is not printed.
    dialogs->inputs = {{true, "cek kembali"}};
    QTest::mouseClick(f->Label34, Qt::LeftButton);
    ASSERT_EQ(f->qBMaster->text("ISPOST"), "0");
    dialogs->shown.clear();
    f->tbPrint->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"Bukti belum di-POSTING !"}));
}

TEST_F(BankVoucherTest, CariBuktiOpensOnlyBankVouchersAndACollectorPaysInHisName) {
    const QString bank = postedVoucher(admin(), "2026-03-10", "LL MASUK", "TUNAI", "1113", "5321", 2000);
    const QString petty = scalar("insert into bukti_bayar (kd_form, tgl, jns_bayar, cara_bayar, kd_perk, jns_kas)"
                                 " values ('122', '2026-03-10', 'BKK', 'TUNAI', '1112', 'KAS KECIL') returning no_reg_os");
    admin().exec("insert into daftar_karyawan_jabatan (kd_jab, nama_jabatan) values ('COL', 'COLLECTOR')");
    admin().exec("insert into daftar_karyawan (nik, nama_karyawan, kd_jab, kd_depo) values ('K-07', 'JOKO', 'COL', '01')");
    TBuktiBayarFrm *f = openNew();
    ASSERT_NE(f, nullptr);
    // The petty cash voucher has form code 122 and must leave the form empty. The bank voucher
    // comes last, so that it is the one loaded for the check after the loop.
    for (const auto &[key, found] : {std::pair{petty, false}, std::pair{bank, true}}) {
        dialogs->inputs = {{true, key}};
        f->tbFilter->click();
        EXPECT_EQ(f->qBMaster->isEmpty(), !found) << key.toStdString();
    }
    EXPECT_EQ(f->qBMaster->text("NO_REG_OS"), bank);

    ASSERT_TRUE(f->qBMaster->append());
    f->wwDBLookupCombo1->showPopup();
    f->wwDBLookupCombo1->hidePopup();
    f->wwDBLookupCombo1->setCurrentIndex(0);
    // Qt sends activated() only for a choice made by the user, not for setCurrentIndex(), so the
    // signal is given by hand. The form then fills in the collector and also names him as the
    // payer.
    emit f->wwDBLookupCombo1->activated(0);
    EXPECT_EQ(f->qBMaster->text("ID_COLLECTOR"), "K-07");
    EXPECT_EQ(f->qBMaster->text("NAMA_COLLECTOR"), "JOKO");
    EXPECT_EQ(f->qBMaster->text("TERIMA_DARI"), "JOKO");
}

TEST_F(BankVoucherTest, ListFiltersByKindMeansAndAccount) {
    postedVoucher(admin(), "2026-03-10", "LL KELUAR", "TUNAI", "1111", "5320", 1000);
    postedVoucher(admin(), "2026-03-10", "LL MASUK", "TUNAI", "1113", "5321", 2000);
    postedVoucher(admin(), "2026-03-10", "BAYAR AR", "TT", "1113", "1122", 3000, "TT-1");
    auto *f = open<TBuktiBayarFrm>("KasBesar1");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->lcdPerk2->currentText(), "1111");
    EXPECT_TRUE(f->CheckBox1->isChecked());
    EXPECT_FALSE(f->lcdPerk2->isEnabled());
    // Reads the list again under the current filters and gives the credit column, a bar, then the
    // debit column, with "-" for an empty amount. Money paid out stands under credit, money
    // received under debit.
    auto listed = [&] {
        f->tbRefreshClick();
        f->qB1->close();
        f->qB1->open();
        return column(f->dbGrid1, "KREDIT").join(",") + "|" + column(f->dbGrid1, "DEBET").join(",");
    };
    f->cbJenisx->setCurrentText("LL%");
    f->cbCarabayarx->setCurrentText("%");
    // "LL%" matches the first two vouchers, 1000 paid out and 2000 received. They are on different
    // accounts, so the disabled account box, still showing "1111", does not limit the list.
    EXPECT_EQ(listed(), "1.000,-|-,2.000");
    f->cbJenisx->setCurrentText("%");
    f->CheckBox1->click();
    EXPECT_TRUE(f->lcdPerk2->isEnabled());
    f->lcdPerk2->setCurrentIndex(1); // 1113
    emit f->lcdPerk2->activated(1);
    EXPECT_EQ(f->dbtPerkiraan->text(), "BANK BCA");
    // With the kind opened and the account set to "1113", the payment from "1111" drops out and
    // the two receipts of 2000 and 3000 remain.
    EXPECT_EQ(listed(), "-,-|2.000,3.000");
}

} // namespace
} // namespace kalvora::test
