-- Stock correction: the outcome of a physical count at one location of the depot. The server sets
-- each counted line against the book stock and keeps the difference, which posting writes into the
-- stock ledger as a correction in or out.

create sequence seq_koreksi_stok start with 1650000001 minvalue 1650000001 maxvalue 1650999999;

create table koreksi_stok (
    no_reg_os   numeric      not null primary key,
    kd_form     varchar(10),
    tgl         timestamp(0),
    no_reff     varchar(20),
    kd_lokasi   varchar(12),
    nama_lokasi varchar(50),
    kd_depo     varchar(2),
    nama_depo   varchar(50),
    kd_div      varchar(3),
    keterangan  varchar(255),
    catatan     varchar(255),
    tgl_insert  timestamp(0),
    opr_insert  varchar(50),
    tgl_update  timestamp(0),
    opr_update  varchar(50),
    ispost      varchar(1)   not null default '0',
    isbatal     varchar(1)   not null default '0',
    mode_input  varchar(6),
    sub_total   numeric      not null default 0
);

create table koreksi_stok_d (
    no_reg_d      numeric      not null primary key,
    no_reg_os     numeric      not null references koreksi_stok on delete cascade,
    tgl           timestamp(0),
    kd_depo       varchar(2),
    kd_lokasi     varchar(12),
    kd_item       varchar(12),
    id_prinsipal  varchar(6),
    keterangan    varchar(255),
    sat_a varchar(12), sat_t varchar(12), sat_d varchar(12),
    ra numeric, rt numeric, rd numeric,
    kg_a numeric, kg_t numeric, kg_d numeric,
    hrg_a numeric, hrg_t numeric, hrg_d numeric,
    qty_a_hasil numeric, qty_t_hasil numeric, qty_d_hasil numeric,
    qty_a_info numeric, qty_t_info numeric, qty_d_info numeric,
    qty_a numeric, qty_t numeric, qty_d numeric,
    qty_x numeric, qty_y numeric,
    hrg_beli_a numeric, hrg_beli_t numeric, hrg_beli_d numeric,
    sub_total     numeric,
    ppn_rp        numeric,
    sub_total_net numeric,
    kg_tot        numeric,
    mode_calc     varchar(1),
    no_serial     varchar(50),
    garansi       varchar(255),
    tgl_exp       timestamp(0)
);
create index koreksi_stok_d_no_reg_os on koreksi_stok_d (no_reg_os);

create trigger trg_koreksi_stok_audit before insert or update on koreksi_stok
    for each row execute function public.ftr_audit();

-- A counted line: the book stock B is the ledger at the line's depot and location (and serial, when
-- the line has one) up to the end of the line's day, without this correction's own rows; the
-- correction K = counted - B, in the base unit and split into signed levels; valued at the item's
-- purchase price per smallest unit. A typed VAT amount is kept and added.
create function ftr_koreksi_stok_d_hitung() returns trigger
    language plpgsql
as $$
declare
    i      record;
    vbuku  numeric;
    vfisik numeric;
begin
    if coalesce(new.mode_calc, '1') <> '1' then
        return new;
    end if;
    select s.ra, s.rt, s.rd, s.hrg_beli_a, s.hrg_beli_t, s.hrg_beli_d into i
    from vstok_item s where s.kd_item = new.kd_item;
    if found then
        new.ra := coalesce(i.ra, new.ra);
        new.rt := coalesce(i.rt, new.rt);
        new.rd := coalesce(i.rd, new.rd);
        new.hrg_beli_a := i.hrg_beli_a;
        new.hrg_beli_t := i.hrg_beli_t;
        new.hrg_beli_d := i.hrg_beli_d;
    end if;
    select coalesce(sum(k.qty_x), 0) into vbuku
    from kartu_stok_sales k
    where k.kd_item = new.kd_item
      and k.kd_depo is not distinct from new.kd_depo
      and k.kd_lokasi is not distinct from new.kd_lokasi
      and (new.no_serial is null or k.no_serial = new.no_serial)
      and k.tgl < date_trunc('day', coalesce(new.tgl, localtimestamp(0))) + interval '1 day'
      and not (k.sumber = 'koreksi_stok' and k.no_reg_bukti = new.no_reg_os);
    new.qty_a_info := fx2a(vbuku, new.ra, new.rt, new.rd, 'A');
    new.qty_t_info := fx2a(vbuku, new.ra, new.rt, new.rd, 'T');
    new.qty_d_info := fx2a(vbuku, new.ra, new.rt, new.rd, 'D');
    vfisik := coalesce(new.qty_a_hasil, 0) * coalesce(new.ra, 0)
            + coalesce(new.qty_t_hasil, 0) * coalesce(new.rt, 0)
            + coalesce(new.qty_d_hasil, 0) * coalesce(nullif(new.rd, 0), 1);
    new.qty_x := vfisik - vbuku;
    new.qty_a := fx2a(new.qty_x, new.ra, new.rt, new.rd, 'A');
    new.qty_t := fx2a(new.qty_x, new.ra, new.rt, new.rd, 'T');
    new.qty_d := fx2a(new.qty_x, new.ra, new.rt, new.rd, 'D');
    new.qty_y := case when new.ra > 0 then round(new.qty_x / new.ra, 4) else new.qty_x end;
    new.sub_total := round(new.qty_x * coalesce(new.hrg_beli_d, 0), 2);
    new.kg_tot := new.qty_a * coalesce(new.kg_a, 0) + new.qty_t * coalesce(new.kg_t, 0)
                + new.qty_d * coalesce(new.kg_d, 0);
    new.ppn_rp := coalesce(new.ppn_rp, 0);
    new.sub_total_net := new.sub_total + new.ppn_rp;
    return new;
end;
$$;

create trigger trg_koreksi_stok_d_hitung before insert or update on koreksi_stok_d
    for each row execute function ftr_koreksi_stok_d_hitung();
create trigger trg_koreksi_stok_d_total after insert or update or delete on koreksi_stok_d
    for each row execute function ftr_stok_header_total('koreksi_stok');
create trigger trg_koreksi_stok_posting before update on koreksi_stok
    for each row execute function ftr_stok_header_posting();

call attach_document_triggers('koreksi_stok', 'koreksi_stok_d', 'no_reg_os', 'seq_koreksi_stok', null, true,
    '{keterangan,catatan}');

create trigger trg_koreksi_stok_ledger after update on koreksi_stok
    for each row
    when (old.ispost is distinct from new.ispost or old.isbatal is distinct from new.isbatal)
    execute function ftr_ledger_effect();

-- One signed row per corrected line, at the line's own date, depot and location, in one statement.
create function ledger_post_koreksi_stok(pkey numeric) returns void
    language plpgsql
as $$
begin
    insert into kartu_stok_sales (
        sumber, no_reg_bukti, kd_form, no_reg_d, tgl, kd_depo, kd_lokasi, kd_item, no_serial, tgl_exp,
        sat_a, sat_t, sat_d, ra, rt, rd, qty_a, qty_t, qty_d, qty_x, qty_y, hrg, kg_tot, kategori,
        jns_transaksi, keterangan)
    select 'koreksi_stok', h.no_reg_os, h.kd_form, d.no_reg_d, coalesce(d.tgl, h.tgl),
           coalesce(d.kd_depo, h.kd_depo), coalesce(d.kd_lokasi, h.kd_lokasi), d.kd_item, d.no_serial,
           d.tgl_exp, d.sat_a, d.sat_t, d.sat_d, d.ra, d.rt, d.rd, coalesce(d.qty_a, 0), coalesce(d.qty_t, 0),
           coalesce(d.qty_d, 0), d.qty_x, coalesce(d.qty_y, 0), d.hrg_beli_d, d.kg_tot, 'KOREKSI',
           fjenis_mutasi('koreksi_stok', d.qty_x),
           left(concat_ws(' ', 'KOREKSI', h.no_reg_os::text, h.nama_lokasi, h.keterangan), 255)
    from koreksi_stok h
    join koreksi_stok_d d on d.no_reg_os = h.no_reg_os
    where h.no_reg_os = pkey and d.kd_item is not null and coalesce(d.qty_x, 0) <> 0;
end;
$$;

insert into unpost_form (kd_form, nama_tabel, kolom_kunci, nama_menu)
values ('KoreksiStokFrm', 'koreksi_stok', 'no_reg_os', 'KoreksiStok1');

create view vkoreksi_stok as
    select no_reg_os, kd_form, tgl, no_reff, kd_lokasi, kd_depo, nama_depo, kd_div, keterangan, catatan,
           tgl_insert, opr_insert, tgl_update, opr_update, sub_total, ispost, isbatal, nama_lokasi
    from koreksi_stok;

-- A line shows the location it was counted at, which may differ from its header's later one.
create view vkoreksi_stok_d as
    select h.no_reg_os, h.tgl, h.ispost, h.isbatal, coalesce(l.nama_lokasi, h.nama_lokasi)::varchar(50) as nama_lokasi,
           d.kd_item, d.keterangan, d.kg_a, d.kg_t, d.kg_d, d.sat_a, d.sat_t, d.sat_d, d.ra, d.rt, d.rd,
           d.hrg_beli_a, d.hrg_beli_t, d.hrg_beli_d, d.hrg_a, d.hrg_t, d.hrg_d, d.qty_a, d.qty_t, d.qty_d,
           d.qty_x, d.qty_y, d.kg_tot, d.sub_total, h.nama_depo, coalesce(d.kd_lokasi, h.kd_lokasi) as kd_lokasi
    from koreksi_stok h
    join koreksi_stok_d d on d.no_reg_os = h.no_reg_os
    left join daftar_lokasi l on l.kd_lokasi = d.kd_lokasi;

-- The recaps count posted corrections only: an open count may still change.
create view vkoreksi_stok_per_lokasi as
    select nama_lokasi, tgl, kd_item, keterangan, sat_a, sat_t, sat_d, ra, rt, rd, hrg_a, hrg_t, hrg_d,
           qty_a, qty_t, qty_d, qty_x, qty_y, kg_tot, sub_total
    from vkoreksi_stok_d
    where ispost = '1' and isbatal is distinct from '1';
create view vkoreksi_stok_per_item as
    select tgl, kd_item, keterangan, sat_a, sat_t, sat_d, ra, rt, rd, hrg_a, hrg_t, hrg_d, qty_a, qty_t, qty_d,
           qty_x, qty_y, kg_tot, sub_total
    from vkoreksi_stok_per_lokasi;

insert into daftar_transaksi (nama_form, kd_form, judul_laporan, jenis)
select 'KoreksiStokFrm/ REKAP PER LOKASI ASAL', nextval('seq_daftar_transaksi')::text, 'REKAP PER LOKASI ASAL',
       'LAPORAN'
where not exists (select 1 from daftar_transaksi where nama_form = 'KoreksiStokFrm/ REKAP PER LOKASI ASAL');

select fhak_tabel('koreksi_stok', 'header');
select fhak_tabel('koreksi_stok_d', 'lines');
select fhak_terapkan();
