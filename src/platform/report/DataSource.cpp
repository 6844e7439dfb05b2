/*
 * Serves report rows from memory: a field name is resolved to a column without regard to case, and
 * the value or its format is then looked up by that column. Unknown fields, missing rows and short
 * rows read as empty values instead of failing.
 */
#include "platform/report/DataSource.h"

#include "platform/db/DisplayFormat.h"

namespace kalvora::report {

QString formatValue(const QVariant &value, const QString &format) {
    return db::DisplayFormat::format(value, format);
}

MemoryDataSource::MemoryDataSource(const QStringList &fields, const QList<QVariantList> &rows)
    : m_rows(rows) {
    // When two names differ only in case, the later column wins.
    for (int i = 0; i < fields.size(); ++i)
        m_columns.insert(fields[i].toLower(), i);
}

void MemoryDataSource::setRows(const QList<QVariantList> &rows) {
    m_rows = rows;
    // Columns and display formats stay, so new rows must keep the same field order.
    m_row = 0;
}

void MemoryDataSource::appendRow(const QVariantList &row) {
    m_rows << row;
}

void MemoryDataSource::setDisplayFormat(const QString &field, const QString &format) {
    const int c = column(field);
    if (c >= 0) m_formats.insert(c, format);
}

int MemoryDataSource::column(const QString &field) const {
    return m_columns.value(field.toLower(), -1);
}

QVariant MemoryDataSource::valueAt(int row, const QString &field) const {
    const int c = column(field);
    if (c < 0 || row < 0 || row >= m_rows.size() || c >= m_rows[row].size()) return {};
    return m_rows[row][c];
}

QString MemoryDataSource::displayText(const QString &field) const {
    const QVariant v = value(field);
    // A null shows as empty text whatever the format says.
    return v.isNull() ? QString() : formatValue(v, displayFormat(field));
}

QString MemoryDataSource::displayFormat(const QString &field) const {
    return m_formats.value(column(field));
}

} // namespace kalvora::report
