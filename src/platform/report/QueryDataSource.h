#pragma once

#include "platform/report/DataSource.h"

namespace kalvora::db {
class Query;
}

namespace kalvora::report {

// A report walking a query of the data layer: its current row moves with the report, so band
// events and other bands bound to the query read the row being printed.
class QueryDataSource : public DataSource {
public:
    explicit QueryDataSource(db::Query *query);

    int rowCount() const override; // fetches every row: a report prints them all
    void goToRow(int row) override;
    QVariant value(const QString &field) const override;
    QString displayText(const QString &field) const override;
    QString displayFormat(const QString &field) const override;

private:
    db::Query *m_query;
};

} // namespace kalvora::report
