// Starts and stops the private server of a test run; "smoke" runs the client against a fresh database.
#include "support/TestDb.h"

#include "platform/db/Migrator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <cstdio>

using namespace kalvora;

// Prints the reason to stderr and returns 1, so main can hand the result straight on as its exit
// status.
static int fail(const QString &what) {
    std::fprintf(stderr, "%s\n", qPrintable(what));
    return 1;
}

// The first argument picks the command, and smoke takes the client's path as the second. A missing
// or unknown command matches no branch and ends at the usage text with status 1, as does a
// database error with its message.
int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString command = args.value(1);
    db::LocalServer &server = test::server();
    try {
        if (command == "start") {
            // Every run starts from a new cluster, so nothing of an earlier run can leak in.
            server.stop();
            // The files may go only once the server is down, or it would run on over a deleted
            // data directory.
            QDir(server.root()).removeRecursively();
            server.start();
            // The smoke command copies its database from this template, so start has to come
            // before it.
            server.provision(test::TemplateDatabase, false);
            std::printf("test server at %s\n", qPrintable(server.socketDir()));
            return 0;
        }
        if (command == "stop") {
            server.stop();
            QDir(server.root()).removeRecursively();
            return 0;
        }
        if (command == "tls-start") {
            // A cluster of an interrupted run would hold its port and files.
            if (QFile::exists(test::tlsFile("port"))) test::tlsServer().stop();
            // The object ends with this branch; tls-stop reaches the server again through
            // test::tlsServer().
            db::LocalServer tls = test::makeTlsServer(test::tlsFile({}));
            std::printf("company server at 127.0.0.1:%s\n", qPrintable(tls.port()));
            return 0;
        }
        if (command == "tls-stop") {
            test::tlsServer().stop();
            QDir(test::tlsFile({})).removeRecursively();
            return 0;
        }
        if (command == "smoke") {
            // PostgreSQL cannot drop the database a session is connected to, so this one works
            // from "postgres" and stays open for the closing drop.
            auto root = server.connectAs(db::LocalServer::SuperUser, "postgres");
            // A smoke run that was broken off may have left its database, perhaps with sessions on
            // it, which "force" ends.
            root->exec("drop database if exists smoke with (force)");
            root->exec(QStringLiteral("create database smoke template %1").arg(test::TemplateDatabase));
            {
                // The inner block closes this session before the client starts.
                auto db = server.connectAs(db::LocalServer::SuperUser, "smoke");
                db->execScript("insert into klv.perusahaan (nama_perusahaan, alamat1) values ('PT SMOKE TEST', 'JL. UJI 1');"
                               "insert into klv.daftar_tipe_menu (tipe_menu) values ('SMOKE');"
                               "insert into klv.daftar_tipe_menu_detail (tipe_menu, nama_menu, isvis)"
                               " select 'SMOKE', 'PO1', '+' where not exists (select 1 from"
                               " klv.daftar_tipe_menu_detail where tipe_menu = 'SMOKE' and nama_menu = 'PO1');"
                               "insert into klv.daftar_user (nama_user, tipe_menu) values ('DEMO', 'SMOKE');");
            }
            QProcess client;
            client.setProcessChannelMode(QProcess::ForwardedChannels);
            // Without a path argument the program name is empty, the start fails and the wait
            // below returns false.
            client.start(args.value(2), {"--server", server.address("smoke"), "--user", "demo", "--passfile",
                                         server.passwords().path(), "--division", "KLV", "--quit-after-start"});
            // The wait is limited to 60 seconds. It comes first because exit status and code mean
            // something only for a process that has ended.
            bool ok = client.waitForFinished(60000) && client.exitStatus() == QProcess::NormalExit &&
                      client.exitCode() == 0;
            // The drop precedes the verdict, so a failed run is cleared away too. A client that
            // outlasted the wait may still be connected, hence "force".
            root->exec("drop database if exists smoke with (force)");
            if (!ok) return fail("the client did not start and close cleanly");
            return 0;
        }
    } catch (const db::DbError &e) {
        return fail(e.message());
    }
    return fail("usage: kalvora_testdb start|stop|tls-start|tls-stop|smoke <client>");
}
