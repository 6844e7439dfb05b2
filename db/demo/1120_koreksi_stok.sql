-- Demo count and request: a posted count of the raw-material store that found five units of an
-- imported material missing, and an open request of Semarang to Jakarta for finished goods.
do $$
declare
    vkey numeric;
begin
    insert into koreksi_stok (kd_form, tgl, no_reff, kd_lokasi, nama_lokasi, kd_depo, nama_depo, keterangan,
                              mode_input)
    select '294', timestamp '2026-05-20', 'SO-0520', '5', l.nama_lokasi, d.kd_depo, d.nama_depo,
           'STOCK OPNAME BULANAN', 'GUI'
    from daftar_depo d, daftar_lokasi l
    where d.kd_depo = '01' and l.kd_lokasi = '5'
    returning no_reg_os into vkey;
    insert into koreksi_stok_d (no_reg_d, no_reg_os, tgl, kd_depo, kd_lokasi, kd_item, id_prinsipal, keterangan,
                                sat_a, sat_t, sat_d, ra, rt, rd, kg_a, kg_t, kg_d, qty_d_hasil, mode_calc)
    select nextval('no_reg_d'), vkey, timestamp '2026-05-20', '01', '5', i.kd_item, i.id_prinsipal, i.nama_item,
           i.sat_a, i.sat_t, i.sat_d, i.ra, i.rt, i.rd, i.kg_a, i.kg_t, i.kg_d, 495, '1'
    from (select * from daftar_item where no_pib is not null order by kd_item limit 1) i;
    update koreksi_stok set ispost = '1' where no_reg_os = vkey and exists
        (select 1 from koreksi_stok_d where no_reg_os = vkey);

    insert into pbdepoho (kd_form, tgl, no_reff, kd_depo, nama_depo, kd_depo2, nama_depo2, alamat2, kota2, telepon2,
                          kd_lokasi, nama_lokasi, keterangan, mode_input)
    select '295', timestamp '2026-05-21', 'PB-0521', d.kd_depo, d.nama_depo, p.kd_depo, p.nama_depo, p.alamat,
           p.kota, p.telepon, '1', l.nama_lokasi, 'STOK PAMERAN', 'GUI'
    from daftar_depo d, daftar_depo p, daftar_lokasi l
    where d.kd_depo = '01' and p.kd_depo = '02' and l.kd_lokasi = '1'
    returning no_reg_os into vkey;
    insert into pbdepoho_d (no_reg_d, no_reg_os, tgl, kd_depo, kd_depo2, kd_lokasi, kd_item, id_prinsipal,
                            keterangan, sat_a, sat_t, sat_d, ra, rt, rd, kg_a, kg_t, kg_d, qty_a, hrg_a, hrg_t,
                            hrg_d, mode_calc)
    select nextval('no_reg_d'), vkey, timestamp '2026-05-21', '01', '02', '1', i.kd_item, i.id_prinsipal,
           i.nama_item, i.sat_a, i.sat_t, i.sat_d, i.ra, i.rt, i.rd, i.kg_a, i.kg_t, i.kg_d, 2, 45000, 0, 0, '1'
    from (select * from daftar_item where kd_kel like '4%' and kd_item <> '40000000' order by kd_item limit 1) i;
end;
$$;
