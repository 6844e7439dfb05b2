/*
 * Spells an amount in Indonesian or English words followed by a unit text. Each setter stores its
 * input and recomputes the result at once, so the result matches the current amount, language and
 * unit after any of them. The number is first rounded to decimal text, and all words are then read
 * from those digits, which keeps the whole part, decimals and sign in agreement. Word pieces carry
 * their own trailing space, so they are joined without separators.
 */
#include "platform/report/MyKonversi.h"

#include <array>
#include <cmath>

namespace kalvora::report {

namespace {

const QString kOutOfRange = QStringLiteral("***,***,***,***,***.**");

const std::array<const char *, 10> kSatuan = {"",      "Satu ", "Dua ",   "Tiga ",    "Empat ",
                                              "Lima ", "Enam ", "Tujuh ", "Delapan ", "Sembilan "};
const std::array<const char *, 10> kOnes = {"",      "One ", "Two ",   "Three ", "Four ",
                                            "Five ", "Six ", "Seven ", "Eight ", "Nine "};
const std::array<const char *, 10> kTeens = {"Ten ",     "Eleven ",  "Twelve ",    "Thirteen ", "Fourteen ",
                                             "Fifteen ", "Sixteen ", "Seventeen ", "Eighteen ", "Nineteen "};
const std::array<const char *, 10> kTens = {"",       "",       "Twenty ",  "Thirty ", "Forty ",
                                            "Fifty ", "Sixty ", "Seventy ", "Eighty ", "Ninety "};

// Takes 0 to 999 and gives an empty text for 0, which wholeWords uses to skip a group. 115 reads
// "Seratus Lima Belas ", 21 reads "Dua Puluh Satu ".
QString groupIndonesia(int n) {
    QString w;
    const int h = n / 100, t = n % 100 / 10, u = n % 10;
    if (h == 1)
        w += QLatin1String("Seratus ");
    else if (h > 1)
        w += QLatin1String(kSatuan[h]) + QLatin1String("Ratus ");
    if (t == 1) {
        if (u == 0)
            w += QLatin1String("Sepuluh ");
        else if (u == 1)
            w += QLatin1String("Sebelas ");
        else
            w += QLatin1String(kSatuan[u]) + QLatin1String("Belas ");
    } else {
        if (t > 1) w += QLatin1String(kSatuan[t]) + QLatin1String("Puluh ");
        w += QLatin1String(kSatuan[u]);
    }
    return w;
}

QString groupEnglish(int n) {
    QString w;
    const int h = n / 100, t = n % 100 / 10, u = n % 10;
    // The "and" appears only when something follows the hundreds: 105 reads "One Hundred and Five
    // ", 100 just "One Hundred ".
    if (h > 0) w += QLatin1String(kOnes[h]) + QLatin1String(n % 100 ? "Hundred and " : "Hundred ");
    if (t == 1) {
        w += QLatin1String(kTeens[u]);
    } else {
        w += QLatin1String(kTens[t]);
        w += QLatin1String(kOnes[u]);
    }
    return w;
}

// Words of a whole part of up to fifteen digits, by groups of three from the trillions down.
QString wholeWords(const QString &digits, bool english) {
    // Padding fixes the group borders, so the callers must turn away more than fifteen digits
    // first. An all-zero text gives no words; the callers supply the word for zero.
    const QString padded = digits.rightJustified(15, QLatin1Char('0'));
    std::array<QString, 5> groups; // trillions, milliards, millions, thousands, units
    for (int g = 0; g < 5; ++g) {
        const int n = padded.mid(g * 3, 3).toInt();
        groups[g] = english ? groupEnglish(n) : groupIndonesia(n);
    }
    // The text grows from the units leftwards, each higher group put in front. "1250000" in
    // Indonesian starts empty, becomes "Dua Ratus Lima Puluh Ribu " and then "Satu Juta Dua Ratus
    // Lima Puluh Ribu ".
    QString w = groups[4];
    if (!groups[3].isEmpty()) {
        // Only a thousands group of exactly one contracts: 1001 reads "Seribu Satu ", but 21000
        // keeps "Dua Puluh Satu Ribu ".
        if (!english && groups[3] == QLatin1String("Satu "))
            w = QLatin1String("Seribu ") + w;
        else
            w = groups[3] + QLatin1String(english ? "Thousand " : "Ribu ") + w;
    }
    const std::array<const char *, 3> scaleId = {"Juta ", "Miliar ", "Triliun "};
    const std::array<const char *, 3> scaleEn = {"Million ", "Billion ", "Trillion "};
    // Group 2 is the millions and group 0 the trillions, so 2 - g picks the scale word.
    for (int g = 2; g >= 0; --g) {
        if (!groups[g].isEmpty())
            w = groups[g] + QLatin1String(english ? scaleEn[2 - g] : scaleId[2 - g]) + w;
    }
    return w;
}

bool isZero(const QString &digits) {
    for (QChar c : digits) {
        if (c != QLatin1Char('0')) return false;
    }
    return true;
}

QString indonesia(double x, const QString &satuan) {
    const QString text = QString::asprintf("%.2f", std::fabs(x));
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    const QString whole = text.left(dot), dec = text.mid(dot + 1, 2);
    if (whole.size() > 15) return kOutOfRange; // rounded up to 10^15
    QString d;
    if (dec == QLatin1String("00")) {
        d = satuan;
    } else {
        // Decimals are read digit by digit and a trailing zero is kept: 12.05 gives "Koma Nol Lima
        // ", 12.50 gives "Koma Lima Nol ".
        d = QLatin1String("Koma ");
        for (QChar c : dec)
            d += c == QLatin1Char('0') ? QStringLiteral("Nol ") : QLatin1String(kSatuan[c.digitValue()]);
        d += satuan;
    }
    // Whether the amount is one or more is judged on the rounded digits, so 0.999 reads "Satu".
    const bool zero = isZero(whole);
    // The sign is dropped when the rounded digits are all zero, so -0.001 reads "Nol " without
    // "Negatif ".
    const QString prefix =
        x < 0 && !(zero && dec == QLatin1String("00")) ? QStringLiteral("Negatif ") : QString();
    return prefix + (zero ? QStringLiteral("Nol ") : wholeWords(whole, false)) + d;
}

QString english(double x, const QString &satuan) {
    // Whole and decimal words come from the same three-decimal rounding, so 1.996 cannot read "Two Point
    // ...".
    const QString text = QString::asprintf("%.3f", std::fabs(x));
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    const QString whole = text.left(dot);
    QString dec = text.mid(dot + 1, 3);
    if (whole.size() > 15) return kOutOfRange;
    // Trailing zeros go before the decimals are read as a number, since 500 and 5 would otherwise
    // read differently: "500" becomes "5". One digit stays, so "000" ends as "0" and adds no
    // "Point ".
    while (dec.size() > 1 && dec.endsWith(QLatin1Char('0')))
        dec.chop(1);
    QString zeros;
    qsizetype lead = 0;
    // Leading zeros are spoken one by one because toInt would lose them. 2.05 leaves "05", which
    // reads "Point Null Five "; 1.25 has none and reads "Point Twenty Five ".
    while (lead < dec.size() - 1 && dec[lead] == QLatin1Char('0')) {
        zeros += QLatin1String("Null ");
        ++lead;
    }
    const int m = dec.mid(lead).toInt();
    const QString decimals = m >= 1 ? QLatin1String("Point ") + zeros + groupEnglish(m) + satuan : satuan;
    const bool zero = isZero(whole);
    const QString prefix = x < 0 && !(zero && m == 0) ? QStringLiteral("Negative ") : QString();
    return prefix + (zero ? QStringLiteral("Null ") : wholeWords(whole, true)) + decimals;
}

} // namespace

TMyKonversi::TMyKonversi(QObject *parent) : QObject(parent) {}

void TMyKonversi::setNilai(double value) {
    m_nilai = value;
    recompute();
}

void TMyKonversi::setHasilKonversi(const QString &) {
    // The given text is ignored: the result is derived from the other properties and cannot be
    // set.
    recompute();
}

void TMyKonversi::setBahasa(TBahasa value) {
    m_bahasa = value;
    recompute();
}

void TMyKonversi::setSatuan(const QString &value) {
    m_satuan = value;
    recompute();
}

void TMyKonversi::recompute() {
    const double x = m_nilai;
    // Written as a negated range test because every comparison with NaN is false, so NaN lands
    // here as well.
    if (!(x > -1e15 && x < 1e15)) { // also NaN
        m_hasil = kOutOfRange;
        return;
    }
    m_hasil = m_bahasa == Indonesia ? indonesia(x, m_satuan) : english(x, m_satuan);
}

} // namespace kalvora::report
