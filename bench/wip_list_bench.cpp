// The raw-material receipt's list over 1,000,000 WIP lines as the WIP template drives it: the list
// page opened, a month filtered, and the list's own row count, each through Query and through raw
// libpq on the same SQL.
//
// Paired with raw libpq: a list against a plain cursor's first 200 rows; the row count (every row
// of the filter read by the client) against one PQexecParams of the same statement.
//
//   wip_list_bench [--root DIR] [--rows 10k|100k|1M] [--runs N]
// The private server lives in DIR (default: a folder under the temp dir) and is kept between runs so
// that the rows are generated once.
#include "BenchCommon.h"

#include "platform/db/LocalServer.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <cstdio>

using namespace kalvora;
using namespace kalvora::db;

namespace {

// The statements the template writes: the designed list, the filter on TGL ordered by the first
// grid column.
const QString Base =
    "select a.no_reg_os, a.no_bukti, a.no_reff2, a.tgl, a.ispost, b.kd_item, b.keterangan,"
    " b.sat_d, b.qty_d, b.keterangan2, a.opr_insert, a.tgl_insert, a.opr_approve, a.tgl_approve\n"
    "from wip_cutting a\nleft outer join wip_cutting_d b on b.no_reg_os = a.no_reg_os\n"
    "where a.kd_form = '197'";
const QString Filtered =
    "select * from (\n" + Base + "\n) q where (\"tgl\">=:ptgl_awal) and (\"tgl\"<:ptgl_akhir)";

struct Step {
    const char *name;
    QString sql;
    bool dated;
    bool whole; // every row read: the list's own row count
    double goal;
};
const Step Steps[] = {
    {"open the list", Base, false, false, 1.3},
    {"row count of the whole list", Base, false, true, 1.3},
    {"filter a month", Filtered + " order by \"no_bukti\"", true, false, 1.3},
    {"row count of the month", Filtered + " order by \"no_bukti\"", true, true, 1.3},
};
const QDateTime Start(QDate(2025, 3, 1), QTime(0, 0));
const QDateTime End(QDate(2025, 4, 1), QTime(0, 0));

// Ten lines per receipt; one header in ten is another stage's document.
void generate(Session &s, int rows) {
    if (s.exec("select count(*) from wip_cutting_d").text(0, 0).toInt() == rows) return;
    std::printf("generating %d WIP lines...\n", rows);
    s.execScript(QStringLiteral(R"(
        set session_replication_role = replica;
        truncate wip_cutting cascade;
        insert into wip_cutting (no_reg_os, kd_form, tgl, no_bukti, no_bom, keterangan, kd_lokasi, kd_lokasi2,
                                 ispost, opr_insert, tgl_insert)
        select 1970000000 + g, case when g % 10 = 0 then '202' else '197' end,
               timestamp '2024-01-01' + (g % 730) * interval '1 day', '197/' || to_char(g, 'FM00000000'),
               100001, '-', '5', '61', (g % 2)::text, 'USER' || (g % 20), timestamp '2024-01-01' + g * interval '1 minute'
        from generate_series(1, %1 / 10) g;
        insert into wip_cutting_d (no_reg_d, no_reg_os, kd_item, keterangan, sat_d, qty_d, keterangan2)
        select g, 1970000000 + (g - 1) / 10 + 1, 'KN' || (g % 300), 'KAIN NOMOR ' || (g % 300), 'YARD', g % 97,
               'catatan baris ' || g
        from generate_series(1, %1) g;
        set session_replication_role = origin;
        analyze wip_cutting;
        analyze wip_cutting_d;
    )")
                     .arg(rows));
}

bench::ListRead listRead(const Step &step) {
    return {.sql = step.sql,
            .read = step.whole ? bench::ListRead::Read::Every : bench::ListRead::Read::FirstScreen,
            .start = step.dated ? Start : QDateTime(),
            .end = step.dated ? End : QDateTime()};
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const bench::Options o = bench::options(1000000);
    return bench::onDivisionDatabase(o, "bench_wip", [&](db::Session &s) {
        generate(s, o.rows);
        bench::header(o, "The WIP list as the WIP template drives it");
        for (const Step &step : Steps)
            bench::print(step.name,
                         bench::paired(
                             o.runs, [&] { return bench::viaLibpq(s, listRead(step)); },
                             [&] { return bench::viaQuery(s, listRead(step)); }),
                         step.goal);
    });
}
