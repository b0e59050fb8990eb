/* Collection movements as the collections-by-bank reports read them: the
   movement's own state codes (up to three letters), its bank name as stored,
   its audit columns and the invoice, order and delivery note it settles or
   comes from; the collection document's managing agent and portfolio. */

SET SQL DIALECT 1;

ALTER TABLE MOVIMIENTOSCOBRO
  ALTER COLUMN ESTADO TYPE VARCHAR(3);

ALTER TABLE MOVIMIENTOSCOBRO
  ADD NOMBREBANCO             TQNNOMBRE,
  ADD FACTURALIQUIDACION      TQNID,
  ADD PEDIDOORIGEN            TQNID,
  ADD ALBARANORIGEN           TQNID,
  ADD OBSERVACIONESMOVIMIENTO VARCHAR(1024),
  ADD FECHAALTA               TQNFECHA,
  ADD FECHAMODIFICACION       TQNFECHA,
  ADD USUARIOALTA             TQNID,
  ADD USUARIOMODIFICACION     TQNID;

ALTER TABLE DOCUMENTOSCOBRO
  ADD AGENTECOBRO             TQNID,
  ADD CARTERA                 TQNID;

COMMIT;
