/*
 * Exact decimal arithmetic on a 128-bit integer and a scale, where the value is units / 10^scale,
 * so 12.50 is 1250 with scale 2. Text enters through parse, which refuses bad input with nullopt,
 * and leaves through toString. Arithmetic first brings its operands to a suitable scale, rounds
 * half away from zero through divRound where digits must go, and reports results beyond Limit as
 * std::overflow_error.
 */
#include "platform/db/Decimal.h"

#include <algorithm>
#include <stdexcept>

namespace kalvora::db {

namespace {
using Units = __int128;

// n must not exceed 38, since 10^39 no longer fits in a signed 128-bit integer.
Units pow10(int n) {
    Units r = 1;
    while (n-- > 0) r *= 10;
    return r;
}

// 10^38 - 1: the largest magnitude kept.
const Units Limit = pow10(Decimal::MaxDigits) - 1;

Units absUnits(Units u) { return u < 0 ? -u : u; }

// Divides rounding half away from zero.
Units divRound(Units n, Units d) {
    Units q = n / d, r = n % d;
    // The sign comes from the operands because q may be 0 and carry none: -1 / 2 has q = 0, r = -1
    // and becomes -1. Likewise -25 / 10 goes from -2 to -3, while 24 / 10 stays 2.
    if (absUnits(r) * 2 >= absUnits(d)) q += ((n < 0) != (d < 0)) ? -1 : 1;
    return q;
}
} // namespace

Decimal::Decimal(qint64 v) : Decimal(Units(v), 0) {}

Decimal Decimal::checked(Units units, int scale) {
    if (units > Limit || units < -Limit) throw std::overflow_error("decimal overflow");
    return Decimal(units, scale);
}

std::optional<Decimal> Decimal::parse(QStringView text) {
    QByteArray latin = text.trimmed().toLatin1();
    return parse(latin.constData(), int(latin.size()));
}

// "-12.50" gives units -1250 and scale 2, so trailing zeros survive. ".5" and "5." are accepted; a
// lone sign, an empty text, a second point or an exponent is refused.
std::optional<Decimal> Decimal::parse(const char *text, int length) {
    int i = 0;
    while (length > 0 && text[length - 1] == ' ') --length;
    while (i < length && text[i] == ' ') ++i;
    bool negative = false;
    if (i < length && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    Units units = 0;
    int digits = 0, scale = 0;
    bool point = false, any = false;
    for (; i < length; ++i) {
        char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        any = true;
        // Leading zeros don't count as digits, and the check comes before the multiplication so
        // that units stays within Limit.
        if (units != 0 || c != '0') ++digits;
        if (digits > MaxDigits) return std::nullopt;
        units = units * 10 + (c - '0');
        if (point) ++scale;
    }
    if (!any || scale > MaxDigits) return std::nullopt;
    return Decimal(negative ? -units : units, scale);
}

std::optional<Decimal> Decimal::fromLocaleString(const QString &text, const QLocale &locale) {
    QString plain = text.trimmed();
    // Group separators must go before the decimal point is translated: with '.' grouping and ','
    // decimals, "1.234,50" becomes "1234,50" and then "1234.50". The other way round the new point
    // would be removed too.
    plain.remove(locale.groupSeparator());
    plain.replace(locale.decimalPoint(), QStringLiteral("."));
    plain.replace(locale.negativeSign(), QStringLiteral("-"));
    return parse(plain);
}

Decimal Decimal::fromString(QStringView text, bool *ok) {
    auto d = parse(text);
    if (ok) *ok = d.has_value();
    return d.value_or(Decimal());
}

QString Decimal::toString() const {
    // Digits backwards into a buffer, then the text in one allocation: lists and exports call
    // this for every amount they read.
    char digits[48];
    int n = 0;
    // The n == 0 test makes zero yield one digit. 128-bit division is used just until the rest
    // fits in 64 bits, where it is cheaper.
    for (Units a = absUnits(units()); n == 0 || a != 0;) {
        if (a >> 64) {
            digits[n++] = char('0' + int(a % 10));
            a /= 10;
        } else {
            const quint64 small = quint64(a);
            digits[n++] = char('0' + int(small % 10));
            a = Units(small / 10);
        }
    }
    const bool negative = units() < 0;
    // Units 5 with scale 3 has n = 1 and whole = 4 - 3 = 1; positions beyond n are filled with
    // '0', giving "0.005".
    const int whole = std::max(n, m_scale + 1) - m_scale;  // at least "0" before the point
    QString out(qsizetype(negative) + whole + (m_scale > 0 ? 1 + m_scale : 0), Qt::Uninitialized);
    QChar *p = out.data();
    if (negative) *p++ = u'-';
    for (int i = whole + m_scale - 1; i >= 0; --i) {
        if (i == m_scale - 1) *p++ = u'.';
        *p++ = QLatin1Char(i < n ? digits[i] : '0');
    }
    return out;
}

double Decimal::toDouble() const { return toString().toDouble(); }

// Drops the decimals without rounding: -1.9 gives -1.
qint64 Decimal::toInt64() const { return qint64(units() / pow10(m_scale)); }

// A larger scale appends zeros; a smaller one rounds, so 2.345 at scale 2 becomes 2.35. A negative
// scale counts as 0.
Decimal Decimal::rounded(int scale) const {
    if (scale < 0) scale = 0;
    if (scale >= m_scale) return checked(units() * pow10(scale - m_scale), scale);
    return Decimal(divRound(units(), pow10(m_scale - scale)), scale);
}

Decimal Decimal::abs() const { return Decimal(absUnits(units()), m_scale); }
Decimal Decimal::operator-() const { return Decimal(-units(), m_scale); }

Decimal Decimal::operator+(const Decimal &o) const {
    // 1.5 + 0.25 is added as 150 + 25 at scale 2.
    int s = std::max(m_scale, o.m_scale);
    return checked(rounded(s).units() + o.rounded(s).units(), s);
}

Decimal Decimal::operator-(const Decimal &o) const { return *this + (-o); }

Decimal Decimal::operator*(const Decimal &o) const {
    Units a = units(), b = o.units();
    int s = m_scale + o.m_scale;
    // Keep the product within range by dropping excess decimals first.
    while (s > 0 && a != 0 && b != 0 && absUnits(a) > Limit / absUnits(b)) {
        // Shortening the larger factor costs the least relative precision. Each dropped digit
        // lowers the result's scale by one.
        if (absUnits(a) >= absUnits(b)) a = divRound(a, 10);
        else b = divRound(b, 10);
        --s;
    }
    // No decimals are left to give up here, so the whole part itself is too large.
    if (b != 0 && absUnits(a) > Limit / absUnits(b)) throw std::overflow_error("decimal overflow");
    return Decimal(a * b, s);
}

Decimal Decimal::divided(const Decimal &o, int scale) const {
    if (o.units() == 0) throw std::domain_error("division by zero");
    if (scale < 0) scale = 0;
    // units / o.units * 10^(scale + o.scale - m_scale)
    int shift = scale + o.m_scale - m_scale;
    Units n = units(), d = o.units();
    // Scaling the divisor when shift is negative leaves one rounding at the end: 1.2345 / 2 at
    // scale 2 has shift -2, so 12345 / 200 rounds to 62, which is 0.62.
    if (shift >= 0) n = checked(n * pow10(shift), 0).units();
    else d = checked(d * pow10(-shift), 0).units();
    return Decimal(divRound(n, d), scale);
}

Decimal Decimal::operator/(const Decimal &o) const {
    // Keeps at least 16 decimals, or more if an operand has more; call divided to choose the
    // scale.
    return divided(o, std::max({16, m_scale, o.m_scale}));
}

int Decimal::compare(const Decimal &o) const {
    // Aligning the scales makes 1.5 and 1.50 equal, though toString shows them differently.
    int s = std::max(m_scale, o.m_scale);
    Units a = units() * pow10(s - m_scale), b = o.units() * pow10(s - o.m_scale);
    return a < b ? -1 : a > b ? 1 : 0;
}

} // namespace kalvora::db
