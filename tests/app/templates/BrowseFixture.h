#pragma once

#include "app/ShellFixture.h"
#include "app/templates/BrowseFrm.h"
#include "app/templates/FilterFrm.h"
#include "platform/ui/Lookup.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <QTimer>
#include <QApplication>
#include <functional>

namespace kalvora::test {

// A browse form driven as a user drives it: opened by its command after login, its filter dialog
// filled and confirmed, its titles clicked, its rows read off the grid.
class BrowseTest : public ShellTest {
protected:
    static inline const QString All = "++++++++++";

    // Logs in a fresh user holding these rights rows and opens the command's form.
    template <class Form>
    Form *open(const QString &menuItem, const QString &flags = All) {
        mf.reset();
        dm.reset();
        const QString user = newUser();
        grant(user, {{menuItem, flags}});
        start(user);
        return qobject_cast<Form *>(choose(menuItem));
    }

    // Fills the filter dialog when it shows and presses "&Filter".
    void filter(app::TBrowseFrm *form, std::function<void(app::TFilterFrm &)> fill) {
        QTimer::singleShot(0, [fill] {
            app::TFilterFrm &f = app::FilterFrm();
            fill(f);
            f.btnRefresh->click();
        });
        form->tbFilter->click();
    }

    // Answers the next lookup list that opens: picks `pick` from it (empty: closes it without a
    // choice); the codes the list offered in the column `keyField` land in `offered`.
    static void answerList(const QString &keyField, const QString &pick, QStringList *offered) {
        QTimer::singleShot(0, [keyField, pick, offered] {
            auto *dialog = qobject_cast<ui::LookupDialog *>(QApplication::activeModalWidget());
            if (!dialog) return;
            db::Query *list = dialog->grid()->dataSource();
            QStringList codes;
            for (int r = 0; r < list->rowCount(); ++r) {
                list->setCurrentRow(r);
                codes << list->text(keyField);
            }
            *offered = codes;
            if (pick.isEmpty() || !codes.contains(pick)) {
                dialog->reject();
                return;
            }
            list->setCurrentRow(codes.indexOf(pick));
            dialog->accept();
        });
    }
    // Types into the grid's current cell as a clerk does: the first key opens the cell's editor
    // (unless Enter on the cell before opened it), which takes the rest; Enter hands it on.
    static void typeCell(ui::DBGrid *grid, const QString &text) {
        QWidget *editor = grid->indexWidget(grid->currentIndex());
        if (editor) {
            QTest::keyClicks(editor, text);
        } else if (!text.isEmpty()) {
            QTest::keyClick(grid, text[0].toLatin1());
            editor = grid->indexWidget(grid->currentIndex());
            if (editor) QTest::keyClicks(editor, text.mid(1));
        }
        QTest::keyClick(editor ? editor : static_cast<QWidget *>(grid), Qt::Key_Return);
    }

    static void clickTitle(ui::DBGrid *grid, const QString &field) {
        emit grid->horizontalHeader()->sectionClicked(grid->columnOf(field));
    }

    // Opens the editor of a grid cell as the clerk does (focus on the grid, the cell, F2) and gives it.
    static QWidget *editCell(ui::DBGrid *grid, int row, const QString &field) {
        QApplication::setActiveWindow(grid->window());
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(row, grid->columnOf(field)));
        QTest::keyClick(grid, Qt::Key_F2);
        QWidget *editor = QApplication::focusWidget();
        return editor != grid ? editor : nullptr;
    }

    // The texts of one grid column, top to bottom, as far as the grid has fetched.
    static QStringList column(ui::DBGrid *grid, const QString &field) {
        QAbstractItemModel *m = grid->model();
        while (m->canFetchMore({})) m->fetchMore({});
        QStringList out;
        const int c = grid->columnOf(field);
        for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, c).data().toString();
        return out;
    }
};

} // namespace kalvora::test
