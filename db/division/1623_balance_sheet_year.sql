-- The balance sheet's profit of the year is the year's own: income and expense lines from the first
-- of January of the period's last day. Earlier years' profit stands on an equity line of its own, so
-- the sheet still balances.

-- Which years of the income and expense accounts a liability-side line sums: null every year, INI
-- the period's year, LALU the years before it.
alter table neraca_layout add column tahun_pasiva varchar(4) check (tahun_pasiva in ('INI', 'LALU'));
update neraca_layout set pasiva = 'LABA TAHUN LALU', prefiks_pasiva = '{4,5,6,7,8,9}', tahun_pasiva = 'LALU'
where no_idx = 30 and pasiva = 'LABA TAHUN BERJALAN' and prefiks_pasiva = '{4,5,6,7,8,9}';
update neraca_layout set pasiva = 'LABA TAHUN BERJALAN', prefiks_pasiva = '{4,5,6,7,8,9}', tahun_pasiva = 'INI'
where no_idx = 40 and pasiva = '' and prefiks_pasiva = '{}';

-- The ledger-card figures of the caller's period per account and per side of the first of January
-- of the period's last day.
create view vsaldo_periode_acc_tahun as
    select j.kd_perk, j.tgl >= p.tahun as tahun_ini,
           sum(case when j.tgl < p.awal then j.debet - j.kredit else 0 end) as awal,
           sum(case when j.tgl >= p.awal then j.debet else 0 end) as debet,
           sum(case when j.tgl >= p.awal then j.kredit else 0 end) as kredit
    from vjurnal j,
         (select tgl_awal::timestamp as awal, tgl_akhir::timestamp + interval '1 day' as akhir,
                 date_trunc('year', tgl_akhir::timestamp) as tahun
          from tgl_periode_acc) p
    where j.tgl < p.akhir
    group by j.kd_perk, j.tgl >= p.tahun;

create or replace view vneraca as
    with s as (select * from vsaldo_periode_acc_tahun)
    select l.aktiva, a.awal, a.debet, a.kredit, a.awal + a.debet - a.kredit as akhir,
           l.pasiva, b.awal as awal2, b.debet as debet2, b.kredit as kredit2, b.awal + b.kredit - b.debet as akhir2,
           l.space_before, l.space_after, l.font_size, l.font_style, l.font_name, l.line_before, l.line_after, l.no_idx
    from neraca_layout l
    cross join lateral (select coalesce(sum(s.awal), 0) as awal, coalesce(sum(s.debet), 0) as debet,
                               coalesce(sum(s.kredit), 0) as kredit
                        from s where exists (select 1 from unnest(l.prefiks_aktiva) x where starts_with(s.kd_perk, x))) a
    cross join lateral (select -coalesce(sum(s.awal), 0) as awal, coalesce(sum(s.debet), 0) as debet,
                               coalesce(sum(s.kredit), 0) as kredit
                        from s where exists (select 1 from unnest(l.prefiks_pasiva) x where starts_with(s.kd_perk, x))
                                 and (l.tahun_pasiva is null or s.tahun_ini = (l.tahun_pasiva = 'INI'))) b
    order by l.no_idx;
select fhak_terapkan();
