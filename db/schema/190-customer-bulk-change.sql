/* The bulk change of customers of the article statistics writes these columns
   of CLIENTES besides those 060 gives: the portfolio of the customer's payment
   terms CARTERA (CARTERAS), the customer's currency MONEDA (MONEDAS), whether
   the customer may buy on the web shop ACCESO_WEB, and whether invoices are
   made per shipping address FACTURACION_DIRECCION_ENVIO.

   PRINSERTARCLIENTERUTA stands in for the suite's procedure of that name: it
   puts customer PARCLIENTE on route PARRUTA (a row of CLIENTESRUTAS) unless
   the pair is there already. It leaves the customer's main route
   CLIENTES.RUTA alone. */

SET SQL DIALECT 1;

ALTER TABLE CLIENTES ADD CARTERA TQNID;
ALTER TABLE CLIENTES ADD MONEDA TQNID;
ALTER TABLE CLIENTES ADD ACCESO_WEB TQNLOGICO;
ALTER TABLE CLIENTES ADD FACTURACION_DIRECCION_ENVIO TQNLOGICO;

CREATE INDEX IX_CLIENTESRUTAS_CLIENTE ON CLIENTESRUTAS (CLIENTE, RUTA);

COMMIT;

SET TERM ^ ;

CREATE PROCEDURE PRINSERTARCLIENTERUTA (
  PARCLIENTE INTEGER,
  PARRUTA INTEGER)
AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM CLIENTESRUTAS
                  WHERE CLIENTE = :PARCLIENTE AND RUTA = :PARRUTA)) THEN
    INSERT INTO CLIENTESRUTAS (CLIENTE, RUTA) VALUES (:PARCLIENTE, :PARRUTA);
END^

SET TERM ; ^

COMMIT;
