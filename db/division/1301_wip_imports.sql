-- The line imports of the receiving stages ("&Add"): the user types the printed number of the
-- sending document, and its lines are copied into the open receiving document. They are rows of
-- ambil_form read by one procedure that finds the source by NO_BUKTI among the documents of one
-- code.

alter table ambil_form
    add column kd_form_sumber varchar(20),            -- the sending documents' code: its number is looked up among them
    add column kolom_link     varchar(63),            -- receiving line column that keeps the sending line's key
    add column sisa           boolean not null default false; -- a receipt of what is still outstanding

-- Copies the lines of the approved document numbered pno_bukti (of the row's source code) into the
-- open document pno_reg_os, as the ambil_form row pkd_form says, and its header columns. Refused,
-- writing nothing: an empty number, no approved document of that code with that number, a
-- receiver that is missing or not open, a source this document (or, where quantities are not
-- outstanding ones, any document of its kind) has already taken. An outstanding-quantity receipt
-- copies per line what was dispatched, what earlier receipts of its kind took and what is left,
-- proposing what is left; lines with nothing left are skipped. The item, its name and the line
-- note are never NULL. Identifiers come from ambil_form only, quoted with %I; values are bound.
create procedure proc_ambil_bukti(pkd_form text, pno_reg_os numeric, pno_bukti varchar)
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

    select string_agg(format('%I', tujuan), ', '),
           string_agg(case when tujuan in ('kd_item', 'keterangan', 'keterangan2')
                           then format('coalesce(s.%I, ''-'')', sumber) else format('s.%I', sumber) end, ', ')
        into vd, vsd
    from ambil_kolom(vmap.kolom_d)
    where not vmap.sisa or tujuan not in ('qty_d', 'qty_order', 'qty_sdh_diterima', 'qty_sisa');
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

-- What each import copies. The quantities and units move as they stand; the BOM number follows the
-- work from stage to stage.
insert into ambil_form (kd_form, tabel_sumber, tabel_sumber_d, tabel_tujuan, tabel_tujuan_d, kolom_d, kolom_h,
                        kd_form_sumber, kolom_link, sisa) values
    ('proc_ambil_wip_cutting', 'pindah_lokasi', 'pindah_lokasi_d', 'wip_cutting', 'wip_cutting_d',
     '{kd_item,keterangan,keterangan2,sat_a,sat_t,sat_d,ra,rt,rd,qty_a,qty_t,qty_d,qty_x,hrg_a,hrg_t,hrg_d,sub_total}',
     '{no_reff,no_bom}', '160', 'no_reg_d_reff', false),
    ('proc_ambil_wip_sewing', 'wip_cutting', 'wip_cutting_d', 'wip_sewing', 'wip_sewing_d',
     '{kd_item,keterangan,keterangan2,sat_a,sat_t,sat_d,ra,rt,rd,qty_a,qty_t,qty_d,qty_x,qty_y}',
     '{no_bom}', '203', 'no_reg_d_reff', false),
    ('proc_ambil_wip_finishing', 'wip_sewing', 'wip_sewing_d', 'wip_finishing', 'wip_finishing_d',
     '{kd_item,keterangan,keterangan2,sat_a,sat_t,sat_d,ra,rt,rd,qty_a,qty_t,qty_d,qty_x,qty_y,no_bom}',
     '{no_bom}', '216', 'no_reg_d_reff', false),
    ('proc_ambil_wip_cutting_subkon', 'wip_cutting', 'wip_cutting_d', 'wip_cutting', 'wip_cutting_d',
     '{kd_item,keterangan,keterangan2,sat_d,rd,no_bom}',
     '{id_prinsipal,nama_prinsipal,jenis_jasa,no_bom}', '205', 'no_reg_d_reff', true),
    ('proc_ambil_wip_finis_subkon', 'wip_finishing', 'wip_finishing_d', 'wip_finishing', 'wip_finishing_d',
     '{kd_item,keterangan,keterangan2,sat_d,rd,no_bom}',
     '{id_prinsipal,nama_prinsipal,jenis_jasa,no_bom}', '221', 'no_reg_d_reff', true);

create procedure proc_ambil_wip_cutting(pno_reg_os numeric, pno_bukti varchar)
    language plpgsql
as $$
begin
    call proc_ambil_bukti('proc_ambil_wip_cutting', pno_reg_os, pno_bukti);
end;
$$;

create procedure proc_ambil_wip_sewing(pno_reg_os numeric, pno_bukti varchar)
    language plpgsql
as $$
begin
    call proc_ambil_bukti('proc_ambil_wip_sewing', pno_reg_os, pno_bukti);
end;
$$;

create procedure proc_ambil_wip_finishing(pno_reg_os numeric, pno_bukti varchar)
    language plpgsql
as $$
begin
    call proc_ambil_bukti('proc_ambil_wip_finishing', pno_reg_os, pno_bukti);
end;
$$;

create procedure proc_ambil_wip_cutting_subkon(pno_reg_os numeric, pno_bukti varchar)
    language plpgsql
as $$
begin
    call proc_ambil_bukti('proc_ambil_wip_cutting_subkon', pno_reg_os, pno_bukti);
end;
$$;

create procedure proc_ambil_wip_finis_subkon(pno_reg_os numeric, pno_bukti varchar)
    language plpgsql
as $$
begin
    call proc_ambil_bukti('proc_ambil_wip_finis_subkon', pno_reg_os, pno_bukti);
end;
$$;

select fhak_terapkan();
