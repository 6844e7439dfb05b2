// API stable
#pragma once

#include "platform/db/Decimal.h"
#include "platform/db/Field.h"

#include <QDateTime>
#include <QLocale>
#include <QVariant>

namespace kalvora::db {

// Display formats as the forms write them, with the workstation's separators and month names.
//
// Numbers: up to three sections "positive;negative;zero". With a negative section no minus sign
// is added; a missing or empty section falls back to the first. "0" forces a digit, "#" prints
// a digit only when there is one, the first "." is the decimal point, a "," anywhere turns on
// grouping; other text before the first or after the last digit placeholder is copied ("(#,#)",
// "0.0,0 %"), quoted text too. Rounding is half away from zero, on the exact decimal.
//
// Dates: d dd ddd dddd, m mm mmm mmmm (m right after h is minutes), yy yyyy, h hh, n nn, s ss,
// case-insensitive; "/" and ":" and other text are copied. Day and month names are Indonesian.
class DisplayFormat {
public:
    // Dates and date-times shown where no format is given.
    static inline const QString DateFormat = QStringLiteral("dd mmm yyyy");
    static inline const QString DateTimeFormat = QStringLiteral("dd mmm yyyy hh:nn");
    // The format of a money or quantity column that declares none, by its name: amounts
    // "#,#0.00", quantities "#,#"; empty for codes, keys and other numbers.
    static QString numberDefault(const QString &field);
    // The format a field shows with: its own, else the default of its name for numbers.
    static QString of(const Field &field);

    static QString number(const Decimal &value, const QString &format, const QLocale &locale = QLocale());
    static QString dateTime(const QDateTime &value, const QString &format,
                            const QLocale &locale = QLocale());
    // Dispatches on the value's type (Decimal, integers, double, QDateTime, QDate, text as is).
    // An invalid or null value shows as empty text. Without a format: numbers plain with the
    // locale's decimal point and no grouping, dates DateFormat, DateTimeFormat when not midnight.
    static QString format(const QVariant &value, const QString &format, const QLocale &locale = QLocale());
};

} // namespace kalvora::db
