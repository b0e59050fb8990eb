/* Stand-in for the suite's delivery-note numbering, with the suite's
   parameter list and output name; its real logic lives on the suite's server. */

SET SQL DIALECT 1;

SET TERM ^ ;

/* The next delivery-note number of a company's document series: one more
   than the highest number used. PARACTUALIZAR 1 asks the suite to reserve
   it; the sample database keeps no counter, so the next call gives the same
   number until a note takes it. */
CREATE PROCEDURE PROBTENERNUMEROALBARANVENTA (
  PAREMPRESA               INTEGER,
  PARSERIEDOCUMENTO        INTEGER,
  PARACTUALIZAR            SMALLINT)
RETURNS (
  PARNUMEROALBARAN         INTEGER)
AS
BEGIN
  SELECT COALESCE(MAX(NUMERO), 0) + 1 FROM ALBARANESVENTA
    WHERE EMPRESA = :PAREMPRESA AND SERIEDOCUMENTO = :PARSERIEDOCUMENTO
    INTO :PARNUMEROALBARAN;
END^

SET TERM ; ^

COMMIT;
