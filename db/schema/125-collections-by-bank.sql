/* Collection movements as the collections-by-bank reports read them: the
   movement's own state codes (up to three letters), its bank name as stored,
   its audit columns and the invoice, order and delivery note it settles or
   comes from; the collection document's managing agent and portfolio. On the
   payments side: the purchase invoice's portfolio and the purchase advances
   paid from a bank, tied to a payment document once one settles them. */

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

ALTER TABLE FACTURASCOMPRA
  ADD CARTERA                 TQNID;

CREATE GENERATOR GENIDANTICIPOSCOMPRA;

/* Advances paid to a supplier, until a payment document takes them up. */
CREATE TABLE ANTICIPOSCOMPRA (
  IDANTICIPOSCOMPRA       TQNID NOT NULL,
  EMPRESA                 TQNID NOT NULL,
  PROVEEDOR               TQNID,
  FECHA                   TQNFECHA NOT NULL,
  IMPORTEANTICIPO         TQNIMPORTE,
  IDBANCO                 TQNID NOT NULL,
  NOMBREBANCO             VARCHAR(35),
  DOCUMENTOPAGO           TQNID,
  OBSERVACIONES           VARCHAR(1024),
  CONSTRAINT PK_ANTICIPOSCOMPRA PRIMARY KEY (IDANTICIPOSCOMPRA)
);

COMMIT;
