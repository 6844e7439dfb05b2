-- The purchase price list: one price row per item with the period it holds, and the item lists'
-- purchase prices taken from the row that holds today.

create table daftar_hrg_beli (
    kd_item     varchar(50)  not null primary key,
    kd_th       varchar(12)  not null,
    tgl_berlaku timestamp(0) not null,
    tgl_akhir   timestamp(0) not null,
    hrg_a       numeric      not null,
    hrg_t       numeric      not null,
    hrg_d       numeric      not null,
    tgl_insert  timestamp(0),
    opr_insert  varchar(50),
    tgl_update  timestamp(0),
    opr_update  varchar(50)
);
create trigger trg_daftar_hrg_beli_audit before insert or update on daftar_hrg_beli
    for each row execute function public.ftr_audit();
select fhak_tabel('daftar_hrg_beli', 'master');

-- Prices that hold on the document day: from the start day's midnight through the end day.
create view vdaftar_hrg_beli_uptodate as
    select h.kd_item, h.kd_th, h.hrg_a as hrg_beli_a, h.hrg_t as hrg_beli_t, h.hrg_d as hrg_beli_d,
           h.tgl_berlaku, h.tgl_akhir
    from daftar_hrg_beli h
    where h.tgl_berlaku < ftgl_bukti() + interval '1 day'
      and h.tgl_akhir >= date_trunc('day', ftgl_bukti());

-- The item lists as before, with the purchase prices that hold today.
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
    left join vdaftar_hrg_beli_uptodate b on b.kd_item = i.kd_item
    order by i.kd_item;

select fhak_terapkan();
