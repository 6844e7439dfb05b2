-- A VAT invoice is written at the rate the sales documents are taxed at (the posting settings'
-- "PPN"), not at a fixed ten per cent: at any other rate its VAT differs from the sales' output VAT
-- in the journal. Invoices are only written by the generating procedures; a correction of the
-- rate afterwards stays the user's.
create function ftr_pjk_tarif() returns trigger
    language plpgsql
    set search_path from current
as $$
begin
    new.ppn_psn := fppn_rate() * 100;
    return new;
end;
$$;

create trigger trg_pjk_faktur_std_tarif before insert on pjk_faktur_std
    for each row execute function ftr_pjk_tarif();
create trigger trg_pjk_faktur_gabungan_tarif before insert on pjk_faktur_gabungan
    for each row execute function ftr_pjk_tarif();

select fhak_terapkan();
