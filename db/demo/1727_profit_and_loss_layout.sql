-- The company's chart keeps the cost of goods sold in 51 and its office and bank expenses in 53
-- (beside the petty cash accounts of 6): the profit and loss reads cost of sales from 51 only and
-- shows 53 among the expenses, after the gross profit.
update gl_lr_layout set kd_perk = '51', prefiks = '{51}' where no_urut = '020';
update gl_lr_layout set prefiks = '{4,51}' where no_urut = '030';
insert into gl_lr_layout (no_urut, kd_perk, keterangan, prefiks, isdasar) values
    ('045', '53', 'BIAYA UMUM DAN ADMINISTRASI', '{52,53,54,55,56,57,58,59}', '0')
on conflict (no_urut) do nothing;
