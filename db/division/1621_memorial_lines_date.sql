-- A memorial journal's lines are ledger lines of its date: a line always takes the header's date,
-- and moving the header's date moves its lines with it.
create or replace function ftr_jurnal_memo_baris() returns trigger
    language plpgsql
    set search_path from current
as $$
declare
    vkunci  numeric := case when tg_op = 'DELETE' then old.no_reg_os else new.no_reg_os end;
    h       jurnal_memo;
    p       record;
begin
    select * into h from jurnal_memo where no_reg_os = vkunci for share;
    if not found then
        if tg_op = 'DELETE' then
            return old;
        end if;
        raise exception 'Jurnal memorial % tidak ditemukan !', coalesce(vkunci::text, '');
    end if;
    if h.ispost = '1' and not dokumen_dalam_unpost(tg_table_schema) then
        raise exception using errcode = 'object_not_in_prerequisite_state',
            message = case tg_op when 'INSERT' then 'Maaf, data sudah di-POSTING, tidak bisa ADD data lagi !'
                                 when 'UPDATE' then 'Maaf, data sudah di-POSTING, tidak bisa di-EDIT !'
                                 else 'Maaf, data sudah di-POSTING, tidak bisa di-HAPUS !' end;
    end if;
    if tg_op = 'DELETE' then
        return old;
    end if;
    if coalesce(new.kd_perk, '') = '' then
        raise exception 'Perkiraan harus diisi !';
    end if;
    select kd_perk, nama_perkiraan, isdetail into p from vperk_all where kd_perk = new.kd_perk;
    if not found then
        raise exception 'Perkiraan % tidak ada di daftar perkiraan !', new.kd_perk;
    elsif p.isdetail is distinct from '1' then
        raise exception 'Harus pilih DETAIL !';
    end if;
    new.sumber := 'MEMORIAL';
    new.nama_perkiraan := coalesce(new.nama_perkiraan, p.nama_perkiraan);
    new.tgl := coalesce(h.tgl, new.tgl, localtimestamp(0));
    new.debet := coalesce(new.debet, 0);
    new.kredit := coalesce(new.kredit, 0);
    new.kd_form := coalesce(new.kd_form, h.kd_form);
    new.mode_input := 'MEMORIAL';
    return new;
end;
$$;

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
