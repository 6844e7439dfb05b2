-- Demo production floor: a BOM line of the approved contract's shirt with its materials and finished
-- items, the warehouse's approved material issue (code 160) for it, and a posted cutting WIP item.
-- Documents are written as a user writes them: open, then their lines, then approved by an update.

do $$
declare
    vbom    numeric;
    vbom_d  numeric := coalesce((select max(no_reg_d) from bom_d), 100000) + 1;
    vissue  numeric;
    vitem   numeric;
    vtgl    timestamp := date_trunc('day', localtimestamp(0)) - interval '2 days';
begin
    insert into bom (no_reg_os, kd_form, tgl, id_buyer, nama_buyer, negara, kd_produksi, keterangan)
    values (coalesce((select max(no_reg_os) from bom), 0) + 1, '253', vtgl, 'C001', 'KAYAFUJI TRADING', 'JEPANG',
            'KYF-PO-2601', 'Kemeja oxford lengan panjang')
    returning no_reg_os into vbom;
    insert into bom_d (no_reg_d, no_reg_os, style, item, color, satuan, kelompok, tot_qty, keterangan)
    values (vbom_d, vbom, 'KYF-OX-01', 'KEMEJA OXFORD LP', 'WHITE', 'PCS', 'KEMEJA', 1200, 'Ekspor Jepang');
    insert into bom_bahan (no_reg_d, no_reg_os, no_reg_d2, kd_item, nama_item, satuan, xsize, qty, tot_qty,
                           waste_psn, qty_waste)
    select nextval('no_reg_d'), vbom, vbom_d, i.kd_item, i.nama_item, i.sat_d, 'M', v.qty, v.qty * 1200, 3,
           v.qty * 3 / 100
    from (values ('KAIN OXFORD 40S 58"', 1.6), ('KANCING KEMEJA 18L 4 LUBANG', 9),
                 ('BENANG JAHIT POLY 40/2 5000M', 0.02)) v (nama, qty)
    join daftar_item i on i.nama_item = v.nama;
    update bom set ispost = '1', tgl_approve = vtgl, opr_approve = 'ANDI' where no_reg_os = vbom;

    -- The style line's finished items: BOM number and size slot.
    insert into daftar_item (kd_item, nama_item, kd_kel, id_prinsipal, sat_d, ra, rt, rd, kd_ext, ispost, aktif)
    select lpad(vbom_d::text, 6, '0') || v.slot, 'KEMEJA OXFORD LP WHITE ' || v.ukuran, '40', '06', 'PCS', 0, 0, 1,
           vbom_d::text, '1', '1'
    from (values ('03', 'S'), ('04', 'M'), ('05', 'L')) v (slot, ukuran)
    on conflict (kd_item) do nothing;

    insert into pindah_lokasi (no_reg_os, kd_form, tgl, no_bukti, no_reff, no_bom, kd_lokasi, kd_lokasi2,
                               keterangan, status)
    values (coalesce((select max(no_reg_os) from pindah_lokasi), 0) + 1, '160', vtgl, '#', vbom_d::text, vbom_d,
            '5', '61', 'Bahan potong KYF-OX-01', 'CREATE')
    returning no_reg_os into vissue;
    insert into pindah_lokasi_d (no_reg_d, no_reg_os, kd_item, keterangan, keterangan2, sat_d, ra, rt, rd, qty_d,
                                 qty_x)
    select nextval('no_reg_d'), vissue, b.kd_item, b.nama_item, 'Untuk ' || v.ukuran, b.satuan, 0, 0, 1, v.jumlah,
           v.jumlah
    from bom_bahan b
    join (values ('KAIN OXFORD 40S 58"', 'potong 1200 pcs', 1920), ('KANCING KEMEJA 18L 4 LUBANG', 'pasang', 10800))
         v (nama, ukuran, jumlah) on v.nama = b.nama_item
    where b.no_reg_d2 = vbom_d;
    update pindah_lokasi
    set ispost = '1', status = 'OPEN', no_bukti = fno_bukti('160', tgl), tgl_approve = vtgl + interval '9 hours',
        opr_approve = 'SITI'
    where no_reg_os = vissue;

    insert into daftar_item_wip (no_reg, nama_item, satuan, jenis_wip, no_bom, kd_form, opr_insert, tgl_insert)
    values (nextval('seq_item_wip'), 'POTONGAN BADAN KEMEJA KYF-OX-01', 'PCS', 'CUTTING', vbom_d::text, '199', 'SITI',
            localtimestamp(0))
    returning no_reg into vitem;
    insert into daftar_item_wip_d (no_reg, kd_item, nama_item, sat_d, rd, qty_t, qty_d)
    select vitem, b.kd_item, b.nama_item, b.satuan, 1, 0, 1
    from bom_bahan b
    where b.no_reg_d2 = vbom_d and b.nama_item = 'KAIN OXFORD 40S 58"';
    -- Entered by the administration clerk: the insert stamps are the server's, so her name is set after.
    update daftar_item_wip set opr_insert = 'SITI' where no_reg = vitem;
    update daftar_item_wip set ispost = '1', kd_item = fkd_item_wip('199', tgl_insert) where no_reg = vitem;
end;
$$;
