-- Delivery-note line values carry their document's currency and rate: lines are priced in the
-- document's currency, so lists and recaps over several documents sum them per currency.

create or replace view vorder_sales_d as
    select d.no_reg_d, d.no_reg_os, h.tgl, h.no_bukti, h.ispost, h.isbatal, h.kd_depo,
           coalesce(d.kd_lokasi, h.kd_lokasi) as kd_lokasi, l.nama_lokasi,
           h.id_slsman, h.slsman, coalesce(h.nama_karyawan, h.slsman)::varchar(50) as nama_karyawan2,
           h.id_outlet, h.nama_outlet, coalesce(h.nama_outlet2, h.nama_outlet)::varchar(50) as nama_outlet2,
           h.alamat, h.kota, h.area, h.channel, h.kategori,
           i.id_prinsipal, i.nama_prinsipal, i.brand, i.kelompok,
           d.kd_item, d.keterangan, d.no_serial, d.color, d.bkp, d.ppn, d.ishadiah,
           d.sat_a, d.sat_t, d.sat_d, d.ra, d.rt, d.rd,
           d.qty_a, d.qty_t, d.qty_d, d.qty_x, d.qty_y, d.hrg_a, d.hrg_t, d.hrg_d,
           d.kg_tot, d.sub_total_gross,
           d.disc_tpr_psn, d.disc_tpr_rp, d.disc_tpr2_psn, d.disc_tpr2_rp,
           d.disc_reg_psn, d.disc_reg_rp, d.disc_reg2_psn, d.disc_reg2_rp,
           d.disc_x_rp, d.disc_val_rp, 0::numeric as disc_cash_rp,
           coalesce(d.disc_tpr_rp, 0) + coalesce(d.disc_tpr2_rp, 0)
               + coalesce(d.disc_tpr_mix_rp, 0) + coalesce(d.disc_tpr_mix2_rp, 0) as tot_disc_tpr,
           coalesce(d.disc_reg_rp, 0) + coalesce(d.disc_reg2_rp, 0)
               + coalesce(d.disc_reg_mix_rp, 0) + coalesce(d.disc_reg_mix2_rp, 0) as tot_disc_reg,
           d.sub_total_ber_ppn, d.sub_total_non_ppn, d.sub_total, d.dpp, d.ppn10,
           coalesce(d.sub_total, 0) + coalesce(d.ppn10, 0) as total,
           d.hrg_beli_a, d.hrg_beli_t, d.hrg_beli_d, b.sub_total_gross_beli,
           coalesce(d.sub_total, 0) - b.sub_total_gross_beli as profit,
           case when b.sub_total_gross_beli <> 0
                then round((coalesce(d.sub_total, 0) - b.sub_total_gross_beli) * 100 / b.sub_total_gross_beli, 2)
           end as margin,
           case when coalesce(d.sub_total_gross, 0) <> 0
                then round((coalesce(d.sub_total, 0) - b.sub_total_gross_beli) * 100 / d.sub_total_gross, 2)
           end as margin2,
           h.bayar, h.nilai_tagihan,
           h.mu, h.kurs
    from order_sales_d d
    join order_sales h on h.no_reg_os = d.no_reg_os
    cross join lateral (
        select coalesce(d.qty_a, 0) * coalesce(d.hrg_beli_a, 0) + coalesce(d.qty_t, 0) * coalesce(d.hrg_beli_t, 0)
               + coalesce(d.qty_d, 0) * coalesce(d.hrg_beli_d, 0) as sub_total_gross_beli) b
    left join vdaftar_item_all i on i.kd_item = d.kd_item
    left join daftar_lokasi l on l.kd_lokasi = coalesce(d.kd_lokasi, h.kd_lokasi);

create or replace view vorder_sales_nilai as
    select d.no_reg_d, d.no_reg_os, h.tgl, h.no_bukti, h.kd_depo,
           coalesce(d.kd_lokasi, h.kd_lokasi) as kd_lokasi, l.nama_lokasi,
           h.id_slsman, h.nik, h.slsman,
           coalesce(h.nama_karyawan, h.slsman)::varchar(50) as nama_karyawan2,
           h.id_outlet, h.nama_outlet,
           coalesce(h.nama_outlet2, h.nama_outlet)::varchar(50) as nama_outlet2,
           h.kategori, h.channel, h.area,
           d.id_prinsipal, d.kd_item, d.keterangan, d.no_serial, d.color, d.ishadiah, d.bkp, d.ppn,
           d.sat_a, d.sat_t, d.sat_d, d.ra, d.rt, d.rd, d.hrg_a, d.hrg_t, d.hrg_d,
           coalesce(d.qty_a, 0) as qty_a, coalesce(d.qty_t, 0) as qty_t, coalesce(d.qty_d, 0) as qty_d,
           coalesce(d.qty_x, 0) as qty_x, coalesce(d.qty_y, 0) as qty_y, coalesce(d.kg_tot, 0) as kg_tot,
           coalesce(d.sub_total_gross, 0) as sub_total_gross,
           coalesce(d.disc_tpr_rp, 0) + coalesce(d.disc_tpr2_rp, 0)
               + coalesce(d.disc_tpr_mix_rp, 0) + coalesce(d.disc_tpr_mix2_rp, 0) as disc_tpr_rp,
           coalesce(d.disc_reg_rp, 0) + coalesce(d.disc_reg2_rp, 0)
               + coalesce(d.disc_reg_mix_rp, 0) + coalesce(d.disc_reg_mix2_rp, 0) as disc_reg_rp,
           coalesce(d.disc_x_rp, 0) as disc_x_rp, coalesce(d.disc_val_rp, 0) as disc_val_rp,
           coalesce(d.sub_total_ber_ppn, 0) as sub_total_ber_ppn,
           coalesce(d.sub_total_non_ppn, 0) as sub_total_non_ppn,
           coalesce(d.sub_total, 0) as sub_total, coalesce(d.dpp, 0) as dpp,
           coalesce(d.ppn10, 0) as ppn10,
           coalesce(d.sub_total, 0) + coalesce(d.ppn10, 0) as total,
           d.no_reff_disc,
           h.mu, h.kurs
    from order_sales_d d
    join order_sales h on h.no_reg_os = d.no_reg_os
    left join daftar_lokasi l on l.kd_lokasi = coalesce(d.kd_lokasi, h.kd_lokasi)
    where h.ispost = '1' and h.isbatal <> '1';

create or replace view vorder_sales_per_item as select * from vorder_sales_nilai;
create or replace view vorder_sales_per_sales as select * from vorder_sales_nilai;
create or replace view vorder_sales_per_outlet as select * from vorder_sales_nilai;
create or replace view vorder_sales_per_cluster as select * from vorder_sales_nilai;
