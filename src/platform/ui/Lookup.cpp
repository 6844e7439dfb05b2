/*
 * Lets the user choose a row of a list dataset by typing or browsing, through a combo box, a
 * dialog with a grid, and a line edit that opens that dialog. When a field is bound, a choice ends
 * in FieldLink::write(), and refresh() shows the stored value again after a refusal. Unbound, the
 * combo may move the list's current row and the line edit just keeps the text. Typed text is
 * matched by findPrefix(), which may fetch more rows. The dialog hands its choice over as the
 * list's current row, not as a return value.
 */
#include "platform/ui/Lookup.h"

#include "platform/db/DbError.h"
#include "platform/db/Decimal.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Dialogs.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace kalvora::ui {

namespace {

// The first row whose field starts with `prefix` (case ignored), fetching as far as needed;
// -1 when none.
int findPrefix(db::Query &list, const QString &field, const QString &prefix) {
    // The empty prefix is turned away because any text starts with it, so row 0 would match.
    const int col = list.fieldIndex(field);
    if (col < 0 || prefix.isEmpty()) return -1;
    for (int r = 0;; ++r) {
        // More rows are fetched only when the scan runs past those loaded. The count is tested
        // again afterwards, as a fetch may bring none.
        if (r >= list.rowCount()) {
            if (!list.canFetchMore()) return -1;
            list.fetchMore();
            if (r >= list.rowCount()) return -1;
        }
        if (list.text(r, col).startsWith(prefix, Qt::CaseInsensitive)) return r;
    }
}

// The clerk emptied a bound lookup: the field is emptied too, unless it must be filled, which the
// clerk is told; the stored value then shows again.
void writeEmptied(FieldLink &link, const std::function<void()> &refresh) {
    const db::Field *f = link.fieldDef();
    if (!f || !f->required) {
        link.write(QVariant());
        return;
    }
    Dialogs::info(QObject::tr("%1 harus diisi !").arg(f->displayLabel()));
    refresh();
}

} // namespace

DBLookupCombo::DBLookupCombo(QWidget *parent)
    : QComboBox(parent), m_view(new QTableView), m_link(new FieldLink(this, [this] { refresh(); })) {
    // The box must be editable before anything below uses lineEdit(), which is null otherwise.
    // Typed text never becomes a list entry, and Qt's completer is removed because search()
    // completes the text itself.
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->verticalHeader()->hide();
    m_view->horizontalHeader()->setStretchLastSection(true);
    setView(m_view);
    connect(this, &QComboBox::activated, this, &DBLookupCombo::choose);
    connect(lineEdit(), &QLineEdit::textEdited, this, &DBLookupCombo::search);
    connect(lineEdit(), &QLineEdit::editingFinished, this, [this] {
        // editingFinished also comes when the box is left without typing; the modified flag tells
        // the two apart. It is cleared before any message appears, because a message takes the
        // focus and could bring the signal again.
        if (!lineEdit()->isModified()) return;
        lineEdit()->setModified(false);
        const QString typed = currentText().trimmed();
        if (typed.isEmpty() && m_link->query()) return writeEmptied(*m_link, [this] { refresh(); });
        // The index alone does not prove a match: after "Ab" has found "Abdi", typing "Abx" finds
        // nothing and leaves the index on "Abdi". The texts are therefore compared as well.
        const int row = currentIndex();
        // What is shown must be what is stored: a text that names no row of the list is refused.
        if (!typed.isEmpty() && (row < 0 || itemText(row).compare(typed, Qt::CaseInsensitive) != 0)) {
            Dialogs::error(tr("Maaf, %1 tidak ada di daftar !").arg(typed), this);
            return refresh();
        }
        choose(row);
    });
}

// A missing list is a quiet false, and a failed open is reported before false is returned. Callers
// use m_list unchecked once this has returned true.
bool DBLookupCombo::ensureList() {
    if (!m_list) return false;
    if (m_list->isOpen()) return true;
    try {
        return m_list->open();
    } catch (const db::DbError &e) {
        Dialogs::error(e.message(), this);
        return false;
    }
}

void DBLookupCombo::showPopup() {
    if (ensureList()) QComboBox::showPopup();
}

void DBLookupCombo::setLookupSource(db::Query *list, const QString &keyField, const QString &lookupField,
                                    const QStringList &columns) {
    m_list = list;
    m_keyField = keyField;
    m_lookupField = lookupField.isEmpty() ? keyField : lookupField;
    delete m_model;
    m_model = new DatasetModel(list, this);
    // While m_loading is set, refresh() and choose() do nothing, so replacing the model cannot
    // write to the bound field.
    m_loading = true;
    setModel(m_model);
    m_loading = false;
    // Column positions depend on the fields the list has at the moment, so this runs now and after
    // each model reset. An unknown lookup field falls back to column 0, and without `columns` only
    // the lookup field is visible.
    auto apply = [this, columns] {
        if (!m_list) return;
        setModelColumn(qMax(0, m_list->fieldIndex(m_lookupField)));
        const QStringList shown = columns.isEmpty() ? QStringList{m_lookupField} : columns;
        for (int c = 0; c < m_list->fieldCount(); ++c) {
            bool visible = false;
            for (const QString &f : shown)
                visible = visible || f.compare(m_list->field(c).name, Qt::CaseInsensitive) == 0;
            m_view->setColumnHidden(c, !visible);
        }
        refresh();
    };
    // The connection ends when the model is deleted, so a later call of setLookupSource() leaves
    // no old column choice behind.
    connect(m_model, &QAbstractItemModel::modelReset, this, apply);
    apply();
}

void DBLookupCombo::setDataSource(db::Query *query, const QString &field) {
    m_link->bind(query, field);
}

QVariant DBLookupCombo::value() const {
    const int row = currentIndex();
    // The row's key counts only while the text is still that row's text. With row "Jakarta" and
    // key 7 the result is 7; once the text is edited to "Jak", the result is the text "Jak".
    if (m_list && row >= 0 && row < m_list->rowCount() && itemText(row) == currentText())
        return m_list->value(row, m_keyField);
    return currentText().isEmpty() ? QVariant() : QVariant(currentText());
}

// Shows the row of `key` without writing to the bound field. A key that is not in the list is
// shown as plain text.
void DBLookupCombo::setValue(const QVariant &key) {
    if (!ensureList()) return;
    m_loading = true;
    try {
        const int row = key.isValid() ? keyRow(key) : -1;
        setCurrentIndex(row);
        if (row < 0) setEditText(key.toString());
    } catch (const db::DbError &e) {
        Dialogs::error(e.message());
    }
    m_loading = false;
}

// With a bound field, its value decides the row shown; without one, the list's current row does.
void DBLookupCombo::refresh() {
    // A value is shown through the list: a closed list is read first.
    if (m_loading || !ensureList()) return;
    m_loading = true;
    int row = -1;
    try {
        if (m_link->query()) {
            const QVariant key = m_link->value();
            row = key.isValid() ? keyRow(key) : -1;
            // Index -1 empties the edit line, so the stored text has to be put in after this call.
            setCurrentIndex(row);
            if (row < 0) setEditText(m_link->text());
        } else {
            setCurrentIndex(m_list->currentRow());
        }
    } catch (const db::DbError &e) {
        Dialogs::error(e.message());
    }
    // The base version is called because this class's setEnabled() would record the state in the
    // link as the form's own wish.
    if (m_link->query()) QComboBox::setEnabled(m_link->enabled());
    m_loading = false;
}

int DBLookupCombo::keyRow(const QVariant &key) {
    // A stored text that cannot be a key of a list of numbers (a free reference) names none of
    // its rows: it is shown as it is.
    const int col = m_list->fieldIndex(m_keyField);
    const db::FieldType type = col >= 0 ? m_list->field(col).type : db::FieldType::Text;
    // In a list with Integer keys, the text "AB-12" returns -1 here without a search, while "12"
    // goes on to findRow(). An unknown key field counts as text and skips this test.
    if ((type == db::FieldType::Number || type == db::FieldType::Integer) && key.typeId() == QMetaType::QString &&
        !key.toString().trimmed().isEmpty() && !db::Decimal::parse(key.toString().trimmed()))
        return -1;
    return m_list->findRow(m_keyField, key);
}

void DBLookupCombo::setEnabled(bool enabled) {
    // The form's wish goes to the link first; the widget then takes the link's answer, the same
    // one refresh() uses.
    m_link->setFormEnabled(enabled);
    QComboBox::setEnabled(m_link->enabled());
}

void DBLookupCombo::search(const QString &typed) {
    if (!ensureList()) return;
    int row = -1;
    try {
        row = findPrefix(*m_list, m_lookupField, typed);
    } catch (const db::DbError &e) {
        Dialogs::error(e.message());
    }
    // With no match the typed text stays as it is; it is judged when editing finishes.
    if (row < 0) return;
    // Complete what was typed with the rest of the found row, selected so typing goes on.
    m_loading = true;
    setCurrentIndex(row);
    // Typing "ja" with "Jakarta" found shows "Jakarta" with the five letters after "Ja" selected,
    // so the next key replaces them. setText() does not emit textEdited, so this does not start
    // another search.
    lineEdit()->setText(itemText(row));
    lineEdit()->setSelection(typed.size(), itemText(row).size() - typed.size());
    // setText() cleared the flag; without setting it again, the editingFinished handler would
    // ignore the completed text.
    lineEdit()->setModified(true);
    m_loading = false;
}

void DBLookupCombo::choose(int row) {
    // An unusable row puts the stored value back on show; during loading refresh() returns at
    // once, so nothing happens.
    if (m_loading || !m_list || row < 0 || row >= m_list->rowCount()) return refresh();
    if (m_link->query()) {
        const QVariant key = m_list->value(row, m_keyField);
        // Choosing the key already stored writes nothing and does not emit changed().
        if (m_link->value() == key) return;
        if (!m_link->write(key)) return;
    } else if (m_movesList) {
        try {
            m_list->setCurrentRow(row);
        } catch (const db::DbError &e) {
            Dialogs::error(e.message());
            return refresh();
        }
    }
    // Reached after a successful write, a moved list, or an unbound choice that leaves the list
    // where it is.
    emit changed();
}

LookupDialog::LookupDialog(QWidget *parent) : QDialog(parent), m_grid(new DBGrid), m_search(new QLineEdit) {
    setObjectName("LookupDialog");
    setWindowTitle("Lookup");
    m_grid->setReadOnly(true);
    m_grid->setFooterVisible(false);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_search->setObjectName("search");
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_buttons = new QWidget;
    auto *userRow = new QHBoxLayout(m_buttons);
    userRow->setContentsMargins(0, 0, 0, 0);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_buttons);
    bottom->addStretch();
    bottom->addWidget(box);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_search);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);
    resize(560, 420);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    connect(m_search, &QLineEdit::textEdited, this, &LookupDialog::search);
}

void LookupDialog::setLookupSource(db::Query *list, const QStringList &selected, const QString &lookupField) {
    m_list = list;
    m_lookupField = lookupField;
    m_grid->setDataSource(list);
    m_grid->setSelected(selected);
}

QPushButton *LookupDialog::addUserButton(const QString &caption) {
    auto *b = new QPushButton(caption, m_buttons);
    // Keeps Enter in the dialog from pressing this button in place of OK.
    b->setAutoDefault(false);
    m_buttons->layout()->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, caption] { emit userButtonClicked(caption); });
    return b;
}

void LookupDialog::search(const QString &text) {
    if (!m_list || !m_list->isOpen()) return;
    try {
        const int row = findPrefix(*m_list, m_lookupField, text);
        // Text that matches nothing leaves the current row where it was.
        if (row >= 0) m_list->setCurrentRow(row);
    } catch (const db::DbError &e) {
        Dialogs::error(e.message());
    }
}

// Runs the dialog until it is closed. True means that the list's current row is the choice, and
// the caller reads the value from there; accepting with no current row gives false.
bool LookupDialog::pick(const QString &text) {
    if (!m_list) return false;
    try {
        if (!m_list->isOpen() && !m_list->open()) return false;
    } catch (const db::DbError &e) {
        Dialogs::error(e.message());
        return false;
    }
    m_search->setText(text);
    // Setting the text from code does not emit textEdited, so the search is started by hand.
    search(text);
    m_search->setFocus();
    // Deleted with its owner while it was shown, it has nothing to give.
    const QPointer<LookupDialog> alive(this);
    const bool accepted = exec() == QDialog::Accepted;
    // `alive` has to be tested before m_list, which is a member of the dialog that may be gone.
    return alive && accepted && m_list && m_list->currentRow() >= 0;
}

DBLookupEdit::DBLookupEdit(QWidget *parent)
    : QLineEdit(parent), m_link(new FieldLink(this, [this] { refresh(); })), m_dialog(new LookupDialog(this)),
      m_button(new QToolButton(this)) {
    m_button->setText("...");
    m_button->setCursor(Qt::ArrowCursor);
    // Clicking the button must not take the focus from the box, as that would finish editing and
    // run takeTyped() before the list opens.
    m_button->setFocusPolicy(Qt::NoFocus);
    connect(m_button, &QToolButton::clicked, this, &DBLookupEdit::openList);
    connect(this, &QLineEdit::returnPressed, this, [this] {
        if (isModified() && !text().trimmed().isEmpty()) openList();
    });
    // Cleared and left (or Enter): the field is emptied.
    connect(this, &QLineEdit::editingFinished, this, [this] {
        if (m_link->query() && isModified() && text().trimmed().isEmpty()) writeEmptied(*m_link, [this] { refresh(); });
    });
    // Leaving with a typed code takes it as a pick would; the list's own focus change does not count.
    connect(this, &QLineEdit::editingFinished, this, [this] {
        if (isModified() && !m_picking && m_link->query()) takeTyped();
    });
}

void DBLookupEdit::takeTyped() {
    const QString typed = text().trimmed();
    // An onEnter that returns false stops the entry, and refresh() puts the stored code back.
    if (typed.isEmpty() || !m_link->editable() || (onEnter && !onEnter())) return refresh();
    db::Query *list = m_dialog->grid()->dataSource();
    int row = -1;
    try {
        if (list && (list->isOpen() || list->open())) {
            // An exact code wins; else the first code it begins, whose full code is then stored.
            row = list->findRow(m_lookupField, typed);
            // With codes A10 and A12, typing "A1" has no exact match and takes A10, the first in
            // list order.
            if (row < 0) row = findPrefix(*list, m_lookupField, typed);
            // The write below reads its value from the current row, so the list must be moved
            // first.
            if (row >= 0) list->setCurrentRow(row);
        }
    } catch (const db::DbError &e) {
        Dialogs::error(e.message(), this);
        return refresh();
    }
    if (row < 0) {
        Dialogs::info(tr("Data tidak ditemukan !"), this);
        return refresh();
    }
    if (!m_link->write(list->value(m_resultField.isEmpty() ? m_lookupField : m_resultField))) return refresh();
    // Called just as after a pick in the dialog, so the form reacts the same way to both.
    if (onCloseUp) onCloseUp(true);
}

void DBLookupEdit::setDataSource(db::Query *query, const QString &field) {
    m_link->bind(query, field);
}

void DBLookupEdit::setLookupSource(db::Query *list, const QStringList &selected, const QString &lookupField) {
    m_lookupField = lookupField;
    m_dialog->setLookupSource(list, selected, lookupField);
}

void DBLookupEdit::setReadOnly(bool readOnly) {
    QLineEdit::setReadOnly(readOnly);
    m_button->setEnabled(!readOnly);
    // The link must know as well: refresh() sets the box and the button from editable(), not from
    // the earlier call.
    m_link->setReadOnly(readOnly);
}

void DBLookupEdit::refresh() {
    setText(m_link->text());
    // Text that comes from the field is not typing; the handlers for Enter and for leaving the box
    // act only on modified text.
    setModified(false);
    // The base version is used so that showing the state does not store it in the link as a
    // read-only request.
    QLineEdit::setReadOnly(!m_link->editable());
    m_button->setEnabled(m_link->editable());
    // The button sits in the box, as wide as the box is high.
    fitShortCode(this, m_link->fieldDef(), sizeHint().height(), m_codeWidth);
}

// Returns true only when a picked value was written to the field or, without a field, put into the
// box.
bool DBLookupEdit::openList() {
    const bool bound = m_link->query();
    if ((bound && !m_link->editable()) || (onEnter && !onEnter())) return false;
    // The list runs its own event loop: whatever deleted this editor meanwhile took the pick with it.
    const QPointer<DBLookupEdit> self(this);
    m_picking = true;
    // Only typed text is used as the search; a stored code opens the dialog with an empty search,
    // which leaves the list's row alone.
    const bool picked = m_dialog->pick(isModified() ? text() : QString());
    if (!self) return false;
    m_picking = false;
    bool written = false;
    if (picked) {
        db::Query *list = m_dialog->grid()->dataSource();
        const QVariant v = list->value(m_resultField.isEmpty() ? m_lookupField : m_resultField);
        if (bound) {
            written = m_link->write(v);
        } else {
            setText(v.toString());
            // setText() clears the flag; it is set again so that acceptTyped() treats the pick as
            // a new entry.
            setModified(true);
            written = true;
        }
    } else if (bound) {
        // Cancelling drops whatever was typed and shows the stored code again.
        refresh();
    }
    if (onCloseUp) onCloseUp(picked);
    return written;
}

bool DBLookupEdit::acceptTyped() {
    QString code = text().trimmed();
    // Untouched or empty text passes, as does any text when no onTyped is set; false comes only
    // from onTyped refusing the code.
    if (!isModified() || code.isEmpty() || !onTyped) return true;
    if (!onTyped(code)) return false;
    // Taken: handed on as completed, and not asked again.
    setText(code);
    return true;
}

void DBLookupEdit::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_F2) {
        openList();
        return;
    }
    // Delete over the whole code empties the field at once.
    if (e->key() == Qt::Key_Delete && m_link->query() && !isReadOnly() && selectedText() == text()) {
        // The box is cleared first; if the field must be filled, writeEmptied() brings the stored
        // code back through refresh().
        clear();
        writeEmptied(*m_link, [this] { refresh(); });
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void DBLookupEdit::resizeEvent(QResizeEvent *e) {
    QLineEdit::resizeEvent(e);
    // The button is a square at the right edge, and the margin keeps text from running under it. A
    // box of 200 by 24 puts the button at x = 176 and leaves a margin of 24.
    const int w = height();
    m_button->setGeometry(width() - w, 0, w, height());
    setTextMargins(0, 0, w, 0);
}

} // namespace kalvora::ui
