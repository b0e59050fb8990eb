-- The suite's users reach generators and routines through the role USUARIOS_TESSARA, not through
-- PUBLIC: every user inherits what PUBLIC may do, the listings' read-only user as well, and a
-- listing's query could then move a generator. The program attaches with this role; the users of
-- USUARIOS hold it (those there now, and every login added or renamed later, by the trigger
-- below). Tables stay granted to PUBLIC: reading them is what listings do, and writing is refused
-- to them by their read-only transaction. So do the stand-ins of the server's functions
-- (050): they only compute, and listings' queries call them.
COMMIT;
CREATE ROLE USUARIOS_TESSARA;
COMMIT;

SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE VARIABLE N VARCHAR(63);
BEGIN
  FOR SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS
      WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :N DO
  BEGIN
    EXECUTE STATEMENT 'GRANT USAGE ON GENERATOR ' || N || ' TO ROLE USUARIOS_TESSARA';
    EXECUTE STATEMENT 'REVOKE USAGE ON GENERATOR ' || N || ' FROM PUBLIC';
  END
  FOR SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES
      WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$PACKAGE_NAME IS NULL INTO :N DO
  BEGIN
    EXECUTE STATEMENT 'GRANT EXECUTE ON PROCEDURE ' || N || ' TO ROLE USUARIOS_TESSARA';
    EXECUTE STATEMENT 'REVOKE EXECUTE ON PROCEDURE ' || N || ' FROM PUBLIC';
  END
  FOR SELECT TRIM(RDB$FUNCTION_NAME) FROM RDB$FUNCTIONS
      WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$PACKAGE_NAME IS NULL
        AND RDB$FUNCTION_NAME NOT IN ('F_STRIPTIME', 'F_YEAR', 'F_REDONDEAR') INTO :N DO
  BEGIN
    EXECUTE STATEMENT 'GRANT EXECUTE ON FUNCTION ' || N || ' TO ROLE USUARIOS_TESSARA';
    EXECUTE STATEMENT 'REVOKE EXECUTE ON FUNCTION ' || N || ' FROM PUBLIC';
  END
  FOR SELECT TRIM(RDB$PACKAGE_NAME) FROM RDB$PACKAGES
      WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :N DO
  BEGIN
    EXECUTE STATEMENT 'GRANT EXECUTE ON PACKAGE ' || N || ' TO ROLE USUARIOS_TESSARA';
    EXECUTE STATEMENT 'REVOKE EXECUTE ON PACKAGE ' || N || ' FROM PUBLIC';
  END
  FOR SELECT TRIM(USUARIO) FROM USUARIOS INTO :N DO
    IF (UPPER(N) SIMILAR TO '[A-Z][A-Z0-9_$]*' AND UPPER(N) <> 'LECTOR_LISTADOS') THEN
    BEGIN
      EXECUTE STATEMENT 'GRANT USUARIOS_TESSARA TO USER ' || N;
      -- a name the server reads as a reserved word (ADMIN) cannot be written unquoted, and a
      -- dialect 1 database has no quoted names: that login is left without the role
      WHEN ANY DO BEGIN END
    END
END^

-- A login added to USUARIOS, or renamed there, gets the role in the same transaction. Logins that
-- are no plain name, or are a reserved word, cannot be written into the statement and get
-- nothing; the listings' reader never gets it.
CREATE TRIGGER USUARIOS_ROL_AIU FOR USUARIOS ACTIVE AFTER INSERT OR UPDATE POSITION 0 AS
  DECLARE VARIABLE N VARCHAR(25);
BEGIN
  N = UPPER(TRIM(NEW.USUARIO));
  IF (INSERTING OR N IS DISTINCT FROM UPPER(TRIM(OLD.USUARIO))) THEN
    IF (N SIMILAR TO '[A-Z][A-Z0-9_$]*' AND N <> 'LECTOR_LISTADOS') THEN
    BEGIN
      EXECUTE STATEMENT 'GRANT USUARIOS_TESSARA TO USER ' || N;
      -- a reserved word (ADMIN) cannot be granted to: the row is still written, without the role
      WHEN ANY DO BEGIN END
    END
END^
SET TERM ; ^
COMMIT;
