// The KITE stock card and the customs reports A, B, D and E over a ledger of --rows rows (two
// years of receipts into the raw-material store, transfers to the cutting floor and on to the
// finished-goods store, sales out of it), as their forms read them: the card list's first screen
// and every row, and one month of each report, first screen and every row; against the same SQL
// through raw libpq (a plain cursor's first 200 rows, or one PQexecParams).
//
//   pabean_bench [--root DIR] [--rows 10k|100k|1M] [--runs N]
#include "BenchCommon.h"

#include <QCoreApplication>
#include <cstdio>

using namespace kalvora;
using namespace kalvora::db;

namespace {

constexpr int Items = 10000;
const QDateTime Start(QDate(2025, 3, 1), QTime(0, 0));
const QDateTime End(QDate(2025, 3, 31), QTime(23, 59, 59));

// Ten lines a document; a document is a receipt, a transfer 5 -> 61, a transfer 61 -> 1 or a sale,
// in turn. A transfer's line has its two rows, each naming the other place.
void generate(Session &s, int rows) {
    if (s.exec("select count(*) from kartu_stok_sales").text(0, 0).toInt() == rows) return;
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
        select g, g / 10 as doc, (g / 10) % 4 as kind,
               timestamp '2024-01-01' + ((g / 10) % 730) * interval '1 day' + (g % 86400) * interval '1 second' as tgl,
               (10 + (g / 2 % %2 + 1) % 9)::text || lpad((g / 2 % %2 + 1)::text, 6, '0') as kd_item
        from generate_series(0, %1 - 1) g;
        insert into pembelian (no_reg_os, kd_form, tgl, kd_depo, kd_lokasi, mu, ispost)
        select distinct doc, '21', tgl::date, '01', '5', 'USD', '1' from b_line where kind = 0;
        insert into pindah_lokasi (no_reg_os, kd_form, tgl, kd_depo, kd_lokasi, kd_lokasi2, ispost)
        select distinct doc, '276', tgl::date, '01', case kind when 1 then '5' else '61' end,
               case kind when 1 then '61' else '1' end, '1'
        from b_line where kind in (1, 2);
        insert into order_sales (no_reg_os, kd_form, tgl, kd_depo, kd_lokasi, nama_outlet, kd_area, mu, kurs, ispost)
        select distinct doc, '180', tgl::date, '01', '1', 'OUTLET ' || doc % 50, 'JP', 'USD', 1, '1'
        from b_line where kind = 3;
        insert into kartu_stok_sales (sumber, no_reg_bukti, no_reg_d, tgl, kd_depo, kd_lokasi, kd_lokasi2, kd_item, qty_x)
        select case kind when 0 then 'pembelian' when 3 then 'order_sales' else 'pindah_lokasi' end, doc,
               case when kind in (1, 2) then g / 2 else g end, tgl::date, '01',
               case kind when 0 then '5' when 3 then '1'
                         when 1 then case when g % 2 = 0 then '5' else '61' end
                         else case when g % 2 = 0 then '61' else '1' end end,
               case kind when 1 then case when g % 2 = 0 then '61' else '5' end
                         when 2 then case when g % 2 = 0 then '1' else '61' end end,
               kd_item,
               case when kind = 3 or (kind in (1, 2) and g % 2 = 0) then -(g % 7 + 1) else g % 7 + 1 end
        from b_line;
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
        const struct {
            const char *name, *view, *order;
        } reports[] = {
            {"A receipts", "vlap_pabean_a_baris", "no_nota"},
            {"B issues to production", "vlap_pabean_b_baris", "no_reg_os"},
            {"D production output", "vlap_pabean_d_baris", "no_reg_os"},
            {"E sales out", "vlap_pabean_e_baris", "no_reg_os"},
        };
        for (const auto &r : reports) {
            const QString sql = month(r.view, r.order);
            pair(qPrintable(QString(r.name) + ", month, first screen"), {sql, Read::FirstScreen, Start, End});
            pair(qPrintable(QString(r.name) + ", month, every row"), {sql, Read::Every, Start, End});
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
