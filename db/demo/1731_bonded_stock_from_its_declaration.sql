-- The bonded materials come into the books with their declaration. The raw-material store held
-- 500 of each of them on the quarter's first day, under a declaration that was lodged on 12 Oct
-- and whose goods arrived on 19 Oct: the KITE stock card showed that declaration on stock that
-- predates it. The opening rows of a material go where its declaration is later than they are;
-- the store's stock of it is what the import receipt brought in. November's count of the store,
-- first written for a May stock of 500 yards, then counted 495 against 1.660 on the books and wrote
-- off 1.165 yards of bonded fabric; it is taken back, counted five short of the books as it was
-- meant, referenced in its own month and posted again, so that the server writes its card rows.

delete from kartu_stok_sales k
using daftar_item i, pib p
where k.sumber = 'saldo_awal' and i.kd_item = k.kd_item and p.no_reg_os = i.no_pib
  and coalesce(p.tgl_perk_tiba, p.tgl) > k.tgl;

do $$
declare
    h record;
    d record;
    vbuku numeric;
begin
    for h in select * from koreksi_stok where no_reff = 'SO-0520' and ispost = '1' loop
        call proc_unpost_os_jalan('KoreksiStokFrm', null, h.no_reg_os, 'Hitung ulang sesuai stok buku November');
        update koreksi_stok set no_reff = 'SO-GBB-2611' where no_reg_os = h.no_reg_os;
        for d in select * from koreksi_stok_d where no_reg_os = h.no_reg_os loop
            select coalesce(sum(k.qty_x), 0) into vbuku
            from kartu_stok_sales k
            where k.kd_item = d.kd_item and k.kd_depo is not distinct from d.kd_depo
              and k.kd_lokasi is not distinct from d.kd_lokasi
              and k.tgl < date_trunc('day', coalesce(d.tgl, h.tgl)) + interval '1 day';
            update koreksi_stok_d set qty_a_hasil = null, qty_t_hasil = null, qty_d_hasil = vbuku - 5
            where no_reg_d = d.no_reg_d;
        end loop;
        update koreksi_stok set ispost = '1' where no_reg_os = h.no_reg_os;
    end loop;
end;
$$;
