/*
 * Ties Qt edits, memos, labels, check boxes, combo boxes and date pickers to one field of a query.
 * Each widget gives its FieldLink a callback that copies the field into the widget, and what the
 * user enters goes back through the link's startEdit() and write(). Showing a value must not count
 * as entering one, so the code relies on modified flags, on m_loading, or on signals that Qt
 * raises for user actions alone. Whether an input widget accepts changes is taken from the link
 * again at each refresh.
 */
#include "platform/ui/DBEditors.h"

#include <QStyle>

#include "platform/ui/Dialogs.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QTextCursor>

namespace kalvora::ui {

DBEdit::DBEdit(QWidget *parent) : QLineEdit(parent), m_link(new FieldLink(this, [this] { refresh(); })) {
    // textEdited comes from typing and not from setText(), so refresh() does not lead back here.
    // When the edit is refused, refresh() replaces the typed text with the field's.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!m_link->startEdit()) refresh();
    });
    connect(this, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also comes when an untouched edit loses focus. The flag is cleared
        // before the write, so that Return followed by leaving the edit writes once.
        if (!isModified()) return;
        setModified(false);
        m_link->write(text());
    });
}

void DBEdit::setDataSource(db::Query *query, const QString &field) {
    m_link->bind(query, field);
}

void DBEdit::setReadOnly(bool readOnly) {
    QLineEdit::setReadOnly(readOnly);
    // refresh() sets the widget's own flag again from editable(), so the link has to know the
    // form's choice too.
    m_link->setReadOnly(readOnly);
}

void DBEdit::refresh() {
    // Formatted while shown, plain while being typed in.
    setText(hasFocus() ? m_link->text() : m_link->displayText());
    setModified(false);
    QLineEdit::setReadOnly(!m_link->editable());
    const db::Field *f = m_link->fieldDef();
    const bool text = f && f->type == db::FieldType::Text && f->size > 0;
    // 32767 is the line edit's own default and lifts the limit a previous field may have set.
    setMaxLength(text ? f->size : 32767);
    fitShortCode(this, f, 0, m_codeWidth);
}

void fitShortCode(QLineEdit *edit, const db::Field *field, int extra, int &codeWidth) {
    const int shortCode = 20; // characters
    if (!field || field->type != db::FieldType::Text || field->size <= 0 || field->size > shortCode) return;
    // A maximum that is neither Qt's default nor the width given here last was set by the form.
    // DBEdit starts with -1, which matches no real width.
    if (edit->maximumWidth() != QWIDGETSIZE_MAX && edit->maximumWidth() != codeWidth) return;
    // Room for one character more than the field holds, measured with a wide letter: size 5 takes
    // six N, 12 pixels and `extra`.
    codeWidth = edit->fontMetrics().horizontalAdvance(QString(field->size + 1, u'N')) + 12 + extra;
    edit->setMaximumWidth(codeWidth);
    // Never squeezed below a code of eight characters (fewer where the field holds fewer): a
    // crowded row shows the code whole and gives up room elsewhere.
    const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    const int least = edit->fontMetrics().horizontalAdvance(QString(qMin(field->size, 8), u'0')) + 2 * frame + 6 + extra;
    if (edit->minimumWidth() < least) edit->setMinimumWidth(qMin(least, codeWidth));
}

void DBEdit::focusInEvent(QFocusEvent *e) {
    // Done before the base class runs, because its select-all on tabbing in would be lost if the
    // text were set afterwards.
    if (!isModified()) setText(m_link->text());
    QLineEdit::focusInEvent(e);
}

void DBEdit::focusOutEvent(QFocusEvent *e) {
    QLineEdit::focusOutEvent(e); // finishes the edit first
    // Text still marked as modified has not been finished, for example with an incomplete input
    // mask, and stays as typed.
    if (!isModified()) setText(m_link->displayText());
}

void DBEdit::keyPressEvent(QKeyEvent *e) {
    if (e->matches(QKeySequence::Paste) && !isReadOnly()) return pasteWithin();
    QLineEdit::keyPressEvent(e);
}

void DBEdit::contextMenuEvent(QContextMenuEvent *e) {
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt gives its standard paste action this name. Its own connection is removed first, or one
    // click would paste twice.
    if (QAction *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"))) {
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, &DBEdit::pasteWithin);
    }
    menu->popup(e->globalPos());
}

void DBEdit::pasteWithin() {
    const db::Field *f = m_link->fieldDef();
    const QString pasted = QGuiApplication::clipboard()->text();
    // The selection will be replaced, so it counts as free: with size 10, 8 characters of which 3
    // are selected and 6 pasted make 11, which is refused, while 5 pasted fit.
    if (f && f->type == db::FieldType::Text && f->size > 0 &&
        text().size() - selectedText().size() + pasted.size() > f->size) {
        Dialogs::error(f->tooLongMessage(), this);
        return;
    }
    paste();
}

DBMemo::DBMemo(QWidget *parent) : QPlainTextEdit(parent), m_link(new FieldLink(this, [this] { refresh(); })) {
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // textChanged is raised by setPlainText() as well; without m_loading, refresh() would
        // start an edit and call itself again on a refusal.
        if (!m_loading && !m_link->startEdit()) refresh();
    });
}

void DBMemo::setDataSource(db::Query *query, const QString &field) {
    m_link->bind(query, field);
}

void DBMemo::setReadOnly(bool readOnly) {
    QPlainTextEdit::setReadOnly(readOnly);
    m_link->setReadOnly(readOnly);
}

void DBMemo::refresh() {
    m_loading = true;
    setPlainText(m_link->text());
    document()->setModified(false);
    QPlainTextEdit::setReadOnly(!m_link->editable());
    m_loading = false;
}

qsizetype DBMemo::room() const {
    const db::Field *f = m_link->fieldDef();
    if (!f || f->type != db::FieldType::Text || f->size <= 0) return -1;
    // With size 100 and 98 characters of which 5 are selected, 7 more can go in.
    return f->size - toPlainText().size() + textCursor().selectedText().size();
}

void DBMemo::keyPressEvent(QKeyEvent *e) {
    const QString typed = e->text();
    // Return counts as a character to insert. Backspace and other control characters pass even
    // when the field is full, and a paste is measured in insertFromMimeData().
    const bool inserts = !typed.isEmpty() && (typed.at(0).isPrint() || typed == u"\r");
    if (inserts && !isReadOnly() && !e->matches(QKeySequence::Paste) && room() >= 0 && room() < typed.size()) return;
    QPlainTextEdit::keyPressEvent(e);
}

void DBMemo::insertFromMimeData(const QMimeData *source) {
    const qsizetype left = room();
    if (source && source->hasText() && left >= 0 && source->text().size() > left) {
        // room() is -1 without a field definition, so the pointer is not null here.
        Dialogs::error(m_link->fieldDef()->tooLongMessage(), this);
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

void DBMemo::focusOutEvent(QFocusEvent *e) {
    if (document()->isModified()) {
        // Cleared before the write, so that losing focus again does not write the same text twice.
        document()->setModified(false);
        m_link->write(toPlainText());
    }
    QPlainTextEdit::focusOutEvent(e);
}

DBLabel::DBLabel(QWidget *parent)
    : QLabel(parent), m_link(new FieldLink(this, [this] { setText(m_link->displayText()); })) {}

void DBLabel::setDataSource(db::Query *query, const QString &field) {
    m_link->bind(query, field);
}

DBCheckBox::DBCheckBox(const QString &text, QWidget *parent)
    : QCheckBox(text, parent), m_link(new FieldLink(this, [this] { refresh(); })) {
    // A click is an edit: the dataset's guards may refuse it, and the box then shows the value again.
    connect(this, &QCheckBox::clicked, this, [this](bool ticked) {
        // setChecked() does not raise clicked, so showing the old value again writes nothing.
        if (!m_link->write(ticked ? m_checked : m_unchecked)) refresh();
    });
}

void DBCheckBox::setDataSource(db::Query *query, const QString &field) {
    m_link->bind(query, field);
}

void DBCheckBox::setValues(const QString &checked, const QString &unchecked) {
    m_checked = checked;
    m_unchecked = unchecked;
    refresh();
}

void DBCheckBox::setReadOnly(bool readOnly) {
    m_link->setReadOnly(readOnly);
    // Asks the link instead of using !readOnly, so that lifting read-only does not enable a box
    // the form has disabled.
    QCheckBox::setEnabled(m_link->enabled());
}

void DBCheckBox::setEnabled(bool enabled) {
    m_link->setFormEnabled(enabled);
    QCheckBox::setEnabled(m_link->enabled());
}

void DBCheckBox::refresh() {
    // Without a row the box is unticked even if the checked value is an empty string.
    setChecked(m_link->hasRow() && m_link->text() == m_checked);
    QCheckBox::setEnabled(m_link->enabled());
}

DBComboBox::DBComboBox(QWidget *parent)
    : QComboBox(parent), m_link(new FieldLink(this, [this] { refresh(); })) {
    // Otherwise Return in an editable box could add an item that has no partner in m_values.
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::activated, this, [this](int i) { store(itemText(i)); });
}

void DBComboBox::setDataSource(db::Query *query, const QString &field) {
    m_link->bind(query, field);
}

void DBComboBox::setMapItems(const QStringList &items) {
    clear();
    m_values.clear();
    for (const QString &item : items) {
        addItem(item.section('\t', 0, 0));
        // m_values runs parallel to the items: "Tunai<TAB>1" shows Tunai and stores 1, and "Tunai"
        // alone stores Tunai.
        m_values << (item.contains('\t') ? item.section('\t', 1) : item);
    }
    // The line edit exists only in an editable box, so setEditable() has to come before this call.
    // The unique connection keeps a second call from storing typed text twice.
    if (isEditable())
        connect(lineEdit(), &QLineEdit::editingFinished, this, &DBComboBox::typed, Qt::UniqueConnection);
    refresh();
}

QString DBComboBox::valueOf(const QString &shown) const {
    // The match is exact, case included. Of two items with the same text, the first one's value is
    // used.
    const int i = findText(shown);
    return i < 0 ? shown : m_values.value(i);
}

void DBComboBox::typed() {
    // Choosing from the list leaves the line edit unmodified, so that choice is not stored a
    // second time here.
    if (!lineEdit()->isModified()) return;
    lineEdit()->setModified(false);
    store(currentText());
}

void DBComboBox::store(const QString &shown) {
    if (m_link->query()) m_link->write(valueOf(shown));
}

void DBComboBox::refresh() {
    const QString v = m_link->text();
    const int i = m_values.indexOf(v);
    setCurrentIndex(i);
    // Index -1 shows nothing, so an editable box is given the unlisted value itself; a fixed list
    // stays blank.
    if (i < 0 && isEditable()) setEditText(v);
    QComboBox::setEnabled(m_link->enabled());
}

void DBComboBox::setReadOnly(bool readOnly) {
    m_link->setReadOnly(readOnly);
    QComboBox::setEnabled(m_link->enabled());
}

void DBComboBox::setEnabled(bool enabled) {
    m_link->setFormEnabled(enabled);
    QComboBox::setEnabled(m_link->enabled());
}

DBDateEdit::DBDateEdit(QWidget *parent)
    : QDateEdit(parent), m_link(new FieldLink(this, [this] { refresh(); })) {
    useHouseDateFormat(this);
    setCalendarPopup(true);
    // The lowest date stands for an empty field.
    setSpecialValueText(" ");
    connect(this, &QDateEdit::userDateChanged, this, [this](QDate date) {
        // setDate() raises this signal too, so m_loading keeps dates set by the code from being
        // written.
        if (m_loading || !m_link->query()) return;
        // The stored time of day is kept: 3 May 14:30 moved to 4 May is written as 4 May 14:30.
        // The lowest date is written as null.
        const QDateTime old = m_link->value().toDateTime();
        m_link->write(date == minimumDate()
                          ? QVariant()
                          : QVariant(QDateTime(date, old.isValid() ? old.time() : QTime(0, 0))));
    });
    // The date an empty picker offered, confirmed by the clerk's keys as it stands.
    connect(this, &QDateEdit::editingFinished, this, [this] {
        // Covers only an offered date left unchanged, since a changed one was written by the
        // handler above. A key must have been pressed and the field must still be null.
        if (!m_offered || !m_keyed || m_loading || !m_link->value().isNull() || date() == minimumDate()) return;
        m_offered = false;
        m_link->write(QDateTime(date(), QTime(0, 0)));
    });
}

void DBDateEdit::focusInEvent(QFocusEvent *e) {
    // An empty picker has no date to type over or step from: entered, it offers today's, stored
    // once the clerk changes it or confirms it by a key.
    if (date() == minimumDate() && m_link->query() && m_link->editable()) {
        m_loading = true;
        setDate(QDate::currentDate());
        m_loading = false;
        m_offered = true;
        m_keyed = false;
    }
    QDateEdit::focusInEvent(e);
}

void DBDateEdit::keyPressEvent(QKeyEvent *e) {
    // Set before the base class handles the key, because Return raises editingFinished from there
    // and its handler tests this flag.
    m_keyed = true;
    QDateEdit::keyPressEvent(e);
}

void DBDateEdit::focusOutEvent(QFocusEvent *e) {
    // Raises editingFinished first, so an offer confirmed by a key is stored before the field is
    // reloaded below.
    QDateEdit::focusOutEvent(e);
    // Passed through without a key: blank again, as stored.
    if (m_offered) {
        m_offered = false;
        refresh();
    }
}

void DBDateEdit::setDataSource(db::Query *query, const QString &field) {
    m_link->bind(query, field);
}

void DBDateEdit::setYearRange(int from, int to) {
    // Starts one day early to keep a date free for "empty": from 2000 the minimum is 31 December
    // 1999, and 1 January 2000 remains a real choice.
    setDateRange(QDate(from, 1, 1).addDays(-1), QDate(to, 12, 31));
    // An empty field has to move to the new minimum, or its old date would show as a real one.
    refresh();
}

void DBDateEdit::setReadOnly(bool readOnly) {
    QDateEdit::setReadOnly(readOnly);
    m_link->setReadOnly(readOnly);
}

void DBDateEdit::refresh() {
    m_offered = false;
    m_loading = true;
    const QDateTime v = m_link->value().toDateTime();
    setDate(v.isValid() ? v.date() : minimumDate());
    QDateEdit::setReadOnly(!m_link->editable());
    m_loading = false;
}

void useHouseDateFormat(QDateTimeEdit *edit) {
    // Set on the widget itself, so the system's language does not matter: 5 May 2024 shows as "05
    // Mei 2024".
    edit->setLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    edit->setDisplayFormat("dd MMM yyyy");
}

} // namespace kalvora::ui
