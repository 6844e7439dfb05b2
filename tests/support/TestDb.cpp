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

void DbTest::grantRights(const QString &user, const QStringList &menuItems, const QString &flags) {
    const QString type = "T_" + user.toUpper();
    admin().exec("insert into klv.daftar_tipe_menu (tipe_menu) values ($1) on conflict do nothing", {type});
    admin().exec("insert into klv.daftar_user (nama_user, tipe_menu) values ($1, $2)"
                 " on conflict (nama_user) do update set tipe_menu = excluded.tipe_menu",
                 {user, type});
    for (const QString &item : menuItems) {
        QVariantList params{type, item};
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

} // namespace kalvora::test
