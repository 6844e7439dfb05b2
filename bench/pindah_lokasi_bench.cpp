// The location transfer's recap per source location over 1,000,000 transfer lines as the form's
// recap page reads it: open for the period, then filtered to one location, each through Query and
// through raw libpq on the same SQL; and the posting of a 1,000-line transfer, whose ledger rows
// are one statement, against that statement alone.
//
//   pindah_lokasi_bench [--root DIR] [--rows 10k|100k|1M] [--runs N]
// The private server lives in DIR (default: a folder under the temp dir) and is kept between runs so
// that the lines are generated once.
#include "BenchCommon.h"

#include "platform/db/LocalServer.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <libpq-fe.h>

using namespace kalvora;
using namespace kalvora::db;

namespace {

// The recap page's statement (its base SQL as a derived table, as the filter builder wraps it).
const QString Keys = "nama_lokasi, kd_item, keterangan, sat_a, sat_t, sat_d, ra, rt, rd, hrg_a, hrg_t, hrg_d";
const QString Base = "select * from (select " + Keys +
                     ", sum(qty_a) as qty_a, sum(qty_t) as qty_t, sum(qty_d) as qty_d, sum(qty_x) as qty_x,"
                     " sum(qty_y) as qty_y, sum(kg_tot) as kg_tot, sum(sub_total) as sub_total\n"
                     "from vpindah_lokasi_per_lokasi\nwhere tgl >= :pawal and tgl < :pakhir + interval '1 day'\n"
                     "group by " + Keys + ") r";
const QString Filtered = "select * from (\n" + Base + "\n) q where (\"nama_lokasi\" like :psearch)";
const QDateTime Start(QDate(2021, 1, 1), QTime(0, 0));
const QDateTime End(QDate(2021, 12, 31), QTime(0, 0));
constexpr int LinesPerTransfer = 50;

void generate(Session &s, int rows) {
    if (s.exec("select count(*) from pindah_lokasi_d").text(0, 0).toInt() == rows) return;
    std::printf("generating %d transfer lines...\n", rows);
    // Written as the server would hold them, without running the line triggers a million times.
    s.execScript(QStringLiteral(R"(
        set session_replication_role = replica;
        truncate pindah_lokasi cascade;
        insert into daftar_item (kd_item, nama_item, sat_a, sat_d, ra, rt, rd, kg_d, aktif)
        select 'B' || g, 'BAHAN ' || g, 'ROLL', 'MTR', 50, 0, 1, 0.2, '1' from generate_series(1, 500) g
        on conflict do nothing;
        insert into pindah_lokasi (no_reg_os, kd_form, tgl, kd_lokasi, nama_lokasi, kd_lokasi2, nama_lokasi2,
                                   kd_depo, ispost)
        select 1620000000 + g, '276', timestamp '2020-01-01' + (g % 1100) * interval '1 day',
               l.kd_lokasi, l.nama_lokasi, '61', 'WIP CUTTING', '01', '1'
        from generate_series(1, %1 / %2) g
        join (select kd_lokasi, nama_lokasi, row_number() over (order by kd_lokasi) - 1 as n
              from daftar_lokasi) l on l.n = g % 18;
        insert into pindah_lokasi_d (no_reg_d, no_reg_os, kd_item, keterangan, sat_a, sat_d, ra, rt, rd,
                                     qty_a, qty_d, qty_x, qty_y, hrg_d, sub_total, kg_tot, mode_calc)
        select (h - 1) * %2 + n, 1620000000 + h, 'B' || ((h * 7 + n) % 500 + 1), 'BAHAN', 'ROLL', 'MTR',
               50, 0, 1, 0, n, n, n / 50.0, 1000, n * 1000, n * 0.2, '0'
        from generate_series(1, %1 / %2) h, generate_series(1, %2) n;
        set session_replication_role = origin;
        analyze pindah_lokasi;
        analyze pindah_lokasi_d;
    )").arg(rows).arg(LinesPerTransfer));
}

QByteArray stamp(const QDateTime &d) { return d.toString("yyyy-MM-dd HH:mm:ss").toUtf8(); }

// The recap as the page opens it: its first screen of rows.
double viaQuery(Session &s, const QString &sql, bool filtered) {
    QElapsedTimer t;
    t.start();
    Query q(&s);
    q.setSql(sql);
    q.setParam("pawal", Start, ParamType::DateTime);
    q.setParam("pakhir", End, ParamType::DateTime);
    if (filtered) q.setParam("psearch", "%CUTTING%", ParamType::Text);
    q.open();
    const double ms = bench::msSince(t);
    if (q.rowCount() == 0) std::printf("warning: the recap returned nothing\n");
    return ms;
}

double viaLibpq(Session &s, const QString &sql, bool filtered) {
    const QByteArray text = sql.toUtf8()
                                .replace(":pawal", "$1::timestamp")
                                .replace(":pakhir", "$2::timestamp")
                                .replace(":psearch", "$3::text");
    const QByteArray start = stamp(Start), end = stamp(End), search = "%CUTTING%";
    const char *values[] = {start.constData(), end.constData(), search.constData()};
    QElapsedTimer t;
    t.start();
    PGresult *res = bench::rawCursorRows(s, text, filtered ? 3 : 2, values, 200);
    const double ms = bench::msSince(t);
    if (PQresultStatus(res) != PGRES_TUPLES_OK) std::printf("error: %s\n", PQresultErrorMessage(res));
    PQclear(res);
    PQclear(PQexec(s.handle(), "commit"));
    return ms;
}

// A fresh open transfer of 1,000 lines, its key.
QString thousandLines(Session &s) {
    const QString key = s.exec("insert into pindah_lokasi (kd_form, tgl, kd_lokasi, kd_lokasi2, kd_depo)"
                               " values ('276', localtimestamp(0), '5', '61', '01') returning no_reg_os")
                            .text(0, 0);
    s.exec("insert into pindah_lokasi_d (no_reg_d, no_reg_os, kd_item, qty_d, hrg_d, mode_calc)"
           " select nextval('no_reg_d'), $1::numeric, 'B' || (g % 500 + 1), g, 1000, '0'"
           " from generate_series(1, 1000) g",
           {key});
    return key;
}

double postViaForm(Session &s) {
    const QString key = thousandLines(s);
    QElapsedTimer t;
    t.start();
    s.exec("update pindah_lokasi set ispost = '1' where no_reg_os = $1::numeric", {key});
    return bench::msSince(t);
}

// The ledger statement alone, written for the same lines.
double postRaw(Session &s) {
    const QString key = thousandLines(s);
    QElapsedTimer t;
    t.start();
    s.exec("insert into kartu_stok_sales (sumber, no_reg_bukti, kd_form, no_reg_d, tgl, kd_depo, kd_lokasi,"
           " kd_lokasi2, kd_item, qty_d, qty_x, kategori)"
           " select 'bench', h.no_reg_os, h.kd_form, d.no_reg_d, h.tgl, h.kd_depo,"
           " case when s.sign < 0 then h.kd_lokasi else h.kd_lokasi2 end, h.kd_lokasi2, d.kd_item,"
           " s.sign * d.qty_d, s.sign * d.qty_x, 'PINDAH'"
           " from pindah_lokasi h join pindah_lokasi_d d on d.no_reg_os = h.no_reg_os"
           " cross join (values (-1), (1)) s (sign) where h.no_reg_os = $1::numeric",
           {key});
    return bench::msSince(t);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const bench::Options o = bench::options(1000000);
    return bench::onDivisionDatabase(o, "bench_pindah_lokasi", [&](db::Session &s) {
        generate(s, o.rows);
        // New transfers of the posting step take keys after the generated ones.
        s.exec("select setval('seq_pindah_lokasi', (select max(no_reg_os) from pindah_lokasi)::bigint),"
                " setval('no_reg_d', (select max(no_reg_d) from pindah_lokasi_d)::bigint)");
        bench::header(o, "The transfer's recap per source location and its posting");
        bench::print("open the recap", bench::paired(o.runs, [&] { return viaLibpq(s, Base, false); },
                                                     [&] { return viaQuery(s, Base, false); }),
                     1.3);
        bench::print("filter a location", bench::paired(o.runs, [&] { return viaLibpq(s, Filtered, true); },
                                                        [&] { return viaQuery(s, Filtered, true); }),
                     1.3);
        // Posting also checks the lines and destination and takes the value from the lines; its ledger
        // rows are the one statement of the raw side.
        bench::print("post 1,000 lines", bench::paired(o.runs, [&] { return postRaw(s); },
                                                       [&] { return postViaForm(s); }),
                     2.0);
    });
}
