-- Keys, posting rules and ledger effects of the sales documents, and their procedures.

-- A header saved without a key gets one here, so documents written outside the client (demo
-- data, imports) have keys of the same shape.
create function ftr_sales_key() returns trigger
    language plpgsql
as $$
begin
    if new.no_reg_os is null then
        new.no_reg_os := case tg_table_name
            when 'order_sales' then next_key('seq_penjualan', '2100', coalesce(new.tgl, ftgl_bukti()))
            when 'kontrak'     then next_key('seq_no_kontrak')
            when 'disc_tpr'    then next_key('seq_tpr')
        end;
    end if;
    return new;
end;
$$;

create trigger trg_order_sales_key before insert on order_sales
    for each row execute function ftr_sales_key();
create trigger trg_kontrak_key before insert on kontrak
    for each row execute function ftr_sales_key();
create trigger trg_disc_tpr_key before insert on disc_tpr
    for each row execute function ftr_sales_key();
create trigger trg_order_sales_audit before insert or update on order_sales
    for each row execute function public.ftr_audit();
create trigger trg_kontrak_audit before insert or update on kontrak
    for each row execute function public.ftr_audit();
create trigger trg_disc_tpr_audit before insert or update on disc_tpr
    for each row execute function public.ftr_audit();
create trigger trg_daftar_hrg_jual_audit before insert or update on daftar_hrg_jual
    for each row execute function public.ftr_audit();

-- Posting a delivery note: refused without lines or when cancelled; the header totals are taken
-- from the lines once more, so that the invoice, its journal and the open amount agree whatever
-- roll-up the client last managed; the due date follows from the terms.
create function ftr_order_sales_post() returns trigger
    language plpgsql
as $$
declare
    s record;
begin
    if new.ispost = '1' and old.ispost is distinct from '1' then
        if new.isbatal = '1' then
            raise exception 'Bukti sudah di-BATAL-kan, tidak bisa di-POSTING !';
        end if;
        select count(*) as n,
               coalesce(sum(sub_total_gross), 0) as gross,
               coalesce(sum(coalesce(disc_tpr_rp, 0) + coalesce(disc_tpr2_rp, 0)
                            + coalesce(disc_tpr_mix_rp, 0) + coalesce(disc_tpr_mix2_rp, 0)), 0) as tpr,
               coalesce(sum(coalesce(disc_reg_rp, 0) + coalesce(disc_reg2_rp, 0)
                            + coalesce(disc_reg_mix_rp, 0) + coalesce(disc_reg_mix2_rp, 0)), 0) as reg,
               coalesce(sum(disc_x_rp), 0) as x,
               coalesce(sum(sub_total), 0) as net,
               coalesce(sum(sub_total_ber_ppn), 0) as ber,
               coalesce(sum(sub_total_non_ppn), 0) as non,
               coalesce(sum(dpp), 0) as dpp,
               coalesce(sum(ppn10), 0) as ppn
        into s
        from order_sales_d where no_reg_os = new.no_reg_os;
        if s.n = 0 then
            raise exception 'Data DETAIL ITEM BARANG kosong, tidak perlu di-POSTING !';
        end if;
        new.sub_total := s.gross;
        new.disc_tpr_rp := s.tpr;
        new.disc_reg_rp := s.reg;
        new.disc_x_rp := s.x;
        new.sub_total2 := s.net;
        new.sub_total_ber_ppn := s.ber;
        new.sub_total_non_ppn := s.non;
        new.dpp := s.dpp;
        new.ppn10 := s.ppn;
        new.nilai_faktur := new.sub_total2 - coalesce(new.disc_val_rp, 0) - coalesce(new.disc_cash_rp, 0)
                            + new.ppn10;
        new.nilai_tagihan := new.nilai_faktur - coalesce(new.bayar, 0);
        new.tgl_jth_tempo := date_trunc('day', new.tgl) + make_interval(days => coalesce(new.top, 0)::int);
    end if;
    return new;
end;
$$;

create trigger trg_order_sales_post before update on order_sales
    for each row execute function ftr_order_sales_post();

-- A document has ledger effects while it is posted and not cancelled; whatever changes that
-- (approval, unposting by any path, cancelling) writes or removes them in the same transaction.
create function ftr_ledger_effect() returns trigger
    language plpgsql
as $$
declare
    vwas boolean := old.ispost = '1' and old.isbatal is distinct from '1';
    vnow boolean := new.ispost = '1' and new.isbatal is distinct from '1';
begin
    if vnow and not vwas then
        perform ledger_post(tg_table_name, new.no_reg_os);
    elsif vwas and not vnow then
        perform ledger_unpost(tg_table_name, new.no_reg_os);
    end if;
    return null;
end;
$$;

create trigger trg_order_sales_ledger after update on order_sales
    for each row
    when (old.ispost is distinct from new.ispost or old.isbatal is distinct from new.isbatal)
    execute function ftr_ledger_effect();

-- Stock out for every line and free good, at the line's location; receivable against sales and
-- output VAT, in rupiah at the document's rate. Delivered quantities are the invoiced ones.
create function ledger_post_order_sales(pkey numeric) returns void
    language plpgsql
as $$
declare
    h      order_sales;
    vkurs  numeric;
    vdebet numeric;
    vppn   numeric;
    vperk  varchar;
begin
    select * into h from order_sales where no_reg_os = pkey;
    if not found then
        raise exception 'Bukti % tidak ditemukan !', pkey;
    end if;

    update order_sales_d
    set qty_a_sj = qty_a, qty_t_sj = qty_t, qty_d_sj = qty_d
    where no_reg_os = pkey;

    insert into kartu_stok_sales (
        sumber, no_reg_bukti, kd_form, no_bukti, no_reg_d, tgl, kd_depo, kd_lokasi, kd_item,
        no_serial, tgl_exp, sat_a, sat_t, sat_d, ra, rt, rd, qty_a, qty_t, qty_d, qty_x, qty_y,
        hrg, kategori, jns_transaksi, keterangan)
    select 'order_sales', h.no_reg_os, h.kd_form, h.no_bukti, d.no_reg_d, h.tgl,
           coalesce(d.kd_depo, h.kd_depo), coalesce(d.kd_lokasi, h.kd_lokasi), d.kd_item,
           d.no_serial, d.tgl_exp, d.sat_a, d.sat_t, d.sat_d, d.ra, d.rt, d.rd,
           -coalesce(d.qty_a, 0), -coalesce(d.qty_t, 0), -coalesce(d.qty_d, 0),
           -coalesce(d.qty_x, 0), -coalesce(d.qty_y, 0),
           d.hrg_d, 'PENJUALAN', 'JUAL', h.nama_outlet
    from order_sales_d d
    where d.no_reg_os = pkey and d.kd_item is not null and coalesce(d.qty_x, 0) <> 0
    union all
    select 'order_sales', h.no_reg_os, h.kd_form, h.no_bukti, g.no_reg_d, h.tgl,
           h.kd_depo, h.kd_lokasi, g.kd_item, null, null, g.sat_a, g.sat_t, g.sat_d, g.ra, g.rt, g.rd,
           -g.qty_a, -g.qty_t, -g.qty_d, -g.qty_x,
           -case when g.ra > 0 then round(g.qty_x / g.ra, 4) else g.qty_x end,
           0, 'HADIAH', 'JUAL', h.nama_outlet
    from order_sales_d_hadiah g
    where g.no_reg_os = pkey and g.kd_item is not null and g.qty_x <> 0;

    vkurs := coalesce(nullif(h.kurs, 0), 1);
    vdebet := round(h.nilai_faktur * vkurs, 2);
    vppn := round(h.ppn10 * vkurs, 2);
    if vdebet = 0 and vppn = 0 then
        return;
    end if;
    vperk := fkd_perk_posting(case when h.jenis = 'EKS' then 'PENJUALAN_EKSPOR' else 'PENJUALAN_LOKAL' end);
    insert into jurnal (no_reg_os, sumber, kd_form, no_bukti, tgl, kd_depo, kd_div, kd_perk,
                        nama_perkiraan, debet, kredit, keterangan, id_rekanan)
    select h.no_reg_os, 'order_sales', h.kd_form, h.no_bukti, h.tgl, h.kd_depo, h.kd_div, j.kd_perk,
           p.nama_perkiraan, greatest(j.debet, 0) + greatest(-j.kredit, 0),
           greatest(j.kredit, 0) + greatest(-j.debet, 0),
           left(concat_ws(' ', 'PENJUALAN', h.no_bukti, h.nama_outlet), 255), h.id_outlet
    from (values (fkd_perk_posting('PIUTANG_DAGANG'), vdebet, 0::numeric),
                 (vperk, 0::numeric, vdebet - vppn),
                 (case when vppn <> 0 then fkd_perk_posting('PPN_KELUARAN') end, 0::numeric, vppn)) j (kd_perk, debet, kredit)
    join vperk_all p on p.kd_perk = j.kd_perk
    where j.debet <> 0 or j.kredit <> 0;
end;
$$;

-- Contracts and programmes post without ledger effects; the server only refuses an empty one.
create function ftr_dokumen_post() returns trigger
    language plpgsql
as $$
declare
    vada boolean;
begin
    if new.ispost = '1' and old.ispost is distinct from '1' then
        if new.isbatal = '1' then
            raise exception 'Bukti sudah di-BATAL-kan, tidak bisa di-POSTING !';
        end if;
        if tg_table_name = 'kontrak' then
            vada := exists (select 1 from kontrak_sales_d where no_reg_os = new.no_reg_os);
        else
            vada := exists (select 1 from disc_tpr_item where no_reg_os = new.no_reg_os);
        end if;
        if not vada then
            raise exception 'Data DETAIL ITEM BARANG kosong, tidak perlu di-POSTING !';
        end if;
    end if;
    return new;
end;
$$;

create trigger trg_kontrak_post before update on kontrak
    for each row execute function ftr_dokumen_post();
create trigger trg_disc_tpr_post before update on disc_tpr
    for each row execute function ftr_dokumen_post();

-- Contract lines are valued at the header's rate: a new rate revalues the lines of an open contract.
create function ftr_kontrak_kurs() returns trigger
    language plpgsql
as $$
begin
    if new.ispost <> '1' then
        update kontrak_sales_d set mode_calc = mode_calc
        where no_reg_os = new.no_reg_os and mode_calc = '1';
    end if;
    return null;
end;
$$;

create trigger trg_kontrak_kurs after update on kontrak
    for each row when (old.kurs is distinct from new.kurs)
    execute function ftr_kontrak_kurs();

-- A discount base of '-' belongs to free goods only.
create function ftr_disc_tpr_cek() returns trigger
    language plpgsql
as $$
begin
    if new.dasar_disc = '-' and new.jenis is distinct from 'TPR BARANG' then
        raise exception 'Dasar Potongan atau Jenis Discount tidak tepat !';
    end if;
    return new;
end;
$$;

create trigger trg_disc_tpr_cek before insert or update on disc_tpr
    for each row execute function ftr_disc_tpr_cek();

create function ftr_daftar_hrg_jual_cek() returns trigger
    language plpgsql
as $$
begin
    if new.tgl_akhir < new.tgl_berlaku then
        raise exception 'Tanggal akhir berlaku tidak boleh sebelum tanggal mulai !';
    end if;
    return new;
end;
$$;

create trigger trg_daftar_hrg_jual_cek before insert or update on daftar_hrg_jual
    for each row execute function ftr_daftar_hrg_jual_cek();

-- Lines of a delivery note removed, free goods with them (a new contract pick starts afresh).
create procedure proc_del_osd(pval_name numeric)
    language plpgsql
as $$
begin
    if exists (select 1 from order_sales where no_reg_os = pval_name and ispost = '1') then
        raise exception 'Maaf, data sudah di-POSTING, tidak bisa di-HAPUS !';
    end if;
    delete from order_sales_d_hadiah where no_reg_os = pval_name;
    delete from order_sales_d where no_reg_os = pval_name;
end;
$$;

-- Cancels a document: ISBATAL '1'; its ledger effects go with it (ftr_ledger_effect); logged.
create procedure proc_cancel_os(pno_reg numeric, pkd_form text)
    language plpgsql
as $$
declare
    m     unpost_form;
    vn    integer;
begin
    select * into m from unpost_form where kd_form = btrim(pkd_form);
    if not found then
        raise exception 'Form "%" tidak dikenal, tidak bisa BATAL !', coalesce(pkd_form, '');
    end if;
    if not exists (select 1 from pg_attribute
                   where attrelid = to_regclass(format('%I', m.nama_tabel))
                     and attname = 'isbatal' and not attisdropped) then
        raise exception 'Data % tidak bisa di-BATAL-kan !', m.kd_form;
    end if;
    execute format('update %I set isbatal = ''1'' where %I = $1', m.nama_tabel, m.kolom_kunci)
        using pno_reg;
    get diagnostics vn = row_count;
    if vn = 0 then
        raise exception 'Bukti % tidak ditemukan !', coalesce(pno_reg::text, '');
    end if;
    insert into log_aktifitas (no_bukti, kunci, aktifitas)
    values (pno_reg, left(pno_reg::text, 50), left('BATAL ' || btrim(pkd_form), 50));
end;
$$;

-- Marks the period's posted, not cancelled invoices as handed over for further processing.
create procedure proc_drq_transfer_all(pawal timestamp, pakhir timestamp)
    language plpgsql
as $$
begin
    update order_sales
    set isperalihan = '1'
    where ispost = '1' and isbatal <> '1' and isperalihan <> '1'
      and (pawal is null or pawal = timestamp '1899-12-30' or tgl >= date_trunc('day', pawal))
      and (pakhir is null or pakhir = timestamp '1899-12-30'
           or tgl < date_trunc('day', pakhir) + interval '1 day');
end;
$$;

-- Item lines of a programme from the active items matching principal (code or name), brand and
-- group or sub-group (empty: any); items already listed are kept once.
create procedure proc_disc_tpr_item(pno_reg_os numeric, pprinsipal text, pbrand text,
                                    pkelompok text, pdel text)
    language plpgsql
as $$
declare
    vispost text;
begin
    select ispost into vispost from disc_tpr where no_reg_os = pno_reg_os;
    if not found then
        raise exception 'Program discount belum disimpan !';
    end if;
    if vispost = '1' then
        raise exception 'Maaf, data sudah di-POSTING, tidak bisa di-TAMBAH !';
    end if;
    if pdel = '1' then
        delete from disc_tpr_item where no_reg_os = pno_reg_os;
    end if;
    insert into disc_tpr_item (no_reg_os, kd_item, keterangan, sat_a, sat_t, sat_d, ra, rt, rd,
                               id_prinsipal, brand, kelompok)
    select pno_reg_os, a.kd_item, left(a.nama_item, 100), a.sat_a, a.sat_t, a.sat_d, a.ra, a.rt, a.rd,
           a.id_prinsipal, a.brand, a.kelompok
    from vdaftar_item_aktif a
    where (coalesce(pprinsipal, '') = '' or a.id_prinsipal ilike '%' || pprinsipal || '%'
           or a.nama_prinsipal ilike '%' || pprinsipal || '%')
      and (coalesce(pbrand, '') = '' or a.brand ilike '%' || pbrand || '%')
      and (coalesce(pkelompok, '') = '' or a.kelompok ilike '%' || pkelompok || '%'
           or a.sub_kelompok ilike '%' || pkelompok || '%')
      and not exists (select 1 from disc_tpr_item i
                      where i.no_reg_os = pno_reg_os and i.kd_item = a.kd_item)
    order by a.kd_item;
end;
$$;

-- Outlet lines of a programme from the active outlets matching channel, category and cluster.
-- Outlets stay open to change on a posted programme.
create procedure proc_disc_tpr_outlet(pno_reg_os numeric, pchannel text, pkategori text,
                                      pcluster text, pdel text)
    language plpgsql
as $$
begin
    if not exists (select 1 from disc_tpr where no_reg_os = pno_reg_os) then
        raise exception 'Program discount belum disimpan !';
    end if;
    if pdel = '1' then
        delete from disc_tpr_outlet where no_reg_os = pno_reg_os;
    end if;
    insert into disc_tpr_outlet (no_reg_os, id_outlet, nama_outlet, channel, kategori, slsman)
    select pno_reg_os, o.id_outlet, o.nama_outlet, o.channel, o.kategori, o.slsman
    from vdaftar_outlet_aktif o
    where (coalesce(pchannel, '') = '' or o.channel ilike '%' || pchannel || '%')
      and (coalesce(pkategori, '') = '' or o.kategori ilike '%' || pkategori || '%')
      and (coalesce(pcluster, '') = '' or o.slsman ilike '%' || pcluster || '%')
      and not exists (select 1 from disc_tpr_outlet t
                      where t.no_reg_os = pno_reg_os and t.id_outlet = o.id_outlet)
    order by o.id_outlet;
end;
$$;

-- The posted lock on the server: lines of a posted document are neither added nor removed (later
-- steps may still write their own columns), and a posted document is not deleted. The share lock
-- makes a line written while the header is being posted wait for the posting and then see it.
create function ftr_baris_terkunci() returns trigger
    language plpgsql
as $$
declare
    vkey    numeric := case when tg_op = 'DELETE' then old.no_reg_os else new.no_reg_os end;
    vispost text;
begin
    case tg_table_name
        when 'order_sales_d' then
            select ispost into vispost from order_sales where no_reg_os = vkey for share;
        when 'kontrak_sales_d' then
            select ispost into vispost from kontrak where no_reg_os = vkey for share;
        when 'disc_tpr_item' then
            select ispost into vispost from disc_tpr where no_reg_os = vkey for share;
    end case;
    if vispost = '1' then
        raise exception 'Maaf, data sudah di-POSTING, tidak bisa di-% !',
            case tg_op when 'INSERT' then 'TAMBAH' else 'HAPUS' end;
    end if;
    return case when tg_op = 'DELETE' then old else new end;
end;
$$;

create trigger trg_order_sales_d_kunci before insert or delete on order_sales_d
    for each row execute function ftr_baris_terkunci();
create trigger trg_kontrak_sales_d_kunci before insert or delete on kontrak_sales_d
    for each row execute function ftr_baris_terkunci();
create trigger trg_disc_tpr_item_kunci before insert or delete on disc_tpr_item
    for each row execute function ftr_baris_terkunci();

create function ftr_dokumen_hapus() returns trigger
    language plpgsql
as $$
begin
    if old.ispost = '1' then
        raise exception 'Maaf, data sudah di-POSTING, tidak bisa di-HAPUS !';
    end if;
    return old;
end;
$$;

create trigger trg_order_sales_hapus before delete on order_sales
    for each row execute function ftr_dokumen_hapus();
create trigger trg_kontrak_hapus before delete on kontrak
    for each row execute function ftr_dokumen_hapus();
create trigger trg_disc_tpr_hapus before delete on disc_tpr
    for each row execute function ftr_dokumen_hapus();
