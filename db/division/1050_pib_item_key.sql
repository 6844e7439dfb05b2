-- A declaration's items name it by a foreign key: a declaration with items cannot be deleted, and an
-- item names no declaration that is not there. A database holding items of declarations it lacks
-- keeps them as they are; every new or changed item is checked.
drop trigger pib_hapus on pib;
drop function ftr_pib_hapus();

-- Imported items entered in the item list name declaration 19900000: it is there for them.
insert into pib (no_reg_os, no_po, keterangan) values (19900000, '-', 'ITEM IMPOR DARI DAFTAR ITEM')
on conflict (no_reg_os) do nothing;

alter table daftar_item add constraint daftar_item_no_pib_fkey
    foreign key (no_pib) references pib (no_reg_os) not valid;
do $$
begin
    alter table daftar_item validate constraint daftar_item_no_pib_fkey;
exception when foreign_key_violation then
    raise notice 'daftar_item: items of declarations not in pib are kept unchecked';
end;
$$;
