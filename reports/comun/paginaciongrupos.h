#pragma once

#include "reports/comun/consultalineas.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class QDate;
class QDateEdit;
class QPushButton;
class TFormInforme;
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
    //! The list of an entity of the entity table (its table, scope and key), bounded by the
    //! selection's range of it (the one agent by its from end).
    static ConsultaLineas Consulta(Entidad entidad, const RangosSeleccion &s, int idEmpresa, int idGrupoEmpresas);

    //! Builds and opens the list on `query` and makes its first group the current one; answers the
    //! statement it opened.
    static ConsultaLineas Cargar(TqnIBQuery &query, const QString &tabla, const QString &idAmbito,
                                 const QString &idEmpresa, const QString &desde, const QString &hasta);
    //! The same for an entity, in the session's company and group.
    static ConsultaLineas Cargar(TqnIBQuery &query, Entidad entidad, const RangosSeleccion &s);
    //! The entity a "Paginar por ..." choice pages by ("Clientes", "Formas de Pago", "Albaranes",
    //! "Presupuestos", "Vehículos", ...); none for "Ninguno", "Fechas" or a choice it does not know.
    static std::optional<Entidad> EntidadDeGrupo(const QString &grupo);
    //! The list of the choice: loaded on `query` from the selection's range and given to the
    //! hidden lookups of the group search. False (nothing loaded) for a choice without a list.
    static bool CargarGrupo(TqnIBQuery &query, const QString &grupo, const RangosSeleccion &s,
                            const QList<TqnDBEditLookup *> &busquedas);
    //! Opens a list's statement on `query` and makes its first group the current one.
    static ConsultaLineas Abrir(TqnIBQuery &query, const ConsultaLineas &c);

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

    // --- The steps of a paging bar whose grouping a combo chooses (the sales delivery-note reports) ---
    //! The start of a run's paging: every picker of `dias` hidden, `botones` enabled, the
    //! selection's grouping cleared and the list closed; then the choice of `combo`. None
    //! ("Ninguno" or empty) disables `botones`; "Fechas" becomes the grouping and shows `dia`;
    //! both answer empty. Any other choice becomes the grouping and is answered: the caller loads
    //! its list.
    static QString Empezar(TqnIBQuery &query, PaginaSeleccion &s, const QComboBox &combo, QDateEdit &dia,
                           const QList<QDateEdit *> &dias, const QList<QPushButton *> &botones);
    //! "<" (`paso` -1) and ">" (1): with "Fechas" a day back or forward (every picker of `dias`
    //! shows it), else a group of the list (`Paso`). The caller runs the report after it.
    static void PasoGrupo(TqnIBQuery &query, PaginaSeleccion &s, int paso, const QList<QDateEdit *> &dias);
    //! A day picked in a bar's picker: the grouping's day and the selection's date range become
    //! it, and `confirmar` ("  OBTENER EL LISTADO") runs the report again without the print dialog.
    static void DiaElegido(TFormInforme &form, PaginaSeleccion &s, QDate dia, QDateEdit &desde, QDateEdit &hasta,
                           const std::function<void()> &confirmar);
    //! The row chosen in the group search (`busqueda`) made the current group. False (nothing
    //! moved, nothing to run) when the search gave no row or the list is closed.
    static bool Localizar(TqnIBQuery &query, TqnDBEditLookup &busqueda);

    //! The key of the current group: Codigo, or Numero for documents (empty: no row).
    static QString CodigoActual(TqnIBQuery &query);
    static QString NumeroActual(TqnIBQuery &query);
};

//! The current page's group in a statement over sales delivery notes or their lines: the group's
//! code (series, agents, customers, routes, zones, warehouses, payment terms, families,
//! articles), the note's number alone for "Albaranes", the day for "Fechas"; nothing without
//! paging or for a grouping it does not know.
void CondicionGrupoVentas(ConsultaLineas &c, const PaginaSeleccion &s);
