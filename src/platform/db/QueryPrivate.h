#pragma once

#include "platform/db/Query.h"

#include <QHash>
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

namespace kalvora::db {

// Shared by Query and Dataset; not part of the public interface.
struct Query::Private {
    // A row points into one fetched result; chunk Owned means a row held as typed values in owned.
    struct RowRef {
        int chunk;
        int row;
    };
    static constexpr int Owned = -1;
    static constexpr int Pending = -2;  // the row being inserted: values only in the edit buffer
    static constexpr int Hole = -3;     // a row the cursor skipped (row = its position): read when needed

    QPointer<Session> session;  // a session destroyed first leaves the query without one
    QStringList sql;
    QList<Param> params;
    QList<Field> declared;
    QStringList keyFields;
    int batchSize = 200;

    // Open state
    bool open = false;
    QList<Field> fields;     // effective fields
    QVector<int> column;     // field → result column (-1: lookup or calculated)
    QVector<unsigned> oid;   // field → server type of the result column (0 when none)
    QString finalSql;        // with $n
    QList<Param> finalParams;
    bool aggregate = false;
    bool writes = false;          // the statement wrote once: it runs on the session itself
    QString cursor;               // empty when the list has no cursor (open, or to be declared again)
    QPointer<Session> source;     // the session holding the cursor
    int cursorSerial = 0;         // its connection
    int generation = 0;           // its transaction: the cursor ends with it, unless held
    bool hold = false;            // WITH HOLD: a statement that writes, run once
    bool counted = false;         // counted among the cursors of the lists' transaction
    int shift = 0;                // server position of a row = its position here + shift
    bool exhausted = true;        // the cursor has no row after serverRows
    int nextBatch = 0;
    int serverRows = 0;           // cursor positions represented in rows, fetched or holes
    int cursorPos = 0;            // where the server's cursor stands (-1: not known)
    std::optional<std::pair<int, int>> ahead; // the server position and count of rows asked ahead
    int holes = 0;
    int received = 0;             // rows the server sent since open
    qint64 firstScreenNs = 0;     // how long the cursor took to give its first rows
    std::vector<Result> chunks;   // chunks[0] holds the column description
    std::vector<int> chunkStart;  // cursor position of each chunk's first row (-1: not from the cursor)
    std::vector<RowRef> rows;
    std::vector<QVariantList> owned;
    int current = -1;
    bool bof = true, eof = true;
    int disabled = 0;

    // Master-detail
    QPointer<Query> master;
    QList<MasterLink> links;
    std::optional<QVariantList> boundLinks;
    QList<QMetaObject::Connection> masterConnections;
    QList<QPointer<Query>> details; // the queries that follow this one as their master

    // Calculated fields of one row, computed on demand
    mutable int calcRow = -1;
    mutable QVariantList calcValues;

    // Edit buffer kept by Dataset: values of all fields of bufferRow
    int bufferRow = -1;
    QVariantList buffer;
    std::function<bool()> leaveRow;  // posts a pending edit before the current row moves; false = stay
    std::function<void()> closing;   // drops a pending edit

    // Lookups find rows by one field through a hash of its values (first row wins), built as rows come.
    mutable int indexField = -1;
    mutable size_t indexedRows = 0;
    mutable QHash<QByteArray, int> index;
    void dropIndex() const {
        indexField = -1;
        indexedRows = 0;
        index.clear();
    }
    int indexedFind(Query &q, int field, const QVariant &wanted) const;
    // The same by the key's index text; wanted makes the value only where the list must be searched.
    int indexedFindKey(Query &q, int field, const QByteArray &key, const std::function<QVariant()> &wanted) const;

    // The list can read on: its cursor is open, or can be declared again on the same connection.
    bool resumable() const {
        return !cursor.isEmpty() && source && source->isConnected() && source->connectionSerial() == cursorSerial;
    }
    bool cursorAlive() const { return resumable() && (hold || source->cursorGeneration() == generation); }
    // Declares the cursor (again) at the start of the result. With first, a list's own cursor reads
    // its first rows in the same round trip and gives them; a cursor with hold does not.
    std::optional<Result> declare(int first = 0);
    // Declares the cursor again after its transaction ended; rows committed since may have moved
    // the rest of the list: the last row read before pos tells by how much.
    void redeclare(int pos);
    // Fetches count rows (all when negative) from a cursor position; moves the cursor there first
    // when needed. Rows asked ahead are taken when they are these. With thenAhead, the thenAhead
    // rows after them are asked ahead in the same message, where a list may ask ahead.
    Result fetchAt(int pos, int count, int thenAhead = 0);
    // Reads every row with one statement of its own, outside any cursor, so that the server may
    // plan it in parallel; the rows already read are checked against it. False (nothing changed)
    // where the list must read on through its cursor. The rows sent again only to be checked are
    // not counted as received.
    bool readWhole(Query &q);
    static constexpr int WholeReadCheck = 10000;
    // The cursor's plan found every row before it gave the first (it sorted the whole result, say):
    // its other rows cost only their sending, less than the statement run again. Asked of the
    // server only where the first screen took long enough for that to matter.
    bool cursorFoundEveryRow();
    static constexpr qint64 SlowFirstScreenNs = 10'000'000;
    // Asks the session for the next count rows after the cursor's position ahead of time.
    void fetchAhead(int count);
    // Forgets rows asked ahead; the cursor's position is then not known.
    void dropAhead();
    // Closes the cursor once every row is in and no hole is left (always: now).
    void closeCursor(bool always = false);
    // Reads the hole at row with its neighbours (a batch); false when the server could not.
    bool load(int row) const;
    void need(int row) const {
        if (rows[size_t(row)].chunk == Hole) load(row);
    }
    int positionOf(const RowRef &r) const {
        if (r.chunk == Hole) return r.row;
        if (r.chunk < 0 || chunkStart[size_t(r.chunk)] < 0) return -1;
        return chunkStart[size_t(r.chunk)] + r.row;
    }
    // The index of the row at a cursor position, fetching it (and leaving holes before it) when
    // it lies beyond the rows; -1 past the end.
    int rowAtPosition(Query &q, int pos);
    // Index of the row read from the cursor at a position, -1 when it is not (yet) read.
    int loadedRowAt(int pos) const;
    // Server position of the first row whose fields equal (or begin with) the values, -1 when
    // none; nullopt when the server cannot tell (the list is then searched row by row).
    std::optional<int> serverFind(const QList<int> &cols, const QVariantList &values, bool prefix);

    QVariant convert(const Result &res, int row, int col, FieldType type) const;
    QVariant dataValue(int row, int field) const;
    // The server text of a stored value (not the edit buffer); nullopt for NULL.
    std::optional<QByteArray> storedText(int row, int field) const;
    void invalidateCalc() const { calcRow = -1; }
    QList<Param> linkParams(QString &sql) const;
    // Appends a fetched batch to the rows; the index of its first row, or -1 when it is empty.
    int appendChunk(const Result &r, int pos);
};

// A name as an SQL identifier, quoted: only names the server or a declaration gave are passed.
inline QString quoteName(const QString &name) {
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}
// The comparisons the data layer writes itself take the catalog's operators: a division's schema on
// the search path may hold its own "=" for the exact types compared, and it would run in the name of
// whoever reads or writes (the administrator too).
inline QString equalSql(const QString &a, const QString &b) { return a + " operator(pg_catalog.=) " + b; }
// "a is not distinct from b", which has no form naming its operator.
inline QString sameSql(const QString &a, const QString &b) {
    return QStringLiteral("coalesce(%1 operator(pg_catalog.=) %2, %1 is null and %2 is null)").arg(a, b);
}
// Turns ":name" parameters into "$n"; names gets the parameter of each $n (first spelling).
QString convertNamedParams(const QString &sql, QStringList &names);
// The server type a field type is bound with.
FieldType fieldTypeOf(unsigned oid);
// Typed value → server text for writing; nullopt for NULL.
std::optional<QByteArray> serverText(const QVariant &value);
// Coerces a value to a field type (text → number and so on). Throws DbError on text that is not
// a number or date.
QVariant coerce(const QVariant &value, FieldType type);
bool sameValue(const QVariant &a, const QVariant &b);

} // namespace kalvora::db
