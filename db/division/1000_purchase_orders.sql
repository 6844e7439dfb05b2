-- Purchase orders: header and lines, the purchase line calculation and header totals that every
-- purchase document shares, the order lists and recaps, and the order's unpost row.

-- Order keys are a range of their own, apart from every other document's keys.
create sequence seq_po start with 1050000001 minvalue 1050000001 maxvalue 1050999999;

create table po (
    no_reg_os         numeric       not null primary key,
    kd_form           varchar(10),
    tgl               timestamp(0),
    no_bukti          varchar(15),
    no_reff           varchar(20),
    id_prinsipal      varchar(6),
    nama_prinsipal    varchar(50),
    -- The supplier's three printable address lines, stored whole.
    alamat            varchar(255),
    kota              varchar(255),
    telepon           varchar(255),
    kredit_limit      numeric,
    max_faktur        numeric,
    ostd_faktur       numeric,
    ostd_kredit       numeric,
    top               numeric       not null default 0,
    cara_bayar        varchar(12),
    cara_kirim        varchar(12),
    id_ekspedisi      varchar(6),
    nama_ekspedisi    varchar(50),
    tgl_kirim         timestamp(0),
    tgl_berlaku       timestamp(0),
    tgl_jth_tempo     timestamp(0),
    sts_po            varchar(6),
    mu                varchar(3),
    kurs              numeric,
    ppn               varchar(3),
    catatan           varchar(255),
    keterangan        varchar(255),
    kd_depo           varchar(2),
    nama_depo         varchar(50),
    kd_lokasi         varchar(12),
    nama_lokasi       varchar(50),
    kd_div            varchar(3),
    ispost            varchar(1)    not null default '0',
    ispost2           varchar(1)    not null default '0',
    isbatal           varchar(1)    not null default '0',
    mode_input        varchar(6),
    sub_total         numeric       not null default 0,
    disc_tpr_psn      numeric       not null default 0,
    disc_tpr_rp       numeric       not null default 0,
    disc_reg_psn      numeric       not null default 0,
    disc_reg_rp       numeric       not null default 0,
    disc_x_psn        numeric       not null default 0,
    disc_x_rp         numeric       not null default 0,
    sub_total2        numeric       not null default 0,
    sub_total_ber_ppn numeric       not null default 0,
    sub_total_non_ppn numeric       not null default 0,
    dpp               numeric       not null default 0,
    ppn10             numeric       not null default 0,
    disc_val_psn      numeric       not null default 0,
    disc_val_rp       numeric       not null default 0,
    disc_cash_psn     numeric       not null default 0,
    disc_cash_rp      numeric       not null default 0,
    nilai_faktur      numeric       not null default 0,
    bayar             numeric       not null default 0,
    nilai_tagihan     numeric       not null default 0,
    tgl_approve       timestamp(0),
    opr_approve       varchar(50),
    tgl_approve2      timestamp(0),
    opr_approve2      varchar(50),
    tgl_insert        timestamp(0),
    opr_insert        varchar(50),
    tgl_update        timestamp(0),
    opr_update        varchar(50)
);
create index po_tgl on po (tgl);
create index po_id_prinsipal on po (id_prinsipal);

create table po_d (
    no_reg_d          numeric       not null default nextval('no_reg_d') primary key,
    no_reg_os         numeric       not null references po on delete cascade,
    id_prinsipal      varchar(6),
    kd_item           varchar(12),
    keterangan        varchar(255),
    bkp               varchar(1),
    ppn               varchar(3),
    sat_a             varchar(12),
    sat_t             varchar(12),
    sat_d             varchar(12),
    ra                numeric,
    rt                numeric,
    rd                numeric,
    kg_a              numeric,
    kg_t              numeric,
    kg_d              numeric,
    qty_a             numeric,
    qty_t             numeric,
    qty_d             numeric,
    qty_x             numeric,
    qty_y             numeric,
    qty_a_order       numeric,
    qty_t_order       numeric,
    qty_d_order       numeric,
    hrg_a             numeric,
    hrg_t             numeric,
    hrg_d             numeric,
    sub_total_gross   numeric,
    disc_tpr_psn      numeric,
    disc_tpr_rp       numeric,
    disc_reg_psn      numeric,
    disc_reg_rp       numeric,
    disc_x_psn        numeric,
    disc_x_rp         numeric,
    disc_val_psn      numeric,
    disc_val_rp       numeric,
    sub_total_ber_ppn numeric,
    sub_total_non_ppn numeric,
    sub_total         numeric,
    dpp               numeric,
    ppn10             numeric,
    kg_tot            numeric,
    tgl               timestamp(0),
    tgl_minta_dikirim timestamp(0),
    kd_depo           varchar(2),
    kd_lokasi         varchar(12),
    mode_calc         varchar(1),
    ishadiah          varchar(1)    not null default '0',
    no_bom            numeric,
    tgl_insert        timestamp(0),
    opr_insert        varchar(50),
    tgl_update        timestamp(0),
    opr_update        varchar(50)
);
create index po_d_no_reg_os on po_d (no_reg_os);
create index po_d_kd_item on po_d (kd_item);

create trigger trg_po_audit before insert or update on po
    for each row execute function public.ftr_audit();
create trigger trg_po_d_audit before insert or update on po_d
    for each row execute function public.ftr_audit();

-- Money columns of a purchase line, for every line written with mode_calc '1' under an open
-- header: gross from the three levels, the discounts in a chain (TPR, REG, other, value) on the
-- sales rules, then the tax split. Arguments: header table, key column.
create function ftr_purchase_d_hitung() returns trigger
    language plpgsql
as $$
declare
    vispost text;
    vsisa   numeric;
    vpajak  record;
begin
    execute format('select ispost from %I where %I = $1::%s', tg_argv[0], tg_argv[1],
                   dokumen_tipe_kunci(to_regclass(format('%I', tg_argv[0])), tg_argv[1]))
        into vispost using to_jsonb(new) ->> tg_argv[1];
    if vispost = '1' or coalesce(new.mode_calc, '0') <> '1' then
        return new;
    end if;
    new.qty_x := coalesce(new.qty_a, 0) * coalesce(new.ra, 0)
               + coalesce(new.qty_t, 0) * coalesce(new.rt, 0)
               + coalesce(new.qty_d, 0) * coalesce(nullif(new.rd, 0), 1);
    new.qty_y := case when new.ra > 0 then round(new.qty_x / new.ra, 4) else new.qty_x end;
    new.sub_total_gross := round(coalesce(new.qty_a, 0) * coalesce(new.hrg_a, 0)
                               + coalesce(new.qty_t, 0) * coalesce(new.hrg_t, 0)
                               + coalesce(new.qty_d, 0) * coalesce(new.hrg_d, 0), 2);
    vsisa := new.sub_total_gross;
    new.disc_tpr_rp := fdisc(vsisa, new.disc_tpr_psn, new.disc_tpr_rp); vsisa := vsisa - new.disc_tpr_rp;
    new.disc_reg_rp := fdisc(vsisa, new.disc_reg_psn, new.disc_reg_rp); vsisa := vsisa - new.disc_reg_rp;
    new.disc_x_rp := fdisc(vsisa, new.disc_x_psn, new.disc_x_rp);       vsisa := vsisa - new.disc_x_rp;
    new.disc_val_rp := fdisc(vsisa, new.disc_val_psn, new.disc_val_rp); vsisa := vsisa - new.disc_val_rp;
    select * into vpajak
    from fpajak(vsisa, new.bkp, new.ppn,
                case when upper(btrim(coalesce(new.ppn, '-'))) in ('EXC', 'INC') then fppn_rate() else 0 end);
    new.sub_total := vpajak.sub_total;
    new.dpp := vpajak.dpp;
    new.ppn10 := vpajak.ppn10;
    new.sub_total_ber_ppn := vpajak.sub_total_ber_ppn;
    new.sub_total_non_ppn := vpajak.sub_total_non_ppn;
    new.kg_tot := coalesce(new.qty_a, 0) * coalesce(new.kg_a, 0)
                + coalesce(new.qty_t, 0) * coalesce(new.kg_t, 0)
                + coalesce(new.qty_d, 0) * coalesce(new.kg_d, 0);
    return new;
end;
$$;

-- The line sums of any priced document (lines table, key column, key): its TPR and regular
-- discounts add up whichever of their columns the line table has, so that sales and purchase
-- documents keep their header totals with one trigger.
create or replace function sales_line_totals(plines text, pkolom text, pkunci text,
                                             out n bigint, out gross numeric, out tpr numeric, out reg numeric,
                                             out x numeric, out net numeric, out ber numeric, out non numeric,
                                             out dpp numeric, out ppn numeric)
    language plpgsql stable
as $$
declare
    vtabel regclass := to_regclass(format('%I', plines));
    vtpr   text;
    vreg   text;
begin
    select coalesce(string_agg(format('coalesce(%I, 0)', attname), ' + ' order by attname)
                        filter (where attname like 'disc_tpr%'), '0'),
           coalesce(string_agg(format('coalesce(%I, 0)', attname), ' + ' order by attname)
                        filter (where attname like 'disc_reg%'), '0')
        into vtpr, vreg
    from pg_attribute
    where attrelid = vtabel and not attisdropped
      and attname in ('disc_tpr_rp', 'disc_tpr2_rp', 'disc_tpr_mix_rp', 'disc_tpr_mix2_rp',
                      'disc_reg_rp', 'disc_reg2_rp', 'disc_reg_mix_rp', 'disc_reg_mix2_rp');
    execute format(
        'select count(*), coalesce(sum(sub_total_gross), 0), coalesce(sum(%s), 0), coalesce(sum(%s), 0),
                coalesce(sum(disc_x_rp), 0), coalesce(sum(sub_total), 0), coalesce(sum(sub_total_ber_ppn), 0),
                coalesce(sum(sub_total_non_ppn), 0), coalesce(sum(dpp), 0), coalesce(sum(ppn10), 0)
         from %I where %I = $1::%s',
        vtpr, vreg, plines, pkolom, dokumen_tipe_kunci(vtabel, pkolom))
        into n, gross, tpr, reg, x, net, ber, non, dpp, ppn using pkunci;
end;
$$;

-- Every write of a purchase header: invoice value after its value and cash discounts, open amount
-- and due date; when it is posted, its sums are taken from its lines again, so a posted document
-- always matches them. Arguments: lines table, key column.
create function ftr_purchase_header() returns trigger
    language plpgsql
as $$
declare
    s record;
begin
    if new.ispost = '1' and (tg_op = 'INSERT' or old.ispost is distinct from '1') then
        s := sales_line_totals(tg_argv[0], tg_argv[1], to_jsonb(new) ->> tg_argv[1]);
        new.sub_total := s.gross;
        new.disc_tpr_rp := s.tpr;
        new.disc_reg_rp := s.reg;
        new.disc_x_rp := s.x;
        new.sub_total2 := s.net;
        new.sub_total_ber_ppn := s.ber;
        new.sub_total_non_ppn := s.non;
        new.dpp := s.dpp;
        new.ppn10 := s.ppn;
    end if;
    if tg_op = 'UPDATE' and old.ispost = '1' and new.ispost = '1' then
        return new;
    end if;
    new.nilai_faktur := coalesce(new.sub_total2, 0) - coalesce(new.disc_val_rp, 0) - coalesce(new.disc_cash_rp, 0)
                        + coalesce(new.ppn10, 0);
    new.nilai_tagihan := new.nilai_faktur - coalesce(new.bayar, 0);
    new.tgl_jth_tempo := date_trunc('day', new.tgl) + make_interval(days => coalesce(new.top, 0)::int);
    return new;
end;
$$;

-- Gives purchase document pheader (lines plines, key pkolom) the line calculation and the header
-- totals, which follow the lines as the sales documents' do. Repeatable.
create procedure attach_purchase_calc(pheader text, plines text, pkolom text default 'no_reg_os')
    language plpgsql
as $$
declare
    vnama text;
begin
    foreach vnama in array array[pheader, plines, pkolom] loop
        if vnama is null or vnama !~ '^[a-z_][a-z0-9_]*$' or length(vnama) > 50 then
            raise exception 'Nama "%" tidak sah !', vnama;
        end if;
    end loop;
    execute format('drop trigger if exists %I on %I', plines || '_hitung', plines);
    execute format('create trigger %I before insert or update on %I for each row'
                   ' execute function ftr_purchase_d_hitung(%L, %L)', plines || '_hitung', plines, pheader, pkolom);
    execute format('drop trigger if exists %I on %I', plines || '_total', plines);
    execute format('create trigger %I after insert or update or delete on %I for each row'
                   ' execute function ftr_sales_header_totals(%L, %L)', plines || '_total', plines, pheader, pkolom);
    execute format('drop trigger if exists %I on %I', pheader || '_hitung', pheader);
    execute format('create trigger %I before insert or update on %I for each row'
                   ' execute function ftr_purchase_header(%L, %L)', pheader || '_hitung', pheader, plines, pkolom);
end;
$$;

-- What an order still expects: the quantities ordered, kept while the order is open; the receipts
-- count them down once it is approved.
create function ftr_po_d_order() returns trigger
    language plpgsql
as $$
begin
    if tg_op = 'INSERT' or (select ispost from po where no_reg_os = new.no_reg_os) is distinct from '1' then
        new.qty_a_order := new.qty_a;
        new.qty_t_order := new.qty_t;
        new.qty_d_order := new.qty_d;
    end if;
    return new;
end;
$$;
create trigger trg_po_d_order before insert or update of qty_a, qty_t, qty_d on po_d
    for each row execute function ftr_po_d_order();

-- The order's status follows its flags; the receipts may write their own once it is approved.
create function ftr_po_status() returns trigger
    language plpgsql
as $$
begin
    if tg_op = 'INSERT' or old.ispost is distinct from new.ispost or old.ispost2 is distinct from new.ispost2
       or old.isbatal is distinct from new.isbatal then
        new.sts_po := case when new.isbatal = '1' then 'BATAL'
                           when new.ispost = '1' then 'AKTIF'
                           when new.ispost2 = '1' then 'REVIEW'
                           else 'OPEN' end;
    end if;
    return new;
end;
$$;
create trigger trg_po_status before insert or update on po
    for each row execute function ftr_po_status();

-- An order writes no stock or journal rows; approval freezes it but for its status and what the
-- receipts count down.
call attach_document_triggers('po', 'po_d', 'no_reg_os', 'seq_po', null, true, '{sts_po}',
                              '{qty_a_order,qty_t_order,qty_d_order}');
call attach_purchase_calc('po', 'po_d');

insert into unpost_form (kd_form, nama_tabel, kolom_kunci, nama_menu) values ('POFrm', 'po', 'no_reg_os', 'PO1');

-- The order list, and its lines with header, supplier, depot and location.
create view vpo as
    select h.*, coalesce(d.nama_depo, h.nama_depo)::varchar(50) as nama_depo2,
           (select count(*) from po_d x where x.no_reg_os = h.no_reg_os) as ndetail
    from po h
    left join daftar_depo d on d.kd_depo = h.kd_depo;

create view vpo_d as
    select d.no_reg_d, d.no_reg_os, h.tgl, h.no_bukti, h.ispost, h.isbatal, h.sts_po, h.mu, h.kurs,
           h.id_prinsipal, h.nama_prinsipal, coalesce(p.nama_prinsipal, h.nama_prinsipal)::varchar(50) as nama_prinsipal2,
           h.kd_depo, coalesce(dp.nama_depo, h.nama_depo)::varchar(50) as nama_depo,
           coalesce(d.kd_lokasi, h.kd_lokasi)::varchar(12) as kd_lokasi,
           coalesce(l.nama_lokasi, h.nama_lokasi)::varchar(50) as nama_lokasi,
           d.id_prinsipal as id_prinsipal_item, d.kd_item, d.keterangan, d.bkp, d.ppn, d.ishadiah, d.no_bom,
           d.sat_a, d.sat_t, d.sat_d, d.ra, d.rt, d.rd,
           d.qty_a_order, d.qty_t_order, d.qty_d_order,
           coalesce(d.qty_a, 0) as qty_a, coalesce(d.qty_t, 0) as qty_t, coalesce(d.qty_d, 0) as qty_d,
           coalesce(d.qty_x, 0) as qty_x, coalesce(d.qty_y, 0) as qty_y,
           d.hrg_a, d.hrg_t, d.hrg_d, coalesce(d.kg_tot, 0) as kg_tot,
           coalesce(d.sub_total_gross, 0) as sub_total_gross,
           d.disc_tpr_psn, coalesce(d.disc_tpr_rp, 0) as disc_tpr_rp,
           d.disc_reg_psn, coalesce(d.disc_reg_rp, 0) as disc_reg_rp,
           d.disc_x_psn, coalesce(d.disc_x_rp, 0) as disc_x_rp,
           d.disc_val_psn, coalesce(d.disc_val_rp, 0) as disc_val_rp, 0::numeric as disc_cash_rp,
           coalesce(d.sub_total_ber_ppn, 0) as sub_total_ber_ppn,
           coalesce(d.sub_total_non_ppn, 0) as sub_total_non_ppn,
           coalesce(d.sub_total, 0) as sub_total, coalesce(d.dpp, 0) as dpp, coalesce(d.ppn10, 0) as ppn10,
           coalesce(d.sub_total, 0) + coalesce(d.ppn10, 0) as total,
           h.bayar, h.nilai_tagihan
    from po_d d
    join po h on h.no_reg_os = d.no_reg_os
    left join daftar_prinsipal p on p.id_prinsipal = h.id_prinsipal
    left join daftar_depo dp on dp.kd_depo = h.kd_depo
    left join daftar_lokasi l on l.kd_lokasi = coalesce(d.kd_lokasi, h.kd_lokasi);

-- The recaps count approved, not cancelled orders; the recap pages group them over a period.
create view vpo_nilai as
    select * from vpo_d where ispost = '1' and isbatal <> '1';
create view vpo_per_item as select * from vpo_nilai;
create view vpo_per_depo as select * from vpo_nilai;
create view vpo_per_prinsipal as select * from vpo_nilai;
create view vpo_per_lokasi as select * from vpo_nilai;

-- Bills of material: the style lines are what an order's material is bought for (NO_BOM).
create table bom (
    no_reg_os   numeric      not null primary key,
    kd_form     varchar(10),
    tgl         timestamp(0),
    no_reff     varchar(20),
    id_buyer    varchar(6),
    nama_buyer  varchar(50),
    negara      varchar(50),
    jns_order   varchar(20),
    kd_produksi varchar(128),
    temp_kurs   numeric,
    tot_qty     numeric,
    keterangan  varchar(255),
    ispost      varchar(1)   not null default '0',
    isbatal     varchar(1)   not null default '0',
    tgl_approve timestamp(0),
    opr_approve varchar(50),
    tgl_insert  timestamp(0),
    opr_insert  varchar(50),
    tgl_update  timestamp(0),
    opr_update  varchar(50)
);

create table bom_d (
    no_reg_d   numeric      not null primary key,
    no_reg_os  numeric      not null references bom on delete cascade,
    style      varchar(128),
    item       varchar(50),
    color      varchar(50),
    satuan     varchar(12),
    kelompok   varchar(50),
    hrg        numeric,
    mu         varchar(3),
    kurs       numeric,
    xxs        numeric,
    xs         numeric,
    s          numeric,
    m          numeric,
    l          numeric,
    xl         numeric,
    x0         numeric,
    x1         numeric,
    x2         numeric,
    x3         numeric,
    tot_qty    numeric,
    keterangan varchar(255),
    tgl_insert timestamp(0),
    opr_insert varchar(50),
    tgl_update timestamp(0),
    opr_update varchar(50)
);
create index bom_d_no_reg_os on bom_d (no_reg_os);

select fhak_tabel('po', 'header');
select fhak_tabel('po_d', 'lines');
select fhak_tabel('bom', 'header');
select fhak_tabel('bom_d', 'lines');

insert into daftar_transaksi (nama_form, kd_form, judul_laporan, jenis)
select 'POFrm/ REKAP PER PRINSIPAL', nextval('seq_daftar_transaksi'), 'REKAP PER PRINSIPAL', 'LAPORAN'
where not exists (select 1 from daftar_transaksi where nama_form = 'POFrm/ REKAP PER PRINSIPAL');
