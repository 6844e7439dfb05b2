#pragma once

#include "platform/db/PassFile.h"
#include "platform/db/Session.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace kalvora::db {

// What one installation run changed; nothing listed means the database was already complete.
struct InstallReport {
    QString database;
    bool databaseCreated = false;
    QStringList created;     // roles and groups, as "user system", "grup klv_user"
    QStringList kept;        // existing logins whose password was left as it is
    QStringList migrations;  // "division/0100_partners.sql", in the order applied
    QStringList advice;      // server settings the administrator should change, "name = value"

    bool changed() const { return databaseCreated || !created.isEmpty() || !migrations.isEmpty(); }
    // Indonesian summary for the administrator, with the next step.
    QString text() const;
};

// Puts the database of a company on a server: the database if missing, the administrator
// `system`, the first division with its owner and user group, and every missing migration. The
// private server and `kalvora --install-server` both go through here. Generated passwords go to
// the libpq password file under the server's host and port, never anywhere else.
class Installer {
public:
    // Opens a session of the installing login (superuser or database owner) on a database.
    using Connector = std::function<std::unique_ptr<Session>(const QString &database)>;

    Installer(Connector connect, PassFile passwords, QString host, QString port);

    // Logins made besides the administrator, each a member of the division (the demo user).
    QStringList users;
    // A login that exists but has no password in the file gets a new one (the private server
    // owns its logins); on a shared server such a password is the administrator's and stays.
    bool resetMissingPasswords = false;

    InstallReport install(const QString &database, const QString &division, bool demo);

    // The JIT compiler's thresholds (plan costs) measured to suit this client's statements
    // (bench/jit_bench): below them it compiles lists' first screens and per-row look-ups whose
    // compile takes longer than their run. The private server is made with them; the installer
    // advises them where a company server's are lower.
    struct Setting {
        const char *name;
        long value;
    };
    static constexpr Setting JitSettings[] = {
        {"jit_above_cost", 1000000}, {"jit_inline_above_cost", 5000000}, {"jit_optimize_above_cost", 5000000}};

    // "<newest global script>.<newest division script>", as in "2.430".
    static QString programVersion();
    static QString databaseVersion(Session &s, const QString &division);
    // Empty when the database holds the program's migrations (of the division, when given);
    // otherwise the message that keeps an ordinary user out.
    static QString versionMismatch(Session &s, const QString &division);
    // The scripts of the program that the database lacks.
    static QStringList missingMigrations(Session &s, const QString &division);

private:
    bool ensureLogin(Session &s, const QString &user, const QString &options, InstallReport &report);

    Connector m_connect;
    PassFile m_passwords;
    QString m_host, m_port;
};

} // namespace kalvora::db
