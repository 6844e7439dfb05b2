/*
 * Drives the administrator's forms of the desktop shell against a running PostgreSQL server: menu
 * register, rights, user logins, password change, update script and home page. A test prepares its
 * rows through admin(), logs in through start(), then works the grids and buttons as a person
 * would. Outcomes are mostly read back through admin() or a fresh session, so that a form's own
 * loaded rows cannot vouch for themselves. The dialogs object records messages and supplies file
 * names and inputs, so a test clears its list before an action whose messages it counts.
 */
#include "ShellFixture.h"

#include "app/AboutFrm.h"
#include "app/DaftarMenuFrm.h"
#include "app/GantiPassFrm.h"
#include "app/MenuRegister.h"
#include "app/MenuTree.h"
#include "app/MyWebFrm.h"
#include "platform/db/Roles.h"
#include "platform/ui/DBGrid.h"

#include <QSignalSpy>
#include <QTest>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kalvora::test {
namespace {

// One general text covers each refused user and each failed deletion. The tests compare the whole
// message list with it, so a second message would fail them too.
const QString Failed = "Maaf gagal, coba ulangi !";

class AdminTest : public ShellTest {
protected:
    // start() takes just the user name, so the password is put in the fixture's member beforehand.
    void startAsSystem() {
        password = server().password(db::LocalServer::AdminUser);
        start(db::LocalServer::AdminUser);
        ASSERT_EQ(dialogs->endedWith, -1);
    }
    // The cast gives null when the menu item opened no form or one of another class, so callers
    // can assert on the pointer before using it.
    app::TDaftarMenuFrm *openMenuForm() {
        return qobject_cast<app::TDaftarMenuFrm *>(choose("DaftarMenuUser1"));
    }
    // A role name of this test, unique across the run, not created yet.
    static QString freshName() {
        // Roles belong to the whole PostgreSQL cluster and outlive a test, so the process id keeps
        // parallel runs apart and the counter keeps tests within one run apart: adm_4711_1, then
        // adm_4711_2. The letters are lower case, which lets pg_roles be searched for the name as
        // it stands.
        static int n = 0;
        return QStringLiteral("adm_%1_%2").arg(QCoreApplication::applicationPid()).arg(++n);
    }
    bool roleExists(const QString &name) { return db::Roles::exists(admin(), name); }
    // The counter gives each script its own file, s1.sql, then s2.sql. The QFile closes when the
    // function returns, so the text is on disk before a caller can open the path.
    QString scriptFile(const QString &text) {
        const QString path = dir.filePath(QStringLiteral("s%1.sql").arg(++files));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        return path;
    }
    // A fixture object is built anew for each test, so the directory and its scripts last for one
    // test and are removed with it.
    QTemporaryDir dir;
    int files = 0;
};

TEST_F(AdminTest, UpdateMenuRebuildsTheRegisterInMenuOrderAndKeepsItOnFailure) {
    startAsSystem();
    QAction *po = mf->menuItem("PO1");
    // Only a checkable action can hold a tick, so this comes before setChecked(). The tick is what
    // the register later stores as '+' in ISBUKTI.
    po->setCheckable(true);
    po->setChecked(true);
    app::TDaftarMenuFrm *f = openMenuForm();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->pTop->text(), "Daftar Menu dan User");
    // The title band is maroon and as high as every browse form's, whatever style the frame sets.
    EXPECT_EQ(f->pTop->height(), app::ChildForm::TitleBandHeight);
    EXPECT_EQ(f->pTop->grab().toImage().pixelColor(2, f->pTop->height() / 2), QColor(128, 0, 0));
    EXPECT_EQ(f->PageControl1->currentIndex(), 1);
    f->PageControl1->setCurrentIndex(0);
    f->BitBtn100->click();

    const auto &tree = app::menuTree();
    db::Query &q = f->qDaftarMenu;
    // The loop below reads row i of the query against entry i of the tree, so the counts must
    // agree before it starts. Comparing by position is also what proves the order.
    ASSERT_EQ(q.recordCount(), int(tree.size()));
    for (int i = 0; i < int(tree.size()); ++i) {
        SCOPED_TRACE(tree[size_t(i)].name);
        EXPECT_EQ(q.text(i, q.fieldIndex("NAMA_MENU")), tree[size_t(i)].name);
        // The register shows the menu's depth as four blanks a level and drops the shortcut mark:
        // a caption "&Kas" at level 2 is expected as eight blanks and "Kas".
        EXPECT_EQ(q.text(i, q.fieldIndex("DAFTAR_MENU")),
                  QString(4 * tree[size_t(i)].level, ' ') + QString(tree[size_t(i)].caption).remove('&'));
        EXPECT_EQ(q.text(i, q.fieldIndex("ISBUKTI")), QString(tree[size_t(i)].name) == "PO1" ? "+" : "-");
    }

    // Without its sequence the rebuild fails: the error is shown and the old register stays.
    admin().exec("drop sequence seq_menu cascade");
    // With the tick gone, a rebuild that got through would store '-' for PO1. The single '+'
    // counted below can therefore only be the row from the first rebuild.
    po->setChecked(false);
    dialogs->shown.clear();
    f->BitBtn100->click();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].kind, "message");
    EXPECT_EQ(admin().exec("select count(*) from daftar_menu where isbukti = '+'").text(0, 0), "1");
    // The form's own rows must survive the failure as well, not just those in the table.
    EXPECT_EQ(f->qDaftarMenu.recordCount(), int(tree.size()));
    closeForm(f);
    EXPECT_EQ(formsOfClass("TDaftarMenuFrm"), 0);
}

TEST_F(AdminTest, RightsAreTickedAsCheckBoxes) {
    // The register is filled by the library call, without the form, because the rights grid is
    // expected to offer one row for each menu entry.
    app::updateMenuRegister(admin());
    admin().exec("insert into daftar_tipe_menu (tipe_menu) values ('KASIR'), ('GUDANG')");
    startAsSystem();
    app::TDaftarMenuFrm *f = openMenuForm();
    ASSERT_TRUE(f->QDaftarTipeMenu.locate("TIPE_MENU", "KASIR"));
    db::Dataset &rights = f->QDaftarTipeMenuDetail;
    // The rights rows belong to the type the other dataset stands on, so KASIR has to be located
    // before they are counted or searched.
    ASSERT_EQ(rights.recordCount(), int(app::menuTree().size()));
    ASSERT_TRUE(rights.locate("NAMA_MENU", "PO1"));
    // The caption carries its indentation from the register, hence the trimming.
    EXPECT_EQ(rights.value("DAFTAR_MENU").toString().trimmed(), "PO");
    // ISADD stays unticked, so the stored flags must read "+-++". A tick landing in the wrong
    // column would move the minus.
    for (const char *flag : {"ISVIS", "ISEDIT", "ISEXPORT"}) {
        // The column is looked up by field name, so the test holds whatever order the grid shows
        // its columns in.
        const QModelIndex cell = f->wwDBGrid3->model()->index(rights.currentRow(), f->wwDBGrid3->columnOf(flag));
        EXPECT_TRUE(f->wwDBGrid3->toggleCheckBox(cell)) << flag;
    }
    // The three ticks wait in the edited row until post() writes them.
    ASSERT_TRUE(rights.post());
    EXPECT_EQ(admin().exec("select isvis || isadd || isedit || isexport from daftar_tipe_menu_detail"
                           " where tipe_menu = 'KASIR' and nama_menu = 'PO1'").text(0, 0), "+-++");
    // The other type has a PO1 right too; it must stay unticked, which shows that the save is
    // keyed by type and not by menu name alone.
    EXPECT_EQ(admin().exec("select count(*) from daftar_tipe_menu_detail where tipe_menu = 'GUDANG'"
                           " and isvis = '+'").text(0, 0), "0");
}

// The administrator adds a menu type, ticks its rights and deletes it in the grids as before; each
// save runs with the division's writer role (a trigger of the owner's sees it, never system),
// and system can no longer write the tables himself.
TEST_F(AdminTest, MenuTypesAndRightsAreSavedWithTheDivisionsRights) {
    app::updateMenuRegister(admin());
    admin().exec("insert into daftar_tipe_menu (tipe_menu) values ('GUDANG')");
    auto owner = connectAs(db::LocalServer::DemoDivision);
    // The jejak triggers note who made each change: current_user follows a switch of role, while
    // session_user stays the login. fjejak runs with the rights of whoever changed the row, so
    // klv_penulis needs its insert grant on jejak. The public grants on tunda and jejak serve the
    // deferred triggers, which may fire after the role has changed.
    owner->execScript("create table jejak (tabel text, oleh text, sesi text); grant insert on jejak to klv_penulis;"
                      "create function fjejak() returns trigger language plpgsql set search_path = klv, pg_temp as $$"
                      " begin insert into jejak values (tg_table_name, current_user, session_user);"
                      " return coalesce(new, old); end $$;"
                      "create trigger jejak after insert or update or delete on daftar_tipe_menu"
                      " for each row execute function fjejak();"
                      "create trigger jejak after insert or update or delete on daftar_tipe_menu_detail"
                      " for each row execute function fjejak();"
                      // Put off to the end of the transaction, and off again each time it fires.
                      "create table tunda (n int); grant select, insert on tunda, jejak to public; grant usage on schema klv to public;"
                      "create function ftunda() returns trigger language plpgsql set search_path = klv, pg_temp as $$"
                      " begin insert into klv.jejak values (tg_table_name, current_user, session_user);"
                      " set constraints all deferred;"
                      " if (select count(*) from klv.tunda) < 3 then insert into klv.tunda values (1); end if;"
                      " return null; end $$;"
                      "create constraint trigger tunda after insert on daftar_tipe_menu deferrable initially deferred"
                      " for each row execute function ftunda();"
                      "create constraint trigger tunda after insert on tunda deferrable initially deferred"
                      " for each row execute function ftunda();");
    startAsSystem();
    app::TDaftarMenuFrm *f = openMenuForm();
    ASSERT_NE(f, nullptr);
    // A widget gets the keyboard focus only while its window is active, so this precedes the
    // setFocus() calls.
    QApplication::setActiveWindow(f->window());

    // A new menu type: Insert in the types grid, its name typed, Enter, and off the row.
    ui::DBGrid *types = f->wwDBGrid2;
    types->setFocus();
    QTest::keyClick(types, Qt::Key_Insert);
    // The first letter opens the cell's editor and becomes its first character; the rest goes to
    // the editor itself, so K and ASIR make KASIR.
    QTest::keyClick(types, 'K');
    QWidget *editor = types->indexWidget(types->currentIndex());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "ASIR");
    QTest::keyClick(editor, Qt::Key_Return);
    // Enter ends the typing; leaving the row is what saves it, with no call to post().
    QTest::keyClick(types, Qt::Key_Up);
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join(" | ").toStdString();
    EXPECT_EQ(admin().exec("select count(*) from daftar_tipe_menu where tipe_menu = 'KASIR'").text(0, 0), "1");

    // Its rights rows follow the type chosen; a right ticked and the row left saves it.
    ASSERT_TRUE(f->QDaftarTipeMenu.locate("TIPE_MENU", "GUDANG"));
    // Coming from GUDANG makes this a real change of type, so the rights dataset has to load
    // KASIR's rows.
    ASSERT_TRUE(f->QDaftarTipeMenu.locate("TIPE_MENU", "KASIR"));
    db::Dataset &rights = f->QDaftarTipeMenuDetail;
    ASSERT_TRUE(rights.locate("NAMA_MENU", "PO1"));
    const QModelIndex cell = f->wwDBGrid3->model()->index(rights.currentRow(), f->wwDBGrid3->columnOf("ISADD"));
    f->wwDBGrid3->setFocus();
    f->wwDBGrid3->setCurrentIndex(cell);
    EXPECT_TRUE(f->wwDBGrid3->toggleCheckBox(cell));
    // Any neighbouring row will do. Down is used when PO1 is the first row, where Up would not
    // leave it and nothing would be saved.
    QTest::keyClick(f->wwDBGrid3, rights.currentRow() > 0 ? Qt::Key_Up : Qt::Key_Down);
    EXPECT_FALSE(rights.isEditing());
    EXPECT_EQ(admin().exec("select isadd from daftar_tipe_menu_detail where tipe_menu = 'KASIR' and nama_menu = 'PO1'")
                  .text(0, 0), "+");

    // Deleted with Delete and Yes (the rights rows stay the owner's business).
    types->setFocus();
    ASSERT_TRUE(f->QDaftarTipeMenu.locate("TIPE_MENU", "KASIR"));
    QTest::keyClick(types, Qt::Key_Delete);
    EXPECT_EQ(admin().exec("select count(*) from daftar_tipe_menu where tipe_menu = 'KASIR'").text(0, 0), "0");
    EXPECT_FALSE(f->QDaftarTipeMenu.locate("TIPE_MENU", "KASIR"));

    // A new type sets off a chain at the end of its transaction: ftunda finds 0 rows in tunda and
    // adds one, that row's trigger finds 1 and adds another, the next finds 2 and adds the third,
    // and the last finds 3 and stops. The firing for daftar_tipe_menu must still be noted as
    // klv_penulis, while those for tunda must run as kalvora_hampa. Distinct entries are compared,
    // so one firing under another role would add a word to the string.
    const db::Result seen = admin().exec("select string_agg(distinct tabel || ':' || oleh || ':' || sesi, ' ')"
                                         " from jejak");
    EXPECT_EQ(seen.text(0, 0), "daftar_tipe_menu:klv_penulis:system daftar_tipe_menu_detail:klv_penulis:system"
                               " tunda:kalvora_hampa:system");
    for (const char *sql : {"insert into daftar_tipe_menu (tipe_menu) values ('LANGSUNG')",
                            "update daftar_tipe_menu_detail set isunpost = '+'", "delete from daftar_user",
                            "update perusahaan set nama_perusahaan = 'X'", "delete from daftar_menu"}) {
        try {
            dm->OS.exec(sql);
            ADD_FAILURE() << "system wrote directly: " << sql;
        } catch (const db::DbError &e) {
            // 42501 is PostgreSQL's code for insufficient privilege. Checking it tells a refused
            // right from a statement that failed for another reason, such as a missing column.
            EXPECT_EQ(e.sqlState(), "42501") << sql;
        }
    }
}

TEST_F(AdminTest, UsersAreCreatedAsDivisionLoginsAndDropped) {
    admin().exec("insert into daftar_tipe_menu (tipe_menu) values ('KASIR')");
    startAsSystem();
    app::TDaftarMenuFrm *f = openMenuForm();
    f->PageControl1->setCurrentIndex(2);
    db::Dataset &users = f->qDaftarUser;
    // Enters one user as the grid would and tells whether the save was accepted. A refused row is
    // still being edited, so it is cancelled before the next append(); the messages are cleared so
    // that each call accounts for its own.
    auto add = [&](const QString &name, const QString &pass) {
        dialogs->shown.clear();
        users.append();
        users.setValue("NAMA_USER", name);
        users.setValue("PASS", pass);
        users.setValue("TIPE_MENU", "KASIR");
        const bool posted = users.post();
        if (!posted) users.cancel();
        return posted;
    };

    // The first four fail on the name, the last two on the password alone: their names are good,
    // but one password is empty and the other holds a double quote.
    const struct {
        QString name, pass;
    } refused[] = {{"bad name", "Rahasia_1"}, {"bad'q", "Rahasia_1"}, {"x;drop role system", "Rahasia_1"},
                   {"1abc", "Rahasia_1"}, {freshName(), ""}, {freshName(), "pa\"ss"}};
    for (const auto &c : refused) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_FALSE(add(c.name, c.pass));
        EXPECT_EQ(dialogs->messages(), QStringList{Failed});
        // For the two good names this shows that a refused password leaves no role behind.
        if (db::Session::isPlainIdentifier(c.name)) {
            EXPECT_FALSE(roleExists(c.name));
        }
    }
    EXPECT_EQ(admin().exec("select count(*) from daftar_user").text(0, 0), "0");

    const QString name = freshName();
    ASSERT_TRUE(add(name, "Kunci_Baru_1"));
    EXPECT_TRUE(dialogs->messages().isEmpty());
    // Creating the user must leave no transaction open behind it.
    EXPECT_FALSE(dm->OS.inTransaction());
    // The register holds the name in upper case, while the role keeps the lower case it was typed
    // in.
    EXPECT_EQ(admin().exec("select tipe_menu, coalesce(pass, '') from daftar_user where nama_user = $1",
                           {name.toUpper()}).text(0, 0), "KASIR");
    // Once saved, the typed password must not linger in the form's row.
    EXPECT_TRUE(users.text(users.currentRow(), users.fieldIndex("PASS")).isEmpty());
    {
        // Logging in separately proves that the role and its password work on the server, not just
        // that a row was stored.
        db::Session s;
        s.userName = name;
        s.password = "Kunci_Baru_1";
        s.server = serverAddress();
        s.setSchema("klv");
        ASSERT_NO_THROW(s.connect());
        // Menu types and rights are the administrator's; the server refuses them to a user.
        try {
            s.exec("insert into daftar_tipe_menu (tipe_menu) values ('BARU')");
            ADD_FAILURE() << "a user wrote a menu type";
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.sqlState(), "42501");
        }
        EXPECT_NO_THROW(s.exec("select count(*) from daftar_user"));
        // The new login may read the user list, as above, but may create neither tables in either
        // schema nor roles.
        EXPECT_THROW(s.exec("create table klv.coba (x int)"), db::DbError);
        EXPECT_THROW(s.exec("create table public.coba (x int)"), db::DbError);
        EXPECT_THROW(s.exec("create role coba_lagi"), db::DbError);
    }
    // A new password for an existing user goes to his account.
    ASSERT_TRUE(users.setValue("PASS", "Kunci_Lain_2"));
    // The grid shows a typed password masked, not even its length.
    const QModelIndex cell = f->wwDBGrid4->model()->index(users.currentRow(), 1);
    // The cell is addressed by a fixed column number, so the heading confirms it is the password
    // before the mask is checked.
    EXPECT_EQ(f->wwDBGrid4->model()->headerData(1, Qt::Horizontal).toString(), "PASS");
    // Eight stars stand for the twelve characters typed, while the row is still unsaved.
    EXPECT_EQ(cell.data().toString(), "********");
    ASSERT_TRUE(users.post());
    {
        db::Session s;
        s.userName = name;
        s.password = "Kunci_Lain_2";
        s.server = serverAddress();
        EXPECT_NO_THROW(s.connect());
    }
    // The three attributes are joined into one text, so a single comparison shows that the login
    // is no superuser and may create neither roles nor databases.
    const auto attrs = admin().exec("select rolsuper::text || rolcreaterole::text || rolcreatedb::text"
                                    " from pg_roles where rolname = $1", {name});
    EXPECT_EQ(attrs.text(0, 0), "falsefalsefalse");

    // Deleting drops the account; a row whose account is gone keeps its row.
    dialogs->shown.clear();
    ASSERT_TRUE(users.locate("NAMA_USER", name.toUpper()));
    ASSERT_TRUE(users.remove());
    EXPECT_FALSE(roleExists(name));
    EXPECT_EQ(admin().exec("select count(*) from daftar_user").text(0, 0), "0");

    const QString ghost = freshName();
    admin().exec("insert into daftar_user (nama_user) values ($1)", {ghost});
    users.refresh();
    ASSERT_TRUE(users.locate("NAMA_USER", ghost.toUpper()));
    // This row never had a role, so dropping the account fails and the whole deletion must be
    // undone: one message, the row still counted, no transaction left open.
    EXPECT_FALSE(users.remove());
    EXPECT_EQ(dialogs->messages(), QStringList{Failed});
    EXPECT_EQ(admin().exec("select count(*) from daftar_user").text(0, 0), "1");
    EXPECT_FALSE(dm->OS.inTransaction());
}

TEST_F(AdminTest, PasswordChangeNeedsMatchingEntriesAndTakesEffectForTheNextLogin) {
    const QString user = newUser();
    grant(user, {{"PO1", "+---------"}});
    start(user);
    // The order matters: the successful change ends the connection, so it comes last. In the
    // second case the entries match, so it gets past the comparison and is refused for the double
    // quote, with the other message.
    const struct {
        QString pass, confirm, message;
        bool disconnected;
    } cases[] = {
        {"Baru_1", "Baru_2", "Password tidak MATCH !, silahkan diulang !", false},
        {"Ba\"ru", "Ba\"ru", "Password belum berubah !, silahkan diulang !", false},
        {"Baru_1", "Baru_1", "Password sudah berubah ! Mohon LOGIN ULANG !", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        dialogs->shown.clear();
        app::TGantiPassFrm dialog(mf.get());
        dialog.Edit1->setText(c.pass);
        dialog.Edit2->setText(c.confirm);
        dialog.BitBtn1->click();
        EXPECT_EQ(dialogs->messages(), QStringList{c.message});
        // The dialog ends as accepted even when nothing was changed, so only the message and the
        // connection tell the outcomes apart.
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dm->OS.isConnected(), !c.disconnected);
    }
    db::Session s;
    s.userName = user;
    s.server = serverAddress();
    // The fixture's member still holds the password from before the change. It must be refused
    // first, then the same session object connects with the new one.
    s.password = password;
    EXPECT_THROW(s.connect(), db::DbError);
    s.password = "Baru_1";
    EXPECT_NO_THROW(s.connect());
}

TEST_F(AdminTest, UpdateScriptAsksForTheOwnerPassword) {
    const QString user = newUser();
    grant(user, {{"PO1", "+---------"}});
    start(user);
    mf->menuItem("About1")->trigger();
    auto *opened = mf->findChild<app::TAboutFrm *>("AboutFrm");
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->isVisible());
    opened->Image1Click();
    // The closed form is deleted by a posted event, and no event loop runs here to deliver it.
    // Without this call findChild() could still find the form.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mf->findChild<app::TAboutFrm *>("AboutFrm"), nullptr);
    const QString owner = server().password(db::LocalServer::DemoDivision);
    // The failure sits in the middle: upd_a has been created by then and upd_b has not been
    // reached, so the checks at the end cover both sides of it.
    const QString failing = scriptFile("create table upd_a (x int);\ninsert into tidak_ada values (1);\n"
                                       "create table upd_b (x int);\n");
    // Each input pairs whether the prompt was confirmed with the text typed, so {false, {}} is a
    // cancelled password. An empty message marks the case whose text comes from the server and is
    // checked by fragments.
    const struct {
        const char *name;
        QStringList files;
        std::vector<std::pair<bool, QString>> inputs;
        QString message;
        bool closed;
    } cases[] = {
        {"cancelled file", {}, {}, "TIDAK JADI UPDATE !", true},
        {"cancelled password", {failing}, {{false, {}}}, "TIDAK JADI UPDATE !", true},
        {"wrong password", {failing}, {{true, "salah"}}, "TIDAK JADI UPDATE !", true},
        {"second statement fails", {failing}, {{true, owner}}, {}, false},
        {"success", {scriptFile("create table upd_c (x int);")}, {{true, owner}}, "SUKSES UPDATE!", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->shown.clear();
        dialogs->fileNames = c.files;
        dialogs->inputs = c.inputs;
        app::TAboutFrm box(mf.get());
        box.show();
        box.Button1->click();
        ASSERT_EQ(dialogs->messages().size(), 1);
        if (!c.message.isEmpty()) EXPECT_EQ(dialogs->messages().front(), c.message);
        else {
            EXPECT_TRUE(dialogs->messages().front().contains("tidak_ada"));
            EXPECT_TRUE(dialogs->messages().front().contains("Update dibatalkan"));
        }
        // The box stays open only when the script itself failed; a cancel, a wrong password and a
        // success each close it.
        EXPECT_EQ(box.isVisible(), !c.closed);
        EXPECT_FALSE(dm->OS2.isConnected());
    }
    // Gives the count as text, "0" or "1", which is why the results are compared with strings.
    auto exists = [&](const char *t) {
        return admin().exec("select count(*) from pg_tables where schemaname = 'klv' and tablename = $1", {t})
            .text(0, 0);
    };
    // The failing script is undone whole, its first statement too.
    EXPECT_EQ(exists("upd_a"), "0");
    EXPECT_EQ(exists("upd_b"), "0");
    EXPECT_EQ(exists("upd_c"), "1");
}

TEST_F(AdminTest, HomePageWithoutNetworkShowsAShortMessage) {
    const QString user = newUser();
    grant(user, {{"PO1", "+---------"}});
    start(user);
    dm->settings.homePageUrl = "http://127.0.0.1:9/";
    // The spy is attached before FormShow(), so a signal sent during that call is counted too.
    QSignalSpy loaded(mf->MyWebFrm, &app::TMyWebFrm::loaded);
    mf->MyWebFrm->FormShow();
    // The result may have arrived already, and wait() succeeds only on a further signal, so the
    // count is looked at first.
    ASSERT_TRUE(loaded.count() > 0 || loaded.wait(30000));
    EXPECT_EQ(dm->HomePageAddress, "http://127.0.0.1:9/");
    const QString text = mf->MyWebFrm->WebBrowser1->toPlainText();
    EXPECT_TRUE(text.contains("Home page tidak bisa dibuka")) << text.toStdString();
    // The link's target does not appear in plain text as a link, so the HTML is searched for it.
    EXPECT_TRUE(mf->MyWebFrm->WebBrowser1->toHtml().contains("href=\"http://127.0.0.1:9/\""));
    // The company's own page instead, a quiet note in the status bar, no dialog, no English text.
    EXPECT_TRUE(text.contains("PT UJI GARMEN")) << text.toStdString();
    EXPECT_TRUE(text.contains("JL. MERDEKA 1")) << text.toStdString();
    // "refused" would come from the network library's own English error text.
    EXPECT_FALSE(text.contains("refused", Qt::CaseInsensitive)) << text.toStdString();
    EXPECT_EQ(mf->statusBar()->currentMessage(), "Home page tidak bisa dibuka: http://127.0.0.1:9/");
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join(" | ").toStdString();
}

} // namespace
} // namespace kalvora::test
