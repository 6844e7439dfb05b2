-- Document-kind registry, print log and activity log.

-- Codes for forms registered from their title panel. Document codes up to 235 are fixed in the forms,
-- and a code must stay within three characters to number documents, hence the range.
create sequence seq_daftar_transaksi start with 300 minvalue 300 maxvalue 999;

-- One row per form key (form name + "/ " + page caption); the key is unique here because two users
-- registering the same form at once would otherwise both insert it.
create table daftar_transaksi (
    nama_form     varchar(50)  not null primary key,
    kd_form       varchar(10)  not null,
    judul_laporan varchar(50)  not null,
    proses        varchar(2000),
    -- Registration gives only key, code and title; the required print lines start with these.
    departemen    varchar(50)  not null default '-',
    jenis         varchar(50)  not null default 'BUKTI',
    ttd11 varchar(50), ttd12 varchar(50), ttd13 varchar(50),
    ttd21 varchar(50), ttd22 varchar(50), ttd23 varchar(50),
    ttd31 varchar(50), ttd32 varchar(50), ttd33 varchar(50),
    ttd41 varchar(50), ttd42 varchar(50), ttd43 varchar(50),
    ttd51 varchar(50), ttd52 varchar(50), ttd53 varchar(50),
    ttd61 varchar(50), ttd62 varchar(50), ttd63 varchar(50),
    ttd71 varchar(50), ttd72 varchar(50), ttd73 varchar(50),
    distribusi    varchar(255),
    unpost1       varchar(50),
    unpost2       varchar(50),
    unpost3       varchar(50),
    unpost4       varchar(50)
);

-- One row per printing of a document slip; the copy number is the count plus one.
create table print_table (
    no_reg_os  numeric      not null,
    tgl_insert timestamp(0) not null default localtimestamp(0),
    opr_insert varchar(50)  not null default upper(session_user)
);
create index print_table_no_reg_os on print_table (no_reg_os);

-- Unposts, cancels and similar acts on documents. Writers insert no_bukti, aktifitas and catatan;
-- time and user come from the server.
create table log_aktifitas (
    id        bigint        generated always as identity primary key,
    jam       timestamp(0)  not null default localtimestamp(0),
    user_name varchar(50)   not null default upper(session_user),
    no_bukti  numeric,
    aktifitas varchar(50),
    catatan   varchar(2000)
);
create index log_aktifitas_jam on log_aktifitas (jam);

create view vlog_aktifitas as
    select jam, user_name, no_bukti, aktifitas, catatan
    from log_aktifitas
    order by jam desc, id desc;
