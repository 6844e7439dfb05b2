// Lines of a document entered as a clerk enters them, through the lines grid only: a code typed
// and found in its list or picked from it (on a column that takes no typing too), Enter from cell
// to cell, the line posted at its last cell, by Down on the last row and by leaving the grid for
// the header, refusals shown once at that moment; a posted document's line opens no list.
#include "DocumentFixture.h"

#include "app/templates/Lookups.h"
#include "platform/ui/Lookup.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace kalvora::test {
namespace {

class LineEntryTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        admin().execScript(R"(
            set role klv;
            create table uji_barang (kd_item varchar(12) primary key, nama_item varchar(50));
            reset role;
            insert into uji_barang values ('B01', 'KEMEJA'), ('B02', 'CELANA'), ('C01', 'JAKET');
        )");
    }

    // The test document with its code column as given ("F" typed, "T" only picked), the item
    // picked from uji_barang, and a line refused without its quantity.
    TUjiFrm *openLines(const QString &key, const QString &codeReadOnly) {
        app::TransaksiDecl d = TUjiFrm::declaration();
        d.lineSelected = {"KD_ITEM\t10\tKODE\t" + codeReadOnly, "KETERANGAN\t30\tNAMA\tT", "QTY_D\t6\tJUMLAH\tF"};
        TUjiFrm *f = openUji(All, d);
        auto *lookup = new app::Lookup({.name = "lcdBarang",
                                        .sql = "select * from uji_barang order by kd_item",
                                        .listName = "qBarang",
                                        .columns = {"KD_ITEM\t8\tKODE\tF", "NAMA_ITEM\t30\tNAMA\tF"},
                                        .field = "KD_ITEM",
                                        .copies = {{"KETERANGAN", "NAMA_ITEM"}}},
                                       f->qBMaster, f);
        f->dbGridD->setLookupEditor("lcdBarang", lookup->cellEditor(f->qBDetail));
        f->dbGridD->setControlType({"KD_ITEM;CustomEdit;lcdBarang;F"});
        f->qBDetail->beforePost.add([f](db::Dataset &line) {
            if (!line.isNull("QTY_D")) return;
            ui::Dialogs::info("Maaf, JUMLAH harus diisi !", f);
            throw db::Abort{};
        });
        showDocument(f, key);
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        f->dbGridD->setFocus();
        dialogs->shown.clear();
        return f;
    }

    QStringList lines(const QString &key) {
        const db::Result r = admin().exec("select concat_ws('/', kd_item, keterangan, qty_d) from uji_d"
                                          " where no_reg_os = $1::numeric order by no_reg_d",
                                          {key});
        QStringList out;
        for (int i = 0; i < r.rows(); ++i) out << r.text(i, 0);
        return out;
    }
    static QString field(ui::DBGrid *grid) { return grid->fieldAt(grid->currentIndex().column()); }
    static QWidget *editor(ui::DBGrid *grid) { return grid->indexWidget(grid->currentIndex()); }
};

TEST_F(LineEntryTest, ALineIsPostedByEnterAtItsLastCellByDownOnTheLastRowAndByLeavingTheGrid) {
    const QString key = document(0);
    TUjiFrm *f = openLines(key, "F");
    ui::DBGrid *grid = f->dbGridD;

    QTest::keyClick(grid, Qt::Key_Insert);
    ASSERT_EQ(field(grid), "KD_ITEM");
    typeCell(grid, "B0"); // found as the beginning of a code: completed
    EXPECT_EQ(field(grid), "QTY_D");
    typeCell(grid, "5"); // the last cell to fill: Enter posts the line
    EXPECT_EQ(f->qBDetail->state(), db::Dataset::State::Browse);
    EXPECT_EQ(lines(key), QStringList({"B01/KEMEJA/5"}));

    // Down on the last row opens the next line; without its quantity Down refuses it, once.
    QTest::keyClick(grid, Qt::Key_Down);
    ASSERT_EQ(f->qBDetail->state(), db::Dataset::State::Insert);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(field(grid), "KD_ITEM");
    typeCell(grid, "C01");
    ASSERT_NE(editor(grid), nullptr); // Enter went on into the quantity's editor
    QTest::keyClick(editor(grid), Qt::Key_Down);
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf, JUMLAH harus diisi !"}));
    EXPECT_EQ(f->qBDetail->state(), db::Dataset::State::Insert);
    EXPECT_EQ(f->qBDetail->rowCount(), 2);
    typeCell(grid, "3");
    EXPECT_EQ(lines(key), QStringList({"B01/KEMEJA/5", "C01/JAKET/3"}));

    // Typed, then the clerk goes to the header's note: the line is posted on the way.
    QTest::keyClick(grid, Qt::Key_Down);
    typeCell(grid, "B02");
    QTest::keyClicks(editor(grid), "7");
    f->DBMemo1->setFocus();
    EXPECT_EQ(f->qBDetail->state(), db::Dataset::State::Browse);
    EXPECT_EQ(lines(key), QStringList({"B01/KEMEJA/5", "C01/JAKET/3", "B02/CELANA/7"}));
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf, JUMLAH harus diisi !"}));

    // A line the grid cannot post keeps the clerk in the grid.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    ASSERT_EQ(f->qBDetail->state(), db::Dataset::State::Insert);
    typeCell(grid, "C01");
    QTest::keyClick(editor(grid), Qt::Key_Escape);
    f->DBMemo1->setFocus();
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf, JUMLAH harus diisi !", "Maaf, JUMLAH harus diisi !"}));
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(f->qBDetail->state(), db::Dataset::State::Insert);
}

TEST_F(LineEntryTest, ACodeColumnThatTakesNoTypingOpensItsListAndTakesOnlyItsChoice) {
    const QString key = document(0);
    TUjiFrm *f = openLines(key, "T");
    ui::DBGrid *grid = f->dbGridD;
    QTest::keyClick(grid, Qt::Key_Insert);
    ASSERT_EQ(field(grid), "KD_ITEM");
    QTest::keyClick(grid, Qt::Key_B); // no typing
    EXPECT_EQ(editor(grid), nullptr);

    // Enter on the empty cell opens the list.
    QStringList offered;
    answerList("KD_ITEM", "B02", &offered);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(offered, QStringList({"B01", "B02", "C01"}));
    EXPECT_EQ(f->qBDetail->text("KD_ITEM"), "B02");
    EXPECT_EQ(f->qBDetail->text("KETERANGAN"), "CELANA");
    EXPECT_EQ(field(grid), "QTY_D");
    QTest::keyClick(grid, Qt::Key_Home);
    answerList("KD_ITEM", "C01", &offered); // F2 on the filled code opens it again
    QTest::keyClick(grid, Qt::Key_F2);
    EXPECT_EQ(f->qBDetail->text("KD_ITEM"), "C01");
    EXPECT_EQ(f->qBDetail->text("KETERANGAN"), "JAKET");
    typeCell(grid, ""); // Enter on a filled code goes on
    typeCell(grid, "4");
    EXPECT_EQ(lines(key), QStringList({"C01/JAKET/4"}));
    EXPECT_EQ(dialogs->messages(), QStringList());

    // A posted document's line opens no list: its lock says why.
    admin().exec("update uji set ispost = '1' where no_reg_os = $1::numeric", {key});
    f->tbRefresh->click();
    QTest::keyClick(grid, Qt::Key_Home);
    offered.clear();
    answerList("KD_ITEM", "C01", &offered);
    QTest::keyClick(grid, Qt::Key_F2);
    QCoreApplication::processEvents();
    EXPECT_EQ(offered, QStringList());
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf, data sudah dikunci, tidak bisa di-EDIT !"}));
    EXPECT_EQ(lines(key), QStringList({"C01/JAKET/4"}));
}

} // namespace
} // namespace kalvora::test
