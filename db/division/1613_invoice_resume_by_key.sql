-- Invoices as the booking forms look them up by printed number, and as a booking takes them from a
-- collection list, as in 1610, with each invoice's open amount looked up by its key. Joined whole,
-- the open amounts summed every booked payment of every invoice for each number typed. The number is
-- read from the invoice itself, so that only the invoices carrying it are looked up.

create or replace view vpiutang_faktur_resume as
    select o.no_reg_os as no_faktur, coalesce(o.no_bukti, o.no_reg_os::text)::varchar(20) as no_reff_ext, o.tgl,
           o.slsman, o.nama_karyawan, o.id_outlet, o.nama_outlet, o.channel, o.tgl_kirim, o.tgl_jth_tempo,
           s.nilai_tagihan, s.sisa_tagihan
    from order_sales o
    cross join lateral (select * from vpiutang_sisa s where s.no_faktur = o.no_reg_os offset 0) s;

create or replace view vhutang_faktur_resume as
    select p.no_reg_os as no_faktur, coalesce(p.no_reff, p.no_bukti, p.no_reg_os::text)::varchar(20) as no_reff,
           p.tgl, p.id_prinsipal, p.nama_prinsipal, p.tgl_jth_tempo, h.nilai_tagihan, h.sisa_tagihan
    from pembelian p
    cross join lateral (select * from vhutang_sisa h where h.no_faktur = p.no_reg_os offset 0) h;
