/* The rest of a shipping address as the article history per customer lists it in its search:
   whether it is the customer's main address, fax, e-mails, web page and notes. */

SET SQL DIALECT 1;

ALTER TABLE DIRECCIONESENVIO
  ADD PRINCIPALSN           TQNLOGICO,
  ADD FAX                   VARCHAR(15),
  ADD EMAIL1                VARCHAR(128),
  ADD EMAIL2                VARCHAR(128),
  ADD PAGINAWEB             VARCHAR(128),
  ADD OBSERVACIONES         VARCHAR(1024);

COMMIT;
