-- A division's owner may attach code to his tables (triggers, and the functions behind them), and
-- that code runs as whoever writes the table. The administrator therefore never writes a division's
-- tables himself: his saves go through the division's fadmin_tulis, which runs with the rights of
-- the division's posting role (no login), called from kalvora_admin.fadmin_tulis below with the
-- rights of kalvora_tamu, a role that holds nothing. Whatever the division's code does, it does as
-- the division (or as nobody), never as the administrator.

do $$
begin
    if not exists (select 1 from pg_catalog.pg_roles where rolname = 'kalvora_tamu') then
        create role kalvora_tamu nologin;
    end if;
end;
$$;

-- The owner of a division's fadmin_tulis, when that is the division's posting role, the function
-- runs with its rights, and the role is nobody with more (no login, no role rights): else the
-- division has tampered with it and it is refused.
create function kalvora_admin.fadmin_pemilik(pfungsi regprocedure) returns oid
    language sql stable
    set search_path = pg_catalog, pg_temp
as $$
    select p.proowner
    from pg_catalog.pg_proc p
    join pg_catalog.pg_namespace n on n.oid = p.pronamespace
    join pg_catalog.pg_roles r on r.oid = p.proowner
    where p.oid = pfungsi and p.prosecdef and r.rolname = n.nspname || '_posting'
      and not (r.rolcanlogin or r.rolsuper or r.rolcreaterole or r.rolbypassrls or r.rolreplication)
      and not pg_catalog.pg_has_role(p.proowner, 'kalvora_administrator', 'member')
$$;

-- One save of an administration form on a division's table: pop is insert, update, delete (one row:
-- pbaru the columns written, plama the columns the row must still hold) or ganti (the menu register
-- replaced by the rows of pbaru). Returns the row as stored (its columns as text), null when no row
-- matched.
--
-- The division's function must be its owner's and run with his rights, before and after the call:
-- had the owner made it run with its caller's rights, it would have run as this role, and the save
-- is undone. Deferred trigger events fire here, still as this role, so that none waits for the
-- commit, which runs as the administrator; and nothing may be left that would let code run later as
-- the administrator or write again as this role: a temporary object in the administrator's session,
-- a right or membership given to this role, a function it could call other than the divisions' own
-- writers.
create function kalvora_admin.fadmin_tulis(pdivisi text, ptabel text, pop text, pbaru jsonb, plama jsonb)
    returns jsonb
    language plpgsql volatile security definer
    set search_path = pg_catalog, pg_temp
as $$
declare
    vfungsi regprocedure;
    vpemilik oid;
    vhasil jsonb;
    vsaya oid := (select oid from pg_catalog.pg_roles where rolname = current_user);
    vsesi oid := (select oid from pg_catalog.pg_roles where rolname = session_user);
    valasan text;
begin
    if not pg_catalog.pg_has_role(session_user, 'kalvora_administrator', 'member') then
        raise exception 'Hanya administrator yang boleh mengatur user dan divisi !' using errcode = '42501';
    end if;
    if pdivisi is null or pdivisi !~ '^[A-Za-z_][A-Za-z0-9_]*$' or length(pdivisi) > 63 then
        raise exception 'Nama divisi "%" tidak sah !', coalesce(pdivisi, '') using errcode = '42602';
    end if;
    vfungsi := pg_catalog.to_regprocedure(pg_catalog.format('%I.fadmin_tulis(text, text, jsonb, jsonb)',
                                                             pg_catalog.lower(pdivisi)));
    vpemilik := kalvora_admin.fadmin_pemilik(vfungsi);
    if vpemilik is null then
        raise exception 'Divisi % belum bisa diatur dari sini (fadmin_tulis tidak ada atau diubah) !',
            upper(pdivisi) using errcode = '42501';
    end if;
    execute pg_catalog.format('select %I.fadmin_tulis($1::text, $2::text, $3::jsonb, $4::jsonb)', pg_catalog.lower(pdivisi))
        into vhasil using ptabel, pop, pbaru, plama;
    set constraints all immediate;
    select pg_catalog.string_agg(alasan, ', ') into valasan from (
        select 'fadmin_tulis diubah' as alasan where kalvora_admin.fadmin_pemilik(vfungsi) is distinct from vpemilik
        union all
        select pg_catalog.format('objek sementara %s', relname) from pg_catalog.pg_class
        where relnamespace = pg_catalog.pg_my_temp_schema() and relowner <> vsesi
        union all
        select pg_catalog.format('tipe sementara %s', typname) from pg_catalog.pg_type
        where typnamespace = pg_catalog.pg_my_temp_schema() and typowner <> vsesi
        union all
        select pg_catalog.format('kalvora_tamu anggota %s', roleid::regrole) from pg_catalog.pg_auth_members
        where member = vsaya
        union all
        select pg_catalog.format('kalvora_tamu berhak atas %s', c.oid::regclass)
        from pg_catalog.pg_class c, pg_catalog.aclexplode(c.relacl) a where a.grantee = vsaya
        union all
        select pg_catalog.format('kalvora_tamu boleh menjalankan %s', p.oid::regprocedure)
        from pg_catalog.pg_proc p
        join pg_catalog.pg_namespace n on n.oid = p.pronamespace
        join pg_catalog.pg_roles r on r.oid = n.nspowner
        where (n.nspname like 'pg\_temp\_%' or not (r.rolsuper or r.rolname = 'pg_database_owner'))
          and kalvora_admin.fadmin_pemilik(p.oid) is null
          and pg_catalog.has_function_privilege(vsaya, p.oid, 'execute')) x;
    if valasan is not null then
        raise exception 'Divisi % mengubah penyimpanan administrator (%), simpan dibatalkan !', upper(pdivisi), valasan
            using errcode = '42501';
    end if;
    return vhasil;
end;
$$;

grant usage on schema kalvora_admin to kalvora_tamu;
alter function kalvora_admin.fadmin_pemilik(regprocedure) owner to kalvora_tamu;
alter function kalvora_admin.fadmin_tulis(text, text, text, jsonb, jsonb) owner to kalvora_tamu;
revoke all on function kalvora_admin.fadmin_pemilik(regprocedure), kalvora_admin.fadmin_tulis(text, text, text, jsonb, jsonb)
    from public;
grant execute on function kalvora_admin.fadmin_tulis(text, text, text, jsonb, jsonb) to kalvora_administrator;

-- A password changes in the user's own name (the server lets a role change its own password) or
-- through an administrator's right to: never on the strength of the session's login alone, since a
-- division's code runs in other people's sessions with its owner's rights. Runs with the caller's
-- rights; an administrator's change of another user goes to fganti_password_lain.
create function kalvora_admin.fganti_password_lain(pnama text, pverifier text) returns void
    language plpgsql volatile security definer
    set search_path = pg_catalog, pg_temp
as $$
declare
    vnama name := kalvora_admin.fnama(pnama);
begin
    perform kalvora_admin.fcek_admin();
    perform kalvora_admin.fcek_user(vnama);
    perform kalvora_admin.fcek_verifier(pverifier);
    perform kalvora_admin.fjalankan(format('alter role %I password %L', vnama, pverifier));
end;
$$;
alter function kalvora_admin.fganti_password_lain(text, text) owner to kalvora_peran;
revoke all on function kalvora_admin.fganti_password_lain(text, text) from public;
grant execute on function kalvora_admin.fganti_password_lain(text, text) to kalvora_administrator;

create or replace function kalvora_admin.fganti_password(pnama text, pverifier text) returns void
    language plpgsql volatile security invoker
    set search_path = pg_catalog, pg_temp
as $$
declare
    vnama name := kalvora_admin.fnama(pnama);
begin
    if vnama <> current_user or vnama <> session_user then
        perform kalvora_admin.fganti_password_lain(vnama, pverifier);
        return;
    end if;
    perform kalvora_admin.fcek_user(vnama);
    perform kalvora_admin.fcek_verifier(pverifier);
    execute format('alter role %I password %L', vnama, pverifier);
exception when others then
    -- The message only: the statement holds the verifier.
    raise exception '%', sqlerrm using errcode = sqlstate;
end;
$$;
-- What the own change checks, with the caller's rights.
grant execute on function kalvora_admin.fnama(text), kalvora_admin.fcek_user(name), kalvora_admin.fcek_verifier(text)
    to kalvora_pengguna, kalvora_administrator;
grant select on kalvora_admin.divisi to kalvora_pengguna;
