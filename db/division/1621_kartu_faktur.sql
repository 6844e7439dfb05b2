-- The history of one invoice, as the cards' history window reads it: the invoice itself, then
-- every booked payment line against it (pending cheques and giros included), so that its debits
-- less its credits equal the open amount the aging and collection lists show.
create view vkartu_faktur as
    with faktur as (
        select 'AR'::varchar(2) as sisi, no_reg_os as no_faktur, tgl, 'SURAT JALAN' as jenis, 'PEMBAYARAN' as jenis_bayar,
               keterangan, coalesce(nilai_faktur, 0) as nilai
        from order_sales where ispost = '1' and isbatal is distinct from '1'
        union all
        select 'AP', no_reg_os, tgl, 'LPB', 'DIBAYAR', keterangan, coalesce(nilai_faktur, 0)
        from pembelian where ispost = '1' and isbatal is distinct from '1')
    select f.sisi, f.no_faktur, f.tgl, f.no_faktur as no_reg_bukti, f.jenis::varchar(20) as jns_transaksi,
           f.keterangan, f.nilai as debet, 0::numeric as kredit
    from faktur f
    union all
    select f.sisi, d.no_faktur, b.tgl, b.no_reg_os, coalesce(b.cara_bayar, f.jenis_bayar)::varchar(20), b.keterangan, 0,
           coalesce(d.voucher_klaim, 0) + coalesce(d.voucher_lain, 0) + coalesce(d.bayar_tunai, 0)
               + coalesce(d.bayar_cek, 0) + coalesce(d.bayar_tt, 0) + coalesce(d.bayar_pending, 0)
    from pembayaran_d d
    join bukti_bayar b on b.no_reg_os = d.no_reg_os and b.ispost2 = '1'
    join faktur f on f.no_faktur = d.no_faktur;

create view vkartu_piutang as
    select no_faktur, tgl, no_reg_bukti, jns_transaksi, keterangan, debet, kredit from vkartu_faktur where sisi = 'AR';

create view vkartu_hutang as
    select no_faktur, tgl, no_reg_bukti, jns_transaksi, keterangan, debet, kredit from vkartu_faktur where sisi = 'AP';
