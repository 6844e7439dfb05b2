/*
 * Runs a statement and presents its rows as a scrollable list that is read in batches. open()
 * converts the named parameters, declares a server cursor and takes the first batch; fetchMore(),
 * load() and rowAtPosition() read further through fetchAt(). Results are kept as chunks, and each
 * entry of rows points into a chunk, at a row kept locally, or at a hole not yet read, so values
 * are converted only when asked for. List positions and cursor positions differ by shift once a
 * cursor had to be declared again over changed data.
 */
#include "platform/db/Query.h"

#include "platform/db/Decimal.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/QueryPrivate.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>
#include <charconv>
#include <cstring>
#include <limits>
#include <utility>
#include <libpq-fe.h>

namespace kalvora::db {

// ---------------------------------------------------------------- helpers

QString convertNamedParams(const QString &sql, QStringList &names) {
    // Each pass copies one whole token or replaces one parameter, so a colon inside a literal, a
    // comment or a quoted name is not seen. "a = :id or b = :ID" becomes "a = $1 or b = $1" with
    // the single name "id". Names already in the list keep their numbers.
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    auto isIdentStart = [](QChar c) { return c.isLetter() || c == u'_'; };
    auto isIdent = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    for (qsizetype i = 0; i < n;) {
        QChar c = sql[i];
        qsizetype end = i + 1;
        if (c == u'\'' || c == u'"') {
            // E'...' takes backslash escapes.
            bool escapes = c == u'\'' && i > 0 && (sql[i - 1] == u'E' || sql[i - 1] == u'e') &&
                           (i < 2 || !isIdent(sql[i - 2]));
            // A doubled quote stays inside the literal. An escape at the very end can carry end
            // past n, which is harmless: mid() clips, and the outer loop stops.
            while (end < n) {
                if (escapes && sql[end] == u'\\') { end += 2; continue; }
                if (sql[end] == c) {
                    if (end + 1 < n && sql[end + 1] == c) { end += 2; continue; }
                    ++end;
                    break;
                }
                ++end;
            }
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (end < n && sql[end] != u'\n') ++end;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            // PostgreSQL nests block comments, so the comment ends only where as many have been
            // closed as opened.
            int depth = 1;
            end = i + 2;
            while (end < n && depth > 0) {
                if (sql[end] == u'/' && end + 1 < n && sql[end + 1] == u'*') { ++depth; end += 2; }
                else if (sql[end] == u'*' && end + 1 < n && sql[end + 1] == u'/') { --depth; end += 2; }
                else ++end;
            }
        } else if (c == u'$' && (i == 0 || !isIdent(sql[i - 1]))) {
            // Looks for a dollar quote such as $$ or $body$. In "$1" the scan stops at the digit
            // and finds no second dollar sign, so a positional parameter is copied as it stands. A
            // quote that is never closed takes the rest of the text.
            qsizetype t = i + 1;
            while (t < n && isIdent(sql[t]) && !sql[t].isDigit()) ++t;
            if (t < n && sql[t] == u'$') {
                QString tag = sql.mid(i, t - i + 1);
                qsizetype close = sql.indexOf(tag, t + 1);
                end = close < 0 ? n : close + tag.size();
            }
        } else if (c == u':' && i + 1 < n && sql[i + 1] == u':') {
            // Both colons of a cast are taken together; otherwise the second one in "x::int" would
            // begin a parameter named "int".
            end = i + 2;
        } else if (c == u':' && i + 1 < n && isIdentStart(sql[i + 1])) {
            end = i + 2;
            while (end < n && isIdent(sql[end])) ++end;
            QString name = sql.mid(i + 1, end - i - 1);
            int idx = -1;
            for (int k = 0; k < names.size(); ++k)
                if (names[k].compare(name, Qt::CaseInsensitive) == 0) idx = k;
            // Server parameters count from 1 while the list counts from 0, hence idx + 1 below.
            if (idx < 0) {
                names << name;
                idx = int(names.size()) - 1;
            }
            out += u'$' + QString::number(idx + 1);
            i = end;
            continue;
        } else if (isIdent(c)) {
            while (end < n && (isIdent(sql[end]) || sql[end] == u'$')) ++end;
        }
        out += QStringView(sql).mid(i, end - i);
        i = end;
    }
    return out;
}

FieldType fieldTypeOf(unsigned oid) {
    switch (oid) {
    case 16: return FieldType::Boolean;
    case 20: case 21: case 23: case 26: return FieldType::Integer;
    case 700: case 701: case 1700: return FieldType::Number;
    case 1082: case 1114: case 1184: return FieldType::DateTime;
    // Types without a case of their own are shown as the text the server wrote.
    default: return FieldType::Text;
    }
}

namespace {

QDateTime parseTimestamp(const char *s, int len) {
    // "YYYY-MM-DD[ HH:MM:SS[.ffffff]][+TZ]" as the server writes it with DateStyle ISO.
    auto num = [s, len](int from, int count) {
        // Reads digits without checking them; wrong characters give numbers that QDate or QTime
        // mostly refuse, so callers test isValid(). The bound on len keeps it inside the text.
        int v = 0;
        for (int i = from; i < from + count && i < len; ++i) v = v * 10 + (s[i] - '0');
        return v;
    };
    if (len < 10) return {};
    QDate date(num(0, 4), num(5, 2), num(8, 2));
    QTime time(0, 0);
    // A bare date has ten characters and stays at midnight.
    if (len >= 19) {
        int ms = 0;
        // Scales a short fraction to milliseconds: ".5" makes the length 21 and gives 5 * 100 =
        // 500, ".25" makes it 22 and gives 25 * 10 = 250. Of a longer fraction the first three
        // digits count.
        if (len > 20 && s[19] == '.') ms = num(20, 3) * (len >= 23 ? 1 : len == 22 ? 10 : 100);
        time = QTime(num(11, 2), num(14, 2), num(17, 2), ms);
    }
    // The zone object keeps its rules in memory; plain local time asks the C library, which checks
    // the zone file on every call and made reading a list of dates several times slower.
    static const QTimeZone zone = QTimeZone::systemTimeZone();
    return zone.isValid() ? QDateTime(date, time, zone) : QDateTime(date, time);
}

QString serverDateTime(const QDateTime &dt) {
    return dt.time().msec() ? dt.toString("yyyy-MM-dd HH:mm:ss.zzz") : dt.toString("yyyy-MM-dd HH:mm:ss");
}

// Shared by all queries of the process, so two of them on one session cannot pick the same cursor
// name.
QAtomicInt cursorCounter;

} // namespace

std::optional<QByteArray> serverText(const QVariant &v) {
    // A NULL is told apart from an empty text by the empty optional, which the searches depend on.
    if (!v.isValid() || v.isNull()) return std::nullopt;
    if (v.metaType() == QMetaType::fromType<Decimal>()) return v.value<Decimal>().toString().toUtf8();
    switch (v.typeId()) {
    case QMetaType::QDateTime: return serverDateTime(v.toDateTime()).toUtf8();
    case QMetaType::QDate: return v.toDate().toString("yyyy-MM-dd").toUtf8();
    case QMetaType::Bool: return QByteArray(v.toBool() ? "true" : "false");
    default: return v.toString().toUtf8();
    }
}

QVariant coerce(const QVariant &v, FieldType type) {
    // Brings a value into the form that stored values of this field type have, so that sameValue()
    // can compare the two. Blank text becomes NULL for numbers and dates; text that cannot be read
    // throws InvalidText.
    if (!v.isValid() || v.isNull()) return {};
    const bool isDecimal = v.metaType() == QMetaType::fromType<Decimal>();
    switch (type) {
    case FieldType::Text:
        if (isDecimal) return v.value<Decimal>().toString();
        if (v.typeId() == QMetaType::QDateTime) return serverDateTime(v.toDateTime());
        return v.toString();
    case FieldType::Number: {
        if (isDecimal) return v;
        switch (v.typeId()) {
        case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
        case QMetaType::Long: case QMetaType::Short:
            return QVariant::fromValue(Decimal(v.toLongLong()));
        case QMetaType::Double: case QMetaType::Float: {
            // Shortest text that reads back as the same double, then exact from there.
            QString s = QString::number(v.toDouble(), 'f', 15);
            while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.'))) s.chop(1);
            return QVariant::fromValue(Decimal::fromString(s));
        }
        default: break;
        }
        QString s = v.toString().trimmed();
        if (s.isEmpty()) return {};
        if (auto d = Decimal::parse(s)) return QVariant::fromValue(*d);
        throw DbError(DbError::Kind::InvalidText, QObject::tr("\"%1\" bukan angka !").arg(s));
    }
    case FieldType::Integer: {
        if (isDecimal) return qlonglong(v.value<Decimal>().toInt64());
        bool ok = false;
        qlonglong n = v.toLongLong(&ok);
        if (!ok) {
            QString s = v.toString().trimmed();
            if (s.isEmpty()) return {};
            throw DbError(DbError::Kind::InvalidText, QObject::tr("\"%1\" bukan angka !").arg(s));
        }
        return n;
    }
    case FieldType::DateTime: {
        if (v.typeId() == QMetaType::QDateTime) return v;
        // A date becomes midnight of that day, the same form in which parseTimestamp() returns a
        // date column.
        if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
        QString s = v.toString().trimmed();
        if (s.isEmpty()) return {};
        QByteArray b = s.toUtf8();
        QDateTime dt = parseTimestamp(b.constData(), int(b.size()));
        if (!dt.isValid()) throw DbError(DbError::Kind::InvalidText, QObject::tr("\"%1\" bukan tanggal !").arg(s));
        return dt;
    }
    case FieldType::Boolean:
        if (v.typeId() == QMetaType::QString) {
            QString s = v.toString().trimmed().toLower();
            return s == "t" || s == "true" || s == "1" || s == "y";
        }
        return v.toBool();
    }
    return v;
}

bool sameValue(const QVariant &a, const QVariant &b) {
    // Two NULLs count as the same value here, unlike in SQL. That suits finding rows and noticing
    // changes.
    bool an = !a.isValid() || a.isNull(), bn = !b.isValid() || b.isNull();
    if (an || bn) return an == bn;
    const QMetaType dec = QMetaType::fromType<Decimal>();
    if (a.metaType() == dec || b.metaType() == dec) {
        // A Decimal equals only another Decimal, so a plain number must pass through coerce()
        // before it is compared.
        if (a.metaType() != b.metaType()) return false;
        return a.value<Decimal>() == b.value<Decimal>();
    }
    return a == b;
}

// ---------------------------------------------------------------- Private

QVariant Query::Private::convert(const Result &res, int row, int col, FieldType type) const {
    pg_result *r = res.handle();
    // This test has to come first, as PQgetvalue returns an empty string for a NULL.
    if (PQgetisnull(r, row, col)) return {};
    const char *s = PQgetvalue(r, row, col);
    int len = PQgetlength(r, row, col);
    switch (type) {
    case FieldType::Text: return QString::fromUtf8(s, len);
    case FieldType::Number: {
        if (auto d = Decimal::parse(s, len)) return QVariant::fromValue(*d);
        return QString::fromUtf8(s, len);  // NaN, Infinity
    }
    case FieldType::Integer: {
        qlonglong v = 0;
        std::from_chars(s, s + len, v);
        return v;
    }
    case FieldType::DateTime: {
        QDateTime dt = parseTimestamp(s, len);
        // A timestamp such as "infinity" has fewer than ten characters and does not parse; it is
        // kept as text so that it still shows.
        return dt.isValid() ? QVariant(dt) : QVariant(QString::fromUtf8(s, len));
    }
    case FieldType::Boolean: return len > 0 && s[0] == 't';
    }
    return {};
}

QVariant Query::Private::dataValue(int row, int field) const {
    // The row is asked for before its reference is read, since loading a hole replaces that
    // reference.
    need(row);
    const RowRef &ref = rows[size_t(row)];
    if (ref.chunk == Owned) return owned[size_t(ref.row)].value(field);
    // A column of -1 marks a field without a result column, such as a lookup or calculated one.
    if (ref.chunk < 0 || column[field] < 0) return {};
    return convert(chunks[size_t(ref.chunk)], ref.row, column[field], fields[field].type);
}

std::optional<QByteArray> Query::Private::storedText(int row, int field) const {
    need(row);
    const RowRef &ref = rows[size_t(row)];
    // Rows from the server give back their bytes unconverted. Other rows take the longer way over
    // dataValue() and serverText().
    if (ref.chunk >= 0 && column[field] >= 0) {
        pg_result *r = chunks[size_t(ref.chunk)].handle();
        if (PQgetisnull(r, ref.row, column[field])) return std::nullopt;
        return QByteArray(PQgetvalue(r, ref.row, column[field]), PQgetlength(r, ref.row, column[field]));
    }
    return serverText(dataValue(row, field));
}

int Query::Private::appendChunk(const Result &r, int pos) {
    // An empty result adds no chunk; -1 tells the caller that there is no new row to announce.
    if (r.rows() == 0) return -1;
    const int chunk = int(chunks.size());
    chunks.push_back(r);
    // chunkStart holds the list position of a chunk's first row, from which the position of any of
    // its rows follows.
    chunkStart.push_back(pos);
    const int first = int(rows.size());
    // Grown by doubling, never to the exact size: reserving each batch's rows copied the whole
    // list once per batch.
    rows.resize(rows.size() + size_t(r.rows()));
    for (int i = 0; i < r.rows(); ++i) rows[size_t(first + i)] = {chunk, i};
    return first;
}

std::optional<Result> Query::Private::declare(int first) {
    // Returns the first batch when it was fetched along with the declaration. An empty optional
    // means that the caller still has to fetch.
    Session *s = session;
    if (cursor.isEmpty()) cursor = QStringLiteral("klv_cur_%1").arg(cursorCounter.fetchAndAddRelaxed(1) + 1);
    // The cursor lives on this session's connection. It is remembered apart from session because
    // setSession() may change that while the cursor is open.
    source = s;
    cursorSerial = s->connectionSerial();
    cursorPos = 0;
    // The generation is set only at the end, after the declaration succeeded, so a throw on the
    // way leaves -1.
    generation = -1;
    hold = writes;
    counted = false;
    std::optional<Result> rows;
    if (hold) {
        // Refused by the lists' read-only transaction: runs once, as the session's own statement.
        s->execTyped(QStringLiteral("declare %1 scroll cursor with hold for\n%2").arg(cursor, finalSql), finalParams);
    } else {
        // Inside the session's transaction the list sees its uncommitted rows; the cursor then
        // ends with that transaction and is declared again after it.
        counted = !s->inTransaction();
        const QString declaration = QStringLiteral("declare %1 scroll cursor for\n%2").arg(cursor, finalSql);
        if (first > 0) {
            rows = s->execListThen(declaration, finalParams, true,
                                   QStringLiteral("fetch forward %1 from %2").arg(first).arg(cursor));
            cursorPos = rows->rows();
            received += rows->rows();
        } else {
            s->execList(declaration, finalParams, true);
        }
        // Outside the session's own transaction the session is told of each cursor opened;
        // closeCursor() passes counted back when it closes this one.
        if (counted) s->cursorOpened();
    }
    generation = s->cursorGeneration();
    return rows;
}

int Query::Private::loadedRowAt(int pos) const {
    // Holes and locally kept rows are left out, because the caller needs a row whose values came
    // from the server.
    auto at = [&](size_t i) { return rows[i].chunk >= 0 && positionOf(rows[i]) == pos; };
    if (pos < 0) return -1;
    // As long as no row was added or removed locally, index and position are equal, which saves
    // the scan below.
    if (size_t(pos) < rows.size() && at(size_t(pos))) return pos;
    for (size_t i = 0; i < rows.size(); ++i)
        if (at(i)) return int(i);
    return -1;
}

void Query::Private::redeclare(int pos) {
    // The list may have changed since the last cursor. One row already read serves as an anchor:
    // where it stands now tells how far the positions have moved. If the anchor was at 99 and is
    // now at 102, shift becomes 3, and later reads start three rows further on.
    declare();
    // The row read just before pos, or else the first one read after it.
    int anchor = loadedRowAt(pos - 1), anchorPos = pos - 1;
    if (anchor < 0) {
        anchorPos = std::numeric_limits<int>::max();
        for (size_t i = 0; i < rows.size(); ++i) {
            const int p = rows[i].chunk >= 0 ? positionOf(rows[i]) : -1;
            if (p >= pos && p < anchorPos) {
                anchorPos = p;
                anchor = int(i);
            }
        }
    }
    // Without a row to compare with, the positions are taken as they were.
    if (anchor < 0) return;
    // The row is known by its key, or by every column when the list has none.
    QList<int> cols;
    for (const QString &k : keyFields)
        for (int f = 0; f < fields.size(); ++f)
            if (fields[f].name.compare(k, Qt::CaseInsensitive) == 0 && column[f] >= 0) cols << f;
    // The key serves only if every key field has a result column; part of a key could match a
    // different row.
    if (cols.size() != keyFields.size() || cols.isEmpty()) {
        cols.clear();
        for (int f = 0; f < fields.size(); ++f)
            if (column[f] >= 0) cols << f;
    }
    // The server counts rows from 1, so position 99 with shift 0 is fetched as absolute 100.
    Result r = source->execList(QStringLiteral("fetch absolute %1 from %2").arg(anchorPos + shift + 1).arg(cursor));
    received += r.rows();
    // After this fetch the cursor stands on the anchor, so the next row forward is the one behind
    // it. If nothing came back, -1 marks the place as unknown and makes fetchAt() move first.
    cursorPos = r.rows() ? anchorPos + shift + 1 : -1;
    bool same = r.rows() == 1;
    QVariantList values;
    // Compares the server's texts, with NULL equal only to NULL. The same values are collected for
    // the search that follows when the row is no longer in its place.
    for (int f : cols) {
        const auto text = storedText(anchor, f);
        values << (text ? QVariant(QString::fromUtf8(*text)) : QVariant());
        if (same && (r.isNull(0, column[f]) ? text.has_value() : !text || r.text(0, column[f]).toUtf8() != *text))
            same = false;
    }
    if (same) return;
    if (auto found = serverFind(cols, values, false); found && *found >= 0) shift = *found - anchorPos;
    // A failed search ended the transaction: the cursor goes on from the position as it was.
    if (!cursorAlive()) declare();
}

Result Query::Private::fetchAt(int pos, int count, int thenAhead) {
    // Returns up to count rows from list position pos, or all remaining ones when count is
    // negative. A batch asked for earlier is used only if both its start and its size match;
    // otherwise it is given up.
    if (ahead && source) {
        if (*ahead == std::pair(pos + shift, count)) {
            ahead.reset();
            if (std::optional<Result> r = source->takeAhead(cursor)) {
                cursorPos = pos + shift + r->rows();
                received += r->rows();
                return *r;
            }
            // The batch could not be had, so the cursor's place is unknown and the move below
            // becomes necessary.
            cursorPos = -1;
        } else {
            dropAhead();
        }
    }
    if (!cursorAlive()) {
        try {
            redeclare(pos);
        } catch (const DbError &) {
            // The list ends at the rows read: a refresh reads it again.
            closeCursor(true);
            throw;
        }
    }
    // Taken only now, because redeclare() above can change shift.
    const int at = pos + shift;
    // "move absolute 200" puts the cursor on the 200th row, so the next fetch forward begins with
    // zero-based position 200. A cursor already in place needs no move.
    if (cursorPos != at) source->execList(QStringLiteral("move absolute %1 in %2").arg(at).arg(cursor));
    bool asked = false;
    Result r = count >= 0 && thenAhead > 0 && !ahead && !hold && counted
                   ? source->fetchWithAhead(cursor, count, thenAhead, &asked)
                   : source->execList(count < 0 ? QStringLiteral("fetch all from %1").arg(cursor)
                                                : QStringLiteral("fetch forward %1 from %2").arg(count).arg(cursor));
    cursorPos = at + r.rows();
    received += r.rows();
    // The pair records where the batch asked for begins and how large it is, which is what the
    // next call is compared with.
    if (asked) ahead = std::pair(cursorPos, thenAhead);
    return r;
}

bool Query::Private::readWhole(Query &q) {
    // Only a statement known to read only (its cursor ran in the lists' read-only transaction),
    // whose rows all came from that cursor, and read only a few screens deep: the rows read are
    // read again to check them.
    if (hold || !counted || shift != 0 || serverRows > WholeReadCheck || !resumable()) return false;
    // Without an order a plan in parallel gives other rows first: the check would fail after the
    // whole read, which would then be paid twice.
    static const QRegularExpression ordered(QStringLiteral("\\border\\s+by\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (!finalSql.contains(ordered)) return false;
    for (const RowRef &r : rows)
        if (r.chunk != Hole && positionOf(r) < 0) return false;
    // If the cursor's plan had to find all the rows before its first one, reading on from it is
    // cheap, and running the statement again would repeat that work.
    if (cursorFoundEveryRow()) return false;
    // Gives up the batch still under way and marks the cursor's place unknown, so that batch
    // reading can go on correctly if the check below fails.
    dropAhead();
    Result all = source->execList(finalSql, finalParams);
    // A statement of its own sees what was committed since the cursor's first rows, and a plan in
    // parallel may give rows of equal order in another one: the rows read must be where they were.
    pg_result *now = all.handle();
    // Compared as raw bytes, column by column. The null flags are compared as well because NULL
    // and an empty string both have length 0.
    const int columns = chunks[0].columns();
    bool same = all.columns() == columns && all.rows() >= serverRows;
    for (size_t i = 0; same && i < rows.size(); ++i) {
        if (rows[i].chunk == Hole) continue;
        pg_result *was = chunks[size_t(rows[i].chunk)].handle();
        const int p = positionOf(rows[i]), r = rows[i].row;
        for (int c = 0; same && c < columns; ++c) {
            const int len = PQgetlength(was, r, c);
            same = PQgetisnull(was, r, c) == PQgetisnull(now, p, c) && len == PQgetlength(now, p, c) &&
                   std::memcmp(PQgetvalue(was, r, c), PQgetvalue(now, p, c), size_t(len)) == 0;
        }
    }
    // Rows of equal order may come in another order: the same rows in the first places will do.
    if (!same && holes == 0 && all.columns() == columns && all.rows() >= serverRows) {
        auto rowText = [columns](pg_result *r, int row) {
            // The zero byte after each column keeps "ab", "c" apart from "a", "bc"; text from the
            // server cannot contain that byte.
            QByteArray text;
            for (int c = 0; c < columns; ++c) {
                if (PQgetisnull(r, row, c)) text += '\x01';
                else text.append(PQgetvalue(r, row, c), PQgetlength(r, row, c));
                text += '\0';
            }
            return text;
        };
        // Counts how often each row was read, and each match uses one up, so duplicates must occur
        // equally often. With no holes left, each entry of rows has bytes to compare.
        QHash<QByteArray, int> read;
        for (const RowRef &r : rows) ++read[rowText(chunks[size_t(r.chunk)].handle(), r.row)];
        same = true;
        for (int p = 0; same && p < serverRows; ++p) {
            auto it = read.find(rowText(now, p));
            same = it != read.end() && (*it)-- > 0;
        }
    }
    // Otherwise the cursor reads on from its last row, as after any change.
    if (!same) return false;
    // This chunk starts at list position 0, so a row's index in it is its position. That is why a
    // hole, which stores its position, can point into it unchanged.
    const int chunk = int(chunks.size());
    chunks.push_back(all);
    chunkStart.push_back(0);
    for (RowRef &r : rows)
        if (r.chunk == Hole) r = {chunk, r.row};
    // Counts only rows new to the list. With 500 positions known, 100 of them holes, and 1200 rows
    // in all, this adds 100 + 700 = 800 to the 400 received before.
    received += holes + all.rows() - serverRows;
    holes = 0;
    const int first = int(rows.size());
    // Only the positions behind those already known are appended. The ones before are the same
    // rows, so none appears twice.
    rows.resize(size_t(first + all.rows() - serverRows));
    for (int p = serverRows; p < all.rows(); ++p) rows[size_t(first + p - serverRows)] = {chunk, p};
    serverRows = all.rows();
    exhausted = true;
    closeCursor(true);
    if (first < int(rows.size()) && !disabled) emit q.rowsFetched(first, q.rowCount() - 1);
    return true;
}

bool Query::Private::cursorFoundEveryRow() {
    // A quick first screen suggests that the rows were not all needed for it, and the explain is
    // saved.
    if (firstScreenNs < SlowFirstScreenNs || !cursorAlive()) return false;
    // The plan the cursor was declared with, as the server makes it again: its first line gives
    // the cost before the first row and the whole cost, "Sort  (cost=11236.67..11236.76 ...".
    const Result plan = source->execList(
        QStringLiteral("explain declare klv_plan scroll cursor for\n%1").arg(finalSql), finalParams);
    static const QRegularExpression cost(QStringLiteral("\\(cost=([0-9.]+)\\.\\.([0-9.]+) "));
    const QRegularExpressionMatch m = cost.match(plan.rows() ? plan.text(0, 0) : QString());
    // A sort with costs 11236.67 and 11236.76 passes, as it reads its whole input before giving
    // the first row. A scan with 0.00 and 458.00 does not, as it finds rows along the way.
    return m.hasMatch() && m.captured(1).toDouble() >= 0.9 * m.captured(2).toDouble();
}

void Query::Private::fetchAhead(int count) {
    // The request is recorded only if the session accepted it; otherwise the next fetchAt() reads
    // in the ordinary way.
    if (!ahead && !hold && counted && cursorAlive() && source->fetchAhead(cursor, count))
        ahead = std::pair(cursorPos, count);
}

void Query::Private::dropAhead() {
    if (!ahead) return;
    ahead.reset();
    if (source) source->dropAhead(cursor);
    // The server may have run the dropped fetch already, so the cursor's place is no longer known.
    cursorPos = -1;
}

void Query::Private::closeCursor(bool always) {
    // Unless forced, the cursor stays open while rows are missing, be it at the end or in holes.
    if (cursor.isEmpty() || (!always && (!exhausted || holes > 0))) return;
    dropAhead();
    // Checked while the name is still set. A cursor that is gone already gets no close statement.
    const bool alive = cursorAlive();
    const QString name = std::exchange(cursor, QString());
    if (alive) source->closeListCursor(name, counted);
}

bool Query::Private::load(int row) const {
    // A batch around the hole: ending at it when scrolling up, starting at it when scrolling down.
    auto *self = const_cast<Private *>(this);
    // Grows the range over neighbouring holes with consecutive positions, upwards first. With a
    // batch of 100 and holes on all sides, row 500 loads 401 to 500; if row 499 is already loaded,
    // it loads 500 to 599.
    int lo = row, hi = row + 1;
    const int n = int(rows.size());
    while (lo > 0 && row - lo + 1 < batchSize && rows[size_t(lo - 1)].chunk == Hole &&
           rows[size_t(lo - 1)].row == rows[size_t(lo)].row - 1)
        --lo;
    while (hi < n && hi - lo < batchSize && rows[size_t(hi)].chunk == Hole &&
           rows[size_t(hi)].row == rows[size_t(hi - 1)].row + 1)
        ++hi;
    if (!resumable()) return false;
    try {
        const int pos = rows[size_t(lo)].row;
        Result r = self->fetchAt(pos, hi - lo);
        const int chunk = int(chunks.size());
        self->chunks.push_back(r);
        self->chunkStart.push_back(pos);
        // Fewer rows than asked for can come back when the list has become shorter. The rest stay
        // holes and stay counted as such.
        const int got = std::min(r.rows(), hi - lo);
        for (int i = 0; i < got; ++i) self->rows[size_t(lo + i)] = {chunk, i};
        self->holes -= got;
        self->closeCursor();
        return true;
    } catch (const DbError &e) {
        // Asked for while painting or reading a cell: report, never throw through it.
        qWarning("rows not read: %s", qPrintable(e.message()));
        return false;
    }
}

std::optional<int> Query::Private::serverFind(const QList<int> &cols, const QVariantList &values, bool prefix) {
    // A statement that writes runs once: it is not run again to search it.
    if (hold || !resumable()) return std::nullopt;
    QList<Param> args = finalParams;
    QStringList conds;
    for (int i = 0; i < cols.size(); ++i) {
        if (column[cols[i]] < 0) return std::nullopt;
        const QString name = quoteName(chunks[0].columnName(column[cols[i]]));
        auto t = serverText(values[i]);
        // The searched values follow the list's own parameters: if the list has two, the first
        // value becomes $3. Unknown lets the server compare in the column's type, while a prefix
        // is text by nature.
        args << Param{QString(), t ? QVariant(QString::fromUtf8(*t)) : QVariant(),
                      prefix ? ParamType::Text : ParamType::Unknown};
        const QString arg = u'$' + QString::number(args.size());
        conds << (prefix ? QStringLiteral("pg_catalog.starts_with(klv_r.%1::text, %2)").arg(name, arg)
                         : sameSql("klv_r." + name, arg));
    }
    // row_number() over the list in its own order gives the cursor position of the first match.
    const QString sql = "select klv_n from (select row_number() over () - 1 as klv_n, klv_q.* from (\n" + finalSql +
                        "\n) klv_q) klv_r where " + conds.join(" and ") + " limit 1";
    try {
        Result r = source->execList(sql, args);
        return r.rows() ? r.text(0, 0).toInt() : -1;
    } catch (const DbError &e) {
        qWarning("locate reads the list instead: %s", qPrintable(e.message()));
        return std::nullopt;
    }
}

int Query::Private::rowAtPosition(Query &q, int pos) {
    if (pos < serverRows) {
        for (size_t i = 0; i < rows.size(); ++i)
            if (positionOf(rows[i]) == pos) {
                // The position may be a hole that was skipped earlier, so its row is loaded before
                // the index is returned.
                need(int(i));
                return int(i);
            }
        return -1;
    }
    if (exhausted || !resumable()) return -1;
    // Fetched before the list is touched, so an exception leaves rows and the counters as they
    // were.
    Result r = fetchAt(pos, batchSize);
    if (r.rows() == 0) return -1;
    const int first = int(rows.size());
    // The skipped positions become holes. With 100 rows read and a hit at 5000, rows 100 to 4999
    // are 4900 holes, and the new batch begins at 5000.
    for (int p = serverRows; p < pos; ++p) rows.push_back({Hole, p});
    holes += pos - serverRows;
    const int at = appendChunk(r, pos);
    serverRows = pos + r.rows();
    exhausted = r.rows() < batchSize;
    closeCursor();
    // One signal covers the holes and the fetched rows, so first is the index of the first hole if
    // there is one.
    if (!disabled) emit q.rowsFetched(first, q.rowCount() - 1);
    return at;
}

namespace {
// Equal values give equal keys: the server's text, numbers without trailing zeros.
QByteArray indexKey(std::optional<QByteArray> text, FieldType type) {
    // NULL and empty text both give an empty key, which is left out of the index.
    if (!text) return {};
    // "12.500" becomes "12.5", "10.00" becomes "10" and "-0.00" becomes "0". The test for a point
    // protects whole numbers: "100" keeps its zeros.
    if ((type == FieldType::Number || type == FieldType::Integer) && text->contains('.')) {
        while (text->endsWith('0')) text->chop(1);
        if (text->endsWith('.')) text->chop(1);
        if (*text == "-0") *text = "0";
    }
    return *text;
}

// Keys of these types are alike as the server writes them, once indexKey made a number's scale alike.
bool sameKeyText(FieldType key, FieldType lookup) {
    auto number = [](FieldType t) { return t == FieldType::Number || t == FieldType::Integer; };
    return (key == FieldType::Text && lookup == FieldType::Text) || (number(key) && number(lookup));
}
} // namespace

int Query::Private::indexedFind(Query &q, int field, const QVariant &wanted) const {
    const FieldType type = fields[field].type;
    // A NULL has no key in the index. Booleans are searched value by value because the server
    // writes "t" where serverText() writes "true", so the keys would not meet.
    if (!wanted.isValid() || wanted.isNull() || type == FieldType::Boolean)
        return q.findRow(fields[field].name, wanted);
    return indexedFindKey(q, field, indexKey(serverText(wanted), type), [&wanted] { return wanted; });
}

int Query::Private::indexedFindKey(Query &q, int field, const QByteArray &key,
                                   const std::function<QVariant()> &wanted) const {
    // The index covers one field at a time and grows with the list. On a miss more rows are
    // fetched and indexed until the key turns up or the list ends, so a key that does not exist
    // reads the whole list.
    const FieldType type = fields[field].type;
    if (indexField != field) {
        dropIndex();
        indexField = field;
    }
    for (;;) {
        // Stored texts only: no value is converted to build the index.
        if (size_t(index.capacity()) < rows.size()) index.reserve(qsizetype(rows.size()));
        for (; indexedRows < rows.size(); ++indexedRows) {
            // With duplicate keys the first row stays, as a search from the top would find it.
            QByteArray k = indexKey(storedText(int(indexedRows), field), type);
            if (!k.isEmpty() && !index.contains(k)) index.insert(k, int(indexedRows));
        }
        auto it = index.constFind(key);
        if (it != index.constEnd()) {
            // The row being edited may hold another value by now: then the list is searched.
            if (*it != bufferRow || sameValue(buffer.value(field), wanted())) return *it;
            return q.findRow(fields[field].name, wanted());
        }
        if (!q.canFetchMore()) break;
        q.fetchMore();
    }
    // The index knows only the stored value of the row being edited, so a value just typed there
    // is looked for separately.
    if (bufferRow >= 0 && sameValue(buffer.value(field), wanted())) return bufferRow;
    return -1;
}

QList<Param> Query::Private::linkParams(QString &text) const {
    // Links to detail parameters bind by name; the others filter the wrapped SELECT.
    QStringList names;
    convertNamedParams(text, names);
    QList<Param> out;
    QStringList filters;
    for (int i = 0; i < links.size(); ++i) {
        // Without a current master row the value stays invalid and the link binds NULL.
        QVariant v;
        if (master && master->isOpen() && master->currentRow() >= 0)
            v = master->value(links[i].masterField);
        Param p{links[i].detailField, v, ParamType::Auto};
        bool named = false;
        for (const QString &n : names) named = named || n.compare(p.name, Qt::CaseInsensitive) == 0;
        if (named) {
            out << p;
        } else {
            // The field name goes into the statement as text and not as a parameter, so only a
            // plain identifier is let through.
            if (!Session::isPlainIdentifier(links[i].detailField))
                throw DbError(DbError::Kind::Other, QObject::tr("Nama field tidak sah: %1").arg(links[i].detailField));
            p.name = QStringLiteral("klv_link_%1").arg(i);
            filters << equalSql(links[i].detailField.toLower(), ':' + p.name);
            out << p;
        }
    }
    // Wrapping lets the filter apply to the result columns whatever the inner statement looks
    // like. The line break before the bracket keeps a trailing "--" comment from hiding it.
    if (!filters.isEmpty())
        text = QStringLiteral("select * from (\n%1\n) q where %2").arg(text, filters.join(" and "));
    return out;
}

// ---------------------------------------------------------------- Query

Query::Query(Session *session, QObject *parent) : QObject(parent), d(std::make_unique<Private>()) {
    d->session = session;
}

Query::~Query() {
    // A cursor still open on the server is closed with the query.
    d->closeCursor(true);
}

Session *Query::session() const { return d->session; }
// Takes effect at the next declaration; a cursor open by then is still read and closed through the
// session it was declared on.
void Query::setSession(Session *session) { d->session = session; }

QStringList &Query::sql() { return d->sql; }
const QStringList &Query::sql() const { return d->sql; }
void Query::setSql(const QString &text) { d->sql = text.split(u'\n'); }
QString Query::sqlText() const { return d->sql.join(u'\n'); }

QStringList Query::paramNames() const {
    QStringList names;
    convertNamedParams(sqlText(), names);
    return names;
}

void Query::setParam(const QString &name, const QVariant &value, ParamType type) {
    // Names ignore case here as they do in the statement, so "ID" replaces the value set for "id"
    // and no second entry arises.
    for (Param &p : d->params)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0) {
            p.value = value;
            p.type = type;
            return;
        }
    d->params << Param{name, value, type};
}

QVariant Query::param(const QString &name) const {
    for (const Param &p : d->params)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0) return p.value;
    // An unknown name gives the same invalid value as a parameter set to NULL.
    return {};
}

void Query::clearParams() { d->params.clear(); }

void Query::addField(const Field &field) {
    d->declared << field;
    // declared lasts over closing and reopening, while fields is the working set of the open list.
    // A field added while open shows up at the next open().
    if (!d->open) d->fields = d->declared;
}

void Query::clearFields() {
    d->declared.clear();
    if (!d->open) d->fields.clear();
}

int Query::fieldCount() const { return int(d->fields.size()); }
const Field &Query::field(int index) const { return d->fields[index]; }
Field &Query::field(int index) { return d->fields[index]; }

int Query::fieldIndex(const QString &name) const {
    // Asked per cell by lookup fields: names of another length are passed over without comparing.
    for (int i = 0; i < d->fields.size(); ++i) {
        const QString &n = d->fields[i].name;
        if (n.size() == name.size() && (n == name || n.compare(name, Qt::CaseInsensitive) == 0)) return i;
    }
    return -1;
}

QStringList Query::keyFields() const { return d->keyFields; }
void Query::setKeyFields(const QStringList &names) { d->keyFields = names; }

int Query::batchSize() const { return d->batchSize; }
// At least one, because the end of the list is recognised by a batch shorter than asked for, and
// no batch can be shorter than zero rows.
void Query::setBatchSize(int rows) { d->batchSize = std::max(1, rows); }

namespace {
bool isCursorable(const QString &sql) {
    // Only statements that begin like a query can be declared as a cursor. Others, such as an
    // insert with returning, run whole, and so does a query that starts with a comment.
    QString head = sql.trimmed().left(12).toLower();
    return head.startsWith("select") || head.startsWith("with") || head.startsWith("values") ||
           head.startsWith("table") || head.startsWith("(");
}
} // namespace

bool Query::isAggregate() const { return d->aggregate; }
void Query::setAggregate(bool on) { d->aggregate = on; }
int Query::receivedRows() const { return d->received; }

bool Query::open() {
    if (!d->session) throw DbError(DbError::Kind::ConnectionLost, tr("Query tanpa sesi database."));
    // The old list is closed before the hook runs, so an Abort from beforeOpen leaves the query
    // closed.
    if (d->open) close();
    try {
        if (beforeOpen) beforeOpen(*this);
    } catch (const Abort &) {
        return false;
    }
    QString text = sqlText().trimmed();
    while (text.endsWith(u';')) text.chop(1);  // the SELECT is wrapped and declared as a cursor
    // Has to run before the conversion, since it may wrap the text and add parameters such as
    // :klv_link_0.
    QList<Param> linkParams = d->linkParams(text);
    QStringList names;
    QString converted = convertNamedParams(text, names);
    QList<Param> bound;
    // bound follows the order of names, which is the order of $1, $2 and so on. A master link goes
    // before a parameter of the same name set by hand, and a name with neither binds NULL.
    for (const QString &n : names) {
        Param p{n, {}, ParamType::Auto};
        bool found = false;
        for (const Param &l : linkParams)
            if (!found && l.name.compare(n, Qt::CaseInsensitive) == 0) {
                p = l;
                found = true;
            }
        for (const Param &q : d->params)
            if (!found && q.name.compare(n, Qt::CaseInsensitive) == 0) {
                p = q;
                found = true;
            }
        bound << p;
    }
    QVariantList linkValues;
    for (const Param &l : linkParams) linkValues << l.value;

    // A plain cursor sends the first rows as soon as they are found; it lives in the session's
    // transaction, or in the read-only one kept for lists, which a statement that writes (nextval,
    // a numbering function) is refused in: such a statement then runs once as the session's own.
    // SCROLL lets a locate skip rows and read them when shown. A footer runs whole beside the
    // lists, outside any cursor, so that the server may plan it in parallel.
    const bool cursorable = isCursorable(converted) && !d->aggregate;
    // The previous cursor is closed while the state it was declared with is still in place.
    d->closeCursor(true);
    d->finalSql = converted;
    d->finalParams = bound;
    d->cursorPos = d->received = d->serverRows = d->holes = d->shift = 0;
    d->firstScreenNs = 0;
    d->exhausted = true;
    Result first;
    // Runs at most twice: a refusal by the read-only transaction sets writes, and the second pass
    // takes the other way. writes is not reset here, so later openings skip the failed attempt.
    for (;;) {
        try {
            if (!cursorable) {
                first = d->aggregate && !d->writes ? d->session->execList(converted, bound)
                                                   : d->session->execTyped(converted, bound);
                d->received = first.rows();
            } else {
                QElapsedTimer took;
                took.start();
                const std::optional<Result> rows = d->declare(d->batchSize);
                first = rows ? *rows : d->fetchAt(0, d->batchSize);
                d->firstScreenNs = took.nsecsElapsed();
                d->serverRows = first.rows();
                // A batch shorter than asked for is the end of the list. One that is exactly full
                // leaves this open until the next fetch.
                d->exhausted = first.rows() < d->batchSize;
            }
            break;
        } catch (const DbError &e) {
            d->closeCursor(true);
            if (!d->writes && e.sqlState() == QLatin1String("25006")) {  // read-only transaction
                d->writes = true;
                continue;
            }
            throw;
        }
    }

    // Fields: the declared ones matched to result columns, else one per column.
    QList<Field> fields = d->declared;
    if (fields.isEmpty()) {
        for (int c = 0; c < first.columns(); ++c) fields << Field::data(first.columnName(c).toUpper());
    }
    // Key fields and the keys of lookup fields are needed even when not declared.
    QStringList needed = d->keyFields;
    for (const Field &f : d->declared)
        if (f.kind == FieldKind::Lookup) needed << f.keyField;
    for (const QString &k : needed) {
        bool present = false;
        for (const Field &f : fields) present = present || f.name.compare(k, Qt::CaseInsensitive) == 0;
        if (!present) {
            Field f = Field::data(k.toUpper());
            // Added only so that the code can read it; the user did not ask to see this column.
            f.visible = false;
            fields << f;
        }
    }
    // Stays -1 for lookup and calculated fields, which have no column in the result.
    QVector<int> column(fields.size(), -1);
    QVector<unsigned> oid(fields.size(), 0);
    pg_result *res = first.handle();
    for (int i = 0; i < fields.size(); ++i) {
        Field &f = fields[i];
        if (!f.isDataField()) continue;
        int c = first.column(f.name);
        if (c < 0) {
            d->closeCursor(true);
            throw DbError(DbError::Kind::Other, tr("Field %1 tidak ada dalam hasil query.").arg(f.name));
        }
        column[i] = c;
        oid[i] = PQftype(res, c);
        f.type = fieldTypeOf(oid[i]);
        int mod = PQfmod(res, c);
        // The type modifier of a character column is its length plus 4, so varchar(30) gives 34
        // and a size of 30. A size declared by the caller is kept.
        if (f.size == 0 && (oid[i] == 1043 || oid[i] == 1042) && mod > 4) f.size = mod - 4;
    }

    // The checks that can throw for a missing column lie behind this point, so the new state is
    // put in place as a whole.
    d->fields = fields;
    d->column = column;
    d->oid = oid;
    // Later batches are larger than the first screen: a batch size of 100 gives 1000, one of 500
    // gives 2000.
    d->nextBatch = std::max(d->batchSize * 4, 1000);
    d->chunks.clear();
    d->chunks.push_back(first);
    d->chunkStart.assign(1, 0);
    d->dropIndex();
    // A list that fitted into its first batch releases its cursor at once.
    d->closeCursor();
    d->rows.clear();
    d->owned.clear();
    d->rows.reserve(size_t(first.rows()));
    for (int r = 0; r < first.rows(); ++r) d->rows.push_back({0, r});
    d->boundLinks = linkValues;
    d->open = true;
    d->current = d->rows.empty() ? -1 : 0;
    d->bof = true;
    d->eof = d->rows.empty();
    d->invalidateCalc();
    if (!d->disabled) {
        emit opened();
        emit reset();
        emit currentRowChanged(d->current);
    }
    if (afterOpen) afterOpen(*this);
    // Last, so that the fields' widgets show them as the opening hooks formatted them.
    emit stateChanged();
    if (afterScroll && !d->disabled) afterScroll(*this);
    return true;
}

void Query::close() {
    if (!d->open) return;
    // Called while rows and fields are still there, so that the hook can use them.
    if (d->closing) d->closing();
    d->closeCursor(true);
    d->open = false;
    d->exhausted = true;
    d->holes = 0;
    d->dropIndex();
    d->chunks.clear();
    d->chunkStart.clear();
    d->rows.clear();
    d->owned.clear();
    d->current = -1;
    d->bof = d->eof = true;
    d->boundLinks.reset();
    // Drops the fields that open() derived from the result or added for keys and lookups.
    d->fields = d->declared;
    d->invalidateCalc();
    if (!d->disabled) {
        emit closed();
        emit reset();
        emit currentRowChanged(-1);
    }
    emit stateChanged();
}

bool Query::isOpen() const { return d->open; }

void Query::refresh() {
    if (!d->open) {
        open();
        return;
    }
    // The row being left may refuse, for example because an edit cannot be finished; then nothing
    // is read again.
    if (d->leaveRow && !d->leaveRow()) return;
    Bookmark b = bookmark();
    if (!open()) return;
    // If the bookmarked row is gone, the same row number is taken, or the last row when the list
    // has become shorter.
    if (!gotoBookmark(b) && b.row >= 0 && rowCount() > 0) setCurrentRow(std::min(b.row, rowCount() - 1));
}

int Query::rowCount() const { return int(d->rows.size()); }

bool Query::canFetchMore() const { return d->open && !d->exhausted && d->resumable(); }

void Query::fetchMore() {
    if (!canFetchMore()) return;
    const int pos = d->serverRows;
    // Batches grow fourfold up to a ceiling: 1000, 4000, 16000, 64000, then 100000.
    const int next = std::min(d->nextBatch * 4, 100000);
    // A list read on is likely read further: the rows after these are asked for with them, and
    // the server finds them while these are read.
    Result r = d->fetchAt(pos, d->nextBatch, next);
    // Compared with the size just asked for, so this must come before nextBatch changes. The new
    // nextBatch equals the count requested ahead, which fetchAt() needs in order to use that batch
    // next time.
    d->exhausted = r.rows() < d->nextBatch;
    d->serverRows += r.rows();
    d->nextBatch = next;
    const int first = d->appendChunk(r, pos);
    d->closeCursor();
    // Where the rows came from ahead, the next ones are asked for now.
    if (!d->exhausted) d->fetchAhead(d->nextBatch);
    if (first >= 0 && !d->disabled) emit rowsFetched(first, rowCount() - 1);
}

void Query::fetchAll() {
    if (!d->open) return;
    // The single full read is tried first. When it declines, the holes are filled and the rest is
    // read in batches. A hole that cannot be loaded ends the filling, as the next one would likely
    // fail too.
    if ((canFetchMore() || d->holes > 0) && d->readWhole(*this)) return;
    for (int i = 0; d->holes > 0 && i < rowCount(); ++i)
        if (d->rows[size_t(i)].chunk == Private::Hole && !d->load(i)) break;
    // Batch by batch, each asking for the next ahead: one fetch of everything would have the server
    // store every row before it sends the first.
    while (canFetchMore()) fetchMore();
}

int Query::recordCount() {
    fetchAll();
    return rowCount();
}

QVariant Query::value(int row, int col) const {
    if (row < 0 || row >= rowCount() || col < 0 || col >= fieldCount()) return {};
    const Field &f = d->fields[col];
    switch (f.kind) {
    case FieldKind::Data:
        // The row being edited shows its unsaved values from the buffer.
        if (row == d->bufferRow) return d->buffer.value(col);
        return d->dataValue(row, col);
    case FieldKind::Lookup: {
        if (!f.lookupQuery || !f.lookupQuery->isOpen()) return {};
        // A text or number key as the server sent it is the lookup index's key already (a number's
        // scale made alike): a cell converts nothing but its answer. The row being edited holds its
        // own value, so it goes the long way.
        const int keyField = fieldIndex(f.keyField);
        const int lookupKey = f.lookupQuery->fieldIndex(f.lookupKeyField);
        if (keyField >= 0 && lookupKey >= 0 && row != d->bufferRow && d->fields[keyField].kind == FieldKind::Data &&
            sameKeyText(d->fields[keyField].type, f.lookupQuery->field(lookupKey).type)) {
            const std::optional<QByteArray> text = d->storedText(row, keyField);
            if (!text) return {};
            const FieldType type = f.lookupQuery->field(lookupKey).type;
            const int r = f.lookupQuery->d->indexedFindKey(
                *f.lookupQuery, lookupKey, indexKey(*text, type),
                [this, row, keyField, type] { return coerce(value(row, keyField), type); });
            return r < 0 ? QVariant() : f.lookupQuery->value(r, f.lookupResultField);
        }
        // The long way serves the edited row, keys that are not plain data, and key types whose
        // texts may differ between the two lists. coerce() brings the key into the lookup field's
        // type first.
        QVariant key = value(row, f.keyField);
        if (!key.isValid()) return {};
        const int keyCol = f.lookupQuery->fieldIndex(f.lookupKeyField);
        if (keyCol < 0) return {};
        int r = f.lookupQuery->d->indexedFind(*f.lookupQuery, keyCol, coerce(key, f.lookupQuery->field(keyCol).type));
        return r < 0 ? QVariant() : f.lookupQuery->value(r, f.lookupResultField);
    }
    case FieldKind::Calculated:
        if (!calcFields) return {};
        if (d->calcRow != row) {
            // The row is marked before the hook runs: a calculated field read from inside it finds
            // the row cached and does not call the hook again. Only one row is kept, so switching
            // between rows calculates anew.
            d->calcRow = row;
            d->calcValues = QVariantList(fieldCount());
            CalcRow calc(*this, row, d->calcValues);
            calcFields(calc);
        }
        return d->calcValues.value(col);
    }
    return {};
}

QVariant Query::value(int row, const QString &name) const { return value(row, fieldIndex(name)); }

QString Query::displayText(int row, int col) const {
    if (col < 0 || col >= fieldCount()) return {};
    const QString shown = DisplayFormat::format(value(row, col), DisplayFormat::of(d->fields[col]));
    // A fixed mask: not even the length shows.
    if (d->fields[col].masked && !shown.isEmpty()) return QStringLiteral("********");
    return shown;
}

QString Query::text(int row, int col) const {
    if (row < 0 || row >= rowCount() || col < 0 || col >= fieldCount()) return {};
    d->need(row);
    const Private::RowRef &ref = d->rows[size_t(row)];
    // Stored rows return the server's own characters, without a trip through a converted value.
    // NULL gives an empty string.
    if (d->fields[col].isDataField() && row != d->bufferRow && ref.chunk >= 0) {
        pg_result *r = d->chunks[size_t(ref.chunk)].handle();
        int c = d->column[col];
        if (PQgetisnull(r, ref.row, c)) return {};
        return QString::fromUtf8(PQgetvalue(r, ref.row, c), PQgetlength(r, ref.row, c));
    }
    auto t = serverText(value(row, col));
    return t ? QString::fromUtf8(*t) : QString();
}

bool Query::storedText(int row, int col, QByteArrayView *text) const {
    // False means that there is no stored text and the caller has to use value(); a NULL gives
    // true with a null view. The view points into the chunk's memory, so it must not be kept
    // beyond a close or a new open.
    if (row < 0 || row >= rowCount() || col < 0 || col >= fieldCount()) return false;
    if (!d->fields[col].isDataField() || row == d->bufferRow) return false;
    d->need(row);
    const Private::RowRef &ref = d->rows[size_t(row)];
    const int c = d->column[col];
    if (ref.chunk < 0 || c < 0) return false;
    pg_result *r = d->chunks[size_t(ref.chunk)].handle();
    *text = PQgetisnull(r, ref.row, c) ? QByteArrayView()
                                       : QByteArrayView(PQgetvalue(r, ref.row, c), PQgetlength(r, ref.row, c));
    return true;
}

int Query::currentRow() const { return d->current; }

void Query::setCurrentRow(int row) {
    if (!d->open) return;
    // An empty list allows only -1, any other list 0 to its last row.
    row = std::clamp(row, rowCount() ? 0 : -1, rowCount() - 1);
    // Cleared even when the row stays the same, so first() and last() set their flags after this
    // call.
    d->bof = d->eof = false;
    if (row == d->current) return;
    if (d->leaveRow && !d->leaveRow()) return;
    if (row >= rowCount()) row = rowCount() - 1;  // a cancelled insert may have removed a row
    d->current = row;
    if (!d->disabled) {
        emit currentRowChanged(row);
        if (afterScroll) afterScroll(*this);
    }
}

bool Query::first() {
    if (!d->open) return false;
    setCurrentRow(0);
    d->bof = true;
    d->eof = rowCount() == 0;
    return rowCount() > 0;
}

bool Query::last() {
    if (!d->open) return false;
    // The last row is known only once the whole list has been read, so this can be slow on a long
    // one.
    fetchAll();
    setCurrentRow(rowCount() - 1);
    d->eof = true;
    d->bof = rowCount() == 0;
    return rowCount() > 0;
}

bool Query::next() {
    if (!d->open) return false;
    if (d->current + 1 >= rowCount() && canFetchMore()) fetchMore();
    // At the end the current row stays on the last one and only eof changes; a loop should
    // therefore go by the return value or eof().
    if (d->current + 1 >= rowCount()) {
        d->eof = true;
        return false;
    }
    setCurrentRow(d->current + 1);
    return true;
}

bool Query::prior() {
    if (!d->open) return false;
    if (d->current <= 0) {
        d->bof = true;
        return false;
    }
    setCurrentRow(d->current - 1);
    return true;
}

bool Query::bof() const { return d->bof; }
bool Query::eof() const { return d->eof; }

QVariant Query::value(const QString &name) const { return value(d->current, fieldIndex(name)); }
QString Query::text(const QString &name) const { return text(d->current, fieldIndex(name)); }

int Query::findRow(const QString &name, const QVariant &v, int from) {
    int col = fieldIndex(name);
    if (col < 0 || !d->open) return -1;
    // Converted once for the whole search. Text that does not fit the field's type throws here,
    // before any row is read.
    QVariant wanted = coerce(v, d->fields[col].type);
    // Reads further batches as the search reaches the end of what is loaded, so a value that is
    // missing costs the whole list.
    for (int r = std::max(0, from);; ++r) {
        if (r >= rowCount()) {
            if (!canFetchMore()) return -1;
            fetchMore();
            if (r >= rowCount()) return -1;
        }
        if (sameValue(value(r, col), wanted)) return r;
    }
}

bool Query::locate(const QString &name, const QVariant &v) {
    int col = fieldIndex(name);
    if (col < 0 || !d->open) return false;
    return seek({col}, {coerce(v, d->fields[col].type)}, false);
}

bool Query::locatePrefix(const QString &name, const QString &prefix) {
    int col = fieldIndex(name);
    if (col < 0 || !d->open) return false;
    // The prefix is compared with the row's text and respects case, as starts_with does on the
    // server.
    return seek({col}, {prefix}, true);
}

bool Query::seek(const QList<int> &cols, const QVariantList &values, bool prefix) {
    auto matches = [&](int r) {
        for (int i = 0; i < cols.size(); ++i)
            if (prefix ? !text(r, cols[i]).startsWith(values[i].toString(), Qt::CaseSensitive)
                       : !sameValue(value(r, cols[i]), values[i]))
                return false;
        return true;
    };
    auto found = [this](int r) {
        setCurrentRow(r);
        return true;
    };
    // The rows read so far first; the server answers for the rest where it can.
    int r = 0;
    // Stops at the first hole, because looking at it would load rows that the server's search may
    // make unnecessary.
    for (; r < rowCount() && d->rows[size_t(r)].chunk != Private::Hole; ++r)
        if (matches(r)) return found(r);
    if (r == rowCount() && !canFetchMore()) return false;
    if (auto pos = d->serverFind(cols, values, prefix)) {
        // The server answers with a cursor position; taking off shift gives the list's own
        // position.
        if (*pos >= 0) *pos = std::max(0, *pos - d->shift);
        if (*pos < 0) {
            // Rows written here since (not in the cursor) may still match.
            for (; r < rowCount(); ++r)
                if (d->positionOf(d->rows[size_t(r)]) < 0 && matches(r)) return found(r);
            return false;
        }
        const int at = d->rowAtPosition(*this, *pos);
        // The row is checked again because the search ran as a statement of its own and may have
        // seen newer data than the cursor.
        if (at >= 0 && matches(at)) return found(at);
        // Committed since the list was read, the position no longer fits: read on instead.
    }
    // The last resort starts from the top and passes over the holes too, loading them as it goes.
    for (r = 0;; ++r) {
        if (r >= rowCount()) {
            if (!canFetchMore()) return false;
            fetchMore();
            if (r >= rowCount()) return false;
        }
        if (matches(r)) return found(r);
    }
}

Query::Bookmark Query::bookmark() const {
    Bookmark b;
    b.row = d->current;
    if (b.row < 0) return b;
    // The key finds the row again even if it has moved; without key fields the row number alone is
    // kept.
    for (const QString &k : d->keyFields) b.key << value(b.row, k);
    return b;
}

bool Query::gotoBookmark(const Bookmark &b) {
    if (!d->open || !b.isValid()) return false;
    // Without a usable key the number must do, and it counts only if that row is loaded.
    if (b.key.isEmpty() || b.key.size() != d->keyFields.size()) {
        if (b.row >= rowCount()) return false;
        setCurrentRow(b.row);
        return true;
    }
    QList<int> cols;
    for (const QString &k : d->keyFields) {
        cols << fieldIndex(k);
        if (cols.last() < 0) return false;
    }
    return seek(cols, b.key, false);
}

// Calls nest: signals stay off until enableControls() has been called as often.
void Query::disableControls() { ++d->disabled; }

void Query::enableControls() {
    // A call without a matching disableControls() is ignored, and only the outermost one announces
    // the list and the current row afresh.
    if (d->disabled == 0 || --d->disabled > 0) return;
    emit reset();
    emit currentRowChanged(d->current);
    if (afterScroll) afterScroll(*this);
}

bool Query::controlsDisabled() const { return d->disabled > 0; }

void Query::setMaster(Query *master, const QList<MasterLink> &links) {
    // The ties to the former master go first, or its signals would go on reopening this query.
    for (const auto &c : d->masterConnections) disconnect(c);
    d->masterConnections.clear();
    if (d->master) d->master->d->details.removeAll(this);
    d->master = master;
    d->links = links;
    if (!master) return;
    master->d->details << this;
    auto follow = [this] {
        if (!d->open) return;
        QVariantList values;
        for (const MasterLink &l : d->links)
            values << (d->master && d->master->isOpen() && d->master->currentRow() >= 0
                           ? d->master->value(l.masterField)
                           : QVariant());
        // Several signals can arrive for one change of the master. Comparing with the values bound
        // at the last open avoids reading the same details again.
        if (d->boundLinks && d->boundLinks->size() == values.size()) {
            bool same = true;
            for (int i = 0; i < values.size() && same; ++i) same = sameValue(values[i], (*d->boundLinks)[i]);
            if (same) return;
        }
        // Runs inside the master's signal: report, never throw through it.
        try {
            // An unfinished edit in the detail row can refuse to be left, and the old detail rows
            // then stay.
            if (d->leaveRow && !d->leaveRow()) return;
            open();
        } catch (const std::exception &e) {
            qWarning("detail query not reopened: %s", e.what());
        }
    };
    d->masterConnections << connect(master, &Query::currentRowChanged, this, follow)
                         << connect(master, &Query::rowChanged, this, follow)
                         << connect(master, &Query::reset, this, follow)
                         << connect(master, &Query::closed, this, follow);
}

Query *Query::master() const { return d->master; }
QList<Query::MasterLink> Query::masterLinks() const { return d->links; }

QVariant Query::CalcRow::value(const QString &name) const {
    int col = m_query.fieldIndex(name);
    // Calculated fields are read from the values set so far in this pass, so one calculation can
    // build on an earlier one; the others come from the query.
    if (col >= 0 && m_query.field(col).kind == FieldKind::Calculated) return m_calc.value(col);
    return m_query.value(m_row, col);
}

void Query::CalcRow::setValue(const QString &name, const QVariant &v) {
    int col = m_query.fieldIndex(name);
    // An unknown name is ignored. The value lands in the query's cached row, where value() picks
    // it up after the hook returns.
    if (col >= 0 && col < m_calc.size()) m_calc[col] = v;
}

} // namespace kalvora::db
