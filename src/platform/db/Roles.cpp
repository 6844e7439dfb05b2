/*
 * Manages login roles and division groups by two routes over the caller's Session. The set-up
 * functions build role statements as text, with names passed through quoted and passwords through
 * verifierLiteral; the later ones call functions in kalvora_admin with bound parameters. Both
 * routes check and fold names in roleName and hash passwords in verifier before the statement is
 * executed, and failures reach the caller as DbError.
 */
#include "platform/db/Roles.h"

#include <QRandomGenerator>
#include <libpq-fe.h>

namespace kalvora::db::Roles {

namespace {

// Role statements take no bound parameters, so the name goes into the text as a quoted identifier.
// Quoting preserves case, which is why the name is folded first: Gudang becomes "gudang". libpq
// allocates the result, so it is copied and then freed.
QString quoted(Session &s, const QString &name) {
    QByteArray n = roleName(name).toUtf8();
    char *q = PQescapeIdentifier(s.handle(), n.constData(), size_t(n.size()));
    if (!q) throw DbError(DbError::Kind::Other, QString::fromUtf8(PQerrorMessage(s.handle())));
    QString out = QString::fromUtf8(q);
    PQfreemem(q);
    return out;
}

QByteArray verifier(Session &s, const QString &name, const QString &password) {
    QByteArray user = roleName(name).toUtf8(), pw = password.toUtf8();
    char *v = PQencryptPasswordConn(s.handle(), pw.constData(), user.constData(), "scram-sha-256");
    if (!v) throw DbError(DbError::Kind::Other, QString::fromUtf8(PQerrorMessage(s.handle())));
    QByteArray out(v);
    PQfreemem(v);
    return out;
}

QString verifierLiteral(Session &s, const QString &name, const QString &password) {
    const QByteArray v = verifier(s, name, password);
    char *lit = PQescapeLiteral(s.handle(), v.constData(), size_t(v.size()));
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

// Objects and grants in the current database go first, because the server refuses to drop a role
// that still has any. Outside a transaction each statement commits by itself, so if the second
// fails the role remains, stripped.
void drop(Session &s, const QString &name) {
    QString q = quoted(s, name);
    s.exec(QStringLiteral("drop owned by %1").arg(q));
    s.exec(QStringLiteral("drop role %1").arg(q));
}

// The suffix takes 5 of the 63 characters a plain identifier may have, so grantDivision, which
// checks the whole group name again, throws for a division name longer than 58.
QString divisionGroup(const QString &division) { return roleName(division) + "_user"; }

void grantDivision(Session &s, const QString &user, const QString &division) {
    s.exec(QStringLiteral("grant %1 to %2").arg(quoted(s, divisionGroup(division)), quoted(s, user)));
}

QString generatePassword() {
    // Leaves out l, I, O, 0 and 1, which are easily confused when read. sizeof counts the
    // terminating null, hence the minus 1: the index runs from 0 to 56.
    static const char alphabet[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString pw;
    for (int i = 0; i < 24; ++i)
        pw += QChar(alphabet[QRandomGenerator::system()->bounded(int(sizeof(alphabet) - 1))]);
    return pw;
}

void createUser(Session &s, const QString &name, const QString &password, const QString &division) {
    s.exec("select kalvora_admin.fbuat_user($1, $2, $3)",
           {roleName(name), QString::fromUtf8(verifier(s, name, password)), roleName(division)});
}

void changePassword(Session &s, const QString &name, const QString &password) {
    s.exec("select kalvora_admin.fganti_password($1, $2)",
           {roleName(name), QString::fromUtf8(verifier(s, name, password))});
}

void lockUser(Session &s, const QString &name, bool locked) {
    s.exec("select kalvora_admin.fkunci_user($1, $2)", {roleName(name), locked});
}

void dropUser(Session &s, const QString &name) { s.exec("select kalvora_admin.fhapus_user($1)", {roleName(name)}); }

void createDivision(Session &s, const QString &division, const QString &ownerPassword, bool replace) {
    s.exec("select kalvora_admin.fbuat_divisi($1, $2, $3)",
           {roleName(division), QString::fromUtf8(verifier(s, division, ownerPassword)), replace});
}

void dropDivision(Session &s, const QString &division) {
    s.exec("select kalvora_admin.fhapus_divisi($1)", {roleName(division)});
}

} // namespace kalvora::db::Roles
