-- Finance of the demo company: posting accounts, a collector, and the registry's titles and
-- signatures of the cash and bank prints.

insert into daftar_perkiraan (kd_perk, nama_perkiraan, nama_perkiraan2, lvl, isdetail, iskas_besar) values
    ('5322', 'BIAYA ADMINISTRASI BANK', 'BIAYA ADMINISTRASI BANK', 4, '1', '0')
on conflict (kd_perk) do nothing;

update config_posting set kd_perk = case kode
        when 'BANK_DEFAULT' then '1113'
        when 'KAS_KECIL' then '1112'
        when 'BIAYA_BANK' then '5322'
        when 'HUTANG_DAGANG' then '211'
        else kd_perk end,
    teks = case kode
        when 'PENANDATANGAN_PPN' then 'Hendra Wijaya'
        when 'JABATAN_PPN' then 'Direktur Utama'
        else teks end
where kode in ('BANK_DEFAULT', 'KAS_KECIL', 'BIAYA_BANK', 'HUTANG_DAGANG', 'PENANDATANGAN_PPN', 'JABATAN_PPN');

insert into daftar_karyawan_jabatan (kd_jab, nama_jabatan) values ('COL', 'COLLECTOR')
on conflict (kd_jab) do nothing;
insert into daftar_karyawan (nik, nama_karyawan, alamat, kota, jns_kar, sts_kar, kd_bag, kd_jab, kd_depo)
values ('KLV-0901', 'Joko Susilo', 'Jl. Pandanaran 21', 'Semarang', 'BULANAN', 'TETAP', 'ADM', 'COL', '01')
on conflict (nik) do nothing;

update daftar_transaksi set judul_laporan = v.judul, departemen = 'KEUANGAN', jenis = v.jenis,
    ttd11 = 'Dibuat oleh,', ttd12 = 'Dewi Lestari', ttd13 = 'Kasir',
    ttd21 = 'Diperiksa oleh,', ttd22 = 'Bambang Priyono', ttd23 = 'Kepala Keuangan',
    ttd31 = 'Disetujui oleh,', ttd32 = 'Hendra Wijaya', ttd33 = 'Direktur Utama',
    ttd41 = 'Diterima oleh,', ttd42 = null, ttd43 = 'Penerima',
    distribusi = 'Putih: Arsip Keuangan - Merah: Akuntansi'
from (values ('BuktiBayarFrm/ BUKTI BAYAR', 'BUKTI KAS/ BANK', 'BUKTI'),
             ('BuktiBayarFrm/ DAFTAR BUKTI BAYAR', 'DAFTAR BUKTI KAS/ BANK', 'LAPORAN'),
             ('KasKecilFrm/ BUKTI KAS KECIL', 'BUKTI KAS KECIL', 'BUKTI'),
             ('KasKecilFrm/ DAFTAR BUKTI KAS KECIL', 'DAFTAR BUKTI KAS KECIL', 'LAPORAN'),
             ('CekBGCairFrm/ DAFTAR CEK BG', 'DAFTAR CEK/ BG', 'LAPORAN')) v (nama_form, judul, jenis)
where daftar_transaksi.nama_form = v.nama_form;
