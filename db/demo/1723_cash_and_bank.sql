-- The quarter's money: the cash and bank balances the quarter opened with, journalled by the
-- accountant from the paid-in capital; the shop's cash paid to its collector and booked against
-- its invoice on the list; the fabric mill paid by transfer for November's oxford cloth and booked
-- against the receipt; the office's December expenses paid from petty cash, on operating expense
-- accounts of their own (the profit and loss reads accounts under 5 as the cost of sales). Entered
-- by Siti, approved by Andi.

insert into daftar_perkiraan (kd_perk, nama_perkiraan, nama_perkiraan2, lvl, isdetail, iskas_besar) values
    ('6',    'BIAYA OPERASIONAL',          'BIAYA OPERASIONAL',          1, '0', '0'),
    ('61',   'BIAYA KANTOR',               'BIAYA KANTOR',               2, '0', '0'),
    ('6101', 'BIAYA TELEPON DAN INTERNET', 'BIAYA TELEPON DAN INTERNET', 3, '1', '0'),
    ('6102', 'BIAYA ALAT TULIS KANTOR',    'BIAYA ALAT TULIS KANTOR',    3, '1', '0')
on conflict (kd_perk) do nothing;

insert into jurnal_memo (kd_form, tgl, no_reff, keterangan, catatan, kd_depo, mode_input, opr_insert)
select kd_form, timestamp '2026-10-01', 'MEMO-2610-01', 'SALDO AWAL KAS DAN BANK KUARTAL IV',
       'Modal disetor, sesuai rekening koran 30 Sep 2026', '01', 'GUI', 'SITI'
from daftar_transaksi where nama_form = 'JurnalMemoFrm/ JURNAL MEMORIAL';
insert into jurnal (no_reg_d, no_reg_os, sumber, kd_perk, keterangan, debet, kredit)
select nextval('no_reg_d'), m.no_reg_os, 'MEMORIAL', v.kd_perk, v.ket, v.debet, v.kredit
from jurnal_memo m
cross join (values (1, '1113', 'Saldo BCA 30 Sep 2026', 600000000, 0),
                   (2, '1111', 'Kas besar 30 Sep 2026', 25000000, 0),
                   (3, '1112', 'Kas kecil 30 Sep 2026', 5000000, 0),
                   (4, '31', 'Modal disetor', 0, 630000000)) v (n, kd_perk, ket, debet, kredit)
where m.no_reff = 'MEMO-2610-01'
order by v.n;
update jurnal_memo set ispost = '1' where no_reff = 'MEMO-2610-01';

do $$
declare
    vkas  numeric;
    vbank numeric;
    vkk   numeric;
    vdt   dt;
    vbeli pembelian;
    vdt2  numeric;
begin
    -- The shop's cash for its list, brought in by the collector.
    select * into vdt from dt where id_outlet = 'C0006' and ispost = '1' order by no_reg_os limit 1;
    if vdt.no_reg_os is not null then
        insert into bukti_bayar (kd_form, tgl, jns_bayar, cara_bayar, kd_perk, nama_perkiraan, kd_perk2,
                                 nama_perkiraan2, nilai, terima_dari, id_collector, nama_collector, kd_depo, mu, kurs,
                                 keterangan, mode_input, opr_insert)
        select '119', timestamp '2026-12-15 10:00', 'BAYAR AR', 'TUNAI', '1111', k.nama_perkiraan, '1122',
               p.nama_perkiraan, vdt.sub_total, vdt.nama_outket, vdt.id_collector, vdt.nama_collector, '01', 'IDR', 1,
               'Pelunasan tagihan ' || vdt.no_bukti, 'GUI', 'SITI'
        from daftar_perkiraan k, daftar_perkiraan p
        where k.kd_perk = '1111' and p.kd_perk = '1122'
        returning no_reg_os into vkas;
        insert into bukti_bayar_d (no_reg_d, no_reg_os, kd_perk, nama_perkiraan, keterangan, jumlah, kd_depo)
        select nextval('no_reg_d'), vkas, kd_perk, nama_perkiraan, 'TOKO BUSANA MANDIRI', vdt.sub_total, '01'
        from daftar_perkiraan where kd_perk = '1122';
        update bukti_bayar set ispost = '1', no_bukti = fno_bukti(kd_form, tgl), tgl_approve = tgl + interval '2 hours',
                               opr_approve = 'ANDI'
        where no_reg_os = vkas;
        -- Booked: the list's invoice taken, paid whole in cash.
        call proc_ambil_dt(vkas, vdt.no_reg_os::text, '1');
        update pembayaran_d set bayar_tunai = sisa_tagihan where no_reg_os = vkas;
        update bukti_bayar set ispost2 = '1', tgl_approve2 = tgl + interval '3 hours', opr_approve2 = 'ANDI'
        where no_reg_os = vkas;
    end if;

    -- The mill's invoice for November's oxford cloth on the purchase list, paid by transfer.
    select h.* into vbeli from pembelian h join po p on p.no_reg_os = h.no_reg_os_reff
    where p.no_reff = 'PR-2611-004' and h.ispost = '1';
    if vbeli.no_reg_os is not null then
        insert into dt (kd_form, tgl, jns_dt, id_outlet, nama_outket, alamat, kota, tempo, tax, mu, kd_depo, nama_depo,
                        keterangan, mode_input, opr_insert)
        select '404', timestamp '2026-12-10', 'AP', vbeli.id_prinsipal, vbeli.nama_prinsipal, vbeli.alamat, vbeli.kota,
               coalesce(vbeli.top, 45), '-', 'IDR', '01', vbeli.nama_depo, 'Tagihan ' || vbeli.no_reff, 'GUI', 'SITI'
        returning no_reg_os into vdt2;
        call proc_dt2(vdt2, null, null, '', '', '', vbeli.no_reg_os::text, 0, 1e12, '0', '');
        update dt set ispost = '1', tgl_approve = tgl + interval '4 hours', opr_approve = 'ANDI'
        where no_reg_os = vdt2;
        insert into bukti_bayar (kd_form, tgl, jns_bayar, cara_bayar, kd_perk, nama_perkiraan, kd_perk2,
                                 nama_perkiraan2, nilai, terima_dari, no_cek_bg_tt, kd_depo, mu, kurs, keterangan,
                                 mode_input, opr_insert)
        select '119', timestamp '2026-12-11 09:00', 'BAYAR AP', 'TT', '1113', k.nama_perkiraan, '211',
               p.nama_perkiraan, vbeli.nilai_faktur, vbeli.nama_prinsipal, 'BCA/ 0095-221-4410', '01', 'IDR', 1,
               'Pembayaran ' || vbeli.no_reff, 'GUI', 'SITI'
        from daftar_perkiraan k, daftar_perkiraan p
        where k.kd_perk = '1113' and p.kd_perk = '211'
        returning no_reg_os into vbank;
        insert into bukti_bayar_d (no_reg_d, no_reg_os, kd_perk, nama_perkiraan, keterangan, jumlah, kd_depo)
        select nextval('no_reg_d'), vbank, kd_perk, nama_perkiraan, vbeli.nama_prinsipal, vbeli.nilai_faktur, '01'
        from daftar_perkiraan where kd_perk = '211';
        update bukti_bayar set ispost = '1', no_bukti = fno_bukti(kd_form, tgl), tgl_approve = tgl + interval '2 hours',
                               opr_approve = 'ANDI'
        where no_reg_os = vbank;
        call proc_ambil_dt(vbank, vdt2::text, '1');
        update pembayaran_d set bayar_tt = sisa_tagihan where no_reg_os = vbank;
        update bukti_bayar set ispost2 = '1', tgl_approve2 = tgl + interval '3 hours', opr_approve2 = 'ANDI'
        where no_reg_os = vbank;
    end if;

    -- The office's telephone and stationery from petty cash.
    insert into bukti_bayar (kd_form, tgl, jns_bayar, jns_kas, cara_bayar, kd_perk, nama_perkiraan, terima_dari,
                             kd_depo, mu, kurs, keterangan, mode_input, opr_insert)
    select '122', timestamp '2026-12-14 14:00', 'BKK', 'KAS KECIL', 'TUNAI', '1112', k.nama_perkiraan,
           'Toko Buku Merdeka/ Telkom', '01', 'IDR', 1, 'Biaya kantor Desember', 'GUI', 'SITI'
    from daftar_perkiraan k where k.kd_perk = '1112'
    returning no_reg_os into vkk;
    insert into bukti_bayar_d (no_reg_d, no_reg_os, kd_perk, nama_perkiraan, keterangan, jumlah, kd_depo)
    select nextval('no_reg_d'), vkk, p.kd_perk, p.nama_perkiraan, v.ket, v.jumlah, '01'
    from (values (1, '6101', 'Telepon dan internet kantor Desember', 850000),
                 (2, '6102', 'Kertas HVS dan tinta printer', 415000)) v (n, kd_perk, ket, jumlah)
    join daftar_perkiraan p on p.kd_perk = v.kd_perk
    order by v.n;
    update bukti_bayar set ispost = '1', no_bukti = fno_bukti(kd_form, tgl), tgl_approve = tgl + interval '1 hour',
                           opr_approve = 'ANDI'
    where no_reg_os = vkk;
end;
$$;
