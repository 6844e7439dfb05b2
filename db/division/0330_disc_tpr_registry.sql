-- The programme form's recap by origin location prints and registers like its other pages.
insert into daftar_transaksi (nama_form, kd_form, judul_laporan, jenis)
values ('DiscTPRFrm/ REKAP PER LOKASI ASAL', nextval('seq_daftar_transaksi'), 'REKAP PER LOKASI ASAL', 'LAPORAN')
on conflict (nama_form) do nothing;
