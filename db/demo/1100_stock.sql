-- Demo stock documents: a posted transfer of materials from the raw-material store to cutting, a
-- removal received from Jakarta (posted) and one being sent to Surabaya (open).
do $$
declare
    vkey numeric;
begin
    insert into pindah_lokasi (kd_form, tgl, no_reff, kd_lokasi, nama_lokasi, kd_lokasi2, nama_lokasi2, kd_depo,
                               nama_depo, keterangan, jenis, mode_input)
    select '276', timestamp '2026-05-12', 'PRD-0512', '5', l1.nama_lokasi, '61', l2.nama_lokasi, d.kd_depo,
           d.nama_depo, 'BAHAN UNTUK CUTTING', 'PINDAH LOKASI', 'GUI'
    from daftar_depo d, daftar_lokasi l1, daftar_lokasi l2
    where d.kd_depo = '01' and l1.kd_lokasi = '5' and l2.kd_lokasi = '61'
    returning no_reg_os into vkey;
    insert into pindah_lokasi_d (no_reg_d, no_reg_os, id_prinsipal, kd_item, keterangan, sat_a, sat_t, sat_d,
                                 ra, rt, rd, kg_a, kg_t, kg_d, qty_d, tgl, kd_depo, kd_lokasi, kd_lokasi2, mode_calc)
    select nextval('no_reg_d'), vkey, i.id_prinsipal, i.kd_item, i.nama_item, i.sat_a, i.sat_t, i.sat_d,
           i.ra, i.rt, i.rd, i.kg_a, i.kg_t, i.kg_d, 40, timestamp '2026-05-12', '01', '5', '61', '0'
    from (select * from daftar_item where kd_kel = '12' order by kd_item limit 2) i;
    update pindah_lokasi set ispost = '1' where no_reg_os = vkey and exists
        (select 1 from pindah_lokasi_d where no_reg_os = vkey);

    insert into rmvl_in (kd_form, tgl, no_reff, kd_lokasi, nama_lokasi, kd_depo, nama_depo, kd_depo2, nama_depo2,
                         alamat2, kota2, telepon2, keterangan, mode_input)
    select '296', timestamp '2026-05-14', 'RO-JKT-0042', '1', l.nama_lokasi, d.kd_depo, d.nama_depo, p.kd_depo,
           p.nama_depo, p.alamat, p.kota, p.telepon, 'KIRIMAN BALIK DARI JAKARTA', 'GUI'
    from daftar_depo d, daftar_depo p, daftar_lokasi l
    where d.kd_depo = '01' and p.kd_depo = '02' and l.kd_lokasi = '1'
    returning no_reg_os into vkey;
    insert into rmvl_in_d (no_reg_d, no_reg_os, id_prinsipal, kd_item, keterangan, sat_a, sat_t, sat_d, ra, rt, rd,
                           kg_a, kg_t, kg_d, qty_d, hrg_d, tgl, kd_depo, kd_depo2, kd_lokasi, mode_calc)
    select nextval('no_reg_d'), vkey, i.id_prinsipal, i.kd_item, i.nama_item, i.sat_a, i.sat_t, i.sat_d,
           i.ra, i.rt, i.rd, i.kg_a, i.kg_t, i.kg_d, 24, 45000, timestamp '2026-05-14', '01', '02', '1', '1'
    from (select * from daftar_item where kd_kel like '4%' and kd_item <> '40000000' order by kd_item limit 2) i;
    update rmvl_in set ispost = '1' where no_reg_os = vkey and exists (select 1 from rmvl_in_d where no_reg_os = vkey);

    insert into rmvl_out (kd_form, tgl, no_reff, kd_lokasi, nama_lokasi, kd_depo, nama_depo, kd_depo2, nama_depo2,
                          alamat2, kota2, telepon2, keterangan, mode_input)
    select '297', timestamp '2026-05-15', 'RO-SBY-0007', '1', l.nama_lokasi, d.kd_depo, d.nama_depo, p.kd_depo,
           p.nama_depo, p.alamat, p.kota, p.telepon, 'STOK UNTUK DEPO SURABAYA', 'GUI'
    from daftar_depo d, daftar_depo p, daftar_lokasi l
    where d.kd_depo = '01' and p.kd_depo = '03' and l.kd_lokasi = '1'
    returning no_reg_os into vkey;
    insert into rmvl_out_d (no_reg_d, no_reg_os, id_prinsipal, kd_item, keterangan, sat_a, sat_t, sat_d, ra, rt, rd,
                            kg_a, kg_t, kg_d, qty_d, hrg_d, hrg_beli_d, tgl, kd_depo, kd_depo2, kd_lokasi, mode_calc)
    select nextval('no_reg_d'), vkey, i.id_prinsipal, i.kd_item, i.nama_item, i.sat_a, i.sat_t, i.sat_d,
           i.ra, i.rt, i.rd, i.kg_a, i.kg_t, i.kg_d, 6, 45000, 45000, timestamp '2026-05-15', '01', '03', '1', '1'
    from (select * from daftar_item where kd_kel like '4%' and kd_item <> '40000000' order by kd_item limit 1) i;
end;
$$;
