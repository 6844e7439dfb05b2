-- Location transfers and the production documents that share their tables (told apart by kd_form):
-- header and lines, the line calculation, header totals, posting into the stock ledger, the line
-- import from another document, the transfer's lists and recaps. The production documents add
-- their own views; everything here is shared by every kind.

create sequence seq_pindah_lokasi start with 1620000001 minvalue 1620000001 maxvalue 1620999999;

create table if not exists pindah_lokasi (no_reg_os numeric primary key);
-- A plain stand-in made earlier gets every column; each clause is a no-op on a table made here.
alter table pindah_lokasi
    add column if not exists kd_form         varchar(10),
    add column if not exists tgl             timestamp(0),
    add column if not exists no_reff         varchar(20),
    add column if not exists kd_lokasi       varchar(12),
    add column if not exists nama_lokasi     varchar(50),
    add column if not exists kd_depo         varchar(2),
    add column if not exists nama_depo       varchar(50),
    add column if not exists kd_div          varchar(3),
    add column if not exists keterangan      varchar(255),
    add column if not exists catatan         varchar(255),
    add column if not exists tgl_insert      timestamp(0),
    add column if not exists opr_insert      varchar(50),
    add column if not exists tgl_update      timestamp(0),
    add column if not exists opr_update      varchar(50),
    add column if not exists ispost          varchar(1) not null default '0',
    add column if not exists isbatal         varchar(1) not null default '0',
    add column if not exists mode_input      varchar(6),
    add column if not exists sub_total       numeric not null default 0,
    add column if not exists kd_lokasi2      varchar(12),
    add column if not exists nama_lokasi2    varchar(50),
    add column if not exists no_po           varchar(20),
    add column if not exists no_bl           varchar(50),
    add column if not exists nama_kapal      varchar(50),
    add column if not exists no_container    varchar(20),
    add column if not exists no_seal         varchar(20),
    add column if not exists jenis           varchar(50),
    -- Production documents: size matrix, bill of material, approval and review, partner.
    add column if not exists xxs numeric, add column if not exists xs numeric,
    add column if not exists s numeric,   add column if not exists m numeric,
    add column if not exists l numeric,   add column if not exists xl numeric,
    add column if not exists x0 numeric,  add column if not exists x1 numeric,
    add column if not exists x2 numeric,  add column if not exists x3 numeric,
    add column if not exists size01 numeric, add column if not exists size02 numeric,
    add column if not exists size03 numeric, add column if not exists size04 numeric,
    add column if not exists size05 numeric, add column if not exists size06 numeric,
    add column if not exists size07 numeric, add column if not exists size08 numeric,
    add column if not exists size09 numeric, add column if not exists size10 numeric,
    add column if not exists size11 numeric, add column if not exists size12 numeric,
    add column if not exists size13 numeric, add column if not exists size14 numeric,
    add column if not exists size15 numeric,
    add column if not exists tot_qty         numeric,
    add column if not exists no_bom          numeric,
    add column if not exists tgl_approve     timestamp(0),
    add column if not exists opr_approve     varchar(50),
    add column if not exists no_bukti        varchar(15),
    add column if not exists status          varchar(10),
    add column if not exists alamat          varchar(255),
    add column if not exists ispost2         varchar(1) not null default '0',
    add column if not exists tgl_approve2    timestamp(0),
    add column if not exists opr_approve2    varchar(50),
    add column if not exists id_prinsipal    varchar(6),
    add column if not exists nama_prinsipal  varchar(50),
    add column if not exists kota            varchar(255),
    add column if not exists telepon         varchar(255),
    add column if not exists no_reff_kontrak varchar(50);
alter table pindah_lokasi alter column kota type varchar(255), alter column telepon type varchar(255);
create index if not exists pindah_lokasi_kd_form_tgl on pindah_lokasi (kd_form, tgl);

create table if not exists pindah_lokasi_d (no_reg_d numeric primary key);
alter table pindah_lokasi_d
    add column if not exists no_reg_os    numeric,
    add column if not exists id_prinsipal varchar(6),
    add column if not exists kd_item      varchar(12),
    add column if not exists keterangan   varchar(255),
    add column if not exists kg_a numeric, add column if not exists kg_t numeric, add column if not exists kg_d numeric,
    add column if not exists sat_a varchar(12), add column if not exists sat_t varchar(12),
    add column if not exists sat_d varchar(12),
    add column if not exists ra numeric, add column if not exists rt numeric, add column if not exists rd numeric,
    add column if not exists hrg_a numeric, add column if not exists hrg_t numeric, add column if not exists hrg_d numeric,
    add column if not exists qty_a numeric, add column if not exists qty_t numeric, add column if not exists qty_d numeric,
    add column if not exists qty_x numeric, add column if not exists qty_y numeric,
    add column if not exists sub_total    numeric,
    add column if not exists kg_tot       numeric,
    add column if not exists tgl          timestamp(0),
    add column if not exists kd_depo      varchar(2),
    add column if not exists kd_lokasi    varchar(12),
    add column if not exists kd_lokasi2   varchar(12),
    add column if not exists mode_calc    varchar(1),
    add column if not exists hrg_beli_a numeric, add column if not exists hrg_beli_t numeric,
    add column if not exists hrg_beli_d numeric,
    add column if not exists no_serial    varchar(50),
    add column if not exists tgl_exp      timestamp(0),
    add column if not exists qty_a_info numeric, add column if not exists qty_t_info numeric,
    add column if not exists qty_d_info numeric,
    add column if not exists qty_a_order numeric, add column if not exists qty_t_order numeric,
    add column if not exists qty_d_order numeric,
    add column if not exists keterangan2  varchar(255);
do $$
begin
    if not exists (select 1 from pg_constraint where conname = 'pindah_lokasi_d_header') then
        alter table pindah_lokasi_d add constraint pindah_lokasi_d_header
            foreign key (no_reg_os) references pindah_lokasi on delete cascade;
    end if;
end;
$$;
create index if not exists pindah_lokasi_d_no_reg_os on pindah_lokasi_d (no_reg_os);

create trigger trg_pindah_lokasi_audit before insert or update on pindah_lokasi
    for each row execute function public.ftr_audit();

-- Quantities, value and weight of a stock line, for every document on lines of this shape. The
-- ratios are the item master's; with mode_calc '0' the user typed a quantity in any level and the
-- levels are split again from the base quantity, with '1' they stay as typed. The stock shown
-- beside a line is the stock at its source location when the line was written.
create function ftr_stok_baris_hitung() returns trigger
    language plpgsql
as $$
declare
    i daftar_item;
begin
    select * into i from daftar_item where kd_item = new.kd_item;
    if found then
        new.ra := coalesce(i.ra, new.ra);
        new.rt := coalesce(i.rt, new.rt);
        new.rd := coalesce(i.rd, new.rd);
    end if;
    new.qty_x := coalesce(new.qty_a, 0) * coalesce(new.ra, 0)
               + coalesce(new.qty_t, 0) * coalesce(new.rt, 0)
               + coalesce(new.qty_d, 0) * coalesce(nullif(new.rd, 0), 1);
    if coalesce(new.mode_calc, '0') = '0' then
        new.qty_a := fx2a(new.qty_x, new.ra, new.rt, new.rd, 'A');
        new.qty_t := fx2a(new.qty_x, new.ra, new.rt, new.rd, 'T');
        new.qty_d := fx2a(new.qty_x, new.ra, new.rt, new.rd, 'D');
    end if;
    new.qty_y := case when new.ra > 0 then round(new.qty_x / new.ra, 4) else new.qty_x end;
    new.sub_total := round(coalesce(new.qty_a, 0) * coalesce(new.hrg_a, 0)
                         + coalesce(new.qty_t, 0) * coalesce(new.hrg_t, 0)
                         + coalesce(new.qty_d, 0) * coalesce(new.hrg_d, 0), 2);
    new.kg_tot := coalesce(new.qty_a, 0) * coalesce(new.kg_a, 0)
                + coalesce(new.qty_t, 0) * coalesce(new.kg_t, 0)
                + coalesce(new.qty_d, 0) * coalesce(new.kg_d, 0);
    if tg_nargs > 0 then
        new.m3_tot := new.qty_x * coalesce(new.m3, 0);
    end if;
    return new;
end;
$$;

create trigger trg_pindah_lokasi_d_hitung before insert or update on pindah_lokasi_d
    for each row execute function ftr_stok_baris_hitung();

-- The stock at the line's source location, shown under "STOK".
create function ftr_pindah_lokasi_d_stok() returns trigger
    language plpgsql
as $$
declare
    vqty numeric;
begin
    if new.kd_item is null then
        return new;
    end if;
    select sum(k.qty_x) into vqty
    from kartu_stok_sales k
    where k.kd_item = new.kd_item and k.kd_depo is not distinct from new.kd_depo
      and k.kd_lokasi is not distinct from new.kd_lokasi
      and not (k.sumber = 'pindah_lokasi' and k.no_reg_bukti = new.no_reg_os);
    new.qty_a_info := fx2a(coalesce(vqty, 0), new.ra, new.rt, new.rd, 'A');
    new.qty_t_info := fx2a(coalesce(vqty, 0), new.ra, new.rt, new.rd, 'T');
    new.qty_d_info := fx2a(coalesce(vqty, 0), new.ra, new.rt, new.rd, 'D');
    return new;
end;
$$;

create trigger trg_pindah_lokasi_d_stok before insert or update of kd_item, qty_a, qty_t, qty_d, kd_lokasi
    on pindah_lokasi_d for each row execute function ftr_pindah_lokasi_d_stok();

-- A stock document's header value follows its saved lines, whoever writes them; a posted header is
-- left alone (its posting fixed it). Arguments: header table.
create function ftr_stok_header_total() returns trigger
    language plpgsql
as $$
declare
    vkunci numeric;
begin
    foreach vkunci in array (select coalesce(array_agg(distinct k), '{}')
                             from unnest(array[(to_jsonb(new) ->> 'no_reg_os')::numeric,
                                               (to_jsonb(old) ->> 'no_reg_os')::numeric]) k
                             where k is not null) loop
        execute format(
            'update %1$I h set sub_total = s.total
             from (select coalesce(sum(sub_total), 0) as total from %2$I where no_reg_os = $1) s
             where h.no_reg_os = $1 and h.ispost is distinct from ''1''
               and h.sub_total is distinct from s.total',
            tg_argv[0], tg_table_name)
            using vkunci;
    end loop;
    return null;
end;
$$;

create trigger trg_pindah_lokasi_d_total after insert or update or delete on pindah_lokasi_d
    for each row execute function ftr_stok_header_total('pindah_lokasi');

-- Posting a stock document takes its value from the lines, so a posted document matches them. A
-- transfer names where the goods go before it is posted.
create function ftr_stok_header_posting() returns trigger
    language plpgsql
as $$
begin
    if new.ispost = '1' and old.ispost is distinct from '1' then
        -- Nested: a removal's row has no destination column to read.
        if tg_table_name = 'pindah_lokasi' then
            if coalesce(new.kd_lokasi2, '') = '' then
                raise exception 'Maaf, LOKASI TUJUAN belum diisi !';
            end if;
        end if;
        execute format('select coalesce(sum(sub_total), 0) from %I where no_reg_os = $1', tg_table_name || '_d')
            into new.sub_total using new.no_reg_os;
    end if;
    return new;
end;
$$;

create trigger trg_pindah_lokasi_posting before update on pindah_lokasi
    for each row execute function ftr_stok_header_posting();

call attach_document_triggers('pindah_lokasi', 'pindah_lokasi_d', 'no_reg_os', 'seq_pindah_lokasi', null, true,
    '{keterangan,catatan,status}');

create trigger trg_pindah_lokasi_ledger after update on pindah_lokasi
    for each row
    when (old.ispost is distinct from new.ispost or old.isbatal is distinct from new.isbatal)
    execute function ftr_ledger_effect();

-- Every line leaves the source location and enters the destination, in one statement for the whole
-- document; both rows name the destination, so the stock card shows where the goods went.
create function ledger_post_pindah_lokasi(pkey numeric) returns void
    language plpgsql
as $$
begin
    insert into kartu_stok_sales (
        sumber, no_reg_bukti, kd_form, no_bukti, no_reg_d, tgl, kd_depo, kd_lokasi, kd_lokasi2, kd_item,
        no_serial, tgl_exp, sat_a, sat_t, sat_d, ra, rt, rd, qty_a, qty_t, qty_d, qty_x, qty_y,
        hrg, kategori, jns_transaksi, keterangan)
    select 'pindah_lokasi', h.no_reg_os, h.kd_form, h.no_bukti, d.no_reg_d, h.tgl, h.kd_depo,
           case when s.sign < 0 then h.kd_lokasi else h.kd_lokasi2 end, h.kd_lokasi2, d.kd_item,
           d.no_serial, d.tgl_exp, d.sat_a, d.sat_t, d.sat_d, d.ra, d.rt, d.rd,
           s.sign * coalesce(d.qty_a, 0), s.sign * coalesce(d.qty_t, 0), s.sign * coalesce(d.qty_d, 0),
           s.sign * coalesce(d.qty_x, 0), s.sign * coalesce(d.qty_y, 0),
           d.hrg_d, 'PINDAH', 'PINDAH', left(concat_ws(' ', 'PINDAH', h.no_reg_os::text, h.nama_lokasi, '->',
                                                      h.nama_lokasi2), 255)
    from pindah_lokasi h
    join pindah_lokasi_d d on d.no_reg_os = h.no_reg_os
    cross join (values (-1), (1)) s (sign)
    where h.no_reg_os = pkey and d.kd_item is not null and coalesce(d.qty_x, 0) <> 0;
end;
$$;

-- "&Add": the lines of a posted document of these tables, into this open one; a line takes its
-- date, depot and locations from the receiving header.
insert into ambil_form (kd_form, tabel_sumber, tabel_sumber_d, tabel_tujuan, tabel_tujuan_d, kolom_d, mode_calc)
values ('PindahLokasiFrm', 'pindah_lokasi', 'pindah_lokasi_d', 'pindah_lokasi', 'pindah_lokasi_d',
        '{id_prinsipal,kd_item,keterangan,kg_a,kg_t,kg_d,sat_a,sat_t,sat_d,ra,rt,rd,hrg_a,hrg_t,hrg_d,'
        'qty_a,qty_t,qty_d,no_serial,tgl_exp,keterangan2}', '0');

create procedure proc_ambil_pl(pno_reg_os numeric, pno_reg_os_po numeric)
    language plpgsql
as $$
declare
    vakhir numeric;
begin
    select coalesce(max(no_reg_d), 0) into vakhir from pindah_lokasi_d where no_reg_os = pno_reg_os;
    call proc_ambil_baris('PindahLokasiFrm', pno_reg_os, pno_reg_os_po);
    update pindah_lokasi_d d
    set tgl = h.tgl, kd_depo = h.kd_depo, kd_lokasi = h.kd_lokasi, kd_lokasi2 = h.kd_lokasi2
    from pindah_lokasi h
    where h.no_reg_os = pno_reg_os and d.no_reg_os = pno_reg_os and d.no_reg_d > vakhir;
end;
$$;

insert into unpost_form (kd_form, nama_tabel, kolom_kunci, nama_menu)
values ('PindahLokasiFrm', 'pindah_lokasi', 'no_reg_os', 'PindahLokasi1');

-- The transfer's own documents (its registry code), for its lists and recaps.
create view vpindah_lokasi as
    select h.no_reg_os, h.kd_form, h.tgl, h.no_reff, h.kd_lokasi, h.nama_lokasi, h.kd_lokasi2, h.nama_lokasi2,
           h.kd_depo, h.nama_depo, h.kd_div, h.keterangan, h.catatan, h.tgl_insert, h.opr_insert,
           h.tgl_update, h.opr_update, h.sub_total, h.ispost, h.isbatal, h.no_po, h.no_bl, h.no_container,
           h.no_seal, h.nama_kapal, h.jenis
    from pindah_lokasi h
    where h.kd_form = '276';

create view vpindah_lokasi_d as
    select h.no_reg_os, h.tgl, h.ispost, h.isbatal, h.nama_depo, h.kd_lokasi, h.nama_lokasi, h.kd_lokasi2,
           h.nama_lokasi2, d.kd_item, d.keterangan, d.kg_a, d.kg_t, d.kg_d, d.sat_a, d.sat_t, d.sat_d,
           d.ra, d.rt, d.rd, d.hrg_beli_a, d.hrg_beli_t, d.hrg_beli_d, d.hrg_a, d.hrg_t, d.hrg_d,
           d.qty_a, d.qty_t, d.qty_d, d.qty_x, d.qty_y, d.kg_tot, d.sub_total
    from pindah_lokasi h
    join pindah_lokasi_d d on d.no_reg_os = h.no_reg_os
    where h.kd_form = '276';

create view vpindah_lokasi_per_item as
    select h.tgl, d.kd_item, d.keterangan, d.sat_a, d.sat_t, d.sat_d, d.ra, d.rt, d.rd,
           d.hrg_a, d.hrg_t, d.hrg_d, d.qty_a, d.qty_t, d.qty_d, d.qty_x, d.qty_y, d.kg_tot, d.sub_total
    from pindah_lokasi h
    join pindah_lokasi_d d on d.no_reg_os = h.no_reg_os
    where h.kd_form = '276' and h.isbatal is distinct from '1';

create view vpindah_lokasi_per_lokasi as
    select h.nama_lokasi, p.*
    from pindah_lokasi h
    join lateral (select h.tgl, d.kd_item, d.keterangan, d.sat_a, d.sat_t, d.sat_d, d.ra, d.rt, d.rd,
                         d.hrg_a, d.hrg_t, d.hrg_d, d.qty_a, d.qty_t, d.qty_d, d.qty_x, d.qty_y, d.kg_tot,
                         d.sub_total
                  from pindah_lokasi_d d where d.no_reg_os = h.no_reg_os) p on true
    where h.kd_form = '276' and h.isbatal is distinct from '1';

create view vpindah_lokasi_per_lokasi2 as
    select h.nama_lokasi2 as nama_lokasi, p.*
    from pindah_lokasi h
    join lateral (select h.tgl, d.kd_item, d.keterangan, d.sat_a, d.sat_t, d.sat_d, d.ra, d.rt, d.rd,
                         d.hrg_a, d.hrg_t, d.hrg_d, d.qty_a, d.qty_t, d.qty_d, d.qty_x, d.qty_y, d.kg_tot,
                         d.sub_total
                  from pindah_lokasi_d d where d.no_reg_os = h.no_reg_os) p on true
    where h.kd_form = '276' and h.isbatal is distinct from '1';

select fhak_tabel('pindah_lokasi', 'header');
select fhak_tabel('pindah_lokasi_d', 'lines');
select fhak_terapkan();
