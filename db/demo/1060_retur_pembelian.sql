-- Demo purchase returns: part of the approved fabric receipt sent back to its supplier and
-- posted, and an open free return of the same supplier's items.

insert into retur_pembelian (kd_form, tgl, no_reff, no_reg_os_reff, id_prinsipal, nama_prinsipal, alamat, kota,
                             telepon, top, kd_depo, nama_depo, kd_lokasi, nama_lokasi, keterangan, opr_insert)
select '272', h.tgl + interval '3 days', 'RB-0311', h.no_reg_os, h.id_prinsipal, h.nama_prinsipal, h.alamat,
       left(h.kota, 50), left(h.telepon, 50), coalesce(h.top, 0), h.kd_depo, h.nama_depo, h.kd_lokasi, h.nama_lokasi,
       'Kain cacat dikembalikan', 'YULIA'
from pembelian h
where h.kd_form = '21' and h.ispost = '1'
order by h.no_reg_os
limit 1;

insert into retur_pembelian_d (no_reg_os, id_prinsipal, kd_item, keterangan, bkp, ppn, sat_a, sat_t, sat_d, ra, rt,
                               rd, kg_a, kg_t, kg_d, hrg_a, hrg_t, hrg_d, hrg_beli_a, hrg_beli_t, hrg_beli_d,
                               disc_tpr_psn, disc_reg_psn, disc_x_psn, qty_a_order, qty_t_order, qty_d_order, qty_d,
                               tgl, tgl_minta_dikirim, kd_depo, kd_lokasi, mode_calc, opr_insert)
select r.no_reg_os, d.id_prinsipal, d.kd_item, d.keterangan, d.bkp, d.ppn, d.sat_a, d.sat_t, d.sat_d, d.ra, d.rt,
       d.rd, d.kg_a, d.kg_t, d.kg_d, d.hrg_a, d.hrg_t, d.hrg_d, d.hrg_a, d.hrg_t, d.hrg_d, d.disc_tpr_psn,
       d.disc_reg_psn, d.disc_x_psn, d.qty_a, d.qty_t, d.qty_d, greatest(round(d.qty_d * 0.1), 1), r.tgl, r.tgl,
       r.kd_depo, r.kd_lokasi, '1', 'YULIA'
from retur_pembelian r
join pembelian_d d on d.no_reg_os = r.no_reg_os_reff;

update retur_pembelian set ispost = '1' where no_reg_os_reff is not null;

insert into retur_pembelian (kd_form, tgl, no_reff, id_prinsipal, nama_prinsipal, alamat, kota, telepon, top,
                             kd_depo, nama_depo, kd_lokasi, nama_lokasi, keterangan, opr_insert)
select '272', r.tgl + interval '5 days', 'RB-0320', r.id_prinsipal, r.nama_prinsipal, r.alamat, r.kota, r.telepon,
       r.top, r.kd_depo, r.nama_depo, r.kd_lokasi, r.nama_lokasi, 'Retur bebas, menunggu posting', 'YULIA'
from retur_pembelian r;

insert into retur_pembelian_d (no_reg_os, id_prinsipal, kd_item, keterangan, bkp, ppn, sat_a, sat_t, sat_d, ra, rt,
                               rd, hrg_a, hrg_t, hrg_d, qty_d, tgl, tgl_minta_dikirim, kd_depo, kd_lokasi, mode_calc,
                               opr_insert)
select r.no_reg_os, i.id_prinsipal, i.kd_item, i.nama_item, '0', i.ppn, i.sat_a, i.sat_t, i.sat_d, i.ra, i.rt, i.rd,
       coalesce(i.hrg_beli_a, 0), coalesce(i.hrg_beli_t, 0), coalesce(i.hrg_beli_d, 0), 2, r.tgl, r.tgl, r.kd_depo,
       r.kd_lokasi, '1', 'YULIA'
from retur_pembelian r
cross join lateral (select * from vdaftar_item_aktif a where a.id_prinsipal = r.id_prinsipal order by a.kd_item
                    limit 1) i
where r.no_reg_os_reff is null;

update daftar_transaksi
set departemen = 'GUDANG', distribusi = 'Putih: Suplier - Merah: Akunting - Kuning: Arsip'
where nama_form in ('ReturPembelianFrm/ RETUR PEMBELIAN', 'ReturPembelianFrm/ DAFTAR RETUR PEMBELIAN');
