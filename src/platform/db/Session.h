#pragma once

#include "platform/db/DbError.h"
#include "platform/db/Param.h"
#include "platform/db/Result.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>

struct pg_conn;

namespace kalvora::db {

// Where a server is: "host:port:database". The host may be a socket folder.
struct ServerAddress {
    QString host, port, database;
    static ServerAddress parse(const QString &text);
    QString toString() const { return host + ':' + port + ':' + database; }
    bool isValid() const { return !host.isEmpty() && !port.isEmpty() && !database.isEmpty(); }
};

// The shape of a statement as the server plans it, without running it.
struct Description {
    QStringList columns;      // result columns, lower-case as the server names them
    QList<unsigned> types;    // server type of each column
    int paramCount = 0;
};

// One connection to the server: who, where, which division schema.
class Session : public QObject {
    Q_OBJECT
public:
    explicit Session(QObject *parent = nullptr);
    ~Session() override;

    QString userName;
    QString password;
    QString server;  // "host:port:database"
    // libpq password file consulted when no password is given (the installer's login).
    QString passFile;
    // CA file that a TCP server's certificate must chain to; with it the host name is checked too.
    QString sslRootCert;

    // A division is a schema; only a plain identifier is accepted, unquoted so that
    // "KLV" and "klv" name the same schema.
    static bool isPlainIdentifier(const QString &name);
    void setSchema(const QString &schema);
    QString schema() const { return m_schema; }

    // Throws DbError on failure (a bad schema name counts as a failed connection). A connection
    // that breaks later is made again with the same login at the next statement.
    void connect();
    void disconnect();
    bool isConnected() const;
    // The user as the server spells it, upper-cased.
    QString currentUser();

    // Runs one statement with $n parameters bound as values. Throws DbError.
    Result exec(const QString &sql, const QVariantList &params = {});
    // The same with typed parameters (each sent with its server type).
    Result execTyped(const QString &sql, const QList<Param> &params);
    // Plans a statement with ":name" parameters (translated as Query does, each typed as the
    // given parameter of that name would be bound) and tells its result columns and parameter
    // count, without running it. Throws DbError for a statement the server refuses (unknown
    // table, column or function).
    Description describe(const QString &sql, const QList<Param> &params = {});
    // Explicit transactions; a commit whose outcome the broken connection hides throws
    // DbError kind CommitUnknown.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const;
    // Grows with every successful connect: server-side objects (cursors) of an older serial are gone.
    int connectionSerial() const { return m_serial; }

    // Runs a text of several statements in one round trip (migrations). Throws DbError.
    void execScript(const QString &sql);

    // A second connection of the same user and division for the cursors of lists. Their read
    // transaction lets a list show its first rows without the server computing the rest, and
    // neither waits for nor hides this session's commits. Connected on first use; nullptr when it
    // cannot connect (lists then read through this session). Dropped with this session.
    Session *reader();
    // Counts the cursors open on this (reader) session: the first begins its read transaction,
    // the last ends it, so no lock outlives the lists that needed it.
    void cursorOpened();
    void cursorClosed();
    // Runs a list statement on this reader; while other cursors share its transaction, a failure
    // is undone alone so that their lists read on.
    Result execShared(const QString &sql, const QList<Param> &params = {});

    pg_conn *handle() const { return m_conn; }

    // The text shown when the connection broke; the raw server text follows as a detail.
    static QString lostText();

signals:
    void afterConnect();
    void afterDisconnect();
    // The connection broke and was made again: server-side cursors and session state are gone.
    void reconnected();

private:
    pg_conn *open();
    void ensureLive();
    Result check(pg_result *res, const QString &sql);
    Result run(const QString &sql, const std::vector<BoundValue> &values);

    pg_conn *m_conn = nullptr;
    QString m_schema;
    int m_serial = 0;
    Session *m_reader = nullptr;  // child object
    bool m_readerFailed = false;
    int m_cursors = 0;
};

} // namespace kalvora::db
