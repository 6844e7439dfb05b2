-- The declaration of the demo's bonded fabric and trims, open, so that its items can still be edited:
-- the declaration every database keeps for imported items entered in the item list.
update pib set (kd_form, tgl, no_dokumen, no_pengajuan, tgl_pengajuan, kantor_pabean, no_po, jenis_pib,
                jenis_import, cara_pembayaran, pengirim_id, pengirim_nama, penjual_id, penjual_nama,
                importir_identitas, importir_nama, importir_alamat, importir_negara, importir_status,
                pemilik_barang_identitas, pemilik_barang_nama, pemilik_barang_alamat, pemilik_barang_negara,
                cara_pengangkutan, nama_sarana_pengangkut, tgl_perk_tiba, pelabuhan_muat, pelabuhan_tujuan,
                pemenuhan_persyaratan_impor, valuta, ndpbm, asuransi, freight, keterangan) = (
select '274', timestamp '2016-03-10', '001151', '040300-000000-20160308-001151', timestamp '2016-03-08',
       'KPPBC TANJUNG EMAS', '-', 'BIASA', 'UNTUK DIPAKAI', 'BIASA/ TUNAI', i.id_prinsipal, p.nama_prinsipal,
       i.id_prinsipal, p.nama_prinsipal, c.npwp, c.nama_perusahaan, c.alamat1, 'Indonesia', 'IP', c.npwp,
       c.nama_perusahaan, c.alamat1, 'Indonesia', 'LAUT', 'MV SINAR BATAM', timestamp '2016-03-20',
       (select min(kd_pel) from daftar_pelabuhan), (select max(kd_pel) from daftar_pelabuhan), '52', 'USD', 15500,
       25, 180, null
from (select id_prinsipal from daftar_item where isimpor = '1' and bcode_d = '1151' order by kd_item limit 1) i
left join daftar_prinsipal p on p.id_prinsipal = i.id_prinsipal
cross join (select npwp, nama_perusahaan, alamat1 from perusahaan limit 1) c)
where no_reg_os = 19900000 and no_dokumen is null;

-- Its items, once the declaration they name exists.
update daftar_item set no_pib = 19900000 where isimpor = '1' and bcode_d = '1151' and no_pib is null;
