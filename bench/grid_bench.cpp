// Opens a 100,000-row list in a grid and measures the time until its first screen is painted,
// side by side with raw libpq on the same SQL: the whole result with PQexecParams (what a grid
// that loads everything waits for) and the first 200 rows through a cursor (the least any client
// can wait for).
//
//   grid_bench [--root DIR] [--runs N]
// The private server lives in DIR (default: a folder under the temp dir) and is kept between
// runs so that the rows are generated once. Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include "platform/db/Dataset.h"
#include "platform/db/LocalServer.h"
#include "platform/ui/DBGrid.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <libpq-fe.h>

using namespace kalvora;

namespace {

constexpr int Rows = 100000;
const char *ListSql = "select * from bench_grid order by no_reg";

void generate(db::Session &s) {
    if (s.exec("select to_regclass('bench_grid') is not null").text(0, 0) == "t" &&
        s.exec("select count(*) from bench_grid").text(0, 0).toInt() == Rows)
        return;
    std::printf("generating %d rows...\n", Rows);
    // Thirteen columns, about 150 bytes of text per row.
    s.execScript(QStringLiteral(R"(
        drop table if exists bench_grid;
        create table bench_grid (no_reg bigint primary key, kd_form varchar(10), tgl timestamp(0),
            no_bukti varchar(20), kd_outlet varchar(10), nama_outlet varchar(50), alamat varchar(60),
            kota varchar(20), nilai numeric(18,2), qty numeric(12,2), ispost varchar(1),
            opr_insert varchar(20), keterangan varchar(100));
        insert into bench_grid
        select g, 'F' || lpad((g % 10)::text, 2, '0'),
               timestamp '2020-01-01' + (g % 1500) * interval '1 day',
               'SJ' || to_char(g, 'FM0000000000'), 'OT' || (g % 5000), 'Outlet nomor ' || (g % 5000),
               'Jl. Raya Nomor ' || (g % 700) || ' Blok ' || (g % 13), 'Kota ' || (g % 40),
               round((g::bigint * 7919 % 100000000) / 100.0, 2), g % 97, (g % 2)::text, 'USER' || (g % 9),
               'keterangan dokumen ' || g
        from generate_series(1, %1) g;
        analyze bench_grid;
    )")
                     .arg(Rows));
}

double rawAll(db::Session &s) {
    QElapsedTimer t;
    t.start();
    PGresult *res = PQexecParams(s.handle(), ListSql, 0, nullptr, nullptr, nullptr, nullptr, 0);
    const double ms = t.nsecsElapsed() / 1e6;
    if (PQntuples(res) != Rows) std::printf("warning: %d rows\n", PQntuples(res));
    PQclear(res);
    return ms;
}

double rawFirstBatch(db::Session &s) {
    QElapsedTimer t;
    t.start();
    PQclear(PQexec(s.handle(), "begin"));
    PQclear(PQexec(s.handle(), QByteArray("declare c no scroll cursor for ") + ListSql));
    PGresult *res = PQexec(s.handle(), "fetch forward 200 from c");
    const double ms = t.nsecsElapsed() / 1e6;
    PQclear(res);
    PQclear(PQexec(s.handle(), "commit"));
    return ms;
}

double gridFirstPaint(db::Session &s) {
    QElapsedTimer t;
    t.start();
    db::Dataset list(&s);
    list.setSql(ListSql);
    list.setBatchSize(200);
    ui::DBGrid grid;
    grid.setDataSource(&list);
    grid.setSelected({"NO_REG\t8\tNo.~Reg\tT", "TGL\t11\tTanggal\tF",
                      "NO_BUKTI\t12\tNo.~Bukti\tF\tD O K U M E N",
                      "NAMA_OUTLET\t20\tNama~Outlet\tF\tD O K U M E N", "NILAI\t12\tNilai\tF",
                      "KETERANGAN\t30\tKeterangan\tF"});
    grid.resize(1000, 700);
    grid.show();
    list.open();
    grid.grab(); // paints the first screen
    const double ms = t.nsecsElapsed() / 1e6;
    if (grid.model()->rowCount() >= Rows) std::printf("warning: the grid fetched every row\n");
    return ms;
}

template <typename F> double best(int runs, F f) {
    double b = 1e18;
    for (int i = 0; i < runs; ++i)
        b = std::min(b, f());
    return b;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    auto option = [&args](const QString &name, const QString &fallback) {
        int i = args.indexOf(name);
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
    };
    const QString root = option("--root", QDir::temp().filePath("kalvora-bench"));
    const int runs = option("--runs", "5").toInt();
    try {
        db::LocalServer server(root, true);
        server.start();
        auto admin = server.connectAs(db::LocalServer::SuperUser, "postgres");
        if (admin->exec("select count(*) from pg_database where datname = 'bench'").text(0, 0) == "0")
            admin->exec("create database bench");
        auto s = server.connectAs(db::LocalServer::SuperUser, "bench");
        generate(*s);
        rawAll(*s); // warm the server's cache once
        const double all = best(runs, [&] { return rawAll(*s); });
        const double first = best(runs, [&] { return rawFirstBatch(*s); });
        const double grid = best(runs, [&] { return gridFirstPaint(*s); });
        std::printf("%-40s %10.1f ms\n", "raw libpq, whole result", all);
        std::printf("%-40s %10.1f ms\n", "raw libpq, first 200 rows via cursor", first);
        std::printf("%-40s %10.1f ms   ratio to whole result %.2f (goal <= 1.5)\n",
                    "grid: open + first paint", grid, grid / all);
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
