-- Production transfers on the transfer tables: the lists of each production stage, the import of a
-- style line's materials, the header's result total, and the forms that can be unposted.

-- One row per line with its header (a header without lines yet shows once), and the style line the
-- document is for as its production session. Every stage view has these columns in this order.
create view vpindah_lokasi_produksi as
    select h.no_reg_os, h.tgl, h.no_reff, h.kd_lokasi, h.nama_lokasi, h.kd_lokasi2, h.nama_lokasi2,
           h.kd_depo, h.nama_depo, h.ispost, h.isbatal,
           left(concat_ws(' ', 'BOM ' || b.no_reg_d::text, b.style, b.item, b.color), 255)::varchar(255) as sesi_produksi,
           d.no_reg_d, d.kd_item, d.keterangan, d.kg_a, d.kg_t, d.kg_d, d.sat_a, d.sat_t, d.sat_d,
           d.ra, d.rt, d.rd, d.hrg_beli_a, d.hrg_beli_t, d.hrg_beli_d, d.hrg_a, d.hrg_t, d.hrg_d,
           d.qty_a, d.qty_t, d.qty_d, d.qty_x, d.qty_y, d.kg_tot, d.sub_total, d.keterangan2, h.tot_qty,
           h.opr_insert, h.opr_update, h.tgl_insert, h.tgl_update, h.opr_approve, h.tgl_approve,
           h.kd_form, h.no_bukti
    from pindah_lokasi h
    left join pindah_lokasi_d d on d.no_reg_os = h.no_reg_os
    left join bom_d b on h.no_reff ~ '^[0-9]{1,6}$' and b.no_reg_d = cast(h.no_reff as numeric);

-- Material issued into a stage other than finishing, issued into finishing, and the result of
-- cutting moved to sewing.
create view vpindah_lokasi_61 as
    select * from vpindah_lokasi_produksi where kd_lokasi = '5' and kd_lokasi2 is distinct from '63';
create view vpindah_lokasi_63 as
    select * from vpindah_lokasi_produksi where kd_lokasi = '5' and kd_lokasi2 = '63';
create view vpindah_lokasi_62 as
    select * from vpindah_lokasi_produksi where kd_lokasi = '61' and kd_lokasi2 = '62';
-- Handovers out of cutting: finished goods and waste; subcontract out and back.
create view vpindah_lokasi_1 as
    select * from vpindah_lokasi_produksi where kd_lokasi = '61' and kd_lokasi2 = '1';
create view vpindah_lokasi_7 as
    select * from vpindah_lokasi_produksi where kd_lokasi = '61' and kd_lokasi2 = '7';
create view vpindah_lokasi_81 as
    select * from vpindah_lokasi_produksi where kd_lokasi = '61' and kd_lokasi2 = '8';
create view vpindah_lokasi_82 as
    select * from vpindah_lokasi_produksi where kd_lokasi = '8' and kd_lokasi2 = '61';

-- The header's result total is the sum of its size slots, whoever writes them; a header without
-- slots keeps its own.
create function ftr_pindah_lokasi_tot_qty() returns trigger
    language plpgsql
as $$
begin
    if num_nonnulls(new.xxs, new.xs, new.s, new.m, new.l, new.xl, new.x0, new.x1, new.x2, new.x3,
                    new.size01, new.size02, new.size03, new.size04, new.size05, new.size06, new.size07,
                    new.size08, new.size09, new.size10, new.size11, new.size12, new.size13, new.size14,
                    new.size15) > 0 then
        new.tot_qty := coalesce(new.xxs, 0) + coalesce(new.xs, 0) + coalesce(new.s, 0) + coalesce(new.m, 0)
                     + coalesce(new.l, 0) + coalesce(new.xl, 0) + coalesce(new.x0, 0) + coalesce(new.x1, 0)
                     + coalesce(new.x2, 0) + coalesce(new.x3, 0) + coalesce(new.size01, 0) + coalesce(new.size02, 0)
                     + coalesce(new.size03, 0) + coalesce(new.size04, 0) + coalesce(new.size05, 0)
                     + coalesce(new.size06, 0) + coalesce(new.size07, 0) + coalesce(new.size08, 0)
                     + coalesce(new.size09, 0) + coalesce(new.size10, 0) + coalesce(new.size11, 0)
                     + coalesce(new.size12, 0) + coalesce(new.size13, 0) + coalesce(new.size14, 0)
                     + coalesce(new.size15, 0);
    end if;
    return new;
end;
$$;

create trigger trg_pindah_lokasi_tot_qty before insert or update on pindah_lokasi
    for each row execute function ftr_pindah_lokasi_tot_qty();

-- "&Add" on a production transfer: the lines become the style line's materials, each with its
-- requirement as the quantity ordered and moved (the user corrects what actually moved), its item's
-- units, weights and purchase prices; the stock at the source is filled by the line trigger. A
-- repeated import replaces the lines. A posted or unknown document, or an unknown or unapproved style line,
-- is refused and nothing is written.
create procedure proc_ambil_bom(pno_reg_os numeric, pno_reg_os_po numeric)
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
    if not exists (select 1 from bom_d where no_reg_d = pno_reg_os_po) then
        raise exception 'Data tidak ditemukan !';
    end if;
    if not exists (select 1 from bom_d d join bom b on b.no_reg_os = d.no_reg_os
                   where d.no_reg_d = pno_reg_os_po and b.ispost = '1') then
        raise exception 'Maaf, BOM % belum di-APPROVE !', pno_reg_os_po;
    end if;
    delete from pindah_lokasi_d where no_reg_os = pno_reg_os;
    insert into pindah_lokasi_d (
        no_reg_d, no_reg_os, tgl, kd_depo, kd_lokasi, kd_lokasi2, id_prinsipal, kd_item, keterangan, no_serial,
        sat_a, sat_t, sat_d, ra, rt, rd, kg_a, kg_t, kg_d, hrg_a, hrg_t, hrg_d, hrg_beli_a, hrg_beli_t, hrg_beli_d,
        qty_d_order, qty_d, mode_calc)
    select nextval('no_reg_d'), pno_reg_os, h.tgl, h.kd_depo, h.kd_lokasi, h.kd_lokasi2, m.id_prinsipal, m.kd_item,
           m.nama_item, m.xsize, m.sat_a, m.sat_t, m.sat_d, m.ra, m.rt, m.rd, m.kg_a, m.kg_t, m.kg_d,
           m.hrg_beli_a, m.hrg_beli_t, m.hrg_beli_d, m.hrg_beli_a, m.hrg_beli_t, m.hrg_beli_d,
           coalesce(m.tot_qty, 0), coalesce(m.tot_qty, 0), '1'
    from vbom_bahan m
    where m.no_reg_d2 = pno_reg_os_po and m.kd_item is not null
    order by m.no_reg_d;
    update pindah_lokasi set no_bom = pno_reg_os_po where no_reg_os = pno_reg_os;
end;
$$;

insert into unpost_form (kd_form, nama_tabel, kolom_kunci, nama_menu) values
    ('HasilProduksiFrm', 'pindah_lokasi', 'no_reg_os', 'HasilProduksi1'),
    ('PemakaianBahanFrm', 'pindah_lokasi', 'no_reg_os', 'PemakaianBahan1'),
    ('SerahTerimaBJFrm', 'pindah_lokasi', 'no_reg_os', 'SerahTerimaBarangJadi1'),
    ('SerahTerimaWasteFrm', 'pindah_lokasi', 'no_reg_os', 'SisaWaste1'),
    ('PenyelesaianWasteFrm', 'pindah_lokasi', 'no_reg_os', 'PenyelesaianWaste1'),
    ('SubKontrakFrm', 'pindah_lokasi', 'no_reg_os', 'SubKontrak1'),
    ('SubKontrak2Frm', 'pindah_lokasi', 'no_reg_os', 'SubKontrak21')
on conflict (kd_form) do nothing;

-- The recap pages the registry lacks, and the titles of the recap prints.
insert into daftar_transaksi (nama_form, kd_form, judul_laporan, jenis)
select v.nama_form, nextval('seq_daftar_transaksi'), v.judul, 'LAPORAN'
from (values ('HasilProduksiFrm/ REKAP PER LOKASI ASAL', 'REKAP PER LOKASI ASAL'),
             ('PemakaianBahanFrm/ REKAP PER LOKASI ASAL', 'REKAP PER LOKASI ASAL')) v (nama_form, judul)
where not exists (select 1 from daftar_transaksi t where t.nama_form = v.nama_form);

-- Subcontract documents take their keys from a range of their own.
create sequence no_sub_kontrak start with 1690000001 minvalue 1690000001 maxvalue 1690999999;

-- The subcontract documents' lines, out and back, with the partner who holds the goods.
create view vsub_kontrak_d as
    select h.no_reg_os, h.tgl, h.ispost, h.isbatal, h.nama_lokasi, d.kd_item, d.keterangan,
           d.kg_a, d.kg_t, d.kg_d, d.sat_a, d.sat_t, d.sat_d, d.ra, d.rt, d.rd,
           d.hrg_beli_a, d.hrg_beli_t, d.hrg_beli_d, d.hrg_a, d.hrg_t, d.hrg_d,
           d.qty_a, d.qty_t, d.qty_d, d.qty_x, d.qty_y, d.kg_tot, d.sub_total, h.nama_depo,
           h.kd_lokasi, h.kd_lokasi2, h.nama_lokasi2, h.no_reff,
           left(concat_ws(' ', 'BOM ' || b.no_reg_d::text, b.style, b.item, b.color), 255)::varchar(255) as sesi_produksi,
           d.keterangan2, h.id_prinsipal as id_sub_kontrak
    from pindah_lokasi h
    join pindah_lokasi_d d on d.no_reg_os = h.no_reg_os
    left join bom_d b on h.no_reff ~ '^[0-9]{1,6}$' and b.no_reg_d = cast(h.no_reff as numeric)
    where '8' in (h.kd_lokasi, h.kd_lokasi2);

-- A material issue is "CREATE" until its approval draws its number, "OPEN" from then on.
create function ftr_pindah_lokasi_status() returns trigger
    language plpgsql
as $$
begin
    if new.status = 'CREATE' and coalesce(new.no_bukti, '#') <> '#'
       and new.no_bukti is distinct from old.no_bukti then
        new.status := 'OPEN';
    end if;
    return new;
end;
$$;

create trigger trg_pindah_lokasi_status before update of no_bukti on pindah_lokasi
    for each row execute function ftr_pindah_lokasi_status();
