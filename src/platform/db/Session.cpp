#include "platform/db/Session.h"

#include "platform/db/Decimal.h"
#include "platform/db/QueryPrivate.h"

#include <QDateTime>
#include <QRegularExpression>
#include <libpq-fe.h>
#include <vector>

namespace kalvora::db {

ServerAddress ServerAddress::parse(const QString &text) {
    // The host may itself hold no colon (a name, an address or a socket folder), so split from the right.
    ServerAddress a;
    int last = text.lastIndexOf(':');
    if (last < 0) return a;
    int mid = text.lastIndexOf(':', last - 1);
    if (mid < 0) return a;
    a.host = text.left(mid).trimmed();
    a.port = text.mid(mid + 1, last - mid - 1).trimmed();
    a.database = text.mid(last + 1).trimmed();
    return a;
}

Session::Session(QObject *parent) : QObject(parent) {}

Session::~Session() {
    if (m_conn) PQfinish(m_conn);
}

bool Session::isPlainIdentifier(const QString &name) {
    static const QRegularExpression re("^[A-Za-z_][A-Za-z0-9_]{0,62}$");
    return re.match(name).hasMatch();
}

void Session::setSchema(const QString &schema) { m_schema = schema; }

void Session::connect() {
    disconnect();
    if (!m_schema.isEmpty() && !isPlainIdentifier(m_schema))
        throw DbError(DbError::Kind::ConnectionLost, tr("Nama divisi tidak sah: %1").arg(m_schema));
    ServerAddress addr = ServerAddress::parse(server);
    if (!addr.isValid())
        throw DbError(DbError::Kind::ConnectionLost,
                      tr("Alamat server harus berbentuk host:port:database, bukan \"%1\"").arg(server));
    QByteArray host = addr.host.toUtf8(), port = addr.port.toUtf8(), db = addr.database.toUtf8(),
               user = userName.toUtf8(), pw = password.toUtf8();
    const char *keys[] = {"host", "port", "dbname", "user", "password", "application_name",
                          "connect_timeout", "client_encoding", nullptr};
    const char *vals[] = {host.constData(), port.constData(), db.constData(), user.constData(),
                          pw.isEmpty() ? nullptr : pw.constData(), "kalvora", "10", "UTF8", nullptr};
    m_conn = PQconnectdbParams(keys, vals, 0);
    if (PQstatus(m_conn) != CONNECTION_OK) {
        QString msg = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
        PQfinish(m_conn);
        m_conn = nullptr;
        throw DbError(DbError::Kind::ConnectionLost, msg);
    }
    // Server notices ("already exists, skipping") are no concern of the user's; errors come as results.
    PQsetNoticeProcessor(m_conn, [](void *, const char *) {}, nullptr);
    try {
        exec("set datestyle to iso");
        if (!m_schema.isEmpty()) exec(QStringLiteral("set search_path to %1, public").arg(m_schema));
    } catch (...) {
        disconnect();
        throw;
    }
    ++m_serial;
    emit afterConnect();
}

void Session::disconnect() {
    if (!m_conn) return;
    PQfinish(m_conn);
    m_conn = nullptr;
    emit afterDisconnect();
}

bool Session::isConnected() const { return m_conn && PQstatus(m_conn) == CONNECTION_OK; }

QString Session::currentUser() { return exec("select upper(session_user)").text(0, 0); }

Result Session::check(pg_result *res, const QString &sql) {
    Result r(res);
    ExecStatusType st = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_EMPTY_QUERY) return r;
    DbError e = DbError::fromResult(res, m_conn ? QString::fromUtf8(PQerrorMessage(m_conn)) : QString());
    if (m_conn && PQstatus(m_conn) != CONNECTION_OK) {
        bool commit = sql.trimmed().startsWith("commit", Qt::CaseInsensitive);
        e = DbError(commit ? DbError::Kind::CommitUnknown : DbError::Kind::ConnectionLost,
                    commit ? tr("Koneksi putus saat COMMIT: tidak diketahui apakah data tersimpan. "
                                "Periksa data setelah koneksi pulih.")
                           : e.message(),
                    e.sqlState());
    }
    throw e;
}

Result Session::exec(const QString &sql, const QVariantList &params) {
    // Untyped call: text goes as "unknown" so that the server infers the type from the statement.
    std::vector<BoundValue> values;
    values.reserve(params.size());
    for (const QVariant &v : params) {
        bool typed = v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime ||
                     v.metaType() == QMetaType::fromType<Decimal>();
        ParamType t = typed ? ParamType::Auto : ParamType::Unknown;
        values.push_back(bindValue(v, t));
    }
    return run(sql, values);
}

Result Session::execTyped(const QString &sql, const QList<Param> &params) {
    std::vector<BoundValue> values;
    values.reserve(params.size());
    for (const Param &p : params) values.push_back(bindValue(p.value, p.type));
    return run(sql, values);
}

Result Session::run(const QString &sql, const std::vector<BoundValue> &values) {
    if (!m_conn) throw DbError(DbError::Kind::ConnectionLost, tr("Tidak terhubung ke database."));
    std::vector<const char *> ptrs(values.size());
    std::vector<Oid> types(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        types[i] = values[i].oid;
        ptrs[i] = values[i].isNull ? nullptr : values[i].text.constData();
    }
    QByteArray text = sql.toUtf8();
    return check(PQexecParams(m_conn, text.constData(), int(values.size()), types.data(), ptrs.data(),
                              nullptr, nullptr, 0),
                 sql);
}

Description Session::describe(const QString &sql, const QList<Param> &params) {
    if (!m_conn) throw DbError(DbError::Kind::ConnectionLost, tr("Tidak terhubung ke database."));
    QStringList names;
    const QString text = convertNamedParams(sql, names);
    std::vector<Oid> types(size_t(names.size()), 0);
    for (int i = 0; i < names.size(); ++i)
        for (const Param &p : params)
            if (p.name.compare(names[i], Qt::CaseInsensitive) == 0) types[size_t(i)] = bindValue(p.value, p.type).oid;
    const QByteArray bytes = text.toUtf8();
    // The unnamed statement: each describe replaces the last, nothing is left behind on the server.
    check(PQprepare(m_conn, "", bytes.constData(), int(types.size()), types.data()), sql);
    Result r = check(PQdescribePrepared(m_conn, ""), sql);
    Description d;
    pg_result *res = r.handle();
    d.paramCount = PQnparams(res);
    for (int i = 0; i < PQnfields(res); ++i) {
        d.columns << QString::fromUtf8(PQfname(res, i));
        d.types << PQftype(res, i);
    }
    return d;
}

void Session::begin() { exec("begin"); }
void Session::commit() { exec("commit"); }

void Session::rollback() {
    // A rollback on a broken connection has nothing left to undo.
    if (isConnected()) exec("rollback");
}

bool Session::inTransaction() const {
    return m_conn && PQtransactionStatus(m_conn) != PQTRANS_IDLE && PQtransactionStatus(m_conn) != PQTRANS_UNKNOWN;
}

void Session::execScript(const QString &sql) {
    if (!m_conn) throw DbError(DbError::Kind::ConnectionLost, tr("Tidak terhubung ke database."));
    QByteArray text = sql.toUtf8();
    check(PQexec(m_conn, text.constData()), sql);
}

} // namespace kalvora::db
