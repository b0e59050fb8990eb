/*
 * Works out profit, margins and average prices for rows and totals, and lays out and fills the
 * selection block of the reports. Row figures go from the dataset into a FilaBeneficio, through
 * plain arithmetic, and back into calculated fields. A totals table is prepared first, then given
 * a new row per group, and article rows are added to its current row; its percentages come from
 * the stored sums whenever its fields are calculated. The selection block is driven by one table,
 * kBloque, which supplies the label names both for placing the labels and for writing their texts.
 */
#include "reports/estadisticas/comun/beneficiosestadisticas.h"

#include "core/data/tqnrxmemorydata.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/report/model/band.h"
#include "platform/report/render/renderer.h"

#include <array>

namespace {

// A base of zero or below, as when returns outweigh sales, gives 0 instead of a division by zero
// or a percentage with a misleading sign.
double porCiento(double parte, double base)
{
    return base > 0 ? parte * 100 / base : 0;
}

double cociente(double a, double base)
{
    return base > 0 ? a / base : 0;
}

// A missing field and a null one both read as 0, which lets the same readers serve statements that
// lack the second-unit or commission columns.
double valor(data::DataSet &ds, const char *campo)
{
    const data::Field *f = ds.findField(QLatin1String(campo));
    return !f || f->isNull() ? 0.0 : f->asFloat();
}

// Unlike valor, this has no fallback: the field is used as soon as it is looked up, so it must
// have been declared before.
void poner(data::DataSet &ds, const char *campo, double v)
{
    ds.fieldByName(QLatin1String(campo))->setAsFloat(v);
}

// The order must match the values given in ponerSumas. SUMACOMISIONES stays out because only some
// tables have it.
const char *const kSumas[] = {"SUMAUNIDADES", "SUMAUNIDADES2", "SUMAIMPORTE", "SUMACOSTO", "SUMABENEFICIO"};
// These names pair by position with the values listed in PrepararTablaTotalesBeneficio; reordering
// one side alone would put figures under the wrong field.
const char *const kCalculadosTotales[] = {"PorcentajeBeneficio", "PorcentajeBeneficioCompra", "PMV", "PMC",
                                          "Diferencia", "PMV2", "PMC2", "Diferencia2"};
const char *const kCalculadosFila[] = {"Beneficio", "BenVen", "BenCom", "PrecioMedioVenta", "PrecioMedioCosto",
                                       "Diferencia"};

// Sets the fields named by `campos` to `valores`, given in the same order.
template <std::size_t N>
void ponerTodos(data::DataSet &ds, const char *const (&campos)[N], const std::array<double, N> &valores)
{
    // N is taken from the name array. A value too many does not compile, but one too few is
    // silently filled with 0, so a new name needs its value added at each call.
    for (std::size_t i = 0; i < N; ++i)
        poner(ds, campos[i], valores[i]);
}

// The sums of a totals row, in the order of SumasBeneficio's members.
SumasBeneficio leerSumas(data::DataSet &ds)
{
    return {valor(ds, "SUMAUNIDADES"), valor(ds, "SUMAUNIDADES2"), valor(ds, "SUMAIMPORTE"), valor(ds, "SUMACOSTO"),
            valor(ds, "SUMABENEFICIO"), valor(ds, "SUMACOMISIONES")};
}

void ponerSumas(data::DataSet &ds, const SumasBeneficio &s)
{
    ponerTodos(ds, kSumas, {s.SumaUnidades, s.SumaUnidades2, s.SumaImporte, s.SumaCosto, s.SumaBeneficio});
    // Tables prepared without commissions have no such field. The commissions have still been
    // taken off SumaBeneficio; just their separate sum is dropped.
    if (ds.findField(QStringLiteral("SUMACOMISIONES")))
        poner(ds, "SUMACOMISIONES", s.SumaComisiones);
}

// The rows of the block: captions, label names, the range's ends and their texts when empty.
struct FilaBloque
{
    const char *desde, *hasta, *etiquetaDesde, *etiquetaHasta;
    // Pointers to members let one loop read any range of the selection. Both are null in the date
    // row, whose ends are not text.
    QString SeleccionEstadisticas::*inicial;
    QString SeleccionEstadisticas::*final_;
    bool femenino;
};
// The position in this table is the printed row, counted from 0. A new entry gets its captions,
// labels, texts and height from the loops below, but one placed before the delivery-note row also
// shifts the number labels' row.
const FilaBloque kBloque[] = {
    {"Desde Zona:", "Hasta Zona:", "QRLabelZona1", "QRLabelZona2", &SeleccionEstadisticas::ZonaInicial,
     &SeleccionEstadisticas::ZonaFinal, true},
    {"Desde Familia:", "Hasta Familia:", "QRLabelFamilia1", "QRLabelFamilia2", &SeleccionEstadisticas::FamiliaInicial,
     &SeleccionEstadisticas::FamiliaFinal, true},
    {"Desde Grupo Familia:", "Hasta Grupo Familia:", "QRLabelGrupoFamiliaDesde", "QRLabelGrupoFamiliaHasta",
     &SeleccionEstadisticas::GrupoFamiliaInicial, &SeleccionEstadisticas::GrupoFamiliaFinal, true},
    {"Desde Marca:", "Hasta Marca:", "QRLabelMarcaInicio", "QRLabelMarcaFin", &SeleccionEstadisticas::MarcaInicial,
     &SeleccionEstadisticas::MarcaFinal, true},
    {"Desde Gama:", "Hasta Gama:", "QRLabelGamaInicio", "QRLabelGAmaFin", &SeleccionEstadisticas::GamaInicial,
     &SeleccionEstadisticas::GamaFinal, true},
    {"Desde Albarán:", "Hasta Albarán:", "QRLabelSerie1", "QRLabelSerie2", &SeleccionEstadisticas::SerieInicial,
     &SeleccionEstadisticas::SerieFinal, true},
    {"Desde Agente:", "Hasta Agente:", "QRLabelAgente1", "QRLabelAgente2", &SeleccionEstadisticas::AgenteInicial,
     &SeleccionEstadisticas::AgenteFinal, false},
    {"Desde Artículo:", "Hasta Artículo:", "QRLabelArticulo1", "QRLabelArticulo2",
     &SeleccionEstadisticas::ArticuloInicial, &SeleccionEstadisticas::ArticuloFinal, false},
    {"Desde Cliente:", "Hasta Cliente:", "QRLabelCliente1", "QRLabelCliente2", &SeleccionEstadisticas::ClienteInicial,
     &SeleccionEstadisticas::ClienteFinal, false},
    {"Desde Grupo Cliente:", "Hasta Grupo Cliente:", "QRLabelGrupoClienteDesde", "QRLabelGrupoClienteHasta",
     &SeleccionEstadisticas::GrupoClienteInicial, &SeleccionEstadisticas::GrupoClienteFinal, false},
    {"Desde Proveedor:", "Hasta Proveedor:", "QRLabelProveedor1", "QRLabelProveedor2",
     &SeleccionEstadisticas::ProveedorInicial, &SeleccionEstadisticas::ProveedorFinal, false},
    {"Desde Fabricante:", "Hasta Fabricante:", "QRLabelFabricante1", "QRLabelFabricante2",
     &SeleccionEstadisticas::FabricanteInicial, &SeleccionEstadisticas::FabricanteFinal, false},
    {"Desde Fecha:", "Hasta Fecha:", "QRLabelFecha1", "QRLabelFecha2", nullptr, nullptr, false},
};
const double kAltoFila = 4;

} // namespace

// For an amount of 200, a cost of 150, commissions of 10 and 10 units: profit 40, BenVen 20,
// BenCom 26.67, average prices 20 and 15, difference 5.
CalculoFilaBeneficio CalcularFilaBeneficio(const FilaBeneficio &f)
{
    CalculoFilaBeneficio c;
    // Amount and quantity must switch together, or the average price would divide an amount by
    // units of the other kind. The cost has a single figure for both cases.
    const double importe = f.segundaUnidad ? f.importe2 : f.importe;
    const double unidades = f.segundaUnidad ? f.unidades2 : f.unidades;
    c.Beneficio = importe - f.costo - f.comisiones;
    c.BenVen = porCiento(c.Beneficio, importe);
    c.BenCom = porCiento(c.Beneficio, f.costo);
    c.PrecioMedioVenta = cociente(importe, unidades);
    c.PrecioMedioCosto = cociente(f.costo, unidades);
    c.Diferencia = c.PrecioMedioVenta - c.PrecioMedioCosto;
    return c;
}

// A row feeds one of the two unit sums, never both, since quantities in different units cannot be
// added. Its amount, cost, profit and commissions go to the common sums in either case.
void SumasBeneficio::Acumular(const FilaBeneficio &f)
{
    if (f.segundaUnidad) {
        SumaUnidades2 += f.unidades2;
        SumaImporte += f.importe2;
        SumaBeneficio += f.importe2 - f.costo - f.comisiones;
    } else {
        SumaUnidades += f.unidades;
        SumaImporte += f.importe;
        SumaBeneficio += f.importe - f.costo - f.comisiones;
    }
    SumaCosto += f.costo;
    SumaComisiones += f.comisiones;
}

// Dividing the sums weighs each row by its size: profits of 50 on 100 and 90 on 900 give 140 on
// 1000, that is 14 percent, where averaging the rows' 50 and 10 would give 30.
CalculoTotalesBeneficio CalcularTotalesBeneficio(const SumasBeneficio &s)
{
    CalculoTotalesBeneficio c;
    c.PorcentajeBeneficio = porCiento(s.SumaBeneficio, s.SumaImporte);
    c.PorcentajeBeneficioCompra = porCiento(s.SumaBeneficio, s.SumaCosto);
    c.PMV = cociente(s.SumaImporte, s.SumaUnidades);
    c.PMC = cociente(s.SumaCosto, s.SumaUnidades);
    c.Diferencia = c.PMV - c.PMC;
    c.PMV2 = cociente(s.SumaImporte, s.SumaUnidades2);
    c.PMC2 = cociente(s.SumaCosto, s.SumaUnidades2);
    c.Diferencia2 = c.PMV2 - c.PMC2;
    return c;
}

FilaBeneficio LeerFilaBeneficio(data::DataSet &ds)
{
    FilaBeneficio f;
    f.unidades = valor(ds, "UNIDADES");
    f.unidades2 = valor(ds, "UNIDADES2");
    f.importe = valor(ds, "IMPORTE");
    f.importe2 = valor(ds, "IMPORTE2");
    f.costo = valor(ds, "COSTO");
    f.comisiones = valor(ds, "IMPORTECOMISIONES");
    // A null or absent DOBLESTOCK reads as 0, so the article counts in its first unit.
    f.segundaUnidad = valor(ds, "DOBLESTOCK") != 0;
    return f;
}

void CamposCalculadosFilaBeneficio(data::DataSet &ds)
{
    for (const char *c : kCalculadosFila)
        ds.addCalculatedField(QLatin1String(c), data::FieldType::Float);
    // The handler captures nothing and works on the dataset it is handed, so it holds no reference
    // that could outlive its owner. Assigning it replaces a handler set earlier.
    ds.onCalcFields = [](data::DataSet &d) {
        const CalculoFilaBeneficio c = CalcularFilaBeneficio(LeerFilaBeneficio(d));
        ponerTodos(d, kCalculadosFila,
                   {c.Beneficio, c.BenVen, c.BenCom, c.PrecioMedioVenta, c.PrecioMedioCosto, c.Diferencia});
    };
}

void PrepararTablaTotalesBeneficio(TqnRxMemoryData &t, bool comisiones)
{
    for (const char *s : kSumas)
        t.addField(QLatin1String(s), data::FieldType::Float);
    // Declaring the field is what switches the commission sum on: ponerSumas looks for it and no
    // flag is kept.
    if (comisiones)
        t.addField(QStringLiteral("SUMACOMISIONES"), data::FieldType::Float);
    for (const char *c : kCalculadosTotales)
        t.addCalculatedField(QLatin1String(c), data::FieldType::Float);
    t.onCalcFields = [](data::DataSet &d) {
        const CalculoTotalesBeneficio c = CalcularTotalesBeneficio(leerSumas(d));
        ponerTodos(d, kCalculadosTotales,
                   {c.PorcentajeBeneficio, c.PorcentajeBeneficioCompra, c.PMV, c.PMC, c.Diferencia, c.PMV2, c.PMC2,
                    c.Diferencia2});
    };
}

void NuevaFilaTotalesBeneficio(data::DataSet &t)
{
    // The sums are written as 0 at once so that the new row holds no nulls. Key values and posting
    // are left to the caller.
    t.append();
    ponerSumas(t, SumasBeneficio());
}

void AcumularTotalesBeneficio(data::DataSet &t, const FilaBeneficio &f)
{
    // Reads the sums back from the row, adds and rewrites them, so the table itself is the only
    // running state. It neither moves the cursor nor edits or posts; the caller must have the
    // right group's row current.
    SumasBeneficio s = leerSumas(t);
    s.Acumular(f);
    ponerSumas(t, s);
}

void AcumularFilaBeneficio(data::DataSet &t, data::DataSet &fila)
{
    AcumularTotalesBeneficio(t, LeerFilaBeneficio(fila));
}

double AltoBloqueSeleccion()
{
    // Thirteen rows of 4 plus a margin of 2 make 54, and the figure follows the table when rows
    // are added.
    return kAltoFila * (sizeof(kBloque) / sizeof(kBloque[0])) + 2;
}

void AnadirBloqueSeleccion(report::Band &b, double y)
{
    using report::ReportItem;
    int i = 0;
    for (const FilaBloque &f : kBloque) {
        // With y at 20, the first row lies at 20 and the delivery-note row, index 5, at 40.
        const double fila = y + kAltoFila * i++;
        b.add(ReportItem::label(QStringLiteral("QRLabelRotulo") + QLatin1String(f.etiquetaDesde), {10, fila, 32, kAltoFila},
                                QString::fromUtf8(f.desde)));
        // Value labels start empty; RellenarBloqueSeleccion finds them by name when the band
        // prints.
        b.add(ReportItem::label(QLatin1String(f.etiquetaDesde), {43, fila, 40, kAltoFila}, QString()));
        b.add(ReportItem::label(QStringLiteral("QRLabelRotulo") + QLatin1String(f.etiquetaHasta), {100, fila, 32, kAltoFila},
                                QString::fromUtf8(f.hasta)));
        b.add(ReportItem::label(QLatin1String(f.etiquetaHasta), {133, fila, 40, kAltoFila}, QString()));
    }
    // The delivery-note numbers follow their series: "A / 12".
    const double fila = y + kAltoFila * 5;
    // The 5 above is the delivery-note row's index in kBloque and must change if that row moves.
    // At 63 the number starts 20 to the right of its series label, on the same line.
    b.add(ReportItem::label(QStringLiteral("QRLabelNumero1"), {63, fila, 30, kAltoFila}, QString()));
    b.add(ReportItem::label(QStringLiteral("QRLabelNumero2"), {153, fila, 30, kAltoFila}, QString()));
}

QList<QPair<QString, QString>> TextosBloqueSeleccion(const SeleccionEstadisticas &s)
{
    QList<QPair<QString, QString>> r;
    for (const FilaBloque &f : kBloque) {
        // This test has to come before the member pointers are used, because the date row's are
        // null.
        if (!f.inicial) {
            r.append({QLatin1String(f.etiquetaDesde), s.FechaInicial.date().toString(QStringLiteral("dd/MM/yyyy"))});
            r.append({QLatin1String(f.etiquetaHasta), s.FechaFinal.date().toString(QStringLiteral("dd/MM/yyyy"))});
            continue;
        }
        const QString inicial = s.*(f.inicial), final_ = s.*(f.final_);
        r.append({QLatin1String(f.etiquetaDesde),
                  inicial.isEmpty() ? (f.femenino ? QStringLiteral("Primera") : QStringLiteral("Primero")) : inicial});
        r.append({QLatin1String(f.etiquetaHasta),
                  final_.isEmpty() ? (f.femenino ? QStringLiteral("Ultima") : QStringLiteral("Ultimo")) : final_});
    }
    // The slash belongs to the number's text: series A with number 12 prints as "A" and "/ 12" in
    // two labels.
    r.append({QStringLiteral("QRLabelNumero1"), QStringLiteral("/ ") + QString::number(s.NumeroInicial)});
    r.append({QStringLiteral("QRLabelNumero2"), QStringLiteral("/ ") + QString::number(s.NumeroFinal)});
    return r;
}

void RellenarBloqueSeleccion(report::BandPrintEvent &e, const SeleccionEstadisticas &s)
{
    for (const auto &[etiqueta, texto] : TextosBloqueSeleccion(s))
        e.setText(etiqueta, texto);
}
