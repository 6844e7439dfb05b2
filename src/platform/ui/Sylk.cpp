#include "platform/ui/Sylk.h"

#include <QDateTime>
#include <QFile>
#include <QIODevice>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <type_traits>
#include <optional>
#include <string_view>

namespace kalvora::ui {

namespace {

// Picture index per kind; the order of the P records written by the header.
const char *const Pictures[] = {"General", "#,##0.00", "dd/mm/yyyy", "hh:mm:ss", "dd/mm/yyyy\\ hh:mm"};

int pictureOf(CellKind kind) {
    switch (kind) {
    case CellKind::Money:
        return 1;
    case CellKind::Date:
        return 2;
    case CellKind::Time:
        return 3;
    case CellKind::DateTime:
        return 4;
    case CellKind::General:
    case CellKind::Integer:
        return 0;
    }
    return 0;
}

char16_t codeOf(QChar c) { return c.unicode(); }
char16_t codeOf(char c) { return char16_t(uchar(c)); }

// Text is QStringView or QByteArrayView.
template <class Text> bool isDigits(Text d) {
    return !d.isEmpty() && std::all_of(d.begin(), d.end(), [](auto c) { return codeOf(c) >= '0' && codeOf(c) <= '9'; });
}

// A number as the list gives it ("-1234.50"), told without converting it.
template <class Text> bool isPlainNumber(Text t) {
    if (!t.isEmpty() && codeOf(t.front()) == '-') t = t.sliced(1);
    const qsizetype point = t.indexOf('.');
    return t.size() <= 40 && isDigits(t.first(point < 0 ? t.size() : point)) &&
           (point < 0 || isDigits(t.sliced(point + 1)));
}

// A plain number, or anything else a spreadsheet may read as a number ("1e3", " 12"), which takes
// the full check.
bool isNumber(const QString &text) {
    if (isPlainNumber(QStringView(text))) return true;
    bool number = false;
    text.toDouble(&number);
    return number;
}

bool isAscii(QByteArrayView text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return uchar(c) < 0x80; });
}

// A whole number as the server writes one: no sign but "-", no leading zero, within 64 bits.
bool isCanonicalInteger(QByteArrayView t) {
    const bool negative = t.startsWith('-');
    if (negative) t = t.sliced(1);
    return isDigits(t) && t.size() <= 18 && (t.size() == 1 || t.front() != '0') && !(negative && t == "0");
}

// A decimal as the server writes one and as the exact value writes it back: "-0.50", "1234",
// within the digits a value holds; never "-0", ".5" or "007".
bool isCanonicalDecimal(QByteArrayView t) {
    const bool negative = t.startsWith('-');
    if (negative) t = t.sliced(1);
    const qsizetype point = t.indexOf('.');
    const QByteArrayView whole = t.first(point < 0 ? t.size() : point);
    const QByteArrayView fraction = point < 0 ? QByteArrayView() : t.sliced(point + 1);
    if (!isDigits(whole) || (point >= 0 && !isDigits(fraction))) return false;
    if (whole.size() > 1 && whole.front() == '0') return false;
    if (whole.size() + fraction.size() > 36) return false;
    if (negative && std::all_of(t.begin(), t.end(), [](char c) { return c == '0' || c == '.'; })) return false;
    return true;
}

// "YYYY-MM-DD[ HH:MM:SS[.f...]]" as days since 1899-12-30; nothing for any other form (a zone,
// "infinity", a year beyond 9999), which goes the long way.
std::optional<double> storedSerial(QByteArrayView t) {
    auto at = [&t](qsizetype from, qsizetype count) {
        int v = 0;
        for (qsizetype i = from; i < from + count; ++i) {
            if (t[i] < '0' || t[i] > '9') return -1;
            v = v * 10 + (t[i] - '0');
        }
        return v;
    };
    if (t.size() != 10 && t.size() != 19 && !(t.size() >= 21 && t.size() <= 26 && t[19] == '.')) return std::nullopt;
    if (t[4] != '-' || t[7] != '-') return std::nullopt;
    const QDate date(at(0, 4), at(5, 2), at(8, 2));
    if (!date.isValid() || at(0, 4) < 1) return std::nullopt;
    int msecs = 0;
    if (t.size() > 10) {
        if (t[10] != ' ' || t[13] != ':' || t[16] != ':') return std::nullopt;
        const int h = at(11, 2), m = at(14, 2), sec = at(17, 2);
        int ms = 0;
        if (t.size() > 20) {
            if (at(20, t.size() - 20) < 0) return std::nullopt;
            // Milliseconds, as a stored value keeps them.
            ms = at(20, std::min<qsizetype>(3, t.size() - 20)) * (t.size() >= 23 ? 1 : t.size() == 22 ? 10 : 100);
        }
        const QTime time(h, m, sec, ms);
        if (!time.isValid()) return std::nullopt;
        msecs = time.msecsSinceStartOfDay();
    }
    static const QDate epoch(1899, 12, 30);
    return epoch.daysTo(date) + msecs / 86400000.0;
}

// Fixed notation with 8 decimals as the sheet has always carried it: the exact value rounded half
// away from zero (std::to_chars rounds a tie to even, so it writes the exact value and rounds here).
// Days and milliseconds never lie closer than 1e-30 to a tie, so 40 decimals tell it.
qsizetype fixed8(double v, char *out) {
    // Only a value with at most nine binary places has at most nine decimals, so only such a
    // value can lie on a tie; any other rounds alike either way.
    const double scaled = v * 512;
    if (scaled != std::floor(scaled))
        return std::to_chars(out, out + 64, v, std::chars_format::fixed, 8).ptr - out;
    char exact[128];
    const char *end = std::to_chars(exact, exact + sizeof exact, v, std::chars_format::fixed, 40).ptr;
    qsizetype n = (end - exact) - 32;
    std::copy(exact, exact + n, out + 1); // out[0] is room for a carry out of the first digit
    if (exact[n] < '5') {
        std::copy(out + 1, out + 1 + n, out);
        return n;
    }
    qsizetype i = n;
    for (; i >= 1; --i) {
        char &c = out[i];
        if (c == '.') continue;
        if (c < '0' || c > '9') break; // the sign
        if (c == '9') {
            c = '0';
            continue;
        }
        ++c;
        std::copy(out + 1, out + 1 + n, out);
        return n;
    }
    // Every digit carried: a "1" goes in front of them, after the sign.
    const qsizetype first = i + 1; // index in out of the first digit
    std::copy(out + 1, out + first, out);
    out[first - 1] = '1';
    return n + 1;
}

// Splits a record on ";" where ";;" stands for a literal semicolon.
QStringList fieldsOf(const QString &record) {
    QStringList out;
    QString cur;
    for (int i = 0; i < record.size(); ++i) {
        if (record[i] == ';') {
            if (i + 1 < record.size() && record[i + 1] == ';') {
                cur += ';';
                ++i;
                continue;
            }
            out << cur;
            cur.clear();
        } else {
            cur += record[i];
        }
    }
    out << cur;
    return out;
}

} // namespace

double spreadsheetSerial(const QDateTime &dt) {
    static const QDate epoch(1899, 12, 30);
    return epoch.daysTo(dt.date()) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

SylkWriter::SylkWriter(QIODevice &out, std::vector<Column> columns, const SylkOptions &options)
    : m_out(out), m_columns(std::move(columns)), m_options(options) {
    m_buffer.resize(1 << 17);
    put("ID;PKALVORA;N;E");
    for (const char *p : Pictures)
        put(QByteArray("P;P") + QByteArray(p).replace(";", ";;"));
    put("F;P0;DG0G10;M255");
    for (size_t c = 0; c < m_columns.size(); ++c)
        put(QByteArray("F;W") + QByteArray::number(c + 1) + ' ' + QByteArray::number(c + 1) + ' ' +
            QByteArray::number(qMax(1, m_columns[c].width)));

    if (!m_options.title.isEmpty() && !m_columns.empty()) writeCell(++m_row, 1, m_options.title);
    bool groups = false;
    for (const Column &c : m_columns)
        groups = groups || !c.group.isEmpty();
    if (groups) {
        ++m_row;
        // A group title is written once, over the first column of each run sharing it.
        for (size_t c = 0; c < m_columns.size(); ++c)
            if (!m_columns[c].group.isEmpty() && (c == 0 || m_columns[c - 1].group != m_columns[c].group))
                writeCell(m_row, int(c) + 1, m_columns[c].group);
    }
    ++m_row;
    for (size_t c = 0; c < m_columns.size(); ++c)
        writeCell(m_row, int(c) + 1, QString(m_columns[c].title).replace('~', ' '));
}

void SylkWriter::put(const QByteArray &record) {
    char *p = room(record.size() + 2);
    p = std::copy(record.begin(), record.end(), p);
    *p++ = '\r';
    *p++ = '\n';
    endRecord(p);
}

char *SylkWriter::room(qsizetype size) {
    if (m_used + size > m_buffer.size()) {
        flush();
        if (size > m_buffer.size()) m_buffer.resize(size);
    }
    return m_buffer.data() + m_used;
}

void SylkWriter::endRecord(const char *end) {
    // Records gather in one buffer written in large blocks: a sheet of 100,000 rows would
    // otherwise cost a write and an allocation per record.
    m_used = end - m_buffer.constData();
    if (m_used >= 1 << 16) flush();
}

void SylkWriter::flush() {
    if (m_ok && m_used && m_out.write(m_buffer.constData(), m_used) < 0) m_ok = false;
    m_used = 0;
}

void SylkWriter::writeCell(int row, int col, const QVariant &v) {
    if (v.isNull() || !v.isValid()) return;
    const CellKind kind = m_columns[col - 1].kind;
    switch (v.typeId()) {
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QTime: {
        QDateTime dt = v.typeId() == QMetaType::QDate   ? v.toDate().startOfDay()
                       : v.typeId() == QMetaType::QTime ? QDateTime(QDate(1899, 12, 30), v.toTime())
                                                        : v.toDateTime();
        appendSerial(row, col, spreadsheetSerial(dt));
        return;
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double: {
        const QString text = v.toString();
        appendCell(row, col, pictureOf(kind), QStringView(text), false);
        return;
    }
    default: {
        const QString text = v.toString();
        if ((kind == CellKind::Money || kind == CellKind::Integer) && isNumber(text)) {
            appendCell(row, col, pictureOf(kind), QStringView(text), false); // decimal text stays exact
            return;
        }
        appendCell(row, col, 0, QStringView(text), true);
        return;
    }
    }
}

void SylkWriter::appendSerial(int row, int col, double serial) {
    char digits[128];
    const qsizetype n = fixed8(serial, digits);
    const CellKind kind = m_columns[col - 1].kind;
    appendCell(row, col, pictureOf(kind == CellKind::General ? CellKind::DateTime : kind), QByteArrayView(digits, n),
               false);
}

bool SylkWriter::writeStored(int col, db::FieldType type, QByteArrayView text) {
    if (text.isNull()) return true; // NULL: no cell
    const CellKind kind = m_columns[col - 1].kind;
    const bool numeric = kind == CellKind::Money || kind == CellKind::Integer;
    switch (type) {
    case db::FieldType::Text:
        if (!isAscii(text)) return false;
        if (numeric) {
            // What is not plainly a number may still read as one ("1e3"): the full check decides.
            if (!isPlainNumber(text)) return false;
            appendCell(m_row, col, pictureOf(kind), text, false);
        } else {
            appendCell(m_row, col, 0, text, true);
        }
        return true;
    case db::FieldType::Number:
        // The server's own notation is what the exact value writes back; anything else
        // ("NaN", "1e+20", floats) goes the long way.
        if (!isCanonicalDecimal(text)) return false;
        appendCell(m_row, col, numeric ? pictureOf(kind) : 0, text, !numeric);
        return true;
    case db::FieldType::Integer:
        if (!isCanonicalInteger(text)) return false;
        appendCell(m_row, col, pictureOf(kind), text, false);
        return true;
    case db::FieldType::DateTime: {
        const std::optional<double> serial = storedSerial(text);
        if (!serial) return false;
        appendSerial(m_row, col, *serial);
        return true;
    }
    case db::FieldType::Boolean:
        return false;
    }
    return false;
}

template <class Chars> void SylkWriter::appendCell(int row, int col, int picture, Chars chars, bool quoted) {
    // Written straight into the buffer's room, which the whole sheet shares: a record costs no
    // allocation and no append of its own.
    char *p = room(96 + 2 * chars.size() + 4);
    auto put = [&p](std::string_view s) { p = std::copy(s.begin(), s.end(), p); };
    auto number = [&p](long long n) { p = std::to_chars(p, p + 24, n).ptr; };
    auto position = [&] {
        put(";Y");
        number(row);
        put(";X");
        number(col);
    };
    if (picture || m_shaded) {
        put("F;P");
        number(picture);
        put(";FG0G");
        if (m_shaded) put(";SS");
        position();
        put("\r\n");
    }
    put("C");
    position();
    put(";K");
    if constexpr (std::is_same_v<Chars, QByteArrayView>) {
        // ASCII with nothing to change, as most texts and every number are: copied whole.
        if (!quoted || std::none_of(chars.begin(), chars.end(), [](char c) { return c == ';' || c == '\r' || c == '\n'; })) {
            if (quoted) *p++ = '"';
            p = std::copy(chars.begin(), chars.end(), p);
            if (quoted) *p++ = '"';
            quoted = false;
            chars = {};
        }
    }
    if (quoted) {
        // Line breaks as spaces, ";" doubled, Latin-1.
        *p++ = '"';
        for (auto c : chars) {
            const char16_t u = codeOf(c);
            if (u == ';') put(";;");
            else *p++ = u == '\r' || u == '\n' ? ' ' : u < 256 ? char(u) : '?';
        }
        *p++ = '"';
    } else {
        for (auto c : chars) // a number's digits
            *p++ = char(codeOf(c));
    }
    put("\r\n");
    endRecord(p);
}

void SylkWriter::beginRow() {
    ++m_row;
    m_shaded = m_options.alternating && ++m_records % 2 == 0;
}

void SylkWriter::writeRow(const QVariantList &values) {
    beginRow();
    for (int c = 0; c < values.size() && c < int(m_columns.size()); ++c)
        writeCell(m_row, c + 1, values[c]);
}

void SylkWriter::writeTextRow(const QStringList &texts) {
    ++m_row;
    m_shaded = false;
    for (int c = 0; c < texts.size() && c < int(m_columns.size()); ++c)
        if (!texts[c].isEmpty()) appendCell(m_row, c + 1, 0, QStringView(texts[c]), true);
}

bool SylkWriter::finish() {
    put("E");
    flush();
    return m_ok;
}

QVariant SylkSheet::value(int row, int col) const {
    auto it = cells.find({row, col});
    return it == cells.end() ? QVariant() : it->second.value;
}

QString SylkSheet::picture(int row, int col) const {
    auto it = cells.find({row, col});
    return it == cells.end() ? QString() : it->second.picture;
}

int SylkSheet::rowCount() const {
    int n = 0;
    for (const auto &[pos, cell] : cells)
        n = qMax(n, pos.first);
    return n;
}

SylkSheet SylkSheet::read(const QString &path, bool *ok) {
    SylkSheet sheet;
    QFile f(path);
    const bool opened = f.open(QIODevice::ReadOnly);
    if (ok) *ok = opened;
    if (!opened) return sheet;
    QStringList pictures;
    QString pending; // picture set by an F record for the next cell at (row, col)
    bool pendingShaded = false;
    int row = 0, col = 0, pendingRow = 0, pendingCol = 0;
    for (QByteArray raw : f.readAll().split('\n')) {
        const QStringList fields = fieldsOf(QString::fromLatin1(raw.trimmed()));
        const QString type = fields.value(0);
        if (type == "P") {
            for (const QString &fld : fields.mid(1))
                if (fld.startsWith('P')) pictures << fld.mid(1);
        } else if (type == "F" || type == "C") {
            QString picture;
            QVariant value;
            bool hasValue = false, shaded = false;
            for (const QString &fld : fields.mid(1)) {
                if (fld.isEmpty()) continue;
                const QString rest = fld.mid(1);
                switch (fld[0].unicode()) {
                case 'Y':
                    row = rest.toInt();
                    break;
                case 'X':
                    col = rest.toInt();
                    break;
                case 'P':
                    picture = pictures.value(rest.toInt());
                    break;
                case 'S':
                    shaded = rest.startsWith('S');
                    break;
                case 'W': {
                    const QStringList w = rest.split(' ', Qt::SkipEmptyParts);
                    for (int c = w.value(0).toInt(); c <= w.value(1).toInt(); ++c)
                        sheet.widths[c] = w.value(2).toInt();
                    break;
                }
                case 'K':
                    hasValue = true;
                    if (rest.startsWith('"'))
                        value = rest.mid(1, rest.size() - 2);
                    else
                        value = rest.toDouble();
                    break;
                default:
                    break;
                }
            }
            if (type == "F" && !picture.isEmpty() && row && col) {
                pending = picture;
                pendingShaded = shaded;
                pendingRow = row;
                pendingCol = col;
            } else if (type == "C" && hasValue) {
                Cell &cell = sheet.cells[{row, col}];
                cell.value = value;
                const bool formatted = pendingRow == row && pendingCol == col;
                cell.picture = formatted ? pending : pictures.value(0);
                cell.shaded = formatted && pendingShaded;
            }
        }
    }
    return sheet;
}

} // namespace kalvora::ui
