#include "support/TestDb.h"

#include "platform/db/Roles.h"

#include <QCoreApplication>
#include <atomic>

namespace kalvora::test {

db::LocalServer &server() {
    static db::LocalServer s(KALVORA_TEST_ROOT, true);
    return s;
}

void DbTest::SetUp() {
    static std::atomic<int> counter{0};
    m_database = QStringLiteral("t_%1_%2").arg(QCoreApplication::applicationPid()).arg(counter++);
    auto root = server().connectAs(db::LocalServer::SuperUser, "postgres");
    root->exec(QStringLiteral("drop database if exists %1 with (force)").arg(m_database));
    root->exec(QStringLiteral("create database %1 template %2").arg(m_database, TemplateDatabase));
    m_admin = connectAs(db::LocalServer::SuperUser);
}

void DbTest::TearDown() {
    m_admin.reset();
    auto root = server().connectAs(db::LocalServer::SuperUser, "postgres");
    root->exec(QStringLiteral("drop database if exists %1 with (force)").arg(m_database));
}

QString DbTest::serverAddress() const { return server().address(m_database); }

std::unique_ptr<db::Session> DbTest::connectAs(const QString &user, const QString &schema) const {
    auto s = std::make_unique<db::Session>();
    s->userName = user;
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
    server().passwords().setPassword(server().socketDir(), db::LocalServer::Port, db::Roles::roleName(name),
                                     password);
}

} // namespace kalvora::test
