-- The stage documents of the production floor: three header tables (cutting, sewing, finishing)
-- sharing one column set, their lines, and the WIP item master of the cutting floor. A document
-- belongs to its stage by table and to its form by KD_FORM. Stage documents write no stock rows:
-- the WIP reports read these tables, and the warehouse moves through the material issue and the
-- finished-goods handover.

-- Header keys in ranges of their own; every WIP line takes its key from no_reg_d.
create sequence seq_wip_cutting   start with 1970000001 minvalue 1970000001 maxvalue 1979999999;
create sequence seq_wip_sewing    start with 2120000001 minvalue 2120000001 maxvalue 2129999999;
create sequence seq_wip_finishing start with 2180000001 minvalue 2180000001 maxvalue 2189999999;
create sequence seq_item_wip      start with 1980000001 minvalue 1980000001 maxvalue 1989999999;

create table wip_cutting (
    no_reg_os      numeric      not null primary key,
    kd_form        varchar(20)  not null,
    tgl            timestamp(0) not null,
    no_bukti       varchar(15),
    no_reff        varchar(20),  -- BOM line of the printouts
    no_reff2       varchar(15),  -- number of the sending or outside document
    no_bom         numeric,
    keterangan     varchar(128),
    catatan        varchar(128),
    ispost         varchar(1)   not null default '0',
    kd_lokasi      varchar(12)  not null,
    kd_lokasi2     varchar(12)  not null,
    qty            numeric,
    status         varchar(10),
    id_prinsipal   varchar(6),   -- subcontractor
    nama_prinsipal varchar(50),
    jenis_jasa     varchar(20),
    mode_input     varchar(6),
    opr_insert     varchar(50)  not null,
    tgl_insert     timestamp(0) not null,
    opr_update     varchar(50),
    tgl_update     timestamp(0),
    opr_approve    varchar(50),
    tgl_approve    timestamp(0)
);
create table wip_sewing (like wip_cutting including all);
create table wip_finishing (like wip_cutting including all);

create table wip_cutting_d (
    no_reg_d         numeric      not null primary key default nextval('no_reg_d'),
    no_reg_os        numeric      not null references wip_cutting on delete cascade,
    kd_item          varchar(20)  not null,
    keterangan       varchar(128) not null,
    sat_a            varchar(12),
    sat_t            varchar(12),
    sat_d            varchar(12),
    ra               numeric,
    rt               numeric,
    rd               numeric,
    qty_a            numeric,
    qty_t            numeric,
    qty_d            numeric,
    qty_x            numeric,
    qty_y            numeric,
    hrg_a            numeric,
    hrg_t            numeric,
    hrg_d            numeric,
    sub_total        numeric,
    keterangan2      varchar(225) not null default '-',
    no_bom           varchar(20),
    qty_order        numeric,      -- a subcontract receipt: dispatched,
    qty_sdh_diterima numeric,      -- received by earlier receipts,
    qty_sisa         numeric,      -- and still outstanding
    no_reg_d_reff    numeric       -- the line of the sending document it came from
);
create table wip_sewing_d (like wip_cutting_d including all);
create table wip_finishing_d (like wip_cutting_d including all);
alter table wip_sewing_d alter column no_bom type numeric using cast(nullif(no_bom, '') as numeric),
    add foreign key (no_reg_os) references wip_sewing on delete cascade;
alter table wip_finishing_d alter column no_bom type numeric using cast(nullif(no_bom, '') as numeric),
    add foreign key (no_reg_os) references wip_finishing on delete cascade;

create index wip_cutting_kd_form_ispost on wip_cutting (kd_form, ispost);
create index wip_sewing_kd_form_ispost on wip_sewing (kd_form, ispost);
create index wip_finishing_kd_form_ispost on wip_finishing (kd_form, ispost);
create index wip_cutting_no_bukti on wip_cutting (no_bukti);
create index wip_sewing_no_bukti on wip_sewing (no_bukti);
create index wip_finishing_no_bukti on wip_finishing (no_bukti);
create index wip_cutting_d_no_reg_os on wip_cutting_d (no_reg_os);
create index wip_sewing_d_no_reg_os on wip_sewing_d (no_reg_os);
create index wip_finishing_d_no_reg_os on wip_finishing_d (no_reg_os);
create index wip_cutting_d_no_reg_d_reff on wip_cutting_d (no_reg_d_reff);
create index wip_sewing_d_no_reg_d_reff on wip_sewing_d (no_reg_d_reff);
create index wip_finishing_d_no_reg_d_reff on wip_finishing_d (no_reg_d_reff);

-- A WIP item of the cutting floor and the BOM materials it is made of. Its code comes with its
-- first posting.
create table daftar_item_wip (
    no_reg     numeric      not null primary key,
    kd_item    varchar(12),
    nama_item  varchar(128) not null,
    satuan     varchar(20)  not null,
    jenis_wip  varchar(20)  not null,
    no_bom     varchar(20),
    kd_form    varchar(10)  not null,
    ispost     varchar(1)   not null default '0',
    opr_insert varchar(50)  not null,
    tgl_insert timestamp(0) not null,
    opr_update varchar(50),
    tgl_update timestamp(0)
);
create table daftar_item_wip_d (
    no_reg_d  numeric      not null primary key default nextval('no_reg_d'),
    no_reg    numeric      not null references daftar_item_wip on delete cascade,
    kd_item   varchar(12)  not null,
    nama_item varchar(128),
    sat_a     varchar(20),
    sat_t     varchar(20),
    sat_d     varchar(20),
    ra        numeric,
    rt        numeric,
    rd        numeric,
    qty_a     numeric,
    qty_t     numeric,
    qty_d     numeric
);
create index daftar_item_wip_jenis on daftar_item_wip (jenis_wip, ispost);
create index daftar_item_wip_d_no_reg on daftar_item_wip_d (no_reg);

-- Insert stamps are the server's user and clock at the moment the row is written; updates are
-- stamped by the shared audit trigger.
create function ftr_wip_stempel() returns trigger
    language plpgsql
as $$
begin
    new.tgl_insert := localtimestamp(0);
    new.opr_insert := upper(session_user);
    return new;
end;
$$;

do $$
declare
    vtabel text;
begin
    foreach vtabel in array array['wip_cutting', 'wip_sewing', 'wip_finishing', 'daftar_item_wip'] loop
        execute format('create trigger %I before insert on %I for each row execute function ftr_wip_stempel()',
                       vtabel || '_stempel', vtabel);
        execute format('create trigger %I before update on %I for each row execute function ftr_audit()',
                       vtabel || '_audit', vtabel);
    end loop;
end;
$$;

-- A subcontract document's status changes after approval.
call attach_document_triggers('wip_cutting', 'wip_cutting_d', 'no_reg_os', 'seq_wip_cutting', null, true,
    '{status}');
call attach_document_triggers('wip_sewing', 'wip_sewing_d', 'no_reg_os', 'seq_wip_sewing', null, true,
    '{status}');
call attach_document_triggers('wip_finishing', 'wip_finishing_d', 'no_reg_os', 'seq_wip_finishing', null, true,
    '{status}');
call attach_document_triggers('daftar_item_wip', 'daftar_item_wip_d', 'no_reg', 'seq_item_wip', null, true);

insert into unpost_form (kd_form, nama_tabel, kolom_kunci, nama_menu) values
    ('TerimaBBFrm',            'wip_cutting',     'no_reg_os', 'erimaBahanBaku1'),
    ('PemasukanWasteFrm',      'wip_cutting',     'no_reg_os', 'PemasukanWaste1'),
    ('HasilCuttingFrm',        'wip_cutting',     'no_reg_os', 'HasilCuttingin1'),
    ('LoadingCuttingFrm',      'wip_cutting',     'no_reg_os', 'LoadingHasilCutting1'),
    ('JasaBordirFrm',          'wip_cutting',     'no_reg_os', 'PengirimanOUT1'),
    ('TerimaJasaBordirFrm',    'wip_cutting',     'no_reg_os', 'Penerimaan1'),
    ('WasteCuttingFrm',        'wip_cutting',     'no_reg_os', 'WasteCutting1'),
    ('TerimaHslCuttingFrm',    'wip_sewing',      'no_reg_os', 'erimaHasilCuttingIN1'),
    ('HasilSewingFrm',         'wip_sewing',      'no_reg_os', 'Hasil1'),
    ('TFSewingFrm',            'wip_sewing',      'no_reg_os', 'LoadingHasilSewingOUT1'),
    ('TerimaHslSewingFrm',     'wip_finishing',   'no_reg_os', 'erimaHasilSewingIN1'),
    ('JasaWashingFrm',         'wip_finishing',   'no_reg_os', 'PengirimanIN1'),
    ('TerimaJasaWashingFrm',   'wip_finishing',   'no_reg_os', 'PenerimaanIN1'),
    ('HasilFinishingFrm',      'wip_finishing',   'no_reg_os', 'erimaHasilFinishing11'),
    ('WasteFinishingFrm',      'wip_finishing',   'no_reg_os', 'WasteFinishingOUT1'),
    ('LoadingHslFinishingFrm', 'wip_finishing',   'no_reg_os', 'LoadingBarangJadiOUT1'),
    ('DaftarItemWIP1Frm',      'daftar_item_wip', 'no_reg',    'ItemProduksiCutting1');

select fhak_tabel(v.nama, v.jenis)
from (values ('wip_cutting', 'header'), ('wip_sewing', 'header'), ('wip_finishing', 'header'),
             ('wip_cutting_d', 'lines'), ('wip_sewing_d', 'lines'), ('wip_finishing_d', 'lines'),
             ('daftar_item_wip', 'master'), ('daftar_item_wip_d', 'lines')) v (nama, jenis);
