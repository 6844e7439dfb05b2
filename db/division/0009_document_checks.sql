-- The document checks run on every header and line write, and most of all while a document is
-- approved (the number is written while its counter row is locked), so they read no table and keep
-- to plans the server makes once per session: a SQL function called from a trigger is planned again
-- in every transaction, a PL/pgSQL one is not. The posted locks carry what they need of the
-- document's row as trigger arguments, the header's fires only for a posted header, and a line
-- write that changes only columns a posted document leaves free passes without reading its header.

-- True inside proc_unpost_os / proc_unpost_os2 only (see 0008); a login's own session never is.
create or replace function dokumen_dalam_unpost(pschema text) returns boolean
    language plpgsql stable
as $$
begin
    if current_user = session_user then
        return false;
    end if;
    return exists (select 1 from pg_proc p
                   where p.oid in (to_regprocedure(format('%I.proc_unpost_os(numeric,text,text)', pschema)),
                                   to_regprocedure(format('%I.proc_unpost_os2(numeric,text,text)', pschema)))
                     and p.prosecdef and pg_get_userbyid(p.proowner) = current_user);
end;
$$;

create or replace function dokumen_tipe_kunci(ptabel oid, pkolom text) returns text
    language plpgsql stable
as $$
begin
    return (select format_type(atttypid, null) from pg_attribute
            where attrelid = ptabel and attname = pkolom and not attisdropped);
end;
$$;

-- As before: the lines of a posted document are neither added, removed nor changed, save their
-- declared columns. Only a write that touches a frozen column reads (and share-locks) the header;
-- the rows are compared with their free columns blanked. Arguments: header, key column, its type,
-- and the free columns as a JSON object of nulls.
create or replace function ftr_dokumen_baris() returns trigger
    language plpgsql
as $$
declare
    vkunci  text;
    vispost text;
    vkosong jsonb;
begin
    if tg_op = 'UPDATE' then
        vkosong := coalesce(tg_argv[3], '{}')::jsonb;
        if jsonb_populate_record(old, vkosong) is not distinct from jsonb_populate_record(new, vkosong) then
            return new;
        end if;
    end if;
    vkunci := to_jsonb(case when tg_op = 'DELETE' then old else new end) ->> tg_argv[1];
    execute format('select ispost from %I where %I = $1::%s for share', tg_argv[0], tg_argv[1], tg_argv[2])
        into vispost using vkunci;
    if vispost is distinct from '1' then
        return case when tg_op = 'DELETE' then old else new end;
    end if;
    if tg_op = 'UPDATE' then
        if dokumen_dalam_unpost(tg_table_schema) then
            return new;
        end if;
        raise exception using errcode = 'object_not_in_prerequisite_state',
            message = 'Maaf, data sudah di-POSTING, tidak bisa di-EDIT !';
    end if;
    raise exception 'Maaf, data sudah di-POSTING, tidak bisa di-% !',
        case tg_op when 'INSERT' then 'TAMBAH' else 'HAPUS' end;
end;
$$;

-- As before: a posted header keeps everything but its declared columns, its flags go back to "0"
-- only through the unpost procedures, and the number and approval stamps are written once, while
-- the stored number is not yet one of the document's month. Fires only where ispost or ispost2 was
-- "1". Arguments: the free columns as a JSON object of nulls, the same with the number and stamps,
-- and whether the table has ispost, ispost2, and no_bukti with tgl ("1" or "0"); fields are read
-- by name only where the table has them.
create or replace function ftr_dokumen_terkunci() returns trigger
    language plpgsql
as $$
declare
    vkosong jsonb := tg_argv[1]::jsonb;
begin
    if dokumen_dalam_unpost(tg_table_schema) then
        return new;
    end if;
    if tg_argv[3] = '1' then
        if old.ispost2 = '1' and new.ispost2 is distinct from '1' then
            raise exception using errcode = 'insufficient_privilege',
                message = 'Maaf, data sudah di-POSTING, UNPOST hanya lewat menu UnPOST !';
        end if;
    end if;
    if tg_argv[2] is distinct from '1' then
        return new;
    end if;
    if old.ispost = '1' and new.ispost is distinct from '1' then
        raise exception using errcode = 'insufficient_privilege',
            message = 'Maaf, data sudah di-POSTING, UNPOST hanya lewat menu UnPOST !';
    end if;
    if old.ispost is distinct from '1' then
        return new;
    end if;
    if tg_argv[4] = '1' then
        if old.no_bukti is not null and substr(old.no_bukti, 5, 4) = to_char(old.tgl, 'YYMM') then
            vkosong := tg_argv[0]::jsonb;
        end if;
    end if;
    if jsonb_populate_record(old, vkosong) is distinct from jsonb_populate_record(new, vkosong) then
        raise exception using errcode = 'object_not_in_prerequisite_state',
            message = 'Maaf, data sudah di-POSTING, tidak bisa di-EDIT !';
    end if;
    return new;
end;
$$;

-- Gives the document of header pheader, declared in the document table, its posted locks on header
-- and lines, with their arguments taken from its row and its table. Repeatable.
create procedure attach_document_locks(pheader text)
    language plpgsql
as $$
declare
    d      dokumen;
    vkolom text[];
    vwhen  text;
    vbebas text[];
begin
    select * into d from dokumen where nama_tabel = pheader;
    if not found then
        raise exception 'Dokumen % belum terdaftar !', pheader;
    end if;
    -- A declared table that is gone has nothing to lock.
    if to_regclass(format('%I', d.nama_tabel)) is null then
        return;
    end if;
    select coalesce(array_agg(attname::text), '{}') into vkolom from pg_attribute
    where attrelid = to_regclass(format('%I', d.nama_tabel)) and attnum > 0 and not attisdropped
      and attname in ('ispost', 'ispost2', 'no_bukti', 'tgl');
    vwhen := array_to_string(array(select format('old.%I = ''1''', k) from unnest(array['ispost', 'ispost2']) k
                                   where k = any(vkolom)), ' or ');
    vbebas := dokumen_kolom_umum() || d.kolom_bebas;
    execute format('drop trigger if exists %I on %I', d.nama_tabel || '_dok_terkunci', d.nama_tabel);
    -- Without either flag nothing is ever posted, so nothing is locked.
    if vwhen <> '' then
        execute format('create trigger %I before update on %I for each row when (%s)'
                       ' execute function ftr_dokumen_terkunci(%L, %L, %L, %L, %L)',
                       d.nama_tabel || '_dok_terkunci', d.nama_tabel, vwhen,
                       (select jsonb_object_agg(k, null) from unnest(vbebas) k),
                       (select jsonb_object_agg(k, null)
                        from unnest(vbebas || array['no_bukti', 'tgl_approve', 'opr_approve']) k),
                       ('ispost' = any(vkolom))::int, ('ispost2' = any(vkolom))::int,
                       ('no_bukti' = any(vkolom) and 'tgl' = any(vkolom))::int);
    end if;
    if to_regclass(format('%I', coalesce(d.tabel_baris, ''))) is not null then
        execute format('drop trigger if exists %I on %I', d.tabel_baris || '_dok_baris', d.tabel_baris);
        execute format('create trigger %I before insert or update or delete on %I for each row'
                       ' execute function ftr_dokumen_baris(%L, %L, %L, %L)',
                       d.tabel_baris || '_dok_baris', d.tabel_baris, d.nama_tabel, d.kolom_kunci,
                       dokumen_tipe_kunci(to_regclass(format('%I', d.nama_tabel)), d.kolom_kunci),
                       (select jsonb_object_agg(k, null) from unnest(dokumen_kolom_umum() || d.kolom_bebas_baris) k));
    end if;
end;
$$;

-- As in 0008, with the posted locks from attach_document_locks.
create or replace procedure attach_document_triggers(pheader text, plines text, pkolom_kunci text default 'no_reg_os',
                                                     pseq_kunci text default null, pjenis_kunci text default null,
                                                     pcek_baris boolean default false,
                                                     pkolom_bebas text[] default '{}',
                                                     pkolom_bebas_baris text[] default '{}')
    language plpgsql
as $$
declare
    vnama text;
begin
    foreach vnama in array array[pheader, plines, pkolom_kunci, pseq_kunci] || pkolom_bebas || pkolom_bebas_baris loop
        if vnama is not null and (vnama !~ '^[a-z_][a-z0-9_]*$' or length(vnama) > 50) then
            raise exception 'Nama "%" tidak sah !', vnama;
        end if;
    end loop;
    if to_regclass(format('%I', pheader)) is null then
        raise exception 'Tabel % tidak ada !', pheader;
    end if;
    if plines is not null and to_regclass(format('%I', plines)) is null then
        raise exception 'Tabel % tidak ada !', plines;
    end if;
    insert into dokumen (nama_tabel, tabel_baris, kolom_kunci, seq_kunci, jenis_kunci, cek_baris,
                         kolom_bebas, kolom_bebas_baris)
    values (pheader, plines, pkolom_kunci, pseq_kunci, pjenis_kunci, pcek_baris, pkolom_bebas,
            pkolom_bebas_baris)
    on conflict (nama_tabel) do update
    set tabel_baris = excluded.tabel_baris, kolom_kunci = excluded.kolom_kunci, seq_kunci = excluded.seq_kunci,
        jenis_kunci = excluded.jenis_kunci, cek_baris = excluded.cek_baris, kolom_bebas = excluded.kolom_bebas,
        kolom_bebas_baris = excluded.kolom_bebas_baris;

    execute format('drop trigger if exists %I on %I', pheader || '_dok_kunci', pheader);
    if pseq_kunci is not null then
        execute format('create trigger %I before insert on %I for each row execute function ftr_dokumen_kunci()',
                       pheader || '_dok_kunci', pheader);
    end if;
    execute format('drop trigger if exists %I on %I', pheader || '_dok_posting', pheader);
    if pcek_baris and plines is not null then
        execute format('create trigger %I before update on %I for each row execute function ftr_dokumen_posting()',
                       pheader || '_dok_posting', pheader);
    end if;
    execute format('drop trigger if exists %I on %I', pheader || '_dok_hapus', pheader);
    execute format('create trigger %I before delete on %I for each row execute function ftr_dokumen_tetap()',
                   pheader || '_dok_hapus', pheader);
    execute format('drop trigger if exists %I on %I', pheader || '_dok_nomor', pheader);
    if exists (select 1 from pg_attribute where attrelid = to_regclass(format('%I', pheader))
                                             and attname = 'no_bukti' and not attisdropped) then
        execute format('create trigger %I after update of no_bukti on %I for each row'
                       ' when (new.ispost = ''1'' and old.no_bukti is distinct from new.no_bukti)'
                       ' execute function ftr_dokumen_nomor(%L)',
                       pheader || '_dok_nomor', pheader, pkolom_kunci);
    end if;
    call attach_document_locks(pheader);
end;
$$;

-- The division's entry to the shared numbering, as PL/pgSQL for the same reason.
create or replace function fno_bukti(pkode_form text, ptgl timestamp) returns varchar
    language plpgsql volatile
    set search_path = pg_catalog, pg_temp
as $$
begin
    return kalvora_nomor.fno_bukti(pkode_form, ptgl);
end;
$$;

-- The documents declared so far get their locks anew.
do $$
declare
    vnama text;
begin
    for vnama in select nama_tabel from dokumen order by nama_tabel loop
        call attach_document_locks(vnama);
    end loop;
end;
$$;
