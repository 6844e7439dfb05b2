// API stable
#pragma once

#include "platform/db/Decimal.h"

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
// case-insensitive; "/" and ":" and other text are copied.
class DisplayFormat {
public:
    static QString number(const Decimal &value, const QString &format, const QLocale &locale = QLocale());
    static QString dateTime(const QDateTime &value, const QString &format,
                            const QLocale &locale = QLocale());
    // Dispatches on the value's type (Decimal, integers, double, QDateTime, QDate, text as is).
    // An invalid or null value shows as empty text. Without a format: numbers plain with the
    // locale's decimal point and no grouping, dates "dd/mm/yyyy" plus " hh:nn:ss" when not midnight.
    static QString format(const QVariant &value, const QString &format, const QLocale &locale = QLocale());
};

} // namespace kalvora::db
