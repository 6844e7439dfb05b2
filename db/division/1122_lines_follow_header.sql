-- A document's stock rows carry its header's date and location: lines take the header's copies
-- when they are stored, and moving the header moves its lines. The lines' posted lock lets these
-- columns through, since they can only ever equal the header's.

-- Lines of one header: the named columns from the header (where it holds a value), whenever a line
-- is added or one of those columns is written.
create function ftr_baris_ikut_header() returns trigger
    language plpgsql
    set search_path from current
as $$
declare
    vheader jsonb;
begin
    -- tg_argv: header table, key column, key type, the columns that follow
    execute format('select jsonb_strip_nulls(to_jsonb(h)) from (select %s from %I where %I = $1::%s) h',
                   (select string_agg(format('%I', k), ', ') from unnest(tg_argv[3:]) k),
                   tg_argv[0], tg_argv[1], tg_argv[2])
        into vheader using to_jsonb(new) ->> tg_argv[1];
    if vheader is not null then
        new := jsonb_populate_record(new, vheader);
    end if;
    return new;
end;
$$;

-- A header whose followed columns changed stores its lines again, which takes the new copies.
create function ftr_header_bawa_baris() returns trigger
    language plpgsql
    set search_path from current
as $$
begin
    -- tg_argv: line table, key column, key type, a column that follows
    execute format('update %1$I set %2$I = %2$I where %3$I = $1::%4$s', tg_argv[0], tg_argv[3], tg_argv[1], tg_argv[2])
        using to_jsonb(new) ->> tg_argv[1];
    return null;
end;
$$;

create procedure attach_lines_follow_header(pheader text, plines text, pkolom_kunci text, pkolom text[])
    language plpgsql
    set search_path from current
as $$
declare
    vnama text;
    vargs text;
    vtipe text;
begin
    foreach vnama in array array[pheader, plines, pkolom_kunci] || pkolom loop
        if vnama is null or vnama !~ '^[a-z_][a-z0-9_]*$' or length(vnama) > 50 then
            raise exception 'Nama "%" tidak sah !', coalesce(vnama, '');
        end if;
    end loop;
    vargs := (select string_agg(format('%L', k), ', ') from unnest(pkolom) k);
    vtipe := dokumen_tipe_kunci(to_regclass(format('%I', pheader)), pkolom_kunci);
    execute format('create trigger %I before insert or update of %s on %I for each row'
                   ' execute function ftr_baris_ikut_header(%L, %L, %L, %s)',
                   plines || '_ikut_header', (select string_agg(format('%I', k), ', ') from unnest(pkolom) k),
                   plines, pheader, pkolom_kunci, vtipe, vargs);
    execute format('create trigger %I after update of %s on %I for each row'
                   ' when ((%s) is distinct from (%s))'
                   ' execute function ftr_header_bawa_baris(%L, %L, %L, %L)',
                   pheader || '_bawa_baris',
                   (select string_agg(format('%I', k), ', ') from unnest(pkolom) k), pheader,
                   (select string_agg(format('old.%I', k), ', ') from unnest(pkolom) k),
                   (select string_agg(format('new.%I', k), ', ') from unnest(pkolom) k),
                   plines, pkolom_kunci, vtipe, pkolom[1]);
    update dokumen set kolom_bebas_baris = array(select distinct unnest(kolom_bebas_baris || pkolom))
    where nama_tabel = pheader;
end;
$$;

call attach_lines_follow_header('koreksi_stok', 'koreksi_stok_d', 'no_reg_os', '{tgl,kd_depo,kd_lokasi}');
call attach_lines_follow_header('order_sales', 'order_sales_d', 'no_reg_os', '{kd_depo,kd_lokasi}');
call attach_lines_follow_header('retur_penjualan', 'retur_penjualan_d', 'no_reg_os', '{kd_depo,kd_lokasi}');

-- Lines of open documents stored before this rule take their header's copies now; posted ones
-- keep the stock rows they wrote until they are unposted.
update koreksi_stok_d d set tgl = d.tgl
from koreksi_stok h where h.no_reg_os = d.no_reg_os and h.ispost is distinct from '1';
update order_sales_d d set kd_lokasi = d.kd_lokasi
from order_sales h where h.no_reg_os = d.no_reg_os and h.ispost is distinct from '1';
update retur_penjualan_d d set kd_lokasi = d.kd_lokasi
from retur_penjualan h where h.no_reg_os = d.no_reg_os and h.ispost is distinct from '1';

select fhak_terapkan();
