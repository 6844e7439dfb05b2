-- Demo production transfers of one approved style line: cutting's result moved on to sewing and its
-- waste handed to the waste store (the demo's approved material issue is the floor's, 1300).
-- Each is written as a user writes it: the header, its lines brought in by the style line's import,
-- what was actually moved typed over them, then posted.
do $$
declare
    vbom   numeric;
    vline  numeric;
    vhasil numeric;
    vwaste numeric;
    vtgl   timestamp := date_trunc('day', localtimestamp(0)) - interval '3 days';
begin
    insert into bom (kd_form, tgl, id_buyer, nama_buyer, negara, kd_produksi, keterangan)
    values ('253', vtgl, 'C001', 'KAYAFUJI TRADING', 'JEPANG', 'KYF-PO-2602', 'Kemeja oxford lengan pendek')
    returning no_reg_os into vbom;
    insert into bom_d (no_reg_d, no_reg_os, style, item, color, satuan, kelompok, s, m, l, ls, lm, ll, keterangan)
    values (next_bom(), vbom, 'KYF-OX-02', 'KEMEJA OXFORD LPD', 'LIGHT BLUE', 'PCS', 'KEMEJA', 100, 200, 100,
            'S', 'M', 'L', 'Ekspor Jepang')
    returning no_reg_d into vline;
    insert into bom_bahan (no_reg_d, no_reg_os, no_reg_d2, kd_item, nama_item, satuan, xsize, qty, tot_qty,
                           waste_psn, qty_waste)
    select nextval('no_reg_d'), vbom, vline, i.kd_item, i.nama_item, i.sat_d, 'M', v.qty, v.qty * 400, 3,
           v.qty * 3 / 100
    from (values ('KAIN OXFORD 40S 58"', 1.2), ('KANCING KEMEJA 18L 4 LUBANG', 7)) v (nama, qty)
    join daftar_item i on i.nama_item = v.nama;
    update bom set ispost = '1', tgl_approve = vtgl, opr_approve = 'ANDI' where no_reg_os = vbom;

    -- Cutting's result per size moved on to sewing, with the material it took.
    insert into pindah_lokasi (kd_form, tgl, no_reff, kd_lokasi, nama_lokasi, kd_lokasi2, nama_lokasi2, kd_depo,
                               nama_depo, s, m, l, keterangan, mode_input)
    select '255', vtgl + interval '1 day', vline::text, '61', l1.nama_lokasi, '62', l2.nama_lokasi, d.kd_depo,
           d.nama_depo, 98, 197, 99, 'Potongan KYF-OX-02 selesai', 'GUI'
    from daftar_depo d, daftar_lokasi l1, daftar_lokasi l2
    where d.kd_depo = '01' and l1.kd_lokasi = '61' and l2.kd_lokasi = '62'
    returning no_reg_os into vhasil;
    call proc_ambil_bom(vhasil, vline);
    update pindah_lokasi_d set qty_d = round(qty_d * 0.985) where no_reg_os = vhasil;
    update pindah_lokasi
    set ispost = '1', tgl_approve = vtgl + interval '1 day 16 hours', opr_approve = 'ANDI'
    where no_reg_os = vhasil;

    -- The cloth cutting left behind, weighed and counted through its ratio, to the waste store.
    insert into pindah_lokasi (kd_form, tgl, no_reff, kd_lokasi, nama_lokasi, kd_lokasi2, nama_lokasi2, kd_depo,
                               nama_depo, size01, size02, size03, size04, size05, size06, size07, size08, size09,
                               size10, size11, size12, size13, size14, size15, keterangan, mode_input)
    select '186', vtgl + interval '1 day', vline::text, '61', l1.nama_lokasi, '7', l2.nama_lokasi, d.kd_depo,
           d.nama_depo, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'Sisa potong KYF-OX-02', 'GUI'
    from daftar_depo d, daftar_lokasi l1, daftar_lokasi l2
    where d.kd_depo = '01' and l1.kd_lokasi = '61' and l2.kd_lokasi = '7'
    returning no_reg_os into vwaste;
    call proc_ambil_bom(vwaste, vline);
    delete from pindah_lokasi_d where no_reg_os = vwaste and kd_item not in
        (select kd_item from daftar_item where nama_item = 'KAIN OXFORD 40S 58"');
    update pindah_lokasi_d set kg_d = 6.3, qty_d = 14.4, keterangan2 = 'Sisa potong' where no_reg_os = vwaste;
    update pindah_lokasi
    set ispost = '1', tgl_approve = vtgl + interval '1 day 17 hours', opr_approve = 'ANDI'
    where no_reg_os = vwaste;
end;
$$;
