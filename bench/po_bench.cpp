// Purchase order lists over --rows order lines (default 1M): the line list and the supplier recap of
// one month, opened and filtered as the order form does it (the first screen of each, and the recap's
// footer), against the same SQL through a raw libpq cursor (first screen) and one PQexecParams (the
// footer). Goal: at most 1.3x.
//
//     build/<dir>/bench/po_bench [--root DIR] [--rows 10k|100k|1M] [--runs 7]
#include "BenchCommon.h"

#include "platform/db/Query.h"

using namespace kalvora;
using namespace kalvora::bench;

namespace {

// The line list filtered to a month, as the filter builder writes it.
const char *const LineList = "select * from (select * from vpo_d) q\n"
                             "where tgl >= :pawal and tgl < :pakhir + interval '1 day'\norder by no_reg_os";
// The supplier recap of the same month.
const char *const SupplierRecap =
    "select * from (\nselect nama_prinsipal2, kd_item, keterangan, sat_a, sat_t, sat_d, ra, rt, rd, hrg_a, hrg_t, "
    "hrg_d,\nsum(qty_a) as qty_a, sum(qty_t) as qty_t, sum(qty_d) as qty_d, sum(kg_tot) as kg_tot, "
    "sum(sub_total_gross) as sub_total_gross, sum(disc_x_rp) as disc_x_rp, sum(ppn10) as ppn10, "
    "sum(total) as total\nfrom vpo_per_prinsipal\nwhere tgl >= :pawal and tgl < :pakhir + interval '1 day'\n"
    "group by nama_prinsipal2, kd_item, keterangan, sat_a, sat_t, sat_d, ra, rt, rd, hrg_a, hrg_t, hrg_d\n) r\n"
    "order by nama_prinsipal2, keterangan";
// The recap's footer: its count and sums over the same statement.
const QByteArray RecapFooter = QByteArray("select count(*) as ndata, sum(sub_total_gross) as sub_total_gross, "
                                          "sum(ppn10) as ppn10, sum(total) as total, sum(kg_tot) as kg_tot from (\n") +
                               SupplierRecap + "\n) q";

// Orders of 100 suppliers over three years, ten lines each, half of them approved.
void generate(db::Session &s, int rows) {
    if (s.exec("select count(*) from klv.po_d").text(0, 0).toInt() == rows) return;
    std::printf("generating %d order lines...\n", rows);
    s.execScript(QStringLiteral(R"(
        set search_path to klv, public;
        set session_replication_role = replica;
        truncate po_d, po cascade;
        insert into daftar_prinsipal (id_prinsipal, nama_prinsipal)
        select lpad(g::text, 4, '0'), 'SUPLIER ' || g from generate_series(1, 100) g on conflict do nothing;
        insert into po (no_reg_os, kd_form, tgl, id_prinsipal, nama_prinsipal, ppn, mu, ispost, kd_depo)
        select 1050000000 + g, '105', timestamp '2024-01-01' + (g % 1095) * interval '1 day',
               lpad((g % 100 + 1)::text, 4, '0'), 'SUPLIER ' || (g % 100 + 1), 'EXC', 'IDR', (g % 2)::text, '01'
        from generate_series(1, %1 / 10) g;
        insert into po_d (no_reg_d, no_reg_os, kd_item, keterangan, sat_d, qty_d, hrg_d, sub_total_gross,
                          sub_total, dpp, ppn10, kg_tot, ppn, bkp, mode_calc)
        select g, 1050000000 + (g - 1) / 10 + 1, 'IT' || (g % 5000), 'BAHAN ' || (g % 5000), 'MTR', g % 50 + 1,
               1000 + g % 700, (g % 50 + 1) * (1000 + g % 700), (g % 50 + 1) * (1000 + g % 700),
               (g % 50 + 1) * (1000 + g % 700), (g % 50 + 1) * (100 + g % 70), g % 9, 'EXC', '1', '1'
        from generate_series(1, %1) g;
        set session_replication_role = origin;
        analyze po;
        analyze po_d;
    )")
                     .arg(rows));
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const Options o = options(1000000);
    db::LocalServer server(o.root, true);
    server.start();
    const QString database = "bench_po_" + o.label.toLower();
    {
        auto admin = server.connectAs(db::LocalServer::SuperUser, "postgres");
        if (admin->exec("select count(*) from pg_database where datname = $1", {database}).text(0, 0) == "0")
            server.provision(database, false);
    }
    auto session = server.connectAs(db::LocalServer::SuperUser, database, "klv");
    db::Session &s = *session;
    generate(s, o.rows);
    header(o, "Purchase order lists of one month");
    const MonthList m;
    print("line list, first screen", paired(o.runs, [&] { return m.rawCursor(s, LineList); },
                                            [&] { return m.oursFirstScreen(s, LineList); }),
          1.3);
    print("supplier recap, first screen", paired(o.runs, [&] { return m.rawCursor(s, SupplierRecap); },
                                                 [&] { return m.oursFirstScreen(s, SupplierRecap); }),
          1.3);
    print("supplier recap, footer", paired(o.runs, [&] { return m.rawWhole(s, RecapFooter.constData()); },
                                           [&] { return m.oursFooter(s, RecapFooter.constData()); }),
          1.3);
    return 0;
}
