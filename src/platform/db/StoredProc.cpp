/*
 * Builds SQL calls whose name is spliced into the text while the arguments travel as $n values
 * through Session::execTyped. An instance collects declared inputs, takes their values by name and
 * sends them in declaration order; the static helpers go straight to the session. Each route
 * checks the name before it builds any SQL.
 */
#include "platform/db/StoredProc.h"

#include <QRegularExpression>

namespace kalvora::db {

// Each part is one leading letter or underscore plus up to 62 more characters, the server's usual
// 63. "a.b" passes, "a.b.c" does not.
bool isQualifiedName(const QString &name) {
    static const QRegularExpression re("^[A-Za-z_][A-Za-z0-9_]{0,62}(\\.[A-Za-z_][A-Za-z0-9_]{0,62})?$");
    return re.match(name).hasMatch();
}

namespace {
void requireName(const QString &name) {
    if (!isQualifiedName(name)) throw DbError(DbError::Kind::Other, QObject::tr("Nama tidak sah: \"%1\"").arg(name));
}
} // namespace

StoredProc::StoredProc(Session *session, QString name) : m_session(session), m_name(std::move(name)) {}

void StoredProc::setName(const QString &name) {
    m_name = name;
    m_inputs.clear();
}

void StoredProc::addParam(const QString &name, ParamType type, bool optional) {
    m_inputs << Input{Param{name, {}, type}, optional, false};
}

void StoredProc::setParam(const QString &name, const QVariant &value) {
    for (Input &in : m_inputs)
        if (in.param.name.compare(name, Qt::CaseInsensitive) == 0) {
            in.param.value = value;
            // A null given here also counts as set, so execute sends it instead of leaving the
            // default.
            in.set = true;
            return;
        }
    throw DbError(DbError::Kind::Other, QObject::tr("Parameter %1 tidak ada pada %2.").arg(name, m_name));
}

void StoredProc::clearValues() {
    for (Input &in : m_inputs) {
        in.param.value = QVariant();
        in.set = false;
    }
}

Result StoredProc::execute() {
    requireName(m_name);
    if (!m_session) throw DbError(DbError::Kind::ConnectionLost, QObject::tr("Tidak terhubung ke database."));
    // Optional inputs at the end that nobody set are left to the procedure's defaults.
    qsizetype count = m_inputs.size();
    while (count > 0 && m_inputs[count - 1].optional && !m_inputs[count - 1].set) --count;
    // Arguments are positional: with a, b and c declared, b and c optional and only c set, all
    // three go out and b carries its empty value. With only a set, the text ends in "($1)".
    QList<Param> args;
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i) {
        args << m_inputs[i].param;
        marks << QStringLiteral("$%1").arg(i + 1);
    }
    return m_session->execTyped(QStringLiteral("call %1(%2)").arg(m_name, marks.join(", ")), args);
}

QString StoredProc::callFunction(Session &session, const QString &function, const QList<Param> &args) {
    requireName(function);
    QStringList marks;
    for (qsizetype i = 0; i < args.size(); ++i) marks << QStringLiteral("$%1").arg(i + 1);
    return session.execTyped(QStringLiteral("select %1(%2) as value").arg(function, marks.join(", ")), args).text(0, 0);
}

qlonglong StoredProc::nextValue(Session &session, const QString &sequence) {
    requireName(sequence);
    return session.execTyped("select nextval($1::text::regclass)", {Param{{}, sequence, ParamType::Text}})
        .text(0, 0)
        .toLongLong();
}

} // namespace kalvora::db
