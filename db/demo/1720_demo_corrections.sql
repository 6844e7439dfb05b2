-- What the demo showed wrong on its own documents: the bonded fabric's declaration of this autumn,
-- shipped from Ningbo (the port of Hangzhou's mills) to Semarang; the open dollar order priced in
-- dollars per yard, as the declaration prices the fabric; the two twill fabrics named by colour.

update pib set tgl = timestamp '2026-10-14', no_pengajuan = '040300-000000-20261012-001151',
               tgl_pengajuan = timestamp '2026-10-12', tgl_perk_tiba = timestamp '2026-10-19',
               nama_sarana_pengangkut = 'MV WAN HAI 317', pelabuhan_muat = 'CNNGB', pelabuhan_tujuan = 'IDSRG',
               pengirim_negara = 'CHINA', penjual_negara = 'CHINA', no_invoice = 'LST-26-1187',
               tgl_invoice = timestamp '2026-09-28', kurs = ndpbm
where no_reg_os = 19900000 and tgl < timestamp '2020-01-01';

-- The order is still open: its lines take the item's dollar price, and the line calculation its
-- totals, as retyping the price in the grid does.
update po_d d set hrg_d = i.hrg, hrg_a = i.hrg * coalesce(d.ra, 0), hrg_t = i.hrg * coalesce(d.rt, 0), mode_calc = '1'
from po h, daftar_item i
where h.no_reg_os = d.no_reg_os and h.mu = 'USD' and h.ispost = '0' and i.kd_item = d.kd_item and i.mu = 'USD'
  and i.hrg > 0;

update daftar_item set nama_item = nama_item || ' ' || color
where nama_item = 'KAIN KATUN TWILL 20S 58"' and color is not null;
