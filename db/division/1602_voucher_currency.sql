-- Every voucher amount carries its currency. The receivable and payable cards read one currency at a
-- time, so a payment stored without one was counted by the ledger and the aging but never reached
-- the card. The company keeps its own currency, an account may keep one of its own; a new voucher
-- takes its account's, else the company's.
alter table perusahaan add column if not exists mu varchar(3);
alter table daftar_perkiraan add column if not exists mu varchar(3);

create function fmu_perusahaan() returns varchar
    language sql stable
    set search_path from current
as $$
    select coalesce((select nullif(btrim(mu), '') from perusahaan limit 1), 'IDR')::varchar(3)
$$;

-- Vouchers stored before keep their amounts and get the company's currency; nothing else of them
-- changes (no stamps, no second posting of their journal).
alter table bukti_bayar disable trigger user;
update bukti_bayar set mu = fmu_perusahaan() where nullif(btrim(mu), '') is null;
alter table bukti_bayar enable trigger user;

alter table bukti_bayar alter column mu set default fmu_perusahaan();
alter table bukti_bayar alter column mu set not null;
alter table bukti_bayar add constraint bukti_bayar_mu_isi check (btrim(mu) <> '');

select fhak_terapkan();
