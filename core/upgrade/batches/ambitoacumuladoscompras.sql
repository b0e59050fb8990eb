/* The purchase accumulations keep one set of rows per scope (the company, or the company group
   when consolidated, and the kind of delivery notes): a load replaces its own scope's rows only.
   Rows with an empty scope are the work rows of a load under way. */

ALTER TABLE ACUMULADOSCOMPRASMES ADD AMBITO VARCHAR(24) DEFAULT '' NOT NULL;

ALTER TABLE ACUMULADOSCOMPRASMES DROP CONSTRAINT PKACUMULADOSCOMPRASMES;

ALTER TABLE ACUMULADOSCOMPRASMES ADD CONSTRAINT PKACUMULADOSCOMPRASMES
  PRIMARY KEY (ANIO, AMBITO, ID_ARTICULOS, ID_PROVEEDORREAL);
