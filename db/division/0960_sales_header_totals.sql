-- A sales header's totals follow its lines on the server, whoever writes them: after each line
-- write the header takes the sums of its lines, the value discount and cash discount go back to 0
-- (the lines changed under them) and the invoice and open amounts follow. A header whose totals
-- already agree is not written, and a posted header is left alone: its posting fixed them.
-- Arguments: header table, key column.
create function ftr_sales_header_totals() returns trigger
    language plpgsql
as $$
declare
    vkunci text;
begin
    -- A line moved to another header changes both.
    foreach vkunci in array (select coalesce(array_agg(distinct k), '{}')
                             from unnest(array[to_jsonb(new) ->> tg_argv[1], to_jsonb(old) ->> tg_argv[1]]) k
                             where k is not null) loop
        execute format(
            'update %1$I h
             set sub_total = s.gross, disc_tpr_rp = s.tpr, disc_reg_rp = s.reg, disc_x_rp = s.x,
                 sub_total2 = s.net, sub_total_ber_ppn = s.ber, sub_total_non_ppn = s.non, dpp = s.dpp,
                 ppn10 = s.ppn, disc_val_rp = 0, disc_cash_rp = 0,
                 nilai_faktur = s.net + s.ppn, nilai_tagihan = s.net + s.ppn - coalesce(h.bayar, 0)
             from (select coalesce(sum(sub_total_gross), 0) as gross,
                          coalesce(sum(coalesce(disc_tpr_rp, 0) + coalesce(disc_tpr2_rp, 0)
                                       + coalesce(disc_tpr_mix_rp, 0) + coalesce(disc_tpr_mix2_rp, 0)), 0) as tpr,
                          coalesce(sum(coalesce(disc_reg_rp, 0) + coalesce(disc_reg2_rp, 0)
                                       + coalesce(disc_reg_mix_rp, 0) + coalesce(disc_reg_mix2_rp, 0)), 0) as reg,
                          coalesce(sum(disc_x_rp), 0) as x,
                          coalesce(sum(sub_total), 0) as net,
                          coalesce(sum(sub_total_ber_ppn), 0) as ber,
                          coalesce(sum(sub_total_non_ppn), 0) as non,
                          coalesce(sum(dpp), 0) as dpp,
                          coalesce(sum(ppn10), 0) as ppn
                   from %2$I where %3$I = $1::%4$s) s
             where h.%3$I = $1::%4$s and h.ispost is distinct from ''1''
               and (h.sub_total, h.disc_tpr_rp, h.disc_reg_rp, h.disc_x_rp, h.sub_total2, h.sub_total_ber_ppn,
                    h.sub_total_non_ppn, h.dpp, h.ppn10, h.disc_val_rp, h.disc_cash_rp, h.nilai_faktur,
                    h.nilai_tagihan)
                   is distinct from
                   (s.gross, s.tpr, s.reg, s.x, s.net, s.ber, s.non, s.dpp, s.ppn, 0, 0, s.net + s.ppn,
                    s.net + s.ppn - coalesce(h.bayar, 0))',
            tg_argv[0], tg_table_name, tg_argv[1], dokumen_tipe_kunci(tg_relid, tg_argv[1]))
            using vkunci;
    end loop;
    return null;
end;
$$;

-- Gives the sales documents named in the document table their header totals; the names were
-- checked when the document was declared.
do $$
declare
    d dokumen;
begin
    for d in select * from dokumen where nama_tabel in ('order_sales', 'kontrak') and tabel_baris is not null loop
        execute format('drop trigger if exists %I on %I', d.tabel_baris || '_total', d.tabel_baris);
        execute format('create trigger %I after insert or update or delete on %I for each row'
                       ' execute function ftr_sales_header_totals(%L, %L)',
                       d.tabel_baris || '_total', d.tabel_baris, d.nama_tabel, d.kolom_kunci);
    end loop;
end;
$$;
