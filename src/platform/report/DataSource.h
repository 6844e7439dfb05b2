#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kalvora::report {

// What a report needs of a dataset: rows to walk and field values by name (case-insensitive).
class DataSource {
public:
    virtual ~DataSource() = default;
    virtual int rowCount() const = 0;
    virtual void goToRow(int row) = 0;
    virtual QVariant value(const QString &field) const = 0;
    // The field's text with its own display format.
    virtual QString displayText(const QString &field) const = 0;
    virtual QString displayFormat(const QString &field) const = 0;
};

// A value shown with a display format ("#,#;(#,#);-", "dd mmm yyyy"), as the data layer shows it.
QString formatValue(const QVariant &value, const QString &format);

// Rows held in memory: key lists, rows built by report code, tests.
class MemoryDataSource : public DataSource {
public:
    explicit MemoryDataSource(const QStringList &fields, const QList<QVariantList> &rows = {});

    void setRows(const QList<QVariantList> &rows);
    void appendRow(const QVariantList &row);
    void setDisplayFormat(const QString &field, const QString &format);

    int rowCount() const override { return int(m_rows.size()); }
    void goToRow(int row) override { m_row = row; }
    QVariant value(const QString &field) const override;
    QString displayText(const QString &field) const override;
    QString displayFormat(const QString &field) const override;

private:
    int column(const QString &field) const;

    QHash<QString, int> m_columns; // lower-case name -> column
    QList<QVariantList> m_rows;
    QHash<int, QString> m_formats;
    int m_row = 0;
};

} // namespace kalvora::report
