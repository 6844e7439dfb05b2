-- A transfer's ledger rows name the other location of the movement in KD_LOKASI2, as every other
-- ledger row does: the row leaving the source names the destination, the row entering the
-- destination names the source. Both used to name the destination; the stock card derives the
-- other place and read right either way, but a report of the raw column did not.

create or replace function ledger_post_pindah_lokasi(pkey numeric) returns void
    language plpgsql
    set search_path from current
as $$
begin
    insert into kartu_stok_sales (
        sumber, no_reg_bukti, kd_form, no_bukti, no_reg_d, tgl, kd_depo, kd_lokasi, kd_lokasi2, kd_item,
        no_serial, tgl_exp, sat_a, sat_t, sat_d, ra, rt, rd, qty_a, qty_t, qty_d, qty_x, qty_y,
        hrg, kategori, jns_transaksi, keterangan)
    select 'pindah_lokasi', h.no_reg_os, h.kd_form, h.no_bukti, d.no_reg_d, h.tgl, h.kd_depo,
           case when s.sign < 0 then h.kd_lokasi else h.kd_lokasi2 end,
           case when s.sign < 0 then h.kd_lokasi2 else h.kd_lokasi end, d.kd_item,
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

-- The rows posted before: each destination row takes its transfer's source (a posted transfer's
-- locations are locked, so its header still names the places its rows were written with).
update kartu_stok_sales k
set kd_lokasi2 = h.kd_lokasi
from pindah_lokasi h
where k.sumber = 'pindah_lokasi' and k.no_reg_bukti = h.no_reg_os
  and k.qty_x > 0 and k.kd_lokasi = h.kd_lokasi2 and k.kd_lokasi2 = h.kd_lokasi2
  and h.kd_lokasi is distinct from h.kd_lokasi2;
