#pragma once

#include <QString>
#include <stdexcept>

struct pg_result;

namespace kalvora::db {

// One error type for everything the server or the connection refuses. The kind comes from
// the SQLSTATE so that callers can react to a class of failure without parsing text.
class DbError : public std::runtime_error {
public:
    enum class Kind {
        UniqueViolation,  // 23505
        ForeignKey,       // 23503
        NotNull,          // 23502
        Check,            // 23514
        StringTooLong,    // 22001
        InvalidText,      // 22P02 and other data exceptions
        Serialization,    // 40001
        Deadlock,         // 40P01
        Privilege,        // 42501
        ConnectionLost,   // class 08, or no connection at all
        CommitUnknown,    // the connection broke while a commit was on its way
        BusinessRule,     // P0001: a refusal raised by our server code
        Other,
        RecordChanged,    // the row was changed or deleted by another session since it was read
        Required          // a required field is empty; detail() names the field
    };

    DbError(Kind kind, QString message, QString sqlState = {}, QString detail = {}, QString hint = {});

    static DbError fromResult(const pg_result *res, const QString &fallback);
    static Kind kindOf(const QString &sqlState);

    Kind kind() const { return m_kind; }
    const QString &message() const { return m_message; }
    const QString &sqlState() const { return m_sqlState; }
    const QString &detail() const { return m_detail; }
    const QString &hint() const { return m_hint; }
    // Constraint refusals read in the house language; the server's own sentence (kept here) and
    // the column it names (not-null) follow as a detail.
    const QString &serverText() const { return m_serverText; }
    const QString &column() const { return m_column; }
    // `text` followed by the server's own sentence, when there is one.
    QString withServerText(const QString &text) const;
    // The same refusal told with another sentence (the server's own still follows).
    DbError retold(const QString &text) const;

private:
    Kind m_kind;
    QString m_message, m_sqlState, m_detail, m_hint, m_serverText, m_column;
};

} // namespace kalvora::db
