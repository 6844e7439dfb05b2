#pragma once

#include "platform/db/Query.h"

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
    QString cursor;
    int cursorSerial = 0;
    bool exhausted = true;
    int nextBatch = 0;
    std::vector<Result> chunks;  // chunks[0] holds the column description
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

    // Calculated fields of one row, computed on demand
    mutable int calcRow = -1;
    mutable QVariantList calcValues;

    // Edit buffer kept by Dataset: values of all fields of bufferRow
    int bufferRow = -1;
    QVariantList buffer;
    std::function<bool()> leaveRow;  // posts a pending edit before the current row moves; false = stay
    std::function<void()> closing;   // drops a pending edit

    QVariant convert(const Result &res, int row, int col, FieldType type) const;
    QVariant dataValue(int row, int field) const;
    // The server text of a stored value (not the edit buffer); nullopt for NULL.
    std::optional<QByteArray> storedText(int row, int field) const;
    void invalidateCalc() const { calcRow = -1; }
    QList<Param> linkParams(QString &sql) const;
    // Appends a fetched batch to the rows; the index of its first row, or -1 when it is empty.
    int appendChunk(const Result &r);
};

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
