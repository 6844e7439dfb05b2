#pragma once

#include "app/ChildForm.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DBGrid.h"

class QPushButton;
class QTabWidget;

namespace kalvora::app {

// The frame of the administration windows: maroon title band with the title and the form's name,
// a page control and a Close button; grids coloured alike and selecting whole rows while read-only.
class TAdminFrm : public ChildForm {
    Q_OBJECT
public:
    TAdminFrm(const QString &componentName, QWidget *owner);

    QLabel *lName;
    QTabWidget *PageControl1;
    QPushButton *BitBtn1;  // Close

    void FormShow();
    void wwDBGrid1Enter(ui::DBGrid *grid);

protected:
    QWidget *addPage(const char *name, const QString &caption);
    ui::DBGrid *addGrid(QWidget *parent, const char *name, db::Query *query, const QStringList &selected,
                        const QStringList &controlType = {});
    // The page's show handler; also run for the page the form opens on.
    virtual void pageShow(int index) = 0;
    // Reopens a list with redrawing suspended.
    static void reopen(ui::DBGrid *grid, db::Query &query);
    // The dataset's saves go through the server's administration writer: they run with the division
    // owner's rights, never the administrator's, so no code of the division runs in his name.
    static void writesAsOwner(db::Dataset &ds);
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void showPage(int index);
    bool m_shown = false;
};

// Menus, menu types with their rights, and users with their database accounts.
class TDaftarMenuFrm : public TAdminFrm {
    Q_OBJECT
public:
    explicit TDaftarMenuFrm(QWidget *owner = nullptr);

    QWidget *TabSheet1, *TabSheet2, *TabSheet3;
    QPushButton *BitBtn100;
    ui::DBGrid *wwDBGrid1, *wwDBGrid2, *wwDBGrid3, *wwDBGrid4, *wwDBGrid5;
    db::Query qDaftarMenu, qDaftarTipeMenuDetail2, qLookMenu;
    db::Dataset QDaftarTipeMenu, QDaftarTipeMenuDetail, qDaftarUser;

    void TabSheet1Show();
    void TabSheet2Show();
    void TabSheet3Show();
    void BitBtn100Click();
    void qDaftarUserBeforePost(db::Dataset &ds);
    void qDaftarUserBeforeDelete(db::Dataset &ds);
    void wwLookMenuEnter();

protected:
    void pageShow(int index) override;

private:
    // The account change and the row write commit together; a failed write rolls both back.
    void holdUntilWritten();
};

} // namespace kalvora::app
