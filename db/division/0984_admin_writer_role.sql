-- The administrator's saves go through the division's writer in kalvora_penulis, running as
-- "<division>_penulis" (global 0019): after every run of the scripts and after a restore, besides
-- the rules before, that role may write the tables the administration forms keep and draw the
-- numbers their rows take. The writer this schema held before is dropped (a restored dump of any
-- age may bring it back), and with it kalvora_tamu's way into the schema.
create or replace function fhak_akhir() returns void
    language plpgsql
    set search_path from current
as $$
declare
    vgrup    text := current_schema() || '_user';
    vpenulis text := current_schema() || '_penulis';
    f        text;
    t        regclass;
    s        regclass;
begin
    perform fpjk_dokumen();
    perform public.fkunci_search_path(current_schema()::name);
    foreach f in array array['proc_unpost_os_jalan(text, text, numeric, text)',
                             'proc_unpost_os2_jalan(numeric, text, text)', 'fhak_akhir()', 'fpjk_dokumen()'] loop
        execute format('revoke all on routine %s from public, %I', f, vgrup);
    end loop;
    execute format('grant usage on schema %I to kalvora_cadangan', current_schema());
    execute format('grant select on all tables in schema %I to kalvora_cadangan', current_schema());
    execute format('grant select on all sequences in schema %I to kalvora_cadangan', current_schema());
    execute format('grant usage on schema %I to kalvora_administrator', current_schema());
    grant select on daftar_transaksi to kalvora_administrator;

    drop function if exists fadmin_tulis(text, text, jsonb, jsonb);
    drop function if exists fadmin_kolom(regclass, jsonb, text, text);
    drop function if exists fadmin_tabel(text, text);
    execute format('revoke all on schema %I from kalvora_tamu', current_schema());
    if exists (select 1 from pg_catalog.pg_roles where rolname = vpenulis) then
        execute format('grant usage on schema %I to %I', current_schema(), vpenulis);
        for t in select pg_catalog.to_regclass(format('%I.%I', current_schema(), n))
                 from unnest(array['daftar_menu', 'daftar_tipe_menu', 'daftar_tipe_menu_detail', 'daftar_user',
                                   'perusahaan', 'daftar_transaksi', 'config_startday', 'config_hak_edit']) n loop
            if t is not null then
                execute format('grant select, insert, update, delete on %s to %I', t, vpenulis);
                -- The sequences their columns' defaults draw from.
                for s in select distinct d.refobjid::regclass
                         from pg_catalog.pg_attrdef a
                         join pg_catalog.pg_depend d on d.classid = 'pg_catalog.pg_attrdef'::regclass
                              and d.objid = a.oid and d.refclassid = 'pg_catalog.pg_class'::regclass
                         join pg_catalog.pg_class q on q.oid = d.refobjid and q.relkind = 'S'
                         where a.adrelid = t loop
                    execute format('grant usage on sequence %s to %I', s, vpenulis);
                end loop;
            end if;
        end loop;
        if to_regclass('seq_menu') is not null then
            execute format('grant usage on sequence seq_menu to %I', vpenulis);
        end if;
        -- The rights trigger of a master table among them asks these, and reads the tables after
        -- them: the writer's role is held to the rights rows like any writer but the posting role.
        foreach f in array array['hak_tulis_bebas(text)', 'hak_baris_dokumen(text, jsonb)',
                                 'hak_form_baris(text, jsonb, boolean)', 'hak_form_pemberi(text[], text[], text[])',
                                 'cek_angka(text, jsonb, text[])'] loop
            if to_regprocedure(f) is not null then
                execute format('grant execute on routine %s to %I', f, vpenulis);
            end if;
        end loop;
        for t in select pg_catalog.to_regclass(format('%I.%I', current_schema(), n))
                 from unnest(array['dokumen', 'baris_dokumen', 'unpost_form', 'form_tabel']) n loop
            if t is not null then
                execute format('grant select on %s to %I', t, vpenulis);
            end if;
        end loop;
    end if;
end;
$$;

select fhak_akhir();
