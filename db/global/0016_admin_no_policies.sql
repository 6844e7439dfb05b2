-- A division's owner may put row security policies on his tables, and a policy's expression runs
-- as whoever reads the table. The administrators read those tables, so they read with row security
-- off: a read that a policy would change is refused instead of running the owner's expression.
do $$
declare
    vadmin name;
begin
    for vadmin in select r.rolname from pg_catalog.pg_roles r
                  where r.rolcanlogin and pg_catalog.pg_has_role(r.oid, 'kalvora_administrator', 'member') loop
        execute format('alter role %I set row_security = off', vadmin);
    end loop;
end;
$$;

-- Every login, the administrator's too, reads the record of scripts when it logs in; with row security
-- off that read would be refused while the table has policies. The record's one rule (a division's
-- login records only scripts of a division whose rights it holds) moves to a trigger.
drop policy kalvora_migrations_baca on public.kalvora_migrations;
drop policy kalvora_migrations_divisi on public.kalvora_migrations;
alter table public.kalvora_migrations disable row level security;

create function public.fkalvora_migrations_cek() returns trigger
    language plpgsql
    set search_path = pg_catalog, pg_temp
as $$
begin
    -- The table's owner (the server's installer) records every script, as the policies let him.
    if exists (select 1 from pg_catalog.pg_class c join pg_catalog.pg_roles r on r.rolname = current_user
               where c.oid = tg_relid and (c.relowner = r.oid or r.rolsuper)) then
        return new;
    end if;
    if new.script ~ '^(division|demo)/'
       and exists (select 1 from pg_catalog.pg_roles r
                   where r.rolname = new.scope and not r.rolsuper
                     and pg_catalog.pg_has_role(current_user, r.oid, 'MEMBER')) then
        return new;
    end if;
    raise exception 'Skrip % tidak boleh dicatat untuk %: bukan divisi login ini !', new.script, new.scope
        using errcode = '42501';
end;
$$;
create trigger kalvora_migrations_cek before insert on public.kalvora_migrations
    for each row execute function public.fkalvora_migrations_cek();
