-- Sales documents: delivery note / sales invoice, sales contracts, selling price lists and
-- promotion programmes.

-- Delivery-note keys are YY || '2100' || n (next_key('seq_penjualan', '2100', tgl)); contracts
-- and programmes take 10-digit ranges of their own, apart from every other document sequence.
create sequence seq_penjualan;
create sequence seq_no_kontrak start with 1790000001 minvalue 1790000001 maxvalue 1799999999;
create sequence seq_tpr start with 1830000001 minvalue 1830000001 maxvalue 1839999999;

create table order_sales (
    no_reg_os         numeric       not null primary key,
    kd_form           varchar(10),
    tgl               timestamp(0),
    no_bukti          varchar(15),
    ispost            varchar(1)    not null default '0',
    isbatal           varchar(1)    not null default '0',
    ispost2           varchar(1)    not null default '0',
    mode_input        varchar(6),
    status            varchar(20),
    kd_depo           varchar(2),
    kd_lokasi         varchar(12),
    nama_lokasi       varchar(50),
    kd_div            varchar(3),
    keterangan        varchar(255),
    catatan           varchar(255),
    no_reff           varchar(20),
    jenis             varchar(12),
    jns_ppn           varchar(3),
    mu                varchar(3),
    kurs              numeric,
    nik               varchar(8),
    id_slsman         varchar(12),
    slsman            varchar(50),
    nama_karyawan     varchar(50),
    id_outlet         varchar(6),
    nama_outlet       varchar(50),
    alamat            varchar(255),
    kota              varchar(50),
    telepon           varchar(50),
    channel           varchar(6),
    kategori          varchar(12),
    kd_area           varchar(8),
    area              varchar(50),
    rute_slsman       varchar(20),
    rute_pengiriman   varchar(20),
    rute_penagihan    varchar(20),
    kredit_limit      numeric,
    max_faktur        numeric,
    top               numeric,
    ostd_kredit       numeric,
    ostd_faktur       numeric,
    nama_depo         varchar(50),
    tipe_harga        varchar(12),
    id_outlet2        varchar(6),
    nama_outlet2      varchar(50),
    alamat2           varchar(255),
    kota2             varchar(50),
    telepon2          varchar(50),
    tgl_kirim         timestamp(0),
    tgl_jth_tempo     timestamp(0),
    ispengiriman      varchar(1)    not null default '0',
    isbatal2          varchar(1)    not null default '0',
    isterkirim        varchar(1)    not null default '0',
    isbatal3          varchar(1)    not null default '0',
    islunas           varchar(1)    not null default '0',
    isloading         varchar(1)    not null default '0',
    isperalihan       varchar(1)    not null default '0',
    isbkp             varchar(1),
    cara_bayar        varchar(12),
    sub_total         numeric       not null default 0,
    disc_tpr_psn      numeric       not null default 0,
    disc_tpr_rp       numeric       not null default 0,
    disc_reg_psn      numeric       not null default 0,
    disc_reg_rp       numeric       not null default 0,
    disc_x_psn        numeric       not null default 0,
    disc_x_rp         numeric       not null default 0,
    sub_total_non_ppn numeric       not null default 0,
    sub_total_ber_ppn numeric       not null default 0,
    sub_total2        numeric       not null default 0,
    disc_val_psn      numeric       not null default 0,
    disc_val_rp       numeric       not null default 0,
    disc_cash_psn     numeric       not null default 0,
    disc_cash_rp      numeric       not null default 0,
    dpp               numeric       not null default 0,
    ppn10             numeric       not null default 0,
    nilai_faktur      numeric       not null default 0,
    bayar             numeric       not null default 0,
    nilai_tagihan     numeric       not null default 0,
    tgl_approve       timestamp(0),
    opr_approve       varchar(50),
    tgl_insert        timestamp(0),
    opr_insert        varchar(50),
    tgl_update        timestamp(0),
    opr_update        varchar(50)
);
create index order_sales_tgl on order_sales (tgl);
create index order_sales_no_reff on order_sales (no_reff);

create table order_sales_d (
    no_reg_d          numeric       not null default nextval('no_reg_d') primary key,
    no_reg_os         numeric       not null references order_sales on delete cascade,
    tgl               timestamp(0),
    tgl_minta_dikirim timestamp(0),
    id_outlet         varchar(6),
    kd_depo           varchar(2),
    kd_lokasi         varchar(12),
    kd_item           varchar(12),
    keterangan        varchar(255),
    no_serial         varchar(50),
    color             varchar(50),
    kd_produksi       varchar(128),
    id_prinsipal      varchar(6),
    bkp               varchar(1),
    ppn               varchar(3),
    mu                varchar(3),
    kurs              numeric,
    sat_a             varchar(12),
    sat_t             varchar(12),
    sat_d             varchar(12),
    ra                numeric,
    rt                numeric,
    rd                numeric,
    ra2               varchar(1),
    rt2               varchar(1),
    rd2               varchar(1),
    kg_a              numeric,
    kg_t              numeric,
    kg_d              numeric,
    m3                numeric,
    hrg_a             numeric,
    hrg_t             numeric,
    hrg_d             numeric,
    hrg_beli_a        numeric,
    hrg_beli_t        numeric,
    hrg_beli_d        numeric,
    qty_a_order_org   numeric,
    qty_t_order_org   numeric,
    qty_d_order_org   numeric,
    qty_a_order       numeric,
    qty_t_order       numeric,
    qty_d_order       numeric,
    qty_a_info        numeric,
    qty_t_info        numeric,
    qty_d_info        numeric,
    qty_a             numeric,
    qty_t             numeric,
    qty_d             numeric,
    qty_x             numeric,
    qty_y             numeric,
    qty_a_sj          numeric,
    qty_t_sj          numeric,
    qty_d_sj          numeric,
    qty_a_rtr         numeric,
    qty_t_rtr         numeric,
    qty_d_rtr         numeric,
    sub_total_gross   numeric,
    disc_tpr_psn      numeric,
    disc_tpr_rp       numeric,
    disc_tpr2_psn     numeric,
    disc_tpr2_rp      numeric,
    disc_reg_psn      numeric,
    disc_reg_rp       numeric,
    disc_reg2_psn     numeric,
    disc_reg2_rp      numeric,
    disc_x_psn        numeric,
    disc_x_rp         numeric,
    disc_val_psn      numeric,
    disc_val_rp       numeric,
    disc_tpr_mix_psn  numeric,
    disc_tpr_mix_rp   numeric,
    disc_tpr_mix2_psn numeric,
    disc_tpr_mix2_rp  numeric,
    disc_reg_mix_psn  numeric,
    disc_reg_mix_rp   numeric,
    disc_reg_mix2_psn numeric,
    disc_reg_mix2_rp  numeric,
    sub_total_ber_ppn numeric,
    sub_total_non_ppn numeric,
    sub_total         numeric,
    dpp               numeric,
    ppn10             numeric,
    kg_tot            numeric,
    m3_tot            numeric,
    no_reff_disc      varchar(255),
    mode_calc         varchar(1),
    tipe_harga        varchar(12),
    ishadiah          varchar(1)    not null default '0',
    garansi           varchar(255),
    tgl_exp           timestamp(0),
    tgl_insert        timestamp(0),
    opr_insert        varchar(50),
    tgl_update        timestamp(0),
    opr_update        varchar(50)
);
create index order_sales_d_no_reg_os on order_sales_d (no_reg_os);
create index order_sales_d_item_tgl on order_sales_d (kd_item, tgl);

-- Free goods the promotions give; written by the server, one set per source line.
create table order_sales_d_hadiah (
    no_reg_d      numeric       not null default nextval('no_reg_d') primary key,
    no_reg_os     numeric       not null references order_sales on delete cascade,
    no_reg_d_reff numeric       references order_sales_d on delete cascade,
    kd_item       varchar(12),
    ppn           varchar(3),
    kg_a          numeric       not null default 0,
    kg_t          numeric       not null default 0,
    kg_d          numeric       not null default 0,
    ra            numeric       not null default 0,
    rt            numeric       not null default 0,
    rd            numeric       not null default 1,
    hrg_a         numeric       not null default 0,
    hrg_t         numeric       not null default 0,
    hrg_d         numeric       not null default 0,
    qty_a         numeric       not null default 0,
    qty_t         numeric       not null default 0,
    qty_d         numeric       not null default 0,
    qty_x         numeric       not null default 0,
    id_prinsipal  varchar(6),
    keterangan    varchar(255),
    bkp           varchar(1),
    sat_a         varchar(12),
    sat_t         varchar(12),
    sat_d         varchar(12),
    no_reff_disc  varchar(255)
);
create index order_sales_d_hadiah_no_reg_os on order_sales_d_hadiah (no_reg_os);
create index order_sales_d_hadiah_reff on order_sales_d_hadiah (no_reg_d_reff);

-- A contract has the delivery note's header less the delivery address, and a longer reference
-- (the buyer's own contract number).
create table kontrak (like order_sales including defaults);
alter table kontrak
    add primary key (no_reg_os),
    drop column nama_outlet2,
    drop column alamat2,
    drop column kota2,
    drop column telepon2,
    alter column no_reff type varchar(50);
create index kontrak_tgl on kontrak (tgl);

-- Contract lines: the delivery-note line less currency, rate and production code, which the
-- contract header carries.
create table kontrak_sales_d (like order_sales_d including defaults);
alter table kontrak_sales_d
    add primary key (no_reg_d),
    add foreign key (no_reg_os) references kontrak on delete cascade,
    drop column mu,
    drop column kurs,
    drop column kd_produksi;
create index kontrak_sales_d_no_reg_os on kontrak_sales_d (no_reg_os);

-- Price types and selling prices. Explicit keys: the price form finds rows by them.
create table daftar_tipe_harga (
    tipe_harga varchar(50) not null primary key,
    profit     numeric     not null default 0
);

create table daftar_hrg_jual (
    no_reg      numeric       not null default nextval('no_reg_global') primary key,
    kategori    varchar(12)   not null references daftar_tipe_harga on update cascade,
    kd_item     varchar(50)   not null,
    hrg_a       numeric       not null default 0,
    hrg_t       numeric       not null default 0,
    hrg_d       numeric       not null default 0,
    profit_psn  numeric       not null default 0,
    profit_rp   numeric       not null default 0,
    tgl_berlaku timestamp(0)  not null,
    tgl_akhir   timestamp(0)  not null,
    tgl_insert  timestamp(0),
    opr_insert  varchar(50),
    tgl_update  timestamp(0),
    opr_update  varchar(50)
);
create index daftar_hrg_jual_item on daftar_hrg_jual (kd_item, kategori, tgl_berlaku);

-- Promotion and discount programmes with their items, entitled outlets and tiers.
create table disc_tpr (
    no_reg_os   numeric       not null primary key,
    kd_form     varchar(10),
    tgl         timestamp(0),
    no_reff     varchar(20),
    keterangan  varchar(255),
    catatan     varchar(255),
    ispost      varchar(1)    not null default '0',
    isbatal     varchar(1)    not null default '0',
    ispost2     varchar(1)    not null default '0',
    mode_input  varchar(6),
    jenis       varchar(50),
    dasar_disc  varchar(50),
    dasar_ring  varchar(50),
    kelompok    varchar(12)   not null,
    tgl_awal    timestamp(0),
    tgl_akhir   timestamp(0),
    kd_div      varchar(3),
    iskelipatan varchar(1),
    tgl_insert  timestamp(0),
    opr_insert  varchar(50),
    tgl_update  timestamp(0),
    opr_update  varchar(50)
);

create table disc_tpr_item (
    no_reg_d     numeric       not null default nextval('no_reg_d') primary key,
    no_reg_os    numeric       not null references disc_tpr on delete cascade,
    kd_item      varchar(12),
    keterangan   varchar(100),
    sat_a        varchar(12),
    sat_t        varchar(12),
    sat_d        varchar(12),
    ra           numeric,
    rt           numeric,
    rd           numeric,
    id_prinsipal varchar(6),
    brand        varchar(50),
    kelompok     varchar(50),
    disc1        numeric,
    disc2        numeric,
    disc3        numeric,
    disc4        numeric,
    disc5        numeric
);
create index disc_tpr_item_no_reg_os on disc_tpr_item (no_reg_os);
create index disc_tpr_item_kd_item on disc_tpr_item (kd_item);

create table disc_tpr_outlet (
    no_reg_d    numeric       not null default nextval('no_reg_d') primary key,
    no_reg_os   numeric       not null references disc_tpr on delete cascade,
    id_outlet   varchar(6)    not null,
    nama_outlet varchar(50),
    channel     varchar(6),
    kategori    varchar(12),
    slsman      varchar(50)
);
create index disc_tpr_outlet_no_reg_os on disc_tpr_outlet (no_reg_os, id_outlet);

create table disc_tpr_ring1 (
    no_reg_d    numeric       not null default nextval('no_reg_d') primary key,
    no_reg_os   numeric       not null references disc_tpr on delete cascade,
    dasar_ring  varchar(50),
    dasar_disc  varchar(50),
    vmin        numeric,
    vmax        numeric,
    disc_psn    numeric,
    disc_rp     numeric,
    kolom       numeric,
    kd_item     varchar(12),
    nama_barang varchar(50),
    qty_a       numeric,
    qty_t       numeric,
    qty_d       numeric,
    vminx       numeric,
    vmaxx       numeric
);
create index disc_tpr_ring1_no_reg_os on disc_tpr_ring1 (no_reg_os);

-- The forms whose documents can be unposted and cancelled by name.
insert into unpost_form (kd_form, nama_tabel, kolom_kunci) values
    ('OrderSalesFrm', 'order_sales', 'no_reg_os'),
    ('KontrakFrm',    'kontrak',     'no_reg_os'),
    ('DiscTPRFrm',    'disc_tpr',    'no_reg_os');
