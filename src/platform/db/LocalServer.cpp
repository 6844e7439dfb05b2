#include "platform/db/LocalServer.h"

#include "platform/db/Migrator.h"
#include "platform/db/Roles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <pwd.h>
#include <unistd.h>

namespace kalvora::db {

namespace {

constexpr const char *ServerUser = "postgres";

DbError failure(const QString &text) { return DbError(DbError::Kind::ConnectionLost, text); }

} // namespace

LocalServer::LocalServer(QString root, bool forTests) : m_root(QDir(root).absolutePath()), m_forTests(forTests) {}

QString LocalServer::defaultRoot() {
    QString env = qEnvironmentVariable("KALVORA_LOCALDB");
    if (!env.isEmpty()) return env;
    if (geteuid() == 0) return "/var/lib/kalvora/localdb";
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Kalvora/localdb";
}

bool LocalServer::asServerUser() const { return geteuid() == 0; }

QString LocalServer::socketDir() const { return m_root + "/sock"; }

QString LocalServer::address(const QString &database) const {
    return socketDir() + ':' + Port + ':' + database;
}

PassFile LocalServer::passwords() const { return PassFile(m_root + "/pgpass"); }

QString LocalServer::password(const QString &user) const {
    return passwords().password(socketDir(), Port, Roles::roleName(user));
}

QString LocalServer::binary(const QString &name) const {
    // Prefer the server's own folder: pg_ctl and initdb are not always on PATH.
    for (const QString &dir : {QStringLiteral("/usr/lib/postgresql/15/bin"), QStringLiteral("/usr/lib/postgresql/16/bin"),
                               QStringLiteral("/usr/lib/postgresql/17/bin")}) {
        if (QFile::exists(dir + '/' + name)) return dir + '/' + name;
    }
    QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty())
        throw failure(QObject::tr("Program %1 tidak ditemukan: pasang paket postgresql (scripts/install-deps.sh).")
                          .arg(name));
    return found;
}

void LocalServer::run(const QString &program, const QStringList &args, int timeoutMs) const {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (asServerUser())
        p.start("runuser", QStringList{"-u", ServerUser, "--", program} + args);
    else
        p.start(program, args);
    if (!p.waitForStarted() || !p.waitForFinished(timeoutMs) || p.exitStatus() != QProcess::NormalExit ||
        p.exitCode() != 0) {
        throw failure(QObject::tr("%1 gagal: %2").arg(QFileInfo(program).fileName(),
                                                      QString::fromLocal8Bit(p.readAll()).trimmed()));
    }
}

bool LocalServer::isRunning() const {
    if (!QFile::exists(m_root + "/data/PG_VERSION")) return false;
    QProcess p;
    QStringList args{"status", "-D", m_root + "/data"};
    if (asServerUser())
        p.start("runuser", QStringList{"-u", ServerUser, "--", binary("pg_ctl")} + args);
    else
        p.start(binary("pg_ctl"), args);
    p.waitForFinished(30000);
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void LocalServer::start() {
    QDir().mkpath(m_root);
    QDir().mkpath(socketDir());
    QFile::setPermissions(m_root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(socketDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (asServerUser()) {
        struct passwd *pw = getpwnam(ServerUser);
        if (!pw) throw failure(QObject::tr("User sistem 'postgres' tidak ada: pasang paket postgresql."));
        for (const QString &path : {m_root, socketDir()})
            if (chown(QFile::encodeName(path).constData(), pw->pw_uid, pw->pw_gid) != 0)
                throw failure(QObject::tr("Tidak bisa menyerahkan %1 ke user postgres").arg(path));
    }

    const QString data = m_root + "/data";
    if (!QFile::exists(data + "/PG_VERSION")) {
        const QString superPw = Roles::generatePassword();
        const QString pwFile = m_root + "/initdb.pw";
        {
            QFile f(pwFile);
            if (!f.open(QIODevice::WriteOnly))
                throw failure(QObject::tr("Tidak bisa menulis di %1").arg(m_root));
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            f.write(superPw.toUtf8());
        }
        if (asServerUser()) {
            struct passwd *pw = getpwnam(ServerUser);
            if (chown(QFile::encodeName(pwFile).constData(), pw->pw_uid, pw->pw_gid) != 0)
                throw failure(QObject::tr("Tidak bisa menyerahkan %1 ke user postgres").arg(pwFile));
        }
        try {
            QDir(data).removeRecursively();
            run(binary("initdb"), {"-D", data, "-U", SuperUser, "--pwfile=" + pwFile, "--auth=scram-sha-256",
                                   "-E", "UTF8", "--locale=C.UTF-8", "--no-instructions"});
        } catch (...) {
            QFile::remove(pwFile);
            throw;
        }
        QFile::remove(pwFile);
        passwords().setPassword(socketDir(), Port, SuperUser, superPw);
        // Only a socket in our own folder; the file is the server's, so append as ourselves and
        // let the server read it (root can write the postgres user's file).
        QFile conf(data + "/postgresql.auto.conf");
        if (!conf.open(QIODevice::Append))
            throw failure(QObject::tr("Tidak bisa menulis %1").arg(conf.fileName()));
        QString settings = QStringLiteral("listen_addresses = ''\nunix_socket_directories = '%1'\nport = %2\n"
                                          "unix_socket_permissions = 0700\n")
                               .arg(socketDir(), Port);
        if (m_forTests)
            settings += "fsync = off\nsynchronous_commit = off\nfull_page_writes = off\nmax_connections = 300\n";
        conf.write(settings.toUtf8());
    }
    if (isRunning()) return;
    // A crash can leave a stale lock; pg_ctl start copes with a stale postmaster.pid itself.
    run(binary("pg_ctl"), {"start", "-D", data, "-l", m_root + "/server.log", "-w", "-t", "60"}, 90000);
}

void LocalServer::stop() {
    if (!isRunning()) return;
    run(binary("pg_ctl"), {"stop", "-D", m_root + "/data", "-m", "fast", "-w", "-t", "60"}, 90000);
}

std::unique_ptr<Session> LocalServer::connectAs(const QString &user, const QString &database) const {
    auto s = std::make_unique<Session>();
    s->userName = user;
    s->password = password(user);
    s->server = address(database);
    s->connect();
    return s;
}

void LocalServer::ensureRole(Session &s, const QString &user, const QString &options) {
    QString pw = password(user);
    if (pw.isEmpty()) pw = Roles::generatePassword();
    if (Roles::exists(s, user))
        Roles::setPassword(s, user, pw);
    else
        Roles::createLogin(s, user, pw, options);
    passwords().setPassword(socketDir(), Port, Roles::roleName(user), pw);
}

bool LocalServer::provision(const QString &database, bool demoData) {
    auto admin = connectAs(SuperUser, "postgres");
    const bool created = admin->exec("select 1 from pg_database where datname = $1", {database}).rows() == 0;
    if (created) {
        if (!Session::isPlainIdentifier(database))
            throw failure(QObject::tr("Nama database tidak sah: %1").arg(database));
        admin->exec(QStringLiteral("create database %1").arg(database));
    }
    ensureRole(*admin, AdminUser, {});
    ensureRole(*admin, DemoDivision, {});
    ensureRole(*admin, DemoUser, {});
    admin.reset();

    auto db = connectAs(SuperUser, database);
    Migrator m(*db);
    m.applyGlobal();
    m.applyDivision(DemoDivision, password(DemoDivision), demoData);
    Roles::grantDivision(*db, DemoUser, DemoDivision);
    // The administrator works in the division; users and roles he manages through the server's
    // administration functions (he is made an administrator by the migrations). Restore creates schemas.
    db->exec(QStringLiteral("grant %1 to %2").arg(Roles::divisionGroup(DemoDivision), AdminUser));
    db->exec(QStringLiteral("grant create on database %1 to %2 with grant option").arg(database, AdminUser));
    return created;
}

} // namespace kalvora::db
