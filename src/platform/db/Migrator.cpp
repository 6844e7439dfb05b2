#include "platform/db/Migrator.h"

#include "platform/db/Roles.h"

#include <QDir>
#include <QFile>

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

int Migrator::apply(const QString &kind, const QString &scope, const QString &prelude) {
    int applied = 0;
    for (const QString &path : scripts(kind)) {
        QString name = kind + '/' + QFileInfo(path).fileName();
        if (m_s.exec("select 1 from public.kalvora_migrations where scope = $1 and script = $2", {scope, name})
                .rows())
            continue;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw DbError(DbError::Kind::Other, QObject::tr("Script %1 tidak bisa dibaca").arg(path));
        QString body = QString::fromUtf8(f.readAll());
        m_s.exec("begin");
        try {
            if (!prelude.isEmpty()) m_s.execScript(prelude);
            m_s.execScript(body);
            m_s.execScript("reset role; reset search_path;");
            m_s.exec("insert into public.kalvora_migrations (scope, script) values ($1, $2)", {scope, name});
            m_s.exec("commit");
        } catch (const DbError &e) {
            if (m_s.isConnected()) m_s.exec("rollback");
            throw DbError(e.kind(), QStringLiteral("%1: %2").arg(name, e.message()), e.sqlState(), e.detail(),
                          e.hint());
        }
        ++applied;
        m_applied << name;
    }
    return applied;
}

int Migrator::applyGlobal() {
    if (scripts("global").isEmpty() || scripts("division").isEmpty())
        throw DbError(DbError::Kind::Other, QObject::tr("Script database tidak ditemukan di dalam program."));
    return apply("global", "global", {});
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
    const QString prelude = QStringLiteral("set role %1; set search_path to %1, public;").arg(owner);
    int n = apply("division", owner, prelude);
    if (demo) n += apply("demo", owner, prelude);
    return n;
}

} // namespace kalvora::db
