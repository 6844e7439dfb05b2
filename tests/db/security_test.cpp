// What the server itself refuses, whoever asks and however: the table of attempts by every kind of
// login, each refused with its SQLSTATE or allowed.
#include "support/TestDb.h"

#include "platform/db/Migrator.h"
#include "platform/db/Roles.h"

#include <QCoreApplication>
#include <QFile>
#include <functional>

using namespace kalvora;

namespace {

// Roles belong to the whole server, which the test processes of a run share.
const QString Run = QString::number(QCoreApplication::applicationPid());
// The process id makes the role names unique per process, so parallel runs cannot collide: process
// 4711 works with dv2sec_4711 and sec_dv2_4711. Every role added here needs the suffix too.
const QString SecondDivision = "dv2sec_" + Run;
const QString SecondUser = "sec_dv2_" + Run;
const QString Outsider = "sec_luar_" + Run;
const QString Victim = "sec_korban_" + Run;

// Builds a server with two divisions, klv and SecondDivision, plus a login that belongs to
// neither, and offers the means to try statements on it. A test opens a session with login(),
// wraps a statement with sql() and hands both to attempt(), which turns the outcome into a string
// that can be compared with a table.
class SecurityTest : public test::DbTest {
protected:
    void SetUp() override {
        test::DbTest::SetUp();
        // The division comes first because createUser below puts SecondUser into it. Its owner
        // gets a generated password that is kept nowhere, since no test logs in as that owner.
        db::Migrator(admin()).applyDivision(SecondDivision, db::Roles::generatePassword());
        createUser(SecondUser, "Dua_Divisi_2", SecondDivision);
        createUser(Victim, "Korban_Lama_1");
        // A login of this server in no division at all.
        if (db::Roles::exists(admin(), Outsider)) db::Roles::drop(admin(), Outsider);
        // Roles outlive the test's database and TearDown leaves this one behind, so a second test
        // in the same process would find it already there; hence the drop just before. It is
        // created by hand because createUser would place it in a division.
        db::Roles::createLogin(admin(), Outsider, "Orang_Luar_3");
        test::server().passwords().setPassword(test::server().socketDir(), db::LocalServer::Port, Outsider,
                                               "Orang_Luar_3");
        // The attempts below refer to the menu type KASIR, and the log row gives the delete
        // attempts something to delete. These rows are committed, so they survive the rollback
        // that ends each attempt.
        admin().execScript("insert into klv.daftar_tipe_menu (tipe_menu) values ('KASIR');"
                           "insert into klv.daftar_menu (caption, nama_menu, lvl) values ('PO', 'PO1', 1);"
                           "insert into klv.log_aktifitas (aktifitas) values ('UNPOST OrderSalesFrm');");
    }
    void TearDown() override {
        test::DbTest::TearDown();
        // With the database gone the division's roles own nothing any more.
        auto root = test::server().connectAs(db::LocalServer::SuperUser, "postgres");
        // PostgreSQL refuses to drop a role that still owns objects in any database, so this has
        // to follow the base TearDown. The session goes to the postgres database because the
        // test's own no longer exists.
        root->exec(QStringLiteral("drop role if exists %1_posting, %1_user, %1").arg(SecondDivision));
    }
    // Only SecondUser connects to the second division; the others, including the outsider and the
    // administrator, connect with klv. A refusal in their columns therefore comes from the rights
    // of the role, not from a different target.
    std::unique_ptr<db::Session> login(const QString &who) {
        return connectAs(who, who == SecondUser ? SecondDivision : QStringLiteral("klv"));
    }
    // "" when the attempt succeeds, else the SQLSTATE it was refused with.
    static QString attempt(db::Session &s, const std::function<void(db::Session &)> &what) {
        // The attempt runs in its own transaction, which is rolled back even when it succeeds.
        // Cases thus cannot influence each other: a user dropped or a password changed in one row
        // of a table is back for the next.
        try {
            s.exec("begin");
            what(s);
            s.exec("rollback");
            return {};
        } catch (const db::DbError &e) {
            // After an error PostgreSQL rejects every further statement of the transaction until
            // it is ended, so without this rollback the next case would report 25P02 instead of
            // its own result. A lost connection has no transaction left to end.
            if (s.isConnected()) s.exec("rollback");
            return e.sqlState();
        }
    }
    // The text is captured by value because many callers pass a temporary string, which is gone by
    // the time the table's loop runs the function.
    static std::function<void(db::Session &)> sql(const QString &text) {
        return [text](db::Session &s) { s.execScript(text); };
    }
};

// Logins in the order of every expectation row below.
const QStringList Logins = {"demo", SecondUser, Outsider, "klv", "system"};

// Runs the whole table once per login. A new case needs one expectation for each entry of Logins,
// in that order, because the result is looked up by position.
TEST_F(SecurityTest, EveryKindOfLoginGetsOnlyWhatItsRoleAllows) {
    // 42501 is PostgreSQL's insufficient_privilege. Two rows expect another code: 42939,
    // reserved_name, where the administrator may call the function but it turns the role name
    // down, and 42883, undefined_function, where the outsider's search path does not lead to the
    // function at all.
    const QString Denied = "42501";
    const struct {
        const char *what;
        std::function<void(db::Session &)> run;
        QStringList expected;  // per login; "" = allowed
    } cases[] = {
        {"replace a numbering function",
         sql("create or replace function kalvora_nomor.fno_bukti(pkode_form text, ptgl timestamp)"
             " returns varchar language sql as $$ select 'x'::varchar $$"),
         {Denied, Denied, Denied, Denied, Denied}},
        {"create a function in the numbering schema",
         sql("create function kalvora_nomor.fcoba() returns int language sql as $$ select 1 $$"),
         {Denied, Denied, Denied, Denied, Denied}},
        {"grant a predefined role", sql("grant pg_execute_server_program to current_user"),
         {Denied, Denied, Denied, Denied, Denied}},
        {"grant a predefined role through the administration",
         sql("select kalvora_admin.fberi_divisi('" + Victim + "', 'pg_execute_server_program')"),
         {Denied, Denied, Denied, Denied, "42939"}},
        {"change another user's password",
         [](db::Session &s) { db::Roles::changePassword(s, Victim, "Dibajak_9"); },
         {Denied, Denied, Denied, Denied, ""}},
        {"change another user's password directly", sql("alter role " + Victim + " password 'Dibajak_9'"),
         {Denied, Denied, Denied, Denied, Denied}},
        // The administrator saves them only through the writer, which runs with the division's rights.
        {"update rights rows", sql("update klv.daftar_tipe_menu_detail set isvis = '+', isadd = '+'"),
         {Denied, Denied, Denied, "", Denied}},
        {"add a user row", sql("insert into klv.daftar_user (nama_user, tipe_menu) values ('BARU', 'KASIR')"),
         {Denied, Denied, Denied, "", Denied}},
        {"add a user row through the writer",
         sql("select kalvora_admin.fadmin_tulis('klv', 'daftar_user', 'insert',"
             " '{\"nama_user\": \"BARU\", \"tipe_menu\": \"KASIR\"}', null)"),
         {Denied, Denied, Denied, Denied, ""}},
        // The administrator is no user of the division: he neither logs, nor draws numbers or keys there.
        {"write to the log", sql("insert into klv.log_aktifitas (aktifitas) values ('CATATAN')"),
         {"", Denied, Denied, "", Denied}},
        {"delete from the log", sql("delete from klv.log_aktifitas"), {Denied, Denied, Denied, "", Denied}},
        {"delete from the log through its view", sql("delete from klv.vlog_aktifitas"),
         {Denied, Denied, Denied, "", Denied}},
        {"insert into the stock ledger",
         sql("insert into klv.kartu_stok_sales (sumber, no_reg_bukti, tgl, kd_item)"
             " values ('order_sales', 1, localtimestamp, 'A')"),
         {Denied, Denied, Denied, "", Denied}},
        {"post the ledger of a document that is not posted", sql("select klv.ledger_post('order_sales', 1)"),
         {Denied, Denied, Denied, Denied, Denied}},
        {"setval", sql("select setval('klv.no_reg_global', 1)"), {Denied, Denied, Denied, "", Denied}},
        {"nextval", sql("select nextval('klv.no_reg_global')"), {"", Denied, Denied, "", Denied}},
        {"draw a document number of the demo division", sql("select kalvora_nomor.fno_bukti('klv', '180', '2016-05-10')"),
         {"", Denied, Denied, "", Denied}},
        {"draw from the counters every division shared", sql("select kalvora_nomor.fno_bukti('180', '2016-05-10')"),
         {Denied, Denied, Denied, Denied, Denied}},
        // Outside every division the name does not even resolve.
        {"draw a number as the forms do", sql("select fno_bukti('180', '2016-05-10')"), {"", "", "42883", "", Denied}},
        {"draw a key", sql("select next_key('no_reg_global')"), {"", "", Denied, "", Denied}},
    };
    for (const QString &who : Logins) {
        // One session serves all cases of a login, which works because attempt() leaves no
        // transaction open.
        auto s = login(who);
        for (int i = 0; i < Logins.size(); ++i) {
            // Finds the login's column: klv stands at index 3, so its results are compared with
            // expected[3] of each case.
            if (Logins[i] != who) continue;
            for (const auto &c : cases)
                EXPECT_EQ(attempt(*s, c.run), c.expected[i]) << c.what << " as " << who.toStdString();
        }
    }
    // Nothing of the above stayed: the counter was never advanced by the refused or rolled-back calls.
    EXPECT_EQ(admin().exec("select count(*) from kalvora_nomor.counter_no_bukti").text(0, 0), "0");
    // Logging in with the password from SetUp shows that neither the refused password changes nor
    // the administrator's permitted one, which was rolled back, took effect. The session is built
    // by hand so that this exact password is used.
    db::Session victim;
    victim.userName = Victim;
    victim.password = "Korban_Lama_1";
    victim.server = serverAddress();
    EXPECT_NO_THROW(victim.connect());
}

// The draws run outside attempt(), so they are kept. The second division takes 00001 and 00002 for
// January 2027 (2701), and demo still receives 00001 for the same code and month; a shared counter
// would have given it 00003.
TEST_F(SecurityTest, EachDivisionDrawsFromItsOwnCounters) {
    auto second = login(SecondUser);
    for (const char *expected : {"180/2701/00001", "180/2701/00002"})
        EXPECT_EQ(second->exec("select fno_bukti('180', '2027-01-10')").text(0, 0), expected);
    EXPECT_EQ(login("demo")->exec("select fno_bukti('180', '2027-01-10')").text(0, 0), "180/2701/00001");
}

TEST_F(SecurityTest, TheOwnersCodeRunsDuringAnUpgradeWithTheOwnersRightsOnly) {
    // The owner's trigger on the users table, which the demo data fills, returns to the role its
    // session began with and notes whether that one is a superuser.
    const QString div = SecondDivision.toLower();
    // Table and function are created under the owner's role, so they belong to the owner as his
    // own code would. At its end the function sets the role back to the schema's name, which is
    // also the owner's, so the statement that fired it continues with the rights it had.
    admin().execScript(QStringLiteral(
        "set role %1; create table %1.saksi (su boolean);"
        "create or replace function %1.ftr_daftar_user() returns trigger language plpgsql as $f$ begin"
        " reset role; insert into %1.saksi select rolsuper from pg_catalog.pg_roles where rolname = current_user;"
        " execute format('set role %I', tg_table_schema); return new; end $f$; reset role;").arg(div));
    // The division already exists from SetUp, so this second run is the upgrade, and the rows it
    // writes to the users table fire the trigger.
    db::Migrator(admin()).applyDivision(SecondDivision, {}, true);
    // The aggregate covers two failures at once: a superuser session would give "true" or
    // "false,true", and a trigger that never fired would give null because saksi stayed empty.
    EXPECT_EQ(admin().exec(QStringLiteral("select string_agg(distinct su::text, ',') from %1.saksi").arg(div)).text(0, 0),
              "false");
    EXPECT_EQ(admin().exec("select rolsuper::text from pg_roles where rolname = $1", {div}).text(0, 0), "false");
}

TEST_F(SecurityTest, EveryFunctionHasAFixedSearchPathWithTemporaryObjectsLast) {
    // Lists the offenders, so an empty result is the pass. A setting ending in "klv, pg_temp" is
    // accepted, "pg_temp, klv" is listed, and so is a function without settings, since unnest of
    // null yields no row. The position matters because PostgreSQL looks for tables in the
    // temporary schema first unless the path names it elsewhere.
    const auto loose = admin().exec(
        "select p.oid::regprocedure::text || ' ' || coalesce(array_to_string(p.proconfig, ','), '')"
        " from pg_catalog.pg_proc p join pg_catalog.pg_namespace n on n.oid = p.pronamespace"
        " where n.nspname in ('klv', $1, 'public', 'kalvora_nomor', 'kalvora_admin') and p.prokind in ('f', 'p')"
        " and not exists (select 1 from unnest(p.proconfig) c where c ~ '^search_path=.*pg_temp\"?$')"
        // Inlined into the stock lists; built-in calls only.
        " and p.oid <> 'public.fx2a(numeric, numeric, numeric, numeric, text)'::regprocedure"
        " order by 1",
        {SecondDivision.toLower()});
    QStringList names;
    for (int r = 0; r < loose.rows(); ++r) names << loose.text(r, 0);
    EXPECT_TRUE(names.isEmpty()) << names.join('\n').toStdString();
}

TEST_F(SecurityTest, NumberingAndRolesBelongToNoDivisionOwnerOrSuperuser) {
    // Every function that runs with raised rights: owned by a role that cannot log in and is no superuser.
    const auto definers = admin().exec(
        "select p.oid::regprocedure::text, r.rolname, r.rolsuper::text, r.rolcanlogin::text,"
        " coalesce(array_to_string(p.proconfig, ','), '') from pg_proc p join pg_roles r on r.oid = p.proowner"
        " where p.prosecdef and p.pronamespace not in ('pg_catalog'::regnamespace, 'information_schema'::regnamespace)");
    // Without a row the loop would check nothing and the test would still pass.
    ASSERT_GT(definers.rows(), 0);
    for (int r = 0; r < definers.rows(); ++r) {
        SCOPED_TRACE(definers.text(r, 0).toStdString());
        EXPECT_EQ(definers.text(r, 2), "false");
        EXPECT_EQ(definers.text(r, 3), "false");
        EXPECT_NE(definers.text(r, 1), "klv");
        EXPECT_TRUE(definers.text(r, 4).contains("search_path=")) << definers.text(r, 4).toStdString();
    }
    const auto schema = admin().exec("select nspowner::regrole::text from pg_namespace where nspname = 'kalvora_nomor'");
    EXPECT_NE(schema.text(0, 0), "klv");
    // The administrator lacks CREATEROLE and holds only the membership, so role changes have to go
    // through functions that run with their owner's rights.
    const auto system = admin().exec("select rolcreaterole::text, pg_has_role('system', 'kalvora_administrator',"
                                     " 'member')::text from pg_roles where rolname = 'system'");
    EXPECT_EQ(system.text(0, 0), "false");
    EXPECT_EQ(system.text(0, 1), "true");
}

TEST_F(SecurityTest, AdministrationTouchesOnlyOrdinaryUsersAndDivisions) {
    auto system = login("system");
    const struct {
        const char *what;
        std::function<void(db::Session &)> run;
        // Besides 42501 and 42939 the table expects 42602, invalid_name, for a name that is no
        // plain identifier, and 28P01, invalid_password, for a password handed over as clear text.
        QString expected;
    } cases[] = {
        {"a new user", [](db::Session &s) { db::Roles::createUser(s, SecondUser + "_baru", "Baru_Sekali_1", "klv"); }, ""},
        {"a name with SQL in it", sql("select kalvora_admin.fbuat_user('x; drop role demo', 'x', 'klv')"), "42602"},
        {"a predefined role's name", sql("select kalvora_admin.fkunci_user('pg_monitor', true)"), "42939"},
        {"the superuser's password", [](db::Session &s) { db::Roles::changePassword(s, "postgres", "x"); }, "42939"},
        {"the division owner's password", [](db::Session &s) { db::Roles::changePassword(s, "klv", "x"); }, "42501"},
        {"the function owner", [](db::Session &s) { db::Roles::changePassword(s, "kalvora_peran", "x"); }, "42939"},
        {"a division group for a user", sql("select kalvora_admin.fberi_divisi('klv_user', 'klv')"), "42501"},
        {"a user into another division", sql("select kalvora_admin.fberi_divisi('" + Victim + "', '" + SecondDivision + "')"), ""},
        {"a password as clear text", sql("select kalvora_admin.fganti_password('" + Victim + "', 'rahasia')"), "28P01"},
        {"lock a user", sql("select kalvora_admin.fkunci_user('" + Victim + "', true)"), ""},
        {"drop a login user as a division", sql("select kalvora_admin.fhapus_divisi('demo')"), "42501"},
        {"drop the administrator as a division", sql("select kalvora_admin.fhapus_divisi('system')"), "42501"},
        {"drop a user", [](db::Session &s) { db::Roles::dropUser(s, Victim); }, ""},
    };
    // Creating a role is transactional too, so the user made by the first case is gone again and
    // the same name can be created for good below.
    for (const auto &c : cases) EXPECT_EQ(attempt(*system, c.run), c.expected) << c.what;

    // Committed: the user exists with exactly the division group, and logs in.
    db::Roles::createUser(*system, SecondUser + "_baru", "Baru_Sekali_1", "klv");
    // Joins all group names in order, so one membership too many would show as a longer list
    // instead of going unnoticed.
    const auto roles = admin().exec("select string_agg(b.rolname, ',' order by b.rolname) from pg_auth_members m"
                                    " join pg_roles b on b.oid = m.roleid where m.member = $1::regrole", {SecondUser + "_baru"});
    EXPECT_EQ(roles.text(0, 0), "klv_user");
    db::Session fresh;
    fresh.userName = SecondUser + "_baru";
    fresh.password = "Baru_Sekali_1";
    fresh.server = serverAddress();
    EXPECT_NO_THROW(fresh.connect());
    // Dropped explicitly because the role belongs to the server and would outlast the test's
    // database.
    db::Roles::dropUser(*system, SecondUser + "_baru");
    EXPECT_FALSE(db::Roles::exists(admin(), SecondUser + "_baru"));

    // The refused calls above are in the server log, their password verifiers are not.
    QFile log(test::server().root() + "/server.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    // Proves that the calls do reach the log; otherwise the next check would hold for an empty
    // one. SCRAM-SHA-256$ is how PostgreSQL's stored password verifiers begin.
    EXPECT_TRUE(text.contains("kalvora_admin.f"));
    EXPECT_FALSE(text.contains("SCRAM-SHA-256$"));
}

TEST_F(SecurityTest, LedgerWritersRunAsThePostingRole) {
    // Called directly, the writer only brings the ledger in line with the document (here: none).
    auto demo = login("demo");
    // demo may call the function although he has no insert right on the ledger table, as the next
    // check shows. Both hold together because the function works with its owner's rights, not the
    // caller's.
    EXPECT_EQ(attempt(*demo, sql("select klv.ledger_unpost('order_sales', 1)")), "");
    EXPECT_EQ(admin().exec("select has_table_privilege('demo', 'klv.kartu_stok_sales', 'insert')::text").text(0, 0),
              "false");
    EXPECT_EQ(admin().exec("select p.proowner::regrole::text from pg_proc p where p.oid ="
                           " 'klv.ledger_post(text, numeric)'::regprocedure").text(0, 0),
              "klv_posting");
}

} // namespace
