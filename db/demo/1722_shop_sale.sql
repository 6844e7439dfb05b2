-- December's sale to a Semarang shop, through every step after the sale: polo shirts from the
-- finished-goods store on a posted delivery note, loaded and delivered by the depot's truck, its
-- signed invoice back in the returned-invoice register, put on the collector's list, and its VAT
-- invoice combined (the shop has no tax number). The shop pays in cash (demo 1723).
do $$
declare
    vform text := (select kd_form from daftar_transaksi where nama_form = 'OrderSalesFrm/ SURAT JALAN');
    vsj   numeric;
    vmuat numeric;
    vdo   numeric;
    vreg  numeric;
    vdt   numeric;
begin
    -- The note as the sales clerk types it: the shop picked, its salesman, the line and its price.
    insert into order_sales (kd_form, tgl, kd_depo, kd_lokasi, nama_lokasi, isbkp, jenis, jns_ppn, mu, kurs, nik,
                             id_slsman, slsman, kd_div, id_outlet, nama_outlet, alamat, kota, telepon, channel,
                             kategori, kd_area, area, rute_slsman, rute_pengiriman, rute_penagihan, kredit_limit,
                             max_faktur, top, nama_depo, tipe_harga, id_outlet2, nama_outlet2, alamat2, kota2,
                             telepon2, no_reff, keterangan, mode_input, opr_insert)
    select vform, timestamp '2026-12-08', '01', '1', 'GUDANG BARANG JADI', '1', 'LOK', 'EXC', 'IDR', 1, s.nik,
           s.id_slsman, s.slsman, s.kd_div, o.id_outlet, o.nama_outlet, o.alamat_line1, o.alamat_line2,
           o.alamat_line3, o.channel, o.kategori, o.kd_area, o.area, o.rute_slsman, o.rute_pengiriman,
           o.rute_penagihan, o.kredit_limit, o.max_faktur, o.top, o.nama_depo, o.tipe_harga, o.id_outlet,
           o.nama_outlet, o.alamat_line1, o.alamat_line2, o.alamat_line3, 'TBM-PO-1129', 'Kaos polo untuk stok akhir tahun',
           'GUI', 'YULIA'
    from vdaftar_outlet_look o
    join vdaftar_slsman s on s.id_slsman = o.id_slsman
    where o.id_outlet = 'C0006'
    returning no_reg_os into vsj;
    if vsj is null then
        return;
    end if;
    insert into order_sales_d (no_reg_os, tgl, tgl_minta_dikirim, id_outlet, kd_depo, kd_lokasi, kd_item, keterangan,
                               id_prinsipal, sat_a, sat_t, sat_d, ra, rt, rd, ra2, rt2, rd2, bkp, ppn, mu, kurs, kg_a,
                               kg_t, kg_d, m3, hrg_a, hrg_t, hrg_d, qty_d, tipe_harga, mode_calc, disc_val_psn,
                               disc_val_rp)
    select vsj, h.tgl, h.tgl, h.id_outlet, h.kd_depo, h.kd_lokasi, i.kd_item, i.nama_item, i.id_prinsipal, i.sat_a,
           i.sat_t, i.sat_d, i.ra, i.rt, i.rd, i.rja, i.rjt, i.rjd, i.bkp, h.jns_ppn, h.mu, h.kurs, i.kg_a, i.kg_t,
           i.kg_d, i.m3, p.hrg_a, p.hrg_t, p.hrg_d, 120, h.tipe_harga, '1', 0, 0
    from order_sales h
    join vdaftar_item_aktif i on i.kd_item = '10000404'
    join daftar_hrg_jual p on p.kd_item = i.kd_item and p.kategori = h.tipe_harga
    where h.no_reg_os = vsj;
    update order_sales
    set ispost = '1', no_bukti = fno_bukti(kd_form, tgl), tgl_approve = tgl + interval '11 hours',
        opr_approve = 'ANDI'
    where no_reg_os = vsj;

    -- Loaded and delivered the same afternoon on the depot's truck.
    insert into surat_jalan (kd_form, tgl, kd_lokasi, nama_lokasi, kd_depo, nama_depo, keterangan, catatan,
                             jns_bukti, kd_bukti, mode_input, opr_insert)
    select d.kd_form, timestamp '2026-12-08', '1', 'GUDANG BARANG JADI', p.kd_depo, p.nama_depo,
           'Muat rute Semarang kota', 'Pengiriman toko', 'OrderSalesFrm/ ORDER SALES', vform, 'GUI', 'YULIA'
    from daftar_transaksi d, daftar_depo p
    where d.nama_form = 'PerintahMuatFrm/ PERINTAH MUAT' and p.kd_depo = '01'
    returning no_reg_os into vmuat;
    call proc_perintah_muat(vmuat, 'OrderSalesFrm/ ORDER SALES', '1', null, null, null, null, null, vsj::text, '1');
    update surat_jalan set ispost = '1' where no_reg_os = vmuat;

    insert into pengiriman (kd_form, tgl, kd_lokasi, nama_lokasi, kd_depo, nama_depo, keterangan, no_polisi, std_kg,
                            std_m3, id_sopir, nama_sopir, mode_input, opr_insert)
    select d.kd_form, timestamp '2026-12-08 13:00', '1', 'GUDANG BARANG JADI', p.kd_depo, p.nama_depo,
           'Antar ke toko, Semarang kota', v.no_polisi, v.std_kg, v.std_m3, s.nik, s.nama_karyawan, 'GUI', 'YULIA'
    from daftar_transaksi d
    join daftar_depo p on p.kd_depo = '01'
    left join vdaftar_kendaraan_depo v on v.no_polisi = 'H 8123 BC'
    left join lateral (select nik, nama_karyawan from vdaftar_sopir_depo order by nik limit 1) s on true
    where d.nama_form = 'PengirimanFrm/ PENGIRIMAN'
    returning no_reg_os into vdo;
    call proc_pengiriman(vdo, null, null, null, 'TOKO BUSANA MANDIRI', null, '1');
    update pengiriman set ispost = '1' where no_reg_os = vdo;

    -- The driver brings the signed invoice back the next morning.
    insert into faktur_terkirim (kd_form, tgl, kd_depo, nama_depo, keterangan, mode_input, no_reg_os_reff, opr_insert)
    select d.kd_form, timestamp '2026-12-09 08:30', p.kd_depo, p.nama_depo, 'Faktur kembali ditandatangani toko',
           'GUI', vdo, 'YULIA'
    from daftar_transaksi d, daftar_depo p
    where d.nama_form = 'FakturTerkirimFrm/ FAKTUR TERKIRIM' and p.kd_depo = '01'
    returning no_reg_os into vreg;
    call proc_faktur_terkirim(vreg, vdo);
    update faktur_terkirim set ispost = '1' where no_reg_os = vreg;

    -- The collector's list of the shop, posted under the list's number.
    insert into dt (kd_form, tgl, jns_dt, id_outlet, nama_outket, alamat, kota, mu, kd_depo, nama_depo, id_collector,
                    nama_collector, rute_penagihan, keterangan, mode_input, opr_insert)
    select '112', timestamp '2026-12-10', 'HARIAN', o.id_outlet, o.nama_outlet, o.alamat, o.kota, 'IDR', '01',
           p.nama_depo, k.nik, k.nama_karyawan, o.rute_penagihan, 'Tagihan toko Semarang kota', 'GUI', 'SITI'
    from daftar_outlet o, daftar_depo p, daftar_karyawan k
    where o.id_outlet = 'C0006' and p.kd_depo = '01' and k.nik = 'KLV-0901'
    returning no_reg_os into vdt;
    call proc_dt(vdt::text, null, null, '', '', '', vsj::text, 0, 1e12, '0', '');
    update dt set ispost = '1', no_bukti = fno_bukti('112', tgl), tgl_approve = tgl + interval '9 hours',
                  opr_approve = 'ANDI'
    where no_reg_os = vdt;
end;
$$;

-- The month's combined VAT invoices of the customers without a tax number.
call proc_pjk_gab(timestamp '2026-12-01', timestamp '2026-12-08', '16500001');
