-- The stock locations whose codes the documents and reports name: every division has them from the
-- start. Users may rename them or add further locations on the depot form.
insert into daftar_lokasi (kd_lokasi, nama_lokasi, kd_ext) values
    ('1',   'GUDANG BARANG JADI', 'GBJ'),
    ('2',   'GUDANG BARANG SISA/ SCRAP', 'GBS'),
    ('3',   'GUDANG RETUR', 'GRT'),
    ('4',   'GUDANG TITIPAN', 'GTP'),
    ('5',   'GUDANG BAHAN BAKU', 'GBB'),
    ('61',  'WIP CUTTING', 'CUT'),
    ('611', 'CUTTING - SIAP BORDIR', 'CUT-B1'),
    ('612', 'JASA BORDIR (DI SUBKON)', 'CUT-B2'),
    ('62',  'WIP SEWING', 'SEW'),
    ('63',  'WIP FINISHING', 'FIN'),
    ('631', 'FINISHING - SIAP WASHING', 'FIN-W1'),
    ('632', 'JASA WASHING (DI SUBKON)', 'FIN-W2'),
    ('64',  'WASTE CUTTING', 'WCT'),
    ('65',  'PACKING DAN WASTE FINISHING', 'PCK'),
    ('7',   'GUDANG WASTE', 'GWS'),
    ('71',  'WASTE DIJUAL', 'WJL'),
    ('72',  'WASTE DIMUSNAHKAN', 'WMS'),
    ('8',   'SUBKONTRAK (DI LUAR)', 'SUB')
on conflict (kd_lokasi) do nothing;
