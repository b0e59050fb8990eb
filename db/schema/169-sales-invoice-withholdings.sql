/* The withholdings of a sales invoice: up to three, each with the withholding type it was made
   under (TIPOSRETENCIONIRPF), whether it applies before VAT ("A") or after it (any other code),
   its percentage and its amount. The first one's type code, percentage and amount come with the
   invoice; here it gains its type, and the second and third their four columns. */

SET SQL DIALECT 1;

ALTER TABLE FACTURASVENTA
  ADD IDTIPORETENCIONIRPF     TQNID,
  ADD IDTIPORETENCIONIRPF_2   TQNID,
  ADD TIPORETENCIONIRPF_2     CHAR(1),
  ADD PORCENTAJERETENCION_2   TQNPORCENTAJE,
  ADD IMPORTERETENCION_2      TQNIMPORTE,
  ADD IDTIPORETENCIONIRPF_3   TQNID,
  ADD TIPORETENCIONIRPF_3     CHAR(1),
  ADD PORCENTAJERETENCION_3   TQNPORCENTAJE,
  ADD IMPORTERETENCION_3      TQNIMPORTE;

COMMIT;
