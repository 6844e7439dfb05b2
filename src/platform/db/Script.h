// API stable
#pragma once

#include "platform/db/Session.h"

#include <optional>

namespace kalvora::db {

// Runs SQL files statement by statement. Statements end at ";" outside quotes, comments and
// dollar-quoted bodies, or at a line holding only "/". Each statement commits on its own; the run
// stops at the first error and what ran before stays applied.
class Script {
public:
    static QStringList split(const QString &text);

    struct Outcome {
        int executed = 0;           // statements that succeeded
        int failedStatement = 0;    // 1-based number of the failing statement; 0 when none failed
        QString failedSql;
        std::optional<DbError> error;
        bool ok() const { return !error; }
    };
    static Outcome run(Session &session, const QString &text);
    // Reads the file as UTF-8; an unreadable file fails as statement 0 with its reason.
    static Outcome runFile(Session &session, const QString &path);
};

} // namespace kalvora::db
