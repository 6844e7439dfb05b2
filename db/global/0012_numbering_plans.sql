-- The document number is drawn while its counter row is locked, so its path keeps to plans made
-- once per session: as a SQL function it was planned again in every transaction.
create or replace function kalvora_nomor.fno_bukti(pkode_form text, ptgl timestamp) returns varchar
    language plpgsql volatile security definer
    set search_path = pg_catalog, pg_temp
as $$
declare
    c record;
begin
    c := kalvora_nomor.fnext_counter(false, pkode_form, ptgl);
    return c.vkode || '/' || c.vyymm || '/' || lpad(c.vno::text, 5, '0');
end;
$$;
