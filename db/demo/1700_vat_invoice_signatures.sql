-- The demo's tax invoices print signed: the official who signs the company's VAT invoices in the
-- last block, with the copies' distribution in the footer, on both VAT invoice forms.
update daftar_transaksi
set ttd41 = 'Hormat kami,',
    ttd42 = (select teks from config_posting where kode = 'PENANDATANGAN_PPN'),
    ttd43 = (select teks from config_posting where kode = 'JABATAN_PPN'),
    distribusi = 'Lembar 1: Pembeli - 2: Penjual - 3: Arsip'
where nama_form in ('FakturFrm/ FAKTUR', 'FakturGabFrm/ FAKTUR')
  and coalesce(ttd42, '') = '';
