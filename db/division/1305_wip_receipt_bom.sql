-- The receipts of cut work into sewing and of sewn work into finishing take their BOM from the lines
-- they receive: the sending loading and transfer keep it on their lines only (their header's is 0),
-- so copying the sender's header left "No. BOM" at 0 and the voucher without its BOM line.

-- The receipt's header takes the BOM its lines carry when they carry one and the header has none;
-- lines of several BOMs leave the header at 0, each line keeping its own.
create procedure wip_bom_dari_baris(pkd_form text, pno_reg_os numeric)
    language plpgsql
    set search_path from current
as $$
declare
    vmap ambil_form%rowtype;
begin
    select * into vmap from ambil_form where kd_form = pkd_form;
    if not found then
        raise exception 'Impor "%" tidak dikenal !', coalesce(pkd_form, '');
    end if;
    execute format('update %I t set no_bom = b.no_bom'
                   ' from (select min(x.bom) as no_bom, count(distinct x.bom) as n'
                   '       from %I d cross join lateral (select case when btrim(cast(d.no_bom as text)) ~ ''^[0-9]{1,18}$'''
                   '                                    then cast(btrim(cast(d.no_bom as text)) as numeric) end as bom) x'
                   '       where d.no_reg_os = $1 and x.bom <> 0) b'
                   ' where t.no_reg_os = $1 and b.n = 1 and coalesce(t.no_bom, 0) = 0',
                   vmap.tabel_tujuan, vmap.tabel_tujuan_d)
        using pno_reg_os;
end;
$$;

-- The two imports copy as before and then give the header its BOM.
do $$
declare
    vimpor text;
begin
    foreach vimpor in array array['proc_ambil_wip_sewing', 'proc_ambil_wip_finishing'] loop
        execute format('create or replace procedure %1$I(pno_reg_os numeric, pno_bukti varchar)'
                       ' language plpgsql set search_path from current'
                       ' as $p$ begin call proc_ambil_bukti(%1$L, pno_reg_os, pno_bukti);'
                       ' call wip_bom_dari_baris(%1$L, pno_reg_os); end $p$', vimpor);
    end loop;
end;
$$;

select fhak_terapkan();
