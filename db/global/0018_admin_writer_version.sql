-- The division's writer checked before the call may be changed and changed back before the check
-- after it (its owner's group is the division's posting role): the call would have run with this
-- role's rights and both checks pass. The check after it therefore also wants the very row version
-- of the function checked before: any change in between, undone or not, refuses the save and rolls
-- back what ran.
create or replace function kalvora_admin.fadmin_tulis(pdivisi text, ptabel text, pop text, pbaru jsonb, plama jsonb)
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
    vversi text;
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
    select kalvora_admin.fadmin_pemilik(p.oid), p.xmin::text || p.ctid::text into vpemilik, vversi
    from pg_catalog.pg_proc p where p.oid = vfungsi;
    if vpemilik is null then
        raise exception 'Divisi % belum bisa diatur dari sini (fadmin_tulis tidak ada atau diubah) !',
            upper(pdivisi) using errcode = '42501';
    end if;
    execute pg_catalog.format('select %I.fadmin_tulis($1::text, $2::text, $3::jsonb, $4::jsonb)', pg_catalog.lower(pdivisi))
        into vhasil using ptabel, pop, pbaru, plama;
    set constraints all immediate;
    select pg_catalog.string_agg(alasan, ', ') into valasan from (
        select 'fadmin_tulis diubah' as alasan where kalvora_admin.fadmin_pemilik(vfungsi) is distinct from vpemilik
           or not exists (select 1 from pg_catalog.pg_proc p
                          where p.oid = vfungsi and p.xmin::text || p.ctid::text = vversi)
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
