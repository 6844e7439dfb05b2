-- The WIP movement reports. Every report counts the posted lines of the stage tables by the kind of
-- their document: a rule row says which kinds bring work into the report's stage and which take it
-- out, so a new kind needs a row, not code. A refill keeps one row per item, per report and per
-- database user: nobody's refill changes what another user sees.

create view vwip_mutasi_baris as
select h.no_reg_os as no_reg_bukti, h.tgl, h.no_bukti, h.kd_form, h.kd_lokasi, h.kd_lokasi2,
       d.kd_item, d.keterangan as nama_item, d.sat_d as sat, cast(d.no_bom as varchar(50)) as no_bom,
       d.keterangan2, coalesce(d.qty_d, 0) as qty
from wip_cutting h join wip_cutting_d d on d.no_reg_os = h.no_reg_os where h.ispost = '1'
union all
select h.no_reg_os, h.tgl, h.no_bukti, h.kd_form, h.kd_lokasi, h.kd_lokasi2,
       d.kd_item, d.keterangan, d.sat_d, cast(d.no_bom as varchar(50)), d.keterangan2, coalesce(d.qty_d, 0)
from wip_sewing h join wip_sewing_d d on d.no_reg_os = h.no_reg_os where h.ispost = '1'
union all
select h.no_reg_os, h.tgl, h.no_bukti, h.kd_form, h.kd_lokasi, h.kd_lokasi2,
       d.kd_item, d.keterangan, d.sat_d, cast(d.no_bom as varchar(50)), d.keterangan2, coalesce(d.qty_d, 0)
from wip_finishing h join wip_finishing_d d on d.no_reg_os = h.no_reg_os where h.ispost = '1';

create table wip_mutasi_aturan (
    laporan       varchar(20) not null,
    kd_form       varchar(20) not null,
    arah          varchar(3)  not null check (arah in ('IN', 'OUT')),
    judul_laporan varchar(50) not null,  -- the kind of document, as the drill-down names it
    panjang_kode  integer check (panjang_kode > 0),  -- items counted under this many leading characters
    primary key (laporan, kd_form)
);

insert into wip_mutasi_aturan (laporan, kd_form, arah, judul_laporan, panjang_kode) values
    ('CUTTING1',       '197', 'IN',  'PENERIMAAN BB', null),
    ('CUTTING1',       '209', 'OUT', 'WASTE CUTTING', null),
    ('CUTTING2',       '202', 'IN',  'HASIL CUTTING', null),
    ('CUTTING2',       '207', 'IN',  'TERIMA JASA BORDIR', null),
    ('CUTTING2',       '203', 'OUT', 'LOADING HASIL CUTTING', null),
    ('CUTTING2',       '205', 'OUT', 'JASA BORDIR', null),
    ('CUTTING_SUBKON', '205', 'IN',  'JASA BORDIR', null),
    ('CUTTING_SUBKON', '207', 'OUT', 'TERIMA JASA BORDIR', null),
    ('SEWING1',        '212', 'IN',  'TERIMA HASIL CUTTING', 6),
    ('SEWING1',        '214', 'OUT', 'HASIL SEWING', 6),
    ('SEWING2',        '214', 'IN',  'HASIL SEWING', null),
    ('SEWING2',        '216', 'OUT', 'TRANSFER HASIL SEWING', null),
    ('WASHING_SUBKON', '221', 'IN',  'JASA WASHING', null),
    ('WASHING_SUBKON', '225', 'OUT', 'TERIMA JASA WASHING', null),
    ('FINISHING',      '218', 'IN',  'TERIMA HASIL SEWING', null),
    ('FINISHING',      '225', 'IN',  'TERIMA JASA WASHING', null),
    ('FINISHING',      '221', 'OUT', 'JASA WASHING', null),
    ('FINISHING',      '230', 'OUT', 'HASIL FINISHING', null),
    ('FINISHING2',     '230', 'IN',  'HASIL FINISHING', null),
    ('FINISHING2',     '232', 'OUT', 'WASTE FINISHING', null),
    ('FINISHING2',     '235', 'OUT', 'LOADING BARANG JADI', null);

create table wip_mutasi (
    laporan   varchar(20)  not null,
    opr       varchar(63)  not null default current_user,
    kd_item   varchar(20)  not null,
    nama_item varchar(128),
    sat       varchar(12),
    gudang    varchar(128),
    qty_awal  numeric      not null,
    qty_in    numeric      not null,
    qty_out   numeric      not null,
    qty_akhir numeric      not null,
    primary key (laporan, opr, kd_item)
);

-- The lines a report counts, each with its report's item code and direction.
create view vwip_mutasi_gerak as
select a.laporan, b.no_reg_bukti, b.tgl, b.no_bukti, b.no_bom,
       left(b.kd_item, coalesce(a.panjang_kode, 20))::varchar(20) as kd_item, b.nama_item, b.sat,
       case a.arah when 'IN' then b.kd_lokasi2 else b.kd_lokasi end as kd_lokasi,
       case a.arah when 'IN' then b.qty else 0 end as qty_in,
       case a.arah when 'OUT' then b.qty else 0 end as qty_out,
       b.keterangan2, a.judul_laporan
from vwip_mutasi_baris b
join wip_mutasi_aturan a on a.kd_form = b.kd_form;

-- The period runs from the start day 00:00:00 to the end day 23:59:59.
create procedure proc_wip_mutasi(plaporan text, pawal timestamp, pakhir timestamp)
    language plpgsql
as $$
declare
    vawal  timestamp := date_trunc('day', pawal);
    vakhir timestamp := date_trunc('day', pakhir) + interval '1 day' - interval '1 second';
begin
    delete from wip_mutasi where laporan = plaporan and opr = current_user;
    insert into wip_mutasi (laporan, opr, kd_item, nama_item, sat, gudang, qty_awal, qty_in, qty_out, qty_akhir)
    select plaporan, current_user, m.kd_item, coalesce(i.nama_item, m.nama_item), m.sat, l.nama_lokasi,
           m.awal, m.masuk, m.keluar, m.awal + m.masuk - m.keluar
    from (select g.kd_item, max(g.nama_item) as nama_item, max(g.sat) as sat, max(g.kd_lokasi) as kd_lokasi,
                 sum(case when g.tgl < vawal then g.qty_in - g.qty_out else 0 end) as awal,
                 sum(case when g.tgl >= vawal then g.qty_in else 0 end) as masuk,
                 sum(case when g.tgl >= vawal then g.qty_out else 0 end) as keluar
          from vwip_mutasi_gerak g
          where g.laporan = plaporan and g.tgl <= vakhir
          group by g.kd_item) m
    left join daftar_item i on i.kd_item = m.kd_item
    left join daftar_lokasi l on l.kd_lokasi = m.kd_lokasi;
end;
$$;

-- One refill, summary view and detail view per report, under the names the forms call.
do $$
declare
    r record;
begin
    for r in select * from (values
        ('CUTTING1', 'cutting1', 'cutting1'), ('CUTTING2', 'cutting2', 'cutting2'),
        ('CUTTING_SUBKON', 'cutting_subkon', 'cuttings'), ('SEWING1', 'sewing1', 'sewing1'),
        ('SEWING2', 'sewing2', 'sewing2'), ('WASHING_SUBKON', 'washing_subkon', 'washing'),
        ('FINISHING', 'finishing', 'finishing'), ('FINISHING2', 'finishing2', 'finishing2'))
        v (laporan, nama, detail) loop
        execute format('create procedure %I(pawal timestamp, pakhir timestamp) language plpgsql'
                       ' as %L', 'proc_wip_mutasi_' || r.nama,
                       format('begin call proc_wip_mutasi(%L, pawal, pakhir); end', r.laporan));
        execute format('create view %I as select kd_item, nama_item, sat, qty_awal, qty_in, qty_out, qty_akhir,'
                       ' gudang from wip_mutasi where laporan = %L and opr = current_user',
                       'vwip_mutasi_' || r.nama, r.laporan);
        execute format('create view %I as select no_reg_bukti, tgl, no_bukti, no_bom, kd_item, qty_in, qty_out,'
                       ' keterangan2, judul_laporan from vwip_mutasi_gerak where laporan = %L',
                       'vwip_detail_mutasi_' || r.detail, r.laporan);
    end loop;
end;
$$;

select fhak_tabel(v.nama, v.jenis)
from (values ('wip_mutasi_aturan', 'admin'), ('wip_mutasi', 'report')) v (nama, jenis);
select fhak_terapkan();

-- The reports print under their own registry rows. The key of a subcontract report (form name,
-- "/ " and its caption) runs past fifty characters.
alter table daftar_transaksi alter column nama_form type varchar(60);
insert into daftar_transaksi (nama_form, kd_form, judul_laporan, jenis)
select v.nama_form, nextval('seq_daftar_transaksi'), v.judul, 'LAPORAN'
from (values
    (1, 'InfoWIPCutting1Frm/ INFO MUTASI WIP CUTTING 1', 'INFO MUTASI WIP CUTTING 1'),
    (2, 'InfoWIPCutting2Frm/ INFO MUTASI WIP CUTTING 2', 'INFO MUTASI WIP CUTTING 2'),
    (3, 'InfoWIPCuttingSubkonFrm/ INFO MUTASI WIP JASA BORDIR', 'INFO MUTASI WIP JASA BORDIR'),
    (4, 'InfoWIPSewing1Frm/ INFO MUTASI WIP SEWING 1', 'INFO MUTASI WIP SEWING 1'),
    (5, 'InfoWIPSewing2Frm/ INFO MUTASI WIP SEWING 2', 'INFO MUTASI WIP SEWING 2'),
    (6, 'InfoWIPWashingSubkonFrm/ INFO MUTASI WIP JASA WASHING', 'INFO MUTASI WIP JASA WASHING'),
    (7, 'InfoWIPFinishingFrm/ INFO MUTASI WIP FINISHING', 'INFO MUTASI WIP FINISHING'),
    (8, 'InfoWIPFinishing2Frm/ INFO MUTASI WIP FINISHING 2', 'INFO MUTASI WIP FINISHING 2')) v (n, nama_form, judul)
where not exists (select 1 from daftar_transaksi t where t.nama_form = v.nama_form)
order by v.n;
