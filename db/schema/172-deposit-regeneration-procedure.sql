/* Stand-in for the suite's PRREGENERARDEPOSITOSFABRICACION: the suite
   recalculates there the used, pre-assigned and available quantities of one
   article's deposit notes and manufacturing slips from the given day on.
   Here it changes no quantity and records each call (the article and the
   day) in REGENERACIONESDEPOSITOS, so that a caller can be checked. */

SET SQL DIALECT 1;

CREATE TABLE REGENERACIONESDEPOSITOS (
  ARTICULO              INTEGER,
  FECHASTOCKINICIAL     TQNFECHA
);

COMMIT;

SET TERM ^ ;

CREATE PROCEDURE PRREGENERARDEPOSITOSFABRICACION (
  PARIDARTICULO            INTEGER,
  PARFECHASTOCKINICIAL     DATE)
AS
BEGIN
  INSERT INTO REGENERACIONESDEPOSITOS (ARTICULO, FECHASTOCKINICIAL)
    VALUES (:PARIDARTICULO, :PARFECHASTOCKINICIAL);
END^

SET TERM ; ^

COMMIT;
