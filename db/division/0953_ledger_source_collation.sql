-- A ledger row's source is its document's table name. Taken from a trigger (tg_table_name), or
-- handed on from one, that name carries the collation "C" of its type, which then wins over the
-- ledger column's own, and the (sumber, key) index no longer serves the comparison: every posting,
-- unposting and late number read the whole stock ledger. The comparisons take the column's
-- collation.

create or replace function ledger_post(psumber text, pkey numeric) returns void
    language plpgsql security definer
as $$
declare
    vfn text;
begin
    if not fdokumen_berlaku(psumber, pkey) then
        raise exception 'Bukti % belum diposting, jurnal dan kartu stok tidak ditulis !', pkey
            using errcode = '42501';
    end if;
    delete from kartu_stok_sales where sumber = psumber collate "default" and no_reg_bukti = pkey;
    delete from jurnal where sumber = psumber collate "default" and no_reg_os = pkey;
    vfn := 'ledger_post_' || psumber;
    if to_regprocedure(format('%I(numeric)', vfn)) is not null then
        execute format('select %I($1)', vfn) using pkey;
    end if;
end;
$$;

create or replace function ledger_unpost(psumber text, pkey numeric) returns void
    language plpgsql security definer
as $$
begin
    if fdokumen_berlaku(psumber, pkey) then
        raise exception 'Bukti % masih terposting, jurnal dan kartu stok tidak dihapus !', pkey
            using errcode = '42501';
    end if;
    delete from kartu_stok_sales where sumber = psumber collate "default" and no_reg_bukti = pkey;
    delete from jurnal where sumber = psumber collate "default" and no_reg_os = pkey;
end;
$$;

-- As in 0008. The number is copied while the month's counter row is locked, so its own reads of
-- the ledgers must stay on their indexes.
create or replace function ftr_dokumen_nomor() returns trigger
    language plpgsql
as $$
declare
    vkunci  numeric := (to_jsonb(new) ->> tg_argv[0])::numeric;
    vsumber text := tg_table_name::text collate "default";
begin
    update kartu_stok_sales set no_bukti = new.no_bukti
    where sumber = vsumber and no_reg_bukti = vkunci;
    update jurnal
    set no_bukti = new.no_bukti,
        keterangan = left(case when coalesce(old.no_bukti, '') = ''
                               then regexp_replace(keterangan, '^(\S+)', '\1 ' || new.no_bukti)
                               else replace(keterangan, old.no_bukti, new.no_bukti) end, 255)
    where sumber = vsumber and no_reg_os = vkunci;
    return null;
end;
$$;

-- Back to the posting role, as security definers.
select fhak_posting();
