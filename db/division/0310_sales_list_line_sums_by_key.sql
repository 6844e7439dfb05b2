-- The delivery-note list, as in 0304, with each note's line count and quantities summed from its own
-- lines. Grouped over every line and then joined, the sums were made for every note ever written
-- before the first row of a month's list could show. The header's columns stay those the view has.

do $$
declare
    vkolom text;
begin
    select string_agg(format('h.%I', a.attname), ', ' order by a.attnum) into vkolom
    from pg_attribute a
    where a.attrelid = 'vorder_sales_new'::regclass and a.attnum > 0 and not a.attisdropped
      and a.attname not in ('ndetail', 'qty_a', 'qty_t', 'qty_d', 'qty_x');
    execute format(
        'create or replace view vorder_sales_new as
         select %s,
                coalesce(q.ndetail, 0) as ndetail,
                coalesce(q.qty_a, 0)   as qty_a,
                coalesce(q.qty_t, 0)   as qty_t,
                coalesce(q.qty_d, 0)   as qty_d,
                coalesce(q.qty_x, 0)   as qty_x
         from order_sales h
         left join lateral (select count(*) as ndetail, sum(d.qty_a) as qty_a, sum(d.qty_t) as qty_t,
                                   sum(d.qty_d) as qty_d, sum(d.qty_x) as qty_x
                            from order_sales_d d where d.no_reg_os = h.no_reg_os) q on true', vkolom);
end;
$$;
