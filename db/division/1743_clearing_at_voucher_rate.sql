-- A cheque or giro received on a voucher in another currency waits in transit in rupiah at the
-- voucher's rate; clearing it books the same rupiah out of transit. Its dollars were booked as that
-- many rupiah beside the rupiah of the other lines, leaving the in-transit account open and the
-- bank short. The line's amount, charge and net amount are in the instrument's currency (the
-- amount is the voucher's); the bank gets what transit gives less the charge, so the journal
-- balances to the cent. A rejected line already books the voucher's own rupiah lines back.

-- The rate of the receipt voucher the instrument was received on: the one of that number whose
-- amount the line carries, else the first; 1 for a number no voucher carries.
create function fkurs_cek_bg(pno_cek_bg_tt text, pnilai numeric) returns numeric
    language sql stable
    set search_path from current
as $$
    select coalesce((select coalesce(nullif(b.kurs, 0), fkurs_mu(b.mu))
                     from bukti_bayar b
                     where b.no_cek_bg_tt = pno_cek_bg_tt and b.cara_bayar in ('CEK/ BG', 'TT') and b.ispost = '1'
                       and b.isbatal is distinct from '1' and fbukti_bayar_masuk(b.jns_bayar)
                     order by b.nilai is not distinct from pnilai desc, b.no_reg_os
                     limit 1), 1)
$$;

-- A cleared line: Dr bank the net amount, Dr charges, Cr the in-transit account the amount, in
-- rupiah. A rejected line: the voucher's own lines the other way round, its cash side on the
-- line's in-transit account.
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
    cross join lateral (select fkurs_cek_bg(d.no_cek_bg_tt, d.nilai) as kurs) r
    -- A rupiah line stays as stored.
    cross join lateral (select case when r.kurs = 1 then coalesce(d.nilai, 0) else round(coalesce(d.nilai, 0) * r.kurs, 2) end,
                               case when r.kurs = 1 then coalesce(d.biaya, 0) else round(coalesce(d.biaya, 0) * r.kurs, 2) end)
                        a (nilai, biaya)
    cross join lateral (values (d.kd_perk, d.kd_perk2, case when r.kurs = 1 then coalesce(d.sisa, 0) else a.nilai - a.biaya end),
                               (vbiaya, d.kd_perk2, a.biaya),
                               (d.kd_perk2, d.kd_perk, -a.nilai)) s (kd_perk, kd_perk2, nilai)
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

-- Posted clearings of an instrument in another currency are booked again at its rate. A month
-- already closed shows the new figures once it is closed again.
do $$
declare
    k numeric;
begin
    for k in select distinct h.no_reg_os
             from cek_bg_cair h
             join cek_bg_cair_d d on d.no_reg_os = h.no_reg_os and d.jns_cair = 'CAIR'
             where h.ispost = '1' and h.isbatal is distinct from '1' and fkurs_cek_bg(d.no_cek_bg_tt, d.nilai) <> 1 loop
        perform ledger_post('cek_bg_cair', k);
    end loop;
end;
$$;
select fhak_terapkan();
