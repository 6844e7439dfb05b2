-- Document numbers and work-item codes, shared by every division (always called as klv.…).
-- One counter row per (code, month). The upsert takes the row lock, so two sessions numbering the same
-- code and month queue behind each other until the first one ends its transaction, and never get the
-- same number; a number drawn in a transaction that rolls back is simply a gap.

create schema if not exists klv;

-- Every division's users call the functions below; the counters themselves stay private.
grant usage on schema klv to public;

create table klv.counter_no_bukti (
    kode_form varchar(3) not null,
    yymm      varchar(4) not null,
    last_no   integer    not null,
    primary key (kode_form, yymm)
);

create table klv.counter_kd_item_wip (
    kode_form varchar(3) not null,
    yymm      varchar(4) not null,
    last_no   integer    not null,
    primary key (kode_form, yymm)
);

-- "180" + 2016-05-10 -> "180/1605/00001". Runs as the owner so that callers need no rights on the
-- counters; the pinned search_path keeps that safe.
create function klv.fno_bukti(pkode_form text, ptgl timestamp) returns varchar
    language plpgsql volatile security definer
    set search_path = pg_catalog, pg_temp
as $$
declare
    vkode text := btrim(pkode_form);
    vyymm text;
    vno   integer;
begin
    if vkode is null or vkode = '' then
        raise exception 'Kode form belum diisi !';
    end if;
    if vkode !~ '^[0-9A-Za-z]{1,3}$' then
        raise exception 'Kode form "%" tidak sah, maksimal 3 huruf/ angka !', vkode;
    end if;
    if ptgl is null then
        raise exception 'Tanggal bukti belum diisi !';
    end if;
    vkode := lpad(vkode, 3, '0');
    vyymm := to_char(ptgl, 'YYMM');

    insert into klv.counter_no_bukti as c (kode_form, yymm, last_no)
    values (vkode, vyymm, 1)
    on conflict (kode_form, yymm) do update set last_no = c.last_no + 1
    returning c.last_no into vno;

    -- lpad would silently cut a sixth digit and repeat an earlier number.
    if vno > 99999 then
        raise exception 'Nomor bukti kode % bulan % sudah habis !', vkode, vyymm;
    end if;
    return vkode || '/' || vyymm || '/' || lpad(vno::text, 5, '0');
end;
$$;

-- "199" + 2016-05-10 -> "199160500001"; a counter of its own, apart from the document numbers.
create function klv.fkd_item_wip(pkode_form text, ptgl timestamp) returns varchar
    language plpgsql volatile security definer
    set search_path = pg_catalog, pg_temp
as $$
declare
    vkode text := btrim(pkode_form);
    vyymm text;
    vno   integer;
begin
    if vkode is null or vkode = '' then
        raise exception 'Kode form belum diisi !';
    end if;
    if vkode !~ '^[0-9A-Za-z]{1,3}$' then
        raise exception 'Kode form "%" tidak sah, maksimal 3 huruf/ angka !', vkode;
    end if;
    if ptgl is null then
        raise exception 'Tanggal belum diisi !';
    end if;
    vkode := lpad(vkode, 3, '0');
    vyymm := to_char(ptgl, 'YYMM');

    insert into klv.counter_kd_item_wip as c (kode_form, yymm, last_no)
    values (vkode, vyymm, 1)
    on conflict (kode_form, yymm) do update set last_no = c.last_no + 1
    returning c.last_no into vno;

    if vno > 99999 then
        raise exception 'Kode item WIP kode % bulan % sudah habis !', vkode, vyymm;
    end if;
    return vkode || vyymm || lpad(vno::text, 5, '0');
end;
$$;
