#include "platform/db/Migrator.h"

#include "platform/db/Roles.h"

#include <QDir>
#include <QFile>
#include <QThread>

// The scripts are a resource of this static library; nothing else refers to them, so the
// linker would drop them without an explicit initialisation.
static void initScripts() { Q_INIT_RESOURCE(kalvora_db); }

namespace kalvora::db {

Migrator::Migrator(Session &superuser) : m_s(superuser) {
    m_s.exec("create table if not exists public.kalvora_migrations ("
             " scope varchar(63) not null, script varchar(200) not null,"
             " applied_at timestamp(0) not null default localtimestamp(0),"
             " primary key (scope, script))");
    // Every login compares it with the program's scripts before working.
    m_s.exec("grant select on public.kalvora_migrations to public");
}

QStringList Migrator::scripts(const QString &kind) {
    static const bool loaded = (initScripts(), true);
    Q_UNUSED(loaded);
    QDir dir(":/db/" + kind);
    QStringList names = dir.entryList({"*.sql"}, QDir::Files, QDir::Name);
    for (QString &n : names) n = dir.filePath(n);
    return names;
}

int Migrator::apply(Session &s, const QString &kind, const QString &scope, const QString &prelude) {
    int applied = 0;
    for (const QString &path : scripts(kind)) {
        QString name = kind + '/' + QFileInfo(path).fileName();
        if (s.exec("select 1 from public.kalvora_migrations where scope = $1 and script = $2", {scope, name}).rows())
            continue;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw DbError(DbError::Kind::Other, QObject::tr("Script %1 tidak bisa dibaca").arg(path));
        const QString body = QString::fromUtf8(f.readAll());
        // Roles and their grants belong to the whole cluster, so a division being installed may meet
        // another one's installation there; the server then rolls one script back, and that script
        // simply runs again.
        for (int attempt = 1;; ++attempt) {
            s.exec("begin");
            try {
                if (!prelude.isEmpty()) s.execScript(prelude);
                s.execScript(body);
                s.execScript("reset role; reset search_path;");
                s.exec("insert into public.kalvora_migrations (scope, script) values ($1, $2)", {scope, name});
                s.exec("commit");
                break;
            } catch (const DbError &e) {
                if (s.isConnected()) s.exec("rollback");
                const bool transient = e.sqlState() == "40P01" || e.sqlState() == "40001";
                if (transient && attempt < 5 && s.isConnected()) {
                    QThread::msleep(100 * attempt);
                    continue;
                }
                QString message = QStringLiteral("%1: %2").arg(name, e.message());
                if (!e.detail().isEmpty()) message += " (" + e.detail() + ')';
                throw DbError(e.kind(), message, e.sqlState(), e.detail(), e.hint());
            }
        }
        ++applied;
        m_applied << name;
    }
    return applied;
}

int Migrator::applyGlobal() {
    if (scripts("global").isEmpty() || scripts("division").isEmpty())
        throw DbError(DbError::Kind::Other, QObject::tr("Script database tidak ditemukan di dalam program."));
    return apply(m_s, "global", "global", {});
}

int Migrator::applyDivision(const QString &division, const QString &ownerPassword, bool demo) {
    const QString owner = Roles::roleName(division);
    const QString group = Roles::divisionGroup(division);
    // Names were validated by roleName, so they can stand in the statements as they are.
    if (!Roles::exists(m_s, owner)) Roles::createLogin(m_s, owner, ownerPassword);
    // The group, the posting role and the registration come from the server's own division set-up.
    m_s.exec("select kalvora_admin.fsiapkan_divisi($1)", {owner});
    // Names were validated by roleName, so they can stand in the statements as they are. Sequences
    // give users nextval, never setval; functions are the group's, not everyone's.
    m_s.execScript(QStringLiteral(
        "create schema if not exists %1 authorization %1;"
        "alter schema %1 owner to %1;"
        "grant usage on schema %1 to %2;"
        "alter default privileges for role %1 in schema %1"
        " grant select, insert, update, delete on tables to %2;"
        "alter default privileges for role %1 in schema %1 grant usage, select on sequences to %2;"
        "alter default privileges for role %1 in schema %1 grant execute on functions to %2;"
        "alter default privileges for role %1 revoke execute on functions from public;")
                       .arg(owner, group));
    // The scripts run over a login of their own that holds the owner's rights and nothing more: in
    // the superuser's session, a function the owner had replaced could return to the superuser with
    // reset role. The login lives for this run only, with a password nobody else learns, and may
    // record only its own division's scripts.
    const QString runner = "kalvora_migrasi_" + Roles::generatePassword().toLower().left(12);
    const QString password = Roles::generatePassword();
    Roles::createLogin(m_s, runner, password);
    struct Dropped {
        Session &su;
        QString role;
        ~Dropped() {
            try {
                Roles::drop(su, role);
            } catch (const DbError &) {
                // A connection lost on the way leaves a login without rights of its own or a known password.
            }
        }
    } dropped{m_s, runner};
    m_s.exec(QStringLiteral("grant %1 to %2").arg(owner, runner));
    m_s.exec(QStringLiteral("grant insert on public.kalvora_migrations to %1").arg(runner));
    int n = 0;
    {
        Session s;
        s.userName = runner;
        s.password = password;
        s.server = m_s.server;
        s.sslRootCert = m_s.sslRootCert;
        s.connect();
        // Temporary objects last: no temporary table stands in for a division's or a catalog's.
        const QString prelude = QStringLiteral("set role %1; set search_path to %1, public, pg_temp;").arg(owner);
        n = apply(s, "division", owner, prelude);
        if (demo) n += apply(s, "demo", owner, prelude);
        // The division's rules once more, over whatever the scripts of this run created or granted.
        s.execScript(prelude + "select fhak_akhir();");
    }
    return n;
}

} // namespace kalvora::db
