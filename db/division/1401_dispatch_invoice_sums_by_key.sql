-- The invoices a dispatch document offers, as in 1400, with each invoice's item count, weight and
-- volume summed from its own lines. Grouped over every delivery-note line and then joined, the sums
-- were made for every invoice ever written, and again for each invoice a loading or delivery order
-- took by key.

create or replace view vdispatch_faktur as
    select o.no_reg_os, o.tgl, o.kd_lokasi, o.kd_form, o.id_slsman, o.slsman, o.nik, o.nama_karyawan,
           o.id_outlet, o.nama_outlet, o.alamat, o.kota, o.telepon, o.kd_area, o.area, o.rute_slsman,
           o.rute_pengiriman, o.rute_penagihan, o.kd_div, o.catatan, o.nilai_faktur,
           coalesce(g.jml_sku, 0) as jml_sku, coalesce(g.kg_tot, 0) as kg_tot, coalesce(g.m3_tot, 0) as m3_tot
    from order_sales o
    left join lateral (select count(distinct d.kd_item) as jml_sku, sum(d.kg_tot) as kg_tot, sum(d.m3_tot) as m3_tot
                       from order_sales_d d where d.no_reg_os = o.no_reg_os) g on true
    where o.ispost = '1' and o.isbatal is distinct from '1';
