-- The rights rows hold on the server too: every write of a document (header or lines) or of a
-- master row needs the caller's right on the form that owns the row, whoever sends the statement.
-- Documents are owned by their unpost_form rows (a table shared by several forms: the row's kd_form
-- names its form through the registry); master tables by the rows below.

-- The menu items whose rights govern a master table (a table several forms keep: any of them).
create table form_tabel (
    nama_tabel varchar(63)  not null,
    nama_menu  varchar(100) collate "C" not null,
    primary key (nama_tabel, nama_menu)
);
insert into form_tabel (nama_tabel, nama_menu) values
    ('daftar_item', 'ItemBarang1'), ('daftar_item', 'ItemBarangJadi1'), ('daftar_item', 'ItemBarangImpor1'),
    ('daftar_prinsipal', 'Prinsipal1'),
    ('daftar_outlet', 'Outlet1'), ('daftar_outlet_rute', 'Outlet1'), ('daftar_outlet_rute', 'JadwalKunjungan1'),
    ('daftar_ekspedisi', 'Ekspedisi1'),
    ('daftar_depo', 'DepoGudangLokasi1'), ('daftar_lokasi', 'DepoGudangLokasi1'),
    ('daftar_karyawan', 'Karyawan1'),
    ('daftar_kendaraan', 'Kendaraan1'),
    ('daftar_perkiraan', 'PerkiraanCOA1'),
    ('daftar_hrg_jual', 'SetingPricelist1'),
    ('daftar_hrg_beli', 'SetingPricelist2');
select fhak_tabel('form_tabel', 'admin');

-- Rows of a table that are the lines of a document without the table being its line table: a row
-- whose column is set is a line of the document (header table) that column names. The items an
-- import declaration brings in are its lines.
create table baris_dokumen (
    nama_tabel varchar(63) not null,
    kolom      varchar(63) not null,
    dokumen    varchar(63) not null,
    primary key (nama_tabel, kolom)
);
insert into baris_dokumen (nama_tabel, kolom, dokumen) values ('daftar_item', 'no_pib', 'pib');
select fhak_tabel('baris_dokumen', 'admin');

-- The document a row is a line of: its header table and the header row (pkepala, null when the
-- line names a header that is not there). A row of a table that is only sometimes a line
-- (baris_dokumen, pkadang) is one only while the document it names exists: else it is the table's own.
create function hak_baris_dokumen(ptabel text, pbaris jsonb, out pinduk text, out pkepala jsonb,
                                  out pkadang boolean)
    language plpgsql stable
    set search_path from current
as $$
declare
    vkunci text;
    vkolom text;
begin
    pkadang := false;
    select d.nama_tabel, d.kolom_kunci, d.kolom_kunci into pinduk, vkunci, vkolom from dokumen d where d.tabel_baris = ptabel;
    if not found then
        select d.nama_tabel, d.kolom_kunci, b.kolom into pinduk, vkunci, vkolom
        from baris_dokumen b join dokumen d on d.nama_tabel = b.dokumen
        where b.nama_tabel = ptabel and pbaris ->> b.kolom is not null
        limit 1;
        if not found then
            return;
        end if;
        pkadang := true;
    end if;
    execute format('select to_jsonb(h) from %I h where %I = ($1 ->> %L)::%s', pinduk, vkunci, vkolom,
                   dokumen_tipe_kunci(to_regclass(format('%I', pinduk)), vkunci))
        into pkepala using pbaris;
    if pkadang and pkepala is null then
        pinduk := null;
    end if;
end;
$$;

-- True for the callers the rights rows do not govern: a superuser, the division's owner (migrations,
-- demo data, its own definer routines), the posting role, and the server's own follow-up writes
-- (a trigger of the division writing another row, under a write already checked). A user's own
-- code can start a trigger only on a temporary table of his session: while one of those has a
-- trigger, no write counts as a follow-up.
create function hak_tulis_bebas(pschema text) returns boolean
    language sql stable
    set search_path from current
as $$
    select exists (select 1 from pg_catalog.pg_roles r where r.rolname = current_user and r.rolsuper)
        or exists (select 1 from pg_catalog.pg_namespace n
                   where n.nspname = pschema and n.nspowner = (select oid from pg_catalog.pg_roles where rolname = current_user))
        or current_user = pschema || '_posting'
        or (pg_catalog.pg_trigger_depth() > 1
            and not exists (select 1 from pg_catalog.pg_trigger t
                            join pg_catalog.pg_class c on c.oid = t.tgrelid
                            where c.relnamespace = pg_catalog.pg_my_temp_schema()))
$$;

-- The forms (and their menu items) owning one row of a table: a line's header decides for the line;
-- of the forms keeping a table, those whose registry code the row carries, else all of them. A
-- change of a row also belongs to the forms that take every row of the table a step further on a
-- posting flag of their own (the bookings of vouchers: kolom_post other than ispost).
create function hak_form_baris(ptabel text, pbaris jsonb, pubah boolean default false)
    returns table (kd_form text, nama_menu text)
    language plpgsql stable
    set search_path from current
as $$
declare
    b record;
begin
    select * into b from hak_baris_dokumen(ptabel, pbaris);
    if b.pinduk is not null then
        -- A row that is only sometimes a line stays its own table's forms' too.
        if b.pkadang then
            return query select null::text, f.nama_menu::text from form_tabel f where f.nama_tabel = ptabel;
        end if;
        ptabel := b.pinduk;
        pbaris := coalesce(b.pkepala, pbaris);
        pubah := true;
    end if;
    return query
        select u.kd_form::text, u.nama_menu::text from unpost_form u
        where u.nama_tabel = ptabel and u.nama_menu is not null
          and (exists (select 1 from daftar_transaksi t
                       where t.kd_form = pbaris ->> 'kd_form' and starts_with(t.nama_form, u.kd_form || '/'))
               or (pubah and to_jsonb(u) ->> 'kolom_post' <> 'ispost'));
    if found then
        return;
    end if;
    return query
        select u.kd_form::text, u.nama_menu::text from unpost_form u
        where u.nama_tabel = ptabel and u.nama_menu is not null
        union
        select null::text, f.nama_menu::text from form_tabel f where f.nama_tabel = ptabel;
end;
$$;

-- The first of the forms whose rights row gives the caller one of the flags (isadd, isedit, ...);
-- null when none does. Its menu item is matched exactly, and only "+" grants.
create function hak_form_pemberi(pform text[], pmenu text[], pflag text[]) returns text
    language sql stable
    set search_path from current
as $$
    select coalesce(f.kd_form, f.nama_menu)
    from unnest(pform, pmenu) f (kd_form, nama_menu)
    join daftar_tipe_menu_detail d on d.nama_menu = f.nama_menu collate "C"
    join daftar_user u on u.tipe_menu = d.tipe_menu
    where u.nama_user = upper(session_user)
      and exists (select 1 from unnest(pflag) k where to_jsonb(d) ->> k = '+')
    order by f.kd_form, f.nama_menu
    limit 1
$$;

-- Quantities, prices and amounts a user writes stay within what the books can carry: a quantity or
-- a price below 10^12, an amount (a document's, a year's balance of a large firm in rupiah) below
-- 10^15. Quantities and prices are not negative, save where a line counts a difference (a stock
-- correction) or a movement's sign (qty_x, qty_y). pubah: the columns an update changes (null on insert).
create procedure cek_angka(ptabel text, pbaris jsonb, pubah text[])
    language plpgsql
    set search_path from current
as $$
declare
    vkolom text;
    vnilai numeric;
    vbatas numeric;
begin
    select k, n, b into vkolom, vnilai, vbatas
    from (select k, v::text::numeric as n, case when k ~ '^(qty|kg|hrg|harga)' then 1e12 else 1e15 end as b
          from jsonb_each(pbaris) e (k, v)
          where jsonb_typeof(v) = 'number' and (pubah is null or k = any(pubah))
            and k ~ '^(qty|kg|hrg|harga|sub_total|jumlah|nilai|bayar|debet|kredit|dpp|ppn|disc|tot)') c
    where abs(n) >= b
       or (n < 0 and k ~ '^(qty|kg|hrg|harga)' and k !~ '^qty_[xy]' and ptabel not in ('koreksi_stok_d'))
    limit 1;
    if vkolom is null then
        return;
    end if;
    raise exception using errcode = 'numeric_value_out_of_range',
        message = case when vnilai < 0 then format('Maaf, %s tidak boleh negatif !', upper(vkolom))
                       else format('Maaf, %s terlalu besar (batas %s) !', upper(vkolom),
                                   replace(to_char(vbatas - 1, 'FM999,999,999,999,999'), ',', '.')) end;
end;
$$;

-- Adding needs ISADD, deleting ISDEL, changing ISEDIT; a user who may add still finishes an open
-- document he added himself (its totals, its approval). A document's lines take any of the three.
-- Cancelling (ISBATAL) a posted document needs ISUNPOST, an open one ISREAD or ISEDIT (the forms'
-- own rule). Every cancel is logged (under the caller's name, see the log's trigger below).
create function ftr_hak_tulis() returns trigger
    language plpgsql
    set search_path from current
as $$
declare
    vlama    jsonb := case when tg_op <> 'INSERT' then to_jsonb(old) end;
    vbaru    jsonb := case when tg_op <> 'DELETE' then to_jsonb(new) end;
    vbaris   boolean;
    vbatal   boolean := tg_op = 'UPDATE' and vbaru ->> 'isbatal' = '1' and vlama ->> 'isbatal' is distinct from '1';
    vform    text[];
    vmenu    text[];
    vform2   text[];
    vmenu2   text[];
    vubah    text[];
    vflag    text[];
    vpesan   text;
    vpemberi text;
begin
    if not hak_tulis_bebas(tg_table_schema) then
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
    end if;

    if vbatal and not coalesce(vbaris, (select pinduk from hak_baris_dokumen(tg_table_name, vlama)) is not null) then
        insert into log_aktifitas (no_bukti, kunci, aktifitas)
        select case when k ~ '^[0-9]{1,30}$' then k::numeric end, left(k, 50),
               left('BATAL ' || coalesce(vpemberi, (select coalesce(f.kd_form, f.nama_menu)
                                                    from hak_form_baris(tg_table_name, vlama) f
                                                    order by 1 limit 1), tg_table_name), 50)
        from (select vlama ->> coalesce((select kolom_kunci from dokumen where nama_tabel = tg_table_name),
                                        'no_reg_os') k) q;
    end if;
    return case when tg_op = 'DELETE' then old else new end;
end;
$$;

-- A table declared as master, header or lines takes the rights trigger with its kind.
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
        execute format('grant select on %s to %I', vtabel, vgrup);
        execute format('grant select, insert, update, delete on %s to kalvora_administrator', vtabel);
    else
        execute format('grant select, insert, update, delete on %s to %I', vtabel, vgrup);
    end case;
    execute format('drop trigger if exists hak_tulis on %s', vtabel);
    if lower(pjenis) in ('master', 'header', 'lines') then
        execute format('create trigger hak_tulis before insert or update or delete on %s'
                       ' for each row execute function ftr_hak_tulis()', vtabel);
    end if;
end;
$$;

select fhak_tabel(nama_tabel, jenis) from hak_tabel where jenis in ('master', 'header', 'lines');

-- A cancel is logged by the rights trigger, for whoever cancels, so the procedure no longer logs.
create or replace procedure proc_cancel_os(pno_reg numeric, pkd_form text)
    language plpgsql
    set search_path from current
as $$
declare
    m     unpost_form;
    vn    integer;
begin
    select * into m from unpost_form where kd_form = btrim(pkd_form);
    if not found then
        raise exception 'Form "%" tidak dikenal, tidak bisa BATAL !', coalesce(pkd_form, '');
    end if;
    if not exists (select 1 from pg_catalog.pg_attribute
                   where attrelid = to_regclass(format('%I', m.nama_tabel))
                     and attname = 'isbatal' and not attisdropped) then
        raise exception 'Data % tidak bisa di-BATAL-kan !', m.kd_form;
    end if;
    execute format('update %I set isbatal = ''1'' where %I = $1', m.nama_tabel, m.kolom_kunci)
        using pno_reg;
    get diagnostics vn = row_count;
    if vn = 0 then
        raise exception 'Bukti % tidak ditemukan !', coalesce(pno_reg::text, '');
    end if;
end;
$$;

-- An activity-log row carries its writer's own name and the server's time.
create function ftr_log_aktifitas_penulis() returns trigger
    language plpgsql
    set search_path from current
as $$
begin
    if not hak_tulis_bebas(tg_table_schema) then
        new.user_name := upper(session_user);
        new.jam := localtimestamp(0);
    end if;
    return new;
end;
$$;
create trigger log_aktifitas_penulis before insert on log_aktifitas
    for each row execute function ftr_log_aktifitas_penulis();
