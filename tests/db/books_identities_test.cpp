// The books' identities: a year of documents posted through the statements and procedures the
// forms use (sales with their stock, returns, stock counts, memorial journals, receipts booked against
// invoices; some unposted and posted again, some cancelled, headers moved after their lines; every
// month closed), then every report compared with the ledgers on the server, one identity per query.
// A mismatch names the identity, its key, its month and both figures.
//
// Not identities, by design: a purchase return posts no journal; the inventory account is moved
// only by receipts; each customs detail report lists one kind of movement; a receipt credits the
// receivable account when it is posted and the card and aging when it is booked (this year books
// every receipt); the aging shows open amounts as they stand now, so it is compared at the year's end.
#include "sales/SalesFixture.h"
#include "support/TestDb.h"

using namespace kalvora;

namespace {

const char *const Year = R"sql(-- A year of documents through their posting statements and procedures.
insert into order_sales (kd_form, tgl, kd_depo, kd_lokasi, jenis, mu, kurs, id_outlet, nama_outlet, top, tgl_jth_tempo)
select '180', timestamp '2026-01-02 09:00' + g * interval '3 days', '01', '1', 'LOK', 'IDR', 1,
       'C' || (g % 3 + 1), 'TOKO ' || (g % 3 + 1), 30, timestamp '2026-02-01' + g * interval '3 days'
from generate_series(1, 120) g;
insert into order_sales_d (no_reg_os, kd_item, sat_d, ra, rt, rd, bkp, ppn, qty_d, hrg_d, mode_calc)
select o.no_reg_os, i.kd_item, 'PCS', 0, 0, 1, '1', 'EXC', 1 + (o.no_reg_os % 5) * i.n, 1000 * i.n, '1'
from order_sales o cross join (values ('A01', 1), ('A02', 2)) i (kd_item, n);
-- Some move to another store after their lines were typed.
update order_sales set kd_lokasi = '3' where no_reg_os in (select no_reg_os from order_sales order by no_reg_os limit 5);
update order_sales set ispost = '1';
-- Some are unposted, some of those posted again, some cancelled.
do $$
declare k numeric;
begin
    for k in select no_reg_os from order_sales order by no_reg_os offset 10 limit 10 loop
        call proc_unpost_os(k, 'OrderSalesFrm', 'uji');
    end loop;
    update order_sales set ispost = '1'
    where no_reg_os in (select no_reg_os from order_sales where ispost = '0' order by no_reg_os limit 5);
    for k in select no_reg_os from order_sales where ispost = '1' order by no_reg_os offset 30 limit 4 loop
        call proc_cancel_os(k, 'OrderSalesFrm');
    end loop;
end;
$$;
-- Returns of one line of every tenth invoice.
insert into retur_penjualan (kd_form, tgl, kd_depo, kd_lokasi, id_outlet, nama_outlet, no_reg_os_reff, jns_retur)
select '298', o.tgl + interval '5 days', '01', '1', o.id_outlet, o.nama_outlet, o.no_reg_os, 'BAGUS'
from order_sales o where o.ispost = '1' and o.isbatal = '0' and o.no_reg_os % 10 = 0;
insert into retur_penjualan_d (no_reg_os, kd_item, sat_d, ra, rt, rd, bkp, ppn, qty_d, hrg_d, mode_calc)
select r.no_reg_os, 'A01', 'PCS', 0, 0, 1, '1', 'EXC', 1, 1000, '1' from retur_penjualan r;
update retur_penjualan set ispost = '1';
-- Stock counts, one a month; one moved to another store and day after its lines.
insert into koreksi_stok (kd_form, tgl, kd_lokasi, kd_depo)
select '294', make_timestamp(2026, m, 25, 0, 0, 0), '1', '01' from generate_series(1, 12) m;
insert into koreksi_stok_d (no_reg_d, no_reg_os, tgl, kd_depo, kd_lokasi, kd_item, sat_d, ra, rt, rd, qty_d_hasil, mode_calc)
select nextval('no_reg_d'), no_reg_os, tgl, kd_depo, kd_lokasi, 'A01', 'PCS', 0, 0, 1, 40, '1' from koreksi_stok;
update koreksi_stok set kd_lokasi = '3', tgl = tgl + interval '1 day'
where no_reg_os = (select min(no_reg_os) from koreksi_stok);
update koreksi_stok set ispost = '1';
-- Memorial journals, one a month and one of the year before; one moved to the next month after its lines.
insert into jurnal_memo (kd_form, tgl, kd_depo, keterangan) select '452', make_timestamp(2026, m, 28, 0, 0, 0), '01', 'biaya'
from generate_series(1, 12) m
union all select '452', timestamp '2025-12-15', '01', 'biaya tahun lalu';
insert into jurnal (no_reg_d, no_reg_os, sumber, kd_perk, debet, kredit)
select nextval('no_reg_d'), m.no_reg_os, 'MEMORIAL', j.kd_perk, j.debet, j.kredit
from jurnal_memo m cross join (values ('5320', 75, 0), ('1113', 0, 75)) j (kd_perk, debet, kredit);
update jurnal_memo set tgl = timestamp '2026-07-01' where tgl = timestamp '2026-06-28';
update jurnal_memo set ispost = '1';
-- Receipts: a voucher a month for each customer's invoices of that month, posted and booked.
insert into bukti_bayar (kd_form, tgl, jns_bayar, cara_bayar, kd_perk, kd_depo, mu, terima_dari, nilai)
select '119', make_timestamp(2026, m, 27, 0, 0, 0), 'BAYAR AR', 'TUNAI', '1113', '01', 'IDR', c.id_outlet, 0
from generate_series(1, 12) m cross join (values ('C1'), ('C2'), ('C3')) c (id_outlet);
insert into pembayaran_d (no_reg_pd, no_reg_os, no_faktur, id_outlet, bayar_tunai, voucher_klaim)
select nextval('no_reg_d'), b.no_reg_os, o.no_reg_os, o.id_outlet, floor(o.nilai_faktur / 2), 10
from bukti_bayar b
join order_sales o on o.id_outlet = b.terima_dari and date_trunc('month', o.tgl) = date_trunc('month', b.tgl)
                  and o.ispost = '1' and o.isbatal = '0';
update bukti_bayar b set nilai = s.nilai
from (select no_reg_os, sum(bayar_tunai + voucher_klaim) as nilai from pembayaran_d group by no_reg_os) s
where s.no_reg_os = b.no_reg_os;
insert into bukti_bayar_d (no_reg_d, no_reg_os, kd_perk, nama_perkiraan, jumlah)
select nextval('no_reg_d'), b.no_reg_os, '1122', 'PIUTANG DAGANG', b.nilai from bukti_bayar b where b.nilai > 0;
delete from bukti_bayar where nilai = 0;
update bukti_bayar set ispost = '1';
update bukti_bayar set ispost2 = '1';
-- Every month closed.
do $$ begin for m in 1 .. 12 loop call proc_tutup_bb(2026, m); end loop; end $$;
)sql";

struct Identity {
    const char *name;
    const char *sql; // rows of key, month and the two figures that differ
};

const Identity Identities[] = {
    {"stock ledger = posted, uncancelled document lines at their header's date and location",
     R"sql(with doc as (
    select 'order_sales' as sumber, h.no_reg_os, h.tgl, h.kd_lokasi, d.kd_item, -coalesce(d.qty_x, 0) as q
    from order_sales h join order_sales_d d on d.no_reg_os = h.no_reg_os where h.ispost = '1' and h.isbatal is distinct from '1'
    union all
    select 'retur_penjualan', h.no_reg_os, h.tgl, h.kd_lokasi, d.kd_item, coalesce(d.qty_x, 0)
    from retur_penjualan h join retur_penjualan_d d on d.no_reg_os = h.no_reg_os where h.ispost = '1' and h.isbatal is distinct from '1'
    union all
    select 'koreksi_stok', h.no_reg_os, h.tgl, h.kd_lokasi, d.kd_item, coalesce(d.qty_x, 0)
    from koreksi_stok h join koreksi_stok_d d on d.no_reg_os = h.no_reg_os where h.ispost = '1' and h.isbatal is distinct from '1'),
a as (select sumber, no_reg_os, tgl, kd_lokasi, kd_item, sum(q) as q from doc group by 1, 2, 3, 4, 5),
b as (select sumber, no_reg_bukti as no_reg_os, tgl, kd_lokasi, kd_item, sum(qty_x) as q from kartu_stok_sales group by 1, 2, 3, 4, 5)
select concat_ws(' ', coalesce(a.sumber, b.sumber), coalesce(a.no_reg_os, b.no_reg_os), coalesce(a.kd_lokasi, b.kd_lokasi),
                 coalesce(a.kd_item, b.kd_item)) as kunci,
       to_char(coalesce(a.tgl, b.tgl), 'YYYY-MM-DD') as bulan, coalesce(a.q, 0) as dokumen, coalesce(b.q, 0) as buku
from a full join b on b.sumber = a.sumber and b.no_reg_os = a.no_reg_os and b.tgl = a.tgl and b.kd_lokasi = a.kd_lokasi
                   and b.kd_item = a.kd_item
where coalesce(a.q, 0) <> coalesce(b.q, 0))sql"},
    {"every document's journal balances",
     R"sql(select j.sumber || ' ' || j.no_reg_os, to_char(min(j.tgl), 'YYYY-MM'), sum(j.debet), sum(j.kredit)
 from vjurnal j group by j.sumber, j.no_reg_os having sum(j.debet) <> sum(j.kredit))sql"},
    {"every document's journal carries its amount and its header's date",
     R"sql(with h as (
    select 'order_sales' as sumber, no_reg_os, tgl, round(nilai_faktur * coalesce(nullif(kurs, 0), 1), 2) as nilai
    from order_sales where ispost = '1' and isbatal is distinct from '1'
    union all
    select 'retur_penjualan', no_reg_os, tgl, nilai_faktur from retur_penjualan
    where ispost = '1' and isbatal is distinct from '1'
    union all
    select 'bukti_bayar', no_reg_os, tgl, nilai from bukti_bayar where ispost = '1' and isbatal is distinct from '1'
    union all
    select 'MEMORIAL', m.no_reg_os, m.tgl, (select sum(debet) from jurnal where sumber = 'MEMORIAL' and no_reg_os = m.no_reg_os)
    from jurnal_memo m where ispost = '1'),
 j as (select sumber, no_reg_os, min(tgl) as tgl1, max(tgl) as tgl2, sum(debet) as debet from vjurnal group by 1, 2)
 select coalesce(h.sumber, j.sumber) || ' ' || coalesce(h.no_reg_os, j.no_reg_os),
        to_char(coalesce(h.tgl, j.tgl1), 'YYYY-MM-DD'), h.nilai || ' ' || to_char(h.tgl, 'YYYY-MM-DD'),
        j.debet || ' ' || to_char(j.tgl1, 'YYYY-MM-DD') || '..' || to_char(j.tgl2, 'YYYY-MM-DD')
 from h full join j on j.sumber = h.sumber and j.no_reg_os = h.no_reg_os
 where h.nilai is distinct from j.debet or j.tgl1 is distinct from h.tgl or j.tgl2 is distinct from h.tgl)sql"},
    {"closing = journal, per account and month",
     R"sql(select s.kd_perk, s.tahun || '-' || lpad(m::text, 2, '0'), t.tutup, j.nilai
 from saldo_perkiraan s
 cross join generate_series(1, 12) m
 cross join lateral (select (array[b01, b02, b03, b04, b05, b06, b07, b08, b09, b10, b11, b12])[m] as tutup) t
 cross join lateral (select coalesce(sum(v.debet - v.kredit), 0) as nilai from vjurnal v
                     where starts_with(v.kd_perk, s.kd_perk) and v.tgl >= make_date(s.tahun, m, 1)
                       and v.tgl < make_date(s.tahun, m, 1) + interval '1 month') j
 where t.tutup <> j.nilai)sql"},
    {"profit and loss = journal of the income and expense accounts",
     R"sql(select l.no_urut, l.periode, l.mutasi, coalesce(j.nilai, 0)
 from vgl_lr l
 left join (select to_char(v.tgl, 'YYYYMM') as periode, sum(v.debet - v.kredit) as nilai from vjurnal v
            join daftar_perkiraan a on a.kd_perk = v.kd_perk and a.isdetail = '1'
            where v.kd_perk ~ '^[4-9]' group by 1) j on j.periode = l.periode
 where l.no_urut = '060' and l.mutasi <> coalesce(j.nilai, 0))sql"},
    {"receivable card = aging, per customer",
     R"sql(with kartu as (
    select id, sum(n) as n
    from (select id_prinsipal as id, d_piutang + d_pph23 as n from vorder_sales_jurnal where mu = 'IDR'
          union all
          select id_outlet, -bayar from vpembayaran_kartu where jns_bayar = 'BAYAR AR' and mu = 'IDR') x
    group by id),
 umur as (select id_outlet as id, total as n from vumur_piutang_per_outlet)
 select coalesce(k.id, u.id), '2026-12', k.n, u.n from kartu k full join umur u on u.id = k.id
 where coalesce(k.n, 0) <> coalesce(u.n, 0))sql"},
    {"receivable card = the receivable account (vouchers' ledger lines name no customer: all customers)",
     R"sql(select 'semua', '2026-12', k.n, r.n
 from (select (select sum(d_piutang + d_pph23) from vorder_sales_jurnal)
              - (select sum(bayar) from vpembayaran_kartu where jns_bayar = 'BAYAR AR') as n) k,
      (select sum(debet - kredit) as n from vjurnal where kd_perk = '1122') r
 where k.n <> r.n)sql"},
};

// Per month, with the caller's report period set to that month.
const Identity Monthly[] = {
    {"movement report: opening + in - out = closing = stock ledger",
     R"sql(select q.kd_lokasi || ' ' || q.kd_item, to_char(p.tgl_awal, 'YYYY-MM'),
       q.awal + q.beli + q.retur_jual + q.rmvl_in + q.pindah_in + q.koreksi_in - q.jual - q.retur_beli - q.rmvl_out
           - q.pindah_out - q.koreksi_out || ' / ' || q.akhir,
       coalesce((select sum(k.qty_x) from kartu_stok_sales k where k.kd_lokasi = q.kd_lokasi and k.kd_item = q.kd_item
                 and k.tgl < p.tgl_akhir + interval '1 day'), 0)
 from vkartu_stok_mutasi_qty q cross join tgl_periode_stok p
 where q.awal + q.beli + q.retur_jual + q.rmvl_in + q.pindah_in + q.koreksi_in - q.jual - q.retur_beli - q.rmvl_out
           - q.pindah_out - q.koreksi_out <> q.akhir
    or q.akhir <> coalesce((select sum(k.qty_x) from kartu_stok_sales k where k.kd_lokasi = q.kd_lokasi
                            and k.kd_item = q.kd_item and k.tgl < p.tgl_akhir + interval '1 day'), 0))sql"},
    {"account balances = journal",
     R"sql(select s.kd_perk, to_char(p.tgl_awal, 'YYYY-MM'), s.awal || ' / ' || s.akhir, j.awal || ' / ' || j.akhir
 from vsaldo_rekening_today_all s cross join tgl_periode_acc p
 cross join lateral (select coalesce(sum(v.debet - v.kredit) filter (where v.tgl < p.tgl_awal), 0) as awal,
                            coalesce(sum(v.debet - v.kredit), 0) as akhir
                     from vjurnal v where starts_with(v.kd_perk, s.kd_perk)
                       and v.tgl < p.tgl_akhir + interval '1 day') j
 where s.awal <> j.awal or s.akhir <> j.akhir)sql"},
    {"balance sheet balances and its profit of the year = the year's income and expense",
     R"sql(select n.pasiva, to_char(p.tgl_awal, 'YYYY-MM'), t.akhir || ' / ' || n.akhir2, -coalesce(j.nilai, 0)
 from vneraca n cross join tgl_periode_acc p
 cross join (select akhir from vneraca where no_idx = 90) t
 cross join lateral (select sum(v.debet - v.kredit) as nilai from vjurnal v
                     where v.kd_perk ~ '^[4-9]' and v.tgl >= date_trunc('year', p.tgl_akhir)
                       and v.tgl < p.tgl_akhir + interval '1 day') j
 where (n.no_idx = 90 and t.akhir <> n.akhir2)
    or (n.pasiva = 'LABA TAHUN BERJALAN' and n.akhir2 <> -coalesce(j.nilai, 0)))sql"},
};

class BooksIdentitiesTest : public test::DbTest {
protected:
    void SetUp() override {
        test::DbTest::SetUp();
        test::addSalesAccounts(admin());
        admin().exec("insert into daftar_perkiraan (kd_perk, nama_perkiraan, isdetail) values ('1113', 'BANK BCA', '1'),"
                     " ('43', 'RETUR PENJUALAN', '1'), ('5320', 'BIAYA ATK', '1')");
        admin().exec("update config_posting set kd_perk = '43' where kode = 'RETUR_PENJUALAN'");
        admin().exec("insert into daftar_outlet (id_outlet, nama_outlet, kd_depo, aktif) values ('C1', 'TOKO 1', '01', '1'),"
                     " ('C2', 'TOKO 2', '01', '1'), ('C3', 'TOKO 3', '01', '1')");
        grantRights("DEMO", {"OrderSales1", "Retur2", "KoreksiStok1", "JurnalMemorial1", "KasBesar1",
                             "Pembayaran1", "LabaRugi1"});
        s = connectAs("demo");
    }

    void expectNone(const char *name, const char *sql) {
        const db::Result r = s->exec(sql);
        for (int i = 0; i < r.rows(); ++i)
            ADD_FAILURE() << name << ": " << r.text(i, 0).toStdString() << " in " << r.text(i, 1).toStdString() << ": "
                          << r.text(i, 2).toStdString() << " <> " << r.text(i, 3).toStdString();
    }

    std::unique_ptr<db::Session> s;
};

TEST_F(BooksIdentitiesTest, AYearPostedThroughTheSystemReconcilesEveryReportWithTheLedgers) {
    s->execScript(Year);
    // The year is there: nothing below passes on empty books.
    EXPECT_EQ(s->exec("select count(distinct sumber) from vjurnal").text(0, 0), "4");
    EXPECT_EQ(s->exec("select count(distinct sumber) from kartu_stok_sales").text(0, 0), "3");
    EXPECT_EQ(s->exec("select count(*) from tgl_tutup").text(0, 0), "12");
    s->exec("update umur_hp set d0 = date '2026-12-31'");
    for (const Identity &i : Identities) expectNone(i.name, i.sql);
    for (int m = 1; m <= 12; ++m) {
        const QDate from(2026, m, 1);
        const QVariantList period{from, from.addMonths(1).addDays(-1)};
        s->exec("update tgl_periode_stok set tgl_awal = $1::date, tgl_akhir = $2::date", period);
        s->exec("update tgl_periode_acc set tgl_awal = $1::date, tgl_akhir = $2::date", period);
        for (const Identity &i : Monthly) expectNone(i.name, i.sql);
    }
}

} // namespace
