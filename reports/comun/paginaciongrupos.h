#pragma once

#include "reports/comun/consultalineas.h"

#include <QString>

class TqnDBEditLookup;
class TqnIBQuery;

//! The list of groups a report pages through ("Paginar por ..."): one row per group of a table
//! of the company or of the company group, with the columns Codigo, Nombre and ID (documents,
//! delivery notes or quotations: SERIEDOCUMENTO, Numero and ID), bounded by the selection's
//! range of the same entity and ordered by its key; its current row is the current group.
class PaginacionGrupos
{
public:
    //! The statement of the list: the documents (ALBARANESVENTA, PRESUPUESTOSVENTA), series and
    //! agents are scoped by the company, the other tables by `idAmbito` (the company group) when
    //! given; each end of the range that is not empty bounds the key (document numbers as
    //! numbers). Values are bound as parameters.
    static ConsultaLineas Consulta(const QString &tabla, const QString &idAmbito, const QString &idEmpresa,
                                   const QString &desde, const QString &hasta);

    //! Builds and opens the list on `query` and makes its first group the current one; answers the
    //! statement it opened.
    static ConsultaLineas Cargar(TqnIBQuery &query, const QString &tabla, const QString &idAmbito,
                                 const QString &idEmpresa, const QString &desde, const QString &hasta);

    //! One step back or forward. False (and nothing moved) when the list already stands at its
    //! beginning or end: just opened, or a step before already tried to go past the first or last
    //! group (the caller warns); the list then remembers the attempt.
    static bool Anterior(TqnIBQuery &query);
    static bool Siguiente(TqnIBQuery &query);
    //! The step of the buttons "<" (`paso` -1) and ">" (1): at the beginning or end of the list
    //! it warns "Ya está al comienzo del Grupo" or "Ya está al final del Grupo" instead.
    static void Paso(TqnIBQuery &query, int paso);

    //! Gives a hidden lookup the list's statement and parameters, so its search window ("Buscar uno
    //! en concreto") offers exactly the list's rows; the row chosen is found in the list by its ID.
    static void EnlazarBusqueda(TqnDBEditLookup &lookup, const QString &tabla, const ConsultaLineas &lista);

    //! The key of the current group: Codigo, or Numero for documents (empty: no row).
    static QString CodigoActual(TqnIBQuery &query);
    static QString NumeroActual(TqnIBQuery &query);
};
