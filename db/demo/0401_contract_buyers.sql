-- The head office's export buyers belong to its export team "01", the team whose customers the
-- contract page offers; the other export team keeps no buyers of its own.
update daftar_outlet set id_slsman = '01'
where kd_depo = '01' and kategori = 'BUYER EKSPOR' and id_slsman is distinct from '01';
