-- The Hamburg buyer's claim for the faulty collars is set against its December invoice: a
-- settlement voucher pairing the invoice with the return, the whole claim used, booked by Andi.

do $$
declare
    vfaktur vpiutang_faktur_resume;
    vretur  vpiutang_retur_resume;
    vkey    numeric;
begin
    select * into vretur from vpiutang_retur_resume where no_reff_ext = 'NWA-CLM-1207' and sisa_tagihan <> 0;
    select * into vfaktur from vpiutang_faktur_resume
    where id_outlet = vretur.id_outlet and sisa_tagihan > 0 order by tgl limit 1;
    if vretur.no_faktur is null or vfaktur.no_faktur is null then
        return;
    end if;
    insert into bukti_bayar (no_reg_os, kd_form, tgl, cara_bayar, kd_perk, nama_perkiraan, kd_perk2, nama_perkiraan2,
                             jns_bayar, keterangan, kd_depo, no_cek_bg_tt, opr_insert)
    select next_key('seq_bukti_bayar2', '3400', timestamp '2026-12-16 09:00'), t.kd_form, timestamp '2026-12-16 09:00',
           'VOUCHER RTR', k.kd_perk, k.nama_perkiraan, r.kd_perk, r.nama_perkiraan, 'BAYAR AR', 'PELUNASAN RETUR', '01',
           'CN NWA-1207', 'ANDI'
    from daftar_transaksi t, daftar_perkiraan k, daftar_perkiraan r, perusahaan c
    where t.nama_form = 'PembayaranReturFrm/ BUKTI PEMBAYARAN' and k.kd_perk = '1111'
      and r.kd_perk = '11413' || c.kd_depo
    returning no_reg_os into vkey;
    insert into pembayaran_d (no_reg_pd, no_reg_os, no_reff_ext, no_faktur, id_outlet, nama_outlet, kd_perk, keterangan,
                              nilai_faktur, sisa_tagihan, tgl_jth_tempo, tgl, no_reff_retur, no_retur, id_outlet_retur,
                              nilai_retur, voucher_lain)
    select nextval('no_reg_d'), vkey, vfaktur.no_reff_ext, vfaktur.no_faktur, vfaktur.id_outlet, vfaktur.nama_outlet,
           vfaktur.channel, vfaktur.nama_karyawan, vfaktur.nilai_tagihan, vfaktur.sisa_tagihan, vfaktur.tgl_jth_tempo,
           vfaktur.tgl, vretur.no_reff_ext, vretur.no_faktur, vretur.id_outlet, vretur.sisa_tagihan,
           -vretur.sisa_tagihan;
    update bukti_bayar set ispost2 = '1', tgl_approve2 = tgl + interval '1 hour', opr_approve2 = 'ANDI'
    where no_reg_os = vkey;
end;
$$;
