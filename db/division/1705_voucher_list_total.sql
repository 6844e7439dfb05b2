-- The booking lists print each voucher's total (SUB_TOTAL) beside its date and number. No form
-- writes that column, so every voucher printed "-": the total of a voucher is its amount, unless
-- the server has kept a total of its own.

create or replace view vpembayaran_booking as
    select b.no_reg_os, b.no_bukti2, b.tgl, b.ispost2 as ispost, b.isbatal, b.kd_form, b.jns_bayar, b.cara_bayar,
           b.terima_dari, b.no_cek_bg_tt, b.tgl_jth_tempo, b.keterangan, b.catatan, b.mode_input,
           coalesce(nullif(b.sub_total, 0), b.nilai, 0) as sub_total,
           b.kd_perk, b.nama_perkiraan, b.no_dt, coalesce(b.nilai, 0) as nilai_voucher,
           coalesce(a.bi_materai, 0) as bi_materai, coalesce(a.dibukukan, 0) as dibukukan,
           coalesce(b.adjustment, 0) as adj, b.tgl_insert, b.opr_insert, b.tgl_update, b.opr_update
    from bukti_bayar b
    left join lateral (select sum(coalesce(d.bi_materai, 0)) as bi_materai,
                              sum(coalesce(d.voucher_klaim, 0) + coalesce(d.voucher_lain, 0)
                                  + coalesce(d.bayar_tunai, 0) + coalesce(d.bayar_cek, 0) + coalesce(d.bayar_tt, 0)
                                  + coalesce(d.bayar_pending, 0)) as dibukukan
                       from pembayaran_d d where d.no_reg_os = b.no_reg_os) a on true;
