-- Sales returns: goods a customer gives back, priced like sales lines, typed or copied from one
-- posted invoice. Posting takes the goods back into stock and books the return in the journal.

-- Return keys are YY || '2200' || n (next_key('seq_retur_penjualan', '2200', tgl)), apart from every
-- other document's keys.
create sequence seq_retur_penjualan;

-- The header is a sales header without the printed number, approval, currency, contract and
-- ship-to columns; it names the invoice it reverses and its kind of return.
create table retur_penjualan (like order_sales including defaults);
alter table retur_penjualan
    add primary key (no_reg_os),
    add column jns_retur varchar(16),
    add column no_reg_os_reff numeric,
    drop column no_bukti,
    drop column ispost2,
    drop column status,
    drop column jenis,
    drop column jns_ppn,
    drop column mu,
    drop column kurs,
    drop column id_outlet2,
    drop column nama_outlet2,
    drop column alamat2,
    drop column kota2,
    drop column telepon2,
    drop column isloading,
    drop column isperalihan,
    drop column isbkp,
    drop column cara_bayar,
    drop column tgl_approve,
    drop column opr_approve;
create index retur_penjualan_tgl on retur_penjualan (tgl);
create index retur_penjualan_reff on retur_penjualan (no_reg_os_reff);

-- Return lines: the sales line without currency and production code, which a return does not
-- carry. A line copied from an invoice names the invoice line it returns.
create table retur_penjualan_d (like order_sales_d including defaults);
alter table retur_penjualan_d
    add primary key (no_reg_d),
    add foreign key (no_reg_os) references retur_penjualan on delete cascade,
    add column no_reg_d_reff numeric,
    drop column kd_produksi,
    drop column mu,
    drop column kurs;
create index retur_penjualan_d_no_reg_os on retur_penjualan_d (no_reg_os);
create index retur_penjualan_d_item_tgl on retur_penjualan_d (kd_item, tgl);

select fhak_tabel('retur_penjualan', 'header');
select fhak_tabel('retur_penjualan_d', 'lines');

-- Key, lines check, posted lock and delete guard; what dispatch and payment do later stays writable.
call attach_document_triggers('retur_penjualan', 'retur_penjualan_d', 'no_reg_os', 'seq_retur_penjualan', '2200',
    true, '{keterangan,catatan,tgl_kirim,ispengiriman,isterkirim,isbatal2,isbatal3,islunas}');

create trigger trg_retur_penjualan_audit before insert or update on retur_penjualan
    for each row execute function public.ftr_audit();
-- Lines are calculated as sales lines are.
create trigger trg_retur_penjualan_d_hitung before insert or update on retur_penjualan_d
    for each row execute function ftr_sales_d_hitung();
create trigger trg_retur_penjualan_d_audit before insert or update on retur_penjualan_d
    for each row execute function public.ftr_audit();

-- The customer's open receivable when the return names it: the posted, not cancelled and not paid
-- invoices of the outlet, their amount due and their number.
create function ftr_retur_penjualan_ostd() returns trigger
    language plpgsql
as $$
begin
    select coalesce(sum(h.nilai_tagihan), 0), count(*)
    into new.ostd_kredit, new.ostd_faktur
    from order_sales h
    where h.id_outlet = new.id_outlet and h.ispost = '1' and h.isbatal <> '1' and h.islunas <> '1';
    return new;
end;
$$;

create trigger trg_retur_penjualan_ostd before insert or update of id_outlet on retur_penjualan
    for each row execute function ftr_retur_penjualan_ostd();

-- A posted return takes its goods back into stock at the line's location, and books the return:
-- sales returns and output VAT on the debit side; the receivable the sale debited (what is still
-- due, NILAI_TAGIHAN) and the credit or debit note (BAYAR) on the credit side. A negative amount
-- goes to the other side, so the entry always balances.
insert into config_posting (kode, kd_perk, nilai, keterangan) values
    ('RETUR_PENJUALAN', null, null, 'Retur penjualan (debet retur penjualan)'),
    ('CNDN_PENJUALAN',  null, null, 'Credit/ debit note retur penjualan');

create function ledger_post_retur_penjualan(pkey numeric) returns void
    language plpgsql
as $$
declare
    h    retur_penjualan;
    vppn numeric;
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

    vppn := h.ppn10;
    if h.nilai_faktur = 0 and h.bayar = 0 then
        return;
    end if;
    insert into jurnal (no_reg_os, sumber, kd_form, tgl, kd_depo, kd_div, kd_perk, nama_perkiraan, debet, kredit,
                        keterangan, id_rekanan)
    select h.no_reg_os, 'retur_penjualan', h.kd_form, h.tgl, h.kd_depo, h.kd_div, j.kd_perk, p.nama_perkiraan,
           greatest(j.debet, 0) + greatest(-j.kredit, 0), greatest(j.kredit, 0) + greatest(-j.debet, 0),
           left(concat_ws(' ', 'RETUR PENJUALAN', h.no_reg_os::text, h.nama_outlet), 255), h.id_outlet
    from (values (fkd_perk_posting('RETUR_PENJUALAN'), h.nilai_faktur - vppn, 0::numeric),
                 (case when vppn <> 0 then fkd_perk_posting('PPN_KELUARAN') end, vppn, 0::numeric),
                 (fkd_perk_posting('PIUTANG_DAGANG'), 0::numeric, h.nilai_tagihan),
                 (case when h.bayar <> 0 then fkd_perk_posting('CNDN_PENJUALAN') end, 0::numeric, h.bayar))
         j (kd_perk, debet, kredit)
    join vperk_all p on p.kd_perk = j.kd_perk
    where j.debet <> 0 or j.kredit <> 0;
end;
$$;

create trigger trg_retur_penjualan_ledger after update on retur_penjualan
    for each row
    when (old.ispost is distinct from new.ispost or old.isbatal is distinct from new.isbatal)
    execute function ftr_ledger_effect();

-- The journal of a posted return written again, in the posting's transaction.
create procedure proc_jurnal_penjualan_rtr(pno_reg_os numeric)
    language plpgsql
as $$
begin
    if not exists (select 1 from retur_penjualan where no_reg_os = pno_reg_os) then
        raise exception 'Bukti % tidak ditemukan !', coalesce(pno_reg_os::text, '');
    end if;
    perform ledger_post('retur_penjualan', pno_reg_os);
end;
$$;

insert into unpost_form (kd_form, nama_tabel, kolom_kunci) values ('ReturPenjualanFrm', 'retur_penjualan', 'no_reg_os');

-- The recap page per outlet prints under its own registry row.
insert into daftar_transaksi (kd_form, nama_form, judul_laporan, jenis)
select nextval('seq_daftar_transaksi')::text, 'ReturPenjualanFrm/ REKAP PER OUTLET', 'REKAP PER OUTLET', 'LAPORAN'
where not exists (select 1 from daftar_transaksi where nama_form = 'ReturPenjualanFrm/ REKAP PER OUTLET');

-- Current prices per item and price type (KD_TH) under the names the item lookups read. Purchase
-- prices have no price list in this division yet: every item comes without one.
create or replace view vdaftar_hrg_jual_uptodate as
    select distinct on (h.kategori, h.kd_item)
           h.no_reg, h.kategori, h.kategori as tipe_harga, h.kd_item, h.hrg_a, h.hrg_t, h.hrg_d,
           h.profit_psn, h.profit_rp, h.tgl_berlaku, h.tgl_akhir,
           h.kategori as kd_th, h.hrg_a as hrg_jual_a, h.hrg_t as hrg_jual_t, h.hrg_d as hrg_jual_d
    from daftar_hrg_jual h
    where h.tgl_berlaku < ftgl_bukti() + interval '1 day'
      and h.tgl_akhir >= ftgl_bukti()
    order by h.kategori, h.kd_item, h.tgl_berlaku desc, h.no_reg desc;

create view vdaftar_hrg_beli_uptodate as
    select null::varchar(12) as kd_item, null::varchar(12) as kd_th, null::numeric as hrg_beli_a,
           null::numeric as hrg_beli_t, null::numeric as hrg_beli_d
    where false;

-- The return list: every return, whether it names an invoice, and how much of its value sales-return
-- settlements have used (none are kept in this division yet).
create view vretur_penjualan as
    select h.no_reg_os, h.kd_form, h.tgl, h.jns_retur, h.no_reg_os_reff, h.no_reff, h.ispost, h.isbatal,
           h.kd_depo, h.nama_depo, h.kd_lokasi, h.nama_lokasi, h.kd_div, h.keterangan, h.catatan, h.nik,
           h.nama_karyawan, h.id_slsman, h.slsman, h.id_outlet, h.nama_outlet, h.alamat, h.kota, h.telepon,
           h.channel, h.kategori, h.kd_area, h.area, h.rute_slsman, h.rute_pengiriman,
           h.rute_penagihan::varchar(50) as rute_penagihan, h.kredit_limit, h.max_faktur, h.top,
           h.ostd_kredit, h.ostd_faktur, h.tgl_kirim, h.tgl_jth_tempo, h.ispengiriman, h.isterkirim, h.isbatal3,
           h.sub_total, h.disc_tpr_psn, h.disc_tpr_rp, h.disc_reg_psn, h.disc_reg_rp, h.disc_x_psn, h.disc_x_rp,
           h.sub_total_non_ppn, h.sub_total_ber_ppn, h.dpp, h.ppn10, h.disc_val_psn, h.disc_val_rp,
           h.disc_cash_psn, h.disc_cash_rp, h.nilai_faktur, h.bayar, h.nilai_tagihan,
           h.tgl_insert, h.opr_insert, h.tgl_update, h.opr_update,
           (case when coalesce(h.no_reg_os_reff, 0) <> 0 then '1' else '0' end)::varchar(1) as sts_merujuk,
           0::numeric as terpakai,
           h.nilai_tagihan as sisa
    from retur_penjualan h;

-- One row per return line with its header, every return; salesman and outlet as the lists show them.
create view vretur_penjualan_d as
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
           h.nilai_faktur, h.bayar, h.nilai_tagihan
    from retur_penjualan_d d
    join retur_penjualan h on h.no_reg_os = d.no_reg_os
    left join daftar_lokasi l on l.kd_lokasi = coalesce(d.kd_lokasi, h.kd_lokasi)
    left join daftar_prinsipal p on p.id_prinsipal = d.id_prinsipal;

-- The recaps count posted returns that are not cancelled; the pages group them by item and price,
-- per salesman, outlet and cluster, over a period.
create view vretur_penjualan_nilai as
    select * from vretur_penjualan_d where ispost = '1' and isbatal <> '1';
create view vretur_penjualan_per_item as select * from vretur_penjualan_nilai;
create view vretur_penjualan_per_sales as select * from vretur_penjualan_nilai;
create view vretur_penjualan_per_outlet as select * from vretur_penjualan_nilai;
create view vretur_penjualan_per_cluster as select * from vretur_penjualan_nilai;

-- Posted returns per day and salesman.
create view vresume_harian_sales_retur as
    select date_trunc('day', h.tgl)::timestamp(0) as tgl,
           h.nik,
           h.nama_karyawan,
           count(*)            as nfaktur,
           sum(h.sub_total)    as tot_gross,
           sum(h.disc_tpr_rp)  as disc_tpr_rp,
           sum(h.disc_reg_rp)  as disc_reg_rp,
           sum(h.dpp)          as dpp,
           sum(h.ppn10)        as ppn10,
           sum(h.nilai_faktur) as nilai_faktur
    from retur_penjualan h
    where h.ispost = '1' and h.isbatal <> '1'
    group by 1, 2, 3;

-- Daily sales per salesman (cluster) net of the posted returns of that day and salesman.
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
           coalesce(sum(case when d.jual then d.nilai_faktur else -d.nilai_faktur end), 0) as nilai_penjualan_net
    from (select true as jual, date_trunc('day', h.tgl)::timestamp(0) as tgl, h.id_slsman,
                 coalesce(h.nama_karyawan, h.slsman) as nama_karyawan, h.sub_total, h.disc_tpr_rp, h.disc_reg_rp,
                 h.dpp, h.ppn10, h.bayar, h.nilai_faktur
          from order_sales h
          where h.ispost = '1' and h.isbatal <> '1'
          union all
          select false, date_trunc('day', r.tgl)::timestamp(0), r.id_slsman, coalesce(r.nama_karyawan, r.slsman),
                 r.sub_total, r.disc_tpr_rp, r.disc_reg_rp, r.dpp, r.ppn10, r.bayar, r.nilai_faktur
          from retur_penjualan r
          where r.ispost = '1' and r.isbatal <> '1') d
    group by d.tgl, d.id_slsman;
