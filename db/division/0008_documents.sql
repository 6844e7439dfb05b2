-- Document kinds as rows, and the one helper that gives a document table its server rules. A new
-- document adds its row here and calls attach_document_triggers; the trigger functions below read
-- the row (or their trigger arguments) and are never rewritten per document.

create table dokumen (
    nama_tabel        varchar(63) not null primary key, -- the header table
    tabel_baris       varchar(63) unique,               -- its lines, keyed by the same column
    kolom_kunci       varchar(63) not null default 'no_reg_os',
    -- Where a header saved without a key gets one: next_key(seq_kunci) or, with a kind, the
    -- composed next_key(seq_kunci, jenis_kunci, tgl).
    seq_kunci         varchar(63),
    jenis_kunci       varchar(8),
    -- Posting refuses a document without lines.
    cek_baris         boolean     not null default false,
    -- Columns that later steps may still write on a posted header and on its lines (tax serials,
    -- print and transfer marks, delivery dates, notes, payments). Everything else is frozen.
    kolom_bebas       text[]      not null default '{}',
    kolom_bebas_baris text[]      not null default '{}'
);

-- Written by every update, or by the unpost and cancel paths, whatever the document.
create function dokumen_kolom_umum() returns text[]
    language sql immutable
as $$ select array['tgl_update', 'opr_update', 'isbatal', 'ispost', 'ispost2'] $$;

-- True inside proc_unpost_os / proc_unpost_os2 only: they run with their owner's rights, which no
-- login holds as its own session user, whichever role owns them.
create function dokumen_dalam_unpost(pschema text) returns boolean
    language sql stable
as $$
    select current_user <> session_user
       and exists (select 1 from pg_proc p
                   where p.oid in (to_regprocedure(format('%I.proc_unpost_os(numeric,text,text)', pschema)),
                                   to_regprocedure(format('%I.proc_unpost_os2(numeric,text,text)', pschema)))
                     and p.prosecdef and pg_get_userbyid(p.proowner) = current_user)
$$;

-- The type of a document's key column, as a cast names it ("numeric").
create function dokumen_tipe_kunci(ptabel oid, pkolom text) returns text
    language sql stable
as $$
    select format_type(atttypid, null) from pg_attribute
    where attrelid = ptabel and attname = pkolom and not attisdropped
$$;

-- A header saved without a key gets one here, so documents written outside the client (demo
-- data, imports) have keys of the same shape.
create function ftr_dokumen_kunci() returns trigger
    language plpgsql
as $$
declare
    d dokumen;
    vkunci numeric;
begin
    select * into d from dokumen where nama_tabel = tg_table_name;
    if d.seq_kunci is null then
        return new;
    end if;
    if (to_jsonb(new) ->> d.kolom_kunci) is not null then
        return new;
    end if;
    vkunci := case when d.jenis_kunci is null then next_key(d.seq_kunci)
                   else next_key(d.seq_kunci, d.jenis_kunci,
                                 coalesce((to_jsonb(new) ->> 'tgl')::timestamp, ftgl_bukti())) end;
    return jsonb_populate_record(new, jsonb_build_object(d.kolom_kunci, vkunci));
end;
$$;

-- Posting a document that needs lines refuses an empty or cancelled one.
create function ftr_dokumen_posting() returns trigger
    language plpgsql
as $$
declare
    d    dokumen;
    vada boolean;
begin
    if new.ispost = '1' and old.ispost is distinct from '1' then
        if (to_jsonb(new) ->> 'isbatal') = '1' then
            raise exception 'Bukti sudah di-BATAL-kan, tidak bisa di-POSTING !';
        end if;
        select * into d from dokumen where nama_tabel = tg_table_name;
        execute format('select exists (select 1 from %I where %I = ($1 ->> %L)::%s)', d.tabel_baris, d.kolom_kunci,
                       d.kolom_kunci, dokumen_tipe_kunci(tg_relid, d.kolom_kunci))
            into vada using to_jsonb(new);
        if not vada then
            raise exception 'Data DETAIL ITEM BARANG kosong, tidak perlu di-POSTING !';
        end if;
    end if;
    return new;
end;
$$;

-- A posted header keeps its number, date, amounts and quantities: only its declared columns
-- change. Its flags go back to "0" only through the unpost procedures, which check the right and
-- log the reason. The number and approval stamps are written once, in the approval's last
-- statement, while the stored number is not yet one of the document's month.
create function ftr_dokumen_terkunci() returns trigger
    language plpgsql
as $$
declare
    d       dokumen;
    vlama   jsonb := to_jsonb(old);
    vbaru   jsonb := to_jsonb(new);
    vbebas  text[];
begin
    if dokumen_dalam_unpost(tg_table_schema) then
        return new;
    end if;
    if (vlama ->> 'ispost' = '1' and vbaru ->> 'ispost' is distinct from '1')
       or (vlama ->> 'ispost2' = '1' and vbaru ->> 'ispost2' is distinct from '1') then
        raise exception using errcode = 'insufficient_privilege',
            message = 'Maaf, data sudah di-POSTING, UNPOST hanya lewat menu UnPOST !';
    end if;
    if vlama ->> 'ispost' is distinct from '1' then
        return new;
    end if;
    select * into d from dokumen where nama_tabel = tg_table_name;
    vbebas := dokumen_kolom_umum() || coalesce(d.kolom_bebas, '{}');
    if vlama ->> 'no_bukti' is null
       or substr(vlama ->> 'no_bukti', 5, 4) is distinct from to_char((vlama ->> 'tgl')::timestamp, 'YYMM') then
        vbebas := vbebas || array['no_bukti', 'tgl_approve', 'opr_approve'];
    end if;
    if (vlama - vbebas) is distinct from (vbaru - vbebas) then
        raise exception using errcode = 'object_not_in_prerequisite_state',
            message = 'Maaf, data sudah di-POSTING, tidak bisa di-EDIT !';
    end if;
    return new;
end;
$$;

-- The lines of a posted document are neither added, removed nor changed, save their declared
-- columns; a posted document is not deleted. The share lock makes a line written while the
-- header is being posted wait for the posting and then see it. Arguments: header, key column and
-- its type.
create function ftr_dokumen_baris() returns trigger
    language plpgsql
as $$
declare
    vkunci  text := to_jsonb(case when tg_op = 'DELETE' then old else new end) ->> tg_argv[1];
    vispost text;
    vbebas  text[];
begin
    execute format('select ispost from %I where %I = $1::%s for share', tg_argv[0], tg_argv[1], tg_argv[2])
        into vispost using vkunci;
    if vispost is distinct from '1' then
        return case when tg_op = 'DELETE' then old else new end;
    end if;
    if tg_op = 'UPDATE' then
        if dokumen_dalam_unpost(tg_table_schema) then
            return new;
        end if;
        select dokumen_kolom_umum() || kolom_bebas_baris into vbebas from dokumen where tabel_baris = tg_table_name;
        if (to_jsonb(old) - vbebas) is distinct from (to_jsonb(new) - vbebas) then
            raise exception using errcode = 'object_not_in_prerequisite_state',
                message = 'Maaf, data sudah di-POSTING, tidak bisa di-EDIT !';
        end if;
        return new;
    end if;
    raise exception 'Maaf, data sudah di-POSTING, tidak bisa di-% !',
        case tg_op when 'INSERT' then 'TAMBAH' else 'HAPUS' end;
end;
$$;

create function ftr_dokumen_tetap() returns trigger
    language plpgsql
as $$
begin
    if old.ispost = '1' then
        raise exception 'Maaf, data sudah di-POSTING, tidak bisa di-HAPUS !';
    end if;
    return old;
end;
$$;

-- A number drawn after posting reaches the ledger rows written by that posting. Ledger texts read
-- "<word> <number> <rest>", so a first number goes after the first word.
create function ftr_dokumen_nomor() returns trigger
    language plpgsql
as $$
declare
    vkunci numeric := (to_jsonb(new) ->> tg_argv[0])::numeric;
begin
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

-- Gives the document of header pheader (lines plines, may be null) its row's server rules: key,
-- posting check, posted lock on header and lines, delete guard, and for a numbered document the
-- number in its ledger rows. Repeatable.
create procedure attach_document_triggers(pheader text, plines text, pkolom_kunci text default 'no_reg_os',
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
    execute format('drop trigger if exists %I on %I', pheader || '_dok_terkunci', pheader);
    execute format('create trigger %I before update on %I for each row execute function ftr_dokumen_terkunci()',
                   pheader || '_dok_terkunci', pheader);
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
    if plines is not null then
        execute format('drop trigger if exists %I on %I', plines || '_dok_baris', plines);
        execute format('create trigger %I before insert or update or delete on %I for each row'
                       ' execute function ftr_dokumen_baris(%L, %L, %L)',
                       plines || '_dok_baris', plines, pheader, pkolom_kunci,
                       dokumen_tipe_kunci(to_regclass(format('%I', pheader)), pkolom_kunci));
    end if;
end;
$$;
