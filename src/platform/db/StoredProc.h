// API stable
#pragma once

#include "platform/db/Decimal.h"
#include "platform/db/Param.h"
#include "platform/db/Session.h"

namespace kalvora::db {

// A stored procedure called with ordered, typed inputs: CALL name($1, ...). Trailing optional
// inputs that were never set are left out, so the server's default applies. The name must be a
// plain or schema-qualified identifier.
class StoredProc {
public:
    explicit StoredProc(Session *session = nullptr, QString name = {});

    void setName(const QString &name);
    QString name() const { return m_name; }
    void setSession(Session *session) { m_session = session; }

    // Declares the next input.
    void addParam(const QString &name, ParamType type, bool optional = false);
    void setParam(const QString &name, const QVariant &value);
    void clearValues();
    // Runs the call; throws DbError. The result holds INOUT values, if any.
    Result execute();

    // One-row function calls: "select fn($1, ...) as <alias>" and the first value as text.
    static QString callFunction(Session &session, const QString &function, const QList<Param> &args);
    // nextval of a sequence, bound by name.
    static qlonglong nextValue(Session &session, const QString &sequence);

private:
    struct Input {
        Param param;
        bool optional = false;
        bool set = false;
    };
    Session *m_session;
    QString m_name;
    QList<Input> m_inputs;
};

// A plain or schema-qualified name of plain identifiers ("klv.proc_x").
bool isQualifiedName(const QString &name);

} // namespace kalvora::db
