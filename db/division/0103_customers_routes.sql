-- Customers, their categories, visit routes and the visit schedule derived from them.

create table daftar_outlet_kategori (
    kategori varchar(12) not null primary key
);

-- A route's schedule comes from its code and first day, the only two values the route form lets the
-- user type (see ftr_daftar_outlet_rute). The code is also what customers refer to.
create table daftar_outlet_rute (
    rute_slsman varchar(20)  not null primary key,
    tgl_awal    timestamp(0) not null,
    tgl_akhir   timestamp(0) not null,
    m1 varchar(1) not null default '0',
    m2 varchar(1) not null default '0',
    m3 varchar(1) not null default '0',
    m4 varchar(1) not null default '0',
    d1 varchar(1) not null default '0',
    d2 varchar(1) not null default '0',
    d3 varchar(1) not null default '0',
    d4 varchar(1) not null default '0',
    d5 varchar(1) not null default '0',
    d6 varchar(1) not null default '0',
    d7 varchar(1) not null default '0',
    check (tgl_akhir >= tgl_awal)
);

-- Week and day flags of a route, read from the parts of its code (split at anything but letters and
-- digits, case ignored):
--   M followed by digits 1-4  the weeks of the four-week visit cycle ("M13": weeks 1 and 3);
--   D followed by digits 1-7  the days, Monday = 1 ("D25": Tuesday and Friday);
--   SEN SEL RAB KAM JUM SAB MIN  one day by its Indonesian name.
-- Without a week part the route runs every week; without a day part, on the weekday of its first
-- day. So "SMG-M13-SEN" runs on Mondays of weeks 1 and 3, and "SLO-07" every week on the weekday
-- it starts. The last day, unless given, is the end of the first day's year.
create function ftr_daftar_outlet_rute() returns trigger
    language plpgsql
as $$
declare
    vpart  text;
    vweeks text := '';
    vdays  text := '';
    vday   int;
begin
    if new.rute_slsman is null or btrim(new.rute_slsman) = '' then
        raise exception 'Kode rute belum diisi !';
    end if;
    if new.tgl_awal is null then
        raise exception 'Tanggal awal rute % belum diisi !', new.rute_slsman;
    end if;
    new.tgl_awal := date_trunc('day', new.tgl_awal);

    foreach vpart in array regexp_split_to_array(upper(new.rute_slsman), '[^A-Z0-9]+') loop
        if vpart ~ '^M[1-4]+$' then
            vweeks := vweeks || substr(vpart, 2);
        elsif vpart ~ '^D[1-7]+$' then
            vdays := vdays || substr(vpart, 2);
        else
            vday := array_position(array['SEN', 'SEL', 'RAB', 'KAM', 'JUM', 'SAB', 'MIN'], vpart);
            if vday is not null then
                vdays := vdays || vday::text;
            end if;
        end if;
    end loop;
    if vweeks = '' then
        vweeks := '1234';
    end if;
    if vdays = '' then
        vdays := extract(isodow from new.tgl_awal)::int::text;
    end if;

    new.m1 := case when strpos(vweeks, '1') > 0 then '1' else '0' end;
    new.m2 := case when strpos(vweeks, '2') > 0 then '1' else '0' end;
    new.m3 := case when strpos(vweeks, '3') > 0 then '1' else '0' end;
    new.m4 := case when strpos(vweeks, '4') > 0 then '1' else '0' end;
    new.d1 := case when strpos(vdays, '1') > 0 then '1' else '0' end;
    new.d2 := case when strpos(vdays, '2') > 0 then '1' else '0' end;
    new.d3 := case when strpos(vdays, '3') > 0 then '1' else '0' end;
    new.d4 := case when strpos(vdays, '4') > 0 then '1' else '0' end;
    new.d5 := case when strpos(vdays, '5') > 0 then '1' else '0' end;
    new.d6 := case when strpos(vdays, '6') > 0 then '1' else '0' end;
    new.d7 := case when strpos(vdays, '7') > 0 then '1' else '0' end;

    -- A new first day brings a new default period unless the same change sets the last day.
    if tg_op = 'UPDATE' and new.tgl_awal is distinct from old.tgl_awal
       and new.tgl_akhir is not distinct from old.tgl_akhir then
        new.tgl_akhir := null;
    end if;
    new.tgl_akhir := coalesce(date_trunc('day', new.tgl_akhir),
                              date_trunc('year', new.tgl_awal) + interval '1 year' - interval '1 day');
    if new.tgl_akhir < new.tgl_awal then
        raise exception 'Tanggal akhir rute % sebelum tanggal awalnya !', new.rute_slsman;
    end if;
    return new;
end;
$$;
create trigger trg_daftar_outlet_rute before insert or update on daftar_outlet_rute
    for each row execute function ftr_daftar_outlet_rute();

create table daftar_outlet (
    id_outlet       varchar(6)   not null primary key,
    id_ext          varchar(20),
    id_lama         varchar(50),
    id_grup         varchar(6),
    nama_outlet     varchar(50),
    alamat          varchar(255),
    kelurahan       varchar(50),
    kecamatan       varchar(50),
    kota            varchar(50),
    propinsi        varchar(50),
    kodepos         varchar(6),
    telepon         varchar(50),
    fax             varchar(50),
    email           varchar(50),
    cp              varchar(50),
    hp              varchar(50),
    kategori        varchar(12),
    channel         varchar(6),
    kd_depo         varchar(2),
    kd_area         varchar(8),
    id_slsman       varchar(12),
    rute_slsman     varchar(20),
    rute_pengiriman varchar(20),
    rute_penagihan  varchar(20),
    tipe_harga      varchar(12),
    kredit_limit    numeric,
    top             numeric,
    max_faktur      numeric,
    max_kirim       numeric,
    pkp             varchar(5),
    npwp            varchar(50),
    nama_wp         varchar(100),
    alamat_wp       varchar(255),
    aktif           varchar(1)   default '1',
    jarak           numeric,
    lat             numeric,
    lng             numeric,
    tgl_insert      timestamp(0),
    opr_insert      varchar(50),
    tgl_update      timestamp(0),
    opr_update      varchar(50)
);
create index daftar_outlet_kd_depo on daftar_outlet (kd_depo);
create index daftar_outlet_rute_slsman on daftar_outlet (rute_slsman);
create trigger trg_daftar_outlet_audit before insert or update on daftar_outlet
    for each row execute function public.ftr_audit();

-- Every customer with its team, area and depot names and the three printable address lines
-- (street and village; district, town and postcode; province and telephone).
create view vdaftar_outlet_all as
    select o.id_outlet,
           o.id_ext,
           o.nama_outlet,
           s.slsman,
           a.area,
           o.channel,
           o.kategori,
           o.rute_slsman,
           left(concat_ws(' ', o.alamat, o.kelurahan), 306)::varchar(306)              as alamat_line1,
           left(concat_ws(' ', o.kecamatan, o.kota, o.kodepos), 108)::varchar(108)     as alamat_line2,
           left(concat_ws(' ', o.propinsi,
                          case when coalesce(o.telepon, '') <> '' then 'Telp. ' || o.telepon end),
                106)::varchar(106)                                                       as alamat_line3,
           o.kd_area,
           o.id_slsman,
           o.rute_pengiriman,
           o.rute_penagihan,
           o.kredit_limit,
           o.top,
           o.max_faktur,
           o.max_kirim,
           o.kd_depo,
           d.nama_depo,
           o.tipe_harga,
           o.alamat,
           o.kota,
           o.propinsi,
           o.telepon,
           o.cp,
           o.hp,
           o.pkp,
           o.npwp,
           o.nama_wp,
           o.alamat_wp,
           o.aktif
    from daftar_outlet o
    left join daftar_slsman s on s.id_slsman = o.id_slsman
    left join daftar_outlet_area a on a.kd_area = o.kd_area
    left join daftar_depo d on d.kd_depo = o.kd_depo
    order by o.id_outlet;

-- Customers that can still be chosen on new documents.
create view vdaftar_outlet_aktif as
    select * from vdaftar_outlet_all
    where coalesce(aktif, '1') <> '0';

create view vdaftar_outlet_look as
    select * from vdaftar_outlet_aktif;

-- One row per planned visit: every active customer on a route, on each day of the route's period
-- whose weekday and week are ticked. Weeks are those of the division's weekly calendar (daftar_wom);
-- the route's four week flags repeat every four calendar weeks, so every week has exactly one flag
-- and a day outside the calendar has no visits.
create view vrute_slsman as
    with hari as (
        select r.rute_slsman,
               w.minggu,
               w.tgl_awal                        as minggu_awal,
               w.tgl_akhir                       as minggu_akhir,
               h.tgl::timestamp(0)               as tgl,
               extract(isodow from h.tgl)::int   as dow
        from daftar_outlet_rute r
        join daftar_wom w on w.tgl_akhir >= r.tgl_awal and w.tgl_awal <= r.tgl_akhir
        cross join lateral generate_series(greatest(w.tgl_awal, r.tgl_awal),
                                           least(w.tgl_akhir, r.tgl_akhir),
                                           interval '1 day') as h(tgl)
        where (array[r.m1, r.m2, r.m3, r.m4])[(w.minggu - 1) % 4 + 1] = '1'
          and (array[r.d1, r.d2, r.d3, r.d4, r.d5, r.d6, r.d7])[extract(isodow from h.tgl)::int] = '1'
    )
    select (row_number() over (order by h.tgl, o.id_slsman, o.id_outlet))::numeric as no_reg_rs,
           coalesce(o.kd_depo, s.kd_depo)::varchar(2)                            as kd_depo,
           h.rute_slsman,
           o.id_slsman,
           s.slsman,
           o.id_outlet,
           o.nama_outlet,
           h.tgl,
           h.minggu,
           h.minggu_awal                                                         as tgl_awal,
           h.minggu_akhir                                                        as tgl_akhir,
           (h.dow = 1)::int as d1,
           (h.dow = 2)::int as d2,
           (h.dow = 3)::int as d3,
           (h.dow = 4)::int as d4,
           (h.dow = 5)::int as d5,
           (h.dow = 6)::int as d6,
           (h.dow = 7)::int as d7
    from hari h
    join daftar_outlet o on o.rute_slsman = h.rute_slsman and coalesce(o.aktif, '1') <> '0'
    left join daftar_slsman s on s.id_slsman = o.id_slsman;

-- Visits per depot, team and calendar week, with the visits per weekday.
create view vrute_slsman_weekly as
    select kd_depo,
           id_slsman,
           max(slsman)::varchar(50) as slsman,
           minggu,
           tgl_awal,
           tgl_akhir,
           count(*)::numeric        as noutlet,
           sum(d1)::numeric         as d1,
           sum(d2)::numeric         as d2,
           sum(d3)::numeric         as d3,
           sum(d4)::numeric         as d4,
           sum(d5)::numeric         as d5,
           sum(d6)::numeric         as d6,
           sum(d7)::numeric         as d7
    from vrute_slsman
    group by kd_depo, id_slsman, minggu, tgl_awal, tgl_akhir
    order by tgl_awal, kd_depo, id_slsman;
