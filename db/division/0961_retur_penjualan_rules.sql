-- The sales return's rules that build on the shared line import, unpost rights and sales header
-- totals, which are set up after the return's own tables.

select fhak_tabel('retur_penjualan', 'header');

-- Unposting a return needs the unpost right of the menu item Retur2.
update unpost_form set nama_menu = 'Retur2' where kd_form = 'ReturPenjualanFrm';

-- The header's totals follow its lines, as a sales document's do.
create trigger retur_penjualan_d_total after insert or update or delete on retur_penjualan_d
    for each row execute function ftr_sales_header_totals('retur_penjualan', 'no_reg_os');

-- Posting a sales document takes its header's totals from its lines once more, so that the
-- document, its journal and what is still due agree whatever the client last showed: the sums of
-- the lines, less the value and cash discounts as typed, less the credit or debit note. Returns the
-- header columns as jsonb, with the number of lines as "n".
create function fsales_header_posted(pheader jsonb, plines text, pkolom text) returns jsonb
    language plpgsql stable
as $$
declare
    s      record;
    vnilai numeric;
begin
    s := sales_line_totals(plines, pkolom, pheader ->> pkolom);
    vnilai := s.net - coalesce((pheader ->> 'disc_val_rp')::numeric, 0)
              - coalesce((pheader ->> 'disc_cash_rp')::numeric, 0) + s.ppn;
    return jsonb_build_object('n', s.n, 'sub_total', s.gross, 'disc_tpr_rp', s.tpr, 'disc_reg_rp', s.reg,
                              'disc_x_rp', s.x, 'sub_total2', s.net, 'sub_total_ber_ppn', s.ber,
                              'sub_total_non_ppn', s.non, 'dpp', s.dpp, 'ppn10', s.ppn, 'nilai_faktur', vnilai,
                              'nilai_tagihan', vnilai - coalesce((pheader ->> 'bayar')::numeric, 0));
end;
$$;

create or replace function ftr_order_sales_post() returns trigger
    language plpgsql
as $$
declare
    v jsonb;
begin
    if new.ispost = '1' and old.ispost is distinct from '1' then
        if new.isbatal = '1' then
            raise exception 'Bukti sudah di-BATAL-kan, tidak bisa di-POSTING !';
        end if;
        v := fsales_header_posted(to_jsonb(new), 'order_sales_d', 'no_reg_os');
        if (v ->> 'n')::bigint = 0 then
            raise exception 'Data DETAIL ITEM BARANG kosong, tidak perlu di-POSTING !';
        end if;
        new := jsonb_populate_record(new, v);
        new.tgl_jth_tempo := date_trunc('day', new.tgl) + make_interval(days => coalesce(new.top, 0)::int);
    end if;
    return new;
end;
$$;

create function ftr_retur_penjualan_post() returns trigger
    language plpgsql
as $$
begin
    if new.ispost = '1' and old.ispost is distinct from '1' then
        new := jsonb_populate_record(new, fsales_header_posted(to_jsonb(new), 'retur_penjualan_d', 'no_reg_os'));
    end if;
    return new;
end;
$$;

create trigger trg_retur_penjualan_post before update on retur_penjualan
    for each row execute function ftr_retur_penjualan_post();

-- The lines of one posted invoice copied into a return: what was invoiced becomes the invoiced
-- quantity, the returned quantity starts at 0; prices, discounts in percent and the tax kind come
-- with the line. Line keys never repeat across tables, so no copied line is skipped; a second copy
-- is refused by the return's own import.
insert into ambil_form (kd_form, tabel_sumber, tabel_sumber_d, tabel_tujuan, tabel_tujuan_d, kolom_d, kolom_unik,
                       mode_calc)
values ('ReturPenjualanFrm', 'order_sales', 'order_sales_d', 'retur_penjualan', 'retur_penjualan_d',
        '{no_reg_d_reff=no_reg_d,kd_item,keterangan,id_prinsipal,no_serial,garansi,tgl_exp,bkp,ppn,sat_a,sat_t,'
        'sat_d,ra,rt,rd,ra2,rt2,rd2,kg_a,kg_t,kg_d,m3,hrg_a,hrg_t,hrg_d,hrg_beli_a,hrg_beli_t,hrg_beli_d,'
        'qty_a_order=qty_a,qty_t_order=qty_t,qty_d_order=qty_d,disc_tpr_psn,disc_reg_psn,disc_x_psn,ishadiah,'
        'tipe_harga}',
        'no_reg_d', '1');

-- Copies the lines of invoice pno_reg_os_reff into return pno_reg_os. Refused: no invoice named, an
-- unknown, open or cancelled invoice, an invoice of another outlet than the return's, and a second
-- copy into a return that already holds copied lines.
create procedure proc_ambil_faktur(pno_reg_os numeric, pno_reg_os_reff numeric)
    language plpgsql
as $$
declare
    r retur_penjualan;
    f order_sales;
begin
    select * into r from retur_penjualan where no_reg_os = pno_reg_os for update;
    if not found then
        raise exception 'Bukti % tidak ditemukan !', coalesce(pno_reg_os::text, '');
    end if;
    if r.ispost = '1' then
        raise exception 'Maaf, data sudah di-POSTING !';
    end if;
    if coalesce(pno_reg_os_reff, 0) = 0 then
        raise exception 'Maaf, No. Faktur belum diisi !';
    end if;
    select * into f from order_sales where no_reg_os = pno_reg_os_reff;
    if not found then
        raise exception 'Maaf, Faktur % tidak ditemukan !', pno_reg_os_reff;
    end if;
    if f.ispost is distinct from '1' then
        raise exception 'Maaf, Faktur % belum di-POSTING !', pno_reg_os_reff;
    end if;
    if f.isbatal = '1' then
        raise exception 'Maaf, Faktur % sudah di-BATAL-kan !', pno_reg_os_reff;
    end if;
    if f.id_outlet is distinct from r.id_outlet then
        raise exception 'Maaf, Faktur % bukan milik outlet % !', pno_reg_os_reff, coalesce(r.id_outlet, '-');
    end if;
    if exists (select 1 from retur_penjualan_d where no_reg_os = pno_reg_os and no_reg_d_reff is not null) then
        raise exception 'Maaf, baris FAKTUR sudah pernah diambil ke retur ini !';
    end if;
    call proc_ambil_baris('ReturPenjualanFrm', pno_reg_os, pno_reg_os_reff);
    update retur_penjualan_d
    set tgl = r.tgl, tgl_minta_dikirim = r.tgl, id_outlet = r.id_outlet, kd_depo = r.kd_depo,
        kd_lokasi = r.kd_lokasi, qty_a = 0, qty_t = 0, qty_d = 0
    where no_reg_os = pno_reg_os and no_reg_d_reff is not null;
end;
$$;

select fhak_terapkan();
