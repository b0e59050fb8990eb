/* Stand-ins for the suite's statistics procedures, with their parameter lists.
   Their bodies belong to the suite's server; the statistics areas fill them in. */

SET SQL DIALECT 1;

SET TERM ^ ;

/* Rebuilds the monthly customer/family statistics of a company. */
CREATE PROCEDURE PRCARGARESTADISTICASCLIFAMMES (
  PAREMPRESA            INTEGER,
  PARCODCLIENTEINICIAL  VARCHAR(7),
  PARCODCLIENTEFINAL    VARCHAR(7),
  PARCLIENTESTODOS      INTEGER,
  PARCODFAMILIAINICIAL  VARCHAR(4),
  PARCODFAMILIAFINAL    VARCHAR(4),
  PARFAMILIASTODAS      INTEGER,
  PARANIOINICIO         INTEGER,
  PARANIOFIN            INTEGER)
AS
BEGIN
  EXIT;
END^

SET TERM ; ^

COMMIT;
