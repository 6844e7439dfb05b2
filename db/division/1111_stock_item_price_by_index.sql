-- As in 0307: an item's purchase price is found through the price list's own key, whose collation
-- is not the item master's. A stock correction's line reads it for every line it writes.
create or replace view vstok_item as
    select i.kd_item, i.nama_item, i.id_prinsipal, p.nama_prinsipal, k.brand, k.kelompok,
           i.sat_a, i.sat_t, i.sat_d, i.ra, i.rt, i.rd, i.kg_d, i.no_pib,
           coalesce(b.hrg_beli_a, 0) as hrg_beli_a, coalesce(b.hrg_beli_t, 0) as hrg_beli_t,
           coalesce(b.hrg_beli_d, 0) as hrg_beli_d
    from daftar_item i
    left join daftar_prinsipal p on p.id_prinsipal = i.id_prinsipal
    left join daftar_item_kelompok k on k.kd_kel = i.kd_kel
    left join vdaftar_hrg_beli_uptodate b on b.kd_item = i.kd_item collate "default";
