#pragma once

// Customer statistics rows the ranking's tests add to their copy of the sample database. The
// sample's rows are those of its invoiced delivery notes, all invoiced in December 2023 and
// January 2024; these give 2023 more months and customers, so that each period and range
// condition changes what a run reads: every row of December 2023 again in October (amounts
// doubled) and November (tripled), company 3's also in September (four times), and in November
// a row of company 1 for every customer of group 1 without a row of 2023 (net sales 100 + its
// id). Amounts stay whole cents; shares are copied as they are, so a customer's yearly share
// stays one value.
#define MIRANDEL_COLUMNAS_ESTADISTICA                                                                     \
    "EMPRESA, IDCLIENTE, ANIO, MES, VENTABRUTA, VENTANETA, COSTEVENTA, DEVOLUCIONES, DESCUENTOLINEAS,"     \
    " BENEFICIOVENTA, PORCENTAJEBENEFICIOVENTA, PORTES, GASTOS, BENEFICIOPORTES, DESCUENTOPP,"            \
    " INCREMENTOFINANCIACION, DESCUENTOCOMERCIAL, COMISIONES, IMPORTEIVA, IMPORTERECARGO, RANKING,"      \
    " RANKING_ANUAL, RANKING_ANUAL_GRUPO"
#define MIRANDEL_COPIA_ESTADISTICA(mes, factor)                                                          \
    "SELECT E.EMPRESA, E.IDCLIENTE, E.ANIO, " mes ", E.VENTABRUTA * " factor ", E.VENTANETA * " factor    \
    ", E.COSTEVENTA * " factor ", E.DEVOLUCIONES * " factor ", E.DESCUENTOLINEAS * " factor                 \
    ", E.BENEFICIOVENTA * " factor ", E.PORCENTAJEBENEFICIOVENTA, E.PORTES * " factor ", E.GASTOS * " factor \
    ", E.BENEFICIOPORTES * " factor ", E.DESCUENTOPP * " factor ", E.INCREMENTOFINANCIACION * " factor      \
    ", E.DESCUENTOCOMERCIAL * " factor ", E.COMISIONES * " factor ", E.IMPORTEIVA * " factor                \
    ", E.IMPORTERECARGO * " factor ", E.RANKING, E.RANKING_ANUAL, E.RANKING_ANUAL_GRUPO"                    \
    " FROM ESTADISTICASCLIENTEMES E WHERE E.ANIO = 2023 AND E.MES = 12"

inline const char *const kSiembraEstadisticas[] = {
    "INSERT INTO ESTADISTICASCLIENTEMES (" MIRANDEL_COLUMNAS_ESTADISTICA ") "
    MIRANDEL_COPIA_ESTADISTICA("9", "4") " AND E.EMPRESA = 3",
    "INSERT INTO ESTADISTICASCLIENTEMES (" MIRANDEL_COLUMNAS_ESTADISTICA ") "
    MIRANDEL_COPIA_ESTADISTICA("10", "2"),
    "INSERT INTO ESTADISTICASCLIENTEMES (" MIRANDEL_COLUMNAS_ESTADISTICA ") "
    MIRANDEL_COPIA_ESTADISTICA("11", "3"),
    "INSERT INTO ESTADISTICASCLIENTEMES (" MIRANDEL_COLUMNAS_ESTADISTICA ") "
    "SELECT 1, C.IDCLIENTES, 2023, 11, (100 + C.IDCLIENTES) * 1.25, 100 + C.IDCLIENTES, (100 + C.IDCLIENTES) * 0.6,"
    " 0, (100 + C.IDCLIENTES) * 0.25, (100 + C.IDCLIENTES) * 0.4, 40, 12, 3, 9, 2, 0, 0, 4, (100 + C.IDCLIENTES) * 0.2,"
    " (100 + C.IDCLIENTES) * 0.05, 1, 1, 1 FROM CLIENTES C WHERE C.GRUPOEMPRESAS = 1 AND NOT EXISTS (SELECT 1 FROM"
    " ESTADISTICASCLIENTEMES X WHERE X.EMPRESA = 1 AND X.IDCLIENTE = C.IDCLIENTES AND X.ANIO = 2023)"};

#undef MIRANDEL_COPIA_ESTADISTICA
#undef MIRANDEL_COLUMNAS_ESTADISTICA
