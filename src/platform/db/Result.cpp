/*
 * Wraps a libpq result so that rows, columns and cells are read in place from the memory it holds,
 * with text decoded as UTF-8 only on request.
 */
#include "platform/db/Result.h"

#include <libpq-fe.h>

namespace kalvora::db {

// Takes ownership: PQclear runs through the deleter, so the caller must not clear res itself.
Result::Result(pg_result *res) : m_res(res, [](pg_result *r) { PQclear(r); }) {}

int Result::rows() const { return m_res ? PQntuples(m_res.get()) : 0; }
int Result::columns() const { return m_res ? PQnfields(m_res.get()) : 0; }
QString Result::columnName(int col) const { return QString::fromUtf8(PQfname(m_res.get(), col)); }

// With duplicate names the leftmost column wins; -1 can go straight to isNull() or text(), which
// treat it as NULL.
int Result::column(const QString &name) const {
    for (int c = 0; c < columns(); ++c)
        if (columnName(c).compare(name, Qt::CaseInsensitive) == 0) return c;
    return -1;
}

unsigned Result::typeOid(int col) const { return PQftype(m_res.get(), col); }

// Without a result rows() is 0, so the row test ends the check before libpq is called.
bool Result::isNull(int row, int col) const {
    return col < 0 || row < 0 || row >= rows() || PQgetisnull(m_res.get(), row, col);
}

QString Result::text(int row, int col) const {
    if (isNull(row, col)) return {};
    return QString::fromUtf8(PQgetvalue(m_res.get(), row, col), PQgetlength(m_res.get(), row, col));
}

// Unchecked, unlike text(): NULL and an empty string both have length 0, so only isNull() tells
// them apart, and the pointer dies with the result.
const char *Result::raw(int row, int col) const { return PQgetvalue(m_res.get(), row, col); }
int Result::rawLength(int row, int col) const { return PQgetlength(m_res.get(), row, col); }

qlonglong Result::affectedRows() const {
    // libpq gives the count as text, "3" after an update of three rows; the empty text of a
    // command without a count converts to 0.
    return m_res ? QByteArray(PQcmdTuples(m_res.get())).toLongLong() : 0;
}

} // namespace kalvora::db
