/* A purchase delivery-note line's gross amount, before its discounts (quantity of the first
   stock unit times the price): what the purchases against sales statistic adds up per article. */

SET SQL DIALECT 1;

ALTER TABLE LINEASALBARANCOMPRA ADD IMPORTEBRUTO TQNIMPORTE;

COMMIT;
