-- Lists and recaps of the sales documents, price lists and programmes.

create view vorder_sales as
    select h.* from order_sales h;

-- Delivery-note list: the header with its line quantities.
create view vorder_sales_new as
    select h.*,
           coalesce(q.ndetail, 0) as ndetail,
           coalesce(q.qty_a, 0)   as qty_a,
           coalesce(q.qty_t, 0)   as qty_t,
           coalesce(q.qty_d, 0)   as qty_d,
           coalesce(q.qty_x, 0)   as qty_x
    from order_sales h
    left join (select no_reg_os, count(*) as ndetail, sum(qty_a) as qty_a, sum(qty_t) as qty_t,
                      sum(qty_d) as qty_d, sum(qty_x) as qty_x
               from order_sales_d group by no_reg_os) q on q.no_reg_os = h.no_reg_os;

-- Line values of posted, not cancelled delivery notes: the base of the sales recaps.
create view vorder_sales_nilai as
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
           d.no_reff_disc
    from order_sales_d d
    join order_sales h on h.no_reg_os = d.no_reg_os
    left join daftar_lokasi l on l.kd_lokasi = coalesce(d.kd_lokasi, h.kd_lokasi)
    where h.ispost = '1' and h.isbatal <> '1';

-- The recap pages group these by item, salesman, outlet and cluster over a period.
create view vorder_sales_per_item as select * from vorder_sales_nilai;
create view vorder_sales_per_sales as select * from vorder_sales_nilai;
create view vorder_sales_per_outlet as select * from vorder_sales_nilai;
create view vorder_sales_per_cluster as select * from vorder_sales_nilai;

-- Daily sales per salesman. Sales returns are not kept in this division yet, so their columns are 0
-- and net sales equal invoiced sales.
create view vresume_harian_sales_net as
    select date_trunc('day', h.tgl)::timestamp(0)           as tgl,
           h.id_slsman::varchar(12)                          as nik,
           coalesce(h.nama_karyawan, h.slsman)::varchar(50)  as nama_karyawan,
           count(*)                 as nfaktur,
           sum(h.sub_total)         as tot_gross,
           sum(h.disc_tpr_rp)       as disc_tpr_rp,
           sum(h.disc_reg_rp)       as disc_reg_rp,
           sum(h.dpp)               as dpp,
           sum(h.ppn10)             as ppn10,
           sum(h.bayar)             as cndn,
           sum(h.nilai_faktur)      as nilai_faktur,
           0::numeric as nfaktur_rtr, 0::numeric as tot_gross_rtr, 0::numeric as disc_tpr_rp_rtr,
           0::numeric as disc_reg_rp_rtr, 0::numeric as dpp_rtr, 0::numeric as ppn10_rtr,
           0::numeric as cndn_rtr, 0::numeric as nilai_retur,
           sum(h.nilai_faktur)      as nilai_penjualan_net
    from order_sales h
    where h.ispost = '1' and h.isbatal <> '1'
    group by 1, 2, 3;

create view vkontrak as
    select k.* from kontrak k;

create view vtipe_hrg_jual as
    select tipe_harga, profit from daftar_tipe_harga order by tipe_harga;

-- The selling price of each price type and item valid on the division's document date.
create view vdaftar_hrg_jual_uptodate as
    select distinct on (h.kategori, h.kd_item)
           h.no_reg, h.kategori, h.kategori as tipe_harga, h.kd_item, h.hrg_a, h.hrg_t, h.hrg_d,
           h.profit_psn, h.profit_rp, h.tgl_berlaku, h.tgl_akhir
    from daftar_hrg_jual h
    where h.tgl_berlaku < ftgl_bukti() + interval '1 day'
      and h.tgl_akhir >= ftgl_bukti()
    order by h.kategori, h.kd_item, h.tgl_berlaku desc, h.no_reg desc;

create view vdisc_tpr as
    select h.*,
           (select count(*) from disc_tpr_item i where i.no_reg_os = h.no_reg_os)   as nitem,
           (select count(*) from disc_tpr_outlet o where o.no_reg_os = h.no_reg_os) as noutlet
    from disc_tpr h;

-- Sales lines that programmes reached, by the line's location (origin) and by the ship-to
-- customer (destination).
create view vdisc_tpr_per_item as
    select v.tgl, v.nama_lokasi, v.kd_item, v.keterangan, v.sat_a, v.sat_t, v.sat_d, v.ra, v.rt, v.rd,
           v.hrg_a, v.hrg_t, v.hrg_d, v.qty_a, v.qty_t, v.qty_d, v.qty_x, v.qty_y, v.kg_tot,
           v.sub_total, v.no_reff_disc
    from vorder_sales_nilai v
    where v.no_reff_disc is not null;
create view vdisc_tpr_per_lokasi as select * from vdisc_tpr_per_item;
create view vdisc_tpr_per_lokasi2 as
    select v.tgl, v.nama_outlet2 as nama_lokasi, v.kd_item, v.keterangan, v.sat_a, v.sat_t, v.sat_d,
           v.ra, v.rt, v.rd, v.hrg_a, v.hrg_t, v.hrg_d, v.qty_a, v.qty_t, v.qty_d, v.qty_x, v.qty_y,
           v.kg_tot, v.sub_total, v.no_reff_disc
    from vorder_sales_nilai v
    where v.no_reff_disc is not null;

-- Stock per location, item and serial or batch number, split by the ratios its movements carry.
create view vkartu_stok_no_seri2 as
    select k.kd_lokasi, k.kd_item, k.no_serial,
           fx2a(sum(k.qty_x), max(k.ra), max(k.rt), max(k.rd), 'A') as qty_a,
           fx2a(sum(k.qty_x), max(k.ra), max(k.rt), max(k.rd), 'T') as qty_t,
           fx2a(sum(k.qty_x), max(k.ra), max(k.rt), max(k.rd), 'D') as qty_d,
           sum(k.qty_x) as qty_x,
           max(k.tgl_exp) as tgl_exp
    from kartu_stok_sales k
    group by k.kd_lokasi, k.kd_item, k.no_serial;
