// The posting pieces on a record of their own: the posted lock and its messages, the posting check
// box and the unpost label with the server's unpost procedure.
#include "app/ShellFixture.h"
#include "app/templates/Posting.h"

#include "platform/ui/DBEditors.h"

#include <QLabel>
#include <QTest>

namespace kalvora::test {
namespace {

class PostingTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        admin().exec("insert into daftar_item_kelompok (kd_kel, kelompok) values ('KAB', 'KAIN')");
        admin().exec("insert into daftar_item (kd_item, nama_item, kd_kel, ispost) values"
                     " ('KA1', 'KAIN KATUN', 'KAB', '0'), ('KA2', 'KAIN LINEN', 'KAB', '1')");
        const QString user = newUser();
        // The server checks the unpost right on the item master's rights row; the form's own
        // flags are set by each test.
        grant(user, {{"ItemBarang1", "++++++++++"}});
        start(user);
        dialogs->shown.clear(); // the login's own boxes
        makeForm("DaftarItemFrm");
    }
    // A form holding the record (items) and, for the document kind, its lines (the groups).
    void makeForm(const QString &name) {
        form = std::make_unique<app::ChildForm>(name);
        record = new db::Dataset(&dm->OS, form.get());
        record->setSql("select * from daftar_item order by kd_item");
        record->setKeyFields({"KD_ITEM"});
        lines = new db::Dataset(&dm->OS, form.get());
        lines->setSql("select * from daftar_item_kelompok");
        lines->setKeyFields({"KD_KEL"});
    }
    void TearDown() override {
        form.reset();
        ShellTest::TearDown();
    }

    app::Posting *piece(app::PostingDecl decl = {.unpostForm = "DaftarItemFrm", .keyField = "KD_ITEM"}) {
        auto *p = new app::Posting(form.get(), record, std::move(decl));
        p->guardLines(lines);
        record->open();
        lines->open();
        return p;
    }
    void rights(bool add, bool edit, bool del, bool unpost) {
        form->CanAdd = add;
        form->CanEdit = edit;
        form->CanDelete = del;
        form->CanUnpost = unpost;
    }
    QString stored(const QString &code) {
        return admin().exec("select ispost from daftar_item where kd_item = $1", {code}).text(0, 0);
    }

    std::unique_ptr<app::ChildForm> form;
    db::Dataset *record = nullptr, *lines = nullptr;
};

TEST_F(PostingTest, LockRefusesByRightsAndPostedState) {
    enum Op { Edit, Delete, Insert, LineEdit, LineDelete, LineInsert };
    const char *none = nullptr;
    const struct {
        app::PostingKind kind;
        bool right;
        bool posted;
        Op op;
        const char *refusal;
    } cases[] = {
        {app::PostingKind::Master, false, false, Edit, "Maaf, anda tidak berhak EDIT data !"},
        {app::PostingKind::Master, true, true, Edit, "Maaf, data sudah di-POSTING, tidak bisa di-EDIT !"},
        {app::PostingKind::Master, true, false, Edit, none},
        {app::PostingKind::Master, false, false, Delete, "Maaf, anda tidak berhak HAPUS data !"},
        {app::PostingKind::Master, true, true, Delete, "Data masih POST"},
        {app::PostingKind::Master, true, false, Delete, none},
        {app::PostingKind::Master, false, false, Insert, "Maaf, anda tidak berhak TAMBAH data !"},
        {app::PostingKind::Master, true, true, Insert, none},
        {app::PostingKind::Document, true, true, Delete,
         "Maaf, data sudah di-POSTING, tidak bisa di-HAPUS !"},
        {app::PostingKind::Document, true, true, LineEdit,
         "Maaf, data sudah di-POSTING, tidak bisa di-EDIT !"},
        {app::PostingKind::Document, true, true, LineDelete,
         "Maaf, data sudah di-POSTING, tidak bisa di-HAPUS !"},
        {app::PostingKind::Document, true, true, LineInsert,
         "Maaf, data sudah di-POSTING, tidak bisa di-TAMBAH !"},
        {app::PostingKind::Document, false, false, LineInsert, "Maaf, anda tidak berhak TAMBAH data !"},
        {app::PostingKind::Document, true, false, LineInsert, none},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.kind) << " right " << c.right << " posted " << c.posted << " op " << c.op);
        admin().exec("delete from daftar_item");
        admin().exec("insert into daftar_item (kd_item, nama_item, kd_kel, ispost) values"
                     " ('KA1', 'KAIN KATUN', 'KAB', '0'), ('KA2', 'KAIN LINEN', 'KAB', '1')");
        makeForm("DaftarItemFrm");
        piece({.unpostForm = "DaftarItemFrm", .keyField = "KD_ITEM", .kind = c.kind});
        rights(c.right, c.right, c.right, false);
        record->setCurrentRow(c.posted ? 1 : 0);
        dialogs->shown.clear();
        bool done = false;
        switch (c.op) {
        case Edit:
            done = record->edit();
            break;
        case Delete:
            done = record->remove();
            break;
        case Insert:
            done = record->insert();
            break;
        case LineEdit:
            done = lines->edit();
            break;
        case LineDelete:
            done = lines->remove();
            break;
        case LineInsert:
            done = lines->insert();
            break;
        }
        EXPECT_EQ(done, c.refusal == nullptr);
        EXPECT_EQ(dialogs->messages(), c.refusal ? QStringList{c.refusal} : QStringList{});
        if (c.refusal) {
            EXPECT_EQ(record->state(), db::Dataset::State::Browse);
            EXPECT_EQ(admin().exec("select count(*) from daftar_item").text(0, 0), "2");
        }
    }
}

TEST_F(PostingTest, CheckBoxPostsAndTheLockKeepsItTicked) {
    app::Posting *p = piece();
    rights(true, true, true, false);
    ui::DBCheckBox *box = p->checkBox;
    EXPECT_EQ(box->objectName(), "wwCheckBox1");
    EXPECT_EQ(box->text(), "Posted");

    // An open record only shown: one click starts the edit and saves it posted.
    record->setCurrentRow(0);
    EXPECT_FALSE(box->isChecked());
    box->click();
    EXPECT_EQ(stored("KA1"), "1");
    EXPECT_EQ(record->state(), db::Dataset::State::Browse);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(p->OldIspost, "0");

    // Unticking a posted record is refused by the lock; the box stays ticked.
    dialogs->shown.clear();
    box->click();
    EXPECT_EQ(dialogs->messages(), QStringList{"Maaf, data sudah di-POSTING, tidak bisa di-EDIT !"});
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(stored("KA1"), "1");

    // Without the edit right nothing changes.
    admin().exec("update daftar_item set ispost = '0' where kd_item = 'KA1'");
    record->refresh();
    form->CanEdit = false;
    dialogs->shown.clear();
    box->click();
    EXPECT_EQ(dialogs->messages(), QStringList{"Maaf, anda tidak berhak EDIT data !"});
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(stored("KA1"), "0");

    // A new record ticked before its first save is saved posted with that save, not before.
    form->CanEdit = true;
    ASSERT_TRUE(record->insert());
    record->setValue("KD_ITEM", "KA9");
    record->setValue("KD_KEL", "KAB");
    box->click();
    EXPECT_EQ(record->state(), db::Dataset::State::Insert);
    EXPECT_EQ(admin().exec("select count(*) from daftar_item where kd_item = 'KA9'").text(0, 0), "0");
    ASSERT_TRUE(record->post());
    EXPECT_EQ(stored("KA9"), "1");
}

TEST_F(PostingTest, CheckBoxRightVariants) {
    // The variant with its own right test refuses users without the unpost right.
    app::Posting *p = piece({.unpostForm = "DaftarItemFrm", .keyField = "KD_ITEM", .postRightTest = true});
    rights(true, true, true, false);
    record->setCurrentRow(0);
    p->checkBox->click();
    EXPECT_EQ(dialogs->messages(), QStringList{"Maaf, anda tidak punya hak POST bukti ini !"});
    EXPECT_FALSE(p->checkBox->isChecked());
    EXPECT_EQ(record->state(), db::Dataset::State::Browse);
    EXPECT_EQ(stored("KA1"), "0");

    // The document forms show the box disabled to users without the unpost right.
    for (bool unpost : {false, true}) {
        makeForm("OrderSalesFrm");
        rights(true, true, true, unpost);
        app::Posting *d = piece({.unpostForm = "OrderSalesFrm",
                                 .keyField = "KD_ITEM",
                                 .kind = app::PostingKind::Document,
                                 .enabledOnlyWithUnpostRight = true});
        EXPECT_EQ(d->checkBox->isEnabled(), unpost);
    }
}

TEST_F(PostingTest, UnpostLabelReopensThroughTheServer) {
    app::Posting *p = piece();
    QLabel *label = p->unpostLabel;
    EXPECT_EQ(label->objectName(), "Label34");
    EXPECT_EQ(label->text(), "UnPOST");
    record->setCurrentRow(1);

    // Without the right: the refusal and nothing else.
    rights(true, true, true, false);
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(dialogs->messages(), QStringList{"Maaf, anda tidak punya hak UNPOST bukti ini !"});
    EXPECT_EQ(stored("KA2"), "1");

    // Cancelling the reason changes nothing.
    form->CanUnpost = true;
    dialogs->shown.clear();
    dialogs->inputs = {{false, {}}};
    QTest::mouseClick(label, Qt::LeftButton);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].caption, "Catatan");
    EXPECT_EQ(dialogs->shown[0].text, "Alasan Unpost : |"); // prompt | empty default
    EXPECT_EQ(stored("KA2"), "1");

    // A code with letters reaches its record; the reason is logged with the code.
    dialogs->inputs = {{true, "salah harga"}};
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(stored("KA2"), "0");
    EXPECT_EQ(dm->UnpostReason, "salah harga");
    EXPECT_EQ(record->text("KD_ITEM"), "KA2");
    EXPECT_EQ(record->text("ISPOST"), "0");
    EXPECT_FALSE(p->checkBox->isChecked());
    auto log = admin().exec("select kunci, aktifitas, catatan from log_aktifitas order by jam desc limit 1");
    EXPECT_EQ(log.text(0, 0), "KA2");
    EXPECT_EQ(log.text(0, 1), "UNPOST DaftarItemFrm");
    EXPECT_EQ(log.text(0, 2), "salah harga");
}

TEST_F(PostingTest, UnpostAsksBeforeDroppingChangesAndShowsServerErrors) {
    app::Posting *p = piece({.unpostForm = "FormTakDikenal", .keyField = "KD_ITEM"});
    rights(true, true, true, true);
    record->setCurrentRow(0);
    record->setValue("NAMA_ITEM", "KAIN BARU");

    // Unsaved changes: "no" keeps them and asks nothing more.
    dialogs->questionAnswers = {false};
    p->Label34Click();
    EXPECT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].kind, "question");
    EXPECT_TRUE(record->isEditing());
    EXPECT_EQ(record->text("NAMA_ITEM"), "KAIN BARU");

    // "yes": the edit is dropped; the stand-in refuses an unknown form name with its message.
    dialogs->shown.clear();
    dialogs->questionAnswers = {true};
    dialogs->inputs = {{true, "alasan"}};
    p->Label34Click();
    ASSERT_EQ(dialogs->shown.size(), 3u);
    EXPECT_TRUE(dialogs->shown[2].text.contains("FormTakDikenal")) << dialogs->shown[2].text.toStdString();
    EXPECT_FALSE(record->isEditing());
    EXPECT_EQ(dm->UnpostReason, "alasan");
    EXPECT_EQ(admin().exec("select nama_item from daftar_item where kd_item = 'KA1'").text(0, 0),
              "KAIN KATUN");

    // A new record never stored: dropping it unposts nothing, not even the record under it.
    record->setCurrentRow(1);
    ASSERT_TRUE(record->insert());
    dialogs->shown.clear();
    dialogs->questionAnswers = {true};
    p->Label34Click();
    EXPECT_EQ(dialogs->shown.size(), 1u);
    EXPECT_FALSE(record->isEditing());
    EXPECT_EQ(stored("KA2"), "1");
}

} // namespace
} // namespace kalvora::test
