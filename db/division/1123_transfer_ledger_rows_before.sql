-- The correction of the transfer rows posted before took only arriving rows of a positive quantity:
-- a line of a negative quantity arrives with a negative row, which kept the destination. A transfer's
-- arriving row is the one at its destination, whatever its sign; it names the source.
update kartu_stok_sales k
set kd_lokasi2 = h.kd_lokasi
from pindah_lokasi h
where k.sumber = 'pindah_lokasi' and k.no_reg_bukti = h.no_reg_os
  and k.kd_lokasi = h.kd_lokasi2 and k.kd_lokasi2 = h.kd_lokasi2
  and h.kd_lokasi is distinct from h.kd_lokasi2;
