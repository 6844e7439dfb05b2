-- The tables made so far, declared by kind; posting runs as the division's posting role.

select fhak_tabel(c.relname,
    case
        when c.relname in ('daftar_menu', 'daftar_tipe_menu', 'daftar_tipe_menu_detail', 'daftar_user',
                           'perusahaan', 'config_divisi', 'config_startday', 'config_hak_edit', 'config_posting',
                           'unpost_form', 'ambil_form') then 'admin'
        when c.relname in ('kartu_stok_sales', 'jurnal') then 'ledger'
        when c.relname = 'log_aktifitas' then 'log'
        when c.relname in ('order_sales', 'kontrak', 'disc_tpr') then 'header'
        when c.relname ~ '_d$|_d_|^disc_tpr_' then 'lines'
        else 'master'
    end)
from pg_class c
where c.relnamespace = current_schema()::regnamespace and c.relkind in ('r', 'p') and c.relname <> 'hak_tabel';

-- The ledger writers run as the posting role, so users need no right on the ledgers. Called directly,
-- they only bring the ledger in line with the document: rows for a posted, not cancelled document,
-- none otherwise.
create or replace function fdokumen_berlaku(psumber text, pkey numeric) returns boolean
    language plpgsql stable
as $$
declare
    vtabel regclass;
    vbatal boolean;
    vhasil boolean;
begin
    if psumber is null or psumber !~ '^[a-z_][a-z0-9_]*$' or length(psumber) > 50 then
        raise exception 'Sumber posting "%" tidak sah !', psumber;
    end if;
    vtabel := to_regclass(format('%I.%I', current_schema(), psumber));
    if vtabel is null or (select count(*) from pg_attribute where attrelid = vtabel and not attisdropped
                          and attname in ('no_reg_os', 'ispost')) < 2 then
        raise exception 'Sumber posting "%" tidak sah !', psumber;
    end if;
    vbatal := exists (select 1 from pg_attribute where attrelid = vtabel and attname = 'isbatal' and not attisdropped);
    execute format('select bool_or(ispost = ''1''%s) from %s where no_reg_os = $1',
                   case when vbatal then ' and isbatal is distinct from ''1''' else '' end, vtabel)
        into vhasil using pkey;
    return coalesce(vhasil, false);
end;
$$;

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
    delete from kartu_stok_sales where sumber = psumber and no_reg_bukti = pkey;
    delete from jurnal where sumber = psumber and no_reg_os = pkey;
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
    delete from kartu_stok_sales where sumber = psumber and no_reg_bukti = pkey;
    delete from jurnal where sumber = psumber and no_reg_os = pkey;
end;
$$;

select fhak_terapkan();
