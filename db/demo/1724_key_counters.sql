-- Some demo documents were written with keys of their own (the next after the highest) rather
-- than drawn from their counter, so a clerk's first new document of that kind was offered a key
-- already taken. Every document counter is moved past the keys its tables hold within the
-- counter's own range; counters shared by several kinds of document move past the highest of all.
do $$
declare
    d record;
    vmin bigint;
    vmax bigint;
    vcounter numeric;
begin
    for d in select nama_tabel, kolom_kunci, seq_kunci, jenis_kunci from dokumen
             where seq_kunci is not null order by nama_tabel loop
        select s.min_value, s.max_value into vmin, vmax
        from pg_catalog.pg_sequences s
        where s.schemaname = pg_catalog.current_schema() and s.sequencename = pg_catalog.lower(d.seq_kunci);
        continue when not found;
        if d.jenis_kunci is null then
            execute format('select max(%1$I) from %2$I where %1$I between $1 and $2', d.kolom_kunci, d.nama_tabel)
                into vcounter using vmin, vmax;
        else
            -- Composed keys: two-digit year, the kind, then the counter.
            execute format('select max(substr(%1$I::text, 3 + length($1))::numeric) from %2$I'
                           ' where %1$I::text ~ (''^[0-9]{2}'' || $1 || ''[0-9]+$'')',
                           d.kolom_kunci, d.nama_tabel)
                into vcounter using d.jenis_kunci;
        end if;
        if vcounter is not null and vcounter between vmin and vmax then
            execute format('select setval(%L, greatest(%s, (select last_value from %I)))',
                           d.seq_kunci, vcounter::bigint, d.seq_kunci);
        end if;
    end loop;
end;
$$;
