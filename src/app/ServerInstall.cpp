/*
 * Installs or upgrades the company database from a console and returns the exit code: 0 when done,
 * 1 on a database error, 2 on an unusable address. isInstallServerCommand looks only at the raw
 * arguments and needs no application object; runInstallServer makes its own. The installer opens
 * its sessions through the connect function passed to it, and a password typed for one session is
 * used again for those that follow.
 */
#include "app/ServerInstall.h"

#include "app/Settings.h"
#include "platform/db/Installer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace kalvora::app {

namespace {

// Read from the terminal without echo; never from the command line, where other users see it.
QString promptPassword(const QString &user) {
    // Without a terminal, as in a script, the empty result makes the caller pass on the connection
    // error instead of waiting for input.
    if (!isatty(STDIN_FILENO)) return {};
    std::fprintf(stderr, "Password %s: ", qPrintable(user));
    termios old{};
    tcgetattr(STDIN_FILENO, &old);
    // The old settings are kept whole and put back after the read; otherwise the shell would go on
    // without echo.
    termios quiet = old;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    std::string line;
    std::getline(std::cin, line);
    tcsetattr(STDIN_FILENO, TCSANOW, &old);
    std::fprintf(stderr, "\n");
    return QString::fromStdString(line);
}

} // namespace

bool isInstallServerCommand(int argc, char **argv) {
    // Comparing the beginning also accepts the form with "=" and the address in the same argument.
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith("--install-server")) return true;
    return false;
}

int runInstallServer(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    // The names must be set before Settings::load, because the default path of the password file
    // is built from them.
    QCoreApplication::setOrganizationName("Kalvora");
    QCoreApplication::setApplicationName("Kalvora");
    QCommandLineParser cli;
    cli.addHelpOption();
    QCommandLineOption target("install-server", "Install or upgrade the database on a server.", "host:port:database");
    QCommandLineOption user("user", "Superuser or database-owner login doing the install.", "name", "postgres");
    QCommandLineOption division("division", "First division of the company.", "name", "KLV");
    QCommandLineOption demo("demo", "Also load the demo data into the division.");
    QCommandLineOption passfile("passfile", "libpq password file: the login's password, and where new ones go.", "file");
    cli.addOptions({target, user, division, demo, passfile});
    // Ends the process itself on --help or an unknown option.
    cli.process(app);

    Settings settings = Settings::load();
    if (cli.isSet(passfile)) settings.passwordFile = cli.value(passfile);
    const db::ServerAddress where = db::ServerAddress::parse(cli.value(target));
    if (!where.isValid()) {
        std::fprintf(stderr, "Alamat server harus berbentuk host:port:database.\n");
        return 2;
    }
    QString typed;
    // Host and port stay those of the command line; only the database varies with what the
    // installer asks for.
    auto connect = [&](const QString &database) {
        auto s = std::make_unique<db::Session>();
        s->userName = cli.value(user);
        s->server = db::ServerAddress{where.host, where.port, database}.toString();
        s->passFile = settings.passwordFile;
        s->sslRootCert = settings.sslRootCert;
        s->password = typed;
        try {
            s->connect();
        } catch (const db::DbError &e) {
            // Only a missing password leads to the prompt. A wrong one, or any failure once a
            // password has been typed, goes out as an error, so the user is asked until he has
            // typed one, not after each refusal.
            if (!typed.isEmpty() || !e.detail().contains("no password supplied")) throw;
            typed = promptPassword(s->userName);
            if (typed.isEmpty()) throw;
            s->password = typed;
            // A failure of this second attempt leaves the function and ends in exit code 1 below.
            s->connect();
        }
        return s;
    };
    try {
        db::Installer installer(connect, db::PassFile(settings.passwordFile), where.host, where.port);
        const db::InstallReport report = installer.install(where.database, cli.value(division), cli.isSet(demo));
        std::printf("%s\n", qPrintable(report.text()));
        if (!report.created.isEmpty())
            std::printf("%s\n", qPrintable(QObject::tr("Password login yang dibuat tersimpan di %1 (mode 0600).")
                                               .arg(settings.passwordFile)));
        return 0;
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
}

} // namespace kalvora::app
