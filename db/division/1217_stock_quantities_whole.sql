-- The movement reports and the stock card show one quantity per movement under "QTY", at the
-- smallest unit: the whole quantity counted in that unit (A and T ratios passed as 0), not the
-- remainder after whole rolls and packs, which showed 500 yards of a fabric kept in 60-yard rolls
-- as 20. The A and T columns keep the split; the balances' remainder at D stays beside them for the
-- card header, which shows all three levels.
create or replace view vkartu_stok_mutasi_nilai as
    select q.kd_lokasi,
           -- Items without a principal stay in a list filtered on the principal's name.
           i.id_prinsipal::varchar(6) as id_prinsipal, coalesce(i.nama_prinsipal, '')::varchar(50) as nama_prinsipal,
           q.kd_item::varchar(12) as kd_item, i.nama_item::varchar(80) as nama_item,
           i.brand::varchar(50) as brand, i.kelompok::varchar(50) as kelompok,
           i.sat_a, i.sat_t, i.sat_d, i.ra, i.rt, i.rd, i.hrg_beli_a, i.hrg_beli_t, i.hrg_beli_d,
           q.akhir * coalesce(i.kg_d, 0) as kg_tot, q.akhir as qty_x, q.akhir_y as qty_y,
           fx2a(q.awal, i.ra, i.rt, i.rd, 'A') as awal_a, fx2a(q.awal, i.ra, i.rt, i.rd, 'T') as awal_t,
           fx2a(q.awal, 0, 0, i.rd, 'D') as awal_d, q.awal * i.hrg_beli_d as nilai_awal,
           fx2a(q.beli, i.ra, i.rt, i.rd, 'A') as beli_a, fx2a(q.beli, i.ra, i.rt, i.rd, 'T') as beli_t,
           fx2a(q.beli, 0, 0, i.rd, 'D') as beli_d, q.beli * i.hrg_beli_d as nilai_beli,
           fx2a(q.retur_jual, i.ra, i.rt, i.rd, 'A') as retur_jual_a, fx2a(q.retur_jual, i.ra, i.rt, i.rd, 'T') as retur_jual_t,
           fx2a(q.retur_jual, 0, 0, i.rd, 'D') as retur_jual_d, q.retur_jual * i.hrg_beli_d as nilai_retur_jual,
           fx2a(q.rmvl_in, i.ra, i.rt, i.rd, 'A') as rmvl_in_a, fx2a(q.rmvl_in, i.ra, i.rt, i.rd, 'T') as rmvl_in_t,
           fx2a(q.rmvl_in, 0, 0, i.rd, 'D') as rmvl_in_d, q.rmvl_in * i.hrg_beli_d as nilai_rmvl_in,
           fx2a(q.pindah_in, i.ra, i.rt, i.rd, 'A') as pindah_in_a, fx2a(q.pindah_in, i.ra, i.rt, i.rd, 'T') as pindah_in_t,
           fx2a(q.pindah_in, 0, 0, i.rd, 'D') as pindah_in_d, q.pindah_in * i.hrg_beli_d as nilai_pindah_in,
           fx2a(q.koreksi_in, i.ra, i.rt, i.rd, 'A') as koreksi_in_a, fx2a(q.koreksi_in, i.ra, i.rt, i.rd, 'T') as koreksi_in_t,
           fx2a(q.koreksi_in, 0, 0, i.rd, 'D') as koreksi_in_d, q.koreksi_in * i.hrg_beli_d as nilai_krs_in,
           fx2a(q.jual, i.ra, i.rt, i.rd, 'A') as jual_a, fx2a(q.jual, i.ra, i.rt, i.rd, 'T') as jual_t,
           fx2a(q.jual, 0, 0, i.rd, 'D') as jual_d, q.jual * i.hrg_beli_d as nilai_jual,
           fx2a(q.retur_beli, i.ra, i.rt, i.rd, 'A') as retur_beli_a, fx2a(q.retur_beli, i.ra, i.rt, i.rd, 'T') as retur_beli_t,
           fx2a(q.retur_beli, 0, 0, i.rd, 'D') as retur_beli_d, q.retur_beli * i.hrg_beli_d as nilai_retur_beli,
           fx2a(q.rmvl_out, i.ra, i.rt, i.rd, 'A') as rmvl_out_a, fx2a(q.rmvl_out, i.ra, i.rt, i.rd, 'T') as rmvl_out_t,
           fx2a(q.rmvl_out, 0, 0, i.rd, 'D') as rmvl_out_d, q.rmvl_out * i.hrg_beli_d as nilai_rmvl_out,
           fx2a(q.pindah_out, i.ra, i.rt, i.rd, 'A') as pindah_out_a, fx2a(q.pindah_out, i.ra, i.rt, i.rd, 'T') as pindah_out_t,
           fx2a(q.pindah_out, 0, 0, i.rd, 'D') as pindah_out_d, q.pindah_out * i.hrg_beli_d as nilai_pindah_out,
           fx2a(q.koreksi_out, i.ra, i.rt, i.rd, 'A') as koreksi_out_a, fx2a(q.koreksi_out, i.ra, i.rt, i.rd, 'T') as koreksi_out_t,
           fx2a(q.koreksi_out, 0, 0, i.rd, 'D') as koreksi_out_d, q.koreksi_out * i.hrg_beli_d as nilai_krs_out,
           fx2a(t.masuk, i.ra, i.rt, i.rd, 'A') as total_in_a, fx2a(t.masuk, i.ra, i.rt, i.rd, 'T') as total_in_t,
           fx2a(t.masuk, 0, 0, i.rd, 'D') as total_in_d, t.masuk * i.hrg_beli_d as nilai_total_in,
           fx2a(t.keluar, i.ra, i.rt, i.rd, 'A') as total_out_a, fx2a(t.keluar, i.ra, i.rt, i.rd, 'T') as total_out_t,
           fx2a(t.keluar, 0, 0, i.rd, 'D') as total_out_d, t.keluar * i.hrg_beli_d as nilai_total_out,
           fx2a(q.akhir, i.ra, i.rt, i.rd, 'A') as akhir_a, fx2a(q.akhir, i.ra, i.rt, i.rd, 'T') as akhir_t,
           fx2a(q.akhir, 0, 0, i.rd, 'D') as akhir_d, q.akhir * i.hrg_beli_d as nilai_akhir,
           -- what is left at level D beside the whole A and T units, for a balance shown in all three
           fx2a(q.awal, i.ra, i.rt, i.rd, 'D') as awal_sisa_d, fx2a(q.akhir, i.ra, i.rt, i.rd, 'D') as akhir_sisa_d
    from vkartu_stok_mutasi_qty q
    join vstok_item i on i.kd_item = q.kd_item
    cross join lateral (select q.beli + q.retur_jual + q.rmvl_in + q.pindah_in + q.koreksi_in as masuk,
                               q.jual + q.retur_beli + q.rmvl_out + q.pindah_out + q.koreksi_out as keluar) t;

-- One view per kind of location, as the reports choose them by the location's code.
create or replace view vkartu_stok_mutasi_bk_nilai as select * from vkartu_stok_mutasi_nilai where kd_lokasi = '1';
create or replace view vkartu_stok_mutasi_bs_nilai as select * from vkartu_stok_mutasi_nilai where kd_lokasi = '2';
create or replace view vkartu_stok_mutasi_rtr_nilai as select * from vkartu_stok_mutasi_nilai where kd_lokasi = '3';
create or replace view vkartu_stok_mutasi_ttpan_nilai as select * from vkartu_stok_mutasi_nilai where kd_lokasi = '4';
create or replace view vkartu_stok_mutasi_bb_nilai as select * from vkartu_stok_mutasi_nilai where kd_lokasi = '5';
create or replace view vkartu_stok_mutasi_wip_nilai as select * from vkartu_stok_mutasi_nilai where kd_lokasi = '61';
create or replace view vkartu_stok_mutasi_fin_nilai as select * from vkartu_stok_mutasi_nilai where kd_lokasi = '62';
create or replace view vkartu_stok_mutasi_waste_nilai as select * from vkartu_stok_mutasi_nilai where kd_lokasi = '7';

create or replace view vkartu_stok_periode as
    select k.no_reg_kss, k.no_reg_bukti, k.tgl, k.kd_form, k.jns_transaksi, k.keterangan, k.kd_item,
           k.ra, k.rt, k.rd,
           case when k.qty_x > 0 then fx2a(k.qty_x, k.ra, k.rt, k.rd, 'A') else 0 end as qty_a,
           case when k.qty_x > 0 then fx2a(k.qty_x, k.ra, k.rt, k.rd, 'T') else 0 end as qty_t,
           case when k.qty_x > 0 then fx2a(k.qty_x, 0, 0, k.rd, 'D') else 0 end as qty_d,
           k.qty_x, k.qty_y,
           case when k.qty_x > 0 then coalesce(k.kg_tot, k.qty_x * i.kg_d) else 0 end as kg_tot,
           k.kd_depo, k.kd_lokasi, k.kd_lokasi_lain as kd_lokasi2, k.kd_depo2,
           case when k.qty_x < 0 then fx2a(-k.qty_x, k.ra, k.rt, k.rd, 'A') else 0 end as qty2_a,
           case when k.qty_x < 0 then fx2a(-k.qty_x, k.ra, k.rt, k.rd, 'T') else 0 end as qty2_t,
           case when k.qty_x < 0 then fx2a(-k.qty_x, 0, 0, k.rd, 'D') else 0 end as qty2_d,
           case when k.qty_x < 0 then coalesce(abs(k.kg_tot), -k.qty_x * i.kg_d) else 0 end as kg_tot2,
           l.nama_lokasi::varchar(50) as nama_lokasi2, d.nama_depo::varchar(50) as nama_depo,
           k.no_bom::varchar(50) as no_bom
    from vkartu_stok_lain k
    cross join vperiode_stok p
    left join daftar_item i on i.kd_item = k.kd_item
    left join daftar_lokasi l on l.kd_lokasi = k.kd_lokasi_lain
    left join daftar_depo d on d.kd_depo = k.kd_depo
    where k.tgl >= p.awal and k.tgl < p.akhir;
