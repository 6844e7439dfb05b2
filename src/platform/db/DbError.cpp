/*
 * Turns a failed libpq result into a DbError. fromResult reads the SQLSTATE, kindOf maps it to a
 * kind, and houseText picks a sentence for that kind or returns nothing, in which case the
 * server's primary message stands. With a house sentence the server's own is kept as well, so
 * withServerText can append it and retold can swap the first sentence later.
 */
#include "platform/db/DbError.h"

#include <QObject>
#include <libpq-fe.h>

namespace kalvora::db {

// The base class is initialised first, so message is copied into what() before it is moved into
// m_message.
DbError::DbError(Kind kind, QString message, QString sqlState, QString detail, QString hint)
    : std::runtime_error(message.toStdString()), m_kind(kind), m_message(std::move(message)),
      m_sqlState(std::move(sqlState)), m_detail(std::move(detail)), m_hint(std::move(hint)) {}

// Order matters: 22001 has to be tested before the "22" prefix, or an overlong text would come out
// as InvalidText. The 57P codes report a server shutting down or not yet accepting connections, so
// they count as a lost connection.
DbError::Kind DbError::kindOf(const QString &s) {
    if (s == "23505") return Kind::UniqueViolation;
    if (s == "23503") return Kind::ForeignKey;
    if (s == "23502") return Kind::NotNull;
    if (s == "23514") return Kind::Check;
    if (s == "22001") return Kind::StringTooLong;
    if (s.startsWith("22")) return Kind::InvalidText;
    if (s == "40001") return Kind::Serialization;
    if (s == "40P01") return Kind::Deadlock;
    if (s == "42501") return Kind::Privilege;
    if (s.startsWith("08") || s == "57P01" || s == "57P02" || s == "57P03") return Kind::ConnectionLost;
    if (s == "P0001") return Kind::BusinessRule;
    return Kind::Other;
}

namespace {

// The value of a key detail: "Key (id_prinsipal)=(12) already exists." → "12".
QString keyValue(const QString &detail) {
    // A composite key comes back whole: "Key (a, b)=(1, 2) already exists." gives "1, 2". A detail
    // without ")=(" gives an empty string, and the callers then use the sentence without a value.
    const qsizetype eq = detail.indexOf(QStringLiteral(")=("));
    if (eq < 0) return {};
    const qsizetype end = detail.indexOf(u')', eq + 3);
    return end < 0 ? QString() : detail.mid(eq + 3, end - eq - 3);
}

// What a clerk reads for the constraint refusals; the server's own words follow as a detail.
QString houseText(DbError::Kind kind, const QString &primary, const QString &detail, const QString &column,
                  const QString &table) {
    const QString value = keyValue(detail);
    switch (kind) {
    case DbError::Kind::NotNull:
        return QObject::tr("%1 harus diisi !").arg(column.toUpper());
    case DbError::Kind::UniqueViolation:
        return value.isEmpty() ? QObject::tr("Maaf, kode ini sudah ada, silahkan pakai kode lain !")
                               : QObject::tr("Maaf, kode %1 sudah ada, silahkan pakai kode lain !").arg(value);
    case DbError::Kind::ForeignKey:
        // Deleting (or re-keying) a row that others point at, or pointing at a row that is not there.
        if (primary.startsWith(QStringLiteral("update or delete")) || detail.contains(QStringLiteral("still referenced")))
            return QObject::tr("Maaf, data masih dipakai di %1, tidak bisa dihapus !").arg(table.toUpper());
        return value.isEmpty() ? QObject::tr("Maaf, kode yang diisi tidak terdaftar !")
                               : QObject::tr("Maaf, kode %1 tidak terdaftar !").arg(value);
    case DbError::Kind::StringTooLong: {
        // "value too long for type character varying(255)": the server names the size, not the column.
        const qsizetype open = primary.lastIndexOf(u'(');
        // "...varying(255)" leaves "255)" and then "255"; without a parenthesis the string is
        // empty, toInt fails and the general sentence is used.
        QString size = open < 0 ? QString() : primary.mid(open + 1);
        if (size.endsWith(u')')) size.chop(1);
        bool number = false;
        size.toInt(&number);
        return number ? QObject::tr("Maaf, isian terlalu panjang, maksimal %1 karakter !").arg(size)
                      : QObject::tr("Maaf, isian terlalu panjang !");
    }
    default:
        // Empty tells fromResult to keep the server's primary message.
        return {};
    }
}

} // namespace

QString DbError::withServerText(const QString &text) const {
    return m_serverText.isEmpty() ? text : text + QStringLiteral("\n\n(") + m_serverText + u')';
}

DbError DbError::retold(const QString &text) const {
    DbError e = *this;
    // Replaces message() but not what(), which keeps the text given at construction.
    e.m_message = withServerText(text);
    return e;
}

DbError DbError::fromResult(const pg_result *res, const QString &fallback) {
    // Accepts a null res: each field is then empty, so the error becomes ConnectionLost with the
    // trimmed fallback as its message.
    auto field = [res](int code) {
        return res ? QString::fromUtf8(PQresultErrorField(res, code)) : QString();
    };
    QString state = field(PG_DIAG_SQLSTATE);
    QString primary = field(PG_DIAG_MESSAGE_PRIMARY);
    if (primary.isEmpty()) primary = fallback.trimmed();
    Kind kind = state.isEmpty() ? Kind::ConnectionLost : kindOf(state);
    const QString detail = field(PG_DIAG_MESSAGE_DETAIL);
    const QString house = houseText(kind, primary, detail, field(PG_DIAG_COLUMN_NAME), field(PG_DIAG_TABLE_NAME));
    if (house.isEmpty()) return DbError(kind, primary, state, detail, field(PG_DIAG_MESSAGE_HINT));
    DbError e(kind, house, state, detail, field(PG_DIAG_MESSAGE_HINT));
    // Must be set before withServerText runs below, which otherwise returns the house sentence
    // alone.
    e.m_serverText = primary;
    e.m_column = field(PG_DIAG_COLUMN_NAME);
    e.m_message = e.withServerText(house);
    return e;
}

} // namespace kalvora::db
