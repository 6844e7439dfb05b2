-- Master data of the demo garment exporter: suppliers and buyers, items in their three unit levels,
-- customers with their routes, staff, vehicles, forwarders and ports. Bonded fabric comes in under
-- the KITE facility (group 12, kind 1); finished garments are made for export buyers (group 40).

insert into daftar_prinsipal_jenis (jns_prinsipal) values
    ('PRINSIPAL'),
    ('SUPLIER LOKAL'),
    ('SUPLIER IMPOR'),
    ('JASA SUBKON'),
    ('JASA LAIN-LAIN');

-- Sales areas of the three depots, and the countries of foreign partners.
insert into daftar_outlet_area (kd_area, area, keterangan, kd_depo, top, jarak_min, jarak_max) values
    ('SMG', 'SEMARANG KOTA',    'Semarang, Ungaran, Kendal',        '01', 30, 0,  40),
    ('SLO', 'SOLO RAYA',        'Solo, Sukoharjo, Klaten, Boyolali', '01', 30, 90, 130),
    ('KDS', 'KUDUS - PATI',     'Kudus, Jepara, Pati',              '01', 30, 50, 110),
    ('JKT', 'JABODETABEK',      'Jakarta, Bogor, Depok, Tangerang, Bekasi', '02', 45, 0, 60),
    ('SBY', 'SURABAYA',         'Surabaya, Sidoarjo, Gresik',       '03', 45, 0, 40),
    ('DE',  'JERMAN',           'Ekspor Eropa - via Hamburg',       '01', 60, null, null),
    ('JP',  'JEPANG',           'Ekspor Asia Timur - via Osaka',    '01', 60, null, null),
    ('US',  'AMERIKA SERIKAT',  'Ekspor Amerika - via Los Angeles', '01', 60, null, null),
    ('AU',  'AUSTRALIA',        'Ekspor Oseania - via Melbourne',   '01', 45, null, null),
    ('CN',  'TIONGKOK',         'Asal bahan baku impor',            '01', 30, null, null);

insert into daftar_prinsipal (id_prinsipal, nama_prinsipal, jenis, alamat, kota, propinsi, kodepos, kd_area,
                              telepon, fax, email, cp, hp, kredit_limit, top, max_faktur, pkp, npwp, nama_wp,
                              alamat_wp, ispost) values
    ('00', 'UMUM / TANPA SUPLIER', 'SUPLIER LOKAL', '-', 'Semarang', 'Jawa Tengah', '-', 'SMG',
     '-', '-', '-', '-', '-', 0, 0, 0, '0', null, null, null, '1'),
    ('01', 'PT SINAR TEKSTIL PEKALONGAN', 'SUPLIER LOKAL', 'Jl. Raya Pekalongan-Batang Km. 4 No. 21',
     'Pekalongan', 'Jawa Tengah', '51161', 'SMG', '0285-421877', '0285-421878', 'sales@sinartekstil.co.id',
     'Budi Santoso', '0812-2741-5530', 750000000, 45, 999, '1', '02.118.405.3-502.000',
     'PT SINAR TEKSTIL PEKALONGAN', 'Jl. Raya Pekalongan-Batang Km. 4 No. 21, Pekalongan', '1'),
    ('02', 'CV KANCING MAS SEMARANG', 'SUPLIER LOKAL', 'Jl. Gang Pinggir No. 47', 'Semarang', 'Jawa Tengah',
     '50137', 'SMG', '024-3541290', '-', 'kancingmas@gmail.com', 'Liem Swie Hok', '0813-2555-0184',
     150000000, 30, 999, '1', '03.441.207.6-511.000', 'CV KANCING MAS', 'Jl. Gang Pinggir No. 47, Semarang', '1'),
    ('03', 'PT KARTON BOX UNGARAN', 'SUPLIER LOKAL', 'Jl. Gatot Subroto, Kawasan Industri Ungaran Blok B-3',
     'Kab. Semarang', 'Jawa Tengah', '50519', 'SMG', '024-6921455', '024-6921456', 'order@kartonungaran.co.id',
     'Wahyu Nugroho', '0857-4010-2266', 200000000, 30, 999, '1', '01.779.332.1-505.000',
     'PT KARTON BOX UNGARAN', 'Kawasan Industri Ungaran Blok B-3, Kab. Semarang', '1'),
    ('04', 'HANGZHOU LIANSHENG TEXTILE CO., LTD', 'PRINSIPAL', 'No. 88 Xiaoshan Economic Development Zone',
     'Hangzhou', 'Zhejiang', '311215', 'CN', '+86-571-8280-1122', '+86-571-8280-1123', 'export@lianshengtex.cn',
     'Chen Wei', '+86-138-0571-2244', 99999999, 60, 999, '0', null, null, null, '1'),
    ('05', 'NINGBO HUAXIN TRIMMINGS CO., LTD', 'PRINSIPAL', 'Building 6, No. 1288 Yinxian Avenue',
     'Ningbo', 'Zhejiang', '315100', 'CN', '+86-574-8812-0066', '-', 'sales@huaxintrim.cn',
     'Lily Zhang', '+86-139-5741-8080', 99999999, 60, 999, '0', null, null, null, '1'),
    ('06', 'NORDWIND APPAREL GMBH', 'PRINSIPAL', 'Grosse Elbstrasse 145', 'Hamburg', 'Hamburg', '22767', 'DE',
     '+49-40-3861-0400', '+49-40-3861-0401', 'sourcing@nordwind-apparel.de', 'Katrin Vogel',
     '+49-171-552-0198', 99999999, 60, 999, '0', null, null, null, '1'),
    ('07', 'KAIYO FASHION CO., LTD', 'PRINSIPAL', '3-5-12 Minamisemba, Chuo-ku', 'Osaka', 'Osaka', '542008',
     'JP', '+81-6-6251-3300', '+81-6-6251-3301', 'kaigai@kaiyo-fashion.jp', 'Takeshi Morimoto',
     '+81-90-4411-2706', 99999999, 60, 999, '0', null, null, null, '1'),
    ('08', 'CV BORDIR KUDUS MANDIRI', 'JASA SUBKON', 'Jl. Sunan Muria No. 112, Desa Gribig', 'Kudus',
     'Jawa Tengah', '59327', 'KDS', '0291-438812', '-', 'bordirkudus@gmail.com', 'Hj. Nur Aini',
     '0821-3377-4102', 50000000, 14, 999, '0', null, null, null, '1'),
    ('09', 'CV CUCI JEANS BOYOLALI', 'JASA SUBKON', 'Jl. Solo-Semarang Km. 22, Mojosongo', 'Boyolali',
     'Jawa Tengah', '57322', 'SLO', '0276-322190', '-', 'cucijeans.byl@gmail.com', 'Agus Prasetyo',
     '0812-2600-7781', 50000000, 14, 999, '0', null, null, null, '0');

insert into daftar_item_kelompok (kd_kel, id_prinsipal, brand, kelompok, sub_kelompok, kd_ext) values
    ('11', '01', 'LOKAL',       'KAIN LOKAL',              'WOVEN/ KNIT',               '1151'),
    ('12', '04', 'IMPOR KITE',  'KAIN IMPOR',              'WOVEN/ KNIT',               '1151'),
    ('14', '02', 'AKSESORIS',   'AKSESORIS JAHIT',         'KANCING/ RESLETING/ LABEL', '1151'),
    ('17', '08', 'JASA',        'JASA CMT BORDIR',         'SUBKON',                    '-'),
    ('18', '09', 'JASA',        'JASA CMT WASHING',        'SUBKON',                    '-'),
    ('21', '03', 'PACKING',     'BAHAN PACKING',           'KARTON/ PLASTIK',           '1151'),
    ('30', '00', 'UMUM',        'BARANG UMUM/ SPAREPART',  'NON PRODUKSI',              '5320'),
    ('40', '06', 'BARANG JADI', 'BARANG JADI GARMEN',      'EKSPOR/ LOKAL',             '1152'),
    ('99', '00', 'LAIN',        'KELOMPOK LAMA',           '-',                         '-');

-- Materials and services: code = first two characters of the group + the next item number.
-- Fabric comes in rolls of yards (no middle level), trims in boxes of dozens of pieces.
insert into daftar_item (kd_item, nama_item, kd_kel, id_prinsipal, sub_kelompok, color,
                         sat_a, sat_t, sat_d, ra, rt, rd, kg_a, kg_t, kg_d, p, t, l,
                         bkp, ppn, isimpor, ispost, aktif, bcode_d, rja, rjt, rjd, rba, rbt, rbd)
select left(v.kd_kel, 2) || nextval('seq_item'), v.nama_item, v.kd_kel, v.id_prinsipal, v.sub_kelompok, v.color,
       v.sat_a, v.sat_t, v.sat_d, v.ra, v.rt, 1, v.kg_a, v.kg_t, v.kg_d,
       cast(v.p as numeric), cast(v.t as numeric), cast(v.l as numeric),
       '1', 'EXC', '0', v.ispost, v.aktif, k.kd_ext, '1', '1', '1', '1', '1', '1'
from (values
    (1,  'KAIN KATUN TWILL 20S 58"',          '11', '01', 'WOVEN', 'NAVY',       'ROLL', null,    'YARD', 50,  0,  24.0, null, 0.48, null, null, null, '1', '1'),
    (2,  'KAIN KATUN TWILL 20S 58"',          '11', '01', 'WOVEN', 'KHAKI',      'ROLL', null,    'YARD', 50,  0,  24.0, null, 0.48, null, null, null, '1', '1'),
    (3,  'KAIN OXFORD 40S 58"',               '11', '01', 'WOVEN', 'WHITE',      'ROLL', null,    'YARD', 60,  0,  21.0, null, 0.35, null, null, null, '1', '1'),
    (4,  'KAIN POPLIN 40S 45"',               '11', '01', 'WOVEN', 'LIGHT BLUE', 'ROLL', null,    'YARD', 100, 0,  19.0, null, 0.19, null, null, null, '1', '1'),
    (5,  'KAIN DENIM 12 OZ 60"',              '11', '01', 'WOVEN', 'INDIGO',     'ROLL', null,    'YARD', 40,  0,  28.0, null, 0.70, null, null, null, '1', '1'),
    (6,  'KAIN JERSEY CVC 30S',               '11', '01', 'KNIT',  'BLACK',      'ROLL', null,    'YARD', 45,  0,  20.0, null, 0.44, null, null, null, '1', '1'),
    (7,  'KAIN LINING TAFETA 190T',           '11', '01', 'WOVEN', 'BLACK',      'ROLL', null,    'YARD', 100, 0,  9.0,  null, 0.09, null, null, null, '1', '1'),
    (8,  'KAIN INTERLINING NON WOVEN',        '11', '01', 'NON WOVEN', 'WHITE',  'ROLL', null,    'YARD', 100, 0,  6.0,  null, 0.06, null, null, null, '0', '1'),
    (9,  'KANCING KEMEJA 18L 4 LUBANG',       '14', '02', 'KANCING', 'WHITE',    'BOX',  'LUSIN', 'PCS',  1440, 12, 1.2, 0.01, 0.0008, null, null, null, '1', '1'),
    (10, 'KANCING JEANS SHANK 17MM',          '14', '02', 'KANCING', 'ANTIQUE BRASS', 'BOX', 'LUSIN', 'PCS', 144, 12, 0.9, 0.075, 0.0063, null, null, null, '1', '1'),
    (11, 'RESLETING NYLON #3 18CM',           '14', '02', 'RESLETING', 'NAVY',   'BOX',  'LUSIN', 'PCS',  144, 12, 0.6,  0.05, 0.0042, null, null, null, '1', '1'),
    (12, 'RESLETING METAL #5 20CM',           '14', '02', 'RESLETING', 'BRASS',  'BOX',  'LUSIN', 'PCS',  144, 12, 1.4,  0.12, 0.0097, null, null, null, '1', '1'),
    (13, 'LABEL TENUN MAIN LABEL',            '14', '02', 'LABEL', 'BLACK/ WHITE', 'BOX', 'LUSIN', 'PCS', 1440, 12, 0.5, 0.004, 0.0003, null, null, null, '1', '1'),
    (14, 'LABEL CARE/ KOMPOSISI SATIN',       '14', '02', 'LABEL', 'WHITE',      'BOX',  'LUSIN', 'PCS',  1440, 12, 0.4, 0.003, 0.0003, null, null, null, '1', '1'),
    (15, 'HANG TAG KERTAS ART CARTON',        '14', '02', 'LABEL', 'KRAFT',      'BOX',  'LUSIN', 'PCS',  1440, 12, 2.2, 0.018, 0.0015, null, null, null, '1', '1'),
    (16, 'KELING/ RIVET 9MM',                 '14', '02', 'KANCING', 'ANTIQUE COPPER', 'BOX', 'LUSIN', 'PCS', 1440, 12, 1.6, 0.013, 0.0011, null, null, null, '1', '1'),
    (17, 'BENANG JAHIT POLY 40/2 5000M',      '14', '02', 'BENANG', 'NAVY',      'BOX',  null,    'CONE', 24,  0,  3.6,  null, 0.15, null, null, null, '1', '1'),
    (18, 'BENANG OBRAS 50/2 3000M',           '14', '02', 'BENANG', 'WHITE',     'BOX',  null,    'CONE', 24,  0,  2.4,  null, 0.10, null, null, null, '1', '1'),
    (19, 'ELASTIS KARET 3CM',                 '14', '02', 'ELASTIS', 'BLACK',    'ROLL', null,    'YARD', 50,  0,  0.8,  null, 0.016, null, null, null, '0', '1'),
    (20, 'KARTON BOX 60X40X40 DOUBLE WALL',   '21', '03', 'KARTON', 'COKLAT',    'BAL',  null,    'PCS',  25,  0,  27.5, null, 1.10, null, null, null, '1', '1'),
    (21, 'POLYBAG OPP 30X40 + SELOTIP',       '21', '03', 'PLASTIK', 'BENING',   'PAK',  null,    'PCS',  100, 0,  0.9,  null, 0.009, null, null, null, '1', '1'),
    (22, 'STIKER BARCODE KARTON 10X5',        '21', '03', 'STIKER', 'PUTIH',     'ROLL', null,    'PCS',  1000, 0, 0.8,  null, 0.0008, null, null, null, '1', '1'),
    (23, 'TALI STRAPPING PP 12MM',            '21', '03', 'TALI', 'KUNING',      null,   null,    'ROLL', 0,   0,  null, null, 9.5, null, null, null, '1', '1'),
    (24, 'JASA BORDIR LOGO DADA',             '17', '08', 'BORDIR', null,        null,   null,    'PCS',  0,   0,  null, null, null, null, null, null, '1', '1'),
    (25, 'JASA BORDIR LOGO PUNGGUNG BESAR',   '17', '08', 'BORDIR', null,        null,   null,    'PCS',  0,   0,  null, null, null, null, null, null, '0', '1'),
    (26, 'JASA WASHING STONE WASH',           '18', '09', 'WASHING', null,       null,   null,    'PCS',  0,   0,  null, null, null, null, null, null, '1', '1'),
    (27, 'JASA WASHING ENZYME/ BIO WASH',     '18', '09', 'WASHING', null,       null,   null,    'PCS',  0,   0,  null, null, null, null, null, null, '1', '1'),
    (28, 'JARUM MESIN JAHIT DBX1 #14',        '30', '00', 'SPAREPART', null,     'BOX',  null,    'PCS',  100, 0,  0.15, null, 0.0015, null, null, null, '1', '1'),
    (29, 'PISAU CUTTING STRAIGHT KNIFE 10"',  '30', '00', 'SPAREPART', null,     null,   null,    'PCS',  0,   0,  null, null, 0.12, null, null, null, '1', '1'),
    (30, 'OLI MESIN JAHIT 1 LITER',           '30', '00', 'SPAREPART', null,     'DUS',  null,    'BOTOL', 12, 0,  11.5, null, 0.95, null, null, null, '1', '1'),
    (31, 'GUNTING KAIN 10" (TIDAK DIPAKAI)',  '30', '00', 'ALAT', null,          null,   null,    'PCS',  0,   0,  null, null, 0.30, null, null, null, '1', '0')
) as v(n, nama_item, kd_kel, id_prinsipal, sub_kelompok, color, sat_a, sat_t, sat_d, ra, rt,
       kg_a, kg_t, kg_d, p, t, l, ispost, aktif)
join daftar_item_kelompok k on k.kd_kel = v.kd_kel
order by v.n;

-- Bonded fabric and trims of import declarations, coded as the declaration lines code them; their
-- declaration takes them when its row exists (demo 1030).
insert into daftar_item (kd_item, nama_item, kd_kel, id_prinsipal, sub_kelompok, color, keterangan, kd_ext,
                         sat_a, sat_d, ra, rt, rd, kg_a, kg_d, bkp, ppn, isimpor, ispost, aktif, bcode_d,
                         no_pib, jml, hrg, mu, kurs, sub_total, ppn_psn, pph, ppnbn, ppn_bbs, pph_bbs, ppnbn_bbs,
                         kg_bersih)
select '12' || lpad(nextval('seq_kd_item')::text, 6, '0'), v.nama_item, '12', v.id_prinsipal, v.sub_kelompok,
       v.color, v.keterangan, v.kd_ext, v.sat_a, v.sat_d, v.ra, 0, 1, v.kg_a, v.kg_d, '1', 'EXC', '1', '1', '1',
       '1151', null, v.jml, v.hrg, 'USD', 15500, v.jml * v.hrg, 10, 2.5, 0, 100, 100, 0, v.jml * v.kg_d
from (values
    (1, 'KAIN WOOL BLEND GABARDINE 58"', '04', 'WOVEN', 'CHARCOAL', 'T/W 70/30, 240 GSM, lebar 58"', '5515.13.00',
     'ROLL', 'YARD', 50, 26.0, 0.52, 1200, 4.85),
    (2, 'KAIN POLY SPANDEX 4-WAY 60"', '04', 'KNIT', 'BLACK', 'Poly 88% Spandex 12%, 220 GSM', '6004.10.10',
     'ROLL', 'YARD', 50, 22.0, 0.44, 2000, 2.95),
    (3, 'KAIN NYLON RIPSTOP DWR 57"', '04', 'WOVEN', 'OLIVE', 'Nylon 100%, 70D, DWR finish', '5407.42.00',
     'ROLL', 'YARD', 100, 11.0, 0.11, 3000, 1.60),
    (4, 'KAIN LINEN COTTON 55/45 54"', '04', 'WOVEN', 'NATURAL', 'Linen 55% Cotton 45%, 160 GSM', '5309.21.00',
     'ROLL', 'YARD', 50, 16.0, 0.32, 800, 3.70),
    (5, 'RESLETING COIL #5 OPEN END 60CM', '05', 'RESLETING', 'BLACK', 'Coil #5, open end, 60 cm', '9607.19.00',
     'BOX', 'PCS', 100, 4.0, 0.04, 5000, 0.38)
) as v(n, nama_item, id_prinsipal, sub_kelompok, color, keterangan, kd_ext, sat_a, sat_d, ra, kg_a, kg_d, jml, hrg)
order by v.n;

-- The contract item and the finished goods of two bills of material (code = BOM number + size slot).
insert into daftar_item (kd_item, nama_item, kd_kel, id_prinsipal, sub_kelompok, color, kd_ext, kd_parent,
                         sat_a, sat_t, sat_d, ra, rt, rd, kg_a, kg_t, kg_d, p, t, l,
                         bkp, ppn, isimpor, ispost, aktif, bcode_d, rja, rjt, rjd, rba, rbt, rbd) values
    ('40000000', 'GARMEN (ITEM KONTRAK)', '40', '06', 'GARMEN', null, null, null,
     'KOLI', 'LUSIN', 'PCS', 48, 12, 1, 12.0, 3.0, 0.25, 0.30, 0.04, 0.20, '1', 'EXC', '3', '1', '1', '1152',
     '1', '1', '1', '1', '1', '1'),
    ('10000103', 'KEMEJA PRIA OXFORD LENGAN PANJANG - S', '40', '06', 'KEMEJA', 'WHITE', '100001', null,
     'KOLI', 'LUSIN', 'PCS', 48, 12, 1, 12.5, 3.1, 0.26, 0.30, 0.04, 0.20, '1', 'EXC', '3', '1', '1', '1152',
     '1', '1', '1', '1', '1', '1'),
    ('10000104', 'KEMEJA PRIA OXFORD LENGAN PANJANG - M', '40', '06', 'KEMEJA', 'WHITE', '100001', null,
     'KOLI', 'LUSIN', 'PCS', 48, 12, 1, 13.0, 3.3, 0.27, 0.30, 0.04, 0.20, '1', 'EXC', '3', '1', '1', '1152',
     '1', '1', '1', '1', '1', '1'),
    ('10000105', 'KEMEJA PRIA OXFORD LENGAN PANJANG - L', '40', '06', 'KEMEJA', 'WHITE', '100001', null,
     'KOLI', 'LUSIN', 'PCS', 48, 12, 1, 13.5, 3.4, 0.28, 0.30, 0.04, 0.20, '1', 'EXC', '3', '1', '1', '1152',
     '1', '1', '1', '1', '1', '1'),
    ('10000203', 'CELANA CHINO TWILL - S', '40', '07', 'CELANA', 'KHAKI', '100002', null,
     'KOLI', 'LUSIN', 'PCS', 36, 12, 1, 15.0, 5.0, 0.42, 0.30, 0.04, 0.20, '1', 'EXC', '3', '1', '1', '1152',
     '1', '1', '1', '1', '1', '1'),
    ('10000204', 'CELANA CHINO TWILL - M', '40', '07', 'CELANA', 'KHAKI', '100002', null,
     'KOLI', 'LUSIN', 'PCS', 36, 12, 1, 15.8, 5.3, 0.44, 0.30, 0.04, 0.20, '1', 'EXC', '3', '1', '1', '1152',
     '1', '1', '1', '1', '1', '1'),
    ('10000304', 'JAKET HOODIE RIPSTOP - M', '40', '06', 'JAKET', 'OLIVE', '100003', null,
     'KOLI', 'LUSIN', 'PCS', 24, 12, 1, 14.0, 7.0, 0.58, 0.30, 0.04, 0.20, '1', 'EXC', '1', '1', '1', '1152',
     '1', '1', '1', '1', '1', '1'),
    ('10000404', 'KAOS POLO CVC BORDIR - M', '40', '00', 'KAOS', 'BLACK', '100004', null,
     'KOLI', 'LUSIN', 'PCS', 60, 12, 1, 14.4, 2.9, 0.24, 0.30, 0.04, 0.20, '1', 'INC', '0', '1', '1', '1152',
     '1', '1', '1', '1', '1', '1');

insert into daftar_size (xsize, lsize, idx) values
    ('XXS', 'XXS', 1), ('XS', 'XS', 2), ('S', 'S', 3), ('M', 'M', 4), ('L', 'L', 5),
    ('XL', 'XL', 6), ('X0', 'XXL', 7), ('X1', '3XL', 8), ('X2', '4XL', 9), ('X3', '5XL', 10);

insert into daftar_outlet_kategori (kategori) values
    ('BUYER EKSPOR'), ('DISTRIBUTOR'), ('TOKO'), ('INSTANSI');

insert into daftar_karyawan_bagian (kd_bag, nama_bagian) values
    ('DIR',  'DIREKSI'),
    ('ADM',  'ADMINISTRASI UMUM'),
    ('MKT',  'PEMASARAN LOKAL'),
    ('EXIM', 'EKSPOR - IMPOR'),
    ('PPIC', 'PPIC'),
    ('PRD',  'PRODUKSI'),
    ('GDG',  'GUDANG'),
    ('ACC',  'AKUNTANSI'),
    ('IT',   'IT');

insert into daftar_karyawan_jabatan (kd_jab, nama_jabatan) values
    ('DIRUT', 'DIREKTUR UTAMA'),
    ('MGR',   'MANAJER'),
    ('KABAG', 'KEPALA BAGIAN'),
    ('STAF',  'STAF'),
    ('SLS',   'SALESMAN'),
    ('SPR',   'SOPIR'),
    ('OPR',   'OPERATOR');

insert into daftar_karyawan_pendidikan (pendidikan) values
    ('SD'), ('SMP'), ('SMA/ SMK'), ('D3'), ('S1'), ('S2');

insert into daftar_karyawan (nik, nama_karyawan, ektp, alamat, kelurahan, kecamatan, kota, propinsi,
                             domisili_alamat, domisili_kelurahan, domisili_kecamatan, domisili_kota,
                             tmp_lahir, tgl_lahir, hp, telepon, jns_kel, gol_darah, sts_kawin, jml_anak,
                             pendidikan, kd_pjk, npwp, jns_kar, sts_kar, kd_bag, kd_jab, kd_depo,
                             bpjs_tk, bpjs_kes, penjamin_nama, penjamin_hubungan, penjamin_alamat, penjamin_telepon)
values
    ('K0001', 'Hendra Wijaya', '3374011203700004', 'Jl. Sisingamangaraja No. 9', 'Candisari', 'Candisari',
     'Semarang', 'Jawa Tengah', 'Jl. Sisingamangaraja No. 9', 'Candisari', 'Candisari', 'Semarang',
     'Semarang', '1970-03-12', '0811-271-0099', '024-8312009', 'L', 'O', 'K', 2, 'S2', 'K/2',
     '07.112.456.1-503.000', 'BULANAN', 'TETAP', 'DIR', 'DIRUT', '01', '1', '1',
     'Maria Wijaya', 'Istri', 'Jl. Sisingamangaraja No. 9, Semarang', '0811-271-0098'),
    ('K0002', 'Siti Rahayu', '3374105507880002', 'Jl. Tlogosari Raya II No. 31', 'Tlogosari Kulon', 'Pedurungan',
     'Semarang', 'Jawa Tengah', 'Jl. Tlogosari Raya II No. 31', 'Tlogosari Kulon', 'Pedurungan', 'Semarang',
     'Demak', '1988-07-15', '0856-4100-2231', null, 'P', 'A', 'K', 1, 'S1', 'K/1',
     '58.301.774.2-518.000', 'BULANAN', 'TETAP', 'ADM', 'STAF', '01', '1', '1',
     'Joko Susilo', 'Suami', 'Jl. Tlogosari Raya II No. 31, Semarang', '0856-4100-2230'),
    ('K0003', 'Bambang Priyono', '3374071109790003', 'Jl. Kedungmundu Raya No. 88', 'Sendangmulyo', 'Tembalang',
     'Semarang', 'Jawa Tengah', 'Jl. Kedungmundu Raya No. 88', 'Sendangmulyo', 'Tembalang', 'Semarang',
     'Salatiga', '1979-09-11', '0812-2890-4410', null, 'L', 'B', 'K', 3, 'S1', 'K/3',
     '44.902.115.8-517.000', 'BULANAN', 'TETAP', 'ADM', 'KABAG', '01', '1', '1',
     'Endang Lestari', 'Istri', 'Jl. Kedungmundu Raya No. 88, Semarang', '0812-2890-4411'),
    ('K0004', 'Andi Saputra', '3374122004930001', 'Jl. Genuk Indah Blok F No. 4', 'Gebangsari', 'Genuk',
     'Semarang', 'Jawa Tengah', 'Perum Bukit Kencana Jaya Blok L-12', 'Meteseh', 'Tembalang', 'Semarang',
     'Kendal', '1993-04-20', '0878-3312-5561', null, 'L', 'O', 'TK', 0, 'SMA/ SMK', 'TK/0',
     null, 'BULANAN', 'TETAP', 'MKT', 'SLS', '01', '1', '1',
     'Sutrisno', 'Ayah', 'Jl. Genuk Indah Blok F No. 4, Semarang', '0813-2500-1144'),
    ('K0005', 'Dwi Handayani', '3311046112920003', 'Jl. Slamet Riyadi No. 270', 'Purwosari', 'Laweyan',
     'Surakarta', 'Jawa Tengah', 'Jl. Slamet Riyadi No. 270', 'Purwosari', 'Laweyan', 'Surakarta',
     'Sukoharjo', '1992-12-21', '0857-2655-1903', null, 'P', 'AB', 'K', 1, 'D3', 'K/1',
     null, 'BULANAN', 'KONTRAK', 'MKT', 'SLS', '01', '1', '1',
     'Rini Handayani', 'Kakak', 'Jl. Veteran No. 14, Sukoharjo', '0857-2655-1800'),
    ('K0006', 'Yulia Pratiwi', '3374025102900005', 'Jl. Pandanaran No. 121', 'Pekunden', 'Semarang Tengah',
     'Semarang', 'Jawa Tengah', 'Jl. Pandanaran No. 121', 'Pekunden', 'Semarang Tengah', 'Semarang',
     'Semarang', '1990-02-11', '0819-0441-2780', null, 'P', 'A', 'TK', 0, 'S1', 'TK/0',
     '66.210.384.5-508.000', 'BULANAN', 'TETAP', 'EXIM', 'STAF', '01', '1', '1',
     'Suryani', 'Ibu', 'Jl. Pandanaran No. 121, Semarang', '024-8441210'),
    ('K0007', 'Slamet Riyadi', '3374131707850002', 'Jl. Wolter Monginsidi No. 5', 'Pedurungan Tengah',
     'Pedurungan', 'Semarang', 'Jawa Tengah', null, null, null, null,
     'Grobogan', '1985-07-17', '0852-2900-1177', null, 'L', 'O', 'K', 2, 'SMA/ SMK', 'K/2',
     null, 'HARIAN', 'TETAP', 'GDG', 'SPR', '01', '1', '1',
     'Tumini', 'Istri', 'Jl. Wolter Monginsidi No. 5, Semarang', '0852-2900-1178'),
    ('K0008', 'Rudi Hartono', '3172031005890007', 'Jl. Kelapa Gading Boulevard No. 18', 'Kelapa Gading Timur',
     'Kelapa Gading', 'Jakarta Utara', 'DKI Jakarta', 'Jl. Kelapa Gading Boulevard No. 18', 'Kelapa Gading Timur',
     'Kelapa Gading', 'Jakarta Utara', 'Jakarta', '1989-05-10', '0815-8844-2017', null, 'L', 'B', 'K', 1,
     'D3', 'K/1', null, 'BULANAN', 'PERCOBAAN', 'MKT', 'SLS', '02', '1', '0',
     'Lina Hartono', 'Istri', 'Jl. Kelapa Gading Boulevard No. 18, Jakarta', '0815-8844-2018'),
    ('K0009', 'Sri Wahyuni', '3322084403980001', 'Dusun Krajan RT 03/ RW 02', 'Lerep', 'Ungaran Barat',
     'Kab. Semarang', 'Jawa Tengah', null, null, null, null,
     'Kab. Semarang', '1998-03-04', '0838-4122-9056', null, 'P', null, 'TK', 0, 'SMA/ SMK', 'TK/0',
     null, 'MINGGUAN', 'KONTRAK', 'PRD', 'OPR', '01', '1', '1',
     'Paimin', 'Ayah', 'Dusun Krajan RT 03/ RW 02, Lerep', '0838-4122-9000');

insert into daftar_kendaraan (no_polisi, jenis, thn_perolehan, hrg_perolehan, tgl_stnk, tgl_kir, tgl_penyusutan,
                              atas_nama, penaggung_jawab, kd_depo, std_kg, std_m3) values
    ('H 8123 BC',  'TRUK CDD',   2021, 385000000, '2026-08-14', '2026-02-20', '2029-08-31',
     'PT SANDANG MITRA EKSPORINDO', 'Slamet Riyadi', '01', 4000, 16),
    ('H 1712 AQ',  'PICK UP',    2019, 165000000, '2026-05-02', '2026-05-10', '2027-05-31',
     'PT SANDANG MITRA EKSPORINDO', 'Slamet Riyadi', '01', 1000, 4),
    ('B 9421 TXC', 'TRUK CDE',   2022, 310000000, '2027-01-18', '2026-07-18', '2030-01-31',
     'PT SANDANG MITRA EKSPORINDO', 'Rudi Hartono', '02', 2500, 11),
    ('H 1560 SB',  'MINIBUS',    2020, 290000000, '2026-11-03', null, '2028-11-30',
     'Hendra Wijaya', 'Siti Rahayu', '01', 0, 0);

insert into daftar_slsman (id_slsman, slsman, nik, kd_depo, kd_div, inisial, top) values
    ('S01', 'CLUSTER SEMARANG',     'K0004', '01', 'LOK', 'SMG', 30),
    ('S02', 'CLUSTER SOLO - KUDUS', 'K0005', '01', 'LOK', 'SLO', 30),
    ('S03', 'TIM EKSPOR',           'K0006', '01', 'GMT', 'EXP', 60),
    ('S04', 'CLUSTER JAKARTA',      'K0008', '02', 'LOK', 'JKT', 45);

-- Weekly calendar of the visit schedule: weeks start on Monday, week 1 holds the first Thursday.
insert into config_startday (tahun, start_dow) values
    (2026, '2025-12-29'),
    (2027, '2027-01-04')
on conflict (tahun) do nothing;

-- Routes: weeks and days come from the code (see the route trigger).
insert into daftar_outlet_rute (rute_slsman, tgl_awal) values
    ('SMG-M13-SEN', '2026-01-05'),
    ('SMG-M24-KAM', '2026-01-08'),
    ('SLO-RAB',     '2026-01-07'),
    ('KDS-M1-D5',   '2026-01-09'),
    ('JKT-D135',    '2026-01-05'),
    ('EXP-M1-D2',   '2026-01-06'),
    ('KRM-SMG-SEL', '2026-01-06'),
    ('TGH-SMG-JUM', '2026-01-09');

insert into daftar_outlet (id_outlet, id_ext, nama_outlet, alamat, kelurahan, kecamatan, kota, propinsi, kodepos,
                           telepon, fax, email, cp, hp, kategori, channel, kd_depo, kd_area, id_slsman,
                           rute_slsman, rute_pengiriman, rute_penagihan, tipe_harga, kredit_limit, top, max_faktur,
                           max_kirim, pkp, npwp, nama_wp, alamat_wp, aktif) values
    ('C0001', 'NWA-HH', 'NORDWIND APPAREL GMBH', 'Grosse Elbstrasse 145', null, null, 'Hamburg', 'Hamburg',
     '22767', '+49-40-3861-0400', '+49-40-3861-0401', 'sourcing@nordwind-apparel.de', 'Katrin Vogel',
     '+49-171-552-0198', 'BUYER EKSPOR', 'EKSPOR', '01', 'DE', 'S03', 'EXP-M1-D2', null, null, 'H10',
     2500000000, 60, 999, 999, '0', null, null, null, '1'),
    ('C0002', 'KYF-OSK', 'KAIYO FASHION CO., LTD', '3-5-12 Minamisemba, Chuo-ku', null, null, 'Osaka', 'Osaka',
     '542008', '+81-6-6251-3300', '+81-6-6251-3301', 'kaigai@kaiyo-fashion.jp', 'Takeshi Morimoto',
     '+81-90-4411-2706', 'BUYER EKSPOR', 'EKSPOR', '01', 'JP', 'S03', 'EXP-M1-D2', null, null, 'H10',
     2000000000, 60, 999, 999, '0', null, null, null, '1'),
    ('C0003', 'BHC-LA', 'BLUE HARBOR CLOTHING INC.', '1820 E 7th Street', null, null, 'Los Angeles', 'California',
     '90021', '+1-213-622-4410', null, 'buying@blueharbor.us', 'Megan Cole', '+1-310-555-0142',
     'BUYER EKSPOR', 'EKSPOR', '01', 'US', 'S03', null, null, null, 'H10',
     1500000000, 45, 999, 999, '0', null, null, null, '1'),
    ('C0004', 'SCW-MEL', 'SOUTHERN CROSS WORKWEAR PTY LTD', '41 Dynon Road', 'West Melbourne', null, 'Melbourne',
     'Victoria', '3003', '+61-3-9329-5510', null, 'orders@scworkwear.com.au', 'Liam Harris', '+61-412-555-019',
     'BUYER EKSPOR', 'EKSPOR', '01', 'AU', 'S03', null, null, null, 'H10',
     1000000000, 45, 999, 999, '0', null, null, null, '1'),
    ('C0005', null, 'PT RAJAWALI BUSANA NUSANTARA', 'Jl. Mangga Dua Raya Blok C-5 No. 12', 'Ancol', 'Pademangan',
     'Jakarta Utara', 'DKI Jakarta', '14430', '021-6120455', '021-6120456', 'purchasing@rajawalibusana.co.id',
     'Felicia Gunawan', '0818-0811-3320', 'DISTRIBUTOR', 'GT', '02', 'JKT', 'S04', 'JKT-D135', null, null, 'H02',
     500000000, 45, 20, 10, '1', '02.455.671.9-044.000', 'PT RAJAWALI BUSANA NUSANTARA',
     'Jl. Mangga Dua Raya Blok C-5 No. 12, Jakarta Utara', '1'),
    ('C0006', null, 'TOKO BUSANA MANDIRI', 'Jl. Kauman No. 56', 'Kauman', 'Semarang Tengah', 'Semarang',
     'Jawa Tengah', '50139', '024-3559012', null, null, 'Ibu Lanny', '0813-2599-4810', 'TOKO', 'GT', '01', 'SMG',
     'S01', 'SMG-M13-SEN', 'KRM-SMG-SEL', 'TGH-SMG-JUM', 'H04', 50000000, 30, 5, 3, '0', null, null, null, '1'),
    ('C0007', null, 'CV SANDANG JAYA SOLO', 'Jl. Dr. Radjiman No. 341', 'Bumi', 'Laweyan', 'Surakarta',
     'Jawa Tengah', '57149', '0271-714422', null, 'sandangjaya.solo@gmail.com', 'Haryanto', '0812-2660-1530',
     'DISTRIBUTOR', 'GT', '01', 'SLO', 'S02', 'SLO-RAB', null, null, 'H02',
     250000000, 30, 10, 5, '1', '31.660.218.4-526.000', 'CV SANDANG JAYA', 'Jl. Dr. Radjiman No. 341, Surakarta', '1'),
    ('C0008', null, 'TOKO SERAGAM PELITA', 'Jl. MT Haryono No. 712', 'Lamper Kidul', 'Semarang Selatan', 'Semarang',
     'Jawa Tengah', '50249', '024-8413377', null, null, 'Pak Yanto', '0857-4000-3188', 'TOKO', 'GT', '01', 'SMG',
     'S01', 'SMG-M24-KAM', 'KRM-SMG-SEL', 'TGH-SMG-JUM', 'H04', 40000000, 30, 5, 3, '0', null, null, null, '1'),
    ('C0009', null, 'UD SERAGAM BAROKAH KUDUS', 'Jl. Sunan Kudus No. 90', 'Demaan', 'Kota Kudus', 'Kudus',
     'Jawa Tengah', '59312', '0291-437215', null, null, 'H. Mansur', '0821-3377-9002', 'TOKO', 'GT', '01', 'KDS',
     'S02', 'KDS-M1-D5', null, null, 'H04', 30000000, 30, 5, 3, '0', null, null, null, '1'),
    ('C0010', null, 'PT MODE INDAH SURABAYA', 'Jl. Kapasan No. 158', 'Kapasan', 'Simokerto', 'Surabaya',
     'Jawa Timur', '60141', '031-3713390', '031-3713391', 'modeindah.sby@gmail.com', 'Steven Halim',
     '0816-512-0077', 'DISTRIBUTOR', 'GT', '03', 'SBY', null, null, null, null, 'H02',
     300000000, 45, 10, 5, '1', '01.998.341.2-614.000', 'PT MODE INDAH SURABAYA',
     'Jl. Kapasan No. 158, Surabaya', '1'),
    ('C0011', null, 'KOPERASI KARYAWAN PEMDA KENDAL', 'Jl. Soekarno-Hatta No. 193', 'Pegulon', 'Kendal', 'Kendal',
     'Jawa Tengah', '51313', '0294-381200', null, 'kopkar.pemdakendal@gmail.com', 'Drs. Sugiarto',
     '0813-2877-0920', 'INSTANSI', 'MT', '01', 'SMG', 'S01', 'SMG-M13-SEN', 'KRM-SMG-SEL', 'TGH-SMG-JUM', 'H03',
     100000000, 30, 5, 2, '1', '00.223.871.5-517.000', 'KOPERASI KARYAWAN PEMDA KENDAL',
     'Jl. Soekarno-Hatta No. 193, Kendal', '1'),
    ('C0012', null, 'TOKO GROSIR PASAR JOHAR', 'Jl. Agus Salim, Pasar Johar Blok E-17', 'Kauman', 'Semarang Tengah',
     'Semarang', 'Jawa Tengah', '50137', '024-3545871', null, null, 'Koh Ahong', '0815-6600-1287', 'TOKO', 'GT',
     '01', 'SMG', 'S01', 'SMG-M24-KAM', null, null, 'H04', 25000000, 30, 3, 2, '0', null, null, null, '0');

insert into daftar_ekspedisi (id_ekspedisi, nama_ekspedisi, alamat, kota, propinsi, kodepos, telepon, fax, email,
                              cp, hp, kredit_limit, top, max_faktur, pkp, npwp, nama_wp, alamat_wp) values
    ('E01', 'PT SAMUDERA LOGISTIK SEMARANG', 'Jl. Coaster No. 8, Pelabuhan Tanjung Emas', 'Semarang',
     'Jawa Tengah', '50174', '024-3520881', '024-3520882', 'ops@samuderalogistik.co.id', 'Ferry Kurniawan',
     '0811-2922-045', 500000000, 30, 999, '1', '02.671.334.8-511.000', 'PT SAMUDERA LOGISTIK SEMARANG',
     'Jl. Coaster No. 8, Semarang'),
    ('E02', 'PT JALUR NUSANTARA EXPRESS', 'Jl. Arteri Yos Sudarso No. 25', 'Semarang', 'Jawa Tengah', '50174',
     '024-3581200', null, 'cs@jalurnusantara.co.id', 'Dian Permata', '0856-4011-7788', 200000000, 30, 999,
     '1', '03.118.902.5-511.000', 'PT JALUR NUSANTARA EXPRESS', 'Jl. Arteri Yos Sudarso No. 25, Semarang'),
    ('E03', 'CV ANGKUTAN MANDIRI UNGARAN', 'Jl. Diponegoro No. 401', 'Ungaran', 'Jawa Tengah', '50511',
     '024-6923317', null, null, 'Pak Sarno', '0812-2500-6613', 50000000, 14, 999, '0', null, null, null),
    ('E04', 'PT GLOBAL CARGO PRIMA', 'Jl. Enggano No. 40, Tanjung Priok', 'Jakarta Utara', 'DKI Jakarta', '14310',
     '021-4301188', '021-4301189', 'export@globalcargoprima.co.id', 'Irwan Setiadi', '0818-0900-4521',
     750000000, 30, 999, '1', '01.884.210.7-043.000', 'PT GLOBAL CARGO PRIMA',
     'Jl. Enggano No. 40, Jakarta Utara');

insert into daftar_pelabuhan (kd_pel, nama_pelabuhan) values
    ('IDSRG', 'TANJUNG EMAS - SEMARANG'),
    ('IDTPP', 'TANJUNG PRIOK - JAKARTA'),
    ('IDSUB', 'TANJUNG PERAK - SURABAYA'),
    ('DEHAM', 'HAMBURG'),
    ('JPOSA', 'OSAKA'),
    ('JPYOK', 'YOKOHAMA'),
    ('CNSHA', 'SHANGHAI'),
    ('CNNGB', 'NINGBO'),
    ('USLAX', 'LOS ANGELES'),
    ('AUMEL', 'MELBOURNE');

-- Registry rows of the master lists, so that they print in the demo; a seeded row keeps its code.
insert into daftar_transaksi (nama_form, kd_form, judul_laporan, departemen, jenis,
                              ttd11, ttd12, ttd13, ttd21, ttd22, ttd23, distribusi)
select v.nama_form, nextval('seq_daftar_transaksi'), v.judul, v.departemen, 'LAPORAN',
       'Dibuat oleh,', v.pembuat, v.jabatan_pembuat, 'Diperiksa oleh,', 'Bambang Priyono', 'Kepala Administrasi',
       'Putih: Arsip'
from (values
    (1, 'DaftarItemFrm/ DAFTAR ITEM BARANG',          'DAFTAR ITEM BARANG',         'PPIC',           'Siti Rahayu',   'Staf Administrasi'),
    (2, 'DaftarItemImporFrm/ DAFTAR ITEM BARANG',     'DAFTAR ITEM BARANG IMPOR',   'EKSPOR - IMPOR', 'Yulia Pratiwi', 'Staf Ekspor-Impor'),
    (3, 'DaftarItem3Frm/ DAFTAR ITEM BARANG',         'DAFTAR ITEM BARANG JADI',    'PPIC',           'Siti Rahayu',   'Staf Administrasi'),
    (4, 'DaftarPrinsipalFrm/ DAFTAR PRINSIPAL',       'DAFTAR PRINSIPAL/ SUPLIER',  'PEMBELIAN',      'Siti Rahayu',   'Staf Administrasi'),
    (5, 'DaftarOutletFrm/ DAFTAR CUSTOMER',           'DAFTAR CUSTOMER/ BUYER',     'PEMASARAN',      'Yulia Pratiwi', 'Staf Ekspor-Impor'),
    (6, 'DaftarJadwalKunjunganFrm/ DAFTAR KUNJUNGAN', 'DAFTAR JADWAL KUNJUNGAN',    'PEMASARAN',      'Andi Saputra',  'Salesman'),
    (7, 'DaftarEkspedisiFrm/ DAFTAR EKSPEDISI',       'DAFTAR EKSPEDISI',           'GUDANG',         'Siti Rahayu',   'Staf Administrasi'),
    (8, 'DaftarKaryawanFrm/ DAFTAR KARYAWAN',         'DAFTAR KARYAWAN',            'HRD',            'Siti Rahayu',   'Staf Administrasi'),
    (9, 'DaftarKendaraanFrm/ DAFTAR KENDARAAN',       'DAFTAR KENDARAAN',           'GUDANG',         'Siti Rahayu',   'Staf Administrasi'),
    (10, 'DaftarSlsmanFrm/ DAFTAR CLUSTER/ SALES',    'DAFTAR CLUSTER/ TIM SALES',  'PEMASARAN',      'Andi Saputra',  'Salesman')
) as v(n, nama_form, judul, departemen, pembuat, jabatan_pembuat)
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
    distribusi = excluded.distribusi;
