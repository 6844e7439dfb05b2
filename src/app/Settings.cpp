/*
 * Reads the client's settings from the user's settings store and finds the first login's password
 * in the separate password file. Nothing is written back here.
 */
#include "app/Settings.h"

#include "platform/db/PassFile.h"
#include "platform/db/Session.h"

#include <QSettings>
#include <QStandardPaths>

namespace kalvora::app {

QString Settings::defaultPasswordFile() {
    // Qt builds this folder from the organisation and application names, so they must be set
    // before the call.
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/pgpass";
}

Settings Settings::load() {
    QSettings s("Kalvora", "Kalvora");
    Settings out;
    out.initialUserName = s.value("InitialUserName").toString();
    out.serverAddress = s.value("ServerAddress").toString();
    // The default applies only while the key is absent; a key stored empty stays empty.
    out.passwordFile = s.value("PasswordFile", defaultPasswordFile()).toString();
    out.sslRootCert = s.value("SslRootCert").toString();
    out.homePageUrl = s.value("HomePageUrl").toString();
    out.onlineServerAddress = s.value("OnlineServerAddress", "kalvora.id").toString();
    out.exampleServerAddress = s.value("ExampleServerAddress", "192.168.1.10").toString();
    out.mainWindowCaption = s.value("MainWindowCaption", "WWW.KALVORA.ID - INDONESIA").toString();
    out.exportFolder = s.value("ExportFolder").toString();
    return out;
}

QString Settings::initialPassword() const {
    db::ServerAddress a = db::ServerAddress::parse(serverAddress);
    if (!a.isValid() || initialUserName.isEmpty()) return {};
    // The user is looked up in lower case: for "Budi" the file needs an entry for "budi".
    return db::PassFile(passwordFile).password(a.host, a.port, initialUserName.toLower());
}

} // namespace kalvora::app
