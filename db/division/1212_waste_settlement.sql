-- Waste settlement: waste moved from the waste store ("7") into the settlement locations "71" and
-- "72" on the transfer tables. Its list reads every transfer header; the waste lookup carries the
-- item's units, ratios and weights that a settlement line copies.

-- One row per header of any kind, with the approval stamps; each form keeps to its own documents
-- by its own condition.
create or replace view vpindah_lokasi as
    select h.no_reg_os, h.kd_form, h.tgl, h.no_reff, h.kd_lokasi, h.nama_lokasi, h.kd_lokasi2, h.nama_lokasi2,
           h.kd_depo, h.nama_depo, h.kd_div, h.keterangan, h.catatan, h.tgl_insert, h.opr_insert,
           h.tgl_update, h.opr_update, h.sub_total, h.ispost, h.isbatal, h.no_po, h.no_bl, h.no_container,
           h.no_seal, h.nama_kapal, h.jenis, h.tgl_approve, h.opr_approve
    from pindah_lokasi h;

-- What lies in the waste store ("7") now, with what a line takes over from the item.
create or replace view vkartu_stok_waste_realtime as
    select k.kd_item::varchar(12) as kd_item, i.nama_item::varchar(80) as nama_item, i.sat_d,
           i.nama_prinsipal::varchar(50) as nama_prinsipal, i.brand::varchar(50) as brand,
           i.kelompok::varchar(50) as kelompok,
           coalesce(sum(k.qty_x) filter (where k.qty_x > 0), 0) as qty_in,
           coalesce(-sum(k.qty_x) filter (where k.qty_x < 0), 0) as qty_out,
           coalesce(sum(k.qty_x), 0) as qty_saldo,
           i.id_prinsipal, i.sat_a, i.sat_t, i.ra, i.rt, i.rd, d.kg_a, d.kg_t, d.kg_d
    from kartu_stok_sales k
    join vstok_item i on i.kd_item = k.kd_item
    join daftar_item d on d.kd_item = k.kd_item
    where k.kd_lokasi = '7'
    group by k.kd_item, i.nama_item, i.sat_d, i.nama_prinsipal, i.brand, i.kelompok, i.id_prinsipal,
             i.sat_a, i.sat_t, i.ra, i.rt, i.rd, d.kg_a, d.kg_t, d.kg_d;

-- A settlement line is priced per smallest unit (HRG_D) while its quantity is split over the
-- item's levels: the larger levels take the same price per base unit, so that the line's value is
-- its whole quantity at the typed price.
create function ftr_penyelesaian_waste_harga() returns trigger
    language plpgsql
as $$
declare
    i daftar_item;
    vbase numeric;
begin
    if not exists (select 1 from pindah_lokasi h where h.no_reg_os = new.no_reg_os and h.kd_form = '269') then
        return new;
    end if;
    select * into i from daftar_item where kd_item = new.kd_item;
    vbase := new.hrg_d / coalesce(nullif(coalesce(i.rd, new.rd), 0), 1);
    new.hrg_a := vbase * coalesce(i.ra, new.ra);
    new.hrg_t := vbase * coalesce(i.rt, new.rt);
    return new;
end;
$$;

-- Before the line's own calculation ("harga" sorts before "hitung").
create trigger trg_pindah_lokasi_d_harga before insert or update on pindah_lokasi_d
    for each row execute function ftr_penyelesaian_waste_harga();
