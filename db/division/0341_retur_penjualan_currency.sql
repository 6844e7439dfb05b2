-- Sales returns carry a currency: the lines of a return copied from an invoice keep the invoice's
-- prices, so a return is in its invoice's currency (rupiah without one). Lists, recaps and the daily
-- resumes over returns and sales sum per currency, and a return of a foreign-currency invoice is
-- booked at that invoice's rate, as the invoice was.

create view vretur_penjualan_mu as
    select r.no_reg_os, coalesce(f.mu, 'IDR')::varchar(3) as mu, coalesce(nullif(f.kurs, 0), 1) as kurs
    from retur_penjualan r
    left join order_sales f on f.no_reg_os = r.no_reg_os_reff;

create or replace view vretur_penjualan_d as
    select h.no_reg_os, h.jns_retur, h.tgl, h.ispost, h.isbatal,
           concat_ws(' - ', h.nik, h.nama_karyawan)::varchar(61) as nama_karyawan2,
           concat_ws(' - ', h.id_outlet, h.nama_outlet)::varchar(59) as nama_outlet2,
           coalesce(l.nama_lokasi, h.nama_lokasi)::varchar(50) as nama_lokasi,
           d.id_prinsipal, p.nama_prinsipal, d.kd_item, d.keterangan, d.ppn, d.bkp, d.ishadiah,
           d.sat_a, d.sat_t, d.sat_d, d.ra, d.rt, d.rd,
           d.qty_a_order, d.qty_t_order, d.qty_d_order,
           coalesce(d.qty_a, 0) as qty_a, coalesce(d.qty_t, 0) as qty_t, coalesce(d.qty_d, 0) as qty_d,
           coalesce(d.qty_x, 0) as qty_x, coalesce(d.qty_y, 0) as qty_y,
           d.hrg_a, d.hrg_t, d.hrg_d, d.hrg_beli_a, d.hrg_beli_t, d.hrg_beli_d, d.kg_a, d.kg_t, d.kg_d,
           coalesce(d.kg_tot, 0) as kg_tot, coalesce(d.sub_total_gross, 0) as sub_total_gross,
           d.disc_tpr_psn,
           coalesce(d.disc_tpr_rp, 0) + coalesce(d.disc_tpr2_rp, 0)
               + coalesce(d.disc_tpr_mix_rp, 0) + coalesce(d.disc_tpr_mix2_rp, 0) as disc_tpr_rp,
           d.disc_reg_psn,
           coalesce(d.disc_reg_rp, 0) + coalesce(d.disc_reg2_rp, 0)
               + coalesce(d.disc_reg_mix_rp, 0) + coalesce(d.disc_reg_mix2_rp, 0) as disc_reg_rp,
           d.disc_x_psn, coalesce(d.disc_x_rp, 0) as disc_x_rp,
           d.disc_val_psn, coalesce(d.disc_val_rp, 0) as disc_val_rp,
           0::numeric as disc_cash_rp,
           coalesce(d.sub_total_ber_ppn, 0) as sub_total_ber_ppn,
           coalesce(d.sub_total_non_ppn, 0) as sub_total_non_ppn,
           coalesce(d.sub_total, 0) as sub_total, coalesce(d.dpp, 0) as dpp, coalesce(d.ppn10, 0) as ppn10,
           coalesce(d.sub_total, 0) + coalesce(d.ppn10, 0) as total,
           d.no_reg_d, h.kd_depo, h.nama_depo, h.no_reff, h.no_reg_os_reff, h.id_slsman, h.slsman, h.nik,
           h.nama_karyawan, h.id_outlet, h.nama_outlet, coalesce(d.kd_lokasi, h.kd_lokasi) as kd_lokasi,
           h.nilai_faktur, h.bayar, h.nilai_tagihan,
           m.mu
    from retur_penjualan_d d
    join retur_penjualan h on h.no_reg_os = d.no_reg_os
    join vretur_penjualan_mu m on m.no_reg_os = h.no_reg_os
    left join daftar_lokasi l on l.kd_lokasi = coalesce(d.kd_lokasi, h.kd_lokasi)
    left join daftar_prinsipal p on p.id_prinsipal = d.id_prinsipal;

create or replace view vretur_penjualan_nilai as
    select * from vretur_penjualan_d where ispost = '1' and isbatal <> '1';
create or replace view vretur_penjualan_per_item as select * from vretur_penjualan_nilai;
create or replace view vretur_penjualan_per_sales as select * from vretur_penjualan_nilai;
create or replace view vretur_penjualan_per_outlet as select * from vretur_penjualan_nilai;
create or replace view vretur_penjualan_per_cluster as select * from vretur_penjualan_nilai;

-- Posted returns per day, salesman and currency.
create or replace view vresume_harian_sales_retur as
    select date_trunc('day', h.tgl)::timestamp(0) as tgl,
           h.nik,
           h.nama_karyawan,
           count(*)            as nfaktur,
           sum(h.sub_total)    as tot_gross,
           sum(h.disc_tpr_rp)  as disc_tpr_rp,
           sum(h.disc_reg_rp)  as disc_reg_rp,
           sum(h.dpp)          as dpp,
           sum(h.ppn10)        as ppn10,
           sum(h.nilai_faktur) as nilai_faktur,
           m.mu
    from retur_penjualan h
    join vretur_penjualan_mu m on m.no_reg_os = h.no_reg_os
    where h.ispost = '1' and h.isbatal <> '1'
    group by 1, 2, 3, m.mu;

-- Daily sales per salesman net of the posted returns of that day, salesman and currency.
create or replace view vresume_harian_sales_net as
    select d.tgl::timestamp(0)                                        as tgl,
           d.id_slsman::varchar(12)                                     as nik,
           max(d.nama_karyawan)::varchar(50)                            as nama_karyawan,
           count(*) filter (where d.jual)                               as nfaktur,
           coalesce(sum(d.sub_total) filter (where d.jual), 0)          as tot_gross,
           coalesce(sum(d.disc_tpr_rp) filter (where d.jual), 0)        as disc_tpr_rp,
           coalesce(sum(d.disc_reg_rp) filter (where d.jual), 0)        as disc_reg_rp,
           coalesce(sum(d.dpp) filter (where d.jual), 0)                as dpp,
           coalesce(sum(d.ppn10) filter (where d.jual), 0)              as ppn10,
           coalesce(sum(d.bayar) filter (where d.jual), 0)              as cndn,
           coalesce(sum(d.nilai_faktur) filter (where d.jual), 0)       as nilai_faktur,
           (count(*) filter (where not d.jual))::numeric                as nfaktur_rtr,
           coalesce(sum(d.sub_total) filter (where not d.jual), 0)      as tot_gross_rtr,
           coalesce(sum(d.disc_tpr_rp) filter (where not d.jual), 0)    as disc_tpr_rp_rtr,
           coalesce(sum(d.disc_reg_rp) filter (where not d.jual), 0)    as disc_reg_rp_rtr,
           coalesce(sum(d.dpp) filter (where not d.jual), 0)            as dpp_rtr,
           coalesce(sum(d.ppn10) filter (where not d.jual), 0)          as ppn10_rtr,
           coalesce(sum(d.bayar) filter (where not d.jual), 0)          as cndn_rtr,
           coalesce(sum(d.nilai_faktur) filter (where not d.jual), 0)   as nilai_retur,
           coalesce(sum(case when d.jual then d.nilai_faktur else -d.nilai_faktur end), 0) as nilai_penjualan_net,
           d.mu::varchar(3)                                             as mu
    from (select true as jual, date_trunc('day', h.tgl)::timestamp(0) as tgl, h.id_slsman,
                 coalesce(h.nama_karyawan, h.slsman) as nama_karyawan, h.sub_total, h.disc_tpr_rp, h.disc_reg_rp,
                 h.dpp, h.ppn10, h.bayar, h.nilai_faktur, h.mu
          from order_sales h
          where h.ispost = '1' and h.isbatal <> '1'
          union all
          select false, date_trunc('day', r.tgl)::timestamp(0), r.id_slsman, coalesce(r.nama_karyawan, r.slsman),
                 r.sub_total, r.disc_tpr_rp, r.disc_reg_rp, r.dpp, r.ppn10, r.bayar, r.nilai_faktur, m.mu
          from retur_penjualan r
          join vretur_penjualan_mu m on m.no_reg_os = r.no_reg_os
          where r.ispost = '1' and r.isbatal <> '1') d
    group by d.tgl, d.id_slsman, d.mu;

-- Sales and posted returns per line with the item's principal and the currency; return values are
-- negative, so that a sum over both is the net sale.
create or replace view vnet_penjualan as
    select v.tgl, i.id_prinsipal, i.nama_prinsipal, v.id_outlet, v.nama_outlet, v.id_slsman, v.slsman,
           v.kd_item, v.keterangan, v.sat_a, v.sat_t, v.sat_d, v.ra, v.rt, v.rd,
           v.qty_a, v.qty_t, v.qty_d, v.qty_x, v.qty_y, v.sub_total_gross,
           v.disc_reg_rp as tot_disc_reg, v.disc_tpr_rp as tot_disc_tpr, v.dpp, v.ppn10, v.total,
           0::numeric as qty_a_rtr, 0::numeric as qty_t_rtr, 0::numeric as qty_d_rtr,
           0::numeric as qty_x_rtr, 0::numeric as qty_y_rtr, 0::numeric as sub_total_gross_rtr,
           0::numeric as tot_disc_reg_rtr, 0::numeric as tot_disc_tpr_rtr, 0::numeric as dpp_rtr,
           0::numeric as ppn10_rtr, 0::numeric as total_rtr,
           v.mu
    from vorder_sales_nilai v
    left join vdaftar_item_all i on i.kd_item = v.kd_item
    union all
    select r.tgl, i.id_prinsipal, i.nama_prinsipal, r.id_outlet, r.nama_outlet, r.id_slsman, r.slsman,
           r.kd_item, r.keterangan, r.sat_a, r.sat_t, r.sat_d, r.ra, r.rt, r.rd,
           0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
           -r.qty_a, -r.qty_t, -r.qty_d, -r.qty_x, -r.qty_y, -r.sub_total_gross,
           -r.disc_reg_rp, -r.disc_tpr_rp, -r.dpp, -r.ppn10, -r.total,
           r.mu
    from vretur_penjualan_nilai r
    left join vdaftar_item_all i on i.kd_item = r.kd_item;

-- The journal of a return of a foreign-currency invoice, in rupiah at the invoice's rate.
create or replace function ledger_post_retur_penjualan(pkey numeric) returns void
    language plpgsql
as $$
declare
    h      retur_penjualan;
    vkurs  numeric;
    vnilai numeric;
    vppn   numeric;
    vbayar numeric;
begin
    select * into h from retur_penjualan where no_reg_os = pkey;
    if not found then
        raise exception 'Bukti % tidak ditemukan !', pkey;
    end if;

    insert into kartu_stok_sales (
        sumber, no_reg_bukti, kd_form, no_reg_d, tgl, kd_depo, kd_lokasi, kd_item, no_serial, tgl_exp,
        sat_a, sat_t, sat_d, ra, rt, rd, qty_a, qty_t, qty_d, qty_x, qty_y, hrg, kategori, jns_transaksi,
        keterangan)
    select 'retur_penjualan', h.no_reg_os, h.kd_form, d.no_reg_d, h.tgl,
           coalesce(d.kd_depo, h.kd_depo), coalesce(d.kd_lokasi, h.kd_lokasi), d.kd_item, d.no_serial, d.tgl_exp,
           d.sat_a, d.sat_t, d.sat_d, d.ra, d.rt, d.rd,
           coalesce(d.qty_a, 0), coalesce(d.qty_t, 0), coalesce(d.qty_d, 0), coalesce(d.qty_x, 0),
           coalesce(d.qty_y, 0), d.hrg_d, 'RETUR PENJUALAN', 'RETUR_JUAL', h.nama_outlet
    from retur_penjualan_d d
    where d.no_reg_os = pkey and d.kd_item is not null and coalesce(d.qty_x, 0) <> 0;

    if h.nilai_faktur = 0 and h.bayar = 0 then
        return;
    end if;
    select m.kurs into vkurs from vretur_penjualan_mu m where m.no_reg_os = pkey;
    vnilai := round(h.nilai_faktur * vkurs, 2);
    vppn := round(h.ppn10 * vkurs, 2);
    vbayar := round(h.bayar * vkurs, 2);
    insert into jurnal (no_reg_os, sumber, kd_form, tgl, kd_depo, kd_div, kd_perk, nama_perkiraan, debet, kredit,
                        keterangan, id_rekanan)
    select h.no_reg_os, 'retur_penjualan', h.kd_form, h.tgl, h.kd_depo, h.kd_div, j.kd_perk, p.nama_perkiraan,
           greatest(j.debet, 0) + greatest(-j.kredit, 0), greatest(j.kredit, 0) + greatest(-j.debet, 0),
           left(concat_ws(' ', 'RETUR PENJUALAN', h.no_reg_os::text, h.nama_outlet), 255), h.id_outlet
    from (values (fkd_perk_posting('RETUR_PENJUALAN'), vnilai - vppn, 0::numeric),
                 (case when vppn <> 0 then fkd_perk_posting('PPN_KELUARAN') end, vppn, 0::numeric),
                 (fkd_perk_posting('PIUTANG_DAGANG'), 0::numeric, vnilai - vbayar),
                 (case when vbayar <> 0 then fkd_perk_posting('CNDN_PENJUALAN') end, 0::numeric, vbayar))
         j (kd_perk, debet, kredit)
    join vperk_all p on p.kd_perk = j.kd_perk
    where j.debet <> 0 or j.kredit <> 0;
end;
$$;

select fhak_terapkan();
