#include "UiTest.h"

#include "platform/db/Dataset.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Lookup.h"
#include "support/TestDb.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace kalvora::ui;
using kalvora::db::Abort;
using kalvora::db::Dataset;

namespace {

// A document list and a depot list on the real server, edited through data-aware controls.
class EditorsTest : public kalvora::test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        admin().execScript(R"(
            create table klv.t_depo (kd_depo varchar(2) primary key, nama_depo varchar(30));
            create table klv.t_doc (no_reg integer primary key, kd_depo varchar(2), ket varchar(5),
                                    catatan varchar(200), ispost varchar(1), jenis varchar(3), tgl timestamp(0));
            insert into klv.t_depo values ('01', 'Pusat'), ('02', 'Cabang'), ('03', 'Cadangan');
            insert into klv.t_doc values (1, '01', 'awal', 'baris satu', null, '-', '2024-03-01 08:30'),
                                         (2, '02', 'dua', null, '1', 'LOK', null);
        )");
        docs.setSession(&admin());
        depots.setSession(&admin());
        docs.sql() << "select * from t_doc order by no_reg";
        docs.setKeyFields({"NO_REG"});
        depots.sql() << "select * from t_depo order by kd_depo";
        ASSERT_TRUE(docs.open());
        ASSERT_TRUE(depots.open());
        form.resize(400, 300);
        form.show();
        QApplication::setActiveWindow(&form); // focus moves, and with it the writing on leave
    }
    void TearDown() override {
        docs.close();
        depots.close();
        DbTest::TearDown();
    }
    QString stored(const QString &sql) { return admin().exec(sql).text(0, 0); }
    template <class W> W *place(W *w) {
        w->setParent(&form);
        w->show();
        return w;
    }
    // Runs `user` once the modal dialog is up, as the person at the keyboard would.
    void whenModal(std::function<void(QWidget *)> user) {
        QTimer::singleShot(0, [user] { user(QApplication::activeModalWidget()); });
    }

    kalvora::test::UiSandbox sandbox;
    Dataset docs;
    Dataset depots;
    QWidget form;
};

} // namespace

TEST_F(EditorsTest, editShowsTheFieldAndWritesWhatIsTyped) {
    auto *e = place(new DBEdit);
    e->setDataSource(&docs, "KET");
    EXPECT_EQ(e->text(), "awal");
    EXPECT_EQ(e->maxLength(), 5);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, "baru");
    EXPECT_EQ(docs.state(), Dataset::State::Edit); // typing starts the edit
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(docs.value("KET").toString(), "baru");
    ASSERT_TRUE(docs.post());
    EXPECT_EQ(stored("select ket from t_doc where no_reg = 1"), "baru");
    docs.next();
    EXPECT_EQ(e->text(), "dua");

    // A refused edit: the handler's message, and the typed key is gone.
    docs.beforeEdit.add([](Dataset &) {
        Dialogs::info("Maaf, anda tidak berhak EDIT data !");
        throw Abort{};
    });
    QTest::keyClicks(e, "x");
    EXPECT_EQ(e->text(), "dua");
    EXPECT_EQ(docs.state(), Dataset::State::Browse);
    EXPECT_EQ(sandbox.dialogs().messages(), QStringList({"Maaf, anda tidak berhak EDIT data !"}));
}

TEST_F(EditorsTest, checkBoxWithValues) {
    auto *box = place(new DBCheckBox("Posted"));
    box->setDataSource(&docs, "ISPOST");
    box->setValues("1", "0");
    EXPECT_FALSE(box->isChecked()); // empty reads as unticked
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(docs.value("ISPOST").toString(), "1");
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(docs.value("ISPOST").toString(), "0");
    docs.cancel();
    docs.next();
    EXPECT_TRUE(box->isChecked());

    docs.beforeEdit.add([](Dataset &) { throw Abort{}; });
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(box->isChecked()); // refused: the box shows the stored value again
    EXPECT_EQ(docs.value("ISPOST").toString(), "1");
}

TEST_F(EditorsTest, comboMapsShownTextToStoredValue) {
    auto *combo = place(new DBComboBox);
    combo->setEditable(true);
    combo->setMapItems({"NON\t-", "LOKAL\tLOK", "IMPORT\tIMP"});
    combo->setDataSource(&docs, "JENIS");
    EXPECT_EQ(combo->currentText(), "NON");
    docs.next();
    EXPECT_EQ(combo->currentText(), "LOKAL");
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo, "IMPORT");
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(docs.value("JENIS").toString(), "IMP");
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo, "XY"); // typed text is kept as typed
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(docs.value("JENIS").toString(), "XY");
}

// A state the form sets on a box or drop-down survives every row, state and reopen of its dataset;
// a dataset nobody may change still disables the control the form left enabled.
TEST_F(EditorsTest, formSetStateOfBoxesAndDropDownsOutlivesTheRow) {
    struct Case {
        const char *name;
        std::function<QWidget *()> make;
        std::function<void(QWidget *, bool)> setOff; // the form's own call
    };
    const Case cases[] = {
        {"check box disabled",
         [&] {
             auto *b = place(new DBCheckBox("Posted"));
             b->setDataSource(&docs, "ISPOST");
             return b;
         },
         [](QWidget *w, bool off) { static_cast<DBCheckBox *>(w)->setEnabled(!off); }},
        {"check box read-only",
         [&] {
             auto *b = place(new DBCheckBox("Posted"));
             b->setDataSource(&docs, "ISPOST");
             return b;
         },
         [](QWidget *w, bool off) { static_cast<DBCheckBox *>(w)->setReadOnly(off); }},
        {"drop-down disabled",
         [&] {
             auto *c = place(new DBComboBox);
             c->setMapItems({"NON\t-", "LOKAL\tLOK"});
             c->setDataSource(&docs, "JENIS");
             return c;
         },
         [](QWidget *w, bool off) { static_cast<DBComboBox *>(w)->setEnabled(!off); }},
        {"drop-down read-only",
         [&] {
             auto *c = place(new DBComboBox);
             c->setMapItems({"NON\t-", "LOKAL\tLOK"});
             c->setDataSource(&docs, "JENIS");
             return c;
         },
         [](QWidget *w, bool off) { static_cast<DBComboBox *>(w)->setReadOnly(off); }},
        {"lookup drop-down disabled",
         [&] {
             auto *c = place(new DBLookupCombo);
             c->setLookupSource(&depots, "KD_DEPO", "NAMA_DEPO");
             c->setDataSource(&docs, "KD_DEPO");
             return c;
         },
         [](QWidget *w, bool off) { static_cast<DBLookupCombo *>(w)->setEnabled(!off); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        docs.setReadOnly(false);
        docs.first();
        QWidget *w = c.make();
        EXPECT_TRUE(w->isEnabled());
        c.setOff(w, true);
        EXPECT_FALSE(w->isEnabled());
        docs.next();
        EXPECT_FALSE(w->isEnabled()) << "next record";
        ASSERT_TRUE(docs.edit());
        docs.cancel();
        EXPECT_FALSE(w->isEnabled()) << "edit and cancel";
        docs.close();
        ASSERT_TRUE(docs.open());
        EXPECT_FALSE(w->isEnabled()) << "reopen";
        c.setOff(w, false);
        EXPECT_TRUE(w->isEnabled());
        // The data's state applies on top of the form's.
        docs.setReadOnly(true);
        docs.next();
        EXPECT_FALSE(w->isEnabled()) << "read-only dataset";
        docs.setReadOnly(false);
        docs.first();
        EXPECT_TRUE(w->isEnabled());
        delete w;
    }

    // A click on a box the form disabled changes nothing.
    auto *box = place(new DBCheckBox("Posted"));
    box->setDataSource(&docs, "ISPOST");
    docs.first();
    box->setEnabled(false);
    docs.next();
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(docs.state(), Dataset::State::Browse);
    EXPECT_EQ(docs.value("ISPOST").toString(), "1");
}

TEST_F(EditorsTest, memoAndLabelFollowTheCurrentRow) {
    auto *memo = place(new DBMemo);
    auto *label = place(new DBLabel);
    auto *other = place(new QLineEdit);
    memo->setDataSource(&docs, "CATATAN");
    label->setDataSource(&docs, "KD_DEPO");
    EXPECT_EQ(memo->toPlainText(), "baris satu");
    EXPECT_EQ(label->text(), "01");
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "baris dua");
    EXPECT_EQ(docs.state(), Dataset::State::Edit);
    other->setFocus(); // leaving the memo writes it
    EXPECT_EQ(docs.value("CATATAN").toString(), "baris satu\nbaris dua");
    ASSERT_TRUE(docs.next()); // moving on posts
    EXPECT_EQ(stored("select catatan from t_doc where no_reg = 1"), "baris satu\nbaris dua");
    EXPECT_EQ(label->text(), "02");
    EXPECT_EQ(memo->toPlainText(), "");
}

// Nothing longer than the field reaches it: typing stops at its size, and a paste that would not
// fit is refused with a message naming the field and its size, never cut.
TEST_F(EditorsTest, editsHoldNoMoreThanTheirFieldTakes) {
    auto *memo = place(new DBMemo);
    auto *edit = place(new DBEdit);
    auto *other = place(new QLineEdit);
    memo->setDataSource(&docs, "CATATAN");
    edit->setDataSource(&docs, "KET");
    const QString big(20 * 1024 * 1024, u'x');

    QApplication::clipboard()->setText(big);
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo->toPlainText(), "baris satu");
    EXPECT_EQ(sandbox.dialogs().messages(), QStringList({"Maaf, isian CATATAN maksimal 200 karakter !"}));

    // A paste that fits goes in; typing past the size is not taken.
    QApplication::clipboard()->setText(QString(185, u'y'));
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo->toPlainText().size(), 195);
    QTest::keyClicks(memo, "1234567890");
    EXPECT_EQ(memo->toPlainText(), "baris satu" + QString(185, u'y') + "12345");
    other->setFocus();
    ASSERT_TRUE(docs.post());
    EXPECT_EQ(stored("select length(catatan) from t_doc where no_reg = 1"), "200");

    sandbox.dialogs().shown.clear();
    QApplication::clipboard()->setText("panjang");
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "awal");
    EXPECT_EQ(sandbox.dialogs().messages(), QStringList({"Maaf, isian KET maksimal 5 karakter !"}));
    QApplication::clipboard()->setText("pndk");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(edit, "123");
    EXPECT_EQ(edit->text(), "pndk1");
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(docs.post());
    EXPECT_EQ(stored("select ket from t_doc where no_reg = 1"), "pndk1");
}

TEST_F(EditorsTest, datePickerShowsDayMonthNameYear) {
    auto *date = place(new DBDateEdit);
    date->setYearRange(2010, 2030);
    date->setDataSource(&docs, "TGL");
    EXPECT_EQ(date->text(), "01 Mar 2024");
    date->setFocus();
    QTest::keyClick(date, Qt::Key_Up); // the day section
    EXPECT_EQ(docs.value("TGL").toDateTime(), QDateTime(QDate(2024, 3, 2), QTime(8, 30)));
    docs.cancel();
    docs.next();
    EXPECT_EQ(date->text(), " "); // no date: blank
    EXPECT_EQ(date->minimumDate().year(), 2009);
    EXPECT_EQ(date->maximumDate(), QDate(2030, 12, 31));

    // Entered while blank, it offers today's date to type over: the year, then the day.
    date->clearFocus();
    date->setFocus();
    EXPECT_EQ(date->date(), QDate::currentDate());
    date->setSelectedSection(QDateTimeEdit::YearSection);
    QTest::keyClicks(date, "2027");
    date->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(date, "05");
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_EQ(docs.value("TGL").toDateTime().toString(Qt::ISODate),
              QDateTime(QDate(2027, QDate::currentDate().month(), 5), QTime(0, 0)).toString(Qt::ISODate));
    docs.cancel();
    // Confirmed as offered: today's date is stored; passed through without a key: still blank.
    date->clearFocus();
    date->setFocus();
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_EQ(docs.value("TGL").toDateTime().date().toString(Qt::ISODate), QDate::currentDate().toString(Qt::ISODate));
    docs.cancel();
    date->clearFocus();
    date->setFocus();
    date->clearFocus();
    EXPECT_EQ(date->text(), " ");
    EXPECT_TRUE(docs.isNull("TGL"));
}

TEST_F(EditorsTest, navigatorButtons) {
    auto *nav = place(new DBNavigator);
    nav->setDataSource(&docs);
    auto enabled = [&](DBNavigator::Button b) { return nav->button(b)->isEnabled(); };
    EXPECT_FALSE(enabled(DBNavigator::Prior));
    EXPECT_TRUE(enabled(DBNavigator::Next));
    EXPECT_FALSE(enabled(DBNavigator::Post));
    QTest::mouseClick(nav->button(DBNavigator::Next), Qt::LeftButton);
    EXPECT_EQ(docs.currentRow(), 1);
    EXPECT_FALSE(enabled(DBNavigator::Next));

    QTest::mouseClick(nav->button(DBNavigator::Insert), Qt::LeftButton);
    EXPECT_EQ(docs.state(), Dataset::State::Insert);
    EXPECT_TRUE(enabled(DBNavigator::Post));
    EXPECT_FALSE(enabled(DBNavigator::Insert));
    docs.setValue("NO_REG", 7);
    QTest::mouseClick(nav->button(DBNavigator::Post), Qt::LeftButton);
    EXPECT_EQ(stored("select count(*) from t_doc where no_reg = 7"), "1");

    sandbox.dialogs().questionAnswers = {false, true};
    QTest::mouseClick(nav->button(DBNavigator::Delete), Qt::LeftButton);
    EXPECT_EQ(stored("select count(*) from t_doc where no_reg = 7"), "1");
    QTest::mouseClick(nav->button(DBNavigator::Delete), Qt::LeftButton);
    EXPECT_EQ(stored("select count(*) from t_doc where no_reg = 7"), "0");
    EXPECT_EQ(sandbox.dialogs().messages(), QStringList({"Delete record?", "Delete record?"}));

    // A server refusal is shown once; the insert stays for the user to fix.
    QTest::mouseClick(nav->button(DBNavigator::Insert), Qt::LeftButton);
    docs.setValue("NO_REG", 1);
    QTest::mouseClick(nav->button(DBNavigator::Post), Qt::LeftButton);
    EXPECT_EQ(sandbox.dialogs().messages().size(), 3);
    EXPECT_EQ(docs.state(), Dataset::State::Insert);
    QTest::mouseClick(nav->button(DBNavigator::Cancel), Qt::LeftButton);
    EXPECT_EQ(docs.state(), Dataset::State::Browse);

    // Shown by rights; re-pointed at another list.
    nav->setButtonVisible(DBNavigator::Insert, false);
    EXPECT_FALSE(nav->button(DBNavigator::Insert)->isVisible());
    nav->setDataSource(&depots);
    EXPECT_TRUE(enabled(DBNavigator::Next));
    QTest::mouseClick(nav->button(DBNavigator::Next), Qt::LeftButton);
    EXPECT_EQ(depots.currentRow(), 1);
}

TEST_F(EditorsTest, lookupComboSearchesWhileTypingAndWritesTheKey) {
    auto *combo = place(new DBLookupCombo);
    combo->setLookupSource(&depots, "KD_DEPO", "NAMA_DEPO", {"KD_DEPO", "NAMA_DEPO"});
    combo->setDataSource(&docs, "KD_DEPO");
    QSignalSpy changed(combo, &DBLookupCombo::changed);
    EXPECT_EQ(combo->currentText(), "Pusat");
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo, "cad");
    EXPECT_EQ(combo->currentText(), "Cadangan"); // completed from the list
    EXPECT_EQ(combo->lineEdit()->selectedText(), "angan");
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(docs.value("KD_DEPO").toString(), "03");
    EXPECT_EQ(changed.count(), 1);
    // The drop-down shows code and name.
    auto *view = qobject_cast<QTableView *>(combo->view());
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->isColumnHidden(0));
    EXPECT_FALSE(view->isColumnHidden(1));

    // Unbound: choosing moves the list's own row.
    auto *free = place(new DBLookupCombo);
    free->setLookupSource(&depots, "KD_DEPO");
    free->setFocus();
    free->lineEdit()->selectAll();
    QTest::keyClicks(free, "02");
    QTest::keyClick(free, Qt::Key_Return);
    EXPECT_EQ(depots.currentRow(), 1);
}

TEST_F(EditorsTest, lookupDialogWritesTheChosenRowOnly) {
    auto *edit = place(new DBLookupEdit);
    edit->setLookupSource(&depots, {"KD_DEPO\t4\tKODE\tF", "NAMA_DEPO\t20\tNama Depo\tF"}, "NAMA_DEPO");
    edit->setResultField("KD_DEPO");
    edit->setDataSource(&docs, "KD_DEPO");
    QSignalSpy user(edit->dialog(), &LookupDialog::userButtonClicked);
    edit->dialog()->addUserButton("&Refresh");
    QList<bool> closeUps;
    edit->onCloseUp = [&](bool picked) { closeUps << picked; };

    // Typed text opens the list searched for it; OK takes the row.
    whenModal([](QWidget *dlg) {
        ASSERT_TRUE(dlg);
        EXPECT_EQ(dlg->windowTitle(), "Lookup");
        auto *search = dlg->findChild<QLineEdit *>("search");
        EXPECT_EQ(search->text(), "Cab");
        for (auto *b : dlg->findChildren<QPushButton *>())
            if (b->text() == "&Refresh") QTest::mouseClick(b, Qt::LeftButton);
        QTest::keyClick(search, Qt::Key_Return);
    });
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "Cab");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(docs.value("KD_DEPO").toString(), "02");
    EXPECT_EQ(edit->text(), "02");
    EXPECT_EQ(user.count(), 1);
    EXPECT_EQ(user[0][0].toString(), "&Refresh");

    // Closed without a choice: nothing is copied.
    whenModal([](QWidget *dlg) { QTest::keyClick(dlg, Qt::Key_Escape); });
    QTest::keyClick(edit, Qt::Key_F2);
    EXPECT_EQ(docs.value("KD_DEPO").toString(), "02");
    EXPECT_EQ(closeUps, QList<bool>({true, false}));

    // The enter handler may refuse to open the list.
    edit->onEnter = [] {
        Dialogs::info("Nomor load belum diisi!");
        return false;
    };
    EXPECT_FALSE(edit->openList());
    EXPECT_EQ(sandbox.dialogs().messages(), QStringList({"Nomor load belum diisi!"}));
}

TEST_F(EditorsTest, gridCellEditedThroughItsLookupCombo) {
    auto *grid = place(new DBGrid);
    grid->resize(380, 200);
    grid->setDataSource(&docs);
    grid->setSelected({"NO_REG\t4\tNo\tT", "KD_DEPO\t10\tDepo\tF"});
    grid->setControlType({"KD_DEPO;CustomEdit;lcDepo;F"});
    grid->setCustomEditor("lcDepo", [this](QWidget *parent) {
        auto *combo = new DBLookupCombo(parent);
        combo->setLookupSource(&depots, "KD_DEPO", "NAMA_DEPO", {"KD_DEPO", "NAMA_DEPO"});
        return combo;
    });
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 1));
    QTest::keyClick(grid, Qt::Key_F2);
    auto *combo = qobject_cast<DBLookupCombo *>(QApplication::focusWidget());
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->currentText(), "Pusat"); // the cell's key, shown by name
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo, "cab");
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(depots.currentRow(), 0); // the shared list keeps its row
    // Enter in the last column went on to the next row, which posted the change.
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, 0));
    EXPECT_EQ(stored("select kd_depo from t_doc where no_reg = 1"), "02");
}

// A lookup shows the row's value although nobody opened its list, opens the list when dropped
// down, and refuses a typed value that is not in its list instead of showing it and storing NULL.
TEST_F(EditorsTest, lookupComboShowsItsValueWithItsListClosedAndRefusesStrangers) {
    depots.close();
    auto *combo = place(new DBLookupCombo);
    combo->setLookupSource(&depots, "KD_DEPO", "KD_DEPO", {"KD_DEPO", "NAMA_DEPO"});
    combo->setDataSource(&docs, "KD_DEPO");
    EXPECT_EQ(combo->currentText(), "01");
    EXPECT_TRUE(combo->isEnabled());
    docs.next();
    EXPECT_EQ(combo->currentText(), "02");

    // Dropped down: the list's rows are offered.
    depots.close();
    combo->showPopup();
    EXPECT_TRUE(depots.isOpen());
    EXPECT_EQ(combo->count(), 3);
    combo->hidePopup();

    // Typed: a code of the list is written, one that is not is refused and the stored value shows.
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo, "03");
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(docs.value("KD_DEPO").toString(), "03");
    EXPECT_EQ(sandbox.dialogs().messages(), QStringList());
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo, "USD");
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(sandbox.dialogs().messages(), QStringList({"Maaf, USD tidak ada di daftar !"}));
    EXPECT_EQ(docs.value("KD_DEPO").toString(), "03");
    EXPECT_EQ(combo->currentText(), "03");
}

// A lookup over a list of numbers, writing a text field: a stored reference that is no number
// shows as it is, without a word; a picked number is written as its text.
TEST_F(EditorsTest, lookupComboOfNumbersShowsAFreeReferenceAsItIs) {
    Dataset numbers;
    numbers.setSession(&admin());
    numbers.sql() << "select no_reg::numeric as no_reg, ket from t_doc order by no_reg";
    ASSERT_TRUE(numbers.open());
    auto *combo = place(new DBLookupCombo);
    combo->setLookupSource(&numbers, "NO_REG", "NO_REG", {"NO_REG", "KET"});
    combo->setDataSource(&docs, "KET");
    EXPECT_EQ(combo->currentText(), "awal");
    EXPECT_EQ(combo->lookupRow(), -1);
    docs.next();
    EXPECT_EQ(combo->currentText(), "dua");
    EXPECT_EQ(sandbox.dialogs().messages(), QStringList());
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo, "1");
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(docs.value("KET").toString(), "1");
    EXPECT_EQ(combo->lookupRow(), 0);
    EXPECT_EQ(sandbox.dialogs().messages(), QStringList());
}

// Every lookup can be emptied by the clerk: Delete over the whole code, or the text cleared and
// then Enter or leaving. A field that must be filled says so and keeps its value.
TEST_F(EditorsTest, lookupsAreEmptiedByTheClerkUnlessTheFieldIsRequired) {
    auto *edit = place(new DBLookupEdit);
    edit->setLookupSource(&depots, {"KD_DEPO\t4\tKODE\tF"}, "KD_DEPO");
    edit->setDataSource(&docs, "KD_DEPO");
    auto *combo = place(new DBLookupCombo);
    combo->setLookupSource(&depots, "KD_DEPO", "KD_DEPO", {"KD_DEPO", "NAMA_DEPO"});
    combo->setDataSource(&docs, "KD_DEPO");
    auto *elsewhere = place(new DBEdit);
    elsewhere->setDataSource(&docs, "KET");
    enum class How { Delete, ClearAndEnter, ClearAndLeave };
    struct Case {
        bool combo;
        How how;
        bool required;
    };
    const Case cases[] = {{false, How::Delete, false},     {false, How::ClearAndEnter, false},
                          {false, How::ClearAndLeave, false}, {true, How::ClearAndEnter, false},
                          {true, How::ClearAndLeave, false},  {false, How::Delete, true},
                          {false, How::ClearAndEnter, true},  {true, How::ClearAndEnter, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.combo).arg(int(c.how)).arg(c.required).toStdString());
        if (docs.isEditing()) docs.cancel();
        docs.field(docs.fieldIndex("KD_DEPO")).required = c.required;
        sandbox.dialogs().shown.clear();
        QLineEdit *typed = c.combo ? combo->lineEdit() : edit;
        typed->setFocus();
        typed->selectAll();
        if (c.how == How::Delete) {
            QTest::keyClick(typed, Qt::Key_Delete);
        } else {
            QTest::keyClick(typed, Qt::Key_Backspace);
            if (c.how == How::ClearAndEnter) QTest::keyClick(typed, Qt::Key_Return);
            else elsewhere->setFocus();
        }
        EXPECT_EQ(docs.text("KD_DEPO"), c.required ? "01" : "");
        EXPECT_EQ(typed->text(), c.required ? "01" : "");
        EXPECT_EQ(sandbox.dialogs().messages(),
                  c.required ? QStringList({"KD_DEPO harus diisi !"}) : QStringList());
    }
}
