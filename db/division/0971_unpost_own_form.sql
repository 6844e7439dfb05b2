-- Unposting checks the right of the document's own form. Several forms keep their documents in one
-- table, each under its registry code (kd_form); the form a caller names must be the document's, or
-- the right of one form would reopen the documents of all the others.
create procedure cek_form_bukti(pkd_form text, pkunci_teks text, pkunci_angka numeric)
    language plpgsql
    set search_path from current
as $$
declare
    vmap   unpost_form%rowtype;
    vtabel regclass;
    vtipe  text;
    vkode  text;
begin
    select * into vmap from unpost_form where kd_form = btrim(pkd_form);
    -- Only the documents' own flag: a booking form reopens its booking (ispost2) of another form's
    -- voucher, whose code is the voucher's.
    if not found or coalesce(to_jsonb(vmap) ->> 'kolom_post', 'ispost') <> 'ispost'
       or not exists (select 1 from unpost_form u where u.nama_tabel = vmap.nama_tabel and u.kd_form <> vmap.kd_form
                                                    and coalesce(to_jsonb(u) ->> 'kolom_post', 'ispost') = 'ispost') then
        return;
    end if;
    vtabel := to_regclass(format('%I', vmap.nama_tabel));
    select pg_catalog.format_type(a.atttypid, null) into vtipe from pg_catalog.pg_attribute a
    where a.attrelid = vtabel and a.attname = vmap.kolom_kunci and not a.attisdropped;
    if vtipe is null or not exists (select 1 from pg_catalog.pg_attribute a where a.attrelid = vtabel
                                                                           and a.attname = 'kd_form' and not a.attisdropped) then
        raise exception 'Tabel % tidak membedakan bukti per form, tidak bisa UNPOST !', vmap.nama_tabel;
    end if;
    if vtipe in ('numeric', 'integer', 'bigint', 'smallint') then
        execute format('select cast(kd_form as text) from %I where %I = $1', vmap.nama_tabel, vmap.kolom_kunci)
            into vkode
            using coalesce(pkunci_angka, case when btrim(pkunci_teks) ~ '^[0-9]+(\.[0-9]+)?$' then btrim(pkunci_teks)::numeric end);
    else
        execute format('select cast(kd_form as text) from %I where %I = $1', vmap.nama_tabel, vmap.kolom_kunci)
            into vkode using coalesce(btrim(pkunci_teks), pkunci_angka::text);
    end if;
    -- A key that finds nothing is reported by the unpost itself.
    if vkode is not null and not exists (select 1 from daftar_transaksi t
                                         where split_part(t.nama_form, '/', 1) = vmap.kd_form
                                           and btrim(t.kd_form) = btrim(vkode)) then
        raise exception using errcode = 'insufficient_privilege',
            message = format('Maaf, bukti ini bukan bukti %s, UNPOST lewat form-nya sendiri !', vmap.kd_form);
    end if;
end;
$$;

create or replace procedure proc_unpost_os(pno_reg numeric, pkd_form text, pcatatan text default null)
    language plpgsql
as $$
begin
    call cek_form_bukti(pkd_form, null, pno_reg);
    call cek_hak_unpost(pkd_form, 'isunpost');
    call proc_unpost_os_jalan(pkd_form, null, pno_reg, pcatatan);
end;
$$;

create or replace procedure proc_unpost_os(pno_reg text, pkd_form text, pcatatan text default null)
    language plpgsql
as $$
begin
    call cek_form_bukti(pkd_form, pno_reg, null);
    call cek_hak_unpost(pkd_form, 'isunpost');
    call proc_unpost_os_jalan(pkd_form, pno_reg, null, pcatatan);
end;
$$;

create or replace procedure proc_unpost_os2(pno_reg numeric, pkd_form text, pcatatan text default null)
    language plpgsql
as $$
begin
    call cek_form_bukti(pkd_form, null, pno_reg);
    call cek_hak_unpost(pkd_form, 'isunpost2');
    call proc_unpost_os2_jalan(pno_reg, pkd_form, pcatatan);
end;
$$;

-- The entry points back to the posting role, as definers with the division's search path.
select fhak_posting();
select fhak_akhir();
