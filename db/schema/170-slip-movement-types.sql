/* A warehouse slip's movement type takes up to two letters ("ST" beside
   "S", "E" and "T"). */

SET SQL DIALECT 1;

ALTER TABLE PARTEALMACEN ALTER TIPOMOVIMIENTO TYPE VARCHAR(2);

COMMIT;
