-- The cash receipt booked against the December collection list carries its booking number, as a
-- clerk's booking gets one when it is booked; it was booked without one and showed an empty
-- "No. Bukti".
do $$
declare
    b record;
begin
    for b in select no_reg_os, tgl from bukti_bayar
             where ispost2 = '1' and jns_bayar = 'BAYAR AR' and cara_bayar is distinct from 'VOUCHER RTR'
               and coalesce(no_bukti2, '') = ''
             order by tgl, no_reg_os loop
        update bukti_bayar set no_bukti2 = fno_bukti('120', b.tgl) where no_reg_os = b.no_reg_os;
    end loop;
end;
$$;
