// Start-up of the client, whole process from launch to the main window shown and closed
// (--quit-after-start), paired run by run:
//   warm start:  the private server, already made and running     vs  the same client given --server to it
//   TLS login:   the company server over TLS (verify-full)        vs  the same server through its socket
// Prints the median and range of each ratio with its goal (1.3) and whether it is met.
//
//   start_bench [--root DIR] [--runs 10]
#include "platform/db/Installer.h"
#include "support/TestDb.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>

using namespace kalvora;

namespace {

constexpr double Goal = 1.3;

// Seconds from launch to exit of one client run; exits on failure, a bench of a failing start
// measures nothing.
double runClient(const QStringList &args, const QProcessEnvironment &env) {
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(KALVORA_CLIENT, args + QStringList{"--quit-after-start"});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        std::fprintf(stderr, "client %s failed:\n%s\n", qPrintable(args.join(' ')),
                     p.readAllStandardError().constData());
        std::exit(1);
    }
    return t.nsecsElapsed() / 1e9;
}

void compare(const char *name, int runs, const std::function<double()> &ours, const std::function<double()> &base) {
    std::vector<double> ratios, a, b;
    for (int i = 0; i < runs; ++i) {
        // Alternating sides, so that machine load falls on both alike.
        double x, y;
        if (i % 2 == 0) {
            x = ours();
            y = base();
        } else {
            y = base();
            x = ours();
        }
        a.push_back(x);
        b.push_back(y);
        ratios.push_back(x / y);
    }
    std::sort(ratios.begin(), ratios.end());
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    const double median = ratios[ratios.size() / 2];
    std::printf("%-12s %7.1f ms vs %7.1f ms  ratio median %.2f (%.2f-%.2f)  goal <= %.1f: %s\n", name,
                a[a.size() / 2] * 1000, b[b.size() / 2] * 1000, median, ratios.front(), ratios.back(), Goal,
                median <= Goal ? "met" : "not met");
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser cli;
    QCommandLineOption rootOption("root", "Folder of the bench's servers.", "dir",
                                  QDir::temp().filePath("kalvora-start-bench"));
    QCommandLineOption runsOption("runs", "Runs per side.", "n", "10");
    cli.addOptions({rootOption, runsOption});
    cli.process(app);
    const QString root = cli.value(rootOption) + '/';
    const int runs = cli.value(runsOption).toInt();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("KALVORA_LOCALDB", root + "local");
    try {
        // The private server, made by a first (cold) start of the client.
        runClient({}, env);
        db::LocalServer local(root + "local");
        const QStringList direct{"--server", local.address("kalvora"), "--user", "demo", "--passfile",
                                 local.passwords().path()};
        compare("warm start", runs, [&] { return runClient({}, env); }, [&] { return runClient(direct, env); });
        local.stop();

        // The company server: demo division and demo user installed over TLS.
        const QString tlsDir = root + "tls/";
        db::LocalServer tls = test::makeTlsServer(tlsDir);
        const db::PassFile clientPass(tlsDir + "client.pgpass");
        qputenv("PGSSLROOTCERT", QFile::encodeName(tlsDir + "ca.crt"));  // the installer's own check
        db::Installer installer(
            [&](const QString &database) {
                auto s = std::make_unique<db::Session>();
                s->userName = db::LocalServer::SuperUser;
                s->server = "localhost:" + tls.port() + ':' + database;
                s->passFile = clientPass.path();
                s->connect();
                return s;
            },
            clientPass, "localhost", tls.port());
        installer.users = {db::LocalServer::DemoUser};
        installer.install("kalvora", db::LocalServer::DemoDivision, true);
        // The socket side reads the same login from the cluster's own password file.
        tls.passwords().setPassword(tls.socketDir(), tls.port(), db::LocalServer::DemoUser,
                                    clientPass.password("localhost", tls.port(), db::LocalServer::DemoUser));
        tls.passwords().setPassword(tls.socketDir(), tls.port(), db::LocalServer::DemoDivision,
                                    clientPass.password("localhost", tls.port(), db::LocalServer::DemoDivision));
        QProcessEnvironment tlsEnv = env;
        tlsEnv.insert("PGSSLROOTCERT", tlsDir + "ca.crt");
        const QStringList overTls{"--server", "localhost:" + tls.port() + ":kalvora", "--user", "demo", "--passfile",
                                  clientPass.path()};
        const QStringList overSocket{"--server", tls.address("kalvora"), "--user", "demo", "--passfile",
                                     tls.passwords().path()};
        compare("TLS login", runs, [&] { return runClient(overTls, tlsEnv); },
                [&] { return runClient(overSocket, env); });
        tls.stop();
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
