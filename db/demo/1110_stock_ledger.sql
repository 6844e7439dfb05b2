-- Demo stock report data: the imported materials' opening stock at the raw-material store, so that
-- the raw-material movement report and the KITE stock card have something to show, and the demo
-- users' report period set to the demo month.
insert into kartu_stok_sales (sumber, no_reg_bukti, kd_form, tgl, kd_depo, kd_lokasi, kd_item, sat_a, sat_t, sat_d,
                              ra, rt, rd, qty_d, qty_x, kategori, jns_transaksi, keterangan)
select 'saldo_awal', 0, null, timestamp '2026-05-01', '01', '5', i.kd_item, i.sat_a, i.sat_t, i.sat_d,
       i.ra, i.rt, i.rd, 500, 500, 'SALDO AWAL', 'SALDO_AWAL', 'Stok awal gudang bahan baku'
from daftar_item i
where i.no_pib is not null;

insert into tgl_periode_stok_user (opr, tgl_awal, tgl_akhir)
select r.rolname, timestamp '2026-05-01', timestamp '2026-05-31'
from pg_roles r
where r.rolname in ('demo', 'andi', 'yulia', 'siti')
on conflict (opr) do nothing;
