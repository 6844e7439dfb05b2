#pragma once

#include "platform/db/Query.h"

#include <QAbstractTableModel>
#include <QPointer>

namespace kalvora::db {
class Dataset;
}

namespace kalvora::ui {

// A table model over a query: one column per field, the rows the query has fetched so far.
// Values are converted when asked for; fetchMore() drives the query's batches, so a view paints
// its first screen without reading the whole result. Edits go through the dataset (when the
// query is one) so that its events and checks run; errors are shown once, never thrown out.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(db::Query *query, QObject *parent = nullptr);

    db::Query *query() const { return m_query; }
    db::Dataset *dataset() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent = {}) const override;
    void fetchMore(const QModelIndex &parent = {}) override;
    // One new row before `row` (Insert key) or removal of `row` (Delete key), through the dataset.
    bool insertRows(int row, int count, const QModelIndex &parent = {}) override;
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;
    bool submit() override; // posts a pending edit
    void revert() override; // cancels it

    // Makes `row` the query's current row, posting a pending edit of another row first.
    // False when the post was refused (the edit stays).
    bool moveTo(int row);
    // Makes `row` current and starts its edit (an edit under way goes on); false when refused.
    bool startEdit(int row);
    // True while views are being told of rows the query added or dropped.
    bool isChangingRows() const { return m_pendingInsert >= 0 || m_pendingRemove >= 0 || m_announcing; }

private:
    void resync();
    int queryRow(int row) const;
    template <class F> bool guarded(F &&f) const;

    QPointer<db::Query> m_query;
    int m_rows = 0;
    int m_columns = 0;
    bool m_announcing = false;
    int m_pendingInsert = -1, m_pendingRemove = -1;
};

} // namespace kalvora::ui
