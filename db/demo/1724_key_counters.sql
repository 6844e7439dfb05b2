-- Some demo documents were written with keys of their own (the next after the highest) rather
-- than drawn from their counter, so a clerk's first new document of that kind was offered a key
-- already taken. Every document counter is moved past the keys its tables hold; counters shared
-- by several kinds of document move past the highest of them all.
do $$
declare
    d record;
    vcounter numeric;
begin
    for d in select nama_tabel, kolom_kunci, seq_kunci, jenis_kunci from dokumen
             where seq_kunci is not null order by nama_tabel loop
        if d.jenis_kunci is null then
            execute format('select max(%I) from %I', d.kolom_kunci, d.nama_tabel) into vcounter;
        else
            -- Composed keys: two-digit year, the kind, then the counter.
            execute format('select max(substr(%1$I::text, 3 + length($1))::numeric) from %2$I'
                           ' where %1$I::text ~ (''^[0-9]{2}'' || $1 || ''[0-9]+$'')',
                           d.kolom_kunci, d.nama_tabel)
                into vcounter using d.jenis_kunci;
        end if;
        if vcounter is not null and vcounter >= 1 and vcounter < 9223372036854775807 then
            execute format('select setval(%L, greatest(%s, (select last_value from %I)))',
                           d.seq_kunci, vcounter::bigint, d.seq_kunci);
        end if;
    end loop;
end;
$$;
