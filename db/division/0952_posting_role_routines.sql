-- The unpost entry points and the ledger number copy write the ledgers, which only the posting role
-- may write: hand them to it like the ledger writers.
select fhak_posting();
