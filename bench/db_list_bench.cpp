// Opens a filtered, server-sorted list of 100,000 document headers (out of 1,000,000) through Query
// and through raw libpq on the same SQL, and prints time to the first 500 rows, time to walk every
// row and heap in use, side by side with their ratios.
//
//   db_list_bench [--root DIR] [--rows N] [--runs N]
// The private server's data lives in DIR (default: a folder under the temp dir) and is kept between
// runs so that the 1,000,000 rows are generated once; the server itself stops when the program ends.
#include "platform/db/LocalServer.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <libpq-fe.h>
#include <malloc.h>

using namespace kalvora::db;

namespace {

const char *ListSql = "select no_reg_os, kd_form, tgl, no_bukti, kd_outlet, nama_outlet, nilai, ispost, keterangan "
                      "from bench_doc where kd_form = :kd_form and tgl >= :mulai order by tgl desc, no_reg_os";

size_t heapInUse() {
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

struct Measure {
    double firstMs = 0, walkMs = 0;
    size_t bytes = 0;
};

void generate(Session &s, int rows) {
    if (s.exec("select to_regclass('bench_doc') is not null").text(0, 0) == "t" &&
        s.exec("select count(*) from bench_doc").text(0, 0).toInt() == rows)
        return;
    std::printf("generating %d document headers...\n", rows);
    s.execScript(QStringLiteral(R"(
        drop table if exists bench_doc;
        create table bench_doc (no_reg_os bigint primary key, kd_form varchar(10), tgl timestamp(0),
            no_bukti varchar(20), kd_outlet varchar(10), nama_outlet varchar(50), nilai numeric(18,2),
            ispost varchar(1), keterangan varchar(100));
        insert into bench_doc
        select g, 'F' || lpad((g % 10)::text, 2, '0'),
               timestamp '2020-01-01' + (g % 1500) * interval '1 day' + (g % 86400) * interval '1 second',
               'SJ' || to_char(g, 'FM0000000000'), 'OT' || (g % 5000), 'Outlet nomor ' || (g % 5000),
               round((g::bigint * 7919 % 100000000) / 100.0, 2), (g % 2)::text,
               case when g % 3 = 0 then null else 'keterangan dokumen ' || g end
        from generate_series(1, %1) g;
        create index on bench_doc (kd_form, tgl);
        analyze bench_doc;
    )").arg(rows));
}

Measure viaQuery(Session &s, bool typed) {
    size_t before = heapInUse(), peak = 0;
    QElapsedTimer t;
    t.start();
    Measure m;
    {
        Query q(&s);
        q.setSql(ListSql);
        q.setParam("kd_form", "F03");
        q.setParam("mulai", QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
        q.setBatchSize(500);
        q.open();
        m.firstMs = t.nsecsElapsed() / 1e6;
        size_t cells = 0;
        for (int r = 0;; ++r) {
            if (r >= q.rowCount()) {
                if (!q.canFetchMore()) break;
                q.fetchMore();
                peak = std::max(peak, heapInUse());
            }
            for (int c = 0; c < q.fieldCount(); ++c)
                cells += typed ? q.value(r, c).isValid() : !q.text(r, c).isNull();
        }
        m.walkMs = t.nsecsElapsed() / 1e6;
        peak = std::max(peak, heapInUse());
        if (q.rowCount() != 100000) std::printf("warning: %d rows (%zu cells)\n", q.rowCount(), cells);
    }
    m.bytes = peak - before;
    return m;
}

Measure viaLibpq(Session &s) {
    size_t before = heapInUse();
    QElapsedTimer t;
    t.start();
    Measure m;
    QByteArray sql = QByteArray(ListSql).replace(":kd_form", "$1").replace(":mulai", "$2");
    const char *values[] = {"F03", "2020-01-01 00:00:00"};
    PGresult *res = PQexecParams(s.handle(), sql.constData(), 2, nullptr, values, nullptr, nullptr, 0);
    m.firstMs = t.nsecsElapsed() / 1e6;  // nothing shows before the whole result is in
    size_t peak = heapInUse();
    int rows = PQntuples(res), cols = PQnfields(res);
    size_t cells = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            cells += !PQgetisnull(res, r, c) && !QString::fromUtf8(PQgetvalue(res, r, c), PQgetlength(res, r, c)).isNull();
    m.walkMs = t.nsecsElapsed() / 1e6;
    m.bytes = peak - before;
    if (rows != 100000) std::printf("warning: %d rows (%zu cells)\n", rows, cells);
    PQclear(res);
    return m;
}

template <typename F> Measure best(int runs, F f) {
    Measure b{1e18, 1e18, 0};
    for (int i = 0; i < runs; ++i) {
        Measure m = f();
        b.firstMs = std::min(b.firstMs, m.firstMs);
        b.walkMs = std::min(b.walkMs, m.walkMs);
        b.bytes = std::max(b.bytes, m.bytes);
    }
    return b;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    auto option = [&args](const QString &name, const QString &fallback) {
        int i = args.indexOf(name);
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
    };
    QString root = option("--root", QDir::temp().filePath("kalvora-bench"));
    int rows = option("--rows", "1000000").toInt();
    int runs = option("--runs", "5").toInt();
    try {
        LocalServer server(root, true);
        server.start();
        auto admin = server.connectAs(LocalServer::SuperUser, "postgres");
        if (admin->exec("select count(*) from pg_database where datname = 'bench'").text(0, 0) == "0")
            admin->exec("create database bench");
        auto s = server.connectAs(LocalServer::SuperUser, "bench");
        generate(*s, rows);
        viaLibpq(*s);  // warm the server's cache once
        Measure raw = best(runs, [&] { return viaLibpq(*s); });
        Measure ours = best(runs, [&] { return viaQuery(*s, false); });
        Measure typed = best(runs, [&] { return viaQuery(*s, true); });
        std::printf("%-24s %12s %12s %8s %s\n", "", "raw libpq", "Query", "ratio", "goal");
        std::printf("%-24s %10.1f ms %10.1f ms %8.2f %s\n", "first 500 rows", raw.firstMs, ours.firstMs,
                    ours.firstMs / raw.firstMs, "<= 1.2");
        std::printf("%-24s %10.1f ms %10.1f ms %8.2f %s\n", "walk all 100,000 rows", raw.walkMs, ours.walkMs,
                    ours.walkMs / raw.walkMs, "<= 1.5");
        std::printf("%-24s %10.1f ms %10.1f ms %8.2f %s\n", "  ... as typed values", raw.walkMs, typed.walkMs,
                    typed.walkMs / raw.walkMs, "");
        std::printf("%-24s %10.1f MB %10.1f MB %8.2f %s\n", "heap in use (peak)", raw.bytes / 1048576.0,
                    ours.bytes / 1048576.0, double(ours.bytes) / double(raw.bytes), "<= 1.5");
        s.reset();
        admin.reset();
        server.stop();
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
