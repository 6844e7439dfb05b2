-- A declaration's items are received like an order's lines: its open quantity counts approved
-- receipts only, so two receipts open at the same time may each hold all of it. Approval refuses a
-- receipt that would take an item beyond what the declaration holds of it, naming the declaration by
-- its register number. The declaration's row is locked first, so two approvals of one declaration are
-- checked one after the other, the second seeing the first.
create or replace function ftr_pembelian_dalam_po() returns trigger
    language plpgsql
    set search_path from current
as $$
declare
    vpib   boolean := new.no_reg_os_reff::text like '199%';
    vnomor text;
    vitem  text;
begin
    if coalesce(new.jenis, '') = 'LOKAL3' or new.no_reg_os_reff is null then
        return new;
    end if;
    if vpib then
        select 'PIB ' || p.no_reg_os::text into vnomor from pib p where p.no_reg_os = new.no_reg_os_reff for no key update;
    else
        select 'PO ' || coalesce(nullif(o.no_bukti, ''), o.no_reg_os::text) into vnomor
        from po o where o.no_reg_os = new.no_reg_os_reff for no key update;
    end if;
    if not found then
        return new;
    end if;
    -- In the smallest unit: a declaration holds its items' quantity in their unit D.
    with terima as (
        select d.kd_item, coalesce(d.qty_x, 0) as qty, d.no_reg_os
        from pembelian_d d
        where d.no_reg_os = new.no_reg_os
           or d.no_reg_os in (select h.no_reg_os from pembelian h
                              where h.no_reg_os_reff = new.no_reg_os_reff and h.no_reg_os <> new.no_reg_os
                                and h.ispost = '1' and coalesce(h.isbatal, '0') <> '1')),
    sumber as (
        select d.kd_item, sum(coalesce(d.qty_x, 0)) as qty
        from po_d d where not vpib and d.no_reg_os = new.no_reg_os_reff group by d.kd_item
        union all
        select i.kd_item, sum(coalesce(i.jml, 0) * coalesce(nullif(i.rd, 0), 1))
        from daftar_item i where vpib and i.no_pib = new.no_reg_os_reff group by i.kd_item)
    select t.kd_item into vitem
    from (select kd_item, sum(qty) as qty from terima group by kd_item
          having bool_or(no_reg_os = new.no_reg_os)) t
    join sumber s on s.kd_item = t.kd_item
    where t.qty > s.qty
    order by t.kd_item
    limit 1;
    if found then
        raise exception 'Maaf, penerimaan % melebihi sisa % !', vitem, vnomor;
    end if;
    return new;
end;
$$;
