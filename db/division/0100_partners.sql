-- Business partners: principals and suppliers, sales areas, forwarders and ports.
-- Codes are typed by the users and other tables refer to them loosely (a group keeps only the first two
-- characters of its supplier code), so there are no foreign keys between the master tables.

create table daftar_prinsipal_jenis (
    jns_prinsipal varchar(50) not null primary key
);

-- Sales areas; the partner form also uses them as country codes of foreign partners.
create table daftar_outlet_area (
    kd_area    varchar(8)   not null primary key,
    area       varchar(50),
    keterangan varchar(255),
    kd_depo    varchar(2),
    top        numeric,
    jarak_min  numeric,
    jarak_max  numeric
);
create index daftar_outlet_area_kd_depo on daftar_outlet_area (kd_depo);

-- id_prinsipal is a number written as text; the entry page proposes the largest one plus one and the
-- key keeps two users from storing the same code.
create table daftar_prinsipal (
    id_prinsipal   varchar(6)   not null primary key,
    nama_prinsipal varchar(50),
    jenis          varchar(50),
    alamat         varchar(255),
    kota           varchar(50),
    propinsi       varchar(50),
    kodepos        varchar(6),
    kd_area        varchar(8),
    telepon        varchar(50),
    fax            varchar(50),
    email          varchar(50),
    cp             varchar(50),
    hp             varchar(50),
    kredit_limit   numeric,
    top            numeric,
    max_faktur     numeric,
    pkp            varchar(5),
    npwp           varchar(50),
    nama_wp        varchar(50),
    alamat_wp      varchar(255),
    tgl_close_po   timestamp(0),
    ispost         varchar(1)   not null default '0',
    tgl_insert     timestamp(0),
    opr_insert     varchar(50),
    tgl_update     timestamp(0),
    opr_update     varchar(50)
);
create index daftar_prinsipal_jenis_idx on daftar_prinsipal (jenis);
create trigger trg_daftar_prinsipal_audit before insert or update on daftar_prinsipal
    for each row execute function public.ftr_audit();

-- Partner list of the document forms, with the three printable address lines their slips print
-- (street; town and postcode; province and telephone), cut to the widths the slips declare.
create view vdaftar_prinsipal as
    select p.id_prinsipal,
           p.nama_prinsipal,
           p.jenis,
           p.alamat,
           p.kota,
           p.propinsi,
           p.kodepos,
           p.kd_area,
           p.telepon,
           p.fax,
           p.email,
           p.cp,
           p.hp,
           p.kredit_limit,
           p.top,
           p.max_faktur,
           p.pkp,
           p.npwp,
           p.nama_wp,
           p.alamat_wp,
           p.tgl_close_po,
           p.ispost,
           left(coalesce(p.alamat, ''), 255)::varchar(255)                                  as alamat_line1,
           left(concat_ws(' ', p.kota, p.kodepos), 57)::varchar(57)                         as alamat_line2,
           left(concat_ws(' ', p.propinsi,
                          case when coalesce(p.telepon, '') <> '' then 'Telp. ' || p.telepon end),
                106)::varchar(106)                                                            as alamat_line3
    from daftar_prinsipal p
    order by p.id_prinsipal;

create table daftar_ekspedisi (
    id_ekspedisi   varchar(6)   not null primary key,
    nama_ekspedisi varchar(50),
    alamat         varchar(255),
    kota           varchar(50),
    propinsi       varchar(50),
    kodepos        varchar(6),
    telepon        varchar(50),
    fax            varchar(50),
    email          varchar(50),
    cp             varchar(50),
    hp             varchar(50),
    kredit_limit   numeric,
    top            numeric,
    max_faktur     numeric,
    pkp            varchar(5),
    npwp           varchar(50),
    nama_wp        varchar(50),
    alamat_wp      varchar(255),
    tgl_insert     timestamp(0),
    opr_insert     varchar(50),
    tgl_update     timestamp(0),
    opr_update     varchar(50)
);
create trigger trg_daftar_ekspedisi_audit before insert or update on daftar_ekspedisi
    for each row execute function public.ftr_audit();

-- Forwarder choice of the purchasing and stock documents, by code.
create view vdaftar_ekspedisi as
    select id_ekspedisi, nama_ekspedisi, alamat, kota, propinsi, kodepos, telepon, fax, email, cp, hp,
           kredit_limit, top, max_faktur, pkp
    from daftar_ekspedisi
    order by id_ekspedisi;

create table daftar_pelabuhan (
    kd_pel         varchar(10) not null primary key,
    nama_pelabuhan varchar(50) not null
);
