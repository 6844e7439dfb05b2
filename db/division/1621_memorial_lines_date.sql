-- A memorial journal's lines are ledger lines of its date: a line always takes the header's date,
-- and moving the header's date moves its lines with it.
-- Runs after trg_jurnal_memo_baris (triggers fire in name order), so the header's date wins.
create function ftr_jurnal_memo_baris_tgl() returns trigger
    language plpgsql
    set search_path from current
as $$
begin
    new.tgl := coalesce((select tgl from jurnal_memo where no_reg_os = new.no_reg_os), new.tgl);
    return new;
end;
$$;
create trigger trg_jurnal_memo_baris_tgl before insert or update on jurnal
    for each row when (new.sumber = 'MEMORIAL') execute function ftr_jurnal_memo_baris_tgl();

create function ftr_jurnal_memo_tgl() returns trigger
    language plpgsql
    set search_path from current
as $$
begin
    update jurnal set tgl = new.tgl
    where sumber = 'MEMORIAL' and no_reg_os = new.no_reg_os and tgl is distinct from new.tgl;
    return null;
end;
$$;
create trigger trg_jurnal_memo_tgl after update of tgl on jurnal_memo
    for each row when (old.tgl is distinct from new.tgl and new.tgl is not null)
    execute function ftr_jurnal_memo_tgl();

-- Open journals' lines typed before this rule take their journal's date now; a posted journal
-- moves when it is unposted and stored again.
update jurnal j set tgl = m.tgl
from jurnal_memo m
where j.sumber = 'MEMORIAL' and j.no_reg_os = m.no_reg_os and m.ispost is distinct from '1' and m.tgl is not null
  and j.tgl is distinct from m.tgl;
select fhak_terapkan();
