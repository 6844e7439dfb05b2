/*
 * Turns text into alternating bar and space widths, then into rectangles on a report canvas. Both
 * encoders fill a BarPattern in which even positions are bars and odd ones spaces, and everything
 * that reads the pattern relies on that parity. The Barcode methods rebuild the pattern from the
 * current settings at each call, so nothing goes stale when a setting changes.
 */
#include "platform/report/Barcode.h"

#include "platform/report/ReportElements.h"

#include <array>
#include <cmath>

namespace kalvora::report {

namespace {

// The position of a character here is its index into kCode39, so both must keep the same order and
// length; "*" comes last, at 43.
const QString kCode39Chars = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*");
// Nine elements per character, bar first: 1 narrow, 2 wide.
const std::array<const char *, 44> kCode39 = {
    "111221211", "211211112", "112211112", "212211111", "111221112", "211221111", "112221111", "111211212",
    "211211211", "112211211", "211112112", "112112112", "212112111", "111122112", "211122111", "112122111",
    "111112212", "211112211", "112112211", "111122211", "211111122", "112111122", "212111121", "111121122",
    "211121121", "112121121", "111111222", "211111221", "112111221", "111121221", "221111112", "122111112",
    "222111111", "121121112", "221121111", "122121111", "121111212", "221111211", "122111211", "121212111",
    "121211121", "121112121", "111212121", "121121211"};

// Six elements per symbol value 0..105, bar first, eleven modules; the stop (106) has seven.
const std::array<const char *, 107> kCode128 = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

constexpr int kStartA = 103;
constexpr int kFnc1 = 102;
constexpr int kStop = 106;

// Nine elements start and end with a bar, so the caller must put a space before the next character
// to keep the parity.
void appendCode39(BarPattern &p, qsizetype index, double ratio) {
    for (const char *e = kCode39[index]; *e; ++e)
        p.widths << (*e == '2' ? ratio : 1.0);
}

} // namespace

double BarPattern::totalWidth() const {
    double w = 0;
    for (double e : widths)
        w += e;
    return w;
}

QString BarPattern::modules() const {
    QString m;
    for (qsizetype i = 0; i < widths.size(); ++i) {
        // A ratio of 2.5 gives three digits per wide element here, while totalWidth and bars use
        // the exact 2.5.
        m += QString(qRound(widths[i]), i % 2 == 0 ? QLatin1Char('1') : QLatin1Char('0'));
    }
    return m;
}

BarPattern encodeCode39(const QString &text, double ratio) {
    BarPattern p;
    const qsizetype star = kCode39Chars.indexOf(QLatin1Char('*'));
    appendCode39(p, star, ratio);
    for (QChar c : text.toUpper()) {
        const qsizetype i = kCode39Chars.indexOf(c);
        // A "*" inside the text is dropped too, since a reader would take it as the stop. At ratio
        // 2 each character takes 12 modules, so "A" gives 12 + 1 + 12 + 1 + 12 = 38.
        if (i < 0 || i == star) continue;
        p.widths << 1.0; // gap between characters
        appendCode39(p, i, ratio);
    }
    p.widths << 1.0;
    appendCode39(p, star, ratio);
    return p;
}

BarPattern encodeEan128A(const QString &text) {
    BarPattern p;
    p.symbols << kStartA << kFnc1;
    for (QChar c : text) {
        // Tab (9) becomes 73 and "A" (65) becomes 33. Text is not upper-cased here, so lower-case
        // letters, from 97 up, drop out.
        const ushort u = c.unicode();
        if (u < 32)
            p.symbols << u + 64; // control characters
        else if (u < 96)
            p.symbols << u - 32; // space to underscore
    }
    // The start symbol counts once and every later one by its position. For "A": 103 + 1 * 102 + 2
    // * 33 = 271, and 271 % 103 = 65 is the check symbol.
    int sum = p.symbols[0];
    for (qsizetype i = 1; i < p.symbols.size(); ++i)
        sum += p.symbols[i] * int(i);
    p.symbols << sum % 103 << kStop;
    for (int s : p.symbols) {
        for (const char *e = kCode128[s]; *e; ++e)
            p.widths << double(*e - '0');
    }
    return p;
}

BarPattern Barcode::pattern() const {
    return typ == Type::Code39 ? encodeCode39(text, ratio) : encodeEan128A(text);
}

QList<QRectF> Barcode::bars() const {
    QList<QRectF> out;
    const BarPattern p = pattern();
    double x = left;
    for (qsizetype i = 0; i < p.widths.size(); ++i) {
        const double w = p.widths[i] * modul;
        // Only bars become rectangles, but x moves on for spaces as well.
        if (i % 2 == 0) out << QRectF(x, top, w, height);
        x += w;
    }
    return out;
}

void Barcode::drawBarcode(ReportImage &image) const {
    image.canvas += bars();
}

} // namespace kalvora::report
