-- Purchase lines carry their totals to the header only when an amount or the key changes, as the
-- sales lines do (0962); later purchase documents get the same triggers from attach_purchase_calc.
create or replace procedure attach_purchase_calc(pheader text, plines text, pkolom text default 'no_reg_os')
    language plpgsql
as $$
declare
    vnama text;
begin
    foreach vnama in array array[pheader, plines, pkolom] loop
        if vnama is null or vnama !~ '^[a-z_][a-z0-9_]*$' or length(vnama) > 50 then
            raise exception 'Nama "%" tidak sah !', vnama;
        end if;
    end loop;
    execute format('drop trigger if exists %I on %I', plines || '_hitung', plines);
    execute format('create trigger %I before insert or update on %I for each row'
                   ' execute function ftr_purchase_d_hitung(%L, %L)', plines || '_hitung', plines, pheader, pkolom);
    call attach_line_totals(pheader, plines, pkolom);
    execute format('drop trigger if exists %I on %I', pheader || '_hitung', pheader);
    execute format('create trigger %I before insert or update on %I for each row'
                   ' execute function ftr_purchase_header(%L, %L)', pheader || '_hitung', pheader, plines, pkolom);
end;
$$;

call attach_line_totals_all();
