-- Goods receipts (LPB): local receipts against a purchase order or an import declaration, import
-- receipts against a declaration (JENIS 'IMPOR') and CMT receipts of a customer's material (JENIS
-- 'LOKAL3'), in one header and one line table; the supplier fill from the source, the purchase line
-- calculation, stock and journal at approval, the line import and the lists.

-- Receipt keys are a range of their own; only import declarations begin with "199".
create sequence seq_pembelian start with 1210000001 minvalue 1210000001 maxvalue 1210999999;

-- A receipt header is an order header with the delivery's documents, the source and the kind.
create table pembelian (like po including defaults);
alter table pembelian
    add primary key (no_reg_os),
    drop column sts_po,
    drop column tgl_berlaku,
    drop column ppn,
    alter column no_reff type varchar(128),
    alter column kota type varchar(50),
    alter column telepon type varchar(50),
    add column jenis          varchar(12),
    add column no_reg_os_reff numeric,
    add column no_po          varchar(20),
    add column no_sj          varchar(120),
    add column no_pl          varchar(120),
    add column no_inv         varchar(20),
    add column no_polisi      varchar(20),
    add column no_bl          varchar(150),
    add column nama_kapal     varchar(150),
    add column no_container   varchar(120),
    add column no_seal        varchar(120);
create index pembelian_tgl on pembelian (tgl);
create index pembelian_reff on pembelian (no_reg_os_reff);
create index pembelian_jenis on pembelian ((coalesce(jenis, '')), tgl);

-- A receipt line is an order line with the BOM number as text, the purchase prices, the volume
-- and the warranty and expiry of what arrived.
create table pembelian_d (like po_d including defaults);
alter table pembelian_d
    add primary key (no_reg_d),
    add foreign key (no_reg_os) references pembelian on delete cascade,
    drop column no_bom,
    add column m3         numeric,
    add column hrg_beli_a numeric,
    add column hrg_beli_t numeric,
    add column hrg_beli_d numeric,
    add column no_serial  varchar(50),
    add column garansi    varchar(255),
    add column tgl_exp    timestamp(0);
create index pembelian_d_no_reg_os on pembelian_d (no_reg_os);
create index pembelian_d_kd_item on pembelian_d (kd_item);

create trigger trg_pembelian_audit before insert or update on pembelian
    for each row execute function public.ftr_audit();
create trigger trg_pembelian_d_audit before insert or update on pembelian_d
    for each row execute function public.ftr_audit();

-- The source names the supplier: a declaration ("199...") its seller, an order its supplier and
-- its own key as NO_PO. A CMT receipt's customer is picked on the form instead.
create function ftr_pembelian_sumber() returns trigger
    language plpgsql
as $$
begin
    if coalesce(new.jenis, '') = 'LOKAL3' or coalesce(new.no_reg_os_reff, 0) = 0
       or (tg_op = 'UPDATE' and new.no_reg_os_reff is not distinct from old.no_reg_os_reff) then
        return new;
    end if;
    if new.no_reg_os_reff::text like '199%' then
        select left(p.penjual_id, 6), left(p.penjual_nama, 50), left(p.penjual_alamat, 255), left(p.penjual_negara, 50),
               null, left(p.no_po, 20)
        into new.id_prinsipal, new.nama_prinsipal, new.alamat, new.kota, new.telepon, new.no_po
        from pib p where p.no_reg_os = new.no_reg_os_reff;
    else
        select p.id_prinsipal, p.nama_prinsipal, p.alamat, left(p.kota, 50), left(p.telepon, 50),
               p.no_reg_os::text, p.kredit_limit, p.max_faktur, p.ostd_faktur, p.ostd_kredit
        into new.id_prinsipal, new.nama_prinsipal, new.alamat, new.kota, new.telepon, new.no_po,
             new.kredit_limit, new.max_faktur, new.ostd_faktur, new.ostd_kredit
        from po p where p.no_reg_os = new.no_reg_os_reff;
    end if;
    return new;
end;
$$;
create trigger trg_pembelian_sumber before insert or update of no_reg_os_reff, jenis on pembelian
    for each row execute function ftr_pembelian_sumber();

-- Once approved, only what finance settles on a receipt changes.
call attach_document_triggers('pembelian', 'pembelian_d', 'no_reg_os', 'seq_pembelian', null, true,
                              '{bayar,nilai_tagihan}');
call attach_purchase_calc('pembelian', 'pembelian_d');

-- Posting accounts of a receipt: inventory and input VAT against the supplier's payable.
insert into config_posting (kode, kd_perk, nilai, keterangan) values
    ('PERSEDIAAN',    null, null, 'Persediaan bahan (debet penerimaan barang)'),
    ('PPN_MASUKAN',   null, null, 'PPN masukan'),
    ('HUTANG_DAGANG', null, null, 'Hutang dagang')
on conflict (kode) do nothing;

-- The stock rows of a posted purchase document (header pheader, lines pheader_d): its lines at the
-- header's location, signed psign (1 in, -1 out), under the kind pjenis; the number is the
-- header's NO_BUKTI where it has one, else its key. The table name comes only from the writers.
create function purchase_stock_post(pheader text, pkey numeric, psign integer, pjenis text) returns void
    language plpgsql
as $$
begin
    execute format(
        'insert into kartu_stok_sales (
             sumber, no_reg_bukti, kd_form, no_bukti, no_reg_d, tgl, kd_depo, kd_lokasi, kd_item, no_serial, tgl_exp,
             sat_a, sat_t, sat_d, ra, rt, rd, qty_a, qty_t, qty_d, qty_x, qty_y, hrg, kategori, jns_transaksi,
             keterangan)
         select %1$L, h.no_reg_os, h.kd_form, n.nomor, d.no_reg_d, h.tgl, h.kd_depo, h.kd_lokasi, d.kd_item,
                d.no_serial, d.tgl_exp, d.sat_a, d.sat_t, d.sat_d, d.ra, d.rt, d.rd,
                $2 * coalesce(d.qty_a, 0), $2 * coalesce(d.qty_t, 0), $2 * coalesce(d.qty_d, 0),
                $2 * coalesce(d.qty_x, 0), $2 * coalesce(d.qty_y, 0), d.hrg_d, $3, $3,
                left(concat_ws('' '', $3, n.nomor, h.nama_prinsipal), 255)
         from %1$I h
         join %2$I d on d.no_reg_os = h.no_reg_os
         cross join lateral (select case when to_jsonb(h) ? ''no_bukti'' then to_jsonb(h) ->> ''no_bukti''
                                         else h.no_reg_os::text end as nomor) n
         where h.no_reg_os = $1 and d.kd_item is not null and coalesce(d.qty_x, 0) <> 0',
        pheader, pheader || '_d')
        using pkey, psign, pjenis;
end;
$$;

-- An approved receipt brings its lines into stock at the header's location ("BELI"), and books
-- inventory (net of VAT) and input VAT against the payable, in one statement each. A receipt
-- without value (CMT material) books nothing.
create function ledger_post_pembelian(pkey numeric) returns void
    language plpgsql
as $$
declare
    h pembelian;
begin
    select * into h from pembelian where no_reg_os = pkey;
    if not found then
        raise exception 'Bukti % tidak ditemukan !', pkey;
    end if;
    perform purchase_stock_post('pembelian', pkey, 1, 'BELI');

    if h.nilai_faktur = 0 and h.ppn10 = 0 then
        return;
    end if;
    insert into jurnal (no_reg_os, sumber, kd_form, no_bukti, tgl, kd_depo, kd_div, kd_perk, nama_perkiraan, debet,
                        kredit, keterangan, id_rekanan)
    select h.no_reg_os, 'pembelian', h.kd_form, h.no_bukti, h.tgl, h.kd_depo, h.kd_div, j.kd_perk, p.nama_perkiraan,
           greatest(j.debet, 0) + greatest(-j.kredit, 0), greatest(j.kredit, 0) + greatest(-j.debet, 0),
           left(concat_ws(' ', 'BELI', h.no_bukti, h.nama_prinsipal), 255), h.id_prinsipal
    from (values (fkd_perk_posting('PERSEDIAAN'), h.nilai_faktur - h.ppn10, 0::numeric),
                 (case when h.ppn10 <> 0 then fkd_perk_posting('PPN_MASUKAN') end, h.ppn10, 0::numeric),
                 (fkd_perk_posting('HUTANG_DAGANG'), 0::numeric, h.nilai_faktur))
         j (kd_perk, debet, kredit)
    join vperk_all p on p.kd_perk = j.kd_perk
    where j.debet <> 0 or j.kredit <> 0;
end;
$$;

create trigger trg_pembelian_ledger after update on pembelian
    for each row
    when (old.ispost is distinct from new.ispost or old.isbatal is distinct from new.isbatal)
    execute function ftr_ledger_effect();

insert into unpost_form (kd_form, nama_tabel, kolom_kunci, nama_menu) values
    ('PembelianFrm', 'pembelian', 'no_reg_os', 'Faktur1'),
    ('Pembelian2Frm', 'pembelian', 'no_reg_os', 'FakturImport1'),
    ('Pembelian3Frm', 'pembelian', 'no_reg_os', 'LPBCMT1');

-- What approved receipts took of a source, per item: an order's key or a declaration's; in the
-- smallest unit and in the unit D the declarations count in.
create view vpembelian_diterima as
    select h.no_reg_os_reff, d.kd_item, sum(coalesce(d.qty_x, 0)) as qty_x,
           trim_scale(sum(coalesce(d.qty_x, 0) / coalesce(nullif(d.rd, 0), 1))) as qty_dx
    from pembelian h
    join pembelian_d d on d.no_reg_os = h.no_reg_os
    where h.ispost = '1' and h.isbatal <> '1' and h.no_reg_os_reff is not null
    group by h.no_reg_os_reff, d.kd_item;

-- The items of a declaration as items (the local receipt's list of a "199..." source).
create view vdaftar_item_pib as
    select * from vdaftar_item_all where no_pib is not null;

-- The items of a declaration with what approved receipts took and what is left, in its unit D.
create view vdaftar_item_impor_sisa as
    select i.no_pib, i.kd_item, i.nama_item, i.sat_a, i.sat_t, i.sat_d, i.ra, i.rt, i.rd,
           coalesce(i.jml, 0) as jml, coalesce(r.qty_dx, 0) as diterima, coalesce(i.jml, 0) - coalesce(r.qty_dx, 0) as sisa,
           i.id_prinsipal, p.nama_prinsipal, i.kd_kel, k.kelompok,
           coalesce(i.sub_kelompok, k.sub_kelompok)::varchar(50) as sub_kelompok, i.bkp, i.kg_d, i.ppn,
           i.p * i.l * i.t as m3, i.keterangan::varchar(255) as spesifikasi_teknis,
           coalesce(i.hrg, 0) * coalesce(i.kurs, 1) * coalesce(nullif(i.ra, 0), 1) as hrg_beli_a,
           coalesce(i.hrg, 0) * coalesce(i.kurs, 1) * coalesce(nullif(i.rt, 0), 1) as hrg_beli_t,
           coalesce(i.hrg, 0) * coalesce(i.kurs, 1) as hrg_beli_d, i.color
    from daftar_item i
    left join daftar_prinsipal p on p.id_prinsipal = i.id_prinsipal
    left join daftar_item_kelompok k on k.kd_kel = i.kd_kel
    left join vpembelian_diterima r on r.no_reg_os_reff = i.no_pib and r.kd_item = i.kd_item
    where i.no_pib is not null;

-- The line import's sources, as the copier reads lines (no_reg_os, no_reg_d): an approved order's
-- lines with what is still open, and a declaration's items with what is left, both in unit D.
create view vpembelian_sumber_po as
    select d.no_reg_os, d.no_reg_d, d.id_prinsipal, d.kd_item, d.keterangan, d.bkp, d.ppn, d.sat_a, d.sat_t,
           d.sat_d, d.ra, d.rt, d.rd, d.kg_a, d.kg_t, d.kg_d, d.hrg_a, d.hrg_t, d.hrg_d,
           d.hrg_a as hrg_beli_a, d.hrg_t as hrg_beli_t, d.hrg_d as hrg_beli_d, d.ishadiah,
           d.no_bom::text::varchar(50) as no_serial, 0::numeric as qty_a, 0::numeric as qty_t, s.sisa as qty_d,
           0::numeric as qty_a_order, 0::numeric as qty_t_order, s.sisa as qty_d_order
    from po_d d
    left join vpembelian_diterima r on r.no_reg_os_reff = d.no_reg_os and r.kd_item = d.kd_item
    cross join lateral (select trim_scale((coalesce(d.qty_x, 0) - coalesce(r.qty_x, 0)) / coalesce(nullif(d.rd, 0), 1))
                        as sisa) s
    where s.sisa > 0;

create view vpembelian_sumber_pib as
    select s.no_pib as no_reg_os, row_number() over (partition by s.no_pib order by s.kd_item) as no_reg_d,
           s.id_prinsipal, s.kd_item, s.nama_item::varchar(255) as keterangan, s.bkp, s.ppn, s.sat_a, s.sat_t, s.sat_d,
           s.ra, s.rt, s.rd, s.kg_d, s.m3, s.hrg_beli_a as hrg_a, s.hrg_beli_t as hrg_t, s.hrg_beli_d as hrg_d,
           s.hrg_beli_a, s.hrg_beli_t, s.hrg_beli_d, 0::numeric as qty_a, 0::numeric as qty_t,
           s.sisa as qty_d, 0::numeric as qty_a_order, 0::numeric as qty_t_order, s.sisa as qty_d_order
    from vdaftar_item_impor_sisa s
    where s.sisa > 0;

insert into ambil_form (kd_form, tabel_sumber, tabel_sumber_d, tabel_tujuan, tabel_tujuan_d, kolom_d, mode_calc)
values ('PembelianFrm', 'po', 'vpembelian_sumber_po', 'pembelian', 'pembelian_d',
        '{id_prinsipal,kd_item,keterangan,bkp,ppn,sat_a,sat_t,sat_d,ra,rt,rd,kg_a,kg_t,kg_d,hrg_a,hrg_t,hrg_d,'
        'hrg_beli_a,hrg_beli_t,hrg_beli_d,ishadiah,no_serial,qty_a,qty_t,qty_d,qty_a_order,qty_t_order,qty_d_order}',
        '1'),
       ('PembelianFrm/PIB', 'pib', 'vpembelian_sumber_pib', 'pembelian', 'pembelian_d',
        '{id_prinsipal,kd_item,keterangan,bkp,ppn,sat_a,sat_t,sat_d,ra,rt,rd,kg_d,m3,hrg_a,hrg_t,hrg_d,'
        'hrg_beli_a,hrg_beli_t,hrg_beli_d,qty_a,qty_t,qty_d,qty_a_order,qty_t_order,qty_d_order}',
        '1');

-- "&Add" of every receipt kind: no source (0) copies nothing; a declaration key ("199...") its
-- items with something left; any other key an approved order's open quantities. Items the receipt
-- holds already are skipped; the new lines take the header's date, depot and location.
create procedure proc_ambil_po(pno_reg_os numeric, pno_reg_os_po numeric)
    language plpgsql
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
end;
$$;

-- One row per receipt line with its header, and the lines of each kind: local (no JENIS), import
-- and CMT with the BOM's contract.
create view vpembelian_d as
    select h.no_reg_os, h.kd_form, h.jenis, h.no_bukti, h.tgl, h.no_reff, h.no_reg_os_reff, h.no_po, h.id_prinsipal,
           h.nama_prinsipal, h.ispost, h.ispost2, h.isbatal, h.kd_depo, h.nama_depo, h.kd_lokasi,
           coalesce(l.nama_lokasi, h.nama_lokasi)::varchar(50) as nama_lokasi, h.mu, h.kurs,
           h.keterangan as keterangan2, h.opr_insert, h.tgl_insert, h.opr_update, h.tgl_update,
           h.opr_approve, h.tgl_approve, h.opr_approve2, h.tgl_approve2,
           d.no_reg_d, d.kd_item, d.keterangan, d.sat_a, d.sat_t, d.sat_d, d.ra, d.rt, d.rd,
           coalesce(d.qty_a, 0) as qty_a, coalesce(d.qty_t, 0) as qty_t, coalesce(d.qty_d, 0) as qty_d,
           coalesce(d.qty_x, 0) as qty_x, d.qty_d_order, d.hrg_d, d.no_serial, coalesce(d.kg_tot, 0) as kg_tot,
           coalesce(d.sub_total_gross, 0) as sub_total_gross, coalesce(d.sub_total, 0) as sub_total_d,
           h.sub_total, h.disc_tpr_rp, h.disc_reg_rp, h.disc_val_rp, h.disc_cash_rp, h.disc_x_rp, h.dpp, h.ppn10,
           h.sub_total_ber_ppn, h.sub_total_non_ppn, h.nilai_faktur, h.bayar, h.nilai_tagihan
    from pembelian h
    join pembelian_d d on d.no_reg_os = h.no_reg_os
    left join daftar_lokasi l on l.kd_lokasi = h.kd_lokasi;

create view vpembelian_d_lokal as
    select * from vpembelian_d where coalesce(jenis, '') not in ('IMPOR', 'LOKAL3');

-- The kind of a declaration's import, read when the list asks (the declarations' table comes later
-- in the scripts).
create function fjenis_impor(pno_pib numeric) returns varchar
    language plpgsql stable
as $$
begin
    return (select concat_ws(' ', p.jenis_pib, p.jenis_import)::varchar(101) from pib p where p.no_reg_os = pno_pib);
end;
$$;

create view vpembelian_d_impor as
    select v.*, fjenis_impor(v.no_reg_os_reff)::varchar(101) as jenis_impor,
           round(v.sub_total_d * coalesce(v.kurs, 1), 2) as total_idr
    from vpembelian_d v
    where v.jenis = 'IMPOR';

create view vpembelian_d_lokal3 as
    select v.no_bukti, v.no_reg_os, v.tgl, v.no_reff, v.id_prinsipal, v.nama_prinsipal, v.no_serial as no_bom,
           b.no_reff::varchar(20) as no_kontrak, k.no_reff::varchar(50) as no_reff2, v.ispost, v.kd_item,
           v.keterangan, v.qty_d, v.sat_d, v.keterangan2, v.kd_lokasi, v.nama_lokasi, v.opr_insert, v.tgl_insert,
           v.opr_update, v.tgl_update, v.opr_approve, v.tgl_approve, v.kd_form, v.jenis, v.no_reg_d,
           v.sub_total, v.disc_tpr_rp, v.disc_reg_rp, v.disc_x_rp, v.disc_val_rp, v.disc_cash_rp, v.dpp, v.ppn10,
           v.sub_total_ber_ppn, v.sub_total_non_ppn, v.nilai_faktur, v.bayar, v.nilai_tagihan
    from vpembelian_d v
    left join bom_d bd on bd.no_reg_d::text = v.no_serial
    left join bom b on b.no_reg_os = bd.no_reg_os and b.ispost = '1'
    left join kontrak k on b.no_reff = k.no_reg_os::varchar
    where v.jenis = 'LOKAL3';

-- The receipts finance settles: header, supplier, amounts and due date, per kind.
create view vpembelian_lokal as
    select h.no_reg_os, h.kd_form, h.jenis, h.no_bukti, h.tgl, h.tgl_jth_tempo, h.no_reff, h.no_reg_os_reff, h.no_po,
           h.id_prinsipal, h.nama_prinsipal, h.alamat, h.kota, h.telepon, h.kd_depo, h.nama_depo, h.kd_div,
           h.mu, h.kurs, h.top, h.ispost, h.ispost2, h.isbatal, h.sub_total, h.sub_total2, h.dpp, h.ppn10,
           h.disc_val_rp, h.disc_cash_rp, h.nilai_faktur, h.bayar, h.nilai_tagihan, h.keterangan
    from pembelian h
    where coalesce(h.jenis, '') not in ('IMPOR', 'LOKAL3');

create view vpembelian_impor as
    select h.no_reg_os, h.kd_form, h.jenis, h.no_bukti, h.tgl, h.tgl_jth_tempo, h.no_reff, h.no_reg_os_reff, h.no_po,
           h.id_prinsipal, h.nama_prinsipal, h.alamat, h.kota, h.telepon, h.kd_depo, h.nama_depo, h.kd_div,
           h.mu, h.kurs, h.top, h.ispost, h.ispost2, h.isbatal, h.sub_total, h.sub_total2, h.dpp, h.ppn10,
           h.disc_val_rp, h.disc_cash_rp, h.nilai_faktur, h.bayar, h.nilai_tagihan, h.keterangan,
           h.jenis::varchar(12) as jenis_import,
           round(coalesce(h.nilai_faktur, 0) * coalesce(h.kurs, 1), 2) as nilai_idr
    from pembelian h
    where h.jenis = 'IMPOR';

select fhak_tabel('pembelian', 'header');
select fhak_tabel('pembelian_d', 'lines');
