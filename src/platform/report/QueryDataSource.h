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

    // Shows another query, or only its rows from first up to end (-1: every row after first) as
    // rows 0 on: many documents read at once, one document's run of lines at a time.
    void setQuery(db::Query *query, int first = 0, int end = -1);
    db::Query *query() const { return m_query; }

    bool hasRow(int row) override; // fetches the next batch when the row is beyond those fetched
    void goToRow(int row) override; // -1: no row, every field empty
    QVariant value(const QString &field) const override;
    QVariant valueAt(int row, const QString &field) const override;
    QString displayText(const QString &field) const override;
    QString displayFormat(const QString &field) const override;

private:
    db::Query *m_query;
    int m_first = 0;
    int m_end = -1;
    bool m_noRow = false; // moved to row -1: every field empty
};

} // namespace kalvora::report
