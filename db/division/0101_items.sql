-- Item master: groups, items (materials, imported goods and finished goods share one table), sizes.

-- Item numbers of the item master and of the imported-item list (prefixed by the forms), and the
-- six-digit part of the codes of import declaration lines ("12" + lpad(n, 6, '0')).
create sequence seq_item;
create sequence seq_kd_item;

-- kd_ext is the account (COA) an item of the group is booked on; "-" marks a group without stock
-- account, offered to new items only for the CMT services.
create table daftar_item_kelompok (
    kd_kel       varchar(12) collate "C" not null primary key,
    id_prinsipal varchar(2)  not null default '01',
    brand        varchar(50),
    kelompok     varchar(50),
    sub_kelompok varchar(50),
    kd_ext       varchar(20)
);

create view vdaftar_item_kelompok as
    select kd_kel, id_prinsipal, brand, kelompok, sub_kelompok, kd_ext
    from daftar_item_kelompok
    order by kd_kel;

-- Codes in byte order, as the item lookups find an item by the first characters typed.
-- Units: A largest, T middle, D smallest; ra/rt/rd are how many D one unit of the level holds, 0 when
-- the item does not use the level. isimpor: 0 local, 1 imported, 3 export order, 8/9 toll
-- manufacturing. The columns from no_pib on are written by the import declaration's lines.
create table daftar_item (
    kd_item      varchar(12) collate "C" not null primary key,
    nama_item    varchar(80),
    kd_kel       varchar(12) collate "C",
    id_prinsipal varchar(6),
    sub_kelompok varchar(50),
    color        varchar(50),
    sat_a        varchar(12),
    sat_t        varchar(12),
    sat_d        varchar(12),
    ra           numeric,
    rt           numeric,
    rd           numeric,
    kg_a         numeric,
    kg_t         numeric,
    kg_d         numeric,
    p            numeric,
    t            numeric,
    l            numeric,
    bkp          varchar(1),
    ppn          varchar(3),
    isimpor      varchar(1)  not null default '0',
    ispost       varchar(1)  not null default '0',
    aktif        varchar(1)  default '1',
    bcode_d      varchar(20),
    bcode_a      varchar(20),
    kd_ext       varchar(20),
    kd_prnsipal  varchar(20),
    rja          varchar(1),
    rjt          varchar(1),
    rjd          varchar(1),
    rba          varchar(1),
    rbt          varchar(1),
    rbd          varchar(1),
    no_pib       numeric,
    no_peb       numeric,
    kd_parent    varchar(12),
    keterangan   varchar(255),
    jml          numeric,
    jml_isi      numeric,
    hrg          numeric,
    disc         numeric,
    mu           varchar(3),
    kurs         numeric,
    sub_total    numeric,
    ppn_psn      numeric,
    pph          numeric,
    ppnbn        numeric,
    ppn_bbs      numeric,
    pph_bbs      numeric,
    ppnbn_bbs    numeric,
    kg_bersih    numeric,
    tgl_insert   timestamp(0),
    opr_insert   varchar(50),
    tgl_update   timestamp(0),
    -- 50 and not 20: the stamp is the database user, which may be longer than twenty characters.
    opr_update   varchar(50)
);
create index daftar_item_kd_kel on daftar_item (kd_kel);
create index daftar_item_id_prinsipal on daftar_item (id_prinsipal);
create index daftar_item_no_pib on daftar_item (no_pib);
create trigger trg_daftar_item_audit before insert or update on daftar_item
    for each row execute function public.ftr_audit();

-- Every item with its supplier and group. m3 is the volume of one item from its dimensions.
-- The price columns stay empty until the price lists exist; their migration replaces this view
-- keeping the column list.
create view vdaftar_item_all as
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
           cast(null as numeric)                                as hrg_beli,
           cast(null as numeric)                                as hrg_beli_a,
           cast(null as numeric)                                as hrg_beli_t,
           cast(null as numeric)                                as hrg_beli_d,
           cast(null as numeric)                                as hrg_jual_a,
           cast(null as numeric)                                as hrg_jual_t,
           cast(null as numeric)                                as hrg_jual_d
    from daftar_item i
    left join daftar_prinsipal p on p.id_prinsipal = i.id_prinsipal
    left join daftar_item_kelompok k on k.kd_kel = i.kd_kel
    order by i.kd_item;

create view vdaftar_item as
    select * from vdaftar_item_all;

-- Active items: every item not switched off. Posting is not required: imported and finished goods
-- are created by documents and never posted in the item master.
create view vdaftar_item_aktif as
    select * from vdaftar_item_all
    where coalesce(aktif, '1') <> '0';

-- Active materials (no finished goods), as the purchase order offers them.
create view vdaftar_item_aktif_bb as
    select * from vdaftar_item_aktif
    where coalesce(kd_kel, '') <> '40' and kd_item <> '40000000';

-- Garment sizes of the bill-of-material slots, in idx order.
create table daftar_size (
    xsize varchar(12) not null primary key,
    lsize varchar(50),
    idx   integer
);
