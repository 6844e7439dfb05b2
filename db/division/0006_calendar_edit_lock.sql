-- Weekly calendar and per-document edit lock, kept from the constants window.

-- First day of week 1 of each year.
create table config_startday (
    tahun     integer      not null primary key,
    start_dow timestamp(0) not null
);

-- Weeks of seven days from the year's start day, up to the next year's start day (or the end of the
-- year when that is not set yet). Derived, so the weeks always follow the start days.
create view daftar_wom as
    select c.tahun,
           w.minggu,
           c.start_dow + (w.minggu - 1) * interval '7 days'                     as tgl_awal,
           c.start_dow + (w.minggu - 1) * interval '7 days' + interval '6 days' as tgl_akhir
    from config_startday c
    cross join lateral generate_series(1, 54) as w(minggu)
    where c.start_dow + (w.minggu - 1) * interval '7 days'
          < coalesce((select n.start_dow from config_startday n where n.tahun = c.tahun + 1),
                     make_timestamp(c.tahun + 1, 1, 1, 0, 0, 0));

create table config_hak_edit (
    kd_transaksi varchar(10) not null primary key,
    keterangan   varchar(50),
    nhari        numeric,
    superuser    varchar(30)
);
