/*
 * Brings a server's database up to the scripts this program carries, and tells how far the two
 * differ. install() first works in the "postgres" database, where it creates the target database
 * and the logins, then opens the target, has Migrator apply the global and division scripts, and
 * grants rights last. Passwords pass from ensureLogin() to install() through m_passwords, keyed by
 * host, port and role. A database or login that exists is not created again, so the run can be
 * repeated. The version functions only read, comparing script names from programScripts() with
 * those from recordedScripts().
 */
#include "platform/db/Installer.h"

#include "platform/db/Migrator.h"
#include "platform/db/Roles.h"

#include <QFileInfo>
#include <QSet>

namespace kalvora::db {

namespace {

// "global/0002_functions.sql" and the like, as Migrator records them.
QStringList programScripts(bool withDivision) {
    QStringList out;
    for (const QString &kind : withDivision ? QStringList{"global", "division"} : QStringList{"global"})
        for (const QString &path : Migrator::scripts(kind)) out << kind + '/' + QFileInfo(path).fileName();
    return out;
}

// "global/0002_functions.sql" gives 2; a name without a leading number gives 0.
int scriptNumber(const QString &name) { return QFileInfo(name).fileName().section('_', 0, 0).toInt(); }

// Takes the highest number of each kind, so the order of the names does not matter and gaps do not
// show. An empty list gives "0.0".
QString version(const QStringList &names) {
    int global = 0, division = 0;
    for (const QString &n : names) {
        if (n.startsWith("global/")) global = std::max(global, scriptNumber(n));
        if (n.startsWith("division/")) division = std::max(division, scriptNumber(n));
    }
    return QStringLiteral("%1.%2").arg(global).arg(division);
}

// The scripts recorded in the database for the whole database and the division (under the name of
// its schema's owner), demo data aside.
QStringList recordedScripts(Session &s, const QString &division) {
    // A database not yet migrated has no such table, and selecting from it would raise an error;
    // it counts as having no scripts.
    if (s.exec("select to_regclass('public.kalvora_migrations') is null").text(0, 0) == "t") return {};
    const QString schema = division.isEmpty() ? QString() : Roles::roleName(division);
    // When no schema matches, the subquery is NULL and its comparison selects nothing, which
    // leaves only the rows of global scope.
    Result r = s.exec("select script from public.kalvora_migrations where script not like 'demo/%' and (scope = 'global'"
                      " or scope = (select pg_get_userbyid(nspowner) from pg_namespace where nspname = $1))"
                      " order by script",
                      {schema});
    QStringList out;
    for (int i = 0; i < r.rows(); ++i) out << r.text(i, 0);
    return out;
}

// A division that is no schema is the login's to report, not a version question.
bool hasSchema(Session &s, const QString &division) {
    return s.exec("select 1 from pg_namespace where nspname = $1", {Roles::roleName(division)}).rows() > 0;
}

} // namespace

QString InstallReport::text() const {
    QStringList lines;
    if (!changed()) {
        lines << QObject::tr("Tidak ada yang berubah: database %1 sudah lengkap (versi %2).")
                     .arg(database, Installer::programVersion());
    } else {
        if (databaseCreated) lines << QObject::tr("Database %1 dibuat.").arg(database);
        for (const QString &c : created) lines << QObject::tr("Dibuat: %1.").arg(c);
        for (const QString &k : kept) lines << QObject::tr("Sudah ada, password tidak diubah: %1.").arg(k);
        if (!migrations.isEmpty()) {
            lines << QObject::tr("%1 migrasi dipasang (versi %2):").arg(migrations.size()).arg(Installer::programVersion());
            for (const QString &m : migrations) lines << "  " + m;
        }
        lines << QObject::tr("Langkah berikut: login sebagai system (divisi SYS) dan buat user di \"Daftar Menu & User\"; "
                             "lalu arahkan setiap klien ke server ini.");
    }
    // Advice is added whether or not the run changed anything; kept logins are listed only when it
    // did.
    if (!advice.isEmpty())
        lines << QObject::tr("Saran: atur di postgresql.conf server ini lalu reload, agar daftar tidak menunggu "
                             "kompilasi JIT: %1.")
                     .arg(advice.join(", "));
    return lines.join('\n');
}

Installer::Installer(Connector connect, PassFile passwords, QString host, QString port)
    : m_connect(std::move(connect)), m_passwords(std::move(passwords)), m_host(std::move(host)),
      m_port(std::move(port)) {}

// Brings the login on the server and its entry in the password file together. An existing login
// without an entry is only reported, unless resetMissingPasswords allows a new password. Returns
// true when an entry was written.
bool Installer::ensureLogin(Session &s, const QString &user, const QString &options, InstallReport &report) {
    const QString role = Roles::roleName(user);
    QString pw = m_passwords.password(m_host, m_port, role);
    if (Roles::exists(s, role)) {
        // A warm start: the login and its stored password agree already.
        if (!pw.isEmpty()) return false;
        if (!resetMissingPasswords) {
            report.kept << "user " + role;
            return false;
        }
        pw = Roles::generatePassword();
        Roles::setPassword(s, role, pw);
    } else {
        // A password already in the file is reused for a login the server lacks; one is generated
        // only when there is none.
        if (pw.isEmpty()) pw = Roles::generatePassword();
        Roles::createLogin(s, role, pw, options);
        report.created << "user " + role;
    }
    // Stored only after the server has taken the password, so an exception from the role call
    // leaves the file as it was.
    m_passwords.setPassword(m_host, m_port, role, pw);
    return true;
}

InstallReport Installer::install(const QString &database, const QString &division, bool demo) {
    // The name goes unquoted into "create database" and "grant" below, which accept no bound
    // parameters, so it has to be checked before any session opens.
    if (!Session::isPlainIdentifier(database))
        throw DbError(DbError::Kind::Other, QObject::tr("Nama database tidak sah: %1").arg(database));
    const QString owner = Roles::roleName(division);
    InstallReport report;
    report.database = database;
    {
        // The target may not exist yet, so this session uses the "postgres" database. Logins
        // belong to the whole server and can be made from here; the block closes the session
        // before the target is opened.
        auto admin = m_connect("postgres");
        if (admin->exec("select 1 from pg_database where datname = $1", {database}).rows() == 0) {
            admin->exec(QStringLiteral("create database %1").arg(database));
            report.databaseCreated = true;
        }
        ensureLogin(*admin, "system", {}, report);
        ensureLogin(*admin, owner, {}, report);
        for (const QString &u : users) ensureLogin(*admin, u, {}, report);
    }

    auto db = m_connect(database);
    const QString group = Roles::divisionGroup(division);
    // Group and schema are looked up before the migrator runs, so that the report tells what this
    // run found absent.
    if (!Roles::exists(*db, group)) report.created << "grup " + group;
    if (!hasSchema(*db, division))
        report.created << QObject::tr("divisi %1").arg(division.toUpper());
    Migrator m(*db);
    m.applyGlobal();
    // The owner's password is read back from the file, so ensureLogin() must have run for the
    // owner first. For a kept login without an entry it is empty.
    m.applyDivision(division, m_passwords.password(m_host, m_port, owner), demo);
    report.migrations = m.applied();
    // The server's JIT thresholds, where they are lower than this client's statements earn.
    if (db->exec("select current_setting('jit')").text(0, 0) == "on")
        for (const Setting &js : JitSettings)
            if (db->exec("select current_setting($1)::numeric < $2::numeric", {QString(js.name), QString::number(js.value)})
                    .text(0, 0) == "t")
                report.advice << QStringLiteral("%1 = %2").arg(js.name).arg(js.value);
    // Done on each run for every name in users, so a login that existed before is made a member
    // too.
    for (const QString &u : users) Roles::grantDivision(*db, u, division);
    // The administrator manages users and roles through the server's administration functions (the
    // migrations make him an administrator); he is no user of a division. Every administrator, one
    // made since the last run too, gets what administrators read with. Restore creates schemas.
    db->exec("select kalvora_admin.fsiapkan_administrator()");
    db->exec(QStringLiteral("grant create on database %1 to system with grant option").arg(database));
    return report;
}

QString Installer::programVersion() { return version(programScripts(true)); }

QString Installer::databaseVersion(Session &s, const QString &division) {
    return version(recordedScripts(s, division));
}

// Keeps the order of programScripts(). A division that has no schema yet has no records of its
// own, so its scripts are listed as missing.
QStringList Installer::missingMigrations(Session &s, const QString &division) {
    const QStringList recorded = recordedScripts(s, division);
    const QSet<QString> have(recorded.begin(), recorded.end());
    QStringList out;
    for (const QString &name : programScripts(!division.isEmpty()))
        if (!have.contains(name)) out << name;
    return out;
}

// Compares the sets of names, not the version numbers, so a gap below the newest script is noticed
// as well. With scripts 1 and 2 recorded and 1 to 3 in the program, the database is older. If each
// side has a script the other lacks, the message asks for the database upgrade.
QString Installer::versionMismatch(Session &s, const QString &division) {
    const QStringList recorded = recordedScripts(s, division);
    // Without a schema for the division, its scripts are left out of the comparison, so only the
    // global ones can cause a mismatch.
    const QStringList program = programScripts(!division.isEmpty() && hasSchema(s, division));
    const QSet<QString> have(recorded.begin(), recorded.end()), known(program.begin(), program.end());
    const bool dbOlder = !have.contains(known), dbNewer = !known.contains(have);
    if (!dbOlder && !dbNewer) return {};
    return QObject::tr("Database versi %1, program versi %2: hubungi administrator (%3).")
        .arg(version(recorded), programVersion(),
             dbOlder ? QObject::tr("database perlu di-upgrade dengan kalvora --install-server")
                     : QObject::tr("program ini lebih lama dari database, pasang program yang baru"));
}

} // namespace kalvora::db
