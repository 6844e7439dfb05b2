-- The rows a production handover's slip prints: each line of the document with its stages. Made
-- here only where the handover's own script has not made it.
do $$
begin
    if to_regclass('vprint_hasil_produksi') is null then
        create view vprint_hasil_produksi as
            select h.no_reg_os as no_reg_bukti, d.kd_item, left(d.keterangan, 80)::varchar(80) as nama_item,
                   d.qty_d, h.kd_lokasi, h.nama_lokasi, h.kd_lokasi2
            from pindah_lokasi h
            join pindah_lokasi_d d on d.no_reg_os = h.no_reg_os;
    end if;
end;
$$;
