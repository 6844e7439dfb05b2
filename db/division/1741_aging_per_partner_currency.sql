-- The aging per customer and per supplier adds up open amounts of one currency only: a partner
-- with invoices in two currencies has a row for each, named by its currency.
create or replace view vumur_piutang_per_outlet as
    select id_outlet, max(nama_outlet)::varchar(50) as nama_outlet, sum(nilai_tagihan) as nilai_tagihan,
           sum(sisa_tagihan) as sisa_tagihan, sum(dd) as dd, sum(d0) as d0, sum(d1) as d1, sum(d2) as d2,
           sum(d3) as d3, sum(d4) as d4, sum(d5) as d5, sum(d6) as d6, sum(m1) as m1, sum(m2) as m2, sum(m3) as m3,
           sum(m4) as m4, sum(b1) as b1, sum(b2) as b2, sum(b3) as b3, sum(bb) as bb, sum(total) as total,
           max(overdue) as overdue, mu
    from vumur_piutang group by id_outlet, mu;

create or replace view vumur_hutang_per_rekanan as
    select id_outlet, max(nama_outlet)::varchar(50) as nama_outlet, sum(nilai_tagihan) as nilai_tagihan,
           sum(sisa_tagihan) as sisa_tagihan, sum(dd) as dd, sum(d0) as d0, sum(d1) as d1, sum(d2) as d2,
           sum(d3) as d3, sum(d4) as d4, sum(d5) as d5, sum(d6) as d6, sum(m1) as m1, sum(m2) as m2, sum(m3) as m3,
           sum(m4) as m4, sum(b1) as b1, sum(b2) as b2, sum(b3) as b3, sum(bb) as bb, sum(total) as total,
           max(overdue) as overdue, mu
    from vumur_hutang group by id_outlet, mu;

select fhak_terapkan();
