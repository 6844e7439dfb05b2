// The line import ("&Add") of the transaction-form template on a document form of the test's own,
// with the server's generic import procedure behind proc_ambil_uji.
#include "DocumentFixture.h"

#include "platform/ui/DBNavigator.h"

#include <QPushButton>

namespace kalvora::test {
namespace {

class LineImportTest : public DocumentTest {
protected:
    // An approved source of two lines from supplier "S01".
    QString source() {
        const QString key = document(2, "1");
        admin().exec("update uji set id_prinsipal = 'S01' where no_reg_os = $1::numeric", {key});
        return key;
    }
    static void add(TUjiFrm *f, const QString &reference) {
        f->qBMaster->setValue("NO_REG_OS_REFF", reference.isEmpty() ? QVariant() : QVariant(reference));
        f->lineImport->BitBtn2->click();
    }
};

TEST_F(LineImportTest, CopiesTheSourceLinesOnceAndShowsThem) {
    const QString from = source();
    const QString key = document(1); // already holds ITEM1
    TUjiFrm *f = openUji();
    showDocument(f, key);
    EXPECT_EQ(f->lineImport->BitBtn2->text(), "&Add");
    add(f, from);
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join("|").toStdString();
    EXPECT_EQ(stored(key, "no_reg_os_reff"), from);
    EXPECT_EQ(items(key), (QStringList{"ITEM1/-", "ITEM2/1"}));
    // The declared pair "keterangan=kd_item" fills the name from the source's code.
    EXPECT_EQ(admin()
                  .exec("select keterangan from uji_d where no_reg_os = $1::numeric and kd_item = 'ITEM2'", {key})
                  .text(0, 0),
              "ITEM2");
    EXPECT_EQ(f->qBDetail->recordCount(), 2);
    EXPECT_EQ(f->qBMaster->text("ID_PRINSIPAL"), "S01");
    EXPECT_EQ(f->focusWidget(), f->DBMemo1);
    // A second run adds nothing twice.
    f->lineImport->BitBtn2->click();
    EXPECT_EQ(items(key).size(), 2);
    EXPECT_TRUE(dialogs->messages().isEmpty());
}

TEST_F(LineImportTest, NewDocumentIsSavedFirst) {
    const QString from = source();
    TUjiFrm *f = openUji();
    f->PageControl1->setCurrentWidget(f->tsInput);
    f->dbNavigator->click(ui::DBNavigator::Insert);
    ASSERT_EQ(f->qBMaster->state(), db::Dataset::State::Insert);
    add(f, from);
    ASSERT_EQ(f->qBMaster->state(), db::Dataset::State::Browse) << dialogs->messages().join("|").toStdString();
    const QString key = f->qBMaster->text("NO_REG_OS");
    EXPECT_FALSE(key.isEmpty());
    EXPECT_EQ(f->CurrentKey.toString(), key);
    EXPECT_EQ(items(key), (QStringList{"ITEM1/1", "ITEM2/1"}));
    EXPECT_EQ(f->qBDetail->recordCount(), 2);
}

// What the import refuses, and what it accepts, with the message the user reads.
TEST_F(LineImportTest, RefusalsTable) {
    enum Source { Approved, Open, Missing, Empty };
    const struct Case {
        const char *ispost, *ispost2;
        Source source;
        const char *message; // empty: none
        int lines;           // lines of the document afterwards (it holds one)
    } cases[] = {
        {"1", "0", Approved, "Maaf, data sudah di-POSTING !", 1},
        {"0", "1", Approved, "", 2}, // a reviewed document still imports; ITEM1 it holds
        {"0", "0", Open, "belum di-APPROVE !", 1},
        {"0", "0", Missing, "Bukti sumber 999 tidak ditemukan !", 1},
        {"0", "0", Empty, "", 1}, // no source: the procedure copies nothing
    };
    const QString approved = source();
    const QString open = document(1);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "ispost=" << c.ispost << " ispost2=" << c.ispost2 << " source=" << c.source);
        const QString key = document(1, c.ispost, c.ispost2);
        admin().exec("update uji set no_reg_os_reff = nullif($2, '')::numeric where no_reg_os = $1::numeric",
                     {key, c.source == Approved ? approved
                           : c.source == Open   ? open
                           : c.source == Missing ? QString("999")
                                                 : QString()});
        TUjiFrm *f = openUji();
        showDocument(f, key);
        dialogs->shown.clear();
        f->lineImport->BitBtn2->click();
        const QString expected = c.message;
        EXPECT_TRUE(expected.isEmpty() ? dialogs->messages().isEmpty() : lastMessage().contains(expected))
            << dialogs->messages().join("|").toStdString();
        EXPECT_EQ(items(key).size(), c.lines);
        EXPECT_EQ(f->qBDetail->recordCount(), c.lines);
    }
}

TEST_F(LineImportTest, RefusedHeaderSaveImportsNothing) {
    const QString from = source();
    const QString key = document(0);
    TUjiFrm *f = openUji();
    showDocument(f, key);
    f->qBMaster->setValue("NO_REG_OS_REFF", from);
    f->qBMaster->setValue("ISPOST", "1"); // an approval without lines: its save is refused
    dialogs->shown.clear();
    f->lineImport->BitBtn2->click();
    EXPECT_EQ(dialogs->messages(), QStringList{"Data DETAIL ITEM BARANG kosong, tidak dapat di-APPROVE !"});
    EXPECT_EQ(f->qBMaster->state(), db::Dataset::State::Edit);
    EXPECT_TRUE(items(key).isEmpty());
}

} // namespace
} // namespace kalvora::test
