-- Roles of the server's own code, and the numbering moved out of the demo division's schema.
--
-- Functions that run with raised rights are owned by roles that cannot log in and hold only what
-- their functions need; they live in schemas owned by the server's owner, where nobody else can
-- create, so no division owner or user can replace them.
--   kalvora_pengguna       every division's user group is a member: the callers of shared functions
--   kalvora_administrator  the administrators (system): menu, rights, users and constants
--   kalvora_nomor          owns the counters and the functions that advance them
do $$
declare
    vrole text;
begin
    foreach vrole in array array['kalvora_pengguna', 'kalvora_administrator', 'kalvora_nomor'] loop
        if not exists (select 1 from pg_roles where rolname = vrole) then
            execute format('create role %I nologin', vrole);
        end if;
    end loop;
end;
$$;

create schema kalvora_nomor;
revoke all on schema kalvora_nomor from public;
grant usage on schema kalvora_nomor to kalvora_pengguna, kalvora_nomor;

create table kalvora_nomor.counter_no_bukti (
    kode_form varchar(3) not null,
    yymm      varchar(4) not null,
    last_no   integer    not null,
    primary key (kode_form, yymm)
);
create table kalvora_nomor.counter_kd_item_wip (like kalvora_nomor.counter_no_bukti including all);

-- Numbers already drawn stay drawn.
insert into kalvora_nomor.counter_no_bukti select * from klv.counter_no_bukti;
insert into kalvora_nomor.counter_kd_item_wip select * from klv.counter_kd_item_wip;
drop function klv.fno_bukti(text, timestamp);
drop function klv.fkd_item_wip(text, timestamp);
drop function klv.fnext_counter(boolean, text, timestamp);
drop table klv.counter_no_bukti, klv.counter_kd_item_wip;
-- The schema klv is the demo division's own; other divisions have no business in it.
revoke usage on schema klv from public;

alter table kalvora_nomor.counter_no_bukti owner to kalvora_nomor;
alter table kalvora_nomor.counter_kd_item_wip owner to kalvora_nomor;

-- Validates a code and date and advances the counter of that code and month; shared by the document
-- numbers and the work-item codes, each with a counter table of its own. The upsert takes the row
-- lock, so two sessions numbering one code and month queue and never get the same number.
create function kalvora_nomor.fnext_counter(pwip boolean, pkode_form text, ptgl timestamp,
                                            out vkode text, out vyymm text, out vno integer)
    language plpgsql volatile security definer
    set search_path = pg_catalog, pg_temp
as $$
begin
    vkode := btrim(pkode_form);
    if vkode is null or vkode = '' then
        raise exception 'Kode form belum diisi !';
    end if;
    if vkode !~ '^[0-9A-Za-z]{1,3}$' then
        raise exception 'Kode form "%" tidak sah, maksimal 3 huruf/ angka !', vkode;
    end if;
    if ptgl is null then
        raise exception 'Tanggal bukti belum diisi !';
    end if;
    -- A two-digit year names one century; infinity has none.
    if not isfinite(ptgl) or ptgl < '1900-01-01' or ptgl >= '2100-01-01' then
        raise exception 'Tanggal bukti % di luar tahun 1900 - 2099 !', ptgl
            using errcode = '22008';
    end if;
    vkode := lpad(vkode, 3, '0');
    vyymm := to_char(ptgl, 'YYMM');

    if pwip then
        insert into kalvora_nomor.counter_kd_item_wip as c (kode_form, yymm, last_no)
        values (vkode, vyymm, 1)
        on conflict (kode_form, yymm) do update set last_no = c.last_no + 1
        returning c.last_no into vno;
    else
        insert into kalvora_nomor.counter_no_bukti as c (kode_form, yymm, last_no)
        values (vkode, vyymm, 1)
        on conflict (kode_form, yymm) do update set last_no = c.last_no + 1
        returning c.last_no into vno;
    end if;

    -- lpad would silently cut a sixth digit and repeat an earlier number.
    if vno > 99999 then
        raise exception 'Nomor kode % bulan % sudah habis !', vkode, vyymm;
    end if;
end;
$$;

-- "180" + 2016-05-10 -> "180/1605/00001".
create function kalvora_nomor.fno_bukti(pkode_form text, ptgl timestamp) returns varchar
    language sql volatile security definer
    set search_path = pg_catalog, pg_temp
as $$
    select c.vkode || '/' || c.vyymm || '/' || lpad(c.vno::text, 5, '0')
    from kalvora_nomor.fnext_counter(false, pkode_form, ptgl) c
$$;

-- "199" + 2016-05-10 -> "199160500001"; a counter of its own, apart from the document numbers.
create function kalvora_nomor.fkd_item_wip(pkode_form text, ptgl timestamp) returns varchar
    language sql volatile security definer
    set search_path = pg_catalog, pg_temp
as $$
    select c.vkode || c.vyymm || lpad(c.vno::text, 5, '0')
    from kalvora_nomor.fnext_counter(true, pkode_form, ptgl) c
$$;

alter function kalvora_nomor.fnext_counter(boolean, text, timestamp) owner to kalvora_nomor;
alter function kalvora_nomor.fno_bukti(text, timestamp) owner to kalvora_nomor;
alter function kalvora_nomor.fkd_item_wip(text, timestamp) owner to kalvora_nomor;
revoke all on function kalvora_nomor.fnext_counter(boolean, text, timestamp) from public;
revoke all on function kalvora_nomor.fno_bukti(text, timestamp) from public;
revoke all on function kalvora_nomor.fkd_item_wip(text, timestamp) from public;
grant execute on function kalvora_nomor.fno_bukti(text, timestamp) to kalvora_pengguna;
grant execute on function kalvora_nomor.fkd_item_wip(text, timestamp) to kalvora_pengguna;

-- Keys are drawn by division users only: a stranger could otherwise run a division's sequences dry.
revoke all on function public.next_key(text) from public;
revoke all on function public.next_key(text, text, timestamp) from public;
grant execute on function public.next_key(text) to kalvora_pengguna;
grant execute on function public.next_key(text, text, timestamp) to kalvora_pengguna;

create or replace function public.next_key(pseq text, pkind text, ptgl timestamp) returns numeric
    language plpgsql volatile
as $$
begin
    if pkind is null or pkind !~ '^[0-9]{1,8}$' then
        raise exception 'Kode jenis "%" tidak sah !', pkind;
    end if;
    if ptgl is not null and (not isfinite(ptgl) or ptgl < '1900-01-01' or ptgl >= '2100-01-01') then
        raise exception 'Tanggal bukti % di luar tahun 1900 - 2099 !', ptgl
            using errcode = '22008';
    end if;
    return (to_char(coalesce(ptgl, localtimestamp), 'YY') || pkind || public.next_key(pseq)::text)::numeric;
end;
$$;

-- The administrator is an administrator by membership, not by a right to create roles.
do $$
begin
    if exists (select 1 from pg_roles where rolname = 'system') then
        alter role system nocreaterole;
        grant kalvora_administrator to system;
    end if;
end;
$$;
