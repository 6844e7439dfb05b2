-- Demo sales returns: the export buyer sends back shirts with faulty collars from the posted delivery
-- of 3 Dec 2026 (copied from that invoice, posted and journalled), and a Semarang shop returns polo
-- shirts without an invoice (still open).

insert into daftar_perkiraan (kd_perk, nama_perkiraan, nama_perkiraan2, lvl, isdetail, iskas_besar) values
    ('43',  'RETUR PENJUALAN',    'RETUR PENJUALAN',    2, '1', '0'),
    ('213', 'CN/ DN PENJUALAN',   'CN/ DN PENJUALAN',   3, '1', '0')
on conflict (kd_perk) do nothing;
update config_posting set kd_perk = case kode when 'RETUR_PENJUALAN' then '43' else '213' end
where kode in ('RETUR_PENJUALAN', 'CNDN_PENJUALAN');

do $$
declare
    vform text := (select kd_form from daftar_transaksi where nama_form = 'ReturPenjualanFrm/ RETUR PENJUALAN');
    vsj   numeric;
    vkey  numeric;
begin
    select no_reg_os into vsj from order_sales
    where id_outlet = 'C0001' and ispost = '1' and isbatal <> '1' order by tgl limit 1;
    if vsj is null then
        return;
    end if;

    -- The header as the clerk types it: outlet and salesman picked, the invoice's key in "No. Faktur".
    insert into retur_penjualan (kd_form, tgl, kd_depo, kd_lokasi, nama_lokasi, jns_retur, no_reff, no_reg_os_reff,
                                 nik, nama_karyawan, id_slsman, slsman, kd_div, id_outlet, nama_outlet, alamat, kota,
                                 telepon, channel, kategori, kd_area, area, nama_depo, rute_slsman, rute_pengiriman,
                                 rute_penagihan, tipe_harga, kredit_limit, max_faktur, top, keterangan, catatan,
                                 mode_input, opr_insert, tgl_insert)
    select vform, timestamp '2026-12-12', '01', '1', 'GUDANG BARANG JADI', 'RETUR JUAL', 'NWA-CLM-1207', vsj,
           s.nik, s.nama_karyawan, s.id_slsman, s.slsman, s.kd_div, o.id_outlet, o.nama_outlet, o.alamat_line1,
           o.alamat_line2, o.alamat_line3, o.channel, o.kategori, o.kd_area, o.area, o.nama_depo, o.rute_slsman,
           o.rute_pengiriman, o.rute_penagihan, o.tipe_harga, o.kredit_limit, o.max_faktur, o.top,
           'Jahitan kerah cacat, diganti pada pengiriman berikutnya', 'Klaim buyer 7 Des 2026', 'GUI', 'YULIA',
           timestamp '2026-12-12 09:30'
    from vdaftar_outlet_look o
    join vdaftar_slsman s on s.id_slsman = 'S03'
    where o.id_outlet = 'C0001'
    returning no_reg_os into vkey;

    -- "&Add" copies the invoice's lines; the clerk types what came back and drops the other line.
    call proc_ambil_faktur(vkey, vsj);
    update retur_penjualan_d set qty_d = 24, mode_calc = '1', disc_val_psn = 0, disc_val_rp = 0
    where no_reg_os = vkey
      and no_reg_d_reff = (select no_reg_d from order_sales_d where no_reg_os = vsj and color = 'WHITE' limit 1);
    delete from retur_penjualan_d where no_reg_os = vkey and coalesce(qty_d, 0) = 0;

    -- "Posted" ticked: the flag and the journal in one transaction.
    update retur_penjualan set ispost = '1', mode_input = 'GUI', opr_update = 'ANDI',
        tgl_update = timestamp '2026-12-12 14:05'
    where no_reg_os = vkey;
    call proc_jurnal_penjualan_rtr(vkey);

    insert into retur_penjualan (kd_form, tgl, kd_depo, kd_lokasi, nama_lokasi, jns_retur, no_reff,
                                 nik, nama_karyawan, id_slsman, slsman, kd_div, id_outlet, nama_outlet, alamat, kota,
                                 telepon, channel, kategori, kd_area, area, nama_depo, rute_slsman, rute_pengiriman,
                                 rute_penagihan, tipe_harga, kredit_limit, max_faktur, top, keterangan, mode_input,
                                 opr_insert, tgl_insert)
    select vform, timestamp '2026-12-15', '01', '1', 'GUDANG BARANG JADI', 'RETUR LAIN', 'TBM-RT-0031',
           s.nik, s.nama_karyawan, s.id_slsman, s.slsman, s.kd_div, o.id_outlet, o.nama_outlet, o.alamat_line1,
           o.alamat_line2, o.alamat_line3, o.channel, o.kategori, o.kd_area, o.area, o.nama_depo, o.rute_slsman,
           o.rute_pengiriman, o.rute_penagihan, o.tipe_harga, o.kredit_limit, o.max_faktur, o.top,
           'Ukuran tidak sesuai pesanan toko', 'GUI', 'SITI', timestamp '2026-12-15 10:10'
    from vdaftar_outlet_look o
    join vdaftar_slsman s on s.id_slsman = o.id_slsman
    where o.id_outlet = 'C0006'
    returning no_reg_os into vkey;
    insert into retur_penjualan_d (no_reg_os, tgl, tgl_minta_dikirim, id_outlet, kd_depo, kd_lokasi, kd_item,
                                   keterangan, id_prinsipal, sat_a, sat_t, sat_d, ra, rt, rd, ra2, rt2, rd2, bkp, ppn,
                                   kg_a, kg_t, kg_d, m3, hrg_a, hrg_t, hrg_d, qty_d, tipe_harga, mode_calc,
                                   disc_val_psn, disc_val_rp)
    select vkey, h.tgl, h.tgl, h.id_outlet, h.kd_depo, h.kd_lokasi, i.kd_item, i.nama_item, i.id_prinsipal,
           i.sat_a, i.sat_t, i.sat_d, i.ra, i.rt, i.rd, i.rja, i.rjt, i.rjd, i.bkp, i.ppn, i.kg_a, i.kg_t, i.kg_d,
           i.m3, p.hrg_a, p.hrg_t, p.hrg_d, 6, h.tipe_harga, '1', 0, 0
    from retur_penjualan h
    join vdaftar_item_aktif i on i.kd_item = '10000404'
    join daftar_hrg_jual p on p.kd_item = i.kd_item and p.kategori = h.tipe_harga
    where h.no_reg_os = vkey;
end;
$$;
