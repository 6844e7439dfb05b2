#include "platform/ui/Sylk.h"

#include <QDateTime>
#include <QFile>
#include <QIODevice>
#include <algorithm>
#include <charconv>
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

// A number as the list gives it ("-1234.50"), told without converting it; anything else a
// spreadsheet may read as a number ("1e3", " 12") is left to the full check.
bool isNumber(const QString &text) {
    const auto plain = [](QStringView t) {
        if (t.startsWith(u'-')) t = t.mid(1);
        const qsizetype point = t.indexOf(u'.');
        auto digits = [](QStringView d) {
            return !d.isEmpty() && std::all_of(d.begin(), d.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        };
        return t.size() <= 40 && digits(t.left(point < 0 ? t.size() : point)) && (point < 0 || digits(t.mid(point + 1)));
    };
    if (plain(text)) return true;
    bool number = false;
    text.toDouble(&number);
    return number;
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
    m_buffer.reserve(1 << 17);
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
    m_buffer += record;
    endRecord();
}

void SylkWriter::endRecord() {
    // Records gather in one buffer written in large blocks: a sheet of 100,000 rows would
    // otherwise cost a write and an allocation per record.
    m_buffer += "\r\n";
    if (m_buffer.size() >= 1 << 16) flush();
}

void SylkWriter::flush() {
    if (m_ok && !m_buffer.isEmpty() && m_out.write(m_buffer) < 0) m_ok = false;
    m_buffer.resize(0);  // keeps its room for the next block
}

void SylkWriter::writeCell(int row, int col, const QVariant &v) {
    if (v.isNull() || !v.isValid()) return;
    QByteArray value;
    int picture = 0;
    switch (v.typeId()) {
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QTime: {
        QDateTime dt = v.typeId() == QMetaType::QDate   ? v.toDate().startOfDay()
                       : v.typeId() == QMetaType::QTime ? QDateTime(QDate(1899, 12, 30), v.toTime())
                                                        : v.toDateTime();
        value = QByteArray::number(spreadsheetSerial(dt), 'f', 8);
        const CellKind kind = m_columns[col - 1].kind;
        picture = pictureOf(kind == CellKind::General ? CellKind::DateTime : kind);
        break;
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double: {
        const QString text = v.toString();
        appendCell(row, col, pictureOf(m_columns[col - 1].kind), {}, &text, false);
        return;
    }
    default: {
        const QString text = v.toString();
        const CellKind kind = m_columns[col - 1].kind;
        if ((kind == CellKind::Money || kind == CellKind::Integer) && isNumber(text)) {
            appendCell(row, col, pictureOf(kind), {}, &text, false); // decimal text stays exact
            return;
        }
        appendCell(row, col, 0, {}, &text);
        return;
    }
    }
    appendCell(row, col, picture, value, nullptr);
}

void SylkWriter::appendCell(int row, int col, int picture, const QByteArray &value, const QString *text, bool quoted) {
    // Written straight into the buffer's room, which the whole sheet shares: a record costs no
    // allocation and no append of its own.
    const qsizetype start = m_buffer.size();
    m_buffer.resize(start + 96 + value.size() + (text ? 2 * text->size() + 2 : 0));
    char *p = m_buffer.data() + start;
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
    if (text && quoted) {
        // Line breaks as spaces, ";" doubled, Latin-1.
        *p++ = '"';
        for (QChar c : *text) {
            const char16_t u = c.unicode();
            if (u == ';') put(";;");
            else *p++ = u == '\r' || u == '\n' ? ' ' : u < 256 ? char(u) : '?';
        }
        *p++ = '"';
    } else if (text) {
        for (QChar c : *text)  // a number's digits
            *p++ = char(c.unicode());
    } else {
        put(std::string_view(value.constData(), size_t(value.size())));
    }
    m_buffer.resize(p - m_buffer.constData());
    endRecord();
}

void SylkWriter::writeRow(const QVariantList &values) {
    ++m_row;
    m_shaded = m_options.alternating && ++m_records % 2 == 0;
    for (int c = 0; c < values.size() && c < int(m_columns.size()); ++c)
        writeCell(m_row, c + 1, values[c]);
    m_shaded = false;
}

void SylkWriter::writeTextRow(const QStringList &texts) {
    ++m_row;
    for (int c = 0; c < texts.size() && c < int(m_columns.size()); ++c)
        if (!texts[c].isEmpty()) appendCell(m_row, c + 1, 0, {}, &texts[c]);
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
