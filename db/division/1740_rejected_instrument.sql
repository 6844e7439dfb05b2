-- A cheque or giro that the bank rejects ("TOLAK") pays nothing: the posted clearing line books
-- the receipt voucher back (its counter accounts debited, the in-transit account of the line
-- credited, at the line's date), and from then on the voucher's booking no longer pays its
-- invoices: the open amounts and the aging count them unpaid again, and the customer's card shows
-- the rejection as a debit on its day. Claims booked with the voucher keep counting.

-- Receipt vouchers whose instrument a posted clearing line rejected, with the day of rejection.
create view vcek_bg_tolak as
    select b.no_reg_os as no_bukti, min(coalesce(d.tgl_cair, h.tgl)) as tgl, min(h.no_reg_os) as no_reg_os
    from bukti_bayar b
    join cek_bg_cair_d d on d.no_cek_bg_tt = b.no_cek_bg_tt and d.jns_cair = 'TOLAK'
    join cek_bg_cair h on h.no_reg_os = d.no_reg_os and h.ispost = '1' and h.isbatal is distinct from '1'
    where b.cara_bayar in ('CEK/ BG', 'TT') and b.ispost = '1' and b.isbatal is distinct from '1'
      and fbukti_bayar_masuk(b.jns_bayar) and coalesce(b.no_cek_bg_tt, '') <> ''
    group by b.no_reg_os;

create or replace view vpembayaran_faktur as
    select d.no_faktur,
           sum(coalesce(d.voucher_klaim, 0) + coalesce(d.voucher_lain, 0) + coalesce(d.bayar_tunai, 0)
               + case when t.no_bukti is null then coalesce(d.bayar_cek, 0) + coalesce(d.bayar_tt, 0) else 0 end) as bayar,
           sum(case when t.no_bukti is null then coalesce(d.bayar_pending, 0) else 0 end) as bayar_pending
    from pembayaran_d d
    join bukti_bayar v on v.no_reg_os = d.no_reg_os and v.ispost2 = '1'
    left join vcek_bg_tolak t on t.no_bukti = d.no_reg_os
    group by d.no_faktur;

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
    where r.ispost = '1' and r.isbatal is distinct from '1'
    union all
    select t.no_reg_os, t.tgl::timestamp(0), b.mu, b.jns_bayar,
           left(concat_ws(' ', 'TOLAK', b.no_cek_bg_tt, b.keterangan), 255)::varchar(255), d.id_outlet,
           -(coalesce(d.bayar_cek, 0) + coalesce(d.bayar_tt, 0) + coalesce(d.bayar_pending, 0))
    from vcek_bg_tolak t
    join bukti_bayar b on b.no_reg_os = t.no_bukti
    join pembayaran_d d on d.no_reg_os = b.no_reg_os
    where b.ispost2 = '1' and b.jns_bayar in ('BAYAR AR', 'BAYAR AP')
      and coalesce(d.bayar_cek, 0) + coalesce(d.bayar_tt, 0) + coalesce(d.bayar_pending, 0) <> 0;

-- A cleared line: Dr bank the net amount, Dr charges, Cr the in-transit account the amount. A
-- rejected line: the voucher's own lines the other way round, its cash side on the line's
-- in-transit account.
create or replace function ledger_post_cek_bg_cair(pkey numeric) returns void
    language plpgsql
    set search_path from current
as $$
declare
    h      cek_bg_cair;
    vbiaya varchar;
begin
    select * into h from cek_bg_cair where no_reg_os = pkey;
    if not found then
        return;
    end if;
    if exists (select 1 from cek_bg_cair_d where no_reg_os = pkey and jns_cair = 'CAIR' and coalesce(biaya, 0) <> 0) then
        vbiaya := fkd_perk_posting('BIAYA_BANK');
    end if;
    insert into jurnal (no_reg_os, sumber, kd_form, tgl, kd_depo, kd_perk, nama_perkiraan, debet, kredit,
                        keterangan, kd_perk2, nama_perkiraan2, mode_input)
    select h.no_reg_os, 'cek_bg_cair', h.kd_form, coalesce(d.tgl_cair, h.tgl), coalesce(d.kd_depo, h.kd_depo),
           s.kd_perk, p.nama_perkiraan, greatest(s.nilai, 0), greatest(-s.nilai, 0),
           left(concat_ws(' ', 'CAIR', d.no_cek_bg_tt, h.keterangan), 255), s.kd_perk2, p2.nama_perkiraan,
           h.mode_input
    from cek_bg_cair_d d
    cross join lateral (values (d.kd_perk, d.kd_perk2, coalesce(d.sisa, 0)),
                               (vbiaya, d.kd_perk2, coalesce(d.biaya, 0)),
                               (d.kd_perk2, d.kd_perk, -coalesce(d.nilai, 0))) s (kd_perk, kd_perk2, nilai)
    join daftar_perkiraan p on p.kd_perk = s.kd_perk
    left join daftar_perkiraan p2 on p2.kd_perk = s.kd_perk2
    where d.no_reg_os = pkey and d.jns_cair = 'CAIR' and s.nilai <> 0;

    insert into jurnal (no_reg_os, sumber, kd_form, tgl, kd_depo, kd_div, kd_perk, nama_perkiraan, debet, kredit,
                        keterangan, kd_perk2, nama_perkiraan2, nik, no_polisi, mode_input)
    select h.no_reg_os, 'cek_bg_cair', h.kd_form, coalesce(d.tgl_cair, h.tgl), coalesce(d.kd_depo, h.kd_depo),
           j.kd_div, s.kd_perk, p.nama_perkiraan, j.kredit, j.debet,
           left(concat_ws(' ', 'TOLAK', d.no_cek_bg_tt, h.keterangan), 255), s.kd_perk2, p2.nama_perkiraan,
           j.nik, j.no_polisi, h.mode_input
    from cek_bg_cair_d d
    join bukti_bayar b on b.no_cek_bg_tt = d.no_cek_bg_tt and b.cara_bayar in ('CEK/ BG', 'TT') and b.ispost = '1'
                      and b.isbatal is distinct from '1' and fbukti_bayar_masuk(b.jns_bayar)
    cross join lateral (select fperk_kas_bukti(b.kd_perk, b.kd_depo) as kas) k
    join jurnal j on j.sumber = 'bukti_bayar' and j.no_reg_os = b.no_reg_os
    cross join lateral (select case when j.kd_perk = k.kas then d.kd_perk2 else j.kd_perk end,
                               case when j.kd_perk2 = k.kas then d.kd_perk2 else j.kd_perk2 end) s (kd_perk, kd_perk2)
    join daftar_perkiraan p on p.kd_perk = s.kd_perk
    left join daftar_perkiraan p2 on p2.kd_perk = s.kd_perk2
    where d.no_reg_os = pkey and d.jns_cair = 'TOLAK';
end;
$$;

select fhak_terapkan();
