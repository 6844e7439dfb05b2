/*
 * Provides the PostgreSQL clusters and the per-test databases that the database tests run on.
 * server() and tlsServer() each hand out one object per process; makeTlsServer builds the TLS
 * cluster on disk, and tlsServer() finds it again through the port file left there. DbTest::SetUp
 * copies the template into a database of its own and opens the superuser session that the helpers
 * reach through admin(). TearDown closes that session and drops the database, while roles made by
 * createUser belong to the cluster and outlive it.
 */
#include "support/TestDb.h"

#include "platform/db/Roles.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTcpServer>
#include <pwd.h>
#include <unistd.h>
#include <QFile>
#include <atomic>

namespace kalvora::test {

db::LocalServer &server() {
    // Built on the first call and shared by all later callers in the process.
    static db::LocalServer s(KALVORA_TEST_ROOT, true);
    return s;
}

namespace {

void openssl(const QStringList &args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start("openssl", args);
    // A program that cannot start or runs past 60 seconds fails the first test, a crash the second
    // and an error code the third. Merged channels put openssl's own error output into the
    // exception text.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw db::DbError(db::DbError::Kind::Other, "openssl " + args.join(' ') + ": " + QString::fromLocal8Bit(p.readAll()));
}

void writeFile(const QString &path, const QByteArray &text) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw db::DbError(db::DbError::Kind::Other, "cannot write " + path);
    f.write(text);
}

// A session's reads reach the server's statistics at its next statement after this.
void reportReads(db::Session &admin, db::Session *reader) {
    // PostgreSQL holds a session's counts back for a while, so a figure taken right after a read
    // could miss it. A null reader means that only the admin session's reads matter.
    if (reader) reader->exec("select pg_stat_force_next_flush()");
    admin.exec("select pg_stat_force_next_flush()");
}

// The server reads its key only when the server's own user owns it with mode 0600.
void giveToServer(const QString &path) {
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    // PostgreSQL refuses to run as root, so only a root run has to hand the file to the postgres
    // user. Otherwise it stays with the current user and the mode is enough.
    if (geteuid() != 0) return;
    struct passwd *pw = getpwnam("postgres");
    if (!pw || chown(QFile::encodeName(path).constData(), pw->pw_uid, pw->pw_gid) != 0)
        throw db::DbError(db::DbError::Kind::Other, "cannot hand " + path + " to postgres");
}

} // namespace

db::LocalServer makeTlsServer(const QString &dir) {
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    QTcpServer probe;
    // Port 0 lets the system pick a free port. The probe is closed again so that the cluster can
    // bind that port itself.
    if (!probe.listen(QHostAddress::LocalHost, 0)) throw db::DbError(db::DbError::Kind::Other, "no free port");
    const QString port = QString::number(probe.serverPort());
    probe.close();
    writeFile(dir + "port", port.toUtf8());

    const QString cert = dir + "cert/";
    QDir().mkpath(cert);
    // -nodes leaves the keys without a passphrase, so neither openssl nor the starting server
    // stops to ask for one.
    const QStringList newKey{"req", "-newkey", "rsa:2048", "-nodes"};
    openssl(newKey + QStringList{"-x509", "-days", "2", "-keyout", cert + "ca.key", "-out", dir + "ca.crt", "-subj", "/CN=Kalvora Test CA"});
    openssl(newKey + QStringList{"-x509", "-days", "2", "-keyout", cert + "other-ca.key", "-out", dir + "other-ca.crt", "-subj",
                                 "/CN=Kalvora Other CA"});
    openssl(newKey + QStringList{"-keyout", cert + "server.key", "-out", cert + "server.csr", "-subj", "/CN=localhost"});
    // Signing a request does not carry over extensions by default, so the host name is supplied in
    // a file. The certificate names localhost only; a client that checks the host fails with
    // 127.0.0.1.
    writeFile(cert + "san.cnf", "subjectAltName=DNS:localhost\n");
    openssl({"x509", "-req", "-in", cert + "server.csr", "-CA", dir + "ca.crt", "-CAkey", cert + "ca.key",
             "-CAcreateserial", "-out", cert + "server.crt", "-days", "2", "-extfile", cert + "san.cnf"});

    db::LocalServer server(dir + "cluster", true, port);
    server.start();
    const QString data = server.root() + "/data/";
    for (const char *name : {"server.crt", "server.key"}) {
        // QFile::copy does not overwrite, so an existing file of that name has to go first.
        QFile::remove(data + name);
        QFile::copy(cert + name, data + name);
        giveToServer(data + name);
    }
    writeFile(data + "pg_hba.conf", "local all all scram-sha-256\nhostssl all all 127.0.0.1/32 scram-sha-256\n");
    {
        // alter system needs a running server, hence the start before this. The block ends the
        // session before the server is stopped.
        auto s = server.connectAs(db::LocalServer::SuperUser, "postgres");
        s->exec("alter system set listen_addresses = '127.0.0.1'");
        s->exec("alter system set ssl = on");
        s->exec("alter system set password_encryption = 'scram-sha-256'");
    }
    // A changed listen_addresses takes effect only at a restart; a reload would not open the port.
    server.stop();
    server.start();
    // The administrator's own password file: the superuser's password, under the name the
    // certificate carries.
    db::PassFile(dir + "client.pgpass")
        .setPassword("localhost", port, db::LocalServer::SuperUser, server.password(db::LocalServer::SuperUser));
    return server;
}

QString tlsFile(const QString &name) { return QStringLiteral(KALVORA_TEST_ROOT "-tls/") + name; }

db::LocalServer &tlsServer() {
    // The fixture picks a free port and leaves it next to the cluster.
    static db::LocalServer s = [] {
        QFile f(tlsFile("port"));
        // A port file that cannot be opened gives an empty port here, not an exception.
        const QString port = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
        return db::LocalServer(KALVORA_TEST_ROOT "-tls/cluster", true, port);
    }();
    return s;
}

// With port 54321 and database t_4711_0 the default host gives "localhost:54321:t_4711_0".
QString tlsAddress(const QString &database, const QString &host) {
    return host + ':' + tlsServer().port() + ':' + database;
}

void DbTest::SetUp() {
    static std::atomic<int> counter{0};
    // The process number keeps test programs that run side by side apart, and the counter
    // separates the tests within one: process 4711 starts with t_4711_0, then t_4711_1.
    m_database = QStringLiteral("t_%1_%2").arg(QCoreApplication::applicationPid()).arg(counter++);
    auto root = server().connectAs(db::LocalServer::SuperUser, "postgres");
    // A process number can come round again, so a leftover of the same name is dropped first. The
    // work is done from the postgres database because a session cannot drop the one it is
    // connected to.
    root->exec(QStringLiteral("drop database if exists %1 with (force)").arg(m_database));
    root->exec(QStringLiteral("create database %1 template %2").arg(m_database, TemplateDatabase));
    m_admin = connectAs(db::LocalServer::SuperUser);
}

void DbTest::TearDown() {
    // The admin session is closed first; force then ends any other session a test left open, which
    // would otherwise block the drop.
    m_admin.reset();
    auto root = server().connectAs(db::LocalServer::SuperUser, "postgres");
    root->exec(QStringLiteral("drop database if exists %1 with (force)").arg(m_database));
}

QString DbTest::serverAddress() const { return server().address(m_database); }

std::unique_ptr<db::Session> DbTest::connectAs(const QString &user, const QString &schema) const {
    auto s = std::make_unique<db::Session>();
    s->userName = user;
    // The password is looked up by user name, so the role must be known to server() before this
    // call.
    s->password = server().password(user);
    s->server = serverAddress();
    s->setSchema(schema);
    s->connect();
    return s;
}

void DbTest::createUser(const QString &name, const QString &password, const QString &division) {
    // Roles belong to the whole cluster; a leftover from an earlier test of the run is replaced.
    if (db::Roles::exists(admin(), name)) db::Roles::drop(admin(), name);
    db::Roles::createLogin(admin(), name, password);
    db::Roles::grantDivision(admin(), name, division);
    // The password is also recorded with the server object, under the role name that Roles derives
    // from name.
    server().passwords().setPassword(server().socketDir(), db::LocalServer::Port, db::Roles::roleName(name),
                                     password);
}

void DbTest::grantRights(const QString &user, const QStringList &menuItems, const QString &flags) {
    // Each user gets a menu type of its own, such as T_DEMO for demo, so rights granted to one do
    // not reach another.
    const QString type = "T_" + user.toUpper();
    admin().exec("insert into klv.daftar_tipe_menu (tipe_menu) values ($1) on conflict do nothing", {type});
    admin().exec("insert into klv.daftar_user (nama_user, tipe_menu) values ($1, $2)"
                 " on conflict (nama_user) do update set tipe_menu = excluded.tipe_menu",
                 {user, type});
    for (const QString &item : menuItems) {
        QVariantList params{type, item};
        // flags is read by position and must hold at least ten characters; "++--------" grants
        // only isvis and isread. They become parameters $3 to $12, after the type and the item.
        // Items not listed keep the rights they had.
        for (int i = 0; i < 10; ++i) params << QString(flags[i]);
        admin().exec("insert into klv.daftar_tipe_menu_detail (tipe_menu, nama_menu, isvis, isread, isadd, isedit,"
                     " isdel, isunpost, isunpost2, isunpost3, isprint, isexport)"
                     " values ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12)"
                     " on conflict (tipe_menu, nama_menu) do update set isvis = excluded.isvis,"
                     " isread = excluded.isread, isadd = excluded.isadd, isedit = excluded.isedit,"
                     " isdel = excluded.isdel, isunpost = excluded.isunpost, isunpost2 = excluded.isunpost2,"
                     " isunpost3 = excluded.isunpost3, isprint = excluded.isprint, isexport = excluded.isexport",
                     params);
    }
}

// The figure is a running total, so a test compares the values before and after the work it
// measures. idx_tup_fetch is null for a table without indexes, which coalesce turns into 0.
qint64 DbTest::rowsRead(const QString &table, db::Session *reader) {
    reportReads(admin(), reader);
    return admin()
        .exec("select seq_tup_read + coalesce(idx_tup_fetch, 0) from pg_stat_all_tables where relid = $1::regclass",
              {table})
        .text(0, 0)
        .toLongLong();
}

qint64 DbTest::blocksRead(const QString &table, db::Session *reader) {
    reportReads(admin(), reader);
    // Hits and reads are added together, so the result does not depend on which blocks were
    // already in the server's cache.
    return admin()
        .exec("select heap_blks_hit + heap_blks_read + coalesce(idx_blks_hit, 0) + coalesce(idx_blks_read, 0)"
              " from pg_statio_all_tables where relid = $1::regclass",
              {table})
        .text(0, 0)
        .toLongLong();
}

} // namespace kalvora::test
