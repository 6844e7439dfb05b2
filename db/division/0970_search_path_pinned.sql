-- Every function of the division runs with the division's search path, temporary objects last, so
-- no caller's temporary table stands in for a catalog or a table of the division (the migrator
-- pins what later scripts create the same way).

-- The division's own key and number functions: the shared ones cannot know the division from a
-- fixed search path, so each division names itself.
create function next_key(pseq text) returns numeric
    language plpgsql volatile
    set search_path from current
as $$
begin
    return public.fnext_key(current_schema(), pseq);
end;
$$;

create function next_key(pseq text, pkind text, ptgl timestamp) returns numeric
    language plpgsql volatile
    set search_path from current
as $$
begin
    return public.fnext_key(current_schema(), pseq, pkind, ptgl);
end;
$$;

create or replace function fno_bukti(pkode_form text, ptgl timestamp) returns varchar
    language plpgsql volatile
    set search_path from current
as $$
begin
    return kalvora_nomor.fno_bukti(current_schema(), pkode_form, ptgl);
end;
$$;

create or replace function fkd_item_wip(pkode_form text, ptgl timestamp) returns varchar
    language plpgsql volatile
    set search_path from current
as $$
begin
    return kalvora_nomor.fkd_item_wip(current_schema(), pkode_form, ptgl);
end;
$$;

-- True inside the unpost procedures (and the other routines of the posting role): only they run
-- as the division's posting role, which no login holds and no set role reaches.
create or replace function dokumen_dalam_unpost(pschema text) returns boolean
    language plpgsql stable
    set search_path from current
as $$
begin
    return current_user::text = pschema || '_posting';
end;
$$;

-- What holds after every script of the division, whatever a later script granted or created: the
-- migrator calls it after the scripts of each run. Routines pinned; the bodies behind the unpost
-- entry points run as the posting role, so a user never calls them himself.
create function fhak_akhir() returns void
    language plpgsql
    set search_path from current
as $$
declare
    vgrup text := current_schema() || '_user';
    f     text;
begin
    perform public.fkunci_search_path(current_schema()::name);
    foreach f in array array['proc_unpost_os_jalan(text, text, numeric, text)',
                             'proc_unpost_os2_jalan(numeric, text, text)', 'fhak_akhir()'] loop
        execute format('revoke all on routine %s from public, %I', f, vgrup);
    end loop;
end;
$$;

select fhak_terapkan();
select fhak_akhir();
