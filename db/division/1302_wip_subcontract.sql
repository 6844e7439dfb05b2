-- Subcontract receipts (embroidery 207 into wip_cutting, washing 225 into wip_finishing): a receipt
-- is approved only while, for each dispatch line it names, the approved receipts of its kind and
-- this one together stay within what that line dispatched. Each receipt checks only against what
-- was outstanding when it imported, so two receipts open at the same time could otherwise both be
-- approved in full. The dispatch lines are locked first, so two such approvals run one after the
-- other.
create function ftr_wip_terima_jasa() returns trigger
    language plpgsql
as $$
declare
    vlines text := tg_table_name || '_d';
    vlebih boolean;
begin
    if not (old.ispost = '0' and new.ispost = '1' and new.kd_form in ('207', '225')) then
        return new;
    end if;
    execute format('select 1 from %1$I s where s.no_reg_d in (select t.no_reg_d_reff from %1$I t'
                   ' where t.no_reg_os = $1) order by s.no_reg_d for update', vlines)
        using new.no_reg_os;
    execute format('select exists (select 1 from %1$I s'
                   ' where s.no_reg_d in (select t.no_reg_d_reff from %1$I t where t.no_reg_os = $1)'
                   '   and coalesce(s.qty_d, 0) < (select coalesce(sum(t.qty_d), 0) from %1$I t'
                   '                               join %2$I h on h.no_reg_os = t.no_reg_os'
                   '                               where t.no_reg_d_reff = s.no_reg_d and h.kd_form = $2'
                   '                                 and (h.ispost = ''1'' or h.no_reg_os = $1)))',
                   vlines, tg_table_name)
        into vlebih using new.no_reg_os, new.kd_form;
    if vlebih then
        raise exception 'Jumlah diterima tidak boleh lebih dari jumlah yang dikirim';
    end if;
    return new;
end;
$$;

create trigger wip_cutting_terima_jasa before update of ispost on wip_cutting
    for each row execute function ftr_wip_terima_jasa();
create trigger wip_finishing_terima_jasa before update of ispost on wip_finishing
    for each row execute function ftr_wip_terima_jasa();

-- The washing receipt's list page prints under a row of its own. Its key is 52 characters long,
-- more than the registry's key column held, so the column grows to take such keys.
alter table daftar_transaksi alter column nama_form type varchar(100);
insert into daftar_transaksi (nama_form, kd_form, judul_laporan, jenis)
select 'TerimaJasaWashingFrm/ DAFTAR PENERIMAAN JASA WASHING', nextval('seq_daftar_transaksi'),
       'DAFTAR PENERIMAAN JASA WASHING', 'LAPORAN'
where not exists (select 1 from daftar_transaksi
                  where nama_form = 'TerimaJasaWashingFrm/ DAFTAR PENERIMAAN JASA WASHING');
