/* Articles of the company group: only the columns read so far (code, name,
   article type), for the exclusive article of a warehouse. The articles area
   extends it. */

SET SQL DIALECT 1;

CREATE GENERATOR GENIDARTICULOS;

CREATE TABLE ARTICULOS (
  IDARTICULOS           TQNID NOT NULL,
  GRUPOEMPRESAS         TQNID NOT NULL,
  CODIGO                VARCHAR(20) NOT NULL,
  NOMBRE                TQNNOMBRE,
  /* null reads as "A", a normal article */
  TIPOARTICULO          CHAR(1),
  CONSTRAINT PK_ARTICULOS PRIMARY KEY (IDARTICULOS)
);

CREATE INDEX IX_ARTICULOS_CODIGO ON ARTICULOS (GRUPOEMPRESAS, CODIGO);

COMMIT;
