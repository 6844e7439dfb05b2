-- The administrators hold no right on a division's own tables besides the administration forms'
-- reads: whatever they read there runs in their name, and the division's owner decides what a table
-- of his runs. Only the backup of the constants form reads a whole division. It reads it as
-- kalvora_cadangan, which holds the divisions' reads and nothing else; the administrators reach it
-- through kalvora_pencadang, which passes no right of its roles on: the backup takes the role on by
-- name (pg_dump --role), no other statement of an administrator reads with its rights.

do $$
begin
    if not exists (select 1 from pg_catalog.pg_roles where rolname = 'kalvora_cadangan') then
        create role kalvora_cadangan nologin;
    end if;
    if not exists (select 1 from pg_catalog.pg_roles where rolname = 'kalvora_pencadang') then
        create role kalvora_pencadang nologin noinherit;
    end if;
end;
$$;
alter role kalvora_pencadang noinherit;
grant kalvora_cadangan to kalvora_pencadang;
grant kalvora_pencadang to kalvora_administrator;

-- What every administrator's login gets, each time the server is installed or upgraded (the
-- installer makes system one; a login made one later gets it at the next run): reads with row
-- security off (see 0016), and no membership of a division's user group.
create function kalvora_admin.fsiapkan_administrator() returns void
    language plpgsql volatile
    set search_path = pg_catalog, pg_temp
as $$
declare
    vadmin oid;
    vgrup oid;
begin
    for vadmin in select r.oid from pg_catalog.pg_roles r
                  where r.rolcanlogin and not r.rolsuper
                    and pg_catalog.pg_has_role(r.oid, 'kalvora_administrator', 'member') loop
        execute pg_catalog.format('alter role %I set row_security = off', vadmin::regrole);
        for vgrup in select m.roleid from pg_catalog.pg_auth_members m
                     join pg_catalog.pg_roles g on g.oid = m.roleid
                     join kalvora_admin.divisi d on g.rolname = d.nama_divisi || '_user'
                     where m.member = vadmin loop
            execute pg_catalog.format('revoke %I from %I', vgrup::regrole, vadmin::regrole);
        end loop;
    end loop;
end;
$$;
revoke all on function kalvora_admin.fsiapkan_administrator() from public;

select kalvora_admin.fsiapkan_administrator();
