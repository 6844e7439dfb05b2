#pragma once

#include "platform/db/Dataset.h"

#include <QObject>
#include <QPointer>
#include <functional>

namespace kalvora::ui {

// Binds one control to one field of a query's current row: tells the control when to show the
// value again, and writes through the dataset so that its events and checks run. Refusals are
// shown once (server errors) or were shown by the handler that refused (silent abort); either
// way the control shows the stored value again.
class FieldLink : public QObject {
    Q_OBJECT
public:
    FieldLink(QObject *owner, std::function<void()> refresh);

    void bind(db::Query *query, const QString &field);
    db::Query *query() const { return m_query; }
    db::Dataset *dataset() const { return qobject_cast<db::Dataset *>(m_query.data()); }
    QString field() const { return m_field; }

    bool hasRow() const;
    QVariant value() const;
    QString text() const;
    QString displayText() const;
    const db::Field *fieldDef() const;
    // Whether typing may change the field (a dataset, not locked, a writable data field).
    bool canModify() const;
    // A control the form shows read-only stays so on every row and in every state of the dataset.
    void setReadOnly(bool readOnly);
    // Whether the control takes typing: the field can be changed and the form did not fix it read-only.
    bool editable() const { return !m_readOnly && canModify(); }
    bool isReadOnly() const { return m_readOnly; }
    // A control the form disables (by a right, a state, a posted flag) stays disabled on every row
    // and in every state of the dataset, until the form enables it again.
    void setFormEnabled(bool enabled) { m_formEnabled = enabled; }
    bool isFormEnabled() const { return m_formEnabled; }
    // Whether a control that is disabled, rather than read-only, while its field cannot be changed
    // takes input: the form left it enabled and not read-only, and, when bound, the field can be
    // changed.
    bool enabled() const { return m_formEnabled && !m_readOnly && (!m_query || canModify()); }

    // Starts an edit of the current row; false when refused.
    bool startEdit();
    // Writes the value; false when refused (the control is refreshed then).
    bool write(const QVariant &value);

private:
    void changed();

    QPointer<db::Query> m_query;
    QString m_field;
    std::function<void()> m_refresh;
    bool m_writing = false;
    bool m_readOnly = false;
    bool m_formEnabled = true;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace kalvora::ui
