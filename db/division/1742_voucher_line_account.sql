-- A voucher line without its account cannot reach the ledger: posting is refused with a message
-- naming what is missing, before the ledger would refuse it in its own words.
create or replace function ftr_bukti_bayar_posting() returns trigger
    language plpgsql
    set search_path from current
as $$
declare
    vjumlah numeric;
    vbaris  bigint;
begin
    if new.ispost = '1' and old.ispost is distinct from '1' and new.cara_bayar is distinct from 'VOUCHER RTR' then
        if new.isbatal = '1' then
            raise exception 'Bukti sudah di-BATAL-kan, tidak bisa di-POSTING !';
        end if;
        select count(*), coalesce(sum(jumlah), 0) into vbaris, vjumlah from bukti_bayar_d where no_reg_os = new.no_reg_os;
        if vbaris = 0 then
            raise exception 'Data DETAIL ITEM BARANG kosong, tidak perlu di-POSTING !';
        end if;
        if exists (select 1 from bukti_bayar_d
                   where no_reg_os = new.no_reg_os and coalesce(jumlah, 0) <> 0 and coalesce(kd_perk, '') = '') then
            raise exception 'Maaf, Kode Perkiraan DETAIL masih ada yang kosong !';
        end if;
        if new.jns_kas = 'KAS KECIL' then
            new.nilai := vjumlah;
        elsif vjumlah <> coalesce(new.nilai, 0) then
            raise exception 'Maaf, total DETAIL (%) tidak sama dengan Uang Sejumlah (%) !',
                to_char(vjumlah, 'FM999G999G999G990D00'), to_char(coalesce(new.nilai, 0), 'FM999G999G999G990D00');
        end if;
    end if;
    return new;
end;
$$;
