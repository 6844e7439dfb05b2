#pragma once

// The company's road walked as a clerk walks it: the demo company on a fresh database, the main
// window of a user holding every right, and the clerk's actions on the controls of its forms.
// Actions are named for what the clerk does; every check reads what the screen shows.
#include "app/ShellFixture.h"
#include "app/templates/FilterFrm.h"
#include "app/templates/TransaksiFrm.h"
#include "platform/db/Migrator.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Lookup.h"
#include "purchasing/POFrm.h"
#include "purchasing/PembelianFrm.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace kalvora::test {

class RoadTest : public ShellTest {
protected:
    using Form = app::TTransaksiFrm;

    void SetUp() override {
        ShellTest::SetUp();
        // The demo company brings its own company row and depots.
        admin().exec("delete from perusahaan");
        admin().exec("delete from daftar_depo");
        db::Migrator(admin()).applyDivision("KLV", {}, true);
        admin().exec("reset role");
        admin().exec("set search_path to klv, public");
        startWithEveryRight();
        // The clerk's window fills a full-HD screen and has the focus, so a click into a grid
        // enters it.
        mf->resize(1920, 1080);
        mf->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(mf.get()));
        dialogs->shown.clear(); // the login's own boxes
    }

    // --- the main window ---------------------------------------------------------------------

    // The menu item chosen in the main window's menu; the form it opened.
    template <class F = Form>
    F *openMenu(const QString &menuItem) {
        auto *f = qobject_cast<F *>(choose(menuItem));
        if (!f) return nullptr;
        // The form fills the main window, as the clerk keeps it.
        if (auto *frame = qobject_cast<QMdiSubWindow *>(f->parentWidget())) frame->showMaximized();
        settle();
        return f;
    }

    // --- the road's steps that later stories take again ----------------------------------------

    // Purchasing orders `qty` of the item named `item` from `supplier` at `price` and approves the
    // order; its register number, as the entry page shows it. The order is kept in the company's
    // currency unless another is typed.
    QString orderMaterial(const QString &supplier, const QString &item, const QString &qty, const QString &price,
                          const QString &currency = {}) {
        auto *po = openMenu<purchasing::TPOFrm>("PO1");
        if (!po) return {};
        newDocument(po);
        pickFrom(po->lcdOutlet, supplier);
        if (!currency.isEmpty()) typeInto(po->wwDBLookupCombo1, currency);
        newLine(po->dbGridD);
        pickCell(po->dbGridD, "KD_ITEM", item);
        typeCell(po->dbGridD, "QTY_D", qty);
        typeCell(po->dbGridD, "HRG_D", price);
        postLine(po->dbGridD);
        approve(po);
        return po->DBText15->text();
    }

    // The warehouse receives an order whole: a new local receipt, the order's register number
    // typed and "&Add", then approved. The receipt's register number.
    QString receiveOrder(const QString &order) {
        auto *lpb = openMenu<purchasing::TPembelianFrm>("Faktur1");
        if (!lpb) return {};
        newDocument(lpb);
        typeInto(lpb->lineImport->dbeSource, order);
        clickButton(lpb->lineImport->BitBtn2);
        approve(lpb);
        return lpb->DBText15->text();
    }

    // --- a document form ---------------------------------------------------------------------

    // The tab of this caption clicked.
    static void clickTab(QTabWidget *tabs, const QString &caption) {
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == caption) {
                QTabBar *bar = tabs->tabBar();
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                settle();
                return;
            }
        ADD_FAILURE() << "no tab " << caption.toStdString();
    }
    static void clickButton(QAbstractButton *b) {
        ASSERT_TRUE(b && b->isVisible() && b->isEnabled()) << (b ? b->text().toStdString() : "no button");
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        settle();
    }
    // The navigator's "+" on the entry page: a new document.
    static void newDocument(Form *f) {
        clickTab(f->PageControl1, f->PageControl1->tabText(f->PageControl1->indexOf(f->tsInput)));
        clickButton(f->dbNavigator->button(ui::DBNavigator::Insert));
    }
    // "Approved" (or another posting box) ticked.
    static void approve(Form *f) { tick(f->wwCheckBox1); }
    // A check box clicked on its box, where the clerk clicks it however wide its row is laid out.
    static void tick(QCheckBox *box) {
        ASSERT_TRUE(box && box->isVisible() && box->isEnabled()) << (box ? box->text().toStdString() : "no box");
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
        settle();
    }

    // Text typed into an edit (or an editable combo) and confirmed with Enter.
    static void typeInto(QWidget *edit, const QString &text) {
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        if (auto *line = qobject_cast<QLineEdit *>(edit)) line->selectAll();
        if (auto *combo = qobject_cast<QComboBox *>(edit); combo && combo->lineEdit()) combo->lineEdit()->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        settle();
    }

    // The lookup of a header field opened by F2 and the row showing `text` picked from its list;
    // with a keyword, the list's "&Filter" first, the keyword typed into its box.
    void pickFrom(ui::DBLookupEdit *edit, const QString &text, const QString &keyword = {}) {
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        if (!keyword.isEmpty()) dialogs->inputs.push_back({true, keyword});
        answerList(text, keyword.isEmpty() ? QString() : "&Filter");
        QTest::keyClick(edit, Qt::Key_F2);
        listClosed();
        expectPicked(text);
    }

    // A lookup combo's drop-down opened by F4 and the row holding `text` in one of its columns
    // chosen by Down keys and Enter.
    void pickFrom(ui::DBLookupCombo *combo, const QString &text) {
        ASSERT_NE(combo, nullptr);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_F4);
        settle();
        QAbstractItemView *view = combo->view();
        ASSERT_TRUE(view->isVisible()) << "no drop-down for " << text.toStdString();
        db::Query *list = combo->lookupQuery();
        int wanted = -1;
        for (int r = 0; wanted < 0 && r < list->rowCount(); ++r)
            for (int c = 0; c < list->fieldCount(); ++c)
                if (list->text(r, c) == text) wanted = r;
        ASSERT_GE(wanted, 0) << text.toStdString() << " not offered";
        for (int r = qMax(0, view->currentIndex().row()); r < wanted; ++r)
            QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
        listClosed();
    }

    // A drop-down's list opened by F4 and the item `text` chosen by arrow keys and Enter.
    void chooseItem(QComboBox *combo, const QString &text) {
        ASSERT_NE(combo, nullptr);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_F4);
        settle();
        QAbstractItemView *view = combo->view();
        ASSERT_TRUE(view->isVisible()) << "no drop-down for " << text.toStdString();
        const int wanted = combo->findText(text);
        ASSERT_GE(wanted, 0) << text.toStdString() << " not offered";
        for (int r = view->currentIndex().row(); r < wanted; ++r)
            QTest::keyClick(view, Qt::Key_Down);
        for (int r = view->currentIndex().row(); r > wanted; --r)
            QTest::keyClick(view, Qt::Key_Up);
        QTest::keyClick(view, Qt::Key_Return);
        listClosed();
    }

    // The list's filter: the tool button, the search text typed into the filter dialog, "&Filter".
    void filterList(app::TBrowseFrm *f, const QString &search = {}) {
        QTimer::singleShot(0, [search] {
            app::TFilterFrm &d = app::FilterFrm();
            d.ECari->setFocus();
            d.ECari->selectAll();
            QTest::keyClicks(d.ECari, search);
            QTest::mouseClick(d.btnRefresh, Qt::LeftButton);
        });
        clickButton(f->tbFilter);
        listClosed();
    }

    // The list's filter with a period: both dates typed into the filter dialog, "&Filter".
    void filterPeriod(app::TBrowseFrm *f, const QDate &from, const QDate &to) {
        QTimer::singleShot(0, [from, to] {
            app::TFilterFrm &d = app::FilterFrm();
            typeDate(d.VTglAwal, from);
            typeDate(d.vTglAkhir, to);
            QTest::mouseClick(d.btnRefresh, Qt::LeftButton);
        });
        clickButton(f->tbFilter);
        listClosed();
    }

    // A date typed into a picker by keys, and the form's answer to it.
    static void typeDate(QDateEdit *d, const QDate &to) {
        ASSERT_NE(d, nullptr);
        ShellTest::typeDate(d, to);
        settle();
    }

    // --- a lines grid ------------------------------------------------------------------------

    // The cell of the current line in this column clicked.
    static void clickCell(ui::DBGrid *grid, const QString &field, int row = -1) {
        const int r = row >= 0 ? row : qMax(0, grid->currentIndex().row());
        const QModelIndex cell = grid->model()->index(r, grid->columnOf(field));
        ASSERT_TRUE(cell.isValid()) << field.toStdString();
        static_cast<QAbstractItemView *>(grid)->scrollTo(cell);
        grid->setFocus();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        settle();
    }
    // Insert in the grid: a new line.
    static void newLine(ui::DBGrid *grid) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        settle();
        QTest::keyClick(grid, Qt::Key_Insert);
        settle();
    }
    // A value typed into the cell of the current line, confirmed with Enter.
    static void typeCell(ui::DBGrid *grid, const QString &field, const QString &text) {
        clickCell(grid, field);
        QTest::keyClick(grid, Qt::Key_F2);
        QWidget *editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && editor != grid) << "no editor on " << field.toStdString();
        if (auto *line = qobject_cast<QLineEdit *>(editor)) line->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
    }
    // The ways a clerk opens a lookup cell's list.
    enum class ListBy { F2, Enter, DoubleClick, Button };
    // The list of a lookup cell of the current line opened (by F2 unless told), the row showing
    // `text` picked from it.
    void pickCell(ui::DBGrid *grid, const QString &field, const QString &text, ListBy by = ListBy::F2) {
        clickCell(grid, field);
        answerList(text);
        const QRect cell = grid->visualRect(grid->currentIndex());
        switch (by) {
        case ListBy::F2:
            QTest::keyClick(grid, Qt::Key_F2);
            break;
        case ListBy::Enter:
            QTest::keyClick(grid, Qt::Key_Return);
            break;
        case ListBy::DoubleClick:
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            break;
        case ListBy::Button: // the square button at the cell's right edge
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              QPoint(cell.right() - cell.height() / 2, cell.center().y()));
            break;
        }
        listClosed();
        if (!m_answered)
            if (auto *editor = qobject_cast<ui::DBLookupEdit *>(QApplication::focusWidget())) {
                QTest::keyClick(editor, Qt::Key_F2); // the cell's editor opens the list
                listClosed();
                if (m_answered) QTest::keyClick(editor, Qt::Key_Return); // the cell takes the pick
                settle();
            }
        expectPicked(text);
    }
    // The line written: Insert on a cell the clerk cannot type into posts the line and opens the
    // next, which Escape drops again.
    static void postLine(ui::DBGrid *grid, const QString &readOnlyField = "KETERANGAN") {
        clickCell(grid, readOnlyField);
        QTest::keyClick(grid, Qt::Key_Insert);
        settle();
        QTest::keyClick(grid, Qt::Key_Escape);
        settle();
    }

    // What a grid shows in a column, top to bottom.
    static QStringList column(ui::DBGrid *grid, const QString &field) {
        QAbstractItemModel *m = grid->model();
        while (m->canFetchMore({}))
            m->fetchMore({});
        QStringList out;
        const int c = grid->columnOf(field);
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, c).data().toString();
        return out;
    }
    // What a grid shows, a row a line, the columns joined by " | ".
    static QStringList rows(ui::DBGrid *grid, const QStringList &fields) {
        std::vector<QStringList> columns;
        for (const QString &f : fields) columns.push_back(column(grid, f));
        QStringList out;
        for (int r = 0; r < columns.front().size(); ++r) {
            QStringList cells;
            for (const QStringList &c : columns) cells << c.value(r);
            out << cells.join(" | ");
        }
        return out;
    }
    // The row whose first column shows `key`.
    static QString rowOf(ui::DBGrid *grid, const QStringList &fields, const QString &key) {
        for (const QString &r : rows(grid, fields))
            if (r.startsWith(key + " | ")) return r;
        return {};
    }

    // The message boxes shown since the last look, then forgotten.
    QStringList messages() {
        const QStringList out = dialogs->messages();
        dialogs->shown.clear();
        return out;
    }

    // The list's filter on one date column: the tool button, the column's button chosen in the
    // filter dialog's "Tanggal" group, the period as the dialog offers it, "&Filter".
    void filterOnDate(app::TBrowseFrm *f, const QString &dateColumn) {
        QTimer::singleShot(0, [dateColumn] {
            app::TFilterFrm &d = app::FilterFrm();
            QAbstractButton *date = nullptr;
            for (QAbstractButton *b : d.rgTanggalButtons->buttons())
                if (b->text() == dateColumn) date = b;
            if (date) QTest::mouseClick(date, Qt::LeftButton);
            else ADD_FAILURE() << "no date column " << dateColumn.toStdString();
            QTest::mouseClick(d.btnRefresh, Qt::LeftButton);
        });
        clickButton(f->tbFilter);
        listClosed();
    }

    // Lets posted events (deferred deletes, queued focus changes) run, as the event loop does.
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    // A closed list gives the activation back to the window under it, as a window manager does.
    void listClosed() {
        settle();
        if (QApplication::activeWindow() != mf.get()) {
            mf->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(mf.get()));
        }
    }
    // Answers the next lookup list that opens as the clerk does: the list's own button of this
    // caption first where one is named, then Down through the rows until one shows `text` in a
    // column, then OK. A list without such a row is closed with Cancel.
    void answerList(const QString &text, const QString &button = {}) {
        m_answered = false;
        m_offered.clear();
        auto *timer = new QTimer;
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [this, timer, text, button] {
            auto *dialog = qobject_cast<ui::LookupDialog *>(QApplication::activeModalWidget());
            if (!dialog) return;
            timer->stop();
            timer->deleteLater();
            if (!button.isEmpty()) {
                QPushButton *own = nullptr;
                for (QPushButton *b : dialog->findChildren<QPushButton *>())
                    if (b->text() == button) own = b;
                if (own) QTest::mouseClick(own, Qt::LeftButton);
                else ADD_FAILURE() << "the list has no button " << button.toStdString();
            }
            ui::DBGrid *grid = dialog->grid();
            grid->setFocus();
            QAbstractItemModel *m = grid->model();
            QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
            for (int row = 0; row < m->rowCount() || m->canFetchMore({}); ++row) {
                if (row >= m->rowCount()) m->fetchMore({});
                QStringList shown;
                for (int c = 0; c < m->columnCount(); ++c)
                    shown << m->index(row, c).data().toString();
                m_offered << shown.join(' ');
                if (shown.contains(text)) {
                    m_answered = true;
                    QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                                      Qt::LeftButton);
                    return;
                }
                QTest::keyClick(grid, Qt::Key_Down);
            }
            QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel),
                              Qt::LeftButton);
        });
        timer->start();
        m_timer = timer;
    }
    void expectPicked(const QString &text) {
        if (m_timer && !m_answered && m_offered.isEmpty()) {
            m_timer->stop();
            m_timer->deleteLater();
            ADD_FAILURE() << "no list opened for " << text.toStdString();
            return;
        }
        EXPECT_TRUE(m_answered) << text.toStdString() << " not offered; the list held:\n"
                                << m_offered.join('\n').toStdString();
    }

    bool m_answered = false;
    QStringList m_offered;
    QPointer<QTimer> m_timer;
};

} // namespace kalvora::test
