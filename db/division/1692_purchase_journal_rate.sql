-- A goods receipt in another currency books the rupiah at its rate, as a sale does: the ledger is
-- kept in rupiah. The journal part stands on its own so that receipts posted before are booked
-- again at their rate here.

create function ledger_jurnal_pembelian(pkey numeric) returns void
    language plpgsql
    set search_path from current
as $$
declare
    h      pembelian;
    vkurs  numeric;
    vnilai numeric;
    vppn   numeric;
begin
    select * into h from pembelian where no_reg_os = pkey;
    vkurs := coalesce(nullif(h.kurs, 0), 1);
    vnilai := round(coalesce(h.nilai_faktur, 0) * vkurs, 2);
    vppn := round(coalesce(h.ppn10, 0) * vkurs, 2);
    if vnilai = 0 and vppn = 0 then
        return;
    end if;
    insert into jurnal (no_reg_os, sumber, kd_form, no_bukti, tgl, kd_depo, kd_div, kd_perk, nama_perkiraan, debet,
                        kredit, keterangan, id_rekanan)
    select h.no_reg_os, 'pembelian', h.kd_form, h.no_bukti, h.tgl, h.kd_depo, h.kd_div, j.kd_perk, p.nama_perkiraan,
           greatest(j.debet, 0) + greatest(-j.kredit, 0), greatest(j.kredit, 0) + greatest(-j.debet, 0),
           left(concat_ws(' ', 'BELI', h.no_bukti, h.nama_prinsipal), 255), h.id_prinsipal
    from (values (fkd_perk_posting('PERSEDIAAN'), vnilai - vppn, 0::numeric),
                 (case when vppn <> 0 then fkd_perk_posting('PPN_MASUKAN') end, vppn, 0::numeric),
                 (fkd_perk_posting('HUTANG_DAGANG'), 0::numeric, vnilai))
         j (kd_perk, debet, kredit)
    join vperk_all p on p.kd_perk = j.kd_perk
    where j.debet <> 0 or j.kredit <> 0;
end;
$$;

-- An approved receipt brings its lines into stock at the header's location ("BELI") and books
-- inventory (net of VAT) and input VAT against the payable.
create or replace function ledger_post_pembelian(pkey numeric) returns void
    language plpgsql
    set search_path from current
as $$
begin
    if not exists (select 1 from pembelian where no_reg_os = pkey) then
        raise exception 'Bukti % tidak ditemukan !', pkey;
    end if;
    perform purchase_stock_post('pembelian', pkey, 1, 'BELI');
    perform ledger_jurnal_pembelian(pkey);
end;
$$;

-- Receipts posted before at another rate than one: their journal again, in rupiah. A month already
-- closed shows the new figures once it is closed again.
do $$
declare
    k numeric;
begin
    for k in select no_reg_os from pembelian
             where ispost = '1' and isbatal is distinct from '1' and coalesce(nullif(kurs, 0), 1) <> 1 loop
        delete from jurnal where sumber = 'pembelian' and no_reg_os = k;
        perform ledger_jurnal_pembelian(k);
    end loop;
end;
$$;
select fhak_terapkan();
