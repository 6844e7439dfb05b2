-- Chart of accounts.

create table daftar_perkiraan (
    kd_perk         varchar(20) collate "C" not null primary key,
    nama_perkiraan  varchar(100),
    nama_perkiraan2 varchar(255),
    lvl             numeric,
    isdetail        varchar(1) default '0',
    iskas_besar     varchar(1) default '0',
    idx             varchar(20),
    idx2            varchar(20)
);

-- The whole chart in code order, as the pickers and prefix lookups read it. The chart form edits only
-- the long name, so either name stands in for the other when one is empty.
create view vperk_all as
    select kd_perk,
           coalesce(nama_perkiraan2, nama_perkiraan)::varchar(255)        as nama_perkiraan2,
           coalesce(nama_perkiraan, left(nama_perkiraan2, 100))::varchar(100) as nama_perkiraan,
           isdetail,
           lvl,
           iskas_besar
    from daftar_perkiraan
    order by kd_perk;
