/* The kind of a VAT regime: below 3 the national ones (general, surcharge, exempt), 3 and above
   those of sales abroad (intra-community, export). The yearly listing of operations with each
   customer counts only invoices under a national regime. */
ALTER TABLE REGIMENESIVA ADD TIPOREGIMENIVA INTEGER DEFAULT 0;
