-- The customs standard reports: one view per report over the stock ledger (so every quantity is
-- what the ledger holds for a posted line, in the base unit), and the balance reports' table with
-- the procedures that refill it for a period.

-- Goods that went from one place to another: the ledger row at `kd_lokasi` with the place the line
-- came from and the place it went to. A transfer's two rows both name the destination; the source
-- is its header's location.
create view vlap_pabean_gerak as
    select k.no_reg_kss, k.sumber, k.no_reg_bukti, k.no_reg_d, k.tgl, k.kd_item, k.kd_lokasi, k.qty_x,
           coalesce(h.kd_lokasi, case when k.qty_x < 0 then k.kd_lokasi end) as dari,
           coalesce(h.kd_lokasi2, k.kd_lokasi2) as ke,
           h.no_reff, d.sub_total
    from kartu_stok_sales k
    left join pindah_lokasi h on k.sumber = 'pindah_lokasi' and h.no_reg_os = k.no_reg_bukti
    left join pindah_lokasi_d d on k.sumber = 'pindah_lokasi' and d.no_reg_d = k.no_reg_d;

-- Raw materials received into the raw-material store, with the import declaration of an imported
-- item ("I") or none for a local one ("L").
create view vlap_pabean_a as
    select row_number() over (order by k.tgl, k.no_reg_bukti, k.no_reg_kss)::numeric as nomor,
           (case when i.no_pib is not null or i.isimpor = '1' then 'I' else 'L' end)::varchar(1) as jenis_dokumen,
           p.no_pengajuan::varchar(50) as dok_pabean_no, p.tgl_pengajuan as dok_pabean_tgl,
           s.seri::varchar(12) as dok_pabean_seri,
           k.no_reg_bukti as no_nota, k.tgl, k.kd_item::varchar(12) as kd_item,
           i.nama_item::varchar(255) as keterangan, i.sat_d::varchar(12) as sat_d, k.qty_x as qty_d,
           h.mu::varchar(3) as mu, d.sub_total as nilai, l.nama_lokasi::varchar(128) as gudang,
           '-'::varchar(1) as penerima_subkontrak, p.pengirim_negara::varchar(50) as negara_asal
    from kartu_stok_sales k
    join pembelian h on h.no_reg_os = k.no_reg_bukti
    left join pembelian_d d on d.no_reg_d = k.no_reg_d
    left join daftar_item i on i.kd_item = k.kd_item
    left join pib p on p.no_reg_os = i.no_pib
    -- The item's serial in its declaration: its place among the declaration's items.
    left join (select kd_item, row_number() over (partition by no_pib order by kd_item) as seri
               from daftar_item where no_pib is not null) s on s.kd_item = k.kd_item and i.no_pib is not null
    left join daftar_lokasi l on l.kd_lokasi = k.kd_lokasi
    where k.sumber = 'pembelian' and k.kd_lokasi = '5' and k.qty_x > 0;

-- Lines that left a place for a production stage ("6..") or the subcontractor ("8").
create function flap_pabean_keluar(pdari text, pke_produksi boolean)
    returns table (nomor numeric, no_reg_os numeric, tgl timestamp(0), kd_item varchar(12), keterangan varchar(514),
                   sat_d varchar(12), qty_d numeric, qty_subkontrak numeric, penerima_suk_kontrak varchar(1))
    language sql stable
as $$
    select row_number() over (order by g.tgl, g.no_reg_bukti, g.no_reg_kss)::numeric, g.no_reg_bukti, g.tgl,
           g.kd_item::varchar(12), i.nama_item::varchar(514), i.sat_d::varchar(12),
           case when g.ke like '6%' then -g.qty_x else 0 end,
           case when g.ke = '8' then -g.qty_x else 0 end,
           '-'::varchar(1)
    from vlap_pabean_gerak g
    left join daftar_item i on i.kd_item = g.kd_item
    where g.kd_lokasi = pdari and g.qty_x < 0 and (g.ke = '8' or (pke_produksi and g.ke like '6%'))
$$;

create view vlap_pabean_b as select * from flap_pabean_keluar('5', true);
create view vlap_pabean_c as select * from flap_pabean_keluar('61', false);

-- Production output: finished goods from the WIP into the finished-goods store, and finished goods
-- back from the subcontractor into the WIP.
create view vlap_pabean_d as
    select row_number() over (order by g.tgl, g.no_reg_bukti, g.no_reg_kss)::numeric as nomor,
           g.no_reg_bukti as no_reg_os, g.tgl, g.kd_item::varchar(12) as kd_item,
           i.nama_item::varchar(514) as keterangan, i.sat_d::varchar(12) as sat_d,
           case when g.kd_lokasi = '1' then g.qty_x else 0 end as qty_d,
           case when g.kd_lokasi = '61' then g.qty_x else 0 end as qty_subkontrak,
           l.nama_lokasi::varchar(50) as gudang
    from vlap_pabean_gerak g
    left join daftar_item i on i.kd_item = g.kd_item
    left join daftar_lokasi l on l.kd_lokasi = g.kd_lokasi
    where g.qty_x > 0 and ((g.kd_lokasi = '1' and g.dari = '61')
                           or (g.kd_lokasi = '61' and g.dari = '8' and i.kd_kel = '40'));

-- Sales lines out of the finished-goods store; the export declaration is not kept here.
create view vlap_pabean_e as
    select row_number() over (order by k.tgl, k.no_reg_bukti, k.no_reg_kss)::numeric as nomor,
           '-'::varchar(1) as peb_nomor, '-'::varchar(1) as peb_tanggal,
           k.no_reg_bukti as no_reg_os, k.tgl, h.nama_outlet::varchar(50) as nama_outlet,
           h.kd_area::varchar(8) as kd_area, k.kd_item::varchar(12) as kd_item,
           i.nama_item::varchar(255) as keterangan, i.sat_d::varchar(12) as sat_d,
           -k.qty_x as qty_d_order_org, coalesce(d.mu, h.mu)::varchar(3) as mu, d.dpp
    from kartu_stok_sales k
    join order_sales h on h.no_reg_os = k.no_reg_bukti
    left join order_sales_d d on d.no_reg_d = k.no_reg_d and d.no_reg_os = k.no_reg_bukti
    left join daftar_item i on i.kd_item = k.kd_item
    where k.sumber = 'order_sales' and k.kd_lokasi = '1' and k.qty_x < 0;

-- Waste settled out of the waste store, sold ("71") or destroyed ("72"), under its BC 2.4 number.
create view vlap_pabean_h as
    select g.no_reg_bukti as no_reg_os, g.no_reff::varchar(20) as no_reff, g.tgl, g.kd_item::varchar(12) as kd_item,
           i.nama_item::varchar(255) as keterangan, i.sat_d::varchar(12) as sat_d, -g.qty_x as qty_d, g.sub_total
    from vlap_pabean_gerak g
    left join daftar_item i on i.kd_item = g.kd_item
    where g.kd_lokasi = '7' and g.qty_x < 0 and g.ke in ('71', '72');

-- The balance reports' rows, kept per database user: a refill replaces only the caller's rows.
create table lap_pabean_mutasi (
    laporan   varchar(2)   not null,
    opr       varchar(63)  not null default current_user,
    kd_item   varchar(12)  not null,
    nama_item varchar(80),
    sat       varchar(12),
    qty_awal  numeric      not null,
    qty_in    numeric      not null,
    qty_out   numeric      not null,
    qty_akhir numeric      not null,
    gudang    varchar(128),
    primary key (opr, laporan, kd_item)
);
select fhak_tabel('lap_pabean_mutasi', 'report');

-- A user writes only his own rows of a per-user table; the division owner (migrations, restores)
-- any. The refusal's text is the trigger's argument. The stock period keeps its guard this way too.
create function ftr_baris_user() returns trigger
    language plpgsql
as $$
begin
    -- The caller's own rows, the common case, are told first: a refill writes thousands.
    if ((tg_op <> 'INSERT' and old.opr <> current_user) or (tg_op <> 'DELETE' and new.opr <> current_user))
       and current_user::text <> tg_table_schema
       and not (select rolsuper from pg_roles where rolname = current_user) then
        raise exception using errcode = 'insufficient_privilege', message = tg_argv[0];
    end if;
    return case when tg_op = 'DELETE' then old else new end;
end;
$$;
create trigger trg_lap_pabean_mutasi_user before insert or update or delete on lap_pabean_mutasi
    for each row execute function ftr_baris_user('Maaf, data laporan user lain tidak bisa diubah !');
drop trigger trg_tgl_periode_stok_user on tgl_periode_stok_user;
drop function ftr_tgl_periode_stok_user();
create trigger trg_tgl_periode_stok_user before insert or update or delete on tgl_periode_stok_user
    for each row execute function ftr_baris_user('Maaf, periode stok user lain tidak bisa diubah !');

-- One item's balance at a location over [start day 00:00, end day + 1 day): the opening balance is
-- what lies before the start, goods in and out are the signed movements within. Items of the report
-- (raw materials "10".."18", or the finished goods of group "40") with a movement before the end.
create procedure proc_pabean_mutasi(plaporan text, pawal timestamp, pakhir timestamp)
    language plpgsql
as $$
declare
    vawal   timestamp := date_trunc('day', pawal);
    vakhir  timestamp := date_trunc('day', pakhir) + interval '1 day';
    vlokasi text := case plaporan when 'BB' then '5' when 'BK' then '1' end;
begin
    if vlokasi is null then
        raise exception 'Laporan mutasi "%" tidak dikenal !', plaporan;
    end if;
    if pawal is null or pakhir is null or vawal > date_trunc('day', pakhir) then
        raise exception 'Maaf, periode tidak sah: tanggal awal harus diisi dan tidak melewati tanggal akhir !';
    end if;
    delete from lap_pabean_mutasi where opr = current_user and laporan = plaporan;
    insert into lap_pabean_mutasi (laporan, opr, kd_item, nama_item, sat, qty_awal, qty_in, qty_out, qty_akhir, gudang)
    select plaporan, current_user, m.kd_item, i.nama_item, i.sat_d, m.awal, m.masuk, m.keluar,
           m.awal + m.masuk - m.keluar, l.nama_lokasi
    from (select k.kd_item,
                 coalesce(sum(k.qty_x) filter (where k.tgl < vawal), 0) as awal,
                 coalesce(sum(k.qty_x) filter (where k.tgl >= vawal and k.qty_x > 0), 0) as masuk,
                 coalesce(-sum(k.qty_x) filter (where k.tgl >= vawal and k.qty_x < 0), 0) as keluar
          from kartu_stok_sales k
          where k.kd_lokasi = vlokasi and k.tgl < vakhir
          group by k.kd_item) m
    join daftar_item i on i.kd_item = m.kd_item
    left join daftar_lokasi l on l.kd_lokasi = vlokasi
    where (plaporan = 'BB' and left(m.kd_item, 2) in ('10', '11', '12', '13', '14', '15', '16', '17', '18'))
       or (plaporan = 'BK' and i.kd_kel = '40');
end;
$$;

-- The refill and the view of each balance report, under the names the form calls.
do $$
declare
    r record;
begin
    for r in select * from (values ('BB', 'bb', 'f'), ('BK', 'bk', 'g')) v (laporan, proc, tab) loop
        execute format('create procedure %I(pawal timestamp, pakhir timestamp) language plpgsql as %L',
                       'proc_pabean_mutasi_' || r.proc,
                       format('begin call proc_pabean_mutasi(%L, pawal, pakhir); end', r.laporan));
        execute format('create view %I as select kd_item, nama_item, sat, qty_awal, qty_in, qty_out, qty_akhir, gudang'
                       ' from lap_pabean_mutasi where laporan = %L and opr = current_user order by kd_item',
                       'vlap_pabean_' || r.tab, r.laporan);
    end loop;
end;
$$;

select fhak_terapkan();
