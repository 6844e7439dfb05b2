-- A line write that leaves its amounts and its header alone (the delivered quantities a posting
-- writes, print and dispatch marks) has no totals to carry, so the update trigger that carries them
-- fires only when one of the summed columns or the key changes. Inserts and deletes always carry.

-- Gives line table plines the triggers that keep the totals of its header pheader (key pkolom);
-- the update trigger names the summed columns the table has. Repeatable.
create procedure attach_line_totals(pheader text, plines text, pkolom text)
    language plpgsql
as $$
declare
    vnama text;
    vubah text;
begin
    foreach vnama in array array[pheader, plines, pkolom] loop
        if vnama is null or vnama !~ '^[a-z_][a-z0-9_]*$' or length(vnama) > 50 then
            raise exception 'Nama "%" tidak sah !', vnama;
        end if;
    end loop;
    select string_agg(format('old.%1$I is distinct from new.%1$I', attname), ' or ' order by attnum) into vubah
    from pg_attribute
    where attrelid = to_regclass(format('%I', plines)) and attnum > 0 and not attisdropped
      and attname in (pkolom, 'sub_total_gross', 'disc_tpr_rp', 'disc_tpr2_rp', 'disc_tpr_mix_rp',
                      'disc_tpr_mix2_rp', 'disc_reg_rp', 'disc_reg2_rp', 'disc_reg_mix_rp', 'disc_reg_mix2_rp',
                      'disc_x_rp', 'sub_total', 'sub_total_ber_ppn', 'sub_total_non_ppn', 'dpp', 'ppn10');
    if vubah is null then
        raise exception 'Tabel % tidak ada !', plines;
    end if;
    execute format('drop trigger if exists %I on %I', plines || '_total', plines);
    execute format('create trigger %I after insert or delete on %I for each row'
                   ' execute function ftr_sales_header_totals(%L, %L)', plines || '_total', plines, pheader, pkolom);
    execute format('drop trigger if exists %I on %I', plines || '_total_ubah', plines);
    execute format('create trigger %I after update on %I for each row when (%s)'
                   ' execute function ftr_sales_header_totals(%L, %L)',
                   plines || '_total_ubah', plines, vubah, pheader, pkolom);
end;
$$;

-- Every line table that carries its totals so far; its trigger arguments name header and key.
create procedure attach_line_totals_all()
    language plpgsql
as $$
declare
    t record;
begin
    for t in select c.relname::text as lines, string_to_array(encode(g.tgargs, 'escape'), '\000') as args
             from pg_trigger g
             join pg_class c on c.oid = g.tgrelid
             where g.tgfoid = 'ftr_sales_header_totals'::regproc and g.tgname = c.relname || '_total'
               and c.relnamespace = current_schema()::regnamespace
    loop
        call attach_line_totals(t.args[1], t.lines, t.args[2]);
    end loop;
end;
$$;

call attach_line_totals_all();

-- Posting a delivery note sums its lines once more (see 0961), here with a plan the server keeps
-- for the session rather than a statement built anew for every posting; the trigger fires only
-- for the write that posts it.
create or replace function ftr_order_sales_post() returns trigger
    language plpgsql
as $$
declare
    s record;
begin
    if new.ispost = '1' and old.ispost is distinct from '1' then
        if new.isbatal = '1' then
            raise exception 'Bukti sudah di-BATAL-kan, tidak bisa di-POSTING !';
        end if;
        select count(*) as n, coalesce(sum(sub_total_gross), 0) as gross,
               coalesce(sum(coalesce(disc_tpr_rp, 0) + coalesce(disc_tpr2_rp, 0) + coalesce(disc_tpr_mix_rp, 0)
                            + coalesce(disc_tpr_mix2_rp, 0)), 0) as tpr,
               coalesce(sum(coalesce(disc_reg_rp, 0) + coalesce(disc_reg2_rp, 0) + coalesce(disc_reg_mix_rp, 0)
                            + coalesce(disc_reg_mix2_rp, 0)), 0) as reg,
               coalesce(sum(disc_x_rp), 0) as x, coalesce(sum(sub_total), 0) as net,
               coalesce(sum(sub_total_ber_ppn), 0) as ber, coalesce(sum(sub_total_non_ppn), 0) as non,
               coalesce(sum(dpp), 0) as dpp, coalesce(sum(ppn10), 0) as ppn
            into s
        from order_sales_d
        where no_reg_os = new.no_reg_os;
        if s.n = 0 then
            raise exception 'Data DETAIL ITEM BARANG kosong, tidak perlu di-POSTING !';
        end if;
        new.sub_total := s.gross;
        new.disc_tpr_rp := s.tpr;
        new.disc_reg_rp := s.reg;
        new.disc_x_rp := s.x;
        new.sub_total2 := s.net;
        new.sub_total_ber_ppn := s.ber;
        new.sub_total_non_ppn := s.non;
        new.dpp := s.dpp;
        new.ppn10 := s.ppn;
        new.nilai_faktur := s.net - coalesce(new.disc_val_rp, 0) - coalesce(new.disc_cash_rp, 0) + s.ppn;
        new.nilai_tagihan := new.nilai_faktur - coalesce(new.bayar, 0);
        new.tgl_jth_tempo := date_trunc('day', new.tgl) + make_interval(days => coalesce(new.top, 0)::int);
    end if;
    return new;
end;
$$;

drop trigger trg_order_sales_post on order_sales;
create trigger trg_order_sales_post before update on order_sales
    for each row when (new.ispost = '1' and old.ispost is distinct from '1')
    execute function ftr_order_sales_post();
