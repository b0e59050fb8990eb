/* Indexes for the lookups the listings' statements make for every row they read: without one,
   the server reads the whole looked-up table once per row (a listing over 200,000 delivery-note
   lines read the article characteristics 200,000 times).
   - an article's characteristics row (CARACTERISTICASARTICULO.ARTICULO): the truck sales and the
     commissions' detailed lines reach the article of each line through it.
   The upgrade makes each index whose name the database does not have, at every start. */

CREATE INDEX IX_CARACTERISTICASART_ARTICULO ON CARACTERISTICASARTICULO (ARTICULO);
