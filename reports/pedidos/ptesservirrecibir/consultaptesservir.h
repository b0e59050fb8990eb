#pragma once

#include "reports/comun/consultalineas.h"
#include "reports/comun/rangosinforme.h"

#include <QString>
#include <QStringList>

//! The listing types of the articles pending to serve or receive, in the order of the radio group.
enum TipoPtesServir {
    PtesPorArticulos = 0,
    PtesPorGruposFamilias,
    PtesPorFamilias,
    PtesPorProveedorHabitual,
    PtesPorFabricantes,
    PtesPorMarcas,
    PtesPorGamas,
};

//! "  Artículos ...": discontinued, not discontinued, all.
enum class Descatalogados { Descatalogados = 0, SinDescatalogar = 1, Todos = 2 };

//! The selection as the builder reads it: the warehouse (AlmacenDesde), the code ends of the seven
//! ranges with the state of their "all" boxes, the discontinued choice and the ORDER BY line.
struct SeleccionPtesServir : RangosSeleccion
{
    bool GruposFamiliasTodos = true, FamiliasTodas = true, ArticulosTodos = true, ProveedoresTodos = true,
         FabricantesTodos = true, MarcasTodas = true, GamasTodas = true;
    Descatalogados Descatalogado = Descatalogados::Todos;
    QString OrderBy;
};

//! The statement: `base` (the article stock query's text) kept up to its WHERE line, then the
//! warehouse, each range end that is filled (under a box that is not ticked), the discontinued
//! choice and the ORDER BY line; values bound, the company group (IDGrupoEmpresa) too. False when
//! `base` has no WHERE line.
bool ConsultaPtesServir(const SeleccionPtesServir &s, const QStringList &base, int grupoEmpresas,
                        ConsultaLineas &resultado);

//! One listing type's ordering with the article code or name: the captions moved to the ordering,
//! the header texts, the ORDER BY line (no direction), the listing code and which totalling flag
//! of the printed selection it sets (empty: none).
struct OrdenPtesServir
{
    QStringList Captions;
    QString TipoListado;
    QString OrdenadoPor;
    QString OrderBy;
    int CodigoListado = 0;
    QString Totalizar;
};
OrdenPtesServir OrdenPtesServirDe(int tipo, bool porNombre);
//! The captions of the hidden ordering lists.
const QStringList &CamposOrdenPtesServir();
