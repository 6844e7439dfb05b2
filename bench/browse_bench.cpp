// The activity log's list over 1,000,000 rows as the browse-form template drives it: open, filter by
// a month, title-click sort and the record counter, each through Query and through raw libpq on the
// same SQL. The counter and the sort run on the server, so neither grows with the rows fetched.
//
// Paired with raw libpq: a list against a plain cursor's first 200 rows, a count against the same
// statement outside any cursor.
//
//   browse_bench [--root DIR] [--rows 10k|100k|1M] [--runs N]
// The private server lives in DIR (default: a folder under the temp dir) and is kept between runs so
// that the rows are generated once.
#include "BenchCommon.h"

#include "platform/db/LocalServer.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <cstdio>

using namespace kalvora;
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
    bool count;
    double goal;
};
const Step Steps[] = {
    {"open the list", Base, false, false, 1.5},
    {"count, no filter", "select count(*) as ndata from (\nselect * from (\n" + Base + "\n) q\n) q", false, true, 1.1},
    {"filter a month", Filtered + " order by \"jam\"", true, false, 1.5},
    {"count the filter", "select count(*) as ndata from (\n" + Filtered + "\n) q", true, true, 1.1},
    {"sort by a title", Filtered + " order by \"user_name\" ASC", true, false, 1.5},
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

// Counts run whole, as the template's footer does.
bench::ListRead listRead(const Step &step) {
    return {.sql = step.sql,
            .read = step.count ? bench::ListRead::Read::Aggregate : bench::ListRead::Read::FirstScreen,
            .start = step.dated ? Start : QDateTime(),
            .end = step.dated ? End : QDateTime()};
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const bench::Options o = bench::options(1000000);
    return bench::onDivisionDatabase(o, "bench_browse", [&](db::Session &s) {
        generate(s, o.rows);
        bench::header(o, "The activity log as the browse template drives it");
        for (const Step &step : Steps)
            bench::print(step.name, bench::paired(o.runs, [&] { return bench::viaLibpq(s, listRead(step)); },
                                       [&] { return bench::viaQuery(s, listRead(step)); }),
                         step.goal);
    });
}
