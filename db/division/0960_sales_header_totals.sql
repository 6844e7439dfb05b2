-- The sums of a sales document's lines (lines table, key column, key), as its header holds them.
create function sales_line_totals(plines text, pkolom text, pkunci text,
                                  out n bigint, out gross numeric, out tpr numeric, out reg numeric,
                                  out x numeric, out net numeric, out ber numeric, out non numeric,
                                  out dpp numeric, out ppn numeric)
    language plpgsql stable
as $$
begin
    execute format(
        'select count(*),
                coalesce(sum(sub_total_gross), 0),
                coalesce(sum(coalesce(disc_tpr_rp, 0) + coalesce(disc_tpr2_rp, 0)
                             + coalesce(disc_tpr_mix_rp, 0) + coalesce(disc_tpr_mix2_rp, 0)), 0),
                coalesce(sum(coalesce(disc_reg_rp, 0) + coalesce(disc_reg2_rp, 0)
                             + coalesce(disc_reg_mix_rp, 0) + coalesce(disc_reg_mix2_rp, 0)), 0),
                coalesce(sum(disc_x_rp), 0), coalesce(sum(sub_total), 0), coalesce(sum(sub_total_ber_ppn), 0),
                coalesce(sum(sub_total_non_ppn), 0), coalesce(sum(dpp), 0), coalesce(sum(ppn10), 0)
         from %I where %I = $1::%s',
        plines, pkolom, dokumen_tipe_kunci(to_regclass(format('%I', plines)), pkolom))
        into n, gross, tpr, reg, x, net, ber, non, dpp, ppn using pkunci;
end;
$$;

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
    s      record;
begin
    -- A line moved to another header changes both.
    foreach vkunci in array (select coalesce(array_agg(distinct k), '{}')
                             from unnest(array[to_jsonb(new) ->> tg_argv[1], to_jsonb(old) ->> tg_argv[1]]) k
                             where k is not null) loop
        s := sales_line_totals(tg_table_name, tg_argv[1], vkunci);
        execute format(
            'update %1$I h
             set sub_total = $2, disc_tpr_rp = $3, disc_reg_rp = $4, disc_x_rp = $5, sub_total2 = $6,
                 sub_total_ber_ppn = $7, sub_total_non_ppn = $8, dpp = $9, ppn10 = $10, disc_val_rp = 0,
                 disc_cash_rp = 0, nilai_faktur = $6 + $10, nilai_tagihan = $6 + $10 - coalesce(h.bayar, 0)
             where h.%2$I = $1::%3$s and h.ispost is distinct from ''1''
               and (h.sub_total, h.disc_tpr_rp, h.disc_reg_rp, h.disc_x_rp, h.sub_total2, h.sub_total_ber_ppn,
                    h.sub_total_non_ppn, h.dpp, h.ppn10, h.disc_val_rp, h.disc_cash_rp, h.nilai_faktur,
                    h.nilai_tagihan)
                   is distinct from
                   ($2, $3, $4, $5, $6, $7, $8, $9, $10, 0, 0, $6 + $10, $6 + $10 - coalesce(h.bayar, 0))',
            tg_argv[0], tg_argv[1], dokumen_tipe_kunci(tg_relid, tg_argv[1]))
            using vkunci, s.gross, s.tpr, s.reg, s.x, s.net, s.ber, s.non, s.dpp, s.ppn;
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

-- Posting a delivery note takes its totals from the same sums.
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
        s := sales_line_totals('order_sales_d', 'no_reg_os', new.no_reg_os::text);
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
        new.nilai_faktur := new.sub_total2 - coalesce(new.disc_val_rp, 0) - coalesce(new.disc_cash_rp, 0)
                            + new.ppn10;
        new.nilai_tagihan := new.nilai_faktur - coalesce(new.bayar, 0);
        new.tgl_jth_tempo := date_trunc('day', new.tgl) + make_interval(days => coalesce(new.top, 0)::int);
    end if;
    return new;
end;
$$;
