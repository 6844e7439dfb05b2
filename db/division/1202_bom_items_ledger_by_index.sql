-- As in 1200, with the finished items' own rows of the stock ledger found through its item index
-- (the item master's codes sort in byte order, the ledger's do not; see 0307): a style line that
-- gives up a slot no longer reads the whole ledger.
create or replace function ftr_bom_d_barang_jadi() returns trigger
    language plpgsql
as $$
declare
    vbom  text;
    vkode text;
begin
    if tg_op <> 'INSERT' then
        vbom := lpad(old.no_reg_d::text, 6, '0');
        delete from daftar_item i
        where i.kd_kel = '40' and i.kd_item in (
                  select vbom || lpad(o.n::text, 2, '0') from bom_slot_terpakai(old) o
                  where tg_op = 'DELETE' or o.n not in (select s.n from bom_slot_terpakai(new) s))
          and not exists (select 1 from kartu_stok_sales k where k.kd_item = i.kd_item collate "default");
    end if;
    if tg_op <> 'DELETE' then
        vbom := lpad(new.no_reg_d::text, 6, '0');
        select i.kd_item into vkode
        from daftar_item i
        join bom_slot_terpakai(new) s on i.kd_item = vbom || lpad(s.n::text, 2, '0')
        where coalesce(i.kd_kel, '') <> '40'
        limit 1;
        if vkode is not null then
            raise exception 'Kode barang jadi % sudah dipakai barang lain !', vkode;
        end if;
        insert into daftar_item (kd_item, nama_item, kd_kel, sub_kelompok, color, sat_d, ra, rt, rd, kd_ext,
                                 ispost, aktif)
        select vbom || lpad(s.n::text, 2, '0'),
               left(concat_ws(' ', nullif(new.item, ''), nullif(new.color, ''),
                              coalesce(nullif(s.label, ''), upper((bom_slot_kolom())[s.n]))), 80),
               '40', new.kelompok, new.color, 'PCS', 0, 0, 1, new.no_reg_d::text, '1', '1'
        from bom_slot_terpakai(new) s
        on conflict (kd_item) do update
        set nama_item = excluded.nama_item, sub_kelompok = excluded.sub_kelompok, color = excluded.color,
            kd_ext = excluded.kd_ext
        where daftar_item.nama_item is distinct from excluded.nama_item
           or daftar_item.sub_kelompok is distinct from excluded.sub_kelompok
           or daftar_item.color is distinct from excluded.color
           or daftar_item.kd_ext is distinct from excluded.kd_ext;
    end if;
    update bom h set tot_qty = (select coalesce(sum(d.tot_qty), 0) from bom_d d where d.no_reg_os = h.no_reg_os)
    where h.no_reg_os in (case when tg_op <> 'DELETE' then new.no_reg_os end,
                          case when tg_op <> 'INSERT' then old.no_reg_os end)
      and h.tot_qty is distinct from (select coalesce(sum(d.tot_qty), 0) from bom_d d where d.no_reg_os = h.no_reg_os);
    return null;
end;
$$;
