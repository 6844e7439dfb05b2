-- Purchase returns: goods that go back to a supplier, against one goods receipt or freely. The key
-- is the return's only number; posting takes the goods out of stock at the header's location.

-- Return keys are a range of their own, clear of every other key source.
create sequence seq_retur_pembelian start with 1220000001 minvalue 1220000001 maxvalue 1220999999;

-- A return header is an order header without currency, number, approval stamps or review, with
-- the receipt it is made against and the delivery's documents.
create table retur_pembelian (like po including defaults);
alter table retur_pembelian
    add primary key (no_reg_os),
    drop column no_bukti,
    drop column cara_bayar,
    drop column cara_kirim,
    drop column tgl_berlaku,
    drop column sts_po,
    drop column mu,
    drop column kurs,
    drop column ppn,
    drop column ispost2,
    drop column tgl_approve,
    drop column opr_approve,
    drop column tgl_approve2,
    drop column opr_approve2,
    alter column kota type varchar(50),
    alter column telepon type varchar(50),
    add column no_sj          varchar(20),
    add column no_pl          varchar(20),
    add column no_po          varchar(20),
    add column no_inv         varchar(20),
    add column no_polisi      varchar(20),
    add column no_reg_os_reff numeric;
create index retur_pembelian_tgl on retur_pembelian (tgl);

-- A return line is an order line with the purchase prices, volume, serial number and expiry.
create table retur_pembelian_d (like po_d including defaults);
alter table retur_pembelian_d
    add primary key (no_reg_d),
    add foreign key (no_reg_os) references retur_pembelian on delete cascade,
    drop column no_bom,
    add column m3         numeric,
    add column m3_tot     numeric,
    add column hrg_beli_a numeric,
    add column hrg_beli_t numeric,
    add column hrg_beli_d numeric,
    add column no_serial  varchar(50),
    add column tgl_exp    timestamp(0);
create index retur_pembelian_d_no_reg_os on retur_pembelian_d (no_reg_os);

create trigger trg_retur_pembelian_audit before insert or update on retur_pembelian
    for each row execute function public.ftr_audit();
create trigger trg_retur_pembelian_d_audit before insert or update on retur_pembelian_d
    for each row execute function public.ftr_audit();

-- Once posted, only what finance settles changes.
call attach_document_triggers('retur_pembelian', 'retur_pembelian_d', 'no_reg_os', 'seq_retur_pembelian', null,
                              true, '{bayar,nilai_tagihan}');
call attach_purchase_calc('retur_pembelian', 'retur_pembelian_d');

-- A posted return takes its lines out of stock at the header's location ("RETUR_BELI"); its key is
-- its number.
create function ledger_post_retur_pembelian(pkey numeric) returns void
    language plpgsql
as $$
begin
    if not exists (select 1 from retur_pembelian where no_reg_os = pkey) then
        raise exception 'Bukti % tidak ditemukan !', pkey;
    end if;
    perform purchase_stock_post('retur_pembelian', pkey, -1, 'RETUR_BELI');
end;
$$;

create trigger trg_retur_pembelian_ledger after update on retur_pembelian
    for each row
    when (old.ispost is distinct from new.ispost or old.isbatal is distinct from new.isbatal)
    execute function ftr_ledger_effect();

insert into unpost_form (kd_form, nama_tabel, kolom_kunci, nama_menu)
values ('ReturPembelianFrm', 'retur_pembelian', 'no_reg_os', 'Retur1');

-- One row per return with the supplier's, depot's and location's names.
create view vretur_pembelian as
    select h.*, coalesce(p.nama_prinsipal, h.nama_prinsipal)::varchar(50) as nama_prinsipal2,
           coalesce(d.nama_depo, h.nama_depo)::varchar(50) as nama_depo2,
           coalesce(l.nama_lokasi, h.nama_lokasi)::varchar(50) as nama_lokasi2
    from retur_pembelian h
    left join daftar_prinsipal p on p.id_prinsipal = h.id_prinsipal
    left join daftar_depo d on d.kd_depo = h.kd_depo
    left join daftar_lokasi l on l.kd_lokasi = h.kd_lokasi;

select fhak_tabel('retur_pembelian', 'header');
select fhak_tabel('retur_pembelian_d', 'lines');
