/* The discount amount and taxable base of a purchase delivery-note line, as the sales lines
   have them; the consumption sheet sums both per supplier and article. */
ALTER TABLE LINEASALBARANCOMPRA ADD IMPORTEDESCUENTOS TQNIMPORTE;
ALTER TABLE LINEASALBARANCOMPRA ADD BASEIMPONIBLE TQNIMPORTE;
