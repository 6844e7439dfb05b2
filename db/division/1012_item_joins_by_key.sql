-- The item master as other lists and documents join it, as in 1001, without an order of its own. An
-- ordered view is read whole wherever it is joined: the lines of a delivery note or a programme, a
-- bill's materials, the dispatch lists and the price list (through vdaftar_item) each read the item
-- master in code order up to their highest item. Joined now, it is read by key. The lists that show
-- items keep the code order as their own.

create or replace view vdaftar_item_all as
    select i.kd_item,
           i.nama_item,
           i.id_prinsipal,
           p.nama_prinsipal,
           i.kd_kel,
           k.brand,
           k.kelompok,
           coalesce(i.sub_kelompok, k.sub_kelompok)::varchar(50) as sub_kelompok,
           i.color,
           i.bkp,
           i.ppn,
           i.sat_a, i.sat_t, i.sat_d,
           i.ra, i.rt, i.rd,
           i.kg_a, i.kg_t, i.kg_d,
           i.p, i.t, i.l,
           i.p * i.l * i.t                                      as m3,
           i.rja, i.rjt, i.rjd, i.rba, i.rbt, i.rbd,
           i.isimpor,
           i.ispost,
           i.aktif,
           i.bcode_d,
           i.kd_ext,
           i.kd_parent,
           i.no_pib,
           b.hrg_beli_d                                         as hrg_beli,
           b.hrg_beli_a                                         as hrg_beli_a,
           b.hrg_beli_t                                         as hrg_beli_t,
           b.hrg_beli_d                                         as hrg_beli_d,
           cast(null as numeric)                                as hrg_jual_a,
           cast(null as numeric)                                as hrg_jual_t,
           cast(null as numeric)                                as hrg_jual_d
    from daftar_item i
    left join daftar_prinsipal p on p.id_prinsipal = i.id_prinsipal
    left join daftar_item_kelompok k on k.kd_kel = i.kd_kel
    left join vdaftar_hrg_beli_uptodate b on b.kd_item = i.kd_item;

create or replace view vdaftar_item_aktif as
    select * from vdaftar_item_all
    where coalesce(aktif, '1') <> '0'
    order by kd_item;

create or replace view vdaftar_item_pib as
    select * from vdaftar_item_all where no_pib is not null
    order by kd_item;
