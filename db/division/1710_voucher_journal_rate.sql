-- A voucher in another currency books the rupiah at its rate, as a sale and a goods receipt do:
-- the ledger is kept in rupiah. A dollar transfer was booked as that many rupiah, so the bank and
-- the receivable it paid showed figures of no currency at all. The rate is the voucher currency's
-- default rate, taken when the currency is set (the form only shows it); the company's currency
-- has rate one.

create function fkurs_mu(pmu text) returns numeric
    language sql stable
    set search_path from current
as $$
    select case when pmu = fmu_perusahaan() then 1
                else coalesce((select nullif(default_kurs, 0) from mu where mu.mu = pmu), 1) end
$$;

create function ftr_bukti_bayar_kurs() returns trigger
    language plpgsql
    set search_path from current
as $$
begin
    if tg_op = 'INSERT' or new.mu is distinct from old.mu then
        new.kurs := fkurs_mu(new.mu);
    end if;
    return new;
end;
$$;
create trigger trg_bukti_bayar_kurs before insert or update on bukti_bayar
    for each row execute function ftr_bukti_bayar_kurs();

-- One pair of ledger lines per voucher line: the cash side and the line's account, each naming
-- the other as its contra, in rupiah at the voucher's rate. Settlement vouchers write none.
create or replace function ledger_post_bukti_bayar(pkey numeric) returns void
    language plpgsql
    set search_path from current
as $$
declare
    h      bukti_bayar;
    vkas   varchar;
    vnama  varchar;
    vmasuk boolean;
    vkurs  numeric;
begin
    select * into h from bukti_bayar where no_reg_os = pkey;
    if not found or h.cara_bayar = 'VOUCHER RTR' then
        return;
    end if;
    vkas := fperk_kas_bukti(h.kd_perk, h.kd_depo);
    select nama_perkiraan into vnama from daftar_perkiraan where kd_perk = vkas;
    vmasuk := fbukti_bayar_masuk(h.jns_bayar);
    vkurs := coalesce(nullif(h.kurs, 0), fkurs_mu(h.mu));
    -- The cash account is debited by a receipt and credited by a payment; a negative line amount
    -- turns the sides round.
    insert into jurnal (no_reg_os, sumber, kd_form, no_bukti, tgl, kd_depo, kd_div, kd_perk, nama_perkiraan,
                        debet, kredit, keterangan, kd_perk2, nama_perkiraan2, nik, no_polisi, mode_input)
    select h.no_reg_os, 'bukti_bayar', h.kd_form, h.no_bukti, h.tgl, coalesce(d.kd_depo, h.kd_depo), d.kd_div,
           s.kd_perk, s.nama, case when s.debit then r.nilai else 0 end, case when s.debit then 0 else r.nilai end,
           left(concat_ws(' ', 'BUKTI', h.no_bukti, h.jns_bayar, coalesce(d.keterangan, h.keterangan)), 255),
           s.kd_perk2, s.nama2, d.nik, d.no_polisi, h.mode_input
    from bukti_bayar_d d
    -- A rupiah amount stays as typed.
    cross join lateral (select case when vkurs = 1 then abs(d.jumlah) else round(abs(d.jumlah) * vkurs, 2) end) r (nilai)
    cross join lateral (values (vkas, vnama, d.kd_perk, d.nama_perkiraan, vmasuk = (d.jumlah > 0)),
                               (d.kd_perk, d.nama_perkiraan, vkas, vnama, vmasuk <> (d.jumlah > 0))
    ) s (kd_perk, nama, kd_perk2, nama2, debit)
    where d.no_reg_os = pkey and coalesce(d.jumlah, 0) <> 0;
end;
$$;

-- Vouchers stored before get their currency's rate; nothing else of them changes. Those posted in
-- another currency are booked again at it. A month already closed shows the new figures once it is
-- closed again.
alter table bukti_bayar disable trigger user;
update bukti_bayar set kurs = fkurs_mu(mu) where kurs is null or kurs = 0;
alter table bukti_bayar enable trigger user;
do $$
declare
    k numeric;
begin
    for k in select no_reg_os from bukti_bayar
             where ispost = '1' and isbatal is distinct from '1' and cara_bayar is distinct from 'VOUCHER RTR'
               and kurs <> 1 loop
        delete from jurnal where sumber = 'bukti_bayar' and no_reg_os = k;
        perform ledger_post_bukti_bayar(k);
    end loop;
end;
$$;
select fhak_terapkan();
