#include "platform/report/QueryDataSource.h"

#include "platform/db/Query.h"

namespace kalvora::report {

QueryDataSource::QueryDataSource(db::Query *query) : m_query(query) {}

int QueryDataSource::rowCount() const {
    return m_query->isOpen() ? m_query->recordCount() : 0;
}

void QueryDataSource::goToRow(int row) {
    if (row >= 0 && row < m_query->rowCount()) m_query->setCurrentRow(row);
}

QVariant QueryDataSource::value(const QString &field) const {
    return m_query->value(field);
}

QString QueryDataSource::displayText(const QString &field) const {
    return m_query->displayText(m_query->currentRow(), m_query->fieldIndex(field));
}

QString QueryDataSource::displayFormat(const QString &field) const {
    const int column = m_query->fieldIndex(field);
    return column < 0 ? QString() : m_query->field(column).displayFormat;
}

} // namespace kalvora::report
