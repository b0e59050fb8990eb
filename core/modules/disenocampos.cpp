/*
 * Turns kinds of column into display settings and writes them into the fields of a dataset.
 * Layouts state the kind of each column, while FormatosPorClase derives it from the field name;
 * both pass through ParametrosDe with the decimals, rate and suffix read for a pair of currencies.
 * Formats given by name are marked PorClase, which lets a later call tell them from those of a
 * layout. Datasets that are not DescriptoresCampos can only take a plain number mask.
 */
#include "core/modules/disenocampos.h"

#include "core/data/descriptorescampos.h"
#include "core/data/obtenertextocampo.h"
#include "core/modules/formatocampos.h"
#include "core/servicios/monedas.h"
#include "core/session/tdatossesion.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"

#include <QRegularExpression>
#include <QString>

#include <optional>

namespace {

// What ObtenerDatosMonedas answers for a pair of currencies.
struct DatosMonedas
{
    double cambio = 1;
    int decMoneda = 0, decCambio = 0, decPorcentaje = 0, decCantidad = 0, decPrecio = 0;
    QString sufijo;
};

DatosMonedas LeerMonedas(int monedaEmpresa, int monedaDivisa, bool compras)
{
    DatosMonedas d;
    ObtenerDatosMonedas(monedaEmpresa, monedaDivisa, d.cambio, d.decMoneda, d.decCambio, d.sufijo, d.decPorcentaje,
                        d.decCantidad, d.decPrecio, compras);
    return d;
}

// The descriptor settings of a kind of column.
struct Parametros
{
    // The defaults describe an amount without decimals or suffix, which is why Numero sets
    // nothing. The types assigned below are 1 for amounts, 2 for quantities, 3 for percentages, 6
    // for dates and 7 for texts.
    int tipo = 1;
    int decimales = 0;
    QString despues;
    bool separador = true;
    int acceso = -1;
};

// The switch has no default label, so a compiler that checks enum switches can report a kind added
// without a case. Such a kind would otherwise be shown with the amount defaults.
Parametros ParametrosDe(ClaseCampo clase, const DatosMonedas &m)
{
    Parametros p;
    switch (clase) {
    case ClaseCampo::Importe:
        p.decimales = m.decMoneda;
        p.despues = m.sufijo;
        break;
    case ClaseCampo::ImportePrecio:
        p.decimales = m.decPrecio;
        p.despues = m.sufijo;
        break;
    case ClaseCampo::Cantidad:
        p.tipo = 2;
        p.decimales = m.decCantidad;
        break;
    case ClaseCampo::CantidadMoneda:
        p.tipo = 2;
        p.decimales = m.decCantidad;
        p.despues = m.sufijo;
        break;
    case ClaseCampo::Porcentaje:
        p.tipo = 3;
        p.decimales = m.decPorcentaje;
        p.despues = QStringLiteral("%");
        break;
    case ClaseCampo::PorcentajeNivel4:
        p.tipo = 3;
        p.decimales = m.decPorcentaje;
        p.despues = QStringLiteral("%");
        p.acceso = 4;
        break;
    case ClaseCampo::PorcentajeMoneda:
        p.tipo = 3;
        p.decimales = m.decMoneda;
        p.despues = m.sufijo;
        break;
    case ClaseCampo::Fecha:
        p.tipo = 6;
        break;
    case ClaseCampo::Texto:
        p.tipo = 7;
        break;
    case ClaseCampo::Numero:
        break;
    case ClaseCampo::NumeroMoneda:
        p.despues = m.sufijo;
        break;
    case ClaseCampo::FechaSinSeparador:
        p.tipo = 6;
        p.separador = false;
        break;
    case ClaseCampo::TextoSinSeparador:
        p.tipo = 7;
        p.separador = false;
        break;
    case ClaseCampo::PorcentajeSolo:
        p.tipo = 3;
        p.decimales = m.decPorcentaje;
        break;
    case ClaseCampo::PorcentajeDecimalesMoneda:
        p.tipo = 3;
        p.decimales = m.decMoneda;
        break;
    }
    return p;
}

// Integer fields are left out, so FormatosPorClase never puts grouping or decimals on them.
bool EsDecimal(const data::Field &f)
{
    switch (f.dataType()) {
    case data::FieldType::Float:
    case data::FieldType::Currency:
    case data::FieldType::Bcd:
        return true;
    default:
        return false;
    }
}

// The target is found only when the handler was stored as a plain function pointer of exactly this
// signature. A lambda yields null and so counts as a handler of the report's own, even if it calls
// ObtenerTextoCampo inside.
bool EsObtenerTextoCampo(const data::Field &f)
{
    using Manejador = void (*)(data::Field &, QString &, bool);
    const Manejador *m = f.onGetText.target<Manejador>();
    return m && *m == &ObtenerTextoCampo;
}

// A number mask of the decimals given, grouped.
QString Mascara(int decimales)
{
    // With 2 decimals the mask is "#,##0.00"; with 0 or fewer it is "#,##0", without a trailing
    // point.
    return decimales > 0 ? QStringLiteral("#,##0.") + QString(decimales, u'0') : QStringLiteral("#,##0");
}

} // namespace

void AplicarDiseno(data::DataSet &dataSet, int monedaEmpresa, int monedaDivisa, const std::vector<GrupoCampos> &grupos,
                   bool textoPorDescriptor, bool compras)
{
    // Read once for the whole layout, so all its columns share the same rate and decimals.
    const DatosMonedas m = LeerMonedas(monedaEmpresa, monedaDivisa, compras);
    for (const GrupoCampos &grupo : grupos) {
        const Parametros p = ParametrosDe(grupo.clase, m);
        for (const char *campo : grupo.campos) {
            data::Field *f = DescriptorCampo(dataSet, QLatin1String(campo), p.tipo, m.cambio, p.decimales, p.despues,
                                             p.separador, p.acceso);
            // The result is null for a column the dataset lacks, so one layout can serve
            // statements with different columns.
            if (f && textoPorDescriptor)
                f->onGetText = ObtenerTextoCampo;
        }
    }
}

// The first match wins, so the order of the tests is part of the rule: PORCENTAJE_PRECIO is a
// percentage, not a price. The patterns are anchored at the start of the upper-cased name, and
// those ending in $ must match it whole: COMISION is a percentage but COMISIONES an amount, and
// PENDIENTE_1 is a quantity but PENDIENTE an amount.
ClaseCampo ClaseDeCampo(const QString &nombre)
{
    const QString n = nombre.toUpper();
    static const QRegularExpression porcentaje(QStringLiteral("^(PORCENTAJE|PORC|RANKING|DESCUENTO[0-9]|DTO|COMISION$|%)"));
    static const QRegularExpression precio(QStringLiteral("^(PRECIO|PMC|PMV|PUC)"));
    static const QRegularExpression cantidad(QStringLiteral(
        "^(CANTIDAD|UNIDADES|CAJAS|PESO|STOCK|BULTOS|NUMEROBULTOS|PENDIENTESERVIR|(PENDIENTE|DEVOLUCIONES)_?[12]$)"));
    if (porcentaje.match(n).hasMatch())
        return ClaseCampo::Porcentaje;
    if (precio.match(n).hasMatch())
        return ClaseCampo::ImportePrecio;
    if (cantidad.match(n).hasMatch())
        return ClaseCampo::Cantidad;
    return ClaseCampo::Importe;
}

void FormatosPorClase(data::DataSet &dataSet, int monedaEmpresa, int monedaMostrada, bool rehacer)
{
    auto *descriptores = dynamic_cast<DescriptoresCampos *>(&dataSet);
    if (descriptores && !descriptores->ListaCampos)
        return;
    // The company's decimals are read from its database: without one there is nothing to give.
    if (!DatosSesion || !DatosSesion->BaseDatosTessara || !DatosSesion->BaseDatosTessara->connected())
        return;
    // A dataset where no field needs a format never asks for the currency data.
    std::optional<DatosMonedas> monedas; // read once, when a field needs it
    auto datos = [&]() -> const DatosMonedas & {
        if (!monedas)
            monedas = LeerMonedas(monedaEmpresa, monedaMostrada, false);
        return *monedas;
    };
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        data::Field *f = dataSet.field(i);
        if (!EsDecimal(*f))
            continue;
        if (f->onGetText && !EsObtenerTextoCampo(*f))
            continue; // the report's own text
        // Only an empty display format is filled here, so a second call for another currency
        // leaves the mask of the first. The mask carries the decimals alone, without suffix or
        // rate.
        if (!descriptores) {
            if (f->displayFormat().isEmpty()) {
                const ClaseCampo clase = ClaseDeCampo(f->fieldName());
                f->setDisplayFormat(Mascara(ParametrosDe(clase, datos()).decimales));
            }
            continue;
        }
        TqnCampo *c = descriptores->GetqnCampo(f);
        if (!c)
            continue;
        // An unmarked descriptor of type 1 to 3 belongs to a layout: its settings stay, and only
        // the text handler is attached at the end of the loop.
        const bool deDiseno = !c->PorClase && c->Tipo >= 1 && c->Tipo <= 3;
        if (c->PorClase && !rehacer)
            continue;
        // Two cases take the format of their kind: a field marked by an earlier call, and an
        // untouched one (type 0, no formatted text, no display format). For example, an untouched
        // PRECIO becomes type 1 with the company's price decimals and the currency suffix.
        if (!deDiseno && (c->PorClase || (c->Tipo == 0 && !c->GetText && f->displayFormat().isEmpty()))) {
            const Parametros p = ParametrosDe(ClaseDeCampo(f->fieldName()), datos());
            descriptores->SetqnCampo(f, p.tipo, p.acceso, QStringLiteral("*"), datos().cambio, p.decimales, p.separador,
                                     QString(), p.despues, true);
            // Without this mark the next call would see type 1 to 3, take the descriptor for a
            // layout's and no longer follow a change of currency.
            c->PorClase = true;
        } else if (!deDiseno) {
            continue; // a display format, or a layout's kind of its own (a date, a text)
        }
        // Reached both by layout formats and by those just given by name. The flag and the handler
        // are set together; MismoFormato later requires the flag before it copies a descriptor.
        c->GetText = true;
        f->onGetText = ObtenerTextoCampo;
    }
}

void MismoFormato(const data::Field &origen, data::Field &destino)
{
    const auto *desde = dynamic_cast<const DescriptoresCampos *>(origen.dataSet());
    const TqnCampo *c = desde ? desde->GetqnCampo(&origen) : nullptr;
    auto *hacia = dynamic_cast<DescriptoresCampos *>(destino.dataSet());
    // The descriptor counts only when it is numeric and really drives the text shown; otherwise
    // the display format is tried.
    if (c && c->GetText && c->Tipo >= 1 && c->Tipo <= 3) {
        // A destination without a descriptor is left alone: the display format is not used as a
        // substitute in this case.
        if (!hacia || !hacia->GetqnCampo(&destino))
            return;
        hacia->SetqnCampo(&destino, c->Tipo, c->AccesoVisualizacion, c->TextoNoAccesoVisualizacion, c->CambioMoneda,
                          c->Decimales, c->SeparadorMiles, c->TextoFijoAnterior, c->TextoFijoPosterior, true);
        destino.onGetText = ObtenerTextoCampo;
    } else if (!origen.displayFormat().isEmpty() && !origen.onGetText) {
        // Copied only when the source has no text handler, because with one the mask may not be
        // what the user sees.
        destino.setDisplayFormat(origen.displayFormat());
    }
}
