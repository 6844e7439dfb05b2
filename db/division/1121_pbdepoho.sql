-- Stock request of a depot to head office: the depot asked, the forwarder and the receiving
-- location, lines of requested quantities valued at the item's master price. Posting marks the
-- request final; it moves no stock.

create sequence seq_pbdepoho start with 1660000001 minvalue 1660000001 maxvalue 1660999999;

create table pbdepoho (
    no_reg_os      numeric      not null primary key,
    kd_form        varchar(10),
    tgl            timestamp(0),
    no_reff        varchar(20),
    kd_depo        varchar(2),
    nama_depo      varchar(50),
    kd_depo2       varchar(2),
    nama_depo2     varchar(50),
    alamat2        varchar(255),
    kota2          varchar(50),
    telepon2       varchar(50),
    kd_lokasi      varchar(12),
    nama_lokasi    varchar(50),
    id_ekspedisi   varchar(6),
    nama_ekspedisi varchar(50),
    kd_div         varchar(3),
    keterangan     varchar(255),
    catatan        varchar(255),
    tgl_insert     timestamp(0),
    opr_insert     varchar(50),
    tgl_update     timestamp(0),
    opr_update     varchar(50),
    ispost         varchar(1)   not null default '0',
    isbatal        varchar(1)   not null default '0',
    mode_input     varchar(6),
    sub_total      numeric      not null default 0
);

-- The stock line's shared columns, serial and expiry included, though a request never fills them.
create table pbdepoho_d (
    no_reg_d     numeric      not null primary key,
    no_reg_os    numeric      not null references pbdepoho on delete cascade,
    tgl          timestamp(0),
    kd_depo      varchar(2),
    kd_depo2     varchar(2),
    kd_lokasi    varchar(12),
    kd_item      varchar(12),
    id_prinsipal varchar(6),
    keterangan   varchar(255),
    sat_a varchar(12), sat_t varchar(12), sat_d varchar(12),
    ra numeric, rt numeric, rd numeric,
    kg_a numeric, kg_t numeric, kg_d numeric,
    hrg_a numeric, hrg_t numeric, hrg_d numeric,
    qty_a numeric, qty_t numeric, qty_d numeric,
    qty_x numeric, qty_y numeric,
    hrg_beli_a numeric, hrg_beli_t numeric, hrg_beli_d numeric,
    sub_total    numeric,
    kg_tot       numeric,
    mode_calc    varchar(1),
    no_serial    varchar(50),
    tgl_exp      timestamp(0)
);
create index pbdepoho_d_no_reg_os on pbdepoho_d (no_reg_os);

create trigger trg_pbdepoho_audit before insert or update on pbdepoho
    for each row execute function public.ftr_audit();
create trigger trg_pbdepoho_d_hitung before insert or update on pbdepoho_d
    for each row execute function ftr_stok_baris_hitung();
create trigger trg_pbdepoho_d_total after insert or update or delete on pbdepoho_d
    for each row execute function ftr_stok_header_total('pbdepoho');
create trigger trg_pbdepoho_posting before update on pbdepoho
    for each row execute function ftr_stok_header_posting();

call attach_document_triggers('pbdepoho', 'pbdepoho_d', 'no_reg_os', 'seq_pbdepoho', null, true,
    '{keterangan,catatan}');

insert into unpost_form (kd_form, nama_tabel, kolom_kunci, nama_menu)
values ('PBDepoHOFrm', 'pbdepoho', 'no_reg_os', 'PermintaanStokkeHO1');

create view vpbdepoho as
    select no_reg_os, kd_form, tgl, no_reff, kd_lokasi, kd_depo, nama_depo, kd_div, keterangan, catatan,
           tgl_insert, opr_insert, tgl_update, opr_update, sub_total, ispost, isbatal, nama_lokasi, kd_depo2,
           nama_depo2, id_ekspedisi, nama_ekspedisi
    from pbdepoho;

create view vpbdepoho_d as
    select h.no_reg_os, h.tgl, h.ispost, h.isbatal, h.nama_lokasi, d.kd_item, d.keterangan, d.kg_a, d.kg_t,
           d.kg_d, d.sat_a, d.sat_t, d.sat_d, d.ra, d.rt, d.rd, d.hrg_beli_a, d.hrg_beli_t, d.hrg_beli_d,
           d.hrg_a, d.hrg_t, d.hrg_d, d.qty_a, d.qty_t, d.qty_d, d.qty_x, d.qty_y, d.kg_tot, d.sub_total,
           h.nama_depo, h.kd_lokasi, h.nama_depo2, h.nama_ekspedisi, h.id_ekspedisi
    from pbdepoho h
    join pbdepoho_d d on d.no_reg_os = h.no_reg_os;

-- The recaps count posted requests only. The per-depot recap names the requesting depot, the
-- per-origin-depot recap the depot asked, where the goods come from.
create view vpbdepoho_per_item as
    select tgl, kd_item, keterangan, sat_a, sat_t, sat_d, ra, rt, rd, hrg_a, hrg_t, hrg_d, qty_a, qty_t, qty_d,
           qty_x, qty_y, kg_tot, sub_total, nama_depo, nama_depo2, nama_lokasi
    from vpbdepoho_d
    where ispost = '1' and isbatal is distinct from '1';
create view vpbdepoho_per_depo as select * from vpbdepoho_per_item;
create view vpbdepoho_per_lokasi as select * from vpbdepoho_per_item;
create view vpbdepoho_per_depo_asal as
    select nama_depo2 as nama_depo, tgl, kd_item, keterangan, sat_a, sat_t, sat_d, ra, rt, rd, hrg_a, hrg_t,
           hrg_d, qty_a, qty_t, qty_d, qty_x, qty_y, kg_tot, sub_total, nama_lokasi
    from vpbdepoho_per_item;

insert into daftar_transaksi (nama_form, kd_form, judul_laporan, jenis)
select 'PBDepoHOFrm/ REKAP PER DEPO ASAL', nextval('seq_daftar_transaksi')::text, 'REKAP PER DEPO ASAL', 'LAPORAN'
where not exists (select 1 from daftar_transaksi where nama_form = 'PBDepoHOFrm/ REKAP PER DEPO ASAL');

select fhak_tabel('pbdepoho', 'header');
select fhak_tabel('pbdepoho_d', 'lines');
select fhak_terapkan();
