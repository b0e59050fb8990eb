/* Indexes for the lookups the stored procedures make row by row. Without them each
   lookup reads the whole table, so a procedure's cost grew with the square of a
   company's documents:
   - a collection document's due-date lines (LINEASGIROSFACTURAVENTA.DOCUMENTOCOBRO):
     grouped documents, documents no due date references, pending due dates;
   - a document's collection movements (MOVIMIENTOSCOBRO.DOCUMENTOORIGENCOBRO): what
     it has collected;
   - the document a movement returned (DOCUMENTOSCOBRO.MOVIMIENTODEVOLUCION): the
     movements that count as collected;
   - the document that replaced a returned one (DOCUMENTOSCOBRO.NUEVODOCPORDEVOLUCION):
     the documents made by a return;
   - the invoice of a collection document (DOCUMENTOSCOBRO.FACTURAVENTA);
   - an invoice series by company and code (SERIESFACTURAS), as a collection document
     names its series. */

SET SQL DIALECT 1;

CREATE INDEX IX_LINEASGIROSFACTURA_DOCCOBRO ON LINEASGIROSFACTURAVENTA (DOCUMENTOCOBRO);
CREATE INDEX IX_MOVIMIENTOSCOBRO_DOCORIGEN ON MOVIMIENTOSCOBRO (DOCUMENTOORIGENCOBRO);
CREATE INDEX IX_DOCUMENTOSCOBRO_MOVDEV ON DOCUMENTOSCOBRO (MOVIMIENTODEVOLUCION);
CREATE INDEX IX_DOCUMENTOSCOBRO_NUEVODOC ON DOCUMENTOSCOBRO (NUEVODOCPORDEVOLUCION);
CREATE INDEX IX_DOCUMENTOSCOBRO_FACTURA ON DOCUMENTOSCOBRO (FACTURAVENTA);
CREATE INDEX IX_SERIESFACTURAS_CODIGO ON SERIESFACTURAS (EMPRESA, CODIGO);

COMMIT;
