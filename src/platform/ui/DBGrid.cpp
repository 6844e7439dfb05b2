#include "platform/ui/DBGrid.h"

#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridColumnModel.h"
#include "platform/ui/GridHeader.h"
#include "platform/ui/GridLayoutStore.h"
#include "platform/ui/GridRoles.h"
#include "platform/ui/Lookup.h"
#include "platform/ui/Sylk.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextEdit>
#include <QToolButton>

namespace kalvora::ui {

// Paints cells with the grid's colours and check boxes, and makes the editors of the column's kind.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(DBGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        const CellColors colors = m_grid->cellColors(index);
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        opt.backgroundBrush = colors.background;
        opt.palette.setColor(QPalette::Text, colors.font);
        const ControlType *ct = m_grid->controlFor(index.column());
        const bool checkBox = ct && ct->kind == ControlType::Kind::CheckBox;
        if (checkBox || m_grid->isExpandColumn(index.column()))
            opt.text.clear();
        else if (const auto *pl = m_grid->pickListFor(index.column()))
            opt.text = pl->labelOf(index.data(Qt::EditRole).toString());
        else
            opt.text.replace("\r\n", "\n").replace('\r', '\n'); // memo lines may end in CR alone
        const QWidget *w = option.widget;
        QStyle *style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
        if (m_grid->isExpandColumn(index.column())) {
            QStyleOptionButton button;
            button.rect = option.rect.adjusted(1, 1, -2, -2);
            button.text = (m_grid->expandedRow() == index.row() ? "\u2212 " : "+ ") + m_grid->expandCaption();
            button.state =
                QStyle::State_Enabled |
                (m_grid->expandedRow() == index.row() ? QStyle::State_Sunken : QStyle::State_Raised);
            style->drawControl(QStyle::CE_PushButton, &button, p, w);
        }
        if (m_grid->isLookupColumn(index.column()) && index == m_grid->currentIndex() && !m_grid->isReadOnly()) {
            QStyleOptionButton button;
            button.rect = buttonRect(option.rect);
            button.text = "...";
            button.state = QStyle::State_Enabled | QStyle::State_Raised;
            style->drawControl(QStyle::CE_PushButton, &button, p, w);
        }
        if (checkBox) {
            QStyleOptionButton box;
            box.rect = style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, w);
            box.rect.moveCenter(option.rect.center());
            box.state = QStyle::State_Enabled |
                        (index.data(Qt::EditRole).toString() == ct->checkedValue ? QStyle::State_On
                                                                                 : QStyle::State_Off);
            style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, p, w);
        }
        const QRect &r = option.rect;
        edge(p, r.topRight(), r.bottomRight(), DBGrid::LineColor);
        edge(p, r.bottomLeft(), r.bottomRight(), DBGrid::LineColor);
        if (startsGroup(index)) edge(p, r.topLeft(), r.topRight(), Qt::black);
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override {
        if (const ControlType *ct = m_grid->controlFor(index.column())) {
            if (ct->kind == ControlType::Kind::CheckBox) return nullptr;
            const DBGrid::EditorFactory f = m_grid->customEditor(ct->control);
            QWidget *editor = f ? f(parent) : nullptr;
            if (auto *combo = qobject_cast<DBLookupCombo *>(editor)) combo->setMovesList(false);
            return editor;
        }
        if (const auto *pl = m_grid->pickListFor(index.column())) {
            auto *combo = new QComboBox(parent);
            combo->setEditable(!pl->fixed);
            combo->addItems(pl->labels);
            return combo;
        }
        const QVariant v = index.data(Qt::EditRole);
        if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) {
            auto *edit = new QDateTimeEdit(parent);
            useHouseDateFormat(edit);
            edit->setCalendarPopup(true);
            return edit;
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override {
        const QVariant v = index.data(Qt::EditRole);
        if (auto *combo = qobject_cast<QComboBox *>(editor); combo && m_grid->pickListFor(index.column())) {
            combo->setCurrentText(m_grid->pickListFor(index.column())->labelOf(v.toString()));
        } else if (auto *date = qobject_cast<QDateTimeEdit *>(editor)) {
            date->setDateTime(v.toDateTime().isValid() ? v.toDateTime()
                                                       : QDateTime(QDate::currentDate(), {}));
        } else {
            QStyledItemDelegate::setEditorData(editor, index);
        }
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override {
        // A code its list does not find is not written (a click elsewhere: the cell shows its value again).
        if (auto *lookup = qobject_cast<DBLookupEdit *>(editor); lookup && !lookup->acceptTyped()) {
            lookup->setText(index.data(Qt::EditRole).toString());
            return;
        }
        if (auto *combo = qobject_cast<QComboBox *>(editor); combo && m_grid->pickListFor(index.column())) {
            model->setData(index, m_grid->pickListFor(index.column())->valueOf(combo->currentText()));
        } else if (auto *date = qobject_cast<QDateTimeEdit *>(editor)) {
            // The picker changes the day; the time of day the value had stays.
            const QDateTime old = index.data(Qt::EditRole).toDateTime();
            model->setData(index, QDateTime(date->date(), old.isValid() ? old.time() : QTime(0, 0)));
        } else {
            QStyledItemDelegate::setModelData(editor, model, index);
        }
    }

    bool editorEvent(QEvent *e, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override {
        if (m_grid->isExpandColumn(index.column())) {
            if (e->type() == QEvent::MouseButtonRelease) m_grid->toggleExpand(index.row());
            return e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::MouseButtonDblClick;
        }
        if (m_grid->isLookupColumn(index.column())) {
            // The list opens at once: F2, a double-click or the cell's button.
            const bool f2 = e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F2 &&
                            static_cast<QKeyEvent *>(e)->modifiers() == Qt::NoModifier;
            const bool button = e->type() == QEvent::MouseButtonRelease && index == m_grid->currentIndex() &&
                                buttonRect(option.rect).contains(static_cast<QMouseEvent *>(e)->position().toPoint());
            if (f2 || button || e->type() == QEvent::MouseButtonDblClick) {
                m_grid->openLookup(index);
                return true;
            }
        }
        const ControlType *ct = m_grid->controlFor(index.column());
        if (ct && ct->kind == ControlType::Kind::CheckBox) {
            const bool click = e->type() == QEvent::MouseButtonRelease &&
                               option.rect.contains(static_cast<QMouseEvent *>(e)->position().toPoint());
            const bool space =
                e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Space;
            if (click || space) return m_grid->toggleCheckBox(index);
        }
        return QStyledItemDelegate::editorEvent(e, model, option, index);
    }

    // Enter in a cell editor moves on to the next cell to fill, or posts the row at its last one;
    // memos keep their newlines. A code typed into a lookup cell that its list does not find keeps
    // the cell when the keys would leave it.
    bool eventFilter(QObject *object, QEvent *e) override {
        auto *editor = qobject_cast<QWidget *>(object);
        if (editor && e->type() == QEvent::KeyPress && !qobject_cast<QTextEdit *>(editor) &&
            !qobject_cast<QPlainTextEdit *>(editor)) {
            const int key = static_cast<QKeyEvent *>(e)->key();
            auto *lookup = qobject_cast<DBLookupEdit *>(editor);
            const bool leaves = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab ||
                                key == Qt::Key_Backtab || key == Qt::Key_Up || key == Qt::Key_Down ||
                                key == Qt::Key_PageUp || key == Qt::Key_PageDown;
            if (lookup && leaves && !lookup->acceptTyped()) return true;
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                m_grid->enterKey(true);
                return true;
            }
            // Escape drops what was typed in the cell; the record's edit goes on until the grid
            // itself gets Escape.
            if (key == Qt::Key_Escape) {
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                return true;
            }
        }
        // A modal window over the grid (the cell's lookup list, a message) has the focus only for a
        // while: the editor stays. Closed, it would be deleted inside that window's event loop,
        // under the code that opened the window.
        if (editor && e->type() == QEvent::FocusOut) {
            const QWidget *modal = QApplication::activeModalWidget();
            if (modal && modal != editor->window()) return false;
        }
        return QStyledItemDelegate::eventFilter(object, e);
    }

    // The button at the right of a lookup cell, as wide as the row is high.
    static QRect buttonRect(const QRect &cell) {
        const int w = qMin(cell.height(), cell.width() / 2);
        return QRect(cell.right() - w + 1, cell.top(), w, cell.height());
    }

private:
    // A one-pixel line of a cell's edge. Unscaled, it is the one-pixel fill of the same pixels, at a
    // fraction of a stroke's cost (two or three per cell); scaled, the pen draws it as before.
    static void edge(QPainter *p, const QPoint &from, const QPoint &to, const QColor &color) {
        if (p->deviceTransform().type() <= QTransform::TxTranslate) {
            p->fillRect(QRect(from, to), color);
        } else {
            const QPen pen = p->pen();
            p->setPen(color);
            p->drawLine(from, to);
            p->setPen(pen);
        }
    }

    bool startsGroup(const QModelIndex &index) const {
        const int col = m_grid->columnOf(m_grid->groupFieldName());
        if (col < 0 || index.row() == 0) return false;
        const QAbstractItemModel *m = index.model();
        return m->index(index.row(), col).data() != m->index(index.row() - 1, col).data();
    }

    DBGrid *m_grid;
};

// The non-scrolling row under the cells: one text per column, kept in step with the columns.
class GridFooter : public QWidget {
public:
    explicit GridFooter(DBGrid *grid) : QWidget(grid), m_grid(grid) { setObjectName("footer"); }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.fillRect(rect(), DBGrid::FooterColor);
        const int left = m_grid->viewport()->geometry().left() - geometry().left();
        QHeaderView *h = m_grid->horizontalHeader();
        const int frozen = m_grid->frozenColumns();
        int frozenRight = left;
        for (int c = 0; c < frozen; ++c)
            frozenRight += h->sectionSize(c);
        // Scrolling columns first, then the frozen ones over them, as the cells are drawn.
        for (int pass = 0; pass < 2; ++pass) {
            int x = left;
            for (int c = 0; c < h->count(); ++c) {
                const bool isFrozen = c < frozen;
                const int w = h->sectionSize(c);
                if (isFrozen != (pass == 1)) {
                    x += w;
                    continue;
                }
                const int cx = isFrozen ? x : left + h->sectionViewportPosition(c);
                x += w;
                if (!isFrozen && cx + w <= frozenRight) continue;
                const QRect r(cx, 0, w, height());
                p.fillRect(r, DBGrid::FooterColor);
                p.setPen(DBGrid::LineColor);
                p.drawLine(r.topRight(), r.bottomRight());
                const QString text = m_grid->footerText(m_grid->fieldAt(c));
                if (text.isEmpty()) continue;
                const int kind = m_grid->model()->headerData(c, Qt::Horizontal, CellKindRole).toInt();
                const bool number = kind == int(CellKind::Money) || kind == int(CellKind::Integer);
                p.setPen(Qt::black);
                p.drawText(r.adjusted(3, 0, -3, 0),
                           Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft), text);
            }
        }
        p.setPen(DBGrid::LineColor);
        p.drawLine(rect().topLeft(), rect().topRight());
    }

private:
    DBGrid *m_grid;
};

namespace {

// The indicator column at the left: a triangle points at the current row.
class IndicatorHeader : public QHeaderView {
public:
    explicit IndicatorHeader(QTableView *view) : QHeaderView(Qt::Vertical, view), m_view(view) {}

protected:
    void paintSection(QPainter *p, const QRect &rect, int logicalIndex) const override {
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = rect;
        style()->drawControl(QStyle::CE_HeaderSection, &opt, p, this);
        if (logicalIndex != m_view->currentIndex().row()) return;
        const QPointF c = QRectF(rect).center();
        const qreal h = qMin(rect.width(), rect.height()) / 4.0;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        p->setBrush(Qt::black);
        p->drawPolygon(QPolygonF({c + QPointF(-h / 2, -h), c + QPointF(h, 0), c + QPointF(-h / 2, h)}));
        p->restore();
    }

private:
    QTableView *m_view;
};

// The frozen part: a view over the same rows and selection, laid over the grid's left columns.
class FrozenView : public QTableView {
public:
    using QTableView::closeEditor;
    using QTableView::commitData;
    using QTableView::edit;
};

} // namespace

QString DBGrid::PickList::labelOf(const QString &value) const {
    const int i = values.indexOf(value);
    return i < 0 ? value : labels[i];
}

QString DBGrid::PickList::valueOf(const QString &label) const {
    const int i = labels.indexOf(label);
    return i < 0 ? label : values[i];
}

DBGrid::DBGrid(QWidget *parent) : QTableView(parent) {
    m_columns = new GridColumnModel(this);
    m_header = new GridHeader(this);
    setHorizontalHeader(m_header);
    setVerticalHeader(new IndicatorHeader(this));
    QTableView::setModel(m_columns);
    setItemDelegate(new GridDelegate(this));
    setShowGrid(false);
    setWordWrap(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Rows keep one height; sizing rows to their contents would read every row.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setFixedWidth(14);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);

    m_footer = new GridFooter(this);
    m_corner = new QToolButton(this);
    m_corner->setObjectName("IButton");
    m_corner->setText("@");
    m_corner->setAutoRaise(true);
    connect(m_corner, &QToolButton::clicked, this, &DBGrid::promptFrozenColumns);

    m_frozenView = new FrozenView;
    m_frozenView->setParent(this);
    m_frozenView->setEditTriggers(editTriggers());
    m_frozenView->setObjectName("frozenColumns");
    auto *frozenHeader = new GridHeader(m_frozenView);
    m_frozenView->setHorizontalHeader(frozenHeader);
    m_frozenView->setModel(m_columns);
    m_frozenView->setSelectionModel(selectionModel());
    m_frozenView->setItemDelegate(new GridDelegate(this));
    m_frozenView->setFocusPolicy(Qt::NoFocus);
    m_frozenView->verticalHeader()->hide();
    m_frozenView->setShowGrid(false);
    m_frozenView->setWordWrap(true);
    m_frozenView->setFrameShape(QFrame::NoFrame);
    m_frozenView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozenView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozenView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_frozenView->verticalHeader()->setMinimumSectionSize(1);
    m_frozenView->setPalette(pal);
    m_frozenView->hide();
    setRowHeightPercent(m_rowPercent);
    connect(m_frozenView->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
            &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, m_frozenView->verticalScrollBar(),
            &QScrollBar::setValue);

    for (QHeaderView *h : {static_cast<QHeaderView *>(m_header), static_cast<QHeaderView *>(frozenHeader)})
        connect(h, &QHeaderView::sectionClicked, this, [this](int c) { emit titleButtonClick(fieldAt(c)); });
    connect(m_header, &QHeaderView::sectionResized, this, [this, frozenHeader](int c, int, int size) {
        if (m_applyingWidths || m_header->sectionResizeMode(c) == QHeaderView::Stretch) return;
        const int chars = qMax(1, qRound(double(size - cellPadding()) / digitWidth()));
        m_columns->setColumnWidth(c, chars);
        frozenHeader->resizeSection(c, size);
        layoutOverlays();
        m_footer->update();
        emit columnWidthChanged(fieldAt(c), chars);
    });
    connect(m_header, &QHeaderView::sectionCountChanged, this, [this] { applyWidths(); });
    // A column dragged elsewhere: the column lines take the new order, so that it is saved with the
    // layout; once the header is done moving, the columns are laid out again in that order.
    m_header->setSectionsMovable(true);
    connect(m_header, &QHeaderView::sectionMoved, this, [this] {
        if (m_reordering) return;
        QMetaObject::invokeMethod(
            this,
            [this] {
                std::vector<GridColumn> ordered;
                for (int v = 0; v < m_header->count(); ++v)
                    ordered.push_back(gridColumns()[m_header->logicalIndex(v)]);
                const QString field = fieldAt(currentIndex().column());
                const int row = currentIndex().row();
                m_reordering = true;
                for (int l = 0; l < m_header->count(); ++l)
                    m_header->moveSection(m_header->visualIndex(l), l);
                m_reordering = false;
                setSelected(toSelected(ordered));
                if (row >= 0) setCurrentIndex(m_columns->index(row, qMax(0, columnOf(field))));
            },
            Qt::QueuedConnection);
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_footer, qOverload<>(&QWidget::update));
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &DBGrid::placeExpanded);

    connect(m_columns, &QAbstractItemModel::modelReset, this, [this] {
        applyWidths();
        syncFrozen();
        // A closing list (as in a re-query) needs no footer; its opening asks again.
        if (!m_query || m_query->isOpen()) requestFooter();
    });
    connect(m_columns, &QAbstractItemModel::rowsRemoved, this, &DBGrid::requestFooter);
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        auto inside = [this](QWidget *w) { return w && (w == this || isAncestorOf(w)); };
        if (inside(old) && !inside(now)) focusLeft(now);
    });
}

DBGrid::~DBGrid() {
    disconnect(m_focusWatch); // focus moves while the widgets below go
    saveLayout();
}

void DBGrid::setDataSource(db::Query *query) {
    if (m_query) disconnect(m_query, nullptr, this, nullptr);
    DatasetModel *old = m_datasetModel;
    m_query = query;
    m_datasetModel = query ? new DatasetModel(query, this) : nullptr;
    m_columns->setSourceModel(m_datasetModel);
    delete old;
    if (!query) return;
    connect(query, &db::Query::currentRowChanged, this, &DBGrid::followQueryRow);
    // The opening hooks may give the fields their formats: the widest values are known after them.
    connect(query, &db::Query::stateChanged, this, &DBGrid::applyWidths);
    // Back in browse after a post (or a cancel): the footer's sums may have changed.
    if (auto *ds = qobject_cast<db::Dataset *>(query)) {
        connect(ds, &db::Dataset::editingChanged, this, [this](db::Dataset::State s) {
            if (s != db::Dataset::State::Browse) return;
            dropEditor();
            requestFooter();
        });
        // A post begun elsewhere (the header's save, a button) takes what the open cell holds; the
        // editor stays until the post ends, so the focus does not move in the middle of it.
        connect(ds, &db::Dataset::aboutToPost, this, [this] { commitEditor(false); });
    }
    followQueryRow();
}

void DBGrid::setSourceModel(QAbstractItemModel *model) {
    if (m_query) disconnect(m_query, nullptr, this, nullptr);
    m_query = nullptr;
    DatasetModel *old = m_datasetModel;
    m_datasetModel = nullptr;
    m_columns->setSourceModel(model);
    delete old;
}

QAbstractItemModel *DBGrid::sourceModel() const {
    return m_columns->sourceModel();
}

void DBGrid::followQueryRow() {
    if (!m_query) return;
    const int row = m_query->currentRow();
    if (row < 0 || row >= m_columns->rowCount() || row == currentIndex().row()) return;
    const QModelIndex target = m_columns->index(row, qMax(0, currentIndex().column()));
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
}

void DBGrid::setSelected(const QStringList &lines) {
    m_columns->setColumns(parseSelected(lines));
    if (m_frozen > m_columns->columnCount()) m_frozen = m_columns->columnCount();
    syncFrozen();
}

QStringList DBGrid::selected() const {
    return toSelected(m_columns->columns());
}

const std::vector<GridColumn> &DBGrid::gridColumns() const {
    return m_columns->columns();
}

int DBGrid::columnOf(const QString &field) const {
    if (field.isEmpty()) return -1;
    const auto &cols = m_columns->columns();
    for (size_t c = 0; c < cols.size(); ++c)
        if (cols[c].field.compare(field, Qt::CaseInsensitive) == 0) return int(c);
    return -1;
}

QString DBGrid::fieldAt(int column) const {
    const auto &cols = m_columns->columns();
    return column >= 0 && column < int(cols.size()) ? cols[column].field : QString();
}

void DBGrid::setColumnReadOnly(const QString &field, bool readOnly) {
    // Every column of the field: a field may be shown twice.
    const auto &cols = m_columns->columns();
    for (size_t c = 0; c < cols.size(); ++c)
        if (cols[c].field.compare(field, Qt::CaseInsensitive) == 0)
            m_columns->setColumnReadOnly(int(c), readOnly);
    viewport()->update();
    m_frozenView->viewport()->update();
}

void DBGrid::setControlType(const QStringList &lines) {
    m_controlLines = lines;
    m_controls.clear();
    for (const QString &l : lines)
        if (auto t = ControlType::parse(l)) m_controls.push_back(*t);
    viewport()->update();
}

const ControlType *DBGrid::controlFor(int column) const {
    const QString f = fieldAt(column);
    for (const ControlType &t : m_controls)
        if (t.field.compare(f, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

void DBGrid::setCustomEditor(const QString &control, EditorFactory factory) {
    m_editors[control.toUpper()] = std::move(factory);
}

DBGrid::EditorFactory DBGrid::customEditor(const QString &control) const {
    auto it = m_editors.find(control.toUpper());
    return it == m_editors.end() ? EditorFactory() : it->second;
}

void DBGrid::setPickList(const QString &field, const QStringList &items, bool fixed) {
    PickList pl;
    pl.fixed = fixed;
    for (const QString &item : items) {
        pl.labels << item.section('\t', 0, 0);
        pl.values << (item.contains('\t') ? item.section('\t', 1) : item);
    }
    m_pickLists[field.toUpper()] = pl;
    viewport()->update();
}

const DBGrid::PickList *DBGrid::pickListFor(int column) const {
    auto it = m_pickLists.find(fieldAt(column).toUpper());
    return it == m_pickLists.end() ? nullptr : &it->second;
}

void DBGrid::setTitleLines(int lines) {
    m_header->setTitleLines(lines);
    static_cast<GridHeader *>(m_frozenView->horizontalHeader())->setTitleLines(lines);
    updateGeometries();
}

void DBGrid::setTitleButtons(bool on) {
    m_header->setSectionsClickable(on);
    m_frozenView->horizontalHeader()->setSectionsClickable(on);
}

void DBGrid::setLayoutStorage(const QString &section, const QString &root) {
    m_layoutRoot = root;
    m_layoutSection = section;
    setSelected(GridLayoutStore(root, section).load(selected()));
}

void DBGrid::saveLayout() const {
    if (!m_layoutSection.isEmpty()) GridLayoutStore(m_layoutRoot, m_layoutSection).save(selected());
}

void DBGrid::setFooterVisible(bool visible) {
    m_footer->setVisible(visible);
    updateGeometries();
}

bool DBGrid::isFooterVisible() const {
    return !m_footer->isHidden();
}

void DBGrid::setFooterText(const QString &field, const QString &text) {
    m_footerTexts[field.toUpper()] = text;
    fitFooter();
}

// The footer is as high as its longest text: sums per currency take a line each.
void DBGrid::fitFooter() {
    int lines = 1;
    for (const auto &entry : m_footerTexts) lines = qMax(lines, int(entry.second.count('\n')) + 1);
    if (lines != m_footerLines) {
        m_footerLines = lines;
        updateGeometries();
    }
    m_footer->update();
}

int DBGrid::heightForRows(int rows) const {
    const int row = verticalHeader()->defaultSectionSize();
    const int titles = m_header->isHidden() ? 0 : m_header->sizeHint().height();
    const int footer = isFooterVisible() ? row * m_footerLines + 4 : 0;
    return 2 * frameWidth() + titles + rows * row + footer + horizontalScrollBar()->sizeHint().height();
}

QString DBGrid::footerText(const QString &field) const {
    auto it = m_footerTexts.find(field.toUpper());
    return it == m_footerTexts.end() ? QString() : it->second;
}

void DBGrid::clearFooter() {
    m_footerTexts.clear();
    fitFooter();
}

void DBGrid::requestFooter() {
    emit updateFooter();
}

void DBGrid::setFrozenColumns(int count) {
    m_frozen = qBound(0, count, m_columns->columnCount());
    syncFrozen();
}

void DBGrid::promptFrozenColumns() { offerFrozenColumns(m_frozen); }

void DBGrid::offerFrozenColumns(int offered) {
    QString value = QString::number(offered);
    if (!Dialogs::inputBox("Fixed Collumn", "Fixed Collumn = ", value, this)) return;
    bool ok = false;
    const int n = value.trimmed().toInt(&ok);
    if (!ok) {
        Dialogs::error(QStringLiteral("Maaf, '%1' bukan bilangan bulat !").arg(value));
        return;
    }
    setFrozenColumns(n);
}

void DBGrid::setCellColorHook(CellColorHook hook) {
    m_hook = std::move(hook);
    viewport()->update();
}

CellColors DBGrid::cellColors(const QModelIndex &index) const {
    CellColors c;
    c.row = index.row();
    c.column = index.column();
    c.field = fieldAt(index.column());
    c.highlighted = index == currentIndex();
    c.font = Qt::black;
    const auto &cols = m_columns->columns();
    const bool readOnly = index.column() < int(cols.size()) && cols[index.column()].readOnly;
    if (c.highlighted)
        c.background = palette().color(QPalette::Highlight);
    else if (readOnly)
        c.background = ReadOnlyColor;
    else if (index.row() == currentIndex().row())
        c.background = ActiveRowColor;
    else
        c.background = Qt::white;
    if (m_hook) m_hook(c);
    return c;
}

void DBGrid::setGroupFieldName(const QString &field) {
    m_groupField = field;
    viewport()->update();
}

QString DBGrid::groupFieldName() const {
    return m_groupField;
}

void DBGrid::setRowHeightPercent(int percent) {
    m_rowPercent = percent;
    const int h = qMax(1, qRound(fontMetrics().height() * percent / 100.0));
    verticalHeader()->setDefaultSectionSize(h);
    if (m_frozenView) m_frozenView->verticalHeader()->setDefaultSectionSize(h);
}

void DBGrid::setReadOnly(bool readOnly) {
    m_columns->setReadOnly(readOnly);
    if (readOnly && state() == QAbstractItemView::EditingState) {
        if (QWidget *editor = indexWidget(currentIndex()))
            closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
}

void DBGrid::dropEditor() {
    // Typing still in a cell editor belonged to the edit that just ended; handed over later it
    // would start a new edit of a row the form has posted or cancelled.
    if (QWidget *editor = indexWidget(currentIndex())) closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (QWidget *editor = m_frozenView->indexWidget(currentIndex()))
        static_cast<FrozenView *>(m_frozenView)->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool DBGrid::isReadOnly() const {
    return m_columns->isReadOnly();
}

bool DBGrid::toggleCheckBox(const QModelIndex &index) {
    const ControlType *ct = controlFor(index.column());
    if (!ct || ct->kind != ControlType::Kind::CheckBox || !(m_columns->flags(index) & Qt::ItemIsEditable))
        return false;
    const bool ticked = index.data(Qt::EditRole).toString() == ct->checkedValue;
    return m_columns->setData(index, ticked ? ct->uncheckedValue : ct->checkedValue);
}

void DBGrid::setLookupEditor(const QString &control, EditorFactory factory) {
    m_lookupEditors.insert(control.toUpper());
    setCustomEditor(control, std::move(factory));
}

bool DBGrid::isLookupColumn(int column) const {
    const ControlType *ct = controlFor(column);
    return ct && ct->kind == ControlType::Kind::CustomEdit && m_lookupEditors.contains(ct->control.toUpper());
}

bool DBGrid::openLookup(const QModelIndex &index) {
    if (!index.isValid() || isReadOnly() || !isLookupColumn(index.column())) return false;
    const int row = index.row(), column = index.column();
    if (!(m_columns->mapToSource(index).flags() & Qt::ItemIsEditable) || !commitEditor()) return false;
    if (currentIndex() != index) setCurrentIndex(index);
    if (currentIndex() != index || (m_datasetModel && !m_datasetModel->startEdit(row))) return false;
    // A cell editor of its own, never shown: its list is what the clerk sees.
    QPointer<QWidget> editor = customEditor(controlFor(column)->control)(viewport());
    auto *lookup = qobject_cast<DBLookupEdit *>(editor.data());
    if (!lookup) {
        delete editor.data();
        return false;
    }
    lookup->hide();
    const bool picked = lookup->openList();
    const QString value = editor ? lookup->text() : QString();
    delete editor.data();
    // The column may be read-only to typing: the list's choice is written past it.
    const QModelIndex source = m_columns->mapToSource(m_columns->index(row, column));
    return picked && source.isValid() && m_columns->sourceModel()->setData(source, value);
}

bool DBGrid::commitEditor(bool close) {
    const QModelIndex cur = currentIndex();
    for (QTableView *view : {static_cast<QTableView *>(this), m_frozenView}) {
        QWidget *editor = view->indexWidget(cur);
        if (!editor) continue;
        if (auto *lookup = qobject_cast<DBLookupEdit *>(editor); lookup && !lookup->acceptTyped()) return false;
        if (view == this) {
            commitData(editor);
            if (close) closeEditor(editor, QAbstractItemDelegate::NoHint);
        } else {
            static_cast<FrozenView *>(view)->commitData(editor);
            if (close) static_cast<FrozenView *>(view)->closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
    return true;
}

bool DBGrid::postRow() {
    return commitEditor() && (!m_datasetModel || m_datasetModel->submit());
}

bool DBGrid::isEntryColumn(int column) const {
    if (isLookupColumn(column)) return true;
    const ControlType *ct = controlFor(column);
    if (ct && ct->kind == ControlType::Kind::CheckBox) return false;
    const QModelIndex cell = m_columns->index(qMax(0, currentIndex().row()), column);
    return cell.isValid() && (m_columns->flags(cell) & Qt::ItemIsEditable);
}

int DBGrid::nextEntryColumn(int column) const {
    for (int c = column + 1; c < m_columns->columnCount(); ++c)
        if (!isColumnHidden(c) && isEntryColumn(c)) return c;
    return -1;
}

void DBGrid::enterKey(bool fromEditor) {
    const QModelIndex cur = currentIndex();
    if (!cur.isValid()) return;
    auto *ds = qobject_cast<db::Dataset *>(m_query.data());
    if (isReadOnly() || !ds) {
        moveToNextColumn();
        if (fromEditor && (m_columns->flags(currentIndex()) & Qt::ItemIsEditable)) QAbstractItemView::edit(currentIndex());
        return;
    }
    // An empty lookup cell opens its list; a pick goes on to the next cell. A list closed without
    // a pick leaves the cell empty and the clerk on it; Enter again passes on, so that a code the
    // line may go without does not stop the clerk (a line that needs it is refused at its post).
    if (!fromEditor && isLookupColumn(cur.column()) && cur.data(Qt::EditRole).toString().isEmpty() &&
        m_declinedList != cur && !openLookup(cur)) {
        m_declinedList = cur;
        return;
    }
    m_declinedList = QPersistentModelIndex();
    if (const int next = nextEntryColumn(cur.column()); next >= 0) {
        const QModelIndex target = m_columns->index(cur.row(), next);
        setCurrentIndex(target);
        if (fromEditor && (m_columns->flags(target) & Qt::ItemIsEditable)) QAbstractItemView::edit(target);
        return;
    }
    // The row's last cell to fill: the row is posted, and the clerk goes on at the next row.
    if (ds->isEditing() && !postRow()) return;
    if (cur.row() + 1 < m_columns->rowCount()) setCurrentIndex(m_columns->index(cur.row() + 1, 0));
}

void DBGrid::appendRow() {
    // A grid with no cell to fill (lines that only an import brings) takes no new row.
    auto *ds = qobject_cast<db::Dataset *>(m_query.data());
    if (!ds || ds->isReadOnly() || nextEntryColumn(-1) < 0) return;
    const int row = m_columns->rowCount();
    const int column = qMax(0, currentIndex().column());
    if (!m_columns->insertRows(row, 1)) return;
    // The form may have chosen the new row's first cell itself.
    if (currentIndex().row() != row) setCurrentIndex(m_columns->index(row, column));
}

void DBGrid::focusLeft(QWidget *now) {
    // Leaving the grid for another control of the window posts the row; a refusal keeps the clerk
    // on it. Dialogs and lists it opens are windows of their own; a grid going out of sight (its
    // page or its form closing) leaves the row to the form.
    auto *ds = qobject_cast<db::Dataset *>(m_query.data());
    if (!ds || !ds->isEditing() || isReadOnly() || !isVisible() || !now || now->window() != window()) return;
    if (!postRow()) setFocus();
}

void DBGrid::setStretchColumn(const QString &field) {
    m_stretchField = field;
    applyWidths();
}

namespace {

// The widest text a column's field shows: as many digits as its display width; else a code of eight
// digits (fewer where the field takes fewer), a number of eight whole digits in its format, a date
// in its format.
QString widestValue(const DBGrid &grid, int column) {
    db::Query *query = grid.dataSource();
    const int index = query ? query->fieldIndex(grid.fieldAt(column)) : -1;
    const ControlType *ct = grid.controlFor(column);
    if (index < 0 || (ct && ct->kind == ControlType::Kind::CheckBox) || grid.pickListFor(column) ||
        grid.isExpandColumn(column))
        return {};
    const db::Field &f = query->field(index);
    constexpr int codeDigits = 8;
    if (f.displayWidth > 0) return QString(f.displayWidth, u'0');
    switch (f.type) {
    case db::FieldType::Text:
        return QString(f.size > 0 ? qMin(f.size, codeDigits) : codeDigits, u'0');
    case db::FieldType::Number:
    case db::FieldType::Integer:
        return db::DisplayFormat::format(QVariant::fromValue(db::Decimal::fromString(u"12345678")),
                                         db::DisplayFormat::of(f));
    case db::FieldType::DateTime:
        return db::DisplayFormat::format(QDateTime(QDate(2026, 9, 28), QTime(23, 58)), f.displayFormat);
    case db::FieldType::Boolean:
        break;
    }
    return {};
}

// Pixels a column takes to show that value whole, in the cell and in the cell's editor (a lookup
// cell's button beside it); 0 for a column that shows no text of a field.
int valuePixels(const DBGrid &grid, int column, int padding) {
    const QString widest = widestValue(grid, column);
    if (widest.isEmpty()) return 0;
    return int(std::ceil(QFontMetricsF(grid.font()).horizontalAdvance(widest))) + padding +
           (grid.isLookupColumn(column) ? grid.verticalHeader()->defaultSectionSize() : 0);
}

} // namespace

// What a cell takes beside its text: the style's text margins on both sides, the column line, a
// few pixels for rounding and the item's own frame, and the ellipsis, so that a longer text still
// shows its first n characters before it.
int DBGrid::cellPadding() const {
    return 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 5 +
           int(std::ceil(QFontMetricsF(font()).horizontalAdvance(QChar(0x2026))));
}

// The widest digit, unrounded: n characters of a code take n of them at most.
qreal DBGrid::digitWidth() const {
    const QFontMetricsF fm(font());
    qreal widest = 1;
    for (char c = '0'; c <= '9'; ++c) widest = qMax(widest, fm.horizontalAdvance(QLatin1Char(c)));
    return widest;
}

int DBGrid::columnPixels(int chars) const {
    return int(std::ceil(chars * digitWidth())) + cellPadding();
}

void DBGrid::applyWidths() {
    m_applyingWidths = true;
    const auto &cols = m_columns->columns();
    for (size_t c = 0; c < cols.size() && int(c) < m_header->count(); ++c) {
        // A column narrower than a word of its title or its field's widest value would cut them:
        // the designed (or stored) width is kept in the column lines, these set how narrow it shows.
        const int px = std::max({columnPixels(cols[c].width), m_header->titleWidth(int(c)),
                                 valuePixels(*this, int(c), cellPadding())});
        const bool stretch = !m_stretchField.isEmpty() && cols[c].field.compare(m_stretchField, Qt::CaseInsensitive) == 0;
        m_header->setSectionResizeMode(int(c), stretch ? QHeaderView::Stretch : QHeaderView::Interactive);
        setColumnWidth(int(c), px);
        m_frozenView->setColumnWidth(int(c), px);
    }
    m_applyingWidths = false;
    layoutOverlays();
}

void DBGrid::syncFrozen() {
    for (int c = 0; c < m_columns->columnCount(); ++c)
        m_frozenView->setColumnHidden(c, c >= m_frozen);
    m_frozenView->setVisible(m_frozen > 0);
    layoutOverlays();
}

void DBGrid::updateGeometries() {
    QTableView::updateGeometries();
    if (m_inGeometry || !m_footer) return;
    m_inGeometry = true;
    const int footerHeight = isFooterVisible() ? verticalHeader()->defaultSectionSize() * m_footerLines + 4 : 0;
    const QMargins m = viewportMargins();
    if (m.bottom() != footerHeight) setViewportMargins(m.left(), m.top(), m.right(), footerHeight);
    layoutOverlays();
    m_inGeometry = false;
}

void DBGrid::layoutOverlays() {
    if (!m_footer) return;
    const QRect vp = viewport()->geometry();
    const int fw = frameWidth();
    m_footer->setGeometry(fw, vp.bottom() + 1, vp.right() + 1 - fw, viewportMargins().bottom());
    m_corner->setGeometry(fw, fw, verticalHeader()->isVisible() ? verticalHeader()->width() : 0,
                          horizontalHeader()->height());
    m_corner->setVisible(verticalHeader()->isVisible() && horizontalHeader()->isVisible());
    m_corner->raise();
    if (m_frozen > 0) {
        int w = 0;
        for (int c = 0; c < m_frozen; ++c)
            w += columnWidth(c);
        m_frozenView->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
        m_frozenView->setGeometry(vp.left(), fw, qMin(w, vp.width()),
                                  vp.height() + horizontalHeader()->height());
        m_frozenView->raise();
    }
    m_footer->update();
}

void DBGrid::resizeEvent(QResizeEvent *e) {
    QTableView::resizeEvent(e);
    layoutOverlays();
}

void DBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
    QTableView::currentChanged(current, previous);
    if (current != m_declinedList) m_declinedList = QPersistentModelIndex(); // back on the cell later, Enter offers its list again
    if (current.row() != previous.row()) {
        // While rows come and go the view moves its current cell itself; the query's own row
        // change, which follows, is what the grid shows then.
        if (m_datasetModel && !m_datasetModel->isChangingRows() && current.isValid() &&
            !m_datasetModel->moveTo(current.row()) && previous.isValid()) {
            // The pending edit of the row we left was refused: stay on it.
            QMetaObject::invokeMethod(
                this,
                [this, previous] {
                    selectionModel()->setCurrentIndex(previous, QItemSelectionModel::ClearAndSelect);
                },
                Qt::QueuedConnection);
        }
        if (m_expandedRow >= 0 && current.row() != m_expandedRow) toggleExpand(m_expandedRow);
        // The active-row colour spans the whole row; the indicator moves with it.
        viewport()->update();
        verticalHeader()->viewport()->update();
        m_frozenView->viewport()->update();
    }
}

QModelIndex DBGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = QTableView::moveCursor(action, modifiers);
    // Keep a scrolling column from ending up under the frozen ones.
    if (action == MoveLeft && current.column() >= m_frozen && m_frozen > 0 &&
        visualRect(current).topLeft().x() < m_frozenView->width()) {
        const int newValue =
            horizontalScrollBar()->value() + visualRect(current).topLeft().x() - m_frozenView->width();
        horizontalScrollBar()->setValue(newValue);
    }
    return current;
}

void DBGrid::scrollTo(const QModelIndex &index, ScrollHint hint) {
    if (index.column() >= m_frozen)
        QTableView::scrollTo(index, hint);
    else if (index.isValid())
        m_frozenView->scrollTo(index, hint);
}

bool DBGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) {
    // A frozen cell is edited where it shows, in the frozen part laid over the grid.
    if (index.isValid() && index.column() < m_frozen)
        return static_cast<FrozenView *>(m_frozenView)->edit(index, trigger, event);
    return QTableView::edit(index, trigger, event);
}

void DBGrid::moveToNextColumn() {
    const QModelIndex cur = currentIndex();
    if (!cur.isValid()) return;
    QModelIndex next = m_columns->index(cur.row(), cur.column() + 1);
    if (!next.isValid()) next = m_columns->index(cur.row() + 1, 0);
    if (!next.isValid() && m_columns->canFetchMore({})) {
        m_columns->fetchMore({});
        next = m_columns->index(cur.row() + 1, 0);
    }
    if (next.isValid()) setCurrentIndex(next);
}

void DBGrid::keyPressEvent(QKeyEvent *e) {
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    // Down on the last row posts it, then opens a new row where the grid takes one. An open cell
    // editor that does not use the key hands it on to here.
    const QModelIndex last = currentIndex();
    if (e->key() == Qt::Key_Down && mods == Qt::NoModifier && m_datasetModel && last.isValid() &&
        last.row() == m_columns->rowCount() - 1 && !m_columns->canFetchMore({})) {
        if (postRow() && !isReadOnly()) appendRow();
        return;
    }
    if (state() != QAbstractItemView::EditingState &&
        (mods == Qt::NoModifier || (mods == Qt::ControlModifier && e->key() == Qt::Key_Delete))) {
        const QModelIndex cur = currentIndex();
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            enterKey(false);
            return;
        case Qt::Key_Insert:
            if (!isReadOnly()) {
                const int row = cur.isValid() ? cur.row() : 0;
                if (!m_columns->insertRows(row, 1)) return;
                // A row with no cell to fill (lines that only an import brings) is not kept.
                if (nextEntryColumn(-1) < 0) return m_columns->revert();
                setCurrentIndex(m_columns->index(row, qMax(0, cur.column())));
            }
            return;
        case Qt::Key_Delete:
            if (!isReadOnly() && cur.isValid() && Dialogs::yesNo("Delete record?", this))
                m_columns->removeRows(cur.row(), 1);
            return;
        case Qt::Key_Escape:
            m_columns->revert();
            return;
        default:
            break;
        }
    }
    QTableView::keyPressEvent(e);
}

bool DBGrid::exportSylk(const QString &path, const QString &title) {
    const QModelIndex current = currentIndex();
    const int h = horizontalScrollBar()->value(), v = verticalScrollBar()->value();
    setUpdatesEnabled(false);
    try {
        if (m_query) m_query->fetchAll();
    } catch (const db::DbError &) {
        setUpdatesEnabled(true);
        return false;
    }
    while (m_columns->canFetchMore({}))
        m_columns->fetchMore({});

    const ExportOptions &o = m_exportOptions;
    std::vector<SylkWriter::Column> cols;
    if (o.recordNumbers) cols.push_back({"NO", {}, 5, CellKind::Integer});
    for (const GridColumn &c : gridColumns()) {
        const int i = int(cols.size()) - (o.recordNumbers ? 1 : 0);
        cols.push_back({c.title, c.group, c.width,
                        CellKind(m_columns->headerData(i, Qt::Horizontal, CellKindRole).toInt())});
    }
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        SylkWriter sheet(file, cols, {.title = o.title ? title : QString(), .alternating = o.alternating});
        // A column showing a field of the list is written from the text the server sent, which
        // converts nothing per cell; the rest (and any text needing the full conversion) is
        // written from the model's value.
        const int first = o.recordNumbers ? 2 : 1;
        struct Stored {
            int field = -1;
            db::FieldType type = db::FieldType::Text;
        };
        std::vector<Stored> stored(size_t(m_columns->columnCount()));
        if (m_query && m_columns->sourceModel() == m_datasetModel)
            for (int c = 0; c < m_columns->columnCount(); ++c)
                if (const int f = m_columns->sourceColumn(c); f >= 0)
                    stored[size_t(c)] = {f, m_query->field(f).type};
        int number = 0;
        for (int r = 0; r < m_columns->rowCount(); ++r) {
            if (isRowHidden(r)) continue; // the export is the grid as shown
            sheet.beginRow();
            if (o.recordNumbers) sheet.writeValue(1, ++number);
            for (int c = 0; c < m_columns->columnCount() && c + first <= int(cols.size()); ++c) {
                QByteArrayView text;
                const Stored &s = stored[size_t(c)];
                if (s.field >= 0 && m_query->storedText(r, s.field, &text) && sheet.writeStored(c + first, s.type, text))
                    continue;
                const QModelIndex cell = m_columns->index(r, c);
                const QVariant v = cell.data(ValueRole);
                sheet.writeValue(c + first, v.isValid() ? v : cell.data(Qt::EditRole));
            }
        }
        if (o.footer) {
            QStringList texts;
            if (o.recordNumbers) texts << QString();
            for (const GridColumn &c : gridColumns()) texts << footerText(c.field);
            sheet.writeTextRow(texts);
        }
        ok = sheet.finish() && file.commit();
    }
    if (current.isValid()) setCurrentIndex(current);
    horizontalScrollBar()->setValue(h);
    verticalScrollBar()->setValue(v);
    setUpdatesEnabled(true);
    return ok;
}

void DBGrid::setExpandButton(const QString &field, QWidget *detail, const QString &caption,
                             std::function<void()> beforeExpand) {
    m_expandField = field;
    m_expandDetail = detail;
    m_expandCaption = caption;
    m_beforeExpand = std::move(beforeExpand);
    m_expandedRow = -1;
    if (detail) {
        detail->setParent(viewport());
        detail->hide();
    }
    viewport()->update();
}

bool DBGrid::isExpandColumn(int column) const {
    return !m_expandField.isEmpty() && fieldAt(column).compare(m_expandField, Qt::CaseInsensitive) == 0;
}

void DBGrid::toggleExpand(int row) {
    if (!m_expandDetail) return;
    if (m_expandedRow == row) {
        m_expandedRow = -1;
        m_expandDetail->hide();
    } else {
        if (currentIndex().row() != row)
            setCurrentIndex(m_columns->index(row, qMax(0, currentIndex().column())));
        if (currentIndex().row() != row) return; // the move was refused
        if (m_beforeExpand) m_beforeExpand();
        m_expandedRow = row;
        placeExpanded();
        m_expandDetail->show();
        m_expandDetail->raise();
    }
    viewport()->update();
}

void DBGrid::placeExpanded() {
    if (!m_expandDetail || m_expandedRow < 0) return;
    const int top = rowViewportPosition(m_expandedRow) + rowHeight(m_expandedRow);
    const int h = m_expandDetail->height() > 40 ? m_expandDetail->height() : viewport()->height() / 2;
    m_expandDetail->setGeometry(0, top, viewport()->width(), h);
}

bool DBGrid::exportWithDialog(const QString &pageCaption) {
    const bool empty = m_query ? m_query->isEmpty() : m_columns->rowCount() == 0;
    if (empty) {
        Dialogs::info("Tabel kosong !", this);
        return false;
    }
    QString name = QString(pageCaption).remove('&').replace('/', '-');
    QString path = Dialogs::saveFile("Simpan Sebagai", name + ".XLK", "Excel files (*.XLK)", this);
    if (path.isEmpty()) return false;
    if (QFileInfo(path).suffix().isEmpty()) path += ".XLK";
    const bool ok = exportSylk(path, QString(pageCaption).remove('&'));
    Dialogs::info(ok ? "Simpan Sukses !" : "Simpan Gagal !", this);
    return ok;
}

} // namespace kalvora::ui
