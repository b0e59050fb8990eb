/* The deposit warehouse a deposit-note line's goods were placed in
   (LINEASALBARANDEPOSITO.ALMACENDEPOSITO): one customer may hold one article
   in several deposit warehouses. */

SET SQL DIALECT 1;

ALTER TABLE LINEASALBARANDEPOSITO ADD ALMACENDEPOSITO TQNID;

COMMIT;
