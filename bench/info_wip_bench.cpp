// The WIP movement report over 1,000,000 posted WIP lines as its form drives it: the filter (the
// stage's refill, then the summary read whole) and a drill-down into one item's documents, each
// through our layer and through raw libpq on the same SQL.
//
//   info_wip_bench [--root DIR] [--rows 10k|100k|1M] [--runs N]
// The private server lives in DIR (default: a folder under the temp dir) and is kept between runs so
// that the rows are generated once.
#include "BenchCommon.h"

#include "platform/db/LocalServer.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QCoreApplication>
#include <cstdio>

using namespace kalvora;
using namespace kalvora::db;

namespace {

const QString Summary = "select * from vwip_mutasi_cutting1 order by \"kd_item\"";
// The period test includes both ends. The libpq side swaps these placeholder names for $1 to $3 by
// plain text replacement, so a renamed parameter has to change in both detail functions as well.
const QString Detail =
    "select * from vwip_detail_mutasi_cutting1 where kd_item=:pkd_item and tgl>=:pawal and tgl<=:pakhir";
const QDateTime Start(QDate(2025, 3, 1), QTime(0, 0));
// One second before midnight keeps the whole of 31 March inside an inclusive `<=`, whatever time
// of day a row carries.
const QDateTime End(QDate(2025, 3, 31), QTime(23, 59, 59));
const QString Item = "KN7";

// Ten lines per document; receipts and waste of the cutting floor, nine in ten posted.
void generate(Session &s, int rows) {
    // Only the number of lines is compared, so a kept database is reused as it stands. After a
    // change to the statements below, start from a fresh --root to get the new rows.
    if (s.exec("select count(*) from wip_cutting_d").text(0, 0).toInt() == rows) return;
    std::printf("generating %d WIP lines...\n", rows);
    s.execScript(QStringLiteral(R"(
        set session_replication_role = replica;
        truncate wip_cutting cascade;
        insert into wip_cutting (no_reg_os, kd_form, tgl, no_bukti, no_bom, keterangan, kd_lokasi, kd_lokasi2,
                                 ispost, opr_insert, tgl_insert)
        select 1970000000 + g, case when g % 4 = 0 then '209' else '197' end,
               timestamp '2024-01-01' + (g % 730) * interval '1 day', '197/' || to_char(g, 'FM00000000'),
               100001, '-', '5', '61', case when g % 10 = 0 then '0' else '1' end, 'USER',
               timestamp '2024-01-01'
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

double refillViaForm(Session &s) {
    QElapsedTimer t;
    t.start();
    StoredProc proc(&s, "proc_wip_mutasi_cutting1");
    proc.addParam("pawal", ParamType::DateTime);
    proc.addParam("pakhir", ParamType::DateTime);
    proc.setParam("pawal", Start);
    proc.setParam("pakhir", End);
    proc.execute();
    Query q(&s);
    q.setSql(Summary);
    q.open();
    // The count itself is dropped; the call belongs inside the timing, which has to cover the
    // whole summary as PQexec does on the other side.
    q.recordCount();
    return bench::msSince(t);
}

double refillViaLibpq(Session &s) {
    // These arrays own the text that `values` points into, so they must outlive the call.
    const QByteArray start = Start.toString("yyyy-MM-dd HH:mm:ss").toUtf8(),
                     end = End.toString("yyyy-MM-dd HH:mm:ss").toUtf8();
    const char *values[] = {start.constData(), end.constData()};
    QElapsedTimer t;
    t.start();
    PQclear(PQexecParams(s.handle(), "call proc_wip_mutasi_cutting1($1, $2)", 2, nullptr, values, nullptr,
                         nullptr, 0));
    // PQexec returns once the complete result is in client memory, so no row loop is needed before
    // the clock is read. A failed statement also counts zero tuples and ends in the warning below.
    PGresult *res = PQexec(s.handle(), Summary.toUtf8().constData());
    const double ms = bench::msSince(t);
    if (PQntuples(res) == 0) std::printf("warning: the summary is empty\n");
    PQclear(res);
    return ms;
}

double detailViaForm(Session &s) {
    QElapsedTimer t;
    t.start();
    Query q(&s);
    q.setSql(Detail);
    q.setParam("pkd_item", Item, ParamType::Text);
    q.setParam("pawal", Start, ParamType::DateTime);
    q.setParam("pakhir", End, ParamType::DateTime);
    q.open();
    q.recordCount();
    return bench::msSince(t);
}

double detailViaLibpq(Session &s) {
    // The tail becomes kd_item=$1 and tgl>=$2::timestamp and tgl<=$3::timestamp; the numbers must
    // follow the order of `values`. The casts fix the type of the bounds, which are sent as text
    // with no type given.
    const QByteArray sql =
        Detail.toUtf8().replace(":pkd_item", "$1").replace(":pawal", "$2::timestamp").replace(":pakhir", "$3::timestamp");
    const QByteArray item = Item.toUtf8(), start = Start.toString("yyyy-MM-dd HH:mm:ss").toUtf8(),
                     end = End.toString("yyyy-MM-dd HH:mm:ss").toUtf8();
    const char *values[] = {item.constData(), start.constData(), end.constData()};
    QElapsedTimer t;
    t.start();
    PGresult *res = PQexecParams(s.handle(), sql.constData(), 3, nullptr, values, nullptr, nullptr, 0);
    const double ms = bench::msSince(t);
    if (PQntuples(res) == 0) std::printf("warning: the detail is empty\n");
    PQclear(res);
    return ms;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const bench::Options o = bench::options(1000000);
    // Generation comes first, outside both measurements. The database name is this benchmark's
    // own, so its truncate leaves the other benchmarks' rows alone.
    return bench::onDivisionDatabase(o, "bench_info_wip", [&](db::Session &s) {
        generate(s, o.rows);
        bench::header(o, "The WIP movement report as its form drives it");
        // The raw side is passed first and ours second. Both call the procedure with the same
        // bounds, so either side's refill is for the same period.
        bench::print("refill and summary", bench::paired(o.runs, [&] { return refillViaLibpq(s); },
                                                         [&] { return refillViaForm(s); }),
                     1.3);
        bench::print("drill-down", bench::paired(o.runs, [&] { return detailViaLibpq(s); },
                                                 [&] { return detailViaForm(s); }),
                     1.3);
    });
}
