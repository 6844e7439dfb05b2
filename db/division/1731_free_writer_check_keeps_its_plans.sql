-- The rights trigger asks on every row written whether the writer is free of the rights rows. As
-- an SQL function with a pinned search path the question was planned again at every call (about
-- a millisecond: twelve times an approval); as PL/pgSQL its plans are kept for the session.
create or replace function hak_tulis_bebas(pschema text) returns boolean
    language plpgsql stable
    set search_path from current
as $$
begin
    return exists (select 1 from pg_catalog.pg_roles r where r.rolname = current_user and r.rolsuper)
        or exists (select 1 from pg_catalog.pg_namespace n
                   where n.nspname = pschema
                     and n.nspowner = (select oid from pg_catalog.pg_roles where rolname = current_user))
        or current_user = pschema || '_posting'
        or (pg_catalog.pg_trigger_depth() > 1
            and not exists (select 1 from pg_catalog.pg_trigger t
                            join pg_catalog.pg_class c on c.oid = t.tgrelid
                            where c.relnamespace = pg_catalog.pg_my_temp_schema()));
end;
$$;
