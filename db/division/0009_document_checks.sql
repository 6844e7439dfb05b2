-- The document checks run on every header and line write, and most of all while a document is
-- approved, so they keep to plans the server makes once per session: a SQL function called from a
-- trigger is planned again in every transaction, a PL/pgSQL one is not. A line write that changes
-- only columns a posted document leaves free passes without reading its header.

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
-- the rows are compared with their free columns blanked.
create or replace function ftr_dokumen_baris() returns trigger
    language plpgsql
as $$
declare
    vkunci  text;
    vispost text;
    vkosong jsonb;
begin
    if tg_op = 'UPDATE' then
        select jsonb_object_agg(k, null) into vkosong
        from dokumen, unnest(dokumen_kolom_umum() || kolom_bebas_baris) k
        where tabel_baris = tg_table_name;
        if jsonb_populate_record(old, coalesce(vkosong, '{}'))
           is not distinct from jsonb_populate_record(new, coalesce(vkosong, '{}')) then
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
-- the stored number is not yet one of the document's month. Fields are read by name only where the
-- table has them, and the rows are compared with their free columns blanked, not as JSON.
create or replace function ftr_dokumen_terkunci() returns trigger
    language plpgsql
as $$
declare
    vkolom  text[];
    vnomor  boolean;
    vkosong jsonb;
begin
    if dokumen_dalam_unpost(tg_table_schema) then
        return new;
    end if;
    select coalesce(array_agg(attname::text), '{}') into vkolom from pg_attribute
    where attrelid = tg_relid and not attisdropped and attname in ('ispost', 'ispost2', 'no_bukti', 'tgl');
    if 'ispost' = any(vkolom) then
        if old.ispost = '1' and new.ispost is distinct from '1' then
            raise exception using errcode = 'insufficient_privilege',
                message = 'Maaf, data sudah di-POSTING, UNPOST hanya lewat menu UnPOST !';
        end if;
    end if;
    if 'ispost2' = any(vkolom) then
        if old.ispost2 = '1' and new.ispost2 is distinct from '1' then
            raise exception using errcode = 'insufficient_privilege',
                message = 'Maaf, data sudah di-POSTING, UNPOST hanya lewat menu UnPOST !';
        end if;
    end if;
    if not 'ispost' = any(vkolom) then
        return new;
    end if;
    if old.ispost is distinct from '1' then
        return new;
    end if;
    -- Free: the common columns, the declared ones, and the number and stamps while the stored
    -- number is not yet one of the document's month.
    vnomor := not ('no_bukti' = any(vkolom) and 'tgl' = any(vkolom));
    if not vnomor then
        vnomor := old.no_bukti is null or substr(old.no_bukti, 5, 4) is distinct from to_char(old.tgl, 'YYMM');
    end if;
    select jsonb_object_agg(k, null) into vkosong
    from unnest(dokumen_kolom_umum()
                || coalesce((select kolom_bebas from dokumen where nama_tabel = tg_table_name), '{}')
                || case when vnomor then array['no_bukti', 'tgl_approve', 'opr_approve'] else '{}' end) k;
    if jsonb_populate_record(old, vkosong) is distinct from jsonb_populate_record(new, vkosong) then
        raise exception using errcode = 'object_not_in_prerequisite_state',
            message = 'Maaf, data sudah di-POSTING, tidak bisa di-EDIT !';
    end if;
    return new;
end;
$$;

-- As before: a number drawn after posting reaches the ledger rows written by that posting. The
-- usual key is read as a field; another key column by name.
create or replace function ftr_dokumen_nomor() returns trigger
    language plpgsql
as $$
declare
    vkunci numeric;
begin
    if tg_argv[0] = 'no_reg_os' then
        vkunci := new.no_reg_os;
    else
        vkunci := (to_jsonb(new) ->> tg_argv[0])::numeric;
    end if;
    update kartu_stok_sales set no_bukti = new.no_bukti
    where sumber = tg_table_name and no_reg_bukti = vkunci;
    update jurnal
    set no_bukti = new.no_bukti,
        keterangan = left(case when coalesce(old.no_bukti, '') = ''
                               then regexp_replace(keterangan, '^(\S+)', '\1 ' || new.no_bukti)
                               else replace(keterangan, old.no_bukti, new.no_bukti) end, 255)
    where sumber = tg_table_name and no_reg_os = vkunci;
    return null;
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

-- The number copy writes the ledgers: it stays the posting role's, with its pinned search path.
select fhak_posting();
