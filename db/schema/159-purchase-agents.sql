/* Purchase agents, per company: the last purchase price listing narrows suppliers by theirs.
   Suppliers carry no agent in this schema, so the table only feeds that range's lookups. */
CREATE GENERATOR GENIDAGENTESCOMPRA;

CREATE TABLE AGENTESCOMPRA (
  IDAGENTESCOMPRA       TQNID NOT NULL,
  EMPRESA               TQNID NOT NULL,
  CODIGO                TQNCODIGO4 NOT NULL,
  NOMBRE                TQNNOMBRE,
  CONSTRAINT PK_AGENTESCOMPRA PRIMARY KEY (IDAGENTESCOMPRA)
);
