#pragma once

#include "platform/ui/ColumnSpec.h"

#include "platform/db/Query.h"

#include <QColor>
#include <QPointer>
#include <QSet>
#include <QTableView>
#include <functional>
#include <map>

class QToolButton;

namespace kalvora::ui {

class DatasetModel;
class GridColumnModel;
class GridHeader;
class GridFooter;

// What the cell-colour hook may change for one painted cell.
struct CellColors {
    int row = 0;
    int column = 0;
    QString field;
    bool highlighted = false; // the current cell
    QColor background;
    QColor font;
};

// A data grid: a table view over a query's rows (or any model with one column per field), with
// columns from the `Selected` lines, multi-line and group titles, a footer row, frozen leading
// columns behind the "@" corner button, a read-only tint and a per-cell colour hook, in-grid
// editing (Enter moves to the next column, Insert and Delete keys) and layouts kept per user.
class DBGrid : public QTableView {
    Q_OBJECT
public:
    static inline const QColor ReadOnlyColor{255, 230, 230};
    static inline const QColor ActiveRowColor{201, 220, 239};
    static inline const QColor LineColor{192, 192, 192};
    static inline const QColor FooterColor{215, 228, 242};

    explicit DBGrid(QWidget *parent = nullptr);
    ~DBGrid() override; // saves the layout when one is kept

    // --- Data. The grid follows the query's current row and moves it.
    void setDataSource(db::Query *query);
    db::Query *dataSource() const { return m_query; }
    DatasetModel *datasetModel() const { return m_datasetModel; }
    // Any model whose horizontal header names its fields (FieldNameRole, else the title).
    void setSourceModel(QAbstractItemModel *model);
    QAbstractItemModel *sourceModel() const;
    GridColumnModel *columnModel() const { return m_columns; }

    // --- Columns
    void setSelected(const QStringList &lines);
    QStringList selected() const;
    const std::vector<GridColumn> &gridColumns() const;
    int columnOf(const QString &field) const; // -1 when absent; without regard to case
    // Pixels of a column designed for `chars` characters: that many digits show whole, and a longer
    // text shows that many before its ellipsis.
    int columnPixels(int chars) const;
    // The column that gives way to the window's width (its designed width is kept in the column
    // lines), so that the columns after it stay on the page.
    void setStretchColumn(const QString &field);
    QString fieldAt(int column) const;
    void setColumnReadOnly(const QString &field, bool readOnly);
    void setControlType(const QStringList &lines);
    QStringList controlType() const { return m_controlLines; }
    const ControlType *controlFor(int column) const;
    // Editors for "CustomEdit" columns, by control name: the factory builds the cell editor,
    // a widget whose user property carries the value.
    using EditorFactory = std::function<QWidget *(QWidget *parent)>;
    void setCustomEditor(const QString &control, EditorFactory factory);
    EditorFactory customEditor(const QString &control) const;
    // A "CustomEdit" control that looks a code up in a list: its factory builds a DBLookupEdit.
    // F2, a double-click, the cell's button, and Enter on an empty cell open the list at once, on a
    // read-only column too, whose cell then takes only what the list offers. Enter on the empty cell
    // whose list was just closed without a pick goes on to the next cell.
    void setLookupEditor(const QString &control, EditorFactory factory);
    bool isLookupColumn(int column) const;
    // Opens the list of a lookup column's cell, starting the row's edit first; true when a row was
    // picked and written.
    bool openLookup(const QModelIndex &index);
    // Pick lists: items "label" or "label<TAB>stored value"; the cell shows the label and stores
    // the value. With `fixed` only the listed items are accepted, otherwise typed text too.
    void setPickList(const QString &field, const QStringList &items, bool fixed = false);
    struct PickList {
        QStringList labels, values;
        bool fixed = false;
        QString labelOf(const QString &value) const;
        QString valueOf(const QString &label) const;
    };
    const PickList *pickListFor(int column) const;

    // --- Titles
    void setTitleLines(int lines);
    // Title clicks report the field (on by default; line grids turn them off).
    void setTitleButtons(bool on);
    GridHeader *titleHeader() const { return m_header; }
    // The height that shows the title rows, `rows` data rows, the footer and the sideways scroll
    // bar: for a grid of a few lines that must not lose them to its titles.
    int heightForRows(int rows) const;

    // --- Layout kept per user under root (QELMOR unless the grid names another) and section
    // (form name + grid name). Loads at once; saved on destruction and by saveLayout().
    void setLayoutStorage(const QString &section, const QString &root = "QELMOR");
    void saveLayout() const;

    // --- Footer: one text per column, set by the form when updateFooter() is signalled; a text of
    // several lines makes the footer that high.
    void setFooterVisible(bool visible);
    bool isFooterVisible() const;
    void setFooterText(const QString &field, const QString &text);
    QString footerText(const QString &field) const;
    void clearFooter();
    // Asks the form for its footer texts (also after open, refresh, insert and delete).
    void requestFooter();

    // --- Frozen leading columns
    void setFrozenColumns(int count); // clamped to the columns there are
    int frozenColumns() const { return m_frozen; }
    QToolButton *cornerButton() const { return m_corner; }
    // "Fixed Collumn = " prompt offering the current count; a non-number is refused with a message.
    void promptFrozenColumns();
    // The same prompt offering `offered` instead.
    void offerFrozenColumns(int offered);

    // --- Painting
    using CellColorHook = std::function<void(CellColors &)>;
    void setCellColorHook(CellColorHook hook);
    // The colours a cell is painted with (defaults, then the hook).
    CellColors cellColors(const QModelIndex &index) const;
    // A black line between rows whose values of this field differ (first column by default).
    void setGroupFieldName(const QString &field);
    QString groupFieldName() const;
    void setRowHeightPercent(int percent); // of the font height; 112 by default

    // --- Editing
    void setReadOnly(bool readOnly);
    bool isReadOnly() const;
    // The check-box column's toggle, as a click or the space bar does it.
    bool toggleCheckBox(const QModelIndex &index);
    // Posts the row being edited, with what its open cell editor holds; false when refused (the
    // refusal was shown). Enter at the row's last cell to fill, Down on the last row and leaving
    // the grid post through it.
    bool postRow();
    // Enter on the current cell (its editor closed first, if it was open).
    void enterKey(bool fromEditor);

    // --- A column drawn as an expand button (caption such as "Detail Order"): a click runs
    // beforeExpand, then shows `detail` (a sub-grid, say) under the row, over the rows below it;
    // a second click or another row folds it again.
    void setExpandButton(const QString &field, QWidget *detail, const QString &caption,
                         std::function<void()> beforeExpand = {});
    bool isExpandColumn(int column) const;
    QString expandCaption() const { return m_expandCaption; }
    int expandedRow() const { return m_expandedRow; }
    void toggleExpand(int row);

    // --- Export of every row (fetching the rest first), restoring the current cell and scroll.
    // False when the file could not be written. `title` heads the sheet when the options ask.
    bool exportSylk(const QString &path, const QString &title = {});
    // What an export carries beyond the column titles and the rows (all off by default).
    struct ExportOptions {
        bool title = false;         // the page caption over the sheet
        bool footer = false;        // the footer texts under the rows
        bool recordNumbers = false; // a leading "NO" column
        bool alternating = false;   // every second row shaded
    };
    void setExportOptions(const ExportOptions &options) { m_exportOptions = options; }
    // The export command of a list page: "Tabel kosong !" for an empty list, else the save dialog
    // proposing the page caption without "&" as an ".XLK" file, then "Simpan Sukses !" or
    // "Simpan Gagal !". True when a file was written.
    bool exportWithDialog(const QString &pageCaption);

signals:
    void titleButtonClick(const QString &field);
    void updateFooter();
    void columnWidthChanged(const QString &field, int widthChars);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void updateGeometries() override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;

private:
    void applyWidths();
    void syncFrozen();
    void layoutOverlays();
    void moveToNextColumn();
    // The columns a clerk fills in a row: editable cells and lookup cells, left to right.
    bool isEntryColumn(int column) const;
    int nextEntryColumn(int column) const; // -1 after the last
    // Hands the open cell editor's text to the row; false when a lookup refused the typed code.
    bool commitEditor(bool close = true);
    void appendRow();
    void focusLeft(QWidget *now);
    void fitFooter();
    int cellPadding() const;
    qreal digitWidth() const;
    void followQueryRow();
    void dropEditor(); // closes an open cell editor without writing what it holds
    void placeExpanded();

    QString m_stretchField;
    QPointer<db::Query> m_query;
    DatasetModel *m_datasetModel = nullptr;
    GridColumnModel *m_columns = nullptr;
    GridHeader *m_header = nullptr;
    QTableView *m_frozenView = nullptr;
    GridFooter *m_footer = nullptr;
    QToolButton *m_corner = nullptr;
    int m_frozen = 0;
    int m_rowPercent = 112;
    bool m_inGeometry = false;
    bool m_applyingWidths = false;
    bool m_reordering = false;
    QString m_groupField;
    CellColorHook m_hook;
    QStringList m_controlLines;
    std::vector<ControlType> m_controls;
    std::map<QString, EditorFactory> m_editors;
    QSet<QString> m_lookupEditors; // upper-cased control names
    QMetaObject::Connection m_focusWatch;
    std::map<QString, PickList> m_pickLists;  // by upper-cased field
    std::map<QString, QString> m_footerTexts; // by upper-cased field
    ExportOptions m_exportOptions;
    int m_footerLines = 1;
    QString m_expandField, m_expandCaption;
    QPointer<QWidget> m_expandDetail;
    std::function<void()> m_beforeExpand;
    int m_expandedRow = -1;
    QPersistentModelIndex m_declinedList; // the empty lookup cell whose list Enter opened and the clerk closed
    QString m_layoutRoot, m_layoutSection;
};

} // namespace kalvora::ui
