-- An approval's posting writes a line, a stock row and three journal rows as the posting role and
-- copies the number into them; each of those rows fired the rights trigger and the journal's writer
-- check only to learn that the posting role writes it, and the posting itself found its document's
-- table and its ledger writer by name at every call (a statement planned afresh each time). The
-- triggers now ask the writer in their WHEN clause, and the ledger sources are named in the code.

-- The rights trigger of one table, as in 1750. Where the table has no isbatal, the posting role's
-- write has nothing to check or log: the trigger does not fire for it.
create or replace function hak_tulis_pasang(ptabel regclass) returns void
    language plpgsql
    set search_path from current
as $$
declare
    vbatal boolean := exists (select 1 from pg_catalog.pg_attribute
                              where attrelid = ptabel and attname = 'isbatal' and not attisdropped);
    vpost  text := (select n.nspname || '_posting' from pg_catalog.pg_class c
                    join pg_catalog.pg_namespace n on n.oid = c.relnamespace where c.oid = ptabel);
begin
    execute format('drop trigger if exists hak_tulis on %s', ptabel);
    execute format('create trigger hak_tulis before insert or update or delete on %s for each row %s'
                   ' execute function ftr_hak_tulis(%L)', ptabel,
                   case when not vbatal then format('when (current_user <> %L)', vpost) else '' end,
                   vbatal::int);
end;
$$;

select hak_tulis_pasang(t.tgrelid::regclass)
from pg_catalog.pg_trigger t
join pg_catalog.pg_class c on c.oid = t.tgrelid
where t.tgname = 'hak_tulis' and t.tgfoid = 'ftr_hak_tulis()'::regprocedure
  and c.relnamespace = current_schema()::regnamespace;

-- The journal's writer check passes the posting role at once (1601): the same in the WHEN clause.
do $$
declare
    vpost text := pg_catalog.quote_literal(current_schema() || '_posting');
begin
    drop trigger trg_jurnal_penulis_tambah on jurnal;
    drop trigger trg_jurnal_penulis_ubah on jurnal;
    drop trigger trg_jurnal_penulis_hapus on jurnal;
    execute format('create trigger trg_jurnal_penulis_tambah before insert on jurnal for each row'
                   ' when (new.sumber <> ''MEMORIAL'' and current_user <> %s)'
                   ' execute function ftr_jurnal_penulis()', vpost);
    execute format('create trigger trg_jurnal_penulis_ubah before update on jurnal for each row'
                   ' when ((old.sumber <> ''MEMORIAL'' or new.sumber <> ''MEMORIAL'') and current_user <> %s)'
                   ' execute function ftr_jurnal_penulis()', vpost);
    execute format('create trigger trg_jurnal_penulis_hapus before delete on jurnal for each row'
                   ' when (old.sumber <> ''MEMORIAL'' and current_user <> %s)'
                   ' execute function ftr_jurnal_penulis()', vpost);
end;
$$;

-- As in 0900: whether a document is posted and not cancelled. The ledger sources read their own
-- row with a kept plan; another name is checked and read the general way.
create or replace function fdokumen_berlaku(psumber text, pkey numeric) returns boolean
    language plpgsql stable
    set search_path from current
as $$
declare
    vtabel regclass;
    vbatal boolean;
    vhasil boolean;
begin
    case psumber
    when 'order_sales' then
        return exists (select 1 from order_sales where no_reg_os = pkey and ispost = '1' and isbatal is distinct from '1');
    when 'retur_penjualan' then
        return exists (select 1 from retur_penjualan where no_reg_os = pkey and ispost = '1' and isbatal is distinct from '1');
    when 'pembelian' then
        return exists (select 1 from pembelian where no_reg_os = pkey and ispost = '1' and isbatal is distinct from '1');
    when 'retur_pembelian' then
        return exists (select 1 from retur_pembelian where no_reg_os = pkey and ispost = '1' and isbatal is distinct from '1');
    when 'pindah_lokasi' then
        return exists (select 1 from pindah_lokasi where no_reg_os = pkey and ispost = '1' and isbatal is distinct from '1');
    when 'rmvl_in' then
        return exists (select 1 from rmvl_in where no_reg_os = pkey and ispost = '1' and isbatal is distinct from '1');
    when 'rmvl_out' then
        return exists (select 1 from rmvl_out where no_reg_os = pkey and ispost = '1' and isbatal is distinct from '1');
    when 'koreksi_stok' then
        return exists (select 1 from koreksi_stok where no_reg_os = pkey and ispost = '1' and isbatal is distinct from '1');
    when 'bukti_bayar' then
        return exists (select 1 from bukti_bayar where no_reg_os = pkey and ispost = '1' and isbatal is distinct from '1');
    when 'cek_bg_cair' then
        return exists (select 1 from cek_bg_cair where no_reg_os = pkey and ispost = '1' and isbatal is distinct from '1');
    else
        null;
    end case;
    if psumber is null or psumber !~ '^[a-z_][a-z0-9_]*$' or length(psumber) > 50 then
        raise exception 'Sumber posting "%" tidak sah !', psumber;
    end if;
    vtabel := to_regclass(format('%I.%I', current_schema(), psumber));
    if vtabel is null or (select count(*) from pg_catalog.pg_attribute where attrelid = vtabel and not attisdropped
                          and attname in ('no_reg_os', 'ispost')) < 2 then
        raise exception 'Sumber posting "%" tidak sah !', psumber;
    end if;
    vbatal := exists (select 1 from pg_catalog.pg_attribute
                      where attrelid = vtabel and attname = 'isbatal' and not attisdropped);
    execute format('select bool_or(ispost = ''1''%s) from %s where no_reg_os = $1',
                   case when vbatal then ' and isbatal is distinct from ''1''' else '' end, vtabel)
        into vhasil using pkey;
    return coalesce(vhasil, false);
end;
$$;

-- As in 0953, calling the ledger sources' writers directly.
create or replace function ledger_post(psumber text, pkey numeric) returns void
    language plpgsql security definer
    set search_path from current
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
    case psumber
    when 'order_sales' then perform ledger_post_order_sales(pkey);
    when 'retur_penjualan' then perform ledger_post_retur_penjualan(pkey);
    when 'pembelian' then perform ledger_post_pembelian(pkey);
    when 'retur_pembelian' then perform ledger_post_retur_pembelian(pkey);
    when 'pindah_lokasi' then perform ledger_post_pindah_lokasi(pkey);
    when 'rmvl_in' then perform ledger_post_rmvl_in(pkey);
    when 'rmvl_out' then perform ledger_post_rmvl_out(pkey);
    when 'koreksi_stok' then perform ledger_post_koreksi_stok(pkey);
    when 'bukti_bayar' then perform ledger_post_bukti_bayar(pkey);
    when 'cek_bg_cair' then perform ledger_post_cek_bg_cair(pkey);
    else
        vfn := 'ledger_post_' || psumber;
        if to_regprocedure(format('%I(numeric)', vfn)) is not null then
            execute format('select %I($1)', vfn) using pkey;
        end if;
    end case;
end;
$$;

-- Back to the posting role, as a security definer.
select fhak_posting();
