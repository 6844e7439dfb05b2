// API stable
#pragma once

#include <QLocale>
#include <QMetaType>
#include <QString>
#include <compare>
#include <optional>

namespace kalvora::db {

// An exact decimal number (money, quantities, weights): up to 38 significant digits with a scale
// (digits after the point) of its own. Values travel as text from and to the server, never
// through double, so what the server stores is what the user sees and what is written back.
class Decimal {
public:
    static constexpr int MaxDigits = 38;

    Decimal() = default;
    Decimal(int v) : Decimal(qint64(v)) {}
    Decimal(qint64 v);

    // Parses the server's text ("-1234.50", "0", "1e3" is refused); nullopt for anything else,
    // "NaN" included, or more than MaxDigits digits.
    static std::optional<Decimal> parse(QStringView text);
    // The same on the server's bytes, without a QString in between.
    static std::optional<Decimal> parse(const char *text, int length);
    // What a user typed, in the workstation's format ("1.234,5" with Indonesian separators);
    // nullopt when it is no number.
    static std::optional<Decimal> fromLocaleString(const QString &text, const QLocale &locale);
    // Like parse(), returning zero and clearing ok on failure.
    static Decimal fromString(QStringView text, bool *ok = nullptr);

    // Plain text with the decimal point ".", all digits of the scale: "-1234.50".
    QString toString() const;
    // The same, rounded (half away from zero) or padded to the given number of decimals.
    QString toString(int scale) const { return rounded(scale).toString(); }
    // Only for charts and the like: loses exactness.
    double toDouble() const;
    // Whole part, fraction truncated.
    qint64 toInt64() const;

    int scale() const { return m_scale; }
    bool isZero() const { return m_lo == 0 && m_hi == 0; }
    bool isNegative() const { return m_hi < 0; }
    int signum() const { return isNegative() ? -1 : isZero() ? 0 : 1; }

    // Half away from zero, as the server's round() does for numeric.
    Decimal rounded(int scale) const;
    Decimal abs() const;
    Decimal operator-() const;
    Decimal operator+(const Decimal &o) const;
    Decimal operator-(const Decimal &o) const;
    Decimal operator*(const Decimal &o) const;
    // Quotient rounded to the given number of decimals. Throws std::domain_error on division by zero.
    Decimal divided(const Decimal &o, int scale) const;
    // Quotient rounded to max(16, scale of either operand) decimals.
    Decimal operator/(const Decimal &o) const;
    Decimal &operator+=(const Decimal &o) { return *this = *this + o; }
    Decimal &operator-=(const Decimal &o) { return *this = *this - o; }
    Decimal &operator*=(const Decimal &o) { return *this = *this * o; }

    // By value: 1.5 == 1.50.
    bool operator==(const Decimal &o) const { return compare(o) == 0; }
    std::strong_ordering operator<=>(const Decimal &o) const { return compare(o) <=> 0; }

private:
    using Units = __int128;  // g++ and clang both provide it; 38 digits cover every amount we keep
    Decimal(Units units, int scale) : m_lo(quint64(units)), m_hi(qint64(units >> 64)), m_scale(scale) {}
    Units units() const { return Units(m_hi) << 64 | Units(m_lo); }
    int compare(const Decimal &o) const;
    static Decimal checked(Units units, int scale);

    // value * 10^scale, as two words so that a QVariant holds it without a heap block
    quint64 m_lo = 0;
    qint64 m_hi = 0;
    int m_scale = 0;
};

} // namespace kalvora::db

Q_DECLARE_METATYPE(kalvora::db::Decimal)
