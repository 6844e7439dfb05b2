-- Sales lists that show item master data, and the item lists of the delivery note.

-- Delivery-note lines one per row with header, item, customer and margin columns.
create view vorder_sales_d as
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
           h.bayar, h.nilai_tagihan
    from order_sales_d d
    join order_sales h on h.no_reg_os = d.no_reg_os
    cross join lateral (
        select coalesce(d.qty_a, 0) * coalesce(d.hrg_beli_a, 0) + coalesce(d.qty_t, 0) * coalesce(d.hrg_beli_t, 0)
               + coalesce(d.qty_d, 0) * coalesce(d.hrg_beli_d, 0) as sub_total_gross_beli) b
    left join vdaftar_item_all i on i.kd_item = d.kd_item
    left join daftar_lokasi l on l.kd_lokasi = coalesce(d.kd_lokasi, h.kd_lokasi);

-- Sales per line with the item's principal; returns are not kept in this division yet, so the
-- return columns are 0.
create view vnet_penjualan as
    select v.tgl, i.id_prinsipal, i.nama_prinsipal, v.id_outlet, v.nama_outlet, v.id_slsman, v.slsman,
           v.kd_item, v.keterangan, v.sat_a, v.sat_t, v.sat_d, v.ra, v.rt, v.rd,
           v.qty_a, v.qty_t, v.qty_d, v.qty_x, v.qty_y, v.sub_total_gross,
           v.disc_reg_rp as tot_disc_reg, v.disc_tpr_rp as tot_disc_tpr, v.dpp, v.ppn10, v.total,
           0::numeric as qty_a_rtr, 0::numeric as qty_t_rtr, 0::numeric as qty_d_rtr,
           0::numeric as qty_x_rtr, 0::numeric as qty_y_rtr, 0::numeric as sub_total_gross_rtr,
           0::numeric as tot_disc_reg_rtr, 0::numeric as tot_disc_tpr_rtr, 0::numeric as dpp_rtr,
           0::numeric as ppn10_rtr, 0::numeric as total_rtr
    from vorder_sales_nilai v
    left join vdaftar_item_all i on i.kd_item = v.kd_item;

-- Programme item lines with their programme.
create view vdisc_tpr_d as
    select d.no_reg_d, d.no_reg_os, h.tgl, h.ispost, h.isbatal, h.keterangan,
           h.jenis::varchar(10) as jenis, h.dasar_ring, h.tgl_awal, h.tgl_akhir,
           d.kd_item, coalesce(i.nama_item, d.keterangan)::varchar(80) as nama_item,
           d.sat_a, d.sat_t, d.sat_d, d.ra, d.rt, d.rd,
           d.id_prinsipal, i.nama_prinsipal,
           coalesce(d.brand, i.brand)::varchar(50) as brand,
           coalesce(d.kelompok, i.kelompok)::varchar(50) as kelompok,
           d.disc1, d.disc2, d.disc3, d.disc4, d.disc5
    from disc_tpr_item d
    join disc_tpr h on h.no_reg_os = d.no_reg_os
    left join vdaftar_item_all i on i.kd_item = d.kd_item;

-- What a contract still has to deliver: per contract, style, colour and item, the contract
-- quantity less what posted, not cancelled delivery notes against it invoiced.
create view vkontrak_sisa as
    select k.no_reg_os, d.kd_item, d.no_serial, d.color,
           sum(coalesce(d.qty_d, 0)) as qty_kontrak,
           coalesce((select sum(coalesce(s.qty_x, 0))
                     from order_sales_d s
                     join order_sales h on h.no_reg_os = s.no_reg_os
                     where h.no_reff = k.no_reg_os::text and h.ispost = '1' and h.isbatal <> '1'
                       and s.kd_item = d.kd_item
                       and s.no_serial is not distinct from d.no_serial
                       and s.color is not distinct from d.color), 0) as qty_kirim
    from kontrak k
    join kontrak_sales_d d on d.no_reg_os = k.no_reg_os
    group by k.no_reg_os, d.kd_item, d.no_serial, d.color;

-- Items a delivery note offers for its contract (kd_parent = the contract's key): the styles and
-- colours of the contract's lines on the contract item, with the contract's price, currency and
-- rate. kg_d carries the stock of the style, as the delivery-note lookup expects.
create view vdaftar_item_bj_40000000 as
    select k.no_reg_os::text::varchar(20)                     as kd_parent,
           d.kd_item::varchar(12)                             as kd_item,
           d.no_serial::varchar(50)                           as style,
           coalesce(d.keterangan, i.nama_item)::varchar(255)  as nama_item,
           d.color::varchar(50)                               as color,
           k.no_reff::varchar(128)                            as kd_produksi,
           coalesce(d.sat_d, i.sat_d)::varchar(12)            as sat_d,
           (coalesce(s.qty_kontrak, 0) - coalesce(s.qty_kirim, 0))::numeric as qty_order,
           coalesce((select sum(x.qty_x) from kartu_stok_sales x
                     where x.kd_item = d.kd_item and x.no_serial is not distinct from d.no_serial), 0)::numeric as kg_d,
           coalesce(d.hrg_d, 0)::numeric                      as hrg_jual_d,
           k.jns_ppn::varchar(3)                              as ppn,
           k.mu::varchar(3)                                   as mu,
           k.kurs::numeric                                    as kurs,
           coalesce(d.rd, i.rd)::numeric                      as rd,
           coalesce(d.sat_a, i.sat_a)::varchar(12)            as sat_a,
           coalesce(d.sat_t, i.sat_t)::varchar(12)            as sat_t,
           coalesce(d.ra, i.ra)::numeric                      as ra,
           coalesce(d.rt, i.rt)::numeric                      as rt,
           (coalesce(d.hrg_d, 0) * coalesce(d.ra, i.ra, 0))::numeric as hrg_jual_a,
           (coalesce(d.hrg_d, 0) * coalesce(d.rt, i.rt, 0))::numeric as hrg_jual_t,
           coalesce(d.id_prinsipal, i.id_prinsipal)::varchar(6) as id_prinsipal,
           i.nama_prinsipal::varchar(50)                      as nama_prinsipal,
           i.kd_kel::varchar(12)                              as kd_kel,
           i.brand::varchar(50)                               as brand,
           i.kelompok::varchar(50)                            as kelompok,
           i.sub_kelompok::varchar(50)                        as sub_kelompok,
           case when k.jns_ppn in ('INC', 'EXC') then '1' else '0' end::varchar(1) as bkp,
           i.kg_a::numeric as kg_a, i.kg_t::numeric as kg_t,
           i.p::numeric as p, i.t::numeric as t, i.l::numeric as l,
           coalesce(d.ra2, i.rja)::varchar(1) as rja, coalesce(d.rt2, i.rjt)::varchar(1) as rjt,
           coalesce(d.rd2, i.rjd)::varchar(1) as rjd,
           0::numeric as hrg_beli_a, 0::numeric as hrg_beli_t, 0::numeric as hrg_beli_d,
           coalesce(d.m3, i.m3)::numeric                      as m3,
           i.rbd::varchar(1)                                  as rbd
    from kontrak k
    join kontrak_sales_d d on d.no_reg_os = k.no_reg_os
    left join vkontrak_sisa s on s.no_reg_os = k.no_reg_os and s.kd_item = d.kd_item
         and s.no_serial is not distinct from d.no_serial and s.color is not distinct from d.color
    left join vdaftar_item_all i on i.kd_item = d.kd_item
    where k.ispost = '1' and k.isbatal <> '1' and d.kd_item = '40000000';

-- Finished goods made for a contract (kd_parent holds the contract's key), priced from the
-- customer's price list, else from the contract line of the same colour.
create view vdaftar_item_bj as
    select i.kd_parent::varchar(20)                           as kd_parent,
           i.kd_item::varchar(12)                             as kd_item,
           i.kd_ext::varchar(50)                              as style,
           i.nama_item::varchar(255)                          as nama_item,
           i.color::varchar(50)                               as color,
           k.no_reff::varchar(128)                            as kd_produksi,
           i.sat_d::varchar(12)                               as sat_d,
           (coalesce(s.qty_kontrak, 0) - coalesce(s.qty_kirim, 0))::numeric as qty_order,
           coalesce((select sum(x.qty_x) from kartu_stok_sales x where x.kd_item = i.kd_item), 0)::numeric as kg_d,
           coalesce(p.hrg_d, c.hrg_d, 0)::numeric             as hrg_jual_d,
           coalesce(k.jns_ppn, i.ppn)::varchar(3)             as ppn,
           k.mu::varchar(3)                                   as mu,
           k.kurs::numeric                                    as kurs,
           i.rd::numeric                                      as rd,
           i.sat_a::varchar(12)                               as sat_a,
           i.sat_t::varchar(12)                               as sat_t,
           i.ra::numeric                                      as ra,
           i.rt::numeric                                      as rt,
           coalesce(p.hrg_a, c.hrg_d * i.ra, 0)::numeric      as hrg_jual_a,
           coalesce(p.hrg_t, c.hrg_d * i.rt, 0)::numeric      as hrg_jual_t,
           i.id_prinsipal::varchar(6)                         as id_prinsipal,
           i.nama_prinsipal::varchar(50)                      as nama_prinsipal,
           i.kd_kel::varchar(12)                              as kd_kel,
           i.brand::varchar(50)                               as brand,
           i.kelompok::varchar(50)                            as kelompok,
           i.sub_kelompok::varchar(50)                        as sub_kelompok,
           i.bkp::varchar(1)                                  as bkp,
           i.kg_a::numeric as kg_a, i.kg_t::numeric as kg_t,
           i.p::numeric as p, i.t::numeric as t, i.l::numeric as l,
           i.rja::varchar(1) as rja, i.rjt::varchar(1) as rjt, i.rjd::varchar(1) as rjd,
           0::numeric as hrg_beli_a, 0::numeric as hrg_beli_t, 0::numeric as hrg_beli_d,
           i.m3::numeric                                      as m3,
           i.rbd::varchar(1)                                  as rbd
    from vdaftar_item_all i
    left join kontrak k on k.no_reg_os::text = i.kd_parent
    left join lateral (
        select sum(qty_kontrak) as qty_kontrak, sum(qty_kirim) as qty_kirim
        from vkontrak_sisa s where s.no_reg_os = k.no_reg_os) s on true
    left join lateral (
        select * from vdaftar_hrg_jual_uptodate u
        where u.kategori = k.tipe_harga and u.kd_item = i.kd_item) p on true
    left join lateral (
        select d.hrg_d from kontrak_sales_d d
        where d.no_reg_os = k.no_reg_os and d.color is not distinct from i.color
        order by d.no_reg_d limit 1) c on true
    where i.kd_kel = '40' and i.kd_item <> '40000000' and coalesce(i.aktif, '1') <> '0';
