-- The receipt of cut work into sewing takes each loaded line's BOM number: the cutting lines keep it
-- as text, the sewing lines as a number, so the line import converts a column to its receiver's type.

create or replace procedure proc_ambil_bukti(pkd_form text, pno_reg_os numeric, pno_bukti varchar)
    language plpgsql
as $$
declare
    vmap      ambil_form%rowtype;
    vtabel    text;
    vkolom    text;
    vispost   text;
    vkd_form  text;
    vsumber   numeric;
    vnomor    text := btrim(coalesce(pno_bukti, ''));
    vada      boolean;
    vd        text;
    vsd       text;
    vh        text;
    vjumlah   bigint;
begin
    select * into vmap from ambil_form where kd_form = btrim(pkd_form);
    if not found or vmap.kd_form_sumber is null or vmap.kolom_link is null then
        raise exception 'Impor "%" tidak dikenal !', coalesce(pkd_form, '');
    end if;
    foreach vtabel in array array[vmap.tabel_sumber, vmap.tabel_sumber_d, vmap.tabel_tujuan, vmap.tabel_tujuan_d] loop
        if to_regclass(format('%I', vtabel)) is null then
            raise exception 'Tabel % untuk impor % tidak ada !', vtabel, vmap.kd_form;
        end if;
    end loop;
    for vkolom, vtabel in
        select tujuan, vmap.tabel_tujuan_d from ambil_kolom(vmap.kolom_d || vmap.kolom_link)
        union all select sumber, vmap.tabel_sumber_d from ambil_kolom(vmap.kolom_d)
        union all select tujuan, vmap.tabel_tujuan from ambil_kolom(vmap.kolom_h)
        union all select sumber, vmap.tabel_sumber from ambil_kolom(vmap.kolom_h)
    loop
        if not exists (select 1 from pg_attribute a
                       where a.attrelid = to_regclass(format('%I', vtabel)) and a.attname = vkolom
                         and a.attnum > 0 and not a.attisdropped) then
            raise exception 'Kolom %.% untuk impor % tidak ada !', vtabel, vkolom, vmap.kd_form;
        end if;
    end loop;

    -- The receiver is locked first, so two imports into one document run one after the other.
    execute format('select ispost, kd_form from %I where no_reg_os = $1 for update', vmap.tabel_tujuan)
        into vispost, vkd_form using pno_reg_os;
    get diagnostics vjumlah = row_count;
    if vjumlah = 0 then
        raise exception 'Maaf, bukti % tidak ditemukan, simpan dulu !', coalesce(pno_reg_os::text, '');
    end if;
    if vispost is distinct from '0' then
        raise exception 'Maaf, data sudah di-POSTING !';
    end if;
    if vnomor = '' then
        raise exception 'Maaf, No. Bukti belum diisi !';
    end if;

    -- An approved document of the source code with that number; the open ones of that code all
    -- carry a provisional number.
    execute format('select no_reg_os, ispost from %I where no_bukti = $1 and kd_form = $2'
                   ' order by ispost desc, no_reg_os limit 1 for share', vmap.tabel_sumber)
        into vsumber, vispost using vnomor, vmap.kd_form_sumber;
    if vsumber is null then
        execute format('select exists (select 1 from %I where no_bukti = $1)', vmap.tabel_sumber)
            into vada using vnomor;
        if vada then
            raise exception 'Maaf, bukti % bukan bukti kode % !', vnomor, vmap.kd_form_sumber;
        end if;
        raise exception 'Maaf, bukti % tidak ditemukan !', vnomor;
    end if;
    if vispost is distinct from '1' then
        raise exception 'Maaf, bukti % belum di-APPROVE !', vnomor;
    end if;

    -- Taken already: by this document, or by any document of its kind where the whole source moves.
    execute format('select exists (select 1 from %I t join %I h on h.no_reg_os = t.no_reg_os'
                   ' join %I s on s.no_reg_d = t.%I'
                   ' where s.no_reg_os = $1 and h.kd_form = $2 and ($3 or t.no_reg_os = $4))',
                   vmap.tabel_tujuan_d, vmap.tabel_tujuan, vmap.tabel_sumber_d, vmap.kolom_link)
        into vada using vsumber, vkd_form, not vmap.sisa, pno_reg_os;
    if vada then
        raise exception 'Maaf, bukti % sudah diambil !', vnomor;
    end if;

    -- A source column of another type than its receiver (a BOM number kept as text on one floor
    -- and as a number on the next) is converted to the receiver's type; empty text becomes NULL.
    select string_agg(format('%I', k.tujuan), ', ' order by k.n),
           string_agg(case when k.tujuan in ('kd_item', 'keterangan', 'keterangan2')
                           then format('coalesce(s.%I, ''-'')', k.sumber)
                           when ts.atttypid = tt.atttypid then format('s.%I', k.sumber)
                           else format('cast(nullif(btrim(cast(s.%I as text)), '''') as %s)', k.sumber,
                                       format_type(tt.atttypid, tt.atttypmod)) end, ', ' order by k.n)
        into vd, vsd
    from ambil_kolom(vmap.kolom_d) with ordinality k (tujuan, sumber, n)
    join pg_attribute tt on tt.attrelid = to_regclass(format('%I', vmap.tabel_tujuan_d)) and tt.attname = k.tujuan
    join pg_attribute ts on ts.attrelid = to_regclass(format('%I', vmap.tabel_sumber_d)) and ts.attname = k.sumber
    where not vmap.sisa or k.tujuan not in ('qty_d', 'qty_order', 'qty_sdh_diterima', 'qty_sisa');
    if vmap.sisa then
        -- Received so far: the lines of the other documents of this kind that name the dispatch line.
        execute format('insert into %1$I (no_reg_d, no_reg_os, %2$I, %3$s, qty_order, qty_sdh_diterima, qty_sisa, qty_d) '
                       'select nextval(''no_reg_d''), $1, s.no_reg_d, %4$s, s.qty_d, r.diterima, '
                       '       coalesce(s.qty_d, 0) - r.diterima, coalesce(s.qty_d, 0) - r.diterima '
                       'from %5$I s '
                       'cross join lateral (select coalesce(sum(t.qty_d), 0) as diterima from %1$I t '
                       '                    join %6$I h on h.no_reg_os = t.no_reg_os '
                       '                    where t.%2$I = s.no_reg_d and h.kd_form = $3) r '
                       'where s.no_reg_os = $2 and coalesce(s.qty_d, 0) - r.diterima > 0 '
                       'order by s.no_reg_d',
                       vmap.tabel_tujuan_d, vmap.kolom_link, vd, vsd, vmap.tabel_sumber_d, vmap.tabel_tujuan)
            using pno_reg_os, vsumber, vkd_form;
        get diagnostics vjumlah = row_count;
        if vjumlah = 0 then
            raise exception 'Maaf, bukti % sudah diterima seluruhnya !', vnomor;
        end if;
    else
        execute format('insert into %I (no_reg_d, no_reg_os, %I, %s) '
                       'select nextval(''no_reg_d''), $1, s.no_reg_d, %s from %I s '
                       'where s.no_reg_os = $2 order by s.no_reg_d',
                       vmap.tabel_tujuan_d, vmap.kolom_link, vd, vsd, vmap.tabel_sumber_d)
            using pno_reg_os, vsumber;
    end if;

    if cardinality(vmap.kolom_h) > 0 then
        select string_agg(format('%I = s.%I', tujuan, sumber), ', ') into vh from ambil_kolom(vmap.kolom_h);
        execute format('update %I t set %s from %I s where t.no_reg_os = $1 and s.no_reg_os = $2',
                       vmap.tabel_tujuan, vh, vmap.tabel_sumber)
            using pno_reg_os, vsumber;
    end if;
end;
$$;

update ambil_form set kolom_d = kolom_d || '{no_bom}'::varchar[]
where kd_form = 'proc_ambil_wip_sewing' and not 'no_bom' = any (kolom_d);
