/* What the purchase pre-orders and the orders made from them read beyond the
   purchase tables: which document series number purchase orders, and whether a
   series is internal. */

SET SQL DIALECT 1;

ALTER TABLE SERIESDOCUMENTOS
  ADD PEDIDOCOMPRASN    SMALLINT DEFAULT 0,
  ADD DOCUMENTOINTERNO  SMALLINT DEFAULT 0;

COMMIT;
