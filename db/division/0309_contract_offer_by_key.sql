-- The contract items a delivery note offers, as in 0305, with what remains of the contract summed for
-- that contract alone. Joined whole, the remainders were summed for every line of every contract at
-- each opening of the list; "offset 0" keeps the server from folding the per-contract sum back into
-- such a join.

create or replace view vdaftar_item_bj_40000000 as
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
    left join lateral (
        select * from vkontrak_sisa s
        where s.no_reg_os = k.no_reg_os and s.kd_item = d.kd_item
          and s.no_serial is not distinct from d.no_serial and s.color is not distinct from d.color
        offset 0) s on true
    left join vdaftar_item_all i on i.kd_item = d.kd_item
    where k.ispost = '1' and k.isbatal <> '1' and d.kd_item = '40000000';
