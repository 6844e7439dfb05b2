-- Finance tables shared by the cash and bank forms, the payment bookings and the ledgers: vouchers
-- and their lines, booking lines, memorial journals and their lines in jurnal, key sequences of the
-- dispatch and finance documents, posting settings and the lists the pickers read. Written so that
-- it also runs after another area made some of these objects first.

-- Keys: YY || kind || n through next_key, one kind code per sequence.
create sequence if not exists seq_sj;
create sequence if not exists seq_do;          -- kind 2400
create sequence if not exists seq_terkirim;
create sequence if not exists seq_dt;          -- kind 3100
create sequence if not exists seq_bukti_bayar; -- kind 3200: bank vouchers
create sequence if not exists seq_kas_kecil;   -- kind 3300: petty cash vouchers
create sequence if not exists seq_bukti_bayar2; -- kind 3400: return settlement vouchers
create sequence if not exists seq_jurnal_memo; -- kind 3500
create sequence if not exists seq_jurnal_cbc;  -- kind 3600: cheque and giro clearings

-- Posting settings of finance: accounts by purpose, and texts (the VAT invoice's signatory).
alter table config_posting add column if not exists teks varchar(100);
insert into config_posting (kode, kd_perk, nilai, keterangan) values
    ('BANK_DEFAULT',       null, null, 'Bank default pencairan cek/ BG'),
    ('KAS_KECIL',          null, null, 'Perkiraan kas kecil (kode atau awalan kode)'),
    ('CEK_TRANSIT',        '1121', null, 'Awalan cek/ BG dalam perjalanan, diikuti kode depo'),
    ('BIAYA_BANK',         null, null, 'Biaya bank pencairan cek/ BG'),
    ('HUTANG_DAGANG',      null, null, 'Hutang dagang'),
    ('PENANDATANGAN_PPN',  null, null, 'Nama penandatangan faktur pajak'),
    ('JABATAN_PPN',        null, null, 'Jabatan penandatangan faktur pajak')
on conflict (kode) do nothing;

-- The bank a clearing line debits unless the user picks another: a detail account of the chart.
create or replace function fkd_perk_bank() returns varchar
    language plpgsql stable
as $$
declare
    vperk varchar;
begin
    select p.kd_perk into vperk
    from config_posting c
    join daftar_perkiraan p on p.kd_perk = c.kd_perk and p.isdetail = '1'
    where c.kode = 'BANK_DEFAULT';
    if vperk is null then
        raise exception 'Bank default belum diset di konfigurasi posting (BANK_DEFAULT) !';
    end if;
    return vperk;
end;
$$;

-- Voucher headers of every kind: bank (KD_FORM 119), petty cash (122, JNS_KAS "KAS KECIL"), return
-- settlements ("VOUCHER RTR"); the booking forms set ISPOST2 on posted vouchers.
create table if not exists bukti_bayar (no_reg_os numeric not null primary key);
alter table bukti_bayar
    add column if not exists kd_form         varchar(10),
    add column if not exists tgl             timestamp(0),
    add column if not exists no_bukti        varchar(15),
    add column if not exists jns_bayar       varchar(12),
    add column if not exists cara_bayar      varchar(12),
    add column if not exists kd_perk         varchar(20) collate "C",
    add column if not exists nama_perkiraan  varchar(100),
    add column if not exists kd_perk2        varchar(20) collate "C",
    add column if not exists nama_perkiraan2 varchar(100),
    add column if not exists nilai           numeric,
    add column if not exists terima_dari     varchar(50),
    add column if not exists no_cek_bg_tt    varchar(20),
    add column if not exists tgl_jth_tempo   timestamp(0),
    add column if not exists id_collector    varchar(12),
    add column if not exists nama_collector  varchar(50),
    add column if not exists no_dt           varchar(20),
    add column if not exists kd_depo         varchar(2),
    add column if not exists mu              varchar(3),
    add column if not exists kurs            numeric,
    add column if not exists jns_kas         varchar(10),
    add column if not exists keterangan      varchar(255),
    add column if not exists catatan         varchar(255),
    add column if not exists ispost          varchar(1) not null default '0',
    add column if not exists ispost2         varchar(1) not null default '0',
    add column if not exists no_bukti2       varchar(15),
    add column if not exists adjustment      numeric,
    add column if not exists bi_materai      numeric,
    add column if not exists isbatal         varchar(1) not null default '0',
    add column if not exists mode_input      varchar(6),
    add column if not exists sub_total       numeric,
    add column if not exists tgl_approve     timestamp(0),
    add column if not exists opr_approve     varchar(50),
    add column if not exists tgl_approve2    timestamp(0),
    add column if not exists opr_approve2    varchar(50),
    add column if not exists tgl_insert      timestamp(0),
    add column if not exists opr_insert      varchar(50),
    add column if not exists tgl_update      timestamp(0),
    add column if not exists opr_update      varchar(50);
create index if not exists bukti_bayar_tgl on bukti_bayar (tgl);
create index if not exists bukti_bayar_kd_form on bukti_bayar (kd_form);

create table if not exists bukti_bayar_d (no_reg_d numeric not null primary key);
alter table bukti_bayar_d
    add column if not exists no_reg_os      numeric,
    add column if not exists kd_perk        varchar(20) collate "C",
    add column if not exists nama_perkiraan varchar(100),
    add column if not exists keterangan     varchar(255),
    add column if not exists jumlah         numeric,
    add column if not exists debet          numeric,
    add column if not exists kredit         numeric,
    add column if not exists tgl            timestamp(0),
    add column if not exists kd_depo        varchar(2),
    add column if not exists kd_div         varchar(3),
    add column if not exists nik            varchar(12),
    add column if not exists no_polisi      varchar(12),
    add column if not exists jns_bayar      varchar(12);
create index if not exists bukti_bayar_d_no_reg_os on bukti_bayar_d (no_reg_os);

-- Booking lines: one invoice (or, in settlements, one invoice paid with one return) per row.
create table if not exists pembayaran_d (no_reg_pd numeric not null primary key);
alter table pembayaran_d
    add column if not exists no_reg_os       numeric,
    add column if not exists no_faktur       numeric,
    add column if not exists no_reff_ext     varchar(20),
    add column if not exists tgl             timestamp(0),
    add column if not exists tgl_jth_tempo   timestamp(0),
    add column if not exists id_outlet       varchar(6),
    add column if not exists nama_outlet     varchar(50),
    add column if not exists kd_perk         varchar(20),
    add column if not exists keterangan      varchar(255),
    add column if not exists nilai_faktur    numeric,
    add column if not exists sisa_tagihan    numeric,
    add column if not exists voucher_klaim   numeric,
    add column if not exists voucher_lain    numeric,
    add column if not exists bayar_tunai     numeric,
    add column if not exists bayar_cek       numeric,
    add column if not exists bayar_tt        numeric,
    add column if not exists bayar_pending   numeric,
    add column if not exists bi_materai      numeric,
    add column if not exists koreksi         numeric,
    add column if not exists sisa_baru       numeric,
    add column if not exists no_bukti_kntrk  varchar(15),
    add column if not exists no_bukti_sj     varchar(15),
    add column if not exists no_bukti_si     varchar(15),
    add column if not exists kd_pembayaran   varchar(12),
    add column if not exists no_reg_os_kasir numeric,
    add column if not exists no_cek_bg_tt    varchar(20),
    add column if not exists no_retur        numeric,
    add column if not exists no_reff_retur   varchar(20),
    add column if not exists nilai_retur     numeric,
    add column if not exists id_outlet_retur varchar(6);
create index if not exists pembayaran_d_no_reg_os on pembayaran_d (no_reg_os);
create index if not exists pembayaran_d_no_faktur on pembayaran_d (no_faktur);

-- Memorial journal headers; their lines are rows of jurnal under the header's key.
create table if not exists jurnal_memo (no_reg_os numeric not null primary key);
alter table jurnal_memo
    add column if not exists kd_form    varchar(10),
    add column if not exists tgl        timestamp(0),
    add column if not exists no_reff    varchar(20),
    add column if not exists keterangan varchar(255),
    add column if not exists catatan    varchar(255),
    add column if not exists kd_depo    varchar(2),
    add column if not exists ispost     varchar(1) not null default '0',
    add column if not exists isbatal    varchar(1) not null default '0',
    add column if not exists mode_input varchar(6),
    add column if not exists tgl_insert timestamp(0),
    add column if not exists opr_insert varchar(50),
    add column if not exists tgl_update timestamp(0),
    add column if not exists opr_update varchar(50);

-- The memorial columns of the ledger lines. Lines typed on a memorial journal carry the source
-- "MEMORIAL", which no table name can be, so the posting writers never touch them; a writer
-- that names no source writes such a line. Their amounts may be negative (reversals).
alter table jurnal
    add column if not exists no_reg_d        numeric,
    add column if not exists nik             varchar(12),
    add column if not exists no_polisi       varchar(12),
    add column if not exists no_reg_os_reff  numeric,
    add column if not exists kd_perk2        varchar(20) collate "C",
    add column if not exists nama_perkiraan2 varchar(100),
    add column if not exists mode_input      varchar(12);
alter table jurnal alter column sumber set default 'MEMORIAL';
create unique index if not exists jurnal_no_reg_d on jurnal (no_reg_d);
alter table jurnal drop constraint if exists jurnal_check;
alter table jurnal add constraint jurnal_check check (sumber = 'MEMORIAL' or (debet >= 0 and kredit >= 0));

create trigger trg_bukti_bayar_audit before insert or update on bukti_bayar
    for each row execute function public.ftr_audit();
create trigger trg_jurnal_memo_audit before insert or update on jurnal_memo
    for each row execute function public.ftr_audit();

-- Lists of the pickers.
create or replace view vperk_bukti_bayar as
    select kd_perk, nama_perkiraan, isdetail
    from vperk_all
    where iskas_besar = '1' or kd_perk = '112'
    order by kd_perk;

create or replace view vperk_kas_kecil as
    select p.kd_perk, p.nama_perkiraan, p.isdetail
    from vperk_all p
    where exists (select 1 from config_posting c
                  where c.kode = 'KAS_KECIL' and c.kd_perk is not null and starts_with(p.kd_perk, c.kd_perk))
    order by p.kd_perk;

create or replace view vdaftar_collector as
    select k.nik::varchar(12) as id_collector, k.nama_karyawan::varchar(50) as nama_collector, k.kd_depo
    from daftar_karyawan k
    join daftar_karyawan_jabatan j on j.kd_jab = k.kd_jab
    where upper(j.nama_jabatan) like '%COLLECTOR%' or upper(j.nama_jabatan) like '%PENAGIH%'
    order by k.nik;

-- Drivers of the login's default depot.
create or replace view vdaftar_sopir_depo as
    select k.nik, k.nama_karyawan, k.kd_depo
    from daftar_karyawan k
    join daftar_karyawan_jabatan j on j.kd_jab = k.kd_jab
    where (upper(j.nama_jabatan) like '%SOPIR%' or upper(j.nama_jabatan) like '%DRIVER%')
      and k.kd_depo = (select kd_depo from perusahaan limit 1)
    order by k.nik;

-- The one source of open receivable amounts: posted, not cancelled sales documents, less the
-- allocations of booked vouchers (ISPOST2 "1"); cheques not yet cleared apart as pending.
create or replace view vpiutang_sisa as
    select o.no_reg_os as no_faktur, o.no_bukti, o.tgl, o.tgl_jth_tempo, o.id_outlet, o.nama_outlet, o.mu,
           o.nilai_faktur as nilai_tagihan,
           coalesce(b.bayar, 0) as bayar,
           coalesce(b.bayar_pending, 0) as bayar_pending,
           o.nilai_faktur - coalesce(b.bayar, 0) - coalesce(b.bayar_pending, 0) as sisa_tagihan
    from order_sales o
    left join (select d.no_faktur,
                      sum(coalesce(d.voucher_klaim, 0) + coalesce(d.voucher_lain, 0) + coalesce(d.bayar_tunai, 0)
                          + coalesce(d.bayar_cek, 0) + coalesce(d.bayar_tt, 0)) as bayar,
                      sum(coalesce(d.bayar_pending, 0)) as bayar_pending
               from pembayaran_d d
               join bukti_bayar v on v.no_reg_os = d.no_reg_os and v.ispost2 = '1'
               group by d.no_faktur) b on b.no_faktur = o.no_reg_os
    where o.ispost = '1' and o.isbatal is distinct from '1';

-- Unposting: the flag a form's unpost resets (booking forms reset ISPOST2 only), and a flag that
-- holds the unpost back while set (a voucher stays posted while it is booked).
alter table unpost_form add column if not exists kolom_post varchar(63) not null default 'ispost';
alter table unpost_form add column if not exists kolom_tahan varchar(63);

create or replace procedure proc_unpost_os_jalan(pkd_form text, pkunci_teks text, pkunci_angka numeric, pcatatan text)
    language plpgsql
as $$
declare
    vmap     unpost_form%rowtype;
    vtabel   regclass;
    vtipe    text;
    vwhere   text;
    vkunci   text := btrim(pkunci_teks);
    vangka   numeric := pkunci_angka;
    vjumlah  bigint;
    vispost  text;
    vtahan   text;
    vnyata   text;
begin
    select * into vmap from unpost_form where kd_form = btrim(pkd_form);
    if not found then
        raise exception 'Form "%" tidak dikenal, tidak bisa UNPOST !', coalesce(pkd_form, '');
    end if;
    vtabel := to_regclass(format('%I', vmap.nama_tabel));
    if vtabel is null then
        raise exception 'Tabel % untuk form % tidak ada !', vmap.nama_tabel, vmap.kd_form;
    end if;
    select format_type(a.atttypid, null) into vtipe
    from pg_attribute a
    where a.attrelid = vtabel and a.attname = vmap.kolom_kunci and not a.attisdropped;
    if vtipe is null then
        raise exception 'Kolom % tidak ada di tabel % !', vmap.kolom_kunci, vmap.nama_tabel;
    end if;

    if vkunci = '' then
        vkunci := null;
    end if;
    if vkunci is null and vangka is null then
        raise exception 'Kunci data % belum diisi !', vmap.kd_form;
    end if;

    if vtipe in ('numeric', 'integer', 'bigint', 'smallint') then
        if vangka is null then
            if vkunci !~ '^[0-9]+(\.[0-9]+)?$' then
                raise exception 'Data % dengan kunci % tidak ditemukan !', vmap.kd_form, vkunci;
            end if;
            vangka := vkunci::numeric;
        end if;
        vwhere := format('%I = $2', vmap.kolom_kunci);
    elsif vkunci is not null then
        vwhere := format('%I = $1', vmap.kolom_kunci);
    else
        vwhere := format('%1$I ~ ''^[0-9]+$'' and cast(%1$I as numeric) = $2', vmap.kolom_kunci);
    end if;

    -- Lock first, so that two unposts of one record run one after the other.
    execute format('select count(*) from (select 1 from %I where %s for update) q', vmap.nama_tabel, vwhere)
        into vjumlah using vkunci, vangka;
    if vjumlah = 0 then
        raise exception 'Data % dengan kunci % tidak ditemukan !', vmap.kd_form, coalesce(vkunci, vangka::text);
    elsif vjumlah > 1 then
        raise exception 'Kunci % cocok dengan % data %, unpost dengan kode lengkap !',
            vangka, vjumlah, vmap.kd_form;
    end if;

    execute format('select cast(%I as text), cast(%I as text), %s from %I where %s', vmap.kolom_post,
                   vmap.kolom_kunci, case when vmap.kolom_tahan is null then 'null' else format('cast(%I as text)', vmap.kolom_tahan) end,
                   vmap.nama_tabel, vwhere)
        into vispost, vnyata, vtahan using vkunci, vangka;
    -- An open record (also one without a flag) stays as it is, and nothing is logged.
    if coalesce(vispost, '0') <> '1' then
        return;
    end if;
    if vtahan = '1' then
        raise exception 'Maaf, bukti sudah dibukukan (%), UNPOST pembukuannya dulu !', upper(vmap.kolom_tahan);
    end if;

    execute format('update %I set %I = ''0'' where %s', vmap.nama_tabel, vmap.kolom_post, vwhere)
        using vkunci, vangka;

    insert into log_aktifitas (no_bukti, kunci, aktifitas, catatan)
    values (case when vnyata ~ '^[0-9]{1,30}$' then vnyata::numeric end,
            left(vnyata, 50),
            left('UNPOST ' || vmap.kd_form, 50),
            nullif(pcatatan, ''));
end;
$$;
revoke all on procedure proc_unpost_os_jalan(text, text, numeric, text) from public;

-- The forms of dispatch and finance; each area that builds a form's table keeps its row.
insert into unpost_form (kd_form, nama_tabel, kolom_kunci, nama_menu, kolom_post, kolom_tahan) values
    ('ReturPenjualanFrm',  'retur_penjualan', 'no_reg_os', 'ReturPenjualan1',         'ispost',  null),
    ('PerintahMuatFrm',    'surat_jalan',     'no_reg_os', 'OrderLoading1',           'ispost',  null),
    ('PengirimanFrm',      'pengiriman',      'no_reg_os', 'PengirimanDO1',           'ispost',  null),
    ('FakturTerkirimFrm',  'faktur_terkirim', 'no_reg_os', 'RegisterFakturKembali1',  'ispost',  null),
    ('DTFrm',              'dt',              'no_reg_os', 'Tagihan1',                'ispost',  null),
    ('DT2Frm',             'dt',              'no_reg_os', 'agihanFakturDT1',         'ispost',  null),
    ('BuktiBayarFrm',      'bukti_bayar',     'no_reg_os', 'KasBesar1',               'ispost',  'ispost2'),
    ('KasKecilFrm',        'bukti_bayar',     'no_reg_os', 'KasKecil1',               'ispost',  'ispost2'),
    ('PembayaranARFrm',    'bukti_bayar',     'no_reg_os', 'Pembayaran1',             'ispost2', null),
    ('PembayaranAPFrm',    'bukti_bayar',     'no_reg_os', 'Pembayaaran1',            'ispost2', null),
    ('PembayaranReturFrm', 'bukti_bayar',     'no_reg_os', 'PembayaranRetur1',        'ispost2', null),
    ('JurnalMemoFrm',      'jurnal_memo',     'no_reg_os', 'JurnalMemorial1',         'ispost',  null),
    ('CekBGCairFrm',       'cek_bg_cair',     'no_reg_os', 'CekBGTTCair1',            'ispost',  null)
on conflict (kd_form) do nothing;

-- Registry rows of the pages that had none.
insert into daftar_transaksi (nama_form, kd_form, judul_laporan)
select v.nama_form, nextval('seq_daftar_transaksi')::text, v.judul
from (values ('JurnalMemoFrm/ JURNAL MEMORIAL', 'JURNAL MEMORIAL'),
             ('CekBGCairFrm/ CEK BG CAIR', 'CEK BG CAIR'),
             ('CekBGCairFrm/ DAFTAR CEK BG', 'DAFTAR CEK BG')) v (nama_form, judul)
where not exists (select 1 from daftar_transaksi t where t.nama_form = v.nama_form);
