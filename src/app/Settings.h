#pragma once

#include <QString>

namespace kalvora::app {

// Site settings of the client. Passwords are not among them: InitialPassword and
// SchemaOwnerPassword live only in the libpq password file named here (mode 0600), looked up by
// server and user, so that no password sits in the general settings file.
struct Settings {
    QString initialUserName;
    QString serverAddress;         // host:port:database
    QString passwordFile;          // libpq password file
    QString sslRootCert;           // CA file of the company server: set, the server's name is verified too
    QString homePageUrl;           // empty: the login's home-page probe fails at once
    QString onlineServerAddress;   // host shown in the connect dialog's caption when the probe answers
    QString exampleServerAddress;  // host shown when it does not
    QString mainWindowCaption;
    QString exportFolder;          // where files written without a dialog go; empty: the documents folder

    // The user's settings file (organisation "Kalvora"), with defaults for whatever is not set.
    static Settings load();
    static QString defaultPasswordFile();

    // Looked up in the password file for the given server; empty when unknown.
    QString initialPassword() const;
};

} // namespace kalvora::app
