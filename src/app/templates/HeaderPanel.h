#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

class QGridLayout;
class QWidget;

namespace kalvora::db {
class Query;
}

namespace kalvora::app {

// The control a header row shows its field in.
enum class HeaderControl {
    Edit,      // ui::DBEdit, named "dbe" + field
    Text,      // ui::DBLabel, named "DBText" + field
    List,      // ui::DBComboBox over `values`, named "cb" + field
    TypedList, // the same, also taking typed text
    Date,      // ui::DBDateEdit, named "dtp" + field
    Memo,      // ui::DBMemo, named "dbm" + field
    Widget,    // the form's own control (`widget`), e.g. a lookup with its handlers
};

// One row of a header panel: a caption and the control of one header field. A panel has column
// pairs (caption, control); each row goes below the last row of its column pair in its group.
struct HeaderRow {
    QString caption;                // empty: the caption's cell stays empty
    QString field = {};             // the header field; empty for a form's own control
    HeaderControl control = HeaderControl::Edit;
    QStringList values = {};        // List and TypedList: "shown\tstored" lines (or one value for both)
    QString group = {};             // the object name of its HeaderGroup; empty: the panel itself
    int column = 0;                 // the column pair
    QString name = {};              // the object name; empty: the control's default name
    QWidget *widget = nullptr;      // Widget: the control; the panel takes it over
    QWidget *captionWidget = nullptr; // the form's own control in the caption's cell
    bool wide = false;              // the control starts in the caption's cell (no caption)
    bool beside = false;            // right of the row before, after its own caption
    int span = 1;                   // grid cells the control spans to the right
    int height = 1;                 // grid rows the control spans down
    bool captionAbove = false;      // the caption on its own row above the control
    bool readOnly = false;
    bool hidden = false;
};

// A group box of a header panel holding the rows that name it.
struct HeaderGroup {
    QString name;     // object name: "gbKirim"
    QString title;    // " Pengiriman Ke : "
    int column = 0;   // the panel's column pair; -1: the form places the box itself
    int span = 2;     // grid cells it spans to the right
    int height = 1;   // grid rows it spans down
    bool grid = true; // rows in caption/control pairs; false: one control under the other
};

// The controls and group boxes built for a header panel, by object name.
class HeaderPanel {
public:
    // Builds the groups and rows into `grid` of `panel` from `firstRow` on, bound to `record`.
    HeaderPanel(QWidget *panel, QGridLayout *grid, db::Query *record, const std::vector<HeaderGroup> &groups,
                const std::vector<HeaderRow> &rows, int firstRow = 0);

    template <class T> T *get(const QString &name) const { return static_cast<T *>(m_controls.value(name)); }

private:
    QHash<QString, QWidget *> m_controls;
};

} // namespace kalvora::app
