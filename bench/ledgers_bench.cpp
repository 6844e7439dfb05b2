// The ledgers over 1,000,000 journal lines and the invoices and bookings behind them, as their forms
// read them: the account balances (period written, list, footer sums), the ledger of one account,
// the aging per customer, every invoice of the aging and its footer, and the balance sheet, each
// through our layer and through raw libpq on the same SQL; then the month-end closing of a year, timed alone.
//
//   ledgers_bench [--root DIR] [--rows 10k|100k|1M] [--runs N]
#include "BenchCommon.h"

#include "platform/db/LocalServer.h"
#include "platform/db/StoredProc.h"

#include <QCoreApplication>
#include <cstdio>

using namespace kalvora;
using namespace kalvora::db;

namespace {

// Fills a database with accounts, balanced journal entries, invoices and bookings, then times a
// table of read statements on it and, at the end, one stored procedure. generate and writePeriod
// run first and untimed, because the reads work on the data and the period they leave behind. Each
// table entry joins a title to a ListRead, the SQL and how far to read it; both sides get that
// same ListRead, so the ratio compares the layers and not the statements. The closing has no libpq
// counterpart and gets a plain time.
constexpr int Accounts = 400, Customers = 2000, Invoices = 50000;
// There is no where clause, so every row of the table takes the same period. The values bind by
// position: start first, end second.
const QString Period = "update tgl_periode_acc set tgl_awal=$1, tgl_akhir=$2";
// One account's month, as the ledger page opens it (a first screen) and as its export reads it.
const QString Ledger = "select * from (select * from vjurnal where kd_perk = '1001' and tgl >= timestamp '2025-03-01'"
                       " and tgl < timestamp '2025-04-01' order by tgl, no_reg_d) l";

// Accounts under five headings, balanced journals over two years, posted invoices and bookings.
void generate(Session &s, int rows) {
    // The line count alone decides whether the data is built, so a change to the script or the
    // constants takes effect only once jurnal holds another number of lines. rows should be even,
    // since the script writes whole pairs.
    if (s.exec("select count(*) from jurnal").text(0, 0).toInt() == rows) return;
    std::printf("generating %d journal lines, %d invoices...\n", rows, Invoices);
    s.execScript(QStringLiteral(R"(
        set session_replication_role = replica;
        truncate jurnal, pembayaran_d;
        delete from bukti_bayar; delete from order_sales; delete from daftar_outlet; delete from daftar_perkiraan;
        insert into daftar_perkiraan (kd_perk, nama_perkiraan, isdetail)
        select h::text, 'INDUK ' || h, '0' from generate_series(1, 6) h
        union all select h::text || lpad(g::text, 3, '0'), 'PERKIRAAN ' || h || '-' || g, '1'
        from generate_series(1, 6) h, generate_series(1, %3 / 6) g;
        insert into jurnal (no_reg_os, sumber, tgl, kd_perk, debet, kredit)
        select g / 2, 'bench', timestamp '2024-01-01' + (g / 2 % 730) * interval '1 day',
               ((g / 2) % 6 + 1)::text || lpad(((g / 2) % (%3 / 6) + 1)::text, 3, '0'),
               case when g % 2 = 0 then g % 97 + 1 else 0 end, 0
        from generate_series(0, %1 / 2 * 2 - 1, 2) g
        union all
        select g / 2, 'bench', timestamp '2024-01-01' + (g / 2 % 730) * interval '1 day',
               ((g / 2 + 3) % 6 + 1)::text || lpad(((g / 2) % (%3 / 6) + 1)::text, 3, '0'), 0, (g - 1) % 97 + 1
        from generate_series(1, %1 / 2 * 2, 2) g;
        insert into daftar_outlet (id_outlet, nama_outlet) select 'C' || g, 'CUSTOMER ' || g from generate_series(1, %4) g;
        insert into order_sales (no_reg_os, tgl, tgl_jth_tempo, id_outlet, nama_outlet, nilai_faktur, mu, ispost)
        select g, timestamp '2024-01-01' + (g % 730) * interval '1 day', timestamp '2024-02-01' + (g % 730) * interval '1 day',
               'C' || (g % %4 + 1), 'CUSTOMER ' || (g % %4 + 1), 1000 + g % 500, 'IDR', '1'
        from generate_series(1, %2) g;
        insert into bukti_bayar (no_reg_os, tgl, jns_bayar, mu, ispost, ispost2)
        select 9000000000 + g, timestamp '2024-03-01' + (g % 700) * interval '1 day', 'BAYAR AR', 'IDR', '1', '1'
        from generate_series(1, %2 / 2) g;
        insert into pembayaran_d (no_reg_pd, no_reg_os, no_faktur, id_outlet, bayar_tunai)
        select g, 9000000000 + g, g * 2, 'C' || (g * 2 % %4 + 1), 600 from generate_series(1, %2 / 2) g;
        set session_replication_role = origin;
        insert into daftar_tipe_menu values ('BENCH') on conflict do nothing;
        insert into daftar_user (nama_user, tipe_menu) values (upper(session_user), 'BENCH') on conflict do nothing;
        insert into daftar_tipe_menu_detail (tipe_menu, nama_menu, isunpost) values ('BENCH', 'LabaRugi1', '+')
        on conflict do nothing;
        update umur_hp set d0 = date '2025-06-30';
        analyze;
    )")
                     .arg(rows)
                     .arg(Invoices)
                     .arg(Accounts)
                     .arg(Customers));
}

// March 2025 lies inside the generated entries, which run from 2024-01-01 over 730 days to
// 2025-12-30.
void writePeriod(Session &s) {
    s.execTyped(Period, {Param{"pawal", QDateTime(QDate(2025, 3, 1), QTime(0, 0)), ParamType::DateTime},
                         Param{"pakhir", QDateTime(QDate(2025, 3, 31), QTime(0, 0)), ParamType::DateTime}});
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const bench::Options o = bench::options(1000000);
    return bench::onDivisionDatabase(o, "bench_ledgers", [&](db::Session &s) {
        // The script ends with analyze, so the planner has statistics on the new rows before the
        // first timing.
        generate(s, o.rows);
        writePeriod(s);
        bench::header(o, "The ledgers as their forms read them");
        using R = bench::ListRead::Read;
        // The footers are read as Aggregate, one plain statement, as they return a single row. The
        // account ledger stands here twice with the same SQL, so the two times differ only by how
        // far the rows are read.
        const std::vector<std::pair<const char *, bench::ListRead>> lists = {
            {"account balances",
             {"select * from (\nselect * from vsaldo_rekening_today_all\n) q order by KD_PERK", R::FirstScreen}},
            {"balance footer",
             {"select count(*) as ndata, sum(awal) as awal, sum(debet) as debet, sum(kredit) as kredit,"
              " sum(akhir) as akhir from (\nselect * from vsaldo_rekening_today_all\n) q",
              R::Aggregate}},
            {"account ledger, first screen", {Ledger, R::FirstScreen}},
            {"account ledger, every row", {Ledger, R::Every}},
            {"aging per customer", {"select * from vumur_piutang_per_outlet", R::FirstScreen}},
            {"aging per invoice, every row", {"select * from vumur_piutang", R::Every}},
            {"aging per invoice, footer",
             {"select count(*) as ndata, sum(nilai_tagihan) as nilai_tagihan, sum(sisa_tagihan) as sisa_tagihan,"
              " sum(dd) as dd, sum(d0) as d0, sum(d1) as d1, sum(d2) as d2, sum(d3) as d3, sum(d4) as d4,"
              " sum(d5) as d5, sum(d6) as d6, sum(m1) as m1, sum(m2) as m2, sum(m3) as m3, sum(m4) as m4,"
              " sum(b1) as b1, sum(b2) as b2, sum(b3) as b3, sum(bb) as bb, sum(total) as total"
              " from (\nselect * from vumur_piutang\n) q",
              R::Aggregate}},
            {"balance sheet", {"select * from vneraca", R::Every}},
        };
        // The lambdas capture the structured binding l, which standard C++ allows from C++20 on.
        // The raw side goes first and ours second; 1.3 is the goal for the ratio.
        for (const auto &[name, l] : lists)
            bench::print(name, bench::paired(o.runs, [&] { return bench::viaLibpq(s, l); },
                                             [&] { return bench::viaQuery(s, l); }),
                         1.3);
        // The closing: one call, set-based on the server.
        QElapsedTimer t;
        // Started before the procedure object is built, so its setup and parameters count in the
        // time as well as the call.
        t.start();
        StoredProc proc(&s, "proc_tutup_bb");
        proc.addParam("pthn", ParamType::Number);
        proc.addParam("pbln", ParamType::Number);
        proc.setParam("pthn", 2025);
        proc.setParam("pbln", 12);
        // Runs after all the reads, so whatever the closing writes cannot change the lists timed
        // above in this run.
        proc.execute();
        std::printf("%-28s %10.1f ms (one call)\n", "closing 2025/12", bench::msSince(t));
    });
}
