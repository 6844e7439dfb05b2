-- A document's free-text reference ("No. Reff") names another document by its key only when it is a
-- number. A guard beside the cast in a join condition does not protect the cast: the server computes
-- a hash or index key for every row before it tests the guard, so one reference such as "PRD-0512"
-- failed the whole list. The key is taken here, the test and the cast in one expression.
create function freff_key(preff text) returns numeric
    language sql immutable strict parallel safe
    set search_path from current
as $$
    select case when preff ~ '^[0-9]{1,18}$' then preff::numeric end
$$;

create or replace view vpindah_lokasi_produksi as
    select h.no_reg_os, h.tgl, h.no_reff, h.kd_lokasi, h.nama_lokasi, h.kd_lokasi2, h.nama_lokasi2,
           h.kd_depo, h.nama_depo, h.ispost, h.isbatal,
           left(concat_ws(' ', 'BOM ' || b.no_reg_d::text, b.style, b.item, b.color), 255)::varchar(255) as sesi_produksi,
           d.no_reg_d, d.kd_item, d.keterangan, d.kg_a, d.kg_t, d.kg_d, d.sat_a, d.sat_t, d.sat_d,
           d.ra, d.rt, d.rd, d.hrg_beli_a, d.hrg_beli_t, d.hrg_beli_d, d.hrg_a, d.hrg_t, d.hrg_d,
           d.qty_a, d.qty_t, d.qty_d, d.qty_x, d.qty_y, d.kg_tot, d.sub_total, d.keterangan2, h.tot_qty,
           h.opr_insert, h.opr_update, h.tgl_insert, h.tgl_update, h.opr_approve, h.tgl_approve,
           h.kd_form, h.no_bukti
    from pindah_lokasi h
    left join pindah_lokasi_d d on d.no_reg_os = h.no_reg_os
    left join bom_d b on b.no_reg_d = freff_key(h.no_reff);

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
    left join bom_d b on b.no_reg_d = freff_key(h.no_reff)
    where '8' in (h.kd_lokasi, h.kd_lokasi2);

-- Its header's columns as the table has them now.
drop view vpindah_lokasi_1;
create view vpindah_lokasi_1 as
    select h.*, b.style, b.item, b.color
    from pindah_lokasi h
    left join bom_d b on b.no_reg_d = freff_key(h.no_reff)
    where h.kd_lokasi = '61' and h.kd_lokasi2 = '1';

create or replace view vbom_d as
    select h.no_reg_os, h.tgl, h.id_buyer, h.nama_buyer, h.negara, d.no_reg_d as no_bom, d.style, d.item,
           d.kelompok, d.color, d.satuan,
           d.xxs, d.xs, d.s, d.m, d.l, d.xl, d.x0, d.x1, d.x2, d.x3,
           d.size01, d.size02, d.size03, d.size04, d.size05, d.size06, d.size07, d.size08,
           d.size09, d.size10, d.size11, d.size12, d.size13, d.size14, d.size15,
           d.tot_qty, d.hrg, d.mu, d.keterangan, h.ispost, h.no_reff, k.no_reff::varchar(50) as no_reff2,
           h.kd_produksi, h.opr_insert, h.tgl_insert, h.opr_update, h.tgl_update, h.opr_approve, h.tgl_approve
    from bom h
    left join bom_d d on d.no_reg_os = h.no_reg_os
    left join kontrak k on k.no_reg_os = freff_key(h.no_reff);
select fhak_terapkan();
