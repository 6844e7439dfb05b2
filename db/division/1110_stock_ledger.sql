-- Stock ledger contract, the stock report period and the views of the stock movement reports.

-- Every writer of the ledger fills what it knows: the other depot of a removal, the BOM of a
-- production movement, the weight moved. Kinds of document are named in full.
alter table kartu_stok_sales
    add column if not exists kd_depo2 varchar(2),
    add column if not exists no_bom   varchar(50),
    add column if not exists kg_tot   numeric;
alter table kartu_stok_sales alter column jns_transaksi type varchar(50);
create index if not exists kartu_stok_sales_lokasi on kartu_stok_sales (kd_lokasi, kd_item, tgl);

-- The period of the stock reports, one row per database user, so that two users reporting at the
-- same time never read each other's period. The reports write it through tgl_periode_stok.
create table tgl_periode_stok_user (
    opr       varchar(63)  not null primary key default current_user,
    tgl_awal  timestamp(0) not null,
    tgl_akhir timestamp(0) not null
);
select fhak_tabel('tgl_periode_stok_user', 'report');

-- A user writes only his own period; the division owner (migrations, demo data, restores) any.
create function ftr_tgl_periode_stok_user() returns trigger
    language plpgsql
as $$
begin
    if current_user::text <> tg_table_schema
       and not (select rolsuper from pg_roles where rolname = current_user)
       and ((tg_op <> 'INSERT' and old.opr <> current_user) or (tg_op <> 'DELETE' and new.opr <> current_user)) then
        raise exception using errcode = 'insufficient_privilege',
            message = 'Maaf, periode stok user lain tidak bisa diubah !';
    end if;
    return case when tg_op = 'DELETE' then old else new end;
end;
$$;
create trigger trg_tgl_periode_stok_user before insert or update or delete on tgl_periode_stok_user
    for each row execute function ftr_tgl_periode_stok_user();

-- The caller's period; a user who never set one reads today..today.
create view tgl_periode_stok as
    select coalesce(u.tgl_awal, date_trunc('day', localtimestamp(0)))::timestamp(0)  as tgl_awal,
           coalesce(u.tgl_akhir, date_trunc('day', localtimestamp(0)))::timestamp(0) as tgl_akhir
    from (select 1) one
    left join tgl_periode_stok_user u on u.opr = current_user;

-- "update tgl_periode_stok set tgl_awal=..., tgl_akhir=..." keeps working: it writes the caller's row.
create function ftr_tgl_periode_stok() returns trigger
    language plpgsql
as $$
begin
    if new.tgl_awal is null or new.tgl_akhir is null then
        raise exception 'Periode stok harus diisi tanggal awal dan akhirnya !';
    end if;
    if date_trunc('day', new.tgl_awal) > date_trunc('day', new.tgl_akhir) then
        raise exception 'Tanggal awal periode stok melewati tanggal akhirnya !';
    end if;
    insert into tgl_periode_stok_user (opr, tgl_awal, tgl_akhir)
    values (current_user, new.tgl_awal, new.tgl_akhir)
    on conflict (opr) do update set tgl_awal = excluded.tgl_awal, tgl_akhir = excluded.tgl_akhir;
    return new;
end;
$$;
create trigger trg_tgl_periode_stok instead of update on tgl_periode_stok
    for each row execute function ftr_tgl_periode_stok();

-- A view declared with a kind keeps that kind's rights when the rights are applied again (the
-- period view is written by every user); other views stay read-only.
create or replace function fhak_terapkan() returns void
    language plpgsql
as $$
declare
    vschema text := current_schema();
    vgrup   text := current_schema() || '_user';
    r       record;
begin
    perform fhak_posting();
    for r in select nama_tabel, jenis from hak_tabel loop
        perform fhak_tabel(r.nama_tabel, r.jenis);
    end loop;
    for r in select c.oid::regclass as rel from pg_class c
             where c.relnamespace = vschema::regnamespace and c.relkind in ('v', 'm')
               and not exists (select 1 from hak_tabel h where h.nama_tabel = c.relname) loop
        execute format('revoke all on %s from public, %I', r.rel, vgrup);
        execute format('grant select on %s to %I', r.rel, vgrup);
    end loop;
    execute format('revoke all on all sequences in schema %I from public, %I', vschema, vgrup);
    execute format('grant usage, select on all sequences in schema %I to %I', vschema, vgrup);
    execute format('revoke all on all functions in schema %I from public', vschema);
    execute format('revoke all on all procedures in schema %I from public', vschema);
    execute format('grant execute on all functions in schema %I to %I', vschema, vgrup);
    execute format('grant execute on all procedures in schema %I to %I', vschema, vgrup);
    execute format('alter default privileges in schema %I revoke execute on functions from public', vschema);
    execute format('alter default privileges in schema %I revoke update on sequences from %I', vschema, vgrup);
    execute format('revoke all on hak_tabel from %I', vgrup);
    execute format('grant select on hak_tabel to %I', vgrup);
    execute format('revoke all on function fhak_tabel(text, text), fhak_terapkan(), fhak_posting() from %I', vgrup);
end;
$$;
select fhak_tabel('tgl_periode_stok', 'report');

-- Bounds of the caller's period: the opening balance is what lies before the start day's midnight,
-- the movements run to the midnight after the end day. A time of day in the dates is ignored.
create view vperiode_stok as
    select date_trunc('day', tgl_awal)                     as awal,
           date_trunc('day', tgl_akhir) + interval '1 day' as akhir
    from tgl_periode_stok;

-- The kind of movement of a ledger row, from the table that wrote it and its sign. A table without
-- a kind of its own (a new writer) moves goods between places: a transfer in or out.
create function fjenis_mutasi(psumber text, pqty numeric) returns text
    language sql immutable parallel safe
as $$
    select case psumber
        when 'pembelian'       then 'BELI'
        when 'retur_penjualan' then 'RETUR_JUAL'
        when 'rmvl_in'         then 'RMVL_IN'
        when 'order_sales'     then 'JUAL'
        when 'retur_pembelian' then 'RETUR_BELI'
        when 'rmvl_out'        then 'RMVL_OUT'
        when 'koreksi_stok'    then case when pqty < 0 then 'KOREKSI_OUT' else 'KOREKSI_IN' end
        else case when pqty < 0 then 'PINDAH_OUT' else 'PINDAH_IN' end
    end
$$;

-- Items with their supplier, group and today's purchase price, as the stock views show them.
create view vstok_item as
    select i.kd_item, i.nama_item, i.id_prinsipal, p.nama_prinsipal, k.brand, k.kelompok,
           i.sat_a, i.sat_t, i.sat_d, i.ra, i.rt, i.rd, i.kg_d, i.no_pib,
           coalesce(b.hrg_beli_a, 0) as hrg_beli_a, coalesce(b.hrg_beli_t, 0) as hrg_beli_t,
           coalesce(b.hrg_beli_d, 0) as hrg_beli_d
    from daftar_item i
    left join daftar_prinsipal p on p.id_prinsipal = i.id_prinsipal
    left join daftar_item_kelompok k on k.kd_kel = i.kd_kel
    left join vdaftar_hrg_beli_uptodate b on b.kd_item = i.kd_item;

-- One row per item and location for the caller's period, in the base quantity: one pass over the
-- ledger up to the period's end.
create view vkartu_stok_mutasi_qty as
    select k.kd_lokasi, k.kd_item,
           coalesce(sum(k.qty_x) filter (where k.tgl < p.awal), 0) as awal,
           coalesce(sum(k.qty_x) filter (where k.tgl >= p.awal and fjenis_mutasi(k.sumber, k.qty_x) = 'BELI'), 0) as beli,
           coalesce(sum(k.qty_x) filter (where k.tgl >= p.awal and fjenis_mutasi(k.sumber, k.qty_x) = 'RETUR_JUAL'), 0) as retur_jual,
           coalesce(sum(k.qty_x) filter (where k.tgl >= p.awal and fjenis_mutasi(k.sumber, k.qty_x) = 'RMVL_IN'), 0) as rmvl_in,
           coalesce(sum(k.qty_x) filter (where k.tgl >= p.awal and fjenis_mutasi(k.sumber, k.qty_x) = 'PINDAH_IN'), 0) as pindah_in,
           coalesce(sum(k.qty_x) filter (where k.tgl >= p.awal and fjenis_mutasi(k.sumber, k.qty_x) = 'KOREKSI_IN'), 0) as koreksi_in,
           coalesce(-sum(k.qty_x) filter (where k.tgl >= p.awal and fjenis_mutasi(k.sumber, k.qty_x) = 'JUAL'), 0) as jual,
           coalesce(-sum(k.qty_x) filter (where k.tgl >= p.awal and fjenis_mutasi(k.sumber, k.qty_x) = 'RETUR_BELI'), 0) as retur_beli,
           coalesce(-sum(k.qty_x) filter (where k.tgl >= p.awal and fjenis_mutasi(k.sumber, k.qty_x) = 'RMVL_OUT'), 0) as rmvl_out,
           coalesce(-sum(k.qty_x) filter (where k.tgl >= p.awal and fjenis_mutasi(k.sumber, k.qty_x) = 'PINDAH_OUT'), 0) as pindah_out,
           coalesce(-sum(k.qty_x) filter (where k.tgl >= p.awal and fjenis_mutasi(k.sumber, k.qty_x) = 'KOREKSI_OUT'), 0) as koreksi_out,
           coalesce(sum(k.qty_x), 0) as akhir,
           coalesce(sum(k.qty_y), 0) as akhir_y
    from kartu_stok_sales k
    cross join vperiode_stok p
    where k.tgl < p.akhir
    group by k.kd_lokasi, k.kd_item;

-- The movement report's row: levels by fx2a, values at the item's purchase price per base unit.
create view vkartu_stok_mutasi_nilai as
    select q.kd_lokasi,
           -- Items without a principal stay in a list filtered on the principal's name.
           i.id_prinsipal::varchar(6) as id_prinsipal, coalesce(i.nama_prinsipal, '')::varchar(50) as nama_prinsipal,
           q.kd_item::varchar(12) as kd_item, i.nama_item::varchar(80) as nama_item,
           i.brand::varchar(50) as brand, i.kelompok::varchar(50) as kelompok,
           i.sat_a, i.sat_t, i.sat_d, i.ra, i.rt, i.rd, i.hrg_beli_a, i.hrg_beli_t, i.hrg_beli_d,
           q.akhir * coalesce(i.kg_d, 0) as kg_tot, q.akhir as qty_x, q.akhir_y as qty_y,
           fx2a(q.awal, i.ra, i.rt, i.rd, 'A') as awal_a, fx2a(q.awal, i.ra, i.rt, i.rd, 'T') as awal_t,
           fx2a(q.awal, i.ra, i.rt, i.rd, 'D') as awal_d, q.awal * i.hrg_beli_d as nilai_awal,
           fx2a(q.beli, i.ra, i.rt, i.rd, 'A') as beli_a, fx2a(q.beli, i.ra, i.rt, i.rd, 'T') as beli_t,
           fx2a(q.beli, i.ra, i.rt, i.rd, 'D') as beli_d, q.beli * i.hrg_beli_d as nilai_beli,
           fx2a(q.retur_jual, i.ra, i.rt, i.rd, 'A') as retur_jual_a, fx2a(q.retur_jual, i.ra, i.rt, i.rd, 'T') as retur_jual_t,
           fx2a(q.retur_jual, i.ra, i.rt, i.rd, 'D') as retur_jual_d, q.retur_jual * i.hrg_beli_d as nilai_retur_jual,
           fx2a(q.rmvl_in, i.ra, i.rt, i.rd, 'A') as rmvl_in_a, fx2a(q.rmvl_in, i.ra, i.rt, i.rd, 'T') as rmvl_in_t,
           fx2a(q.rmvl_in, i.ra, i.rt, i.rd, 'D') as rmvl_in_d, q.rmvl_in * i.hrg_beli_d as nilai_rmvl_in,
           fx2a(q.pindah_in, i.ra, i.rt, i.rd, 'A') as pindah_in_a, fx2a(q.pindah_in, i.ra, i.rt, i.rd, 'T') as pindah_in_t,
           fx2a(q.pindah_in, i.ra, i.rt, i.rd, 'D') as pindah_in_d, q.pindah_in * i.hrg_beli_d as nilai_pindah_in,
           fx2a(q.koreksi_in, i.ra, i.rt, i.rd, 'A') as koreksi_in_a, fx2a(q.koreksi_in, i.ra, i.rt, i.rd, 'T') as koreksi_in_t,
           fx2a(q.koreksi_in, i.ra, i.rt, i.rd, 'D') as koreksi_in_d, q.koreksi_in * i.hrg_beli_d as nilai_krs_in,
           fx2a(q.jual, i.ra, i.rt, i.rd, 'A') as jual_a, fx2a(q.jual, i.ra, i.rt, i.rd, 'T') as jual_t,
           fx2a(q.jual, i.ra, i.rt, i.rd, 'D') as jual_d, q.jual * i.hrg_beli_d as nilai_jual,
           fx2a(q.retur_beli, i.ra, i.rt, i.rd, 'A') as retur_beli_a, fx2a(q.retur_beli, i.ra, i.rt, i.rd, 'T') as retur_beli_t,
           fx2a(q.retur_beli, i.ra, i.rt, i.rd, 'D') as retur_beli_d, q.retur_beli * i.hrg_beli_d as nilai_retur_beli,
           fx2a(q.rmvl_out, i.ra, i.rt, i.rd, 'A') as rmvl_out_a, fx2a(q.rmvl_out, i.ra, i.rt, i.rd, 'T') as rmvl_out_t,
           fx2a(q.rmvl_out, i.ra, i.rt, i.rd, 'D') as rmvl_out_d, q.rmvl_out * i.hrg_beli_d as nilai_rmvl_out,
           fx2a(q.pindah_out, i.ra, i.rt, i.rd, 'A') as pindah_out_a, fx2a(q.pindah_out, i.ra, i.rt, i.rd, 'T') as pindah_out_t,
           fx2a(q.pindah_out, i.ra, i.rt, i.rd, 'D') as pindah_out_d, q.pindah_out * i.hrg_beli_d as nilai_pindah_out,
           fx2a(q.koreksi_out, i.ra, i.rt, i.rd, 'A') as koreksi_out_a, fx2a(q.koreksi_out, i.ra, i.rt, i.rd, 'T') as koreksi_out_t,
           fx2a(q.koreksi_out, i.ra, i.rt, i.rd, 'D') as koreksi_out_d, q.koreksi_out * i.hrg_beli_d as nilai_krs_out,
           fx2a(t.masuk, i.ra, i.rt, i.rd, 'A') as total_in_a, fx2a(t.masuk, i.ra, i.rt, i.rd, 'T') as total_in_t,
           fx2a(t.masuk, i.ra, i.rt, i.rd, 'D') as total_in_d, t.masuk * i.hrg_beli_d as nilai_total_in,
           fx2a(t.keluar, i.ra, i.rt, i.rd, 'A') as total_out_a, fx2a(t.keluar, i.ra, i.rt, i.rd, 'T') as total_out_t,
           fx2a(t.keluar, i.ra, i.rt, i.rd, 'D') as total_out_d, t.keluar * i.hrg_beli_d as nilai_total_out,
           fx2a(q.akhir, i.ra, i.rt, i.rd, 'A') as akhir_a, fx2a(q.akhir, i.ra, i.rt, i.rd, 'T') as akhir_t,
           fx2a(q.akhir, i.ra, i.rt, i.rd, 'D') as akhir_d, q.akhir * i.hrg_beli_d as nilai_akhir
    from vkartu_stok_mutasi_qty q
    join vstok_item i on i.kd_item = q.kd_item
    cross join lateral (select q.beli + q.retur_jual + q.rmvl_in + q.pindah_in + q.koreksi_in as masuk,
                               q.jual + q.retur_beli + q.rmvl_out + q.pindah_out + q.koreksi_out as keluar) t;

-- One view per kind of location, as the reports choose them by the location's code.
create view vkartu_stok_mutasi_bk_nilai as select * from vkartu_stok_mutasi_nilai where kd_lokasi = '1';
create view vkartu_stok_mutasi_bs_nilai as select * from vkartu_stok_mutasi_nilai where kd_lokasi = '2';
create view vkartu_stok_mutasi_rtr_nilai as select * from vkartu_stok_mutasi_nilai where kd_lokasi = '3';
create view vkartu_stok_mutasi_ttpan_nilai as select * from vkartu_stok_mutasi_nilai where kd_lokasi = '4';
create view vkartu_stok_mutasi_bb_nilai as select * from vkartu_stok_mutasi_nilai where kd_lokasi = '5';
create view vkartu_stok_mutasi_wip_nilai as select * from vkartu_stok_mutasi_nilai where kd_lokasi = '61';
create view vkartu_stok_mutasi_fin_nilai as select * from vkartu_stok_mutasi_nilai where kd_lokasi = '62';
create view vkartu_stok_mutasi_waste_nilai as select * from vkartu_stok_mutasi_nilai where kd_lokasi = '7';

-- The location a ledger row's goods came from or went to. A transfer names its destination on both
-- of its rows; at the destination the other place is the source row of the same line.
create view vkartu_stok_lain as
    select k.*,
           case when k.kd_lokasi2 is distinct from k.kd_lokasi then k.kd_lokasi2
                else (select s.kd_lokasi from kartu_stok_sales s
                      where s.sumber = k.sumber and s.no_reg_bukti = k.no_reg_bukti
                        and s.no_reg_d is not distinct from k.no_reg_d and s.kd_item = k.kd_item
                        and s.kd_lokasi is distinct from k.kd_lokasi
                      limit 1) end::varchar(12) as kd_lokasi_lain
    from kartu_stok_sales k;

-- The stock card: the ledger rows of the caller's period, goods in on one side, goods out on the other.
create view vkartu_stok_periode as
    select k.no_reg_kss, k.no_reg_bukti, k.tgl, k.kd_form, k.jns_transaksi, k.keterangan, k.kd_item,
           k.ra, k.rt, k.rd,
           case when k.qty_x > 0 then fx2a(k.qty_x, k.ra, k.rt, k.rd, 'A') else 0 end as qty_a,
           case when k.qty_x > 0 then fx2a(k.qty_x, k.ra, k.rt, k.rd, 'T') else 0 end as qty_t,
           case when k.qty_x > 0 then fx2a(k.qty_x, k.ra, k.rt, k.rd, 'D') else 0 end as qty_d,
           k.qty_x, k.qty_y,
           case when k.qty_x > 0 then coalesce(k.kg_tot, k.qty_x * i.kg_d) else 0 end as kg_tot,
           k.kd_depo, k.kd_lokasi, k.kd_lokasi_lain as kd_lokasi2, k.kd_depo2,
           case when k.qty_x < 0 then fx2a(-k.qty_x, k.ra, k.rt, k.rd, 'A') else 0 end as qty2_a,
           case when k.qty_x < 0 then fx2a(-k.qty_x, k.ra, k.rt, k.rd, 'T') else 0 end as qty2_t,
           case when k.qty_x < 0 then fx2a(-k.qty_x, k.ra, k.rt, k.rd, 'D') else 0 end as qty2_d,
           case when k.qty_x < 0 then coalesce(abs(k.kg_tot), -k.qty_x * i.kg_d) else 0 end as kg_tot2,
           l.nama_lokasi::varchar(50) as nama_lokasi2, d.nama_depo::varchar(50) as nama_depo,
           k.no_bom::varchar(50) as no_bom
    from vkartu_stok_lain k
    cross join vperiode_stok p
    left join daftar_item i on i.kd_item = k.kd_item
    left join daftar_lokasi l on l.kd_lokasi = k.kd_lokasi_lain
    left join daftar_depo d on d.kd_depo = k.kd_depo
    where k.tgl >= p.awal and k.tgl < p.akhir;

-- The raw materials behind a finished good: the posted material issues of its BOM, valued at the
-- material's purchase price. A finished good's code starts with its six-digit BOM number.
create view vbb_barang_jadi_nilai_kartu as
    select h.no_reg_os as no_reg_bukti, f.kd_item::varchar(28) as kd_item, d.kd_item::varchar(12) as kd_item_bahan,
           d.qty_x, b.hrg_beli_d as hrg_avg, coalesce(d.qty_x, 0) * b.hrg_beli_d as nilai
    from pindah_lokasi h
    join pindah_lokasi_d d on d.no_reg_os = h.no_reg_os
    join daftar_item f on f.kd_kel = '40' and left(f.kd_item, 6) = lpad(h.no_bom::text, 6, '0')
    join vstok_item b on b.kd_item = d.kd_item
    where h.ispost = '1' and h.no_bom is not null and d.kd_item is not null and left(d.kd_item, 6) <> left(f.kd_item, 6);

-- What lies in the waste store ("7") now.
create view vkartu_stok_waste_realtime as
    select k.kd_item::varchar(12) as kd_item, i.nama_item::varchar(80) as nama_item, i.sat_d,
           i.nama_prinsipal::varchar(50) as nama_prinsipal, i.brand::varchar(50) as brand,
           i.kelompok::varchar(50) as kelompok,
           coalesce(sum(k.qty_x) filter (where k.qty_x > 0), 0) as qty_in,
           coalesce(-sum(k.qty_x) filter (where k.qty_x < 0), 0) as qty_out,
           coalesce(sum(k.qty_x), 0) as qty_saldo
    from kartu_stok_sales k
    join vstok_item i on i.kd_item = k.kd_item
    where k.kd_lokasi = '7'
    group by k.kd_item, i.nama_item, i.sat_d, i.nama_prinsipal, i.brand, i.kelompok;

-- Card lines of the materials held under an import declaration.
create view vkartu_stok_produksi2 as
    select k.no_reg_kss, k.no_reg_bukti, k.tgl, k.no_bom::varchar(20) as no_bom, k.kd_lokasi,
           l.nama_lokasi::varchar(50) as nama_lokasi, k.kd_item, i.nama_item::varchar(80) as nama_item,
           i.nama_prinsipal::varchar(50) as nama_suplier, i.sat_d::varchar(12) as satuan,
           greatest(k.qty_x, 0) as masuk, greatest(-k.qty_x, 0) as keluar,
           k.kd_lokasi_lain as kd_lokasi2, l2.nama_lokasi::varchar(50) as nama_lokasi2, k.qty_x as jml, i.no_pib
    from vkartu_stok_lain k
    join vstok_item i on i.kd_item = k.kd_item
    left join daftar_lokasi l on l.kd_lokasi = k.kd_lokasi
    left join daftar_lokasi l2 on l2.kd_lokasi = k.kd_lokasi_lain
    where i.no_pib is not null;

-- Present stock of those materials per location and item.
create view vstok_bahan_kite as
    select i.no_pib, k.kd_item::varchar(12) as kd_item, i.nama_item::varchar(80) as nama_item,
           i.nama_prinsipal::varchar(50) as nama_suplier, i.sat_d::varchar(12) as satuan, k.kd_lokasi,
           l.nama_lokasi::varchar(50) as nama_lokasi, sum(k.qty_x) as stok
    from kartu_stok_sales k
    join vstok_item i on i.kd_item = k.kd_item
    left join daftar_lokasi l on l.kd_lokasi = k.kd_lokasi
    where i.no_pib is not null
    group by i.no_pib, k.kd_item, i.nama_item, i.nama_prinsipal, i.sat_d, k.kd_lokasi, l.nama_lokasi;

insert into daftar_transaksi (nama_form, kd_form, judul_laporan, jenis)
values ('KartuStokBahanKITEFrm/ DAFTAR BUKTI/ KARTU STOK', nextval('seq_daftar_transaksi'),
        'DAFTAR BUKTI/ KARTU STOK', 'LAPORAN');

select fhak_terapkan();
