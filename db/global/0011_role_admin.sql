-- User and division administration. The administrator has no right to create roles (on this server
-- version that right reaches predefined roles, other users' passwords and division owners); the
-- functions below hold it for him, owned by kalvora_peran, which cannot log in. Each checks that its
-- caller is an administrator (or, for a password, the user himself), takes only plain names, grants
-- only division user groups, and leaves superusers, division owners and the server's own roles alone.
-- Passwords arrive as SCRAM verifiers in bound parameters, never in statement text.
do $$
begin
    if not exists (select 1 from pg_roles where rolname = 'kalvora_peran') then
        create role kalvora_peran nologin createrole;
    end if;
end;
$$;
-- A restored division's owner needs to create its schema here.
do $$
begin
    execute format('grant create on database %I to kalvora_peran with grant option', current_database());
end;
$$;

create schema kalvora_admin;
revoke all on schema kalvora_admin from public;
grant usage on schema kalvora_admin to kalvora_administrator, kalvora_pengguna, kalvora_peran;

-- The divisions of this database: each is a schema owner role with its user group "<name>_user" and
-- its posting role "<name>_posting".
create table kalvora_admin.divisi (
    nama_divisi name not null primary key
);
alter table kalvora_admin.divisi owner to kalvora_peran;
grant select on kalvora_admin.divisi to kalvora_administrator;

-- Refuses a caller who is not an administrator.
create function kalvora_admin.fcek_admin() returns void
    language plpgsql stable
    set search_path = pg_catalog, pg_temp
as $$
begin
    if not pg_has_role(session_user, 'kalvora_administrator', 'member') then
        raise exception 'Hanya administrator yang boleh mengatur user dan divisi !'
            using errcode = '42501';
    end if;
end;
$$;

-- A plain name folded to lower case, as the server folds unquoted names.
create function kalvora_admin.fnama(pnama text) returns name
    language plpgsql immutable
    set search_path = pg_catalog, pg_temp
as $$
begin
    if pnama is null or pnama !~ '^[A-Za-z_][A-Za-z0-9_]*$' or length(pnama) > 63 then
        raise exception 'Nama "%" tidak sah !', coalesce(pnama, '') using errcode = '42602';
    end if;
    if lower(pnama) ~ '^(pg_|kalvora_)' or lower(pnama) in ('public', 'postgres') then
        raise exception 'Nama "%" dipakai oleh server !', pnama using errcode = '42939';
    end if;
    return lower(pnama)::name;
end;
$$;

-- A login user the administration may touch: not a superuser, not a division owner or group, not
-- one of the server's own roles, not an administrator other than the caller himself.
create function kalvora_admin.fcek_user(pnama name) returns void
    language plpgsql stable
    set search_path = pg_catalog, pg_temp
as $$
declare
    r pg_roles;
begin
    select * into r from pg_roles where rolname = pnama;
    if not found then
        raise exception 'User % tidak ada !', upper(pnama) using errcode = '42704';
    end if;
    if r.rolsuper or r.rolcreaterole or r.rolreplication or r.rolbypassrls
       or exists (select 1 from kalvora_admin.divisi d
                  where pnama in (d.nama_divisi, d.nama_divisi || '_user', d.nama_divisi || '_posting'))
       or exists (select 1 from pg_namespace where nspowner = r.oid)
       or (pnama <> session_user and pg_has_role(pnama, 'kalvora_administrator', 'member')) then
        raise exception 'User % tidak boleh diubah dari sini !', upper(pnama) using errcode = '42501';
    end if;
end;
$$;

create function kalvora_admin.fcek_verifier(pverifier text) returns void
    language plpgsql immutable
    set search_path = pg_catalog, pg_temp
as $$
begin
    if pverifier is null or pverifier !~ '^SCRAM-SHA-256\$[0-9]+:[A-Za-z0-9+/=]+\$[A-Za-z0-9+/=]+:[A-Za-z0-9+/=]+$' then
        raise exception 'Password tidak sah !' using errcode = '28P01';
    end if;
end;
$$;

-- Runs a role statement whose text holds a verifier; an error reports only its message, so the
-- statement never reaches the server log.
create function kalvora_admin.fjalankan(psql text) returns void
    language plpgsql volatile
    set search_path = pg_catalog, pg_temp
as $$
begin
    execute psql;
exception when others then
    raise exception '%', sqlerrm using errcode = sqlstate;
end;
$$;

-- A new login role with its password.
create function kalvora_admin.fbuat_login(pnama name, pverifier text) returns void
    language plpgsql volatile
    set search_path = pg_catalog, pg_temp
as $$
begin
    perform kalvora_admin.fcek_verifier(pverifier);
    if exists (select 1 from pg_roles where rolname = pnama) then
        raise exception 'Nama % sudah dipakai !', upper(pnama) using errcode = '42710';
    end if;
    perform kalvora_admin.fjalankan(format('create role %I login password %L', pnama, pverifier));
end;
$$;

-- Sets up a division's user group and posting role around its owner role; used when a division is
-- created, by migration or by restore.
create function kalvora_admin.fsiapkan_divisi(pdivisi text) returns void
    language plpgsql volatile security definer
    set search_path = pg_catalog, pg_temp
as $$
declare
    vdiv name := kalvora_admin.fnama(pdivisi);
    vgrup text := vdiv || '_user';
    vpost text := vdiv || '_posting';
begin
    if not exists (select 1 from pg_roles where rolname = vdiv and not rolsuper) then
        raise exception 'Pemilik divisi % tidak ada !', upper(vdiv) using errcode = '42704';
    end if;
    if not exists (select 1 from pg_roles where rolname = vgrup) then
        execute format('create role %I nologin', vgrup);
    end if;
    if not exists (select 1 from pg_roles where rolname = vpost) then
        execute format('create role %I nologin', vpost);
    end if;
    execute format('grant kalvora_pengguna to %I', vgrup);
    -- Posting reads and writes what the division's users may, plus the ledgers.
    execute format('grant %I to %I', vgrup, vpost);
    -- The owner hands its posting functions to the posting role.
    execute format('grant %I to %I', vpost, vdiv);
    insert into kalvora_admin.divisi (nama_divisi) values (vdiv) on conflict do nothing;
end;
$$;

-- A new login user of the caller's division, or of pdivisi.
create function kalvora_admin.fbuat_user(pnama text, pverifier text, pdivisi text) returns void
    language plpgsql volatile security definer
    set search_path = pg_catalog, pg_temp
as $$
declare
    vnama name := kalvora_admin.fnama(pnama);
begin
    perform kalvora_admin.fcek_admin();
    perform kalvora_admin.fbuat_login(vnama, pverifier);
    perform kalvora_admin.fberi_divisi(vnama, pdivisi);
end;
$$;

-- Grants a division's user group, and nothing else, to a login user.
create function kalvora_admin.fberi_divisi(pnama text, pdivisi text) returns void
    language plpgsql volatile security definer
    set search_path = pg_catalog, pg_temp
as $$
declare
    vnama name := kalvora_admin.fnama(pnama);
    vdiv name := kalvora_admin.fnama(pdivisi);
begin
    perform kalvora_admin.fcek_admin();
    perform kalvora_admin.fcek_user(vnama);
    if not exists (select 1 from kalvora_admin.divisi where nama_divisi = vdiv) then
        raise exception 'Divisi % tidak ada !', upper(vdiv) using errcode = '42704';
    end if;
    execute format('grant %I to %I', vdiv || '_user', vnama);
end;
$$;

-- A user changes his own password; an administrator changes any user's he may touch.
create function kalvora_admin.fganti_password(pnama text, pverifier text) returns void
    language plpgsql volatile security definer
    set search_path = pg_catalog, pg_temp
as $$
declare
    vnama name := kalvora_admin.fnama(pnama);
begin
    if vnama <> session_user then
        perform kalvora_admin.fcek_admin();
    end if;
    perform kalvora_admin.fcek_user(vnama);
    perform kalvora_admin.fcek_verifier(pverifier);
    perform kalvora_admin.fjalankan(format('alter role %I password %L', vnama, pverifier));
end;
$$;

-- Locks (no login) or unlocks a user.
create function kalvora_admin.fkunci_user(pnama text, pkunci boolean) returns void
    language plpgsql volatile security definer
    set search_path = pg_catalog, pg_temp
as $$
declare
    vnama name := kalvora_admin.fnama(pnama);
begin
    perform kalvora_admin.fcek_admin();
    if vnama = session_user then
        raise exception 'User tidak bisa mengunci dirinya sendiri !' using errcode = '42501';
    end if;
    perform kalvora_admin.fcek_user(vnama);
    execute format('alter role %I %s', vnama, case when pkunci then 'nologin' else 'login' end);
end;
$$;

-- Drops a user with what he owns.
create function kalvora_admin.fhapus_user(pnama text) returns void
    language plpgsql volatile security definer
    set search_path = pg_catalog, pg_temp
as $$
declare
    vnama name := kalvora_admin.fnama(pnama);
begin
    perform kalvora_admin.fcek_admin();
    if vnama = session_user then
        raise exception 'User tidak bisa menghapus dirinya sendiri !' using errcode = '42501';
    end if;
    perform kalvora_admin.fcek_user(vnama);
    execute format('grant %I to kalvora_peran', vnama);
    execute format('drop owned by %I', vnama);
    execute format('drop role %I', vnama);
end;
$$;

-- Drops a division: its owner with its schema and the owner's group and posting role. Only a
-- registered division; never a login user or an administrator.
create function kalvora_admin.fhapus_divisi(pdivisi text) returns void
    language plpgsql volatile security definer
    set search_path = pg_catalog, pg_temp
as $$
declare
    vdiv name := kalvora_admin.fnama(pdivisi);
    vrole text;
begin
    perform kalvora_admin.fcek_admin();
    if not exists (select 1 from kalvora_admin.divisi where nama_divisi = vdiv) then
        raise exception '% bukan divisi, tidak bisa dihapus !', upper(vdiv) using errcode = '42501';
    end if;
    if exists (select 1 from pg_roles where rolname = vdiv and (rolsuper or rolcreaterole))
       or pg_has_role(vdiv, 'kalvora_administrator', 'member') then
        raise exception '% bukan divisi, tidak bisa dihapus !', upper(vdiv) using errcode = '42501';
    end if;
    -- The owner first: its schema takes along what the others own in it and every right on it.
    foreach vrole in array array[vdiv::text, vdiv || '_posting', vdiv || '_user'] loop
        if exists (select 1 from pg_roles where rolname = vrole) then
            execute format('grant %I to kalvora_peran', vrole);
            execute format('drop owned by %I cascade', vrole);
            execute format('drop role %I', vrole);
        end if;
    end loop;
    delete from kalvora_admin.divisi where nama_divisi = vdiv;
end;
$$;

-- A new division's owner (a login) with its group and posting role, allowed to create its schema.
-- With phapus, a division of that name is dropped first.
create function kalvora_admin.fbuat_divisi(pdivisi text, pverifier text, phapus boolean) returns void
    language plpgsql volatile security definer
    set search_path = pg_catalog, pg_temp
as $$
declare
    vdiv name := kalvora_admin.fnama(pdivisi);
begin
    perform kalvora_admin.fcek_admin();
    if phapus and exists (select 1 from pg_roles where rolname = vdiv) then
        perform kalvora_admin.fhapus_divisi(vdiv);
    end if;
    if exists (select 1 from pg_roles where rolname in (vdiv || '_user', vdiv || '_posting')) then
        raise exception 'Nama % sudah dipakai !', upper(vdiv) using errcode = '42710';
    end if;
    -- Database rights do not travel with a copy of the database; say so instead of a bare warning.
    if not has_database_privilege(current_database(), 'create with grant option') then
        raise exception 'Database % belum mengizinkan divisi baru: berikan hak CREATE ke kalvora_peran !',
            current_database() using errcode = '42501';
    end if;
    perform kalvora_admin.fbuat_login(vdiv, pverifier);
    perform kalvora_admin.fsiapkan_divisi(vdiv);
    execute format('grant create on database %I to %I', current_database(), vdiv);
end;
$$;

do $$
declare
    f regprocedure;
begin
    for f in select p.oid::regprocedure from pg_proc p where p.pronamespace = 'kalvora_admin'::regnamespace loop
        execute format('alter function %s owner to kalvora_peran', f);
        execute format('revoke all on function %s from public', f);
    end loop;
end;
$$;
grant execute on function kalvora_admin.fganti_password(text, text) to kalvora_pengguna, kalvora_administrator;
grant execute on function
    kalvora_admin.fbuat_user(text, text, text), kalvora_admin.fberi_divisi(text, text),
    kalvora_admin.fkunci_user(text, boolean), kalvora_admin.fhapus_user(text),
    kalvora_admin.fhapus_divisi(text), kalvora_admin.fbuat_divisi(text, text, boolean)
    to kalvora_administrator;
