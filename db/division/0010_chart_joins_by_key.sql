-- The whole chart, as in 0005, without an order of its own. An ordered view is read whole wherever
-- it is joined: every posting read the chart in code order up to its highest account to name its
-- journal lines. Joined now, it is read by key; the pickers and lists order it themselves.

create or replace view vperk_all as
    select kd_perk,
           coalesce(nama_perkiraan2, nama_perkiraan)::varchar(255)        as nama_perkiraan2,
           coalesce(nama_perkiraan, left(nama_perkiraan2, 100))::varchar(100) as nama_perkiraan,
           isdetail,
           lvl,
           iskas_besar
    from daftar_perkiraan;
