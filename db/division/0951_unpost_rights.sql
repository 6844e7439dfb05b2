-- Unposting checks the caller's right on the server, from the same rights row the client reads,
-- and is the only way a posted document goes back to open: the procedures run with their owner's
-- rights, which the posted lock (ftr_dokumen_terkunci) recognises, and their shared bodies are
-- reached only through them.

-- The menu item whose rights row governs unposting a form's records.
alter table unpost_form add column nama_menu varchar(100) collate "C";
update unpost_form f set nama_menu = m.nama_menu
from (values ('DaftarItemFrm', 'ItemBarang1'), ('DaftarPrinsipalFrm', 'Prinsipal1'),
             ('OrderSalesFrm', 'OrderSales1'), ('KontrakFrm', 'PenjualanTunai1'),
             ('DiscTPRFrm', 'SetingDiscount1')) m (kd_form, nama_menu)
where f.kd_form = m.kd_form;

-- The rights row is found as the client finds it: the menu item's own row, else the first row
-- whose name begins with it; only "+" grants, and no row refuses. An unknown form is left to the
-- procedure's own message.
create procedure cek_hak_unpost(pkd_form text, pkolom text)
    language plpgsql
as $$
declare
    vmenu text;
    vhak  text;
begin
    select nama_menu into vmenu from unpost_form where kd_form = btrim(pkd_form);
    if not found then
        return;
    end if;
    select case pkolom when 'isunpost2' then d.isunpost2 else d.isunpost end into vhak
    from daftar_tipe_menu_detail d
    join daftar_user u on u.tipe_menu = d.tipe_menu
    where u.nama_user = upper(session_user) and starts_with(d.nama_menu, vmenu)
    order by d.nama_menu
    limit 1;
    if vhak is distinct from '+' then
        raise exception using errcode = 'insufficient_privilege',
            message = 'Maaf, anda tidak punya hak UNPOST bukti ini !';
    end if;
end;
$$;

alter procedure proc_unpost_os2(numeric, text, text) rename to proc_unpost_os2_jalan;

create or replace procedure proc_unpost_os(pno_reg numeric, pkd_form text, pcatatan text default null)
    language plpgsql
as $$
begin
    call cek_hak_unpost(pkd_form, 'isunpost');
    call proc_unpost_os_jalan(pkd_form, null, pno_reg, pcatatan);
end;
$$;

create or replace procedure proc_unpost_os(pno_reg text, pkd_form text, pcatatan text default null)
    language plpgsql
as $$
begin
    call cek_hak_unpost(pkd_form, 'isunpost');
    call proc_unpost_os_jalan(pkd_form, pno_reg, null, pcatatan);
end;
$$;

create procedure proc_unpost_os2(pno_reg numeric, pkd_form text, pcatatan text default null)
    language plpgsql
as $$
begin
    call cek_hak_unpost(pkd_form, 'isunpost2');
    call proc_unpost_os2_jalan(pno_reg, pkd_form, pcatatan);
end;
$$;

-- The entry points run as their owner with a fixed search path (the session's temporary schema
-- last); the bodies behind them are the owner's alone.
do $$
declare
    vproc text;
    vrole text;
begin
    foreach vproc in array array['proc_unpost_os(numeric, text, text)', 'proc_unpost_os(text, text, text)',
                                 'proc_unpost_os2(numeric, text, text)'] loop
        execute format('alter procedure %s security definer set search_path = %I, public, pg_temp',
                       vproc, current_schema());
    end loop;
    foreach vproc in array array['proc_unpost_os_jalan(text, text, numeric, text)',
                                 'proc_unpost_os2_jalan(numeric, text, text)'] loop
        execute format('revoke all on procedure %s from public', vproc);
        for vrole in select a.grantee::regrole::text
                     from pg_proc p, aclexplode(p.proacl) a
                     where p.oid = to_regprocedure(vproc) and a.grantee not in (0, p.proowner) loop
            execute format('revoke all on procedure %s from %s', vproc, vrole);
        end loop;
    end loop;
end;
$$;
