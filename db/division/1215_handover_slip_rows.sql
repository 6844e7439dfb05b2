-- The handover slip's rows in the order the lines were written, each under the item master's name
-- of its good (the line's own text where the master has none).
create or replace view vprint_hasil_produksi as
    select h.no_reg_os as no_reg_bukti, d.kd_item,
           left(coalesce(i.nama_item, d.keterangan), 80)::varchar(80) as nama_item,
           d.qty_d, h.kd_lokasi, h.nama_lokasi, h.kd_lokasi2, d.no_reg_d
    from pindah_lokasi h
    join pindah_lokasi_d d on d.no_reg_os = h.no_reg_os
    left join daftar_item i on i.kd_item = d.kd_item;
