-- Demo purchasing: this year's purchase prices of the materials, and three orders of fabric and
-- trims (one approved, one reviewed, one open), entered by Yulia, reviewed and approved by Andi.

insert into daftar_hrg_beli (kd_item, kd_th, tgl_berlaku, tgl_akhir, hrg_a, hrg_t, hrg_d)
select i.kd_item, '2026', timestamp '2026-01-01', timestamp '2026-12-31',
       coalesce(i.ra, 0) * p.hrg, coalesce(i.rt, 0) * p.hrg, p.hrg
from daftar_item i
join (values ('11', 28500), ('12', 41000), ('14', 650), ('21', 4200)) as p(kd_kel, hrg) on p.kd_kel = i.kd_kel;

insert into po (kd_form, tgl, no_reff, id_prinsipal, nama_prinsipal, alamat, kota, telepon, kredit_limit,
                max_faktur, top, cara_bayar, tgl_kirim, tgl_berlaku, mu, kurs, ppn, catatan, keterangan, kd_depo,
                nama_depo, opr_insert)
select '105', v.tgl, v.reff, p.id_prinsipal, p.nama_prinsipal, p.alamat_line1, p.alamat_line2, p.alamat_line3,
       p.kredit_limit, p.max_faktur, v.top, v.bayar, v.tgl + interval '14 days', v.tgl + interval '60 days',
       v.mu, m.default_kurs, v.ppn, v.kelompok, v.ket, '01', d.nama_depo, 'YULIA'
from (values ('01', timestamp '2026-03-02 09:00', 'PR-2603-011', 45, 'KREDIT', 'IDR', 'EXC', 'OWN LOKAL',
              'Kain untuk kontrak Nordwind musim panas'),
             ('02', timestamp '2026-03-05 10:30', 'PR-2603-014', 0, 'TUNAI', 'IDR', 'EXC', 'OWN LOKAL',
              'Kancing dan resleting'),
             ('04', timestamp '2026-03-09 14:00', 'PR-2603-020', 60, 'L/C AT SIGHT', 'USD', '-', 'OWN IMPOR',
              'Kain impor KITE'))
     as v(id_prinsipal, tgl, reff, top, bayar, mu, ppn, kelompok, ket)
join vdaftar_prinsipal p on p.id_prinsipal = v.id_prinsipal
left join mu m on m.mu = v.mu
left join daftar_depo d on d.kd_depo = '01'
order by v.tgl;

-- Three lines per order from the supplier's own materials, at this year's prices.
insert into po_d (no_reg_os, id_prinsipal, kd_item, keterangan, bkp, ppn, sat_a, sat_t, sat_d, ra, rt, rd,
                  kg_a, kg_t, kg_d, qty_a, qty_t, qty_d, hrg_a, hrg_t, hrg_d, tgl, tgl_minta_dikirim, kd_depo,
                  mode_calc, opr_insert)
select h.no_reg_os, i.id_prinsipal, i.kd_item, i.nama_item, case when h.ppn = '-' then '0' else coalesce(i.bkp, '1') end,
       h.ppn, i.sat_a, i.sat_t, i.sat_d, i.ra, i.rt, i.rd, i.kg_a, i.kg_t, i.kg_d, 0, 0, 100 * i.n,
       coalesce(b.hrg_a, 0), coalesce(b.hrg_t, 0), coalesce(b.hrg_d, 1000), h.tgl, h.tgl_kirim, h.kd_depo, '1', 'YULIA'
from po h
cross join lateral (select x.*, row_number() over (order by x.kd_item) as n
                    from vdaftar_item_aktif_bb x
                    where x.id_prinsipal = h.id_prinsipal
                    order by x.kd_item limit 3) i
left join daftar_hrg_beli b on b.kd_item = i.kd_item;

update po set ispost2 = '1', tgl_approve2 = tgl + interval '1 hour', opr_approve2 = 'ANDI'
where id_prinsipal in ('01', '02');
update po set ispost = '1', no_bukti = fno_bukti('105', tgl), tgl_approve = tgl + interval '2 hours',
              opr_approve = 'ANDI'
where id_prinsipal = '01';

-- The order's printout signatures.
update daftar_transaksi
set departemen = 'PEMBELIAN', ttd11 = 'Dibuat oleh,', ttd12 = 'Staf Pembelian', ttd13 = 'Pembelian',
    ttd21 = 'Diperiksa oleh,', ttd22 = 'Kepala Gudang', ttd23 = 'Gudang', ttd31 = 'Disetujui oleh,',
    ttd32 = 'Kepala Pemasaran', ttd33 = 'Direksi', distribusi = 'Putih: Suplier - Merah: Gudang - Kuning: Arsip'
where nama_form like 'POFrm/ %' or nama_form = 'HargaBeliFrm/ DAFTAR HARGA BELI';
