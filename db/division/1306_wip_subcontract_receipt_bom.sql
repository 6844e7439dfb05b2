-- The subcontract receipts (embroidery 207, washing 225) take their BOM from the lines they receive,
-- as the receipts of cut and sewn work do: the dispatches keep NO_BOM 0 on their header, so copying it
-- left "No. BOM" at 0. The washing dispatch's lines carry their item's BOM. The embroidery dispatch's
-- lines name a WIP item of the cutting floor and carry none: the item master keeps that item's BOM,
-- so a received line without one takes its item's.
create or replace procedure proc_ambil_wip_cutting_subkon(pno_reg_os numeric, pno_bukti varchar)
    language plpgsql
    set search_path from current
as $$
begin
    call proc_ambil_bukti('proc_ambil_wip_cutting_subkon', pno_reg_os, pno_bukti);
    update wip_cutting_d d
    set no_bom = i.no_bom
    from daftar_item_wip i
    where d.no_reg_os = pno_reg_os and nullif(btrim(d.no_bom), '') is null
      and i.kd_item = d.kd_item and i.jenis_wip = 'CUTTING' and i.ispost = '1';
    call wip_bom_dari_baris('proc_ambil_wip_cutting_subkon', pno_reg_os);
end;
$$;

create or replace procedure proc_ambil_wip_finis_subkon(pno_reg_os numeric, pno_bukti varchar)
    language plpgsql
    set search_path from current
as $$
begin
    call proc_ambil_bukti('proc_ambil_wip_finis_subkon', pno_reg_os, pno_bukti);
    call wip_bom_dari_baris('proc_ambil_wip_finis_subkon', pno_reg_os);
end;
$$;

select fhak_terapkan();
