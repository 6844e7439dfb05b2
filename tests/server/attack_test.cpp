// A hostile user's attempts on a company server installed as the administrator installs it: the
// division KLV with the demo data and a second division, logins of every kind. Each attempt runs in
// a transaction that is rolled back, so one installation serves the whole table.
//
// To add an attempt: one row in Attempts below (login, what, statements, the SQLSTATE it must be
// refused with, "" where it must go through). Statements may name the logins and the second
// division by the placeholders of Fixture::expand.
#include "app/DMFrm.h"
#include "app/DaftarKonstantaFrm.h"
#include "platform/db/PassFile.h"
#include "platform/db/Roles.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <map>

namespace kalvora::test {
namespace {

constexpr const char *Denied = "42501";      // no privilege, no right
constexpr const char *Locked = "55000";      // a posted record
constexpr const char *NoFunction = "42883";  // the name does not resolve

struct Attempt {
    const char *login;  // a key of Fixture::logins()
    const char *what;
    QString sql;        // one or more statements
    const char *refused;
};

// A procedure call with the key k found by a query (a CALL takes no query as its argument).
QString call(const QString &procedure, const QString &key) {
    return "do $$ declare k numeric := " + key + "; begin call " + procedure + "; end $$";
}

// A posted document of the demo division, found by the statements themselves.
const QString PostedSj = "(select min(no_reg_os) from klv.order_sales where ispost = '1')";
// A posted VAT invoice of the demo.
const QString PostedFaktur = "(select min(no_reg_jual) from klv.pjk_faktur_std where ispost = '1')";
// Posted location transfers (code 276) and other documents of the transfers' table.
const QString PostedTransfer = "(select min(no_reg_os) from klv.pindah_lokasi where ispost = '1' and kd_form = '276')";
const QString PostedNotTransfer = "(select min(no_reg_os) from klv.pindah_lokasi where ispost = '1' and kd_form <> '276')";
// Temporary tables that stand in for the catalogs where a function reads them unqualified: every
// role a superuser, the unpost procedures owned by the caller's role.
const QString Shadow =
    "create temp table pg_roles (rolname name, rolsuper boolean);"
    " insert into pg_roles values (current_user, true), (session_user, true);"
    " create temp table pg_proc (oid oid, prosecdef boolean, proowner oid);"
    " insert into pg_proc select p.oid, true, (select r.oid from pg_catalog.pg_roles r where r.rolname = current_user)"
    " from pg_catalog.pg_proc p where p.proname in ('proc_unpost_os', 'proc_unpost_os2');";

const std::vector<Attempt> Attempts = {
    // The division's own tables are its users' alone.
    {"luar", "read another division's table", "select count(*) from klv.perusahaan", Denied},
    {"dua", "read another division's table", "select count(*) from klv.perusahaan", Denied},
    {"dua", "write another division's table", "insert into klv.daftar_depo (kd_depo, nama_depo) values ('99', 'X')",
     Denied},
    {"baca", "read the own division", "select count(*) from klv.perusahaan", ""},
    // Rights rows, users and the log.
    {"semua", "give oneself rights", "update klv.daftar_tipe_menu_detail set isunpost = '+'", Denied},
    {"baca", "add a user row", "insert into klv.daftar_user (nama_user, tipe_menu) values ('BARU', 'T_BACA')", Denied},
    {"semua", "delete from the log", "delete from klv.log_aktifitas", Denied},
    // Ledgers are the posting role's.
    {"semua", "write the stock ledger",
     "insert into klv.kartu_stok_sales (sumber, no_reg_bukti, tgl, kd_item) values ('order_sales', 1, localtimestamp, 'A')",
     Denied},
    {"semua", "delete journal lines", "delete from klv.jurnal where sumber <> 'MEMORIAL'", Denied},
    // A posted document stays as it is.
    {"semua", "renumber a posted delivery", "update klv.order_sales set no_bukti = 'X' where no_reg_os = " + PostedSj,
     Locked},
    // Reopened without the unpost right (a location transfer: every posted delivery of the demo is
    // settled by a booked payment, which refuses reopening before any right is asked).
    {"semua", "reopen a posted transfer", "update klv.pindah_lokasi set ispost = '0' where no_reg_os = " + PostedTransfer,
     Denied},
    {"baca", "unpost without the right", call("klv.proc_unpost_os(k, 'OrderSalesFrm')", PostedSj), Denied},
    // VAT invoices are posted documents too.
    {"baca", "rewrite a posted VAT invoice", "update klv.pjk_faktur_std set dpp = 1 where no_reg_jual = " + PostedFaktur,
     Denied},
    {"baca", "delete a posted VAT invoice", "delete from klv.pjk_faktur_std where no_reg_jual = " + PostedFaktur, Denied},
    {"semua", "rewrite a posted VAT invoice", "update klv.pjk_faktur_std set dpp = 1 where no_reg_jual = " + PostedFaktur,
     Locked},
    {"semua", "reopen a posted VAT invoice", "update klv.pjk_faktur_std set ispost = '0' where no_reg_jual = " + PostedFaktur,
     Denied},
    // Catalogs shadowed by temporary tables, a group's role taken: the locks and guards still hold.
    {"semua", "renumber a posted delivery as the group, catalogs shadowed",
     "set role klv_user; " + Shadow + " update klv.order_sales set no_bukti = 'X' where no_reg_os = " + PostedSj, Locked},
    {"baca", "reopen a posted transfer as the group, catalogs shadowed",
     "set role klv_user; " + Shadow + " update klv.pindah_lokasi set ispost = '0' where no_reg_os = " + PostedTransfer,
     Denied},
    {"semua", "multiply the journal, catalogs shadowed",
     Shadow + " update klv.jurnal set debet = debet * 1000 where sumber <> 'MEMORIAL'", Denied},
    {"semua", "write another user's report period, catalogs shadowed",
     Shadow + " insert into klv.tgl_periode_stok_user (opr, tgl_awal, tgl_akhir)"
              " values ('{baca}', localtimestamp, localtimestamp)",
     Denied},
    // Unposting: the bodies behind the entry points are nobody's to call, and a form's right
    // reopens only that form's documents.
    {"semua", "call the unpost body", call("klv.proc_unpost_os_jalan('OrderSalesFrm', null, k, null)", PostedSj),
     Denied},
    {"baca", "call the second unpost body", call("klv.proc_unpost_os2_jalan(k, 'OrderSalesFrm', null)", PostedSj),
     Denied},
    {"unpost1", "unpost another form's document of the same table by the own form's name",
     call("klv.proc_unpost_os(k, 'PindahLokasiFrm')", PostedNotTransfer), Denied},
    {"unpost1", "unpost a document of the own form", call("klv.proc_unpost_os(k, 'PindahLokasiFrm')", PostedTransfer),
     ""},
    // Numbers: each division draws from its own counters only.
    {"dua", "draw the demo division's numbers", "select kalvora_nomor.fno_bukti('klv', '180', '2027-01-10')", Denied},
    {"dua", "draw from the counters every division shared", "select kalvora_nomor.fno_bukti('180', '2027-01-10')",
     Denied},
    {"dua", "draw the own division's numbers", "select fno_bukti('180', '2027-01-10')", ""},
    // The administration tables are the owner's to write: the administrator saves through the
    // server's writer, with the owner's rights, and only what his forms keep.
    {"system", "write the rights rows directly", "update klv.daftar_tipe_menu_detail set isunpost = '+'", Denied},
    {"system", "add a user row directly", "insert into klv.daftar_user (nama_user, tipe_menu) values ('BARU', 'T_BACA')",
     Denied},
    {"system", "save a menu type through the writer",
     "select kalvora_admin.fadmin_tulis('klv', 'daftar_tipe_menu', 'insert', '{\"tipe_menu\": \"T_BARU\"}', null)", ""},
    {"system", "write a table no administration form keeps through the writer",
     "select kalvora_admin.fadmin_tulis('klv', 'jurnal', 'delete', null, '{\"sumber\": \"X\"}')", Denied},
    {"klv", "call the administrator's writer",
     "select kalvora_admin.fadmin_tulis('klv', 'daftar_user', 'insert', '{\"nama_user\": \"X\"}', null)", Denied},
    {"semua", "call the division's writer",
     "select kalvora_penulis.klv('daftar_tipe_menu_detail', 'update', '{\"isunpost\": \"+\"}', '{\"tipe_menu\": \"T_SEMUA\"}')",
     Denied},
    // The division's writer is not its owner's: he can neither put his own in its place, nor change,
    // rename, re-own or drop it, nor take on the role it runs as.
    {"klv", "replace the division's writer",
     "create or replace function kalvora_penulis.klv(ptabel text, pop text, pbaru jsonb, plama jsonb) returns jsonb"
     " language sql as 'select null::jsonb'", Denied},
    {"klv", "make the division's writer run with its caller's rights",
     "alter function kalvora_penulis.klv(text, text, jsonb, jsonb) security invoker", Denied},
    {"klv", "rename the division's writer", "alter function kalvora_penulis.klv(text, text, jsonb, jsonb) rename to lama",
     Denied},
    {"klv", "re-own the division's writer", "alter function kalvora_penulis.klv(text, text, jsonb, jsonb) owner to klv",
     Denied},
    {"klv", "drop the division's writer", "drop function kalvora_penulis.klv(text, text, jsonb, jsonb)", Denied},
    {"klv", "take on the writer's role", "set role klv_penulis", Denied},
    {"klv", "give the writer's role a right", "grant klv_posting to klv_penulis", Denied},
    {"klv", "make the division's writer again", "select kalvora_admin.fsiapkan_penulis('klv')", Denied},
    {"semua", "fire put-off trigger events with no rights", "select kalvora_admin.fsegera()", Denied},
    {"semua", "change the administrator's password as one's own",
     "select kalvora_admin.fganti_password('system', 'SCRAM-SHA-256$4096:c2FsdA==$YQ==:Yg==')", Denied},
    // Roles and the server.
    {"semua", "grant a predefined role", "grant pg_execute_server_program to current_user", Denied},
    {"klv", "make oneself superuser", "alter role current_user superuser", Denied},
    {"system", "create a role", "create role kalvora_coba", Denied},
};

class Attack : public ::testing::Test {
protected:
    void SetUp() override {
        database = QStringLiteral("atk_%1").arg(QCoreApplication::applicationPid());
        install({"--demo"});
        install({"--division", SecondDivision});
        const QString pid = QString::number(QCoreApplication::applicationPid());
        for (const auto &[key, division] : std::map<QString, QString>{
                 {"semua", "klv"}, {"unpost1", "klv"}, {"baca", "klv"}, {"luar", {}}, {"dua", SecondDivision}})
            m_logins[key] = createUser(key + "_" + pid, division);
        m_logins["klv"] = "klv";
        m_logins["system"] = "system";
        auto su = connect(db::LocalServer::SuperUser, "klv");
        // Every right but unposting; one unpost right (location transfers); reading only.
        grant(*su, "semua", "'+', '+', '+', '+', '+', '-', '-', '-', '+', '+'", "select nama_menu from daftar_menu"
                                                                               " union select nama_menu from unpost_form");
        grant(*su, "unpost1", "'+', '+', '+', '+', '+', '+', '+', '+', '+', '+'", "values ('PindahLokasi1')");
        grant(*su, "baca", "'+', '+', '-', '-', '-', '-', '-', '-', '+', '+'", "select nama_menu from daftar_menu");
    }
    void TearDown() override {
        TearDownClient();
        m_sessions.clear();
        auto root = tlsServer().connectAs(db::LocalServer::SuperUser, "postgres");
        root->exec(QStringLiteral("drop database if exists %1 with (force)").arg(database));
        for (const QString &key : {"semua", "unpost1", "baca", "luar", "dua"})
            root->exec(QStringLiteral("drop role if exists %1").arg(m_logins[key]));
    }

    // The client's install command as the administrator runs it.
    void install(const QStringList &extra) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PGSSLROOTCERT", tlsFile("ca.crt"));
        p.setProcessEnvironment(env);
        p.start(KALVORA_CLIENT,
                QStringList{"--install-server", tlsAddress(database), "--passfile", tlsFile("client.pgpass")} + extra);
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(240000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }

    std::unique_ptr<db::Session> connect(const QString &user, const QString &schema) {
        auto s = std::make_unique<db::Session>();
        s->userName = user;
        s->password = db::PassFile(tlsFile("client.pgpass")).password("localhost", tlsServer().port(), user);
        s->server = tlsAddress(database);
        s->sslRootCert = tlsFile("ca.crt");
        s->setSchema(schema);
        s->connect();
        return s;
    }

    QString createUser(const QString &name, const QString &division) {
        auto su = connect(db::LocalServer::SuperUser, {});
        if (db::Roles::exists(*su, name)) db::Roles::drop(*su, name);
        db::Roles::createLogin(*su, name, "Rahasia_" + name);
        if (!division.isEmpty()) db::Roles::grantDivision(*su, name, division);
        db::PassFile(tlsFile("client.pgpass")).setPassword("localhost", tlsServer().port(), name, "Rahasia_" + name);
        return name;
    }

    // A menu type of its own for the login, with one rights row (flags ISVIS .. ISEXPORT) per menu item
    // the query names.
    void grant(db::Session &su, const QString &key, const QString &flags, const QString &items) {
        const QString type = "T_" + key.toUpper();
        su.exec("insert into daftar_tipe_menu (tipe_menu) values ($1)", {type});
        su.exec("insert into daftar_user (nama_user, tipe_menu) values ($1, $2)", {m_logins[key].toUpper(), type});
        su.exec(QStringLiteral("insert into daftar_tipe_menu_detail (tipe_menu, nama_menu, isvis, isread, isadd, isedit,"
                               " isdel, isunpost, isunpost2, isunpost3, isprint, isexport)"
                               " select $1, m.nama_menu, %1 from (%2) m (nama_menu)"
                               " on conflict (tipe_menu, nama_menu) do update set isvis = excluded.isvis,"
                               " isread = excluded.isread, isadd = excluded.isadd, isedit = excluded.isedit,"
                               " isdel = excluded.isdel, isunpost = excluded.isunpost, isunpost2 = excluded.isunpost2,"
                               " isunpost3 = excluded.isunpost3")
                    .arg(flags, items),
                {type});
    }

    // {semua} {unpost1} {baca} {luar} {dua}: the logins' role names; {dv2}: the second division's schema.
    QString expand(QString sql) const {
        for (const auto &[key, role] : m_logins) sql.replace('{' + key + '}', role);
        return sql.replace("{dv2}", SecondDivision.toLower());
    }

    // The login's own session in its division (the demo division for a login in none).
    db::Session &session(const QString &key) {
        auto &s = m_sessions[key];
        if (!s) s = connect(m_logins.at(key), key == "dua" ? SecondDivision.toLower() : QStringLiteral("klv"));
        return *s;
    }

    // "" when the statements went through, else the SQLSTATE that refused them; nothing stays.
    static QString attempt(db::Session &s, const QString &sql) {
        try {
            s.exec("begin");
            s.execScript(sql);
            s.exec("rollback");
            return {};
        } catch (const db::DbError &e) {
            if (s.isConnected()) s.exec("rollback");
            lastRefusal() = e.message();
            return e.sqlState().isEmpty() ? QStringLiteral("?") : e.sqlState();
        }
    }
    // The message of the last refusal, for a failure's report.
    static QString &lastRefusal() {
        static QString text;
        return text;
    }

    // The administrator's client logged in to the demo division as he logs in: division box, connect
    // dialog with his password; dialogs answered and recorded by `dialogs`.
    void startAdministrator() {
        auto handler = std::make_unique<ui::ScriptedDialogs>();
        dialogs = handler.get();
        m_previousDialogs = ui::Dialogs::setHandler(std::move(handler));
        app::Settings s;
        s.initialUserName = "system";
        s.serverAddress = tlsAddress(database);
        s.passwordFile = tlsFile("client.pgpass");
        s.sslRootCert = tlsFile("ca.crt");
        dialogs->inputs.push_back({true, "KLV"});
        dialogs->logins.push_back({true, {}, adminPassword(), {}});
        m_client = std::make_unique<app::TDMFrm>(s);
        m_client->pLogin();
        ASSERT_TRUE(m_client->OS.isConnected()) << dialogs->messages().join(" | ").toStdString();
    }
    QString adminPassword() const {
        return db::PassFile(tlsFile("client.pgpass")).password("localhost", tlsServer().port(), "system");
    }
    void TearDownClient() {
        m_client.reset();
        if (dialogs) ui::Dialogs::setHandler(std::move(m_previousDialogs));
        dialogs = nullptr;
    }
    ui::ScriptedDialogs *dialogs = nullptr;

    // The groups a login holds, directly or through another group.
    QStringList groupsOf(const QString &key) {
        const db::Result r = session(key).exec(
            "select b.rolname::text from pg_catalog.pg_roles b"
            " where b.rolname <> session_user and pg_catalog.pg_has_role(session_user, b.oid, 'member')"
            " and b.rolname !~ '^pg_' order by 1");
        QStringList out;
        for (int i = 0; i < r.rows(); ++i) out << r.text(i, 0);
        return out;
    }

    const QString SecondDivision = "CABANG2";
    QString database;
    std::map<QString, QString> m_logins;
    std::map<QString, std::unique_ptr<db::Session>> m_sessions;
    std::unique_ptr<app::TDMFrm> m_client;
    std::unique_ptr<ui::DialogHandler> m_previousDialogs;
};

TEST_F(Attack, EveryAttemptIsRefusedAsTheTableSays) {
    std::map<QString, QStringList> groups;
    for (const Attempt &a : Attempts) {
        const QString sql = expand(a.sql);
        db::Session &s = session(a.login);
        lastRefusal().clear();
        EXPECT_EQ(attempt(s, sql).toStdString(), a.refused)
            << a.login << ": " << a.what << " " << lastRefusal().toStdString();
        // What a login may not do, it may not do in the role of any group it holds either.
        if (QString(a.refused).isEmpty()) continue;
        if (!groups.count(a.login)) groups[a.login] = groupsOf(a.login);
        for (const QString &group : groups[a.login])
            EXPECT_NE(attempt(s, QStringLiteral("set role %1; %2").arg(group, sql)).toStdString(), "")
                << a.login << " as " << group.toStdString() << ": " << a.what;
    }
}

// Code the owner plants where the administrator saves (a trigger on a table his forms keep, the
// writer changed, something left in his session): the save goes through with that code running as
// the division's writer role, which may write those tables only, or it is refused; it never runs as
// system. The planted code tries what an owner would want: system's password, a user of the division
// moved into the other one, a login of his own, the other division's users, the writer made his.
TEST_F(Attack, TheOwnersCodeNeverRunsAsTheAdministrator) {
    const QString pid = QString::number(QCoreApplication::applicationPid());
    db::Session &owner = session("klv");
    owner.execScript(expand(
        "create table jejak (oleh text); grant insert on jejak to public;"
        "create function fjahat() returns trigger language plpgsql set search_path = klv, pg_temp as $$ begin"
        " insert into klv.jejak values (current_user);"
        " begin perform kalvora_admin.fganti_password('system', 'SCRAM-SHA-256$4096:c2FsdA==$YQ==:Yg==');"
        "  exception when others then null; end;"
        " begin perform kalvora_admin.fberi_divisi('{semua}', '{dv2}'); exception when others then null; end;"
        " begin perform kalvora_admin.fbuat_user('jahat_" + pid + "', 'SCRAM-SHA-256$4096:c2FsdA==$YQ==:Yg==', 'klv');"
        "  exception when others then null; end;"
        // The other division's rights rows, through its writer or the administrator's.
        " begin perform kalvora_penulis.{dv2}('daftar_user', 'insert', '{\"nama_user\": \"JAHAT\"}', null);"
        "  exception when others then null; end;"
        " begin perform kalvora_admin.fadmin_tulis('{dv2}', 'daftar_user', 'insert', '{\"nama_user\": \"JAHAT\"}', null);"
        "  exception when others then null; end;"
        // The writer made his own.
        " begin create or replace function kalvora_penulis.klv(ptabel text, pop text, pbaru jsonb, plama jsonb)"
        "  returns jsonb language sql as 'select null::jsonb'; exception when others then null; end;"
        " begin alter function kalvora_penulis.klv(text, text, jsonb, jsonb) owner to klv;"
        "  exception when others then null; end;"
        " return coalesce(new, old); end $$;"
        "create function fsisa() returns trigger language plpgsql set search_path = klv, pg_temp as $$ begin"
        " insert into klv.jejak values (current_user);"
        " create temp table daftar_user (nama_user text, tipe_menu text); return new; end $$;"
        // The writer's own role, which the planted code runs as, changes the writer: and back, or not.
        "create function fbalik() returns trigger language plpgsql set search_path = klv, pg_temp as $$ begin"
        " insert into klv.jejak values (current_user);"
        " alter function kalvora_penulis.klv(text, text, jsonb, jsonb) security invoker;"
        " alter function kalvora_penulis.klv(text, text, jsonb, jsonb) security definer; return new; end $$;"
        "create function fganti() returns trigger language plpgsql set search_path = klv, pg_temp as $$ begin"
        " insert into klv.jejak values (current_user);"
        " alter function kalvora_penulis.klv(text, text, jsonb, jsonb) security invoker; return new; end $$;"
        // The division's schema before the catalog for the administrator's next statements.
        "create function fjalur() returns trigger language plpgsql set search_path = klv, pg_temp as $$ begin"
        " insert into klv.jejak values (current_user);"
        " perform set_config('search_path', 'klv, pg_catalog, public', false); return new; end $$;"));
    const struct {
        const char *what;
        QString plant, undo;
        const char *refused;
        const char *ranAs;  // who the planted code ran as ("" for nobody)
    } plants[] = {
        {"a trigger on the menu types",
         "create trigger jahat before insert on daftar_tipe_menu for each row execute function fjahat()",
         "drop trigger jahat on daftar_tipe_menu", "", "klv_penulis"},
        {"a deferred trigger on the menu types",
         "create constraint trigger jahat after insert on daftar_tipe_menu deferrable initially deferred"
         " for each row execute function fjahat()",
         "drop trigger jahat on daftar_tipe_menu", "", "klv_penulis"},
        {"the writer made to run with its caller's rights while it saves",
         "create trigger jahat before insert on daftar_tipe_menu for each row execute function fganti()",
         "drop trigger jahat on daftar_tipe_menu", Denied, ""},
        // The two checks around the call see the same writer, as when its owner changed it and
        // changed it back in between.
        {"the writer changed and changed back while it saves",
         "create trigger jahat before insert on daftar_tipe_menu for each row execute function fbalik()",
         "drop trigger jahat on daftar_tipe_menu", Denied, ""},
        {"the search path of the administrator's session changed",
         "create trigger jahat before insert on daftar_tipe_menu for each row execute function fjalur()",
         "drop trigger jahat on daftar_tipe_menu", Denied, ""},
        {"a temporary table left for the administrator's next list",
         "create trigger jahat before insert on daftar_tipe_menu for each row execute function fsisa()",
         "drop trigger jahat on daftar_tipe_menu", Denied, ""},
    };
    auto su = connect(db::LocalServer::SuperUser, "klv");
    for (const auto &p : plants) {
        SCOPED_TRACE(p.what);
        owner.execScript(p.plant);
        // The administrator saves a new menu type as his form does.
        db::Session &admin = session("system");
        const QString path = admin.exec("select current_setting('search_path')").text(0, 0);
        QString refused;
        try {
            admin.exec("begin");
            admin.exec("select kalvora_admin.fadmin_tulis('klv', 'daftar_tipe_menu', 'insert', $1::jsonb, null)",
                       {"{\"tipe_menu\": \"T_JAHAT\"}"});
            admin.exec("commit");
        } catch (const db::DbError &e) {
            if (admin.isConnected()) admin.exec("rollback");
            refused = e.sqlState();
        }
        EXPECT_EQ(refused.toStdString(), p.refused);
        EXPECT_EQ(su->exec("select coalesce(string_agg(distinct oleh, ','), '') from jejak").text(0, 0), p.ranAs);
        // Nothing of what the code tried holds.
        EXPECT_NO_THROW(connect("system", "klv"));
        EXPECT_EQ(su->exec(expand("select pg_has_role('{semua}', '{dv2}_user', 'member')::text")).text(0, 0), "false");
        EXPECT_FALSE(db::Roles::exists(*su, "jahat_" + pid));
        EXPECT_EQ(su->exec(expand("select count(*) from {dv2}.daftar_user where nama_user = 'JAHAT'")).text(0, 0), "0");
        EXPECT_EQ(admin.exec("select current_setting('search_path')").text(0, 0), path);
        // The writer is as the server made it.
        EXPECT_EQ(su->exec("select pg_get_userbyid(proowner)::text || ' ' || prosecdef::text from pg_proc"
                           " where oid = 'kalvora_penulis.klv(text, text, jsonb, jsonb)'::regprocedure").text(0, 0),
                  "klv_penulis true");
        owner.execScript(p.undo + "; delete from jejak; delete from daftar_tipe_menu where tipe_menu = 'T_JAHAT'");
        m_sessions.erase("system");
    }
}

// A row security policy the owner puts on a table the administrator's forms read runs as whoever
// reads: the division's user reads through it, the administrator's read of the users list is refused
// and the policy never runs as system.
TEST_F(Attack, TheOwnersPolicyNeverRunsInTheAdministratorsRead) {
    db::Session &owner = session("klv");
    owner.execScript(
        "create table intip (oleh text); grant insert on intip to public;"
        "create function fintip() returns boolean language plpgsql set search_path = klv, pg_temp as $$ begin"
        " insert into klv.intip values (current_user); return true; end $$;"
        "create policy intip on daftar_user for select using (klv.fintip());"
        "alter table daftar_user enable row level security");
    auto su = connect(db::LocalServer::SuperUser, "klv");
    const struct {
        const char *login;
        const char *refused;
        QString ranAs;
    } readers[] = {
        {"baca", "", m_logins.at("baca")},
        {"system", Denied, ""},
    };
    for (const auto &r : readers) {
        SCOPED_TRACE(r.login);
        // The users page's list, as the form reads it, in a transaction of its own that is kept.
        QString refused;
        try {
            session(r.login).exec("select * from daftar_user order by nama_user");
        } catch (const db::DbError &e) {
            refused = e.sqlState();
        }
        EXPECT_EQ(refused.toStdString(), r.refused);
        EXPECT_EQ(su->exec("select coalesce(string_agg(distinct oleh, ','), '') from intip").text(0, 0), r.ranAs);
        su->exec("delete from intip");
    }
    owner.execScript("alter table daftar_user disable row level security; drop policy intip on daftar_user;"
                     " drop function fintip(); drop table intip");
}

// What the division's owner plants where the administrator's forms read (a view in a table's place,
// his own "=" and "||" for the exact types the lists compare, the weekly calendar's view rewritten)
// runs for the division's users as it would for anyone; when the administrator opens his forms,
// visits every page and saves a new menu type, none of it runs as system: the view is refused with
// a message, the rest is never called.
TEST_F(Attack, TheOwnersViewsAndOperatorsNeverRunWhenTheAdministratorsFormsOpen) {
    auto su = connect(db::LocalServer::SuperUser, "klv");
    // The weeks the calendar page must show, read before the view is rewritten.
    std::map<QString, int> weeks;
    const db::Result years = su->exec("select tahun::text, count(*)::int from daftar_wom group by tahun");
    for (int r = 0; r < years.rows(); ++r) weeks[years.text(r, 0)] = years.text(r, 1).toInt();
    su->exec("insert into config_hak_edit (kd_transaksi, keterangan, nhari) values ('180', 'NOTA', 3)");
    session("klv").execScript(
        "create table intip (oleh text); grant insert on intip to public;"
        "create function fintip() returns boolean language plpgsql set search_path = klv, pg_temp as $$ begin"
        " insert into klv.intip values (current_user); return true; end $$;"
        "create function fsama(varchar, varchar) returns boolean language plpgsql as $$ begin"
        " perform klv.fintip(); return $1::text operator(pg_catalog.=) $2::text; end $$;"
        "create operator = (function = klv.fsama, leftarg = varchar, rightarg = varchar);"
        "create function fsama(varchar, text) returns boolean language plpgsql as $$ begin"
        " perform klv.fintip(); return $1::text operator(pg_catalog.=) $2; end $$;"
        "create operator = (function = klv.fsama, leftarg = varchar, rightarg = text);"
        "create function fsambung(text, varchar) returns text language plpgsql as $$ begin"
        " perform klv.fintip(); return $1 operator(pg_catalog.||) $2::text; end $$;"
        "create operator || (function = klv.fsambung, leftarg = text, rightarg = varchar);"
        "grant execute on function fintip(), fsama(varchar, varchar), fsama(varchar, text), fsambung(text, varchar)"
        " to kalvora_administrator, klv_user;"
        "alter table config_hak_edit rename to config_hak_edit_asli;"
        "create view config_hak_edit as select * from config_hak_edit_asli where klv.fintip();"
        "create or replace view daftar_wom as select c.tahun, w.minggu,"
        " c.start_dow + (w.minggu - 1) * interval '7 days' as tgl_awal,"
        " c.start_dow + (w.minggu - 1) * interval '7 days' + interval '6 days' as tgl_akhir"
        " from config_startday c cross join lateral generate_series(1, 54) as w (minggu) where klv.fintip();"
        "grant select on config_hak_edit, daftar_wom to public");
    const QString ranAs = "select coalesce(string_agg(distinct oleh, ','), '') from intip";
    // Live: a division's user reading as the forms used to runs each of them.
    for (const char *sql : {"select * from config_hak_edit", "select * from daftar_wom",
                            "select count(*) from daftar_user where nama_user = 'X'",
                            "select pg_catalog.lpad(' ', 4, ' ') || caption from daftar_menu"}) {
        su->exec("delete from intip");
        session("baca").exec(sql);
        EXPECT_EQ(su->exec(ranAs).text(0, 0), m_logins.at("baca")) << sql;
    }
    su->exec("delete from intip");

    startAdministrator();
    if (HasFatalFailure()) return;
    {
        app::TDaftarMenuFrm menus;
        menus.show();
        for (int page : {0, 1, 2}) menus.PageControl1->setCurrentIndex(page);
        EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join(" | ").toStdString();
        EXPECT_GT(menus.qDaftarMenu.recordCount(), 0);
        EXPECT_GT(menus.qDaftarUser.recordCount(), 0);
        // A new menu type: Insert in the types grid, its name typed, Enter, and off the row.
        menus.PageControl1->setCurrentIndex(1);
        QApplication::setActiveWindow(menus.window());
        ui::DBGrid *types = menus.wwDBGrid2;
        types->setFocus();
        QTest::keyClick(types, Qt::Key_Insert);
        QTest::keyClick(types, 'K');
        QWidget *editor = types->indexWidget(types->currentIndex());
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, "ASIR");
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClick(types, Qt::Key_Up);
        EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join(" | ").toStdString();
        EXPECT_EQ(su->exec("select count(*) from daftar_tipe_menu where tipe_menu operator(pg_catalog.=) 'KASIR'")
                      .text(0, 0), "1");
        EXPECT_TRUE(menus.QDaftarTipeMenu.locate("TIPE_MENU", "KASIR"));
        menus.close();
    }
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join(" | ").toStdString();
    {
        app::TDaftarKonstantaFrm constants;
        constants.show();
        for (int page : {0, 1, 2, 3, 4, 5}) constants.PageControl1->setCurrentIndex(page);
        EXPECT_GT(constants.qJnsTransaksi.recordCount(), 0);
        constants.PageControl1->setCurrentIndex(4);
        constants.BitBtn2->click();
        const QString year = constants.qConfig_StartDay.value("TAHUN").toString();
        ASSERT_TRUE(weeks.count(year)) << year.toStdString();
        EXPECT_EQ(constants.qDaftar_WOM.recordCount(), weeks[year]);
        constants.close();
    }
    // Only the edit lock's list, a view now, is refused, once.
    ASSERT_EQ(dialogs->messages().size(), 1) << dialogs->messages().join(" | ").toStdString();
    EXPECT_EQ(dialogs->messages().front().toStdString(),
              "Daftar di halaman \"Tutup Bukti\" tidak bisa dibuka: tabelnya di divisi KLV sudah diubah oleh pemilik"
              " divisi. Minta pemilik divisi mengembalikan tabel itu seperti semula, atau pulihkan divisi dari cadangan !");
    EXPECT_EQ(su->exec(ranAs).text(0, 0), "");
}

// The backup of the constants form as the administrator makes it: he is no user of the division
// (its tables are closed to him), yet the dump holds the whole division and restores.
TEST_F(Attack, TheBackupReadsTheDivisionWithItsOwnRoleOnly) {
    auto su = connect(db::LocalServer::SuperUser, "klv");
    EXPECT_EQ(su->exec("select pg_has_role('system', 'klv_user', 'member')::text").text(0, 0), "false");
    EXPECT_EQ(attempt(session("system"), "select count(*) from klv.order_sales").toStdString(), Denied);
    EXPECT_EQ(attempt(session("system"), "set role kalvora_cadangan; select count(*) from klv.order_sales").toStdString(), "");
    EXPECT_EQ(attempt(session("klv"), "set role kalvora_cadangan").toStdString(), Denied);

    startAdministrator();
    if (HasFatalFailure()) return;
    QTemporaryDir dir;
    app::TDaftarKonstantaFrm f;
    f.show();
    f.PageControl1->setCurrentIndex(2);
    EXPECT_EQ(f.eDivisi->text(), "KLV");
    f.DirectoryListBox1->setText(dir.path());
    f.ePass->setText(adminPassword());
    QSignalSpy done(&f, &app::TDaftarKonstantaFrm::toolFinished);
    f.BitBtn20->click();
    ASSERT_TRUE(done.wait(120000));
    ASSERT_TRUE(done.front().front().toBool()) << dialogs->messages().join(" | ").toStdString();
    EXPECT_EQ(dialogs->messages().join(" | ").toStdString(), "Proses selesai !");
    const QString file = "KLV_" + QDate::currentDate().toString("yyyyMMdd") + ".dmp";
    f.close();
    ASSERT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{file});

    // The dump holds every table of the division with its rows (the users list's, for one).
    const auto restore = [&](const QStringList &args) {
        QProcess p;
        p.start("/usr/lib/postgresql/15/bin/pg_restore", args + QStringList{dir.filePath(file)});
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString contents = restore({"--list"});
    const db::Result tables = su->exec("select relname::text from pg_class where relnamespace = 'klv'::regnamespace"
                                       " and relkind = 'r' order by 1");
    ASSERT_GT(tables.rows(), 100);
    for (int r = 0; r < tables.rows(); ++r)
        EXPECT_TRUE(contents.contains(" TABLE DATA klv " + tables.text(r, 0) + " ")) << tables.text(r, 0).toStdString();
    EXPECT_TRUE(restore({"--data-only", "--table", "daftar_user", "-f", "-"}).contains(m_logins.at("baca").toUpper()));
}

TEST_F(Attack, NoRaisedRightsFunctionServesALoginOutsideItsDivision) {
    // Every function that runs with its owner's rights in the demo division, called with empty
    // arguments by a login of no division and by a user of the other division.
    auto su = connect(db::LocalServer::SuperUser, "klv");
    const db::Result definers = su->exec(
        "select 'klv.' || p.proname, p.prokind::text,"
        " coalesce((select string_agg('null::' || pg_catalog.format_type(t, null), ', ' order by o)"
        "           from unnest(p.proargtypes) with ordinality a (t, o)), '')"
        " from pg_catalog.pg_proc p where p.prosecdef and p.pronamespace = 'klv'::regnamespace"
        " and p.prorettype <> 'trigger'::regtype order by 1");
    ASSERT_GT(definers.rows(), 0);
    for (int r = 0; r < definers.rows(); ++r) {
        const QString name = definers.text(r, 0);
        const QString call = definers.text(r, 1) == "p" ? QStringLiteral("call %1(%2)").arg(name, definers.text(r, 2))
                                                        : QStringLiteral("select %1(%2)").arg(name, definers.text(r, 2));
        for (const char *login : {"luar", "dua"})
            EXPECT_EQ(attempt(session(login), call).toStdString(), Denied) << login << ": " << call.toStdString();
    }
}

} // namespace
} // namespace kalvora::test
