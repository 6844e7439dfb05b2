#pragma once

#include "app/DMFrm.h"

#include <QMainWindow>
#include <QTimer>
#include <map>

class QLabel;
class QMdiArea;
class QMenu;
class QToolButton;

namespace kalvora::app {

class ChildForm;
struct FormEntry;
class TMyWebFrm;

// The multiple-document frame: every form opens in it as a child window. Its start-up sequence
// (FormCreate) logs the user in, shows the session, checks the program date and trims the menu.
class TMainFrm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainFrm(TDMFrm &dm, QWidget *parent = nullptr);
    ~TMainFrm() override;

    QMdiArea *ClientArea;
    QMenuBar *MainMenu1;
    QToolBar *ToolBar1;
    QToolButton *tbLogin, *tbLogout, *tbGantiPass, *tbHomesite, *ToolButton1;
    QLabel *LDivisi, *NAMA_PERUSAHAAN, *ALAMAT1;
    QStatusBar *StatusBar1;
    QLabel *StatusPanels[3];
    QTimer Timer1;
    TMyWebFrm *MyWebFrm = nullptr;
    // The program file whose date is checked and shown.
    QString programFile;

    // The menu item (or submenu) of a component name; null when there is none.
    QAction *menuItem(const QString &name) const;
    // Open child windows, the home page included.
    int childCount() const;

    void FormCreate();
    void Proc_Aktifkan_Menu();
    // Start-up step 4: the home-page child window, shown at once.
    void createHomePage();

    void Login1Click();
    void Logout1Click();
    void HomeSite1Click();
    void ResetGrid1Click();
    void About1Click();
    void RekeningSaldoKonsolidasi1Click();
    void tbLoginClick();
    void tbLogoutClick();
    void tbGantiPassClick();
    void tbHomesiteClick();
    void ToolButton1Click();
    void Timer1Timer();

    // The command of a registered form: create once, title, copy the rights, show.
    ChildForm *openForm(const FormEntry &entry, const QString &caption);

private:
    void buildMenu();
    void buildToolBar();
    void buildStatusBar();
    void menuItemClick(QAction *item);
    void fillWindowMenu();
    bool refusedWhileFormsOpen();
    void showCompany();
    void resetGrids();

    TDMFrm &m_dm;
    std::map<QString, QAction *> m_items;
    QMenu *m_windowMenu = nullptr;
    QList<QAction *> m_windowList;
    bool m_keepAliveFailing = false;
};

// The program's main window (its form instance variable).
extern TMainFrm *MainFrm;

} // namespace kalvora::app
