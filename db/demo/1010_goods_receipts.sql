-- Demo goods receipts: the approved fabric order received in two deliveries (the first approved,
-- the second still open), entered by Yulia and approved by Andi, and a CMT receipt of a customer's
-- trims; the receipts' posting accounts and printout signatures.

update config_posting set kd_perk = case kode
        when 'PERSEDIAAN' then '1151'
        when 'PPN_MASUKAN' then '116'
        when 'HUTANG_DAGANG' then '211'
        end
where kode in ('PERSEDIAAN', 'PPN_MASUKAN', 'HUTANG_DAGANG');

insert into pembelian (kd_form, tgl, no_reg_os_reff, no_reff, no_sj, no_polisi, kd_depo, nama_depo, kd_lokasi,
                       nama_lokasi, mu, kurs, keterangan, opr_insert)
select '21', h.tgl + v.hari, h.no_reg_os, v.reff, v.sj, 'H 1234 AB', '01', h.nama_depo, '5', 'GUDANG BAHAN BAKU',
       h.mu, h.kurs, v.ket, 'YULIA'
from po h
cross join (values (interval '10 days', 'INV-0311', 'SJ-7781', 'Kiriman pertama'),
                   (interval '17 days', 'INV-0318', 'SJ-7802', 'Kiriman kedua')) v (hari, reff, sj, ket)
where h.id_prinsipal = '01' and h.ispost = '1'
order by v.hari;

-- The first delivery takes the order's open quantities, then comes in short by a fifth.
do $$
declare
    r record;
begin
    for r in select no_reg_os, no_reg_os_reff from pembelian where kd_form = '21' order by no_reg_os limit 1 loop
        call proc_ambil_po(r.no_reg_os, r.no_reg_os_reff);
        update pembelian_d set qty_d = round(qty_d * 0.8), mode_calc = '1' where no_reg_os = r.no_reg_os;
        update pembelian set ispost2 = '1', tgl_approve2 = tgl + interval '1 hour', opr_approve2 = 'ANDI',
                             ispost = '1', no_bukti = fno_bukti('21', tgl), tgl_approve = tgl + interval '2 hours',
                             opr_approve = 'ANDI'
        where no_reg_os = r.no_reg_os;
    end loop;
    for r in select no_reg_os, no_reg_os_reff from pembelian where kd_form = '21' and ispost = '0' loop
        call proc_ambil_po(r.no_reg_os, r.no_reg_os_reff);
    end loop;
end;
$$;

insert into pembelian (kd_form, jenis, tgl, no_reff, id_prinsipal, nama_prinsipal, alamat, kota, telepon, kd_depo,
                       nama_depo, kd_lokasi, nama_lokasi, keterangan, opr_insert)
select '177', 'LOKAL3', timestamp '2026-03-12 10:00', 'CMT/NW/2026/031', o.id_outlet, o.nama_outlet, o.alamat,
       o.kota, o.telepon, '01', 'DEPO PUSAT', '5', 'GUDANG BAHAN BAKU', 'Label dan hangtag dari pembeli', 'YULIA'
from daftar_outlet o
order by o.id_outlet
limit 1;

insert into pembelian_d (no_reg_os, id_prinsipal, kd_item, keterangan, sat_a, sat_t, sat_d, ra, rt, rd, bkp, ppn,
                         qty_d, hrg_d, tgl, kd_depo, kd_lokasi, mode_calc, opr_insert)
select h.no_reg_os, i.id_prinsipal, i.kd_item, i.nama_item, '-', '-', i.sat_d, 1, 1, 1, '0', '-', 500, 0, h.tgl,
       h.kd_depo, h.kd_lokasi, '1', 'YULIA'
from pembelian h
cross join lateral (select * from daftar_item where substr(kd_kel, 1, 2) in ('17', '18') order by nama_item limit 2) i
where h.jenis = 'LOKAL3';

update daftar_transaksi
set departemen = 'GUDANG', ttd11 = 'Diterima oleh,', ttd12 = 'Staf Gudang', ttd13 = 'Gudang',
    ttd21 = 'Diperiksa oleh,', ttd22 = 'Kepala Gudang', ttd23 = 'Gudang', ttd31 = 'Disetujui oleh,',
    ttd32 = 'Manajer Pembelian', ttd33 = 'Pembelian', distribusi = 'Putih: Akunting - Merah: Gudang - Kuning: Arsip'
where nama_form in ('PembelianFrm/ PEMBELIAN', 'Pembelian2Frm/ PEMBELIAN', 'Pembelian3Frm/ PEMBELIAN');
