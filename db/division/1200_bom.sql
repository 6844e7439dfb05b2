-- Bills of material: the header made by the purchase orders' migration gets its document rules, the
-- style lines their size matrix and labels, the materials their table; the finished-goods items of
-- each style line are kept in the item master here.

-- Shared with the collection list of finance, whichever migration runs first.
create sequence if not exists seq_dt;
-- BOM numbers: six digits, the first six characters of every finished-goods item code.
create sequence seq_bj minvalue 100001 maxvalue 999999 start with 100001;

-- The 25 slots of the size matrix in order, their labels and the slot code of a finished item
-- ("01" .. "25").
create function bom_slot_kolom() returns text[]
    language sql immutable
as $$
    select array['xxs', 'xs', 's', 'm', 'l', 'xl', 'x0', 'x1', 'x2', 'x3',
                 'size01', 'size02', 'size03', 'size04', 'size05', 'size06', 'size07', 'size08',
                 'size09', 'size10', 'size11', 'size12', 'size13', 'size14', 'size15']
$$;

alter table bom_d
    add column if not exists size01 numeric, add column if not exists size02 numeric,
    add column if not exists size03 numeric, add column if not exists size04 numeric,
    add column if not exists size05 numeric, add column if not exists size06 numeric,
    add column if not exists size07 numeric, add column if not exists size08 numeric,
    add column if not exists size09 numeric, add column if not exists size10 numeric,
    add column if not exists size11 numeric, add column if not exists size12 numeric,
    add column if not exists size13 numeric, add column if not exists size14 numeric,
    add column if not exists size15 numeric,
    add column if not exists lxxs varchar(50), add column if not exists lxs varchar(50),
    add column if not exists ls varchar(50),   add column if not exists lm varchar(50),
    add column if not exists ll varchar(50),   add column if not exists lxl varchar(50),
    add column if not exists lx0 varchar(50),  add column if not exists lx1 varchar(50),
    add column if not exists lx2 varchar(50),  add column if not exists lx3 varchar(50),
    add column if not exists lsize01 varchar(50), add column if not exists lsize02 varchar(50),
    add column if not exists lsize03 varchar(50), add column if not exists lsize04 varchar(50),
    add column if not exists lsize05 varchar(50), add column if not exists lsize06 varchar(50),
    add column if not exists lsize07 varchar(50), add column if not exists lsize08 varchar(50),
    add column if not exists lsize09 varchar(50), add column if not exists lsize10 varchar(50),
    add column if not exists lsize11 varchar(50), add column if not exists lsize12 varchar(50),
    add column if not exists lsize13 varchar(50), add column if not exists lsize14 varchar(50),
    add column if not exists lsize15 varchar(50);
-- Item "40000000" would read as BOM 400000.
alter table bom_d add constraint bom_d_no_bom check (no_reg_d between 100000 and 999999 and no_reg_d <> 400000);

-- The next BOM number: past 400000 and past numbers written without the sequence.
create function next_bom() returns numeric
    language plpgsql volatile
as $$
declare
    vno numeric;
begin
    loop
        vno := nextval('seq_bj');
        exit when vno <> 400000 and not exists (select 1 from bom_d where no_reg_d = vno);
    end loop;
    return vno;
end;
$$;

create table bom_bahan (
    no_reg_d   numeric      not null default nextval('no_reg_d') primary key,
    no_reg_os  numeric      not null references bom on delete cascade,
    no_reg_d2  numeric      not null references bom_d on delete cascade,
    kd_item    varchar(12),
    nama_item  varchar(80),
    color      varchar(50),
    satuan     varchar(50),
    keterangan varchar(255),
    xsize      varchar(12),
    qty        numeric,
    tot_qty    numeric,
    waste_psn  numeric,
    qty_waste  numeric,
    tgl_update timestamp(0)
);
create index bom_bahan_no_reg_os on bom_bahan (no_reg_os);
create index bom_bahan_no_reg_d2 on bom_bahan (no_reg_d2);

-- Header: audit stamps, and the approval stamps at the moment the approval is written (unless the
-- statement writes them itself, as a data import does).
create trigger trg_bom_audit before insert or update on bom
    for each row execute function public.ftr_audit();
create function ftr_bom_approve() returns trigger
    language plpgsql
as $$
begin
    if new.ispost = '1' and old.ispost is distinct from '1' then
        if new.tgl_approve is not distinct from old.tgl_approve then
            new.tgl_approve := localtimestamp(0);
        end if;
        if new.opr_approve is not distinct from old.opr_approve then
            new.opr_approve := upper(session_user);
        end if;
    end if;
    return new;
end;
$$;
create trigger trg_bom_approve before update of ispost on bom
    for each row execute function ftr_bom_approve();

call attach_document_triggers('bom', 'bom_d', 'no_reg_os', 'seq_dt', '3100', true, '{tot_qty}', '{}');
insert into unpost_form (kd_form, nama_tabel, kolom_kunci, nama_menu) values ('BOMFrm', 'bom', 'no_reg_os', 'BOM1');

-- Style line: its total is the sum of its slots. A line written with a total and no slot at all
-- (older data) keeps the total it was given.
create function ftr_bom_d_total() returns trigger
    language plpgsql
as $$
declare
    vqty numeric[] := array[new.xxs, new.xs, new.s, new.m, new.l, new.xl, new.x0, new.x1, new.x2, new.x3,
                            new.size01, new.size02, new.size03, new.size04, new.size05, new.size06, new.size07,
                            new.size08, new.size09, new.size10, new.size11, new.size12, new.size13, new.size14,
                            new.size15];
begin
    if tg_op = 'UPDATE' or exists (select 1 from unnest(vqty) q where q is not null) then
        new.tot_qty := (select coalesce(sum(q), 0) from unnest(vqty) q);
    end if;
    return new;
end;
$$;
create trigger trg_bom_d_total before insert or update on bom_d
    for each row execute function ftr_bom_d_total();
create trigger trg_bom_d_audit before insert or update on bom_d
    for each row execute function public.ftr_audit();

-- The slots of a style line in use (labelled or with a quantity): slot number, label, quantity.
create function bom_slot_terpakai(d bom_d) returns table (n int, label text, qty numeric)
    language sql stable
as $$
    select s.n::int, s.label, s.qty
    from unnest(array[d.xxs, d.xs, d.s, d.m, d.l, d.xl, d.x0, d.x1, d.x2, d.x3,
                      d.size01, d.size02, d.size03, d.size04, d.size05, d.size06, d.size07, d.size08,
                      d.size09, d.size10, d.size11, d.size12, d.size13, d.size14, d.size15],
                array[d.lxxs, d.lxs, d.ls, d.lm, d.ll, d.lxl, d.lx0, d.lx1, d.lx2, d.lx3,
                      d.lsize01, d.lsize02, d.lsize03, d.lsize04, d.lsize05, d.lsize06, d.lsize07, d.lsize08,
                      d.lsize09, d.lsize10, d.lsize11, d.lsize12, d.lsize13, d.lsize14, d.lsize15])
         with ordinality s (qty, label, n)
    where coalesce(s.label, '') <> '' or coalesce(s.qty, 0) <> 0
$$;

-- The finished-goods items of a style line: one per slot in use, code = BOM number + slot, named by
-- product, colour and label. A slot no longer in use, or a deleted line, loses its item unless the
-- stock ledger has rows of it. The header's total follows its lines.
create function ftr_bom_d_barang_jadi() returns trigger
    language plpgsql
as $$
declare
    vbom  text;
    vkode text;
begin
    if tg_op <> 'INSERT' then
        vbom := lpad(old.no_reg_d::text, 6, '0');
        delete from daftar_item i
        where i.kd_kel = '40' and i.kd_item in (
                  select vbom || lpad(o.n::text, 2, '0') from bom_slot_terpakai(old) o
                  where tg_op = 'DELETE' or o.n not in (select s.n from bom_slot_terpakai(new) s))
          and not exists (select 1 from kartu_stok_sales k where k.kd_item = i.kd_item);
    end if;
    if tg_op <> 'DELETE' then
        vbom := lpad(new.no_reg_d::text, 6, '0');
        select i.kd_item into vkode
        from daftar_item i
        join bom_slot_terpakai(new) s on i.kd_item = vbom || lpad(s.n::text, 2, '0')
        where coalesce(i.kd_kel, '') <> '40'
        limit 1;
        if vkode is not null then
            raise exception 'Kode barang jadi % sudah dipakai barang lain !', vkode;
        end if;
        insert into daftar_item (kd_item, nama_item, kd_kel, sub_kelompok, color, sat_d, ra, rt, rd, kd_ext,
                                 ispost, aktif)
        select vbom || lpad(s.n::text, 2, '0'),
               left(concat_ws(' ', nullif(new.item, ''), nullif(new.color, ''),
                              coalesce(nullif(s.label, ''), upper((bom_slot_kolom())[s.n]))), 80),
               '40', new.kelompok, new.color, 'PCS', 0, 0, 1, new.no_reg_d::text, '1', '1'
        from bom_slot_terpakai(new) s
        on conflict (kd_item) do update
        set nama_item = excluded.nama_item, sub_kelompok = excluded.sub_kelompok, color = excluded.color,
            kd_ext = excluded.kd_ext
        where daftar_item.nama_item is distinct from excluded.nama_item
           or daftar_item.sub_kelompok is distinct from excluded.sub_kelompok
           or daftar_item.color is distinct from excluded.color
           or daftar_item.kd_ext is distinct from excluded.kd_ext;
    end if;
    update bom h set tot_qty = (select coalesce(sum(d.tot_qty), 0) from bom_d d where d.no_reg_os = h.no_reg_os)
    where h.no_reg_os in (case when tg_op <> 'DELETE' then new.no_reg_os end,
                          case when tg_op <> 'INSERT' then old.no_reg_os end)
      and h.tot_qty is distinct from (select coalesce(sum(d.tot_qty), 0) from bom_d d where d.no_reg_os = h.no_reg_os);
    return null;
end;
$$;
create trigger trg_bom_d_barang_jadi after insert or update or delete on bom_d
    for each row execute function ftr_bom_d_barang_jadi();

-- Materials: the need from the material's own style line on every write (the client's touch after a
-- style-line change brings them all up to date); the waste from the per-unit quantity.
create function ftr_bom_bahan_hitung() returns trigger
    language plpgsql
as $$
begin
    new.tot_qty := new.qty * coalesce((select d.tot_qty from bom_d d where d.no_reg_d = new.no_reg_d2), 0);
    new.qty_waste := new.qty * new.waste_psn / 100;
    return new;
end;
$$;
create trigger trg_bom_bahan_hitung before insert or update on bom_bahan
    for each row execute function ftr_bom_bahan_hitung();

-- The materials of an approved BOM stay as approved, like its style lines.
create function ftr_bom_bahan_terkunci() returns trigger
    language plpgsql
as $$
declare
    vkunci numeric := case when tg_op = 'DELETE' then old.no_reg_os else new.no_reg_os end;
begin
    if tg_op = 'UPDATE' and dokumen_dalam_unpost(tg_table_schema) then
        return new;
    end if;
    if exists (select 1 from bom h where h.no_reg_os = vkunci and h.ispost = '1')
       or (tg_op = 'UPDATE' and exists (select 1 from bom h where h.no_reg_os = old.no_reg_os and h.ispost = '1')) then
        raise exception using errcode = 'object_not_in_prerequisite_state',
            message = 'Maaf, data sudah di-POSTING, tidak bisa di-' ||
                      case tg_op when 'INSERT' then 'TAMBAH' when 'UPDATE' then 'EDIT' else 'HAPUS' end || ' !';
    end if;
    return case when tg_op = 'DELETE' then old else new end;
end;
$$;
create trigger trg_bom_bahan_terkunci before insert or update or delete on bom_bahan
    for each row execute function ftr_bom_bahan_terkunci();

select fhak_tabel('bom_bahan', 'lines');

-- Lists: one row per style line with its header and the contract's own reference; a BOM without
-- style lines yet shows once, so that it can be found again.
create view vbom_d as
    select h.no_reg_os, h.tgl, h.id_buyer, h.nama_buyer, h.negara, d.no_reg_d as no_bom, d.style, d.item,
           d.kelompok, d.color, d.satuan,
           d.xxs, d.xs, d.s, d.m, d.l, d.xl, d.x0, d.x1, d.x2, d.x3,
           d.size01, d.size02, d.size03, d.size04, d.size05, d.size06, d.size07, d.size08,
           d.size09, d.size10, d.size11, d.size12, d.size13, d.size14, d.size15,
           d.tot_qty, d.hrg, d.mu, d.keterangan, h.ispost, h.no_reff, k.no_reff::varchar(50) as no_reff2,
           h.kd_produksi, h.opr_insert, h.tgl_insert, h.opr_update, h.tgl_update, h.opr_approve, h.tgl_approve
    from bom h
    left join bom_d d on d.no_reg_os = h.no_reg_os
    left join kontrak k on h.no_reff ~ '^[0-9]+$' and k.no_reg_os = cast(h.no_reff as numeric);

-- The materials of a style line with the item's master data.
create view vbom_bahan as
    select b.no_reg_d, b.no_reg_os, b.no_reg_d2, b.kd_item, coalesce(b.nama_item, i.nama_item)::varchar(80) as nama_item,
           b.color, b.satuan, b.keterangan, b.xsize, b.qty, b.tot_qty, b.waste_psn, b.qty_waste,
           i.keterangan as spesifikasi_teknis, i.id_prinsipal, i.nama_prinsipal,
           i.sat_a, i.sat_t, i.sat_d, i.ra, i.rt, i.rd, i.kg_a, i.kg_t, i.kg_d,
           i.hrg_beli_a, i.hrg_beli_t, i.hrg_beli_d
    from bom_bahan b
    left join (select a.*, x.keterangan from vdaftar_item_all a join daftar_item x on x.kd_item = a.kd_item) i
           on i.kd_item = b.kd_item;

-- Realisation. Finished goods of a BOM (its items: BOM number + slot) handed over by posted transfers
-- to the finished-goods store (1) or the waste store (7), per size slot.
create view vbom_d_realisasi_resume as
    with gerak as (
        select coalesce(h.no_bom, cast(substr(d.kd_item, 1, 6) as numeric)) as no_bom, h.kd_lokasi2 as kd_lokasi,
               case when d.kd_item ~ '^[0-9]{8}$' and substr(d.kd_item, 1, 6) = lpad(coalesce(h.no_bom, cast(substr(d.kd_item, 1, 6) as numeric))::text, 6, '0')
                    then cast(substr(d.kd_item, 7, 2) as int) end as n,
               coalesce(d.qty_x, d.qty_d, 0) as qty
        from pindah_lokasi h
        join pindah_lokasi_d d on d.no_reg_os = h.no_reg_os
        where h.ispost = '1' and h.isbatal <> '1' and h.kd_lokasi2 in ('1', '7')
          and (h.no_bom is not null or d.kd_item ~ '^[0-9]{8}$')
    )
    select g.no_bom, g.kd_lokasi::varchar(12) as kd_lokasi,
           (case g.kd_lokasi when '1' then 'WIP --> GUDANG JADI' else 'WIP --> GD WASTE' end)::varchar(50) as nama_lokasi,
           sum(g.qty) filter (where n = 1) as xxs, sum(g.qty) filter (where n = 2) as xs,
           sum(g.qty) filter (where n = 3) as s, sum(g.qty) filter (where n = 4) as m,
           sum(g.qty) filter (where n = 5) as l, sum(g.qty) filter (where n = 6) as xl,
           sum(g.qty) filter (where n = 7) as x0, sum(g.qty) filter (where n = 8) as x1,
           sum(g.qty) filter (where n = 9) as x2, sum(g.qty) filter (where n = 10) as x3,
           sum(g.qty) filter (where n = 11) as size01, sum(g.qty) filter (where n = 12) as size02,
           sum(g.qty) filter (where n = 13) as size03, sum(g.qty) filter (where n = 14) as size04,
           sum(g.qty) filter (where n = 15) as size05, sum(g.qty) filter (where n = 16) as size06,
           sum(g.qty) filter (where n = 17) as size07, sum(g.qty) filter (where n = 18) as size08,
           sum(g.qty) filter (where n = 19) as size09, sum(g.qty) filter (where n = 20) as size10,
           sum(g.qty) filter (where n = 21) as size11, sum(g.qty) filter (where n = 22) as size12,
           sum(g.qty) filter (where n = 23) as size13, sum(g.qty) filter (where n = 24) as size14,
           sum(g.qty) filter (where n = 25) as size15,
           sum(g.qty) as tot_qty
    from gerak g
    where g.n between 1 and 25
    group by g.no_bom, g.kd_lokasi;

-- A material of a style line against what has happened to it: ordered on approved purchase orders
-- for the BOM, received on them (ordered less what the receipts left open), and moved by posted
-- transfers naming the BOM: issued out of the raw-material store, and what is now in process, at
-- subcontractors, in finishing, in waste and in the finished-goods store.
create view vbom_bahan_realisasi as
    with po as (
        select d.no_bom, d.kd_item, sum(coalesce(d.qty_x, 0)) as po,
               sum(coalesce(d.qty_x, 0) - (coalesce(d.qty_a_order, 0) * coalesce(d.ra, 0)
                   + coalesce(d.qty_t_order, 0) * coalesce(d.rt, 0) + coalesce(d.qty_d_order, 0) * coalesce(d.rd, 1)))
                   as terima
        from po_d d
        join po h on h.no_reg_os = d.no_reg_os
        where h.ispost = '1' and h.isbatal <> '1' and d.no_bom is not null
        group by d.no_bom, d.kd_item
    ), gerak as (
        select h.no_bom, d.kd_item, h.kd_lokasi, h.kd_lokasi2, sum(coalesce(d.qty_x, d.qty_d, 0)) as qty
        from pindah_lokasi h
        join pindah_lokasi_d d on d.no_reg_os = h.no_reg_os
        where h.ispost = '1' and h.isbatal <> '1' and h.no_bom is not null
        group by h.no_bom, d.kd_item, h.kd_lokasi, h.kd_lokasi2
    ), saldo as (
        select g.no_bom, g.kd_item,
               sum(g.qty) filter (where g.kd_lokasi = '5') as pemakaian,
               sum(case when g.kd_lokasi2 in ('61', '611', '62') then g.qty else 0 end)
                 - sum(case when g.kd_lokasi in ('61', '611', '62') then g.qty else 0 end) as wip,
               sum(case when g.kd_lokasi2 in ('8', '612', '632') then g.qty else 0 end)
                 - sum(case when g.kd_lokasi in ('8', '612', '632') then g.qty else 0 end) as sub_kontrak,
               sum(case when g.kd_lokasi2 in ('63', '631', '65') then g.qty else 0 end)
                 - sum(case when g.kd_lokasi in ('63', '631', '65') then g.qty else 0 end) as finishing,
               sum(case when g.kd_lokasi2 in ('2', '64', '7', '71', '72') then g.qty else 0 end)
                 - sum(case when g.kd_lokasi in ('2', '64', '7', '71', '72') then g.qty else 0 end) as waste,
               sum(case when g.kd_lokasi2 = '1' then g.qty else 0 end)
                 - sum(case when g.kd_lokasi = '1' then g.qty else 0 end) as finishing_goods
        from gerak g
        group by g.no_bom, g.kd_item
    )
    select b.no_reg_d, b.no_reg_os, b.no_reg_d2, b.kd_item, b.nama_item, b.color, b.keterangan, b.satuan, b.xsize,
           b.qty, b.tot_qty, b.waste_psn, b.qty_waste,
           coalesce(p.po, 0) as po, coalesce(p.terima, 0) as terima, coalesce(s.pemakaian, 0) as pemakaian,
           coalesce(s.wip, 0) as wip, coalesce(s.sub_kontrak, 0) as sub_kontrak,
           coalesce(s.finishing, 0) as finishing, coalesce(s.waste, 0) as waste,
           coalesce(p.terima, 0) - coalesce(s.pemakaian, 0) as belum_terpakai,
           coalesce(s.finishing_goods, 0) as finishing_goods
    from bom_bahan b
    left join po p on p.no_bom = b.no_reg_d2 and p.kd_item = b.kd_item
    left join saldo s on s.no_bom = b.no_reg_d2 and s.kd_item = b.kd_item;

-- The same per BOM document, material group and unit.
create view vbom_bahan_realisasi2 as
    select r.no_reg_os, coalesce(i.sub_kelompok, i.nama_item, r.nama_item)::varchar(50) as sub_kelompok, r.satuan,
           sum(r.tot_qty) as tot_qty, sum(r.qty_waste) as qty_waste, sum(r.po) as po, sum(r.terima) as terima,
           sum(r.pemakaian) as bon_pemakaian, sum(r.wip) as wip, sum(r.finishing) as finishing,
           sum(r.belum_terpakai) as belum_terpakai, sum(r.waste) as waste
    from vbom_bahan_realisasi r
    left join vdaftar_item_all i on i.kd_item = r.kd_item
    group by r.no_reg_os, coalesce(i.sub_kelompok, i.nama_item, r.nama_item), r.satuan;

-- Printed under these registry rows.
insert into daftar_transaksi (nama_form, kd_form, judul_laporan, jenis)
select v.nama_form, nextval('seq_daftar_transaksi'), v.judul, v.jenis
from (values ('BOMFrm/ BOM', 'BILL OF MATERIAL', 'BUKTI'),
             ('BOMFrm/ DAFTAR BOM', 'DAFTAR BOM', 'LAPORAN'),
             ('InventoryControlFrm/ DETAILS', 'INVENTORY CONTROL', 'LAPORAN'),
             ('InventoryControlFrm/ DAFTAR BOM', 'DAFTAR BOM', 'LAPORAN')) v (nama_form, judul, jenis)
where not exists (select 1 from daftar_transaksi t where t.nama_form = v.nama_form);
