/* What the purchase-order summary by article reads besides the order tables of 105: the
   warehouse each order line is received into (it may differ from the order's warehouse, and a
   line may have none), and the day the whole order is expected (the lines keep their own day).
   Order states: P pending, R partly received, S received, X cancelled. */
ALTER TABLE LINEASPEDIDOCOMPRA ADD ALMACEN TQNID;
ALTER TABLE PEDIDOSCOMPRA ADD FECHARECEPCION TQNFECHA;
