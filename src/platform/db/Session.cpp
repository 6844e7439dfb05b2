#include "platform/db/Session.h"

#include "platform/db/Decimal.h"
#include "platform/db/QueryPrivate.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <cctype>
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

// Statements a session runs again and again (a form's save and its read-back, an approval's
// number) are prepared on the server the second time they come, so that the server parses and
// plans them once per connection rather than at every save. Only data statements are kept, and
// only so many: a full set is dropped at the next statement outside a failed transaction.
struct Session::Statements {
    static constexpr int Capacity = 256;
    int serial = -1;  // the connection they were prepared on
    int named = 0;
    QHash<QByteArray, QByteArray> names;  // text and parameter types -> the server's name
    QSet<QByteArray> seen;                // ran once, unprepared
};

namespace {

QByteArray statementKey(const QByteArray &text, const std::vector<unsigned> &types) {
    QByteArray key = text;
    key.append('\0');
    key.append(reinterpret_cast<const char *>(types.data()), qsizetype(types.size() * sizeof(unsigned)));
    return key;
}

bool isDataStatement(const QByteArray &text) {
    qsizetype i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    qsizetype end = i;
    while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
    const QByteArray word = text.mid(i, end - i).toLower();
    return word == "select" || word == "insert" || word == "update" || word == "delete" || word == "with";
}

// A table changed under a prepared "select *" since it was prepared.
bool planOutdated(pg_result *res) {
    const char *state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    return state && qstrcmp(state, "0A000") == 0;
}

} // namespace

Session::Session(QObject *parent) : QObject(parent), m_statements(std::make_unique<Statements>()) {}

Session::~Session() {
    if (m_conn) PQfinish(m_conn);
}

bool Session::isPlainIdentifier(const QString &name) {
    static const QRegularExpression re("^[A-Za-z_][A-Za-z0-9_]{0,62}$");
    return re.match(name).hasMatch();
}

void Session::setSchema(const QString &schema) { m_schema = schema; }

namespace {

// libpq's own words for a refused certificate, mapped to what an operator can act on.
QString connectFailure(const QString &raw, const QString &host) {
    QString text;
    if (raw.contains("does not match host name"))
        text = QObject::tr("Sertifikat server tidak cocok dengan nama server \"%1\": pakai nama yang tertulis di "
                           "sertifikat, atau hubungi administrator.")
                   .arg(host);
    else if (raw.contains("certificate verify failed") || raw.contains("root certificate file"))
        text = QObject::tr("Sertifikat server tidak dikenal oleh berkas CA di pengaturan: periksa berkas CA, atau "
                           "hubungi administrator.");
    else if (raw.contains("does not support SSL"))
        text = QObject::tr("Server tidak menawarkan koneksi terenkripsi (TLS): hubungi administrator.");
    else
        return raw;
    return text + "\n\n" + QObject::tr("Rincian: %1").arg(raw);
}

bool isSocketFolder(const QString &host) { return host.startsWith('/'); }

// Logins are made as unquoted names, which the server folds to lower case; "KLV" or "SYSTEM" typed
// in the connect dialog (or a division's owner named after the division) means that role.
QString loginName(const QString &user) { return Session::isPlainIdentifier(user) ? user.toLower() : user; }

} // namespace

QString Session::lostText() {
    return tr("Koneksi ke database terputus, data yang belum disimpan tetap ada: ulangi perintah untuk "
              "menyambung kembali.");
}

pg_conn *Session::open() {
    if (!m_schema.isEmpty() && !isPlainIdentifier(m_schema))
        throw DbError(DbError::Kind::ConnectionLost, tr("Nama divisi tidak sah: %1").arg(m_schema));
    ServerAddress addr = ServerAddress::parse(server);
    if (!addr.isValid())
        throw DbError(DbError::Kind::ConnectionLost,
                      tr("Alamat server harus berbentuk host:port:database, bukan \"%1\"").arg(server));
    std::vector<std::pair<const char *, QByteArray>> params{
        {"host", addr.host.toUtf8()},       {"port", addr.port.toUtf8()},         {"dbname", addr.database.toUtf8()},
        {"user", loginName(userName).toUtf8()},        {"application_name", "kalvora"},      {"connect_timeout", "10"},
        {"client_encoding", "UTF8"}};
    if (!password.isEmpty()) params.push_back({"password", password.toUtf8()});
    if (!passFile.isEmpty()) params.push_back({"passfile", QFile::encodeName(passFile)});
    if (!isSocketFolder(addr.host)) {
        // Over a network the connection is encrypted; the standard environment, when set, decides.
        const bool envMode = qEnvironmentVariableIsSet("PGSSLMODE"), envCa = qEnvironmentVariableIsSet("PGSSLROOTCERT");
        if (!envCa && !sslRootCert.isEmpty()) params.push_back({"sslrootcert", QFile::encodeName(sslRootCert)});
        if (!envMode) params.push_back({"sslmode", envCa || !sslRootCert.isEmpty() ? "verify-full" : "require"});
        // A dead peer is noticed by the keep-alive within minutes, not after the kernel's two hours.
        params.push_back({"keepalives", "1"});
        params.push_back({"keepalives_idle", "60"});
        params.push_back({"keepalives_interval", "10"});
        params.push_back({"keepalives_count", "3"});
    }
    std::vector<const char *> keys, vals;
    for (const auto &[k, v] : params) {
        keys.push_back(k);
        vals.push_back(v.constData());
    }
    keys.push_back(nullptr);
    vals.push_back(nullptr);
    pg_conn *conn = PQconnectdbParams(keys.data(), vals.data(), 0);
    if (PQstatus(conn) != CONNECTION_OK) {
        QString msg = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        PQfinish(conn);
        throw DbError(DbError::Kind::ConnectionLost, connectFailure(msg, addr.host), {}, msg);
    }
    // Server notices ("already exists, skipping") are no concern of the user's; errors come as results.
    PQsetNoticeProcessor(conn, [](void *, const char *) {}, nullptr);
    QString setup = "set datestyle to iso";
    if (!m_schema.isEmpty()) setup += QStringLiteral("; set search_path to %1, public").arg(m_schema);
    PGresult *res = PQexec(conn, setup.toUtf8().constData());
    const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
    DbError e = ok ? DbError(DbError::Kind::Other, {}) : DbError::fromResult(res, PQerrorMessage(conn));
    PQclear(res);
    if (!ok) {
        PQfinish(conn);
        throw e;
    }
    return conn;
}

void Session::connect() {
    disconnect();
    m_conn = open();
    ++m_serial;
    syncTransaction();
    emit afterConnect();
}

void Session::ensureLive() {
    if (!m_conn) throw DbError(DbError::Kind::ConnectionLost, tr("Tidak terhubung ke database."));
    settle();
    if (PQstatus(m_conn) == CONNECTION_OK) return;
    // The statement that met the break reported it (and the transaction it cut off); this one
    // is the user's next action, so the stored login makes the connection again.
    pg_conn *fresh;
    try {
        fresh = open();
    } catch (const DbError &e) {
        throw DbError(DbError::Kind::ConnectionLost, lostText() + "\n\n" + tr("Rincian: %1").arg(e.detail().isEmpty() ? e.message() : e.detail()),
                      e.sqlState(), e.detail());
    }
    m_ahead.reset();
    PQfinish(m_conn);
    m_conn = fresh;
    ++m_serial;
    syncTransaction();
    emit reconnected();
}

void Session::disconnect() {
    if (!m_conn) return;
    m_ahead.reset();
    PQfinish(m_conn);
    m_conn = nullptr;
    syncTransaction();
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
        const QString raw = m_conn ? QString::fromUtf8(PQerrorMessage(m_conn)).trimmed() : e.message();
        e = DbError(commit ? DbError::Kind::CommitUnknown : DbError::Kind::ConnectionLost,
                    (commit ? tr("Koneksi putus saat COMMIT: tidak diketahui apakah data tersimpan. "
                                 "Periksa data setelah koneksi pulih.")
                            : lostText()) +
                        "\n\n" + tr("Rincian: %1").arg(raw),
                    e.sqlState(), raw);
    }
    throw e;
}

std::vector<BoundValue> Session::untyped(const QVariantList &params) {
    // Text goes as "unknown" so that the server infers the type from the statement.
    std::vector<BoundValue> values;
    values.reserve(params.size());
    for (const QVariant &v : params) {
        bool typed = v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime ||
                     v.metaType() == QMetaType::fromType<Decimal>();
        ParamType t = typed ? ParamType::Auto : ParamType::Unknown;
        values.push_back(bindValue(v, t));
    }
    return values;
}

Result Session::exec(const QString &sql, const QVariantList &params) {
    endListRead("commit", true);
    return run(sql, untyped(params));
}

Result Session::execTyped(const QString &sql, const QList<Param> &params) {
    endListRead("commit", true);
    return runTyped(sql, params);
}

Result Session::runTyped(const QString &sql, const QList<Param> &params) {
    std::vector<BoundValue> values;
    values.reserve(params.size());
    for (const Param &p : params) values.push_back(bindValue(p.value, p.type));
    return run(sql, values);
}

Result Session::run(const QString &sql, const std::vector<BoundValue> &values) {
    ensureLive();
    std::vector<const char *> ptrs(values.size());
    std::vector<Oid> types(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        types[i] = values[i].oid;
        ptrs[i] = values[i].isNull ? nullptr : values[i].text.constData();
    }
    QByteArray text = sql.toUtf8();
    syncTransaction();
    const QByteArray name = prepared(text, types);
    auto unprepared = [&] {
        return PQexecParams(m_conn, text.constData(), int(values.size()), types.data(), ptrs.data(), nullptr, nullptr, 0);
    };
    pg_result *res = name.isEmpty() ? unprepared()
                                    : PQexecPrepared(m_conn, name.constData(), int(values.size()), ptrs.data(), nullptr, nullptr, 0);
    if (!name.isEmpty() && planOutdated(res)) {
        forgetPrepared(text, types);
        // Outside a transaction nothing was done: the statement runs again as it now reads.
        if (PQtransactionStatus(m_conn) == PQTRANS_IDLE) {
            PQclear(res);
            res = unprepared();
        }
    }
    syncTransaction();
    return check(res, sql);
}

QByteArray Session::prepared(const QByteArray &text, const std::vector<unsigned> &types) {
    Statements &s = *m_statements;
    if (s.serial != m_serial) {
        s = Statements();
        s.serial = m_serial;
    }
    if (!isDataStatement(text)) return {};
    const QByteArray key = statementKey(text, types);
    if (const auto it = s.names.constFind(key); it != s.names.constEnd()) return *it;
    if (!s.seen.contains(key)) {
        if (s.seen.size() >= 4 * Statements::Capacity) s.seen.clear();
        s.seen.insert(key);
        return {};
    }
    if (s.names.size() >= Statements::Capacity) {
        if (PQtransactionStatus(m_conn) == PQTRANS_INERROR) return {};
        PQclear(PQexec(m_conn, "deallocate all"));
        s.names.clear();
    }
    const QByteArray name = "kalvora_" + QByteArray::number(++s.named);
    // A statement the server refuses is refused here as it would have been when run.
    check(PQprepare(m_conn, name.constData(), text.constData(), int(types.size()), types.data()), QString::fromUtf8(text));
    s.seen.remove(key);
    s.names.insert(key, name);
    return name;
}

void Session::forgetPrepared(const QByteArray &text, const std::vector<unsigned> &types) {
    m_statements->names.remove(statementKey(text, types));
}

Description Session::describe(const QString &sql, const QList<Param> &params) {
    if (!m_conn) throw DbError(DbError::Kind::ConnectionLost, tr("Tidak terhubung ke database."));
    settle();
    endListRead("commit", true);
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

std::vector<pg_result *> Session::pipeline(const std::vector<Piece> &pieces) {
    std::vector<pg_result *> answers(pieces.size(), nullptr);
    bool sent = PQenterPipelineMode(m_conn);
    for (const Piece &p : pieces) {
        if (!sent) break;
        std::vector<const char *> ptrs(p.values.size());
        std::vector<Oid> types(p.values.size());
        for (size_t i = 0; i < p.values.size(); ++i) {
            types[i] = p.values[i].oid;
            ptrs[i] = p.values[i].isNull ? nullptr : p.values[i].text.constData();
        }
        sent = p.name.isEmpty() ? PQsendQueryParams(m_conn, p.text.constData(), int(ptrs.size()), types.data(),
                                                    ptrs.data(), nullptr, nullptr, 0)
                                : PQsendQueryPrepared(m_conn, p.name.constData(), int(ptrs.size()), ptrs.data(), nullptr,
                                                      nullptr, 0);
    }
    if (sent && PQpipelineSync(m_conn)) {
        for (pg_result *&answer : answers) {
            answer = PQgetResult(m_conn);
            // Each statement's answer ends with a null; a broken connection ends them all.
            for (pg_result *more = answer ? PQgetResult(m_conn) : nullptr; more; more = PQgetResult(m_conn)) PQclear(more);
        }
        for (pg_result *sync = PQgetResult(m_conn); sync; sync = PQgetResult(m_conn)) {
            const bool done = PQresultStatus(sync) == PGRES_PIPELINE_SYNC;
            PQclear(sync);
            if (done) break;
        }
    }
    PQexitPipelineMode(m_conn);
    syncTransaction();
    return answers;
}

Result Session::execAndCommit(const QString &sql, const QVariantList &params) {
    endListRead("commit", true);
    ensureLive();
    Piece statement{sql.toUtf8(), {}, untyped(params)};
    std::vector<unsigned> types;
    for (const BoundValue &v : statement.values) types.push_back(v.oid);
    syncTransaction();
    statement.name = prepared(statement.text, types);
    const QByteArray text = statement.text, name = statement.name;
    // Statement, commit and sync go out together; the answers come back in that order.
    const std::vector<pg_result *> answers = pipeline({std::move(statement), {"commit"}});
    // A break after both were sent leaves the commit's outcome unknown, whichever answer it cut off.
    const QString commitText = QStringLiteral("commit");
    if (!name.isEmpty() && planOutdated(answers[0])) forgetPrepared(text, types);
    Result r;
    try {
        r = check(answers[0], isConnected() ? sql : commitText);  // owns the answer from here
    } catch (const DbError &) {
        PQclear(answers[1]);
        throw;
    }
    check(answers[1], commitText);
    return r;
}

void Session::rollback() {
    // A rollback on a broken connection has nothing left to undo.
    if (isConnected()) exec("rollback");
}

bool Session::inTransaction() const {
    return m_conn && !m_listTx && PQtransactionStatus(m_conn) != PQTRANS_IDLE &&
           PQtransactionStatus(m_conn) != PQTRANS_UNKNOWN;
}

void Session::execScript(const QString &sql) {
    endListRead("commit", true);
    ensureLive();
    QByteArray text = sql.toUtf8();
    syncTransaction();
    pg_result *res = PQexec(m_conn, text.constData());
    syncTransaction();
    check(res, sql);
}

void Session::syncTransaction() {
    const PGTransactionStatusType st = m_conn ? PQtransactionStatus(m_conn) : PQTRANS_UNKNOWN;
    const bool inTx = st != PQTRANS_IDLE && st != PQTRANS_UNKNOWN;
    if (m_wasInTx && !inTx) {
        ++m_generation;
        m_listTx = false;
        m_listCursors = 0;
    }
    m_wasInTx = inTx;
}

void Session::endListRead(const char *how, bool reportLost) {
    settle();
    syncTransaction();
    if (!m_listTx) return;
    // Nothing was written in it; its cursors are declared again when their lists read on.
    pg_result *res = isConnected() ? PQexec(m_conn, how) : nullptr;
    m_listTx = false;
    syncTransaction();
    // The break is met here, not by the statement that follows: it is reported as that one's.
    if (reportLost && res && !isConnected()) {
        check(res, QString());
        return;
    }
    PQclear(res);
}

Result Session::execList(const QString &sql, const QList<Param> &params, bool begin) {
    ensureLive();
    syncTransaction();
    if (begin && !m_listTx && !inTransaction()) {
        run("begin isolation level read committed read only", {});
        m_listTx = true;
    }
    try {
        return runTyped(sql, params);
    } catch (const DbError &) {
        endListRead("rollback");
        throw;
    }
}

Result Session::execListThen(const QString &sql, const QList<Param> &params, bool begin, const QString &then) {
    ensureLive();
    syncTransaction();
    std::vector<Piece> pieces;
    const bool begins = begin && !m_listTx && !inTransaction();
    if (begins) pieces.push_back({"begin isolation level read committed read only"});
    Piece statement{sql.toUtf8()};
    for (const Param &p : params) statement.values.push_back(bindValue(p.value, p.type));
    pieces.push_back(std::move(statement));
    pieces.push_back({then.toUtf8()});
    std::vector<pg_result *> answers = pipeline(pieces);
    if (begins && PQtransactionStatus(m_conn) != PQTRANS_IDLE) m_listTx = true;
    const size_t first = begins ? 1 : 0;
    try {
        if (begins) check(std::exchange(answers[0], nullptr), QString::fromUtf8(pieces[0].text));
        check(std::exchange(answers[first], nullptr), sql);
        return check(std::exchange(answers[first + 1], nullptr), then);
    } catch (const DbError &) {
        for (pg_result *answer : answers) PQclear(answer);
        endListRead("rollback");
        throw;
    }
}

void Session::closeListCursor(const QString &name, bool counted) {
    syncTransaction();
    if (counted && m_listTx && m_listCursors == 1) {
        endListRead();
        return;
    }
    try {
        execList("close " + name);
    } catch (const DbError &) {
        // An aborted transaction refuses the close; the cursor ends with the transaction anyway.
    }
    if (counted) cursorClosed();
}

bool Session::fetchAhead(const QString &cursor, int count) {
    settle();
    if (m_ahead || !m_listTx || !isConnected() || PQtransactionStatus(m_conn) != PQTRANS_INTRANS) return false;
    const QByteArray sql = QStringLiteral("fetch forward %1 from %2").arg(count).arg(cursor).toUtf8();
    if (!PQsendQueryParams(m_conn, sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0)) return false;
    m_ahead = Ahead{cursor};
    return true;
}

Result Session::fetchWithAhead(const QString &cursor, int count, int ahead, bool *asked) {
    settle();
    syncTransaction();
    *asked = false;
    const QString fetch = QStringLiteral("fetch forward %1 from %2").arg(count).arg(cursor);
    if (m_ahead || !m_listTx || !isConnected() || PQtransactionStatus(m_conn) != PQTRANS_INTRANS)
        return execList(fetch);
    const QByteArray both = (fetch + QStringLiteral("; fetch forward %1 from %2").arg(ahead).arg(cursor)).toUtf8();
    if (!PQsendQuery(m_conn, both.constData())) return execList(fetch);
    pg_result *first = PQgetResult(m_conn);
    if (first && PQresultStatus(first) == PGRES_TUPLES_OK) {
        m_ahead = Ahead{cursor};
        *asked = true;
        return Result(first);
    }
    // A failed first fetch ends the message: the second did not run.
    for (pg_result *more = PQgetResult(m_conn); more; more = PQgetResult(m_conn)) PQclear(more);
    syncTransaction();
    try {
        return check(first, fetch);
    } catch (const DbError &) {
        endListRead("rollback");
        throw;
    }
}

void Session::settle() {
    if (!m_ahead || !m_ahead->waiting) return;
    pg_result *answer = PQgetResult(m_conn);
    for (pg_result *more = answer ? PQgetResult(m_conn) : nullptr; more; more = PQgetResult(m_conn)) PQclear(more);
    m_ahead->waiting = false;
    if (answer && PQresultStatus(answer) == PGRES_TUPLES_OK) {
        m_ahead->rows = Result(answer);
    } else {
        PQclear(answer);
        m_ahead.reset();
        // Failed in the lists' transaction: it ends, and the list finds the failure again when it
        // reads on.
        endListRead("rollback");
    }
    syncTransaction();
}

std::optional<Result> Session::takeAhead(const QString &cursor) {
    if (!m_ahead || m_ahead->cursor != cursor) return std::nullopt;
    settle();
    if (!m_ahead) return std::nullopt;
    std::optional<Result> rows = std::move(m_ahead->rows);
    m_ahead.reset();
    return rows;
}

void Session::dropAhead(const QString &cursor) {
    if (!m_ahead || m_ahead->cursor != cursor) return;
    settle();
    m_ahead.reset();
}

void Session::cursorOpened() {
    if (m_listTx) ++m_listCursors;
}

void Session::cursorClosed() {
    syncTransaction();
    if (m_listTx && m_listCursors > 0 && --m_listCursors == 0) endListRead();
}

int Session::cursorGeneration() {
    syncTransaction();
    return m_generation;
}

} // namespace kalvora::db
