// The KITE stock card and the customs reports A to H over a ledger of --rows rows (two years of
// receipts into the raw-material store, transfers to the cutting floor, on to the finished-goods
// store and to the subcontractor, waste under a BC 2.4, sales out), as their forms read them: the
// card list's first screen and every row, and one month of each report (a first screen, the list
// shown read to its end and every row, or whole where the tab reads it whole at once; the balances
// F and G with their refill); against the same SQL through raw libpq (a plain cursor's first 200
// rows, or one PQexecParams; for a first screen then every row, both).
//
//   pabean_bench [--root DIR] [--rows 10k|100k|1M] [--runs N]
#include "BenchCommon.h"

#include "platform/db/StoredProc.h"

#include <QCoreApplication>
#include <cstdio>
#include <tuple>

using namespace kalvora;
using namespace kalvora::db;

namespace {

constexpr int Items = 10000;
const QDateTime Start(QDate(2025, 3, 1), QTime(0, 0));
const QDateTime End(QDate(2025, 3, 31), QTime(23, 59, 59));

// Ten lines a document; a document is a receipt, a transfer 5 -> 61, a transfer 61 -> 1, a sale,
// a transfer 61 -> 8 (to the subcontractor) or a waste transfer 7 -> 71 under a BC 2.4, in turn.
// A transfer's line has its two rows, each naming the other place.
void generate(Session &s, int rows) {
    if (s.exec("select count(*) = $1::bigint and bool_or(kd_lokasi = '7') from kartu_stok_sales", {rows}).text(0, 0) ==
        "t")
        return;
    std::printf("generating %d ledger rows over %d items...\n", rows, Items);
    s.execScript(QStringLiteral(R"(
        set session_replication_role = replica;
        truncate kartu_stok_sales;
        delete from pembelian; delete from pindah_lokasi; delete from order_sales;
        delete from daftar_item; delete from pib;
        insert into pib (no_reg_os, kd_form, tgl, valuta, ndpbm, no_pengajuan)
        select g, '274', timestamp '2024-01-01' + g * interval '1 day', 'USD', 15000, 'PIB-' || g
        from generate_series(1, 100) g;
        insert into daftar_item (kd_item, nama_item, sat_d, ra, rt, rd, aktif, no_pib)
        select (10 + g % 9)::text || lpad(g::text, 6, '0'), 'BAHAN NOMOR ' || g, 'MTR', 0, 0, 1, '1',
               case when g % 5 = 0 then g % 100 + 1 end
        from generate_series(1, %2) g;
        create temp table b_line as
        select g, g / 10 as doc, (g / 10) % 6 as kind,
               timestamp '2024-01-01' + ((g / 10) % 730) * interval '1 day' + (g % 86400) * interval '1 second' as tgl,
               (10 + (g / 2 % %2 + 1) % 9)::text || lpad((g / 2 % %2 + 1)::text, 6, '0') as kd_item
        from generate_series(0, %1 - 1) g;
        -- A transfer's places: from and to.
        create temp table b_move (kind int, dari varchar(10), ke varchar(10));
        insert into b_move values (1, '5', '61'), (2, '61', '1'), (4, '61', '8'), (5, '7', '71');
        insert into pembelian (no_reg_os, kd_form, tgl, kd_depo, kd_lokasi, mu, ispost)
        select distinct doc, '21', tgl::date, '01', '5', 'USD', '1' from b_line where kind = 0;
        insert into pindah_lokasi (no_reg_os, kd_form, tgl, kd_depo, kd_lokasi, kd_lokasi2, no_reff, ispost)
        select distinct doc, '276', tgl::date, '01', m.dari, m.ke, case when kind = 5 then 'BC24-' || doc end, '1'
        from b_line join b_move m using (kind);
        insert into order_sales (no_reg_os, kd_form, tgl, kd_depo, kd_lokasi, nama_outlet, kd_area, mu, kurs, ispost)
        select distinct doc, '180', tgl::date, '01', '1', 'OUTLET ' || doc % 50, 'JP', 'USD', 1, '1'
        from b_line where kind = 3;
        insert into kartu_stok_sales (sumber, no_reg_bukti, no_reg_d, tgl, kd_depo, kd_lokasi, kd_lokasi2, kd_item, qty_x)
        select case kind when 0 then 'pembelian' when 3 then 'order_sales' else 'pindah_lokasi' end, doc,
               case when m.kind is not null then g / 2 else g end, tgl::date, '01',
               case kind when 0 then '5' when 3 then '1'
                         else case when g % 2 = 0 then m.dari else m.ke end end,
               case when m.kind is not null then case when g % 2 = 0 then m.ke else m.dari end end,
               kd_item,
               case when kind = 3 or (m.kind is not null and g % 2 = 0) then -(g % 7 + 1) else g % 7 + 1 end
        from b_line left join b_move m using (kind);
        set session_replication_role = origin;
        analyze daftar_item; analyze pib; analyze pembelian; analyze pindah_lokasi; analyze order_sales;
        analyze kartu_stok_sales;
    )")
                     .arg(rows)
                     .arg(Items));
}

// A report tab filtered to the month, in its client order, as the customs form sends it.
QString month(const char *view, const char *order) {
    return QStringLiteral("select * from (\nselect * from (\nselect * from %1\n) q where (TGL>=:ptgl_awal) and "
                          "(TGL<=:ptgl_akhir)\n) k order by \"%2\"")
        .arg(view, order);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const bench::Options o = bench::options(1000000);
    return bench::onDivisionDatabase(o, "bench_pabean", [&](db::Session &s) {
        generate(s, o.rows);
        bench::header(o, "The KITE stock card and the customs reports of one month");
        using Read = bench::ListRead::Read;
        auto pair = [&](const char *name, const bench::ListRead &l) {
            bench::print(name, bench::paired(o.runs, [&] { return bench::viaLibpq(s, l); },
                                             [&] { return bench::viaQuery(s, l); }),
                         1.3);
        };
        const QString card = "select * from vkartu_stok_produksi2";
        pair("KITE card, first screen", {card, Read::FirstScreen});
        pair("KITE card, every row", {card, Read::Every});
        // A and H show a first screen and count on the server; B to E are read whole at once, as
        // their tabs' counters of the rows shown read them (an aggregate's plain statement).
        const struct {
            const char *name, *view, *order;
            bool whole;
        } reports[] = {
            {"A receipts", "vlap_pabean_a_baris", "no_nota", false},
            {"B issues to production", "vlap_pabean_b_baris", "no_reg_os", true},
            {"C issues to the subcontractor", "vlap_pabean_c_baris", "no_reg_os", true},
            {"D production output", "vlap_pabean_d_baris", "no_reg_os", true},
            {"E sales out", "vlap_pabean_e_baris", "no_reg_os", true},
            {"H waste", "vlap_pabean_h", "no_reff", false},
        };
        for (const auto &r : reports) {
            const QString sql = month(r.view, r.order);
            if (r.whole) {
                pair(qPrintable(QString(r.name) + ", month, whole"), {sql, Read::Aggregate, Start, End});
                continue;
            }
            pair(qPrintable(QString(r.name) + ", month, first screen"), {sql, Read::FirstScreen, Start, End});
            // An export or a print reads the list shown to its end: against the same statement.
            pair(qPrintable(QString(r.name) + ", month, shown list read to its end"), {sql, Read::ToEnd, Start, End});
            // Opened and read to the end at once: against a plain client that shows the same first
            // screen and then reads the statement whole, and against the statement alone.
            bench::print(qPrintable(QString(r.name) + ", month, first screen, then every row"),
                         bench::paired(o.runs,
                                       [&] {
                                           return bench::viaLibpq(s, {sql, Read::FirstScreen, Start, End}) +
                                                  bench::viaLibpq(s, {sql, Read::Aggregate, Start, End});
                                       },
                                       [&] { return bench::viaQuery(s, {sql, Read::Every, Start, End}); }),
                         1.3);
            pair(qPrintable(QString(r.name) + ", month, every row"), {sql, Read::Every, Start, End});
        }
        // F and G: the caller's refill for the month, then the report read whole.
        for (const auto &[name, proc, view] : {std::tuple{"F raw-material balance, month", "proc_pabean_mutasi_bb", "vlap_pabean_f"},
                                               std::tuple{"G finished-goods balance, month", "proc_pabean_mutasi_bk", "vlap_pabean_g"}}) {
            const bench::ListRead report{QStringLiteral("select * from (\nselect * from %1\n) q order by \"kd_item\"").arg(view),
                                         Read::Aggregate};
            const QByteArray call = QByteArray("call ") + proc + "($1, $2)";
            const QByteArray start = Start.toString("yyyy-MM-dd HH:mm:ss").toUtf8(), end = End.toString("yyyy-MM-dd HH:mm:ss").toUtf8();
            bench::print(name, bench::paired(o.runs,
                                             [&] {
                                                 const char *values[] = {start.constData(), end.constData()};
                                                 QElapsedTimer t;
                                                 t.start();
                                                 PQclear(PQexecParams(s.handle(), call.constData(), 2, nullptr, values,
                                                                      nullptr, nullptr, 0));
                                                 return bench::msSince(t) + bench::viaLibpq(s, report);
                                             },
                                             [&] {
                                                 QElapsedTimer t;
                                                 t.start();
                                                 StoredProc p(&s, proc);
                                                 p.addParam("PAWAL", ParamType::DateTime);
                                                 p.addParam("PAKHIR", ParamType::DateTime);
                                                 p.setParam("PAWAL", Start);
                                                 p.setParam("PAKHIR", End);
                                                 p.execute();
                                                 return bench::msSince(t) + bench::viaQuery(s, report);
                                             }),
                         1.3);
        }
        // What the month cost through the views numbered over all history (raw libpq both sides):
        // the numbered view against the form's.
        const struct {
            const char *name, *numbered, *rows, *order;
        } before[] = {
            {"A month: form's view / numbered", "vlap_pabean_a", "vlap_pabean_a_baris", "no_nota"},
            {"D month: form's view / numbered", "vlap_pabean_d", "vlap_pabean_d_baris", "no_reg_os"},
        };
        for (const auto &b : before) {
            const bench::ListRead numbered{month(b.numbered, b.order), Read::Every, Start, End},
                rowsOnly{month(b.rows, b.order), Read::Every, Start, End};
            bench::print(b.name, bench::paired(o.runs, [&] { return bench::viaLibpq(s, numbered); },
                                               [&] { return bench::viaLibpq(s, rowsOnly); }),
                         1.0);
        }
    });
}
