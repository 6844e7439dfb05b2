-- A production transfer's item list finds a bill's materials by the bill line's key as text; an
-- index on the number cannot serve that, so each opening read every bill's materials.
create index if not exists bom_bahan_no_reg_d2_text on bom_bahan ((no_reg_d2::text));
