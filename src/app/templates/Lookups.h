#pragma once

#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace kalvora::ui {
class DBLookupEdit;
}

namespace kalvora::app {

// Closes and opens a query with the statement and parameters it holds. A refusal shows the
// server's message and leaves the query closed; false then.
bool reopenQuery(db::Query &query, QWidget *parent);

// Finds the code typed into `field` of `record` in `list` (the first row whose code begins with
// it: an exact code sorts first) and completes the typed code to the row's whole code, so that the
// code and what is copied from the row agree. False, with nothing changed, when no row begins
// with it.
bool pickCode(db::Dataset &record, const QString &field, db::Query &list, const QString &listField = {});

// A header code changed: the shared list (opened when closed) gives the row's name, or "Data tidak
// ditemukan !" and the name kept. An empty code looks nothing up.
void pickNamed(db::Dataset &header, const QString &codeField, const QString &nameField, db::Query &list,
               const QString &listCode, const QString &listName, QWidget *parent);

// How a lookup's list is read when the user enters the lookup.
enum class LookupOpen {
    IfClosed, // read once; "&Refresh" reads it again
    Always,   // read again in its scope every time, dropping a keyword filter
    ByHook,   // the form's `enter` hook reads it
};

// A code looked up in a list through the lookup dialog: in a header field or in a line-grid cell.
// Every member but the name, the list and the field has a default, so a form lists what differs.
struct LookupDecl {
    QString name;                // the control's object name: "lcdOutlet"
    db::Query *list = nullptr;   // a shared list or the form's own; null: made from `sql`
    QString sql = {};            // the list's statement, without its scope, when `list` is null
    QString listName = {};       // the object name of the list made from `sql`: "qOutlet"
    QStringList columns = {};    // the list's columns shown, as grid column lines
    QString field = {};          // the header or line field written
    QString searched = {};       // the list field searched as the user types; empty: `field`
    QString result = {};         // the list field written into `field`; empty: `searched`
    // Copied from the list's row into the record whenever its code changes, typed or picked:
    // {record field, list field}, as the forms' other copy tables.
    std::vector<std::pair<QString, QString>> copies = {};
    // Shown when a typed code names no row of the list; empty: nothing is shown.
    QString notFound = "Data tidak ditemukan !";
    // A typed code must name a row whole; otherwise the first row it begins completes it.
    bool exactCode = false;
    // The list's own condition ("kd_parent=:pkd_parent"), and its parameters read from header
    // fields every time the list is read: {parameter, header field}. Parameters need the form's
    // own list, never a shared one.
    QString scope = {};
    std::vector<std::pair<QString, QString>> scopeParams = {};
    // The scoped list's order ("kd_item"); empty: whatever order the statement gives.
    QString order = {};
    QStringList keywordColumns = {}; // "&Filter" searches these columns; none: no "&Filter"
    bool filterInScope = true;       // "&Filter" searches within the scope, else the whole list
    bool refresh = true;             // offers "&Refresh"
    LookupOpen open = LookupOpen::IfClosed;
    // The form's own buttons after "&Refresh" and "&Filter": {caption, handler}.
    std::vector<std::pair<QString, std::function<void()>>> buttons = {};
    std::function<bool()> canOpen = {}; // may keep the list closed (and says why)
    std::function<void()> enter = {};   // the list is about to show
    std::function<void()> picked = {};  // a row was picked and written (its copies are made)
};

// A declared lookup at work: makes the list, the control and its buttons, and copies from the
// list's row when the code changes. `header` gives the scope parameters and is the record a
// header control writes; `owner` owns the lookup (and shows its messages when it is a widget).
class Lookup : public QObject {
public:
    Lookup(LookupDecl decl, db::Dataset *header, QObject *owner);

    db::Query *list() const { return m_list; }
    const LookupDecl &decl() const { return m_decl; }

    // The header control writing the header's field, placed by the form (a HeaderRow with
    // HeaderControl::Widget).
    ui::DBLookupEdit *headerEdit(QWidget *parent);
    // The editor of a line-grid cell (a grid's CustomEdit control named as the lookup); the copies
    // go into `lines` (none when null).
    ui::DBGrid::EditorFactory cellEditor(db::Dataset *lines);

    // Entering the lookup: false keeps the dialog closed (the user was told why).
    bool enter();
    // "&Refresh": the list read again as it stands (keyword filter and all).
    void refresh();
    // "&Filter": asks the keyword and reads the rows holding it in a keyword column.
    void filter();
    // The list read again in its scope, dropping a keyword filter.
    bool reopenInScope();
    // Looks the record's code up and makes the copies (or says it names nothing).
    void copy(db::Dataset &record);
    // A code typed into the control: found in the list as the lookup reads it (whole, or as the
    // beginning of a code, which completes it, unless codes must be whole); otherwise refused
    // with the lookup's message, "Data tidak ditemukan !" where it has none.
    bool findTyped(QString &code);

private:
    QString scoped(const QString &condition = {}) const;
    void wire(ui::DBLookupEdit *edit);
    std::function<void(db::Dataset &, const QString &)> copier();
    QWidget *messageParent() const;

    LookupDecl m_decl;
    QPointer<db::Dataset> m_header;
    QPointer<db::Query> m_list;
    QString m_baseSql;
};

} // namespace kalvora::app
