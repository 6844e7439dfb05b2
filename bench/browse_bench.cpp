// The activity log's list over 1,000,000 rows as the browse-form template drives it: open, filter by
// a month, title-click sort and the record counter, each through Query and through raw libpq on the
// same SQL. The counter and the sort run on the server, so neither grows with the rows fetched.
//
//   browse_bench [--root DIR] [--rows N] [--runs N]
// The private server lives in DIR (default: a folder under the temp dir) and is kept between runs so
// that the rows are generated once.
#include "platform/db/LocalServer.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <libpq-fe.h>

using namespace kalvora::db;

namespace {

// The statements the template writes for the log: its designed SQL, the filter on the date column
// JAM ordered by the first column, a title click on USER_NAME, and the counter over the filter.
const QString Base = "select * from vlog_aktifitas\n";
const QString Where = " where (\"jam\">=:ptgl_awal) and (\"jam\"<=:ptgl_akhir)";
const QString Filtered = "select * from (\n" + Base + "\n) q" + Where;

struct Step {
    const char *name;
    QString sql;
    bool dated;
};
const Step Steps[] = {
    {"open the list", Base, false},
    {"count, no filter", "select count(*) as ndata from (\nselect * from (\n" + Base + "\n) q\n) q", false},
    {"filter a month", Filtered + " order by \"jam\"", true},
    {"count the filter", "select count(*) as ndata from (\n" + Filtered + "\n) q", true},
    {"sort by a title", Filtered + " order by \"user_name\" ASC", true},
};
const QDateTime Start(QDate(2021, 3, 1), QTime(0, 0));
const QDateTime End(QDate(2021, 3, 31), QTime(23, 59, 59));

void generate(Session &s, int rows) {
    if (s.exec("select count(*) from log_aktifitas").text(0, 0).toInt() == rows) return;
    std::printf("generating %d activity rows...\n", rows);
    s.execScript(QStringLiteral(R"(
        truncate log_aktifitas;
        insert into log_aktifitas (jam, user_name, no_bukti, aktifitas, catatan)
        select timestamp '2020-01-01' + (g % 1100) * interval '1 day' + (g % 86400) * interval '1 second',
               'USER' || (g % 40), g, (array['UNPOST','BATAL','CETAK','APPROVE'])[g % 4 + 1],
               case when g % 5 = 0 then null else 'catatan ' || g end
        from generate_series(1, %1) g;
        analyze log_aktifitas;
    )").arg(rows));
}

// Time until the first screen of rows (or the count) is there.
double viaQuery(Session &s, const Step &step) {
    QElapsedTimer t;
    t.start();
    Query q(&s);
    q.setSql(step.sql);
    if (step.dated) {
        q.setParam("ptgl_awal", Start, ParamType::DateTime);
        q.setParam("ptgl_akhir", End, ParamType::DateTime);
    }
    q.open();
    if (q.rowCount() == 0) std::printf("warning: %s returned nothing\n", step.name);
    return t.nsecsElapsed() / 1e6;
}

double viaLibpq(Session &s, const Step &step) {
    QElapsedTimer t;
    t.start();
    QByteArray sql = step.sql.toUtf8().replace(":ptgl_awal", "$1").replace(":ptgl_akhir", "$2");
    const QByteArray start = Start.toString("yyyy-MM-dd HH:mm:ss").toUtf8(), end = End.toString("yyyy-MM-dd HH:mm:ss").toUtf8();
    const char *values[] = {start.constData(), end.constData()};
    PGresult *res = PQexecParams(s.handle(), sql.constData(), step.dated ? 2 : 0, nullptr, values, nullptr, nullptr, 0);
    const double ms = t.nsecsElapsed() / 1e6;  // nothing shows before the whole result is in
    if (PQresultStatus(res) != PGRES_TUPLES_OK) std::printf("error: %s\n", PQresultErrorMessage(res));
    PQclear(res);
    return ms;
}

template <typename F> double best(int runs, F f) {
    double b = 1e18;
    for (int i = 0; i < runs; ++i) b = std::min(b, f());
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
        server.provision("bench_browse", false);
        auto s = server.connectAs(LocalServer::SuperUser, "bench_browse");
        s->exec("set search_path to klv, public");
        generate(*s, rows);
        std::printf("%-20s %12s %12s %8s\n", "", "raw libpq", "Query", "ratio");
        for (const Step &step : Steps) {
            viaLibpq(*s, step);  // warm the server's cache once
            const double raw = best(runs, [&] { return viaLibpq(*s, step); });
            const double ours = best(runs, [&] { return viaQuery(*s, step); });
            std::printf("%-20s %9.1f ms %9.1f ms %8.2f\n", step.name, raw, ours, ours / raw);
        }
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
