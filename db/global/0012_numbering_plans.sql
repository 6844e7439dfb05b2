-- The document number is drawn while its counter row is locked, so its path keeps to plans made
-- once per session (as a SQL function it was planned again in every transaction), and the counter
-- of a month that has one is advanced by a plain update: a session that waited for the row then
-- takes it as soon as it is free, where the insert's conflict path would start over.
create or replace function kalvora_nomor.fno_bukti(pkode_form text, ptgl timestamp) returns varchar
    language plpgsql volatile security definer
    set search_path = pg_catalog, pg_temp
as $$
declare
    c record;
begin
    c := kalvora_nomor.fnext_counter(false, pkode_form, ptgl);
    return c.vkode || '/' || c.vyymm || '/' || lpad(c.vno::text, 5, '0');
end;
$$;

create or replace function kalvora_nomor.fnext_counter(pwip boolean, pkode_form text, ptgl timestamp,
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
        update kalvora_nomor.counter_kd_item_wip c set last_no = c.last_no + 1
        where c.kode_form = vkode and c.yymm = vyymm
        returning c.last_no into vno;
        if not found then
            insert into kalvora_nomor.counter_kd_item_wip as c (kode_form, yymm, last_no)
            values (vkode, vyymm, 1)
            on conflict (kode_form, yymm) do update set last_no = c.last_no + 1
            returning c.last_no into vno;
        end if;
    else
        update kalvora_nomor.counter_no_bukti c set last_no = c.last_no + 1
        where c.kode_form = vkode and c.yymm = vyymm
        returning c.last_no into vno;
        if not found then
            insert into kalvora_nomor.counter_no_bukti as c (kode_form, yymm, last_no)
            values (vkode, vyymm, 1)
            on conflict (kode_form, yymm) do update set last_no = c.last_no + 1
            returning c.last_no into vno;
        end if;
    end if;

    -- lpad would silently cut a sixth digit and repeat an earlier number.
    if vno > 99999 then
        raise exception 'Nomor kode % bulan % sudah habis !', vkode, vyymm;
    end if;
end;
$$;
