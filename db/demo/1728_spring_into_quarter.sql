-- The purchasing and stock documents first written for the spring belong to the quarter: March's
-- orders, receipts and returns move to the same days of October, May's stock documents to the same
-- days of November, and the raw-material warehouse's opening stock to the first day of the
-- quarter. A posted document is taken back through the server's own unposting, moved with its
-- lines, numbered in its new month and posted again, so that its stock, card and journal lines
-- follow it; order is kept (order before receipt before return), and nothing leaves a location
-- before it arrived.


do $$
declare
    d        record;
    c        record;
    vposted  boolean;
    vkedua   text;
    vlines   text;
    vrepost  text[] := '{}';
    vkedua2  text[] := '{}';
    vset     text;
    i        int;
begin
    -- Later documents first: a return is unposted before its receipt, a receipt before its order.
    for d in select * from (values
        (1, 'po', 'POFrm', 1050000001::numeric, interval '7 months'),
        (2, 'po', 'POFrm', 1050000002, interval '7 months'),
        (3, 'po', 'POFrm', 1050000003, interval '7 months'),
        (4, 'pembelian', 'PembelianFrm', 1210000001, interval '7 months'),
        (5, 'pembelian', 'PembelianFrm', 1210000002, interval '7 months'),
        (6, 'pembelian', 'PembelianFrm', 1210000003, interval '7 months'),
        (7, 'retur_pembelian', 'ReturPembelianFrm', 1220000001, interval '7 months'),
        (8, 'retur_pembelian', 'ReturPembelianFrm', 1220000002, interval '7 months'),
        (9, 'pindah_lokasi', 'PindahLokasiFrm', 1620000001, interval '6 months'),
        (10, 'rmvl_in', 'RMVL_INFrm', 1630000001, interval '6 months'),
        (11, 'rmvl_out', null, 1640000001, interval '6 months'),
        (12, 'koreksi_stok', 'KoreksiStokFrm', 1650000001, interval '6 months'),
        (13, 'pbdepoho', null, 1660000001, interval '6 months')) v (n, tabel, form, kunci, geser)
        order by n desc
    loop
        execute format('select ispost = %L, to_jsonb(h) ->> %L from %I h where no_reg_os = $1 and tgl < $2',
                       '1', 'ispost2', d.tabel)
            into vposted, vkedua using d.kunci, timestamp '2026-10-01';
        continue when vposted is null;
        if vposted then
            call proc_unpost_os_jalan(d.form, null, d.kunci, null);
            vrepost := vrepost || (d.tabel || ':' || d.kunci);
            vkedua2 := vkedua2 || vkedua;
        end if;
        select tabel_baris into vlines from dokumen where nama_tabel = d.tabel;
        for c in select a.table_name, a.column_name
                 from information_schema.columns a
                 where a.table_schema = pg_catalog.current_schema() and a.table_name in (d.tabel, vlines)
                   and a.data_type like 'timestamp%' and a.column_name not in ('tgl_insert', 'tgl_update')
        loop
            execute format('update %1$I set %2$I = %2$I + $2 where no_reg_os = $1', c.table_name, c.column_name)
                using d.kunci, d.geser;
        end loop;
    end loop;

    -- Posted again, orders before receipts before returns, numbered in their new month.
    for i in reverse coalesce(array_length(vrepost, 1), 0) .. 1 loop
        vset := '';
        if exists (select 1 from information_schema.columns
                   where table_schema = pg_catalog.current_schema() and table_name = split_part(vrepost[i], ':', 1)
                     and column_name = 'no_bukti') then
            vset := vset || 'no_bukti = fno_bukti(kd_form, tgl), ';
        end if;
        if vkedua2[i] is not null then
            vset := vset || format('ispost2 = %L, ', vkedua2[i]);
        end if;
        execute format('update %I set %s ispost = %L where no_reg_os = $1', split_part(vrepost[i], ':', 1), vset, '1')
            using split_part(vrepost[i], ':', 2)::numeric;
    end loop;

    -- The raw-material warehouse's stock brought into the books, as of the quarter's first day.
    update kartu_stok_sales set tgl = timestamp '2026-10-01'
    where sumber = 'saldo_awal' and tgl < timestamp '2026-10-01';
end;
$$;
