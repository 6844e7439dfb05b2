-- Demo production floor end to end: an earlier batch of the shirt's BOM line taken from the
-- warehouse's issue through every stage to the finished-goods loading, with the embroidery and
-- washing loops and the waste of both floors; the issue of the demo stages file stays waiting to
-- be received. Documents are written as a user writes them: open with their lines (receipts
-- through their imports), then approved under their code's number.

-- An open stage header; its key and insert stamps are the server's.
create function pg_temp.wip_dok(ptabel text, pkd_form text, ptgl timestamp, plokasi text, plokasi2 text,
                                pno_bom numeric, pketerangan text) returns numeric
    language plpgsql
as $$
declare
    vkey numeric;
begin
    -- Loadings, waste and subcontract receipts start "OPEN", as their forms set them.
    execute format('insert into %I (kd_form, tgl, no_bukti, no_bom, keterangan, kd_lokasi, kd_lokasi2, status,'
                   ' opr_insert, tgl_insert) values ($1, $2, ''0'', $3, $4, $5, $6, $7, ''X'', $2)'
                   ' returning no_reg_os', ptabel)
        into vkey using pkd_form, ptgl, pno_bom, pketerangan, plokasi, plokasi2,
                        case when pkd_form in ('203', '207', '209', '216', '225', '232', '235') then 'OPEN' end;
    return vkey;
end;
$$;

-- A line as the entry grid writes it: the defaults of a new line, the item, and QTY_X := QTY_D * RD.
-- The BOM is a literal: text on the cutting lines, a number on the others.
create function pg_temp.wip_baris(ptabel text, pkey numeric, pkd_item text, pnama text, psat text, pqty numeric,
                                  pno_bom text, pketerangan2 text, pqty_t numeric default 0, prd numeric default 1)
    returns void
    language plpgsql
as $$
begin
    execute format('insert into %I (no_reg_os, kd_item, keterangan, sat_d, rd, qty_d, qty_x, qty_t, qty_a, ra, rt,'
                   ' hrg_a, hrg_t, hrg_d, qty_y, sub_total, no_bom, keterangan2)'
                   ' values ($1, $2, $3, $4, $5, $6, $6 * $5, $7, 0, 1, 1, 0, 0, 0, 0, 0, %L, $8)', ptabel || '_d',
                   pno_bom)
        using pkey, pkd_item, pnama, psat, prd, pqty, pqty_t, pketerangan2;
end;
$$;

-- Entered by the floor clerk, approved by the head of production: numbered for its code and date.
create function pg_temp.wip_approve(ptabel text, pkey numeric) returns text
    language plpgsql
as $$
declare
    vnomor text;
begin
    execute format('update %I set opr_insert = ''SITI'' where no_reg_os = $1', ptabel) using pkey;
    execute format('update %I set ispost = ''1'', no_bukti = fno_bukti(kd_form, tgl), opr_approve = ''ANDI'','
                   ' tgl_approve = tgl + interval ''10 hours'' where no_reg_os = $1 returning no_bukti', ptabel)
        into vnomor using pkey;
    return vnomor;
end;
$$;

do $$
declare
    vbom_d  numeric := (select no_reg_d from bom_d where style = 'KYF-OX-01' order by no_reg_d limit 1);
    vkode   text;
    vpo     text;
    vnote   text;
    vcut    record;
    vsize   record;
    vissue  numeric;
    vkey    numeric;
    vnomor  text;
    vtgl    timestamp := date_trunc('day', localtimestamp(0)) - interval '20 days';
begin
    vkode := lpad(vbom_d::text, 6, '0');
    select h.kd_produksi, concat_ws(' - ', d.item, d.style, d.color, h.kd_produksi) into vpo, vnote
    from bom_d d join bom h on h.no_reg_os = d.no_reg_os where d.no_reg_d = vbom_d;
    select kd_item, nama_item, satuan into vcut from daftar_item_wip where jenis_wip = 'CUTTING' and ispost = '1'
    order by no_reg limit 1;
    -- The finished size the batch was cut for.
    select kd_item, nama_item into vsize from daftar_item where kd_item = vkode || '03';

    -- The earlier issue of half the style's fabric and buttons.
    insert into pindah_lokasi (no_reg_os, kd_form, tgl, no_bukti, no_reff, no_bom, kd_lokasi, kd_lokasi2,
                               keterangan, status)
    values (coalesce((select max(no_reg_os) from pindah_lokasi), 0) + 1, '160', vtgl, '#', vbom_d::text, vbom_d,
            '5', '61', 'Bahan potong KYF-OX-01 tahap 1', 'CREATE')
    returning no_reg_os into vissue;
    insert into pindah_lokasi_d (no_reg_d, no_reg_os, kd_item, keterangan, keterangan2, sat_d, ra, rt, rd, qty_d,
                                 qty_x)
    select nextval('no_reg_d'), vissue, b.kd_item, b.nama_item, v.catatan, b.satuan, 0, 0, 1, v.jumlah, v.jumlah
    from bom_bahan b
    join (values ('KAIN OXFORD 40S 58"', 'potong 600 pcs', 960), ('KANCING KEMEJA 18L 4 LUBANG', 'pasang', 5400))
         v (nama, catatan, jumlah) on v.nama = b.nama_item
    where b.no_reg_d2 = vbom_d;
    update pindah_lokasi
    set ispost = '1', status = 'OPEN', no_bukti = fno_bukti('160', tgl), tgl_approve = vtgl + interval '9 hours',
        opr_approve = 'SITI'
    where no_reg_os = vissue
    returning no_bukti into vnomor;

    -- Cutting: receipt of the issue, waste, results, embroidery out and back, loading to sewing.
    vkey := pg_temp.wip_dok('wip_cutting', '197', vtgl + interval '1 day', '5', '61', 1, '-');
    call proc_ambil_wip_cutting(vkey, vnomor);
    perform pg_temp.wip_approve('wip_cutting', vkey);

    vkey := pg_temp.wip_dok('wip_cutting', '209', vtgl + interval '2 days', '61', '64', vbom_d, 'Sisa potong');
    perform pg_temp.wip_baris('wip_cutting', vkey, b.kd_item, b.nama_item, b.satuan, 30, vbom_d::text,
                              'perca', 12, 2.5)
    from bom_bahan b where b.no_reg_d2 = vbom_d and b.nama_item = 'KAIN OXFORD 40S 58"';
    perform pg_temp.wip_approve('wip_cutting', vkey);

    vkey := pg_temp.wip_dok('wip_cutting', '202', vtgl + interval '2 days', '61', '61', vbom_d, vpo);
    update wip_cutting set qty = 600 where no_reg_os = vkey;
    perform pg_temp.wip_baris('wip_cutting', vkey, vcut.kd_item, vcut.nama_item, vcut.satuan, 600, null,
                              'potong tahap 1', 930);
    perform pg_temp.wip_approve('wip_cutting', vkey);

    vkey := pg_temp.wip_dok('wip_cutting', '205', vtgl + interval '3 days', '611', '612', 0, 'Bordir logo dada');
    update wip_cutting set id_prinsipal = '08', nama_prinsipal = p.nama_prinsipal, jenis_jasa = 'BORDIR'
    from daftar_prinsipal p where p.id_prinsipal = '08' and wip_cutting.no_reg_os = vkey;
    perform pg_temp.wip_baris('wip_cutting', vkey, vcut.kd_item, vcut.nama_item, 'PCS', 600, vbom_d::text,
                              'logo kiri');
    vnomor := pg_temp.wip_approve('wip_cutting', vkey);

    vkey := pg_temp.wip_dok('wip_cutting', '207', vtgl + interval '5 days', '612', '611', 0, 'Kembali dari bordir');
    call proc_ambil_wip_cutting_subkon(vkey, vnomor);
    update wip_cutting_d set qty_x = qty_d * rd where no_reg_os = vkey;
    perform pg_temp.wip_approve('wip_cutting', vkey);

    vkey := pg_temp.wip_dok('wip_cutting', '203', vtgl + interval '6 days', '61', '62', 0, 'Ke line sewing 1');
    perform pg_temp.wip_baris('wip_cutting', vkey, vbom_d::text, vpo, 'PCS', 600, vbom_d::text, '-');
    vnomor := pg_temp.wip_approve('wip_cutting', vkey);

    -- Sewing: receipt of the loading, results of the size, transfer to finishing.
    vkey := pg_temp.wip_dok('wip_sewing', '212', vtgl + interval '7 days', '61', '62', 0, '-');
    call proc_ambil_wip_sewing(vkey, vnomor);
    perform pg_temp.wip_approve('wip_sewing', vkey);

    vkey := pg_temp.wip_dok('wip_sewing', '214', vtgl + interval '10 days', '62', '62', vbom_d, vnote);
    perform pg_temp.wip_baris('wip_sewing', vkey, vsize.kd_item, vsize.nama_item, 'PCS', 600, null, 'line 1');
    perform pg_temp.wip_approve('wip_sewing', vkey);

    vkey := pg_temp.wip_dok('wip_sewing', '216', vtgl + interval '11 days', '62', '63', 0, 'Ke finishing');
    perform pg_temp.wip_baris('wip_sewing', vkey, vsize.kd_item, vsize.nama_item, 'PCS', 600, vbom_d::text, '-');
    vnomor := pg_temp.wip_approve('wip_sewing', vkey);

    -- Finishing: receipt, washing out and back, results, waste, loading to the finished-goods store.
    vkey := pg_temp.wip_dok('wip_finishing', '218', vtgl + interval '12 days', '62', '63', 0, '-');
    call proc_ambil_wip_finishing(vkey, vnomor);
    perform pg_temp.wip_approve('wip_finishing', vkey);

    vkey := pg_temp.wip_dok('wip_finishing', '221', vtgl + interval '12 days', '631', '632', 0, 'Cuci enzyme');
    update wip_finishing set id_prinsipal = '09', nama_prinsipal = p.nama_prinsipal, jenis_jasa = 'WASHING'
    from daftar_prinsipal p where p.id_prinsipal = '09' and wip_finishing.no_reg_os = vkey;
    perform pg_temp.wip_baris('wip_finishing', vkey, vsize.kd_item, vsize.nama_item, 'PCS', 600, vbom_d::text, '-');
    vnomor := pg_temp.wip_approve('wip_finishing', vkey);

    vkey := pg_temp.wip_dok('wip_finishing', '225', vtgl + interval '14 days', '632', '631', 0, 'Kembali dari cuci');
    call proc_ambil_wip_finis_subkon(vkey, vnomor);
    update wip_finishing_d set qty_x = qty_d * rd where no_reg_os = vkey;
    perform pg_temp.wip_approve('wip_finishing', vkey);

    vkey := pg_temp.wip_dok('wip_finishing', '230', vtgl + interval '15 days', '63', '63', vbom_d, vnote);
    perform pg_temp.wip_baris('wip_finishing', vkey, vsize.kd_item, vsize.nama_item, 'PCS', 598, null, 'siap kemas');
    perform pg_temp.wip_approve('wip_finishing', vkey);

    vkey := pg_temp.wip_dok('wip_finishing', '232', vtgl + interval '15 days', '63', '65', vbom_d, 'Cacat jahit');
    perform pg_temp.wip_baris('wip_finishing', vkey, vsize.kd_item, vsize.nama_item, 'PCS', 2, vkode, 'noda');
    perform pg_temp.wip_approve('wip_finishing', vkey);

    vkey := pg_temp.wip_dok('wip_finishing', '235', vtgl + interval '16 days', '65', '1', 0, 'Ke gudang barang jadi');
    perform pg_temp.wip_baris('wip_finishing', vkey, vsize.kd_item, vsize.nama_item, 'PCS', 598, vbom_d::text, '-');
    perform pg_temp.wip_approve('wip_finishing', vkey);
end;
$$;

drop function pg_temp.wip_dok(text, text, timestamp, text, text, numeric, text);
drop function pg_temp.wip_baris(text, numeric, text, text, text, numeric, text, text, numeric, numeric);
drop function pg_temp.wip_approve(text, numeric);
