-- Import declarations (PIB): the customs declaration of one import. Its lines are the imported
-- items themselves, rows of daftar_item linked by no_pib; the server derives the declaration's
-- values, weights and taxes from them, so the header always agrees with its items.

create sequence no_pib start with 19900001 minvalue 19900001 maxvalue 19999999;
-- Item codes of imported goods are "12" and six digits: a seventh digit would be cut and repeat codes.
alter sequence seq_kd_item maxvalue 999999;

create table pib (
    no_reg_os                    numeric primary key,
    kd_form                      varchar(10),
    tgl                          timestamp(0),
    no_dokumen                   varchar(50),
    no_pengajuan                 varchar(50),
    tgl_pengajuan                timestamp(0),
    kantor_pabean                varchar(50),
    no_po                        varchar(50),
    ispost                       varchar(1) not null default '0',
    keterangan                   varchar(255),
    catatan                      varchar(255),
    mode_input                   varchar(6),
    jenis_pib                    varchar(50),
    jenis_import                 varchar(50),
    cara_pembayaran              varchar(50),
    pengirim_id                  varchar(6),
    pengirim_nama                varchar(50),
    pengirim_alamat              varchar(255),
    pengirim_negara              varchar(50),
    penjual_id                   varchar(6),
    penjual_nama                 varchar(50),
    penjual_alamat               varchar(255),
    penjual_negara               varchar(50),
    importir_identitas           varchar(50),
    importir_nama                varchar(50),
    importir_alamat              varchar(255),
    importir_negara              varchar(50),
    importir_status              varchar(50),
    importir_apip                varchar(50),
    pemilik_barang_identitas     varchar(50),
    pemilik_barang_nama          varchar(50),
    pemilik_barang_alamat        varchar(255),
    pemilik_barang_negara        varchar(50),
    ppjk_npwp                    varchar(50),
    ppjk_nama                    varchar(50),
    ppjk_alamat                  varchar(50),
    ppjk_np_ppjk                 varchar(50),
    tgl_ppjk                     timestamp(0),
    cara_pengangkutan            varchar(50),
    nama_sarana_pengangkut       varchar(50),
    tgl_perk_tiba                timestamp(0),
    pelabuhan_muat               varchar(50),
    pelabuhan_transit            varchar(50),
    pelabuhan_tujuan             varchar(50),
    no_invoice                   varchar(50),
    tgl_invoice                  timestamp(0),
    no_transaksi_lai             varchar(50),
    tgl_transaksi_lai            timestamp(0),
    no_house_bl                  varchar(50),
    tgl_house_bl                 timestamp(0),
    no_bci1                      varchar(50),
    tgl_bci1                     timestamp(0),
    pemenuhan_persyaratan_impor  varchar(50),
    tempat_penimbunan            varchar(50),
    valuta                       varchar(50),
    ndpbm                        numeric,
    nilai_cfr                    numeric,
    asuransi                     numeric,
    freight                      numeric,
    nilai_pebean                 numeric,
    kurs                         numeric,
    nomor_peti_kemas             varchar(50),
    jumlah_jenis_dan_merek       varchar(50),
    berat_kotor                  numeric,
    berat_bersih                 numeric,
    bm numeric,
    bm2 numeric,
    bm3 numeric,
    bm4 numeric,
    bm5 numeric,
    bm6 numeric,
    bm_kite numeric,
    bm_kite2 numeric,
    bm_kite3 numeric,
    bm_kite4 numeric,
    bm_kite5 numeric,
    bm_kite6 numeric,
    bmt numeric,
    bmt2 numeric,
    bmt3 numeric,
    bmt4 numeric,
    bmt5 numeric,
    bmt6 numeric,
    cukai numeric,
    cukai2 numeric,
    cukai3 numeric,
    cukai4 numeric,
    cukai5 numeric,
    cukai6 numeric,
    ppn numeric,
    ppn2 numeric,
    ppn3 numeric,
    ppn4 numeric,
    ppn5 numeric,
    ppn6 numeric,
    ppnbm numeric,
    ppnbm2 numeric,
    ppnbm3 numeric,
    ppnbm4 numeric,
    ppnbm5 numeric,
    ppnbm6 numeric,
    pph numeric,
    pph2 numeric,
    pph3 numeric,
    pph4 numeric,
    pph5 numeric,
    pph6 numeric,
    total numeric,
    total2 numeric,
    total3 numeric,
    total4 numeric,
    total5 numeric,
    total6 numeric,
    tgl_insert                   timestamp(0),
    opr_insert                   varchar(50),
    tgl_update                   timestamp(0),
    opr_update                   varchar(50)
);
create index pib_tgl on pib (tgl);
create trigger trg_pib_audit before insert or update on pib
    for each row execute function public.ftr_audit();

-- A declaration with items is not deleted: the items stay in the item master with its key. (A
-- trigger, not a foreign key: items of declarations kept elsewhere may name keys this table lacks.)
create function ftr_pib_hapus() returns trigger
    language plpgsql
as $$
begin
    if exists (select 1 from daftar_item where no_pib = old.no_reg_os) then
        raise exception 'Maaf, PIB % masih punya DETAIL ITEM BARANG, hapus item-nya dulu !', old.no_reg_os;
    end if;
    return old;
end;
$$;
create trigger pib_hapus before delete on pib
    for each row execute function ftr_pib_hapus();

-- Everything the declaration's items decide: CFR value and net weight, VAT, luxury tax and income
-- tax on the rupiah value of each item (its value at its own rate) at its rates, the exempted part
-- apart, the totals of each settlement, the customs value and the rate. Posting needs items.
create function ftr_pib_turunan() returns trigger
    language plpgsql
as $$
declare
    v record;
begin
    select coalesce(sum(sub_total), 0) as cfr,
           coalesce(sum(kg_bersih), 0) as berat,
           round(coalesce(sum(d.dasar * coalesce(ppn_psn, 0) * (100 - coalesce(ppn_bbs, 0))), 0) / 10000, 0) as ppn,
           round(coalesce(sum(d.dasar * coalesce(ppn_psn, 0) * coalesce(ppn_bbs, 0)), 0) / 10000, 0) as ppn5,
           round(coalesce(sum(d.dasar * coalesce(pph, 0) * (100 - coalesce(pph_bbs, 0))), 0) / 10000, 0) as pph,
           round(coalesce(sum(d.dasar * coalesce(pph, 0) * coalesce(pph_bbs, 0)), 0) / 10000, 0) as pph5,
           round(coalesce(sum(d.dasar * coalesce(ppnbn, 0) * (100 - coalesce(ppnbn_bbs, 0))), 0) / 10000, 0) as ppnbm,
           round(coalesce(sum(d.dasar * coalesce(ppnbn, 0) * coalesce(ppnbn_bbs, 0)), 0) / 10000, 0) as ppnbm5,
           count(*) as ndata
    into v
    from (select i.*, coalesce(i.sub_total, 0) * coalesce(i.kurs, 0) as dasar
          from daftar_item i where i.no_pib = new.no_reg_os) d;
    if tg_op = 'UPDATE' and new.ispost = '1' and old.ispost is distinct from '1' and v.ndata = 0 then
        raise exception 'Data DETAIL ITEM BARANG kosong, tidak perlu di-POSTING !';
    end if;
    new.nilai_cfr := v.cfr;
    new.berat_bersih := v.berat;
    new.ppn := v.ppn;
    new.ppn5 := v.ppn5;
    new.pph := v.pph;
    new.pph5 := v.pph5;
    new.ppnbm := v.ppnbm;
    new.ppnbm5 := v.ppnbm5;
    new.nilai_pebean := v.cfr + coalesce(new.asuransi, 0) + coalesce(new.freight, 0);
    new.kurs := new.ndpbm;
    new.total := coalesce(new.bm, 0) + coalesce(new.bm_kite, 0) + coalesce(new.bmt, 0)
                  + coalesce(new.cukai, 0) + coalesce(new.ppn, 0) + coalesce(new.ppnbm, 0)
                  + coalesce(new.pph, 0);
    new.total2 := coalesce(new.bm2, 0) + coalesce(new.bm_kite2, 0) + coalesce(new.bmt2, 0)
                  + coalesce(new.cukai2, 0) + coalesce(new.ppn2, 0) + coalesce(new.ppnbm2, 0)
                  + coalesce(new.pph2, 0);
    new.total3 := coalesce(new.bm3, 0) + coalesce(new.bm_kite3, 0) + coalesce(new.bmt3, 0)
                  + coalesce(new.cukai3, 0) + coalesce(new.ppn3, 0) + coalesce(new.ppnbm3, 0)
                  + coalesce(new.pph3, 0);
    new.total4 := coalesce(new.bm4, 0) + coalesce(new.bm_kite4, 0) + coalesce(new.bmt4, 0)
                  + coalesce(new.cukai4, 0) + coalesce(new.ppn4, 0) + coalesce(new.ppnbm4, 0)
                  + coalesce(new.pph4, 0);
    new.total5 := coalesce(new.bm5, 0) + coalesce(new.bm_kite5, 0) + coalesce(new.bmt5, 0)
                  + coalesce(new.cukai5, 0) + coalesce(new.ppn5, 0) + coalesce(new.ppnbm5, 0)
                  + coalesce(new.pph5, 0);
    new.total6 := coalesce(new.bm6, 0) + coalesce(new.bm_kite6, 0) + coalesce(new.bmt6, 0)
                  + coalesce(new.cukai6, 0) + coalesce(new.ppn6, 0) + coalesce(new.ppnbm6, 0)
                  + coalesce(new.pph6, 0);
    return new;
end;
$$;
-- Named to run after the shared key and lock triggers, which judge what the user wrote.
create trigger pib_turunan before insert or update on pib
    for each row execute function ftr_pib_turunan();

-- An item saved or removed re-derives its declaration (the update above does the work).
create function ftr_daftar_item_pib() returns trigger
    language plpgsql
as $$
begin
    if tg_op <> 'INSERT' and old.no_pib is not null then
        update pib set no_reg_os = no_reg_os where no_reg_os = old.no_pib;
    end if;
    if tg_op = 'INSERT' or (tg_op = 'UPDATE' and new.no_pib is distinct from old.no_pib) then
        update pib set no_reg_os = no_reg_os where no_reg_os = new.no_pib;
    end if;
    return null;
end;
$$;
create trigger trg_daftar_item_pib after insert or delete or update of no_pib, sub_total, kurs, kg_bersih, ppn_psn,
    pph, ppnbn, ppn_bbs, pph_bbs, ppnbn_bbs on daftar_item
    for each row execute function ftr_daftar_item_pib();

-- The items of a posted declaration keep what the declaration wrote; the item master may still
-- change the rest of the row.
create function ftr_daftar_item_pib_terkunci() returns trigger
    language plpgsql
as $$
declare
    vkolom  constant text[] := array['kd_item', 'nama_item', 'keterangan', 'kd_ext', 'no_pib', 'id_prinsipal', 'jml',
                                     'sat_a', 'jml_isi', 'sat_d', 'sub_total', 'kg_bersih', 'ppn_psn', 'pph',
                                     'ppnbn', 'ppn_bbs', 'pph_bbs', 'ppnbn_bbs', 'kurs', 'isimpor', 'kd_parent',
                                     'ppn', 'bcode_d', 'kd_kel'];
    vlama   jsonb := case when tg_op <> 'INSERT' then to_jsonb(old) end;
    vbaru   jsonb := case when tg_op <> 'DELETE' then to_jsonb(new) end;
    vposted boolean;
begin
    -- The share lock makes an item written while its declaration is being posted wait and see it.
    perform 1 from pib p
    where p.no_reg_os in ((vlama ->> 'no_pib')::numeric, (vbaru ->> 'no_pib')::numeric)
    for share;
    vposted := exists (select 1 from pib p
                       where p.no_reg_os in ((vlama ->> 'no_pib')::numeric, (vbaru ->> 'no_pib')::numeric)
                         and p.ispost = '1');
    if not vposted then
        return case when tg_op = 'DELETE' then old else new end;
    end if;
    if tg_op = 'UPDATE' then
        if dokumen_dalam_unpost(tg_table_schema) or (select bool_and(vlama -> k is not distinct from vbaru -> k) from unnest(vkolom) k) then
            return new;
        end if;
        raise exception using errcode = 'object_not_in_prerequisite_state',
            message = 'Maaf, data sudah di-POSTING, tidak bisa di-EDIT !';
    end if;
    raise exception 'Maaf, data sudah di-POSTING, tidak bisa di-% !',
        case tg_op when 'INSERT' then 'TAMBAH' else 'HAPUS' end;
end;
$$;
create trigger trg_daftar_item_pib_terkunci before insert or update or delete on daftar_item
    for each row execute function ftr_daftar_item_pib_terkunci();

-- Key from no_pib, the posted lock and the delete guard; the items check is the derivation's.
call attach_document_triggers('pib', null, 'no_reg_os', 'no_pib', null, false, '{}', '{}');

insert into unpost_form (kd_form, nama_tabel, kolom_kunci, nama_menu) values ('PIBFrm', 'pib', 'no_reg_os', 'PIB1');

select fhak_tabel('pib', 'header');

insert into daftar_transaksi (nama_form, kd_form, judul_laporan, jenis)
select 'PIBFrm/ REKAP PER SUPLIER', nextval('seq_daftar_transaksi'), 'REKAP PER SUPLIER', 'LAPORAN'
where not exists (select 1 from daftar_transaksi where nama_form = 'PIBFrm/ REKAP PER SUPLIER');
