/*
 * Shows chosen fields of a source model as a flat table whose rows match the source's row for row.
 * m_columns says what is shown, and m_map gives the source column for each shown one, or -1 when
 * no source field matches. remap() rebuilds m_map, and cell requests pass through mapToSource()
 * and that map. Changes to the column list or to the source's columns therefore rebuild it inside
 * a model reset, while row inserts and removals are passed on as they are.
 */
#include "platform/ui/GridColumnModel.h"

#include "platform/ui/GridRoles.h"

namespace kalvora::ui {

GridColumnModel::GridColumnModel(QObject *parent) : QAbstractProxyModel(parent) {}

// QAbstractProxyModel forwards none of the source's structural changes by itself, so they are
// wired up here.
void GridColumnModel::setSourceModel(QAbstractItemModel *source) {
    beginResetModel();
    // Old connections go first: a former source that is still alive would go on resetting this
    // model, and setting the same source twice would open each reset or row insert twice.
    for (const auto &c : m_connections)
        disconnect(c);
    m_connections.clear();
    QAbstractProxyModel::setSourceModel(source);
    if (source) {
        // A sort or a change of the source's columns becomes a full reset: the "about to" signal
        // opens it, and the matching "done" signal remaps and closes it.
        auto reset = [this] { beginResetModel(); };
        auto endReset = [this] {
            remap();
            endResetModel();
        };
        m_connections
            << connect(source, &QAbstractItemModel::modelAboutToBeReset, this, reset)
            << connect(source, &QAbstractItemModel::modelReset, this, endReset)
            << connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, reset)
            << connect(source, &QAbstractItemModel::layoutChanged, this, endReset)
            << connect(source, &QAbstractItemModel::columnsAboutToBeInserted, this, reset)
            << connect(source, &QAbstractItemModel::columnsInserted, this, endReset)
            << connect(source, &QAbstractItemModel::columnsAboutToBeRemoved, this, reset)
            << connect(source, &QAbstractItemModel::columnsRemoved, this, endReset)
            << connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
                       [this](const QModelIndex &, int first, int last) { beginInsertRows({}, first, last); })
            << connect(source, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); })
            << connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                       [this](const QModelIndex &, int first, int last) { beginRemoveRows({}, first, last); })
            << connect(source, &QAbstractItemModel::rowsRemoved, this, [this] { endRemoveRows(); })
            << connect(source, &QAbstractItemModel::dataChanged, this,
                       [this](const QModelIndex &tl, const QModelIndex &br, const QList<int> &roles) {
                           // Without columns the right-hand index below would ask for column -1.
                           if (m_columns.empty()) return;
                           // The change is widened to the full row, because source columns may
                           // stand anywhere here: source column 2 can be grid column 0.
                           emit dataChanged(index(tl.row(), 0), index(br.row(), columnCount() - 1), roles);
                       })
            << connect(source, &QAbstractItemModel::headerDataChanged, this,
                       [this](Qt::Orientation o, int first, int last) {
                           if (o == Qt::Vertical) emit headerDataChanged(o, first, last);
                       });
    }
    // The map must be ready before endResetModel(), since views read the model again as soon as
    // the reset ends.
    remap();
    endResetModel();
}

void GridColumnModel::setColumns(std::vector<GridColumn> columns) {
    beginResetModel();
    m_columns = std::move(columns);
    remap();
    endResetModel();
}

void GridColumnModel::setColumnReadOnly(int column, bool readOnly) {
    if (column < 0 || column >= int(m_columns.size()) || m_columns[column].readOnly == readOnly) return;
    m_columns[column].readOnly = readOnly;
    // No roles are named, which tells views that anything in the column may have changed.
    if (rowCount() > 0) emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

void GridColumnModel::setColumnWidth(int column, int chars) {
    if (column >= 0 && column < int(m_columns.size())) m_columns[column].width = chars;
}

void GridColumnModel::setReadOnly(bool readOnly) {
    // No signal is sent; flags() reads the value at each call, so it takes effect when a cell is
    // next asked.
    m_readOnly = readOnly;
}

// Matches fields by name, ignoring case, and the first match wins. Columns KODE and NAMA over a
// source of NAMA, HARGA, KODE give the map {2, 0}. An unmatched field stays at -1.
void GridColumnModel::remap() {
    m_map.assign(m_columns.size(), -1);
    QAbstractItemModel *src = sourceModel();
    if (!src) return;
    const int n = src->columnCount();
    for (size_t c = 0; c < m_columns.size(); ++c) {
        for (int s = 0; s < n; ++s) {
            QVariant name = src->headerData(s, Qt::Horizontal, FieldNameRole);
            // A source that does not answer FieldNameRole is matched by its column titles instead.
            if (!name.isValid()) name = src->headerData(s, Qt::Horizontal, Qt::DisplayRole);
            if (name.toString().compare(m_columns[c].field, Qt::CaseInsensitive) == 0) {
                m_map[c] = s;
                break;
            }
        }
    }
}

QModelIndex GridColumnModel::index(int row, int column, const QModelIndex &parent) const {
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return {};
    return createIndex(row, column);
}

int GridColumnModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->rowCount();
}

int GridColumnModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QModelIndex GridColumnModel::mapToSource(const QModelIndex &proxy) const {
    if (!proxy.isValid() || !sourceModel()) return {};
    const int s = sourceColumn(proxy.column());
    // A column without a source field gives an invalid index, which data() turns into an empty
    // cell.
    return s < 0 ? QModelIndex() : sourceModel()->index(proxy.row(), s);
}

QModelIndex GridColumnModel::mapFromSource(const QModelIndex &source) const {
    if (!source.isValid()) return {};
    // If two grid columns show the same field, the first one is returned; a field not shown gives
    // an invalid index.
    for (size_t c = 0; c < m_map.size(); ++c)
        if (m_map[c] == source.column()) return index(source.row(), int(c));
    return {};
}

QVariant GridColumnModel::data(const QModelIndex &index, int role) const {
    const QModelIndex s = mapToSource(index);
    return s.isValid() ? s.data(role) : QVariant();
}

bool GridColumnModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    // The flags of this model are checked, not just the source's, so that a column made read-only
    // here refuses a write the source might take.
    if (!(flags(index) & Qt::ItemIsEditable)) return false;
    const QModelIndex s = mapToSource(index);
    return s.isValid() && sourceModel()->setData(s, value, role);
}

Qt::ItemFlags GridColumnModel::flags(const QModelIndex &index) const {
    const QModelIndex s = mapToSource(index);
    // A cell without a source field can still be selected, but never edited.
    if (!s.isValid()) return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    Qt::ItemFlags f = s.flags();
    // Read-only settings only take the editable flag away; they cannot grant it where the source
    // withholds it.
    if (m_readOnly || m_columns[index.column()].readOnly) f &= ~Qt::ItemIsEditable;
    return f;
}

QVariant GridColumnModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) return {};
    if (section < 0 || section >= columnCount()) return {};
    const GridColumn &c = m_columns[section];
    // Title, field name and group come from the column list, so they are there even without a
    // matching source field. Other roles, such as CellKindRole, are asked of the source.
    switch (role) {
    case Qt::DisplayRole:
        return c.title;
    case FieldNameRole:
        return c.field;
    case GroupTitleRole:
        return c.group;
    default: {
        const int s = sourceColumn(section);
        return s < 0 ? QVariant() : sourceModel()->headerData(s, orientation, role);
    }
    }
}

bool GridColumnModel::insertRows(int row, int count, const QModelIndex &parent) {
    // No beginInsertRows() here: the source's own row signals, connected in setSourceModel(),
    // announce the rows, and a second announcement would break the pairing.
    return !parent.isValid() && sourceModel() && sourceModel()->insertRows(row, count);
}

bool GridColumnModel::removeRows(int row, int count, const QModelIndex &parent) {
    return !parent.isValid() && sourceModel() && sourceModel()->removeRows(row, count);
}

} // namespace kalvora::ui
