/* Stored listings (report layouts, per company group), document layouts
   (per company) and the table of applied schema versions. */

SET SQL DIALECT 1;

CREATE TABLE LISTADOS (
  IDLISTADOS            TQNID NOT NULL,
  NOMBRE                VARCHAR(50) NOT NULL,
  /* the layout text */
  LISTADO               BLOB SUB_TYPE 1 NOT NULL,
  OBSERVACIONES         VARCHAR(1024),
  GENERADOR             SMALLINT,
  TIPOLISTADO           SMALLINT,
  /* 1 for a stock template brought by a listing package */
  PRIVADO               SMALLINT,
  FECHAALTA             TQNFECHA,
  FECHAMODIFICACION     TQNFECHA,
  USUARIOALTA           TQNID,
  USUARIOMODIFICACION   TQNID,
  GRUPOEMPRESAS         TQNID NOT NULL,
  IMPRESORA_DEFECTO     VARCHAR(50),
  CONSTRAINT PK_LISTADOS PRIMARY KEY (IDLISTADOS)
);

CREATE INDEX IX_LISTADOS_TIPO ON LISTADOS (GRUPOEMPRESAS, TIPOLISTADO);
CREATE INDEX IX_LISTADOS_NOMBRE ON LISTADOS (NOMBRE);

CREATE TABLE FORMULARIOS (
  IDFORMULARIOS         TQNID NOT NULL,
  NOMBRE                VARCHAR(50) NOT NULL,
  FORMULARIO            BLOB SUB_TYPE 1 NOT NULL,
  OBSERVACIONES         VARCHAR(1024),
  GENERADOR             SMALLINT,
  /* 0 free layout; otherwise the kind of document */
  TIPOFORMULARIO        SMALLINT,
  FECHAALTA             TQNFECHA,
  FECHAMODIFICACION     TQNFECHA,
  USUARIOALTA           TQNID,
  USUARIOMODIFICACION   TQNID,
  EMPRESA               TQNID NOT NULL,
  IMPRESORA_DEFECTO     VARCHAR(50),
  CONSTRAINT PK_FORMULARIOS PRIMARY KEY (IDFORMULARIOS)
);

CREATE INDEX IX_FORMULARIOS_TIPO ON FORMULARIOS (EMPRESA, TIPOFORMULARIO);

/* Schema versions applied by the programs of the suite, one row per program
   (ALIASNAME) and version. No key: a version may be recorded twice. */
CREATE TABLE BDTessara (
  VERSION               INTEGER,
  NAME                  VARCHAR(100),
  ALIASNAME             VARCHAR(50),
  LASTUPDATE            TQNFECHA
);

COMMIT;
