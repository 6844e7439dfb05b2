#pragma once

#include "platform/db/DbError.h"
#include "platform/db/Param.h"
#include "platform/db/Result.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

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
    // Runs one statement of the open transaction and commits it, both sent at once and answered
    // in one round trip: a row the statement locks stays locked for that round trip only. On a
    // failure of the statement nothing is committed and the transaction is left to roll back.
    Result execAndCommit(const QString &sql, const QVariantList &params);
    void rollback();
    bool inTransaction() const;
    // Grows with every successful connect: server-side objects (cursors) of an older serial are gone.
    int connectionSerial() const { return m_serial; }

    // Runs a text of several statements in one round trip (migrations). Throws DbError.
    void execScript(const QString &sql);

    // Lists read through this connection. Outside a transaction of the caller's, their cursors live
    // in a read-only transaction kept for them, so the first rows come without the server computing
    // the rest; any other statement ends it first and runs as if no list were open (the lists then
    // declare their cursors again where they stopped). A statement of a list runs here: in the open
    // transaction, or with begin in the lists' transaction begun for it. A failure ends the lists'
    // transaction, so that the next statement finds the session usable.
    Result execList(const QString &sql, const QList<Param> &params = {}, bool begin = false);
    // The same, with `then` (a statement without parameters, such as the first fetch from the cursor
    // `sql` declares) run right after it; the begin, both statements and their answers take one
    // round trip. Gives the answer to `then`, which does not run when `sql` fails.
    Result execListThen(const QString &sql, const QList<Param> &params, bool begin, const QString &then);
    // Counts the cursors open in the lists' transaction: the last one closed ends it, so no lock
    // outlives the lists that needed it.
    void cursorOpened();
    // Closes a list's cursor, counted (opened in the lists' transaction) or not; the last counted
    // one goes with the commit that ends the lists' transaction, without a close of its own.
    void closeListCursor(const QString &name, bool counted);
    // Asks for a list's next rows ahead, in the lists' own transaction, so that the server finds
    // them while the list's reader works on the last ones; the session's next statement of any
    // kind first waits for them. Nothing is asked while another answer is still ahead.
    bool fetchAhead(const QString &cursor, int count);
    // Fetches a list's next count rows and, in the same message, asks for the ahead rows after
    // them, which the server then finds while the caller reads these (fetchAhead without the
    // round trip between). *asked tells whether they were asked; where nothing may be asked ahead
    // it is a plain fetch.
    Result fetchWithAhead(const QString &cursor, int count, int ahead, bool *asked);
    // The rows asked for ahead for the cursor, empty when none are or the fetch failed (its
    // failure then ended the lists' transaction, as any failure there does).
    std::optional<Result> takeAhead(const QString &cursor);
    // Forgets what was asked ahead for the cursor.
    void dropAhead(const QString &cursor);
    // Changes whenever a transaction ends: cursors declared before it (without hold) are gone.
    int cursorGeneration();

    // The connection, for libpq calls of the caller's own: rows still asked ahead are read first.
    pg_conn *handle() {
        settle();
        return m_conn;
    }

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
    static std::vector<BoundValue> untyped(const QVariantList &params);
    Result runTyped(const QString &sql, const QList<Param> &params);
    // One statement of a pipeline: its text, the server's name when prepared, its values.
    struct Piece {
        QByteArray text;
        QByteArray name = {};
        std::vector<BoundValue> values = {};
    };
    // Sends the statements and a sync at once and reads their answers in order, one per statement
    // (null where the connection broke first); the caller owns them.
    std::vector<pg_result *> pipeline(const std::vector<Piece> &pieces);
    void cursorClosed();
    // Reads the answer to a fetch asked ahead, if one is still on its way.
    void settle();
    // Notices a transaction that ended (by this session or behind its back through the handle).
    void syncTransaction();
    // Ends the lists' transaction; with reportLost a connection found broken throws as lost.
    void endListRead(const char *how = "commit", bool reportLost = false);
    // The server-side name of a statement this connection has prepared, empty when it runs unprepared.
    QByteArray prepared(const QByteArray &text, const std::vector<unsigned> &types);
    void forgetPrepared(const QByteArray &text, const std::vector<unsigned> &types);

    pg_conn *m_conn = nullptr;
    QString m_schema;
    int m_serial = 0;
    int m_generation = 0;
    bool m_wasInTx = false;
    bool m_listTx = false;  // the open transaction is the lists' own
    int m_listCursors = 0;
    // A list's next rows asked ahead: for which cursor, and the answer once read.
    struct Ahead {
        QString cursor;
        bool waiting = true;
        std::optional<Result> rows;
    };
    std::optional<Ahead> m_ahead;
    struct Statements;
    std::unique_ptr<Statements> m_statements;
};

} // namespace kalvora::db
