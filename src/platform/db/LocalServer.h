#pragma once

#include "platform/db/PassFile.h"
#include "platform/db/Session.h"

#include <memory>

namespace kalvora::db {

// A private PostgreSQL cluster for one user: data folder, a socket folder of its own, no TCP
// port. The client uses it when no shared server is configured; the tests start one per run.
class LocalServer {
public:
    static constexpr const char *SuperUser = "postgres";
    static constexpr const char *Port = "5432";
    static constexpr const char *DemoUser = "demo";
    static constexpr const char *DemoDivision = "klv";
    static constexpr const char *AdminUser = "system";
    // The demo company's staff, who stamp its documents; accounts like the demo user's.
    static constexpr const char *DemoStaff[] = {"andi", "yulia", "siti"};

    // forTests trades durability for speed (no fsync) and allows more connections. The port names
    // the socket (and the TCP port, should the cluster be told to listen on one).
    explicit LocalServer(QString root, bool forTests = false, QString port = Port);

    // The folder the client uses: KALVORA_LOCALDB, else the user's data folder. As root the server
    // runs as the postgres user, who cannot enter /root, so the cluster lives under /var/lib.
    static QString defaultRoot();

    // Creates the cluster on first use and starts it unless it runs already. Throws DbError.
    void start();
    void stop();
    bool isRunning() const;

    QString root() const { return m_root; }
    QString port() const { return m_port; }
    QString socketDir() const;
    QString address(const QString &database) const;  // "socketdir:port:database"
    PassFile passwords() const;
    QString password(const QString &user) const;

    std::unique_ptr<Session> connectAs(const QString &user, const QString &database, const QString &schema = {}) const;

    // Makes sure that the database exists with every migration, the roles of the administrator,
    // the demo division's owner and the demo user (generated passwords kept in the password file).
    // Returns the superuser's session on the database, so that the caller's own checks need no
    // connection of their own. A warm start, where the database holds every migration and the
    // password file every login, costs that one connection and its version query.
    std::unique_ptr<Session> provision(const QString &database, bool demoData);

private:
    QString binary(const QString &name) const;
    void run(const QString &program, const QStringList &args, int timeoutMs = 120000) const;
    bool asServerUser() const;

    QString m_root;
    bool m_forTests;
    QString m_port;
};

} // namespace kalvora::db
