#include "tdatos.h"

#include "tdatosalmacenes.h"
#include "tdatoscomunes.h"
#include "tdatosinternos.h"

TDatos *Datos = nullptr;

namespace {

data::DataSource *fuente(QObject *padre, const char *nombre, bool autoEdit)
{
    auto *f = new data::DataSource(padre);
    f->setObjectName(QLatin1String(nombre));
    f->setAutoEdit(autoEdit);
    return f;
}

void reabrir(data::DataSource *f)
{
    if (data::DataSet *ds = f->dataSet()) {
        ds->close();
        ds->open();
    }
}

} // namespace

TDatos::TDatos(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("Datos"));
    dsEmpresas = fuente(this, "dsEmpresas", true);
    dsUsuarios = fuente(this, "dsUsuarios", false);
    dsGruposUsuarios = fuente(this, "dsGruposUsuarios", true);
    dsAlmacenes = fuente(this, "dsAlmacenes", false);
    dsGruposEmpresas = fuente(this, "dsGruposEmpresas", false);
    dsListados = fuente(this, "dsListados", true);
    dsBancos = fuente(this, "dsBancos", false);
    dsIntervalosDiasInteres = fuente(this, "dsIntervalosDiasInteres", true);
    Datos = this;
    EnlazarModulos();
}

TDatos::~TDatos()
{
    if (Datos == this)
        Datos = nullptr;
}

void TDatos::EnlazarModulos()
{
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
    reabrir(dsBancos);
    reabrir(dsIntervalosDiasInteres);
}
