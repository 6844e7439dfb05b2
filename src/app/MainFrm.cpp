/*
 * Runs the main window: it builds the menu from a table, the tool bar and the status bar, logs the
 * user in through the shared TDMFrm and trims the menu to that user's rights. Menu clicks meet in
 * menuItemClick, which runs a fixed command or has openForm create or reuse a registered form as a
 * child window. The constructor starts nothing: FormCreate logs in and starts the keep-alive
 * timer, and the home-site command has no effect before createHomePage. The tool bar's login,
 * logout and password commands are refused while two or more child windows are visible.
 */
#include "app/MainFrm.h"

#include "app/AboutFrm.h"
#include "app/FormRegistry.h"
#include "app/GantiPassFrm.h"
#include "app/MenuTree.h"
#include "app/MyWebFrm.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridLayoutStore.h"

#include <QApplication>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QNetworkInterface>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace kalvora::app {

TMainFrm *MainFrm = nullptr;

namespace {

// 180000 ms is three minutes between keep-alive queries.
constexpr int KeepAliveMs = 180000;
const char *const DateFormat = "dd MMMM yyyy HH:mm";

QString withoutAmpersand(QString caption) { return caption.remove('&'); }

// Takes the first IPv4 address that is not loopback, in the order the system lists them; a machine
// with none gets 127.0.0.1. The result is only shown in the status bar.
QString firstAddress() {
    for (const QHostAddress &a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) return a.toString();
    return "127.0.0.1";
}

} // namespace

TMainFrm::TMainFrm(TDMFrm &dm, QWidget *parent)
    : QMainWindow(parent), ClientArea(new QMdiArea(this)), programFile(QApplication::applicationFilePath()),
      m_dm(dm) {
    setObjectName("MainFrm");
    MainFrm = this;
    setFont(QFont("Calibri"));
    ClientArea->setObjectName("ClientArea");
    ClientArea->setBackground(QColor(128, 128, 128));
    setCentralWidget(ClientArea);
    buildMenu();
    buildToolBar();
    buildStatusBar();
    // The timer is only prepared here. FormCreate starts it, so no keep-alive query runs before
    // the first login attempt.
    Timer1.setObjectName("Timer1");
    Timer1.setInterval(KeepAliveMs);
    connect(&Timer1, &QTimer::timeout, this, &TMainFrm::Timer1Timer);
}

TMainFrm::~TMainFrm() {
    // The global is cleared only if it still points to this window, so destroying an older
    // instance does not wipe the pointer to a newer one.
    if (MainFrm == this) MainFrm = nullptr;
}

void TMainFrm::buildMenu() {
    MainMenu1 = menuBar();
    MainMenu1->setObjectName("MainMenu1");
    const auto &tree = menuTree();
    // The menus open at each level while the table is walked.
    std::vector<QMenu *> open;
    for (size_t i = 0; i < tree.size(); ++i) {
        const MenuEntry &e = tree[i];
        // An entry is a submenu when the next one lies deeper; the table stores no flag for it.
        const bool hasChildren = i + 1 < tree.size() && tree[i + 1].level > e.level;
        // Cuts the stack to this entry's ancestors, so open.back() is its parent. With levels 0,
        // 1, 2, 1 the last entry shrinks the stack from two menus to one and lands in the level 0
        // menu again. Levels may rise by only one at a time, since a larger jump would fill the
        // gap with null menus, and a separator needs level 1 or more.
        open.resize(size_t(e.level));
        QAction *action;
        if (QString(e.caption) == "-") {
            action = open.back()->addSeparator();
        } else if (hasChildren) {
            QMenu *menu = e.level == 0 ? MainMenu1->addMenu(e.caption) : open.back()->addMenu(e.caption);
            menu->setObjectName(e.name);
            action = menu->menuAction();
            open.push_back(menu);
        } else {
            action = e.level == 0 ? MainMenu1->addAction(e.caption) : open.back()->addAction(e.caption);
            connect(action, &QAction::triggered, this, [this, action] { menuItemClick(action); });
        }
        action->setObjectName(e.name);
        action->setProperty("helpContext", e.helpContext);
        action->setProperty("level", e.level);
        // Rights rows and menuItem() find actions by this name; if a name came twice, the later
        // entry would take the place of the earlier one.
        m_items[e.name] = action;
        // If Window1 is a plain item, this is the menu that holds it; if it has children, it is
        // the submenu just pushed.
        if (QString(e.name) == "Window1") m_windowMenu = open.back();
    }
    connect(m_windowMenu, &QMenu::aboutToShow, this, &TMainFrm::fillWindowMenu);
}

void TMainFrm::fillWindowMenu() {
    // The window list is rebuilt each time the menu is about to open. removeAction only detaches
    // an action, so the old ones are deleted as well, or they would pile up under the menu.
    for (QAction *a : m_windowList) {
        m_windowMenu->removeAction(a);
        a->deleteLater();
    }
    m_windowList.clear();
    for (QMdiSubWindow *w : ClientArea->subWindowList()) {
        // Hidden child windows stay in the area's list but are not offered here, just as
        // childCount leaves them out.
        if (!w->isVisible()) continue;
        QAction *a = m_windowMenu->addAction(w->windowTitle());
        a->setCheckable(true);
        a->setChecked(w == ClientArea->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, w] { ClientArea->setActiveSubWindow(w); });
        m_windowList << a;
    }
}

void TMainFrm::buildToolBar() {
    ToolBar1 = addToolBar("ToolBar1");
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setMovable(false);
    // Shared set-up for the text buttons; `handler` is a pointer to the member function that the
    // click runs.
    auto button = [this](const char *name, const char *caption, void (TMainFrm::*handler)()) {
        auto *b = new QToolButton(ToolBar1);
        b->setObjectName(name);
        b->setText(caption);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        connect(b, &QToolButton::clicked, this, handler);
        ToolBar1->addWidget(b);
        return b;
    };
    tbLogin = button("tbLogin", "Login", &TMainFrm::tbLoginClick);
    tbLogout = button("tbLogout", "Logout", &TMainFrm::tbLogoutClick);
    tbGantiPass = button("tbGantiPass", "Ganti Password", &TMainFrm::tbGantiPassClick);
    tbHomesite = button("tbHomesite", "Home Site", &TMainFrm::tbHomesiteClick);
    ToolButton1 = button("ToolButton1", "Log Aktifitas", &TMainFrm::ToolButton1Click);
    ToolBar1->addSeparator();
    LDivisi = new QLabel(ToolBar1);
    LDivisi->setObjectName("LDivisi");
    LDivisi->setStyleSheet("color: yellow; font: bold 16px 'Calibri'; padding: 0 12px;");
    ToolBar1->addWidget(LDivisi);
    NAMA_PERUSAHAAN = new QLabel(ToolBar1);
    NAMA_PERUSAHAAN->setObjectName("NAMA_PERUSAHAAN");
    ALAMAT1 = new QLabel(ToolBar1);
    ALAMAT1->setObjectName("ALAMAT1");
    for (QLabel *l : {NAMA_PERUSAHAAN, ALAMAT1}) {
        l->setStyleSheet("color: grey; font-weight: bold; padding: 0 8px;");
        ToolBar1->addWidget(l);
    }
}

void TMainFrm::buildStatusBar() {
    StatusBar1 = statusBar();
    StatusBar1->setObjectName("StatusBar1");
    const int widths[3] = {400, 300, 50};
    for (int i = 0; i < 3; ++i) {
        StatusPanels[i] = new QLabel(StatusBar1);
        StatusPanels[i]->setObjectName(QStringLiteral("Panel%1").arg(i));
        StatusPanels[i]->setMinimumWidth(widths[i]);
        // Only the third panel has a stretch factor, so it takes the spare width while the other
        // two keep theirs.
        StatusBar1->addWidget(StatusPanels[i], i == 2 ? 1 : 0);
    }
}

QAction *TMainFrm::menuItem(const QString &name) const {
    auto it = m_items.find(name);
    return it == m_items.end() ? nullptr : it->second;
}

int TMainFrm::childCount() const {
    int n = 0;
    for (QMdiSubWindow *w : ClientArea->subWindowList())
        if (w->isVisible()) ++n;
    return n;
}

// Both labels are blanked when the company query is not open, so nothing stays from an earlier
// login.
void TMainFrm::showCompany() {
    const bool open = m_dm.qPerusahaan.isOpen();
    NAMA_PERUSAHAAN->setText(open ? m_dm.qPerusahaan.text("NAMA_PERUSAHAAN") : QString());
    ALAMAT1->setText(open ? m_dm.qPerusahaan.text("ALAMAT1") : QString());
}

void TMainFrm::FormCreate() {
    setWindowTitle(m_dm.settings.mainWindowCaption);
    // The home page counts as a child window, so a count of 0 or 1 means that no other form can be
    // open beside it.
    if (childCount() < 2) {
        m_dm.pLogin();
        // Once the program is ending, the sequence stops here and the timer is not started.
        if (m_dm.programEnded()) return;
        showCompany();
        // For the SYS division the status panels, the program date check and the menu rights are
        // all skipped.
        if (m_dm.DivisionName != "SYS") Proc_Aktifkan_Menu();
        if (m_dm.programEnded()) return;
    } else {
        ui::Dialogs::info("Tutup dulu semua Form !", this);
    }
    // Also reached after the refusal above; starting a running timer begins its interval anew.
    Timer1.start();
}

void TMainFrm::Proc_Aktifkan_Menu() {
    LDivisi->setText(m_dm.OS.schema().toUpper());
    const QString host = QHostInfo::localHostName();
    const QString address = firstAddress();
    // The SYSTEM user gets only the division label: no panels, no date check, and the menu stays
    // as it is.
    if (m_dm.OS.userName.toUpper() == "SYSTEM") return;

    QDateTime programDate = QFileInfo(programFile).lastModified();
    // Drops the milliseconds, so a file time of 10:15:30.420 is compared and shown as 10:15:30.
    programDate = programDate.addMSecs(-programDate.time().msec());
    const QLocale locale;
    StatusPanels[0]->setText(host + "/" + m_dm.qDateTime.text("VPRINT") + ")@" + m_dm.OS.server.toUpper());
    StatusPanels[1]->setText("Client : , " + host + "(" + address + ")");
    StatusPanels[2]->setText("Aplikasi Tanggal : " + locale.toString(programDate, DateFormat));

    const QDateTime required =
        m_dm.qPerusahaan.isOpen() ? m_dm.qPerusahaan.value("TGL_APLIKASI").toDateTime() : QDateTime();
    // A missing or invalid required date skips the check, and an equal date passes. An older
    // program file leads to a warning, a grid reset and the end of the program with 1, before any
    // menu right is applied.
    if (required.isValid() && programDate < required) {
        ui::Dialogs::warning(m_dm.qPerusahaan.text("BANNER2_DEFAULT") + "\n-\nAplikasi Anda tgl :" +
                                 locale.toString(programDate, DateFormat) + "\nAplikasi Baru tgl : " +
                                 locale.toString(required, DateFormat),
                             this);
        resetGrids();
        m_dm.endProgram(1);
        return;
    }

    // With no rights rows the menu is left unchanged.
    if (!m_dm.qMenuUser.isOpen() || !m_dm.qMenuUser.first()) return;
    do {
        const QString name = m_dm.qMenuUser.text("NAMA_MENU");
        // Each row passes over all items. Those with a helpContext of 1000 or more are shown
        // whatever the rows say; of the rest, only the item named in the row changes, so an item
        // without a row keeps its current state.
        for (const auto &[itemName, action] : m_items) {
            if (action->property("helpContext").toInt() >= 1000) {
                action->setVisible(true);
            } else if (itemName == name) {
                action->setVisible(m_dm.qMenuUser.text("ISVIS") == "+");
                // ISADD of "+" shows as a check mark on the item; menuItemClick keeps that mark in
                // place.
                const bool mark = m_dm.qMenuUser.text("ISADD") == "+";
                action->setCheckable(mark);
                action->setChecked(mark);
            }
        }
    } while (m_dm.qMenuUser.next());
}

void TMainFrm::createHomePage() {
    // addSubWindow wraps the page in a frame that becomes its parent; HomeSite1Click relies on
    // this to find the frame again.
    MyWebFrm = new TMyWebFrm;
    QMdiSubWindow *frame = ClientArea->addSubWindow(MyWebFrm);
    frame->showMaximized();
    MyWebFrm->FormShow();
}

bool TMainFrm::refusedWhileFormsOpen() {
    if (childCount() < 2) return false;
    ui::Dialogs::info("Tutup dulu semua Form !", this);
    return true;
}

void TMainFrm::menuItemClick(QAction *item) {
    // A check mark is the rights' doing, not the user's: a click must not toggle it.
    if (item->isCheckable()) item->setChecked(true);
    const QString name = item->objectName();
    // The fixed commands come first, so a form registered under one of these names would not be
    // opened from the menu.
    if (name == "Login1") return Login1Click();
    if (name == "Logout1") return Logout1Click();
    if (name == "HomeSite1") return HomeSite1Click();
    if (name == "ResetGrid1") return ResetGrid1Click();
    if (name == "About1") return About1Click();
    if (name == "RekeningSaldoKonsolidasi1") return RekeningSaldoKonsolidasi1Click();
    // Items without a registered form do nothing.
    if (const FormEntry *entry = FormRegistry::find(name)) openForm(*entry, item->text());
}

ChildForm *TMainFrm::openForm(const FormEntry &entry, const QString &caption) {
    // A reference to the registry's own slot for the class, so assigning to it below records the
    // form. The QPointer turns null when the form is destroyed, and the next command then creates
    // a new one.
    QPointer<ChildForm> &form = FormRegistry::instance(entry.formClass);
    if (!form) {
        form = entry.create(nullptr);
        ClientArea->addSubWindow(form);
    }
    // TitleOnly forms keep the caption they gave themselves. For the others the ampersand goes:
    // "&Order Sales" becomes "Order Sales", which the Caption rule then writes in the heading as "
    // ORDER SALES".
    if (entry.title != TitleRule::TitleOnly) form->setWindowTitle(withoutAmpersand(caption));
    switch (entry.title) {
    case TitleRule::Caption:
    case TitleRule::TitleOnly:
        form->pTop->setText(" " + form->windowTitle().toUpper());
        break;
    case TitleRule::PageCaption:
        form->pTop->setText("     " + withoutAmpersand(entry.pageCaption));
        break;
    case TitleRule::TitleLabel:
        form->pTop->setText(form->windowTitle());
        break;
    case TitleRule::CaptionOnly:
        break;
    }
    // Copied on every opening, not only at creation, so a form that is reused after another login
    // gets the current rights.
    if (entry.rights != RightsKind::None) copyRights(*form, entry.rights, m_dm.menuRights(entry.menuItem));
    QMdiSubWindow *frame = qobject_cast<QMdiSubWindow *>(form->parentWidget());
    frame->show();
    ClientArea->setActiveSubWindow(frame);
    frame->raise();
    return form;
}

void TMainFrm::Login1Click() { FormCreate(); }

// Unlike FormCreate, this applies the menu rights for the SYS division too and does not touch the
// timer.
void TMainFrm::tbLoginClick() {
    if (refusedWhileFormsOpen()) return;
    m_dm.pLogin();
    if (m_dm.programEnded()) return;
    showCompany();
    Proc_Aktifkan_Menu();
}

void TMainFrm::Logout1Click() { close(); }

void TMainFrm::tbLogoutClick() {
    if (refusedWhileFormsOpen()) return;
    m_dm.OS.disconnect();
    ui::Dialogs::info("Anda sudah LOGOUT dari database !", this);
}

void TMainFrm::tbGantiPassClick() {
    if (refusedWhileFormsOpen()) return;
    QString pass, confirm;
    if (ui::Dialogs::inputBox("GantiPassFrm", "New Pass", pass, this, true) &&
        ui::Dialogs::inputBox("GantiPassFrm", "Confirm", confirm, this, true)) {
        // This dialog is never shown: the two input boxes collect the text, and its OK handler
        // does the comparing and the change.
        TGantiPassFrm dialog(this);
        dialog.Edit1->setText(pass);
        dialog.Edit2->setText(confirm);
        dialog.BitBtn1Click();
    }
    // Login follows whatever happened above, cancelled input included; a successful change has
    // already disconnected the session.
    m_dm.pLogin();
    if (m_dm.programEnded()) return;
    showCompany();
    Proc_Aktifkan_Menu();
}

void TMainFrm::HomeSite1Click() {
    // Null until createHomePage has run.
    if (!MyWebFrm) return;
    auto *frame = qobject_cast<QMdiSubWindow *>(MyWebFrm->parentWidget());
    frame->showMaximized();
    ClientArea->setActiveSubWindow(frame);
    MyWebFrm->FormShow();
}

void TMainFrm::tbHomesiteClick() { HomeSite1Click(); }

void TMainFrm::resetGrids() {
    ui::GridLayoutStore::resetAll();
    ui::Dialogs::info("Reset Grid Sukses !", this);
}

void TMainFrm::ResetGrid1Click() {
    resetGrids();
    // Runs the start-up sequence again, login included, unless two or more child windows are
    // visible.
    FormCreate();
}

void TMainFrm::About1Click() {
    auto *box = new TAboutFrm(this);
    // open() returns at once, so the box must outlive this method; it deletes itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void TMainFrm::RekeningSaldoKonsolidasi1Click() {
    ui::Dialogs::info("Maaf, Fasilitas ini dimatikan sementara !", this);
}

void TMainFrm::ToolButton1Click() {
    if (const FormEntry *entry = FormRegistry::find("ToolButton1")) openForm(*entry, ToolButton1->text());
}

void TMainFrm::Timer1Timer() {
    // Logged out on purpose: nothing to keep alive.
    if (!m_dm.OS.handle()) return;
    try {
        m_dm.OS.exec("select localtimestamp(0)");
        // A success arms the message again, so the next outage is reported once more.
        m_keepAliveFailing = false;
    } catch (const db::DbError &e) {
        // Once per outage, not every tick; the timer keeps running.
        if (!m_keepAliveFailing) ui::Dialogs::error(e.message(), this);
        m_keepAliveFailing = true;
    }
}

} // namespace kalvora::app
