#pragma once

#include "platform/db/LocalServer.h"
#include "platform/db/Session.h"

#include <gtest/gtest.h>
#include <memory>

namespace kalvora::test {

constexpr const char *TemplateDatabase = "kalvora_template";

// The private server of this test run (started by the testdb_start fixture).
db::LocalServer &server();

// The company server of this run (testdb_tls fixture): a second cluster listening on 127.0.0.1
// with TLS (a throw-away CA) and SCRAM passwords.
db::LocalServer &tlsServer();
// Files of that fixture: "ca.crt" (the server's CA), "other-ca.crt" (a CA that signed nothing of
// it), "client.pgpass" (the administrator's password file, keyed by host "localhost").
QString tlsFile(const QString &name);
// Makes and starts such a cluster in dir (ending in "/"): certificates by openssl, a free port
// kept in dir/port, the superuser's password in dir/client.pgpass under "localhost".
db::LocalServer makeTlsServer(const QString &dir);
// "localhost:<port>:<database>" (or another loopback host name) of the company server.
QString tlsAddress(const QString &database, const QString &host = QStringLiteral("localhost"));

// Each test works in a fresh database copied from the migrated template and dropped afterwards.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Superuser session on the fresh database, search_path "klv, public".
    db::Session &admin() { return *m_admin; }
    QString databaseName() const { return m_database; }
    QString serverAddress() const;
    // A new session as a role of the run (postgres, system, klv, demo) on the fresh database.
    std::unique_ptr<db::Session> connectAs(const QString &user, const QString &schema = "klv") const;
    // Creates a login role with a password for tests that need a user of their own.
    void createUser(const QString &name, const QString &password, const QString &division = "klv");
    // Rights rows for a user of the division: these menu items with the flags ISVIS ISREAD ISADD
    // ISEDIT ISDEL ISUNPOST ISUNPOST2 ISUNPOST3 ISPRINT ISEXPORT ("+" grants); replaces earlier ones.
    void grantRights(const QString &user, const QStringList &menuItems, const QString &flags = "++++++++++");
    // Rows of table (schema-qualified) read so far, sequentially or through an index, by the admin
    // session and by reader. Other sessions report their reads only from time to time, so a test that
    // reads through another session names it here.
    qint64 rowsRead(const QString &table, db::Session *reader = nullptr);
    qint64 rowsRead(const QString &table, db::Session &reader) { return rowsRead(table, &reader); }
    // The same in blocks of the table and its indexes, which also counts index pages scanned in vain.
    qint64 blocksRead(const QString &table, db::Session *reader = nullptr);
    qint64 blocksRead(const QString &table, db::Session &reader) { return blocksRead(table, &reader); }

private:
    QString m_database;
    std::unique_ptr<db::Session> m_admin;
};

} // namespace kalvora::test
