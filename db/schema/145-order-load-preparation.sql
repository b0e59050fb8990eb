/* The day an order's load is prepared for the trucks (the load report filters
   on it besides the order and delivery dates). */

SET SQL DIALECT 1;

ALTER TABLE PEDIDOSVENTA
  ADD FECHAPREPARACIONCARGA TQNFECHA;
