-- The administrator's saves run with the division's rights, not his: he may read the administration
-- tables, never write them, so no trigger of the division ever runs in his name. Each save of his
-- forms comes here through kalvora_admin.fadmin_tulis (the only caller), one row at a time, and runs
-- as the division's posting role (no login; it may write these tables and the ledgers).

-- The tables the administration forms keep, and how: a row at a time, or the menu register whole.
create function fadmin_tabel(ptabel text, pop text) returns regclass
    language plpgsql stable
    set search_path from current
as $$
declare
    vtabel text := lower(ptabel);
begin
    if vtabel is null or pop is null
       or not ((vtabel = 'daftar_menu' and pop = 'ganti')
               or (vtabel in ('daftar_tipe_menu', 'daftar_tipe_menu_detail', 'daftar_user', 'perusahaan',
                              'daftar_transaksi', 'config_startday', 'config_hak_edit')
                   and pop in ('insert', 'update', 'delete'))) then
        raise exception 'Tabel % tidak diatur dari form administrator !', coalesce(ptabel, '')
            using errcode = '42501';
    end if;
    return pg_catalog.to_regclass(pg_catalog.format('%I.%I', current_schema(), vtabel));
end;
$$;

-- The columns a row names (JSON object: column name to its text), each refused unless a column of
-- the table, each written by pformat (the name as its two arguments), joined by pgabung.
create function fadmin_kolom(ptabel regclass, pbaris jsonb, pformat text, pgabung text) returns text
    language plpgsql stable
    set search_path from current
as $$
declare
    vhasil text;
    vasing text;
begin
    if pbaris is null or pg_catalog.jsonb_typeof(pbaris) <> 'object' then
        raise exception 'Data tidak sah !' using errcode = '22023';
    end if;
    select k into vasing from pg_catalog.jsonb_object_keys(pbaris) k
    where not exists (select 1 from pg_catalog.pg_attribute a
                      where a.attrelid = ptabel and a.attname = k and a.attnum > 0 and not a.attisdropped
                        and a.attgenerated = '')
    limit 1;
    if vasing is not null then
        raise exception 'Kolom % tidak ada di tabel % !', vasing, ptabel using errcode = '42703';
    end if;
    select pg_catalog.string_agg(pg_catalog.format(pformat, k, k), pgabung order by k) into vhasil
    from pg_catalog.jsonb_object_keys(pbaris) k;
    return vhasil;
end;
$$;

create function fadmin_tulis(ptabel text, pop text, pbaru jsonb, plama jsonb) returns jsonb
    language plpgsql volatile security definer
    set search_path from current
as $$
declare
    vtabel regclass;
    vbaris jsonb;
    vn integer;
    e jsonb;
begin
    if not pg_catalog.pg_has_role(session_user, 'kalvora_administrator', 'member') then
        raise exception 'Hanya administrator yang boleh mengatur menu, hak dan konstanta !' using errcode = '42501';
    end if;
    vtabel := fadmin_tabel(ptabel, pop);
    if pop = 'ganti' then
        if pg_catalog.jsonb_typeof(pbaru) is distinct from 'array' then
            raise exception 'Data tidak sah !' using errcode = '22023';
        end if;
        delete from daftar_menu;
        for e in select v from pg_catalog.jsonb_array_elements(pbaru) with ordinality a (v, n) order by n loop
            insert into daftar_menu (caption, nama_menu, lvl, isbukti, no_urut)
            select r.caption, r.nama_menu, r.lvl, r.isbukti, nextval('seq_menu')
            from pg_catalog.jsonb_populate_record(null::daftar_menu, e) r;
        end loop;
        return pg_catalog.jsonb_build_object('n', pg_catalog.jsonb_array_length(pbaru));
    end if;
    if pop = 'insert' then
        if pbaru = '{}' then
            execute pg_catalog.format('insert into %s as t default values returning pg_catalog.to_jsonb(t)', vtabel)
                into vbaris;
        else
            execute pg_catalog.format('insert into %1$s as t (%2$s) select %2$s from pg_catalog.jsonb_populate_record(null::%1$s, $1)'
                                      ' returning pg_catalog.to_jsonb(t)',
                                      vtabel, fadmin_kolom(vtabel, pbaru, '%I', ', '))
                into vbaris using pbaru;
        end if;
    elsif plama is null or plama = '{}' then
        raise exception 'Baris yang diubah tidak disebut !' using errcode = '22023';
    elsif pop = 'update' then
        execute pg_catalog.format('update %1$s as t set %2$s from pg_catalog.jsonb_populate_record(null::%1$s, $1) r,'
                                  ' pg_catalog.jsonb_populate_record(null::%1$s, $2) o where %3$s returning pg_catalog.to_jsonb(t)',
                                  vtabel, fadmin_kolom(vtabel, pbaru, '%I = r.%I', ', '),
                                  fadmin_kolom(vtabel, plama, 't.%I is not distinct from o.%I', ' and '))
            into vbaris using pbaru, plama;
    else
        execute pg_catalog.format('delete from %1$s as t using pg_catalog.jsonb_populate_record(null::%1$s, $1) o'
                                  ' where %2$s returning pg_catalog.to_jsonb(t)',
                                  vtabel, fadmin_kolom(vtabel, plama, 't.%I is not distinct from o.%I', ' and '))
            into vbaris using plama;
    end if;
    get diagnostics vn = row_count;
    if vn > 1 then
        raise exception 'Lebih dari satu baris % cocok, simpan dibatalkan !', vtabel using errcode = '21000';
    end if;
    return (select pg_catalog.jsonb_object_agg(k, v #>> '{}') from pg_catalog.jsonb_each(vbaris) x (k, v));
end;
$$;

revoke all on function fadmin_tabel(text, text), fadmin_kolom(regclass, jsonb, text, text),
    fadmin_tulis(text, text, jsonb, jsonb) from public;

-- An administration table: its users and the administrators read it, only the owner writes it. The
-- saves' caller may reach the save function, and nothing else of the division.
create or replace function fhak_tabel(ptabel text, pjenis text) returns void
    language plpgsql
    set search_path from current
as $$
declare
    vtabel regclass := to_regclass(format('%I.%I', current_schema(), lower(ptabel)));
    vgrup  text := current_schema() || '_user';
    vpost  text := current_schema() || '_posting';
begin
    if vtabel is null then
        raise exception 'Tabel % tidak ada !', ptabel;
    end if;
    insert into hak_tabel (nama_tabel, jenis) values (lower(ptabel), lower(pjenis))
    on conflict (nama_tabel) do update set jenis = excluded.jenis;
    execute format('revoke all on %s from public, %I, %I, kalvora_administrator', vtabel, vgrup, vpost);
    case lower(pjenis)
    when 'log' then
        execute format('grant select, insert on %s to %I', vtabel, vgrup);
    when 'ledger' then
        execute format('grant select on %s to %I', vtabel, vgrup);
        execute format('grant select, insert, update, delete on %s to %I', vtabel, vpost);
    when 'admin' then
        execute format('grant select on %s to %I, kalvora_administrator', vtabel, vgrup);
        execute format('grant select, insert, update, delete on %s to %I', vtabel, vpost);
    else
        execute format('grant select, insert, update, delete on %s to %I', vtabel, vgrup);
    end case;
    execute format('drop trigger if exists hak_tulis on %s', vtabel);
    if lower(pjenis) in ('master', 'header', 'lines') then
        execute format('create trigger hak_tulis before insert or update or delete on %s'
                       ' for each row execute function ftr_hak_tulis()', vtabel);
    end if;
    if to_regprocedure('fadmin_tulis(text, text, jsonb, jsonb)') is not null then
        execute format('alter function fadmin_tulis(text, text, jsonb, jsonb) owner to %I', vpost);
        execute format('grant usage on schema %I to kalvora_tamu', current_schema());
        revoke all on function fadmin_tulis(text, text, jsonb, jsonb) from public;
        grant execute on function fadmin_tulis(text, text, jsonb, jsonb) to kalvora_tamu;
    end if;
end;
$$;

select fhak_tabel(nama_tabel, jenis) from hak_tabel where jenis = 'admin';
