-- One set of office costs. The company's costs under 5 are those of making what it sells: the
-- cost of goods sold and the factory's overhead, on which the sewing floor's needles, knives and
-- oil (item group 30) are booked; its office and bank costs are operating costs under 6. So the
-- division's profit and loss layout (5 cost of sales, 6 operating costs) holds for the demo as it
-- is, and the demo's own layout lines go. The bank's clearing charge moves to the bank charges of
-- 6: the posting setting names the new account and the cleared giro's clearing is unposted and
-- posted again, so that the server books its charge there.

insert into daftar_perkiraan (kd_perk, nama_perkiraan, nama_perkiraan2, lvl, isdetail, iskas_besar) values
    ('6103', 'BIAYA ADMINISTRASI BANK', 'BIAYA ADMINISTRASI BANK', 3, '1', '0')
on conflict (kd_perk) do nothing;

update daftar_perkiraan set nama_perkiraan = v.nama, nama_perkiraan2 = v.nama2
from (values ('5',    'HARGA POKOK PENJUALAN',      'HARGA POKOK PENJUALAN'),
             ('51',   'HARGA POKOK BARANG TERJUAL', 'HARGA POKOK BARANG JADI TERJUAL'),
             ('53',   'BIAYA OVERHEAD PABRIK',      'BIAYA OVERHEAD PABRIK'),
             ('532',  'BIAYA PERLENGKAPAN DAN UTILITAS PABRIK', 'BIAYA PERLENGKAPAN DAN UTILITAS PABRIK'),
             ('5320', 'BIAYA SPAREPART DAN PERLENGKAPAN PRODUKSI',
                      'BIAYA SPAREPART MESIN DAN PERLENGKAPAN PRODUKSI'),
             ('5321', 'BIAYA LISTRIK DAN AIR PABRIK', 'BIAYA LISTRIK DAN AIR PABRIK'),
             ('61',   'BIAYA UMUM DAN ADMINISTRASI', 'BIAYA UMUM DAN ADMINISTRASI')) v (kd_perk, nama, nama2)
where daftar_perkiraan.kd_perk = v.kd_perk;

update config_posting set kd_perk = '6103' where kode = 'BIAYA_BANK';

do $$
declare
    k numeric;
begin
    for k in select distinct h.no_reg_os
             from cek_bg_cair h
             join jurnal j on j.sumber = 'cek_bg_cair' and j.no_reg_os = h.no_reg_os and j.kd_perk = '5322'
             where h.ispost = '1'
             order by 1 loop
        call proc_unpost_os_jalan('CekBGCairFrm', null, k, 'Biaya kliring ke biaya administrasi bank');
        update cek_bg_cair set ispost = '1' where no_reg_os = k;
    end loop;
end;
$$;

-- Nothing is booked on the old bank charges any more.
delete from daftar_perkiraan
where kd_perk = '5322' and not exists (select 1 from jurnal where kd_perk = '5322');

-- The division's layout again: cost of sales all of 5, operating costs all of 6.
delete from gl_lr_layout where no_urut = '045' and kd_perk = '53';
update gl_lr_layout set kd_perk = '5', prefiks = '{5}' where no_urut = '020';
update gl_lr_layout set prefiks = '{4,5}' where no_urut = '030';
