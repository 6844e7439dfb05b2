-- Money columns of sales lines, computed by the server for every line written with mode_calc '1'.

-- One discount on a base: a percentage wins over an amount; without a percentage the amount
-- typed stays as it is.
create function fdisc(pbase numeric, ppsn numeric, prp numeric) returns numeric
    language sql immutable
as $$
    select case when coalesce(ppsn, 0) <> 0 then round(coalesce(pbase, 0) * ppsn / 100, 2)
                else coalesce(prp, 0) end
$$;

-- Tax split of a net line amount. Taxed only with PPN 'EXC' or 'INC' on taxable goods (bkp '0'
-- is non-taxable, '2' exempt). sub_total is always net of VAT: the invoice adds ppn10 to it.
create function fpajak(pnet numeric, pbkp text, pppn text, prate numeric,
                       out sub_total numeric, out dpp numeric, out ppn10 numeric,
                       out sub_total_ber_ppn numeric, out sub_total_non_ppn numeric)
    language plpgsql immutable
as $$
declare
    vkind text := upper(btrim(coalesce(pppn, '-')));
    vnet  numeric := coalesce(pnet, 0);
begin
    if coalesce(pbkp, '1') in ('0', '2') or vkind not in ('EXC', 'INC') then
        sub_total := vnet; dpp := 0; ppn10 := 0;
        sub_total_ber_ppn := 0; sub_total_non_ppn := vnet;
    elsif vkind = 'EXC' then
        sub_total := vnet; dpp := vnet; ppn10 := round(vnet * prate, 2);
        sub_total_ber_ppn := vnet; sub_total_non_ppn := 0;
    else
        sub_total := round(vnet / (1 + prate), 2); dpp := sub_total; ppn10 := vnet - sub_total;
        sub_total_ber_ppn := sub_total; sub_total_non_ppn := 0;
    end if;
end;
$$;

-- The selling price row of a price type and item on a day: the latest start of validity that
-- covers the day, the newest row among equal starts.
create function fhrg_jual(pkategori text, pkd_item text, ptgl timestamp)
    returns setof daftar_hrg_jual
    language sql stable
as $$
    select *
    from daftar_hrg_jual
    where kategori = pkategori and kd_item = pkd_item
      and tgl_berlaku <= ptgl
      and tgl_akhir >= date_trunc('day', ptgl)
    order by tgl_berlaku desc, no_reg desc
    limit 1
$$;

-- Posted programmes that reach a line, with the tier its quantity falls in. The tier bounds count
-- what dasar_ring names; a programme without outlets is open to every outlet. The multiple is
-- how many times the lower bound fits the count when the tier is marked KELIPATAN.
create function fdisc_tpr_cocok(pkd_item text, pid_outlet text, ptgl timestamp,
                                pqty_x numeric, pra numeric, prt numeric, pgross numeric)
    returns table (no_reg_os numeric, jenis varchar, kelompok varchar, dasar_disc varchar,
                   hitung numeric, kali numeric, disc_psn numeric, disc_rp numeric, kolom numeric,
                   kd_item varchar, nama_barang varchar, qty_a numeric, qty_t numeric, qty_d numeric,
                   disc1 numeric, disc2 numeric, disc3 numeric, disc4 numeric, disc5 numeric)
    language sql stable
as $$
    select h.no_reg_os, h.jenis, h.kelompok, h.dasar_disc,
           c.hitung,
           case when coalesce(r.vminx, 0) = 1 and coalesce(r.vmin, 0) > 0
                then floor(c.hitung / r.vmin) else 1 end,
           r.disc_psn, r.disc_rp, r.kolom, r.kd_item, r.nama_barang, r.qty_a, r.qty_t, r.qty_d,
           i.disc1, i.disc2, i.disc3, i.disc4, i.disc5
    from disc_tpr h
    cross join lateral (
        select case h.dasar_ring
                   when 'JUMLAH (ATAS)'   then case when pra > 0 then pqty_x / pra else pqty_x end
                   when 'JUMLAH (TENGAH)' then case when prt > 0 then pqty_x / prt else pqty_x end
                   when 'UANG (RUPIAH)'   then pgross
                   else pqty_x
               end as hitung) c
    cross join lateral (
        select * from disc_tpr_item i
        where i.no_reg_os = h.no_reg_os and i.kd_item = pkd_item
        order by i.no_reg_d limit 1) i
    cross join lateral (
        select * from disc_tpr_ring1 r
        where r.no_reg_os = h.no_reg_os
          and c.hitung >= coalesce(r.vmin, 0)
          and (coalesce(r.vmax, 0) = 0 or c.hitung <= r.vmax)
        order by coalesce(r.vmin, 0) desc, r.no_reg_d limit 1) r
    where h.ispost = '1' and h.isbatal <> '1'
      and c.hitung > 0
      and (h.tgl_awal is null or ptgl >= date_trunc('day', h.tgl_awal))
      and (h.tgl_akhir is null or ptgl < date_trunc('day', h.tgl_akhir) + interval '1 day')
      and (not exists (select 1 from disc_tpr_outlet o where o.no_reg_os = h.no_reg_os)
           or exists (select 1 from disc_tpr_outlet o
                      where o.no_reg_os = h.no_reg_os and o.id_outlet = pid_outlet))
    order by h.no_reg_os
$$;

-- Line calculation of delivery-note and contract lines. Lines of a posted document keep their
-- money columns: later steps (posting, dispatch, returns) write their own quantities into them.
create function ftr_sales_d_hitung() returns trigger
    language plpgsql
as $$
declare
    vispost text;
    vkurs   numeric;
    vtgl    timestamp;
    vprice  daftar_hrg_jual;
    vgross  numeric;
    vsisa   numeric;
    vpsn    numeric;
    vrp     numeric;
    vreff   text;
    vpajak  record;
    vkg     record;
    p       record;
begin
    if tg_table_name = 'kontrak_sales_d' then
        select ispost, kurs, tgl into vispost, vkurs, vtgl from kontrak where no_reg_os = new.no_reg_os;
    else
        select ispost, kurs, tgl into vispost, vkurs, vtgl from order_sales where no_reg_os = new.no_reg_os;
    end if;
    if vispost = '1' or coalesce(new.mode_calc, '0') <> '1' then
        return new;
    end if;
    vtgl := coalesce(new.tgl, vtgl, localtimestamp(0));

    if tg_table_name = 'order_sales_d' then
        -- What is invoiced is what was ordered on the line.
        if new.qty_a_order_org is not null or new.qty_t_order_org is not null
           or new.qty_d_order_org is not null then
            new.qty_a := coalesce(new.qty_a_order_org, 0);
            new.qty_t := coalesce(new.qty_t_order_org, 0);
            new.qty_d := coalesce(new.qty_d_order_org, 0);
        end if;
        -- The item list hands the stock over in kg_d, so weights come from the item master.
        select i.kg_a, i.kg_t, i.kg_d into vkg from daftar_item i where i.kd_item = new.kd_item;
        if found then
            new.kg_a := vkg.kg_a;
            new.kg_t := vkg.kg_t;
            new.kg_d := vkg.kg_d;
        end if;
        -- A line without a price of its own (no contract price) takes the price list's.
        if coalesce(new.hrg_a, 0) = 0 and coalesce(new.hrg_t, 0) = 0 and coalesce(new.hrg_d, 0) = 0
           and new.tipe_harga is not null then
            select * into vprice from fhrg_jual(new.tipe_harga, new.kd_item, vtgl);
            if found then
                new.hrg_a := vprice.hrg_a;
                new.hrg_t := vprice.hrg_t;
                new.hrg_d := vprice.hrg_d;
            end if;
        end if;
    end if;

    new.qty_x := coalesce(new.qty_a, 0) * coalesce(new.ra, 0)
               + coalesce(new.qty_t, 0) * coalesce(new.rt, 0)
               + coalesce(new.qty_d, 0) * coalesce(nullif(new.rd, 0), 1);
    new.qty_y := case when new.ra > 0 then round(new.qty_x / new.ra, 4) else new.qty_x end;

    if tg_table_name = 'kontrak_sales_d' then
        -- Contract prices are per piece in the contract's currency; lines are valued in rupiah.
        vgross := round(coalesce(new.qty_d, 0) * coalesce(new.hrg_d, 0) * coalesce(vkurs, 1), 2);
    else
        vgross := round(coalesce(new.qty_a, 0) * coalesce(new.hrg_a, 0)
                      + coalesce(new.qty_t, 0) * coalesce(new.hrg_t, 0)
                      + coalesce(new.qty_d, 0) * coalesce(new.hrg_d, 0), 2);
    end if;
    new.sub_total_gross := vgross;

    if tg_table_name = 'order_sales_d' then
        -- Posted programmes set their group's discount pair; a later programme of the same group
        -- replaces an earlier one. Free goods are written after the line (ftr_order_sales_d_hadiah).
        for p in select * from fdisc_tpr_cocok(new.kd_item, new.id_outlet, vtgl, new.qty_x,
                                               new.ra, new.rt, vgross) loop
            vreff := concat_ws(',', vreff, p.no_reg_os::text);
            if p.jenis = 'TPR UANG %' then
                vpsn := coalesce(p.disc_psn, 0);
                vrp := 0;
            elsif p.jenis = 'TPR UANG RP' then
                vpsn := 0;
                vrp := round(coalesce(p.disc_rp, 0)
                             * case when p.dasar_disc = 'HARGA SATUAN' then p.hitung else p.kali end, 2);
            elsif p.jenis = 'MIX2' then
                vpsn := coalesce(case p.kolom when 1 then p.disc1 when 2 then p.disc2 when 3 then p.disc3
                                              when 4 then p.disc4 when 5 then p.disc5 end, 0);
                vrp := 0;
            else
                continue;
            end if;
            case p.kelompok
                when 'TPR'      then new.disc_tpr_psn := vpsn;      new.disc_tpr_rp := vrp;
                when 'TPR2'     then new.disc_tpr2_psn := vpsn;     new.disc_tpr2_rp := vrp;
                when 'REG'      then new.disc_reg_psn := vpsn;      new.disc_reg_rp := vrp;
                when 'REG2'     then new.disc_reg2_psn := vpsn;     new.disc_reg2_rp := vrp;
                when 'TPR MIX'  then new.disc_tpr_mix_psn := vpsn;  new.disc_tpr_mix_rp := vrp;
                when 'TPR MIX2' then new.disc_tpr_mix2_psn := vpsn; new.disc_tpr_mix2_rp := vrp;
                when 'REG MIX'  then new.disc_reg_mix_psn := vpsn;  new.disc_reg_mix_rp := vrp;
                when 'REG MIX2' then new.disc_reg_mix2_psn := vpsn; new.disc_reg_mix2_rp := vrp;
                else null;
            end case;
        end loop;
        new.no_reff_disc := vreff;
    end if;

    -- Discounts in a chain: each applies to what the ones before it left, TPR first, then REG.
    vsisa := vgross;
    new.disc_tpr_rp := fdisc(vsisa, new.disc_tpr_psn, new.disc_tpr_rp);           vsisa := vsisa - new.disc_tpr_rp;
    new.disc_tpr2_rp := fdisc(vsisa, new.disc_tpr2_psn, new.disc_tpr2_rp);         vsisa := vsisa - new.disc_tpr2_rp;
    new.disc_tpr_mix_rp := fdisc(vsisa, new.disc_tpr_mix_psn, new.disc_tpr_mix_rp);    vsisa := vsisa - new.disc_tpr_mix_rp;
    new.disc_tpr_mix2_rp := fdisc(vsisa, new.disc_tpr_mix2_psn, new.disc_tpr_mix2_rp); vsisa := vsisa - new.disc_tpr_mix2_rp;
    new.disc_reg_rp := fdisc(vsisa, new.disc_reg_psn, new.disc_reg_rp);           vsisa := vsisa - new.disc_reg_rp;
    new.disc_reg2_rp := fdisc(vsisa, new.disc_reg2_psn, new.disc_reg2_rp);         vsisa := vsisa - new.disc_reg2_rp;
    new.disc_reg_mix_rp := fdisc(vsisa, new.disc_reg_mix_psn, new.disc_reg_mix_rp);    vsisa := vsisa - new.disc_reg_mix_rp;
    new.disc_reg_mix2_rp := fdisc(vsisa, new.disc_reg_mix2_psn, new.disc_reg_mix2_rp); vsisa := vsisa - new.disc_reg_mix2_rp;
    new.disc_x_rp := fdisc(vsisa, new.disc_x_psn, new.disc_x_rp);                 vsisa := vsisa - new.disc_x_rp;
    new.disc_val_rp := fdisc(vsisa, new.disc_val_psn, new.disc_val_rp);           vsisa := vsisa - new.disc_val_rp;

    select * into vpajak
    from fpajak(vsisa, new.bkp, new.ppn,
                case when upper(btrim(coalesce(new.ppn, '-'))) in ('EXC', 'INC') then fppn_rate() else 0 end);
    new.sub_total := vpajak.sub_total;
    new.dpp := vpajak.dpp;
    new.ppn10 := vpajak.ppn10;
    new.sub_total_ber_ppn := vpajak.sub_total_ber_ppn;
    new.sub_total_non_ppn := vpajak.sub_total_non_ppn;

    new.kg_tot := coalesce(new.qty_a, 0) * coalesce(new.kg_a, 0)
                + coalesce(new.qty_t, 0) * coalesce(new.kg_t, 0)
                + coalesce(new.qty_d, 0) * coalesce(new.kg_d, 0);
    new.m3_tot := new.qty_x * coalesce(new.m3, 0);
    return new;
end;
$$;

create trigger trg_order_sales_d_hitung before insert or update on order_sales_d
    for each row execute function ftr_sales_d_hitung();
create trigger trg_order_sales_d_audit before insert or update on order_sales_d
    for each row execute function public.ftr_audit();
create trigger trg_kontrak_sales_d_hitung before insert or update on kontrak_sales_d
    for each row execute function ftr_sales_d_hitung();
create trigger trg_kontrak_sales_d_audit before insert or update on kontrak_sales_d
    for each row execute function public.ftr_audit();

-- Free goods of a line, rewritten with the line. Units, ratios and weights of the gift come from
-- the item master.
create function ftr_order_sales_d_hadiah() returns trigger
    language plpgsql
as $$
declare
    vispost text;
    vtgl    timestamp;
begin
    select ispost, tgl into vispost, vtgl from order_sales where no_reg_os = new.no_reg_os;
    if vispost = '1' or coalesce(new.mode_calc, '0') <> '1' then
        return null;
    end if;
    delete from order_sales_d_hadiah where no_reg_d_reff = new.no_reg_d;
    vtgl := coalesce(new.tgl, vtgl, localtimestamp(0));
    if not exists (select 1 from fdisc_tpr_cocok(new.kd_item, new.id_outlet, vtgl, new.qty_x,
                                                 new.ra, new.rt, new.sub_total_gross) p
                   where p.jenis = 'TPR BARANG' and p.kd_item is not null) then
        return null;
    end if;
    insert into order_sales_d_hadiah (
        no_reg_os, no_reg_d_reff, kd_item, ppn, kg_a, kg_t, kg_d, ra, rt, rd,
        qty_a, qty_t, qty_d, qty_x, id_prinsipal, keterangan, bkp, sat_a, sat_t, sat_d, no_reff_disc)
    select new.no_reg_os, new.no_reg_d, p.kd_item, i.ppn,
           coalesce(i.kg_a, 0), coalesce(i.kg_t, 0), coalesce(i.kg_d, 0),
           coalesce(i.ra, 0), coalesce(i.rt, 0), coalesce(nullif(i.rd, 0), 1),
           coalesce(p.qty_a, 0) * p.kali, coalesce(p.qty_t, 0) * p.kali, coalesce(p.qty_d, 0) * p.kali,
           (coalesce(p.qty_a, 0) * coalesce(i.ra, 0) + coalesce(p.qty_t, 0) * coalesce(i.rt, 0)
            + coalesce(p.qty_d, 0) * coalesce(nullif(i.rd, 0), 1)) * p.kali,
           i.id_prinsipal, coalesce(p.nama_barang, i.nama_item), i.bkp, i.sat_a, i.sat_t, i.sat_d,
           p.no_reg_os::text
    from fdisc_tpr_cocok(new.kd_item, new.id_outlet, vtgl, new.qty_x, new.ra, new.rt,
                         new.sub_total_gross) p
    left join daftar_item i on i.kd_item = p.kd_item
    where p.jenis = 'TPR BARANG' and p.kd_item is not null;
    return null;
end;
$$;

create trigger trg_order_sales_d_hadiah after insert or update on order_sales_d
    for each row execute function ftr_order_sales_d_hadiah();
