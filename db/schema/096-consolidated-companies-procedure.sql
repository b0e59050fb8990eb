/* The companies a consolidated collection search covers. The suite's collection searches
   take the company -1 for "Consolidar Empresas" and leave to their database which companies
   that is: here, every company of the session's company group when that group consolidates
   (EMPRESACONSOLIDADASN = 1), never another group's. The session's group is the one the
   program names to its connection as it runs a consolidated search (the USER_SESSION context
   variable GRUPOEMPRESAS); a connection that named none gets no company. */

SET SQL DIALECT 1;

SET TERM ^ ;

CREATE PROCEDURE PREMPRESASCONSOLIDADAS
RETURNS (
  IDEMPRESA                INTEGER)
AS
DECLARE VARIABLE GRUPO INTEGER;
BEGIN
  GRUPO = CAST(RDB$GET_CONTEXT('USER_SESSION', 'GRUPOEMPRESAS') AS INTEGER);
  FOR SELECT E.IDEMPRESAS FROM EMPRESAS E
        JOIN GRUPOSEMPRESAS GE ON GE.IDGRUPOSEMPRESAS = E.GRUPOEMPRESAS
      WHERE GE.IDGRUPOSEMPRESAS = :GRUPO AND GE.EMPRESACONSOLIDADASN = 1
      INTO :IDEMPRESA
  DO
    SUSPEND;
END^

SET TERM ; ^
