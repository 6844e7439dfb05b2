// The company server: install and upgrade with `kalvora --install-server`, logins over TLS with
// the host name verified, refusals a user can act on, divisions kept apart.
#include "app/DMFrm.h"
#include "platform/db/Installer.h"
#include "platform/db/Migrator.h"
#include "platform/db/Roles.h"
#include "platform/ui/Dialogs.h"
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace kalvora::test {
namespace {

class CompanyServer : public ::testing::Test {
protected:
    void SetUp() override {
        database = QStringLiteral("co_%1").arg(QCoreApplication::applicationPid());
        auto handler = std::make_unique<ui::ScriptedDialogs>();
        dialogs = handler.get();
        m_previous = ui::Dialogs::setHandler(std::move(handler));
    }
    void TearDown() override {
        ui::Dialogs::setHandler(std::move(m_previous));
        auto root = tlsServer().connectAs(db::LocalServer::SuperUser, "postgres");
        root->exec(QStringLiteral("drop database if exists %1 with (force)").arg(database));
    }

    // The client's install command as an administrator runs it: the superuser's password comes
    // from the password file, the CA from the standard environment.
    QString install(const QStringList &extra = {}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PGSSLROOTCERT", tlsFile("ca.crt"));
        p.setProcessEnvironment(env);
        p.start(KALVORA_CLIENT, QStringList{"--install-server", tlsAddress(database), "--passfile",
                                            tlsFile("client.pgpass")} +
                                    extra);
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(120000));
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return out;
    }

    // A session over TLS as a login whose password sits in the administrator's password file.
    std::unique_ptr<db::Session> connect(const QString &user, const QString &schema = {}, const QString &host = "localhost",
                                         const QString &ca = tlsFile("ca.crt")) {
        auto s = std::make_unique<db::Session>();
        s->userName = user;
        s->password = db::PassFile(tlsFile("client.pgpass")).password("localhost", tlsServer().port(), user);
        s->server = tlsAddress(database, host);
        s->sslRootCert = ca;
        s->setSchema(schema);
        s->connect();
        return s;
    }

    // A login of the given division with one rights row, its password in the password file.
    QString createUser(const QString &stem, const QString &division) {
        const QString user = QStringLiteral("%1_%2").arg(stem).arg(QCoreApplication::applicationPid());
        auto su = connect(db::LocalServer::SuperUser, division);
        if (db::Roles::exists(*su, user)) db::Roles::drop(*su, user);
        db::Roles::createLogin(*su, user, "Rahasia_" + user);
        db::Roles::grantDivision(*su, user, division);
        db::PassFile(tlsFile("client.pgpass")).setPassword("localhost", tlsServer().port(), user, "Rahasia_" + user);
        grantMenu(*su, user);
        return user;
    }
    // A company row and one rights row: what a login of the division needs to get in.
    void grantMenu(db::Session &su, const QString &user) {
        su.exec("insert into perusahaan (nama_perusahaan) select 'PT UJI' where not exists (select 1 from perusahaan)");
        su.exec("insert into daftar_tipe_menu (tipe_menu) values ($1)", {"T_" + user.toUpper()});
        su.exec("insert into daftar_tipe_menu_detail (tipe_menu, nama_menu, isvis) values ($1, 'PO1', '+')",
                {"T_" + user.toUpper()});
        su.exec("insert into daftar_user (nama_user, tipe_menu) values ($1, $2)", {user.toUpper(), "T_" + user.toUpper()});
    }

    // The login as a user goes through it: division box, connect dialog, after-connect step.
    std::unique_ptr<app::TDMFrm> login(const QString &user, const QString &division) {
        app::Settings s;
        s.initialUserName = user;
        s.serverAddress = tlsAddress(database);
        s.passwordFile = tlsFile("client.pgpass");
        s.sslRootCert = tlsFile("ca.crt");
        auto dm = std::make_unique<app::TDMFrm>(s);
        dialogs->inputs.push_back({true, division});
        dialogs->logins.push_back(
            {true, {}, db::PassFile(s.passwordFile).password("localhost", tlsServer().port(), user.toLower()), {}});
        dm->pLogin();
        return dm;
    }

    QString database;
    ui::ScriptedDialogs *dialogs = nullptr;

private:
    std::unique_ptr<ui::DialogHandler> m_previous;
};

int programScripts() { return int(db::Migrator::scripts("global").size() + db::Migrator::scripts("division").size()); }

TEST_F(CompanyServer, InstallsFromEmptyAndASecondRunChangesNothing) {
    const QString first = install();
    EXPECT_TRUE(first.contains(QStringLiteral("Database %1 dibuat.").arg(database))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("%1 migrasi dipasang").arg(programScripts()))) << first.toStdString();
    EXPECT_TRUE(first.contains("Langkah berikut: login sebagai system")) << first.toStdString();

    auto su = connect(db::LocalServer::SuperUser);
    const QString recorded = "select count(*) from public.kalvora_migrations";
    EXPECT_EQ(su->exec(recorded).text(0, 0).toInt(), programScripts());
    EXPECT_EQ(su->exec("select count(*) from klv.daftar_item").text(0, 0), "0");  // no demo data unasked
    // Every login the installer made has a SCRAM verifier, never an MD5 hash or clear text.
    EXPECT_EQ(su->exec("select count(*) from pg_authid where rolname in ('system', 'klv')"
                       " and rolpassword like 'SCRAM-SHA-256$%'")
                  .text(0, 0),
              "2");

    const QString second = install();
    EXPECT_TRUE(second.startsWith(QStringLiteral("Tidak ada yang berubah: database %1 sudah lengkap").arg(database)))
        << second.toStdString();
    EXPECT_EQ(su->exec(recorded).text(0, 0).toInt(), programScripts());
}

TEST_F(CompanyServer, SystemAndAUserLogInOverTlsWithTheHostVerified) {
    install();
    const QString user = createUser("co_user", "klv");
    for (const auto &[name, division] : {std::pair<QString, QString>{"system", "SYS"}, {user, "KLV"}}) {
        auto dm = login(name, division);
        ASSERT_TRUE(dm->OS.isConnected()) << dialogs->messages().join(" | ").toStdString();
        EXPECT_EQ(dm->OS.exec("select ssl from pg_stat_ssl where pid = pg_backend_pid()").text(0, 0), "t");
        EXPECT_EQ(dm->OS.currentUser(), name.toUpper());
        if (name == user) {
            EXPECT_EQ(dm->qPerusahaan.isOpen(), true);
            // The schema owner's session has no password of its own (the administrator's update
            // asks for it); given the one he types, it goes over TLS too.
            EXPECT_TRUE(dm->OS2.password.isEmpty());
            dm->OS2.password =
                db::PassFile(tlsFile("client.pgpass")).password("localhost", tlsServer().port(), "klv");
            dm->OS2.connect();
            EXPECT_EQ(dm->OS2.exec("select ssl from pg_stat_ssl where pid = pg_backend_pid()").text(0, 0), "t");
            // The main session (its lists read through it too) and the owner's session: no other
            // connection per client.
            EXPECT_EQ(connect(db::LocalServer::SuperUser)
                          ->exec("select count(*) from pg_stat_activity where application_name = 'kalvora'"
                                 " and usename in ($1, 'klv')",
                                 {user})
                          .text(0, 0),
                      "2");
        }
    }
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join(" | ").toStdString();
}

// What an administrator reads with comes from the installer, each run: system, and a login made an
// administrator after the first install, read with row security off and are no division's users,
// even where someone set them otherwise meanwhile.
TEST_F(CompanyServer, EveryAdministratorGetsItsReadingRulesAtEachInstall) {
    install();
    const QString late = QStringLiteral("adm_%1").arg(QCoreApplication::applicationPid());
    {
        auto su = connect(db::LocalServer::SuperUser);
        if (db::Roles::exists(*su, late)) db::Roles::drop(*su, late);
        db::Roles::createLogin(*su, late, "Rahasia_" + late);
        db::PassFile(tlsFile("client.pgpass")).setPassword("localhost", tlsServer().port(), late, "Rahasia_" + late);
        su->exec(QStringLiteral("grant kalvora_administrator, klv_user to %1").arg(late));
        su->exec("grant klv_user to system");
        su->exec("alter role system reset row_security");
    }
    install();
    for (const QString &admin : {QStringLiteral("system"), late}) {
        SCOPED_TRACE(admin.toStdString());
        auto s = connect(admin, "klv");
        EXPECT_EQ(s->exec("show row_security").text(0, 0), "off");
        EXPECT_EQ(s->exec("select pg_has_role(session_user, 'klv_user', 'member')::text").text(0, 0), "false");
    }
    db::Roles::drop(*connect(db::LocalServer::SuperUser), late);
}

TEST_F(CompanyServer, AWrongHostNameOrCaIsRefusedWithAMessageToActOn) {
    install();
    struct Case {
        const char *host, *ca, *message;
    };
    for (const Case &c : {Case{"127.0.0.1", "ca.crt", "Sertifikat server tidak cocok dengan nama server \"127.0.0.1\""},
                          Case{"localhost", "other-ca.crt", "Sertifikat server tidak dikenal oleh berkas CA"}}) {
        try {
            connect("system", {}, c.host, tlsFile(c.ca));
            ADD_FAILURE() << c.host << " with " << c.ca << " was accepted";
        } catch (const db::DbError &e) {
            EXPECT_TRUE(e.message().startsWith(c.message)) << e.message().toStdString();
            // The raw libpq text only as the detail under it.
            EXPECT_TRUE(e.message().contains("\n\nRincian: ")) << e.message().toStdString();
            EXPECT_FALSE(e.detail().isEmpty());
        }
    }
    // Without a CA in the settings the connection is still encrypted.
    auto s = connect("system", {}, "localhost", {});
    EXPECT_EQ(s->exec("select ssl from pg_stat_ssl where pid = pg_backend_pid()").text(0, 0), "t");
}

TEST_F(CompanyServer, AnOlderDatabaseRefusesUsersUntilInstallUpgradesIt) {
    install();
    install({"--division", "CABANG2"});
    const QString user = createUser("co_c2", "cabang2");
    // The database as an older program left it: the division lacks every division script.
    {
        auto su = connect(db::LocalServer::SuperUser);
        su->exec("drop schema cabang2 cascade");
        su->exec("create schema cabang2 authorization cabang2");
        su->exec("delete from public.kalvora_migrations where scope = 'cabang2'");
    }
    const QString refused = QStringLiteral("Database versi %1.0, program versi %2: hubungi administrator")
                                .arg(db::Installer::programVersion().section('.', 0, 0), db::Installer::programVersion());
    auto dm = login(user, "CABANG2");
    EXPECT_FALSE(dm->OS.isConnected());
    ASSERT_FALSE(dialogs->messages().isEmpty());
    EXPECT_TRUE(dialogs->messages().first().startsWith(refused)) << dialogs->messages().first().toStdString();

    const QString upgrade = install({"--division", "CABANG2"});
    EXPECT_FALSE(upgrade.contains("dibuat.")) << upgrade.toStdString();
    EXPECT_TRUE(upgrade.contains(QStringLiteral("%1 migrasi dipasang").arg(db::Migrator::scripts("division").size())))
        << upgrade.toStdString();
    EXPECT_TRUE(upgrade.contains("  division/")) << upgrade.toStdString();

    grantMenu(*connect(db::LocalServer::SuperUser, "cabang2"), user);
    dialogs->shown.clear();
    dm = login(user, "CABANG2");
    EXPECT_TRUE(dm->OS.isConnected()) << dialogs->messages().join(" | ").toStdString();

    // A program older than its database says so as well.
    connect(db::LocalServer::SuperUser)
        ->exec("insert into public.kalvora_migrations (scope, script) values ('cabang2', 'division/9999_later.sql')");
    dialogs->shown.clear();
    dm = login(user, "CABANG2");
    EXPECT_FALSE(dm->OS.isConnected());
    ASSERT_FALSE(dialogs->messages().isEmpty());
    EXPECT_TRUE(dialogs->messages().first().contains("program ini lebih lama dari database"))
        << dialogs->messages().first().toStdString();
}

TEST_F(CompanyServer, TwoDivisionsStayApart) {
    install();
    install({"--division", "CABANG2"});
    const QString klvUser = createUser("co_k", "klv"), c2User = createUser("co_c", "cabang2");
    for (const auto &[user, own, other] : {std::tuple{klvUser, "klv", "cabang2"}, std::tuple{c2User, "cabang2", "klv"}}) {
        auto s = connect(user, own);
        EXPECT_EQ(s->exec("select count(*) from perusahaan").text(0, 0), "1");
        for (const QString &sql : {QStringLiteral("select count(*) from %1.perusahaan"),
                                   QStringLiteral("insert into %1.daftar_depo (kd_depo, nama_depo) values ('99', 'X')")}) {
            try {
                s->exec(sql.arg(other));
                ADD_FAILURE() << user.toStdString() << " reached " << other;
            } catch (const db::DbError &e) {
                EXPECT_EQ(e.sqlState(), "42501") << e.message().toStdString();
            }
        }
    }
}

TEST_F(CompanyServer, ADroppedTlsConnectionIsMadeAgainAtTheNextStatement) {
    install();
    auto s = connect("system");
    const QString pid = s->exec("select pg_backend_pid()").text(0, 0);
    connect(db::LocalServer::SuperUser)->exec("select pg_terminate_backend($1::int)", {pid});
    try {
        s->exec("select 1");
        ADD_FAILURE() << "the killed connection still answered";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.kind(), db::DbError::Kind::ConnectionLost);
        EXPECT_TRUE(e.message().startsWith("Koneksi ke database terputus")) << e.message().toStdString();
    }
    EXPECT_NE(s->exec("select pg_backend_pid()").text(0, 0), pid);
    EXPECT_EQ(s->exec("select ssl from pg_stat_ssl where pid = pg_backend_pid()").text(0, 0), "t");
}

// A company server whose JIT compiler starts below the thresholds this client's statements earn
// gets the installer's advice, naming only the settings that are lower; one that has them, none.
TEST_F(CompanyServer, TheInstallerAdvisesTheJitThresholdsWhereTheServersAreLower) {
    {
        auto root = tlsServer().connectAs(db::LocalServer::SuperUser, "postgres");
        root->exec(QStringLiteral("create database %1").arg(database));
        root->exec(QStringLiteral("alter database %1 set jit_above_cost = 100000").arg(database));
    }
    const QString advised = install();
    EXPECT_TRUE(advised.contains("Saran: atur di postgresql.conf server ini lalu reload, agar daftar tidak menunggu "
                                 "kompilasi JIT: jit_above_cost = 1000000."))
        << advised.toStdString();
    connect(db::LocalServer::SuperUser)->exec(QStringLiteral("alter database %1 reset jit_above_cost").arg(database));
    const QString second = install();
    EXPECT_FALSE(second.contains("Saran")) << second.toStdString();
    EXPECT_TRUE(second.startsWith("Tidak ada yang berubah")) << second.toStdString();
}

// The private server runs with those thresholds, a cluster made before them too, and a value its
// administrator set himself stays.
TEST(PrivateServer, RunsWithTheJitThresholdsAndKeepsAnAdministratorsOwn) {
    const QString root = KALVORA_TEST_ROOT "-jit/cluster";
    QDir(root).removeRecursively();
    db::LocalServer server(root, true);
    server.start();
    auto settings = [&server] {
        auto s = server.connectAs(db::LocalServer::SuperUser, "postgres");
        QStringList out;
        for (const db::Installer::Setting &js : db::Installer::JitSettings)
            out << QStringLiteral("%1=%2").arg(
                js.name, s->exec("select current_setting($1)::numeric::text", {QString(js.name)}).text(0, 0));
        return out;
    };
    EXPECT_EQ(settings(), (QStringList{"jit_above_cost=1000000", "jit_inline_above_cost=5000000",
                                       "jit_optimize_above_cost=5000000"}));
    server.stop();
    // As a cluster made before the thresholds had its file, with the administrator's own value of one.
    QFile conf(root + "/data/postgresql.auto.conf");
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
    QByteArray text = conf.readAll();
    conf.close();
    text = QByteArray(text).replace("jit_above_cost = 1000000\n", "jit_above_cost = 2000000\n");
    text.replace("jit_inline_above_cost = 5000000\n", "").replace("jit_optimize_above_cost = 5000000\n", "");
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly | QIODevice::Truncate));
    conf.write(text);
    conf.close();
    server.start();
    EXPECT_EQ(settings(), (QStringList{"jit_above_cost=2000000", "jit_inline_above_cost=5000000",
                                       "jit_optimize_above_cost=5000000"}));
    server.stop();
    QDir(KALVORA_TEST_ROOT "-jit").removeRecursively();
}

} // namespace
} // namespace kalvora::test
