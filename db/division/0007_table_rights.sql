-- Privileges of the division's tables by kind, so that the server refuses what a screen refuses.
-- A migration declares each new table once: select fhak_tabel('nama_tabel', 'master');
--   master, header, lines, report  users read and write
--   log     users read and add rows, never change or remove them
--   ledger  users read; only the posting role (posting functions) writes
--   admin   users read; only administrators write (menu, rights, users, settings)
-- Views are for reading; sequences give users nextval (through the key function), never setval.

create table hak_tabel (
    nama_tabel varchar(63) not null primary key,
    jenis      varchar(10) not null check (jenis in ('master', 'header', 'lines', 'report', 'log', 'ledger', 'admin'))
);

-- Grants one table's privileges by its kind. Runs as the division owner (in migrations) on the
-- schema of the session's division.
create function fhak_tabel(ptabel text, pjenis text) returns void
    language plpgsql
as $$
declare
    vtabel regclass := to_regclass(format('%I.%I', current_schema(), lower(ptabel)));
    vgrup  text := current_schema() || '_user';
    vpost  text := current_schema() || '_posting';
begin
    if vtabel is null then
        raise exception 'Tabel % tidak ada !', ptabel;
    end if;
    insert into hak_tabel (nama_tabel, jenis) values (lower(ptabel), lower(pjenis))
    on conflict (nama_tabel) do update set jenis = excluded.jenis;
    execute format('revoke all on %s from public, %I, %I, kalvora_administrator', vtabel, vgrup, vpost);
    case lower(pjenis)
    when 'log' then
        execute format('grant select, insert on %s to %I', vtabel, vgrup);
    when 'ledger' then
        execute format('grant select on %s to %I', vtabel, vgrup);
        execute format('grant select, insert, update, delete on %s to %I', vtabel, vpost);
    when 'admin' then
        execute format('grant select on %s to %I', vtabel, vgrup);
        execute format('grant select, insert, update, delete on %s to kalvora_administrator', vtabel);
    else
        execute format('grant select, insert, update, delete on %s to %I', vtabel, vgrup);
    end case;
end;
$$;

-- Hands the ledger writers to the posting role with a pinned search path (the division, then the
-- shared functions; temporary objects last, so nobody's temporary table stands in for a ledger).
create function fhak_posting() returns void
    language plpgsql
as $$
declare
    vpost text := current_schema() || '_posting';
    f     text;
begin
    execute format('grant usage, create on schema %I to %I', current_schema(), vpost);
    -- Besides the ledger writers: the unpost entry points and the bodies behind them, and the copy of
    -- a late document number into the ledger rows.
    foreach f in array array['ledger_post(text, numeric)', 'ledger_unpost(text, numeric)',
                             'proc_unpost_os(numeric, text, text)', 'proc_unpost_os(text, text, text)',
                             'proc_unpost_os2(numeric, text, text)', 'proc_unpost_os_jalan(text, text, numeric, text)',
                             'proc_unpost_os2_jalan(numeric, text, text)', 'ftr_dokumen_nomor()'] loop
        continue when to_regprocedure(f) is null;
        execute format('alter routine %s owner to %I', f, vpost);
        execute format('alter routine %s security definer set search_path = %I, public, pg_temp', f, current_schema());
    end loop;
end;
$$;

-- Applies every declared kind again, and the rules for views, sequences and functions; after a
-- restore the division's roles carry new names.
create function fhak_terapkan() returns void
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
             where c.relnamespace = vschema::regnamespace and c.relkind in ('v', 'm') loop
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
    -- Declaring kinds is the owner's business.
    execute format('revoke all on hak_tabel from %I', vgrup);
    execute format('grant select on hak_tabel to %I', vgrup);
    execute format('revoke all on function fhak_tabel(text, text), fhak_terapkan(), fhak_posting() from %I', vgrup);
end;
$$;

-- The division's own entries to the shared numbering (called as <division>.fno_bukti, so for the
-- demo division klv.fno_bukti): they run with the caller's rights, and the numbering functions
-- behind them accept division users only.
create function fno_bukti(pkode_form text, ptgl timestamp) returns varchar
    language sql volatile
    set search_path = pg_catalog, pg_temp
as $$ select kalvora_nomor.fno_bukti(pkode_form, ptgl) $$;

create function fkd_item_wip(pkode_form text, ptgl timestamp) returns varchar
    language sql volatile
    set search_path = pg_catalog, pg_temp
as $$ select kalvora_nomor.fkd_item_wip(pkode_form, ptgl) $$;
