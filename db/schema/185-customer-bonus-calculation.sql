/* The customers' bonus calculation: the bonus groups of a company group, the
   bonus group of each customer, the table the calculation leaves its result
   in, and a stand-in for the suite's calculation procedure.

   GRUPOBONIFICACIONES: the bonus groups of a company group (CODIGO, NOMBRE).
   PORCENTAJE and ACUMULADA are this database's own rule, which the stand-in
   below applies: the group's bonus percentage, and 1 when the bonus is
   accumulated over all the customer's sales (0: earned article by article).
   A customer without bonus group (CLIENTES.GRUPOBONIFICACION null) earns no
   bonus.

   TABLACALCULOBONIFICACIONES: one row per customer and article of the last
   calculation, shared by every user (the calculation replaces it all). */

SET SQL DIALECT 1;

CREATE GENERATOR GENIDGRUPOBONIFICACIONES;

CREATE TABLE GRUPOBONIFICACIONES (
  IDGRUPOBONIFICACIONES TQNID NOT NULL,
  GRUPOEMPRESAS         TQNID NOT NULL,
  CODIGO                TQNCODIGO4 NOT NULL,
  NOMBRE                TQNNOMBRE,
  PORCENTAJE            TQNPORCENTAJE,
  ACUMULADA             TQNLOGICO,
  CONSTRAINT PK_GRUPOBONIFICACIONES PRIMARY KEY (IDGRUPOBONIFICACIONES)
);

CREATE UNIQUE INDEX UX_GRUPOBONIFICACIONES_CODIGO ON GRUPOBONIFICACIONES (GRUPOEMPRESAS, CODIGO);

ALTER TABLE CLIENTES ADD GRUPOBONIFICACION TQNID;

CREATE TABLE TABLACALCULOBONIFICACIONES (
  CLIENTE                TQNID,
  GRUPOBONIFICACIONES    TQNID,
  FAMILIA                TQNID,
  ARTICULO               TQNID,
  UNIDADES               DOUBLE PRECISION,
  VENTABRUTA             DOUBLE PRECISION,
  VENTANETA              DOUBLE PRECISION,
  DESCUENTO              DOUBLE PRECISION,
  TIPOCALCULO            VARCHAR(1),
  PORARTICULO            SMALLINT,
  TOTALBONIFICACION      DOUBLE PRECISION,
  PORCENTAJEBONIFICACION DOUBLE PRECISION,
  ES_ACUMULADA           SMALLINT
);

COMMIT;

SET TERM ^ ;

/* The bonus calculation of a company's sales in a period, written into
   TABLACALCULOBONIFICACIONES after emptying it. Our rule, in place of the
   suite's:
   - one row per customer and article with delivery-note lines of company
     EMPRESA dated from FECHA_INICIO to FECHA_FIN, both included (a null date
     leaves its side open);
   - the code ranges compare the codes of the customer, its customer group,
     the article, its family, its family group, its brand, its range and the
     customer's bonus group, all masters of company group GRUPOEMPRESAS; an
     empty (or null) end leaves that side open; a set end drops the rows that
     have no such master;
   - FACTURADOS 'F' keeps the delivery notes with an invoice, 'P' those
     without one, 'T' (or anything else) every note;
   - UNIDADES, VENTABRUTA and VENTANETA add up the lines' first-unit quantity,
     gross amount and net amount (IMPORTELINEA); DESCUENTO is the discount in
     percent of the gross sale ((gross - net) * 100 / gross, 0 without gross);
   - the customer's bonus group gives PORCENTAJEBONIFICACION and ES_ACUMULADA
     (0 and 0 without a group); TIPOCALCULO is 'P' (a percentage), PORARTICULO
     0 (the percentage is the group's, not the article's);
   - TOTALBONIFICACION is the row's net sale times the percentage / 100,
     rounded to cents. */
CREATE PROCEDURE PRCALCULOBONIFICACIONESCLIENTE (
  GRUPOEMPRESAS             INTEGER,
  EMPRESA                   INTEGER,
  GRUPOBONIFICACION_INICIO  VARCHAR(4),
  GRUPOBONIFICACION_FIN     VARCHAR(4),
  GRUPOCLENTES_INICIO       VARCHAR(4),
  GRUPOCLENTES_FIN          VARCHAR(4),
  CLIENTE_INICIO            VARCHAR(7),
  CLIENTE_FIN               VARCHAR(7),
  ARTICULO_INICIO           VARCHAR(18),
  ARTICULO_FIN              VARCHAR(18),
  GRUPOFAMILIA_INICIO       VARCHAR(4),
  GRUPOFAMILIA_FIN          VARCHAR(4),
  FAMILIA_INICIO            VARCHAR(4),
  FAMILIA_FIN               VARCHAR(4),
  MARCA_INICIO              VARCHAR(4),
  MARCA_FIN                 VARCHAR(4),
  GAMA_INICIO               VARCHAR(4),
  GAMA_FIN                  VARCHAR(4),
  FACTURADOS                VARCHAR(1),
  FECHA_INICIO              TIMESTAMP,
  FECHA_FIN                 TIMESTAMP)
AS
  DECLARE VARIABLE ESTADO VARCHAR(1);
BEGIN
  ESTADO = UPPER(COALESCE(FACTURADOS, 'T'));
  DELETE FROM TABLACALCULOBONIFICACIONES;
  /* The documents and masters are reached through EXECUTE STATEMENT, so that
     the procedure pins none of their columns (tests drop or rename some on
     their copies). */
  EXECUTE STATEMENT ('INSERT INTO TABLACALCULOBONIFICACIONES ('
      || ' CLIENTE, GRUPOBONIFICACIONES, FAMILIA, ARTICULO, UNIDADES, VENTABRUTA, VENTANETA,'
      || ' DESCUENTO, TIPOCALCULO, PORARTICULO, TOTALBONIFICACION, PORCENTAJEBONIFICACION,'
      || ' ES_ACUMULADA)'
      || ' SELECT V.CLIENTE, V.GRUPO, V.FAMILIA, V.ARTICULO, V.UNIDADES, V.BRUTA, V.NETA,'
      || '   CASE WHEN V.BRUTA > 0 THEN (V.BRUTA - V.NETA) * 100 / V.BRUTA ELSE 0 END,'
      || '   ''P'', 0,'
      || '   F_REDONDEAR(V.NETA * COALESCE(GB.PORCENTAJE, 0) / 100, 2),'
      || '   COALESCE(GB.PORCENTAJE, 0),'
      || '   COALESCE(GB.ACUMULADA, 0)'
      || ' FROM ('
      || '   SELECT C.IDCLIENTES AS CLIENTE, C.GRUPOBONIFICACION AS GRUPO, A.FAMILIA AS FAMILIA,'
      || '     A.IDARTICULOS AS ARTICULO,'
      || '     SUM(COALESCE(L.CANTIDADSTOCK1, 0)) AS UNIDADES,'
      || '     SUM(COALESCE(L.IMPORTEBRUTO, 0)) AS BRUTA,'
      || '     SUM(COALESCE(L.IMPORTELINEA, 0)) AS NETA'
      || '   FROM ALBARANESVENTA AV'
      || '     JOIN LINEASALBARANVENTA L ON L.ALBARANVENTA = AV.IDALBARANESVENTA'
      || '     JOIN CLIENTES C ON C.IDCLIENTES = AV.CLIENTE'
      || '     JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO'
      || '     LEFT JOIN GRUPOSCLIENTES GC ON GC.IDGRUPOSCLIENTES = C.GRUPOCLIENTES'
      || '     LEFT JOIN GRUPOBONIFICACIONES B ON B.IDGRUPOBONIFICACIONES = C.GRUPOBONIFICACION'
      || '     LEFT JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = A.FAMILIA'
      || '     LEFT JOIN GRUPOSFAMILIAS GF ON GF.IDGRUPOSFAMILIAS = F.GRUPOFAMILIA'
      || '     LEFT JOIN MARCAS M ON M.IDMARCAS = A.MARCA'
      || '     LEFT JOIN GAMAS G ON G.IDGAMAS = A.GAMA'
      || '   WHERE AV.EMPRESA = :EMPRESA'
      || '     AND C.GRUPOEMPRESAS = :GRUPOEMPRESAS'
      || '     AND ((CAST(:FECHA_INICIO AS TIMESTAMP) IS NULL) OR (AV.FECHAALBARAN >= :FECHA_INICIO))'
      || '     AND ((CAST(:FECHA_FIN AS TIMESTAMP) IS NULL) OR (AV.FECHAALBARAN <= :FECHA_FIN))'
      || '     AND ((:ESTADO <> ''F'') OR (AV.FACTURAVENTA IS NOT NULL))'
      || '     AND ((:ESTADO <> ''P'') OR (AV.FACTURAVENTA IS NULL))'
      || '     AND ((COALESCE(CAST(:CLIENTE_INICIO AS VARCHAR(18)), '''') = '''') OR (C.CODIGO >= :CLIENTE_INICIO))'
      || '     AND ((COALESCE(CAST(:CLIENTE_FIN AS VARCHAR(18)), '''') = '''') OR (C.CODIGO <= :CLIENTE_FIN))'
      || '     AND ((COALESCE(CAST(:GRUPOCLENTES_INICIO AS VARCHAR(18)), '''') = '''') OR (GC.CODIGO >= :GRUPOCLENTES_INICIO))'
      || '     AND ((COALESCE(CAST(:GRUPOCLENTES_FIN AS VARCHAR(18)), '''') = '''') OR (GC.CODIGO <= :GRUPOCLENTES_FIN))'
      || '     AND ((COALESCE(CAST(:GRUPOBONIFICACION_INICIO AS VARCHAR(18)), '''') = '''') OR (B.CODIGO >= :GRUPOBONIFICACION_INICIO))'
      || '     AND ((COALESCE(CAST(:GRUPOBONIFICACION_FIN AS VARCHAR(18)), '''') = '''') OR (B.CODIGO <= :GRUPOBONIFICACION_FIN))'
      || '     AND ((COALESCE(CAST(:ARTICULO_INICIO AS VARCHAR(18)), '''') = '''') OR (A.CODIGO >= :ARTICULO_INICIO))'
      || '     AND ((COALESCE(CAST(:ARTICULO_FIN AS VARCHAR(18)), '''') = '''') OR (A.CODIGO <= :ARTICULO_FIN))'
      || '     AND ((COALESCE(CAST(:FAMILIA_INICIO AS VARCHAR(18)), '''') = '''') OR (F.CODIGO >= :FAMILIA_INICIO))'
      || '     AND ((COALESCE(CAST(:FAMILIA_FIN AS VARCHAR(18)), '''') = '''') OR (F.CODIGO <= :FAMILIA_FIN))'
      || '     AND ((COALESCE(CAST(:GRUPOFAMILIA_INICIO AS VARCHAR(18)), '''') = '''') OR (GF.CODIGO >= :GRUPOFAMILIA_INICIO))'
      || '     AND ((COALESCE(CAST(:GRUPOFAMILIA_FIN AS VARCHAR(18)), '''') = '''') OR (GF.CODIGO <= :GRUPOFAMILIA_FIN))'
      || '     AND ((COALESCE(CAST(:MARCA_INICIO AS VARCHAR(18)), '''') = '''') OR (M.CODIGO >= :MARCA_INICIO))'
      || '     AND ((COALESCE(CAST(:MARCA_FIN AS VARCHAR(18)), '''') = '''') OR (M.CODIGO <= :MARCA_FIN))'
      || '     AND ((COALESCE(CAST(:GAMA_INICIO AS VARCHAR(18)), '''') = '''') OR (G.CODIGO >= :GAMA_INICIO))'
      || '     AND ((COALESCE(CAST(:GAMA_FIN AS VARCHAR(18)), '''') = '''') OR (G.CODIGO <= :GAMA_FIN))'
      || '   GROUP BY C.IDCLIENTES, C.GRUPOBONIFICACION, A.FAMILIA, A.IDARTICULOS) V'
      || ' LEFT JOIN GRUPOBONIFICACIONES GB ON GB.IDGRUPOBONIFICACIONES = V.GRUPO')
    (EMPRESA := :EMPRESA, GRUPOEMPRESAS := :GRUPOEMPRESAS, FECHA_INICIO := :FECHA_INICIO,
     FECHA_FIN := :FECHA_FIN, ESTADO := :ESTADO,
     CLIENTE_INICIO := :CLIENTE_INICIO, CLIENTE_FIN := :CLIENTE_FIN,
     GRUPOCLENTES_INICIO := :GRUPOCLENTES_INICIO, GRUPOCLENTES_FIN := :GRUPOCLENTES_FIN,
     GRUPOBONIFICACION_INICIO := :GRUPOBONIFICACION_INICIO, GRUPOBONIFICACION_FIN := :GRUPOBONIFICACION_FIN,
     ARTICULO_INICIO := :ARTICULO_INICIO, ARTICULO_FIN := :ARTICULO_FIN,
     FAMILIA_INICIO := :FAMILIA_INICIO, FAMILIA_FIN := :FAMILIA_FIN,
     GRUPOFAMILIA_INICIO := :GRUPOFAMILIA_INICIO, GRUPOFAMILIA_FIN := :GRUPOFAMILIA_FIN,
     MARCA_INICIO := :MARCA_INICIO, MARCA_FIN := :MARCA_FIN,
     GAMA_INICIO := :GAMA_INICIO, GAMA_FIN := :GAMA_FIN);
END^

SET TERM ; ^

COMMIT;
