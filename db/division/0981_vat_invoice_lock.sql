-- VAT invoices are documents like the others: once posted, only their tax fields change (the
-- serial, the transaction code, the replacement flag, the additional-information code), they
-- reopen only through the unpost procedure with the form's unpost right, every write needs the
-- rights row of the form that keeps them, and a serial is given to one invoice only, simple or
-- combined. The generation writes an invoice open, with its lines, and posts it last.
--
-- The invoice tables come with a later script on a fresh installation: what needs them is set up
-- by fpjk_dokumen, which the migrator's end-of-run step calls once they exist (and this script
-- calls on an installation that has them already).

-- The generation as before, but each invoice written open and posted once its lines are in.
create procedure pjk_buat_std(pawal timestamp, pakhir timestamp, pno_seri varchar, pisnet varchar)
    language plpgsql
    set search_path from current
as $$
declare
    vmulai   numeric := fpjk_mulai(pno_seri);
    vprefik  varchar := coalesce((select cp from daftar_depo where kd_depo = '01'), '');
    vpejabat record;
    vkeys    numeric[];
begin
    select * into vpejabat from fpjk_pejabat();
    if pisnet is null or pisnet not in ('0', '1') then
        raise exception 'Dasar hitungan "%" tidak dikenal !', coalesce(pisnet, '');
    end if;
    with baru as (
        select h.*, row_number() over (order by h.tgl, h.no_reg_os) - 1 as urut
        from order_sales h
        where h.ispost = '1' and coalesce(h.isbatal, '0') <> '1'
          and h.tgl >= date_trunc('day', pawal) and h.tgl < date_trunc('day', pakhir) + interval '1 day'
          and not exists (select 1 from pjk_faktur_std f where f.no_reg_jual_org = h.no_reg_os)
          and not exists (select 1 from pjk_faktur_gab g where g.no_reg_os = h.no_reg_os)
    ), tulis as (
        insert into pjk_faktur_std (no_reg_jual, no_reg_jual_org, tgl, kode_pjk, no_header, tahun, no_urut_faktur,
                                    no_seri_faktur, ispost, id_rekanan, nama_rekanan, alamat, nppkp, npwp, ppn_psn,
                                    nama_pejabat, jabatan, kota, no_reg_ext, isnet)
        select next_key('seq_pjk_faktur', '2600', b.tgl), b.no_reg_os, b.tgl, '0', '01', to_char(b.tgl, 'YY'),
               vmulai + b.urut, vprefik || (vmulai + b.urut)::text, '0', b.id_outlet,
               coalesce(nullif(o.nama_wp, ''), b.nama_outlet), coalesce(nullif(o.alamat_wp, ''), b.alamat),
               o.pkp, o.npwp, 10, vpejabat.pnama, vpejabat.pjabatan, b.kota, b.no_bukti, pisnet
        from baru b left join daftar_outlet o on o.id_outlet = b.id_outlet
        returning no_reg_jual
    )
    select array_agg(no_reg_jual) into vkeys from tulis;

    insert into pjk_faktur_detail_std (no_reg_jual, no_baris, kd_item, keterangan, sat, jumlah, hrg, sub_total, disc_rp)
    select s.no_reg_jual, row_number() over (partition by s.no_reg_jual order by s.kd_item), s.kd_item,
           s.keterangan, s.sat, s.jumlah, case when s.jumlah <> 0 then round(s.gross / s.jumlah, 2) else 0 end,
           s.gross, s.gross - s.dpp
    from (select f.no_reg_jual, d.kd_item, max(d.keterangan) as keterangan, max(d.sat_d) as sat,
                 sum(d.tanda * coalesce(d.qty_x, 0)) as jumlah, sum(d.tanda * coalesce(d.sub_total_gross, 0)) as gross,
                 sum(d.tanda * coalesce(d.dpp, 0)) as dpp
          from pjk_faktur_std f
          join (select 1 as tanda, x.no_reg_os as dokumen, x.kd_item, x.keterangan, x.sat_d, x.qty_x,
                       x.sub_total_gross, x.dpp
                from order_sales_d x
                union all
                select -1, r.no_reg_os_reff, x.kd_item, x.keterangan, x.sat_d, x.qty_x, x.sub_total_gross, x.dpp
                from retur_penjualan_d x
                join retur_penjualan r on r.no_reg_os = x.no_reg_os
                where pisnet = '1' and r.ispost = '1' and coalesce(r.isbatal, '0') <> '1') d
            on d.dokumen = f.no_reg_jual_org
          where f.no_reg_jual = any (vkeys) and coalesce(d.dpp, 0) <> 0
          group by f.no_reg_jual, d.kd_item) s
    where s.jumlah <> 0 or s.gross <> 0;

    update pjk_faktur_std set ispost = '1' where no_reg_jual = any (vkeys);
end;
$$;

create procedure pjk_buat_gab(pawal timestamp, pakhir timestamp, pno_seri varchar)
    language plpgsql
    set search_path from current
as $$
declare
    vmulai   numeric := fpjk_mulai(pno_seri);
    vprefik  varchar := coalesce((select cp from daftar_depo where kd_depo = '01'), '');
    vpejabat record;
    r        record;
    vkey     numeric;
begin
    select * into vpejabat from fpjk_pejabat();
    for r in
        select h.id_outlet, max(h.tgl) as tgl, array_agg(h.no_reg_os order by h.no_reg_os) as dokumen,
               (array_agg(h.nama_outlet order by h.tgl desc))[1] as nama_outlet,
               (array_agg(h.alamat order by h.tgl desc))[1] as alamat,
               (array_agg(h.kota order by h.tgl desc))[1] as kota,
               row_number() over (order by max(h.tgl), h.id_outlet) - 1 as urut
        from order_sales h
        left join daftar_outlet o on o.id_outlet = h.id_outlet
        where h.ispost = '1' and coalesce(h.isbatal, '0') <> '1'
          and h.tgl >= date_trunc('day', pawal) and h.tgl < date_trunc('day', pakhir) + interval '1 day'
          and coalesce(btrim(o.npwp), '') in ('', '000000000000000')
          and not exists (select 1 from pjk_faktur_gab g where g.no_reg_os = h.no_reg_os)
          and not exists (select 1 from pjk_faktur_std f where f.no_reg_jual_org = h.no_reg_os)
        group by h.id_outlet
        order by urut
    loop
        vkey := next_key('seq_pjk_faktur_gab', '2700', r.tgl);
        insert into pjk_faktur_gabungan (no_reg_jual, tgl, kode_pjk, no_header, tahun, no_urut_faktur, no_seri_faktur,
                                         ispost, id_rekanan, nama_rekanan, alamat, ppn_psn, nama_pejabat, jabatan, kota)
        values (vkey, r.tgl, '0', '01', to_char(r.tgl, 'YY'), vmulai + r.urut, vprefik || (vmulai + r.urut)::text,
                '0', r.id_outlet, r.nama_outlet, r.alamat, 10, vpejabat.pnama, vpejabat.pjabatan, r.kota);
        insert into pjk_faktur_gab (no_reg_os_gab, no_reg_os) select vkey, unnest(r.dokumen);
        insert into pjk_faktur_gabungan_d (no_reg_jual, no_baris, kd_item, keterangan, sat, jumlah, hrg, sub_total, disc_rp)
        select vkey, row_number() over (order by s.kd_item), s.kd_item, s.keterangan, s.sat, s.jumlah,
               case when s.jumlah <> 0 then round(s.gross / s.jumlah, 2) else 0 end, s.gross, s.gross - s.dpp
        from (select d.kd_item, max(d.keterangan) as keterangan, max(d.sat_d) as sat,
                     sum(coalesce(d.qty_x, 0)) as jumlah, sum(coalesce(d.sub_total_gross, 0)) as gross,
                     sum(coalesce(d.dpp, 0)) as dpp
              from order_sales_d d
              where d.no_reg_os = any (r.dokumen) and coalesce(d.dpp, 0) <> 0
              group by d.kd_item) s;
        update pjk_faktur_gabungan set ispost = '1' where no_reg_jual = vkey;
    end loop;
end;
$$;

-- A serial names one invoice of either kind. Checked when the writing transaction ends, so that a
-- renumbering may pass through serials its own rows still hold; the serial is locked meanwhile, so
-- two transactions giving it away at once are checked one after the other. Serials written before
-- this rule stay as they are until they are written again.
create function ftr_pjk_seri() returns trigger
    language plpgsql
    set search_path from current
as $$
declare
    vseri text;
begin
    -- The row as it ends the transaction, not as this write left it.
    execute format('select no_seri_faktur from %I where no_reg_jual = $1', tg_table_name)
        into vseri using new.no_reg_jual;
    if coalesce(btrim(vseri), '') = '' then
        return null;
    end if;
    perform pg_catalog.pg_advisory_xact_lock(pg_catalog.hashtext(tg_table_schema || '.pjk_seri'),
                                             pg_catalog.hashtext(vseri));
    if exists (select 1 from pjk_faktur_std f
               where f.no_seri_faktur = vseri and (tg_table_name <> 'pjk_faktur_std' or f.no_reg_jual <> new.no_reg_jual))
       or exists (select 1 from pjk_faktur_gabungan f
                  where f.no_seri_faktur = vseri
                    and (tg_table_name <> 'pjk_faktur_gabungan' or f.no_reg_jual <> new.no_reg_jual)) then
        raise exception 'Maaf, nomor seri faktur % sudah dipakai !', vseri;
    end if;
    return null;
end;
$$;

-- The rules above on the invoice tables, where they exist; repeatable.
create function fpjk_dokumen() returns void
    language plpgsql
    set search_path from current
as $$
declare
    vtabel text;
begin
    if to_regclass('pjk_faktur_std') is null or to_regclass('pjk_faktur_gabungan') is null then
        return;
    end if;
    -- The generation above takes the place of the first one, under its name.
    if to_regprocedure('pjk_buat_std(timestamp, timestamp, varchar, varchar)') is not null then
        drop procedure if exists proc_pjk_gab_std(timestamp, timestamp, varchar, varchar);
        alter procedure pjk_buat_std(timestamp, timestamp, varchar, varchar) rename to proc_pjk_gab_std;
    end if;
    if to_regprocedure('pjk_buat_gab(timestamp, timestamp, varchar)') is not null then
        drop procedure if exists proc_pjk_gab(timestamp, timestamp, varchar);
        alter procedure pjk_buat_gab(timestamp, timestamp, varchar) rename to proc_pjk_gab;
    end if;
    call attach_document_triggers('pjk_faktur_std', 'pjk_faktur_detail_std', 'no_reg_jual', null, null, false,
                                  '{no_seri_faktur,no_header,kode_pjk,kd_ket_tambahan}', '{}');
    call attach_document_triggers('pjk_faktur_gabungan', 'pjk_faktur_gabungan_d', 'no_reg_jual', null, null, false,
                                  '{no_seri_faktur,no_header,kode_pjk}', '{}');
    insert into unpost_form (kd_form, nama_tabel, kolom_kunci, nama_menu) values
        ('FakturFrm', 'pjk_faktur_std', 'no_reg_jual', 'Sederhana1'),
        ('FakturGabFrm', 'pjk_faktur_gabungan', 'no_reg_jual', 'Gabungan1')
    on conflict (kd_form) do nothing;
    -- The documents a combined invoice covers and the returns that refer to invoices are kept on
    -- the invoice forms.
    insert into form_tabel (nama_tabel, nama_menu) values ('pjk_faktur_gab', 'Gabungan1'),
                                                          ('pjk_retur_merujuk', 'Sederhana1')
    on conflict do nothing;
    foreach vtabel in array array['pjk_faktur_std', 'pjk_faktur_gabungan'] loop
        execute format('create index if not exists %I on %I (no_seri_faktur)', vtabel || '_seri', vtabel);
        execute format('drop trigger if exists pjk_seri_baru on %I', vtabel);
        execute format('create constraint trigger pjk_seri_baru after insert on %I deferrable initially deferred'
                       ' for each row execute function ftr_pjk_seri()', vtabel);
        execute format('drop trigger if exists pjk_seri_ganti on %I', vtabel);
        execute format('create constraint trigger pjk_seri_ganti after update on %I deferrable initially deferred'
                       ' for each row when (new.no_seri_faktur is distinct from old.no_seri_faktur)'
                       ' execute function ftr_pjk_seri()', vtabel);
    end loop;
end;
$$;

-- What holds after every run (0970), now with the VAT invoices' rules.
create or replace function fhak_akhir() returns void
    language plpgsql
    set search_path from current
as $$
declare
    vgrup text := current_schema() || '_user';
    f     text;
begin
    perform fpjk_dokumen();
    perform public.fkunci_search_path(current_schema()::name);
    foreach f in array array['proc_unpost_os_jalan(text, text, numeric, text)',
                             'proc_unpost_os2_jalan(numeric, text, text)', 'fhak_akhir()', 'fpjk_dokumen()'] loop
        execute format('revoke all on routine %s from public, %I', f, vgrup);
    end loop;
end;
$$;

select fhak_akhir();
