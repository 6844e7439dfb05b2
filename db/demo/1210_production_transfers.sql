-- Demo production transfers of one approved style line: cutting's result moved on to sewing, its
-- waste handed to the waste store and part of that waste sold, finished garments handed to the
-- finished-goods store, and a batch sent to an embroiderer and back (the demo's approved material
-- issue is the floor's, 1300).
-- Each is written as a user writes it: the header, its lines brought in by the style line's import,
-- what was actually moved typed over them, then posted.
do $$
declare
    vbom   numeric;
    vline  numeric;
    vhasil numeric;
    vwaste numeric;
    vbj    numeric;
    vsisa  numeric;
    vsub   numeric;
    vsub2  numeric;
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

    -- Finished garments of the style line handed to the finished-goods store under their load
    -- number, reviewed and approved.
    insert into pindah_lokasi (kd_form, tgl, no_reff, alamat, kd_lokasi, nama_lokasi, kd_lokasi2, nama_lokasi2,
                               kd_depo, nama_depo, s, m, l, keterangan, mode_input)
    select t.kd_form, vtgl + interval '2 days', vline::text, 'LD-KYF-0201', '61', l1.nama_lokasi, '1',
           l2.nama_lokasi, d.kd_depo, d.nama_depo, 40, 80, 40, 'KAYAFUJI TRADING', 'GUI'
    from daftar_depo d, daftar_lokasi l1, daftar_lokasi l2, daftar_transaksi t
    where d.kd_depo = '01' and l1.kd_lokasi = '61' and l2.kd_lokasi = '1'
      and t.nama_form = 'SerahTerimaBJFrm/ BARANG JADI'
    returning no_reg_os into vbj;
    call proc_ambil_pemakaian(vbj, vline, '00');
    call proc_pindah_lokasi_d1(vbj, vline);
    update pindah_lokasi
    set ispost2 = '1', tgl_approve2 = vtgl + interval '2 days 10 hours', opr_approve2 = 'SITI'
    where no_reg_os = vbj;
    update pindah_lokasi
    set ispost = '1', tgl_approve = vtgl + interval '2 days 11 hours', opr_approve = 'ANDI'
    where no_reg_os = vbj;

    -- Part of the waste cloth sold out of the waste store.
    insert into pindah_lokasi (kd_form, tgl, no_reff, kd_lokasi, nama_lokasi, kd_lokasi2, nama_lokasi2, kd_depo,
                               nama_depo, keterangan, mode_input)
    select '269', vtgl + interval '2 days', '-', '7', l1.nama_lokasi, '71', l2.nama_lokasi, d.kd_depo,
           d.nama_depo, 'Sisa kain KYF-OX-02 dijual', 'GUI'
    from daftar_depo d, daftar_lokasi l1, daftar_lokasi l2
    where d.kd_depo = '01' and l1.kd_lokasi = '7' and l2.kd_lokasi = '71'
    returning no_reg_os into vsisa;
    insert into pindah_lokasi_d (no_reg_d, no_reg_os, tgl, kd_depo, kd_lokasi, kd_lokasi2, id_prinsipal, kd_item,
                                 keterangan, sat_a, sat_t, sat_d, ra, rt, rd, kg_a, kg_t, kg_d, qty_d, hrg_d,
                                 mode_calc)
    select nextval('no_reg_d'), vsisa, vtgl + interval '2 days', '01', '7', '71', i.id_prinsipal, i.kd_item,
           i.nama_item, i.sat_a, i.sat_t, i.sat_d, i.ra, i.rt, i.rd, i.kg_a, i.kg_t, i.kg_d, 10, 2500, '0'
    from daftar_item i
    where i.nama_item = 'KAIN OXFORD 40S 58"';
    update pindah_lokasi
    set ispost = '1', tgl_approve = vtgl + interval '2 days 15 hours', opr_approve = 'ANDI'
    where no_reg_os = vsisa;

    -- A batch's cloth sent to the embroiderer and brought back.
    insert into pindah_lokasi (no_reg_os, kd_form, tgl, no_reff, kd_lokasi, nama_lokasi, kd_lokasi2, nama_lokasi2,
                               kd_depo, nama_depo, id_prinsipal, nama_prinsipal, alamat, kota, telepon, s, m,
                               keterangan, mode_input)
    select nextval('no_sub_kontrak'), '282', vtgl + interval '1 day', vline::text, '61', l1.nama_lokasi, '8',
           l2.nama_lokasi, d.kd_depo, d.nama_depo, p.id_prinsipal, p.nama_prinsipal, p.alamat_line1,
           p.alamat_line2, p.alamat_line3, 20, 20, 'Bordir logo dada', 'GUI'
    from daftar_depo d, daftar_lokasi l1, daftar_lokasi l2, vdaftar_prinsipal p
    where d.kd_depo = '01' and l1.kd_lokasi = '61' and l2.kd_lokasi = '8' and p.id_prinsipal = '08'
    returning no_reg_os into vsub;
    call proc_ambil_bom(vsub, vline);
    delete from pindah_lokasi_d where no_reg_os = vsub and kd_item not in
        (select kd_item from daftar_item where nama_item = 'KAIN OXFORD 40S 58"');
    update pindah_lokasi_d set qty_d = 40, keterangan2 = 'Potongan bagian depan' where no_reg_os = vsub;
    update pindah_lokasi set ispost = '1' where no_reg_os = vsub;

    insert into pindah_lokasi (no_reg_os, kd_form, tgl, no_reff, kd_lokasi, nama_lokasi, kd_lokasi2, nama_lokasi2,
                               kd_depo, nama_depo, id_prinsipal, nama_prinsipal, alamat, kota, telepon, s, m,
                               keterangan, mode_input)
    select nextval('no_sub_kontrak'), '288', vtgl + interval '2 days', h.no_reff, '8', h.nama_lokasi2, '61',
           h.nama_lokasi, h.kd_depo, h.nama_depo, h.id_prinsipal, h.nama_prinsipal, h.alamat, h.kota, h.telepon,
           h.s, h.m, 'Bordir logo dada selesai', 'GUI'
    from pindah_lokasi h
    where h.no_reg_os = vsub
    returning no_reg_os into vsub2;
    call proc_ambil_bom(vsub2, vline);
    delete from pindah_lokasi_d where no_reg_os = vsub2 and kd_item not in
        (select kd_item from daftar_item where nama_item = 'KAIN OXFORD 40S 58"');
    update pindah_lokasi_d set qty_d = 40, keterangan2 = 'Kembali dari bordir' where no_reg_os = vsub2;
    update pindah_lokasi set ispost = '1' where no_reg_os = vsub2;
end;
$$;
