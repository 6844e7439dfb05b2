-- Helpers shared by every division schema.

-- Splits a quantity in base units over the three unit levels of an item: ra base units make one A,
-- rt one T, rd one D. 1234 with (100, 10, 1) gives A 12, T 3, D 4. A ratio of 0 (or empty) skips its
-- level, so with ra = rt = 0 everything lands in D. Negative quantities split like positive ones and
-- keep their sign. Plain SQL so that the planner inlines it into stock lists.
create function public.fx2a(qty numeric, ra numeric, rt numeric, rd numeric, lvl text) returns numeric
    language sql immutable parallel safe
as $$
    select sign(qty) * case upper(lvl)
        when 'A' then
            case when ra > 0 then floor(abs(qty) / ra) else 0 end
        when 'T' then
            case when rt > 0
                 then floor((case when ra > 0 then mod(abs(qty), ra) else abs(qty) end) / rt)
                 else 0 end
        when 'D' then
            -- trim_scale: dividing by 1 would otherwise show as 4.0000000000000000
            trim_scale((case when rt > 0
                             then mod(case when ra > 0 then mod(abs(qty), ra) else abs(qty) end, rt)
                             else case when ra > 0 then mod(abs(qty), ra) else abs(qty) end end)
                       / coalesce(nullif(rd, 0), 1))
    end
$$;

-- The one server call through which the client draws every key: the next value of the named sequence
-- of the caller's own schema (the division of the session).
create function public.next_key(pseq text) returns numeric
    language plpgsql volatile
as $$
declare
    vschema text := current_schema();
    vseq    regclass;
begin
    if pseq is null or pseq !~ '^[A-Za-z_][A-Za-z0-9_]*$' or length(pseq) > 63 then
        raise exception 'Nama sequence "%" tidak sah !', pseq;
    end if;
    if vschema is null then
        raise exception 'Divisi belum dipilih !';
    end if;
    vseq := to_regclass(format('%I.%I', vschema, lower(pseq)));
    if vseq is null then
        raise exception 'Sequence % tidak ada di divisi % !', lower(pseq), upper(vschema);
    end if;
    return nextval(vseq);
end;
$$;

-- Keys composed as two-digit year of the document date, kind code and counter, unpadded:
-- ('seq_do', '2400', 2016-…) -> 16240015 for the 15th value.
create function public.next_key(pseq text, pkind text, ptgl timestamp) returns numeric
    language plpgsql volatile
as $$
begin
    if pkind is null or pkind !~ '^[0-9]{1,8}$' then
        raise exception 'Kode jenis "%" tidak sah !', pkind;
    end if;
    return (to_char(coalesce(ptgl, localtimestamp), 'YY') || pkind || public.next_key(pseq)::text)::numeric;
end;
$$;

-- Audit columns tgl_insert/opr_insert on insert and tgl_update/opr_update on update, unless the
-- client wrote them itself (some forms stamp with the time the user saw).
create function public.ftr_audit() returns trigger
    language plpgsql
as $$
begin
    if tg_op = 'INSERT' then
        new.tgl_insert := coalesce(new.tgl_insert, localtimestamp(0));
        new.opr_insert := coalesce(new.opr_insert, upper(session_user));
    else
        if new.tgl_update is not distinct from old.tgl_update then
            new.tgl_update := localtimestamp(0);
        end if;
        if new.opr_update is not distinct from old.opr_update then
            new.opr_update := upper(session_user);
        end if;
    end if;
    return new;
end;
$$;
