/*
 * Runs a private PostgreSQL cluster under one root folder and opens sessions on it. start() makes
 * the folders, runs initdb the first time, writes the server settings and launches pg_ctl;
 * provision() then connects and, where something is lacking, has the Installer set up the
 * database. The socket folder and the port tie the parts together: the settings, the address and
 * the password file's entries are all built from them. start() has to come before connectAs() or
 * provision(), since these need a listening server and the superuser's stored password.
 */
#include "platform/db/LocalServer.h"

#include "platform/db/Installer.h"
#include "platform/db/Roles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cerrno>
#include <csignal>
#include <pwd.h>
#include <unistd.h>

namespace kalvora::db {

namespace {

// PostgreSQL refuses to run as root, so a client started as root hands the folders to this system
// account and runs the server's programs under it.
constexpr const char *ServerUser = "postgres";

DbError failure(const QString &text) { return DbError(DbError::Kind::ConnectionLost, text); }

// The JIT thresholds this client's statements earn, also in a cluster made before them; an
// administrator's own value of one is kept.
void addJitSettings(const QString &conf) {
    QFile f(conf);
    if (!f.open(QIODevice::ReadWrite | QIODevice::Text))
        throw failure(QObject::tr("Tidak bisa menulis %1").arg(conf));
    // Reading to the end also leaves the file position there, so the later write appends and keeps
    // what the file holds.
    const QByteArray have = f.readAll();
    QByteArray add;
    // The pattern wants the name at the start of a line, so a setting commented out with # counts
    // as absent and is added, while one with a value stays as it is.
    for (const Installer::Setting &js : Installer::JitSettings)
        if (!QRegularExpression(QStringLiteral("(^|\\n)\\s*%1\\s*=").arg(js.name)).match(QString::fromUtf8(have)).hasMatch())
            add += QByteArray(js.name) + " = " + QByteArray::number(qlonglong(js.value)) + '\n';
    if (!add.isEmpty() && (f.write(add) != add.size() || !f.flush()))
        throw failure(QObject::tr("Tidak bisa menulis %1").arg(conf));
}

} // namespace

// The root is made absolute because the socket folder derived from it is the host key in the
// password file and the path libpq connects to; a relative one would change with the working
// directory.
LocalServer::LocalServer(QString root, bool forTests, QString port)
    : m_root(QDir(root).absolutePath()), m_forTests(forTests), m_port(std::move(port)) {}

QString LocalServer::defaultRoot() {
    QString env = qEnvironmentVariable("KALVORA_LOCALDB");
    if (!env.isEmpty()) return env;
    if (geteuid() == 0) return "/var/lib/kalvora/localdb";
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Kalvora/localdb";
}

bool LocalServer::asServerUser() const { return geteuid() == 0; }

QString LocalServer::socketDir() const { return m_root + "/sock"; }

QString LocalServer::address(const QString &database) const {
    // With root /var/lib/kalvora/localdb and port 5432, database "shop" gives
    // "/var/lib/kalvora/localdb/sock:5432:shop".
    return socketDir() + ':' + m_port + ':' + database;
}

PassFile LocalServer::passwords() const { return PassFile(m_root + "/pgpass"); }

QString LocalServer::password(const QString &user) const {
    // Entries are stored under role names, so the user's name goes through roleName first. An
    // empty result means that no password is known, which provision() reads as a login still to be
    // set up.
    return passwords().password(socketDir(), m_port, Roles::roleName(user));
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
    // Failing to start, running out of time, crashing and a non-zero exit code all end in the same
    // DbError. The merged channels put the program's error output into its message.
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
    // What pg_ctl status checks, without starting a program at every client start: the
    // postmaster's pid file names a live process.
    QFile pidFile(m_root + "/data/postmaster.pid");
    if (!pidFile.open(QIODevice::ReadOnly)) return false;
    // Text that is no number gives 0, and the test below needs a pid above 0 because kill() takes
    // 0 and negative values as process groups. EPERM means that the process exists but belongs to
    // another user, as when the server runs as postgres.
    const pid_t pid = pid_t(pidFile.readLine().trimmed().toLong());
    return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM);
}

void LocalServer::start() {
    QDir().mkpath(m_root);
    QDir().mkpath(socketDir());
    QFile::setPermissions(m_root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(socketDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (asServerUser()) {
        // The server's programs run as this user and create the data folder, the log and the
        // socket here, so both folders must be theirs before initdb starts.
        struct passwd *pw = getpwnam(ServerUser);
        if (!pw) throw failure(QObject::tr("User sistem 'postgres' tidak ada: pasang paket postgresql."));
        for (const QString &path : {m_root, socketDir()})
            if (chown(QFile::encodeName(path).constData(), pw->pw_uid, pw->pw_gid) != 0)
                throw failure(QObject::tr("Tidak bisa menyerahkan %1 ke user postgres").arg(path));
    }

    const QString data = m_root + "/data";
    // PG_VERSION marks a cluster as made. A data folder without it is taken as the remains of an
    // interrupted initdb and removed before the next attempt, as initdb refuses a folder that is
    // not empty.
    if (!QFile::exists(data + "/PG_VERSION")) {
        const QString superPw = Roles::generatePassword();
        const QString pwFile = m_root + "/initdb.pw";
        {
            // The block closes the file, and so flushes the password, before initdb reads it.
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
        // The password file is removed on both ways out, so the clear text lasts no longer than
        // the initdb run.
        try {
            QDir(data).removeRecursively();
            run(binary("initdb"), {"-D", data, "-U", SuperUser, "--pwfile=" + pwFile, "--auth=scram-sha-256",
                                   "-E", "UTF8", "--locale=C.UTF-8", "--no-instructions"});
        } catch (...) {
            QFile::remove(pwFile);
            throw;
        }
        QFile::remove(pwFile);
        passwords().setPassword(socketDir(), m_port, SuperUser, superPw);
        // Only a socket in our own folder; the file is the server's, so append as ourselves and
        // let the server read it (root can write the postgres user's file).
        QFile conf(data + "/postgresql.auto.conf");
        if (!conf.open(QIODevice::Append))
            throw failure(QObject::tr("Tidak bisa menulis %1").arg(conf.fileName()));
        // The server reads postgresql.auto.conf after postgresql.conf, so these values win over
        // initdb's defaults. The port still matters without TCP because it is part of the socket's
        // file name, .s.PGSQL.5432 for port 5432.
        QString settings = QStringLiteral("listen_addresses = ''\nunix_socket_directories = '%1'\nport = %2\n"
                                          "unix_socket_permissions = 0700\n")
                               .arg(socketDir(), m_port);
        if (m_forTests)
            settings += "fsync = off\nsynchronous_commit = off\nfull_page_writes = off\nmax_connections = 300\n";
        conf.write(settings.toUtf8());
    }
    if (isRunning()) return;
    // Reached only while the server is down, so that the start below reads the added settings.
    // pg_ctl waits up to 60 seconds itself; the 90 seconds given to run() let it report its own
    // timeout first.
    addJitSettings(data + "/postgresql.auto.conf");
    // A crash can leave a stale lock; pg_ctl start copes with a stale postmaster.pid itself.
    run(binary("pg_ctl"), {"start", "-D", data, "-l", m_root + "/server.log", "-w", "-t", "60"}, 90000);
}

void LocalServer::stop() {
    if (!isRunning()) return;
    run(binary("pg_ctl"), {"stop", "-D", m_root + "/data", "-m", "fast", "-w", "-t", "60"}, 90000);
}

std::unique_ptr<Session> LocalServer::connectAs(const QString &user, const QString &database,
                                                const QString &schema) const {
    auto s = std::make_unique<Session>();
    s->userName = user;
    s->password = password(user);
    s->server = address(database);
    s->setSchema(schema);
    s->connect();
    return s;
}

std::unique_ptr<Session> LocalServer::provision(const QString &database, bool demoData) {
    try {
        // A failure to connect or to check lands in the catch below and leads to the full
        // installation, so an exception here is an ordinary first run.
        auto db = connectAs(SuperUser, database);
        bool warm = Installer::missingMigrations(*db, DemoDivision).isEmpty();
        for (const char *user : {AdminUser, DemoDivision, DemoUser}) warm = warm && !password(user).isEmpty();
        if (demoData)
            for (const char *staff : DemoStaff) warm = warm && !password(staff).isEmpty();
        if (warm) return db;
    } catch (const DbError &) {
        // No such database yet, or a cluster made by an older program: the installer sorts it out.
    }
    Installer installer([this](const QString &db) { return connectAs(SuperUser, db); }, passwords(), socketDir(),
                        m_port);
    // The staff logins are asked for under the same demoData condition as in the warm check above;
    // if the two differed, a start could stay cold for good.
    installer.users = {DemoUser};
    if (demoData)
        for (const char *staff : DemoStaff) installer.users << staff;
    installer.resetMissingPasswords = true;
    installer.install(database, DemoDivision, demoData);
    return connectAs(SuperUser, database);
}

} // namespace kalvora::db
