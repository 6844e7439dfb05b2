-- Settings of one division, one row. tgl_bukti, when set, pins the default document date of the
-- division (closing a period late, tests); empty means today.
create table config_divisi (
    id        smallint     not null default 1 primary key check (id = 1),
    tgl_bukti timestamp(0)
);
insert into config_divisi (id) values (1);

-- Default document date. Reads the settings of the session's division, so it is always called
-- unqualified with the division first on the search path.
create function ftgl_bukti() returns timestamp
    language sql stable
as $$
    select date_trunc('day', coalesce((select tgl_bukti from config_divisi limit 1), localtimestamp))
$$;

-- Keys shared by several tables: no_reg_global for registers without a sequence of their own,
-- no_reg_d for every line table, so line keys never collide whichever form wrote the line.
create sequence no_reg_global;
create sequence no_reg_d;
