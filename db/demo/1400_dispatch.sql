-- The demo's posted delivery note of 3 Dec 2026 on a posted loading order, and an open delivery
-- order of it on the depot's truck with its driver.
do $$
declare
    vsj numeric;
    vdo numeric;
begin
    insert into surat_jalan (kd_form, tgl, kd_lokasi, nama_lokasi, kd_depo, nama_depo, keterangan, catatan,
                             jns_bukti, kd_bukti, no_reg_os_reff, mode_input, opr_insert)
    select d.kd_form, timestamp '2026-12-04', '1', 'GUDANG BARANG JADI', p.kd_depo, p.nama_depo,
           'Muat container 20 ft', 'Kontrak ekspor Desember', 'OrderSalesFrm/ ORDER SALES', '49', '262100', 'GUI',
           'YULIA'
    from daftar_transaksi d, daftar_depo p
    where d.nama_form = 'PerintahMuatFrm/ PERINTAH MUAT' and p.kd_depo = '01'
    returning no_reg_os into vsj;
    if vsj is null then
        return;
    end if;
    call proc_perintah_muat(vsj, 'OrderSalesFrm/ ORDER SALES', '1', null, null, null, null, null, '262100', '1');
    if not exists (select 1 from surat_jalan_d where no_reg_os = vsj) then
        return;
    end if;
    update surat_jalan set ispost = '1' where no_reg_os = vsj;

    insert into pengiriman (kd_form, tgl, kd_lokasi, nama_lokasi, kd_depo, nama_depo, keterangan, no_polisi, std_kg,
                            std_m3, id_sopir, nama_sopir, mode_input, opr_insert)
    select d.kd_form, timestamp '2026-12-05', '1', 'GUDANG BARANG JADI', p.kd_depo, p.nama_depo,
           'Ke pelabuhan Tanjung Emas', v.no_polisi, v.std_kg, v.std_m3, s.nik, s.nama_karyawan, 'GUI', 'YULIA'
    from daftar_transaksi d
    join daftar_depo p on p.kd_depo = '01'
    left join vdaftar_kendaraan_depo v on v.no_polisi = 'H 8123 BC'
    left join lateral (select nik, nama_karyawan from vdaftar_sopir_depo order by nik limit 1) s on true
    where d.nama_form = 'PengirimanFrm/ PENGIRIMAN'
    returning no_reg_os into vdo;
    if vdo is not null then
        call proc_pengiriman(vdo, null, null, null, null, null, '1');
    end if;
end;
$$;
