-- The planning tables the production floor reads: bills of material with their style lines and
-- materials, and the location-transfer documents (the warehouse's material issue). Their own
-- migrations sort before this one; where they have run, this script only adds the columns the floor
-- reads. Plain tables: their document rules come with their own migrations.

create sequence if not exists seq_pindah_lokasi;

create table if not exists bom (no_reg_os numeric not null primary key);
alter table bom
    add column if not exists kd_form      varchar(10),
    add column if not exists tgl          timestamp(0),
    add column if not exists no_reff      varchar(20),
    add column if not exists id_buyer     varchar(6),
    add column if not exists nama_buyer   varchar(50),
    add column if not exists negara       varchar(50),
    add column if not exists kd_produksi  varchar(128),
    add column if not exists tot_qty      numeric,
    add column if not exists keterangan   varchar(255),
    add column if not exists ispost       varchar(1) not null default '0',
    add column if not exists tgl_approve  timestamp(0),
    add column if not exists opr_approve  varchar(50),
    add column if not exists tgl_insert   timestamp(0),
    add column if not exists opr_insert   varchar(50),
    add column if not exists tgl_update   timestamp(0),
    add column if not exists opr_update   varchar(50);

-- A style line: its key is the BOM number every production document names.
create table if not exists bom_d (no_reg_d numeric not null primary key, no_reg_os numeric not null);
alter table bom_d
    add column if not exists style      varchar(128),
    add column if not exists item       varchar(50),
    add column if not exists color      varchar(50),
    add column if not exists satuan     varchar(12),
    add column if not exists kelompok   varchar(50),
    add column if not exists tot_qty    numeric,
    add column if not exists keterangan varchar(255);

-- A material of a style line (no_reg_d2: the line's BOM number).
create table if not exists bom_bahan (no_reg_d numeric not null primary key, no_reg_os numeric);
alter table bom_bahan
    add column if not exists no_reg_d2  numeric,
    add column if not exists kd_item    varchar(12),
    add column if not exists nama_item  varchar(80),
    add column if not exists color      varchar(50),
    add column if not exists satuan     varchar(50),
    add column if not exists keterangan varchar(255),
    add column if not exists xsize      varchar(12),
    add column if not exists qty        numeric,
    add column if not exists tot_qty    numeric,
    add column if not exists waste_psn  numeric,
    add column if not exists qty_waste  numeric;

create table if not exists pindah_lokasi (no_reg_os numeric not null primary key);
alter table pindah_lokasi
    add column if not exists kd_form     varchar(10),
    add column if not exists tgl         timestamp(0),
    add column if not exists no_bukti    varchar(15),
    add column if not exists no_reff     varchar(20),
    add column if not exists no_bom      numeric,
    add column if not exists kd_lokasi   varchar(12),
    add column if not exists kd_lokasi2  varchar(12),
    add column if not exists keterangan  varchar(255),
    add column if not exists catatan     varchar(255),
    add column if not exists status      varchar(10),
    add column if not exists ispost      varchar(1) not null default '0',
    add column if not exists isbatal     varchar(1) not null default '0',
    add column if not exists tgl_approve timestamp(0),
    add column if not exists opr_approve varchar(50),
    add column if not exists tgl_insert  timestamp(0),
    add column if not exists opr_insert  varchar(50);

create table if not exists pindah_lokasi_d (no_reg_d numeric not null primary key, no_reg_os numeric not null);
alter table pindah_lokasi_d
    add column if not exists kd_item     varchar(12),
    add column if not exists keterangan  varchar(255),
    add column if not exists keterangan2 varchar(255),
    add column if not exists no_serial   varchar(50),
    add column if not exists sat_a       varchar(12),
    add column if not exists sat_t       varchar(12),
    add column if not exists sat_d       varchar(12),
    add column if not exists ra          numeric,
    add column if not exists rt          numeric,
    add column if not exists rd          numeric,
    add column if not exists qty_a       numeric,
    add column if not exists qty_t       numeric,
    add column if not exists qty_d       numeric,
    add column if not exists qty_x       numeric,
    add column if not exists hrg_a       numeric,
    add column if not exists hrg_t       numeric,
    add column if not exists hrg_d       numeric,
    add column if not exists sub_total   numeric;

-- The owners' views stay as they made them.
do $$
begin
    if to_regclass('vbom_d') is null then
        create view vbom_d as
        select d.no_reg_os, h.tgl, h.id_buyer, h.nama_buyer, h.negara, d.no_reg_d as no_bom, d.style, d.item,
               d.kelompok, d.color, d.satuan, d.tot_qty, d.keterangan, h.ispost, h.no_reff, h.kd_produksi,
               h.opr_insert, h.tgl_insert, h.opr_update, h.tgl_update, h.opr_approve, h.tgl_approve
        from bom_d d
        join bom h on h.no_reg_os = d.no_reg_os;
    end if;
    if to_regclass('vbom_bahan') is null then
        create view vbom_bahan as
        select b.no_reg_d, b.no_reg_os, b.no_reg_d2, b.kd_item, coalesce(b.nama_item, i.nama_item) as nama_item,
               coalesce(i.sat_d, b.satuan) as sat_d, b.color, b.xsize, b.qty, b.tot_qty
        from bom_bahan b
        left join daftar_item i on i.kd_item = b.kd_item;
    end if;
end;
$$;

-- Tables that nobody has declared yet are declared by their kind.
select fhak_tabel(v.nama, v.jenis)
from (values ('bom', 'header'), ('bom_d', 'lines'), ('bom_bahan', 'lines'),
             ('pindah_lokasi', 'header'), ('pindah_lokasi_d', 'lines')) v (nama, jenis)
where not exists (select 1 from hak_tabel h where h.nama_tabel = v.nama);
select fhak_terapkan();
