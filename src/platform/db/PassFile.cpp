/*
 * Looks up and replaces passwords in a colon-separated file of host, port, database, user and
 * password. Both ways split lines with fields(), which undoes the escaping that escape() applies
 * on writing. A change rewrites the whole file under a lock.
 */
#include "platform/db/PassFile.h"

#include "platform/db/DbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStringList>

namespace kalvora::db {

namespace {

// Backslashes go first, or those added for the colons would be doubled as well: a:b\c becomes
// a\:b\\c.
QString escape(QString v) { return v.replace('\\', "\\\\").replace(':', "\\:"); }

// Splits one line on unescaped colons.
QStringList fields(const QString &line) {
    QStringList out;
    QString cur;
    for (int i = 0; i < line.size(); ++i) {
        // A backslash takes the next character as it is; one at the very end of the line has
        // nothing to escape and is kept.
        if (line[i] == '\\' && i + 1 < line.size()) {
            cur += line[++i];
        } else if (line[i] == ':') {
            out << cur;
            cur.clear();
        } else {
            cur += line[i];
        }
    }
    out << cur;
    return out;
}

} // namespace

PassFile::PassFile(QString path) : m_path(std::move(path)) {}

QString PassFile::password(const QString &host, const QString &port, const QString &user) const {
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    for (const QString &line : QString::fromUtf8(f.readAll()).split('\n')) {
        QStringList p = fields(line);
        // The database field is not compared, and the first matching line wins. No file and no
        // entry both give an empty string.
        if (p.size() == 5 && p[0] == host && p[1] == port && p[3] == user) return p[4];
    }
    return {};
}

void PassFile::setPassword(const QString &host, const QString &port, const QString &user,
                           const QString &password) {
    // Two programs setting passwords at once would each write back what they read, and the later
    // one would drop the other's entry: the read and the write hold the file's lock together.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QLockFile lock(m_path + ".lock");
    if (!lock.lock())
        throw DbError(DbError::Kind::Other, QObject::tr("Tidak bisa mengunci %1").arg(m_path));
    QStringList lines;
    QFile in(m_path);
    if (in.open(QIODevice::ReadOnly)) {
        for (const QString &line : QString::fromUtf8(in.readAll()).split('\n')) {
            QStringList p = fields(line);
            // Dropping the old entry here and adding the new one at the end leaves one line for
            // each host, port and user.
            if (line.isEmpty() || (p.size() == 5 && p[0] == host && p[1] == port && p[3] == user)) continue;
            lines << line;
        }
    }
    lines << QStringList{escape(host), escape(port), "*", escape(user), escape(password)}.join(':');
    // QSaveFile writes a temporary file and renames it on commit, so readers see the old or the
    // new file. The permissions are narrowed before the passwords are written.
    QSaveFile out(m_path);
    if (!out.open(QIODevice::WriteOnly))
        throw DbError(DbError::Kind::Other, QObject::tr("Tidak bisa menulis %1").arg(m_path));
    out.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    out.write((lines.join('\n') + '\n').toUtf8());
    if (!out.commit()) throw DbError(DbError::Kind::Other, QObject::tr("Tidak bisa menulis %1").arg(m_path));
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace kalvora::db
