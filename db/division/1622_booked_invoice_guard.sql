-- An invoice or return that a booked voucher settles stays posted and uncancelled until that
-- booking is unposted: otherwise the booking would settle nothing and the aging and the card part.
create function ftr_bukti_dibukukan() returns trigger
    language plpgsql
    set search_path from current
as $$
declare
    vbukti text;
begin
    select coalesce(b.no_bukti2, b.no_bukti, b.no_reg_os::text) into vbukti
    from pembayaran_d d
    join bukti_bayar b on b.no_reg_os = d.no_reg_os
    where b.ispost2 = '1' and (d.no_faktur = old.no_reg_os or d.no_retur = old.no_reg_os)
    order by b.no_reg_os
    limit 1;
    if found then
        raise exception using errcode = 'object_not_in_prerequisite_state',
            message = format('Maaf, bukti sudah dibukukan di pembayaran %s, UNPOST pembukuannya dulu !', vbukti);
    end if;
    return new;
end;
$$;

do $$
declare
    vtabel text;
begin
    foreach vtabel in array array['order_sales', 'pembelian', 'retur_penjualan'] loop
        execute format('create trigger %I before update of ispost, isbatal on %I for each row'
                       ' when ((old.ispost = ''1'' and new.ispost is distinct from ''1'')'
                       ' or (new.isbatal = ''1'' and old.isbatal is distinct from ''1''))'
                       ' execute function ftr_bukti_dibukukan()', vtabel || '_dibukukan', vtabel);
    end loop;
end;
$$;
select fhak_terapkan();
