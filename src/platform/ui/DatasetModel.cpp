/*
 * Presents a query's rows and fields as a Qt table model, and writes edits back when the query is
 * a Dataset. Reads go from data() through queryRow() to the query, while writes first move the
 * query to the row with moveTo() and then run inside guarded(), which turns database exceptions
 * into false. The row and column counts are the model's own copies and change only in resync() and
 * the handlers of the query's signals, because Qt's views need each change bracketed by begin and
 * end calls.
 */
#include "platform/ui/DatasetModel.h"

#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"
#include "platform/db/Decimal.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridRoles.h"

#include <QLocale>

namespace kalvora::ui {

using db::Dataset;
using db::FieldType;

DatasetModel::DatasetModel(db::Query *query, QObject *parent) : QAbstractTableModel(parent), m_query(query) {
    // The query tells what changed after the fact; the model announces it to the views and
    // keeps its own counts in step, and starts over whenever the two disagree.
    connect(query, &db::Query::reset, this, &DatasetModel::resync);
    connect(query, &db::Query::rowsFetched, this, [this](int first, int) {
        // A batch must start where the model ends: with 50 rows known, first must be 50. If the
        // query then holds 100, rows 50 to 99 are announced.
        if (first != m_rows) return resync();
        // Views may ask for more while they hear of these rows; they get them after this batch.
        m_announcing = true;
        beginInsertRows({}, first, m_query->rowCount() - 1);
        m_rows = m_query->rowCount();
        endInsertRows();
        m_announcing = false;
    });
    // The row is already in (or out of) the query; until the views have heard of it, the model
    // keeps showing the rows as they were.
    connect(query, &db::Query::rowInserted, this, [this](int row) {
        // The query must be exactly one row ahead, otherwise a change was missed and only a reset
        // brings the counts together.
        if (m_rows + 1 != m_query->rowCount() || row > m_rows) return resync();
        m_pendingInsert = row;
        beginInsertRows({}, row, row);
        ++m_rows;
        // Cleared before endInsertRows(), since views read the new row from inside that call and
        // need the plain row numbers by then.
        m_pendingInsert = -1;
        endInsertRows();
    });
    connect(query, &db::Query::rowRemoved, this, [this](int row) {
        if (m_rows - 1 != m_query->rowCount() || row >= m_rows) return resync();
        // Set before beginRemoveRows(), whose signal lets views read rows that the query has
        // already renumbered.
        m_pendingRemove = row;
        beginRemoveRows({}, row, row);
        --m_rows;
        m_pendingRemove = -1;
        endRemoveRows();
    });
    connect(query, &db::Query::rowChanged, this, [this](int row) {
        if (row >= 0 && row < m_rows && m_columns > 0)
            emit dataChanged(index(row, 0), index(row, m_columns - 1));
    });
    // Picks up a query that was already open before the model was built.
    resync();
}

db::Dataset *DatasetModel::dataset() const {
    return qobject_cast<db::Dataset *>(m_query.data());
}

void DatasetModel::resync() {
    beginResetModel();
    // A closed query gives no rows, but its fields still count as columns.
    m_rows = m_query && m_query->isOpen() ? m_query->rowCount() : 0;
    m_columns = m_query ? m_query->fieldCount() : 0;
    endResetModel();
}

// Runs a database action and returns its result. Abort gives false without a message, DbError
// gives false after showing one.
template <class F> bool DatasetModel::guarded(F &&f) const {
    try {
        return f();
    } catch (const db::Abort &) {
        return false;
    } catch (const db::DbError &e) {
        Dialogs::error(e.message());
        return false;
    }
}

int DatasetModel::queryRow(int row) const {
    // Maps a model row to a query row while a change is being announced. With an insert pending at
    // 2, model row 2 is query row 3; with a removal pending at 2, row 2 has gone (-1) and row 3 is
    // query row 2.
    if (m_pendingInsert >= 0 && row >= m_pendingInsert) return row + 1;
    if (m_pendingRemove >= 0 && row >= m_pendingRemove) return row == m_pendingRemove ? -1 : row - 1;
    return row;
}

int DatasetModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int DatasetModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : m_columns;
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= m_rows || index.column() >= m_columns) return {};
    const int r = queryRow(index.row()), c = index.column();
    if (r < 0) return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_query->displayText(r, c);
    case ValueRole: {
        const QVariant v = m_query->value(r, c);
        // Unlike the edit text below, this text keeps the decimal point whatever the locale.
        if (v.metaType() == QMetaType::fromType<db::Decimal>()) return v.value<db::Decimal>().toString();
        return v;
    }
    case Qt::EditRole: {
        const QVariant v = m_query->value(r, c);
        // Numbers are edited in the workstation's notation ("1234,5"), as they are shown.
        if (v.metaType() == QMetaType::fromType<db::Decimal>())
            return v.value<db::Decimal>().toString().replace(u'.', QLocale().decimalPoint());
        return v;
    }
    case Qt::TextAlignmentRole: {
        const FieldType t = m_query->field(c).type;
        return int((t == FieldType::Number || t == FieldType::Integer ? Qt::AlignRight : Qt::AlignLeft) |
                   Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

bool DatasetModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    Dataset *ds = dataset();
    if (!ds || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    // A view hands over an open editor's text when its row goes (a cancelled insert): that row is
    // already out of the dataset.
    if (queryRow(index.row()) < 0) return false;
    const QString field = ds->field(index.column()).name;
    return guarded([&] {
        // Moving to another row posts the row under edit first, so a refused post also refuses
        // this value.
        if (!moveTo(index.row())) return false;
        QVariant typed = value;
        // Blank text skips the parsing and is passed on as it was typed.
        if (ds->field(index.column()).type == FieldType::Number && value.typeId() == QMetaType::QString &&
            !value.toString().trimmed().isEmpty()) {
            // Typed text is read with the workstation's separators: "12.500" is twelve thousand five
            // hundred here, never 12.5. Anything else is refused rather than stored as something else.
            auto d = db::Decimal::fromLocaleString(value.toString(), QLocale());
            if (!d) {
                Dialogs::error(QStringLiteral("Maaf, '%1' bukan angka !").arg(value.toString().trimmed()));
                return false;
            }
            typed = QVariant::fromValue(*d);
        }
        // An unchanged value counts as success without calling setValue(), so closing an untouched
        // editor writes nothing.
        if (ds->value(field) == typed) return true;
        return ds->setValue(field, typed);
    });
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const Dataset *ds = dataset();
    if (ds && !ds->isReadOnly() && index.column() < m_columns) {
        const db::Field &fld = ds->field(index.column());
        // Both the whole dataset and the single field can forbid editing; fields that are not data
        // fields stay locked too.
        if (fld.isDataField() && !fld.readOnly) f |= Qt::ItemIsEditable;
    }
    return f;
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns) return {};
    const db::Field &f = m_query->field(section);
    switch (role) {
    case Qt::DisplayRole:
        return f.displayLabel();
    case FieldNameRole:
        return f.name;
    case IsDataFieldRole:
        return f.isDataField();
    case CellKindRole:
        switch (f.type) {
        case FieldType::Number:
            return int(CellKind::Money);
        case FieldType::Integer:
            return int(CellKind::Integer);
        case FieldType::DateTime:
            return int(CellKind::DateTime);
        default:
            return int(CellKind::General);
        }
    default:
        return {};
    }
}

bool DatasetModel::canFetchMore(const QModelIndex &parent) const {
    // Refuses while a batch is being announced, because a nested fetch would start a second insert
    // inside the first.
    return !parent.isValid() && !m_announcing && m_query && m_query->isOpen() && m_query->canFetchMore();
}

void DatasetModel::fetchMore(const QModelIndex &parent) {
    if (!canFetchMore(parent)) return;
    guarded([&] {
        // The row count is not touched here; the rowsFetched handler does that.
        m_query->fetchMore();
        return true;
    });
}

bool DatasetModel::moveTo(int row) {
    if (!m_query || row < 0 || row >= m_rows) return false;
    // Staying on the current row succeeds without posting, so several cells of one row can be
    // filled in a single edit.
    if (row == m_query->currentRow()) return true;
    return guarded([&] {
        Dataset *ds = dataset();
        if (ds && ds->isEditing() && !ds->post()) return false;
        m_query->setCurrentRow(row);
        // The query may end up elsewhere than asked, so success is judged by the row it is really
        // on.
        return m_query->currentRow() == row;
    });
}

bool DatasetModel::startEdit(int row) {
    Dataset *ds = dataset();
    if (!ds || !moveTo(row)) return false;
    // A row already being edited or inserted counts as started.
    return guarded([&] { return ds->isEditing() || ds->edit(); });
}

bool DatasetModel::insertRows(int row, int count, const QModelIndex &parent) {
    Dataset *ds = dataset();
    if (!ds || parent.isValid() || count != 1) return false;
    return guarded([&] {
        // insert() takes no row and works from the query's position, hence the move first. With 5
        // rows, row 2 moves and inserts, while row 5 appends without moving.
        if (row < m_rows && !moveTo(row)) return false;
        return row >= m_rows ? ds->append() : ds->insert();
    });
}

bool DatasetModel::removeRows(int row, int count, const QModelIndex &parent) {
    Dataset *ds = dataset();
    if (!ds || parent.isValid() || count != 1 || row < 0 || row >= m_rows) return false;
    return guarded([&] {
        // A row still being inserted is dropped by cancelling it; other rows are made current and
        // then removed.
        if (ds->state() == Dataset::State::Insert && ds->currentRow() == row) {
            ds->cancel();
            return true;
        }
        return moveTo(row) && ds->remove();
    });
}

bool DatasetModel::submit() {
    Dataset *ds = dataset();
    // With nothing under edit there is nothing to post, which counts as success.
    if (!ds || !ds->isEditing()) return true;
    return guarded([&] { return ds->post(); });
}

void DatasetModel::revert() {
    // Drops the pending edit or insert; without one it does nothing.
    if (Dataset *ds = dataset(); ds && ds->isEditing()) ds->cancel();
}

} // namespace kalvora::ui
