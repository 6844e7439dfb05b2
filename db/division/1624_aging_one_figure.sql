-- What a customer owes is one figure: the receivable card, the aging and the receivable account
-- count the same things at the same time. A posted return credits the customer when it is posted
-- (as the journal does), claims and other vouchers count with the payment they are booked with, and
-- a return settlement only moves an amount from the return to the invoice. The aging reads every
-- invoice once: each row's bucket is found in one comparison against the bucket edges.

-- The cards' credits: booked voucher lines with everything they allocate, and posted returns.
create or replace view vpembayaran_kartu as
    select b.no_reg_os, b.tgl, b.mu, b.jns_bayar, b.keterangan, d.id_outlet,
           coalesce(d.voucher_klaim, 0) + coalesce(d.voucher_lain, 0) + coalesce(d.bayar_tunai, 0)
               + coalesce(d.bayar_cek, 0) + coalesce(d.bayar_tt, 0) + coalesce(d.bayar_pending, 0) as bayar
    from pembayaran_d d
    join bukti_bayar b on b.no_reg_os = d.no_reg_os
    where b.ispost2 = '1' and b.jns_bayar in ('BAYAR AR', 'BAYAR AP') and b.cara_bayar is distinct from 'VOUCHER RTR'
    union all
    select r.no_reg_os, r.tgl, m.mu::varchar(3), 'BAYAR AR'::varchar(12),
           left(concat_ws(' ', 'RETUR', coalesce(r.no_reff, r.no_reg_os::text), r.keterangan), 255)::varchar(255),
           r.id_outlet::varchar(6), coalesce(r.nilai_tagihan, 0)
    from retur_penjualan r
    join vretur_penjualan_mu m on m.no_reg_os = r.no_reg_os
    where r.ispost = '1' and r.isbatal is distinct from '1';

-- The caller's bucket edges, oldest first: width_bucket of a due date gives 0 for BB, 1 B3, 2 B2,
-- 3 B1, 4 M4, 5 M3, 6 M2, 7 M1, 8..14 D6..D0 and 15 DD (not due yet).
create view vumur_batas as
    select h.d0, array[h.bb + 1, h.b3 + 1, h.b2 + 1, h.b1 + 1, h.m4 + 1, h.m3 + 1, h.m2 + 1,
                       h.d6, h.d5, h.d4, h.d3, h.d2, h.d1, h.d0, h.dd] as batas
    from umur_hp h;

-- Open invoices and, on the customer side, posted returns not used up yet (a credit, never
-- overdue), each with its bucket.
create or replace view vumur_hp_sisa as
    select s.sisi, s.no_faktur, s.tgl, s.tgl_jth_tempo, s.jth, s.id_outlet, s.nama_outlet, s.id_slsman, s.slsman,
           s.nilai_tagihan, s.sisa_tagihan, s.mu,
           case when s.kolom = 15 then s.sisa_tagihan else 0 end as dd,
           case when s.kolom = 14 then s.sisa_tagihan else 0 end as d0,
           case when s.kolom = 13 then s.sisa_tagihan else 0 end as d1,
           case when s.kolom = 12 then s.sisa_tagihan else 0 end as d2,
           case when s.kolom = 11 then s.sisa_tagihan else 0 end as d3,
           case when s.kolom = 10 then s.sisa_tagihan else 0 end as d4,
           case when s.kolom = 9 then s.sisa_tagihan else 0 end as d5,
           case when s.kolom = 8 then s.sisa_tagihan else 0 end as d6,
           case when s.kolom = 7 then s.sisa_tagihan else 0 end as m1,
           case when s.kolom = 6 then s.sisa_tagihan else 0 end as m2,
           case when s.kolom = 5 then s.sisa_tagihan else 0 end as m3,
           case when s.kolom = 4 then s.sisa_tagihan else 0 end as m4,
           case when s.kolom = 3 then s.sisa_tagihan else 0 end as b1,
           case when s.kolom = 2 then s.sisa_tagihan else 0 end as b2,
           case when s.kolom = 1 then s.sisa_tagihan else 0 end as b3,
           case when s.kolom = 0 then s.sisa_tagihan else 0 end as bb,
           s.sisa_tagihan as total, s.overdue
    from (select 'AR'::varchar(2) as sisi, p.no_faktur, p.tgl, p.tgl_jth_tempo,
                 coalesce(p.tgl_jth_tempo, p.tgl)::date as jth, p.id_outlet::varchar(6) as id_outlet,
                 p.nama_outlet::varchar(50) as nama_outlet, o.id_slsman::varchar(50) as id_slsman,
                 o.slsman::varchar(50) as slsman, p.nilai_tagihan, p.sisa_tagihan, p.mu::varchar(3) as mu,
                 width_bucket(coalesce(p.tgl_jth_tempo, p.tgl)::date, h.batas) as kolom,
                 greatest(h.d0 - coalesce(p.tgl_jth_tempo, p.tgl)::date, 0) as overdue
          from vpiutang_sisa p
          join order_sales o on o.no_reg_os = p.no_faktur
          cross join vumur_batas h
          where p.sisa_tagihan <> 0
          union all
          select 'AR', r.no_reg_os, r.tgl, r.tgl_jth_tempo, coalesce(r.tgl_jth_tempo, r.tgl)::date,
                 r.id_outlet::varchar(6), r.nama_outlet::varchar(50), r.id_slsman::varchar(50), r.slsman::varchar(50),
                 -coalesce(r.nilai_tagihan, 0), -coalesce(r.nilai_tagihan, 0) + coalesce(u.terpakai, 0),
                 m.mu::varchar(3), width_bucket(coalesce(r.tgl_jth_tempo, r.tgl)::date, h.batas), 0
          from retur_penjualan r
          join vretur_penjualan_mu m on m.no_reg_os = r.no_reg_os
          left join vpembayaran_retur_pakai u on u.no_retur = r.no_reg_os
          cross join vumur_batas h
          where r.ispost = '1' and r.isbatal is distinct from '1'
            and coalesce(r.nilai_tagihan, 0) <> coalesce(u.terpakai, 0)
          union all
          select 'AP', p.no_faktur, p.tgl, p.tgl_jth_tempo, coalesce(p.tgl_jth_tempo, p.tgl)::date,
                 p.id_prinsipal::varchar(6), coalesce(p.nama_prinsipal, '-')::varchar(50),
                 coalesce(b.kd_depo, '-')::varchar(50), coalesce(b.nama_depo, '-')::varchar(50),
                 p.nilai_tagihan, p.sisa_tagihan, b.mu::varchar(3),
                 width_bucket(coalesce(p.tgl_jth_tempo, p.tgl)::date, h.batas),
                 greatest(h.d0 - coalesce(p.tgl_jth_tempo, p.tgl)::date, 0)
          from vhutang_sisa p
          join pembelian b on b.no_reg_os = p.no_faktur
          cross join vumur_batas h
          where p.sisa_tagihan <> 0) s;

drop function fumur_bucket(date, umur_hp, text, numeric);

select fhak_terapkan();
