-- Removals between the company's depots: in (received from another depot) and out (sent to one),
-- each with its own tables of the same shape, line calculation, header value, stock effect and lists.

create sequence seq_rmvl_in start with 1630000001 minvalue 1630000001 maxvalue 1630999999;
create sequence seq_rmvl_out start with 1640000001 minvalue 1640000001 maxvalue 1640999999;

create table rmvl_in (
    no_reg_os      numeric      not null primary key,
    kd_form        varchar(10),
    tgl            timestamp(0),
    no_reff        varchar(20),
    kd_lokasi      varchar(12),
    nama_lokasi    varchar(50),
    kd_depo        varchar(2),
    nama_depo      varchar(50),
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
    sub_total      numeric      not null default 0,
    kd_depo2       varchar(2)   not null,
    nama_depo2     varchar(50)  not null,
    id_ekspedisi   varchar(6),
    alamat2        varchar(255),
    kota2          varchar(50),
    telepon2       varchar(50),
    nama_ekspedisi varchar(50)
);

create table rmvl_in_d (
    no_reg_d     numeric      not null primary key,
    no_reg_os    numeric      not null references rmvl_in on delete cascade,
    id_prinsipal varchar(6),
    kd_item      varchar(12),
    keterangan   varchar(255),
    kg_a numeric, kg_t numeric, kg_d numeric,
    sat_a varchar(12), sat_t varchar(12), sat_d varchar(12),
    ra numeric, rt numeric, rd numeric,
    hrg_a numeric, hrg_t numeric, hrg_d numeric,
    qty_a numeric, qty_t numeric, qty_d numeric,
    qty_x numeric, qty_y numeric,
    sub_total    numeric,
    kg_tot       numeric,
    tgl          timestamp(0),
    kd_depo      varchar(2),
    kd_lokasi    varchar(12),
    mode_calc    varchar(1),
    kd_depo2     varchar(2),
    hrg_beli_a numeric, hrg_beli_t numeric, hrg_beli_d numeric,
    m3           numeric,
    m3_tot       numeric,
    no_serial    varchar(50),
    tgl_exp      timestamp(0)
);
create index rmvl_in_d_no_reg_os on rmvl_in_d (no_reg_os);

create table rmvl_out (like rmvl_in including defaults including constraints);
alter table rmvl_out add primary key (no_reg_os);
create table rmvl_out_d (like rmvl_in_d including defaults including constraints);
alter table rmvl_out_d add primary key (no_reg_d),
    add foreign key (no_reg_os) references rmvl_out on delete cascade;
create index rmvl_out_d_no_reg_os on rmvl_out_d (no_reg_os);

create trigger trg_rmvl_in_audit before insert or update on rmvl_in
    for each row execute function public.ftr_audit();
create trigger trg_rmvl_out_audit before insert or update on rmvl_out
    for each row execute function public.ftr_audit();
create trigger trg_rmvl_in_d_hitung before insert or update on rmvl_in_d
    for each row execute function ftr_stok_baris_hitung('m3');
create trigger trg_rmvl_out_d_hitung before insert or update on rmvl_out_d
    for each row execute function ftr_stok_baris_hitung('m3');
create trigger trg_rmvl_in_d_total after insert or update or delete on rmvl_in_d
    for each row execute function ftr_stok_header_total('rmvl_in');
create trigger trg_rmvl_out_d_total after insert or update or delete on rmvl_out_d
    for each row execute function ftr_stok_header_total('rmvl_out');
create trigger trg_rmvl_in_posting before update on rmvl_in
    for each row execute function ftr_stok_header_posting();
create trigger trg_rmvl_out_posting before update on rmvl_out
    for each row execute function ftr_stok_header_posting();

call attach_document_triggers('rmvl_in', 'rmvl_in_d', 'no_reg_os', 'seq_rmvl_in', null, true,
    '{keterangan,catatan}');
call attach_document_triggers('rmvl_out', 'rmvl_out_d', 'no_reg_os', 'seq_rmvl_out', null, true,
    '{keterangan,catatan}');

create trigger trg_rmvl_in_ledger after update on rmvl_in
    for each row
    when (old.ispost is distinct from new.ispost or old.isbatal is distinct from new.isbatal)
    execute function ftr_ledger_effect();
create trigger trg_rmvl_out_ledger after update on rmvl_out
    for each row
    when (old.ispost is distinct from new.ispost or old.isbatal is distinct from new.isbatal)
    execute function ftr_ledger_effect();

-- Goods received enter the header's location of this depot (sign 1); goods sent leave it (-1). The
-- table name comes only from the two writers below.
create function ledger_post_removal(ptable text, psign integer, pkey numeric) returns void
    language plpgsql
as $$
begin
    execute format(
        'insert into kartu_stok_sales (
             sumber, no_reg_bukti, kd_form, no_reg_d, tgl, kd_depo, kd_lokasi, kd_item, no_serial, tgl_exp,
             sat_a, sat_t, sat_d, ra, rt, rd, qty_a, qty_t, qty_d, qty_x, qty_y, hrg, kategori, jns_transaksi,
             keterangan)
         select %1$L, h.no_reg_os, h.kd_form, d.no_reg_d, h.tgl, h.kd_depo, h.kd_lokasi, d.kd_item,
                d.no_serial, d.tgl_exp, d.sat_a, d.sat_t, d.sat_d, d.ra, d.rt, d.rd,
                $2 * coalesce(d.qty_a, 0), $2 * coalesce(d.qty_t, 0), $2 * coalesce(d.qty_d, 0),
                $2 * coalesce(d.qty_x, 0), $2 * coalesce(d.qty_y, 0), d.hrg_d, upper(%1$L), upper(%1$L),
                left(concat_ws('' '', upper(%1$L), h.no_reg_os::text, h.nama_depo2), 255)
         from %1$I h
         join %2$I d on d.no_reg_os = h.no_reg_os
         where h.no_reg_os = $1 and d.kd_item is not null and coalesce(d.qty_x, 0) <> 0',
        ptable, ptable || '_d')
        using pkey, psign;
end;
$$;

create function ledger_post_rmvl_in(pkey numeric) returns void
    language sql
as $$ select ledger_post_removal('rmvl_in', 1, pkey) $$;

create function ledger_post_rmvl_out(pkey numeric) returns void
    language sql
as $$ select ledger_post_removal('rmvl_out', -1, pkey) $$;

insert into unpost_form (kd_form, nama_tabel, kolom_kunci, nama_menu) values
    ('RMVL_INFrm', 'rmvl_in', 'no_reg_os', 'TRemoval1'),
    ('RMVL_OUTFrm', 'rmvl_out', 'no_reg_os', 'SJRemoval1');

-- Lists and recaps; NAMA_DEPO of the partner-depot recap is the other depot's name.
create view vrmvl_in as
    select no_reg_os, kd_form, tgl, no_reff, kd_lokasi, kd_depo, nama_depo, kd_div, keterangan, catatan,
           tgl_insert, opr_insert, tgl_update, opr_update, sub_total, ispost, isbatal, nama_lokasi, kd_depo2,
           nama_depo2, id_ekspedisi, nama_ekspedisi
    from rmvl_in;
create view vrmvl_out as
    select no_reg_os, kd_form, tgl, no_reff, kd_lokasi, kd_depo, nama_depo, kd_div, keterangan, catatan,
           tgl_insert, opr_insert, tgl_update, opr_update, sub_total, ispost, isbatal, nama_lokasi, kd_depo2,
           nama_depo2, id_ekspedisi, nama_ekspedisi
    from rmvl_out;

create view vrmvl_in_d as
    select h.no_reg_os, h.tgl, h.ispost, h.isbatal, h.nama_lokasi, h.kd_lokasi, h.nama_depo, h.nama_depo2,
           h.id_ekspedisi, h.nama_ekspedisi, d.kd_item, d.keterangan, d.kg_a, d.kg_t, d.kg_d, d.sat_a, d.sat_t,
           d.sat_d, d.ra, d.rt, d.rd, d.hrg_beli_a, d.hrg_beli_t, d.hrg_beli_d, d.hrg_a, d.hrg_t, d.hrg_d,
           d.qty_a, d.qty_t, d.qty_d, d.qty_x, d.qty_y, d.kg_tot, d.sub_total
    from rmvl_in h join rmvl_in_d d on d.no_reg_os = h.no_reg_os;
create view vrmvl_out_d as
    select h.no_reg_os, h.tgl, h.ispost, h.isbatal, h.nama_lokasi, h.kd_lokasi, h.nama_depo, h.nama_depo2,
           h.id_ekspedisi, h.nama_ekspedisi, d.kd_item, d.keterangan, d.kg_a, d.kg_t, d.kg_d, d.sat_a, d.sat_t,
           d.sat_d, d.ra, d.rt, d.rd, d.hrg_beli_a, d.hrg_beli_t, d.hrg_beli_d, d.hrg_a, d.hrg_t, d.hrg_d,
           d.qty_a, d.qty_t, d.qty_d, d.qty_x, d.qty_y, d.kg_tot, d.sub_total
    from rmvl_out h join rmvl_out_d d on d.no_reg_os = h.no_reg_os;

create view vrmvl_in_per_item as
    select tgl, kd_item, keterangan, sat_a, sat_t, sat_d, ra, rt, rd, hrg_a, hrg_t, hrg_d, qty_a, qty_t, qty_d,
           qty_x, qty_y, kg_tot, sub_total, nama_depo, nama_depo2, nama_lokasi
    from vrmvl_in_d where isbatal is distinct from '1';
create view vrmvl_out_per_item as
    select tgl, kd_item, keterangan, sat_a, sat_t, sat_d, ra, rt, rd, hrg_a, hrg_t, hrg_d, qty_a, qty_t, qty_d,
           qty_x, qty_y, kg_tot, sub_total, nama_depo, nama_depo2, nama_lokasi
    from vrmvl_out_d where isbatal is distinct from '1';

-- The per-item rows carry both depots' names and the location: the depot and location recaps read
-- them as they are, the partner-depot recaps under the name NAMA_DEPO.
create view vrmvl_in_per_depo as select * from vrmvl_in_per_item;
create view vrmvl_in_per_lokasi as select * from vrmvl_in_per_item;
create view vrmvl_out_per_depo as select * from vrmvl_out_per_item;
create view vrmvl_out_per_lokasi as select * from vrmvl_out_per_item;
create view vrmvl_in_per_depo_asal as
    select nama_depo2 as nama_depo, tgl, kd_item, keterangan, sat_a, sat_t, sat_d, ra, rt, rd, hrg_a, hrg_t,
           hrg_d, qty_a, qty_t, qty_d, qty_x, qty_y, kg_tot, sub_total, nama_lokasi
    from vrmvl_in_per_item;
create view vrmvl_out_per_depo_tujuan as
    select nama_depo2 as nama_depo, tgl, kd_item, keterangan, sat_a, sat_t, sat_d, ra, rt, rd, hrg_a, hrg_t,
           hrg_d, qty_a, qty_t, qty_d, qty_x, qty_y, kg_tot, sub_total, nama_lokasi
    from vrmvl_out_per_item;

-- The removal pages that print and had no registry row yet, codes drawn as registration does.
insert into daftar_transaksi (nama_form, kd_form, judul_laporan, jenis)
select v.nama_form, nextval('seq_daftar_transaksi')::text, v.judul, 'LAPORAN'
from (values
    (1, 'RMVL_INFrm/ REKAP PER DEPO ASAL', 'REKAP PER DEPO ASAL'),
    (2, 'RMVL_OUTFrm/ REKAP PER ITEM BARANG', 'REKAP PER ITEM BARANG'),
    (3, 'RMVL_OUTFrm/ REKAP PER DEPO', 'REKAP PER DEPO'),
    (4, 'RMVL_OUTFrm/ REKAP PER DEPO TUJUAN', 'REKAP PER DEPO TUJUAN'),
    (5, 'RMVL_OUTFrm/ REKAP PER LOKASI', 'REKAP PER LOKASI')
) as v(n, nama_form, judul)
where not exists (select 1 from daftar_transaksi t where t.nama_form = v.nama_form)
order by v.n;

select fhak_tabel('rmvl_in', 'header');
select fhak_tabel('rmvl_out', 'header');
select fhak_tabel('rmvl_in_d', 'lines');
select fhak_tabel('rmvl_out_d', 'lines');
select fhak_terapkan();
