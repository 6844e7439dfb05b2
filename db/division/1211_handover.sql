-- The finished-goods handover: the finished garments of one style line moved out of cutting (61)
-- into the finished-goods store (1), the style line chosen among those of a posted finishing load.

-- The style lines a finishing load carries: a posted load names its finished goods by item code,
-- whose first six digits are the style line's BOM number; other codes name no style line. Read at
-- call time: the finishing tables come with the production floor's scripts.
create function fwip_finishing_bom(pno_load text) returns table (no_bom numeric)
    language plpgsql stable
as $$
begin
    return query
        select distinct cast(substr(d.kd_item, 1, 6) as numeric)
        from wip_finishing h
        join wip_finishing_d d on d.no_reg_os = h.no_reg_os
        where h.ispost = '1' and h.no_bukti = pno_load and d.kd_item ~ '^[0-9]{6}';
end;
$$;

-- The documents a handover was drawn from, written by the server with its lines.
create sequence no_reg_d1;
create table pindah_lokasi_d1 (
    no_reg_d       numeric     not null primary key default nextval('no_reg_d1'),
    no_reg_os      numeric     not null references pindah_lokasi on delete cascade,
    no_reg_os_reff varchar(50),
    no_reff        varchar(15),
    jenis          varchar(50)
);
create index pindah_lokasi_d1_no_reg_os on pindah_lokasi_d1 (no_reg_os);
select fhak_tabel('pindah_lokasi_d1', 'lines');

-- The size slots of a transfer header holding a quantity: slot number and quantity.
create function pindah_lokasi_slot(h pindah_lokasi) returns table (n int, qty numeric)
    language sql stable
as $$
    select s.n::int, s.qty
    from unnest(array[h.xxs, h.xs, h.s, h.m, h.l, h.xl, h.x0, h.x1, h.x2, h.x3,
                      h.size01, h.size02, h.size03, h.size04, h.size05, h.size06, h.size07, h.size08,
                      h.size09, h.size10, h.size11, h.size12, h.size13, h.size14, h.size15])
         with ordinality s (qty, n)
    where coalesce(s.qty, 0) <> 0
$$;

-- The transfer header the server is about to fill, locked; a posted or unknown one is refused.
create function pindah_lokasi_terbuka(pno_reg_os numeric) returns pindah_lokasi
    language plpgsql
as $$
declare
    h pindah_lokasi;
begin
    select * into h from pindah_lokasi where no_reg_os = pno_reg_os for update;
    if not found then
        raise exception 'Bukti % tidak ditemukan !', pno_reg_os;
    end if;
    if h.ispost = '1' then
        raise exception 'Maaf, data sudah di-POSTING !';
    end if;
    return h;
end;
$$;

-- The handover's lines: one per size slot with a quantity, the style line's finished-goods item of
-- that slot (BOM number + slot) with the slot's quantity. A repeat replaces the lines. Refused and
-- nothing written: a posted or unknown handover, an unknown style line, a slot with a quantity
-- whose item the style line does not have. pid_prinsipal is the owner given to lines whose item
-- names none.
create procedure proc_ambil_pemakaian(pno_reg_os numeric, pno_bom numeric, pid_prinsipal text)
    language plpgsql
as $$
declare
    h     pindah_lokasi;
    vslot int;
begin
    h := pindah_lokasi_terbuka(pno_reg_os);
    if not exists (select 1 from bom_d where no_reg_d = pno_bom) then
        raise exception 'Data tidak ditemukan !';
    end if;
    select s.n into vslot
    from pindah_lokasi_slot(h) s
    left join daftar_item i on i.kd_item = lpad(pno_bom::text, 6, '0') || lpad(s.n::text, 2, '0')
    where i.kd_item is null
    order by s.n
    limit 1;
    if vslot is not null then
        raise exception 'Maaf, ukuran % tidak ada pada BOM % !', upper((bom_slot_kolom())[vslot]), pno_bom;
    end if;
    delete from pindah_lokasi_d where no_reg_os = pno_reg_os;
    insert into pindah_lokasi_d (
        no_reg_d, no_reg_os, tgl, kd_depo, kd_lokasi, kd_lokasi2, id_prinsipal, kd_item, keterangan,
        sat_a, sat_t, sat_d, ra, rt, rd, kg_a, kg_t, kg_d, hrg_a, hrg_t, hrg_d, hrg_beli_a, hrg_beli_t, hrg_beli_d,
        qty_d, mode_calc)
    select nextval('no_reg_d'), pno_reg_os, h.tgl, h.kd_depo, h.kd_lokasi, h.kd_lokasi2,
           coalesce(nullif(i.id_prinsipal, ''), pid_prinsipal), i.kd_item, i.nama_item,
           i.sat_a, i.sat_t, coalesce(i.sat_d, 'PCS'), i.ra, i.rt, coalesce(i.rd, 1), i.kg_a, i.kg_t, i.kg_d,
           i.hrg_beli_a, i.hrg_beli_t, i.hrg_beli_d, i.hrg_beli_a, i.hrg_beli_t, i.hrg_beli_d, s.qty, '1'
    from pindah_lokasi_slot(h) s
    join vdaftar_item_all i on i.kd_item = lpad(pno_bom::text, 6, '0') || lpad(s.n::text, 2, '0')
    order by s.n;
    update pindah_lokasi set no_bom = pno_bom where no_reg_os = pno_reg_os;
end;
$$;

-- The handover's sources: one row per posted finishing document of its load (ALAMAT) that carries
-- the style line's finished goods. A repeat replaces the rows; a posted or unknown handover is
-- refused.
create procedure proc_pindah_lokasi_d1(pno_reg_os numeric, pno_reff numeric)
    language plpgsql
as $$
declare
    h pindah_lokasi;
begin
    h := pindah_lokasi_terbuka(pno_reg_os);
    delete from pindah_lokasi_d1 where no_reg_os = pno_reg_os;
    insert into pindah_lokasi_d1 (no_reg_os, no_reg_os_reff, no_reff, jenis)
    select pno_reg_os, f.no_reg_os::text, left(f.no_bukti, 15), 'FINISHING'
    from wip_finishing f
    where f.ispost = '1' and f.no_bukti = h.alamat
      and exists (select 1 from wip_finishing_d d
                  where d.no_reg_os = f.no_reg_os and d.kd_item ~ '^[0-9]{6}'
                    and cast(substr(d.kd_item, 1, 6) as numeric) = pno_reff)
    order by f.no_reg_os;
end;
$$;

-- The list of handovers: one row per header with its style line.
drop view vpindah_lokasi_1;
create view vpindah_lokasi_1 as
    select h.*, b.style, b.item, b.color
    from pindah_lokasi h
    left join bom_d b on h.no_reff ~ '^[0-9]{1,18}$' and b.no_reg_d = cast(h.no_reff as numeric)
    where h.kd_lokasi = '61' and h.kd_lokasi2 = '1';


-- A handover is approved with or without lines; every other transfer still needs them.
drop trigger pindah_lokasi_dok_posting on pindah_lokasi;
create trigger pindah_lokasi_dok_posting before update on pindah_lokasi
    for each row
    when (new.kd_lokasi is distinct from '61' or new.kd_lokasi2 is distinct from '1')
    execute function ftr_dokumen_posting();
