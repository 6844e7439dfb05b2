/*
 * Starts the program: reads the command line, settles which server to use, creates the data module
 * and the main window, then either runs the event loop or does one unattended job and exits.
 * Without a configured server it starts and provisions the private local one and puts its address
 * into the settings that the data module receives. Unattended runs swap in a dialog handler before
 * any of this, so no dialog waits for a person. The exit code is 1 when the database fails, the
 * start is ended early or no picture could be written.
 */
#include "app/DMFrm.h"
#include "app/Gallery.h"
#include "app/MainFrm.h"
#include "app/MenuRegister.h"
#include "app/ServerInstall.h"
#include "app/Settings.h"
#include "app/templates/FilterFrm.h"
#include "platform/db/LocalServer.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

using namespace kalvora;

namespace {

// Answers every dialog without a person: the division given on the command line, the connect
// dialog as prefilled; messages go to stderr. For the smoke test and the screenshot.
class UnattendedDialogs : public ui::DialogHandler {
public:
    explicit UnattendedDialogs(QString division) : m_division(std::move(division)) {}
    void message(QWidget *, Icon, const QString &, const QString &text) override {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    // Each question is answered yes, so an unattended run also goes ahead with whatever a dialog
    // asks to confirm.
    bool question(QWidget *, const QString &, const QString &) override { return true; }
    bool input(QWidget *, const QString &caption, const QString &, QString &value, bool) override {
        // Recognised by its exact caption, so renaming that dialog means changing this text too.
        // Other inputs are accepted with the value they came with.
        if (caption == "Pilih Divisi") value = m_division;
        return true;
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    bool login(QWidget *, const QString &, QString &, QString &, QString &) override { return true; }
    // Leaves the process at once; the objects living in main are not destroyed.
    void endProgram(int code) override { std::exit(code); }

private:
    QString m_division;
};

} // namespace

// "POFrm,PIBFrm" as the pictures name the forms, to the classes the command table knows.
static QStringList formClasses(const QString &names) {
    // "POFrm, PIBFrm," gives TPOFrm and TPIBFrm: blanks around a name are trimmed and empty parts
    // dropped. Without --forms the list is empty.
    QStringList classes;
    for (const QString &name : names.split(u',', Qt::SkipEmptyParts)) classes << u'T' + name.trimmed();
    return classes;
}

int main(int argc, char **argv) {
    // A console command for the server's administrator: no window, no display needed.
    if (app::isInstallServerCommand(argc, argv)) return app::runInstallServer(argc, argv);
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Kalvora");
    QApplication::setApplicationName("Kalvora");
    QApplication::setApplicationVersion("0.1");
    // Month names and separators as on the firm's workstations.
    QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));

    QCommandLineParser cli;
    cli.addHelpOption();
    QCommandLineOption server("server", "Server host:port:database (default: the private local server).", "address");
    QCommandLineOption user("user", "User name.", "name");
    QCommandLineOption division("division", "Division answered at an unattended start.", "name", "KLV");
    QCommandLineOption passfile("passfile", "libpq password file holding the user's password.", "file");
    QCommandLineOption quit("quit-after-start", "Start unattended and close once the main window is shown (smoke test).");
    QCommandLineOption stop("stop-local-server", "Stop the private local server and exit.");
    QCommandLineOption screenshot("screenshot", "Start unattended, open a form, save the main window as PNG and exit.",
                                  "file");
    QCommandLineOption gallery("gallery", "Start unattended, save every built form's pages, filter dialog and print "
                                          "previews as PNG files in the folder and exit.",
                               "folder");
    QCommandLineOption forms("forms", "With --gallery: only these forms, comma-separated as their pictures are named (\"POFrm,PIBFrm\").",
                             "names");
    QCommandLineOption open("open", "Menu item (or tool button) whose form the screenshot shows.", "name", "PO1");
    cli.addOptions({server, user, division, passfile, quit, stop, screenshot, gallery, forms, open});
    // Ends the process by itself on --help or an unknown option, so nothing below runs then.
    cli.process(app);

    const bool unattended = cli.isSet(quit) || cli.isSet(screenshot) || cli.isSet(gallery);
    // Must come before the server start and the forms, which may already raise dialogs. Stopping
    // the local server does not count as unattended and reports its errors in the normal way.
    if (unattended) ui::Dialogs::setHandler(std::make_unique<UnattendedDialogs>(cli.value(division)));

    app::Settings settings = app::Settings::load();
    try {
        // Inside the try block, so a database error while stopping is shown and gives exit code 1.
        if (cli.isSet(stop)) {
            db::LocalServer(db::LocalServer::defaultRoot()).stop();
            return 0;
        }
        // Command line values replace the loaded ones; nothing here saves them.
        if (cli.isSet(server)) settings.serverAddress = cli.value(server);
        if (cli.isSet(passfile)) settings.passwordFile = cli.value(passfile);
        if (!settings.serverAddress.isEmpty()) {
            if (cli.isSet(user)) settings.initialUserName = cli.value(user);
        } else {
            // No server configured: the private local one, with the demo user ready to connect.
            db::LocalServer local(db::LocalServer::defaultRoot());
            local.start();
            // This session also answers the query below. The division goes in through arg because
            // a schema name cannot be a bound parameter, while the user name is bound as $1. One
            // row is enough, as only its existence counts.
            auto super = local.provision("kalvora", true);
            // Until the demo user has rights rows, it gets every right on the menu this program
            // carries; later changes are the administrator's. Asked on the installer's session: a
            // warm start opens no connection of its own for it.
            if (super->exec(QStringLiteral("select 1 from %1.daftar_tipe_menu_detail a join %1.daftar_user b"
                                           " on a.tipe_menu = b.tipe_menu where b.nama_user = upper($1) limit 1")
                                .arg(db::LocalServer::DemoDivision),
                            {db::LocalServer::DemoUser})
                    .rows() == 0) {
                auto owner = local.connectAs(db::LocalServer::DemoDivision, "kalvora", db::LocalServer::DemoDivision);
                // The menu is registered before the rights are granted, since the grant is for
                // that menu.
                app::updateMenuRegister(*owner);
                app::grantEveryRight(*owner, db::LocalServer::DemoUser, "ADMIN");
            }
            settings.serverAddress = local.address("kalvora");
            settings.initialUserName = cli.isSet(user) ? cli.value(user) : db::LocalServer::DemoUser;
            // The private server brings its own password file, which takes the place of one given
            // with --passfile.
            settings.passwordFile = local.passwords().path();
        }
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message());
        return 1;
    }

    // Declared before the main window, which refers to it; destruction runs in reverse, so the
    // window goes first.
    app::TDMFrm dm(settings);
    app::TMainFrm main(dm);
    main.FormCreate();
    // The start can end inside the data module or FormCreate; the home page is then not built.
    if (dm.programEnded()) return 1;
    main.createHomePage();
    app::FilterFrm();

    // Checked before the gallery, so with both options only the screenshot is made.
    if (cli.isSet(screenshot)) {
        main.resize(1280, 800);
        main.show();
        // A menu item is tried first, then a tool button with that object name; if neither exists,
        // the picture shows the main window alone.
        if (QAction *item = main.menuItem(cli.value(open)))
            item->trigger();
        else if (auto *button = main.findChild<QToolButton *>(cli.value(open)))
            button->click();
        // The event loop is not running yet, so pending layout and paint events have to be handled
        // here or the picture could miss the opened form.
        QApplication::processEvents();
        return main.grab().save(cli.value(screenshot), "PNG") ? 0 : 1;
    }
    if (cli.isSet(gallery)) {
        main.resize(1280, 800);
        main.show();
        const int written = app::writeGallery(main, cli.value(gallery),
                                                 formClasses(cli.value(forms)));
        std::fprintf(stderr, "%d pictures in %s\n", written, qPrintable(cli.value(gallery)));
        // A gallery without a single picture counts as a failure.
        return written > 0 ? 0 : 1;
    }
    main.showMaximized();
    // The zero timer fires only once exec runs the event loop. Closing the window directly would
    // come before that loop, which would then miss the last window closing and keep running.
    if (cli.isSet(quit)) QTimer::singleShot(0, &main, &QWidget::close);
    return app.exec();
}
