-- Counters per division: one division's draws never use up or skip another's. A counter row is
-- (division, code, month); the division is the schema its own fno_bukti names, and the caller must be
-- one of its users. The shared counts go to every division that existed, so no division gives out
-- again a number it has given out already.
create table kalvora_nomor.counter_no_bukti_divisi (
    divisi    name       not null,
    kode_form varchar(3) not null,
    yymm      varchar(4) not null,
    last_no   integer    not null,
    primary key (divisi, kode_form, yymm)
);
create table kalvora_nomor.counter_kd_item_wip_divisi (like kalvora_nomor.counter_no_bukti_divisi including all);
alter table kalvora_nomor.counter_no_bukti_divisi owner to kalvora_nomor;
alter table kalvora_nomor.counter_kd_item_wip_divisi owner to kalvora_nomor;

create temporary table divisi_lama on commit drop as
    select nama_divisi from kalvora_admin.divisi
    union
    select n.nspname from pg_catalog.pg_namespace n
    where to_regprocedure(format('%I.fno_bukti(text,timestamp)', n.nspname)) is not null;
insert into kalvora_nomor.counter_no_bukti_divisi
    select d.nama_divisi, c.kode_form, c.yymm, c.last_no from divisi_lama d, kalvora_nomor.counter_no_bukti c;
insert into kalvora_nomor.counter_kd_item_wip_divisi
    select d.nama_divisi, c.kode_form, c.yymm, c.last_no from divisi_lama d, kalvora_nomor.counter_kd_item_wip c;

-- The shared entries stay for the division scripts written against them, drawing nothing.
create or replace function kalvora_nomor.fno_bukti(pkode_form text, ptgl timestamp) returns varchar
    language plpgsql volatile
    set search_path = pg_catalog, pg_temp
as $$
begin
    raise exception 'Nomor bukti diambil lewat fungsi divisi !' using errcode = '42501';
end;
$$;
create or replace function kalvora_nomor.fkd_item_wip(pkode_form text, ptgl timestamp) returns varchar
    language plpgsql volatile
    set search_path = pg_catalog, pg_temp
as $$
begin
    raise exception 'Nomor bukti diambil lewat fungsi divisi !' using errcode = '42501';
end;
$$;
revoke all on function kalvora_nomor.fno_bukti(text, timestamp), kalvora_nomor.fkd_item_wip(text, timestamp)
    from kalvora_pengguna;
drop function kalvora_nomor.fnext_counter(boolean, text, timestamp);
drop table kalvora_nomor.counter_no_bukti, kalvora_nomor.counter_kd_item_wip;
alter table kalvora_nomor.counter_no_bukti_divisi rename to counter_no_bukti;
alter table kalvora_nomor.counter_kd_item_wip_divisi rename to counter_kd_item_wip;

-- Validates the division, code and date and advances that division's counter of the code and month
-- (see 0012 for the locking).
create function kalvora_nomor.fnext_counter(pdivisi text, pwip boolean, pkode_form text, ptgl timestamp,
                                            out vkode text, out vyymm text, out vno integer)
    language plpgsql volatile security definer
    set search_path = pg_catalog, pg_temp
as $$
begin
    if pdivisi is null or not exists (select 1 from pg_catalog.pg_roles where rolname = pdivisi || '_user')
       or not pg_catalog.pg_has_role(session_user, pdivisi || '_user', 'MEMBER') then
        raise exception 'Maaf, anda bukan user divisi % !', upper(coalesce(pdivisi, ''))
            using errcode = '42501';
    end if;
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
        update kalvora_nomor.counter_kd_item_wip c set last_no = c.last_no + 1
        where c.divisi = pdivisi and c.kode_form = vkode and c.yymm = vyymm
        returning c.last_no into vno;
        if not found then
            insert into kalvora_nomor.counter_kd_item_wip as c (divisi, kode_form, yymm, last_no)
            values (pdivisi, vkode, vyymm, 1)
            on conflict (divisi, kode_form, yymm) do update set last_no = c.last_no + 1
            returning c.last_no into vno;
        end if;
    else
        update kalvora_nomor.counter_no_bukti c set last_no = c.last_no + 1
        where c.divisi = pdivisi and c.kode_form = vkode and c.yymm = vyymm
        returning c.last_no into vno;
        if not found then
            insert into kalvora_nomor.counter_no_bukti as c (divisi, kode_form, yymm, last_no)
            values (pdivisi, vkode, vyymm, 1)
            on conflict (divisi, kode_form, yymm) do update set last_no = c.last_no + 1
            returning c.last_no into vno;
        end if;
    end if;

    -- lpad would silently cut a sixth digit and repeat an earlier number.
    if vno > 99999 then
        raise exception 'Nomor kode % bulan % sudah habis !', vkode, vyymm;
    end if;
end;
$$;

-- "klv", "180", 2016-05-10 -> "180/1605/00001" of the division klv.
create function kalvora_nomor.fno_bukti(pdivisi text, pkode_form text, ptgl timestamp) returns varchar
    language plpgsql volatile security definer
    set search_path = pg_catalog, pg_temp
as $$
declare
    c record;
begin
    c := kalvora_nomor.fnext_counter(pdivisi, false, pkode_form, ptgl);
    return c.vkode || '/' || c.vyymm || '/' || lpad(c.vno::text, 5, '0');
end;
$$;

-- "klv", "199", 2016-05-10 -> "199160500001"; a counter of its own, apart from the document numbers.
create function kalvora_nomor.fkd_item_wip(pdivisi text, pkode_form text, ptgl timestamp) returns varchar
    language plpgsql volatile security definer
    set search_path = pg_catalog, pg_temp
as $$
declare
    c record;
begin
    c := kalvora_nomor.fnext_counter(pdivisi, true, pkode_form, ptgl);
    return c.vkode || c.vyymm || lpad(c.vno::text, 5, '0');
end;
$$;

alter function kalvora_nomor.fnext_counter(text, boolean, text, timestamp) owner to kalvora_nomor;
alter function kalvora_nomor.fno_bukti(text, text, timestamp) owner to kalvora_nomor;
alter function kalvora_nomor.fkd_item_wip(text, text, timestamp) owner to kalvora_nomor;
revoke all on function kalvora_nomor.fnext_counter(text, boolean, text, timestamp),
    kalvora_nomor.fno_bukti(text, text, timestamp), kalvora_nomor.fkd_item_wip(text, text, timestamp) from public;
grant execute on function kalvora_nomor.fno_bukti(text, text, timestamp),
    kalvora_nomor.fkd_item_wip(text, text, timestamp) to kalvora_pengguna;
