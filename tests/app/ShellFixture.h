#pragma once

#include "app/DMFrm.h"
#include "app/MainFrm.h"
#include "platform/ui/Dialogs.h"
#include "support/TestDb.h"

#include "app/ChildForm.h"
#include "app/FormRegistry.h"

#include <QAction>
#include <QDateEdit>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>
#include <QStringList>
#include <QTest>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Readable QString values in assertion messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace kalvora::test {

// Header only: the test program is built from the *_test.cpp files alone.
// A shell driven as a user drives it: dialogs answered through the scripted handler, the main
// window offscreen on a fresh database with a company, a depot and the rights rows a test gives.
class ShellTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A login role of this test with a password, unique across the run.
    QString newUser(const QString &stem = "u");
    // Gives the user a menu type holding these rights rows: (menu item, ten flags in the order
    // ISVIS ISREAD ISADD ISEDIT ISDEL ISUNPOST ISUNPOST2 ISUNPOST3 ISPRINT ISEXPORT).
    void grant(const QString &user, const std::vector<std::pair<QString, QString>> &rows);

    app::Settings settings(const QString &user) const;
    // Builds the data module and the main window and runs the start-up sequence, answering the
    // division box with `division` and the connect dialog with the user's password.
    void start(const QString &user, const QString &division = "KLV");
    // The same with the dialogs' answers queued by the test.
    void startScripted(const QString &user);
    // Starts as a new user with every right on every registered command.
    void startWithEveryRight() {
        std::vector<std::pair<QString, QString>> rows;
        for (const app::FormEntry *e : app::FormRegistry::all()) rows.push_back({e->menuItem, "++++++++++"});
        const QString user = newUser();
        grant(user, rows);
        start(user);
    }

    // Opens a command's form as the user does: the menu item, or the tool button for the log.
    app::ChildForm *choose(const QString &menuItem);
    // Types a date into a picker as the clerk does: the year's digits, the month by arrow keys,
    // the day's digits, Enter.
    static void typeDate(QDateEdit *d, const QDate &to) {
        d->setFocus();
        d->setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(d, QString::number(to.year()));
        d->setSelectedSection(QDateTimeEdit::MonthSection);
        for (int m = d->date().month(); m != to.month(); m += m < to.month() ? 1 : -1)
            QTest::keyClick(d, m < to.month() ? Qt::Key_Up : Qt::Key_Down);
        d->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(d, QStringLiteral("%1").arg(to.day(), 2, 10, QLatin1Char('0')));
        QTest::keyClick(d, Qt::Key_Return);
    }
    void closeForm(app::ChildForm *form);
    // Opens every built form from its menu item in turn, hands it to `visit` and closes it again.
    void eachForm(const std::function<void(const app::FormEntry &, app::ChildForm *)> &visit) {
        for (const app::FormEntry *e : app::FormRegistry::all()) {
            if (e->pending) continue;
            SCOPED_TRACE(e->formClass.toStdString());
            app::ChildForm *f = choose(e->menuItem);
            ASSERT_NE(f, nullptr);
            visit(*e, f);
            closeForm(f);
        }
    }
    int formsOfClass(const QString &formClass) const;

    ui::ScriptedDialogs *dialogs = nullptr;
    std::unique_ptr<app::TDMFrm> dm;
    std::unique_ptr<app::TMainFrm> mf;
    QString password = "Rahasia_123";

private:
    std::unique_ptr<ui::DialogHandler> m_previous;
};

inline void ShellTest::SetUp() {
    DbTest::SetUp();
    auto handler = std::make_unique<ui::ScriptedDialogs>();
    dialogs = handler.get();
    m_previous = ui::Dialogs::setHandler(std::move(handler));
    admin().exec("insert into daftar_depo (kd_depo, nama_depo) values ('01', 'DEPO PUSAT')");
    admin().exec("insert into perusahaan (nama_perusahaan, alamat1, kd_depo, banner2_default)"
                 " values ('PT UJI GARMEN', 'JL. MERDEKA 1', '01', 'Aplikasi sudah usang')");
}

inline void ShellTest::TearDown() {
    mf.reset();
    dm.reset();
    ui::Dialogs::setHandler(std::move(m_previous));
    DbTest::TearDown();
}

inline QString ShellTest::newUser(const QString &stem) {
    static int counter = 0;
    const QString name = QStringLiteral("%1_%2_%3").arg(stem).arg(QCoreApplication::applicationPid()).arg(++counter);
    createUser(name, password);
    return name;
}

inline void ShellTest::grant(const QString &user, const std::vector<std::pair<QString, QString>> &rows) {
    grantRights(user, {});
    for (const auto &[item, f] : rows) grantRights(user, {item}, f);
}

inline app::Settings ShellTest::settings(const QString &user) const {
    app::Settings s;
    s.initialUserName = user;
    s.serverAddress = serverAddress();
    s.passwordFile = server().passwords().path();
    s.onlineServerAddress = "online.example";
    s.exampleServerAddress = "192.168.1.10";
    s.mainWindowCaption = "WWW.KALVORA.ID - INDONESIA";
    return s;
}

inline void ShellTest::start(const QString &user, const QString &division) {
    dialogs->inputs.push_back({true, division});
    dialogs->logins.push_back({true, user, password, {}});
    startScripted(user);
}

inline void ShellTest::startScripted(const QString &user) {
    dm = std::make_unique<app::TDMFrm>(settings(user));
    mf = std::make_unique<app::TMainFrm>(*dm);
    mf->FormCreate();
    if (dm->programEnded()) return;
    mf->createHomePage();
    mf->show();
}

inline app::ChildForm *ShellTest::choose(const QString &menuItem) {
    if (menuItem == "ToolButton1")
        mf->ToolButton1->click();
    else
        mf->menuItem(menuItem)->trigger();
    const app::FormEntry *entry = app::FormRegistry::find(menuItem);
    return entry ? app::FormRegistry::instance(entry->formClass).data() : nullptr;
}

inline void ShellTest::closeForm(app::ChildForm *form) {
    qobject_cast<QMdiSubWindow *>(form->parentWidget())->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline int ShellTest::formsOfClass(const QString &formClass) const {
    int n = 0;
    for (QMdiSubWindow *w : mf->ClientArea->subWindowList())
        if (w->widget() && w->widget()->objectName() == formClass.mid(1)) ++n;
    return n;
}

} // namespace kalvora::test
