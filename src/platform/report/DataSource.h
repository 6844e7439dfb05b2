#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kalvora::report {

// What a report needs of a dataset: rows walked once in order, field values of the current row by
// name (case-insensitive), and a look at a later row's value without moving to it (group breaks).
class DataSource {
public:
    virtual ~DataSource() = default;
    // Whether the row exists; a source may read it only now.
    virtual bool hasRow(int row) = 0;
    virtual void goToRow(int row) = 0; // -1: no row, every field empty
    virtual QVariant value(const QString &field) const = 0;
    virtual QVariant valueAt(int row, const QString &field) const = 0;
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

    int rowCount() const { return int(m_rows.size()); }
    bool hasRow(int row) override { return row >= 0 && row < rowCount(); }
    void goToRow(int row) override { m_row = row; }
    QVariant value(const QString &field) const override { return valueAt(m_row, field); }
    QVariant valueAt(int row, const QString &field) const override;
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
