-- Company record, depots, divisions, stock locations and currencies.

-- Exactly one row; id only keys it for editing.
create table perusahaan (
    id                   smallint     not null default 1 primary key check (id = 1),
    nama_perusahaan      varchar(50),
    nama_divisi          varchar(50),
    id_perusahaan        varchar(5),
    website              varchar(50),
    alamat1              varchar(50),
    alamat2              varchar(50),
    alamat3              varchar(50),
    npwp                 varchar(50),
    banner1              varchar(255),
    banner2              varchar(255),
    tgl_banner2_awal     timestamp(0),
    tgl_banner2_akhir    timestamp(0),
    tgl_aplikasi         timestamp(0),
    alamat_npwp          varchar(50),
    kota_npwp            varchar(50),
    nama_perusahaan_npwp varchar(50),
    dir                  varchar(50),
    jab                  varchar(50),
    tgl_banner1_awal     timestamp(0),
    tgl_banner1_akhir    timestamp(0),
    banner1_default      varchar(255),
    banner2_default      varchar(255),
    kd_depo              varchar(2),
    top_rpp_sales        numeric,
    kd_div               varchar(3)
);

create table daftar_depo (
    kd_depo    varchar(2)   not null primary key,
    nama_depo  varchar(50),
    alamat     varchar(255),
    kota       varchar(50),
    propinsi   varchar(50),
    kodepos    varchar(6),
    telepon    varchar(50),
    fax        varchar(50),
    email      varchar(50),
    cp         varchar(50),
    hp         varchar(50),
    tgl_insert timestamp(0),
    opr_insert varchar(50),
    tgl_update timestamp(0),
    opr_update varchar(50)
);
create trigger trg_daftar_depo_audit before insert or update on daftar_depo
    for each row execute function public.ftr_audit();

create table daftar_divisi (
    kd_div varchar(3)  not null primary key,
    divisi varchar(50)
);

-- Codes in byte order, as the prefix lookups expect ("6" finds "61" before "611").
create table daftar_lokasi (
    kd_lokasi   varchar(12) collate "C" not null primary key,
    nama_lokasi varchar(50),
    kd_ext      varchar(12)
);

create view vdaftar_lokasi as
    select kd_lokasi, nama_lokasi
    from daftar_lokasi
    order by kd_lokasi;

create table mu (
    mu           varchar(3) not null primary key,
    default_kurs numeric
);
