// The review step of the transaction-form template on a document form of the test's own: the
// "Reviewed" box and its right, numbering and stamps, the locks a review adds, approval after review
// and "Review Canceled".
#include "DocumentFixture.h"

#include "app/templates/Posting.h"

#include <QTest>

namespace kalvora::test {
namespace {

class ReviewTest : public DocumentTest {
protected:
    static ui::DBCheckBox *reviewed(TUjiFrm *f) { return f->review->posting->checkBox; }
    static QLabel *reviewCanceled(TUjiFrm *f) { return f->review->posting->unpostLabel; }
};

TEST_F(ReviewTest, ReviewNumbersStampsAndLocksTheLinesNotTheHeader) {
    const QString key = document(1);
    TUjiFrm *f = openUji();
    showDocument(f, key);
    EXPECT_EQ(reviewed(f)->text(), "Reviewed");
    EXPECT_EQ(reviewCanceled(f)->text(), "Review Canceled");
    const QDateTime before = serverNow();
    reviewed(f)->click();
    ASSERT_EQ(f->qBMaster->state(), db::Dataset::State::Browse) << dialogs->messages().join("|").toStdString();
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join("|").toStdString();
    EXPECT_EQ(stored(key, "ispost2"), "1");
    EXPECT_EQ(stored(key, "ispost"), "0");
    EXPECT_EQ(f->DBText19->text(), "901/1710/00001");
    EXPECT_LE(qAbs(at(stored(key, "tgl_approve2")).secsTo(before)), 60);
    EXPECT_EQ(stored(key, "opr_approve2"), userName);
    // The first of review and approval stamps the approval too.
    EXPECT_EQ(stored(key, "tgl_approve"), stored(key, "tgl_approve2"));
    EXPECT_EQ(stored(key, "opr_approve"), userName);

    // The header stays editable; lines are locked, and nothing of the document is deleted.
    ASSERT_TRUE(f->qBMaster->setValue("KETERANGAN", "sudah dicek"));
    ASSERT_TRUE(f->qBMaster->post());
    EXPECT_EQ(stored(key, "keterangan"), "sudah dicek");
    EXPECT_EQ(stored(key, "no_bukti"), "901/1710/00001");
    dialogs->shown.clear();
    EXPECT_FALSE(f->qBDetail->append());
    EXPECT_FALSE(f->qBDetail->edit());
    EXPECT_FALSE(f->qBDetail->remove());
    EXPECT_FALSE(f->qBMaster->remove());
    EXPECT_EQ(dialogs->messages(), (QStringList{"Maaf, data sudah dikunci, tidak bisa di-TAMBAH !",
                                                "Maaf, data sudah dikunci, tidak bisa di-EDIT !",
                                                "Maaf, data sudah di-POSTING, tidak bisa di-HAPUS !",
                                                "Maaf, data sudah di-POSTING, tidak bisa di-HAPUS !"}));
    EXPECT_EQ(items(key).size(), 1);

    // Unticking a saved review changes nothing: that is "Review Canceled"'s work.
    reviewed(f)->click();
    EXPECT_TRUE(reviewed(f)->isChecked());
    EXPECT_EQ(f->qBMaster->state(), db::Dataset::State::Browse);
    EXPECT_EQ(stored(key, "ispost2"), "1");

    // Approval in the number's month keeps the number and the stamps of the review.
    admin().exec("update uji set tgl_approve = timestamp '2017-10-20 08:00:00' where no_reg_os = $1::numeric", {key});
    f->tbRefreshClick();
    f->wwCheckBox1->click();
    EXPECT_EQ(stored(key, "ispost"), "1");
    EXPECT_EQ(stored(key, "no_bukti"), "901/1710/00001");
    EXPECT_EQ(stored(key, "tgl_approve"), "2017-10-20 08:00:00");
}

TEST_F(ReviewTest, ReviewWithoutLinesIsRefusedAndMayBeTakenBack) {
    const QString key = document(0);
    TUjiFrm *f = openUji();
    showDocument(f, key);
    reviewed(f)->click();
    EXPECT_EQ(dialogs->messages(), QStringList{"Data DETAIL ITEM BARANG kosong, tidak dapat di-APPROVE !"});
    EXPECT_EQ(f->qBMaster->state(), db::Dataset::State::Edit);
    EXPECT_TRUE(reviewed(f)->isChecked());
    EXPECT_EQ(stored(key, "ispost2"), "0");
    EXPECT_TRUE(stored(key, "no_bukti").isEmpty());
    EXPECT_TRUE(stored(key, "tgl_approve2").isEmpty());
    // The tick is not saved yet: it may be taken back.
    reviewed(f)->click();
    EXPECT_FALSE(reviewed(f)->isChecked());
    EXPECT_EQ(f->qBMaster->text("ISPOST2"), "0");
    ASSERT_TRUE(f->qBMaster->post());
    EXPECT_EQ(stored(key, "ispost2"), "0");
    EXPECT_TRUE(stored(key, "no_bukti").isEmpty());
}

// Who may review and cancel a review, on which document, and what they meet.
TEST_F(ReviewTest, RightsAndStates) {
    enum Action { Tick, Cancel, DeleteLine };
    const struct Case {
        const char *flags; // ISVIS ISREAD ISADD ISEDIT ISDEL ISUNPOST ISUNPOST2 ISUNPOST3 ISPRINT ISEXPORT
        const char *ispost, *ispost2;
        Action action;
        bool boxEnabled;
        const char *message; // empty: none
        const char *ispost2After;
    } cases[] = {
        // The review right alone reviews; the approval right alone does not.
        {"+++++-++++", "0", "0", Tick, true, "", "1"},
        {"++++++-+++", "0", "0", Tick, false, "", "0"},
        {"+++-++++++", "0", "0", Tick, true, "Maaf, anda tidak berhak EDIT data !", "0"},
        {"++++++++++", "1", "0", Tick, true, "Maaf, data sudah di-APPROVE, tidak bisa di-EDIT !", "0"},
        {"++++++-+++", "0", "1", Cancel, false, "Maaf, anda tidak punya hak UNPOST bukti ini !", "1"},
        {"+++++-++++", "0", "1", Cancel, true, "", "0"},
        // The server keeps the review of an approved document.
        {"++++++++++", "1", "1", Cancel, true, "Maaf, data sudah di-APPROVE, UNPOST approve dulu !", "1"},
        // A reviewed document loses no line, even when no edit started first.
        {"++++++++++", "0", "1", DeleteLine, true, "Maaf, data sudah di-POSTING, tidak bisa di-HAPUS !", "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.flags << " ispost=" << c.ispost << " ispost2=" << c.ispost2
                                        << " action=" << c.action);
        const QString key = document(1, c.ispost, c.ispost2);
        TUjiFrm *f = openUji(c.flags);
        showDocument(f, key);
        EXPECT_EQ(reviewed(f)->isEnabled(), c.boxEnabled);
        EXPECT_EQ(f->wwCheckBox1->isEnabled(), c.flags[5] == '+');
        dialogs->shown.clear();
        if (c.action == Tick) {
            reviewed(f)->click();
        } else if (c.action == DeleteLine) {
            f->qBDetail->remove();
        } else {
            dialogs->inputs.push_back({true, "salah qty"});
            QTest::mouseClick(reviewCanceled(f), Qt::LeftButton);
        }
        const QString expected = c.message;
        EXPECT_TRUE(expected.isEmpty() ? dialogs->messages().isEmpty() : lastMessage().contains(expected))
            << dialogs->messages().join("|").toStdString();
        EXPECT_EQ(stored(key, "ispost2"), c.ispost2After);
        EXPECT_EQ(f->qBMaster->text("ISPOST2"), c.ispost2After);
        EXPECT_EQ(items(key).size(), 1);
        if (f->qBMaster->isEditing()) f->qBMaster->cancel();
    }
    // The cancel asked for its reason, cleared the stamps and logged the reason.
    EXPECT_EQ(admin()
                  .exec("select count(*) from log_aktifitas where aktifitas = 'UNPOST2 UjiFrm'"
                        " and catatan = 'salah qty'")
                  .text(0, 0),
              "1");
    EXPECT_EQ(admin().exec("select count(*) from uji where ispost2 = '0' and tgl_approve2 is not null").text(0, 0),
              "0");
}

// A form that reviews without a cancel (the goods receipts): the label is there and does nothing.
TEST_F(ReviewTest, ReviewWithoutCancelAction) {
    app::TransaksiDecl d = TUjiFrm::declaration();
    d.review->cancel = false;
    const QString key = document(1, "0", "1");
    TUjiFrm *f = openUji(All, d);
    showDocument(f, key);
    QTest::mouseClick(reviewCanceled(f), Qt::LeftButton);
    EXPECT_TRUE(dialogs->messages().isEmpty());
    EXPECT_EQ(stored(key, "ispost2"), "1");
}

} // namespace
} // namespace kalvora::test
