-- Ledgers and statements: the receivable and payable cards, account balances, aging of open
-- invoices, the month-end closing with the profit and loss statement, and the balance sheet.
-- Report parameters are kept per database user; the views read the caller's row.

-- The cards' debits: posted, uncancelled documents at the value the open-amount views use. The
-- credits are vpembayaran_kartu's, which 1624 makes count what the aging and the journal count.
create view vorder_sales_jurnal as
    select o.no_reg_os, o.id_outlet::varchar(10) as id_prinsipal, o.mu,
           coalesce(o.nilai_faktur, 0) as d_piutang, 0::numeric as d_pph23
    from order_sales o
    where o.ispost = '1' and o.isbatal is distinct from '1';

create view vpembelian_jurnal as
    select p.no_reg_os, p.id_prinsipal, p.mu, coalesce(p.nilai_faktur, 0) as k_hutang
    from pembelian p
    where p.ispost = '1' and p.isbatal is distinct from '1';

-- A booked payment line: a "BAYAR AR" or "BAYAR AP" voucher booked against invoices (ISPOST2 "1").
create view vpembayaran_kartu as
    select b.no_reg_os, b.tgl, b.mu, b.jns_bayar, b.keterangan, d.id_outlet,
           coalesce(d.bayar_tunai, 0) + coalesce(d.bayar_cek, 0) + coalesce(d.bayar_tt, 0)
               + coalesce(d.bayar_pending, 0) as bayar
    from pembayaran_d d
    join bukti_bayar b on b.no_reg_os = d.no_reg_os
    where b.ispost2 = '1' and b.jns_bayar in ('BAYAR AR', 'BAYAR AP');

-- The accounting period of the balance views.
create table tgl_periode_acc_user (
    opr       varchar(63) not null primary key default current_user,
    tgl_awal  date        not null,
    tgl_akhir date        not null
);
create trigger trg_tgl_periode_acc_user before insert or update or delete on tgl_periode_acc_user
    for each row execute function ftr_baris_user('Maaf, periode akuntansi user lain tidak bisa diubah !');
select fhak_tabel('tgl_periode_acc_user', 'report');

-- The caller's period; a user who never set one reads today..today.
create view tgl_periode_acc as
    select coalesce(u.tgl_awal, current_date)  as tgl_awal,
           coalesce(u.tgl_akhir, current_date) as tgl_akhir
    from (select 1) one
    left join tgl_periode_acc_user u on u.opr = current_user;

-- "update tgl_periode_acc set tgl_awal=..., tgl_akhir=..." writes the caller's row.
create function ftr_tgl_periode_acc() returns trigger
    language plpgsql
as $$
begin
    if new.tgl_awal is null or new.tgl_akhir is null then
        raise exception 'Periode akuntansi harus diisi tanggal awal dan akhirnya !';
    end if;
    insert into tgl_periode_acc_user (opr, tgl_awal, tgl_akhir)
    values (current_user, new.tgl_awal, new.tgl_akhir)
    on conflict (opr) do update set tgl_awal = excluded.tgl_awal, tgl_akhir = excluded.tgl_akhir;
    return new;
end;
$$;
create trigger trg_tgl_periode_acc instead of update on tgl_periode_acc
    for each row execute function ftr_tgl_periode_acc();
select fhak_tabel('tgl_periode_acc', 'report');

-- The ledger-card figures of every account with lines, for the caller's period: the opening
-- balance before the first day, the movements up to the end of the last day.
create view vsaldo_periode_acc as
    select j.kd_perk,
           sum(case when j.tgl < p.awal then j.debet - j.kredit else 0 end) as awal,
           sum(case when j.tgl >= p.awal then j.debet else 0 end) as debet,
           sum(case when j.tgl >= p.awal then j.kredit else 0 end) as kredit
    from vjurnal j,
         (select tgl_awal::timestamp as awal, tgl_akhir::timestamp + interval '1 day' as akhir from tgl_periode_acc) p
    where j.tgl < p.akhir
    group by j.kd_perk;

-- Every account with the ledger-card figures of the caller's period: the opening balance before
-- the first day, the movements up to the end of the last day. A heading account sums every
-- account whose code begins with its own.
create view vsaldo_rekening_today_all as
    with s as (select * from vsaldo_periode_acc)
    select a.kd_perk::varchar(20) as kd_perk, a.nama_perkiraan::varchar(100) as nama_perkiraan,
           left(a.nama_perkiraan2, 100)::varchar(100) as nama_perkiraan2, a.isdetail::varchar(1) as isdetail,
           coalesce(sum(s.awal), 0) as awal, coalesce(sum(s.debet), 0) as debet, coalesce(sum(s.kredit), 0) as kredit,
           coalesce(sum(s.awal + s.debet - s.kredit), 0) as akhir
    from vperk_all a
    left join s on starts_with(s.kd_perk, a.kd_perk)
    group by a.kd_perk, a.nama_perkiraan, a.nama_perkiraan2, a.isdetail
    order by a.kd_perk;

-- The accounts with any figure.
create view vsaldo_rekening_today as
    select * from vsaldo_rekening_today_all
    where awal <> 0 or debet <> 0 or kredit <> 0 or akhir <> 0;

-- The aging reference date, per user; the bucket dates follow from it. A bucket holds the invoices
-- due after the next older bucket's date up to its own; DD those not due yet.
create table umur_hp_user (
    opr varchar(63) not null primary key default current_user,
    d0  date        not null
);
create trigger trg_umur_hp_user before insert or update or delete on umur_hp_user
    for each row execute function ftr_baris_user('Maaf, tanggal umur piutang/ hutang user lain tidak bisa diubah !');
select fhak_tabel('umur_hp_user', 'report');

create function fumur_hp(pd0 date) returns table (
    dd date, d0 date, d1 date, d2 date, d3 date, d4 date, d5 date, d6 date,
    m1 date, m2 date, m3 date, m4 date, m5 date, b1 date, b2 date, b3 date, bb date)
    language sql immutable
as $$
    select pd0 + 1, pd0, pd0 - 1, pd0 - 2, pd0 - 3, pd0 - 4, pd0 - 5, pd0 - 6,
           pd0 - 7, pd0 - 14, pd0 - 21, pd0 - 28, pd0 - 35,
           pd0 - 35, (pd0 - 35 - interval '1 month')::date, (pd0 - 35 - interval '2 months')::date,
           (pd0 - 35 - interval '3 months')::date
$$;

create view umur_hp as
    select h.*
    from (select 1) one
    left join umur_hp_user u on u.opr = current_user
    cross join lateral fumur_hp(coalesce(u.d0, current_date)) h;

-- Posting D0 stores the caller's reference date; the other dates are the server's.
create function ftr_umur_hp() returns trigger
    language plpgsql
as $$
begin
    if new.d0 is null then
        raise exception 'Tanggal umur piutang/ hutang harus diisi !';
    end if;
    insert into umur_hp_user (opr, d0) values (current_user, new.d0)
    on conflict (opr) do update set d0 = excluded.d0;
    select * into new from fumur_hp(new.d0);
    return new;
end;
$$;
create trigger trg_umur_hp instead of update on umur_hp
    for each row execute function ftr_umur_hp();
select fhak_tabel('umur_hp', 'report');

-- An open invoice's amount in the bucket of its due date (the invoice date when it has none).
create function fumur_bucket(pjth date, h umur_hp, pkolom text, psisa numeric) returns numeric
    language sql immutable
as $$
    select case when pkolom = case
        when pjth > h.d0 then 'dd' when pjth = h.d0 then 'd0' when pjth = h.d1 then 'd1'
        when pjth = h.d2 then 'd2' when pjth = h.d3 then 'd3' when pjth = h.d4 then 'd4'
        when pjth = h.d5 then 'd5' when pjth = h.d6 then 'd6' when pjth > h.m2 then 'm1'
        when pjth > h.m3 then 'm2' when pjth > h.m4 then 'm3' when pjth > h.b1 then 'm4'
        when pjth > h.b2 then 'b1' when pjth > h.b3 then 'b2' when pjth > h.bb then 'b3' else 'bb' end
    then psisa else 0 end
$$;

create view vumur_hp_sisa as
    select s.*,
           fumur_bucket(s.jth, h, 'dd', s.sisa_tagihan) as dd, fumur_bucket(s.jth, h, 'd0', s.sisa_tagihan) as d0,
           fumur_bucket(s.jth, h, 'd1', s.sisa_tagihan) as d1, fumur_bucket(s.jth, h, 'd2', s.sisa_tagihan) as d2,
           fumur_bucket(s.jth, h, 'd3', s.sisa_tagihan) as d3, fumur_bucket(s.jth, h, 'd4', s.sisa_tagihan) as d4,
           fumur_bucket(s.jth, h, 'd5', s.sisa_tagihan) as d5, fumur_bucket(s.jth, h, 'd6', s.sisa_tagihan) as d6,
           fumur_bucket(s.jth, h, 'm1', s.sisa_tagihan) as m1, fumur_bucket(s.jth, h, 'm2', s.sisa_tagihan) as m2,
           fumur_bucket(s.jth, h, 'm3', s.sisa_tagihan) as m3, fumur_bucket(s.jth, h, 'm4', s.sisa_tagihan) as m4,
           fumur_bucket(s.jth, h, 'b1', s.sisa_tagihan) as b1, fumur_bucket(s.jth, h, 'b2', s.sisa_tagihan) as b2,
           fumur_bucket(s.jth, h, 'b3', s.sisa_tagihan) as b3, fumur_bucket(s.jth, h, 'bb', s.sisa_tagihan) as bb,
           s.sisa_tagihan as total, greatest(h.d0 - s.jth, 0) as overdue
    from (select 'AR'::varchar(2) as sisi, p.no_faktur, p.tgl, p.tgl_jth_tempo,
                 coalesce(p.tgl_jth_tempo, p.tgl)::date as jth, p.id_outlet::varchar(6) as id_outlet,
                 p.nama_outlet::varchar(50) as nama_outlet, o.id_slsman::varchar(50) as id_slsman,
                 o.slsman::varchar(50) as slsman, p.nilai_tagihan, p.sisa_tagihan, p.mu
          from vpiutang_sisa p
          join order_sales o on o.no_reg_os = p.no_faktur
          union all
          select 'AP', p.no_faktur, p.tgl, p.tgl_jth_tempo, coalesce(p.tgl_jth_tempo, p.tgl)::date,
                 p.id_prinsipal::varchar(6), coalesce(p.nama_prinsipal, '-')::varchar(50),
                 coalesce(b.kd_depo, '-')::varchar(50), coalesce(b.nama_depo, '-')::varchar(50),
                 p.nilai_tagihan, p.sisa_tagihan, b.mu
          from vhutang_sisa p
          join pembelian b on b.no_reg_os = p.no_faktur) s
    cross join umur_hp h
    where s.sisa_tagihan <> 0;

create view vumur_piutang as
    select no_faktur, tgl, tgl_jth_tempo, id_outlet, nama_outlet, id_slsman, slsman, nilai_tagihan, sisa_tagihan,
           dd, d0, d1, d2, d3, d4, d5, d6, m1, m2, m3, m4, b1, b2, b3, bb, total, overdue, mu::varchar(3) as mu
    from vumur_hp_sisa where sisi = 'AR';

create view vumur_hutang as
    select no_faktur, tgl, tgl_jth_tempo, id_outlet, nama_outlet, id_slsman::varchar(8) as id_slsman, slsman,
           nilai_tagihan, sisa_tagihan, dd, d0, d1, d2, d3, d4, d5, d6, m1, m2, m3, m4, b1, b2, b3, bb, total,
           overdue, mu::varchar(3) as mu
    from vumur_hp_sisa where sisi = 'AP';

create view vumur_piutang_per_outlet as
    select id_outlet, max(nama_outlet)::varchar(50) as nama_outlet, sum(nilai_tagihan) as nilai_tagihan,
           sum(sisa_tagihan) as sisa_tagihan, sum(dd) as dd, sum(d0) as d0, sum(d1) as d1, sum(d2) as d2,
           sum(d3) as d3, sum(d4) as d4, sum(d5) as d5, sum(d6) as d6, sum(m1) as m1, sum(m2) as m2, sum(m3) as m3,
           sum(m4) as m4, sum(b1) as b1, sum(b2) as b2, sum(b3) as b3, sum(bb) as bb, sum(total) as total,
           max(overdue) as overdue
    from vumur_piutang group by id_outlet;

create view vumur_hutang_per_rekanan as
    select id_outlet, max(nama_outlet)::varchar(50) as nama_outlet, sum(nilai_tagihan) as nilai_tagihan,
           sum(sisa_tagihan) as sisa_tagihan, sum(dd) as dd, sum(d0) as d0, sum(d1) as d1, sum(d2) as d2,
           sum(d3) as d3, sum(d4) as d4, sum(d5) as d5, sum(d6) as d6, sum(m1) as m1, sum(m2) as m2, sum(m3) as m3,
           sum(m4) as m4, sum(b1) as b1, sum(b2) as b2, sum(b3) as b3, sum(bb) as bb, sum(total) as total,
           max(overdue) as overdue
    from vumur_hutang group by id_outlet;

-- Account balances per year as the closing leaves them: B00 the opening balance of the year,
-- B01..B12 the months' movements (debit - credit) up to the month closed, B13 their sum.
create table saldo_perkiraan (
    tahun   integer     not null,
    kd_perk varchar(20) collate "C" not null,
    b00 numeric not null default 0, b01 numeric not null default 0, b02 numeric not null default 0,
    b03 numeric not null default 0, b04 numeric not null default 0, b05 numeric not null default 0,
    b06 numeric not null default 0, b07 numeric not null default 0, b08 numeric not null default 0,
    b09 numeric not null default 0, b10 numeric not null default 0, b11 numeric not null default 0,
    b12 numeric not null default 0, b13 numeric not null default 0,
    primary key (tahun, kd_perk)
);
select fhak_tabel('saldo_perkiraan', 'ledger');

create table tgl_tutup (
    tgl_acc    date         not null primary key,
    tgl_proses timestamp(0) not null,
    opr_insert varchar(50)  not null
);
select fhak_tabel('tgl_tutup', 'ledger');

-- Recomputes the year's balances up to the month in one statement and stamps the month. Runs with
-- the posting role's rights, after the caller's right to close (the "Laba Rugi" entry's unpost flag)
-- is checked; concurrent closings of the division wait for each other.
create procedure proc_tutup_bb(pthn numeric, pbln numeric)
    language plpgsql
as $$
declare
    vawal date;
    vhak  text;
begin
    if pthn is null or pbln is null or pthn <> trunc(pthn) or pbln <> trunc(pbln) or pbln not between 1 and 12
       or pthn not between 1900 and 9999 then
        raise exception 'Maaf, tahun % bulan % tidak sah !', pthn, pbln;
    end if;
    select d.isunpost into vhak
    from daftar_tipe_menu_detail d
    join daftar_user u on u.tipe_menu = d.tipe_menu
    where u.nama_user = upper(session_user) and starts_with(d.nama_menu, 'LabaRugi1')
    order by d.nama_menu
    limit 1;
    if vhak is distinct from '+' then
        raise exception using errcode = 'insufficient_privilege',
            message = 'Maaf, anda tidak berhak Proses Tutup/ Hitung !';
    end if;
    lock table saldo_perkiraan in exclusive mode;
    vawal := make_date(pthn::int, 1, 1);
    delete from saldo_perkiraan where tahun = pthn;
    insert into saldo_perkiraan (tahun, kd_perk, b00, b01, b02, b03, b04, b05, b06, b07, b08, b09, b10, b11, b12, b13)
    with m as (
        select j.kd_perk,
               case when j.tgl < vawal then 0 else extract(month from j.tgl)::int end as bln,
               sum(j.debet - j.kredit) as nilai
        from vjurnal j
        where j.tgl < (vawal + make_interval(months => pbln::int))
        group by 1, 2),
    s as (
        select a.kd_perk,
               coalesce(sum(m.nilai) filter (where m.bln = 0), 0) as b00,
               coalesce(sum(m.nilai) filter (where m.bln = 1), 0) as b01,
               coalesce(sum(m.nilai) filter (where m.bln = 2), 0) as b02,
               coalesce(sum(m.nilai) filter (where m.bln = 3), 0) as b03,
               coalesce(sum(m.nilai) filter (where m.bln = 4), 0) as b04,
               coalesce(sum(m.nilai) filter (where m.bln = 5), 0) as b05,
               coalesce(sum(m.nilai) filter (where m.bln = 6), 0) as b06,
               coalesce(sum(m.nilai) filter (where m.bln = 7), 0) as b07,
               coalesce(sum(m.nilai) filter (where m.bln = 8), 0) as b08,
               coalesce(sum(m.nilai) filter (where m.bln = 9), 0) as b09,
               coalesce(sum(m.nilai) filter (where m.bln = 10), 0) as b10,
               coalesce(sum(m.nilai) filter (where m.bln = 11), 0) as b11,
               coalesce(sum(m.nilai) filter (where m.bln = 12), 0) as b12
        from daftar_perkiraan a
        left join m on starts_with(m.kd_perk, a.kd_perk)
        group by a.kd_perk)
    select pthn, kd_perk, b00, b01, b02, b03, b04, b05, b06, b07, b08, b09, b10, b11, b12,
           b01 + b02 + b03 + b04 + b05 + b06 + b07 + b08 + b09 + b10 + b11 + b12
    from s;
    insert into tgl_tutup (tgl_acc, tgl_proses, opr_insert)
    values ((vawal + make_interval(months => pbln::int) - interval '1 day')::date, localtimestamp(0), upper(session_user))
    on conflict (tgl_acc) do update set tgl_proses = excluded.tgl_proses, opr_insert = excluded.opr_insert;
end;
$$;

-- The closing writes the balances, which only the posting role may write: it runs with that
-- role's rights after its own check of the caller's right.
do $$
begin
    execute format('alter procedure proc_tutup_bb(numeric, numeric) owner to %I', current_schema() || '_posting');
    execute format('alter procedure proc_tutup_bb(numeric, numeric) security definer set search_path = %I, public, pg_temp',
                   current_schema());
end;
$$;

-- The profit and loss statement's lines: each sums the detail accounts whose code begins with one
-- of its prefixes; a line without prefixes is text. Percentages are of the base line.
create table gl_lr_layout (
    no_urut    varchar(6)   not null primary key,
    kd_perk    varchar(20)  collate "C",
    keterangan varchar(255) not null,
    prefiks    text[]       not null default '{}',
    isdasar    varchar(1)   not null default '0'
);
select fhak_tabel('gl_lr_layout', 'master');
insert into gl_lr_layout (no_urut, kd_perk, keterangan, prefiks, isdasar) values
    ('010', '4', 'PENDAPATAN', '{4}', '1'),
    ('020', '5', 'HARGA POKOK PENJUALAN', '{5}', '0'),
    ('030', null, '** LABA KOTOR', '{4,5}', '0'),
    ('040', '6', 'BIAYA OPERASIONAL', '{6}', '0'),
    ('050', '7', 'PENDAPATAN/ BIAYA LAIN-LAIN', '{7,8,9}', '0'),
    ('060', null, '** LABA (RUGI) BERSIH', '{4,5,6,7,8,9}', '0');

-- Every closed month of saldo_perkiraan, line by line: the month's movement, the cumulative amounts
-- to the month before and to this month, and their share of the base line.
create view vgl_lr as
    with bln as (
        select s.tahun, g.bln, s.kd_perk,
               (array[s.b01, s.b02, s.b03, s.b04, s.b05, s.b06, s.b07, s.b08, s.b09, s.b10, s.b11, s.b12])[g.bln] as mutasi,
               (select coalesce(sum(x), 0) from unnest((array[s.b01, s.b02, s.b03, s.b04, s.b05, s.b06, s.b07, s.b08,
                                                              s.b09, s.b10, s.b11, s.b12])[1:g.bln - 1]) x) as b1,
               (select coalesce(sum(x), 0) from unnest((array[s.b01, s.b02, s.b03, s.b04, s.b05, s.b06, s.b07, s.b08,
                                                              s.b09, s.b10, s.b11, s.b12])[1:g.bln]) x) as b2
        from saldo_perkiraan s
        join daftar_perkiraan a on a.kd_perk = s.kd_perk and a.isdetail = '1'
        cross join generate_series(1, 12) g (bln)),
    baris as (
        select p.tahun, p.bln, l.no_urut, l.kd_perk, l.keterangan, l.isdasar,
               coalesce(sum(b.mutasi), 0) as mutasi, coalesce(sum(b.b1), 0) as b1d01, coalesce(sum(b.b2), 0) as b2d01
        from (select distinct tahun, bln from bln) p
        cross join gl_lr_layout l
        left join bln b on b.tahun = p.tahun and b.bln = p.bln
                       and exists (select 1 from unnest(l.prefiks) x where starts_with(b.kd_perk, x))
        group by p.tahun, p.bln, l.no_urut, l.kd_perk, l.keterangan, l.isdasar)
    select (r.tahun::text || lpad(r.bln::text, 2, '0'))::varchar(6) as periode, r.no_urut, r.kd_perk::varchar(20) as kd_perk,
           r.keterangan, r.mutasi, r.b1d01, r.b2d01,
           coalesce(round(r.b1d01 * 100 / nullif(d.b1d01, 0), 1), 0) as b1psn01,
           coalesce(round(r.b2d01 * 100 / nullif(d.b2d01, 0), 1), 0) as b2psn01
    from baris r
    left join baris d on d.tahun = r.tahun and d.bln = r.bln and d.isdasar = '1';

-- The balance sheet's lines: assets on the left, liabilities and equity on the right, each side
-- summing the accounts whose code begins with one of its prefixes. The right side reads credit
-- minus debit, so that it balances the left.
create table neraca_layout (
    no_idx         integer      not null primary key,
    aktiva         varchar(255) not null default '',
    prefiks_aktiva text[]       not null default '{}',
    pasiva         varchar(255) not null default '',
    prefiks_pasiva text[]       not null default '{}',
    space_before   numeric      not null default 0,
    space_after    numeric      not null default 0,
    font_size      numeric      not null default 8,
    font_style     varchar(3)   not null default 'N',
    font_name      varchar(50)  not null default 'Arial',
    line_before    varchar(1)   not null default '0',
    line_after     varchar(2)   not null default '0'
);
select fhak_tabel('neraca_layout', 'master');
insert into neraca_layout (no_idx, aktiva, prefiks_aktiva, pasiva, prefiks_pasiva, font_style, line_before) values
    (10, 'KAS DAN BANK', '{111}', 'HUTANG', '{2}', 'N', '0'),
    (20, 'PIUTANG', '{112}', 'MODAL', '{3}', 'N', '0'),
    (30, 'PERSEDIAAN', '{113,114,115,116,117,118,119}', 'LABA TAHUN BERJALAN', '{4,5,6,7,8,9}', 'N', '0'),
    (40, 'AKTIVA LAIN', '{12,13,14,15,16,17,18,19}', '', '{}', 'N', '0'),
    (90, '** TOTAL AKTIVA', '{1}', '** TOTAL PASIVA', '{2,3,4,5,6,7,8,9}', 'B', '1');

-- As of the caller's accounting period (tgl_periode_acc): opening before its first day, movements
-- to the end of its last day.
create view vneraca as
    with s as (select * from vsaldo_periode_acc)
    select l.aktiva, a.awal, a.debet, a.kredit, a.awal + a.debet - a.kredit as akhir,
           l.pasiva, b.awal as awal2, b.debet as debet2, b.kredit as kredit2, b.awal + b.kredit - b.debet as akhir2,
           l.space_before, l.space_after, l.font_size, l.font_style, l.font_name, l.line_before, l.line_after, l.no_idx
    from neraca_layout l
    cross join lateral (select coalesce(sum(s.awal), 0) as awal, coalesce(sum(s.debet), 0) as debet,
                               coalesce(sum(s.kredit), 0) as kredit
                        from s where exists (select 1 from unnest(l.prefiks_aktiva) x where starts_with(s.kd_perk, x))) a
    cross join lateral (select -coalesce(sum(s.awal), 0) as awal, coalesce(sum(s.debet), 0) as debet,
                               coalesce(sum(s.kredit), 0) as kredit
                        from s where exists (select 1 from unnest(l.prefiks_pasiva) x where starts_with(s.kd_perk, x))) b
    order by l.no_idx;

-- Registry rows of the aging detail pages, which print.
insert into daftar_transaksi (nama_form, kd_form, judul_laporan)
select v.nama_form, nextval('seq_daftar_transaksi')::text, v.judul
from (values ('UmurPiutangFrm/ UMUR PIUTANG DETAIL', 'UMUR PIUTANG DETAIL'),
             ('UmurHutangFrm/ UMUR HUTANG DETAIL', 'UMUR HUTANG DETAIL')) v (nama_form, judul)
where not exists (select 1 from daftar_transaksi t where t.nama_form = v.nama_form);

select fhak_terapkan();
