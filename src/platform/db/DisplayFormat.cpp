/*
 * Turns values into the text a user sees, guided by format strings. format() picks a route by the
 * value's type: numbers with a format go as a Decimal through number(), dates through dateTime(),
 * and the rest is converted to text directly. number() splits the format with sections(), lets
 * parseSection() reduce a section to digit counts and literal text, and has renderSection() lay
 * out the magnitude. of() and numberDefault() come before that: they find the format string of a
 * field, which a caller can then pass in.
 */
#include "platform/db/DisplayFormat.h"

#include <QStringList>

namespace kalvora::db {

namespace {

// One section of a number format, taken apart.
struct NumberSection {
    // A section without digit placeholders keeps all its text in prefix.
    QString prefix, suffix;
    int minInt = 0;      // digits forced before the point
    int minFrac = 0;     // digits forced after the point
    int maxFrac = 0;     // digits shown at most after the point
    bool grouping = false;
    bool hasDigits = false;
};

// Works in two passes: the first finds the outermost digit placeholders outside quotes, the second
// counts the digits between them. "#,#0.00" gives grouping, minInt 1, minFrac 2 and maxFrac 2;
// "#,#" forces no digit and allows no decimals.
NumberSection parseSection(const QString &f) {
    NumberSection s;
    int firstPh = -1, lastPh = -1;
    for (int i = 0; i < f.size(); ++i) {
        QChar c = f[i];
        if (c == u'\'' || c == u'"') {
            int end = f.indexOf(c, i + 1);
            i = end < 0 ? int(f.size()) : end;
            continue;
        }
        if (c == u'0' || c == u'#') {
            if (firstPh < 0) firstPh = i;
            lastPh = i;
        }
    }
    // Drops the quote marks and keeps what they enclose, so "0 'pcs'" yields the suffix " pcs". An
    // unclosed quote runs to the end of the format, as in the scan above.
    auto literal = [&f](int from, int to) {
        QString out;
        for (int i = from; i < to; ++i) {
            QChar c = f[i];
            if (c == u'\'' || c == u'"') {
                int end = f.indexOf(c, i + 1);
                if (end < 0) end = int(f.size());
                out += f.mid(i + 1, end - i - 1);
                i = end;
            } else {
                out += c;
            }
        }
        return out;
    };
    if (firstPh < 0) {
        s.prefix = literal(0, int(f.size()));
        return s;
    }
    s.hasDigits = true;
    s.prefix = literal(0, firstPh);
    s.suffix = literal(lastPh + 1, int(f.size()));
    bool point = false;
    int intFirstZero = -1, intCount = 0, fracCount = 0, fracLastZero = 0;
    for (int i = firstPh; i <= lastPh; ++i) {
        QChar c = f[i];
        if (c == u',') s.grouping = true;
        else if (c == u'.' && !point) point = true;
        else if (c == u'0' || c == u'#') {
            if (point) {
                ++fracCount;
                if (c == u'0') fracLastZero = fracCount;
            } else {
                if (c == u'0' && intFirstZero < 0) intFirstZero = intCount;
                ++intCount;
            }
        }
    }
    // From the first "0" on, each placeholder before the point forces a digit, even a "#": "0##"
    // gives 3.
    s.minInt = intFirstZero < 0 ? 0 : intCount - intFirstZero;
    s.maxFrac = fracCount;
    s.minFrac = fracLastZero;
    return s;
}

// The magnitude must not be negative: a "-" among the digits would be counted as one when padding
// and grouping. The sign comes separately in minus and is put before the prefix, so "Rp #,#" shows
// -5 as "-Rp 5".
QString renderSection(const NumberSection &s, const Decimal &magnitude, bool minus, const QLocale &locale) {
    if (!s.hasDigits) return s.prefix;
    // Rounding also pads to maxFrac decimals, so the loop below only has to trim: with "0.0##",
    // 2.5 becomes "2.500" and then "2.5".
    QString digits = magnitude.rounded(s.maxFrac).toString();
    int dot = int(digits.indexOf(u'.'));
    QString intPart = dot < 0 ? digits : digits.left(dot);
    QString frac = dot < 0 ? QString() : digits.mid(dot + 1);
    while (frac.size() > s.minFrac && frac.endsWith(u'0')) frac.chop(1);
    // A lone zero before the point comes back only through minInt. This is why "#,#" shows zero as
    // empty text.
    if (intPart == u"0") intPart.clear();
    while (intPart.size() < s.minInt) intPart.prepend(u'0');
    if (s.grouping && intPart.size() > 3) {
        QString sep = locale.groupSeparator();
        // Going from right to left keeps the remaining positions valid: "1234567" gets its
        // separators at 4, then at 1.
        for (int i = int(intPart.size()) - 3; i > 0; i -= 3) intPart.insert(i, sep);
    }
    QString out = intPart;
    if (!frac.isEmpty()) out += locale.decimalPoint() + frac;
    return (minus ? QStringLiteral("-") : QString()) + s.prefix + out + s.suffix;
}

// The quote marks stay in the pieces because parseSection() needs them. The last piece is added
// even when empty, so number() can read parts[0] for an empty format too.
QStringList sections(const QString &format) {
    // ";" inside quotes does not split.
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

} // namespace

QString DisplayFormat::number(const Decimal &value, const QString &format, const QLocale &locale) {
    QStringList parts = sections(format);
    NumberSection pos = parseSection(parts[0]);
    auto sectionAt = [&](int i) -> std::optional<NumberSection> {
        if (i >= parts.size() || parts[i].isEmpty()) return std::nullopt;
        return parseSection(parts[i]);
    };
    std::optional<NumberSection> neg = sectionAt(1), zero = sectionAt(2);
    // The section is chosen on the value as the positive section would show it.
    Decimal shown = value.rounded(pos.maxFrac);
    if (shown.isZero() && zero) return renderSection(*zero, Decimal(), false, locale);
    // A negative value that rounds to zero gets neither a minus nor the negative section: with
    // "0.00;(0.00)", -0.004 shows as zero without brackets, while -1.5 shows in brackets.
    if (value.isNegative() && !shown.isZero()) {
        if (neg) return renderSection(*neg, value.abs(), false, locale);
        return renderSection(pos, value.abs(), true, locale);
    }
    return renderSection(pos, value.abs(), false, locale);
}

// Reads the format in runs of one letter, whose length picks the form. For 5 March 2024 14:07,
// "dd/mm/yy hh:mm" gives "05/03/24 14:07": the first "mm" follows a day, the second an hour.
QString DisplayFormat::dateTime(const QDateTime &value, const QString &format, const QLocale &) {
    if (!value.isValid()) return {};
    // Day and month names in the house language, whatever the workstation's own.
    static const QLocale locale(QLocale::Indonesian, QLocale::Indonesia);
    QDate d = value.date();
    QTime t = value.time();
    QString out;
    bool afterHour = false;  // "m" right after an hour means minutes
    auto two = [](int n) { return QString::number(n).rightJustified(2, u'0'); };
    for (int i = 0; i < format.size();) {
        QChar c = format[i].toLower();
        int n = 1;
        while (i + n < format.size() && format[i + n].toLower() == c) ++n;
        if (c == u'\'' || c == u'"') {
            int end = int(format.indexOf(format[i], i + 1));
            if (end < 0) end = int(format.size());
            out += format.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        switch (c.unicode()) {
        case 'd':
            out += n == 1 ? QString::number(d.day()) : n == 2 ? two(d.day())
                 : n == 3 ? locale.dayName(d.dayOfWeek(), QLocale::ShortFormat) : locale.dayName(d.dayOfWeek());
            break;
        case 'm':
            if (afterHour && n <= 2) out += n == 1 ? QString::number(t.minute()) : two(t.minute());
            else
                out += n == 1 ? QString::number(d.month()) : n == 2 ? two(d.month())
                     : n == 3 ? locale.monthName(d.month(), QLocale::ShortFormat) : locale.monthName(d.month());
            break;
        case 'y':
            out += n <= 2 ? two(d.year() % 100) : QString::number(d.year());
            break;
        case 'h':
            out += n == 1 ? QString::number(t.hour()) : two(t.hour());
            break;
        case 'n':
            out += n == 1 ? QString::number(t.minute()) : two(t.minute());
            break;
        case 's':
            out += n == 1 ? QString::number(t.second()) : two(t.second());
            break;
        default:
            out += format.mid(i, n);
        }
        // Only a letter ends the hour context. The ":" in "hh:mm" leaves it standing, and the "mm"
        // itself then clears it, so a later "mm" is a month again.
        if (c == u'h') afterHour = true;
        else if (c.isLetter()) afterHour = false;
        i += n;
    }
    return out;
}

// Read for every cell shown: compares in place, without an upper-cased copy of the name.
QString DisplayFormat::numberDefault(const QString &field) {
    auto starts = [&field](const char *p) { return field.startsWith(QLatin1String(p), Qt::CaseInsensitive); };
    auto any = [&starts](std::initializer_list<const char *> prefixes) {
        for (const char *p : prefixes)
            if (starts(p)) return true;
        return false;
    };
    if (any({"QTY", "JML", "NDATA"})) return QStringLiteral("#,#");
    // Only the start of a name counts, so "TOTAL_QTY" is an amount. A "DISC" name needs the "_RP"
    // ending as well: "DISC1_RP" gets this format, "DISC1" none.
    if (any({"HRG", "HARGA", "SUB_TOTAL", "NILAI", "DPP", "PPN", "BAYAR", "SISA", "TOTAL", "KURS", "DEBET", "KREDIT",
             "SALDO", "BIAYA", "JUMLAH", "OSTD", "DEFAULT_KURS"}) ||
        (starts("DISC") && field.endsWith(QLatin1String("_RP"), Qt::CaseInsensitive)))
        return QStringLiteral("#,#0.00");
    return {};
}

// Types other than Number return their own format even when it is empty, so an Integer field gets
// no grouping from its name.
QString DisplayFormat::of(const Field &field) {
    if (!field.displayFormat.isEmpty() || field.type != FieldType::Number) return field.displayFormat;
    return numberDefault(field.name);
}

QString DisplayFormat::format(const QVariant &value, const QString &fmt, const QLocale &locale) {
    if (!value.isValid() || value.isNull()) return {};
    // Decimal is tested ahead of the switch because the id of a custom metatype is assigned at run
    // time and cannot be a case label.
    if (value.metaType() == QMetaType::fromType<Decimal>()) {
        Decimal d = value.value<Decimal>();
        if (!fmt.isEmpty()) return number(d, fmt, locale);
        QString s = d.toString();
        return s.replace(u'.', locale.decimalPoint());
    }
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Long: case QMetaType::Short:
        return fmt.isEmpty() ? value.toString() : number(Decimal(value.toLongLong()), fmt, locale);
    case QMetaType::Double: case QMetaType::Float: {
        // Fixed notation avoids exponents, which Decimal refuses to parse, and ten decimals cut
        // off binary noise: 0.1 + 0.2 becomes "0.3000000000", and the default format trims it to
        // 0.3.
        Decimal d = Decimal::fromString(QString::number(value.toDouble(), 'f', 10));
        return number(d, fmt.isEmpty() ? QStringLiteral("0.##########") : fmt, locale);
    }
    case QMetaType::QDate:
        return dateTime(QDateTime(value.toDate(), QTime(0, 0)), fmt.isEmpty() ? DateFormat : fmt, locale);
    case QMetaType::QDateTime: {
        QDateTime dt = value.toDateTime();
        if (!fmt.isEmpty()) return dateTime(dt, fmt, locale);
        return dateTime(dt, dt.time() == QTime(0, 0) ? DateFormat : DateTimeFormat, locale);
    }
    default:
        return value.toString();
    }
}

} // namespace kalvora::db
