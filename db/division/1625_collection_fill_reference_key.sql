-- Filling a collection list, as in 1612, with the delivery note's contract taken by the guarded key:
-- the guard beside the cast did not protect it (see 1216), so one note whose reference is a text
-- such as a customer's order number failed every fill of the list.
create or replace procedure proc_dt(pno_reg_os varchar, pawal timestamp, pakhir timestamp, prute_penagihan varchar,
                                    pnama_outlet varchar, pslsman varchar, pno_reg_os_reff varchar, pnilai_min float8,
                                    pnilai_max float8, pdel varchar, pjns_bukti varchar)
    language plpgsql
    set search_path from current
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
    left join kontrak k on k.no_reg_os = freff_key(o.no_reff)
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
