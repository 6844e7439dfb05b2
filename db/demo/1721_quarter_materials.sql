-- The materials of the quarter's shirts: the bonded fabric and zips of the autumn declaration
-- received whole at the raw-material store, and the oxford cloth and shirt buttons of the oxford
-- shirt line ordered in November and received before cutting began (entered by Yulia, approved by
-- Andi, as the receipts of the spring). The finished shirts counted on the cutting floor before
-- their handover to the finished-goods store.

-- The import receipt of the declaration: its items at their declared quantities and dollar prices.
do $$
declare
    vkey numeric;
begin
    insert into pembelian (kd_form, jenis, tgl, no_reg_os_reff, no_reff, no_sj, id_prinsipal, nama_prinsipal,
                           alamat, kota, telepon, top, kd_depo, nama_depo, kd_lokasi, nama_lokasi, mu, kurs,
                           keterangan, opr_insert)
    select '161', 'IMPOR', timestamp '2026-10-21 10:00', p.no_reg_os, p.no_pengajuan, 'LST-26-1187',
           s.id_prinsipal, s.nama_prinsipal, s.alamat_line1, s.alamat_line2, s.alamat_line3, s.top, '01',
           d.nama_depo, '5', l.nama_lokasi, 'USD', p.ndpbm, 'Kontainer 40 ft dari Ningbo, KITE', 'YULIA'
    from pib p
    join vdaftar_prinsipal s on s.id_prinsipal = p.penjual_id
    join daftar_depo d on d.kd_depo = '01'
    join daftar_lokasi l on l.kd_lokasi = '5'
    where p.no_reg_os = 19900000
    returning no_reg_os into vkey;
    if vkey is null then
        return;
    end if;
    insert into pembelian_d (no_reg_os, id_prinsipal, kd_item, keterangan, sat_a, sat_t, sat_d, ra, rt, rd, bkp, ppn,
                             kg_a, kg_t, kg_d, qty_d_order, qty_d, hrg_d, tgl, kd_depo, kd_lokasi, mode_calc,
                             opr_insert)
    select vkey, i.id_prinsipal, i.kd_item, i.nama_item, i.sat_a, i.sat_t, i.sat_d, i.ra, i.rt, i.rd, '0', '-',
           i.kg_a, i.kg_t, i.kg_d, s.sisa, s.sisa, i.hrg, h.tgl, h.kd_depo, h.kd_lokasi, '1', 'YULIA'
    from pembelian h
    join vdaftar_item_impor_sisa s on s.no_pib = h.no_reg_os_reff
    join daftar_item i on i.kd_item = s.kd_item
    where h.no_reg_os = vkey and s.sisa > 0;
    update pembelian set ispost2 = '1', tgl_approve2 = tgl + interval '2 hours', opr_approve2 = 'ANDI',
                         ispost = '1', no_bukti = fno_bukti('161', tgl), tgl_approve = tgl + interval '3 hours',
                         opr_approve = 'ANDI'
    where no_reg_os = vkey;
end;
$$;

-- November's orders of the oxford shirt line, approved, and their receipts, approved.
insert into po (kd_form, tgl, no_reff, id_prinsipal, nama_prinsipal, alamat, kota, telepon, kredit_limit,
                max_faktur, top, cara_bayar, tgl_kirim, tgl_berlaku, mu, kurs, ppn, catatan, keterangan, kd_depo,
                nama_depo, opr_insert)
select '105', v.tgl, v.reff, p.id_prinsipal, p.nama_prinsipal, p.alamat_line1, p.alamat_line2, p.alamat_line3,
       p.kredit_limit, p.max_faktur, p.top, 'KREDIT', v.tgl + interval '10 days', v.tgl + interval '30 days', 'IDR',
       1, 'EXC', 'OWN LOKAL', v.ket, '01', d.nama_depo, 'YULIA'
from (values ('01', timestamp '2026-11-02 09:30', 'PR-2611-004', 'Kain kemeja oxford KYF-OX-01/02'),
             ('02', timestamp '2026-11-03 10:00', 'PR-2611-006', 'Kancing kemeja KYF-OX-01/02'))
     as v(id_prinsipal, tgl, reff, ket)
join vdaftar_prinsipal p on p.id_prinsipal = v.id_prinsipal
left join daftar_depo d on d.kd_depo = '01'
order by v.tgl;

insert into po_d (no_reg_os, id_prinsipal, kd_item, keterangan, bkp, ppn, sat_a, sat_t, sat_d, ra, rt, rd,
                  kg_a, kg_t, kg_d, qty_a, qty_t, qty_d, hrg_a, hrg_t, hrg_d, tgl, tgl_minta_dikirim, kd_depo,
                  mode_calc, opr_insert)
select h.no_reg_os, i.id_prinsipal, i.kd_item, i.nama_item, coalesce(i.bkp, '1'), h.ppn, i.sat_a, i.sat_t, i.sat_d,
       i.ra, i.rt, i.rd, i.kg_a, i.kg_t, i.kg_d, 0, 0, v.qty, coalesce(b.hrg_a, 0), coalesce(b.hrg_t, 0), b.hrg_d,
       h.tgl, h.tgl_kirim, h.kd_depo, '1', 'YULIA'
from po h
join (values ('PR-2611-004', 'KAIN OXFORD 40S 58"', 3000), ('PR-2611-006', 'KANCING KEMEJA 18L 4 LUBANG', 17280))
     as v(reff, nama, qty) on v.reff = h.no_reff
join daftar_item i on i.nama_item = v.nama
join daftar_hrg_beli b on b.kd_item = i.kd_item;

update po set ispost2 = '1', tgl_approve2 = tgl + interval '1 hour', opr_approve2 = 'ANDI',
              ispost = '1', no_bukti = fno_bukti('105', tgl), tgl_approve = tgl + interval '2 hours',
              opr_approve = 'ANDI'
where no_reff in ('PR-2611-004', 'PR-2611-006') and ispost = '0';

insert into pembelian (kd_form, tgl, no_reg_os_reff, no_reff, no_sj, no_polisi, kd_depo, nama_depo, kd_lokasi,
                       nama_lokasi, mu, kurs, keterangan, opr_insert)
select '21', h.tgl + v.hari, h.no_reg_os, v.reff2, v.sj, v.polisi, '01', h.nama_depo, '5', 'GUDANG BAHAN BAKU',
       h.mu, h.kurs, 'Kiriman lengkap', 'YULIA'
from po h
join (values ('PR-2611-004', interval '10 days', 'INV-1112', 'SJ-8120', 'H 1234 AB'),
             ('PR-2611-006', interval '11 days', 'KM/1114/26', 'SJ-KM-0931', 'H 8871 QD'))
     as v(reff, hari, reff2, sj, polisi) on v.reff = h.no_reff
order by h.tgl;

do $$
declare
    r record;
begin
    for r in select no_reg_os, no_reg_os_reff from pembelian
             where kd_form = '21' and ispost = '0' and tgl >= timestamp '2026-11-01' order by no_reg_os loop
        call proc_ambil_po(r.no_reg_os, r.no_reg_os_reff);
        update pembelian set ispost2 = '1', tgl_approve2 = tgl + interval '1 hour', opr_approve2 = 'ANDI',
                             ispost = '1', no_bukti = fno_bukti('21', tgl), tgl_approve = tgl + interval '2 hours',
                             opr_approve = 'ANDI'
        where no_reg_os = r.no_reg_os;
    end loop;
end;
$$;

-- The day before the handover the floor counts the finished shirts of the style line waiting to go
-- to the finished-goods store; the count brings them into the floor's stock.
do $$
declare
    vkey numeric;
    vtgl timestamp := date_trunc('day', localtimestamp(0)) - interval '2 days';
begin
    insert into koreksi_stok (kd_form, tgl, no_reff, kd_lokasi, nama_lokasi, kd_depo, nama_depo, keterangan,
                              mode_input, opr_insert)
    select '294', vtgl, 'SO-LANTAI-01', '61', l.nama_lokasi, d.kd_depo, d.nama_depo,
           'HITUNG KEMEJA SELESAI SIAP SERAH', 'GUI', 'SITI'
    from daftar_depo d, daftar_lokasi l
    where d.kd_depo = '01' and l.kd_lokasi = '61'
    returning no_reg_os into vkey;
    insert into koreksi_stok_d (no_reg_d, no_reg_os, tgl, kd_depo, kd_lokasi, kd_item, id_prinsipal, keterangan,
                                sat_a, sat_t, sat_d, ra, rt, rd, kg_a, kg_t, kg_d, qty_d_hasil, mode_calc)
    select nextval('no_reg_d'), vkey, vtgl, '01', '61', i.kd_item, i.id_prinsipal, i.nama_item, i.sat_a, i.sat_t,
           i.sat_d, i.ra, i.rt, i.rd, i.kg_a, i.kg_t, i.kg_d, s.dihitung, '1'
    from (select d.kd_item, sum(d.qty_x) as dihitung
          from pindah_lokasi h
          join pindah_lokasi_d d on d.no_reg_os = h.no_reg_os
          join daftar_transaksi t on t.kd_form = h.kd_form and t.nama_form = 'SerahTerimaBJFrm/ BARANG JADI'
          where h.kd_lokasi = '61' and h.ispost = '1' and h.tgl > vtgl
          group by d.kd_item) s
    join daftar_item i on i.kd_item = s.kd_item;
    update koreksi_stok set ispost = '1'
    where no_reg_os = vkey and exists (select 1 from koreksi_stok_d where no_reg_os = vkey);
end;
$$;
