#include "platform/ui/Sylk.h"

#include <QDateTime>
#include <QFile>
#include <QIODevice>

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

QByteArray escaped(QString text) {
    text.replace('\r', ' ').replace('\n', ' ');
    return text.toLatin1().replace(";", ";;");
}

QByteArray quoted(const QString &text) {
    return '"' + escaped(text) + '"';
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

SylkWriter::SylkWriter(QIODevice &out, std::vector<Column> columns)
    : m_out(out), m_columns(std::move(columns)) {
    put("ID;PKALVORA;N;E");
    for (const char *p : Pictures)
        put(QByteArray("P;P") + QByteArray(p).replace(";", ";;"));
    put("F;P0;DG0G10;M255");
    for (size_t c = 0; c < m_columns.size(); ++c)
        put(QByteArray("F;W") + QByteArray::number(c + 1) + ' ' + QByteArray::number(c + 1) + ' ' +
            QByteArray::number(qMax(1, m_columns[c].width)));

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
    if (m_ok && m_out.write(record + "\r\n") < 0) m_ok = false;
}

void SylkWriter::writeCell(int row, int col, const QVariant &v) {
    if (v.isNull() || !v.isValid()) return;
    const QByteArray pos = ";Y" + QByteArray::number(row) + ";X" + QByteArray::number(col);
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
    case QMetaType::Double:
        value = v.toString().toLatin1();
        picture = pictureOf(m_columns[col - 1].kind);
        break;
    default: {
        const QString text = v.toString();
        const CellKind kind = m_columns[col - 1].kind;
        bool number = false;
        if (kind == CellKind::Money || kind == CellKind::Integer) text.toDouble(&number);
        if (number) {
            value = text.toLatin1(); // decimal text stays exact
            picture = pictureOf(kind);
        } else {
            value = quoted(text);
        }
    }
    }
    if (picture) put("F;P" + QByteArray::number(picture) + ";FG0G" + pos);
    put("C" + pos + ";K" + value);
}

void SylkWriter::writeRow(const QVariantList &values) {
    ++m_row;
    for (int c = 0; c < values.size() && c < int(m_columns.size()); ++c)
        writeCell(m_row, c + 1, values[c]);
}

bool SylkWriter::finish() {
    put("E");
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
            bool hasValue = false;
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
                pendingRow = row;
                pendingCol = col;
            } else if (type == "C" && hasValue) {
                Cell &cell = sheet.cells[{row, col}];
                cell.value = value;
                cell.picture = (pendingRow == row && pendingCol == col) ? pending : pictures.value(0);
            }
        }
    }
    return sheet;
}

} // namespace kalvora::ui
