-- Demo sales: posting accounts, price types and prices, three contracts (two approved), opening
-- stock of the contract styles, two delivery notes and two promotion programmes.

update config_posting set kd_perk = case kode
    when 'PIUTANG_DAGANG'   then '1122'
    when 'PENJUALAN_LOKAL'  then '42'
    when 'PENJUALAN_EKSPOR' then '41'
    when 'PPN_KELUARAN'     then '212'
    end
where kode <> 'PPN';

insert into daftar_tipe_harga (tipe_harga, profit) values
    ('H02', 15),
    ('H03', 20),
    ('H04', 25),
    ('H10', 12);

insert into daftar_hrg_jual (kategori, kd_item, hrg_a, hrg_t, hrg_d, profit_psn, profit_rp, tgl_berlaku, tgl_akhir)
select t.kategori, i.kd_item, i.ra * t.hrg, 12 * t.hrg, t.hrg, t.profit, round(t.hrg * t.profit / (100 + t.profit)),
       timestamp '2026-01-01', timestamp '2026-12-31'
from daftar_item i
join (values ('10000103', 'H02', 98000, 15), ('10000104', 'H02', 98000, 15), ('10000105', 'H02', 102000, 15),
             ('10000203', 'H02', 115000, 15), ('10000204', 'H02', 115000, 15), ('10000404', 'H02', 72000, 15),
             ('10000103', 'H04', 110000, 25), ('10000104', 'H04', 110000, 25), ('10000105', 'H04', 115000, 25),
             ('10000203', 'H04', 129000, 25), ('10000204', 'H04', 129000, 25), ('10000404', 'H04', 79000, 25),
             ('10000304', 'H03', 185000, 20))
     as t(kd_item, kategori, hrg, profit) on t.kd_item = i.kd_item;

-- Registry rows of the sales forms' pages, so that their documents and lists print in the demo;
-- a seeded row keeps its code (the delivery note 180 and the contract 179 are seeded with these).
insert into daftar_transaksi (nama_form, kd_form, judul_laporan, departemen, jenis,
                              ttd11, ttd12, ttd13, ttd21, ttd22, ttd23, ttd31, ttd32, ttd33,
                              ttd61, ttd62, ttd63, ttd71, ttd72, ttd73, distribusi)
select v.nama_form, coalesce(v.kd_form, nextval('seq_daftar_transaksi')::text), v.judul, 'PEMASARAN', v.jenis,
       'Dibuat oleh,', 'Yulia Pratiwi', 'Staf Ekspor-Impor',
       'Disetujui oleh,', 'Andi Saputra', 'Kepala Pemasaran',
       'Diterima oleh,', null, 'Pembeli',
       'Hormat kami,', 'Andi Saputra', 'Kepala Pemasaran',
       'Penerima,', null, 'Pembeli',
       'Putih: Pembeli - Merah: Akuntansi - Kuning: Arsip'
from (values
    (1, 'OrderSalesFrm/ SURAT JALAN',          '180', 'SURAT JALAN',            'BUKTI'),
    (2, 'OrderSalesFrm/ DAFTAR SURAT JALAN',   null,  'DAFTAR SURAT JALAN',     'LAPORAN'),
    (3, 'KontrakFrm/ KONTRAK',                 '179', 'SALES CONTRACT',         'BUKTI'),
    (4, 'KontrakFrm/ DAFTAR KONTRAK',          null,  'DAFTAR KONTRAK',         'LAPORAN'),
    (5, 'DiscTPRFrm/ DISC TPR',                null,  'PROGRAM DISCOUNT',       'BUKTI'),
    (6, 'DiscTPRFrm/ DAFTAR DISC TPR',         null,  'DAFTAR PROGRAM DISCOUNT', 'LAPORAN'),
    (7, 'HargaJualFrm/ DAFTAR HARGA JUAL',     null,  'DAFTAR HARGA JUAL',      'LAPORAN')
) as v(n, nama_form, kd_form, judul, jenis)
order by v.n
on conflict (nama_form) do update set
    judul_laporan = excluded.judul_laporan,
    departemen = excluded.departemen,
    jenis = excluded.jenis,
    ttd11 = excluded.ttd11,
    ttd12 = excluded.ttd12,
    ttd13 = excluded.ttd13,
    ttd21 = excluded.ttd21,
    ttd22 = excluded.ttd22,
    ttd23 = excluded.ttd23,
    ttd31 = excluded.ttd31,
    ttd32 = excluded.ttd32,
    ttd33 = excluded.ttd33,
    ttd61 = excluded.ttd61,
    ttd62 = excluded.ttd62,
    ttd63 = excluded.ttd63,
    ttd71 = excluded.ttd71,
    ttd72 = excluded.ttd72,
    ttd73 = excluded.ttd73,
    distribusi = excluded.distribusi;

do $$
declare
    vk1 numeric;
    vk2 numeric;
    vk3 numeric;
    vsj numeric;
    vtpr numeric;
begin
    -- Contracts of an export buyer (USD) and a local distributor (IDR, VAT exclusive).
    insert into kontrak (kd_form, tgl, kd_depo, kd_lokasi, nama_lokasi, isbkp, id_outlet, nama_outlet, alamat, kota,
                         telepon, channel, kategori, kd_area, area, nama_depo, rute_slsman, rute_pengiriman,
                         rute_penagihan, tipe_harga, kredit_limit, max_faktur, top, id_slsman, slsman,
                         jns_ppn, mu, kurs, jenis, no_reff, keterangan, mode_input)
    select '179', timestamp '2026-11-02', '01', '1', 'GUDANG BARANG JADI', '1', o.id_outlet, o.nama_outlet,
           o.alamat_line1, o.alamat_line2, o.alamat_line3, o.channel, o.kategori, o.kd_area, o.area, o.nama_depo,
           o.rute_slsman, o.rute_pengiriman, o.rute_penagihan, o.tipe_harga, o.kredit_limit, o.max_faktur, o.top,
           o.id_slsman, o.slsman, '-', 'USD', 15500, 'EKS', 'NWA-PO-26-0412',
           'Kemeja oxford lengan panjang, FOB Semarang, kirim Desember 2026', 'GUI'
    from vdaftar_outlet_look o where o.id_outlet = 'C0001'
    returning no_reg_os into vk1;

    insert into kontrak (kd_form, tgl, kd_depo, kd_lokasi, nama_lokasi, isbkp, id_outlet, nama_outlet, alamat, kota,
                         telepon, channel, kategori, kd_area, area, nama_depo, rute_slsman, rute_pengiriman,
                         rute_penagihan, tipe_harga, kredit_limit, max_faktur, top, id_slsman, slsman,
                         jns_ppn, mu, kurs, jenis, no_reff, keterangan, mode_input)
    select '179', timestamp '2026-11-16', '01', '1', 'GUDANG BARANG JADI', '1', o.id_outlet, o.nama_outlet,
           o.alamat_line1, o.alamat_line2, o.alamat_line3, o.channel, o.kategori, o.kd_area, o.area, o.nama_depo,
           o.rute_slsman, o.rute_pengiriman, o.rute_penagihan, o.tipe_harga, o.kredit_limit, o.max_faktur, o.top,
           o.id_slsman, o.slsman, 'EXC', 'IDR', 1, 'LOK', 'RBN/PO/2026/118',
           'Celana chino twill untuk distributor Jakarta', 'GUI'
    from vdaftar_outlet_look o where o.id_outlet = 'C0005'
    returning no_reg_os into vk2;

    insert into kontrak (kd_form, tgl, kd_depo, kd_lokasi, nama_lokasi, isbkp, id_outlet, nama_outlet, alamat, kota,
                         telepon, channel, kategori, kd_area, area, nama_depo, tipe_harga, top, id_slsman, slsman,
                         jns_ppn, mu, kurs, jenis, no_reff, keterangan, mode_input)
    select '179', timestamp '2026-12-07', '01', '1', 'GUDANG BARANG JADI', '1', o.id_outlet, o.nama_outlet,
           o.alamat_line1, o.alamat_line2, o.alamat_line3, o.channel, o.kategori, o.kd_area, o.area, o.nama_depo,
           o.tipe_harga, o.top, o.id_slsman, o.slsman, '-', 'USD', 15650, 'EKS', 'KYF-2027-SS-07',
           'Kaos polo bordir, menunggu konfirmasi warna', 'GUI'
    from vdaftar_outlet_look o where o.id_outlet = 'C0002'
    returning no_reg_os into vk3;

    insert into kontrak_sales_d (no_reg_os, tgl, tgl_minta_dikirim, id_outlet, kd_depo, kd_lokasi, kd_item,
                                 keterangan, no_serial, color, id_prinsipal, sat_a, sat_t, sat_d, ra, rt, rd,
                                 ra2, rt2, rd2, bkp, kg_a, kg_t, kg_d, m3, hrg_a, hrg_t, hrg_beli_a, hrg_beli_t,
                                 hrg_beli_d, ppn, qty_d, hrg_d, mode_calc, tipe_harga)
    select k.no_reg_os, k.tgl, k.tgl, k.id_outlet, k.kd_depo, k.kd_lokasi, i.kd_item, v.keterangan, v.style, v.color,
           i.id_prinsipal, i.sat_a, i.sat_t, i.sat_d, i.ra, i.rt, i.rd, i.rja, i.rjt, i.rjd, i.bkp,
           i.kg_a, i.kg_t, i.kg_d, i.m3, 0, 0, 0, 0, 0, k.jns_ppn, v.qty, v.hrg, '1', k.tipe_harga
    from (values (vk1, 1, 'MEN OXFORD SHIRT L/S', 'NW-OX-LS01', 'WHITE', 1200, 3.50),
                 (vk1, 2, 'MEN OXFORD SHIRT L/S', 'NW-OX-LS01', 'LIGHT BLUE', 800, 3.50),
                 (vk1, 3, 'MEN OXFORD SHIRT S/S', 'NW-OX-SS02', 'WHITE', 600, 3.15),
                 (vk2, 1, 'CELANA CHINO TWILL', 'CH-TW-01', 'KHAKI', 600, 85000),
                 (vk2, 2, 'CELANA CHINO TWILL', 'CH-TW-01', 'NAVY', 400, 85000),
                 (vk3, 1, 'POLO SHIRT CVC EMBROIDERY', 'KY-PL-07', 'BLACK', 1500, 4.20))
         as v(no_reg_os, n, keterangan, style, color, qty, hrg)
    join kontrak k on k.no_reg_os = v.no_reg_os
    join vdaftar_item_all i on i.kd_item = '40000000'
    order by v.no_reg_os, v.n;

    -- Approve the first two; the contract form stores the rupiah amount in sub_total.
    update kontrak k
    set sub_total = (select sum(d.sub_total_gross) from kontrak_sales_d d where d.no_reg_os = k.no_reg_os),
        ispost = '1', no_bukti = fno_bukti('179', k.tgl),
        tgl_approve = k.tgl + interval '10 hours', opr_approve = 'DEMO'
    where k.no_reg_os in (vk1, vk2);
    update kontrak k
    set sub_total = (select sum(d.sub_total_gross) from kontrak_sales_d d where d.no_reg_os = k.no_reg_os)
    where k.no_reg_os = vk3;

    -- The white long-sleeve shirts of the bill of material 100001 are made for the first contract.
    update daftar_item set kd_parent = vk1::text where kd_item in ('10000103', '10000104', '10000105');

    -- Opening stock of the finished-goods warehouse, as counted at the start of December.
    insert into kartu_stok_sales (sumber, no_reg_bukti, kd_form, tgl, kd_depo, kd_lokasi, kd_item, no_serial,
                                  sat_a, sat_t, sat_d, ra, rt, rd, qty_d, qty_x, qty_y, kategori, jns_transaksi,
                                  keterangan)
    select 'saldo_awal', 0, null, timestamp '2026-12-01', '01', '1', i.kd_item, v.style,
           i.sat_a, i.sat_t, i.sat_d, i.ra, i.rt, i.rd, v.qty, v.qty, round(v.qty / i.ra, 4),
           'SALDO AWAL', 'SALDO_AWAL', 'Stok awal gudang barang jadi'
    from (values ('40000000', 'NW-OX-LS01', 1450), ('40000000', 'NW-OX-SS02', 240),
                 ('40000000', 'CH-TW-01', 700), ('10000203', null, 96), ('10000204', null, 144),
                 ('10000404', null, 300)) as v(kd_item, style, qty)
    join daftar_item i on i.kd_item = v.kd_item;

    -- A 5 % promotion on chino trousers for the shops of the Semarang cluster, and a free polo shirt
    -- for every two dozen trousers.
    insert into disc_tpr (kd_form, tgl, no_reff, keterangan, jenis, dasar_disc, dasar_ring, kelompok,
                          tgl_awal, tgl_akhir, mode_input)
    values ((select kd_form from daftar_transaksi where nama_form = 'DiscTPRFrm/ DISC TPR'),
            timestamp '2026-12-01', 'PROMO-1226', 'PROMO AKHIR TAHUN CELANA CHINO 5%', 'TPR UANG %',
            'HARGA SATUAN', 'JUMLAH (DASAR)', 'TPR', timestamp '2026-12-01', timestamp '2026-12-31', 'GUI')
    returning no_reg_os into vtpr;
    call proc_disc_tpr_item(vtpr, '', '', 'CELANA', '1');
    call proc_disc_tpr_outlet(vtpr, 'GT', 'TOKO', 'SEMARANG', '1');
    insert into disc_tpr_ring1 (no_reg_os, dasar_ring, dasar_disc, vmin, vmax, disc_psn, vminx)
    values (vtpr, 'JUMLAH (DASAR)', 'HARGA SATUAN', 1, 0, 5, 0);
    update disc_tpr set ispost = '1' where no_reg_os = vtpr;

    insert into disc_tpr (kd_form, tgl, no_reff, keterangan, jenis, dasar_disc, dasar_ring, kelompok,
                          tgl_awal, tgl_akhir, mode_input)
    values ((select kd_form from daftar_transaksi where nama_form = 'DiscTPRFrm/ DISC TPR'),
            timestamp '2026-12-01', 'HADIAH-1226', 'BELI 2 LUSIN CELANA GRATIS 1 KAOS POLO', 'TPR BARANG',
            '-', 'JUMLAH (TENGAH)', 'REG', timestamp '2026-12-01', timestamp '2026-12-31', 'GUI')
    returning no_reg_os into vtpr;
    call proc_disc_tpr_item(vtpr, '', '', 'CELANA', '1');
    insert into disc_tpr_ring1 (no_reg_os, dasar_ring, dasar_disc, vmin, vmax, kd_item, nama_barang, qty_d, vminx)
    values (vtpr, 'JUMLAH (TENGAH)', '-', 2, 0, '10000404', 'KAOS POLO CVC BORDIR - M', 1, 1);
    update disc_tpr set ispost = '1' where no_reg_os = vtpr;

    -- A posted delivery note against the export contract and an open one against the local contract.
    insert into order_sales (kd_form, tgl, kd_depo, kd_lokasi, nama_lokasi, isbkp, no_reff, jenis, jns_ppn, mu, kurs,
                             nik, id_slsman, slsman, id_outlet, nama_outlet, alamat, kota, telepon, channel,
                             kategori, kd_area, area, rute_slsman, rute_pengiriman, rute_penagihan, kredit_limit,
                             max_faktur, top, nama_depo, tipe_harga, id_outlet2, nama_outlet2, alamat2, kota2,
                             telepon2, keterangan, mode_input)
    select '180', timestamp '2026-12-03', '01', '1', 'GUDANG BARANG JADI', '1', k.no_reg_os::text, k.jenis,
           k.jns_ppn, k.mu, k.kurs, left(k.no_reff, 8), k.id_slsman, k.slsman, k.id_outlet, k.nama_outlet,
           k.alamat, k.kota, k.telepon, k.channel, k.kategori, k.kd_area, k.area, k.rute_slsman, k.rute_pengiriman,
           k.rute_penagihan, k.kredit_limit, k.max_faktur, k.top, k.nama_depo, k.tipe_harga, k.id_outlet,
           k.nama_outlet, k.alamat, k.kota, k.telepon, 'Pengiriman pertama, container 20 ft', 'GUI'
    from kontrak k where k.no_reg_os = vk1
    returning no_reg_os into vsj;
    insert into order_sales_d (no_reg_os, tgl, tgl_minta_dikirim, id_outlet, kd_depo, kd_lokasi, kd_item,
                               keterangan, no_serial, color, kd_produksi, id_prinsipal, bkp, ppn, mu, kurs,
                               sat_a, sat_t, sat_d, ra, rt, rd, ra2, rt2, rd2, kg_a, kg_t, kg_d, m3,
                               hrg_a, hrg_t, hrg_d, hrg_beli_a, hrg_beli_t, hrg_beli_d,
                               qty_d_order_org, qty_d_order, qty_d_info, mode_calc, tipe_harga, disc_val_psn,
                               disc_val_rp)
    select vsj, h.tgl, h.tgl, h.id_outlet, h.kd_depo, h.kd_lokasi, b.kd_item, b.nama_item, b.style, b.color,
           b.kd_produksi, h.id_outlet, b.bkp, b.ppn, b.mu, b.kurs, b.sat_a, b.sat_t, b.sat_d, b.ra, b.rt, b.rd,
           b.rja, b.rjt, b.rjd, b.kg_a, b.kg_t, 0, b.m3, b.hrg_jual_a, b.hrg_jual_t, b.hrg_jual_d,
           0, 0, 0, v.qty, b.qty_order, b.kg_d, '1', h.tipe_harga, 0, 0
    from (values ('NW-OX-LS01', 'WHITE', 600), ('NW-OX-LS01', 'LIGHT BLUE', 400)) as v(style, color, qty)
    join order_sales h on h.no_reg_os = vsj
    join vdaftar_item_bj_40000000 b on b.kd_parent = h.no_reff and b.style = v.style and b.color = v.color;
    update order_sales
    set ispost = '1', no_bukti = fno_bukti('180', tgl), tgl_approve = tgl + interval '15 hours',
        opr_approve = 'DEMO'
    where no_reg_os = vsj;

    insert into order_sales (kd_form, tgl, kd_depo, kd_lokasi, nama_lokasi, isbkp, no_reff, jenis, jns_ppn, mu, kurs,
                             nik, id_slsman, slsman, id_outlet, nama_outlet, alamat, kota, telepon, channel,
                             kategori, kd_area, area, rute_slsman, rute_pengiriman, rute_penagihan, kredit_limit,
                             max_faktur, top, nama_depo, tipe_harga, id_outlet2, nama_outlet2, alamat2, kota2,
                             telepon2, keterangan, mode_input)
    select '180', timestamp '2026-12-14', '01', '1', 'GUDANG BARANG JADI', '1', k.no_reg_os::text, k.jenis,
           k.jns_ppn, k.mu, k.kurs, left(k.no_reff, 8), k.id_slsman, k.slsman, k.id_outlet, k.nama_outlet,
           k.alamat, k.kota, k.telepon, k.channel, k.kategori, k.kd_area, k.area, k.rute_slsman, k.rute_pengiriman,
           k.rute_penagihan, k.kredit_limit, k.max_faktur, k.top, k.nama_depo, k.tipe_harga, 'C0010',
           'PT MODE INDAH SURABAYA', 'Jl. Kapasan No. 158 Kapasan', 'Simokerto Surabaya 60141', null,
           'Kirim langsung ke gudang Surabaya', 'GUI'
    from kontrak k where k.no_reg_os = vk2
    returning no_reg_os into vsj;
    insert into order_sales_d (no_reg_os, tgl, tgl_minta_dikirim, id_outlet, kd_depo, kd_lokasi, kd_item,
                               keterangan, no_serial, color, kd_produksi, id_prinsipal, bkp, ppn, mu, kurs,
                               sat_a, sat_t, sat_d, ra, rt, rd, ra2, rt2, rd2, kg_a, kg_t, kg_d, m3,
                               hrg_a, hrg_t, hrg_d, hrg_beli_a, hrg_beli_t, hrg_beli_d,
                               qty_d_order_org, qty_d_order, qty_d_info, mode_calc, tipe_harga, disc_val_psn,
                               disc_val_rp)
    select vsj, h.tgl, h.tgl, h.id_outlet, h.kd_depo, h.kd_lokasi, b.kd_item, b.nama_item, b.style, b.color,
           b.kd_produksi, h.id_outlet, b.bkp, b.ppn, b.mu, b.kurs, b.sat_a, b.sat_t, b.sat_d, b.ra, b.rt, b.rd,
           b.rja, b.rjt, b.rjd, b.kg_a, b.kg_t, 0, b.m3, b.hrg_jual_a, b.hrg_jual_t, b.hrg_jual_d,
           0, 0, 0, 240, b.qty_order, b.kg_d, '1', h.tipe_harga, 0, 0
    from order_sales h
    join vdaftar_item_bj_40000000 b on b.kd_parent = h.no_reff and b.style = 'CH-TW-01' and b.color = 'KHAKI'
    where h.no_reg_os = vsj;
end;
$$;

-- Header totals as the client's roll-up leaves them on the open note.
update order_sales h
set sub_total = s.gross, sub_total2 = s.net, sub_total_ber_ppn = s.ber, sub_total_non_ppn = s.non,
    dpp = s.dpp, ppn10 = s.ppn, nilai_faktur = s.net + s.ppn, nilai_tagihan = s.net + s.ppn - h.bayar
from (select no_reg_os, sum(sub_total_gross) as gross, sum(sub_total) as net, sum(sub_total_ber_ppn) as ber,
             sum(sub_total_non_ppn) as non, sum(dpp) as dpp, sum(ppn10) as ppn
      from order_sales_d group by no_reg_os) s
where s.no_reg_os = h.no_reg_os and h.ispost = '0';
