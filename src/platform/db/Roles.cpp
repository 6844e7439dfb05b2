#include "platform/db/Roles.h"

#include <QRandomGenerator>
#include <libpq-fe.h>

namespace kalvora::db::Roles {

namespace {

QString quoted(Session &s, const QString &name) {
    QByteArray n = roleName(name).toUtf8();
    char *q = PQescapeIdentifier(s.handle(), n.constData(), size_t(n.size()));
    if (!q) throw DbError(DbError::Kind::Other, QString::fromUtf8(PQerrorMessage(s.handle())));
    QString out = QString::fromUtf8(q);
    PQfreemem(q);
    return out;
}

QString verifierLiteral(Session &s, const QString &name, const QString &password) {
    QByteArray user = roleName(name).toUtf8(), pw = password.toUtf8();
    char *v = PQencryptPasswordConn(s.handle(), pw.constData(), user.constData(), "scram-sha-256");
    if (!v) throw DbError(DbError::Kind::Other, QString::fromUtf8(PQerrorMessage(s.handle())));
    QByteArray verifier(v);
    PQfreemem(v);
    char *lit = PQescapeLiteral(s.handle(), verifier.constData(), size_t(verifier.size()));
    QString out = QString::fromUtf8(lit);
    PQfreemem(lit);
    return out;
}

} // namespace

QString roleName(const QString &name) {
    if (!Session::isPlainIdentifier(name))
        throw DbError(DbError::Kind::Other, QObject::tr("Nama user tidak sah: %1").arg(name));
    return name.toLower();
}

bool exists(Session &s, const QString &name) {
    return s.exec("select 1 from pg_roles where rolname = $1", {roleName(name)}).rows() > 0;
}

void createLogin(Session &s, const QString &name, const QString &password, const QString &options) {
    s.exec(QStringLiteral("create role %1 login password %2 %3")
               .arg(quoted(s, name), verifierLiteral(s, name, password), options));
}

void setPassword(Session &s, const QString &name, const QString &password) {
    s.exec(QStringLiteral("alter role %1 password %2").arg(quoted(s, name), verifierLiteral(s, name, password)));
}

void drop(Session &s, const QString &name) {
    QString q = quoted(s, name);
    s.exec(QStringLiteral("drop owned by %1").arg(q));
    s.exec(QStringLiteral("drop role %1").arg(q));
}

QString divisionGroup(const QString &division) { return roleName(division) + "_user"; }

void grantDivision(Session &s, const QString &user, const QString &division) {
    s.exec(QStringLiteral("grant %1 to %2").arg(quoted(s, divisionGroup(division)), quoted(s, user)));
}

QString generatePassword() {
    static const char alphabet[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString pw;
    for (int i = 0; i < 24; ++i)
        pw += QChar(alphabet[QRandomGenerator::system()->bounded(int(sizeof(alphabet) - 1))]);
    return pw;
}

} // namespace kalvora::db::Roles
