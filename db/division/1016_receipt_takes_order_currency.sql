-- "&Add" of a receipt, as in 1010, also takes the order's currency: the receipt is priced at the
-- order's prices, and a receipt kept in another currency (or none) was missing from the payable card,
-- which keeps one currency at a time.
create or replace procedure proc_ambil_po(pno_reg_os numeric, pno_reg_os_po numeric)
    language plpgsql
    set search_path from current
as $$
declare
    vakhir numeric;
begin
    select coalesce(max(no_reg_d), 0) into vakhir from pembelian_d where no_reg_os = pno_reg_os;
    call proc_ambil_baris(case when pno_reg_os_po::text like '199%' then 'PembelianFrm/PIB' else 'PembelianFrm' end,
                          pno_reg_os, pno_reg_os_po);
    update pembelian_d d
    set tgl = h.tgl, tgl_minta_dikirim = h.tgl, kd_depo = h.kd_depo, kd_lokasi = h.kd_lokasi
    from pembelian h
    where h.no_reg_os = pno_reg_os and d.no_reg_os = pno_reg_os and d.no_reg_d > vakhir;
    update pembelian h
    set mu = p.mu
    from po p
    where h.no_reg_os = pno_reg_os and p.no_reg_os = pno_reg_os_po and pno_reg_os_po::text not like '199%'
      and nullif(btrim(p.mu), '') is not null and h.mu is distinct from p.mu;
end;
$$;
