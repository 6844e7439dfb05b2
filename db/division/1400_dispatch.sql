-- Dispatch: the loading order (surat_jalan), the delivery order with vehicle and driver
-- (pengiriman) and the register of invoices that came back from the field (faktur_terkirim). Each
-- lists sales invoices, one line per invoice, copied in by its procedure; an invoice stands on at
-- most one document of each kind, so two clerks adding at once cannot list it twice.

-- Keys YY || kind || n; the delivery order's kind is the one the register's reference box offers.
create sequence seq_sj;
create sequence seq_do;
create sequence seq_terkirim;

create table surat_jalan (
    no_reg_os       numeric      not null primary key,
    kd_form         varchar(10),
    tgl             timestamp(0),
    kd_lokasi       varchar(12),
    nama_lokasi     varchar(50),
    kd_depo         varchar(2),
    nama_depo       varchar(50),
    kd_div          varchar(3),
    keterangan      varchar(255),
    catatan         varchar(255),
    ispost          varchar(1)   not null default '0',
    isbatal         varchar(1)   not null default '0',
    mode_input      varchar(6),
    sub_total       numeric      not null default 0,
    jml_sku         numeric      not null default 0,
    jml_outlet      numeric      not null default 0,
    jml_slsman      numeric      not null default 0,
    jml_faktur      numeric      not null default 0,
    jns_bukti       varchar(50),
    kd_bukti        varchar(10),
    rute_pengiriman varchar(20),
    nama_outket     varchar(50),
    slsman          varchar(50),
    tgl_awal        timestamp(0),
    tgl_akhir       timestamp(0),
    no_reg_os_reff  varchar(50),
    tgl_insert      timestamp(0),
    opr_insert      varchar(50),
    tgl_update      timestamp(0),
    opr_update      varchar(50)
);

-- The delivery order's header is the loading order's without the source kind, with its outlet
-- filter named as the invoices name it, a numeric reference, and vehicle, driver and load.
create table pengiriman (like surat_jalan including defaults);
alter table pengiriman rename column nama_outket to nama_outlet;
alter table pengiriman
    add primary key (no_reg_os),
    drop column jns_bukti,
    drop column kd_bukti,
    alter column no_reg_os_reff type numeric using null,
    add column no_polisi      varchar(12),
    add column std_m3         numeric      not null default 0,
    add column std_kg         numeric      not null default 0,
    add column id_sopir       varchar(12),
    add column nama_sopir     varchar(50),
    add column kg_tot         numeric      not null default 0,
    add column m3_tot         numeric      not null default 0,
    add column eff_kg         numeric      not null default 0,
    add column eff_m3         numeric      not null default 0,
    add column jns_ekspedisi  varchar(12),
    add column id_ekspedisi   varchar(6),
    add column nama_ekspedisi varchar(50);

create table faktur_terkirim (
    no_reg_os      numeric      not null primary key,
    kd_form        varchar(10),
    tgl            timestamp(0),
    kd_depo        varchar(2),
    nama_depo      varchar(50),
    kd_div         varchar(3),
    keterangan     varchar(255),
    catatan        varchar(255),
    ispost         varchar(1)   not null default '0',
    isbatal        varchar(1)   not null default '0',
    mode_input     varchar(6),
    no_polisi      varchar(12),
    no_reg_os_reff numeric,
    tgl_insert     timestamp(0),
    opr_insert     varchar(50),
    tgl_update     timestamp(0),
    opr_update     varchar(50)
);

-- The invoice lines of the loading and the delivery order share one shape.
create table surat_jalan_d (
    no_reg_d        numeric      not null default nextval('no_reg_d') primary key,
    no_reg_os       numeric      not null references surat_jalan on delete cascade,
    no_reg_os_reff  numeric      not null,
    kd_form         varchar(10),
    id_slsman       varchar(12),
    slsman          varchar(50),
    nik             varchar(8),
    nama_karyawan   varchar(50),
    id_outlet       varchar(6),
    nama_outlet     varchar(50),
    alamat          varchar(255),
    kota            varchar(50),
    telepon         varchar(50),
    kd_area         varchar(8),
    area            varchar(50),
    rute_slsman     varchar(20),
    rute_pengiriman varchar(20),
    rute_penagihan  varchar(20),
    kd_div          varchar(3),
    catatan         varchar(255),
    tgl_kirim       timestamp(0),
    ispengiriman    varchar(1)   not null default '0',
    isbatal2        varchar(1)   not null default '0',
    isterkirim      varchar(1)   not null default '0',
    isbatal3        varchar(1)   not null default '0',
    jml_sku         numeric      not null default 0,
    nilai_faktur    numeric      not null default 0,
    kg_tot          numeric      not null default 0,
    m3_tot          numeric      not null default 0
);
create index surat_jalan_d_no_reg_os on surat_jalan_d (no_reg_os);
create unique index surat_jalan_d_faktur on surat_jalan_d (no_reg_os_reff);

create table pengiriman_d (like surat_jalan_d including defaults);
alter table pengiriman_d add primary key (no_reg_d);
alter table pengiriman_d add foreign key (no_reg_os) references pengiriman on delete cascade;
create index pengiriman_d_no_reg_os on pengiriman_d (no_reg_os);
create unique index pengiriman_d_faktur on pengiriman_d (no_reg_os_reff);

create table faktur_terkirim_d (
    no_reg_d       numeric      not null default nextval('no_reg_d') primary key,
    no_reg_os      numeric      not null references faktur_terkirim on delete cascade,
    no_reg_os_reff numeric      not null,
    tgl_kirim      timestamp(0),
    keterangan     varchar(255),
    tgl_order      timestamp(0),
    tgl_loading    timestamp(0),
    tgl_pengiriman timestamp(0),
    id_slsman      varchar(12),
    slsman         varchar(50),
    nik            varchar(8),
    nama_karyawan  varchar(50),
    id_outlet      varchar(6),
    nama_outlet    varchar(50),
    nilai_faktur   numeric
);
create index faktur_terkirim_d_no_reg_os on faktur_terkirim_d (no_reg_os);
create unique index faktur_terkirim_d_faktur on faktur_terkirim_d (no_reg_os_reff);

create trigger trg_surat_jalan_audit before insert or update on surat_jalan
    for each row execute function public.ftr_audit();
create trigger trg_pengiriman_audit before insert or update on pengiriman
    for each row execute function public.ftr_audit();
create trigger trg_faktur_terkirim_audit before insert or update on faktur_terkirim
    for each row execute function public.ftr_audit();

-- Posting needs lines and freezes the document; a posted register keeps its lines' return date
-- and note open, the facts of a trip that come back later.
call attach_document_triggers('surat_jalan', 'surat_jalan_d', 'no_reg_os', 'seq_sj', '2300', true);
call attach_document_triggers('pengiriman', 'pengiriman_d', 'no_reg_os', 'seq_do', '2400', true);
call attach_document_triggers('faktur_terkirim', 'faktur_terkirim_d', 'no_reg_os', 'seq_terkirim', '2500', true,
    '{}', '{tgl_kirim,keterangan}');

insert into unpost_form (kd_form, nama_tabel, kolom_kunci, nama_menu) values
    ('PerintahMuatFrm', 'surat_jalan', 'no_reg_os', 'OrderLoading1'),
    ('PengirimanFrm', 'pengiriman', 'no_reg_os', 'PengirimanDO1'),
    ('FakturTerkirimFrm', 'faktur_terkirim', 'no_reg_os', 'RegisterFakturKembali1')
on conflict (kd_form) do update set nama_tabel = excluded.nama_tabel, kolom_kunci = excluded.kolom_kunci,
    nama_menu = excluded.nama_menu;

insert into daftar_transaksi (nama_form, kd_form, judul_laporan, jenis)
values ('PerintahMuatFrm/ REKAP PER SLSMAN', nextval('seq_daftar_transaksi'), 'REKAP PER SLSMAN', 'LAPORAN'),
       ('PengirimanFrm/ REKAP PER SLSMAN', nextval('seq_daftar_transaksi'), 'REKAP PER SLSMAN', 'LAPORAN')
on conflict (nama_form) do nothing;

-- An invoice as the dispatch documents copy it: posted and not cancelled, with its goods counted.
create view vdispatch_faktur as
    select o.no_reg_os, o.tgl, o.kd_lokasi, o.kd_form, o.id_slsman, o.slsman, o.nik, o.nama_karyawan,
           o.id_outlet, o.nama_outlet, o.alamat, o.kota, o.telepon, o.kd_area, o.area, o.rute_slsman,
           o.rute_pengiriman, o.rute_penagihan, o.kd_div, o.catatan, o.nilai_faktur,
           coalesce(g.jml_sku, 0) as jml_sku, coalesce(g.kg_tot, 0) as kg_tot, coalesce(g.m3_tot, 0) as m3_tot
    from order_sales o
    left join (select no_reg_os, count(distinct kd_item) as jml_sku, sum(kg_tot) as kg_tot, sum(m3_tot) as m3_tot
               from order_sales_d group by no_reg_os) g on g.no_reg_os = o.no_reg_os
    where o.ispost = '1' and o.isbatal is distinct from '1';

-- A bound of a dispatch filter: no date, and the zero date 30 Dec 1899 of an empty date box, mean
-- no bound.
create function dispatch_batas(ptgl timestamp) returns timestamp
    language sql immutable
as $$ select case when ptgl is null or date_trunc('day', ptgl) = timestamp '1899-12-30' then null
                  else date_trunc('day', ptgl) end $$;

-- The invoices within the filters of a dispatch document: whole days [start, end + 1 day), the
-- text filters as parts of the route, outlet and salesman (cluster or name), empty = any.
create function dispatch_faktur_saring(pawal timestamp, pakhir timestamp, prute text, poutlet text, pslsman text)
    returns setof vdispatch_faktur
    language sql stable
as $$
    select f.* from vdispatch_faktur f
    where (dispatch_batas(pawal) is null or f.tgl >= dispatch_batas(pawal))
      and (dispatch_batas(pakhir) is null or f.tgl < dispatch_batas(pakhir) + interval '1 day')
      and (coalesce(prute, '') = '' or f.rute_pengiriman ilike '%' || prute || '%')
      and (coalesce(poutlet, '') = '' or f.nama_outlet ilike '%' || poutlet || '%')
      and (coalesce(pslsman, '') = '' or f.slsman ilike '%' || pslsman || '%'
           or f.nama_karyawan ilike '%' || pslsman || '%')
$$;

-- Opens a document for an addition: it exists and is open, and stays so until the commit.
create function dispatch_kunci_terbuka(ptabel text, pno_reg_os numeric) returns void
    language plpgsql
as $$
declare
    vispost text;
begin
    execute format('select ispost from %I where no_reg_os = $1 for update', ptabel) into vispost using pno_reg_os;
    if vispost is null then
        raise exception 'Bukti % belum tersimpan !', pno_reg_os;
    elsif vispost = '1' then
        raise exception 'Maaf, data sudah di-POSTING !';
    end if;
end;
$$;

-- Adds the invoices of these keys, in this order, to a loading or delivery order (ptabel), its lines
-- cleared first with pdel '1'; an invoice already on another document of the kind stays there.
create procedure dispatch_tambah_faktur(ptabel text, pno_reg_os numeric, pdel text, pkunci numeric[])
    language plpgsql
as $$
begin
    if ptabel not in ('surat_jalan', 'pengiriman') then
        raise exception 'Tabel % bukan bukti pengiriman !', ptabel;
    end if;
    perform dispatch_kunci_terbuka(ptabel, pno_reg_os);
    if pdel = '1' then
        execute format('delete from %I where no_reg_os = $1', ptabel || '_d') using pno_reg_os;
    end if;
    execute format(
        'insert into %I (no_reg_os, no_reg_os_reff, kd_form, id_slsman, slsman, nik, nama_karyawan, id_outlet,
                         nama_outlet, alamat, kota, telepon, kd_area, area, rute_slsman, rute_pengiriman,
                         rute_penagihan, kd_div, catatan, jml_sku, nilai_faktur, kg_tot, m3_tot)
         select $1, f.no_reg_os, f.kd_form, f.id_slsman, f.slsman, f.nik, f.nama_karyawan, f.id_outlet,
                f.nama_outlet, f.alamat, f.kota, f.telepon, f.kd_area, f.area, f.rute_slsman, f.rute_pengiriman,
                f.rute_penagihan, f.kd_div, f.catatan, f.jml_sku, f.nilai_faktur, f.kg_tot, f.m3_tot
         from vdispatch_faktur f
         join unnest($2) with ordinality k (kunci, urut) on k.kunci = f.no_reg_os
         order by k.urut
         on conflict (no_reg_os_reff) do nothing', ptabel || '_d') using pno_reg_os, pkunci;
end;
$$;

-- Loading order: the invoices of the location not loaded yet. A reference longer than its prefix
-- (YY || "2100") names one invoice; the prefix alone, or nothing, leaves the choice to the filters.
-- The source kind names the delivery note, the only kind loaded.
create procedure proc_perintah_muat(pno_reg_os numeric, pnama_form text, pkd_lokasi text, pawal timestamp,
                                    pakhir timestamp, prute_pengiriman text, pnama_outlet text, pslsman text,
                                    pno_reg_os_reff text, pdel text)
    language plpgsql
as $$
declare
    vreff  text := btrim(coalesce(pno_reg_os_reff, ''));
    vkunci numeric[];
begin
    vkunci := array(
        select f.no_reg_os
        from dispatch_faktur_saring(pawal, pakhir, prute_pengiriman, pnama_outlet, pslsman) f
        where f.kd_lokasi is not distinct from nullif(pkd_lokasi, '')
          and (case when length(vreff) > 6 then f.no_reg_os::text = vreff
                    else starts_with(f.no_reg_os::text, vreff) end)
          and not exists (select 1 from surat_jalan_d d
                          where d.no_reg_os_reff = f.no_reg_os and d.no_reg_os <> pno_reg_os)
        order by f.tgl, f.no_reg_os);
    call dispatch_tambah_faktur('surat_jalan', pno_reg_os, pdel, vkunci);
end;
$$;

-- Delivery order: the invoices on a posted loading order not delivered yet.
create procedure proc_pengiriman(pno_reg_os numeric, pawal timestamp, pakhir timestamp, prute_pengiriman text,
                                 pnama_outlet text, pslsman text, pdel text)
    language plpgsql
as $$
declare
    vkunci numeric[];
begin
    vkunci := array(
        select f.no_reg_os
        from dispatch_faktur_saring(pawal, pakhir, prute_pengiriman, pnama_outlet, pslsman) f
        where exists (select 1 from surat_jalan_d d join surat_jalan h on h.no_reg_os = d.no_reg_os
                      where d.no_reg_os_reff = f.no_reg_os and h.ispost = '1')
          and not exists (select 1 from pengiriman_d d
                          where d.no_reg_os_reff = f.no_reg_os and d.no_reg_os <> pno_reg_os)
        order by f.tgl, f.no_reg_os);
    call dispatch_tambah_faktur('pengiriman', pno_reg_os, pdel, vkunci);
end;
$$;

-- Each invoice with the dates of its trip: invoiced, loaded, delivered, and the delivery order.
create view vfaktur_perjalanan as
    select o.no_reg_os, o.tgl as tgl_order, sh.tgl as tgl_loading, ph.tgl as tgl_pengiriman,
           ph.no_reg_os as no_do, ph.ispost as ispost_do, o.ispost, o.isbatal, o.id_slsman, o.slsman, o.nik,
           o.nama_karyawan, o.id_outlet, o.nama_outlet, o.nilai_faktur
    from order_sales o
    left join surat_jalan_d sd on sd.no_reg_os_reff = o.no_reg_os
    left join surat_jalan sh on sh.no_reg_os = sd.no_reg_os
    left join pengiriman_d pd on pd.no_reg_os_reff = o.no_reg_os
    left join pengiriman ph on ph.no_reg_os = pd.no_reg_os;

-- Register: the invoices of the named, posted delivery order that are not registered yet; the
-- register takes the delivery's plate.
create procedure proc_faktur_terkirim(pno_reg_os numeric, pno_reg_os_reff numeric)
    language plpgsql
as $$
declare
    vdo pengiriman%rowtype;
begin
    perform dispatch_kunci_terbuka('faktur_terkirim', pno_reg_os);
    select * into vdo from pengiriman where no_reg_os = pno_reg_os_reff;
    if not found then
        raise exception 'Pengiriman/ DO % tidak ditemukan !', coalesce(pno_reg_os_reff::text, '');
    elsif vdo.ispost is distinct from '1' then
        raise exception 'Pengiriman/ DO % belum di-POSTING !', pno_reg_os_reff;
    end if;
    update faktur_terkirim set no_polisi = vdo.no_polisi
    where no_reg_os = pno_reg_os and no_polisi is distinct from vdo.no_polisi;
    insert into faktur_terkirim_d (no_reg_os, no_reg_os_reff, tgl_kirim, tgl_order, tgl_loading, tgl_pengiriman,
                                   id_slsman, slsman, nik, nama_karyawan, id_outlet, nama_outlet, nilai_faktur)
    select pno_reg_os, p.no_reg_os, h.tgl, p.tgl_order, p.tgl_loading, p.tgl_pengiriman, p.id_slsman, p.slsman,
           p.nik, p.nama_karyawan, p.id_outlet, p.nama_outlet, p.nilai_faktur
    from vfaktur_perjalanan p, faktur_terkirim h
    where h.no_reg_os = pno_reg_os and p.no_do = pno_reg_os_reff
      and p.ispost = '1' and p.isbatal is distinct from '1'
      and not exists (select 1 from faktur_terkirim_d d where d.no_reg_os_reff = p.no_reg_os)
    order by p.tgl_order, p.no_reg_os
    on conflict (no_reg_os_reff) do nothing;
end;
$$;

-- A line typed into the register shows the invoice it names.
create function ftr_faktur_terkirim_d_isi() returns trigger
    language plpgsql
as $$
declare
    p vfaktur_perjalanan%rowtype;
begin
    if tg_op = 'UPDATE' and new.no_reg_os_reff is not distinct from old.no_reg_os_reff then
        return new;
    end if;
    select * into p from vfaktur_perjalanan where no_reg_os = new.no_reg_os_reff;
    new.tgl_order := p.tgl_order;
    new.tgl_loading := p.tgl_loading;
    new.tgl_pengiriman := p.tgl_pengiriman;
    new.id_slsman := p.id_slsman;
    new.slsman := p.slsman;
    new.nik := p.nik;
    new.nama_karyawan := p.nama_karyawan;
    new.id_outlet := p.id_outlet;
    new.nama_outlet := p.nama_outlet;
    new.nilai_faktur := p.nilai_faktur;
    return new;
end;
$$;
create trigger trg_faktur_terkirim_d_isi before insert or update on faktur_terkirim_d
    for each row execute function ftr_faktur_terkirim_d_isi();

-- Header totals of a loading or delivery order follow its lines, whoever writes them: value and
-- counts of invoices, outlets, salesmen and items; weight and volume on the delivery order. One
-- statement per line statement (the procedures write many lines at once). Argument: header table.
create function dispatch_header_totals(ptabel text, pkunci numeric[]) returns void
    language plpgsql
as $$
declare
    vbaris text := ptabel || '_d';
begin
    execute format(
        'update %1$I h
         set sub_total = s.sub_total, jml_faktur = s.jml_faktur, jml_outlet = s.jml_outlet,
             jml_slsman = s.jml_slsman, jml_sku = s.jml_sku
         from (select k.no_reg_os,
                      coalesce(sum(d.nilai_faktur), 0) as sub_total, count(d.no_reg_d) as jml_faktur,
                      count(distinct d.id_outlet) as jml_outlet, count(distinct d.nik) as jml_slsman,
                      (select count(distinct g.kd_item) from order_sales_d g
                       join %2$I x on x.no_reg_os_reff = g.no_reg_os where x.no_reg_os = k.no_reg_os) as jml_sku
               from unnest($1) k (no_reg_os)
               left join %2$I d on d.no_reg_os = k.no_reg_os
               group by k.no_reg_os) s
         where h.no_reg_os = s.no_reg_os
           and (h.sub_total, h.jml_faktur, h.jml_outlet, h.jml_slsman, h.jml_sku)
               is distinct from (s.sub_total, s.jml_faktur, s.jml_outlet, s.jml_slsman, s.jml_sku)',
        ptabel, vbaris) using pkunci;
    if ptabel = 'pengiriman' then
        update pengiriman h set kg_tot = s.kg_tot, m3_tot = s.m3_tot
        from (select k.no_reg_os, coalesce(sum(d.kg_tot), 0) as kg_tot, coalesce(sum(d.m3_tot), 0) as m3_tot
              from unnest(pkunci) k (no_reg_os)
              left join pengiriman_d d on d.no_reg_os = k.no_reg_os
              group by k.no_reg_os) s
        where h.no_reg_os = s.no_reg_os and (h.kg_tot, h.m3_tot) is distinct from (s.kg_tot, s.m3_tot);
    end if;
end;
$$;

create function ftr_dispatch_totals() returns trigger
    language plpgsql
as $$
declare
    vkunci numeric[];
begin
    if tg_op = 'INSERT' then
        select array_agg(distinct no_reg_os) into vkunci from nt;
    elsif tg_op = 'DELETE' then
        select array_agg(distinct no_reg_os) into vkunci from ot;
    else
        select array_agg(distinct k) into vkunci
        from (select no_reg_os from nt union select no_reg_os from ot) q (k);
    end if;
    if vkunci is not null then
        perform dispatch_header_totals(tg_argv[0], vkunci);
    end if;
    return null;
end;
$$;

do $$
declare
    vtabel text;
begin
    foreach vtabel in array array['surat_jalan', 'pengiriman'] loop
        execute format('create trigger %1$I after insert on %2$I referencing new table as nt'
                       ' for each statement execute function ftr_dispatch_totals(%3$L)',
                       vtabel || '_d_total_tambah', vtabel || '_d', vtabel);
        execute format('create trigger %1$I after update on %2$I referencing old table as ot new table as nt'
                       ' for each statement execute function ftr_dispatch_totals(%3$L)',
                       vtabel || '_d_total_ubah', vtabel || '_d', vtabel);
        execute format('create trigger %1$I after delete on %2$I referencing old table as ot'
                       ' for each statement execute function ftr_dispatch_totals(%3$L)',
                       vtabel || '_d_total_hapus', vtabel || '_d', vtabel);
    end loop;
end;
$$;

-- Load efficiency in percent of the vehicle's capacity, 0 for no capacity; follows both the
-- delivered totals and a change of vehicle.
create function ftr_pengiriman_efisiensi() returns trigger
    language plpgsql
as $$
begin
    new.eff_kg := case when coalesce(new.std_kg, 0) > 0 then round(coalesce(new.kg_tot, 0) * 100 / new.std_kg, 2)
                       else 0 end;
    new.eff_m3 := case when coalesce(new.std_m3, 0) > 0 then round(coalesce(new.m3_tot, 0) * 100 / new.std_m3, 2)
                       else 0 end;
    return new;
end;
$$;
create trigger trg_pengiriman_efisiensi before insert or update on pengiriman
    for each row execute function ftr_pengiriman_efisiensi();

-- Lists.
create view vsurat_jalan as
    select no_reg_os, kd_form, tgl, kd_lokasi, nama_lokasi, kd_depo, nama_depo, kd_div, keterangan, catatan,
           ispost, isbatal, sub_total, jml_sku, jml_outlet, jml_slsman, jml_faktur, jns_bukti,
           tgl_insert, opr_insert, tgl_update, opr_update
    from surat_jalan;

create view vpengiriman as
    select no_reg_os, kd_form, tgl, kd_lokasi, nama_lokasi, kd_depo, nama_depo, kd_div, keterangan, catatan,
           ispost, isbatal, sub_total, jml_sku, jml_outlet, jml_slsman, jml_faktur, no_polisi, std_m3, std_kg,
           id_sopir, nama_sopir, nama_ekspedisi, kg_tot, m3_tot, eff_kg, eff_m3,
           tgl_insert, opr_insert, tgl_update, opr_update
    from pengiriman;

create view vfaktur_terkirim as
    select no_reg_os, kd_form, tgl, kd_depo, nama_depo, kd_div, keterangan, catatan, ispost, isbatal, no_polisi,
           no_reg_os_reff, tgl_insert, opr_insert, tgl_update, opr_update
    from faktur_terkirim;

create view vfaktur_terkirim_d as
    select h.no_reg_os, h.tgl, h.ispost, h.isbatal, h.kd_depo, h.nama_depo, h.no_reg_os_reff as no_do, h.no_polisi,
           d.no_reg_d, d.no_reg_os_reff as no_faktur, d.tgl_order, d.tgl_loading, d.tgl_pengiriman, d.tgl_kirim,
           d.keterangan, d.nama_outlet, d.nama_karyawan
    from faktur_terkirim h
    join faktur_terkirim_d d on d.no_reg_os = h.no_reg_os;

-- Line lists and goods of the loading and delivery orders, one set of views per document.
do $$
declare
    vdok text;
    vv   text;
begin
    foreach vdok in array array['surat_jalan', 'pengiriman'] loop
        vv := 'v' || vdok;
        execute format(
            'create view %1$I as
             select h.no_reg_os, h.tgl, %3$s h.kd_lokasi, h.nama_lokasi, h.kd_depo, h.nama_depo, h.ispost, h.isbatal,
                    d.no_reg_d, d.no_reg_os_reff, d.kd_form, d.id_slsman, d.slsman, d.nik, d.nama_karyawan,
                    d.id_outlet, d.nama_outlet, d.alamat, d.kota, d.telepon, d.kd_area, d.area, d.rute_slsman,
                    d.rute_pengiriman, d.rute_penagihan, d.kd_div, d.catatan, d.tgl_kirim, d.ispengiriman,
                    d.isbatal2, d.isterkirim, d.isbatal3, d.jml_sku, d.nilai_faktur
             from %2$I h join %2$I_d d on d.no_reg_os = h.no_reg_os',
            vv || '_d', vdok, case vdok when 'surat_jalan' then 'h.jns_bukti,' else '' end);
        -- The goods of each listed invoice.
        execute format(
            'create view %1$I as
             select h.no_reg_os, h.tgl, h.kd_lokasi, h.nama_lokasi, h.isbatal, d.slsman, d.nama_karyawan,
                    d.nama_outlet, d.no_reg_os_reff, i.nama_prinsipal, i.brand, i.kelompok, g.kd_item, g.keterangan,
                    g.sat_a, g.sat_t, g.sat_d, g.ra, g.rt, g.rd, g.qty_a, g.qty_t, g.qty_d, g.qty_x, g.qty_y,
                    g.kg_tot, g.m3_tot, g.sub_total
             from %2$I h
             join %2$I_d d on d.no_reg_os = h.no_reg_os
             join order_sales_d g on g.no_reg_os = d.no_reg_os_reff
             left join vdaftar_item_all i on i.kd_item = g.kd_item',
            vv || '_valid_d', vdok);
        -- The goods of one document per item.
        execute format(
            'create view %1$I as
             select no_reg_os, nama_prinsipal, brand, kelompok, kd_item, keterangan, sat_a, sat_t, sat_d, ra, rt, rd,
                    sum(qty_a) as qty_a, sum(qty_t) as qty_t, sum(qty_d) as qty_d, sum(qty_x) as qty_x,
                    sum(qty_y) as qty_y, sum(kg_tot) as kg_tot, sum(m3_tot) as m3_tot, sum(sub_total) as sub_total
             from %2$I
             group by no_reg_os, nama_prinsipal, brand, kelompok, kd_item, keterangan, sat_a, sat_t, sat_d, ra, rt, rd',
            vv || case vdok when 'surat_jalan' then '_per_item_sj' else '_per_item_do' end, vv || '_valid_d');
        -- The recaps group these rows by period, item, salesman or outlet; cancelled documents count nowhere.
        execute format('create view %I as select * from %I where isbatal is distinct from ''1''',
                       vv || '_per_item', vv || '_valid_d');
        execute format('create view %I as select * from %I', vv || '_per_sales', vv || '_per_item');
        execute format('create view %I as select * from %I', vv || '_per_outlet', vv || '_per_item');
    end loop;
end;
$$;

-- The invoices waiting for the next stage: not loaded, loaded but not delivered, delivered but not
-- registered back.
create view voutstanding_os2sj as
    select f.no_reg_os as no_reg_os_reff, f.tgl, f.slsman, f.nama_karyawan, f.nama_outlet, f.nilai_faktur,
           f.kd_lokasi
    from vdispatch_faktur f
    where not exists (select 1 from surat_jalan_d d where d.no_reg_os_reff = f.no_reg_os)
    order by f.tgl, f.no_reg_os;

create view voutstanding_sj2do as
    select f.no_reg_os as no_reg_os_reff, f.tgl, f.slsman, f.nama_karyawan, f.nama_outlet, f.nilai_faktur
    from vdispatch_faktur f
    where exists (select 1 from surat_jalan_d d join surat_jalan h on h.no_reg_os = d.no_reg_os
                  where d.no_reg_os_reff = f.no_reg_os and h.ispost = '1')
      and not exists (select 1 from pengiriman_d d where d.no_reg_os_reff = f.no_reg_os)
    order by f.tgl, f.no_reg_os;

create view voutstanding_do2ft as
    select p.no_reg_os as no_reg_os_reff, p.tgl_order as tgl, p.slsman, p.nama_karyawan, p.nama_outlet,
           p.nilai_faktur
    from vfaktur_perjalanan p
    where p.ispost = '1' and p.isbatal is distinct from '1' and p.ispost_do = '1'
      and not exists (select 1 from faktur_terkirim_d d where d.no_reg_os_reff = p.no_reg_os)
    order by p.tgl_order, p.no_reg_os;

-- The vehicles and drivers of the default depot (the company record's).
create or replace view vdaftar_kendaraan_depo as
    select no_polisi, jenis, std_m3, std_kg, kd_depo
    from daftar_kendaraan
    where kd_depo = (select kd_depo from perusahaan)
    order by no_polisi;

create or replace view vdaftar_sopir_depo as
    select k.nik, k.nama_karyawan, k.kd_depo
    from daftar_karyawan k
    left join daftar_karyawan_jabatan j on j.kd_jab = k.kd_jab
    where k.kd_depo = (select kd_depo from perusahaan)
      and (j.nama_jabatan ilike '%SOPIR%' or j.nama_jabatan ilike '%DRIVER%')
    order by k.nik;

select fhak_tabel('surat_jalan', 'header'), fhak_tabel('surat_jalan_d', 'lines'),
       fhak_tabel('pengiriman', 'header'), fhak_tabel('pengiriman_d', 'lines'),
       fhak_tabel('faktur_terkirim', 'header'), fhak_tabel('faktur_terkirim_d', 'lines');
select fhak_terapkan();
