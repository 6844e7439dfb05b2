#pragma once

#include "platform/ui/FieldLink.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <functional>

class QPushButton;
class QTableView;
class QToolButton;

namespace kalvora::ui {

class DatasetModel;
class DBGrid;

// A drop-down of a list's rows in several columns (code and name), searched while typing. It
// writes the key of the chosen row into its field or, unbound, moves the list's current row
// (which every form sharing that list then sees).
class DBLookupCombo : public QComboBox {
    Q_OBJECT
    // The key of the row shown: what a grid cell using this combo as its editor reads and sets.
    Q_PROPERTY(QVariant value READ value WRITE setValue USER true)
public:
    explicit DBLookupCombo(QWidget *parent = nullptr);

    // The list, the field whose value is written (its key), the field typed and shown, and the
    // fields shown in the drop-down, in order (default: the shown field).
    void setLookupSource(db::Query *list, const QString &keyField, const QString &lookupField = {},
                         const QStringList &columns = {});
    void setDataSource(db::Query *query, const QString &field);
    db::Query *lookupQuery() const { return m_list; }
    // The list row shown, -1 for none.
    int lookupRow() const { return currentIndex(); }
    QVariant value() const;
    void setValue(const QVariant &key);
    // Unbound, a choice moves the list's row unless this is off (a grid cell editor: the cell
    // takes the value, and a list shared by other forms must keep its row).
    void setMovesList(bool moves) { m_movesList = moves; }
    // A drop-down the form disables stays so on every row; the data's state applies on top.
    void setEnabled(bool enabled);

    // Reads the list first when it is closed.
    void showPopup() override;

signals:
    // The user chose another row (after it was written).
    void changed();

private:
    // Opens the list when it is closed; false when it cannot be read (the user was told).
    bool ensureList();
    void refresh();
    // The list row of a key, -1 for none.
    int keyRow(const QVariant &key);
    void choose(int row);
    void search(const QString &typed);

    QPointer<db::Query> m_list;
    DatasetModel *m_model = nullptr;
    QTableView *m_view;
    QString m_keyField, m_lookupField;
    FieldLink *m_link;
    bool m_loading = false;
    bool m_movesList = true;
};

// The modal list that a lookup opens: caption "Lookup", the list's rows in columns, a search
// line that moves to the first row starting with what is typed, OK/Cancel and the form's own
// buttons ("&Refresh", "&Filter", "&Cari", ...). Choosing a row makes it the list's current row.
class LookupDialog : public QDialog {
    Q_OBJECT
public:
    explicit LookupDialog(QWidget *parent = nullptr);

    // Columns as grid column lines; the lookup field is searched.
    void setLookupSource(db::Query *list, const QStringList &selected, const QString &lookupField);
    QPushButton *addUserButton(const QString &caption);
    DBGrid *grid() const { return m_grid; }
    QLineEdit *searchEdit() const { return m_search; }
    // Shows the list modally, searching for `search` first. True when a row was chosen.
    bool pick(const QString &search = {});

signals:
    void userButtonClicked(const QString &caption);

private:
    void search(const QString &text);

    QPointer<db::Query> m_list;
    QString m_lookupField;
    DBGrid *m_grid;
    QLineEdit *m_search;
    QWidget *m_buttons;
};

// A header field edited through the lookup dialog: typed text, or the button (or F2), opens
// the list searched for it; the chosen row's result field (the lookup field unless set) is
// written into the field. Closing without a choice writes nothing.
class DBLookupEdit : public QLineEdit {
    Q_OBJECT
public:
    // Unbound (as a grid cell editor) the chosen value goes into the text, for the cell to take.
    explicit DBLookupEdit(QWidget *parent = nullptr);
    void setDataSource(db::Query *query, const QString &field);
    // Kept read-only on every row, the list button closed too (hides the base class's setter).
    void setReadOnly(bool readOnly);
    LookupDialog *dialog() const { return m_dialog; }
    void setResultField(const QString &field) { m_resultField = field; }
    void setLookupSource(db::Query *list, const QStringList &selected, const QString &lookupField);
    // Runs before the list opens; false cancels (the handler says why).
    std::function<bool()> onEnter;
    // After the list closed: whether a row was picked.
    std::function<void(bool picked)> onCloseUp;
    // A code typed into the box, about to be handed on: false refuses it (the handler says why);
    // the handler may complete the code.
    std::function<bool(QString &code)> onTyped;
    // Whether what was typed may be handed on: nothing typed, an empty box, or a code onTyped takes.
    bool acceptTyped();
    // Opens the list; true when a row was picked and written.
    bool openList();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void refresh();
    // A code typed and left: looked up in the list and written with the pick's after-effects.
    void takeTyped();

    FieldLink *m_link;
    LookupDialog *m_dialog;
    QToolButton *m_button;
    QString m_lookupField, m_resultField;
    int m_codeWidth = -1;
    bool m_picking = false;
};

} // namespace kalvora::ui
