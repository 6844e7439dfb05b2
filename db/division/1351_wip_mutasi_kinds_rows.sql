-- The WIP movement reports name each kind of document by its entry page's title, as its registry
-- row does; and a user's report rows are his own against any statement, not only the refill.

update wip_mutasi_aturan a set judul_laporan = v.judul
from (values ('205', 'JASA BORDIR (OUT)'), ('207', 'PENERIMAAN JASA BORDIR'),
             ('212', 'PENERIMAAN HASIL CUTTING'), ('218', 'PENERIMAAN HASIL SEWING'),
             ('221', 'JASA WASHING (OUT)'), ('225', 'PENERIMAAN JASA WASHING')) v (kd_form, judul)
where a.kd_form = v.kd_form;

-- Rows kept per database user in column OPR (a report's rows, a user's stock period): a user writes
-- only his own; the division owner (migrations, demo data, restores) and a superuser any. The
-- trigger's argument is the refusal the user reads.
create function ftr_baris_user() returns trigger
    language plpgsql
as $$
begin
    if current_user::text <> tg_table_schema
       and not (select rolsuper from pg_roles where rolname = current_user)
       and ((tg_op <> 'INSERT' and old.opr <> current_user) or (tg_op <> 'DELETE' and new.opr <> current_user)) then
        raise exception using errcode = 'insufficient_privilege', message = tg_argv[0];
    end if;
    return case when tg_op = 'DELETE' then old else new end;
end;
$$;

create trigger trg_wip_mutasi before insert or update or delete on wip_mutasi
    for each row execute function ftr_baris_user('Maaf, data laporan user lain tidak bisa diubah !');

-- The stock period's rows are guarded by the same rule.
drop trigger trg_tgl_periode_stok_user on tgl_periode_stok_user;
create trigger trg_tgl_periode_stok_user before insert or update or delete on tgl_periode_stok_user
    for each row execute function ftr_baris_user('Maaf, periode stok user lain tidak bisa diubah !');
drop function ftr_tgl_periode_stok_user();

select fhak_terapkan();
