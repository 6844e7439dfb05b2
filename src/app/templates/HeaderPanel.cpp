/*
 * Builds a record's controls from declared groups and rows and lays them out on a grid. The
 * constructor makes the group boxes first, then walks the rows in list order: makeControl creates
 * and binds each control, and a Placement picks its grid row. The panel and each group keep a
 * Placement of their own, so rows stack independently in each. Each box and control is also
 * registered by object name, which is how get() finds it later.
 */
#include "app/templates/HeaderPanel.h"

#include "platform/ui/DBEditors.h"

#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include <algorithm>

namespace kalvora::app {

namespace {

QWidget *makeControl(const HeaderRow &r, QWidget *parent, db::Query *record) {
    auto named = [&](QWidget *w, const QString &prefix) {
        w->setObjectName(r.name.isEmpty() ? prefix + r.field : r.name);
        return w;
    };
    // readOnly counts for Edit, Date and Memo only; the other kinds ignore it.
    switch (r.control) {
    case HeaderControl::Edit: {
        auto *e = new ui::DBEdit(parent);
        e->setDataSource(record, r.field);
        e->setReadOnly(r.readOnly);
        return named(e, "dbe");
    }
    case HeaderControl::Text: {
        auto *l = new ui::DBLabel(parent);
        l->setDataSource(record, r.field);
        return named(l, "DBText");
    }
    case HeaderControl::List:
    case HeaderControl::TypedList: {
        auto *c = new ui::DBComboBox(parent);
        c->setEditable(r.control == HeaderControl::TypedList);
        c->setMapItems(r.values);
        c->setDataSource(record, r.field);
        return named(c, "cb");
    }
    case HeaderControl::Date: {
        auto *d = new ui::DBDateEdit(parent);
        d->setDataSource(record, r.field);
        if (r.readOnly) {
            d->setReadOnly(true);
            d->setButtonSymbols(QAbstractSpinBox::NoButtons);
        }
        return named(d, "dtp");
    }
    case HeaderControl::Memo: {
        auto *m = new ui::DBMemo(parent);
        m->setDataSource(record, r.field);
        m->setReadOnly(r.readOnly);
        return named(m, "dbm");
    }
    case HeaderControl::Widget:
        // r.widget must be set for this kind, as it is used without a check. An empty row name
        // leaves the name the form gave it.
        r.widget->setParent(parent);
        if (!r.name.isEmpty()) r.widget->setObjectName(r.name);
        return r.widget;
    }
    return nullptr;
}

// The rows placed so far in one grid: the next free row of each column pair.
struct Placement {
    int firstRow;
    std::vector<int> next = {};

    // The row where a block of `cells` cells from grid column `cell` and `height` rows goes; the
    // column pairs it covers continue below it.
    int place(int cell, int cells, int height) {
        // Grid columns 2k and 2k+1 form pair k. With next = {3, 5} and firstRow 0, a block at cell
        // 2, 4 cells wide and 2 high covers pairs 1 and 2: next grows to {3, 5, 0}, the block goes
        // to row 5 and next becomes {3, 7, 7}.
        const int first = cell / 2, last = (cell + cells - 1) / 2;
        if (int(next.size()) <= last) next.resize(last + 1, firstRow);
        const int row = *std::max_element(next.begin() + first, next.begin() + last + 1);
        std::fill(next.begin() + first, next.begin() + last + 1, row + height);
        return row;
    }
};

} // namespace

HeaderPanel::HeaderPanel(QWidget *panel, QGridLayout *grid, db::Query *record,
                         const std::vector<HeaderGroup> &groups, const std::vector<HeaderRow> &rows, int firstRow) {
    Placement onPanel{firstRow};
    struct Target {
        QWidget *parent = nullptr;
        QGridLayout *grid = nullptr;
        QVBoxLayout *column = nullptr;
        Placement placement;
    };
    QHash<QString, Target> targets;
    for (const HeaderGroup &g : groups) {
        auto *box = new QGroupBox(g.title, panel);
        box->setObjectName(g.name);
        m_controls.insert(g.name, box);
        if (g.grid) {
            auto *l = new QGridLayout(box);
            targets.insert(g.name, {box, l, nullptr, {0}});
        } else {
            targets.insert(g.name, {box, nullptr, new QVBoxLayout(box), {0}});
        }
        // Boxes take their panel rows before any ungrouped row does, so such rows start below the
        // boxes in the same column pairs, whatever the order of the declarations.
        if (g.column >= 0)
            grid->addWidget(box, onPanel.place(g.column * 2, g.span, g.height), g.column * 2, g.height, g.span);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const HeaderRow &r = rows[i];
        const auto found = targets.find(r.group);
        // A pointer, not a copy, so that the group's Placement advances from row to row. It stays
        // valid because targets no longer changes here. A group name that is not found puts the
        // row on the panel itself.
        Target *t = found == targets.end() ? nullptr : &*found;
        QWidget *parent = t ? t->parent : panel;
        QWidget *control = makeControl(r, parent, record);
        if (r.hidden) control->hide();
        m_controls.insert(control->objectName(), control);
        // Rows beside this one share its cell, each after its own caption.
        QWidget *cellWidget = control;
        if (i + 1 < rows.size() && rows[i + 1].beside) {
            cellWidget = new QWidget(parent);
            auto *line = new QHBoxLayout(cellWidget);
            line->setContentsMargins(0, 0, 0, 0);
            line->addWidget(control);
            // Advancing i here consumes the beside rows, so the outer loop goes on after them.
            // Their own group, column, span and height are not read: they live in the first row's
            // cell.
            for (; i + 1 < rows.size() && rows[i + 1].beside; ++i) {
                const HeaderRow &b = rows[i + 1];
                if (!b.caption.isEmpty()) line->addWidget(new QLabel(b.caption, cellWidget));
                QWidget *next = makeControl(b, cellWidget, record);
                if (b.hidden) next->hide();
                m_controls.insert(next->objectName(), next);
                line->addWidget(next);
            }
        }
        // A column group just appends the control; captions and grid positions play no part.
        if (t && t->column) {
            t->column->addWidget(cellWidget);
            continue;
        }
        QGridLayout *g = t ? t->grid : grid;
        Placement &p = t ? t->placement : onPanel;
        const int cell = r.column * 2;
        QWidget *caption = r.captionWidget;
        if (caption) caption->setParent(parent);
        else if (!r.caption.isEmpty()) caption = new QLabel(r.caption, parent);
        if (r.wide) {
            g->addWidget(cellWidget, p.place(cell, r.span, r.height), cell, r.height, r.span);
        } else if (r.captionAbove) {
            // One row more than the control's height is reserved for the caption: height 2 takes
            // three rows, the control starting on the second.
            const int row = p.place(cell, r.span, r.height + 1);
            if (caption) g->addWidget(caption, row, cell);
            g->addWidget(cellWidget, row + 1, cell, r.height, r.span);
        } else {
            // The caption's cell counts too: column 1 with span 3 reserves cells 2 to 5, so pairs
            // 1 and 2 both continue below it.
            const int row = p.place(cell, r.span + 1, r.height);
            if (caption) g->addWidget(caption, row, cell);
            g->addWidget(cellWidget, row, cell + 1, r.height, r.span);
        }
    }
}

} // namespace kalvora::app
