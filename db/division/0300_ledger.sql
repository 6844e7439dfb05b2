-- Posting settings, stock ledger and journal lines written when documents are posted.

-- Posting settings: accounts by purpose and the one VAT rate every line calculation uses.
-- Accounts stay empty until the division sets them; posting refuses while one it needs is empty.
create table config_posting (
    kode       varchar(30)  not null primary key,
    kd_perk    varchar(20)  collate "C",
    nilai      numeric,
    keterangan varchar(100)
);
insert into config_posting (kode, kd_perk, nilai, keterangan) values
    ('PPN',              null, 0.10, 'Tarif PPN (0.10 = 10%)'),
    ('PIUTANG_DAGANG',   null, null, 'Piutang dagang (debet faktur penjualan)'),
    ('PENJUALAN_LOKAL',  null, null, 'Penjualan lokal dan maklon'),
    ('PENJUALAN_EKSPOR', null, null, 'Penjualan ekspor'),
    ('PPN_KELUARAN',     null, null, 'PPN keluaran');

create function fppn_rate() returns numeric
    language plpgsql stable
as $$
declare
    vrate numeric;
begin
    select nilai into vrate from config_posting where kode = 'PPN';
    if vrate is null or vrate < 0 then
        raise exception 'Tarif PPN belum diset !';
    end if;
    return vrate;
end;
$$;

create function fkd_perk_posting(pkode text) returns varchar
    language plpgsql stable
as $$
declare
    vperk varchar;
begin
    select c.kd_perk into vperk
    from config_posting c
    join daftar_perkiraan p on p.kd_perk = c.kd_perk
    where c.kode = pkode;
    if vperk is null then
        raise exception 'Perkiraan posting % belum diset atau tidak ada di daftar perkiraan !', pkode;
    end if;
    return vperk;
end;
$$;

-- One row per stock movement of a posted document. sumber names the document's table, so that
-- two tables can never remove each other's rows; qty_x is signed, in the item's smallest unit.
create table kartu_stok_sales (
    no_reg_kss    bigint        generated always as identity primary key,
    sumber        varchar(63)   not null,
    no_reg_bukti  numeric       not null,
    kd_form       varchar(10),
    no_bukti      varchar(15),
    no_reg_d      numeric,
    tgl           timestamp(0)  not null,
    kd_depo       varchar(2),
    kd_lokasi     varchar(12),
    kd_lokasi2    varchar(12),
    kd_item       varchar(12)   not null,
    no_serial     varchar(50),
    tgl_exp       timestamp(0),
    sat_a         varchar(12),
    sat_t         varchar(12),
    sat_d         varchar(12),
    ra            numeric,
    rt            numeric,
    rd            numeric,
    qty_a         numeric       not null default 0,
    qty_t         numeric       not null default 0,
    qty_d         numeric       not null default 0,
    qty_x         numeric       not null default 0,
    qty_y         numeric       not null default 0,
    hrg           numeric,
    kategori      varchar(20),
    jns_transaksi varchar(20),
    keterangan    varchar(255),
    tgl_insert    timestamp(0)  not null default localtimestamp(0),
    opr_insert    varchar(50)   not null default upper(session_user)
);
create index kartu_stok_sales_stok on kartu_stok_sales (kd_depo, kd_lokasi, kd_item, tgl);
create index kartu_stok_sales_bukti on kartu_stok_sales (sumber, no_reg_bukti);
create index kartu_stok_sales_item on kartu_stok_sales (kd_item, no_serial);

-- Account lines of documents, keyed to their document by no_reg_os (document keys are unique
-- across document tables) and to its table by sumber.
create table jurnal (
    no_reg_j       bigint        generated always as identity primary key,
    no_reg_os      numeric       not null,
    sumber         varchar(63)   not null,
    kd_form        varchar(10),
    no_bukti       varchar(15),
    tgl            timestamp(0)  not null,
    kd_depo        varchar(2),
    kd_div         varchar(3),
    kd_perk        varchar(20)   collate "C" not null references daftar_perkiraan on update cascade,
    nama_perkiraan varchar(100),
    debet          numeric       not null default 0,
    kredit         numeric       not null default 0,
    keterangan     varchar(255),
    id_rekanan     varchar(10),
    tgl_insert     timestamp(0)  not null default localtimestamp(0),
    opr_insert     varchar(50)   not null default upper(session_user),
    check (debet >= 0 and kredit >= 0)
);
create index jurnal_no_reg_os on jurnal (no_reg_os);
create index jurnal_perk_tgl on jurnal (kd_perk, tgl);

-- Writes the ledger effects of one document. Each table with effects has a function
-- ledger_post_<table>(numeric); tables without one (orders, declarations) post nothing.
-- Earlier rows of the same document are removed first, so posting twice never doubles them.
create function ledger_post(psumber text, pkey numeric) returns void
    language plpgsql
as $$
declare
    vfn text;
begin
    if psumber is null or psumber !~ '^[a-z_][a-z0-9_]*$' or length(psumber) > 50 then
        raise exception 'Sumber posting "%" tidak sah !', psumber;
    end if;
    perform ledger_unpost(psumber, pkey);
    vfn := 'ledger_post_' || psumber;
    if to_regprocedure(format('%I(numeric)', vfn)) is not null then
        execute format('select %I($1)', vfn) using pkey;
    end if;
end;
$$;

create function ledger_unpost(psumber text, pkey numeric) returns void
    language plpgsql
as $$
begin
    delete from kartu_stok_sales where sumber = psumber and no_reg_bukti = pkey;
    delete from jurnal where sumber = psumber and no_reg_os = pkey;
end;
$$;
