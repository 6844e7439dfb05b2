-- The raw-material receipt into cutting states what came in whole, in the line's smallest unit. The
-- store's issue splits a quantity into rolls, dozens and units (QTY_A, QTY_T, QTY_D), while the
-- floor counts QTY_D alone: 1,920 yards issued as 32 whole rolls arrived as nothing, on the receipt
-- and in the WIP movement report.
create or replace procedure proc_ambil_wip_cutting(pno_reg_os numeric, pno_bukti varchar)
    language plpgsql
    set search_path from current
as $$
begin
    call proc_ambil_bukti('proc_ambil_wip_cutting', pno_reg_os, pno_bukti);
    -- QTY_X is the issue's whole quantity in base units; a line already whole stays as it is.
    update wip_cutting_d
    set qty_d = qty_x / coalesce(nullif(rd, 0), 1), qty_a = 0, qty_t = 0
    where no_reg_os = pno_reg_os and qty_x is not null
      and (coalesce(qty_a, 0) <> 0 or coalesce(qty_t, 0) <> 0 or qty_d is distinct from qty_x / coalesce(nullif(rd, 0), 1));
end;
$$;

select fhak_terapkan();
