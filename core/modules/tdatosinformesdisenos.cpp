/*
 * Creates the memory tables and queries of the report module and decides how their fields are
 * shown. Showing a field takes two independent steps: a text handler is attached to it, and a
 * layout gives it a descriptor with type, rate, decimals and trailing text. Both layout functions
 * gather their settings in a local Ajustes and hand it to the same routine, so nothing is kept
 * here between calls and a layout can be repeated at every open. The monthly column names are
 * built in one place and used for statements, tables and layouts alike, which keeps the three in
 * step.
 */
#include "core/modules/tdatosinformesdisenos.h"

#include "core/data/obtenertextocampo.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/componentesmodulo.h"
#include "core/modules/formatocampos.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tqnibquerycalculada.h"
#include "core/servicios/monedas.h"
#include "core/varios/varios.h"
#include "platform/dataset/dataset.h"

namespace informes {

namespace {

// Part of the names of database columns, so they must not be translated. Indexed from 0, unlike
// NombresMeses, which is read from 1.
const char *const kCodigosMes[] = {"ENE", "FEB", "MAR", "ABR", "MAY", "JUN", "JUL", "AGO", "SEP", "OCT", "NOV", "DIC"};

// The defaults describe a layout without currencies: rate 1, no symbol and 0 currency decimals.
// disenarSinMonedas relies on them for the members it does not set.
struct Ajustes
{
    double cambio = 1.0;
    int moneda = 0;
    int precio = 0;
    int cantidad = 0;
    int porcentaje = 0;
    QString simbolo;
};

// Turns each group into one descriptor per field. A group with Decimales::Porcentaje and
// Tras::Porcentaje, under a setting of 2 percentage decimals, gives its fields 2 decimals followed
// by a percent sign.
void aplicar(data::DataSet &ds, const Ajustes &a, const std::vector<Grupo> &grupos)
{
    for (const Grupo &g : grupos) {
        int decimales = 0;
        // There is no default branch: a new enumerator without a case would end up with 0
        // decimals.
        switch (g.decimales) {
        case Decimales::Moneda: decimales = a.moneda; break;
        case Decimales::Precio: decimales = a.precio; break;
        case Decimales::Cantidad: decimales = a.cantidad; break;
        case Decimales::Porcentaje: decimales = a.porcentaje; break;
        case Decimales::Dos: decimales = 2; break;
        case Decimales::Ninguno: decimales = 0; break;
        }
        QString despues;
        switch (g.tras) {
        case Tras::Nada: break;
        case Tras::Simbolo: despues = a.simbolo; break;
        case Tras::Porcentaje: despues = QStringLiteral("%"); break;
        case Tras::DosBlancos: despues = QStringLiteral("  "); break;
        }
        // cambioUno overrides the rate for its group alone: with a rate of 1.5, such a group still
        // gets 1.0 while the others get 1.5.
        for (const QString &campo : g.campos)
            DescriptorCampo(ds, campo, g.tipo, g.cambioUno ? 1.0 : a.cambio, decimales, despues);
    }
}

} // namespace

QStringList meses(const QString &medida, Mes estilo)
{
    QStringList nombres;
    for (int m = 1; m <= 12; ++m) {
        switch (estilo) {
        case Mes::Capital:
            nombres << medida + QLatin1Char('_') + QString::fromUtf8(NombresMeses[m]);
            break;
        case Mes::Mayusculas:
            nombres << medida + QLatin1Char('_') + QString::fromUtf8(NombresMeses[m]).toUpper();
            break;
        case Mes::Codigo:
            // Month 1 takes the first code, so CANTIDAD_CAJAS gives CANTIDAD_CAJAS_ENE_ECFM.
            nombres << QStringLiteral("%1_%2_ECFM").arg(medida, QLatin1String(kCodigosMes[m - 1]));
            break;
        }
    }
    return nombres;
}

QStringList mesesYAnio(const QString &medida)
{
    // The year column comes last, at index 12; callers pick it by that position.
    return meses(medida, Mes::Codigo) << medida + QStringLiteral("_ANIO_ECFM");
}

// The fields are created in the order of campos, and some callers address them by index, so that
// order is part of the contract.
TqnRxMemoryData *tabla(QObject *modulo, const char *nombre, const std::vector<Campo> &campos)
{
    auto *t = CrearComponente<TqnRxMemoryData>(modulo, nombre);
    for (const Campo &c : campos) {
        data::Field *f = t->addField(c.nombre, c.tipo, c.tamano);
        if (!c.etiqueta.isEmpty())
            f->setDisplayLabel(c.etiqueta);
    }
    return t;
}

TqnIBQueryCalculada *consulta(QObject *modulo, const char *nombre, const QString &sql,
                              const QList<data::FieldDef> &calculados)
{
    auto *q = CrearComponente<TqnIBQueryCalculada>(modulo, nombre);
    q->setSql(sql);
    // The statement is kept a second time as the source of the field definitions, so the fields
    // follow the text given on creation.
    q->SentenciaCampos = sql;
    q->CamposCalculados = calculados;
    return q;
}

void textoPorFormateador(data::DataSet &ds, const QStringList &campos)
{
    // An empty list means all floating-point fields, not none, so a caller that builds its list
    // must not let it end up empty by accident. Integers are reached just by naming them.
    if (!campos.isEmpty()) {
        for (const QString &c : campos)
            TextoPorDescriptor(ds, c);
        return;
    }
    for (int i = 0; i < ds.fieldCount(); ++i)
        if (data::isFloatType(ds.field(i)->dataType()))
            ds.field(i)->onGetText = ObtenerTextoCampo;
}

void textoCeroEnBlanco(data::DataSet &ds)
{
    for (int i = 0; i < ds.fieldCount(); ++i) {
        data::Field *f = ds.field(i);
        if (!data::isFloatType(f->dataType()))
            continue;
        f->onGetText = [](data::Field &campo, QString &texto, bool mostrar) {
            // The comparison is with exactly 0: a value of 0.001 goes to the formatter even if it
            // then shows as 0.00. Nulls are passed on to the formatter too.
            if (!campo.isNull() && campo.asFloat() == 0)
                texto.clear();
            else
                ObtenerTextoCampo(campo, texto, mostrar);
        };
    }
}

void disenarConMonedas(data::DataSet &ds, int monedaEmpresa, int monedaDivisa, const std::vector<Grupo> &grupos)
{
    Ajustes a;
    // Needed to receive a result of the call; no group uses it.
    int decimalesCambio = 0;
    ObtenerDatosMonedas(monedaEmpresa, monedaDivisa, a.cambio, a.moneda, decimalesCambio, a.simbolo, a.porcentaje,
                        a.cantidad, a.precio, false);
    aplicar(ds, a, grupos);
}

// The company's decimals are read at each call, so a changed setting takes effect the next time
// the layout is applied.
void disenarSinMonedas(data::DataSet &ds, const std::vector<Grupo> &grupos)
{
    Ajustes a;
    a.cantidad = DecimalesCantidadEmpresa;
    a.precio = DecimalesPrecioEmpresa;
    a.porcentaje = DecimalesPorcentajeEmpresa;
    aplicar(ds, a, grupos);
}

} // namespace informes
