#pragma once

#include <QString>

namespace kalvora::db {

// A libpq password file (mode 0600): the standard place for the generated passwords of the
// private server, so that no password sits in the general settings file or in code.
class PassFile {
public:
    explicit PassFile(QString path);

    QString path() const { return m_path; }
    QString password(const QString &host, const QString &port, const QString &user) const;
    void setPassword(const QString &host, const QString &port, const QString &user, const QString &password);

private:
    QString m_path;
};

} // namespace kalvora::db
