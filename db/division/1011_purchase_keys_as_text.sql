-- A receipt's item list finds its order's lines, and a purchase return's its receipt's lines, by
-- the document's key as text (the same lists offer import declarations, whose numbers are text);
-- a receipt finds the order it names by the key as the receipt keeps it. An index on the number
-- cannot serve those comparisons, so each opening read every order or line ever written.
create index if not exists po_d_no_reg_os_text on po_d ((no_reg_os::text));
create index if not exists pembelian_d_no_reg_os_text on pembelian_d ((no_reg_os::text));
create index if not exists po_no_reg_os_varchar on po ((no_reg_os::varchar));
