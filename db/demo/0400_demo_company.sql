-- The demo company as a new user meets it: the menu register in the main menu's order with its
-- groups, the contract's own sales team with its buyers, named staff who stamp the documents, a
-- reviewed and printed history, and an activity log.

-- The register follows the main menu: every item sits under its own top menu.
create temporary table demo_menu (pos integer, lvl integer, nama_menu varchar(100), caption varchar(100))
    on commit drop;
insert into demo_menu values
    (1, 0, 'Admin1', 'Admin'),
    (2, 1, 'DaftarMenuUser1', 'Daftar Menu dan User'),
    (3, 1, 'DaftarKonstanta1', 'Daftar Konstanta'),
    (4, 0, 'Operator1', 'Operator'),
    (5, 1, 'Login1', 'Login'),
    (6, 1, 'Logout1', 'Logout'),
    (7, 1, 'HomeSite1', 'Home Site'),
    (8, 1, 'ResetGrid1', 'Reset Grid'),
    (9, 0, 'DataMaster1', 'Data Master'),
    (10, 1, 'ItemBarang1', 'Item Barang'),
    (11, 1, 'ItemBarangImpor1', 'Item Barang Impor'),
    (12, 1, 'ItemBarangJadi1', 'Item Barang Jadi'),
    (13, 1, 'Prinsipal1', 'Prinsipal/ Suplier'),
    (14, 1, 'Outlet1', 'Customer/ Buyer'),
    (15, 1, 'JadwalKunjungan1', 'Jadwal Kunjungan'),
    (16, 1, 'Ekspedisi1', 'Ekspedisi'),
    (17, 1, 'DepoGudangLokasi1', 'Divisi/ Depo/ Lokasi Gudang'),
    (18, 1, 'Karyawan1', 'Karyawan'),
    (19, 1, 'Kendaraan1', 'Kendaraan'),
    (20, 1, 'Slsman1', 'Cluster/ Tim Sales'),
    (21, 1, 'PerkiraanCOA1', 'Perkiraan/ COA'),
    (22, 1, 'Peralatan1', 'Peralatan'),
    (23, 1, 'KomputerdanAsesoris1', 'Komputer dan Asesoris'),
    (24, 1, 'Funiture1', 'Funiture'),
    (25, 1, 'ATK1', 'ATK'),
    (26, 0, 'PPIC1', 'PPIC'),
    (27, 1, 'BOM1', 'BOM'),
    (28, 1, 'InventoryControl1', 'Inventory Control'),
    (29, 1, 'HasilProduksi1', 'Hasil Produksi'),
    (30, 1, 'SerahTerimaBarangJadi1', 'Hasil Barang Jadi'),
    (31, 1, 'SisaWaste1', 'Waste Produksi'),
    (32, 1, 'PenyelesaianWaste1', 'Penyelesaian Waste'),
    (33, 1, 'KartuStokBahanKITE1', 'Kartu Stok Bahan KITE'),
    (34, 0, 'Pembelian1', 'Pembelian'),
    (35, 1, 'PO1', 'PO'),
    (36, 1, 'SetingPricelist2', 'Seting Pricelist'),
    (37, 1, 'Faktur1', 'LPB Lokal'),
    (38, 1, 'FakturImport1', 'LPB Import'),
    (39, 1, 'LPBCMT1', 'LPB CMT'),
    (40, 1, 'Retur1', 'Retur'),
    (41, 1, 'PIB1', 'PIB'),
    (42, 1, 'TRemoval1', 'Removal In'),
    (43, 1, 'SJRemoval1', 'Removel  Out'),
    (44, 1, 'PermintaanStokkeHO1', 'Permintaan  Stok ke HO'),
    (45, 1, 'KoreksiStok1', 'Koreksi Stok'),
    (46, 1, 'InfoMutasiStokNonBahanBaku1', 'Info Mutasi Stok Non Bahan Baku'),
    (47, 0, 'Gudang1', 'Gudang'),
    (48, 1, 'GudangBahanBaku1', 'Gudang Bahan Baku'),
    (49, 2, 'PemakaianBahan1', 'Pemakaian Bahan'),
    (50, 2, 'InfoMutasiStokBB1', 'Info Mutasi Stok Bahan Baku'),
    (51, 1, 'GudangBarangJadi1', 'Gudang Barang Jadi'),
    (52, 2, 'InfoMutasiStok1', 'Info Mutasi Stok Barang Jadi'),
    (53, 0, 'Produksi1', 'Produksi'),
    (54, 1, 'Cutting1', 'Cutting'),
    (55, 2, 'erimaBahanBaku1', 'Terima Bahan Baku'),
    (56, 2, 'ItemProduksiCutting1', 'Item Produksi Cutting'),
    (57, 2, 'HasilCuttingin1', 'Hasil Cutting'),
    (58, 2, 'InfoWIPCutting11', 'Info WIP Cutting 1'),
    (59, 2, 'LoadingHasilCutting1', 'Loading Hasil Cutting'),
    (60, 2, 'InfoWIP21', 'Info WIP Cutting 2'),
    (61, 2, 'JasaBordir1', 'Jasa Bordir'),
    (62, 3, 'PengirimanOUT1', 'Pengiriman [OUT]'),
    (63, 3, 'Penerimaan1', 'Penerimaan [IN]'),
    (64, 3, 'InfoMutasiSubkonCutting1', 'Info Mutasi Jasa Bordir'),
    (65, 2, 'WasteCutting1', 'Waste Cutting'),
    (66, 1, 'Sewing1', 'Sewing'),
    (67, 2, 'erimaHasilCuttingIN1', 'Terima Hasil Cutting'),
    (68, 2, 'Hasil1', 'Hasil Sewing'),
    (69, 2, 'InfoWIPSewing11', 'Info WIP Sewing 1'),
    (70, 2, 'LoadingHasilSewingOUT1', 'Transfer Hasil Sewing'),
    (71, 2, 'InfoWIPSewing21', 'Info WIP Sewing 2'),
    (72, 1, 'Finishing1', 'Finishing'),
    (73, 2, 'erimaHasilSewingIN1', 'Terima Hasil Sewing'),
    (74, 2, 'JasaWashing1', 'Jasa Washing'),
    (75, 3, 'PengirimanIN1', 'Pengiriman [OUT]'),
    (76, 3, 'PenerimaanIN1', 'Penerimaan [IN]'),
    (77, 3, 'InfoMutasiFinishing12', 'Info Mutasi Jasa Washing'),
    (78, 2, 'erimaHasilFinishing11', 'Hasil Finishing [Barang Jadi]'),
    (79, 2, 'WasteFinishingOUT1', 'Waste Finishing'),
    (80, 2, 'LoadingBarangJadiOUT1', 'Loading Barang Jadi'),
    (81, 2, 'InfoMutasiFinishing11', 'Info WIP Finishing'),
    (82, 2, 'InfoWIPFinishing21', 'Info WIP Finishing 2'),
    (83, 1, 'WasteProduksi1', 'Waste Produksi'),
    (84, 2, 'PemasukanWaste1', 'Pemasukan Waste [IN]'),
    (85, 2, 'PenyelesaianWasteOUT1', 'Penyelesaian Waste [OUT]'),
    (86, 2, 'InfoMutasiWaste1', 'Info Mutasi Waste'),
    (87, 0, 'Penjualan1', 'Penjualan'),
    (88, 1, 'PenjualanTunai1', 'Kontrak'),
    (89, 1, 'OrderSales1', 'Surat Jalan'),
    (90, 1, 'Retur2', 'Retur'),
    (91, 1, 'SetingPricelist1', 'Seting Pricelist'),
    (92, 1, 'SetingDiscount1', 'Seting Promo/ Discount'),
    (93, 1, 'OrderLoading1', 'Order Loading'),
    (94, 1, 'PengirimanDO1', 'Pengiriman/ DO'),
    (95, 1, 'RegisterFakturKembali1', 'Register Faktur Kembali'),
    (96, 1, 'FakturPajak1', 'Faktur Pajak'),
    (97, 2, 'Sederhana1', 'Sederhana'),
    (98, 2, 'Gabungan1', 'Gabungan'),
    (99, 1, 'PindahLokasi1', 'Pindah Lokasi'),
    (100, 0, 'Keuangan1', 'Keuangan'),
    (101, 1, 'Penjualan2', 'Penjualan'),
    (102, 2, 'Tagihan1', 'Tagihan (DT) - Sales Inv'),
    (103, 2, 'Pembayaran1', 'Pembayaran'),
    (104, 2, 'PembayaranRetur1', 'Pembayaran Retur'),
    (105, 2, 'InfoKartuPiutang1', 'Info Kartu Piutang'),
    (106, 2, 'InfoUmurPiutang1', 'Info Umur Piutang'),
    (107, 1, 'Pembelian2', 'Pembelian'),
    (108, 2, 'agihanFakturDT1', 'Tagihan (DT) - Purchase Inv'),
    (109, 2, 'Pembayaaran1', 'Pembayaaran'),
    (110, 2, 'InfoKartuHutang1', 'Info Kartu Hutang'),
    (111, 2, 'InfoUmurHutang1', 'Info Umur Hutang'),
    (112, 1, 'KasKecil1', 'Kas'),
    (113, 1, 'KasBesar1', 'Bank'),
    (114, 1, 'CekBGTTCair1', 'Cek/ BG/ TT Cair'),
    (115, 0, 'Akuntansi1', 'Akuntansi'),
    (116, 1, 'JurnalMemorial1', 'Jurnal Memorial'),
    (117, 1, 'RekeningSaldo1', 'Rekening Saldo'),
    (118, 1, 'RekeningSaldoKonsolidasi1', 'Rekening Saldo Konsolidasi'),
    (119, 1, 'LabaRugi1', 'Laba Rugi'),
    (120, 1, 'Neraca1', 'Neraca'),
    (121, 1, 'ProsesTutupBulan1', 'Proses Tutup Bulan'),
    (122, 1, 'ProsesTutupTahun1', 'Proses Tutup Tahun'),
    (123, 0, 'LaporanBeaCukai1', 'Laporan Standar'),
    (124, 0, 'Window1', 'Window'),
    (125, 1, 'About1', 'About'),
    (126, 1, 'N1', '-');
insert into daftar_menu (caption, nama_menu, lvl, isbukti)
select m.caption, m.nama_menu, m.lvl, '-'
from demo_menu m
where not exists (select 1 from daftar_menu d where d.nama_menu = m.nama_menu)
order by m.pos;
update daftar_menu d set no_urut = m.pos, lvl = m.lvl from demo_menu m where m.nama_menu = d.nama_menu;
update daftar_tipe_menu_detail t set no_urut = d.no_urut from daftar_menu d where d.nama_menu = t.nama_menu;
update daftar_tipe_menu_detail
set isvis = '+', isread = '+', isadd = '+', isedit = '+', isdel = '+',
    isunpost = '+', isunpost2 = '+', isunpost3 = '+', isprint = '+', isexport = '+'
where tipe_menu = 'ALL';

-- The staff who work in the demo; their database accounts come with the private server.
insert into daftar_user (nama_user, tipe_menu) values ('ANDI', 'ALL'), ('YULIA', 'ALL'), ('SITI', 'ALL')
on conflict (nama_user) do nothing;

-- The contract page offers the buyers of depot 01 and sales team 01.
insert into daftar_slsman (id_slsman, slsman, nik, kd_depo, kd_div, inisial, top) values
    ('01', 'TIM EKSPOR PUSAT', 'K0006', '01', 'GMT', 'EXP1', 60);
insert into daftar_outlet (id_outlet, id_ext, nama_outlet, alamat, kota, propinsi, kodepos, telepon, email, cp, hp,
                           kategori, channel, kd_depo, kd_area, id_slsman, tipe_harga, kredit_limit, top,
                           max_faktur, max_kirim, pkp, aktif) values
    ('C0021', 'RHW-HH', 'RHEINWERK TEXTIL HANDEL GMBH', 'Spaldingstrasse 210', 'Hamburg', 'Hamburg', '20097',
     '+49-40-2360-7700', 'einkauf@rheinwerk-textil.de', 'Jonas Becker', '+49-172-331-0456', 'BUYER EKSPOR',
     'EKSPOR', '01', 'DE', '01', 'H10', 1800000000, 60, 999, 999, '0', '1'),
    ('C0022', 'PCO-SEA', 'PACIFIC COAST OUTFITTERS LLC', '2200 1st Avenue South', 'Seattle', 'Washington',
     '98134', '+1-206-555-0187', 'sourcing@pacificcoastoutfitters.com', 'Rachel Kim', '+1-206-555-0123',
     'BUYER EKSPOR', 'EKSPOR', '01', 'US', '01', 'H10', 1200000000, 45, 999, 999, '0', '1'),
    ('C0023', 'SKF-OSK', 'SAKURA KIDS FASHION K.K.', '2-8-4 Bakuromachi, Chuo-ku', 'Osaka', 'Osaka', '541005',
     '+81-6-6262-4410', 'trade@sakura-kids.jp', 'Yumi Tanaka', '+81-90-7720-3318', 'BUYER EKSPOR', 'EKSPOR',
     '01', 'JP', '01', 'H10', 900000000, 60, 999, 999, '0', '1');

-- The open export contract of early December is reviewed; the approved documents were printed.
update kontrak set ispost2 = '1' where tgl = timestamp '2026-12-07';
insert into print_table (no_reg_os, tgl_insert, opr_insert)
select no_reg_os, tgl_approve + interval '30 minutes', 'YULIA' from kontrak where ispost = '1'
union all
select no_reg_os, tgl_approve + interval '1 hour', 'YULIA' from order_sales where ispost = '1'
union all
select no_reg_os, tgl_approve + interval '2 hours', 'ANDI' from order_sales where ispost = '1';

-- Stamps name the staff, not the account that installed the demo. The audit triggers would stamp
-- this update itself, so they rest meanwhile.
do $$
declare
    t record;
    vwho text;
begin
    for t in select c.table_name from information_schema.columns c
             join information_schema.tables b on b.table_schema = c.table_schema and b.table_name = c.table_name
             where c.table_schema = current_schema() and c.column_name = 'opr_insert' and b.table_type = 'BASE TABLE'
    loop
        vwho := case when t.table_name in ('kontrak', 'kontrak_sales_d', 'order_sales', 'order_sales_d', 'disc_tpr')
                     then 'YULIA' else 'SITI' end;
        execute format('alter table %I disable trigger user', t.table_name);
        execute format('update %I set opr_insert = $1 where opr_insert in (upper(session_user), $2)',
                       t.table_name) using vwho, upper(current_user);
        if exists (select 1 from information_schema.columns c where c.table_schema = current_schema()
                   and c.table_name = t.table_name and c.column_name = 'opr_update') then
            execute format('update %I set opr_update = $1 where opr_update in (upper(session_user), $2)',
                           t.table_name) using vwho, upper(current_user);
        end if;
        execute format('alter table %I enable trigger user', t.table_name);
    end loop;
end $$;
alter table kontrak disable trigger user;
alter table order_sales disable trigger user;
update kontrak set opr_approve = case when ispost = '1' then 'ANDI' end, tgl_insert = tgl + interval '9 hours';
update order_sales set opr_approve = case when ispost = '1' then 'ANDI' end, tgl_insert = tgl + interval '8 hours';
alter table kontrak enable trigger user;
alter table order_sales enable trigger user;

-- What the activity log holds from the two demo months: approvals taken back, a review undone.
insert into log_aktifitas (jam, user_name, no_bukti, kunci, aktifitas, catatan)
select v.jam, v.usr, k.no_reg_os, k.no_reg_os::text, v.aktifitas, v.catatan
from (values (timestamp '2026-11-03 08:15', 'ANDI', timestamp '2026-11-02', 'UNPOST KontrakFrm',
              'Harga kemeja lengan pendek direvisi buyer'),
             (timestamp '2026-11-18 13:30', 'ANDI', timestamp '2026-11-16', 'UNPOST KontrakFrm',
              'Alamat kirim distributor berubah'),
             (timestamp '2026-12-09 10:20', 'YULIA', timestamp '2026-12-07', 'UNPOST2 KontrakFrm',
              'Menunggu konfirmasi warna dari buyer'))
     as v(jam, usr, tgl, aktifitas, catatan)
join kontrak k on k.tgl = v.tgl;
insert into log_aktifitas (jam, user_name, no_bukti, kunci, aktifitas, catatan)
select tgl_approve + interval '40 minutes', 'ANDI', no_reg_os, no_reg_os::text, 'UNPOST OrderSalesFrm',
       'Jumlah karton dikoreksi sebelum muat'
from order_sales where ispost = '1';
