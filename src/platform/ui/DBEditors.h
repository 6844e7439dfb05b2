#pragma once

#include "platform/ui/FieldLink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace kalvora::ui {

// Data-aware controls: each shows one field of its query's current row and writes through the
// dataset when the user changes it. Typing starts the edit at once, so the dataset's guards
// (rights, posted lock) refuse before anything is typed in vain. Each one is read-only while its
// field cannot be changed; setReadOnly(true) keeps it read-only whatever the row (it hides the
// base class's setter, which every row shown would undo). Check boxes and drop-downs show the same
// as disabled, and their setEnabled(false) is kept likewise: the data's state applies on top of the
// form's, never instead of it.

class DBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DBEdit(QWidget *parent = nullptr);
    void setDataSource(db::Query *query, const QString &field);
    void setReadOnly(bool readOnly);
    FieldLink *link() const { return m_link; }

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    void refresh();
    // A paste that would not fit the field is refused with a message instead of being cut.
    void pasteWithin();
    FieldLink *m_link;
    int m_codeWidth = -1;
};

// An edit with an input mask ("!99/99/9999;_" and the like) or hidden text.
class DBMaskEdit : public DBEdit {
    Q_OBJECT
public:
    explicit DBMaskEdit(QWidget *parent = nullptr) : DBEdit(parent) {}
    void setEditMask(const QString &mask) { setInputMask(mask); }
};

class DBMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DBMemo(QWidget *parent = nullptr);
    void setDataSource(db::Query *query, const QString &field);
    void setReadOnly(bool readOnly);
    FieldLink *link() const { return m_link; }

protected:
    void focusOutEvent(QFocusEvent *e) override;
    // Typing stops at the field's size; a paste or drop that would not fit is refused with a message.
    void keyPressEvent(QKeyEvent *e) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void refresh();
    // Characters the field takes besides what is there now, the selection replaced; -1 = no limit.
    qsizetype room() const;
    FieldLink *m_link;
    bool m_loading = false;
};

class DBLabel : public QLabel {
    Q_OBJECT
public:
    explicit DBLabel(QWidget *parent = nullptr);
    void setDataSource(db::Query *query, const QString &field);

private:
    FieldLink *m_link;
};

// Ticked when the field holds the checked value; anything else, empty included, is unticked.
class DBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit DBCheckBox(const QString &text = {}, QWidget *parent = nullptr);
    void setDataSource(db::Query *query, const QString &field);
    void setValues(const QString &checked, const QString &unchecked);
    QString checkedValue() const { return m_checked; }
    QString uncheckedValue() const { return m_unchecked; }
    void setReadOnly(bool readOnly);
    void setEnabled(bool enabled);
    FieldLink *link() const { return m_link; }

private:
    void refresh();
    FieldLink *m_link;
    QString m_checked = "1", m_unchecked = "0";
};

// A list of items "shown text" or "shown text<TAB>stored value": shows the text of the stored
// value and stores the value of the chosen text. When editable, typed text is stored as typed.
class DBComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget *parent = nullptr);
    void setDataSource(db::Query *query, const QString &field);
    void setMapItems(const QStringList &items);
    QString valueOf(const QString &shown) const;
    void setReadOnly(bool readOnly);
    void setEnabled(bool enabled);
    FieldLink *link() const { return m_link; }

private:
    void refresh();
    void store(const QString &shown);
    void typed();
    FieldLink *m_link;
    QStringList m_values;
};

// Shows a date as "dd MMM yyyy" (month names of the workstation); empty fields show blank.
class DBDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit DBDateEdit(QWidget *parent = nullptr);
    void setDataSource(db::Query *query, const QString &field);
    void setReadOnly(bool readOnly);
    void setYearRange(int from, int to);
    FieldLink *link() const { return m_link; }

protected:
    void focusInEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    void refresh();
    FieldLink *m_link;
    bool m_loading = false;
    bool m_offered = false; // today's date shown in an empty picker, not stored yet
    bool m_keyed = false;   // the clerk pressed a key since
};

// A text field of a short code (20 characters at most) is edited in a box as wide as the code, plus
// `extra` pixels beside it, not as wide as the page; a width the form set stays. `codeWidth` keeps
// the width given last, to tell it from the form's.
void fitShortCode(QLineEdit *edit, const db::Field *field, int extra, int &codeWidth);

// A date picker shows "dd mmm yyyy" with Indonesian month names, as every date of the program does.
void useHouseDateFormat(QDateTimeEdit *edit);

} // namespace kalvora::ui
