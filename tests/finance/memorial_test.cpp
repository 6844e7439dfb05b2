// The memorial journal: lines typed into the ledger under the journal's key, the balance check on
// every header store, posting, the posted lock, deleting and unposting.
#include "FinanceFixture.h"
#include "finance/JurnalMemoFrm.h"
#include "platform/db/DbError.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/DBNavigator.h"

#include <QTest>

namespace kalvora::test {
namespace {

using finance::TJurnalMemoFrm;

// These tests drive the form itself and then read the tables back, so a refusal is checked both as
// a message and by what is stored. newJournal opens the form and saves a header, line then adds
// ledger lines through the detail dataset, and journal looks the header up by the key that the
// form holds. newJournal has to run first, because the other two work on the record it leaves
// current. The dialogs recorder keeps its messages until it is cleared, so a test clears it before
// comparing a fresh list.
class MemorialTest : public FinanceTest {
protected:
    // Returns null if the form does not open, the append is refused or the header is not stored.
    // The messages are cleared only on success, so a caller that asserts on the result can still
    // print why it failed.
    TJurnalMemoFrm *newJournal() {
        auto *f = open<TJurnalMemoFrm>("JurnalMemorial1");
        if (!f) return nullptr;
        f->PageControl1->setCurrentWidget(f->tsInput);
        if (!f->qBMaster->append()) return nullptr;
        f->qBMaster->setValue("KETERANGAN", "Koreksi akhir bulan");
        f->qBMaster->setValue("NO_REFF", "KRK-03");
        if (!f->saveHeader()) return nullptr;
        dialogs->shown.clear();
        return f;
    }
    bool line(TJurnalMemoFrm *f, const QString &account, const QVariant &debet, const QVariant &kredit) {
        if (!f->qBDetail->append()) return false;
        // The account is checked as it is set, before any post. Cancelling drops the half-typed
        // line, so the next append does not start on top of it.
        if (!f->qBDetail->setValue("KD_PERK", account)) {
            f->qBDetail->cancel();
            return false;
        }
        f->qBDetail->setValue("DEBET", debet);
        f->qBDetail->setValue("KREDIT", kredit);
        // A server refusal arrives as an exception. It is recorded as a message dialog, so tests
        // read it from the same list as the form's own refusals.
        try {
            return f->qBDetail->post();
        } catch (const db::DbError &e) {
            dialogs->shown.push_back({"message", {}, e.message()});
            f->qBDetail->cancel();
            return false;
        }
    }
    QString journal(TJurnalMemoFrm *f, const QString &column) {
        return scalar("select " + column + "::text from jurnal_memo where no_reg_os = $1::numeric",
                      {f->qBMaster->text("NO_REG_OS")});
    }
};

TEST_F(MemorialTest, HeaderIsStoredOnlyWhileItsStoredLinesBalanceToTheCent) {
    TJurnalMemoFrm *f = newJournal();
    ASSERT_NE(f, nullptr) << dialogs->messages().join("|").toStdString();
    EXPECT_EQ(journal(f, "mode_input"), "MEMORI");
    EXPECT_EQ(journal(f, "kd_depo"), "01");
    // 100 against 99.99 is one cent apart. Both lines still post, because the balance is checked
    // when the header is stored, not line by line.
    ASSERT_TRUE(line(f, "5320", "100", QVariant()));
    ASSERT_TRUE(line(f, "1113", QVariant(), "99.99"));
    EXPECT_EQ(f->dbGridD->footerText("DEBET"), "100");
    // Lines carry the journal's date, text and depot; a heading account is refused.
    EXPECT_EQ(scalar("select string_agg(kd_perk || ' ' || nama_perkiraan || ' ' || keterangan || ' ' || kd_depo || ' '"
                     " || to_char(tgl, 'YYYY-MM-DD'), '|' order by no_reg_d) from jurnal where sumber = 'MEMORIAL'"),
              "5320 BIAYA ATK Koreksi akhir bulan 01 2026-03-10|1113 BANK BCA Koreksi akhir bulan 01 2026-03-10");
    EXPECT_FALSE(line(f, "532", "1", QVariant()));
    EXPECT_EQ(dialogs->messages(), QStringList({"Harus pilih DETAIL !"}));

    dialogs->shown.clear();
    // Changing only the text is enough to run the check. The refused edit stays open until the
    // cancel below.
    f->qBMaster->setValue("KETERANGAN", "diubah");
    EXPECT_FALSE(f->saveHeader());
    EXPECT_EQ(dialogs->messages(), QStringList({"DEBET dan KREDIT harus BALANCE !"}));
    f->qBMaster->cancel();
    // Posting is refused the same way; the box goes back.
    dialogs->shown.clear();
    f->wwCheckBox1->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"DEBET dan KREDIT harus BALANCE !"}));
    EXPECT_FALSE(f->wwCheckBox1->isChecked());
    f->qBMaster->cancel();

    // A negative amount is a reversal, typed as freely as any other.
    ASSERT_TRUE(line(f, "1113", QVariant(), "0.01")) << dialogs->messages().join("|").toStdString();
    ASSERT_TRUE(line(f, "5321", "-20", QVariant()));
    // Debit is now 100 - 20 = 80 and credit 99.99 + 0.01 - 20 = 80, so the header can be stored.
    ASSERT_TRUE(line(f, "1113", QVariant(), "-20"));
    dialogs->shown.clear();
    f->qBMaster->setValue("KETERANGAN", "diubah");
    EXPECT_TRUE(f->saveHeader());
    EXPECT_EQ(dialogs->messages(), QStringList());
    EXPECT_EQ(journal(f, "keterangan"), "diubah");
}

TEST_F(MemorialTest, PostedJournalCountsRefusesNewLinesAndUnpostKeepsItsLines) {
    TJurnalMemoFrm *f = newJournal();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(line(f, "5320", "250000", QVariant()));
    ASSERT_TRUE(line(f, "1111", QVariant(), "250000"));
    const QString key = f->qBMaster->text("NO_REG_OS");
    EXPECT_TRUE(key.startsWith("263500")) << key.toStdString();
    // An open journal counts nowhere yet.
    EXPECT_EQ(scalar("select count(*) from vjurnal where no_reg_os = $1::numeric", {key}), "0");
    f->wwCheckBox1->click();
    EXPECT_EQ(dialogs->messages(), QStringList());
    EXPECT_EQ(journal(f, "ispost"), "1");
    EXPECT_EQ(scalar("select count(*) from vjurnal where no_reg_os = $1::numeric", {key}), "2");

    EXPECT_FALSE(f->qBDetail->append());
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf, data sudah di-POSTING, tidak bisa ADD data lagi !"}));
    dialogs->shown.clear();
    // The cursor goes to a stored line, so that the edit lock is met and not the one on adding.
    f->qBDetail->first();
    EXPECT_FALSE(f->qBDetail->setValue("DEBET", 1));
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf, data sudah di-POSTING, tidak bisa di-EDIT !"}));
    // The server holds the same lock for any other writer.
    auto user = connectAs("demo");
    EXPECT_THROW(user->exec("delete from jurnal where no_reg_os = $1::numeric", {key}), db::DbError);
    // This row has another key and another source, so its refusal does not depend on the journal
    // posted above.
    EXPECT_THROW(user->exec("insert into jurnal (no_reg_os, sumber, tgl, kd_perk) values (1, 'order_sales',"
                            " localtimestamp, '1111')"),
                 db::DbError);

    dialogs->shown.clear();
    // The reason must be queued before the click, since the unpost asks for it at once.
    dialogs->inputs = {{true, "salah periode"}};
    QTest::mouseClick(f->Label34, Qt::LeftButton);
    EXPECT_EQ(dialogs->messages(), QStringList());
    EXPECT_EQ(journal(f, "ispost"), "0");
    // Unposting changes the flag alone: both lines stay in jurnal, and vjurnal stops counting
    // them.
    EXPECT_EQ(scalar("select count(*) from jurnal where no_reg_os = $1::numeric", {key}), "2");
    EXPECT_EQ(scalar("select count(*) from vjurnal where no_reg_os = $1::numeric", {key}), "0");
}

TEST_F(MemorialTest, DeletingAnOpenJournalTakesItsLinesWithIt) {
    TJurnalMemoFrm *f = newJournal();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(line(f, "5320", "10", QVariant()));
    ASSERT_TRUE(line(f, "1111", QVariant(), "10"));
    // The key is copied first, because after the removal the dataset no longer stands on this
    // journal.
    const QString key = f->qBMaster->text("NO_REG_OS");
    f->qBMaster->remove();
    EXPECT_EQ(scalar("select count(*) from jurnal_memo where no_reg_os = $1::numeric", {key}), "0");
    EXPECT_EQ(scalar("select count(*) from jurnal where no_reg_os = $1::numeric", {key}), "0");
}

// The clerk moves a journal from March to April in its date picker after typing its lines: the
// lines go with it, so the April balances count them and March's no longer do.
TEST_F(MemorialTest, MovingTheDateAfterTheLinesMovesTheLinesAndTheirBalances) {
    TJurnalMemoFrm *f = newJournal();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(line(f, "5320", "250", QVariant()));
    ASSERT_TRUE(line(f, "1113", QVariant(), "250"));
    f->VTgl->setFocus();
    f->VTgl->setCurrentSection(QDateTimeEdit::MonthSection);
    // With the month section current, one Up turns 10 March into 10 April. The key goes to the
    // widget so that its write into TGL is tested too.
    QTest::keyClick(f->VTgl, Qt::Key_Up);
    EXPECT_EQ(f->qBMaster->value("TGL").toDateTime().date(), QDate(2026, 4, 10));
    f->dbNavigator->click(ui::DBNavigator::Post);
    EXPECT_EQ(dialogs->messages(), QStringList());
    f->wwCheckBox1->click();
    ASSERT_EQ(journal(f, "ispost"), "1");
    // The distinct dates collapse to one only if both lines moved; a line left behind would add
    // "2026-03-10" to the result.
    EXPECT_EQ(scalar("select string_agg(distinct to_char(tgl, 'YYYY-MM-DD'), ',') from jurnal where no_reg_os = $1::numeric",
                     {f->qBMaster->text("NO_REG_OS")}),
              "2026-04-10");
    // The month runs from its first day up to, but not including, the first of the next. The
    // coalesce turns a month without lines into 0 instead of null.
    const QString balance = "select coalesce(sum(debet - kredit), 0)::text from vjurnal where kd_perk = '5320'"
                            " and tgl >= $1::timestamp and tgl < $1::timestamp + interval '1 month'";
    EXPECT_EQ(scalar(balance, {"2026-03-01"}), "0");
    EXPECT_EQ(scalar(balance, {"2026-04-01"}), "250");
}

} // namespace
} // namespace kalvora::test
