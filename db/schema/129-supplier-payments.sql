/* Supplier payments as the payment due dates report reads them: a forecast's
   own due date, amount, expenses, observations and audit columns (state "I"
   while it has no payment document); a payment document's series, date and
   amount (state "L" listed, "C" paid); the bank a purchase invoice is paid
   through. */

SET SQL DIALECT 1;

ALTER TABLE PREVISIONESPAGO
  ADD FECHA                   TQNFECHA,
  ADD IMPORTEPREVISION        TQNIMPORTE,
  ADD GASTOS                  TQNIMPORTE,
  ADD OBSERVACIONES           VARCHAR(1024),
  ADD FECHAALTA               TQNFECHA,
  ADD FECHAMODIFICACION       TQNFECHA,
  ADD USUARIOALTA             TQNID,
  ADD USUARIOMODIFICACION     TQNID;

ALTER TABLE DOCUMENTOSPAGO
  ADD SERIE                   TQNID,
  ADD FECHA                   TQNFECHA,
  ADD IMPORTEDOCUMENTO        TQNIMPORTE;

ALTER TABLE FACTURASCOMPRA
  ADD BANCOREMESA             TQNID;

CREATE INDEX IX_PREVISIONESPAGO_DOCUMENTO ON PREVISIONESPAGO (DOCUMENTOPAGO);

COMMIT;
