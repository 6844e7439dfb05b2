-- Employees with their sections, positions and education levels; vehicles; sales teams.

create table daftar_karyawan_bagian (
    kd_bag      varchar(8)   not null primary key,
    nama_bagian varchar(100)
);

create table daftar_karyawan_jabatan (
    kd_jab       varchar(8)   not null primary key,
    nama_jabatan varchar(100)
);

create table daftar_karyawan_pendidikan (
    pendidikan varchar(100) not null primary key
);

-- jns_kar and sts_kar are offered from fixed lists but stored as typed.
create table daftar_karyawan (
    nik                varchar(12)  not null primary key,
    kd_ext             varchar(20),
    nama_karyawan      varchar(50),
    ektp               varchar(20),
    alamat             varchar(255),
    kelurahan          varchar(50),
    kecamatan          varchar(50),
    kota               varchar(50),
    propinsi           varchar(50),
    domisili_alamat    varchar(255),
    domisili_kelurahan varchar(50),
    domisili_kecamatan varchar(50),
    domisili_kota      varchar(50),
    tmp_lahir          varchar(50),
    tgl_lahir          timestamp(0),
    hp                 varchar(50),
    telepon            varchar(50),
    jns_kel            varchar(1),
    gol_darah          varchar(5),
    sts_kawin          varchar(2),
    jml_anak           numeric,
    pendidikan         varchar(50),
    kd_pjk             varchar(6),
    npwp               varchar(50),
    jns_kar            varchar(12),
    sts_kar            varchar(12),
    kd_bag             varchar(50),
    kd_jab             varchar(50),
    kd_depo            varchar(2)   not null,
    bpjs_tk            varchar(1),
    bpjs_kes           varchar(1),
    penjamin_nama      varchar(50),
    penjamin_hubungan  varchar(50),
    penjamin_alamat    varchar(255),
    penjamin_telepon   varchar(50),
    tgl_insert         timestamp(0),
    opr_insert         varchar(50),
    tgl_update         timestamp(0),
    opr_update         varchar(50)
);
create index daftar_karyawan_kd_depo on daftar_karyawan (kd_depo);
create trigger trg_daftar_karyawan_audit before insert or update on daftar_karyawan
    for each row execute function public.ftr_audit();

-- Employee lookup of the sales teams and other pickers: every employee, former ones included, so
-- that names stay visible beside old references.
create view vdaftar_karyawan_look as
    select k.nik,
           k.nama_karyawan,
           k.jns_kel,
           k.kd_bag,
           b.nama_bagian,
           k.kd_jab,
           j.nama_jabatan,
           k.kd_depo,
           k.alamat,
           k.kota,
           k.hp,
           k.sts_kar
    from daftar_karyawan k
    left join daftar_karyawan_bagian b on b.kd_bag = k.kd_bag
    left join daftar_karyawan_jabatan j on j.kd_jab = k.kd_jab
    order by k.nik;

create table daftar_kendaraan (
    no_polisi       varchar(12)  not null primary key,
    jenis           varchar(12),
    thn_perolehan   numeric,
    hrg_perolehan   numeric,
    tgl_stnk        timestamp(0),
    tgl_kir         timestamp(0),
    tgl_penyusutan  timestamp(0),
    atas_nama       varchar(50),
    penaggung_jawab varchar(50),
    kd_depo         varchar(2),
    foto            varchar(100),
    std_kg          numeric,
    std_m3          numeric
);

-- Vehicle choice of the delivery documents, filtered there by depot.
create view vdaftar_kendaraan_depo as
    select no_polisi, jenis, std_m3, std_kg, kd_depo
    from daftar_kendaraan
    order by no_polisi;

-- Sales teams ("cluster"): one row per team or salesman.
create table daftar_slsman (
    id_slsman  varchar(8)   not null primary key,
    slsman     varchar(50),
    nik        varchar(8),
    kd_depo    varchar(2),
    kd_div     varchar(3),
    inisial    varchar(12)  not null,
    top        numeric,
    tgl_insert timestamp(0),
    opr_insert varchar(50),
    tgl_update timestamp(0),
    opr_update varchar(50)
);
create trigger trg_daftar_slsman_audit before insert or update on daftar_slsman
    for each row execute function public.ftr_audit();

-- Sales teams with their employee and depot names, for the customer form and the documents.
create view vdaftar_slsman as
    select s.id_slsman,
           s.slsman,
           s.nik,
           k.nama_karyawan,
           s.kd_depo,
           d.nama_depo,
           s.kd_div,
           s.inisial,
           s.top,
           k.jns_kel,
           k.hp
    from daftar_slsman s
    left join daftar_karyawan k on k.nik = s.nik
    left join daftar_depo d on d.kd_depo = s.kd_depo
    order by s.id_slsman;
