/*
 * Keeps a control in step with one field of a query's current row. Query signals arrive in
 * changed(), which calls the refresh callback, and the control's input goes back through
 * startEdit() and write(). m_writing ties the two directions together: while it is set, signals
 * caused by the link's own call do not refresh the control.
 */
#include "platform/ui/FieldLink.h"

#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

namespace kalvora::ui {

FieldLink::FieldLink(QObject *owner, std::function<void()> refresh)
    : QObject(owner), m_refresh(std::move(refresh)) {}

// Old connections go first, or binding the same query again would refresh twice per signal. A null
// query unbinds, and the control is still refreshed so that it can show itself empty.
void FieldLink::bind(db::Query *query, const QString &field) {
    for (const auto &c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_query = query;
    m_field = field;
    if (query) {
        m_connections << connect(query, &db::Query::reset, this, &FieldLink::changed)
                      << connect(query, &db::Query::currentRowChanged, this, &FieldLink::changed)
                      << connect(query, &db::Query::stateChanged, this, &FieldLink::changed)
                      << connect(query, &db::Query::rowChanged, this, [this](int row) {
                             if (m_query && row == m_query->currentRow()) changed();
                         });
    }
    changed();
}

void FieldLink::changed() {
    if (!m_writing && m_refresh) m_refresh();
}

// Guards the readers below, which give an empty value when there is no row.
bool FieldLink::hasRow() const {
    return m_query && m_query->isOpen() && m_query->currentRow() >= 0 && m_query->hasField(m_field);
}

QVariant FieldLink::value() const {
    return hasRow() ? m_query->value(m_field) : QVariant();
}

QString FieldLink::text() const {
    return hasRow() ? m_query->text(m_field) : QString();
}

QString FieldLink::displayText() const {
    return hasRow() ? m_query->displayText(m_query->currentRow(), m_query->fieldIndex(m_field)) : QString();
}

// Needs no current row, only a bound query that knows the field.
const db::Field *FieldLink::fieldDef() const {
    if (!m_query) return nullptr;
    const int i = m_query->fieldIndex(m_field);
    return i < 0 ? nullptr : &m_query->field(i);
}

bool FieldLink::canModify() const {
    const db::Dataset *ds = dataset();
    const db::Field *f = fieldDef();
    return ds && hasRow() && !ds->isReadOnly() && f && f->isDataField() && !f->readOnly;
}

void FieldLink::setReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    if (m_query) changed();
}

bool FieldLink::startEdit() {
    db::Dataset *ds = dataset();
    if (!ds || !hasRow()) return false;
    if (ds->isEditing()) return true;
    // The control keeps what the user just typed while the dataset changes state.
    m_writing = true;
    bool ok = false;
    try {
        ok = ds->edit();
    } catch (const db::DbError &e) {
        Dialogs::error(e.message());
    }
    m_writing = false;
    // Refreshed only on refusal; after a successful start it would overwrite what was just typed.
    if (!ok && m_refresh) m_refresh();
    return ok;
}

bool FieldLink::write(const QVariant &value) {
    db::Dataset *ds = dataset();
    bool ok = false;
    if (ds && hasRow()) {
        m_writing = true;
        try {
            ok = ds->setValue(m_field, value);
        } catch (const db::Abort &) {
        } catch (const db::DbError &e) {
            Dialogs::error(e.message());
        }
        m_writing = false;
    }
    // Runs after success too, so the control shows the value as the dataset now holds it, which
    // may differ from what was typed.
    if (m_refresh) m_refresh();
    return ok;
}

} // namespace kalvora::ui
