-- What the finance tables know of sales returns: how much of a return booked settlements have used
-- (the one source the settlement and the return card read too), and the outlet's open receivable
-- when a return names it.

create or replace view vretur_penjualan as
    select h.no_reg_os, h.kd_form, h.tgl, h.jns_retur, h.no_reg_os_reff, h.no_reff, h.ispost, h.isbatal,
           h.kd_depo, h.nama_depo, h.kd_lokasi, h.nama_lokasi, h.kd_div, h.keterangan, h.catatan, h.nik,
           h.nama_karyawan, h.id_slsman, h.slsman, h.id_outlet, h.nama_outlet, h.alamat, h.kota, h.telepon,
           h.channel, h.kategori, h.kd_area, h.area, h.rute_slsman, h.rute_pengiriman,
           h.rute_penagihan::varchar(50) as rute_penagihan, h.kredit_limit, h.max_faktur, h.top,
           h.ostd_kredit, h.ostd_faktur, h.tgl_kirim, h.tgl_jth_tempo, h.ispengiriman, h.isterkirim, h.isbatal3,
           h.sub_total, h.disc_tpr_psn, h.disc_tpr_rp, h.disc_reg_psn, h.disc_reg_rp, h.disc_x_psn, h.disc_x_rp,
           h.sub_total_non_ppn, h.sub_total_ber_ppn, h.dpp, h.ppn10, h.disc_val_psn, h.disc_val_rp,
           h.disc_cash_psn, h.disc_cash_rp, h.nilai_faktur, h.bayar, h.nilai_tagihan,
           h.tgl_insert, h.opr_insert, h.tgl_update, h.opr_update,
           (case when coalesce(h.no_reg_os_reff, 0) <> 0 then '1' else '0' end)::varchar(1) as sts_merujuk,
           coalesce(u.terpakai, 0)::numeric as terpakai,
           (h.nilai_tagihan - coalesce(u.terpakai, 0))::numeric as sisa,
           m.mu
    from retur_penjualan h
    join vretur_penjualan_mu m on m.no_reg_os = h.no_reg_os
    left join vpembayaran_retur_pakai u on u.no_retur = h.no_reg_os;

create index if not exists pembayaran_d_no_retur on pembayaran_d (no_retur);

-- The outlet's open receivable in rupiah (foreign-currency invoices at their rate) and its number
-- of invoices still open, from the one source of open amounts.
create or replace function ftr_retur_penjualan_ostd() returns trigger
    language plpgsql
as $$
begin
    select coalesce(sum(s.sisa_tagihan * coalesce(nullif(o.kurs, 0), 1)), 0), count(*)
    into new.ostd_kredit, new.ostd_faktur
    from vpiutang_sisa s
    join order_sales o on o.no_reg_os = s.no_faktur
    where s.id_outlet = new.id_outlet and s.sisa_tagihan > 0;
    return new;
end;
$$;

select fhak_terapkan();
