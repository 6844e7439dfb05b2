// Goods receipts over --rows receipt lines (default 1M): the local receipt list of one month with its
// footer (line count, header amounts once per receipt), opened as the receipt form does it, against
// the same SQL through a raw libpq cursor (first screen) and one PQexecParams (the footer); goal at
// most 1.3x. Then the approval of a receipt of 1,000 lines, whose stock and journal rows the server
// writes set-based: its time, and the rows it wrote.
//
//     build/<dir>/bench/pembelian_bench [--root DIR] [--rows 10k|100k|1M] [--runs 7]
#include "BenchCommon.h"

#include "platform/db/Query.h"

using namespace kalvora;
using namespace kalvora::bench;

namespace {

// The list filtered to a month, as the filter builder writes it.
const char *const List = "select * from (select * from vpembelian_d_lokal) q\n"
                         "where tgl >= :pawal and tgl < :pakhir + interval '1 day'\norder by no_reg_os";
const char *const Filtered = "select * from (select * from vpembelian_d_lokal) q\n"
                             "where tgl >= :pawal and tgl < :pakhir + interval '1 day'";
// The footer the form builds over it: lines counted, each receipt's amounts once.
const QByteArray Footer =
    QByteArray("select sum(nbaris) as ndata, sum(sub_total) as sub_total, sum(ppn10) as ppn10,"
               " sum(nilai_faktur) as nilai_faktur, sum(nilai_tagihan) as nilai_tagihan from (select no_reg_os,"
               " count(*) as nbaris, max(sub_total) as sub_total, max(ppn10) as ppn10, max(nilai_faktur) as"
               " nilai_faktur, max(nilai_tagihan) as nilai_tagihan from (\n") +
    Filtered + "\n) r group by no_reg_os) q";

// Receipts of 100 suppliers over three years, ten lines each, all approved; and one open receipt of
// 1,000 lines for the approval.
void generate(db::Session &s, int rows) {
    if (s.exec("select count(*) from klv.pembelian_d").text(0, 0).toInt() == rows + 1000) return;
    std::printf("generating %d receipt lines...\n", rows);
    s.execScript(QStringLiteral(R"(
        set search_path to klv, public;
        set session_replication_role = replica;
        truncate pembelian_d, pembelian cascade;
        delete from kartu_stok_sales where sumber = 'pembelian';
        delete from jurnal where sumber = 'pembelian';
        insert into daftar_perkiraan (kd_perk, nama_perkiraan, lvl, isdetail)
        values ('1151', 'PERSEDIAAN', 4, '1'), ('116', 'PPN MASUKAN', 3, '1'), ('211', 'HUTANG DAGANG', 3, '1')
        on conflict do nothing;
        update config_posting set kd_perk = case kode when 'PERSEDIAAN' then '1151' when 'PPN_MASUKAN' then '116'
                                                      else '211' end
        where kode in ('PERSEDIAAN', 'PPN_MASUKAN', 'HUTANG_DAGANG');
        insert into pembelian (no_reg_os, kd_form, tgl, id_prinsipal, nama_prinsipal, ispost, kd_depo, kd_lokasi,
                               sub_total, sub_total2, dpp, ppn10, nilai_faktur, nilai_tagihan)
        select 1210000000 + g, '21', timestamp '2024-01-01' + (g % 1095) * interval '1 day',
               lpad((g % 100 + 1)::text, 4, '0'), 'SUPLIER ' || (g % 100 + 1), '1', '01', '5',
               10000 * g % 7000, 10000 * g % 7000, 10000 * g % 7000, 1000 * g % 700, 11000 * g % 7700,
               11000 * g % 7700
        from generate_series(1, %1 / 10) g;
        insert into pembelian_d (no_reg_d, no_reg_os, kd_item, keterangan, sat_d, rd, qty_d, qty_x, hrg_d,
                                 sub_total_gross, sub_total, dpp, ppn10, kg_tot, ppn, bkp, mode_calc)
        select g, 1210000000 + (g - 1) / 10 + 1, 'IT' || (g % 5000), 'BAHAN ' || (g % 5000), 'MTR', 1, g % 50 + 1,
               g % 50 + 1, 1000 + g % 700, (g % 50 + 1) * (1000 + g % 700), (g % 50 + 1) * (1000 + g % 700),
               (g % 50 + 1) * (1000 + g % 700), (g % 50 + 1) * (100 + g % 70), g % 9, 'EXC', '1', '1'
        from generate_series(1, %1) g;
        insert into pembelian (no_reg_os, kd_form, tgl, id_prinsipal, nama_prinsipal, ispost, kd_depo, kd_lokasi)
        values (1210999999, '21', timestamp '2026-03-15', '0001', 'SUPLIER 1', '0', '01', '5');
        set session_replication_role = origin;
        insert into pembelian_d (no_reg_d, no_reg_os, kd_item, keterangan, sat_d, rd, qty_d, hrg_d, ppn, bkp,
                                 mode_calc)
        select %1 + g, 1210999999, 'IT' || g, 'BAHAN ' || g, 'MTR', 1, g % 50 + 1, 1000 + g % 700, 'EXC', '1', '1'
        from generate_series(1, 1000) g;
        analyze pembelian;
        analyze pembelian_d;
    )")
                     .arg(rows));
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const Options o = options(1000000);
    db::LocalServer server(o.root, true);
    server.start();
    const QString database = "bench_pembelian_" + o.label.toLower();
    {
        auto admin = server.connectAs(db::LocalServer::SuperUser, "postgres");
        if (admin->exec("select count(*) from pg_database where datname = $1", {database}).text(0, 0) == "0")
            server.provision(database, false);
    }
    auto session = server.connectAs(db::LocalServer::SuperUser, database, "klv");
    db::Session &s = *session;
    generate(s, o.rows);
    header(o, "Local goods receipt list of one month");
    const MonthList m;
    print("list, first screen", paired(o.runs, [&] { return m.rawCursor(s, List); },
                                       [&] { return m.oursFirstScreen(s, List); }),
          1.3);
    print("list, footer", paired(o.runs, [&] { return m.rawWhole(s, Footer.constData()); },
                                 [&] { return m.oursFooter(s, Footer.constData()); }),
          1.3);

    // Approval of the 1,000-line receipt, taken back after each run.
    double total = 0;
    for (int run = 0; run < o.runs; ++run) {
        s.exec("begin");
        QElapsedTimer t;
        t.start();
        s.exec("update pembelian set ispost = '1' where no_reg_os = 1210999999");
        total += msSince(t);
        if (run == 0)
            std::printf("approval of 1,000 lines wrote %s stock rows and %s journal lines\n",
                        qPrintable(s.exec("select count(*) from kartu_stok_sales where no_reg_bukti = 1210999999")
                                       .text(0, 0)),
                        qPrintable(s.exec("select count(*) from jurnal where no_reg_os = 1210999999").text(0, 0)));
        s.exec("rollback");
    }
    std::printf("approval of 1,000 lines: %.1f ms on average\n", total / o.runs);
    return 0;
}
