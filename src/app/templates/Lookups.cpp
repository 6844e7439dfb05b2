// Looking codes up in lists: reopening a list, completing a typed code, and the declared lookups
// of header fields and line-grid cells.
#include "app/templates/Lookups.h"

#include "app/DMFrm.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"

namespace kalvora::app {

Lookup::Lookup(LookupDecl decl, db::Dataset *header, QObject *owner)
    : QObject(owner), m_decl(std::move(decl)), m_header(header), m_list(m_decl.list) {
    // The order matters: result falls back to searched, which may itself have just been taken from
    // field. With only field set to "kd_item", all three become "kd_item".
    if (m_decl.searched.isEmpty()) m_decl.searched = m_decl.field;
    if (m_decl.result.isEmpty()) m_decl.result = m_decl.searched;
    // A list made here is a child of the lookup and is destroyed with it. A list passed in stays
    // with its owner.
    if (!m_list) {
        m_list = new db::Query(&DMFrm->OS, this);
        m_list->setObjectName(m_decl.listName);
        m_list->setSql(m_decl.sql);
    }
    // Kept before any scope is added, so scoped() builds each statement from the bare one and
    // conditions do not pile up from one read to the next.
    m_baseSql = m_list->sqlText();
    if (!m_decl.scope.isEmpty() || !m_decl.order.isEmpty()) m_list->setSql(scoped());
    // The hook stays on the list, which may outlive the lookup, hence the guarded pointer. Running
    // before each open, it picks up the header's present values; without a header the parameters
    // are set to an empty QVariant.
    if (!m_decl.scopeParams.empty())
        m_list->beforeOpen.add([self = QPointer<Lookup>(this)](db::Query &q) {
            if (!self) return;
            for (const auto &[param, field] : self->m_decl.scopeParams)
                q.setParam(param, self->m_header ? self->m_header->value(field) : QVariant(), db::ParamType::Text);
        });
}

QWidget *Lookup::messageParent() const {
    return qobject_cast<QWidget *>(parent());
}

// The base statement under the scope and `condition`, each where given, in the list's order.
QString Lookup::scoped(const QString &condition) const {
    QStringList where;
    // A keyword condition joins the scope, or replaces it when filterInScope is off.
    if (!m_decl.scope.isEmpty() && (condition.isEmpty() || m_decl.filterInScope)) where << m_decl.scope;
    if (!condition.isEmpty()) where << condition;
    // The clauses are appended as text, so a base statement used with a scope or a keyword filter
    // must have no "where" of its own, and one used with an order no "order by".
    QString sql = where.isEmpty() ? m_baseSql : m_baseSql + "\nwhere " + where.join(" and ");
    if (!m_decl.order.isEmpty()) sql += "\norder by " + m_decl.order;
    return sql;
}

// Shared by header and cell controls. The callbacks hold a bare pointer to the lookup, so it must
// live as long as the control can call them.
void Lookup::wire(ui::DBLookupEdit *edit) {
    edit->setObjectName(m_decl.name);
    edit->setLookupSource(m_list, m_decl.columns, m_decl.searched);
    if (m_decl.result != m_decl.searched) edit->setResultField(m_decl.result);
    std::vector<std::pair<QString, std::function<void()>>> buttons;
    if (m_decl.refresh) buttons.push_back({"&Refresh", [this] { refresh(); }});
    if (!m_decl.keywordColumns.isEmpty()) buttons.push_back({"&Filter", [this] { filter(); }});
    buttons.insert(buttons.end(), m_decl.buttons.begin(), m_decl.buttons.end());
    for (const auto &button : buttons)
        edit->dialog()->addUserButton(button.first);
    // The dialog reports only a caption, so the handler is found by comparing captions, and two
    // buttons with the same caption would both run. The table is captured by value because the
    // local one ends with this call.
    connect(edit->dialog(), &ui::LookupDialog::userButtonClicked, this, [buttons](const QString &caption) {
        for (const auto &[c, click] : buttons)
            if (c == caption) click();
    });
    edit->onEnter = [this] { return enter(); };
    edit->onTyped = [this](QString &code) { return findTyped(code); };
    edit->onCloseUp = [this](bool picked) {
        if (picked && m_decl.picked) m_decl.picked();
    };
}

// Copies whenever the lookup's field of the record changes (while the lookup lives).
std::function<void(db::Dataset &, const QString &)> Lookup::copier() {
    return [self = QPointer<Lookup>(this)](db::Dataset &record, const QString &field) {
        if (self && field.compare(self->m_decl.field, Qt::CaseInsensitive) == 0) self->copy(record);
    };
}

ui::DBLookupEdit *Lookup::headerEdit(QWidget *parent) {
    auto *edit = new ui::DBLookupEdit(parent);
    wire(edit);
    if (m_header) {
        edit->setDataSource(m_header, m_decl.field);
        if (!m_decl.copies.empty())
            m_header->fieldChanged.add(copier());
    }
    return edit;
}

ui::DBGrid::EditorFactory Lookup::cellEditor(db::Dataset *lines) {
    // The copier is added here, once for each call, and not inside the factory, where every editor
    // created would add another one and repeat the copying.
    if (lines && !m_decl.copies.empty())
        lines->fieldChanged.add(copier());
    QPointer<Lookup> self(this);
    return [self](QWidget *parent) -> QWidget * {
        auto *edit = new ui::DBLookupEdit(parent);
        if (self) self->wire(edit);
        return edit;
    };
}

// The order is canOpen, then the read, then the enter hook. A veto or a failed read returns before
// the hook runs; with ByHook nothing is read before it.
bool Lookup::enter() {
    if (m_decl.canOpen && !m_decl.canOpen()) return false;
    bool open = true;
    switch (m_decl.open) {
    case LookupOpen::IfClosed: open = m_list->isOpen() || reopenQuery(*m_list, messageParent()); break;
    case LookupOpen::Always: open = reopenInScope(); break;
    case LookupOpen::ByHook: break;
    }
    if (!open) return false;
    if (m_decl.enter) m_decl.enter();
    return true;
}

void Lookup::refresh() {
    reopenQuery(*m_list, messageParent());
}

bool Lookup::reopenInScope() {
    m_list->close();
    m_list->setSql(scoped());
    return reopenQuery(*m_list, messageParent());
}

// Cancelling the input leaves the list as it was. The column tests are joined with "or" inside
// parentheses, so that the scope's "and" applies to all of them together. The keyword travels as a
// parameter and is not pasted into the statement.
void Lookup::filter() {
    QString keyword;
    if (!ui::Dialogs::inputBox("Filter", "Keyword : ", keyword, messageParent())) return;
    QStringList tests;
    for (const QString &c : m_decl.keywordColumns)
        tests << c + " like '%' || :pkeyword || '%'";
    m_list->close();
    m_list->setSql(scoped("(" + tests.join(" or ") + ")"));
    m_list->setParam("pkeyword", keyword, db::ParamType::Text);
    reopenQuery(*m_list, messageParent());
}

void Lookup::copy(db::Dataset &record) {
    const QString code = record.text(m_decl.field);
    // An emptied code names no row (as a prefix it would name the first): what it copied goes too.
    if (code.isEmpty()) {
        for (const auto &[to, from] : m_decl.copies)
            record.setValue(to, QVariant());
        return;
    }
    // A closed list is read in its scope first. An open one is searched as it stands, so a keyword
    // filter still in force limits what can be found.
    if (!m_list->isOpen() && !reopenInScope()) return;
    bool found = false;
    try {
        // Without exactCode, pickCode may also rewrite the record: "A0" becomes "A01" when that is
        // the first row it begins. When nothing is found, the values copied earlier stay in the
        // record.
        found = m_decl.exactCode ? m_list->locate(m_decl.searched, code)
                                 : pickCode(record, m_decl.field, *m_list, m_decl.searched);
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), messageParent());
        return;
    }
    if (!found) {
        if (!m_decl.notFound.isEmpty()) ui::Dialogs::info(m_decl.notFound, messageParent());
        return;
    }
    for (const auto &[to, from] : m_decl.copies)
        record.setValue(to, m_list->value(from));
}

// Goes through enter(), so the veto, the read mode and the form's hook apply to typing as they do
// to opening the dialog. The typed code is changed only on success.
bool Lookup::findTyped(QString &code) {
    if (!enter()) return false;
    bool found = false;
    try {
        // The whole code is tried before the prefix, so "A1" finds its own row even if "A10"
        // stands earlier in the list. The search uses the result field, the one written into the
        // record.
        found = m_list->locate(m_decl.result, code) ||
                (!m_decl.exactCode && m_list->locatePrefix(m_decl.result, code));
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), messageParent());
        return false;
    }
    if (!found) {
        ui::Dialogs::info(m_decl.notFound.isEmpty() ? QStringLiteral("Data tidak ditemukan !") : m_decl.notFound,
                          messageParent());
        return false;
    }
    code = m_list->text(m_decl.result);
    return true;
}

bool reopenQuery(db::Query &query, QWidget *parent) {
    try {
        query.close();
        query.open();
        return true;
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), parent);
        return false;
    }
}

bool pickCode(db::Dataset &record, const QString &field, db::Query &list, const QString &listField) {
    const QString column = listField.isEmpty() ? field : listField;
    const QString typed = record.text(field);
    if (typed.isEmpty() || !list.isOpen() || !list.locatePrefix(column, typed)) return false;
    // Written only when it differs. The write can report the field as changed and lead back here
    // through copy(); by then the code equals the row's, so the chain ends.
    if (list.text(column) != typed) record.setValue(field, list.value(column));
    return true;
}

void pickNamed(db::Dataset &header, const QString &codeField, const QString &nameField, db::Query &list,
               const QString &listCode, const QString &listName, QWidget *parent) {
    if (header.text(codeField).isEmpty()) return;
    // reopenQuery has already shown the error, so no second message follows.
    if (!list.isOpen() && !reopenQuery(list, parent)) return;
    if (pickCode(header, codeField, list, listCode))
        header.setValue(nameField, list.value(listName));
    else
        ui::Dialogs::info("Data tidak ditemukan !", parent);
}

} // namespace kalvora::app
