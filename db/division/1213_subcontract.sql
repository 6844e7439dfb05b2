-- Subcontract documents out to the subcontractor's location "8" and back: their line list names the
-- partner who holds the goods by code and name.
create or replace view vsub_kontrak_d as
    select h.no_reg_os, h.tgl, h.ispost, h.isbatal, h.nama_lokasi, d.kd_item, d.keterangan,
           d.kg_a, d.kg_t, d.kg_d, d.sat_a, d.sat_t, d.sat_d, d.ra, d.rt, d.rd,
           d.hrg_beli_a, d.hrg_beli_t, d.hrg_beli_d, d.hrg_a, d.hrg_t, d.hrg_d,
           d.qty_a, d.qty_t, d.qty_d, d.qty_x, d.qty_y, d.kg_tot, d.sub_total, h.nama_depo,
           h.kd_lokasi, h.kd_lokasi2, h.nama_lokasi2, h.no_reff,
           left(concat_ws(' ', 'BOM ' || b.no_reg_d::text, b.style, b.item, b.color), 255)::varchar(255) as sesi_produksi,
           d.keterangan2, h.id_prinsipal as id_sub_kontrak, h.nama_prinsipal as nama_sub_kontrak
    from pindah_lokasi h
    join pindah_lokasi_d d on d.no_reg_os = h.no_reg_os
    left join bom_d b on h.no_reff ~ '^[0-9]{1,6}$' and b.no_reg_d = cast(h.no_reff as numeric)
    where '8' in (h.kd_lokasi, h.kd_lokasi2);

-- The list pages print the job orders they list.
update daftar_transaksi set judul_laporan = 'REKAP JOB ORDER'
where nama_form in ('SubKontrakFrm/ DAFTAR SUB KONTRAK', 'SubKontrak2Frm/ DAFTAR SUB KONTRAK');
