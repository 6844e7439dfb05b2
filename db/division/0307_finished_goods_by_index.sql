-- The item master's codes sort in byte order (collation "C"); the stock ledger's item column takes
-- the database's. Compared as it comes, a master's code brings its collation into the comparison and
-- the ledger's item index cannot serve it: the finished goods a delivery note offers read the whole
-- stock ledger once for every item. Equality is the same under either collation, so the sum compares
-- in the ledger's. (The price lookup beside it is served by the price list's own index, 0308.)

create or replace view vdaftar_item_bj as
    select i.kd_parent::varchar(20)                           as kd_parent,
           i.kd_item::varchar(12)                             as kd_item,
           i.kd_ext::varchar(50)                              as style,
           i.nama_item::varchar(255)                          as nama_item,
           i.color::varchar(50)                               as color,
           k.no_reff::varchar(128)                            as kd_produksi,
           i.sat_d::varchar(12)                               as sat_d,
           (coalesce(s.qty_kontrak, 0) - coalesce(s.qty_kirim, 0))::numeric as qty_order,
           coalesce((select sum(x.qty_x) from kartu_stok_sales x
                     where x.kd_item = i.kd_item collate "default"), 0)::numeric as kg_d,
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
