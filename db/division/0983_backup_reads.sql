-- After every run of the scripts and after a restore, besides the rules before: the backup role
-- reads every table and sequence of the division (those later scripts add too), and the
-- administrators, no users of the division, reach its schema and read the tables their forms list
-- that are not administration tables.
create or replace function fhak_akhir() returns void
    language plpgsql
    set search_path from current
as $$
declare
    vgrup text := current_schema() || '_user';
    f     text;
begin
    perform fpjk_dokumen();
    perform public.fkunci_search_path(current_schema()::name);
    foreach f in array array['proc_unpost_os_jalan(text, text, numeric, text)',
                             'proc_unpost_os2_jalan(numeric, text, text)', 'fhak_akhir()', 'fpjk_dokumen()'] loop
        execute format('revoke all on routine %s from public, %I', f, vgrup);
    end loop;
    execute format('grant usage on schema %I to kalvora_cadangan', current_schema());
    execute format('grant select on all tables in schema %I to kalvora_cadangan', current_schema());
    execute format('grant select on all sequences in schema %I to kalvora_cadangan', current_schema());
    execute format('grant usage on schema %I to kalvora_administrator', current_schema());
    grant select on daftar_transaksi to kalvora_administrator;
end;
$$;

select fhak_akhir();
