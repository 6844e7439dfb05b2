-- The WIP movement reports name each kind of document by its entry page's title, as its registry
-- row does; and a user's report rows are his own against any statement, not only the refill.

update wip_mutasi_aturan a set judul_laporan = v.judul
from (values ('205', 'JASA BORDIR (OUT)'), ('207', 'PENERIMAAN JASA BORDIR'),
             ('212', 'PENERIMAAN HASIL CUTTING'), ('218', 'PENERIMAAN HASIL SEWING'),
             ('221', 'JASA WASHING (OUT)'), ('225', 'PENERIMAAN JASA WASHING')) v (kd_form, judul)
where a.kd_form = v.kd_form;

-- A user's report rows are his own (the shared per-user guard).
create trigger trg_wip_mutasi before insert or update or delete on wip_mutasi
    for each row execute function ftr_baris_user('Maaf, data laporan user lain tidak bisa diubah !');

select fhak_terapkan();
