-- As 0308, for the purchase prices the item lists and the stock lists join on the master's code.
create index if not exists daftar_hrg_beli_item_c on daftar_hrg_beli (kd_item collate "C");
