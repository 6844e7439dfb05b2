-- The review step's way back (proc_unpost_os2) and the line import's copying (proc_ambil_baris).

-- Undoes the review of document pno_reg of form pkd_form (mapped in unpost_form): ISPOST2 '0' and the
-- review stamps cleared. An approved document keeps its review; an unreviewed one is left alone and
-- nothing is logged. Identifiers come from unpost_form only, quoted with %I; values are bound.
create procedure proc_unpost_os2(pno_reg numeric, pkd_form text, pcatatan text default null)
    language plpgsql
as $$
declare
    vmap     unpost_form%rowtype;
    vispost  text;
    vispost2 text;
    vjumlah  bigint;
begin
    select * into vmap from unpost_form where kd_form = btrim(pkd_form);
    if not found then
        raise exception 'Form "%" tidak dikenal, tidak bisa UNPOST !', coalesce(pkd_form, '');
    end if;
    if to_regclass(format('%I', vmap.nama_tabel)) is null then
        raise exception 'Tabel % untuk form % tidak ada !', vmap.nama_tabel, vmap.kd_form;
    end if;
    execute format('select ispost, ispost2 from %I where %I = $1 for update', vmap.nama_tabel, vmap.kolom_kunci)
        into vispost, vispost2 using pno_reg;
    get diagnostics vjumlah = row_count;
    if vjumlah = 0 then
        raise exception 'Data % dengan kunci % tidak ditemukan !', vmap.kd_form, coalesce(pno_reg::text, '');
    end if;
    if vispost = '1' then
        raise exception 'Maaf, data sudah di-APPROVE, UNPOST approve dulu !';
    end if;
    if coalesce(vispost2, '0') <> '1' then
        return;
    end if;
    execute format('update %I set ispost2 = ''0'', tgl_approve2 = null, opr_approve2 = null where %I = $1',
                   vmap.nama_tabel, vmap.kolom_kunci)
        using pno_reg;
    insert into log_aktifitas (no_bukti, kunci, aktifitas, catatan)
    values (pno_reg, left(pno_reg::text, 50), left('UNPOST2 ' || vmap.kd_form, 50), nullif(pcatatan, ''));
end;
$$;

-- The key as the client's unpost label sends it, as text.
create procedure proc_unpost_os2(pno_reg text, pkd_form text, pcatatan text default null)
    language plpgsql
as $$
begin
    if btrim(coalesce(pno_reg, '')) !~ '^[0-9]+(\.[0-9]+)?$' then
        raise exception 'Data % dengan kunci % tidak ditemukan !', coalesce(pkd_form, ''), coalesce(pno_reg, '');
    end if;
    call proc_unpost_os2(btrim(pno_reg)::numeric, pkd_form, pcatatan);
end;
$$;

-- How one line import copies: from the lines of a source document into the lines of the receiving
-- document, both keyed by no_reg_os. A document kind's import procedure (proc_ambil_po,
-- proc_ambil_pl, ...) is a one-line wrapper calling proc_ambil_baris with its row's name.
create table ambil_form (
    kd_form        varchar(50)   not null primary key,
    tabel_sumber   varchar(63)   not null, -- source header: must exist and be approved (ispost '1')
    tabel_sumber_d varchar(63)   not null, -- its lines
    tabel_tujuan   varchar(63)   not null, -- receiving header: must be open (ispost '0')
    tabel_tujuan_d varchar(63)   not null, -- its lines, keys from the sequence no_reg_d
    kolom_d        varchar(127)[] not null, -- line columns copied: "name", or "target=source"
    kolom_h        varchar(127)[] not null default '{}', -- header columns the receiver takes from the source
    kolom_unik     varchar(63)   not null default 'kd_item', -- a source line whose value the receiver holds is skipped
    mode_calc      varchar(1)              -- written into every copied line when set
);

-- The column pairs of an ambil_form list: "qty_d_order=qty_d" names the receiver's column, then
-- the source's; a single name stands for both.
create function ambil_kolom(pkolom varchar[]) returns table (tujuan text, sumber text)
    language sql immutable
as $$
    select split_part(k, '=', 1), coalesce(nullif(split_part(k, '=', 2), ''), split_part(k, '=', 1))
    from unnest(pkolom) k
$$;

-- Copies the lines of source document psumber into document pno_reg_os as the ambil_form row
-- pkd_form says. No source (null or 0) copies nothing. Refused: an unknown or closed receiver, an
-- unknown or unapproved source, the document itself as its source. Lines already present (by
-- kolom_unik) are skipped, so a second run adds nothing twice.
create procedure proc_ambil_baris(pkd_form text, pno_reg_os numeric, psumber numeric)
    language plpgsql
as $$
declare
    vmap    ambil_form%rowtype;
    vtabel  text;
    vkolom  text;
    vispost text;
    vd      text;
    vsd     text;
    vh      text;
    vjumlah bigint;
begin
    select * into vmap from ambil_form where kd_form = btrim(pkd_form);
    if not found then
        raise exception 'Impor "%" tidak dikenal !', coalesce(pkd_form, '');
    end if;
    foreach vtabel in array array[vmap.tabel_sumber, vmap.tabel_sumber_d, vmap.tabel_tujuan, vmap.tabel_tujuan_d] loop
        if to_regclass(format('%I', vtabel)) is null then
            raise exception 'Tabel % untuk impor % tidak ada !', vtabel, vmap.kd_form;
        end if;
    end loop;
    -- Line columns on both line tables, header columns on both header tables.
    for vkolom, vtabel in
        select tujuan, vmap.tabel_tujuan_d from ambil_kolom(vmap.kolom_d || vmap.kolom_unik::varchar)
        union all select sumber, vmap.tabel_sumber_d from ambil_kolom(vmap.kolom_d || vmap.kolom_unik::varchar)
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
    execute format('select ispost from %I where no_reg_os = $1 for update', vmap.tabel_tujuan)
        into vispost using pno_reg_os;
    get diagnostics vjumlah = row_count;
    if vjumlah = 0 then
        raise exception 'Bukti % tidak ditemukan !', coalesce(pno_reg_os::text, '');
    end if;
    if vispost = '1' then
        raise exception 'Maaf, data sudah di-POSTING !';
    end if;
    if coalesce(psumber, 0) = 0 then
        return;
    end if;
    if vmap.tabel_sumber = vmap.tabel_tujuan and psumber = pno_reg_os then
        raise exception 'Bukti % tidak bisa mengambil dari dirinya sendiri !', psumber;
    end if;
    execute format('select ispost from %I where no_reg_os = $1', vmap.tabel_sumber) into vispost using psumber;
    get diagnostics vjumlah = row_count;
    if vjumlah = 0 then
        raise exception 'Bukti sumber % tidak ditemukan !', psumber;
    end if;
    if coalesce(vispost, '0') <> '1' then
        raise exception 'Bukti sumber % belum di-APPROVE !', psumber;
    end if;

    select string_agg(format('%I', tujuan), ', '), string_agg(format('s.%I', sumber), ', ')
        into vd, vsd from ambil_kolom(vmap.kolom_d);
    execute format('insert into %I (no_reg_d, no_reg_os, %s%s) '
                   'select nextval(''no_reg_d''), $1, %s%s from %I s '
                   'where s.no_reg_os = $2 and not exists '
                   '(select 1 from %I t where t.no_reg_os = $1 and t.%I is not distinct from s.%I) '
                   'order by s.no_reg_d',
                   vmap.tabel_tujuan_d, vd, case when vmap.mode_calc is null then '' else ', mode_calc' end,
                   vsd, case when vmap.mode_calc is null then '' else ', $3' end,
                   vmap.tabel_sumber_d, vmap.tabel_tujuan_d, vmap.kolom_unik, vmap.kolom_unik)
        using pno_reg_os, psumber, vmap.mode_calc;

    if cardinality(vmap.kolom_h) > 0 then
        select string_agg(format('%I = s.%I', tujuan, sumber), ', ') into vh from ambil_kolom(vmap.kolom_h);
        execute format('update %I t set %s from %I s where t.no_reg_os = $1 and s.no_reg_os = $2',
                       vmap.tabel_tujuan, vh, vmap.tabel_sumber)
            using pno_reg_os, psumber;
    end if;
end;
$$;
