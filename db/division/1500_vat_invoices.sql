-- Output VAT invoices: simple ones, one per sales document, and combined ones, one per customer
-- without a tax number over several sales documents; their lines, the link of a combined invoice to
-- its documents, the returns that refer to an invoice, and the procedures that generate them.
-- Invoices are not typed: the procedures write them, the forms correct tax fields and lines.

-- Keys: YY || '2600' || n for simple invoices, YY || '2700' || n for combined ones; the lines of
-- both share one sequence.
create sequence seq_pjk_faktur;
create sequence seq_pjk_faktur_gab;
create sequence seq_pjk_gab;
create sequence seq_pjk_retur_merujuk;

create table pjk_faktur_std (
    no_reg_jual     numeric      not null primary key,
    no_reg_jual_org numeric,
    tgl             timestamp(0) not null,
    kode_pjk        varchar(50)  default '0',
    no_header       varchar(50),
    tahun           varchar(2),
    no_urut_faktur  numeric,
    no_seri_faktur  varchar(50),
    ispost          varchar(1)   not null default '0',
    id_rekanan      varchar(10),
    nama_rekanan    varchar(255),
    alamat          varchar(255),
    nppkp           varchar(50),
    npwp            varchar(50),
    sub_total       numeric      not null default 0,
    disc_rp         numeric      not null default 0,
    um              numeric      not null default 0,
    dpp             numeric      not null default 0,
    ppn_psn         numeric      not null default 10,
    ppn_rp          numeric      not null default 0,
    nama_pejabat    varchar(50)  not null,
    jabatan         varchar(50),
    kota            varchar(50),
    tgl_insert      timestamp(0) not null,
    opr_insert      varchar(50)  not null,
    tgl_update      timestamp(0),
    opr_update      varchar(50),
    no_reg_ext      varchar(20),
    kd_ket_tambahan varchar(50),
    -- '1': the lines are net of the document's posted returns.
    isnet           varchar(1)   not null default '0'
);
create index pjk_faktur_std_tgl on pjk_faktur_std (tgl);
create index pjk_faktur_std_org on pjk_faktur_std (no_reg_jual_org);

create table pjk_faktur_detail_std (
    no_reg_njd  numeric      not null default nextval('seq_pjk_gab') primary key,
    no_reg_jual numeric      not null references pjk_faktur_std on delete cascade,
    no_baris    numeric,
    kd_item     varchar(20),
    keterangan  varchar(255),
    sat         varchar(10),
    jumlah      numeric      not null default 0,
    hrg         numeric      not null default 0,
    sub_total   numeric      not null, -- quantity times price unless the writer gives it (trigger)
    disc_rp     numeric      not null default 0,
    dpp         numeric      not null default 0,
    ppn10       numeric      not null default 0
);
create index pjk_faktur_detail_std_jual on pjk_faktur_detail_std (no_reg_jual);

-- The combined invoice: the simple invoice's columns but the outside reference and the
-- additional-information code; NPPKP holds the buyer's identity number.
create table pjk_faktur_gabungan (like pjk_faktur_std including defaults);
alter table pjk_faktur_gabungan
    add primary key (no_reg_jual),
    drop column no_reg_ext,
    drop column kd_ket_tambahan,
    drop column isnet;
create index pjk_faktur_gabungan_tgl on pjk_faktur_gabungan (tgl);

create table pjk_faktur_gabungan_d (like pjk_faktur_detail_std including defaults);
alter table pjk_faktur_gabungan_d
    add primary key (no_reg_njd),
    add foreign key (no_reg_jual) references pjk_faktur_gabungan on delete cascade;
create index pjk_faktur_gabungan_d_jual on pjk_faktur_gabungan_d (no_reg_jual);

-- The sales documents a combined invoice covers.
create table pjk_faktur_gab (
    no_reg_os_gab numeric not null references pjk_faktur_gabungan on delete cascade,
    no_reg_os     numeric not null,
    primary key (no_reg_os_gab, no_reg_os)
);
create index pjk_faktur_gab_os on pjk_faktur_gab (no_reg_os);

-- Returns that refer to an invoice, by their outside numbers; the internal numbers follow from them.
create table pjk_retur_merujuk (
    id            numeric      not null default nextval('seq_pjk_retur_merujuk') primary key,
    no_retur_ext  varchar(50)  not null,
    no_retur      numeric,
    no_faktur_ext varchar(50)  not null,
    no_faktur     numeric,
    tgl_insert    timestamp(0),
    opr_insert    varchar(50),
    tgl_update    timestamp(0),
    opr_update    varchar(50)
);

create trigger trg_pjk_faktur_std_audit before insert or update on pjk_faktur_std
    for each row execute function public.ftr_audit();
create trigger trg_pjk_faktur_gabungan_audit before insert or update on pjk_faktur_gabungan
    for each row execute function public.ftr_audit();
create trigger trg_pjk_retur_merujuk_audit before insert or update on pjk_retur_merujuk
    for each row execute function public.ftr_audit();

-- A line's money: the gross follows quantity times price unless the writer gives it (generated
-- lines carry the sales document's own gross); the tax base is gross less discount, the VAT the
-- invoice's rate of it to the cent. TG_ARGV[0]: the header table.
create function ftr_pjk_baris() returns trigger
    language plpgsql
as $$
declare
    vpsn numeric;
begin
    if tg_op = 'INSERT' and new.sub_total is null
       or tg_op = 'UPDATE' and (new.jumlah is distinct from old.jumlah or new.hrg is distinct from old.hrg) then
        new.sub_total := coalesce(new.jumlah, 0) * coalesce(new.hrg, 0);
    end if;
    new.jumlah := coalesce(new.jumlah, 0);
    new.hrg := coalesce(new.hrg, 0);
    new.sub_total := coalesce(new.sub_total, 0);
    new.disc_rp := coalesce(new.disc_rp, 0);
    execute format('select ppn_psn from %I where no_reg_jual = $1', tg_argv[0]) into vpsn using new.no_reg_jual;
    new.dpp := new.sub_total - new.disc_rp;
    new.ppn10 := round(new.dpp * coalesce(vpsn, 10) / 100, 2);
    return new;
end;
$$;

-- The header's totals are the sums of its lines. TG_ARGV[0]: the header table.
create function ftr_pjk_total() returns trigger
    language plpgsql
as $$
declare
    vkey numeric;
begin
    foreach vkey in array array_remove(array[case when tg_op <> 'INSERT' then old.no_reg_jual end,
                                             case when tg_op <> 'DELETE' then new.no_reg_jual end], null) loop
        execute format('update %1$I h set sub_total = s.sub_total, disc_rp = s.disc_rp, dpp = s.dpp, ppn_rp = s.ppn10'
                       ' from (select coalesce(sum(sub_total), 0) as sub_total, coalesce(sum(disc_rp), 0) as disc_rp,'
                       ' coalesce(sum(dpp), 0) as dpp, coalesce(sum(ppn10), 0) as ppn10 from %2$I where no_reg_jual = $1) s'
                       ' where h.no_reg_jual = $1', tg_argv[0], tg_table_name)
            using vkey;
    end loop;
    return null;
end;
$$;

create trigger trg_pjk_faktur_detail_std_baris before insert or update on pjk_faktur_detail_std
    for each row execute function ftr_pjk_baris('pjk_faktur_std');
create trigger trg_pjk_faktur_detail_std_total after insert or update or delete on pjk_faktur_detail_std
    for each row execute function ftr_pjk_total('pjk_faktur_std');
create trigger trg_pjk_faktur_gabungan_d_baris before insert or update on pjk_faktur_gabungan_d
    for each row execute function ftr_pjk_baris('pjk_faktur_gabungan');
create trigger trg_pjk_faktur_gabungan_d_total after insert or update or delete on pjk_faktur_gabungan_d
    for each row execute function ftr_pjk_total('pjk_faktur_gabungan');

-- A return's outside number is its reference or its register number; an invoice's is its tax
-- serial, else the sales document's printed number.
create function ftr_pjk_retur_merujuk() returns trigger
    language plpgsql
as $$
begin
    new.no_retur := (select r.no_reg_os from retur_penjualan r
                     where r.no_reff = new.no_retur_ext or cast(r.no_reg_os as text) = new.no_retur_ext
                     order by r.no_reg_os limit 1);
    new.no_faktur := coalesce((select f.no_reg_jual from pjk_faktur_std f where f.no_seri_faktur = new.no_faktur_ext
                               order by f.no_reg_jual limit 1),
                              (select s.no_reg_os from order_sales s where s.no_bukti = new.no_faktur_ext
                               order by s.no_reg_os limit 1));
    return new;
end;
$$;
create trigger trg_pjk_retur_merujuk_isi before insert or update on pjk_retur_merujuk
    for each row execute function ftr_pjk_retur_merujuk();

-- The sales lines an invoice covers: those of its sales document, for a netted invoice less the
-- lines of the document's posted returns (negative); for a combined invoice those of every
-- document it covers.
create view vpjk_faktur_gab as
    select f.no_reg_jual as no_reg_os_gab, b.bukti, b.no_reg_os, b.tgl, b.id_slsman, b.slsman, b.id_outlet,
           b.nama_outlet, b.sat_a, b.sat_t, b.sat_d, b.ra, b.rt, b.rd, b.hrg_a, b.hrg_t, b.hrg_d,
           b.tanda * b.qty_a as qty_a, b.tanda * b.qty_t as qty_t, b.tanda * b.qty_d as qty_d,
           b.tanda * b.sub_total_gross as sub_total_gross, b.disc_tpr_psn, b.tanda * b.disc_tpr_rp as disc_tpr_rp,
           b.disc_reg_psn, b.tanda * b.disc_reg_rp as disc_reg_rp,
           b.tanda * b.sub_total_ber_ppn as sub_total_ber_ppn, b.tanda * b.sub_total_non_ppn as sub_total_non_ppn,
           b.tanda * b.dpp as dpp, b.tanda * b.ppn10 as ppn10, b.tanda * b.sub_total as sub_total
    from pjk_faktur_std f
    join lateral (
        select 'JUAL'::varchar(6) as bukti, 1 as tanda, h.no_reg_os, h.tgl, h.id_slsman, h.slsman, h.id_outlet,
               h.nama_outlet, d.sat_a, d.sat_t, d.sat_d, d.ra, d.rt, d.rd, d.hrg_a, d.hrg_t, d.hrg_d, d.qty_a,
               d.qty_t, d.qty_d, d.sub_total_gross, d.disc_tpr_psn, d.disc_tpr_rp, d.disc_reg_psn, d.disc_reg_rp,
               d.sub_total_ber_ppn, d.sub_total_non_ppn, d.dpp, d.ppn10, d.sub_total, d.no_reg_d
        from order_sales h join order_sales_d d on d.no_reg_os = h.no_reg_os
        where h.no_reg_os = f.no_reg_jual_org
        union all
        select 'RETUR'::varchar(6), -1, h.no_reg_os, h.tgl, h.id_slsman, h.slsman, h.id_outlet, h.nama_outlet,
               d.sat_a, d.sat_t, d.sat_d, d.ra, d.rt, d.rd, d.hrg_a, d.hrg_t, d.hrg_d, d.qty_a, d.qty_t, d.qty_d,
               d.sub_total_gross, d.disc_tpr_psn, d.disc_tpr_rp, d.disc_reg_psn, d.disc_reg_rp,
               d.sub_total_ber_ppn, d.sub_total_non_ppn, d.dpp, d.ppn10, d.sub_total, d.no_reg_d
        from retur_penjualan h join retur_penjualan_d d on d.no_reg_os = h.no_reg_os
        where f.isnet = '1' and h.no_reg_os_reff = f.no_reg_jual_org and h.ispost = '1'
          and coalesce(h.isbatal, '0') <> '1'
    ) b on true
    order by 1, 2, 3, b.no_reg_d;

-- The signatory of generated invoices, from the posting settings.
create function fpjk_pejabat(out pnama varchar, out pjabatan varchar)
    language plpgsql stable
as $$
begin
    select left(teks, 50) into pnama from config_posting where kode = 'PENANDATANGAN_PPN';
    select left(teks, 50) into pjabatan from config_posting where kode = 'JABATAN_PPN';
    if coalesce(pnama, '') = '' then
        raise exception 'Penandatangan faktur pajak belum diset di konfigurasi posting (PENANDATANGAN_PPN) !';
    end if;
end;
$$;

-- The first serial number of a generation: a whole number.
create function fpjk_mulai(pno_seri varchar) returns numeric
    language plpgsql immutable
as $$
begin
    if coalesce(btrim(pno_seri), '') !~ '^[0-9]{1,18}$' then
        raise exception 'Mulai nomor seri "%" bukan angka !', coalesce(pno_seri, '');
    end if;
    return btrim(pno_seri)::numeric;
end;
$$;

-- One invoice per posted, non-cancelled sales document of the period that has none yet (simple or
-- combined: no sale is invoiced twice), serials
-- running from pno_seri by date behind depot 01's prefix. pisnet '1' nets the document's posted
-- returns; '0' takes the document alone. Only taxed lines are invoiced, summed per item.
create procedure proc_pjk_gab_std(pawal timestamp, pakhir timestamp, pno_seri varchar, pisnet varchar)
    language plpgsql
as $$
declare
    vmulai   numeric := fpjk_mulai(pno_seri);
    vprefik  varchar := coalesce((select cp from daftar_depo where kd_depo = '01'), '');
    vpejabat record;
    vkeys    numeric[];
begin
    select * into vpejabat from fpjk_pejabat();
    if pisnet is null or pisnet not in ('0', '1') then
        raise exception 'Dasar hitungan "%" tidak dikenal !', coalesce(pisnet, '');
    end if;
    with baru as (
        select h.*, row_number() over (order by h.tgl, h.no_reg_os) - 1 as urut
        from order_sales h
        where h.ispost = '1' and coalesce(h.isbatal, '0') <> '1'
          and h.tgl >= date_trunc('day', pawal) and h.tgl < date_trunc('day', pakhir) + interval '1 day'
          and not exists (select 1 from pjk_faktur_std f where f.no_reg_jual_org = h.no_reg_os)
          and not exists (select 1 from pjk_faktur_gab g where g.no_reg_os = h.no_reg_os)
    ), tulis as (
        insert into pjk_faktur_std (no_reg_jual, no_reg_jual_org, tgl, kode_pjk, no_header, tahun, no_urut_faktur,
                                    no_seri_faktur, ispost, id_rekanan, nama_rekanan, alamat, nppkp, npwp, ppn_psn,
                                    nama_pejabat, jabatan, kota, no_reg_ext, isnet)
        select next_key('seq_pjk_faktur', '2600', b.tgl), b.no_reg_os, b.tgl, '0', '01', to_char(b.tgl, 'YY'),
               vmulai + b.urut, vprefik || (vmulai + b.urut)::text, '1', b.id_outlet,
               coalesce(nullif(o.nama_wp, ''), b.nama_outlet), coalesce(nullif(o.alamat_wp, ''), b.alamat),
               o.pkp, o.npwp, 10, vpejabat.pnama, vpejabat.pjabatan, b.kota, b.no_bukti, pisnet
        from baru b left join daftar_outlet o on o.id_outlet = b.id_outlet
        returning no_reg_jual
    )
    select array_agg(no_reg_jual) into vkeys from tulis;

    insert into pjk_faktur_detail_std (no_reg_jual, no_baris, kd_item, keterangan, sat, jumlah, hrg, sub_total, disc_rp)
    select s.no_reg_jual, row_number() over (partition by s.no_reg_jual order by s.kd_item), s.kd_item,
           s.keterangan, s.sat, s.jumlah, case when s.jumlah <> 0 then round(s.gross / s.jumlah, 2) else 0 end,
           s.gross, s.gross - s.dpp
    from (select f.no_reg_jual, d.kd_item, max(d.keterangan) as keterangan, max(d.sat_d) as sat,
                 sum(d.tanda * coalesce(d.qty_x, 0)) as jumlah, sum(d.tanda * coalesce(d.sub_total_gross, 0)) as gross,
                 sum(d.tanda * coalesce(d.dpp, 0)) as dpp
          from pjk_faktur_std f
          join (select 1 as tanda, x.no_reg_os as dokumen, x.kd_item, x.keterangan, x.sat_d, x.qty_x,
                       x.sub_total_gross, x.dpp
                from order_sales_d x
                union all
                select -1, r.no_reg_os_reff, x.kd_item, x.keterangan, x.sat_d, x.qty_x, x.sub_total_gross, x.dpp
                from retur_penjualan_d x
                join retur_penjualan r on r.no_reg_os = x.no_reg_os
                where pisnet = '1' and r.ispost = '1' and coalesce(r.isbatal, '0') <> '1') d
            on d.dokumen = f.no_reg_jual_org
          where f.no_reg_jual = any (vkeys) and coalesce(d.dpp, 0) <> 0
          group by f.no_reg_jual, d.kd_item) s
    where s.jumlah <> 0 or s.gross <> 0;
end;
$$;

-- One combined invoice per customer without a tax number, over its posted, non-cancelled sales
-- documents of the period not yet invoiced in either way, dated on the last of them; serials by that date.
create procedure proc_pjk_gab(pawal timestamp, pakhir timestamp, pno_seri varchar)
    language plpgsql
as $$
declare
    vmulai   numeric := fpjk_mulai(pno_seri);
    vprefik  varchar := coalesce((select cp from daftar_depo where kd_depo = '01'), '');
    vpejabat record;
    r        record;
    vkey     numeric;
begin
    select * into vpejabat from fpjk_pejabat();
    for r in
        select h.id_outlet, max(h.tgl) as tgl, array_agg(h.no_reg_os order by h.no_reg_os) as dokumen,
               (array_agg(h.nama_outlet order by h.tgl desc))[1] as nama_outlet,
               (array_agg(h.alamat order by h.tgl desc))[1] as alamat,
               (array_agg(h.kota order by h.tgl desc))[1] as kota,
               row_number() over (order by max(h.tgl), h.id_outlet) - 1 as urut
        from order_sales h
        left join daftar_outlet o on o.id_outlet = h.id_outlet
        where h.ispost = '1' and coalesce(h.isbatal, '0') <> '1'
          and h.tgl >= date_trunc('day', pawal) and h.tgl < date_trunc('day', pakhir) + interval '1 day'
          and coalesce(btrim(o.npwp), '') in ('', '000000000000000')
          and not exists (select 1 from pjk_faktur_gab g where g.no_reg_os = h.no_reg_os)
          and not exists (select 1 from pjk_faktur_std f where f.no_reg_jual_org = h.no_reg_os)
        group by h.id_outlet
        order by urut
    loop
        vkey := next_key('seq_pjk_faktur_gab', '2700', r.tgl);
        insert into pjk_faktur_gabungan (no_reg_jual, tgl, kode_pjk, no_header, tahun, no_urut_faktur, no_seri_faktur,
                                         ispost, id_rekanan, nama_rekanan, alamat, ppn_psn, nama_pejabat, jabatan, kota)
        values (vkey, r.tgl, '0', '01', to_char(r.tgl, 'YY'), vmulai + r.urut, vprefik || (vmulai + r.urut)::text,
                '1', r.id_outlet, r.nama_outlet, r.alamat, 10, vpejabat.pnama, vpejabat.pjabatan, r.kota);
        insert into pjk_faktur_gab (no_reg_os_gab, no_reg_os) select vkey, unnest(r.dokumen);
        insert into pjk_faktur_gabungan_d (no_reg_jual, no_baris, kd_item, keterangan, sat, jumlah, hrg, sub_total, disc_rp)
        select vkey, row_number() over (order by s.kd_item), s.kd_item, s.keterangan, s.sat, s.jumlah,
               case when s.jumlah <> 0 then round(s.gross / s.jumlah, 2) else 0 end, s.gross, s.gross - s.dpp
        from (select d.kd_item, max(d.keterangan) as keterangan, max(d.sat_d) as sat,
                     sum(coalesce(d.qty_x, 0)) as jumlah, sum(coalesce(d.sub_total_gross, 0)) as gross,
                     sum(coalesce(d.dpp, 0)) as dpp
              from order_sales_d d
              where d.no_reg_os = any (r.dokumen) and coalesce(d.dpp, 0) <> 0
              group by d.kd_item) s;
    end loop;
end;
$$;

-- Registry rows of the combined invoice's pages.
insert into daftar_transaksi (nama_form, kd_form, judul_laporan, jenis)
select v.nama_form, nextval('seq_daftar_transaksi'), v.judul, v.jenis
from (values (1, 'FakturGabFrm/ FAKTUR', 'FAKTUR', 'BUKTI'),
             (2, 'FakturGabFrm/ DAFTAR FAKTUR', 'DAFTAR FAKTUR', 'LAPORAN')) as v(n, nama_form, judul, jenis)
where not exists (select 1 from daftar_transaksi t where t.nama_form = v.nama_form)
order by v.n
on conflict (nama_form) do nothing;

select fhak_tabel('pjk_faktur_std', 'header');
select fhak_tabel('pjk_faktur_detail_std', 'lines');
select fhak_tabel('pjk_faktur_gabungan', 'header');
select fhak_tabel('pjk_faktur_gabungan_d', 'lines');
select fhak_tabel('pjk_faktur_gab', 'lines');
select fhak_tabel('pjk_retur_merujuk', 'master');
select fhak_terapkan();
