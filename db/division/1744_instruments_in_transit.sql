-- The clearing lists only instruments that wait in the in-transit account: a voucher booked to
-- "112". A transfer booked straight to a bank account is already there; offered for clearing, it
-- debited the bank a second time and credited a transit account it had never reached.
create or replace view vdaftar_cek_bg as
    select b.no_cek_bg_tt, b.tgl_jth_tempo,
           left(concat_ws(' - ', b.terima_dari, b.keterangan), 308)::varchar(308) as keterangan,
           b.no_reg_os as no_bukti, b.tgl as tgl_bukti, b.jns_bayar, b.nilai,
           c.no_reg_os, c.ispost, c.jns_cair, c.tgl_cair, c.kd_perk2, c.nama_perkiraan2
    from bukti_bayar b
    left join lateral (select d.no_reg_os, h.ispost, d.jns_cair, d.tgl_cair, d.kd_perk2, d.nama_perkiraan2
                       from cek_bg_cair_d d join cek_bg_cair h on h.no_reg_os = d.no_reg_os
                       where d.no_cek_bg_tt = b.no_cek_bg_tt
                       order by d.no_reg_d desc limit 1) c on true
    where b.cara_bayar in ('CEK/ BG', 'TT') and b.kd_perk = '112' and b.ispost = '1'
      and b.isbatal is distinct from '1' and fbukti_bayar_masuk(b.jns_bayar) and coalesce(b.no_cek_bg_tt, '') <> ''
    order by b.no_cek_bg_tt;
