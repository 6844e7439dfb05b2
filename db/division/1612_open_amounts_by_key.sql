-- Booking a settlement and filling a collection list, as in 1610, with each invoice and return looked
-- up in the open amounts by its key. Joined whole, the open amounts summed every booked payment of
-- every invoice and return at each booking and each list filled; "offset 0" keeps the server from
-- folding the lookup back into such a join.

create or replace function ftr_bukti_bayar_booking() returns trigger
    language plpgsql
as $$
begin
    if not (new.ispost2 = '1' and old.ispost2 is distinct from '1') then
        return new;
    end if;
    if new.cara_bayar is distinct from 'VOUCHER RTR' then
        if fround_genap(coalesce(new.nilai, 0)
                        + coalesce((select sum(coalesce(bi_materai, 0) - coalesce(voucher_klaim, 0) - coalesce(voucher_lain, 0)
                                               - coalesce(bayar_tunai, 0) - coalesce(bayar_cek, 0) - coalesce(bayar_tt, 0)
                                               - coalesce(bayar_pending, 0))
                                    from pembayaran_d where no_reg_os = new.no_reg_os), 0)) < 0 then
            raise exception 'Tidak boleh membukukan melebihi bukti bayar !';
        end if;
        return new;
    end if;
    if exists (select 1 from pembayaran_d d
               where d.no_reg_os = new.no_reg_os and d.no_retur is not null
                 and d.id_outlet_retur is distinct from d.id_outlet) then
        raise exception 'Maaf, customer retur tidak sama dengan customer faktur !';
    end if;
    if exists (select 1
               from (select no_faktur, sum(coalesce(voucher_lain, 0)) as nilai from pembayaran_d
                     where no_reg_os = new.no_reg_os group by no_faktur) d
               left join lateral (select s.sisa_tagihan from vpiutang_sisa s where s.no_faktur = d.no_faktur
                                  offset 0) s on true
               where d.nilai > coalesce(s.sisa_tagihan, 0))
       or exists (select 1
                  from (select no_retur, sum(coalesce(voucher_lain, 0)) as nilai from pembayaran_d
                        where no_reg_os = new.no_reg_os and no_retur is not null group by no_retur) d
                  left join lateral (select r.sisa_tagihan from vpiutang_retur_resume r where r.no_faktur = d.no_retur
                                     offset 0) r on true
                  where d.nilai > -coalesce(r.sisa_tagihan, 0)) then
        raise exception 'Maaf, nilai melebihi sisa faktur atau sisa retur !';
    end if;
    return new;
end;
$$;

create or replace procedure proc_dt(pno_reg_os varchar, pawal timestamp, pakhir timestamp, prute_penagihan varchar,
                                    pnama_outlet varchar, pslsman varchar, pno_reg_os_reff varchar, pnilai_min float8,
                                    pnilai_max float8, pdel varchar, pjns_bukti varchar)
    language plpgsql
as $$
declare
    h      dt;
    vsj    order_sales;
    vkunci numeric;
    vreff  text := btrim(coalesce(pno_reg_os_reff, ''));
begin
    if btrim(coalesce(pno_reg_os, '')) !~ '^[0-9]+$' then
        raise exception 'Daftar tagihan % tidak ditemukan !', coalesce(pno_reg_os, '');
    end if;
    h := fdt_terbuka(btrim(pno_reg_os)::numeric, pdel);
    if vreff <> '' then
        if vreff !~ '^[0-9]+$' then
            raise exception 'Surat jalan % tidak ditemukan !', vreff;
        end if;
        select * into vsj from order_sales where no_reg_os = vreff::numeric;
        if not found then
            raise exception 'Surat jalan % tidak ditemukan !', vreff;
        elsif vsj.ispost is distinct from '1' or vsj.isbatal = '1' then
            raise exception 'Surat jalan % belum di-POSTING !', vreff;
        elsif vsj.id_outlet is distinct from h.id_outlet then
            raise exception 'Surat jalan % bukan milik %', vreff, coalesce(h.nama_outket, '');
        elsif exists (select 1 from dt_detail where no_faktur = vsj.no_reg_os) then
            raise exception 'Surat jalan % sudah ada di daftar tagihan !', vreff;
        end if;
        vkunci := vsj.no_reg_os;
    end if;
    insert into dt_detail (no_reg_d, no_reg_os, no_faktur, tgl, nama_karyawan, id_outlet, nama_outlet, tgl_kirim,
                           tgl_jth_tempo, nilai_tagihan, retur, bayar, bayar_pending, sisa_tagihan, no_reff_ext,
                           no_bukti_kntrk, no_bukti_sj)
    select nextval('no_reg_d'), h.no_reg_os, o.no_reg_os, o.tgl, coalesce(o.nama_karyawan, o.slsman), o.id_outlet,
           o.nama_outlet, o.tgl_kirim, o.tgl_jth_tempo, s.nilai_tagihan, 0, s.bayar, s.bayar_pending, s.sisa_tagihan,
           left(o.no_reff, 20), k.no_bukti, o.no_bukti
    from order_sales o
    cross join lateral (select * from vpiutang_sisa s where s.no_faktur = o.no_reg_os offset 0) s
    left join kontrak k on o.no_reff ~ '^[0-9]+$' and k.no_reg_os = o.no_reff::numeric
    where case when vkunci is not null then o.no_reg_os = vkunci
               else o.id_outlet is not distinct from h.id_outlet
                    and (pawal is null or pawal <= '1899-12-31' or o.tgl >= date_trunc('day', pawal))
                    and (pakhir is null or pakhir <= '1899-12-31' or o.tgl < date_trunc('day', pakhir) + interval '1 day')
                    and (coalesce(prute_penagihan, '') = '' or o.rute_penagihan ilike '%' || prute_penagihan || '%')
                    and (coalesce(pslsman, '') = '' or o.slsman ilike '%' || pslsman || '%')
                    and s.sisa_tagihan between coalesce(pnilai_min, s.sisa_tagihan) and coalesce(pnilai_max, s.sisa_tagihan)
                    and not exists (select 1 from dt_detail x where x.no_faktur = o.no_reg_os) end;
end;
$$;
