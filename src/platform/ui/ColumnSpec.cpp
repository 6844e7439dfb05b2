/*
 * Turns the text lines that describe grid columns and cell controls into structs, turns columns
 * back into lines, and holds one process-wide table of field captions. Constructing a
 * FieldCaptions fills that table, and parsing a column line reads it, so a column parsed earlier
 * keeps the title it got then. Field names are upper-cased on both sides of the lookup.
 */
#include "platform/ui/ColumnSpec.h"

#include <QHash>

namespace kalvora::ui {

namespace {
// Built on first use, so that FieldCaptions objects at namespace scope can fill it whatever the
// order of static initialisation.
QHash<QString, QString> &captions() {
    static QHash<QString, QString> table;
    return table;
}
} // namespace

FieldCaptions::FieldCaptions(std::initializer_list<std::pair<QString, QString>> table) {
    for (const auto &[field, caption] : table) captions().insert(field.toUpper(), caption);
}

QString fieldCaption(const QString &field) {
    return captions().value(field.toUpper(), field);
}

GridColumn GridColumn::parse(const QString &line) {
    const QStringList parts = line.split('\t');
    GridColumn c;
    c.field = parts.value(0).trimmed();
    bool ok = false;
    const int w = parts.value(1).trimmed().toInt(&ok);
    if (ok && w > 0) c.width = w;
    // An empty title stays blank unless the field has a caption (a size nobody labelled).
    const QString caption = fieldCaption(c.field);
    // With the caption "Jumlah" for QTY, a line without a title and one with an empty title both
    // give "Jumlah". Without a caption the first gives "QTY" and the second stays blank.
    c.title = parts.size() < 3 ? caption : !parts[2].isEmpty() ? parts[2] : caption == c.field ? QString() : caption;
    c.readOnly = parts.value(3).trimmed().compare("T", Qt::CaseInsensitive) == 0;
    c.group = parts.value(4);
    return c;
}

QString GridColumn::toLine() const {
    QStringList parts{field, QString::number(width), title, readOnly ? "T" : "F"};
    if (!group.isEmpty()) parts << group;
    return parts.join('\t');
}

std::vector<GridColumn> parseSelected(const QStringList &lines) {
    std::vector<GridColumn> out;
    for (const QString &l : lines)
        if (!l.trimmed().isEmpty()) out.push_back(GridColumn::parse(l));
    return out;
}

QStringList toSelected(const std::vector<GridColumn> &columns) {
    QStringList out;
    for (const GridColumn &c : columns)
        out << c.toLine();
    return out;
}

std::optional<ControlType> ControlType::parse(const QString &line) {
    const QStringList p = line.split(';');
    if (p.size() < 3 || p[0].trimmed().isEmpty()) return std::nullopt;
    ControlType t;
    t.field = p[0].trimmed();
    const QString kind = p[1].trimmed();
    if (kind.compare("CheckBox", Qt::CaseInsensitive) == 0) {
        t.kind = Kind::CheckBox;
        // Both values keep their spaces, as the grid compares the checked one exactly with the
        // cell's text. A missing fourth part leaves the unchecked value empty.
        t.checkedValue = p[2];
        t.uncheckedValue = p.value(3);
    } else if (kind.compare("CustomEdit", Qt::CaseInsensitive) == 0) {
        t.kind = Kind::CustomEdit;
        t.control = p[2].trimmed();
    } else {
        return std::nullopt;
    }
    return t;
}

} // namespace kalvora::ui
