-- The administrator's saves ran through a writer in the division's own schema, owned by its posting
-- role, which the owner is a member of: he could change it (run with its caller's rights, for one),
-- and the server takes the rights of a call from its own cached copy of the function, not from what
-- the checks around the call read. Each division's writer now lives in kalvora_penulis, a schema
-- only the server's installer and kalvora_peran create in, owned by "<division>_penulis": a role
-- that cannot log in, holds no role, and may write the division's administration tables and nothing
-- else. The owner is no member of it, so he can neither replace, rename, re-own nor drop the writer;
-- his triggers on those tables run as that role and can do nothing administrative.

do $$
begin
    if not exists (select 1 from pg_catalog.pg_roles where rolname = 'kalvora_hampa') then
        create role kalvora_hampa nologin noinherit;
    end if;
end;
$$;

create schema kalvora_penulis;
revoke all on schema kalvora_penulis from public;
grant usage on schema kalvora_penulis to kalvora_tamu;
grant usage, create on schema kalvora_penulis to kalvora_peran with grant option;

-- The columns a row names (JSON object: column name to its text), each refused unless a column of
-- the table, each written by pformat (the name as its two arguments), joined by pgabung.
create function kalvora_penulis.fkolom(ptabel regclass, pbaris jsonb, pformat text, pgabung text) returns text
    language plpgsql stable
    set search_path = pg_catalog, pg_temp
as $$
declare
    vhasil text;
    vasing text;
begin
    if pbaris is null or pg_catalog.jsonb_typeof(pbaris) operator(pg_catalog.<>) 'object' then
        raise exception 'Data tidak sah !' using errcode = '22023';
    end if;
    select k into vasing from pg_catalog.jsonb_object_keys(pbaris) k
    where not exists (select 1 from pg_catalog.pg_attribute a
                      where a.attrelid operator(pg_catalog.=) ptabel and a.attname operator(pg_catalog.=) k
                        and a.attnum operator(pg_catalog.>) 0 and not a.attisdropped
                        and a.attgenerated operator(pg_catalog.=) '')
    limit 1;
    if vasing is not null then
        raise exception 'Kolom % tidak ada di tabel % !', vasing, ptabel using errcode = '42703';
    end if;
    select pg_catalog.string_agg(pg_catalog.format(pformat, k, k), pgabung order by k) into vhasil
    from pg_catalog.jsonb_object_keys(pbaris) k;
    return vhasil;
end;
$$;
-- Reads the catalog only: every division's writer may call it.

-- The writer of one division, made (and made again) from this text with the division's name for
-- __divisi__. One save of an administration form: pop is insert, update, delete (one row: pbaru the
-- columns written, plama the columns the row must still hold) or ganti (the menu register replaced
-- by the rows of pbaru). Returns the row as stored (its columns as text), null when no row matched.
-- Trigger events put off to the end of the transaction fire before it returns, as this role.
create function kalvora_admin.fpenulis_isi() returns text
    language sql immutable
    set search_path = pg_catalog, pg_temp
as $f$ select $isi$
declare
    vdivisi constant name := __divisi__;
    vnama text := pg_catalog.lower(ptabel);
    vtabel regclass;
    vbaris jsonb;
    vn integer;
    e jsonb;
begin
    if not pg_catalog.pg_has_role(session_user, 'kalvora_administrator', 'member') then
        raise exception 'Hanya administrator yang boleh mengatur menu, hak dan konstanta !' using errcode = '42501';
    end if;
    if vnama is null or pop is null
       or not ((vnama = 'daftar_menu' and pop = 'ganti')
               or (vnama in ('daftar_tipe_menu', 'daftar_tipe_menu_detail', 'daftar_user', 'perusahaan',
                             'daftar_transaksi', 'config_startday', 'config_hak_edit')
                   and pop in ('insert', 'update', 'delete'))) then
        raise exception 'Tabel % tidak diatur dari form administrator !', coalesce(ptabel, '')
            using errcode = '42501';
    end if;
    vtabel := pg_catalog.to_regclass(pg_catalog.format('%I.%I', vdivisi, vnama));
    if vtabel is null then
        raise exception 'Tabel % tidak ada di divisi % !', vnama, pg_catalog.upper(vdivisi) using errcode = '42P01';
    end if;
    if pop = 'ganti' then
        if pg_catalog.jsonb_typeof(pbaru) is distinct from 'array' then
            raise exception 'Data tidak sah !' using errcode = '22023';
        end if;
        execute pg_catalog.format('delete from %s', vtabel);
        for e in select v from pg_catalog.jsonb_array_elements(pbaru) with ordinality a (v, n) order by n loop
            execute pg_catalog.format('insert into %1$s (caption, nama_menu, lvl, isbukti, no_urut)'
                                      ' select r.caption, r.nama_menu, r.lvl, r.isbukti, pg_catalog.nextval(%2$L)'
                                      ' from pg_catalog.jsonb_populate_record(null::%1$s, $1) r',
                                      vtabel, pg_catalog.format('%I.seq_menu', vdivisi))
                using e;
        end loop;
        set constraints all immediate;
        return pg_catalog.jsonb_build_object('n', pg_catalog.jsonb_array_length(pbaru));
    end if;
    if pop = 'insert' then
        if pbaru = '{}' then
            execute pg_catalog.format('insert into %s as t default values returning pg_catalog.to_jsonb(t)', vtabel)
                into vbaris;
        else
            execute pg_catalog.format('insert into %1$s as t (%2$s) select %2$s from pg_catalog.jsonb_populate_record(null::%1$s, $1)'
                                      ' returning pg_catalog.to_jsonb(t)',
                                      vtabel, kalvora_penulis.fkolom(vtabel, pbaru, '%I', ', '))
                into vbaris using pbaru;
        end if;
    elsif plama is null or plama = '{}' then
        raise exception 'Baris yang diubah tidak disebut !' using errcode = '22023';
    elsif pop = 'update' then
        execute pg_catalog.format('update %1$s as t set %2$s from pg_catalog.jsonb_populate_record(null::%1$s, $1) r,'
                                  ' pg_catalog.jsonb_populate_record(null::%1$s, $2) o where %3$s returning pg_catalog.to_jsonb(t)',
                                  vtabel, kalvora_penulis.fkolom(vtabel, pbaru, '%I = r.%I', ', '),
                                  kalvora_penulis.fkolom(vtabel, plama, 't.%I is not distinct from o.%I', ' and '))
            into vbaris using pbaru, plama;
    else
        execute pg_catalog.format('delete from %1$s as t using pg_catalog.jsonb_populate_record(null::%1$s, $1) o'
                                  ' where %2$s returning pg_catalog.to_jsonb(t)',
                                  vtabel, kalvora_penulis.fkolom(vtabel, plama, 't.%I is not distinct from o.%I', ' and '))
            into vbaris using plama;
    end if;
    get diagnostics vn = row_count;
    if vn > 1 then
        raise exception 'Lebih dari satu baris % cocok, simpan dibatalkan !', vtabel using errcode = '21000';
    end if;
    set constraints all immediate;
    return (select pg_catalog.jsonb_object_agg(k, v #>> '{}') from pg_catalog.jsonb_each(vbaris) x (k, v));
end;
$isi$::text $f$;
revoke all on function kalvora_admin.fpenulis_isi() from public;

-- The writer's role and the writer of a division, made where missing and the writer made again from
-- the text above. A role of that name that could do more than write is somebody else's: refused.
create function kalvora_admin.fsiapkan_penulis(pdivisi name) returns void
    language plpgsql volatile
    set search_path = pg_catalog, pg_temp
as $$
declare
    vperan name := pdivisi || '_penulis';
    vfungsi text := pg_catalog.format('kalvora_penulis.%I(ptabel text, pop text, pbaru jsonb, plama jsonb)', pdivisi);
begin
    if exists (select 1 from pg_catalog.pg_roles
               where rolname = vperan
                 and (rolcanlogin or rolsuper or rolcreaterole or rolbypassrls or rolreplication)) then
        raise exception 'Nama % sudah dipakai !', pg_catalog.upper(vperan) using errcode = '42710';
    end if;
    if not exists (select 1 from pg_catalog.pg_roles where rolname = vperan) then
        execute pg_catalog.format('create role %I nologin noinherit', vperan);
    end if;
    -- kalvora_peran hands the writer to the role and makes it again.
    execute pg_catalog.format('grant %I to kalvora_peran', vperan);
    execute pg_catalog.format('create or replace function %s returns jsonb language plpgsql volatile security definer'
                              ' set search_path = pg_catalog, pg_temp as %L',
                              vfungsi, pg_catalog.replace(kalvora_admin.fpenulis_isi(), '__divisi__',
                                                          pg_catalog.quote_literal(pdivisi)));
    vfungsi := pg_catalog.format('kalvora_penulis.%I(text, text, jsonb, jsonb)', pdivisi);
    -- A function's new owner needs to create in its schema: for that moment only, so that the role
    -- can neither rename the writer nor add anything there.
    execute pg_catalog.format('grant create on schema kalvora_penulis to %I', vperan);
    execute pg_catalog.format('alter function %s owner to %I', vfungsi, vperan);
    execute pg_catalog.format('revoke create on schema kalvora_penulis from %I', vperan);
    execute pg_catalog.format('revoke all on function %s from public', vfungsi);
    execute pg_catalog.format('grant execute on function %s to kalvora_tamu', vfungsi);
    execute pg_catalog.format('grant usage on schema kalvora_penulis to %I', vperan);
end;
$$;
alter function kalvora_admin.fpenulis_isi() owner to kalvora_peran;
alter function kalvora_admin.fsiapkan_penulis(name) owner to kalvora_peran;
revoke all on function kalvora_admin.fsiapkan_penulis(name) from public;

-- A division's writer when it is the one made above: in kalvora_penulis under the division's name,
-- running with the rights of "<division>_penulis", a role that can do no more than write.
create function kalvora_admin.fpenulis(pdivisi name) returns oid
    language sql stable
    set search_path = pg_catalog, pg_temp
as $$
    select p.oid
    from pg_catalog.pg_proc p
    join pg_catalog.pg_roles r on r.oid operator(pg_catalog.=) p.proowner
    where p.oid operator(pg_catalog.=) pg_catalog.to_regprocedure(
              pg_catalog.format('kalvora_penulis.%I(text, text, jsonb, jsonb)', pdivisi))
      and p.prosecdef and r.rolname operator(pg_catalog.=) (pdivisi || '_penulis')
      and not (r.rolcanlogin or r.rolsuper or r.rolcreaterole or r.rolbypassrls or r.rolreplication)
      and not exists (select 1 from pg_catalog.pg_auth_members m where m.member operator(pg_catalog.=) r.oid)
$$;
alter function kalvora_admin.fpenulis(name) owner to kalvora_tamu;
revoke all on function kalvora_admin.fpenulis(name) from public;

-- Trigger events still put off after the writer (its owner's code can put them off again) fire as
-- kalvora_hampa, which holds nothing: not the divisions' writers that kalvora_tamu may call.
create function kalvora_admin.fsegera() returns void
    language plpgsql volatile security definer
    set search_path = pg_catalog, pg_temp
as $$
begin
    set constraints all immediate;
end;
$$;
alter function kalvora_admin.fsegera() owner to kalvora_hampa;
revoke all on function kalvora_admin.fsegera() from public;
grant execute on function kalvora_admin.fsegera() to kalvora_tamu;
-- And those left for the commit: the administrators' client commits a save as kalvora_hampa, which
-- they take on by name through kalvora_pencadang (noinherit), inheriting nothing of it.
grant kalvora_hampa to kalvora_pencadang;

-- As in 0015 and 0018, through the division's writer in kalvora_penulis; its row version is held
-- across the call as before, since its own role may change it while it runs. A setting of the
-- session changed in the call refuses the save too.
create or replace function kalvora_admin.fadmin_tulis(pdivisi text, ptabel text, pop text, pbaru jsonb, plama jsonb)
    returns jsonb
    language plpgsql volatile security definer
    set search_path = pg_catalog, pg_temp
as $$
declare
    vdivisi name;
    vfungsi oid;
    vversi text;
    vhasil jsonb;
    vsaya oid := (select oid from pg_catalog.pg_roles where rolname operator(pg_catalog.=) current_user);
    vsesi oid := (select oid from pg_catalog.pg_roles where rolname operator(pg_catalog.=) session_user);
    -- The session's settings: a search path changed by the division's code would make the
    -- administrator's next statements find the owner's functions first.
    vsetelan jsonb := (select pg_catalog.jsonb_object_agg(name, setting) from pg_catalog.pg_settings);
    valasan text;
begin
    if not pg_catalog.pg_has_role(session_user, 'kalvora_administrator', 'member') then
        raise exception 'Hanya administrator yang boleh mengatur user dan divisi !' using errcode = '42501';
    end if;
    if pdivisi is null or pdivisi !~ '^[A-Za-z_][A-Za-z0-9_]*$' or pg_catalog.length(pdivisi) > 63 then
        raise exception 'Nama divisi "%" tidak sah !', coalesce(pdivisi, '') using errcode = '42602';
    end if;
    vdivisi := pg_catalog.lower(pdivisi);
    select p.oid, p.xmin::text || p.ctid::text into vfungsi, vversi
    from pg_catalog.pg_proc p where p.oid operator(pg_catalog.=) kalvora_admin.fpenulis(vdivisi);
    if vfungsi is null then
        raise exception 'Divisi % belum bisa diatur dari sini: jalankan kalvora --install-server untuk server ini !',
            pg_catalog.upper(pdivisi) using errcode = '42501';
    end if;
    execute pg_catalog.format('select kalvora_penulis.%I($1::text, $2::text, $3::jsonb, $4::jsonb)', vdivisi)
        into vhasil using ptabel, pop, pbaru, plama;
    perform kalvora_admin.fsegera();
    select pg_catalog.string_agg(alasan, ', ') into valasan from (
        select 'penyimpan divisi diubah' as alasan
        where kalvora_admin.fpenulis(vdivisi) is distinct from vfungsi
           or not exists (select 1 from pg_catalog.pg_proc p
                          where p.oid operator(pg_catalog.=) vfungsi
                            and (p.xmin::text || p.ctid::text) operator(pg_catalog.=) vversi)
        union all
        select pg_catalog.format('pengaturan %s', s.name) from pg_catalog.pg_settings s
        where (vsetelan operator(pg_catalog.->>) s.name) is distinct from s.setting
        union all
        select pg_catalog.format('objek sementara %s', relname) from pg_catalog.pg_class
        where relnamespace operator(pg_catalog.=) pg_catalog.pg_my_temp_schema() and relowner operator(pg_catalog.<>) vsesi
        union all
        select pg_catalog.format('tipe sementara %s', typname) from pg_catalog.pg_type
        where typnamespace operator(pg_catalog.=) pg_catalog.pg_my_temp_schema() and typowner operator(pg_catalog.<>) vsesi
        union all
        select pg_catalog.format('kalvora_tamu anggota %s', roleid::regrole) from pg_catalog.pg_auth_members
        where member operator(pg_catalog.=) vsaya
        union all
        select pg_catalog.format('kalvora_tamu berhak atas %s', c.oid::regclass)
        from pg_catalog.pg_class c, pg_catalog.aclexplode(c.relacl) a where a.grantee operator(pg_catalog.=) vsaya
        union all
        select pg_catalog.format('kalvora_tamu boleh menjalankan %s', p.oid::regprocedure)
        from pg_catalog.pg_proc p
        join pg_catalog.pg_namespace n on n.oid operator(pg_catalog.=) p.pronamespace
        join pg_catalog.pg_roles r on r.oid operator(pg_catalog.=) n.nspowner
        where (n.nspname like 'pg\_temp\_%' or not (r.rolsuper or r.rolname operator(pg_catalog.=) 'pg_database_owner'))
          and pg_catalog.has_function_privilege(vsaya, p.oid, 'execute')) x;
    if valasan is not null then
        raise exception 'Divisi % mengubah penyimpanan administrator (%), simpan dibatalkan !', pg_catalog.upper(pdivisi), valasan
            using errcode = '42501';
    end if;
    return vhasil;
end;
$$;

-- Divisions are set up with their writer from now on; those there already get theirs now.
create or replace function kalvora_admin.fsiapkan_divisi(pdivisi text) returns void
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
    perform kalvora_admin.fsiapkan_penulis(vdiv);
    insert into kalvora_admin.divisi (nama_divisi) values (vdiv) on conflict do nothing;
end;
$$;

-- A division goes with its writer and the writer's role.
create or replace function kalvora_admin.fhapus_divisi(pdivisi text) returns void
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
    foreach vrole in array array[vdiv::text, vdiv || '_posting', vdiv || '_user', vdiv || '_penulis'] loop
        if exists (select 1 from pg_roles where rolname = vrole) then
            execute format('grant %I to kalvora_peran', vrole);
            execute format('drop owned by %I cascade', vrole);
            execute format('drop role %I', vrole);
        end if;
    end loop;
    delete from kalvora_admin.divisi where nama_divisi = vdiv;
end;
$$;

select kalvora_admin.fsiapkan_penulis(d.nama_divisi) from kalvora_admin.divisi d
where exists (select 1 from pg_catalog.pg_roles r where r.rolname = d.nama_divisi);

-- The writers' roles are no users the administration may lock, unlock, drop or give a division.
create or replace function kalvora_admin.fcek_user(pnama name) returns void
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
                  where pnama in (d.nama_divisi, d.nama_divisi || '_user', d.nama_divisi || '_posting',
                                  d.nama_divisi || '_penulis'))
       or exists (select 1 from pg_namespace where nspowner = r.oid)
       or (pnama <> session_user and pg_has_role(pnama, 'kalvora_administrator', 'member')) then
        raise exception 'User % tidak boleh diubah dari sini !', upper(pnama) using errcode = '42501';
    end if;
end;
$$;
