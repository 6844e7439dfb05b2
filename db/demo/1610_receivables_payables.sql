-- Receivables and payables of the demo company: the sales invoice's transfer details and the
-- registry's titles and signatures of the collection lists and bookings.

update config_posting set teks = case kode
        when 'INVOICE_BANK' then 'Bank Mandiri'
        when 'INVOICE_ATAS_NAMA' then 'PT Kalvora Garmen Ekspor'
        when 'INVOICE_REKENING' then '135-00-1234567-8'
        when 'INVOICE_CABANG' then 'Semarang Pemuda'
        else teks end
where kode like 'INVOICE%';

update daftar_transaksi set judul_laporan = v.judul, departemen = 'KEUANGAN', jenis = v.jenis,
    ttd11 = 'Hormat kami,', ttd12 = 'Dewi Lestari', ttd13 = 'Keuangan',
    ttd21 = 'Diterima oleh,', ttd22 = null, ttd23 = 'Customer',
    distribusi = 'Putih: Customer - Merah: Arsip Keuangan'
from (values ('DTFrm/ TAGIHAN', 'SALES INVOICE', 'BUKTI'),
             ('DT2Frm/ TAGIHAN', 'DAFTAR TAGIHAN', 'BUKTI'),
             ('PembayaranARFrm/ BUKTI PEMBAYARAN', 'BUKTI PEMBAYARAN PIUTANG', 'BUKTI'),
             ('PembayaranAPFrm/ BUKTI PEMBAYARAN', 'BUKTI PEMBAYARAN HUTANG', 'BUKTI'),
             ('PembayaranReturFrm/ BUKTI PEMBAYARAN', 'BUKTI PELUNASAN RETUR', 'BUKTI')) v (nama_form, judul, jenis)
where daftar_transaksi.nama_form = v.nama_form;
