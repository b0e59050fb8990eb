/*
 * Builds a module of data sources whose datasets mostly belong to other modules, and gives the
 * application calls to reopen them. The constructor makes the sources empty, publishes the module
 * in Datos and then links them to whichever of the other modules already exist. Linking can be
 * repeated, and is needed again after one of those modules is created or destroyed.
 */
#include "core/modules/tdatos.h"

#include "core/modules/componentesmodulo.h"
#include "core/modules/tdatosalmacenes.h"
#include "core/modules/tdatoscomunes.h"
#include "core/modules/tdatosinternos.h"
#include "core/servicios/enlaceempresa.h"

TDatos *Datos = nullptr;

namespace {

// A source not linked yet is skipped in silence, so these calls may come before the other modules
// exist.
void reabrir(data::DataSource *f)
{
    if (data::DataSet *ds = f->dataSet())
        Reabrir(*ds);
}

} // namespace

TDatos::TDatos(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("Datos"));
    dsEmpresas = CrearFuente(this, "dsEmpresas", nullptr, true);
    dsUsuarios = CrearFuente(this, "dsUsuarios", nullptr, false);
    dsGruposUsuarios = CrearFuente(this, "dsGruposUsuarios", nullptr, true);
    dsAlmacenes = CrearFuente(this, "dsAlmacenes", nullptr, false);
    dsGruposEmpresas = CrearFuente(this, "dsGruposEmpresas", nullptr, false);
    dsListados = CrearFuente(this, "dsListados", nullptr, true);
    dsBancos = CrearFuente(this, "dsBancos", nullptr, false);
    dsIntervalosDiasInteres = CrearFuente(this, "dsIntervalosDiasInteres", nullptr, true);
    // The module's own datasets are made first, so that they exist when the module is handed over
    // for its database.
    crearDatasetsMuestra();
    AsignarBaseDatosModulo(*this);
    Datos = this;
    EnlazarModulos();
}

TDatos::~TDatos()
{
    // The global is cleared only if it still points here: a newer instance may have taken it over.
    if (Datos == this)
        Datos = nullptr;
}

void TDatos::EnlazarModulos()
{
    // A module that does not exist yields null, which detaches the source instead of leaving it on
    // a stale dataset.
    TDatosComunes *c = DatosComunes;
    dsEmpresas->setDataSet(c ? c->tEmpresas : nullptr);
    dsUsuarios->setDataSet(c ? c->qUsuarios : nullptr);
    dsGruposEmpresas->setDataSet(c ? c->tGruposEmpresas : nullptr);
    dsListados->setDataSet(c ? c->tListados : nullptr);
    dsBancos->setDataSet(c ? c->tBancos : nullptr);
    dsIntervalosDiasInteres->setDataSet(c ? c->tIntervalosDiasInteres : nullptr);
    dsGruposUsuarios->setDataSet(DatosInternos ? DatosInternos->tGruposUsuarios : nullptr);
    dsAlmacenes->setDataSet(DatosAlmacenes ? DatosAlmacenes->tAlmacenes : nullptr);
}

void TDatos::AbrirDsAlmacenes()
{
    reabrir(dsAlmacenes);
}

void TDatos::AbrirdsListados()
{
    reabrir(dsListados);
}

void TDatos::AbrirDsBancos()
{
    // If the banks fail to open, the exception leaves the interest day intervals as they were.
    reabrir(dsBancos);
    reabrir(dsIntervalosDiasInteres);
}

void TDatos::AbrirComisionesComplejasFicha()
{
    Reabrir(*qAgentesComisionesComplejasListado);
}

void TDatos::AbrirLiquidacionComisiones()
{
    Reabrir(*qLiquidacionComisionesComplejasListado);
}

void TDatos::AbrirRepartosLiquidacion()
{
    // Both are closed before the headers are read again, so the lines never show rows of an
    // earlier header. The lines then get the id of the row the headers stand on after opening, or
    // a null when there are none. Moving to another header later does not refresh them from here.
    dsRepartosCabeceras->dataSet()->close();
    dsRepartosLineas->dataSet()->close();
    tRepartosCabeceras->open();
    tRepartosLineas->setParam(QStringLiteral("REPARTOCABECERA"),
                              tRepartosCabeceras->isEmpty()
                                  ? QVariant()
                                  : tRepartosCabeceras->fieldByName(QStringLiteral("IDREPARTOSCABECERA"))->value());
    tRepartosLineas->open();
}
