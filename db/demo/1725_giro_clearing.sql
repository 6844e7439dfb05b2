-- Two Central Java shops pay their down payments for January's uniforms with giros, received on
-- bank vouchers into the in-transit account; at the due date the bank clears the first (less its
-- charge) into the rupiah account and rejects the second for want of funds. Entered by Siti,
-- approved by Andi.

insert into daftar_perkiraan (kd_perk, nama_perkiraan, nama_perkiraan2, lvl, isdetail, iskas_besar) values
    ('214', 'UANG MUKA PENJUALAN', 'UANG MUKA PENJUALAN', 3, '1', '0')
on conflict (kd_perk) do nothing;

do $$
declare
    g       record;
    vbukti  numeric;
    vcair   numeric;
begin
    for g in select * from (values
        ('CV SANDANG JAYA SOLO', 'BG BRI 5521807', timestamp '2026-12-07 10:30', timestamp '2026-12-14', 25000000,
         'Uang muka seragam karyawan Januari 2027'),
        ('TOKO SERAGAM PELITA', 'BG BPD 0081446', timestamp '2026-12-09 11:00', timestamp '2026-12-16', 7500000,
         'Uang muka seragam sekolah Januari 2027')) v (dari, no_bg, tgl, jth_tempo, nilai, ket)
    loop
        insert into bukti_bayar (kd_form, tgl, jns_bayar, cara_bayar, kd_perk, nama_perkiraan, kd_perk2,
                                 nama_perkiraan2, nilai, terima_dari, no_cek_bg_tt, tgl_jth_tempo, kd_depo, mu, kurs,
                                 keterangan, mode_input, opr_insert)
        select '119', g.tgl, 'LL MASUK', 'CEK/ BG', '112', k.nama_perkiraan, '214', p.nama_perkiraan, g.nilai, g.dari,
               g.no_bg, g.jth_tempo, '01', 'IDR', 1, g.ket, 'GUI', 'SITI'
        from daftar_perkiraan k, daftar_perkiraan p
        where k.kd_perk = '112' and p.kd_perk = '214'
        returning no_reg_os into vbukti;
        insert into bukti_bayar_d (no_reg_d, no_reg_os, kd_perk, nama_perkiraan, keterangan, jumlah, kd_depo)
        select nextval('no_reg_d'), vbukti, kd_perk, nama_perkiraan, g.dari || ' - ' || g.ket, g.nilai, '01'
        from daftar_perkiraan where kd_perk = '214';
        update bukti_bayar set ispost = '1', no_bukti = fno_bukti(kd_form, tgl), tgl_approve = tgl + interval '2 hours',
                               opr_approve = 'ANDI'
        where no_reg_os = vbukti;
    end loop;

    -- The bank's statement of the due dates: the first giro cleared less the clearing charge, the
    -- second returned unpaid.
    for g in select * from (values
        ('BG BRI 5521807', 'CAIR', timestamp '2026-12-15', 6500, 'Kliring uang muka CV SANDANG JAYA SOLO', 'RK BCA 15/12'),
        ('BG BPD 0081446', 'TOLAK', timestamp '2026-12-17', 0, 'Ditolak, saldo tidak cukup - TOKO SERAGAM PELITA',
         'SKPT BCA 17/12')) v (no_bg, jns, tgl, biaya, ket, reff)
    loop
        insert into cek_bg_cair (kd_form, tgl, no_reff, keterangan, kd_depo, mode_input, opr_insert)
        select kd_form, g.tgl, g.reff, g.ket, '01', 'CEK CA', 'SITI'
        from daftar_transaksi where nama_form = 'CekBGCairFrm/ CEK BG CAIR'
        returning no_reg_os into vcair;
        insert into cek_bg_cair_d (no_reg_d, no_reg_os, no_cek_bg_tt, jns_cair, tgl_cair, kd_perk, nama_perkiraan,
                                   kd_perk2, nama_perkiraan2, nilai, biaya, sisa, kd_depo, jns_bayar)
        select nextval('no_reg_d'), vcair, o.no_cek_bg_tt, g.jns, g.tgl, b.kd_perk, b.nama_perkiraan, t.kd_perk,
               t.nama_perkiraan, o.nilai, g.biaya, o.nilai - g.biaya, '01', o.jns_bayar
        from vdaftar_cek_bg_outstanding o
        join daftar_perkiraan b on b.kd_perk = fkd_perk_bank()
        join daftar_perkiraan t on t.kd_perk = '112101'
        where o.no_cek_bg_tt = g.no_bg;
        update cek_bg_cair set ispost = '1' where no_reg_os = vcair;
    end loop;
end;
$$;
