-- The aging's reference dates are one row. With its pinned search path the server does not inline
-- the function and takes it for a thousand rows, so the aging of 50,000 invoices was planned as
-- 50 million rows: a cost that switched on the JIT compiler (3 s instead of 0.6 s per screen).
alter function fumur_hp(date) rows 1;
