// The raw-material balance report of the customs reports over a ledger of 1,000,000 rows and 10,000
// items as its Filter drives it: the caller's refill for the period, then the report read whole,
// through our layer and through raw libpq on the same statements.
//
//   laporan_bc_bench [--root DIR] [--rows 10k|100k|1M] [--runs N]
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

const QString Report = "select * from (\nselect * from vlap_pabean_f\n) q order by \"kd_item\"";
const QDateTime Start(QDate(2025, 3, 1), QTime(0, 0));
const QDateTime End(QDate(2025, 3, 31), QTime(0, 0));
constexpr int Items = 10000;

// Raw materials "10".."18" and a few other goods; movements over two years, most at the
// raw-material store, goods in and out.
void generate(Session &s, int rows) {
    if (s.exec("select count(*) from kartu_stok_sales").text(0, 0).toInt() == rows) return;
    std::printf("generating %d ledger rows over %d items...\n", rows, Items);
    s.execScript(QStringLiteral(R"(
        set session_replication_role = replica;
        truncate kartu_stok_sales, lap_pabean_mutasi;
        delete from daftar_item;
        insert into daftar_item (kd_item, nama_item, sat_d, ra, rt, rd, aktif)
        select case when g % 10 = 0 then '9' else (10 + g % 9)::text end || lpad(g::text, 6, '0'),
               'BAHAN NOMOR ' || g, 'MTR', 0, 0, 1, '1'
        from generate_series(1, %2) g;
        insert into kartu_stok_sales (sumber, no_reg_bukti, no_reg_d, tgl, kd_depo, kd_lokasi, kd_item, qty_x)
        select case when g % 3 = 0 then 'pindah_lokasi' else 'pembelian' end, g, g,
               timestamp '2024-01-01' + (g % 730) * interval '1 day' + (g % 86400) * interval '1 second', '01',
               case when g % 20 = 0 then '61' else '5' end,
               case when (g % %2 + 1) % 10 = 0 then '9' else (10 + (g % %2 + 1) % 9)::text end
                   || lpad((g % %2 + 1)::text, 6, '0'),
               case when g % 3 = 0 then -(g % 7) else g % 11 end
        from generate_series(1, %1) g;
        set session_replication_role = origin;
        analyze daftar_item;
        analyze kartu_stok_sales;
    )")
                     .arg(rows)
                     .arg(Items));
}

double filterViaForm(Session &s) {
    QElapsedTimer t;
    t.start();
    StoredProc proc(&s, "proc_pabean_mutasi_bb");
    proc.addParam("PAWAL", ParamType::DateTime);
    proc.addParam("PAKHIR", ParamType::DateTime);
    proc.setParam("PAWAL", Start);
    proc.setParam("PAKHIR", End);
    proc.execute();
    Query q(&s);
    q.setSql(Report);
    q.open();
    q.recordCount();
    return bench::msSince(t);
}

double filterViaLibpq(Session &s) {
    const QByteArray start = Start.toString("yyyy-MM-dd HH:mm:ss").toUtf8(),
                     end = End.toString("yyyy-MM-dd HH:mm:ss").toUtf8();
    const char *values[] = {start.constData(), end.constData()};
    QElapsedTimer t;
    t.start();
    PQclear(PQexecParams(s.handle(), "call proc_pabean_mutasi_bb($1, $2)", 2, nullptr, values, nullptr, nullptr, 0));
    PGresult *res = PQexec(s.handle(), Report.toUtf8().constData());
    const double ms = bench::msSince(t);
    if (PQntuples(res) == 0) std::printf("warning: the report is empty\n");
    PQclear(res);
    return ms;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const bench::Options o = bench::options(1000000);
    return bench::onDivisionDatabase(o, "bench_laporan_bc", [&](db::Session &s) {
        generate(s, o.rows);
        bench::header(o, "The raw-material balance report's Filter (refill and read)");
        bench::print("refill and report", bench::paired(o.runs, [&] { return filterViaLibpq(s); },
                                                        [&] { return filterViaForm(s); }),
                     1.3);
    });
}
