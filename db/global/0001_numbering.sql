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

-- Validates a code and date and advances the counter of that code and month; shared by the document
-- numbers and the work-item codes, each with a counter table of its own. Runs as the owner so that
-- callers need no rights on the counters; the pinned search_path keeps that safe.
create function klv.fnext_counter(pwip boolean, pkode_form text, ptgl timestamp,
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
    vkode := lpad(vkode, 3, '0');
    vyymm := to_char(ptgl, 'YYMM');

    if pwip then
        insert into klv.counter_kd_item_wip as c (kode_form, yymm, last_no)
        values (vkode, vyymm, 1)
        on conflict (kode_form, yymm) do update set last_no = c.last_no + 1
        returning c.last_no into vno;
    else
        insert into klv.counter_no_bukti as c (kode_form, yymm, last_no)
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
revoke all on function klv.fnext_counter(boolean, text, timestamp) from public;

-- "180" + 2016-05-10 -> "180/1605/00001".
create function klv.fno_bukti(pkode_form text, ptgl timestamp) returns varchar
    language sql volatile security definer
    set search_path = pg_catalog, pg_temp
as $$
    select c.vkode || '/' || c.vyymm || '/' || lpad(c.vno::text, 5, '0')
    from klv.fnext_counter(false, pkode_form, ptgl) c
$$;

-- "199" + 2016-05-10 -> "199160500001"; a counter of its own, apart from the document numbers.
create function klv.fkd_item_wip(pkode_form text, ptgl timestamp) returns varchar
    language sql volatile security definer
    set search_path = pg_catalog, pg_temp
as $$
    select c.vkode || c.vyymm || lpad(c.vno::text, 5, '0')
    from klv.fnext_counter(true, pkode_form, ptgl) c
$$;
