-- The other location of a ledger row, read set-based. Rows written since transfers name the other
-- place themselves (every row whose KD_LOKASI2 differs from its KD_LOKASI) take it as it is; only
-- rows that name their own place (transfers posted before, rows brought over from elsewhere) look
-- for the row of the same line at another place. Those are found through an index of their own,
-- and their lines' places are read once, together, instead of one probe per ledger row: the probe
-- per row made every reader of the card plan (and compile) for a million look-ups.

create index if not exists kartu_stok_sales_lokasi_sendiri on kartu_stok_sales (sumber, no_reg_bukti)
    where kd_lokasi2 is not distinct from kd_lokasi;

create or replace view vkartu_stok_lain as
    select k.*, k.kd_lokasi2::varchar(12) as kd_lokasi_lain
    from kartu_stok_sales k
    where k.kd_lokasi2 is distinct from k.kd_lokasi
    union all
    select k.*,
           case when g.lo is distinct from k.kd_lokasi then g.lo
                when g.hi is distinct from k.kd_lokasi then g.hi end::varchar(12)
    from kartu_stok_sales k
    left join (select s.sumber, s.no_reg_bukti, s.no_reg_d, s.kd_item, min(s.kd_lokasi) as lo, max(s.kd_lokasi) as hi
               from kartu_stok_sales s
               where (s.sumber, s.no_reg_bukti) in (select o.sumber, o.no_reg_bukti from kartu_stok_sales o
                                                    where o.kd_lokasi2 is not distinct from o.kd_lokasi)
               group by s.sumber, s.no_reg_bukti, s.no_reg_d, s.kd_item) g
        on g.sumber = k.sumber and g.no_reg_bukti = k.no_reg_bukti and g.kd_item = k.kd_item
       and g.no_reg_d is not distinct from k.no_reg_d
    where k.kd_lokasi2 is not distinct from k.kd_lokasi;
