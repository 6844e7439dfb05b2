-- Every function runs with a search path of its own, temporary objects last: whoever's rights a
-- function runs with, a caller's temporary table never stands in for a catalog or a division's
-- table. fkunci_search_path gives one to every routine of a schema that has none (or one that
-- searches temporary objects first, or a division's that names another schema); the migrator calls
-- it for each division after its scripts, and the shared schemas get theirs here.
create function public.fkunci_search_path(pschema name) returns void
    language plpgsql volatile
    set search_path = pg_catalog, pg_temp
as $$
declare
    vpath text := case when pschema in ('public', 'kalvora_nomor', 'kalvora_admin') then 'pg_catalog, pg_temp'
                       else format('%I, public, pg_temp', pschema) end;
    r     record;
begin
    for r in select p.oid::regprocedure as f,
                    (select c from unnest(p.proconfig) c where c like 'search_path=%') as cfg
             from pg_catalog.pg_proc p
             where p.pronamespace = pschema::regnamespace and p.prokind in ('f', 'p')
               and pg_catalog.pg_has_role(p.proowner, 'USAGE') loop
        if r.cfg is null then
            execute format('alter routine %s set search_path = %s', r.f, vpath);
        elsif r.cfg !~ 'pg_temp"?$' then
            execute format('alter routine %s set search_path = %s, pg_temp', r.f, substr(r.cfg, 13));
        elsif vpath <> 'pg_catalog, pg_temp'
              and btrim(split_part(substr(r.cfg, 13), ',', 1), ' "') not in (pschema, 'pg_catalog') then
            -- A division restored under a new name: its routines still name the old schema.
            execute format('alter routine %s set search_path = %s', r.f, vpath);
        end if;
    end loop;
end;
$$;
revoke all on function public.fkunci_search_path(name) from public;
grant execute on function public.fkunci_search_path(name) to kalvora_pengguna;

-- A key of a division's sequence, the division named by its schema. Each division calls it through
-- its own next_key (the schema's, found before these); the shared next_key serve the division
-- scripts that come before it, which the owner runs, whose schema bears his name.
create function public.fnext_key(pschema text, pseq text) returns numeric
    language plpgsql volatile
    set search_path = pg_catalog, pg_temp
as $$
declare
    vseq regclass;
begin
    if pseq is null or pseq !~ '^[A-Za-z_][A-Za-z0-9_]*$' or length(pseq) > 63 then
        raise exception 'Nama sequence "%" tidak sah !', pseq;
    end if;
    if pschema is null then
        raise exception 'Divisi belum dipilih !';
    end if;
    vseq := to_regclass(format('%I.%I', pschema, lower(pseq)));
    if vseq is null then
        raise exception 'Sequence % tidak ada di divisi % !', lower(pseq), upper(pschema);
    end if;
    return nextval(vseq);
end;
$$;

-- Keys composed as two-digit year of the document date, kind code and counter, unpadded:
-- ('seq_do', '2400', 2016-…) -> 16240015 for the 15th value.
create function public.fnext_key(pschema text, pseq text, pkind text, ptgl timestamp) returns numeric
    language plpgsql volatile
    set search_path = pg_catalog, pg_temp
as $$
begin
    if pkind is null or pkind !~ '^[0-9]{1,8}$' then
        raise exception 'Kode jenis "%" tidak sah !', pkind;
    end if;
    if ptgl is not null and (not isfinite(ptgl) or ptgl < '1900-01-01' or ptgl >= '2100-01-01') then
        raise exception 'Tanggal bukti % di luar tahun 1900 - 2099 !', ptgl
            using errcode = '22008';
    end if;
    return (to_char(coalesce(ptgl, localtimestamp), 'YY') || pkind || public.fnext_key(pschema, pseq)::text)::numeric;
end;
$$;
revoke all on function public.fnext_key(text, text), public.fnext_key(text, text, text, timestamp) from public;
grant execute on function public.fnext_key(text, text), public.fnext_key(text, text, text, timestamp)
    to kalvora_pengguna;

create or replace function public.next_key(pseq text) returns numeric
    language plpgsql volatile
    set search_path = "$user", pg_temp
as $$
begin
    return public.fnext_key(current_schema(), pseq);
end;
$$;

create or replace function public.next_key(pseq text, pkind text, ptgl timestamp) returns numeric
    language plpgsql volatile
    set search_path = "$user", pg_temp
as $$
begin
    return public.fnext_key(current_schema(), pseq, pkind, ptgl);
end;
$$;

select public.fkunci_search_path(s) from unnest(array['public', 'kalvora_nomor', 'kalvora_admin']::name[]) s;
-- Save one: the unit split is inlined into the stock lists, which a fixed search path would stop
-- (thirteen times slower). It calls built-in functions only, which no caller can stand in for:
-- functions and operators are never looked up among temporary objects.
alter function public.fx2a(numeric, numeric, numeric, numeric, text) reset search_path;

-- A division's scripts run over a login of their own (see the migrator), which records them here:
-- only scripts of a division whose rights it holds.
alter table public.kalvora_migrations enable row level security;
create policy kalvora_migrations_baca on public.kalvora_migrations for select using (true);
create policy kalvora_migrations_divisi on public.kalvora_migrations for insert
    with check (script ~ '^(division|demo)/'
                and exists (select 1 from pg_catalog.pg_roles r
                            where r.rolname = scope and not r.rolsuper
                              and pg_catalog.pg_has_role(current_user, r.oid, 'MEMBER')));
