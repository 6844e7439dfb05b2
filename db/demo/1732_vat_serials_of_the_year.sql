-- A VAT invoice serial carries the two digits of its year after the branch code: the demo's
-- prefix still read "16", so December's invoices showed serials of 2016. The prefix of the
-- Semarang depot is this year's, and the invoices already made carry their own year (the serial
-- stays writable on a posted invoice, as the tax office may correct it).

update daftar_depo set cp = '010.900-26.', hp = '010.900-26.'
where kd_depo = '01' and cp = '010.900-16.';

update pjk_faktur_std set no_seri_faktur = '010.900-' || tahun || '.' || no_urut_faktur::text
where no_seri_faktur like '010.900-16.%' and tahun <> '16';
update pjk_faktur_gabungan set no_seri_faktur = '010.900-' || tahun || '.' || no_urut_faktur::text
where no_seri_faktur like '010.900-16.%' and tahun <> '16';
