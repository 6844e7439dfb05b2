-- The customs reports' rows without their number over all history. NOMOR numbers every row ever
-- posted before a period can be picked, so reading one month through a numbered view sorted and
-- numbered all of history; the forms number the rows they show themselves and read these views,
-- where a period's filter reaches the ledger's index on place and date. The numbered views stay
-- as they were for every other reader.

create index if not exists kartu_stok_sales_lokasi_tgl on kartu_stok_sales (kd_lokasi, tgl);

create view vlap_pabean_a_baris as
    select (case when i.no_pib is not null or i.isimpor = '1' then 'I' else 'L' end)::varchar(1) as jenis_dokumen,
           p.no_pengajuan::varchar(50) as dok_pabean_no, p.tgl_pengajuan as dok_pabean_tgl,
           s.seri::varchar(12) as dok_pabean_seri,
           k.no_reg_bukti as no_nota, k.tgl, k.kd_item::varchar(12) as kd_item,
           i.nama_item::varchar(255) as keterangan, i.sat_d::varchar(12) as sat_d, k.qty_x as qty_d,
           h.mu::varchar(3) as mu, d.sub_total as nilai, l.nama_lokasi::varchar(128) as gudang,
           '-'::varchar(1) as penerima_subkontrak, p.pengirim_negara::varchar(50) as negara_asal,
           k.no_reg_kss
    from kartu_stok_sales k
    join pembelian h on h.no_reg_os = k.no_reg_bukti
    left join pembelian_d d on d.no_reg_d = k.no_reg_d
    left join daftar_item i on i.kd_item = k.kd_item
    left join pib p on p.no_reg_os = i.no_pib
    -- The item's serial in its declaration: its place among the declaration's items.
    left join (select kd_item, row_number() over (partition by no_pib order by kd_item) as seri
               from daftar_item where no_pib is not null) s on s.kd_item = k.kd_item and i.no_pib is not null
    left join daftar_lokasi l on l.kd_lokasi = k.kd_lokasi
    where k.sumber = 'pembelian' and k.kd_lokasi = '5' and k.qty_x > 0;

create or replace view vlap_pabean_a as
    select row_number() over (order by tgl, no_nota, no_reg_kss)::numeric as nomor, jenis_dokumen, dok_pabean_no,
           dok_pabean_tgl, dok_pabean_seri, no_nota, tgl, kd_item, keterangan, sat_d, qty_d, mu, nilai, gudang,
           penerima_subkontrak, negara_asal
    from vlap_pabean_a_baris;

-- Lines that left a place for a production stage ("6..") or the subcontractor ("8").
create view vlap_pabean_keluar_baris as
    select g.no_reg_bukti as no_reg_os, g.tgl, g.kd_item::varchar(12) as kd_item,
           i.nama_item::varchar(514) as keterangan, i.sat_d::varchar(12) as sat_d,
           case when g.ke like '6%' then -g.qty_x else 0 end as qty_d,
           case when g.ke = '8' then -g.qty_x else 0 end as qty_subkontrak,
           '-'::varchar(1) as penerima_suk_kontrak,
           g.kd_lokasi, g.ke, g.no_reg_kss
    from vlap_pabean_gerak g
    left join daftar_item i on i.kd_item = g.kd_item
    where g.qty_x < 0 and (g.ke = '8' or g.ke like '6%');

create view vlap_pabean_b_baris as
    select * from vlap_pabean_keluar_baris where kd_lokasi = '5';
create view vlap_pabean_c_baris as
    select * from vlap_pabean_keluar_baris where kd_lokasi = '61' and ke = '8';

create or replace function flap_pabean_keluar(pdari text, pke_produksi boolean)
    returns table (nomor numeric, no_reg_os numeric, tgl timestamp(0), kd_item varchar(12), keterangan varchar(514),
                   sat_d varchar(12), qty_d numeric, qty_subkontrak numeric, penerima_suk_kontrak varchar(1))
    language sql stable
    set search_path from current
as $$
    select row_number() over (order by b.tgl, b.no_reg_os, b.no_reg_kss)::numeric, b.no_reg_os, b.tgl, b.kd_item,
           b.keterangan, b.sat_d, b.qty_d, b.qty_subkontrak, b.penerima_suk_kontrak
    from vlap_pabean_keluar_baris b
    where b.kd_lokasi = pdari and (b.ke = '8' or pke_produksi)
$$;

-- Production output: finished goods from the WIP into the finished-goods store, and finished goods
-- back from the subcontractor into the WIP.
create view vlap_pabean_d_baris as
    select g.no_reg_bukti as no_reg_os, g.tgl, g.kd_item::varchar(12) as kd_item,
           i.nama_item::varchar(514) as keterangan, i.sat_d::varchar(12) as sat_d,
           case when g.kd_lokasi = '1' then g.qty_x else 0 end as qty_d,
           case when g.kd_lokasi = '61' then g.qty_x else 0 end as qty_subkontrak,
           l.nama_lokasi::varchar(50) as gudang, g.no_reg_kss
    from vlap_pabean_gerak g
    left join daftar_item i on i.kd_item = g.kd_item
    left join daftar_lokasi l on l.kd_lokasi = g.kd_lokasi
    where g.qty_x > 0 and ((g.kd_lokasi = '1' and g.dari = '61')
                           or (g.kd_lokasi = '61' and g.dari = '8' and i.kd_kel = '40'));

create or replace view vlap_pabean_d as
    select row_number() over (order by tgl, no_reg_os, no_reg_kss)::numeric as nomor, no_reg_os, tgl, kd_item,
           keterangan, sat_d, qty_d, qty_subkontrak, gudang
    from vlap_pabean_d_baris;

-- Sales lines out of the finished-goods store; the export declaration is not kept here.
create view vlap_pabean_e_baris as
    select '-'::varchar(1) as peb_nomor, '-'::varchar(1) as peb_tanggal,
           k.no_reg_bukti as no_reg_os, k.tgl, h.nama_outlet::varchar(50) as nama_outlet,
           h.kd_area::varchar(8) as kd_area, k.kd_item::varchar(12) as kd_item,
           i.nama_item::varchar(255) as keterangan, i.sat_d::varchar(12) as sat_d,
           -k.qty_x as qty_d_order_org, coalesce(d.mu, h.mu)::varchar(3) as mu, d.dpp, k.no_reg_kss
    from kartu_stok_sales k
    join order_sales h on h.no_reg_os = k.no_reg_bukti
    left join order_sales_d d on d.no_reg_d = k.no_reg_d and d.no_reg_os = k.no_reg_bukti
    left join daftar_item i on i.kd_item = k.kd_item
    where k.sumber = 'order_sales' and k.kd_lokasi = '1' and k.qty_x < 0;

create or replace view vlap_pabean_e as
    select row_number() over (order by tgl, no_reg_os, no_reg_kss)::numeric as nomor, peb_nomor, peb_tanggal,
           no_reg_os, tgl, nama_outlet, kd_area, kd_item, keterangan, sat_d, qty_d_order_org, mu, dpp
    from vlap_pabean_e_baris;

select fhak_terapkan();
