#include "app/MainFrm.h"
#include "platform/db/LocalServer.h"
#include "platform/db/PassFile.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QTimer>

using namespace kalvora;

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Kalvora");
    QApplication::setApplicationName("Kalvora");

    QCommandLineParser cli;
    cli.addHelpOption();
    QCommandLineOption server("server", "Server host:port:database (default: the private local server).", "address");
    QCommandLineOption user("user", "User name.", "name");
    QCommandLineOption division("division", "Division (schema).", "name", "KLV");
    QCommandLineOption passfile("passfile", "libpq password file holding the user's password.", "file");
    QCommandLineOption quit("quit-after-start", "Close as soon as the main window is shown (smoke test).");
    QCommandLineOption stop("stop-local-server", "Stop the private local server and exit.");
    cli.addOptions({server, user, division, passfile, quit, stop});
    cli.process(app);

    db::Session session;
    try {
        if (cli.isSet(stop)) {
            db::LocalServer(db::LocalServer::defaultRoot()).stop();
            return 0;
        }
        if (cli.isSet(server)) {
            session.server = cli.value(server);
            session.userName = cli.value(user);
            db::ServerAddress a = db::ServerAddress::parse(session.server);
            if (cli.isSet(passfile))
                session.password = db::PassFile(cli.value(passfile)).password(a.host, a.port, session.userName);
        } else {
            db::LocalServer local(db::LocalServer::defaultRoot());
            local.start();
            local.provision("kalvora", true);
            session.server = local.address("kalvora");
            session.userName = cli.isSet(user) ? cli.value(user) : db::LocalServer::DemoUser;
            session.password = local.password(session.userName);
        }
        session.setSchema(cli.value(division));
        session.connect();
    } catch (const db::DbError &e) {
        QMessageBox::critical(nullptr, "Kalvora", e.message());
        return 1;
    }

    app::MainFrm main(session);
    main.showMaximized();
    if (cli.isSet(quit)) QTimer::singleShot(0, &main, &QWidget::close);
    return app.exec();
}
