/* Whether an article's tariff entry is listed on the price lists ("Sólo marcados
   listar en tarifa"): 1 listed, 0 not. */

SET SQL DIALECT 1;

ALTER TABLE TARIFASARTICULOS ADD LISTARTARIFA TQNLOGICO;

COMMIT;
