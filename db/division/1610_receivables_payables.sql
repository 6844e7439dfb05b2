-- Receivables and payables: invoice collection lists (sales and purchase), the invoice print's
-- lines, the payment bookings of vouchers against invoices and the sales-return settlements, with
-- the open amounts every list reads from one place.

-- Allocations of booked vouchers (ISPOST2 "1") per invoice or return: the one source of what has
-- been paid. Pending cheques and giros apart.
create or replace view vpembayaran_faktur as
    select d.no_faktur,
           sum(coalesce(d.voucher_klaim, 0) + coalesce(d.voucher_lain, 0) + coalesce(d.bayar_tunai, 0)
               + coalesce(d.bayar_cek, 0) + coalesce(d.bayar_tt, 0)) as bayar,
           sum(coalesce(d.bayar_pending, 0)) as bayar_pending
    from pembayaran_d d
    join bukti_bayar v on v.no_reg_os = d.no_reg_os and v.ispost2 = '1'
    group by d.no_faktur;

create or replace view vpembayaran_retur_pakai as
    select d.no_retur, sum(coalesce(d.voucher_lain, 0)) as terpakai
    from pembayaran_d d
    join bukti_bayar v on v.no_reg_os = d.no_reg_os and v.ispost2 = '1' and v.cara_bayar = 'VOUCHER RTR'
    where d.no_retur is not null
    group by d.no_retur;

create or replace view vpiutang_sisa as
    select o.no_reg_os as no_faktur, o.no_bukti, o.tgl, o.tgl_jth_tempo, o.id_outlet, o.nama_outlet, o.mu,
           o.nilai_faktur as nilai_tagihan,
           coalesce(b.bayar, 0) as bayar,
           coalesce(b.bayar_pending, 0) as bayar_pending,
           o.nilai_faktur - coalesce(b.bayar, 0) - coalesce(b.bayar_pending, 0) as sisa_tagihan
    from order_sales o
    left join vpembayaran_faktur b on b.no_faktur = o.no_reg_os
    where o.ispost = '1' and o.isbatal is distinct from '1';

create or replace view vhutang_sisa as
    select p.no_reg_os as no_faktur, p.no_bukti, p.tgl, p.tgl_jth_tempo, p.id_prinsipal, p.nama_prinsipal,
           p.no_po, coalesce(p.nilai_faktur, 0) as nilai_tagihan,
           coalesce(b.bayar, 0) as bayar,
           coalesce(b.bayar_pending, 0) as bayar_pending,
           coalesce(p.nilai_faktur, 0) - coalesce(b.bayar, 0) - coalesce(b.bayar_pending, 0) as sisa_tagihan
    from pembelian p
    left join vpembayaran_faktur b on b.no_faktur = p.no_reg_os
    where p.ispost = '1' and p.isbatal is distinct from '1';

-- Customer invoices and returns as the settlement looks them up by printed number; a return's
-- amounts are negative, its open amount what settlements have not used yet.
create or replace view vpiutang_faktur_resume as
    select s.no_faktur, coalesce(s.no_bukti, s.no_faktur::text)::varchar(20) as no_reff_ext, s.tgl,
           o.slsman, o.nama_karyawan, s.id_outlet, s.nama_outlet, o.channel, o.tgl_kirim, s.tgl_jth_tempo,
           s.nilai_tagihan, s.sisa_tagihan
    from vpiutang_sisa s
    join order_sales o on o.no_reg_os = s.no_faktur;

create or replace view vpiutang_retur_resume as
    select r.no_reg_os as no_faktur, coalesce(r.no_reff, r.no_reg_os::text)::varchar(20) as no_reff_ext, r.tgl,
           r.slsman, r.nama_karyawan, r.id_outlet, r.nama_outlet, r.channel, r.tgl_kirim, r.tgl_jth_tempo,
           -coalesce(r.nilai_tagihan, 0) as nilai_tagihan,
           -coalesce(r.nilai_tagihan, 0) + coalesce(u.terpakai, 0) as sisa_tagihan
    from retur_penjualan r
    left join vpembayaran_retur_pakai u on u.no_retur = r.no_reg_os
    where r.ispost = '1' and r.isbatal is distinct from '1';

create or replace view vhutang_faktur_resume as
    select h.no_faktur, coalesce(p.no_reff, h.no_bukti, h.no_faktur::text)::varchar(20) as no_reff, h.tgl,
           h.id_prinsipal, h.nama_prinsipal, h.tgl_jth_tempo, h.nilai_tagihan, h.sisa_tagihan
    from vhutang_sisa h
    join pembelian p on p.no_reg_os = h.no_faktur;

-- Collection lists: a header and one line per invoice, written by the fill procedures.
create table if not exists dt (no_reg_os numeric not null primary key);
alter table dt
    add column if not exists kd_form        varchar(10),
    add column if not exists tgl            timestamp(0),
    add column if not exists id_collector   varchar(12),
    add column if not exists nama_collector varchar(50),
    add column if not exists kd_depo        varchar(2),
    add column if not exists nama_depo      varchar(50),
    add column if not exists kd_div         varchar(3),
    add column if not exists keterangan     varchar(255),
    add column if not exists catatan        varchar(255),
    add column if not exists ispost         varchar(1) not null default '0',
    add column if not exists isbatal        varchar(1) not null default '0',
    add column if not exists mode_input     varchar(6),
    add column if not exists sub_total      numeric not null default 0,
    add column if not exists jml_outlet     numeric,
    add column if not exists jml_faktur     numeric,
    add column if not exists rute_penagihan varchar(20),
    add column if not exists no_reg_os_reff varchar(50),
    add column if not exists nama_outket    varchar(50),
    add column if not exists slsman         varchar(50),
    add column if not exists tgl_awal       timestamp(0),
    add column if not exists tgl_akhir      timestamp(0),
    add column if not exists nilai_min      numeric,
    add column if not exists nilai_max      numeric,
    add column if not exists jns_dt         varchar(8),
    add column if not exists id_outlet      varchar(6),
    add column if not exists tempo          numeric,
    add column if not exists alamat         varchar(255),
    add column if not exists kota           varchar(50),
    add column if not exists tax            varchar(3),
    add column if not exists mu             varchar(3),
    add column if not exists no_bukti       varchar(15),
    add column if not exists tgl_approve    timestamp(0),
    add column if not exists opr_approve    varchar(50),
    add column if not exists tgl_insert     timestamp(0),
    add column if not exists opr_insert     varchar(50),
    add column if not exists tgl_update     timestamp(0),
    add column if not exists opr_update     varchar(50);
create index if not exists dt_tgl on dt (tgl);

create table if not exists dt_detail (no_reg_d numeric not null primary key);
alter table dt_detail
    add column if not exists no_reg_os      numeric,
    add column if not exists no_faktur      numeric,
    add column if not exists tgl            timestamp(0),
    add column if not exists nama_karyawan  varchar(50),
    add column if not exists id_outlet      varchar(6),
    add column if not exists nama_outlet    varchar(50),
    add column if not exists tgl_kirim      timestamp(0),
    add column if not exists tgl_jth_tempo  timestamp(0),
    add column if not exists nilai_tagihan  numeric,
    add column if not exists retur          numeric,
    add column if not exists bayar          numeric,
    add column if not exists bayar_pending  numeric,
    add column if not exists sisa_tagihan   numeric,
    add column if not exists no_reff_ext    varchar(20),
    add column if not exists no_peb         varchar(50),
    add column if not exists tgl_peb        timestamp(0),
    add column if not exists no_bukti_kntrk varchar(15),
    add column if not exists no_bukti_sj    varchar(15);
create index if not exists dt_detail_no_reg_os on dt_detail (no_reg_os);
create index if not exists dt_detail_no_faktur on dt_detail (no_faktur);

create trigger trg_dt_audit before insert or update on dt
    for each row execute function public.ftr_audit();
call attach_document_triggers('dt', 'dt_detail', 'no_reg_os', 'seq_dt', '3100', true, '{}', '{}');

-- The list's total follows its lines.
create function ftr_dt_detail_total() returns trigger
    language plpgsql
as $$
declare
    vkunci numeric := case when tg_op = 'DELETE' then old.no_reg_os else new.no_reg_os end;
begin
    update dt h
    set sub_total = coalesce((select sum(coalesce(d.nilai_tagihan, 0)) from dt_detail d where d.no_reg_os = vkunci), 0)
    where h.no_reg_os = vkunci
      and h.sub_total is distinct from coalesce((select sum(coalesce(d.nilai_tagihan, 0)) from dt_detail d
                                                 where d.no_reg_os = vkunci), 0);
    return null;
end;
$$;
create trigger trg_dt_detail_total after insert or delete or update of nilai_tagihan on dt_detail
    for each row execute function ftr_dt_detail_total();

-- The open list a fill procedure adds to, locked; with pdel "1" its lines are removed first.
create function fdt_terbuka(pno_reg_os numeric, pdel varchar) returns dt
    language plpgsql
as $$
declare
    h dt;
begin
    select * into h from dt where no_reg_os = pno_reg_os for update;
    if not found then
        raise exception 'Daftar tagihan % tidak ditemukan !', coalesce(pno_reg_os::text, '');
    elsif h.ispost = '1' then
        raise exception 'Maaf, data sudah di-POSTING !';
    end if;
    if pdel = '1' then
        delete from dt_detail where no_reg_os = h.no_reg_os;
    end if;
    return h;
end;
$$;

-- Adds the named posted delivery note of the list's customer, or, with none named, the customer's
-- posted delivery notes within the filters that are on no list yet.
create procedure proc_dt(pno_reg_os varchar, pawal timestamp, pakhir timestamp, prute_penagihan varchar,
                         pnama_outlet varchar, pslsman varchar, pno_reg_os_reff varchar, pnilai_min float8,
                         pnilai_max float8, pdel varchar, pjns_bukti varchar)
    language plpgsql
as $$
declare
    h      dt;
    vsj    order_sales;
    vkunci numeric;
    vreff  text := btrim(coalesce(pno_reg_os_reff, ''));
begin
    if btrim(coalesce(pno_reg_os, '')) !~ '^[0-9]+$' then
        raise exception 'Daftar tagihan % tidak ditemukan !', coalesce(pno_reg_os, '');
    end if;
    h := fdt_terbuka(btrim(pno_reg_os)::numeric, pdel);
    if vreff <> '' then
        if vreff !~ '^[0-9]+$' then
            raise exception 'Surat jalan % tidak ditemukan !', vreff;
        end if;
        select * into vsj from order_sales where no_reg_os = vreff::numeric;
        if not found then
            raise exception 'Surat jalan % tidak ditemukan !', vreff;
        elsif vsj.ispost is distinct from '1' or vsj.isbatal = '1' then
            raise exception 'Surat jalan % belum di-POSTING !', vreff;
        elsif vsj.id_outlet is distinct from h.id_outlet then
            raise exception 'Surat jalan % bukan milik %', vreff, coalesce(h.nama_outket, '');
        elsif exists (select 1 from dt_detail where no_faktur = vsj.no_reg_os) then
            raise exception 'Surat jalan % sudah ada di daftar tagihan !', vreff;
        end if;
        vkunci := vsj.no_reg_os;
    end if;
    insert into dt_detail (no_reg_d, no_reg_os, no_faktur, tgl, nama_karyawan, id_outlet, nama_outlet, tgl_kirim,
                           tgl_jth_tempo, nilai_tagihan, retur, bayar, bayar_pending, sisa_tagihan, no_reff_ext,
                           no_bukti_kntrk, no_bukti_sj)
    select nextval('no_reg_d'), h.no_reg_os, o.no_reg_os, o.tgl, coalesce(o.nama_karyawan, o.slsman), o.id_outlet,
           o.nama_outlet, o.tgl_kirim, o.tgl_jth_tempo, s.nilai_tagihan, 0, s.bayar, s.bayar_pending, s.sisa_tagihan,
           left(o.no_reff, 20), k.no_bukti, o.no_bukti
    from order_sales o
    join vpiutang_sisa s on s.no_faktur = o.no_reg_os
    left join kontrak k on o.no_reff ~ '^[0-9]+$' and k.no_reg_os = o.no_reff::numeric
    where case when vkunci is not null then o.no_reg_os = vkunci
               else o.id_outlet is not distinct from h.id_outlet
                    and (pawal is null or pawal <= '1899-12-31' or o.tgl >= date_trunc('day', pawal))
                    and (pakhir is null or pakhir <= '1899-12-31' or o.tgl < date_trunc('day', pakhir) + interval '1 day')
                    and (coalesce(prute_penagihan, '') = '' or o.rute_penagihan ilike '%' || prute_penagihan || '%')
                    and (coalesce(pslsman, '') = '' or o.slsman ilike '%' || pslsman || '%')
                    and s.sisa_tagihan between coalesce(pnilai_min, s.sisa_tagihan) and coalesce(pnilai_max, s.sisa_tagihan)
                    and not exists (select 1 from dt_detail x where x.no_faktur = o.no_reg_os) end;
end;
$$;

-- Adds a posted goods receipt to a purchase list; no supplier check.
create procedure proc_dt2(pno_reg_os numeric, pawal timestamp, pakhir timestamp, prute_penagihan varchar,
                          pnama_outlet varchar, pslsman varchar, pno_reg_os_reff varchar, pnilai_min float8,
                          pnilai_max float8, pdel varchar, pjns_bukti varchar)
    language plpgsql
as $$
declare
    h     dt;
    p     pembelian;
    vreff text := btrim(coalesce(pno_reg_os_reff, ''));
begin
    h := fdt_terbuka(pno_reg_os, pdel);
    if vreff !~ '^[0-9]+$' then
        raise exception 'LPB % tidak ditemukan !', vreff;
    end if;
    select * into p from pembelian where no_reg_os = vreff::numeric;
    if not found then
        raise exception 'LPB % tidak ditemukan !', vreff;
    elsif p.ispost is distinct from '1' or p.isbatal = '1' then
        raise exception 'LPB % belum di-POSTING !', vreff;
    elsif exists (select 1 from dt_detail where no_faktur = p.no_reg_os) then
        raise exception 'LPB % sudah ada di daftar tagihan !', vreff;
    end if;
    insert into dt_detail (no_reg_d, no_reg_os, no_faktur, tgl, id_outlet, nama_outlet, tgl_kirim, tgl_jth_tempo,
                           nilai_tagihan, retur, bayar, bayar_pending, sisa_tagihan, no_reff_ext)
    select nextval('no_reg_d'), h.no_reg_os, s.no_faktur, s.tgl, s.id_prinsipal, s.nama_prinsipal, s.tgl,
           s.tgl_jth_tempo, s.nilai_tagihan, 0, s.bayar, s.bayar_pending, s.sisa_tagihan, left(s.no_po, 20)
    from vhutang_sisa s
    where s.no_faktur = p.no_reg_os;
end;
$$;

-- Sales lists with their amounts from the one source, and purchase lists one row per line.
create or replace view vdt_new as
    select h.no_reg_os, h.tgl, h.keterangan, h.ispost, h.id_outlet, h.nama_outket, h.tempo,
           h.tgl + make_interval(days => coalesce(h.tempo, 0)::int) as tgl_jth_tempo, h.tax, h.mu,
           h.opr_insert, h.opr_update, h.tgl_insert, h.tgl_update,
           coalesce(a.nilai_tagihan, 0) as nilai_tagihan, coalesce(a.bayar, 0) as bayar,
           coalesce(a.sisa_tagihan, 0) as sisa_tagihan, h.no_bukti, h.jns_dt
    from dt h
    left join (select d.no_reg_os, sum(s.nilai_tagihan) as nilai_tagihan, sum(s.bayar + s.bayar_pending) as bayar,
                      sum(s.sisa_tagihan) as sisa_tagihan
               from dt_detail d join vpiutang_sisa s on s.no_faktur = d.no_faktur
               group by d.no_reg_os) a on a.no_reg_os = h.no_reg_os
    where h.jns_dt is distinct from 'AP';

create or replace view vdt2_new as
    select h.no_reg_os, h.tgl, h.id_collector, h.nama_collector, h.ispost, h.isbatal, h.jns_dt,
           h.tgl_insert, h.opr_insert, h.tgl_update, h.opr_update, h.tgl_approve, h.opr_approve,
           d.no_faktur, d.tgl as tgl_faktur, d.nama_karyawan, d.id_outlet, d.nama_outlet, d.tgl_kirim,
           d.tgl_jth_tempo, coalesce(s.nilai_tagihan, d.nilai_tagihan) as nilai_tagihan, coalesce(d.retur, 0) as retur,
           coalesce(s.bayar, 0) as bayar, coalesce(s.bayar_pending, 0) as bayar_pending,
           coalesce(s.sisa_tagihan, d.sisa_tagihan) as sisa_tagihan, d.no_reff_ext
    from dt h
    left join dt_detail d on d.no_reg_os = h.no_reg_os
    left join vhutang_sisa s on s.no_faktur = d.no_faktur
    where h.jns_dt = 'AP';

-- The lines of the sales invoice: every line of the delivery notes on the list.
create or replace view vprint_invoice_detail as
    select d.no_reg_os, o.no_reg_os as no_faktur, o.no_bukti as no_bukti_sj, o.tgl as tgl_sj, l.no_serial,
           l.keterangan, l.qty_d_order_org, l.hrg_d, l.sub_total_gross, l.qty_d_order, l.sub_total
    from dt_detail d
    join order_sales o on o.no_reg_os = d.no_faktur
    join order_sales_d l on l.no_reg_os = o.no_reg_os
    order by d.no_reg_os, d.no_reg_d, l.no_reg_d;

-- Takes the lines of a posted collection list (by key or printed number) into a voucher's booking,
-- one per invoice not on it yet, each with its open amount; allocations start at 0.
create procedure proc_ambil_dt(pno_reg_os numeric, pno_reg_os_dt varchar, pdel varchar)
    language plpgsql
as $$
declare
    v     bukti_bayar;
    h     dt;
    vdt   text := btrim(coalesce(pno_reg_os_dt, ''));
begin
    select * into v from bukti_bayar where no_reg_os = pno_reg_os for update;
    if not found then
        raise exception 'Bukti bayar % tidak ditemukan !', coalesce(pno_reg_os::text, '');
    elsif v.ispost2 = '1' then
        raise exception 'Maaf, sudah di-Posting !';
    end if;
    select * into h from dt
    where (vdt ~ '^[0-9]+$' and no_reg_os = vdt::numeric) or no_bukti = vdt
    order by no_reg_os limit 1;
    if not found then
        raise exception 'Daftar tagihan % tidak ditemukan !', vdt;
    elsif h.ispost is distinct from '1' then
        raise exception 'Daftar tagihan % belum di-POSTING !', vdt;
    elsif (h.jns_dt = 'AP') <> (v.jns_bayar = 'BAYAR AP') then
        raise exception 'Maaf, daftar tagihan % bukan untuk bukti ini !', vdt;
    end if;
    if pdel = '1' then
        delete from pembayaran_d where no_reg_os = v.no_reg_os;
    end if;
    insert into pembayaran_d (no_reg_pd, no_reg_os, no_faktur, no_reff_ext, tgl, tgl_jth_tempo, id_outlet, nama_outlet,
                              kd_perk, keterangan, nilai_faktur, sisa_tagihan, voucher_klaim, voucher_lain,
                              bayar_tunai, bayar_cek, bayar_tt, bayar_pending, bi_materai, koreksi,
                              no_bukti_kntrk, no_bukti_sj, no_bukti_si)
    select nextval('no_reg_d'), v.no_reg_os, d.no_faktur,
           coalesce(case when h.jns_dt = 'AP' then hs.no_reff else ps.no_reff_ext end, d.no_faktur::text)::varchar(20),
           d.tgl, coalesce(ps.tgl_jth_tempo, hs.tgl_jth_tempo, d.tgl_jth_tempo), d.id_outlet, d.nama_outlet,
           ps.channel, coalesce(ps.nama_karyawan, d.nama_karyawan),
           coalesce(ps.nilai_tagihan, hs.nilai_tagihan, d.nilai_tagihan),
           coalesce(ps.sisa_tagihan, hs.sisa_tagihan, d.sisa_tagihan), 0, 0, 0, 0, 0, 0, 0, 0,
           d.no_bukti_kntrk, d.no_bukti_sj, h.no_bukti
    from dt_detail d
    left join vpiutang_faktur_resume ps on h.jns_dt is distinct from 'AP' and ps.no_faktur = d.no_faktur
    left join vhutang_faktur_resume hs on h.jns_dt = 'AP' and hs.no_faktur = d.no_faktur
    where d.no_reg_os = h.no_reg_os
      and not exists (select 1 from pembayaran_d x where x.no_reg_os = v.no_reg_os and x.no_faktur = d.no_faktur)
    order by d.no_reg_d;
end;
$$;

-- A booking line's open amount after this booking, whoever writes it; and no line of a booked
-- voucher is added, changed or removed.
create function ftr_pembayaran_d() returns trigger
    language plpgsql
as $$
declare
    vkunci  numeric := case when tg_op = 'DELETE' then old.no_reg_os else new.no_reg_os end;
    vbooked text;
begin
    select ispost2 into vbooked from bukti_bayar where no_reg_os = vkunci for share;
    if vbooked = '1' then
        raise exception using errcode = 'object_not_in_prerequisite_state',
            message = case tg_op when 'INSERT' then 'Maaf, data sudah di-POSTING, tidak bisa ADD data lagi !'
                                 when 'UPDATE' then 'Maaf, data sudah di-POSTING, tidak bisa di-EDIT !'
                                 else 'Maaf, data sudah di-POSTING, tidak bisa di-HAPUS !' end;
    end if;
    if tg_op = 'DELETE' then
        return old;
    end if;
    new.sisa_baru := coalesce(new.sisa_tagihan, 0)
        - coalesce(new.voucher_klaim, 0) - coalesce(new.voucher_lain, 0) - coalesce(new.bayar_tunai, 0)
        - coalesce(new.bayar_cek, 0) - coalesce(new.bayar_tt, 0) - coalesce(new.bayar_pending, 0);
    return new;
end;
$$;
create trigger trg_pembayaran_d before insert or update or delete on pembayaran_d
    for each row execute function ftr_pembayaran_d();

-- Rounds to a whole number, a half to the even neighbour.
create function fround_genap(x numeric) returns numeric
    language sql immutable
as $$
    select case when abs(x - trunc(x)) = 0.5 then trunc(x) + case when mod(trunc(x), 2) = 0 then 0 else sign(x) end
                else round(x) end
$$;

-- Booking a voucher (ISPOST2 "0" to "1"): no more allocated than the voucher and its stamp duty
-- allow; a settlement pairs each invoice with a return of the same customer and uses no more than
-- either has open.
create function ftr_bukti_bayar_booking() returns trigger
    language plpgsql
as $$
begin
    if not (new.ispost2 = '1' and old.ispost2 is distinct from '1') then
        return new;
    end if;
    if new.cara_bayar is distinct from 'VOUCHER RTR' then
        if fround_genap(coalesce(new.nilai, 0)
                        + coalesce((select sum(coalesce(bi_materai, 0) - coalesce(voucher_klaim, 0) - coalesce(voucher_lain, 0)
                                               - coalesce(bayar_tunai, 0) - coalesce(bayar_cek, 0) - coalesce(bayar_tt, 0)
                                               - coalesce(bayar_pending, 0))
                                    from pembayaran_d where no_reg_os = new.no_reg_os), 0)) < 0 then
            raise exception 'Tidak boleh membukukan melebihi bukti bayar !';
        end if;
        return new;
    end if;
    if exists (select 1 from pembayaran_d d
               where d.no_reg_os = new.no_reg_os and d.no_retur is not null
                 and d.id_outlet_retur is distinct from d.id_outlet) then
        raise exception 'Maaf, customer retur tidak sama dengan customer faktur !';
    end if;
    if exists (select 1
               from (select no_faktur, sum(coalesce(voucher_lain, 0)) as nilai from pembayaran_d
                     where no_reg_os = new.no_reg_os group by no_faktur) d
               left join vpiutang_sisa s on s.no_faktur = d.no_faktur
               where d.nilai > coalesce(s.sisa_tagihan, 0))
       or exists (select 1
                  from (select no_retur, sum(coalesce(voucher_lain, 0)) as nilai from pembayaran_d
                        where no_reg_os = new.no_reg_os and no_retur is not null group by no_retur) d
                  left join vpiutang_retur_resume r on r.no_faktur = d.no_retur
                  where d.nilai > -coalesce(r.sisa_tagihan, 0)) then
        raise exception 'Maaf, nilai melebihi sisa faktur atau sisa retur !';
    end if;
    return new;
end;
$$;
create trigger trg_bukti_bayar_booking before update on bukti_bayar
    for each row execute function ftr_bukti_bayar_booking();

-- The voucher lists of the booking forms: the booking state as "posted", what the lines booked
-- and what is left.
create or replace view vpembayaran_booking as
    select b.no_reg_os, b.no_bukti2, b.tgl, b.ispost2 as ispost, b.isbatal, b.kd_form, b.jns_bayar, b.cara_bayar,
           b.terima_dari, b.no_cek_bg_tt, b.tgl_jth_tempo, b.keterangan, b.catatan, b.mode_input, b.sub_total,
           b.kd_perk, b.nama_perkiraan, b.no_dt, coalesce(b.nilai, 0) as nilai_voucher,
           coalesce(a.bi_materai, 0) as bi_materai, coalesce(a.dibukukan, 0) as dibukukan,
           coalesce(b.adjustment, 0) as adj, b.tgl_insert, b.opr_insert, b.tgl_update, b.opr_update
    from bukti_bayar b
    left join (select no_reg_os, sum(coalesce(bi_materai, 0)) as bi_materai,
                      sum(coalesce(voucher_klaim, 0) + coalesce(voucher_lain, 0) + coalesce(bayar_tunai, 0)
                          + coalesce(bayar_cek, 0) + coalesce(bayar_tt, 0) + coalesce(bayar_pending, 0)) as dibukukan
               from pembayaran_d group by no_reg_os) a on a.no_reg_os = b.no_reg_os;

create or replace view vpembayaran_ar as
    select no_reg_os, no_bukti2, tgl, ispost, isbatal, kd_form, jns_bayar, cara_bayar, terima_dari, no_cek_bg_tt,
           tgl_jth_tempo, keterangan, catatan, mode_input, sub_total, kd_perk, nama_perkiraan, no_dt,
           nilai_voucher as nilai, bi_materai, dibukukan, adj, nilai_voucher - dibukukan - adj as sisa,
           tgl_insert, opr_insert, tgl_update, opr_update
    from vpembayaran_booking v
    where jns_bayar = 'BAYAR AR' and cara_bayar is distinct from 'VOUCHER RTR'
      and exists (select 1 from bukti_bayar b where b.no_reg_os = v.no_reg_os and b.ispost = '1');

create or replace view vpembayaran_ap as
    select no_reg_os, tgl, ispost, isbatal, kd_form, jns_bayar, cara_bayar, terima_dari, no_cek_bg_tt,
           tgl_jth_tempo, keterangan, catatan, mode_input, sub_total, kd_perk, nama_perkiraan, no_dt,
           nilai_voucher as nilai, bi_materai, dibukukan, adj, nilai_voucher - dibukukan - adj as sisa,
           tgl_insert, opr_insert, tgl_update, opr_update
    from vpembayaran_booking v
    where jns_bayar = 'BAYAR AP'
      and exists (select 1 from bukti_bayar b where b.no_reg_os = v.no_reg_os and b.ispost = '1');

-- A settlement's value is what its lines use of the returns.
create or replace view vpembayaran_retur as
    select no_reg_os, tgl, ispost, isbatal, tgl_insert, opr_insert, tgl_update, opr_update, kd_form, jns_bayar,
           terima_dari, no_cek_bg_tt, tgl_jth_tempo, keterangan, catatan, mode_input, sub_total, kd_perk,
           nama_perkiraan, cara_bayar, no_dt, dibukukan as nilai, dibukukan, 0::numeric as sisa
    from vpembayaran_booking
    where cara_bayar = 'VOUCHER RTR';

create or replace view vpembayaran_retur_d as
    select d.no_reg_os, b.tgl, d.no_faktur, d.id_outlet, d.nama_outlet, d.kd_perk, d.keterangan, d.nilai_faktur,
           d.sisa_tagihan, d.voucher_klaim, d.voucher_lain, d.koreksi, d.sisa_baru, d.no_reff_ext, d.no_retur,
           d.no_reff_retur, d.nilai_retur
    from pembayaran_d d
    join bukti_bayar b on b.no_reg_os = d.no_reg_os and b.cara_bayar = 'VOUCHER RTR';

-- The return card: a posted return credits the customer, each booked settlement line debits it.
create or replace view vkartu_piutang_retur as
    select m.*
    from (select r.no_reg_os as no_reg_kpi, r.no_reg_os as no_retur, r.tgl, 'RETUR PENJUALAN'::varchar(50) as jns_transaksi,
                 r.kd_depo, r.id_outlet::varchar(12) as id_outlet, r.nama_outlet::varchar(296) as keterangan,
                 null::numeric as no_bukti_bayar, coalesce(r.no_reff, r.no_reg_os::text)::varchar(20) as no_reff_ext,
                 r.id_slsman, r.slsman, 0::numeric as debet, coalesce(r.nilai_tagihan, 0) as kredit,
                 coalesce(r.nilai_tagihan, 0) as nilai_tagihan, 0::numeric as retur_pengiriman,
                 coalesce(r.nilai_tagihan, 0) as retur_outlet, 0::numeric as voucher_klaim, 0::numeric as voucher_lain,
                 0::numeric as koreksi, 0::numeric as bayar_tunai, 0::numeric as bayar_cek, 0::numeric as bayar_tt,
                 0::numeric as bayar_pending
          from retur_penjualan r
          where r.ispost = '1' and r.isbatal is distinct from '1'
          union all
          select d.no_reg_pd, d.no_retur, b.tgl, 'PELUNASAN RETUR'::varchar(50), b.kd_depo,
                 d.id_outlet_retur::varchar(12), d.nama_outlet::varchar(296), b.no_reg_os, d.no_reff_retur,
                 r.id_slsman, r.slsman, coalesce(d.voucher_lain, 0), 0::numeric, 0::numeric, 0::numeric, 0::numeric,
                 coalesce(d.voucher_klaim, 0), coalesce(d.voucher_lain, 0), coalesce(d.koreksi, 0),
                 coalesce(d.bayar_tunai, 0), coalesce(d.bayar_cek, 0), coalesce(d.bayar_tt, 0),
                 coalesce(d.bayar_pending, 0)
          from pembayaran_d d
          join bukti_bayar b on b.no_reg_os = d.no_reg_os and b.ispost2 = '1' and b.cara_bayar = 'VOUCHER RTR'
          left join retur_penjualan r on r.no_reg_os = d.no_retur
          where d.no_retur is not null) m;

-- The sales invoice's bank details: settings of the installation, empty until set.
insert into config_posting (kode, kd_perk, nilai, keterangan) values
    ('INVOICE_BANK',      null, null, 'Faktur penjualan: nama bank transfer'),
    ('INVOICE_ATAS_NAMA', null, null, 'Faktur penjualan: atas nama rekening'),
    ('INVOICE_REKENING',  null, null, 'Faktur penjualan: nomor rekening'),
    ('INVOICE_CABANG',    null, null, 'Faktur penjualan: cabang bank')
on conflict (kode) do nothing;

-- Registry rows of the pages that print and had none.
insert into daftar_transaksi (nama_form, kd_form, judul_laporan)
select v.nama_form, nextval('seq_daftar_transaksi')::text, v.judul
from (values ('DTFrm/ INFO SURAT JALAN', 'INFO SURAT JALAN'),
             ('DT2Frm/ INFO LPB', 'INFO LPB'),
             ('PembayaranReturFrm/ DAFTAR PEMBAYARAN DETAIL', 'DAFTAR PEMBAYARAN DETAIL'),
             ('PembayaranReturFrm/ DAFTAR PEMAKAIAN RETUR', 'DAFTAR PEMAKAIAN RETUR'),
             ('PembayaranReturFrm/ KARTU RETUR', 'KARTU RETUR')) v (nama_form, judul)
where not exists (select 1 from daftar_transaksi t where t.nama_form = v.nama_form);

select fhak_tabel('dt', 'header');
select fhak_tabel('dt_detail', 'lines');
select fhak_tabel('pembelian', 'header');
select fhak_terapkan();
