-- The dollar account of the demo company keeps its dollars: a voucher on it is in dollars.
update daftar_perkiraan set mu = 'USD' where kd_perk = '1114';
