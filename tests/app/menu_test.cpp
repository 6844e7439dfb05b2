// The main window after login: menu trimming, status bar, program date, toolbar commands,
// keep-alive and Reset Grid.
#include "ShellFixture.h"

#include "app/MenuTree.h"
#include "app/MyWebFrm.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHostInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTextBrowser>
#include <QSettings>
#include <QToolButton>

namespace kalvora::test {
namespace {

// Item states come from the first and third characters of a rights string: '+' first shows the
// item, '-' first hides it, and '+' third sets the check mark. So "+-+-------" gives PO1 shown and
// marked, "+---------" gives Faktur1 shown without a mark. BOM1 and About1 have no row and stay as
// designed; Login1 and Window1 stay shown in spite of a '-'.
TEST_F(ShellTest, MenuIsTrimmedByTheRightsRows) {
    const QString user = newUser();
    grant(user, {
                    {"PO1", "+-+-------"},                // shown, check mark
                    {"Faktur1", "+---------"},            // shown, no check mark
                    {"Retur1", "----------"},             // hidden
                    {"Cutting1", "----------"},           // a hidden submenu
                    {"LaporanBeaCukai1", "----------"},   // the top-level command
                    {"Login1", "----------"},             // always shown
                    {"Window1", "----------"},            // always shown
                    {"NamaTanpaMenu1", "----------"},     // names no item: changes nothing
                });
    start(user);
    const struct {
        const char *item;
        bool visible, checked;
    } expected[] = {
        {"PO1", true, true},      {"Faktur1", true, false},  {"Retur1", false, false},
        {"Cutting1", false, false}, {"LaporanBeaCukai1", false, false}, {"Login1", true, false},
        {"Window1", true, false}, {"About1", true, false},   {"BOM1", true, false},
        {"erimaBahanBaku1", true, false},  // under the hidden submenu, its own flag untouched
    };
    for (const auto &e : expected) {
        SCOPED_TRACE(e.item);
        QAction *a = mf->menuItem(e.item);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->isVisible(), e.visible);
        EXPECT_EQ(a->isChecked(), e.checked);
    }
    // A check mark stays when the user chooses the item.
    mf->menuItem("PO1")->trigger();
    // Triggering a checkable QAction toggles it, so the mark would go out here unless the shell
    // put it back.
    EXPECT_TRUE(mf->menuItem("PO1")->isChecked());

    // Nothing is reset before trimming: what the first user's rows hid stays hidden for the next.
    const QString second = newUser("v");
    // This user has no row for Retur1, so only the first user's trimming can explain its being
    // hidden below.
    grant(second, {{"PO1", "----------"}});
    // The trigger above opened the order form, and the login button refuses while a second window
    // is open.
    closeForm(app::FormRegistry::instance("TPOFrm"));
    dialogs->inputs.push_back({true, "KLV"});
    dialogs->logins.push_back({true, second, password, {}});
    mf->tbLogin->click();
    // Proves that the session really changed hands before the menu is looked at.
    EXPECT_EQ(dm->qDateTime.text("VUSER"), second.toUpper());
    EXPECT_FALSE(mf->menuItem("Retur1")->isVisible());
    EXPECT_FALSE(mf->menuItem("PO1")->isVisible());
}

// Walks the menu table the window is built from, so an item added to the table is covered without
// touching this test; a new top-level menu does need its title in the list below.
TEST_F(ShellTest, MenuBarHoldsTheTwelveMenusWithEveryItemUnderItsName) {
    const QString user = newUser();
    grant(user, {{"PO1", "+---------"}});
    start(user);
    QStringList top;
    for (QAction *a : mf->MainMenu1->actions()) top << a->text();
    EXPECT_EQ(top, QStringList({"Admin", "Operator", "Data Master", "PPIC", "Pembelian", "Gudang", "Produksi",
                                "Penjualan", "Keuangan", "Akuntansi", "Laporan Standar", "Window"}));
    QStringList names;
    for (const app::MenuEntry &e : app::menuTree()) {
        QAction *a = mf->menuItem(e.name);
        ASSERT_NE(a, nullptr) << e.name;
        EXPECT_EQ(a->objectName(), e.name);
        // Rights rows find their item by name, so a name used twice would leave one of the two
        // items out of their reach.
        EXPECT_FALSE(names.contains(e.name)) << "duplicate " << e.name;
        names << e.name;
        // An entry captioned "-" must exist under its name like the others, but its text is not
        // compared.
        if (QString(e.caption) != "-") {
            EXPECT_EQ(a->text(), e.caption);
        }
    }
    // The parent object is the menu an item hangs in; this one pins an item whose name does not
    // tell its place.
    EXPECT_EQ(mf->menuItem("InfoMutasiSubkonCutting1")->parent()->objectName(), "JasaBordir1");
}

TEST_F(ShellTest, StatusBarShowsTheSession) {
    const QString user = newUser();
    grant(user, {{"PO1", "+---------"}});
    start(user);
    const QString host = QHostInfo::localHostName();
    EXPECT_EQ(mf->LDivisi->text(), "KLV");
    // The server address is upper-cased, the host name is shown as the system gives it.
    EXPECT_EQ(mf->StatusPanels[0]->text(),
              host + "/" + dm->qDateTime.text("VPRINT") + ")@" + serverAddress().toUpper());
    // VPRINT begins with the login name capitalised, a user "abC_1" reading "Abc_1, ".
    EXPECT_TRUE(dm->qDateTime.text("VPRINT").startsWith(user.left(1).toUpper() + user.mid(1).toLower() + ", "));
    // Only the fixed beginnings of these two panels are compared; the program date itself is
    // checked in the next test but one.
    EXPECT_TRUE(mf->StatusPanels[1]->text().startsWith("Client : , " + host + "("));
    EXPECT_TRUE(mf->StatusPanels[2]->text().startsWith("Aplikasi Tanggal : "));
}

TEST_F(ShellTest, SystemUserSeesTheDivisionOnlyAndTheMenuAsDesigned) {
    // This account exists already, so its password comes from the server instead of from
    // newUser(), and no rights are granted to it.
    password = server().password(db::LocalServer::AdminUser);
    start(db::LocalServer::AdminUser);
    EXPECT_EQ(dialogs->endedWith, -1);
    EXPECT_EQ(mf->LDivisi->text(), "KLV");
    for (QLabel *panel : mf->StatusPanels) EXPECT_TRUE(panel->text().isEmpty());
    // With no rights rows read for this user, nothing trims the menu.
    EXPECT_TRUE(mf->menuItem("PO1")->isVisible());
}

// The program file's date against the company's oldest allowed build.
TEST_F(ShellTest, ProgramDateIsCheckedAgainstTheCompanyRecord) {
    // The running program here is the test binary, so the cases are built around its own file
    // date.
    QDateTime program = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
    // Drops the fraction of a second, 10:00:00.750 becoming 10:00:00.000, so that the date stored
    // in the "equal" case carries none.
    program = program.addMSecs(-program.time().msec());
    // The required date moves around the fixed program date. Sixty seconds is the least step sure
    // to show in the message, which prints to the minute: 10:00 against 10:01.
    const struct {
        const char *name;
        QDateTime required;
        bool ends;
    } cases[] = {
        {"older than allowed", program.addSecs(60), true},
        {"equal", program, false},
        {"newer", program.addDays(-1), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        admin().exec("update perusahaan set tgl_aplikasi = $1", {c.required});
        // A saved column layout, planted before the login so that the refused case can show that
        // its grid reset wiped it.
        QSettings(QSettings::UserScope, "QELMOR").setValue("POFrmdbGrid1/NO_BUKTI", "10;;NO;;F");
        const QString user = newUser();
        grant(user, {{"PO1", "+---------"}});
        // The scripted dialogs outlive the window and data module of a round; an endedWith of 1
        // left by the first case would fail the next.
        dialogs->shown.clear();
        dialogs->endedWith = -1;
        start(user);
        const QLocale locale;
        const QString fmt = "dd MMMM yyyy HH:mm";
        if (c.ends) {
            EXPECT_EQ(dialogs->messages(),
                      QStringList({"Aplikasi sudah usang\n-\nAplikasi Anda tgl :" + locale.toString(program, fmt) +
                                       "\nAplikasi Baru tgl : " + locale.toString(c.required, fmt),
                                   "Reset Grid Sukses !"}));
            EXPECT_EQ(dialogs->endedWith, 1);
            EXPECT_FALSE(QSettings(QSettings::UserScope, "QELMOR").contains("POFrmdbGrid1/NO_BUKTI"));
        } else {
            EXPECT_TRUE(dialogs->messages().isEmpty());
            EXPECT_EQ(dialogs->endedWith, -1);
            EXPECT_EQ(mf->StatusPanels[2]->text(), "Aplikasi Tanggal : " + locale.toString(program, fmt));
        }
        // The next round needs a fresh login against the changed record. The window goes first, so
        // that it never outlives the data module it works on.
        mf.reset();
        dm.reset();
    }
}

TEST_F(ShellTest, ToolbarCommandsRefuseWhileTwoWindowsAreOpen) {
    const QString user = newUser();
    grant(user, {{"PO1", "+---------"}});
    start(user);
    // The home page counts as a window, so the commands must accept a count of one and refuse from
    // two.
    ASSERT_EQ(mf->childCount(), 1);  // the home page
    choose("PO1");
    ASSERT_EQ(mf->childCount(), 2);
    for (QToolButton *b : {mf->tbLogin, mf->tbLogout, mf->tbGantiPass}) {
        SCOPED_TRACE(b->objectName().toStdString());
        dialogs->shown.clear();
        b->click();
        EXPECT_EQ(dialogs->messages(), QStringList{"Tutup dulu semua Form !"});
        // The refusal is the only dialog: no division box, connect dialog or password prompt
        // follows it.
        EXPECT_EQ(dialogs->shown.size(), 1u);
        EXPECT_TRUE(dm->OS.isConnected());
    }
    // Operator > Login refuses too, and keeps the keep-alive running.
    dialogs->shown.clear();
    mf->menuItem("Login1")->trigger();
    EXPECT_EQ(dialogs->messages(), QStringList{"Tutup dulu semua Form !"});
    EXPECT_TRUE(mf->Timer1.isActive());
    // Three minutes, in milliseconds.
    EXPECT_EQ(mf->Timer1.interval(), 180000);

    // With the home page alone the commands proceed.
    closeForm(app::FormRegistry::instance("TPOFrm"));
    dialogs->shown.clear();
    mf->tbLogout->click();
    EXPECT_EQ(dialogs->messages(), QStringList{"Anda sudah LOGOUT dari database !"});
    EXPECT_FALSE(dm->OS.isConnected());
    EXPECT_TRUE(mf->Timer1.isActive());  // keeps running while logged out

    // Operator > Logout closes the main window, which ends the program.
    mf->menuItem("Logout1")->trigger();
    EXPECT_FALSE(mf->isVisible());
}

TEST_F(ShellTest, HomeSiteBringsBackTheHomePage) {
    const QString user = newUser();
    grant(user, {{"PO1", "+---------"}});
    // Set before the login, which reads the company record into HomePageAddress.
    admin().exec("update perusahaan set website = 'https://www.uji-garmen.example'");
    start(user);
    ASSERT_NE(mf->MyWebFrm, nullptr);
    EXPECT_EQ(dm->HomePageAddress, "https://www.uji-garmen.example");
    // The menu command and the tool bar button have separate handlers; both are called directly
    // and must end in the same state.
    for (auto command : {&app::TMainFrm::HomeSite1Click, &app::TMainFrm::tbHomesiteClick}) {
        mf->ClientArea->activeSubWindow()->close();  // closing only hides it
        EXPECT_EQ(mf->childCount(), 0);
        (mf.get()->*command)();
        EXPECT_EQ(mf->childCount(), 1);
        // The hidden page itself comes back, not a second copy of it.
        EXPECT_EQ(mf->ClientArea->activeSubWindow()->widget(), mf->MyWebFrm);
        EXPECT_TRUE(mf->MyWebFrm->WebBrowser1->toHtml().contains("https://www.uji-garmen.example"));
    }
}

TEST_F(ShellTest, KeepAliveShowsAnOutageOnce) {
    const QString user = newUser();
    grant(user, {{"PO1", "+---------"}});
    start(user);
    mf->Timer1Timer();
    EXPECT_TRUE(dialogs->messages().isEmpty());
    // The user was made for this test, so filtering on its name breaks the client's session and
    // leaves the administrator's own alone.
    admin().exec("select pg_terminate_backend(pid) from pg_stat_activity where usename = $1", {user});
    // The first of these ticks meets the break and reports it, the second reconnects, the third
    // finds a working connection; one message in total is expected.
    mf->Timer1Timer();
    mf->Timer1Timer();
    mf->Timer1Timer();
    EXPECT_EQ(dialogs->messages().size(), 1);
    EXPECT_TRUE(mf->Timer1.isActive());
    // The tick after the one that met the break made the connection again with the same login.
    EXPECT_TRUE(dm->OS.isConnected());
    EXPECT_EQ(dm->OS.currentUser(), user.toUpper());
}

TEST_F(ShellTest, ResetGridClearsTheLayoutsAndLogsInAgain) {
    const QString user = newUser();
    grant(user, {{"PO1", "+---------"}});
    start(user);
    // Layouts are kept under three settings roots; one is planted in each, so a root the reset
    // skipped would show.
    for (const char *root : {"QELMOR", "Pelvane", "ZORBET"})
        QSettings(QSettings::UserScope, root).setValue("LogAktifitasFrmdbGrid1/JAM", "16;;JAM;;F");
    dialogs->shown.clear();
    // Queued before the trigger, because the command goes straight on to the division box; false
    // stands for Cancel.
    dialogs->inputs.push_back({false, {}});
    mf->menuItem("ResetGrid1")->trigger();
    EXPECT_EQ(dialogs->messages(), QStringList{"Reset Grid Sukses !"});
    for (const char *root : {"QELMOR", "Pelvane", "ZORBET"})
        EXPECT_TRUE(QSettings(QSettings::UserScope, root).allKeys().isEmpty()) << root;
    // The new login was asked for; cancelling it ends the program.
    ASSERT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(dialogs->shown[1].caption, "Pilih Divisi");
    // Cancelling the division box ends with 0, whereas a refused login ends with 1.
    EXPECT_EQ(dialogs->endedWith, 0);
}

TEST_F(ShellTest, PasswordChangeNeedsMatchingEntriesThenLogsInAgain) {
    const QString user = newUser();
    grant(user, {{"PO1", "+---------"}});
    start(user);
    const struct {
        QString pass, confirm, message;
    } cases[] = {
        {"Baru_1", "Baru_2", "Password tidak MATCH !, silahkan diulang !"},
        {"Baru_1", "Baru_1", "Password sudah berubah ! Mohon LOGIN ULANG !"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        dialogs->shown.clear();
        // Answers in the order they are asked: new password, its confirmation, then the division
        // of the login that follows even a mismatch.
        dialogs->inputs = {{true, c.pass}, {true, c.confirm}, {true, "KLV"}};
        // Unequal entries leave the old password in force, so round one logs in with it; round two
        // has "Baru_1" twice and must log in with "Baru_1".
        const QString next = c.pass == c.confirm ? c.pass : password;
        dialogs->logins.push_back({true, user, next, {}});
        mf->tbGantiPass->click();
        EXPECT_EQ(dialogs->messages(), QStringList{c.message});
        EXPECT_TRUE(dm->OS.isConnected());  // logged in again with the password now in force
        // Carries the valid password into the next round, where a mismatch would need it again.
        password = next;
    }
}

} // namespace
} // namespace kalvora::test
