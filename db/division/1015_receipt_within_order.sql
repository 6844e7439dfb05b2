-- An order's open quantity counts approved receipts only, so two open receipts of one order may each
-- hold the whole of it. Approval is where goods and payable are booked: it refuses a receipt that
-- would take an item of the order beyond what the order holds of it, counting the receipts approved
-- before. The order's row is locked first, so two receipts of one order approved at the same time are
-- checked one after the other, the second seeing the first.
create function ftr_pembelian_dalam_po() returns trigger
    language plpgsql
    set search_path from current
as $$
declare
    vpo   po%rowtype;
    vitem text;
begin
    if coalesce(new.jenis, '') = 'LOKAL3' or new.no_reg_os_reff is null or new.no_reg_os_reff::text like '199%' then
        return new;
    end if;
    select * into vpo from po where no_reg_os = new.no_reg_os_reff for no key update;
    if not found then
        return new;
    end if;
    select t.kd_item into vitem
    from (select d.kd_item, sum(coalesce(d.qty_x, 0)) as qty
          from pembelian_d d where d.no_reg_os = new.no_reg_os group by d.kd_item) t
    join (select d.kd_item, sum(coalesce(d.qty_x, 0)) as qty
          from po_d d where d.no_reg_os = new.no_reg_os_reff group by d.kd_item) o on o.kd_item = t.kd_item
    cross join lateral (select coalesce(sum(coalesce(d.qty_x, 0)), 0) as qty
                        from pembelian h join pembelian_d d on d.no_reg_os = h.no_reg_os
                        where h.no_reg_os_reff = new.no_reg_os_reff and h.no_reg_os <> new.no_reg_os
                          and h.ispost = '1' and coalesce(h.isbatal, '0') <> '1' and d.kd_item = t.kd_item) r
    where r.qty + t.qty > o.qty
    order by t.kd_item
    limit 1;
    if found then
        raise exception 'Maaf, penerimaan % melebihi sisa PO % !', vitem, coalesce(nullif(vpo.no_bukti, ''), vpo.no_reg_os::text);
    end if;
    return new;
end;
$$;

create trigger trg_pembelian_dalam_po before update of ispost on pembelian
    for each row
    when (new.ispost = '1' and old.ispost is distinct from '1')
    execute function ftr_pembelian_dalam_po();

select fhak_terapkan();
