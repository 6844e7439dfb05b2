-- Cash and bank: voucher rules and posting, memorial journal lines, cheque and giro clearing, and
-- the lists and ledger views the finance forms read.

-- A voucher line's amount lands on the side opposite the cash account: a receipt credits its
-- lines, a payment debits them.
create or replace function fbukti_bayar_masuk(pjns_bayar text) returns boolean
    language sql immutable
as $$ select coalesce(pjns_bayar, '') in ('BAYAR AR', 'LL MASUK', 'BKM') $$;

create function ftr_bukti_bayar_d_sisi() returns trigger
    language plpgsql
as $$
declare
    vjenis text;
begin
    select jns_bayar into vjenis from bukti_bayar where no_reg_os = new.no_reg_os;
    new.debet := case when fbukti_bayar_masuk(vjenis) then 0 else coalesce(new.jumlah, 0) end;
    new.kredit := case when fbukti_bayar_masuk(vjenis) then coalesce(new.jumlah, 0) else 0 end;
    return new;
end;
$$;
create trigger trg_bukti_bayar_d_sisi before insert or update on bukti_bayar_d
    for each row execute function ftr_bukti_bayar_d_sisi();

-- Posting a voucher: lines needed (settlement vouchers book in pembayaran_d and have none); a
-- petty cash voucher's amount is its lines' total, any other voucher must match its lines.
create function ftr_bukti_bayar_posting() returns trigger
    language plpgsql
as $$
declare
    vjumlah numeric;
    vbaris  bigint;
begin
    if new.ispost = '1' and old.ispost is distinct from '1' and new.cara_bayar is distinct from 'VOUCHER RTR' then
        if new.isbatal = '1' then
            raise exception 'Bukti sudah di-BATAL-kan, tidak bisa di-POSTING !';
        end if;
        select count(*), coalesce(sum(jumlah), 0) into vbaris, vjumlah from bukti_bayar_d where no_reg_os = new.no_reg_os;
        if vbaris = 0 then
            raise exception 'Data DETAIL ITEM BARANG kosong, tidak perlu di-POSTING !';
        end if;
        if new.jns_kas = 'KAS KECIL' then
            new.nilai := vjumlah;
        elsif vjumlah <> coalesce(new.nilai, 0) then
            raise exception 'Maaf, total DETAIL (%) tidak sama dengan Uang Sejumlah (%) !',
                to_char(vjumlah, 'FM999G999G999G990D00'), to_char(coalesce(new.nilai, 0), 'FM999G999G999G990D00');
        end if;
    end if;
    return new;
end;
$$;
create trigger trg_bukti_bayar_posting before update on bukti_bayar
    for each row execute function ftr_bukti_bayar_posting();

call attach_document_triggers('bukti_bayar', 'bukti_bayar_d', 'no_reg_os', 'seq_bukti_bayar', '3200', false,
    '{ispost2,no_bukti2,adjustment,bi_materai,no_dt,catatan,sub_total,tgl_approve2,opr_approve2}');

create trigger trg_bukti_bayar_ledger after update on bukti_bayar
    for each row
    when (old.ispost is distinct from new.ispost or old.isbatal is distinct from new.isbatal)
    execute function ftr_ledger_effect();

-- The cash or bank account a voucher books: cheques and giros received ("112") wait in the
-- depot's in-transit account.
create function fperk_kas_bukti(pkd_perk text, pkd_depo text) returns varchar
    language plpgsql stable
as $$
declare
    vperk varchar := pkd_perk;
begin
    if pkd_perk = '112' then
        select coalesce(max(kd_perk), '1121') || coalesce(pkd_depo, '') into vperk
        from config_posting where kode = 'CEK_TRANSIT';
    end if;
    if not exists (select 1 from daftar_perkiraan where kd_perk = vperk) then
        raise exception 'Perkiraan % tidak ada di daftar perkiraan !', coalesce(vperk, '');
    end if;
    return vperk;
end;
$$;

-- One pair of ledger lines per voucher line: the cash side and the line's account, each naming
-- the other as its contra. Settlement vouchers write none.
create function ledger_post_bukti_bayar(pkey numeric) returns void
    language plpgsql
as $$
declare
    h      bukti_bayar;
    vkas   varchar;
    vnama  varchar;
    vmasuk boolean;
begin
    select * into h from bukti_bayar where no_reg_os = pkey;
    if not found or h.cara_bayar = 'VOUCHER RTR' then
        return;
    end if;
    vkas := fperk_kas_bukti(h.kd_perk, h.kd_depo);
    select nama_perkiraan into vnama from daftar_perkiraan where kd_perk = vkas;
    vmasuk := fbukti_bayar_masuk(h.jns_bayar);
    -- The cash account is debited by a receipt and credited by a payment; a negative line amount
    -- turns the sides round.
    insert into jurnal (no_reg_os, sumber, kd_form, no_bukti, tgl, kd_depo, kd_div, kd_perk, nama_perkiraan,
                        debet, kredit, keterangan, kd_perk2, nama_perkiraan2, nik, no_polisi, mode_input)
    select h.no_reg_os, 'bukti_bayar', h.kd_form, h.no_bukti, h.tgl, coalesce(d.kd_depo, h.kd_depo), d.kd_div,
           s.kd_perk, s.nama, case when s.debit then abs(d.jumlah) else 0 end,
           case when s.debit then 0 else abs(d.jumlah) end,
           left(concat_ws(' ', 'BUKTI', h.no_bukti, h.jns_bayar, coalesce(d.keterangan, h.keterangan)), 255),
           s.kd_perk2, s.nama2, d.nik, d.no_polisi, h.mode_input
    from bukti_bayar_d d
    cross join lateral (values (vkas, vnama, d.kd_perk, d.nama_perkiraan, vmasuk = (d.jumlah > 0)),
                               (d.kd_perk, d.nama_perkiraan, vkas, vnama, vmasuk <> (d.jumlah > 0))
    ) s (kd_perk, nama, kd_perk2, nama2, debit)
    where d.no_reg_os = pkey and coalesce(d.jumlah, 0) <> 0;
end;
$$;

-- Memorial journals: key, posted lock and delete guard of the header; its lines in jurnal follow
-- the header's state, and go with it when it is deleted.
call attach_document_triggers('jurnal_memo', null, 'no_reg_os', 'seq_jurnal_memo', '3500', false);

create function ftr_jurnal_memo_baris() returns trigger
    language plpgsql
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
    new.tgl := coalesce(new.tgl, h.tgl, localtimestamp(0));
    new.debet := coalesce(new.debet, 0);
    new.kredit := coalesce(new.kredit, 0);
    new.kd_form := coalesce(new.kd_form, h.kd_form);
    new.mode_input := 'MEMORIAL';
    return new;
end;
$$;
create trigger trg_jurnal_memo_baris before insert or update on jurnal
    for each row when (new.sumber = 'MEMORIAL') execute function ftr_jurnal_memo_baris();
create trigger trg_jurnal_memo_baris_hapus before delete on jurnal
    for each row when (old.sumber = 'MEMORIAL') execute function ftr_jurnal_memo_baris();

-- A journal is posted only while its lines balance.
create function ftr_jurnal_memo_posting() returns trigger
    language plpgsql
as $$
begin
    if new.ispost = '1' and old.ispost is distinct from '1'
       and exists (select 1 from jurnal where sumber = 'MEMORIAL' and no_reg_os = new.no_reg_os
                   having sum(debet) <> sum(kredit)) then
        raise exception 'DEBET dan KREDIT harus BALANCE !';
    end if;
    return new;
end;
$$;
create trigger trg_jurnal_memo_posting before update on jurnal_memo
    for each row execute function ftr_jurnal_memo_posting();

create function ftr_jurnal_memo_hapus() returns trigger
    language plpgsql
as $$
begin
    delete from jurnal where sumber = 'MEMORIAL' and no_reg_os = old.no_reg_os;
    return old;
end;
$$;
create trigger trg_jurnal_memo_hapus after delete on jurnal_memo
    for each row execute function ftr_jurnal_memo_hapus();

-- Users write memorial lines only; every other ledger line stays the posting role's. The division's
-- owner and superusers (migrations, restores) are not the division's users.
create function ftr_jurnal_penulis() returns trigger
    language plpgsql
as $$
begin
    if current_user::text <> tg_table_schema || '_posting' and current_user::text <> tg_table_schema
       and not (select rolsuper from pg_roles where rolname = current_user)
       and pg_has_role(current_user, tg_table_schema || '_user', 'MEMBER') then
        raise exception using errcode = 'insufficient_privilege',
            message = 'Maaf, jurnal hanya ditulis lewat posting bukti !';
    end if;
    return case when tg_op = 'DELETE' then old else new end;
end;
$$;
create trigger trg_jurnal_penulis_tambah before insert on jurnal
    for each row when (new.sumber <> 'MEMORIAL') execute function ftr_jurnal_penulis();
create trigger trg_jurnal_penulis_ubah before update on jurnal
    for each row when (old.sumber <> 'MEMORIAL' or new.sumber <> 'MEMORIAL') execute function ftr_jurnal_penulis();
create trigger trg_jurnal_penulis_hapus before delete on jurnal
    for each row when (old.sumber <> 'MEMORIAL') execute function ftr_jurnal_penulis();

-- Cheque and giro clearing.
create table cek_bg_cair (
    no_reg_os  numeric      not null primary key,
    kd_form    varchar(10),
    tgl        timestamp(0),
    no_reff    varchar(20),
    keterangan varchar(255),
    catatan    varchar(255),
    kd_depo    varchar(2),
    ispost     varchar(1)   not null default '0',
    isbatal    varchar(1)   not null default '0',
    mode_input varchar(6),
    tgl_insert timestamp(0),
    opr_insert varchar(50),
    tgl_update timestamp(0),
    opr_update varchar(50)
);
create table cek_bg_cair_d (
    no_reg_d        numeric      not null primary key,
    no_reg_os       numeric      not null references cek_bg_cair on delete cascade,
    no_cek_bg_tt    varchar(20),
    jns_cair        varchar(6),
    tgl_cair        timestamp(0),
    kd_perk         varchar(20)  collate "C",
    nama_perkiraan  varchar(100),
    kd_perk2        varchar(20)  collate "C",
    nama_perkiraan2 varchar(100),
    nilai           numeric,
    biaya           numeric,
    sisa            numeric,
    kd_depo         varchar(2),
    jns_bayar       varchar(12),
    ispost          varchar(1)   not null default '0'
);
create index cek_bg_cair_d_no_reg_os on cek_bg_cair_d (no_reg_os);
create index cek_bg_cair_d_no_cek on cek_bg_cair_d (no_cek_bg_tt);
create trigger trg_cek_bg_cair_audit before insert or update on cek_bg_cair
    for each row execute function public.ftr_audit();
call attach_document_triggers('cek_bg_cair', 'cek_bg_cair_d', 'no_reg_os', 'seq_jurnal_cbc', '3600', false,
    '{keterangan,catatan}');
create trigger trg_cek_bg_cair_ledger after update on cek_bg_cair
    for each row
    when (old.ispost is distinct from new.ispost or old.isbatal is distinct from new.isbatal)
    execute function ftr_ledger_effect();

-- A cleared line: Dr bank the net amount, Dr charges, Cr the in-transit account the amount. A
-- rejected ("TOLAK") line books nothing.
create function ledger_post_cek_bg_cair(pkey numeric) returns void
    language plpgsql
as $$
declare
    h      cek_bg_cair;
    vbiaya varchar;
begin
    select * into h from cek_bg_cair where no_reg_os = pkey;
    if not found then
        return;
    end if;
    if exists (select 1 from cek_bg_cair_d where no_reg_os = pkey and jns_cair = 'CAIR' and coalesce(biaya, 0) <> 0) then
        vbiaya := fkd_perk_posting('BIAYA_BANK');
    end if;
    insert into jurnal (no_reg_os, sumber, kd_form, tgl, kd_depo, kd_perk, nama_perkiraan, debet, kredit,
                        keterangan, kd_perk2, nama_perkiraan2, mode_input)
    select h.no_reg_os, 'cek_bg_cair', h.kd_form, coalesce(d.tgl_cair, h.tgl), coalesce(d.kd_depo, h.kd_depo),
           s.kd_perk, p.nama_perkiraan, greatest(s.nilai, 0), greatest(-s.nilai, 0),
           left(concat_ws(' ', 'CAIR', d.no_cek_bg_tt, h.keterangan), 255), s.kd_perk2, p2.nama_perkiraan,
           h.mode_input
    from cek_bg_cair_d d
    cross join lateral (values (d.kd_perk, d.kd_perk2, coalesce(d.sisa, 0)),
                               (vbiaya, d.kd_perk2, coalesce(d.biaya, 0)),
                               (d.kd_perk2, d.kd_perk, -coalesce(d.nilai, 0))) s (kd_perk, kd_perk2, nilai)
    join daftar_perkiraan p on p.kd_perk = s.kd_perk
    left join daftar_perkiraan p2 on p2.kd_perk = s.kd_perk2
    where d.no_reg_os = pkey and d.jns_cair = 'CAIR' and s.nilai <> 0;
end;
$$;

-- Ledger lines that count: every posting's lines, and the lines of posted memorial journals.
create view vjurnal as
    select j.*
    from jurnal j
    where j.sumber <> 'MEMORIAL'
       or exists (select 1 from jurnal_memo m where m.no_reg_os = j.no_reg_os and m.ispost = '1');

-- Ledger lines of the cash, bank, petty cash and in-transit accounts, with their voucher's kind.
create view vjurnal_kas as
    select j.kd_perk::varchar(20) as kd_perk, j.tgl, j.no_reg_os, j.nama_perkiraan, j.keterangan, j.debet, j.kredit,
           j.kd_perk2::varchar(20) as kd_perk2, j.nama_perkiraan2, b.jns_bayar, b.cara_bayar
    from vjurnal j
    left join bukti_bayar b on b.no_reg_os = j.no_reg_os
    where exists (select 1 from vperk_bukti_bayar k where k.kd_perk = j.kd_perk)
       or exists (select 1 from vperk_kas_kecil k where k.kd_perk = j.kd_perk)
       or exists (select 1 from config_posting c where c.kode = 'CEK_TRANSIT' and starts_with(j.kd_perk, c.kd_perk));

-- The vouchers of a form: those carrying the code of its entry page's registry row.
create function fkd_form_bukti(pnama_form text) returns varchar
    language sql stable
as $$ select kd_form from daftar_transaksi where nama_form = pnama_form $$;

-- Bank vouchers, the amount on its side.
create view vbukti_bayar as
    select b.no_reg_os, b.tgl, b.ispost, b.isbatal, b.tgl_insert, b.opr_insert, b.tgl_update, b.opr_update, b.kd_form,
           b.jns_bayar, b.terima_dari, b.no_cek_bg_tt, b.tgl_jth_tempo, b.keterangan, b.catatan, b.mode_input,
           b.sub_total, b.kd_perk, b.nama_perkiraan, b.cara_bayar,
           case when fbukti_bayar_masuk(b.jns_bayar) then b.nilai else 0 end as debet,
           case when fbukti_bayar_masuk(b.jns_bayar) then 0 else b.nilai end as kredit,
           b.no_dt, b.no_bukti
    from bukti_bayar b
    where b.kd_form = fkd_form_bukti('BuktiBayarFrm/ BUKTI BAYAR');

create view vbukti_kas_kecil as
    select b.tgl,
           case when fbukti_bayar_masuk(b.jns_bayar) then b.nilai else 0 end as debet,
           case when fbukti_bayar_masuk(b.jns_bayar) then 0 else b.nilai end as kredit,
           b.no_reg_os, b.ispost, b.isbatal, b.tgl_insert, b.opr_insert, b.tgl_update, b.opr_update, b.kd_form,
           b.jns_bayar, b.keterangan, b.kd_perk, b.nama_perkiraan, b.no_cek_bg_tt::varchar(20) as no_reff, b.no_bukti
    from bukti_bayar b
    where b.kd_form = fkd_form_bukti('KasKecilFrm/ BUKTI KAS KECIL');

-- Movements of posted petty cash vouchers, for the opening balance.
create view vbukti_kas_kecil_saldo as
    select tgl, debet, kredit from vbukti_kas_kecil where ispost = '1' and isbatal is distinct from '1';

-- Balance of every account over the ledger lines that count: a balanced ledger totals zero.
create view vkontrol_jurnal as
    select j.kd_perk, max(j.nama_perkiraan)::varchar(100) as nama_perkiraan, sum(j.debet - j.kredit) as nilai
    from vjurnal j
    group by j.kd_perk
    order by j.kd_perk;

create view vjurnal_memo as
    select m.no_reg_os, m.tgl, m.no_reff, m.ispost, j.keterangan, j.kd_perk, j.nama_perkiraan, j.debet, j.kredit,
           j.kd_depo, j.nik, j.no_polisi, j.mode_input, j.no_reg_os_reff
    from jurnal_memo m
    join jurnal j on j.sumber = 'MEMORIAL' and j.no_reg_os = m.no_reg_os;

-- Cheques, giros and transfers received on posted receipt vouchers, with their clearing line.
create view vdaftar_cek_bg as
    select b.no_cek_bg_tt, b.tgl_jth_tempo,
           left(concat_ws(' - ', b.terima_dari, b.keterangan), 308)::varchar(308) as keterangan,
           b.no_reg_os as no_bukti, b.tgl as tgl_bukti, b.jns_bayar, b.nilai,
           c.no_reg_os, c.ispost, c.jns_cair, c.tgl_cair, c.kd_perk2, c.nama_perkiraan2
    from bukti_bayar b
    left join lateral (select d.no_reg_os, h.ispost, d.jns_cair, d.tgl_cair, d.kd_perk2, d.nama_perkiraan2
                       from cek_bg_cair_d d join cek_bg_cair h on h.no_reg_os = d.no_reg_os
                       where d.no_cek_bg_tt = b.no_cek_bg_tt
                       order by d.no_reg_d desc limit 1) c on true
    where b.cara_bayar in ('CEK/ BG', 'TT') and b.ispost = '1' and b.isbatal is distinct from '1'
      and fbukti_bayar_masuk(b.jns_bayar) and coalesce(b.no_cek_bg_tt, '') <> ''
    order by b.no_cek_bg_tt;

-- Those not yet named on a clearing line, cleared or rejected.
create view vdaftar_cek_bg_outstanding as
    select no_cek_bg_tt, tgl_jth_tempo, jns_bayar, nilai, keterangan, no_bukti, tgl_bukti
    from vdaftar_cek_bg
    where no_reg_os is null
    order by no_cek_bg_tt;

select fhak_tabel('bukti_bayar', 'header');
select fhak_tabel('bukti_bayar_d', 'lines');
select fhak_tabel('pembayaran_d', 'lines');
select fhak_tabel('jurnal_memo', 'header');
select fhak_tabel('cek_bg_cair', 'header');
select fhak_tabel('cek_bg_cair_d', 'lines');
-- Memorial lines are written by users; the triggers above keep every other line the posting role's.
select fhak_tabel('jurnal', 'lines');
select fhak_terapkan();
