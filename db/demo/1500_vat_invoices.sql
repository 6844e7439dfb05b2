-- VAT invoices of the demo company: the signatory, then the invoices of every posted sales
-- document, net of its returns, and the combined invoices of the customers without a tax number.

update config_posting set teks = case kode when 'PENANDATANGAN_PPN' then 'Hendra Wijaya' else 'Direktur Utama' end
where kode in ('PENANDATANGAN_PPN', 'JABATAN_PPN') and coalesce(teks, '') = '';

call proc_pjk_gab_std(timestamp '2000-01-01', timestamp '2099-12-31', '16000001', '1');
call proc_pjk_gab(timestamp '2000-01-01', timestamp '2099-12-31', '16500001');

insert into pjk_retur_merujuk (no_retur_ext, no_faktur_ext)
select cast(r.no_reg_os as text), f.no_seri_faktur
from retur_penjualan r
join pjk_faktur_std f on f.no_reg_jual_org = r.no_reg_os_reff
where r.ispost = '1';
