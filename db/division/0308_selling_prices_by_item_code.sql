-- The item lists join the selling prices on the item master's code, whose byte-order collation
-- ("C") the price list's item index does not share, so an item looked up by its code read the whole
-- price list. A second item index, in the master's collation, serves those joins.
create index if not exists daftar_hrg_jual_item_c on daftar_hrg_jual (kd_item collate "C", kategori, tgl_berlaku);
