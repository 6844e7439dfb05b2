-- The receipts report is shown in receipt order: its list's first screen walks the receipts into
-- the raw-material store in that order from an index of their own, checking the date inside the
-- index, and stops when the screen is full, instead of sorting the whole month first. An item's
-- serial in its declaration was a join to every declared item numbered over all declarations, which
-- such a walk repeats for each row; it is now counted among the declaration's items from an index,
-- for the rows of a declared item only.

create index if not exists kartu_stok_sales_terima_bb on kartu_stok_sales (no_reg_bukti, tgl)
    where sumber = 'pembelian' and kd_lokasi = '5' and qty_x > 0;
create index if not exists daftar_item_pib_item on daftar_item (no_pib, kd_item);

create or replace view vlap_pabean_a_baris as
    select (case when i.no_pib is not null or i.isimpor = '1' then 'I' else 'L' end)::varchar(1) as jenis_dokumen,
           p.no_pengajuan::varchar(50) as dok_pabean_no, p.tgl_pengajuan as dok_pabean_tgl,
           -- The item's place among its declaration's items, in item order.
           (case when i.no_pib is not null
                 then (select pg_catalog.count(*) from daftar_item x where x.no_pib = i.no_pib and x.kd_item <= i.kd_item)
            end)::varchar(12) as dok_pabean_seri,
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
    left join daftar_lokasi l on l.kd_lokasi = k.kd_lokasi
    where k.sumber = 'pembelian' and k.kd_lokasi = '5' and k.qty_x > 0;

select fhak_terapkan();
