// The stock movement report over 1,000,000 ledger rows of 10,000 items as its form drives it: open
// (the list read on the finished-goods view) and Filter (the period written, the list read whole
// with its row totals and the eight footers summed), each through our layer and through raw libpq
// on the same SQL.
//
//   mutasi_stok_bench [--root DIR] [--rows 10k|100k|1M] [--runs N]
#include "BenchCommon.h"

#include "platform/db/Decimal.h"
#include "platform/db/LocalServer.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <cstdio>

using namespace kalvora;
using namespace kalvora::db;

namespace {

// Loads a stock ledger with its items, prices and principals, then times one press of the report's
// Filter in two ways. viaForm and viaLibpq both write the same period and then read the same
// Filtered statement to its last row, so they can be set against each other. Only viaForm also
// computes row totals and a sum on the client, and that work is part of the measured ratio.
// generate has to run before either of them.
constexpr int Items = 10000;
const QString List = "select * from (select * from vkartu_stok_mutasi_bk_nilai\n"
                     "where nama_prinsipal like :pnama_prinsipal) v";
// Built from List when the program starts, so List must stay defined above it in this file.
const QString Filtered = "select * from (\n" + List + "\n) q order by \"nama_prinsipal\"";
const QString Period = "update tgl_periode_stok set tgl_awal=$1, tgl_akhir=$2";
const QDateTime Start(QDate(2025, 3, 1), QTime(0, 0));
// Midnight is enough to reach the last day: movements are stamped at midnight too, and those of 31
// March 2025 (g % 730 = 364) equal this value exactly.
const QDateTime End(QDate(2025, 3, 31), QTime(0, 0));

// Every kind of writer, both signs; two years of movements, nine in ten at the finished-goods store.
void generate(Session &s, int rows) {
    // Only the number of ledger rows is compared; with an equal count, items and prices stay as
    // they are too.
    if (s.exec("select count(*) from kartu_stok_sales").text(0, 0).toInt() == rows) return;
    std::printf("generating %d ledger rows of %d items...\n", rows, Items);
    // Prices go before items and items before principals, and the inserts run the other way, so no
    // row names a missing parent. Row g = 9 is an order_sales (9 % 8 + 1 = 2, arrays count from 1)
    // of item B10 at store 1 with quantity -(9 % 17 + 1) = -10. Transfers and corrections are
    // negative only where g divides by 3. As 10,000 is a multiple of 8 and of 10, an item keeps
    // one source and one store in all its rows.
    s.execScript(QStringLiteral(R"(
        truncate kartu_stok_sales;
        delete from daftar_hrg_beli;
        delete from daftar_item;
        delete from daftar_prinsipal;
        insert into daftar_prinsipal (id_prinsipal, nama_prinsipal)
        select 'P' || g, 'PRINSIPAL ' || g from generate_series(1, 50) g;
        insert into daftar_item (kd_item, nama_item, id_prinsipal, sat_a, sat_d, ra, rt, rd, kg_d, aktif)
        select 'B' || g, 'BARANG NOMOR ' || g, 'P' || (g % 50 + 1), 'BOX', 'PCS', 12, 0, 1, 0.1, '1'
        from generate_series(1, %2) g;
        insert into daftar_hrg_beli (kd_item, kd_th, tgl_berlaku, tgl_akhir, hrg_a, hrg_t, hrg_d)
        select 'B' || g, '2025', timestamp '2000-01-01', timestamp '2099-12-31', 12000, 0, 1000
        from generate_series(1, %2) g;
        insert into kartu_stok_sales (sumber, no_reg_bukti, kd_form, no_reg_d, tgl, kd_depo, kd_lokasi, kd_item,
                                      ra, rt, rd, qty_x, jns_transaksi, keterangan)
        select (array['pembelian', 'order_sales', 'retur_penjualan', 'retur_pembelian', 'rmvl_in', 'rmvl_out',
                      'pindah_lokasi', 'koreksi_stok'])[g % 8 + 1],
               g / 10, '99', g, timestamp '2024-04-01' + (g % 730) * interval '1 day', '01',
               case when g % 10 = 0 then '5' else '1' end, 'B' || (g % %2 + 1), 12, 0, 1,
               case when g % 8 in (1, 3, 5) or (g % 8 in (6, 7) and g % 3 = 0) then -(g % 17 + 1) else g % 23 + 1 end,
               'GERAK', 'GERAK ' || g
        from generate_series(1, %1) g;
        analyze kartu_stok_sales;
        analyze daftar_item;
    )")
                     .arg(rows)
                     .arg(Items));
}

// The form's path: the period written, the list read whole with its row totals, the footers summed.
double viaForm(Session &s) {
    QElapsedTimer t;
    t.start();
    s.execTyped(Period, {Param{"pawal", Start, ParamType::DateTime}, Param{"pakhir", End, ParamType::DateTime}});
    Query q(&s);
    q.setSql(Filtered);
    q.addField(Field::calculated("LQTY_MASUK_ALL", FieldType::Number));
    q.addField(Field::calculated("LNILAI_KELUAR_ALL", FieldType::Number));
    // Adds up five incoming quantities and five outgoing values per row as Decimal, not as
    // floating point. The names set here must match the calculated fields added above.
    q.calcFields.add([](Query::CalcRow &row) {
        auto n = [&row](const char *f) { return row.value(f).value<Decimal>(); };
        row.setValue("LQTY_MASUK_ALL", QVariant::fromValue(n("BELI_D") + n("RETUR_JUAL_D") + n("RMVL_IN_D") +
                                                           n("PINDAH_IN_D") + n("KOREKSI_IN_D")));
        row.setValue("LNILAI_KELUAR_ALL", QVariant::fromValue(n("NILAI_JUAL") + n("NILAI_RETUR_BELI") +
                                                              n("NILAI_RMVL_OUT") + n("NILAI_PINDAH_OUT") +
                                                              n("NILAI_KRS_OUT")));
    });
    // A lone % matches every name that is not null, so the filter is in the statement but keeps
    // all principals.
    q.setParam("pnama_prinsipal", "%", ParamType::Text);
    q.open();
    // open alone may stop at a first screen of rows; the loop below needs them all.
    q.fetchAll();
    Decimal sum;
    for (int r = 0; r < q.rowCount(); ++r) sum = sum + q.value(r, "NILAI_AKHIR").value<Decimal>();
    if (q.rowCount() == 0) std::printf("warning: the list is empty\n");
    return bench::msSince(t);
}

// The texts and the SQL are prepared before the timer starts, so only the two statements are
// measured.
double viaLibpq(Session &s) {
    const QByteArray start = Start.toString("yyyy-MM-dd HH:mm:ss").toUtf8(),
                     end = End.toString("yyyy-MM-dd HH:mm:ss").toUtf8();
    // These pointers look into start and end, which therefore have to be named variables that
    // outlive the call.
    const char *period[] = {start.constData(), end.constData()};
    // libpq knows only numbered parameters, so the named one becomes $1.
    const QByteArray sql = Filtered.toUtf8().replace(":pnama_prinsipal", "$1");
    const char *all[] = {"%"};
    QElapsedTimer t;
    t.start();
    PQclear(PQexecParams(s.handle(), "update tgl_periode_stok set tgl_awal=$1::timestamp, tgl_akhir=$2::timestamp",
                         2, nullptr, period, nullptr, nullptr, 0));
    // Returns once the whole result is in client memory, so the time taken next covers every row
    // but not the freeing.
    PGresult *res = PQexecParams(s.handle(), sql.constData(), 1, nullptr, all, nullptr, nullptr, 0);
    const double ms = bench::msSince(t);
    // PQntuples is also 0 for a failed statement, so the warning can mean an error as well as an
    // empty list.
    if (PQntuples(res) == 0) std::printf("warning: the list is empty\n");
    PQclear(res);
    return ms;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const bench::Options o = bench::options(1000000);
    return bench::onDivisionDatabase(o, "bench_mutasi_stok", [&](db::Session &s) {
        generate(s, o.rows);
        bench::header(o, "The stock movement report as its form drives it");
        bench::print("period, list and footers", bench::paired(o.runs, [&] { return viaLibpq(s); },
                                                               [&] { return viaForm(s); }),
                     1.3);
    });
}
