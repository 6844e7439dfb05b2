-- Menu register, menu types with their rights rows, and the users' menu types.

create sequence seq_menu;
create sequence seq_tipe_menu_detail;

-- Rebuilt from the running main window by the menu administration. nama_menu is the component name,
-- compared case-sensitively and sorted in byte order; lvl is the nesting depth, an integer because the
-- register list indents by it with lpad.
create table daftar_menu (
    caption   varchar(100),
    nama_menu varchar(100) collate "C" not null primary key,
    lvl       integer,
    isbukti   varchar(1),
    no_urut   numeric default nextval('seq_menu')
);

create table daftar_tipe_menu (
    tipe_menu varchar(50) not null primary key
);

-- One rights row per menu type and menu item; only '+' grants.
create table daftar_tipe_menu_detail (
    tipe_menu varchar(50)  not null references daftar_tipe_menu on update cascade on delete cascade,
    nama_menu varchar(100) collate "C" not null,
    isvis     varchar(1) default '-',
    isread    varchar(1) default '-',
    isadd     varchar(1) default '-',
    isedit    varchar(1) default '-',
    isdel     varchar(1) default '-',
    isunpost  varchar(1) default '-',
    isunpost2 varchar(1) not null default '-',
    isunpost3 varchar(1) not null default '-',
    isprint   varchar(1) default '-',
    isexport  varchar(1) default '-',
    no_urut   numeric,
    no_urut_d numeric      not null default nextval('seq_tipe_menu_detail') primary key,
    unique (tipe_menu, nama_menu)
);

-- nama_user is the database user as upper(session_user) spells it. The password only ever goes to
-- the database account; pass stays empty.
create table daftar_user (
    nama_user   varchar(50) not null primary key,
    pass        varchar(50),
    tipe_menu   varchar(50) references daftar_tipe_menu on update cascade,
    id_rekanan  varchar(10)
);

create function ftr_daftar_user() returns trigger
    language plpgsql
as $$
begin
    new.nama_user := upper(new.nama_user);
    new.pass := null;
    return new;
end;
$$;
create trigger trg_daftar_user before insert or update on daftar_user
    for each row execute function ftr_daftar_user();

-- Every menu type has a rights row (all '-') for every registered menu item, so the administrator
-- only ever ticks rows. Rebuilding the register keeps the ticks and re-sorts the rows by it.
-- The trigger's own schema is used, whatever the session's search path.
create function ftr_daftar_menu_hak() returns trigger
    language plpgsql
as $$
begin
    execute format(
        'insert into %I.daftar_tipe_menu_detail (tipe_menu, nama_menu, no_urut)'
        ' select tipe_menu, $1, $2 from %I.daftar_tipe_menu'
        ' on conflict (tipe_menu, nama_menu) do update set no_urut = excluded.no_urut',
        tg_table_schema, tg_table_schema)
        using new.nama_menu, new.no_urut;
    return null;
end;
$$;
create trigger trg_daftar_menu_hak after insert on daftar_menu
    for each row execute function ftr_daftar_menu_hak();

create function ftr_daftar_tipe_menu_hak() returns trigger
    language plpgsql
as $$
begin
    execute format(
        'insert into %I.daftar_tipe_menu_detail (tipe_menu, nama_menu, no_urut)'
        ' select $1, nama_menu, no_urut from %I.daftar_menu'
        ' on conflict (tipe_menu, nama_menu) do nothing',
        tg_table_schema, tg_table_schema)
        using new.tipe_menu;
    return null;
end;
$$;
create trigger trg_daftar_tipe_menu_hak after insert on daftar_tipe_menu
    for each row execute function ftr_daftar_tipe_menu_hak();
