#pragma once

#include "platform/db/Field.h"
#include "platform/ui/GridRoles.h"

#include <QString>
#include <QVariant>
#include <map>
#include <vector>

class QIODevice;

namespace kalvora::ui {

// What a sheet carries beyond its column titles and records.
struct SylkOptions {
    QString title;            // a row of its own over the column titles, when given
    bool alternating = false; // every second record shaded
};

// A SYLK spreadsheet (".XLK"), as the grid export writes it: one cell format per column type,
// column widths, a group-title row when any column has one, the title row, then the records.
// Text is always written double-quoted, so codes such as "0010" stay text.
class SylkWriter {
public:
    struct Column {
        QString title; // "~" breaks become spaces
        QString group;
        int width = 10; // characters
        CellKind kind = CellKind::General;
    };
    SylkWriter(QIODevice &out, std::vector<Column> columns, const SylkOptions &options = {});
    // Values as the model's edit role gives them: numbers (or decimal text), dates, text.
    void writeRow(const QVariantList &values);
    // A record written a cell at a time (columns 1-based), as writeRow writes it: beginRow, then
    // writeValue, or writeStored with the text the database sent for a field of that type. A
    // stored text that needs the full conversion (an unusual date, a non-ASCII text) writes
    // nothing and gives false; its value then goes to writeValue.
    void beginRow();
    void writeValue(int col, const QVariant &value) { writeCell(m_row, col, value); }
    bool writeStored(int col, db::FieldType type, QByteArrayView text);
    // A last row of texts as shown (formatted sums stay as they read).
    void writeTextRow(const QStringList &texts);
    // Closes the sheet; false when anything could not be written.
    bool finish();

private:
    void put(const QByteArray &record);
    // Room for size more bytes at the end of what the buffer holds.
    char *room(qsizetype size);
    // The record ends at end, in the buffer.
    void endRecord(const char *end);
    void flush();
    void writeCell(int row, int col, const QVariant &v);
    // One C record (after its F record when the cell has a picture): the characters as given, or
    // quoted as text.
    // Chars is QStringView or QByteArrayView (ASCII).
    template <class Chars> void appendCell(int row, int col, int picture, Chars chars, bool quoted);
    // A date and time cell, in the column's date picture.
    void appendSerial(int row, int col, double serial);

    QIODevice &m_out;
    QByteArray m_buffer; // its whole size is room; m_used of it are written
    qsizetype m_used = 0;
    std::vector<Column> m_columns;
    SylkOptions m_options;
    int m_row = 0, m_records = 0;
    bool m_shaded = false; // the row being written is shaded
    bool m_ok = true;
};

// Reads back what SylkWriter writes (and plain SYLK from other programs): cell values, the
// picture of each cell and the column widths.
struct SylkSheet {
    struct Cell {
        QVariant value; // QString or double
        QString picture;
        bool shaded = false;
    };
    std::map<std::pair<int, int>, Cell> cells; // (row, column), 1-based
    std::map<int, int> widths;                 // column -> characters
    QVariant value(int row, int col) const;
    QString picture(int row, int col) const;
    int rowCount() const;
    static SylkSheet read(const QString &path, bool *ok = nullptr);
};

// Days since 1899-12-30, as spreadsheets count them.
double spreadsheetSerial(const QDateTime &dt);

} // namespace kalvora::ui
