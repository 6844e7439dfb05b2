#pragma once

#include <Qt>

namespace kalvora::ui {

// What the grid asks of a model beyond Qt's own roles.
enum GridRole {
    FieldNameRole = Qt::UserRole + 1, // horizontal header: the field shown in that column
    CellKindRole,                     // horizontal header: a CellKind, for export formats
    IsDataFieldRole,                  // horizontal header: false for lookup and calculated fields
    GroupTitleRole,                   // horizontal header of the grid: the column's group title
    ValueRole,                        // cells: the stored value, numbers in plain "1234.5" notation
};

// How a column's values are typed, for export cell formats.
enum class CellKind { General, Integer, Money, Date, Time, DateTime };

} // namespace kalvora::ui
