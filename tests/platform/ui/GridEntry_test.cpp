// Rows entered into a data grid by the keyboard: Enter from cell to cell and posting at the row's
// last cell, Down on the last row posting and opening the next row, leaving the grid posting;
// a lookup column opening its list at once (on a column that takes no typing too) and a typed
// code that the list does not hold kept in its cell.
#include "UiTest.h"

#include "platform/db/Dataset.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Lookup.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace kalvora::ui;
using kalvora::db::Dataset;

namespace {

class GridEntryTest : public kalvora::test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        admin().execScript(R"(
            create table klv.t_barang (kd_item varchar(6) primary key, nama varchar(20));
            insert into klv.t_barang values ('B01', 'KEMEJA'), ('B02', 'CELANA'), ('C01', 'JAKET');
            create sequence klv.t_baris_seq;
            create table klv.t_baris (no numeric primary key, kd_item varchar(6), qty numeric);
        )");
        list = std::make_unique<kalvora::db::Query>(&admin());
        list->sql() << "select * from t_barang order by kd_item";
        lines = std::make_unique<Dataset>(&admin());
        lines->sql() << "select * from t_baris order by no";
        lines->setKeyFields({"NO"});
        lines->setKeySequence("t_baris_seq");
        lines->beforePost.add([](Dataset &d) {
            if (!d.isNull("QTY")) return;
            Dialogs::info("Maaf, JUMLAH harus diisi !");
            throw kalvora::db::Abort{};
        });
        ASSERT_TRUE(lines->open());
        auto *layout = new QVBoxLayout(&window);
        grid = new DBGrid;
        other = new QLineEdit;
        layout->addWidget(grid);
        layout->addWidget(other);
        grid->setDataSource(lines.get());
        window.resize(500, 300);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void TearDown() override {
        delete grid;
        lines.reset();
        list.reset();
        DbTest::TearDown();
    }

    // The code column typed ("F") or only picked ("T"); its list the items, a typed code taken
    // when the list holds it or a code beginning with it.
    void columns(const QString &codeReadOnly) {
        grid->setSelected({"KD_ITEM\t6\tKODE\t" + codeReadOnly, "QTY\t6\tJUMLAH\tF"});
        grid->setLookupEditor("lcdBarang", [this](QWidget *parent) -> QWidget * {
            auto *edit = new DBLookupEdit(parent);
            edit->setLookupSource(list.get(), {"KD_ITEM\t6\tKODE\tF"}, "KD_ITEM");
            edit->onEnter = [this] { return list->isOpen() || list->open(); };
            edit->onTyped = [this](QString &code) {
                if (!list->isOpen()) list->open();
                if (!list->locate("KD_ITEM", code) && !list->locatePrefix("KD_ITEM", code)) {
                    Dialogs::info("Data tidak ditemukan !");
                    return false;
                }
                code = list->text("KD_ITEM");
                return true;
            };
            return edit;
        });
        grid->setControlType({"KD_ITEM;CustomEdit;lcdBarang;F"});
        grid->setFocus();
    }
    // Answers the next list: picks `code` (empty: Escape); `offered` gets its codes.
    void answer(const QString &code, QStringList *offered) {
        QTimer::singleShot(0, [this, code, offered] {
            auto *dialog = qobject_cast<LookupDialog *>(QApplication::activeModalWidget());
            if (!dialog) return;
            offered->clear();
            for (int r = 0; r < list->rowCount(); ++r) *offered << list->value(r, "KD_ITEM").toString();
            if (code.isEmpty()) return QTest::keyClick(dialog, Qt::Key_Escape);
            list->setCurrentRow(int(offered->indexOf(code)));
            dialog->accept();
        });
    }
    QWidget *editor() const { return grid->indexWidget(grid->currentIndex()); }
    QString field() const { return grid->fieldAt(grid->currentIndex().column()); }
    // The first key opens the cell's editor unless one is open; Enter hands the text on.
    void type(const QString &text) {
        QWidget *e = editor();
        if (!e && !text.isEmpty()) {
            QTest::keyClick(grid, text[0].toLatin1());
            e = editor();
            if (e) QTest::keyClicks(e, text.mid(1));
        } else if (e) {
            QTest::keyClicks(e, text);
        }
        QTest::keyClick(e ? e : static_cast<QWidget *>(grid), Qt::Key_Return);
    }
    QStringList stored() {
        const kalvora::db::Result r = admin().exec("select concat_ws('/', kd_item, qty) from t_baris order by no");
        QStringList out;
        for (int i = 0; i < r.rows(); ++i) out << r.text(i, 0);
        return out;
    }
    QStringList messages() { return sandbox.dialogs().messages(); }

    kalvora::test::UiSandbox sandbox;
    std::unique_ptr<kalvora::db::Query> list;
    std::unique_ptr<Dataset> lines;
    QWidget window;
    DBGrid *grid = nullptr;
    QLineEdit *other = nullptr;
};

} // namespace

TEST_F(GridEntryTest, aRowIsPostedByEnterAtItsLastCellByDownOnTheLastRowAndByLeavingTheGrid) {
    columns("F");
    QTest::keyClick(grid, Qt::Key_Insert);
    ASSERT_EQ(lines->state(), Dataset::State::Insert);
    type("B0"); // the beginning of a code: completed
    EXPECT_EQ(field(), "QTY");
    type("5"); // the row's last cell: posted
    EXPECT_EQ(lines->state(), Dataset::State::Browse);
    EXPECT_EQ(stored(), QStringList({"B01/5"}));

    QTest::keyClick(grid, Qt::Key_Down); // the next row opens
    ASSERT_EQ(lines->state(), Dataset::State::Insert);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    grid->setCurrentIndex(grid->model()->index(1, 0));
    type("C01");
    ASSERT_NE(editor(), nullptr); // Enter went on into the quantity's editor
    QTest::keyClick(editor(), Qt::Key_Down);
    EXPECT_EQ(messages(), QStringList({"Maaf, JUMLAH harus diisi !"})); // refused once
    EXPECT_EQ(lines->state(), Dataset::State::Insert);
    EXPECT_EQ(lines->rowCount(), 2);
    type("3");
    EXPECT_EQ(stored(), QStringList({"B01/5", "C01/3"}));

    QTest::keyClick(grid, Qt::Key_Down);
    grid->setCurrentIndex(grid->model()->index(2, 0));
    type("B02");
    QTest::keyClicks(editor(), "7");
    other->setFocus(); // the clerk leaves the grid: the row is posted on the way
    EXPECT_EQ(lines->state(), Dataset::State::Browse);
    EXPECT_EQ(stored(), QStringList({"B01/5", "C01/3", "B02/7"}));

    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    grid->setCurrentIndex(grid->model()->index(3, 0));
    type("C01");
    QTest::keyClick(editor(), Qt::Key_Escape);
    other->setFocus(); // refused: the clerk stays in the grid
    EXPECT_EQ(messages(), QStringList({"Maaf, JUMLAH harus diisi !", "Maaf, JUMLAH harus diisi !"}));
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(lines->state(), Dataset::State::Insert);
}

TEST_F(GridEntryTest, aTypedCodeItsListDoesNotHoldKeepsTheCell) {
    columns("F");
    QTest::keyClick(grid, Qt::Key_Insert);
    for (Qt::Key leaving : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Down}) {
        SCOPED_TRACE(int(leaving));
        sandbox.dialogs().shown.clear();
        if (!editor()) QTest::keyClick(grid, Qt::Key_Z);
        auto *cell = qobject_cast<QLineEdit *>(editor());
        ASSERT_NE(cell, nullptr);
        cell->setText("Z");
        QTest::keyClicks(cell, "Z");
        QTest::keyClick(cell, leaving);
        EXPECT_EQ(messages(), QStringList({"Data tidak ditemukan !"}));
        EXPECT_EQ(editor(), cell);
        EXPECT_EQ(field(), "KD_ITEM");
        EXPECT_EQ(cell->text(), "ZZ");
        EXPECT_EQ(lines->text("KD_ITEM"), "");
    }
    EXPECT_EQ(stored(), QStringList());
}

TEST_F(GridEntryTest, aLookupColumnThatTakesNoTypingOpensItsListAndTakesOnlyItsChoice) {
    columns("T");
    QTest::keyClick(grid, Qt::Key_Insert);
    ASSERT_EQ(field(), "KD_ITEM");
    QTest::keyClick(grid, Qt::Key_B); // no typing
    EXPECT_EQ(editor(), nullptr);
    QStringList offered;
    answer("B02", &offered);
    QTest::keyClick(grid, Qt::Key_Return); // the empty cell offers its list; a pick goes on
    EXPECT_EQ(offered, QStringList({"B01", "B02", "C01"}));
    EXPECT_EQ(lines->text("KD_ITEM"), "B02");
    EXPECT_EQ(field(), "QTY");
    QTest::keyClick(grid, Qt::Key_Left);
    const QModelIndex code = grid->currentIndex();
    const QRect cell = grid->visualRect(code);
    const struct {
        const char *how;
        std::function<void()> act;
        QString pick, code;
    } cases[] = {
        {"F2", [&] { QTest::keyClick(grid, Qt::Key_F2); }, "C01", "C01"},
        {"double-click", [&] {
             QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
             QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
             QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cell.center());
         }, "", "C01"},
        {"button",
         [&] { QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 3, cell.center().y())); },
         "B01", "B01"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        offered.clear();
        answer(c.pick, &offered);
        c.act();
        EXPECT_EQ(offered, QStringList({"B01", "B02", "C01"}));
        EXPECT_EQ(lines->text("KD_ITEM"), c.code);
        EXPECT_EQ(grid->currentIndex(), code);
    }
    type(""); // Enter on a filled code goes on
    type("4");
    EXPECT_EQ(stored(), QStringList({"B01/4"}));
    EXPECT_EQ(messages(), QStringList());
}

// A code the line may go without: Enter on the empty cell offers its list once; closed without a
// pick, the next Enter goes on, and the line posts without it. Back on the cell, Enter offers the
// list again, and F2 opens it whenever the clerk asks.
TEST_F(GridEntryTest, enterPassesAnEmptyLookupCellWhoseListWasClosed) {
    columns("T");
    QTest::keyClick(grid, Qt::Key_Insert);
    QStringList offered;
    int lists = 0;
    const auto enter = [&](const QString &pick) {
        offered.clear();
        answer(pick, &offered);
        QTest::keyClick(grid, Qt::Key_Return);
        if (!offered.isEmpty()) ++lists;
        QTest::qWait(0); // a list that did not open leaves its answer with nothing to do
    };
    enter("");
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(field(), "KD_ITEM"); // closed: the clerk is still on the cell
    enter("");
    EXPECT_EQ(lists, 1); // no list the second time
    EXPECT_EQ(field(), "QTY");
    QTest::keyClick(grid, Qt::Key_Left);
    enter(""); // back on the cell: its list again
    EXPECT_EQ(lists, 2);
    enter("");
    EXPECT_EQ(field(), "QTY");
    type("5");
    EXPECT_EQ(stored(), QStringList({"5"}));

    QTest::keyClick(grid, Qt::Key_Down);
    grid->setCurrentIndex(grid->model()->index(1, 0));
    enter("");
    offered.clear();
    answer("C01", &offered);
    QTest::keyClick(grid, Qt::Key_F2); // the list on demand, after a closed one
    EXPECT_EQ(offered, QStringList({"B01", "B02", "C01"}));
    EXPECT_EQ(lines->text("KD_ITEM"), "C01");
    type(""); // a filled code: Enter goes on
    type("2");
    EXPECT_EQ(stored(), QStringList({"5", "C01/2"}));
    EXPECT_EQ(messages(), QStringList());
}

// Lines that only an import brings: a grid with no cell to fill takes no new row, by Insert or by
// Down.
TEST_F(GridEntryTest, aGridWithNoCellToFillTakesNoNewRow) {
    grid->setSelected({"KD_ITEM\t6\tKODE\tT", "QTY\t6\tJUMLAH\tT"});
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Insert);
    EXPECT_EQ(lines->state(), Dataset::State::Browse);
    EXPECT_EQ(grid->model()->rowCount(), 0);
    admin().exec("insert into t_baris values (1, 'B01', 2)");
    lines->refresh();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    for (Qt::Key key : {Qt::Key_Insert, Qt::Key_Down}) {
        QTest::keyClick(grid, key);
        EXPECT_EQ(lines->state(), Dataset::State::Browse);
        EXPECT_EQ(grid->model()->rowCount(), 1);
    }
    EXPECT_EQ(stored(), QStringList({"B01/2"}));
    EXPECT_EQ(messages(), QStringList());
}
