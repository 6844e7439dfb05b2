-- An approval writes the header twice, a line, a stock row and three journal rows, each under the
-- rights trigger, and copies its number into the ledger rows while the month's counter row is
-- locked. The triggers did most of their work before they knew whether it was needed: the rights
-- trigger turned the old and new row into JSON before it asked whether the writer is free of the
-- rights rows (the posting role, a trigger's follow-up write, the owner), and the number's copy read
-- the key through JSON of the whole header. They now ask first and read fields by name.

-- The cheap questions first: the posting role and a trigger's follow-up write need no catalog read
-- (the one for the temporary tables' triggers only when the write is a follow-up).
create or replace function hak_tulis_bebas(pschema text) returns boolean
    language plpgsql stable
    set search_path from current
as $$
begin
    return current_user = pschema || '_posting'
        or (pg_catalog.pg_trigger_depth() > 1
            and not exists (select 1 from pg_catalog.pg_trigger t
                            join pg_catalog.pg_class c on c.oid = t.tgrelid
                            where c.relnamespace = pg_catalog.pg_my_temp_schema()))
        or exists (select 1 from pg_catalog.pg_roles r where r.rolname = current_user and r.rolsuper)
        or exists (select 1 from pg_catalog.pg_namespace n
                   where n.nspname = pschema
                     and n.nspowner = (select oid from pg_catalog.pg_roles where rolname = current_user));
end;
$$;

-- As in 0980, with the writer's freedom asked first: a free writer's row is checked for nothing
-- but a cancel, which is logged whoever writes it. Argument: "1" where the table has isbatal, so
-- that the cancel is read by name and not through JSON of the whole row.
create or replace function ftr_hak_tulis() returns trigger
    language plpgsql
    set search_path from current
as $$
declare
    vlama    jsonb;
    vbaru    jsonb;
    vbaris   boolean;
    vbatal   boolean := false;
    vform    text[];
    vmenu    text[];
    vform2   text[];
    vmenu2   text[];
    vubah    text[];
    vflag    text[];
    vpesan   text;
    vpemberi text;
begin
    if tg_op = 'UPDATE' and tg_argv[0] = '1' then
        vbatal := new.isbatal = '1' and old.isbatal is distinct from '1';
    end if;
    if hak_tulis_bebas(tg_table_schema) then
        if not vbatal then
            return case when tg_op = 'DELETE' then old else new end;
        end if;
        vlama := to_jsonb(old);
    else
        vlama := case when tg_op <> 'INSERT' then to_jsonb(old) end;
        vbaru := case when tg_op <> 'DELETE' then to_jsonb(new) end;
        if tg_op = 'UPDATE' then
            select coalesce(array_agg(k), '{}') into vubah
            from jsonb_object_keys(vbaru) k
            where vlama -> k is distinct from vbaru -> k and k not in ('tgl_update', 'opr_update');
            if cardinality(vubah) = 0 then
                return new;
            end if;
        end if;
        if tg_op <> 'DELETE' then
            call cek_angka(tg_table_name, vbaru, vubah);
        end if;
        vbaris := (select pinduk from hak_baris_dokumen(tg_table_name, coalesce(vlama, vbaru))) is not null;
        select array_agg(f.kd_form), array_agg(f.nama_menu) into vform, vmenu
        from hak_form_baris(tg_table_name, coalesce(vlama, vbaru), tg_op = 'UPDATE') f;
        -- A row moved to another form's kind (or into a document) needs the rights of both.
        if tg_op = 'UPDATE'
           and (vlama ->> 'kd_form' is distinct from vbaru ->> 'kd_form'
                or exists (select 1 from baris_dokumen b
                           where b.nama_tabel = tg_table_name and vlama ->> b.kolom is distinct from vbaru ->> b.kolom)) then
            select array_agg(f.kd_form), array_agg(f.nama_menu) into vform2, vmenu2
            from hak_form_baris(tg_table_name, vbaru, true) f;
            vbaris := vbaris or (select pinduk from hak_baris_dokumen(tg_table_name, vbaru)) is not null;
        end if;
        if vmenu is not null or vmenu2 is not null then
            if vbaris then
                vflag := array['isadd', 'isedit', 'isdel'];
                vpesan := 'Maaf, anda tidak berhak EDIT data !';
            elsif tg_op = 'INSERT' then
                vflag := array['isadd'];
                vpesan := 'Maaf, anda tidak berhak TAMBAH data !';
            elsif tg_op = 'DELETE' then
                vflag := array['isdel'];
                vpesan := 'Maaf, anda tidak berhak HAPUS data !';
            elsif 'isbatal' = any(vubah) then
                vflag := case when vlama ->> 'ispost' = '1' then array['isunpost'] else array['isread', 'isedit'] end;
                vpesan := 'Maaf, anda tidak punya hak BATAL-kan bukti ini !';
            else
                vflag := case when vlama ->> 'opr_insert' = upper(session_user)
                                   and vlama ->> 'ispost' is distinct from '1'
                              then array['isedit', 'isadd'] else array['isedit'] end;
                vpesan := 'Maaf, anda tidak berhak EDIT data !';
            end if;
            vpemberi := hak_form_pemberi(vform, vmenu, vflag);
            if (vmenu is not null and vpemberi is null)
               or (vmenu2 is not null and hak_form_pemberi(vform2, vmenu2, vflag) is null)
               or (not vbaris and tg_op = 'UPDATE' and 'isbatal' = any(vubah) and cardinality(vubah) > 1
                   and hak_form_pemberi(vform, vmenu, array['isedit']) is null) then
                raise exception using errcode = 'insufficient_privilege', message = vpesan;
            end if;
        end if;
        if not vbatal then
            return case when tg_op = 'DELETE' then old else new end;
        end if;
    end if;

    if not coalesce(vbaris, (select pinduk from hak_baris_dokumen(tg_table_name, vlama)) is not null) then
        insert into log_aktifitas (no_bukti, kunci, aktifitas)
        select case when k ~ '^[0-9]{1,30}$' then k::numeric end, left(k, 50),
               left('BATAL ' || coalesce(vpemberi, (select coalesce(f.kd_form, f.nama_menu)
                                                    from hak_form_baris(tg_table_name, vlama) f
                                                    order by 1 limit 1), tg_table_name), 50)
        from (select vlama ->> coalesce((select kolom_kunci from dokumen where nama_tabel = tg_table_name),
                                        'no_reg_os') k) q;
    end if;
    return new;
end;
$$;

-- The rights trigger of one table, with its argument.
create or replace function hak_tulis_pasang(ptabel regclass) returns void
    language plpgsql
    set search_path from current
as $$
begin
    execute format('drop trigger if exists hak_tulis on %s', ptabel);
    execute format('create trigger hak_tulis before insert or update or delete on %s'
                   ' for each row execute function ftr_hak_tulis(%L)', ptabel,
                   exists (select 1 from pg_catalog.pg_attribute
                           where attrelid = ptabel and attname = 'isbatal' and not attisdropped)::int);
end;
$$;

-- As in 0982, the rights trigger taking its argument.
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
        perform hak_tulis_pasang(vtabel);
    end if;
    if to_regprocedure('fadmin_tulis(text, text, jsonb, jsonb)') is not null then
        execute format('alter function fadmin_tulis(text, text, jsonb, jsonb) owner to %I', vpost);
        execute format('grant usage on schema %I to kalvora_tamu', current_schema());
        revoke all on function fadmin_tulis(text, text, jsonb, jsonb) from public;
        grant execute on function fadmin_tulis(text, text, jsonb, jsonb) to kalvora_tamu;
    end if;
end;
$$;

-- The triggers in place take their argument; grants stay as they are.
select hak_tulis_pasang(to_regclass(format('%I.%I', current_schema(), h.nama_tabel)))
from hak_tabel h
where h.jenis in ('master', 'header', 'lines')
  and to_regclass(format('%I.%I', current_schema(), h.nama_tabel)) is not null
  and exists (select 1 from pg_catalog.pg_trigger t
              where t.tgrelid = to_regclass(format('%I.%I', current_schema(), h.nama_tabel))
                and t.tgname = 'hak_tulis');

-- As in 0953, with the key read by name where it is the usual one.
create or replace function ftr_dokumen_nomor() returns trigger
    language plpgsql
as $$
declare
    vkunci  numeric;
    vsumber text := tg_table_name::text collate "default";
begin
    if tg_argv[0] = 'no_reg_os' then
        vkunci := new.no_reg_os;
    else
        vkunci := (to_jsonb(new) ->> tg_argv[0])::numeric;
    end if;
    update kartu_stok_sales set no_bukti = new.no_bukti
    where sumber = vsumber and no_reg_bukti = vkunci;
    update jurnal
    set no_bukti = new.no_bukti,
        keterangan = left(case when coalesce(old.no_bukti, '') = ''
                               then regexp_replace(keterangan, '^(\S+)', '\1 ' || new.no_bukti)
                               else replace(keterangan, old.no_bukti, new.no_bukti) end, 255)
    where sumber = vsumber and no_reg_os = vkunci;
    return null;
end;
$$;

-- Back to the posting role, as a security definer.
select fhak_posting();
