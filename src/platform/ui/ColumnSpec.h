#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace kalvora::ui {

// The house captions of fields: the title of a column whose line gives none. The application
// declares them at namespace scope with a FieldCaptions; a field without one is titled by its name.
QString fieldCaption(const QString &field);
struct FieldCaptions {
    FieldCaptions(std::initializer_list<std::pair<QString, QString>> captions);
};

// One line of a grid's `Selected` list: field, width in characters, title ("~" breaks lines; none:
// the field's caption; empty: its caption or blank), read-only "T"/"F", group title; tab-separated.
struct GridColumn {
    QString field;
    int width = 10;
    QString title;
    bool readOnly = false;
    QString group;

    static GridColumn parse(const QString &line);
    QString toLine() const;
    QStringList titleLines() const { return title.split('~'); }
};

std::vector<GridColumn> parseSelected(const QStringList &lines);
QStringList toSelected(const std::vector<GridColumn> &columns);

// A control-type line: "field;CheckBox;checked;unchecked" or "field;CustomEdit;control;F".
struct ControlType {
    enum class Kind { CheckBox, CustomEdit };
    QString field;
    Kind kind = Kind::CheckBox;
    QString checkedValue, uncheckedValue; // CheckBox
    QString control;                      // CustomEdit: name of the lookup control

    static std::optional<ControlType> parse(const QString &line);
};

} // namespace kalvora::ui
