-- The outlet's open receivable on a sales return, as in 1690, with each of the outlet's invoices
-- looked up in the open amounts by its key. Joined whole, the open amounts summed every booked
-- payment of every invoice at each return; "offset 0" keeps the server from folding the lookup back
-- into such a join.

create or replace function ftr_retur_penjualan_ostd() returns trigger
    language plpgsql
as $$
begin
    select coalesce(sum(s.sisa_tagihan * coalesce(nullif(o.kurs, 0), 1)), 0), count(*)
    into new.ostd_kredit, new.ostd_faktur
    from order_sales o
    cross join lateral (select s.sisa_tagihan from vpiutang_sisa s where s.no_faktur = o.no_reg_os offset 0) s
    where o.id_outlet = new.id_outlet and s.sisa_tagihan > 0;
    return new;
end;
$$;
