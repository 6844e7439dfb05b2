// What every benchmark shares: its options, the private server and a document list of --rows rows,
// and paired runs printed with their goal.
//
// Fair comparison: both sides do the same work, the raw side the best plain libpq way; the sides
// alternate run by run (raw first on even runs), so that a load change on the machine touches
// both; each run gives one ratio, and the median and range of the ratios are printed beside the
// goal with "met" or "not met".
#pragma once

#include "platform/db/DbError.h"
#include "platform/db/LocalServer.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <libpq-fe.h>
#include <memory>
#include <vector>

namespace kalvora::bench {

struct Options {
    QString root;  // the private server's folder, kept between runs so that rows are generated once
    int rows = 100000;
    int runs = 7;
    QString label;  // "10k", "100k", "1M"
};

// --root DIR, --rows 10k|100k|1M (or a number), --runs N.
inline Options options(int defaultRows = 100000) {
    const QStringList args = QCoreApplication::arguments();
    auto option = [&args](const QString &name, const QString &fallback) {
        const qsizetype i = args.indexOf(name);
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
    };
    Options o;
    o.root = option("--root", QDir::temp().filePath("kalvora-bench"));
    QString rows = option("--rows", QString::number(defaultRows)).trimmed();
    const int scale = rows.endsWith('M', Qt::CaseInsensitive) ? 1000000 : rows.endsWith('k', Qt::CaseInsensitive) ? 1000 : 1;
    if (scale > 1) rows.chop(1);
    o.rows = rows.toInt() * scale;
    o.runs = std::max(1, option("--runs", "7").toInt());
    o.label = o.rows % 1000000 == 0 ? QString::number(o.rows / 1000000) + "M"
              : o.rows % 1000 == 0  ? QString::number(o.rows / 1000) + "k"
                                    : QString::number(o.rows);
    return o;
}

// Runs body on a superuser session of one provisioned database of the private server, in the
// division's schema; a database error ends the bench with its message.
inline int onDivisionDatabase(const Options &o, const QString &database,
                              const std::function<void(db::Session &)> &body) {
    try {
        db::LocalServer server(o.root, true);
        server.start();
        server.provision(database, false);
        auto s = server.connectAs(db::LocalServer::SuperUser, database);
        s->exec("set search_path to klv, public");
        body(*s);
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}

inline double msSince(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

// Document headers: --rows rows, each naming one of 20,000 outlets (the lookup list).
constexpr int Outlets = 20000;
const char *const ListSql =
    "select no_reg_os, kd_form, tgl, no_bukti, id_outlet, nilai, ispost, keterangan from bench_doc "
    "where tgl >= :mulai order by tgl desc, no_reg_os";
const char *const Mulai = "2020-01-01 00:00:00";

// The server, started on the folder, and a session on the database of this size (made once).
struct Bench {
    std::unique_ptr<db::LocalServer> server;
    std::unique_ptr<db::Session> session;
};

inline Bench start(const Options &o) {
    Bench b;
    b.server = std::make_unique<db::LocalServer>(o.root, true);
    b.server->start();
    const QString database = "bench_" + o.label.toLower();
    {
        auto admin = b.server->connectAs(db::LocalServer::SuperUser, "postgres");
        if (admin->exec("select count(*) from pg_database where datname = $1", {database}).text(0, 0) == "0")
            admin->exec("create database " + database);
    }
    b.session = b.server->connectAs(db::LocalServer::SuperUser, database);
    db::Session &s = *b.session;
    if (s.exec("select to_regclass('bench_doc') is not null").text(0, 0) == "t" &&
        s.exec("select count(*) from bench_doc").text(0, 0).toInt() == o.rows)
        return b;
    std::printf("generating %d document headers...\n", o.rows);
    s.execScript(QStringLiteral(R"(
        drop table if exists bench_doc;
        drop table if exists bench_outlet;
        create table bench_outlet (id_outlet varchar(10) primary key, nama_outlet varchar(50));
        insert into bench_outlet select 'OT' || g, 'Outlet nomor ' || g from generate_series(1, %2) g;
        create table bench_doc (no_reg_os bigint primary key, kd_form varchar(10), tgl timestamp(0),
            no_bukti varchar(20), id_outlet varchar(10), nilai numeric(18,2), ispost varchar(1),
            keterangan varchar(100));
        insert into bench_doc
        select g, 'F' || lpad((g % 10)::text, 2, '0'),
               timestamp '2020-01-01' + (g % 1500) * interval '1 day' + (g % 86400) * interval '1 second',
               'SJ' || to_char(g, 'FM0000000000'), 'OT' || (g::bigint * 7919 % %2 + 1),
               round((g::bigint * 7919 % 100000000) / 100.0, 2), (g % 2)::text,
               case when g % 3 = 0 then null else 'keterangan dokumen ' || g end
        from generate_series(1, %1) g;
        create index on bench_doc (tgl desc, no_reg_os);
        analyze bench_doc;
        analyze bench_outlet;
    )")
                     .arg(o.rows)
                     .arg(Outlets));
    return b;
}

// The list's SQL for raw libpq: the parameter as $1.
inline QByteArray rawListSql() { return QByteArray(ListSql).replace(":mulai", "$1"); }

inline PGresult *rawExec(db::Session &s, const QByteArray &sql, const char *param = nullptr) {
    const char *values[] = {param};
    return PQexecParams(s.handle(), sql.constData(), param ? 1 : 0, nullptr, values, nullptr, nullptr, 0);
}

// A plain cursor's first rows as a client that knows all three statements sends them: begin,
// declare and fetch in one round trip (libpq's pipeline). The transaction stays open for the caller
// to end.
inline PGresult *rawCursorRows(db::Session &s, const QByteArray &sql, int params, const char *const *values,
                               int rows) {
    PGconn *c = s.handle();
    const QByteArray declare = "declare raw_c no scroll cursor for " + sql,
                     fetch = "fetch forward " + QByteArray::number(rows) + " from raw_c";
    PQenterPipelineMode(c);
    PQsendQueryParams(c, "begin", 0, nullptr, nullptr, nullptr, nullptr, 0);
    PQsendQueryParams(c, declare.constData(), params, nullptr, values, nullptr, nullptr, 0);
    PQsendQueryParams(c, fetch.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
    PQpipelineSync(c);
    PGresult *last = nullptr;
    for (int answer = 0; answer < 3; ++answer) {
        PGresult *res = PQgetResult(c);
        for (PGresult *end = PQgetResult(c); end; end = PQgetResult(c)) PQclear(end);
        if (answer < 2) PQclear(res);
        else last = res;
    }
    for (PGresult *sync = PQgetResult(c); sync; sync = PQgetResult(c)) {
        const bool done = PQresultStatus(sync) == PGRES_PIPELINE_SYNC;
        PQclear(sync);
        if (done) break;
    }
    PQexitPipelineMode(c);
    return last;
}

// Raw side of a first screen: a plain cursor in a transaction, its first rows.
inline double rawFirstRows(db::Session &s, const QByteArray &sql, int rows, const char *param = Mulai) {
    QElapsedTimer t;
    t.start();
    const char *values[] = {param};
    PGresult *res = rawCursorRows(s, sql, param ? 1 : 0, values, rows);
    const double ms = msSince(t);
    if (PQntuples(res) == 0) std::printf("warning: the raw cursor returned nothing\n");
    PQclear(res);
    PQclear(PQexec(s.handle(), "commit"));
    return ms;
}

// A list statement as a template sends it, with the period bounds :ptgl_awal and :ptgl_akhir where
// it is dated, and how it is read: a cursor's first screen, an aggregate run whole, every row (the
// list's own row count), or the rest of a list already open and shown read to its end (an export
// or a print of it; the opening is not timed).
struct ListRead {
    enum class Read { FirstScreen, Aggregate, Every, ToEnd };
    QString sql;
    Read read = Read::FirstScreen;
    QDateTime start = {}, end = {}; // both set: the statement is dated
    bool dated() const { return start.isValid() && end.isValid(); }
};

// Our side: a Query opened as the template opens it.
inline double viaQuery(db::Session &s, const ListRead &l) {
    QElapsedTimer t;
    db::Query q(&s);
    q.setSql(l.sql);
    q.setAggregate(l.read == ListRead::Read::Aggregate);
    if (l.dated()) {
        q.setParam("ptgl_awal", l.start, db::ParamType::DateTime);
        q.setParam("ptgl_akhir", l.end, db::ParamType::DateTime);
    }
    if (l.read != ListRead::Read::ToEnd) t.start();
    q.open();
    if (l.read == ListRead::Read::ToEnd) t.start();
    if (l.read == ListRead::Read::Every || l.read == ListRead::Read::ToEnd) q.recordCount();
    const double ms = msSince(t);
    if (q.rowCount() == 0) std::printf("warning: a statement returned nothing\n");
    return ms;
}

// The best plain way: a plain cursor's first 200 rows for a first screen, the statement itself
// otherwise.
inline double viaLibpq(db::Session &s, const ListRead &l) {
    const QByteArray sql = l.sql.toUtf8().replace(":ptgl_awal", "$1").replace(":ptgl_akhir", "$2");
    const QByteArray start = l.start.toString("yyyy-MM-dd HH:mm:ss").toUtf8(),
                     end = l.end.toString("yyyy-MM-dd HH:mm:ss").toUtf8();
    const char *values[] = {start.constData(), end.constData()};
    const bool cursor = l.read == ListRead::Read::FirstScreen;
    QElapsedTimer t;
    t.start();
    PGresult *res = cursor ? rawCursorRows(s, sql, l.dated() ? 2 : 0, values, 200)
                           : PQexecParams(s.handle(), sql.constData(), l.dated() ? 2 : 0, nullptr, values, nullptr,
                                          nullptr, 0);
    const double ms = msSince(t);
    if (PQresultStatus(res) != PGRES_TUPLES_OK) std::printf("error: %s\n", PQresultErrorMessage(res));
    PQclear(res);
    if (cursor) PQclear(PQexec(s.handle(), "commit"));
    return ms;
}

struct Paired {
    std::vector<double> raw, ours, ratio;
};

// Runs both sides once to warm the caches, then runs times each, alternating which goes first.
inline Paired paired(int runs, const std::function<double()> &raw, const std::function<double()> &ours) {
    raw();
    ours();
    Paired p;
    for (int i = 0; i < runs; ++i) {
        double r, o;
        if (i % 2 == 0) {
            r = raw();
            o = ours();
        } else {
            o = ours();
            r = raw();
        }
        p.raw.push_back(r);
        p.ours.push_back(o);
        p.ratio.push_back(o / std::max(r, 1e-6));
    }
    return p;
}

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The machine's load as /proc gives it (other engineers' builds run beside the benchmarks).
inline QString loadAverage() {
    QFile f("/proc/loadavg");
    if (!f.open(QIODevice::ReadOnly)) return "unknown";
    return QString::fromLatin1(f.readAll()).section(' ', 0, 2);
}

inline void header(const Options &o, const char *what) {
    std::printf("%s, --rows %s (%d rows), %d paired runs; load average %s\n", what, qPrintable(o.label), o.rows,
                o.runs, qPrintable(loadAverage()));
    std::printf("%-34s %11s %11s %8s %15s %8s %s\n", "", "raw (med)", "ours (med)", "ratio", "ratio range",
                "goal", "");
}

inline void print(const char *name, const Paired &p, double goal) {
    const double m = median(p.ratio);
    const auto [lo, hi] = std::minmax_element(p.ratio.begin(), p.ratio.end());
    std::printf("%-34s %8.2f ms %8.2f ms %8.2f %7.2f-%-7.2f <= %-5.2g %s\n", name, median(p.raw), median(p.ours), m, *lo,
                *hi, goal, m <= goal ? "met" : "not met");
}

// A document list of one month (":pawal" and ":pakhir" in its SQL), measured both ways: through our
// Query as a form binds its period, and through libpq with the same SQL and values.
struct MonthList {
    const char *awal = "2026-03-01 00:00:00";
    const char *akhir = "2026-03-31 00:00:00";
    int firstScreen = 200;

    // The SQL with its period as libpq parameters.
    static QByteArray raw(const char *sql) {
        return QByteArray(sql).replace(":pawal", "$1::timestamp").replace(":pakhir", "$2::timestamp");
    }
    std::unique_ptr<db::Query> open(db::Session &s, const char *sql, bool aggregate = false) const {
        auto q = std::make_unique<db::Query>(&s);
        q->setAggregate(aggregate);
        q->setSql(sql);
        q->setParam("pawal", QDateTime::fromString(awal, "yyyy-MM-dd HH:mm:ss"), db::ParamType::DateTime);
        q->setParam("pakhir", QDateTime::fromString(akhir, "yyyy-MM-dd HH:mm:ss"), db::ParamType::DateTime);
        q->open();
        return q;
    }
    // Ours: the list opened and its first screen read.
    double oursFirstScreen(db::Session &s, const char *sql) const {
        QElapsedTimer t;
        t.start();
        auto q = open(s, sql);
        for (int r = 0; r < firstScreen && r < q->rowCount(); ++r) q->value(r, 0);
        return msSince(t);
    }
    // Ours: a footer's aggregate opened and read.
    double oursFooter(db::Session &s, const char *sql) const {
        QElapsedTimer t;
        t.start();
        auto q = open(s, sql, true);
        q->value(0, 0);
        return msSince(t);
    }
    // Raw: the whole result of one PQexecParams.
    double rawWhole(db::Session &s, const char *sql) const {
        QElapsedTimer t;
        t.start();
        const char *values[] = {awal, akhir};
        PGresult *res = PQexecParams(s.handle(), raw(sql).constData(), 2, nullptr, values, nullptr, nullptr, 0);
        const double ms = msSince(t);
        if (PQresultStatus(res) != PGRES_TUPLES_OK) std::printf("raw: %s\n", PQresultErrorMessage(res));
        PQclear(res);
        return ms;
    }
    // Raw: a cursor's first screen.
    double rawCursor(db::Session &s, const char *sql) const {
        QElapsedTimer t;
        t.start();
        const char *values[] = {awal, akhir};
        PQclear(rawCursorRows(s, raw(sql), 2, values, firstScreen));
        const double ms = msSince(t);
        PQclear(PQexec(s.handle(), "commit"));
        return ms;
    }
};

} // namespace kalvora::bench
