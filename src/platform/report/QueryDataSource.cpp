/*
 * Maps report row numbers onto a query's rows by adding m_first, with m_end as an absolute,
 * exclusive bound. Call hasRow before goToRow, since only hasRow fetches. value and displayText
 * then read the query's own current row.
 */
#include "platform/report/QueryDataSource.h"

#include "platform/db/Query.h"

namespace kalvora::report {

QueryDataSource::QueryDataSource(db::Query *query) : m_query(query) {}

void QueryDataSource::setQuery(db::Query *query, int first, int end) {
    m_query = query;
    m_first = first;
    m_end = end;
    m_noRow = false;
}

bool QueryDataSource::hasRow(int row) {
    if (!m_query->isOpen() || row < 0) return false;
    row += m_first;
    // With first 10 and end 13, row 2 becomes 12 and passes; row 3 becomes 13 and stops before any
    // fetch.
    if (m_end >= 0 && row >= m_end) return false;
    while (row >= m_query->rowCount() && m_query->canFetchMore())
        m_query->fetchMore();
    return row < m_query->rowCount();
}

void QueryDataSource::goToRow(int row) {
    // Tested before the offset, which could turn -1 into a real row.
    m_noRow = row < 0;
    row += m_first;
    if (!m_noRow && row < m_query->rowCount() && (m_end < 0 || row < m_end)) m_query->setCurrentRow(row);
}

QVariant QueryDataSource::value(const QString &field) const {
    return m_noRow ? QVariant() : m_query->value(field);
}

QVariant QueryDataSource::valueAt(int row, const QString &field) const {
    row += m_first;
    // Past the run's end the value is invalid, not the next run's.
    return m_end >= 0 && row >= m_end ? QVariant() : m_query->value(row, field);
}

QString QueryDataSource::displayText(const QString &field) const {
    return m_noRow ? QString() : m_query->displayText(m_query->currentRow(), m_query->fieldIndex(field));
}

QString QueryDataSource::displayFormat(const QString &field) const {
    const int column = m_query->fieldIndex(field);
    return column < 0 ? QString() : m_query->field(column).displayFormat;
}

} // namespace kalvora::report
