-- Reopening posted records: proc_unpost_os and the forms it knows.

-- Which table and key column a form's records live in. A document kind that can be unposted adds its
-- rows here in its own migration (one per form name); undoing what posting did elsewhere (stock,
-- journal) belongs to that table's own posting trigger, which sees ispost go from '1' to '0'.
create table unpost_form (
    kd_form     varchar(50) not null primary key,
    nama_tabel  varchar(63) not null,
    kolom_kunci varchar(63) not null
);

insert into unpost_form (kd_form, nama_tabel, kolom_kunci) values
    ('DaftarItemFrm',      'daftar_item',      'kd_item'),
    ('DaftarPrinsipalFrm', 'daftar_prinsipal', 'id_prinsipal');

-- The activity log keys documents by number; master-data codes such as "KA7" are not numbers, so
-- the key as text is kept beside it.
alter table log_aktifitas add column kunci varchar(50);

-- Shared body of both overloads: exactly one of pkunci_teks and pkunci_angka is given. A text key
-- names the record as it is stored; a numeric key matches a numeric key column, or a text key
-- column whose value reads as that number (the client passes master-data codes as numbers, which
-- drops leading zeros). Identifiers come from unpost_form only, quoted with %I; values are bound.
create procedure proc_unpost_os_jalan(pkd_form text, pkunci_teks text, pkunci_angka numeric, pcatatan text)
    language plpgsql
as $$
declare
    vmap     unpost_form%rowtype;
    vtabel   regclass;
    vtipe    text;
    vwhere   text;
    vkunci   text := btrim(pkunci_teks);
    vangka   numeric := pkunci_angka;
    vjumlah  bigint;
    vispost  text;
    vnyata   text;
begin
    select * into vmap from unpost_form where kd_form = btrim(pkd_form);
    if not found then
        raise exception 'Form "%" tidak dikenal, tidak bisa UNPOST !', coalesce(pkd_form, '');
    end if;
    vtabel := to_regclass(format('%I', vmap.nama_tabel));
    if vtabel is null then
        raise exception 'Tabel % untuk form % tidak ada !', vmap.nama_tabel, vmap.kd_form;
    end if;
    select format_type(a.atttypid, null) into vtipe
    from pg_attribute a
    where a.attrelid = vtabel and a.attname = vmap.kolom_kunci and not a.attisdropped;
    if vtipe is null then
        raise exception 'Kolom % tidak ada di tabel % !', vmap.kolom_kunci, vmap.nama_tabel;
    end if;

    if vkunci = '' then
        vkunci := null;
    end if;
    if vkunci is null and vangka is null then
        raise exception 'Kunci data % belum diisi !', vmap.kd_form;
    end if;

    if vtipe in ('numeric', 'integer', 'bigint', 'smallint') then
        if vangka is null then
            if vkunci !~ '^[0-9]+(\.[0-9]+)?$' then
                raise exception 'Data % dengan kunci % tidak ditemukan !', vmap.kd_form, vkunci;
            end if;
            vangka := vkunci::numeric;
        end if;
        vwhere := format('%I = $2', vmap.kolom_kunci);
    elsif vkunci is not null then
        vwhere := format('%I = $1', vmap.kolom_kunci);
    else
        vwhere := format('%1$I ~ ''^[0-9]+$'' and cast(%1$I as numeric) = $2', vmap.kolom_kunci);
    end if;

    -- Lock first, so that two unposts of one record run one after the other.
    execute format('select count(*) from (select 1 from %I where %s for update) q', vmap.nama_tabel, vwhere)
        into vjumlah using vkunci, vangka;
    if vjumlah = 0 then
        raise exception 'Data % dengan kunci % tidak ditemukan !', vmap.kd_form, coalesce(vkunci, vangka::text);
    elsif vjumlah > 1 then
        raise exception 'Kunci % cocok dengan % data %, unpost dengan kode lengkap !',
            vangka, vjumlah, vmap.kd_form;
    end if;

    execute format('select ispost, cast(%I as text) from %I where %s', vmap.kolom_kunci, vmap.nama_tabel, vwhere)
        into vispost, vnyata using vkunci, vangka;
    -- An open record (also one without a flag) stays as it is, and nothing is logged.
    if coalesce(vispost, '0') <> '1' then
        return;
    end if;

    execute format('update %I set ispost = ''0'' where %s', vmap.nama_tabel, vwhere) using vkunci, vangka;

    insert into log_aktifitas (no_bukti, kunci, aktifitas, catatan)
    values (case when vnyata ~ '^[0-9]{1,30}$' then vnyata::numeric end,
            left(vnyata, 50),
            left('UNPOST ' || vmap.kd_form, 50),
            nullif(pcatatan, ''));
end;
$$;

-- Reopens the posted record of form pkd_form with key pno_reg: a document's registration number, or
-- a master-data code read as a number.
create procedure proc_unpost_os(pno_reg numeric, pkd_form text, pcatatan text default null)
    language plpgsql
as $$
begin
    call proc_unpost_os_jalan(pkd_form, null, pno_reg, pcatatan);
end;
$$;

-- The same with the key as text, for master-data codes that are not numbers ("KA7").
create procedure proc_unpost_os(pno_reg text, pkd_form text, pcatatan text default null)
    language plpgsql
as $$
begin
    call proc_unpost_os_jalan(pkd_form, pno_reg, null, pcatatan);
end;
$$;
