#pragma once

#include "platform/ui/ColumnSpec.h"

#include <QAbstractProxyModel>
#include <vector>

namespace kalvora::ui {

// The grid's columns over a model that has one column per field: picks, orders and titles them
// from the column lines and makes read-only columns uneditable. Rows pass through unchanged.
class GridColumnModel : public QAbstractProxyModel {
    Q_OBJECT
public:
    explicit GridColumnModel(QObject *parent = nullptr);

    void setSourceModel(QAbstractItemModel *source) override;
    void setColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn> &columns() const { return m_columns; }
    void setColumnReadOnly(int column, bool readOnly);
    // Widths follow the user's resizing without a reset.
    void setColumnWidth(int column, int chars);
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }
    // The source column of a grid column, -1 when the source has no such field.
    int sourceColumn(int column) const {
        return column >= 0 && column < int(m_map.size()) ? m_map[column] : -1;
    }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &) const override { return {}; }
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex &proxy) const override;
    QModelIndex mapFromSource(const QModelIndex &source) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool insertRows(int row, int count, const QModelIndex &parent = {}) override;
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;
    bool hasChildren(const QModelIndex &parent = {}) const override { return !parent.isValid(); }
    // Selection models submit on every row change; the grid posts by moving the dataset's row
    // instead, so that a refused post is reported once.
    bool submit() override { return true; }

private:
    void remap();

    std::vector<GridColumn> m_columns;
    std::vector<int> m_map;
    bool m_readOnly = false;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace kalvora::ui
