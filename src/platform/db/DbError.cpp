#include "platform/db/DbError.h"

#include <libpq-fe.h>

namespace kalvora::db {

DbError::DbError(Kind kind, QString message, QString sqlState, QString detail, QString hint)
    : std::runtime_error(message.toStdString()), m_kind(kind), m_message(std::move(message)),
      m_sqlState(std::move(sqlState)), m_detail(std::move(detail)), m_hint(std::move(hint)) {}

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

DbError DbError::fromResult(const pg_result *res, const QString &fallback) {
    auto field = [res](int code) {
        return res ? QString::fromUtf8(PQresultErrorField(res, code)) : QString();
    };
    QString state = field(PG_DIAG_SQLSTATE);
    QString primary = field(PG_DIAG_MESSAGE_PRIMARY);
    if (primary.isEmpty()) primary = fallback.trimmed();
    Kind kind = state.isEmpty() ? Kind::ConnectionLost : kindOf(state);
    return DbError(kind, primary, state, field(PG_DIAG_MESSAGE_DETAIL), field(PG_DIAG_MESSAGE_HINT));
}

} // namespace kalvora::db
