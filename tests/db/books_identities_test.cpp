// The books' identities: a year of documents posted through the statements and procedures the
// forms use (sales with their stock, returns, stock counts, memorial journals, receipts booked against
// invoices, giros and their clearing, a return settlement; goods receipts, one in dollars, purchase
// returns, supplier payments; material issues and handovers, the floor's stage documents; stock
// requests, loading and delivery orders, VAT invoices; some unposted and posted again, some
// cancelled, headers moved after their lines; every month closed), then every report compared with
// the ledgers on the server, one identity per query. A mismatch names the identity, its key, its
// month and both figures.
//
// Not identities, by design: a purchase return posts no journal; the inventory account is moved
// only by receipts; each customs detail report lists one kind of movement; a receipt credits the
// receivable account when it is posted and the card and aging when it is booked (this year books
// every receipt); the aging shows open amounts as they stand now, so it is compared at the year's end.
#include "sales/SalesFixture.h"
#include "support/TestDb.h"

using namespace kalvora;

namespace {

// The whole script has to run in one transaction: wip_jumlah is created with "on commit drop", so
// a commit after that statement would remove it before its rows go in. In each block the headers
// go in first, then the lines that join to them, and ispost is set last, so a posting sees
// complete lines. Vouchers take one step more: they start at nilai 0, get their pembayaran_d
// lines, then take the sum of those lines as nilai. A voucher that found no invoice in its month
// stays at 0 and is deleted before posting.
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
-- Goods receipts into the raw-material store: two suppliers' a month, cloth imported under a
-- declaration and thread; one import receipt in dollars; one moved to another store after its
-- lines; some unposted and approved again, one cancelled.
insert into pembelian (kd_form, tgl, kd_depo, kd_lokasi, mu, kurs, id_prinsipal, nama_prinsipal, top)
select '21', make_timestamp(2026, m, 4 + 10 * s, 10, 0, 0), '01', '1', 'IDR', 1, 'S' || s, 'SUPLIER ' || s, 30
from generate_series(1, 12) m cross join generate_series(1, 2) s;
insert into pembelian (kd_form, tgl, kd_depo, kd_lokasi, mu, kurs, id_prinsipal, nama_prinsipal, top, jenis,
                       no_reg_os_reff)
values ('161', timestamp '2026-03-09 10:00', '01', '5', 'USD', 16000, 'S3', 'SUPPLIER LUAR', 60, 'IMPOR', 19900101);
insert into pembelian_d (no_reg_os, kd_item, sat_d, rd, bkp, ppn, qty_d, qty_d_order, hrg_d, mode_calc)
select h.no_reg_os, i.kd_item, i.sat_d, 1, '1', case when h.mu = 'IDR' then 'EXC' else '-' end,
       i.qty + extract(month from h.tgl), i.qty + extract(month from h.tgl), case when h.mu = 'IDR' then i.hrg else 2 end, '1'
from pembelian h cross join (values ('1001', 'MTR', 100, 1000), ('1702', 'CONE', 50, 500)) i (kd_item, sat_d, qty, hrg);
update pembelian set kd_lokasi = '5';
update pembelian set ispost = '1';
do $$
declare k numeric;
begin
    for k in select no_reg_os from pembelian where mu = 'IDR' order by no_reg_os offset 4 limit 3 loop
        call proc_unpost_os(k, 'PembelianFrm', 'uji');
    end loop;
    update pembelian set ispost = '1'
    where no_reg_os in (select no_reg_os from pembelian where ispost = '0' order by no_reg_os limit 2);
    k := (select no_reg_os from pembelian where ispost = '1' and mu = 'IDR' order by no_reg_os offset 10 limit 1);
    call proc_cancel_os(k, 'PembelianFrm');
end;
$$;
-- Purchase returns of thread, one a quarter, against that quarter's first receipt.
insert into retur_pembelian (kd_form, tgl, kd_depo, kd_lokasi, id_prinsipal, nama_prinsipal, no_reg_os_reff)
select '29', h.tgl + interval '3 days', '01', '5', h.id_prinsipal, h.nama_prinsipal, h.no_reg_os
from pembelian h where h.ispost = '1' and h.isbatal = '0' and h.mu = 'IDR' and extract(month from h.tgl) in (1, 4, 7, 10)
  and h.id_prinsipal = 'S1';
insert into retur_pembelian_d (no_reg_os, kd_item, sat_d, rd, bkp, ppn, qty_d, hrg_d, mode_calc)
select no_reg_os, '1702', 'CONE', 1, '1', 'EXC', 5, 500, '1' from retur_pembelian;
update retur_pembelian set ispost = '1';
-- Vouchers, each booked against that month's invoices of its customer or supplier: a cash receipt
-- a month of every customer (half of each invoice and a claim), a giro a month of the third (a
-- quarter, pending until cleared), a transfer a month to each supplier (half of each receipt).
-- Each voucher's amount is what it books, on one line of the receivable or payable account.
insert into bukti_bayar (kd_form, tgl, jns_bayar, cara_bayar, kd_perk, kd_depo, mu, terima_dari, nilai, no_cek_bg_tt,
                         tgl_jth_tempo)
select '119', make_timestamp(2026, m, v.hari, 0, 0, 0), v.jenis, v.cara, v.kd_perk, '01', 'IDR', v.id, 0,
       case when v.cara = 'CEK/ BG' then 'BG-' || m end,
       case when v.cara = 'CEK/ BG' then make_timestamp(2026, m, v.hari, 0, 0, 0) + interval '14 days' end
from generate_series(1, 12) m
cross join (values ('C1', 27, 'BAYAR AR', 'TUNAI', '1113'), ('C2', 27, 'BAYAR AR', 'TUNAI', '1113'),
                   ('C3', 27, 'BAYAR AR', 'TUNAI', '1113'), ('C3', 20, 'BAYAR AR', 'CEK/ BG', '112'),
                   ('S1', 26, 'BAYAR AP', 'TRANSFER', '1113'), ('S2', 26, 'BAYAR AP', 'TRANSFER', '1113'))
     v (id, hari, jenis, cara, kd_perk);
insert into pembayaran_d (no_reg_pd, no_reg_os, no_faktur, id_outlet, bayar_tunai, voucher_klaim, bayar_pending)
select nextval('no_reg_d'), b.no_reg_os, f.no_reg_os, f.id,
       case when b.cara_bayar <> 'CEK/ BG' then floor(f.nilai_faktur / 2) else 0 end,
       case when b.cara_bayar = 'TUNAI' then 10 else 0 end,
       case when b.cara_bayar = 'CEK/ BG' then floor(f.nilai_faktur / 4) else 0 end
from bukti_bayar b
join (select 'BAYAR AR' as jenis, no_reg_os, id_outlet as id, tgl, nilai_faktur from order_sales
      where ispost = '1' and isbatal = '0'
      union all
      select 'BAYAR AP', no_reg_os, id_prinsipal, tgl, nilai_faktur from pembelian where ispost = '1' and isbatal = '0') f
  on f.jenis = b.jns_bayar and f.id = b.terima_dari and date_trunc('month', f.tgl) = date_trunc('month', b.tgl);
update bukti_bayar b set nilai = s.nilai
from (select no_reg_os, sum(bayar_tunai + voucher_klaim + bayar_pending) as nilai from pembayaran_d group by no_reg_os) s
where s.no_reg_os = b.no_reg_os;
insert into bukti_bayar_d (no_reg_d, no_reg_os, kd_perk, nama_perkiraan, jumlah)
select nextval('no_reg_d'), b.no_reg_os, p.kd_perk, p.nama_perkiraan, b.nilai
from bukti_bayar b
join daftar_perkiraan p on p.kd_perk = case b.jns_bayar when 'BAYAR AR' then '1122' else '211' end
where b.nilai > 0;
delete from bukti_bayar where nilai = 0;
update bukti_bayar set ispost = '1';
update bukti_bayar set ispost2 = '1';
-- One settlement in December pays each return into its invoice, as far as the invoice is open.
insert into bukti_bayar (kd_form, tgl, jns_bayar, cara_bayar, kd_perk, kd_depo, mu, terima_dari, nilai)
values ('119', timestamp '2026-12-15', 'BAYAR AR', 'VOUCHER RTR', '1113', '01', 'IDR', 'RETUR', 0);
insert into pembayaran_d (no_reg_pd, no_reg_os, no_faktur, id_outlet, no_retur, id_outlet_retur, nilai_retur, voucher_lain)
select nextval('no_reg_d'), b.no_reg_os, r.no_reg_os_reff, r.id_outlet, r.no_reg_os, r.id_outlet, r.nilai_tagihan,
       least(r.nilai_tagihan, s.sisa_tagihan)
from bukti_bayar b
cross join retur_penjualan r
join vpiutang_sisa s on s.no_faktur = r.no_reg_os_reff
where b.cara_bayar = 'VOUCHER RTR' and r.ispost = '1' and s.sisa_tagihan > 0;
update bukti_bayar set ispost = '1' where cara_bayar = 'VOUCHER RTR';
update bukti_bayar set ispost2 = '1' where cara_bayar = 'VOUCHER RTR';
-- Each giro is cleared the next month less the bank's charge, but November's comes back from the
-- bank rejected; December's stays outstanding.
insert into cek_bg_cair (kd_form, tgl, kd_depo, no_reff)
select '3600', b.tgl + interval '1 month', '01', 'KLIRING ' || b.no_cek_bg_tt
from bukti_bayar b where b.cara_bayar = 'CEK/ BG' and b.tgl < timestamp '2026-12-01';
insert into cek_bg_cair_d (no_reg_d, no_reg_os, no_cek_bg_tt, jns_cair, tgl_cair, kd_perk, kd_perk2, nilai, biaya, sisa,
                           kd_depo, jns_bayar)
select nextval('no_reg_d'), c.no_reg_os, b.no_cek_bg_tt, t.jns_cair, c.tgl, '1113', '112101', b.nilai, t.biaya,
       b.nilai - t.biaya, '01', b.jns_bayar
from cek_bg_cair c join bukti_bayar b on 'KLIRING ' || b.no_cek_bg_tt = c.no_reff
cross join lateral (select case when b.no_cek_bg_tt = 'BG-11' then 'TOLAK' else 'CAIR' end as jns_cair,
                           case when b.no_cek_bg_tt = 'BG-11' then 0 else 500 end as biaya) t;
update cek_bg_cair set ispost = '1';
-- Production: each month cloth and thread go from the raw-material store into cutting, shirts
-- from cutting into the finished-goods store and cut-offs into the waste store; one issue is
-- unposted and approved again, one handover cancelled.
insert into pindah_lokasi (kd_form, tgl, kd_lokasi, kd_lokasi2, kd_depo, no_reff)
select t.kd_form, make_timestamp(2026, m, 12, 8 + k.jam, 0, 0), k.dari, k.ke, '01', k.jenis
from generate_series(1, 12) m
cross join (values (0, '5', '61', 'BAHAN', 'PemakaianBahanFrm'), (1, '61', '1', 'BARANG JADI', 'SerahTerimaBJFrm'),
                   (2, '61', '7', 'WASTE', 'SerahTerimaWasteFrm')) k (jam, dari, ke, jenis, form)
cross join lateral (select min(kd_form) as kd_form from daftar_transaksi where split_part(nama_form, '/', 1) = k.form) t;
insert into pindah_lokasi_d (no_reg_d, no_reg_os, kd_item, qty_d, hrg_d, mode_calc)
select nextval('no_reg_d'), h.no_reg_os, i.kd_item, i.qty, 1000, '0'
from pindah_lokasi h
join (values ('BAHAN', '1001', 80), ('BAHAN', '1702', 30), ('BARANG JADI', 'A01', 60), ('BARANG JADI', 'A02', 40),
             ('WASTE', '7001', 4)) i (jenis, kd_item, qty) on i.jenis = h.no_reff;
update pindah_lokasi set ispost = '1';
do $$
declare k numeric;
begin
    k := (select no_reg_os from pindah_lokasi where no_reff = 'BAHAN' order by tgl offset 2 limit 1);
    call proc_unpost_os(k, 'PemakaianBahanFrm', 'uji');
    update pindah_lokasi set ispost = '1' where ispost = '0';
    k := (select no_reg_os from pindah_lokasi where no_reff = 'BARANG JADI' order by tgl offset 5 limit 1);
    call proc_cancel_os(k, 'SerahTerimaBJFrm');
end;
$$;
-- The floor's stage documents, each kind once a month: work comes into cutting, is cut, sent out
-- for embroidery and back, sewn (sizes counted under their style), washed outside and back,
-- finished and loaded. One sewing result stays unapproved, one cutting result is unposted and
-- approved again, one finishing result moved into the next month after its lines.
insert into wip_cutting (kd_form, tgl, kd_lokasi, kd_lokasi2, keterangan)
select k.kd_form, make_timestamp(2026, m, k.hari, 9, 0, 0), k.dari, k.ke, 'WIP'
from generate_series(1, 12) m
cross join (values ('197', 2, '5', '61'), ('209', 3, '61', '7'), ('202', 5, '61', '61'), ('205', 6, '61', '8'),
                   ('207', 8, '8', '61'), ('203', 9, '61', '61')) k (kd_form, hari, dari, ke);
insert into wip_sewing (kd_form, tgl, kd_lokasi, kd_lokasi2, keterangan)
select k.kd_form, make_timestamp(2026, m, k.hari, 9, 0, 0), '61', '61', 'WIP'
from generate_series(1, 12) m cross join (values ('212', 10), ('214', 14), ('216', 16)) k (kd_form, hari);
insert into wip_finishing (kd_form, tgl, kd_lokasi, kd_lokasi2, keterangan)
select k.kd_form, make_timestamp(2026, m, k.hari, 9, 0, 0), '61', k.ke, 'WIP'
from generate_series(1, 12) m
cross join (values ('218', 17, '61'), ('221', 18, '8'), ('225', 20, '61'), ('230', 22, '61'), ('232', 23, '7'),
                   ('235', 27, '1')) k (kd_form, hari, ke);
create temporary table wip_jumlah (kd_form text primary key, qty numeric) on commit drop;
insert into wip_jumlah values ('197', 100), ('209', 5), ('202', 90), ('205', 10), ('207', 8), ('203', 80), ('212', 80),
    ('214', 75), ('216', 70), ('218', 70), ('221', 10), ('225', 9), ('230', 65), ('232', 2), ('235', 60);
insert into wip_cutting_d (no_reg_os, kd_item, keterangan, sat_d, qty_d)
select h.no_reg_os, i.kd_item, 'KEMEJA ' || i.kd_item, 'PCS', j.qty * i.n + extract(month from h.tgl)
from wip_cutting h join wip_jumlah j on j.kd_form = h.kd_form
cross join (values ('A01BDYS', 1), ('A01BDYM', 2)) i (kd_item, n);
insert into wip_sewing_d (no_reg_os, kd_item, keterangan, sat_d, qty_d)
select h.no_reg_os, i.kd_item, 'KEMEJA ' || i.kd_item, 'PCS', j.qty * i.n + extract(month from h.tgl)
from wip_sewing h join wip_jumlah j on j.kd_form = h.kd_form
cross join (values ('A01BDYS', 1), ('A01BDYM', 2)) i (kd_item, n);
insert into wip_finishing_d (no_reg_os, kd_item, keterangan, sat_d, qty_d)
select h.no_reg_os, i.kd_item, 'KEMEJA ' || i.kd_item, 'PCS', j.qty * i.n + extract(month from h.tgl)
from wip_finishing h join wip_jumlah j on j.kd_form = h.kd_form
cross join (values ('A01', 1), ('A02', 2)) i (kd_item, n);
update wip_finishing set tgl = tgl + interval '10 days' where kd_form = '230' and tgl = timestamp '2026-05-22 09:00';
update wip_cutting set ispost = '1';
update wip_sewing set ispost = '1' where not (kd_form = '214' and tgl = timestamp '2026-08-14 09:00');
update wip_finishing set ispost = '1';
do $$
declare k numeric;
begin
    k := (select no_reg_os from wip_cutting where kd_form = '202' and tgl = timestamp '2026-03-05 09:00');
    call proc_unpost_os(k, 'HasilCuttingFrm', 'uji');
    update wip_cutting set ispost = '1' where ispost = '0';
end;
$$;
-- Stock requests of the depot, approved: they move no stock.
insert into pbdepoho (kd_form, tgl, kd_depo, kd_depo2, kd_lokasi)
select '166', make_timestamp(2026, m, 15, 0, 0, 0), '01', '01', '1' from generate_series(1, 12) m;
insert into pbdepoho_d (no_reg_d, no_reg_os, kd_item, qty_d, hrg_d, mode_calc)
select nextval('no_reg_d'), no_reg_os, 'A01', 12, 1000, '0' from pbdepoho;
update pbdepoho set ispost = '1';
-- Each month's invoices of the store loaded, then delivered.
insert into surat_jalan (kd_form, tgl, kd_lokasi, kd_depo)
select '2300', make_timestamp(2026, m, 28, 0, 0, 0), '1', '01' from generate_series(1, 12) m;
insert into pengiriman (kd_form, tgl, kd_lokasi, kd_depo)
select '2400', make_timestamp(2026, m, 28, 12, 0, 0), '1', '01' from generate_series(1, 12) m;
do $$
declare r record;
begin
    for r in select s.no_reg_os as muat, p.no_reg_os as kirim, date_trunc('month', s.tgl) as awal
             from surat_jalan s join pengiriman p on date_trunc('month', p.tgl) = date_trunc('month', s.tgl)
             order by s.tgl loop
        call proc_perintah_muat(r.muat, 'PerintahMuatFrm', '1', r.awal, r.awal + interval '1 month - 1 day', '', '', '',
                                '', '1');
        update surat_jalan set ispost = '1' where no_reg_os = r.muat;
        call proc_pengiriman(r.kirim, r.awal, r.awal + interval '1 month - 1 day', '', '', '', '1');
        update pengiriman set ispost = '1' where no_reg_os = r.kirim;
    end loop;
end;
$$;
-- Output VAT invoices: one per sale in the first half year, one per customer over the second.
call proc_pjk_gab_std(timestamp '2026-01-01', timestamp '2026-06-30', '0001', '0');
call proc_pjk_gab(timestamp '2026-07-01', timestamp '2026-12-31', '1001');
-- Every month closed.
do $$ begin for m in 1 .. 12 loop call proc_tutup_bb(2026, m); end loop; end $$;
)sql";

// One check, stated as a query for its own counterexamples: a row comes back just where two
// figures disagree, so an empty result means the identity holds. The same type serves the year-end
// list and the monthly list. The monthly queries take their month from the period tables, since
// expectNone binds no parameters.
struct Identity {
    // Printed in front of each mismatch, so it should state the rule that broke, not the report
    // that was read.
    const char *name;
    // The columns are read by position, 0 to 3, and their aliases are ignored. A query with
    // several figures per side joins them into one text, such as "masuk / keluar", to stay within
    // four columns.
    const char *sql; // rows of key, month and the two figures that differ
};

// Run once over the finished year. Where a row may be missing from either side the queries use a
// full join, so a ledger row without a document shows up as well as a document without a ledger
// row. The stock identity takes date and location from the header, not the line, which catches
// headers moved after their lines were typed. It gives sales and purchase returns a minus sign and
// counts a transfer twice: a line with qty_x 80 from 5 to 61 must appear as -80 at 5 and +80 at
// 61.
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
    from koreksi_stok h join koreksi_stok_d d on d.no_reg_os = h.no_reg_os where h.ispost = '1' and h.isbatal is distinct from '1'
    union all
    select 'pembelian', h.no_reg_os, h.tgl, h.kd_lokasi, d.kd_item, coalesce(d.qty_x, 0)
    from pembelian h join pembelian_d d on d.no_reg_os = h.no_reg_os where h.ispost = '1' and h.isbatal is distinct from '1'
    union all
    select 'retur_pembelian', h.no_reg_os, h.tgl, h.kd_lokasi, d.kd_item, -coalesce(d.qty_x, 0)
    from retur_pembelian h join retur_pembelian_d d on d.no_reg_os = h.no_reg_os
    where h.ispost = '1' and h.isbatal is distinct from '1'
    union all
    select 'pindah_lokasi', h.no_reg_os, h.tgl, case when s.sign < 0 then h.kd_lokasi else h.kd_lokasi2 end, d.kd_item,
           s.sign * coalesce(d.qty_x, 0)
    from pindah_lokasi h join pindah_lokasi_d d on d.no_reg_os = h.no_reg_os cross join (values (-1), (1)) s (sign)
    where h.ispost = '1' and h.isbatal is distinct from '1'),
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
    select 'bukti_bayar', no_reg_os, tgl, nilai from bukti_bayar
    where ispost = '1' and isbatal is distinct from '1' and cara_bayar is distinct from 'VOUCHER RTR'
    union all
    select 'pembelian', no_reg_os, tgl, round(nilai_faktur * coalesce(nullif(kurs, 0), 1), 2) from pembelian
    where ispost = '1' and isbatal is distinct from '1'
    union all
    select 'cek_bg_cair', h.no_reg_os, h.tgl, sum(d.nilai) from cek_bg_cair h
    join cek_bg_cair_d d on d.no_reg_os = h.no_reg_os and d.jns_cair in ('CAIR', 'TOLAK')
    where h.ispost = '1' and h.isbatal is distinct from '1' group by h.no_reg_os, h.tgl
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
    {"receivable card = aging, per customer and currency",
     R"sql(with kartu as (
    select id, mu, sum(n) as n
    from (select id_prinsipal as id, mu, d_piutang + d_pph23 as n from vorder_sales_jurnal
          union all
          select id_outlet, mu, -bayar from vpembayaran_kartu where jns_bayar = 'BAYAR AR') x
    group by id, mu),
 umur as (select id_outlet as id, mu, total as n from vumur_piutang_per_outlet)
 select coalesce(k.id, u.id) || ' ' || coalesce(k.mu, u.mu), '2026-12', k.n, u.n
 from kartu k full join umur u on u.id = k.id and u.mu = k.mu
 where coalesce(k.n, 0) <> coalesce(u.n, 0))sql"},
    {"payable card = aging, per supplier and currency",
     R"sql(with kartu as (
    select id, mu, sum(n) as n
    from (select id_prinsipal as id, mu, k_hutang as n from vpembelian_jurnal
          union all
          select id_outlet, mu, -bayar from vpembayaran_kartu where jns_bayar = 'BAYAR AP') x
    group by id, mu),
 umur as (select id_outlet as id, mu, total as n from vumur_hutang_per_rekanan)
 select coalesce(k.id, u.id) || ' ' || coalesce(k.mu, u.mu), '2026-12', k.n, u.n
 from kartu k full join umur u on u.id = k.id and u.mu = k.mu
 where coalesce(k.n, 0) <> coalesce(u.n, 0))sql"},
    {"a booked voucher's receivable or payable line = what it books",
     R"sql(select b.jns_bayar || ' ' || b.no_reg_os, to_char(b.tgl, 'YYYY-MM'), coalesce(j.n, 0), coalesce(d.n, 0)
 from bukti_bayar b
 left join (select no_reg_os, sum(coalesce(voucher_klaim, 0) + coalesce(voucher_lain, 0) + coalesce(bayar_tunai, 0)
                                  + coalesce(bayar_cek, 0) + coalesce(bayar_tt, 0) + coalesce(bayar_pending, 0)) as n
            from pembayaran_d group by no_reg_os) d on d.no_reg_os = b.no_reg_os
 left join (select no_reg_os, coalesce(sum(kredit - debet) filter (where kd_perk = '1122'), 0)
                              + coalesce(sum(debet - kredit) filter (where kd_perk = '211'), 0) as n
            from vjurnal where sumber = 'bukti_bayar' group by no_reg_os) j on j.no_reg_os = b.no_reg_os
 where b.ispost = '1' and b.ispost2 = '1' and b.isbatal is distinct from '1' and b.jns_bayar in ('BAYAR AR', 'BAYAR AP')
   and b.cara_bayar is distinct from 'VOUCHER RTR' and coalesce(j.n, 0) <> coalesce(d.n, 0))sql"},
    {"receivable and payable cards at each document's rate = accounts 1122 and 211, per customer and supplier"
     " (a voucher's line counted where it is booked, and taken back where its giro is rejected)",
     R"sql(with kartu as (
    select jenis, id, sum(n) as n
    from (select 'BAYAR AR' as jenis, v.id_prinsipal as id,
                 round((v.d_piutang + v.d_pph23) * coalesce(nullif(o.kurs, 0), 1), 2) as n
          from vorder_sales_jurnal v join order_sales o on o.no_reg_os = v.no_reg_os
          union all
          select 'BAYAR AP', v.id_prinsipal, round(v.k_hutang * coalesce(nullif(p.kurs, 0), 1), 2)
          from vpembelian_jurnal v join pembelian p on p.no_reg_os = v.no_reg_os
          union all
          select jns_bayar, id_outlet, -bayar from vpembayaran_kartu) x
    group by jenis, id),
 akun as (
    select jenis, id, sum(n) as n
    from (select case kd_perk when '1122' then 'BAYAR AR' else 'BAYAR AP' end as jenis, id_rekanan as id,
                 case kd_perk when '1122' then debet - kredit else kredit - debet end as n
          from vjurnal where kd_perk in ('1122', '211') and sumber not in ('bukti_bayar', 'cek_bg_cair')
          union all
          select b.jns_bayar, d.id_outlet, coalesce(d.bayar_cek, 0) + coalesce(d.bayar_tt, 0) + coalesce(d.bayar_pending, 0)
          from pembayaran_d d join bukti_bayar b on b.no_reg_os = d.no_reg_os join vcek_bg_tolak t on t.no_bukti = b.no_reg_os
          where b.ispost2 = '1'
          union all
          select b.jns_bayar, d.id_outlet, -(coalesce(d.voucher_klaim, 0) + coalesce(d.voucher_lain, 0)
                                             + coalesce(d.bayar_tunai, 0) + coalesce(d.bayar_cek, 0)
                                             + coalesce(d.bayar_tt, 0) + coalesce(d.bayar_pending, 0))
          from pembayaran_d d join bukti_bayar b on b.no_reg_os = d.no_reg_os
          where b.ispost = '1' and b.ispost2 = '1' and b.jns_bayar in ('BAYAR AR', 'BAYAR AP')
            and b.cara_bayar is distinct from 'VOUCHER RTR') x
    group by jenis, id)
 select concat_ws(' ', coalesce(k.jenis, a.jenis), coalesce(k.id, a.id)), '2026-12', k.n, a.n
 from kartu k full join akun a on a.jenis = k.jenis and a.id = k.id
 where coalesce(k.n, 0) <> coalesce(a.n, 0))sql"},
    {"giros in transit: the account = the outstanding list",
     R"sql(select '112101', '2026-12', (select coalesce(sum(debet - kredit), 0) from vjurnal where kd_perk = '112101'),
        (select coalesce(sum(nilai), 0) from vdaftar_cek_bg_outstanding)
 where (select coalesce(sum(debet - kredit), 0) from vjurnal where kd_perk = '112101')
       <> (select coalesce(sum(nilai), 0) from vdaftar_cek_bg_outstanding))sql"},
    {"KITE stock and the KITE card = the stock ledger, per item and location",
     R"sql(with buku as (select k.kd_item, k.kd_lokasi, sum(k.qty_x) as n from kartu_stok_sales k
               join daftar_item i on i.kd_item = k.kd_item where i.no_pib is not null group by 1, 2),
      stok as (select kd_item, kd_lokasi, sum(stok) as n from vstok_bahan_kite group by 1, 2),
      kartu as (select kd_item, kd_lokasi, sum(jml) as n from vkartu_stok_produksi2 group by 1, 2)
 select coalesce(b.kd_item, s.kd_item, k.kd_item) || ' ' || coalesce(b.kd_lokasi, s.kd_lokasi, k.kd_lokasi), '2026-12',
        b.n, s.n || ' / ' || k.n
 from buku b full join stok s on s.kd_item = b.kd_item and s.kd_lokasi = b.kd_lokasi
 full join kartu k on k.kd_item = coalesce(b.kd_item, s.kd_item) and k.kd_lokasi = coalesce(b.kd_lokasi, s.kd_lokasi)
 where b.n is distinct from s.n or b.n is distinct from k.n)sql"},
    {"every posted sale stands on one VAT invoice, whose VAT = its sales' output VAT in the journal",
     R"sql(with dok as (select no_reg_jual as faktur, no_reg_jual_org as no_reg_os from pjk_faktur_std
              union all select no_reg_os_gab, no_reg_os from pjk_faktur_gab),
      faktur as (select no_reg_jual as faktur, ppn_rp from pjk_faktur_std
                 union all select no_reg_jual, ppn_rp from pjk_faktur_gabungan),
      jurnal as (select d.faktur, sum(j.kredit - j.debet) as ppn from dok d
                 join vjurnal j on j.sumber = 'order_sales' and j.no_reg_os = d.no_reg_os and j.kd_perk = '212'
                 group by d.faktur)
 select o.no_reg_os::text, to_char(o.tgl, 'YYYY-MM'), count(d.*) || ' faktur', '1'
 from order_sales o left join dok d on d.no_reg_os = o.no_reg_os
 where o.ispost = '1' and o.isbatal is distinct from '1' group by o.no_reg_os, o.tgl having count(d.*) <> 1
 union all
 select f.faktur::text, '2026', f.ppn_rp::text, j.ppn::text from faktur f left join jurnal j on j.faktur = f.faktur
 where f.ppn_rp is distinct from j.ppn)sql"},
    {"every posted sale of the store is loaded and delivered once, at its amount",
     R"sql(select o.no_reg_os, to_char(o.tgl, 'YYYY-MM'), o.nilai_faktur,
        coalesce(string_agg(sd.nilai_faktur::text, ','), '-') || ' / ' || coalesce(string_agg(pd.nilai_faktur::text, ','), '-')
 from order_sales o
 left join surat_jalan_d sd on sd.no_reg_os_reff = o.no_reg_os
 left join pengiriman_d pd on pd.no_reg_os_reff = o.no_reg_os
 where o.ispost = '1' and o.isbatal is distinct from '1' and o.kd_lokasi = '1'
 group by o.no_reg_os, o.tgl, o.nilai_faktur
 having count(sd.*) <> 1 or count(pd.*) <> 1 or min(sd.nilai_faktur) <> o.nilai_faktur
     or min(pd.nilai_faktur) <> o.nilai_faktur)sql"},
    {"receivable card = the receivable account (vouchers' ledger lines name no customer: all customers)",
     R"sql(select 'semua', '2026-12', k.n, r.n
 from (select (select sum(d_piutang + d_pph23) from vorder_sales_jurnal)
              - (select sum(bayar) from vpembayaran_kartu where jns_bayar = 'BAYAR AR') as n) k,
      (select sum(debet - kredit) as n from vjurnal where kd_perk = '1122') r
 where k.n <> r.n)sql"},
};

// Per month, with the caller's report period set to that month and the customs and WIP reports
// refilled for it (wip_lalu holds last month's closing of every WIP report).
const Identity Monthly[] = {
    {"customs balance reports = the stock report (raw materials at 5, finished goods at 1)",
     R"sql(with bc as (select 'BB' as laporan, * from vlap_pabean_f union all select 'BK', * from vlap_pabean_g),
      stok as (select case q.kd_lokasi when '5' then 'BB' else 'BK' end as laporan, q.kd_item, q.awal, q.akhir
               from vkartu_stok_mutasi_qty q join daftar_item i on i.kd_item = q.kd_item
               where (q.kd_lokasi = '5' and left(q.kd_item, 2) between '10' and '18')
                  or (q.kd_lokasi = '1' and i.kd_kel = '40'))
 select coalesce(b.laporan, s.laporan) || ' ' || coalesce(b.kd_item, s.kd_item), to_char(p.tgl_awal, 'YYYY-MM'),
        b.qty_awal || ' + ' || b.qty_in || ' - ' || b.qty_out || ' = ' || b.qty_akhir, s.awal || ' .. ' || s.akhir
 from bc b full join stok s on s.laporan = b.laporan and s.kd_item = b.kd_item cross join tgl_periode_stok p
 where b.qty_awal is distinct from s.awal or b.qty_akhir is distinct from s.akhir
    or b.qty_awal + b.qty_in - b.qty_out <> b.qty_akhir)sql"},
    {"each WIP report opens with last month's closing and rolls forward",
     R"sql(select coalesce(w.laporan, l.laporan) || ' ' || coalesce(w.kd_item, l.kd_item), to_char(p.tgl_awal, 'YYYY-MM'),
        w.qty_awal || ' + ' || w.qty_in || ' - ' || w.qty_out || ' = ' || w.qty_akhir, l.qty_akhir
 from (select * from wip_mutasi where opr = current_user) w
 full join wip_lalu l on l.laporan = w.laporan and l.kd_item = w.kd_item
 cross join tgl_periode_stok p
 where coalesce(w.qty_awal, 0) <> coalesce(l.qty_akhir, 0) or w.qty_awal + w.qty_in - w.qty_out <> w.qty_akhir)sql"},
    {"each WIP report's month = the approved stage lines of its kinds",
     R"sql(with baris as (
    select h.kd_form, h.tgl, d.kd_item, d.qty_d from wip_cutting h join wip_cutting_d d using (no_reg_os) where h.ispost = '1'
    union all
    select h.kd_form, h.tgl, d.kd_item, d.qty_d from wip_sewing h join wip_sewing_d d using (no_reg_os) where h.ispost = '1'
    union all
    select h.kd_form, h.tgl, d.kd_item, d.qty_d from wip_finishing h join wip_finishing_d d using (no_reg_os)
    where h.ispost = '1'),
 dok as (select a.laporan, left(b.kd_item, coalesce(a.panjang_kode, 20)) as kd_item,
                sum(b.qty_d) filter (where a.arah = 'IN') as masuk, sum(b.qty_d) filter (where a.arah = 'OUT') as keluar
         from baris b join wip_mutasi_aturan a on a.kd_form = b.kd_form cross join tgl_periode_stok p
         where b.tgl >= p.tgl_awal and b.tgl < p.tgl_akhir + interval '1 day' group by 1, 2)
 select coalesce(w.laporan, d.laporan) || ' ' || coalesce(w.kd_item, d.kd_item), to_char(p.tgl_awal, 'YYYY-MM'),
        w.qty_in || ' / ' || w.qty_out, coalesce(d.masuk, 0) || ' / ' || coalesce(d.keluar, 0)
 from (select * from wip_mutasi where opr = current_user) w
 full join dok d on d.laporan = w.laporan and d.kd_item = w.kd_item
 cross join tgl_periode_stok p
 where coalesce(w.qty_in, 0) <> coalesce(d.masuk, 0) or coalesce(w.qty_out, 0) <> coalesce(d.keluar, 0))sql"},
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
    {"stock card rows = the movement report's goods in and out, per location and item",
     R"sql(with kartu as (select kd_lokasi, kd_item, sum(greatest(qty_x, 0)) as masuk, sum(greatest(-qty_x, 0)) as keluar
                from vkartu_stok_periode group by kd_lokasi, kd_item),
      laporan as (select kd_lokasi, kd_item, beli + retur_jual + rmvl_in + pindah_in + koreksi_in as masuk,
                         jual + retur_beli + rmvl_out + pindah_out + koreksi_out as keluar
                  from vkartu_stok_mutasi_qty)
 select coalesce(k.kd_lokasi, l.kd_lokasi) || ' ' || coalesce(k.kd_item, l.kd_item), to_char(p.tgl_awal, 'YYYY-MM'),
        k.masuk || ' / ' || k.keluar, l.masuk || ' / ' || l.keluar
 from kartu k full join laporan l on l.kd_lokasi = k.kd_lokasi and l.kd_item = k.kd_item cross join tgl_periode_stok p
 where coalesce(k.masuk, 0) <> coalesce(l.masuk, 0) or coalesce(k.keluar, 0) <> coalesce(l.keluar, 0))sql"},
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

// Prepares the master data as administrator, then hands the test one session opened as the clerk.
// The test must stay on that session: wip_lalu is a temporary table, which no other connection can
// see, and the WIP and customs report rows are picked by opr = current_user, so another user would
// read a different set and compare nothing.
class BooksIdentitiesTest : public test::DbTest {
protected:
    // Rows go in before the rows that name them: accounts before the posting settings, suppliers
    // before the declaration, the declaration before its cloth, the item group before the shirts.
    // Rights and the clerk's connection come last. The codes here are repeated as literals in Year
    // and in the identities, so changing one here means changing it there too.
    void SetUp() override {
        test::DbTest::SetUp();
        // Runs before this fixture's own accounts and settings. The year and its identities also
        // name accounts 1122, 212 and 112, which the inserts below do not add.
        test::addSalesAccounts(admin());
        // The memorial journals debit 5320 and credit 1113 by 75 each month, and vouchers paid in
        // cash or by transfer name 1113. The flag isdetail = '1' matters: the profit and loss
        // identity joins the journal to accounts with that flag, so 43 or 5320 without it would
        // drop out of the journal side and show a false difference. Both codes also start with a
        // digit from 4 to 9, which is how the identities recognise income and expense.
        admin().exec("insert into daftar_perkiraan (kd_perk, nama_perkiraan, isdetail) values ('1113', 'BANK "
                     "BCA', '1'),"
                     " ('43', 'RETUR PENJUALAN', '1'), ('5320', 'BIAYA ATK', '1')");
        // Sales returns post to 43, so they fall within the income and expense range and lower the
        // year's profit. This is an update, so the setting must already exist: if no row has this
        // kode, nothing changes and no error is raised.
        admin().exec("update config_posting set kd_perk = '43' where kode = 'RETUR_PENJUALAN'");
        // Account codes form a tree by prefix, and the closing and balance identities use
        // starts_with to add up a parent. An entry on 112101 therefore also counts towards 112, as
        // does one on 1122. A new code must be chosen with that in mind, because it joins the
        // total of every existing account whose code it begins with. The giro identity, by
        // contrast, compares 112101 by exact code.
        admin().exec("insert into daftar_perkiraan (kd_perk, nama_perkiraan, isdetail) values"
                     " ('1151', 'PERSEDIAAN BAHAN BAKU', '1'), ('116', 'PPN MASUKAN', '1'), ('211', 'HUTANG "
                     "DAGANG', '1'),"
                     " ('112101', 'CEK DALAM PERJALANAN PUSAT', '1'), ('5330', 'BIAYA BANK', '1')");
        // The else branch stands for BIAYA_BANK alone, because the where clause lets just four
        // codes through. A fifth code added to the where clause without its own when would be
        // pointed at 5330 without any error.
        admin().exec("update config_posting set kd_perk = case kode when 'PERSEDIAAN' then '1151'"
                     " when 'PPN_MASUKAN' then '116' when 'HUTANG_DAGANG' then '211' else '5330' end"
                     " where kode in ('PERSEDIAAN', 'PPN_MASUKAN', 'HUTANG_DAGANG', 'BIAYA_BANK')");
        // S1 and S2 must match the ids Year builds as 'S' || s for the two monthly receipts. S3
        // appears on the dollar receipt alone and no voucher pays it, so that receipt stays open
        // in full. In March its lines are 100 + 3 metres and 50 + 3 cones at 2 dollars, 312
        // dollars gross, or 4,992,000 at the rate of 16000. That is why the cards are compared
        // once per currency and once at each document's rate.
        admin().exec("insert into daftar_prinsipal (id_prinsipal, nama_prinsipal) values ('S1', 'SUPLIER 1'),"
                     " ('S2', 'SUPLIER 2'), ('S3', 'SUPPLIER LUAR')");
        // Cloth imported under a declaration (a KITE material), thread bought locally.
        admin().exec(
            "insert into pib (no_reg_os, no_pengajuan, tgl_pengajuan, pengirim_negara, penjual_id, "
            "penjual_nama)"
            " values (19900101, '000123/BC20', timestamp '2026-03-01', 'CHINA', 'S3', 'SUPPLIER LUAR')");
        // The declaration holds 500 metres of the cloth: its receipts stay within it.
        admin().exec("insert into daftar_item (kd_item, nama_item, id_prinsipal, sat_d, ra, rt, rd, aktif, "
                     "no_pib, isimpor, jml)"
                     " values ('1001', 'KAIN DRILL', 'S3', 'MTR', 0, 0, 1, '1', 19900101, '1', 500),"
                     " ('1702', 'BENANG JAHIT', 'S1', 'CONE', 0, 0, 1, '1', null, '0', null),"
                     " ('7001', 'SISA KAIN', null, 'KG', 0, 0, 1, '1', null, '0', null)");
        // Group 40 is what the customs identity uses to pick finished goods at location 1. Items
        // outside it would be missing from the stock side of that comparison.
        admin().exec(
            "insert into daftar_item_kelompok (kd_kel, brand, kelompok) values ('40', 'KLV', 'BARANG JADI')");
        // Shirts and trousers are sold, counted and handed over under these codes, while the
        // cutting and sewing lines use the sized codes A01BDYS and A01BDYM. The WIP identity
        // shortens a sized code to the rule's panjang_kode, or to 20 characters where the rule has
        // none: a length of 3 turns A01BDYS into A01, so both sizes add up under one style.
        admin().exec("insert into daftar_item (kd_item, nama_item, kd_kel, sat_d, ra, rt, rd, aktif) values"
                     " ('A01', 'KEMEJA PRIA', '40', 'PCS', 0, 0, 1, '1'), ('A02', 'CELANA PRIA', '40', "
                     "'PCS', 0, 0, 1, '1')");
        // The rate of the day, and who signs the VAT invoices.
        admin().exec("update config_posting set nilai = 0.11 where kode = 'PPN'");
        // Like the other settings, this changes an existing row and does nothing if the kode is
        // absent. It has to be in place before Year reaches the procedures that make the VAT
        // invoices.
        admin().exec("update config_posting set teks = 'BUDI' where kode = 'PENANDATANGAN_PPN'");
        // Year spreads its sales with 'C' || (g % 3 + 1), so sale 1 goes to C2, sale 2 to C3 and
        // sale 3 to C1, forty sales each. C3 is the customer that also pays by giro: half of each
        // invoice plus a claim of 10 in cash, and a quarter by giro, both halves and quarters
        // rounded down by floor. The number of customers also fixes the number of combined VAT
        // invoices for the second half of the year.
        admin().exec("insert into daftar_outlet (id_outlet, nama_outlet, kd_depo, aktif) values ('C1', 'TOKO "
                     "1', '01', '1'),"
                     " ('C2', 'TOKO 2', '01', '1'), ('C3', 'TOKO 3', '01', '1')");
        // The clerk of the year holds every right of every form that writes a document or a master.
        const db::Result forms = admin().exec("select distinct nama_menu::text from unpost_form"
                                              " union select nama_menu::text from form_tabel");
        // The union above drops duplicates, so a form found in both tables is granted once.
        QStringList menus;
        for (int r = 0; r < forms.rows(); ++r) menus << forms.text(r, 0);
        // The two extra menus are added by name to those read from the tables. The << operator
        // changes menus itself and returns it, so the call receives the complete list.
        grantRights("DEMO", menus << "LabaRugi1" << "KasBesar1");
        // Opened after the grants. From here on the test posts, closes and reads as the clerk and
        // no longer as administrator, so a right the clerk lacks shows up as a failure of the year
        // itself.
        s = connectAs("demo");
    }

    // Turns each row a query returns into a failure of its own. ADD_FAILURE does not stop the
    // test, so one run lists the mismatches of all identities and months together. A line reads
    // like "every document's journal balances: order_sales 17 in 2026-02: 1110 <> 1100".
    void expectNone(const char *name, const char *sql) {
        const db::Result r = s->exec(sql);
        // With no rows the loop does nothing and the identity passes. A report that is empty on
        // both sides passes in the same way, which is why the test also checks fixed row counts
        // before and after the identities.
        for (int i = 0; i < r.rows(); ++i)
            ADD_FAILURE() << name << ": " << r.text(i, 0).toStdString() << " in "
                          << r.text(i, 1).toStdString() << ": " << r.text(i, 2).toStdString() << " <> "
                          << r.text(i, 3).toStdString();
    }

    // Null until SetUp has finished connecting. The fixture owns it, and since members of a
    // derived class are destroyed before the base class, the session is gone before the DbTest
    // part is torn down by its destructor.
    std::unique_ptr<db::Session> s;
};

// The final counts follow from Year. Of 120 sales, 10 are unposted, 5 of them posted again and 4
// cancelled, which leaves 111. Five of these moved to store 3, so 106 are loaded and delivered
// from store 1. The first 59 sales fall before July; less 5 left unposted and 4 cancelled, they
// give 50 single VAT invoices, and the rest give 3 combined ones, one per customer. December moves
// stock at 1, 5, 61 and 7, hence 4 locations. Changing Year means working these numbers out again.
TEST_F(BooksIdentitiesTest, AYearPostedThroughTheSystemReconcilesEveryReportWithTheLedgers) {
    // The blocks depend on each other as well. Vouchers pick up invoices that are posted and not
    // cancelled, so they follow the unposting and cancelling. The return settlement reads the open
    // amount from vpiutang_sisa, so it follows the receipts: it pays the smaller of the return and
    // what is still open, and a return of 1110 against an invoice with 800 left books 800. Loading
    // and VAT invoices come after all changes to the sales.
    s->execScript(Year);
    // The year is there: nothing below passes on empty books.
    EXPECT_EQ(s->exec("select count(distinct sumber) from vjurnal").text(0, 0), "6");
    // The six are order_sales, retur_penjualan, koreksi_stok, pembelian, retur_pembelian and
    // pindah_lokasi, the same names the stock identity uses. The journal's six differ: it shares
    // sales, sales returns and receipts, and adds bukti_bayar, cek_bg_cair and MEMORIAL. A new
    // kind of document in Year therefore needs its count here or above raised, and a branch in the
    // matching identity.
    EXPECT_EQ(s->exec("select count(distinct sumber) from kartu_stok_sales").text(0, 0), "6");
    // C3 writes one giro a month, BG-1 to BG-12, and a clearing is made for those dated before 1
    // December. That leaves BG-12 outstanding, and its amount is what account 112101 must still
    // hold at the year's end. A cleared giro of 50,000 carries a charge of 500 and a remainder of
    // 49,500.
    EXPECT_EQ(s->exec("select count(*) from vdaftar_cek_bg_outstanding").text(0, 0), "1");
    // This is BG-11, entered as TOLAK with no charge. The identity at each document's rate depends
    // on it: the voucher branch takes bayar_pending off the customer's account, and the rejection
    // branch adds the same amount back, so a rejected 50,000 nets to 0 and the invoice is open
    // again by that much. Without a rejected giro in the year that branch would go untested.
    EXPECT_EQ(s->exec("select count(*) from vcek_bg_tolak").text(0, 0), "1");
    // One row for each closed month. The closings come at the end of Year, when the journals they
    // must hold are already posted, and the closing identity then compares each month's stored
    // figure with the journal.
    EXPECT_EQ(s->exec("select count(*) from tgl_tutup").text(0, 0), "12");
    // The receivable and payable cards are summed over the whole year, so the aging has to stand
    // at the year's end before the identities compare the two. The update has no where clause and
    // applies to each row of umur_hp this session can change.
    s->exec("update umur_hp set d0 = date '2026-12-31'");
    // Created empty, so January's WIP opening is compared with 0. The roll-forward query names
    // this table, so it must exist before the first month is checked. Unlike wip_jumlah it has no
    // "on commit drop", because it must last through twelve rounds of separate statements.
    s->exec("create temporary table wip_lalu (laporan text, kd_item text, qty_akhir numeric)");
    // These run before the month loop starts moving the report periods. They need the posted year
    // and the aging date set above.
    for (const Identity &i : Identities)
        expectNone(i.name, i.sql);
    // The months must run upwards without a gap, because each one is checked against the closing
    // the round before left in wip_lalu. Skipping March, for example, would compare April's
    // opening with February's closing.
    for (int m = 1; m <= 12; ++m) {
        const QDate from(2026, m, 1);
        // Both ends are included: February gives 2026-02-01 to 2026-02-28. Documents carry a time
        // of day, so the monthly queries test for dates before tgl_akhir + 1 day. A comparison
        // with tgl_akhir itself would lose a document of 09:00 on the last day.
        const QVariantList period{from, from.addMonths(1).addDays(-1)};
        // The stock queries cross join this table to learn their month, so they rely on exactly
        // one row being visible to the clerk. With no row a cross join returns nothing and the
        // identities would pass unseen; with two, each comparison would be made twice.
        s->exec("update tgl_periode_stok set tgl_awal = $1::date, tgl_akhir = $2::date", period);
        // The ledger reports have a period of their own, kept equal to the stock period here. The
        // memorial of December 2025 shows why opening and profit are checked separately: its 75 on
        // 5320 belongs to January's opening balance of that account, but the profit of the year
        // counts from 1 January and must leave it out.
        s->exec("update tgl_periode_acc set tgl_awal = $1::date, tgl_akhir = $2::date", period);
        // A procedure name cannot be a bound parameter, so it is put together from this fixed
        // list, while the dates are bound. QString's arg replaces %1 and leaves $1 and $2 as they
        // are. The calls come before the monthly identities, which read the refilled rows.
        for (const char *report : {"bb", "bk"})
            s->exec(QString("call proc_pabean_mutasi_%1($1::timestamp, $2::timestamp)").arg(report), period);
        // The reports come from the rules table, so a new one is refilled and compared without a
        // change here. The expected count of 8 at the end of the test would have to follow.
        const db::Result wip = s->exec("select distinct laporan from wip_mutasi_aturan");
        // Each report is refilled for the month given by its arguments. The finishing result moved
        // from 22 May to 1 June tests this: its lines keep the quantities typed for May, 65 + 5 =
        // 70 of A01, so June must show 70 plus its own 65 + 6 = 71, together 141 from that kind,
        // and May none. The sewing result left unapproved in August must not be counted at all.
        for (int r = 0; r < wip.rows(); ++r)
            s->exec("call proc_wip_mutasi($1, $2::timestamp, $3::timestamp)",
                    {wip.text(r, 0), period[0], period[1]});
        // Needs the periods, the customs rows and the WIP rows of this month, and wip_lalu still
        // holding last month. The customs query picks raw materials by the first two characters,
        // compared as text: 1001 and 1702 give 10 and 17 and are in, 7001 gives 70 and is out. It
        // also checks that opening plus in less out makes the closing, so a report can fail on its
        // own arithmetic even when both balances agree with stock.
        for (const Identity &i : Monthly)
            expectNone(i.name, i.sql);
        // The old closings are removed before the new ones go in. If they stayed, each report and
        // item would join to two rows the next month, and the older closing would be reported as a
        // mismatch.
        s->exec("delete from wip_lalu");
        // This must follow the monthly identities, or a month's opening would be compared with its
        // own closing. Items with a closing balance are carried even if they do not move again:
        // the full join then sets a closing of 5 against a missing row, read as 0, and reports an
        // item that fell out of the next month's report.
        s->exec("insert into wip_lalu select laporan, kd_item, qty_akhir from wip_mutasi where opr = "
                "current_user");
    }
    // Every report compared above had rows: WIP reports, customs balances, KITE locations, loaded
    // and delivered invoices, VAT invoices, settlement lines, December's stock card locations.
    EXPECT_EQ(s->exec("select concat_ws(' ', (select count(distinct laporan) from wip_mutasi where opr = "
                      "current_user),"
                      " (select count(distinct laporan) from lap_pabean_mutasi where opr = current_user),"
                      " (select count(distinct kd_lokasi) from vstok_bahan_kite), (select count(*) from "
                      "surat_jalan_d),"
                      " (select count(*) from pengiriman_d), (select count(*) from pjk_faktur_std),"
                      " (select count(*) from pjk_faktur_gabungan),"
                      " (select count(*) from vpembayaran_retur_d), (select count(distinct kd_lokasi) from "
                      "vkartu_stok_periode))")
                  .text(0, 0)
                  .toStdString(),
              "8 2 2 106 106 50 3 11 4");
}

} // namespace
