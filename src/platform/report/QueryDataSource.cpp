#include "platform/report/QueryDataSource.h"

#include "platform/db/Query.h"

namespace kalvora::report {

QueryDataSource::QueryDataSource(db::Query *query) : m_query(query) {}

bool QueryDataSource::hasRow(int row) {
    if (!m_query->isOpen() || row < 0) return false;
    while (row >= m_query->rowCount() && m_query->canFetchMore())
        m_query->fetchMore();
    return row < m_query->rowCount();
}

void QueryDataSource::goToRow(int row) {
    m_noRow = row < 0;
    if (row >= 0 && row < m_query->rowCount()) m_query->setCurrentRow(row);
}

QVariant QueryDataSource::value(const QString &field) const {
    return m_noRow ? QVariant() : m_query->value(field);
}

QVariant QueryDataSource::valueAt(int row, const QString &field) const {
    return m_query->value(row, field);
}

QString QueryDataSource::displayText(const QString &field) const {
    return m_noRow ? QString() : m_query->displayText(m_query->currentRow(), m_query->fieldIndex(field));
}

QString QueryDataSource::displayFormat(const QString &field) const {
    const int column = m_query->fieldIndex(field);
    return column < 0 ? QString() : m_query->field(column).displayFormat;
}

} // namespace kalvora::report
