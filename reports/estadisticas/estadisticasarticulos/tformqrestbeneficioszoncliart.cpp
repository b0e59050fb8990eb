/*
 * Builds the statistic of profits by zone, customer and article, in a detailed and a summarised
 * variant chosen by one flag at construction. That flag decides the SQL parts, the fields declared
 * and the bands laid out, so the three have to agree. Once the statement is open, its rows are
 * copied into a memory table that settles each article's stock unit, and the zone, customer and
 * grand totals are summed from that copy. The detail line is printed from the statement itself,
 * while the footers look up their totals row by code when they print. Layout and print hooks are
 * tied together by item names composed from the column tables.
 */
#include "reports/estadisticas/estadisticasarticulos/tformqrestbeneficioszoncliart.h"

#include "core/components/tqnibquery.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/disenocampos.h"
#include "core/modules/tdatoscomunes.h"
#include "platform/dataset/field.h"
#include "reports/comun/disenoencodigo.h"
#include "reports/comun/fechaypagina.h"
#include "reports/estadisticas/comun/beneficiosestadisticas.h"
#include "reports/estadisticas/estadisticasarticulos/tformqrestbeneficioszoncliartresumido.h"

namespace {

// A figure's column: the detail's field, the totals' field, its head, the labels' stem, left
// edge and width.
struct Columna
{
    // The stem in etiqueta is the link between layout and hooks: "Unidades" yields
    // QRDBTextUnidades in the detail and QRLabelUnidadesCliente in the customer's footer. Renaming
    // a stem therefore means following it into lineaArticulo, which looks for two of these names
    // literally, and into the test for "Comisiones" in cabeceras.
    const char *campo, *total, *cabecera, *etiqueta;
    double x, ancho;
};
// The detailed report's columns, between the article's name and the right edge of a portrait
// line; units and amount are labels the detail's hook fills in the article's own stock unit.
const Columna kDetallado[] = {
    {"UNIDADES", "SUMAUNIDADES", "Unidades", "Unidades", 44, 12},
    {"IMPORTE", "SUMAIMPORTE", "Importe", "Importe", 56.5, 16},
    {"COSTO", "SUMACOSTO", "Costo", "Costo", 73, 14},
    {"IMPORTECOMISIONES", "SUMACOMISIONES", "Comisiones", "Comisiones", 87.5, 15},
    {"Beneficio", "SUMABENEFICIO", "Beneficio", "Beneficio", 103, 15},
    {"BenVen", "PorcentajeBeneficio", "%BenVen", "BenVen", 118.5, 12},
    {"BenCom", "PorcentajeBeneficioCompra", "%BenCom", "BenCom", 131, 16},
    {"PrecioMedioVenta", "PMV", "P.M.V.", "PMV", 147.5, 13},
    {"PrecioMedioCosto", "PMC", "P.M.C.", "PMC", 161, 13},
    {"Diferencia", "Diferencia", "Diferencia", "Diferencia", 174.5, 14},
};
// The summary has two wide columns. The last one ends at 152 + 38 = 190, the right edge used in
// Diseno.
const Columna kResumido[] = {
    {"UNIDADES", "SUMAUNIDADES", "Unidades", "Unidades", 120, 30},
    {"IMPORTE", "SUMAIMPORTE", "Importe", "Importe", 152, 38},
};
// Both starts repeat the x of the first column in their table. They fix the width of the article's
// name and the start of the rule above the customer's totals, so moving the first column means
// changing them too.
const double kInicioCifrasDetallado = 44;
const double kInicioCifrasResumido = 120;

QString texto(const char *c)
{
    return QString::fromUtf8(c);
}

// Gives an empty text when there is no common data module, when its users table is not active or
// when the field is not there, so a heading can be printed without a user.
QString usuario()
{
    if (!DatosComunes || !DatosComunes->qUsuarios->isActive())
        return {};
    const data::Field *f = DatosComunes->qUsuarios->findField(QStringLiteral("USUARIO"));
    return f ? f->asString() : QString();
}

// The heads "Artículo" and those of `columnas` at height y; `sinComisiones` leaves out the
// commissions' head (the page header's row).
template <std::size_t N>
void cabeceras(report::Band &b, double y, const Columna (&columnas)[N], bool sinComisiones = false)
{
    using namespace report;
    // The band's name is part of the item's name because the detailed report draws these heads
    // twice, in the page header and under the zone. The band must have its name before this call.
    b.add(TFormQREstadistica::Negrita(
        ReportItem::label(QStringLiteral("QRLabelArticulo") + b.name, {0, y, 30, 4}, QStringLiteral("Artículo"))));
    for (const Columna &c : columnas) {
        if (sinComisiones && QLatin1String(c.etiqueta) == QLatin1String("Comisiones"))
            continue;
        b.add(TFormQREstadistica::Negrita(ReportItem::label(QStringLiteral("QRLabelCab") + texto(c.etiqueta) + b.name,
                                                            {c.x, y, c.ancho, 4}, texto(c.cabecera), Alignment::Right)));
    }
}

// A totals line's labels "QRLabel<stem><sufijo>" under the columns, at height y.
template <std::size_t N>
void etiquetasTotales(report::Band &b, double y, const Columna (&columnas)[N], const QString &sufijo)
{
    // The labels start empty; the footers' hooks fill them in at print time by composing the same
    // name, for example QRLabel + Importe + Zona.
    for (const Columna &c : columnas)
        b.add(TFormQREstadistica::Negrita(report::ReportItem::label(QStringLiteral("QRLabel") + texto(c.etiqueta) + sufijo,
                                                                    {c.x, y, c.ancho, 4}, QString(),
                                                                    report::Alignment::Right)));
}

// One text of every column: its label stem (`&Columna::etiqueta`) or its totals field
// (`&Columna::total`).
template <std::size_t N>
QStringList textos(const Columna (&columnas)[N], const char *Columna::*dato)
{
    // Keeps the table's order. Diseno calls this twice on the same table, once for stems and once
    // for totals fields, and grupos pairs the two lists by index.
    QStringList r;
    for (const Columna &c : columnas)
        r << texto(c.*dato);
    return r;
}

// The value of a statement's field into the detail table's field of the same name; a null
// value stays null.
void copiar(data::DataSet &destino, const QString &campo, data::DataSet &origen, const QString &campoOrigen)
{
    // Neither pointer is checked, so both names must exist in their tables.
    const data::Field *o = origen.fieldByName(campoOrigen);
    data::Field *d = destino.fieldByName(campo);
    if (o->isNull())
        d->clear();
    else
        d->setValue(o->value());
}

// Tells whether the current row's article is measured in its second stock unit. The field is
// searched for rather than required because the summary does not declare DOBLESTOCK; an absent or
// null field counts as the first unit, and so does 0.
bool segundaUnidad(data::DataSet &ds)
{
    const data::Field *f = ds.findField(QStringLiteral("DOBLESTOCK"));
    return f && !f->isNull() && f->asInteger() != 0;
}

} // namespace

PartesConsultaEstadisticas PartesBeneficiosZonCliArt()
{
    // Both units are summed for each article, and the choice between them is made later, row by
    // row. With price 2, quantities 10 and 4 and discounts of 3, a line gives Importe 17 and
    // Importe2 5: the whole discount is taken off each, so the two are alternatives and must not
    // be added together. As for the cost, 60 with 5 of commissions inside gives Costo 55 and
    // ImporteComisiones 5; leaving it at 60 would count the commissions twice in the profit.
    PartesConsultaEstadisticas p;
    // The lines' cost amounts include the agents' commissions: the cost is taken without them.
    p.select = {QStringLiteral("SELECT SUM(LAV.CantidadStock1) AS Unidades,"),
                QStringLiteral("    SUM(LAV.CantidadStock2) AS Unidades2,"),
                QStringLiteral("    SUM(((LAV.Precio * LAV.CantidadStock1) - LAV.ImporteDescuentos)) AS Importe,"),
                QStringLiteral("    SUM(((LAV.Precio * LAV.CantidadStock2) - LAV.ImporteDescuentos)) AS Importe2,"),
                QStringLiteral("    SUM(LAV.IMPORTECOMISIONES) AS ImporteComisiones,"),
                QStringLiteral("    SUM(LAV.PrecioMedioCoste) AS CostoConComisiones,"),
                QStringLiteral("    SUM(LAV.PrecioMedioCoste - LAV.IMPORTECOMISIONES) AS Costo,"),
                QStringLiteral("    LAV.Articulo AS Articulo,"),
                QStringLiteral("    A.Codigo AS CodigoArticulo,"),
                QStringLiteral("    A.Nombre AS NombreArticulo,"),
                QStringLiteral("    A.DobleStock,"),
                QStringLiteral("    Clientes.IdClientes AS IDCliente,"),
                QStringLiteral("    Clientes.Codigo AS CodigoCliente,"),
                QStringLiteral("    Clientes.Nombre AS NombreCliente,"),
                QStringLiteral("    Clientes.NIF AS NIFCliente,"),
                QStringLiteral("    Clientes.CODIGOPOSTAL AS CPCliente,"),
                QStringLiteral("    Clientes.PROVINCIA AS ProvinciaCliente,"),
                QStringLiteral("    Clientes.LOCALIDAD as LocalidadCliente,"),
                QStringLiteral("    Clientes.TELEFONO1 as TelefonoCliente,"),
                QStringLiteral("    Zonas.Codigo AS CodigoZona,"),
                QStringLiteral("    Zonas.Nombre AS NombreZona")};
    // SQL wants each selected column that is not a sum repeated here, so a new customer or article
    // column has to go into both lists.
    p.groupBy = {QStringLiteral(" GROUP BY LAV.Articulo, A.Codigo, A.Nombre, A.DobleStock,"),
                 QStringLiteral(" Clientes.IdClientes, Clientes.Codigo, Clientes.Nombre,"),
                 QStringLiteral(" Clientes.NIF, Clientes.CODIGOPOSTAL, Clientes.PROVINCIA, Clientes.LOCALIDAD, "
                                "Clientes.TELEFONO1, Zonas.Codigo, Zonas.Nombre")};
    // The order carries the report: groups break when the zone's or the customer's code changes
    // between consecutive rows, and the totals are gathered over the same sequence. Another order
    // would split a zone or a customer into several groups.
    p.orderBy = {QStringLiteral(" ORDER BY Zonas.Codigo, Clientes.Codigo, A.Codigo")};
    return p;
}

PartesConsultaEstadisticas PartesBeneficiosZonCliArtResumido()
{
    PartesConsultaEstadisticas p;
    // The summary measures in the first unit alone. Its Costo keeps the commissions inside, 60 in
    // the example of the detailed statement, since there is no commissions column here to carry
    // them apart.
    p.select = {QStringLiteral("SELECT SUM(LAV.CantidadStock1) AS Unidades,"),
                QStringLiteral("    SUM(((LAV.Precio * LAV.CantidadStock1) - LAV.ImporteDescuentos)) AS Importe,"),
                QStringLiteral("    SUM(LAV.PrecioMedioCoste) AS Costo,"),
                QStringLiteral("    LAV.Articulo AS Articulo,"),
                QStringLiteral("    A.Codigo AS CodigoArticulo,"),
                QStringLiteral("    A.Nombre AS NombreArticulo,"),
                QStringLiteral("    Clientes.IdClientes AS IDCliente,"),
                QStringLiteral("    Clientes.Codigo AS CodigoCliente,"),
                QStringLiteral("    Clientes.Nombre AS NombreCliente,"),
                QStringLiteral("    Clientes.NIF AS NIFCliente,"),
                QStringLiteral("    Clientes.CODIGOPOSTAL AS CPCliente,"),
                QStringLiteral("    Clientes.PROVINCIA AS ProvinciaCliente,"),
                QStringLiteral("    Zonas.Codigo AS CodigoZona,"),
                QStringLiteral("    Zonas.Nombre AS NombreZona")};
    p.groupBy = {QStringLiteral(" GROUP BY LAV.Articulo, A.Codigo, A.Nombre,"),
                 QStringLiteral(" Clientes.IdClientes, Clientes.Codigo, Clientes.Nombre,"),
                 QStringLiteral(" Clientes.NIF, Clientes.CODIGOPOSTAL, Clientes.PROVINCIA, Zonas.Codigo, Zonas.Nombre")};
    // Same order as the detailed statement, for the same group breaks and totals.
    p.orderBy = {QStringLiteral(" ORDER BY Zonas.Codigo, Clientes.Codigo, A.Codigo")};
    return p;
}

TFormQREstBeneficiosZonCliArt::TFormQREstBeneficiosZonCliArt(QObject *parent)
    : TFormQREstBeneficiosZonCliArt(false, parent)
{
}

// Does the construction for both variants. The flag is kept for good, and the fields declared here
// must match the aliases selected by the parts that Partes returns for the same flag.
TFormQREstBeneficiosZonCliArt::TFormQREstBeneficiosZonCliArt(bool resumido, QObject *parent)
    : TFormQREstadistica(parent),
      RxMDListado(new TqnRxMemoryData(this)),
      qnMTTotalesClientes(CrearTabla("qnMTTotalesClientes")),
      qnMTTotalesZonas(CrearTabla("qnMTTotalesZonas")),
      qnMTTotalesGenerales(CrearTabla("qnMTTotalesGenerales")),
      m_resumido(resumido)
{
    // Diseno passes this name on to DisenoBase, so each variant has a layout name of its own.
    setObjectName(resumido ? QStringLiteral("FormQREstBeneficiosZonCliArtResumido")
                           : QStringLiteral("FormQREstBeneficiosZonCliArt"));
    using data::FieldType;
    // The statement's fields are declared, so that the calculated ones stand beside them.
    auto campo = [this](const char *nombre, FieldType tipo, int tam = 0) {
        qListado->addField(QLatin1String(nombre), tipo, tam);
    };
    campo("UNIDADES", FieldType::Float);
    // The fields declared under this condition are those that only the detailed statement selects:
    // the second unit, the commissions, the cost including them, the stock kind, and the
    // customer's town and telephone.
    if (!resumido)
        campo("UNIDADES2", FieldType::Float);
    campo("IMPORTE", FieldType::Float);
    if (!resumido) {
        campo("IMPORTE2", FieldType::Float);
        campo("IMPORTECOMISIONES", FieldType::Float);
        campo("COSTOCONCOMISIONES", FieldType::Float);
    }
    campo("COSTO", FieldType::Float);
    campo("ARTICULO", FieldType::Integer);
    campo("CODIGOARTICULO", FieldType::String, 18);
    campo("NOMBREARTICULO", FieldType::String, 50);
    if (!resumido)
        campo("DOBLESTOCK", FieldType::Integer);
    campo("IDCLIENTE", FieldType::Integer);
    campo("CODIGOCLIENTE", FieldType::String, 7);
    campo("NOMBRECLIENTE", FieldType::String, 50);
    campo("NIFCLIENTE", FieldType::String, 12);
    campo("CPCLIENTE", FieldType::String, 10);
    campo("PROVINCIACLIENTE", FieldType::String, 25);
    if (!resumido) {
        campo("LOCALIDADCLIENTE", FieldType::String, 35);
        campo("TELEFONOCLIENTE", FieldType::String, 15);
    }
    campo("CODIGOZONA", FieldType::String, 4);
    campo("NOMBREZONA", FieldType::String, 35);
    // Adds the calculated figures, which the detail columns then use like the statement's own
    // fields.
    CamposCalculadosFilaBeneficio(*qListado);

    // The working copy has one UNIDADES and one IMPORTE, already in the right unit, so whatever
    // sums it need not know about stock kinds. Its text fields have the same lengths as the
    // statement's, so a copied code or name is not cut.
    RxMDListado->setObjectName(QStringLiteral("RxMDListado"));
    RxMDListado->addField(QStringLiteral("UNIDADES"), FieldType::Float);
    RxMDListado->addField(QStringLiteral("IMPORTE"), FieldType::Float);
    RxMDListado->addField(QStringLiteral("COSTO"), FieldType::Float);
    RxMDListado->addField(QStringLiteral("ARTICULO"), FieldType::Integer);
    RxMDListado->addField(QStringLiteral("CODIGOARTICULO"), FieldType::String, 18);
    RxMDListado->addField(QStringLiteral("NOMBREARTICULO"), FieldType::String, 50);
    RxMDListado->addField(QStringLiteral("CODIGOCLIENTE"), FieldType::String, 7);
    RxMDListado->addField(QStringLiteral("NOMBRECLIENTE"), FieldType::String, 50);
    RxMDListado->addField(QStringLiteral("CODIGOZONA"), FieldType::String, 4);
    RxMDListado->addField(QStringLiteral("NOMBREZONA"), FieldType::String, 35);
    RxMDListado->addField(QStringLiteral("IDCLIENTE"), FieldType::Integer);
    if (!resumido)
        RxMDListado->addField(QStringLiteral("ImporteComisiones"), FieldType::Float);
    // The row's profit: its amount less its cost and its commissions.
    RxMDListado->addCalculatedField(QStringLiteral("Beneficio"), FieldType::Float);
    // The calculation reads the copy's own fields, so the profit of a second-unit article comes
    // from the amount of its second unit.
    RxMDListado->onCalcFields = [](data::DataSet &d) {
        d.fieldByName(QStringLiteral("Beneficio"))->setAsFloat(CalcularFilaBeneficio(LeerFilaBeneficio(d)).Beneficio);
    };

    // The group's code is the key by which the footers find their row. The grand totals table gets
    // no key because its row is simply read as the first one.
    qnMTTotalesClientes->addField(QStringLiteral("CODIGOCLIENTE"), FieldType::String, 7);
    qnMTTotalesZonas->addField(QStringLiteral("CODIGOZONA"), FieldType::String, 4);
    for (TqnRxMemoryData *t : {qnMTTotalesClientes, qnMTTotalesZonas, qnMTTotalesGenerales})
        PrepararTablaTotalesBeneficio(*t, !resumido);
}

// Differs from the base in the flag alone; the base's methods test it wherever the summary departs
// from the detailed report.
TFormQREstBeneficiosZonCliArtResumido::TFormQREstBeneficiosZonCliArtResumido(QObject *parent)
    : TFormQREstBeneficiosZonCliArt(true, parent)
{
}

QString TFormQREstBeneficiosZonCliArt::Titulo()
{
    return QStringLiteral("ESTADISTICA DE BENEFICIOS");
}

PartesConsultaEstadisticas TFormQREstBeneficiosZonCliArt::Partes() const
{
    // Must follow the same flag as the constructor, or the statement would return columns other
    // than the ones declared.
    return m_resumido ? PartesBeneficiosZonCliArtResumido() : PartesBeneficiosZonCliArt();
}

void TFormQREstBeneficiosZonCliArt::CargarRxMDListado()
{
    // The table is emptied before filling, so that calculating again does not add the rows to
    // those of the previous run.
    RxMDListado->close();
    RxMDListado->open();
    RxMDListado->emptyTable();
    for (qListado->first(); !qListado->eof(); qListado->next()) {
        RxMDListado->append();
        // These columns exist in both variants, so they are copied without asking. For a
        // second-unit article UNIDADES and IMPORTE are overwritten further down, before the row is
        // posted.
        for (const char *c : {"IDCLIENTE", "UNIDADES", "IMPORTE", "COSTO", "ARTICULO", "CODIGOARTICULO",
                              "NOMBREARTICULO", "CODIGOCLIENTE", "NOMBRECLIENTE", "CODIGOZONA", "NOMBREZONA"})
            copiar(*RxMDListado, QLatin1String(c), *qListado, QLatin1String(c));
        if (!m_resumido) {
            copiar(*RxMDListado, QStringLiteral("ImporteComisiones"), *qListado, QStringLiteral("IMPORTECOMISIONES"));
            // A second-unit article is counted in its second stock unit.
            if (segundaUnidad(*qListado)) {
                // With UNIDADES 10 and UNIDADES2 4, the copy ends up with 4 when DOBLESTOCK is not
                // 0 and keeps 10 otherwise. The cost and the commissions have no second version
                // and stay as they are.
                copiar(*RxMDListado, QStringLiteral("UNIDADES"), *qListado, QStringLiteral("UNIDADES2"));
                copiar(*RxMDListado, QStringLiteral("IMPORTE"), *qListado, QStringLiteral("IMPORTE2"));
            }
        }
        RxMDListado->post();
    }
    // The loop leaves the statement at its end; it goes back to the first row because the bands
    // read from it.
    qListado->first();
}

void TFormQREstBeneficiosZonCliArt::CalcularTotales()
{
    // Has to come first: the three totals below read the copy, and the copy is where the stock
    // unit has been settled.
    CargarRxMDListado();
    // The detail table holds the statement's order: zone, customer, article.
    TotalesPorGrupo(*RxMDListado, *qnMTTotalesZonas, {QStringLiteral("CODIGOZONA")}, NuevaFilaTotalesBeneficio,
                    AcumularFilaBeneficio);
    TotalesPorGrupo(*RxMDListado, *qnMTTotalesClientes, {QStringLiteral("CODIGOCLIENTE")}, NuevaFilaTotalesBeneficio,
                    AcumularFilaBeneficio);
    TotalGeneral(*RxMDListado, *qnMTTotalesGenerales, NuevaFilaTotalesBeneficio, AcumularFilaBeneficio);
}

void TFormQREstBeneficiosZonCliArt::DisenarCampos(int monedaEmpresa, int moneda)
{
    // Both units' quantities and amounts get the same class, so the printed text has the same
    // format whichever unit a line uses.
    AplicarDiseno(*qListado, monedaEmpresa, moneda,
                  {{ClaseCampo::Cantidad, {"UNIDADES", "UNIDADES2"}},
                   {ClaseCampo::Importe, {"IMPORTE", "IMPORTE2", "IMPORTECOMISIONES", "COSTOCONCOMISIONES", "COSTO",
                                          "Beneficio", "PrecioMedioVenta", "PrecioMedioCosto", "Diferencia"}},
                   {ClaseCampo::PorcentajeSolo, {"BenCom", "BenVen"}}},
                  true);
    AplicarDiseno(*RxMDListado, monedaEmpresa, moneda,
                  {{ClaseCampo::Cantidad, {"UNIDADES"}},
                   {ClaseCampo::Importe, {"IMPORTE", "COSTO", "ImporteComisiones", "Beneficio"}}},
                  true);
    // One list serves the three totals tables, so a figure looks the same in the customer's, the
    // zone's and the general line.
    const std::vector<GrupoCampos> totales = {
        {ClaseCampo::Cantidad, {"SUMAUNIDADES"}},
        {ClaseCampo::Importe, {"SUMAIMPORTE", "SUMACOSTO", "SUMABENEFICIO", "SUMACOMISIONES", "PMV", "PMC", "Diferencia"}},
        {ClaseCampo::PorcentajeDecimalesMoneda, {"PorcentajeBeneficio", "PorcentajeBeneficioCompra"}}};
    for (TqnRxMemoryData *t : {qnMTTotalesClientes, qnMTTotalesZonas, qnMTTotalesGenerales})
        AplicarDiseno(*t, monedaEmpresa, moneda, totales, true);
}

void TFormQREstBeneficiosZonCliArt::grupos(report::Layout &l, const QStringList &etiquetas,
                                           const QStringList &campos)
{
    using namespace report;
    const QString ds = QStringLiteral("qListado");
    Band zona = Band::make(BandKind::GroupHeader, QStringLiteral("QRGroupZona"), 6);
    zona.groupExpression = QStringLiteral("qListado.CODIGOZONA");
    // Ties the heading to its footer by name; pies creates the band with exactly this name, and
    // the hook set at the end of this method uses it as well.
    zona.footerBand = QStringLiteral("QRBandTotalZona");
    zona.add(disenoencodigo::Negrita(
        ReportItem::field(QStringLiteral("QRDBTextCodigoZona"), {0, 1, 14, 5}, ds, QStringLiteral("CODIGOZONA")), 9));
    zona.add(disenoencodigo::Negrita(
        ReportItem::field(QStringLiteral("QRDBTextNombreZona"), {15, 1, 90, 5}, ds, QStringLiteral("NOMBREZONA")), 9));
    l.bands.append(zona);

    // The heads under each zone's heading.
    Band hija = Band::make(BandKind::Child, QStringLiteral("Banda_hija1"), 5);
    // The zone's name binds this band to the zone heading, so the column heads are printed again
    // for each zone.
    hija.parentBand = zona.name;
    if (m_resumido)
        cabeceras(hija, 0.5, kResumido);
    else
        cabeceras(hija, 0.5, kDetallado);
    hija.frame.bottom = true;
    l.bands.append(hija);

    // The inner group, declared after the zone so that customers nest inside it.
    Band cliente = Band::make(BandKind::GroupHeader, QStringLiteral("QRGroupCliente"), 5);
    cliente.groupExpression = QStringLiteral("qListado.CODIGOCLIENTE");
    cliente.footerBand = QStringLiteral("QRBandTotalCliente");
    // Adds to the local band, which is copied into the layout by the append at the end; an item
    // added after that append would not be printed.
    auto campo = [&](const char *nombre, QRectF r, const char *f) {
        cliente.add(Negrita(ReportItem::field(QLatin1String(nombre), r, ds, QLatin1String(f))));
    };
    campo("QRDBTextCodigoCliente", {3, 0.5, 12, 4}, "CODIGOCLIENTE");
    campo("QRDBTextNombreCliente", {16, 0.5, 62, 4}, "NOMBRECLIENTE");
    campo("QRDBTextNIFCliente", {79, 0.5, 18, 4}, "NIFCLIENTE");
    campo("QRDBTextCPCliente", {98, 0.5, 11, 4}, "CPCLIENTE");
    if (m_resumido) {
        campo("QRDBTextProvinciaCliente", {110, 0.5, 60, 4}, "PROVINCIACLIENTE");
    } else {
        // The detailed heading fits the town and telephone on the same line: postal code up to
        // 109, dash up to 112, town from 112 to 160, "Telf." from 161 and the number from 168 to
        // 190.
        cliente.add(Negrita(ReportItem::label(QStringLiteral("QRLabelGuion"), {109, 0.5, 3, 4}, QStringLiteral("-"))));
        campo("QRDBTextLocalidadCliente", {112, 0.5, 48, 4}, "LOCALIDADCLIENTE");
        cliente.add(Negrita(ReportItem::label(QStringLiteral("QRLabelTelf"), {161, 0.5, 7, 4}, QStringLiteral("Telf."))));
        campo("QRDBTextTelefonoCliente", {168, 0.5, 22, 4}, "TELEFONOCLIENTE");
    }
    l.bands.append(cliente);

    // The footers print with the group's last row current: its totals row is found by its code
    // (customers without zone by an empty one).
    auto totales = [etiquetas, campos](BandPrintEvent &e, data::DataSet &tabla, const QString &sufijo) {
        for (int i = 0; i < etiquetas.size(); ++i)
            e.setText(QStringLiteral("QRLabel") + etiquetas[i] + sufijo, Texto(tabla, campos[i]));
    };
    auto pie = [this, totales](const QString &banda, TqnRxMemoryData *tabla, const QString &clave,
                               const QString &sufijo) {
        // The code is read from the statement's current row at each printing, then searched for
        // from the top of the totals table. The first row with that code fills the labels and ends
        // the search, so a code must have a single row in its table.
        Motor().setBandHook(banda, [this, totales, tabla, clave, sufijo](BandPrintEvent &e) {
            const QString codigo = qListado->fieldByName(clave)->asString();
            for (tabla->first(); !tabla->eof(); tabla->next())
                if (tabla->fieldByName(clave)->asString() == codigo) {
                    totales(e, *tabla, sufijo);
                    return;
                }
        });
    };
    pie(QStringLiteral("QRBandTotalCliente"), qnMTTotalesClientes, QStringLiteral("CODIGOCLIENTE"),
        QStringLiteral("Cliente"));
    pie(QStringLiteral("QRBandTotalZona"), qnMTTotalesZonas, QStringLiteral("CODIGOZONA"), QStringLiteral("Zona"));
    // No search is needed for the summary: its labels come from the first row of the general
    // table.
    Motor().setBandHook(QStringLiteral("QRBandTotalGeneral"), [this, totales](BandPrintEvent &e) {
        qnMTTotalesGenerales->first();
        totales(e, *qnMTTotalesGenerales, QStringLiteral("Totales"));
    });
}

// The customer's and the zone's footers and the summary with the columns' totals labels.
template <std::size_t N>
static void pies(report::Layout &l, const Columna (&columnas)[N], double inicio, bool cabecerasResumen)
{
    using namespace report;
    // Band and label names here must equal those that grupos gave to its hooks; a footer whose
    // name differs would print its caption with empty figures.
    Band cliente = Band::make(BandKind::GroupFooter, QStringLiteral("QRBandTotalCliente"), 7);
    // The rule spans the figures alone: from 44 it is 146 wide in the detailed report, from 120 it
    // is 70 wide in the summary. The 190 is the same right edge as in Diseno and must change with
    // it.
    cliente.add(ReportItem::line(QStringLiteral("QRShapeCliente"), {inicio, 0.5, 190 - inicio, 0.3}));
    cliente.add(TFormQREstadistica::Negrita(
        ReportItem::label(QStringLiteral("QRLabelTotalesCliente"), {15, 2, 28, 4}, QStringLiteral("TOTALES CLIENTE"))));
    etiquetasTotales(cliente, 2, columnas, QStringLiteral("Cliente"));
    l.bands.append(cliente);

    Band zona = Band::make(BandKind::GroupFooter, QStringLiteral("QRBandTotalZona"), 7);
    zona.frame.top = true;
    zona.add(TFormQREstadistica::Negrita(
        ReportItem::label(QStringLiteral("QRLabelTotalesZona"), {15, 1.5, 28, 4}, QStringLiteral("TOTALES ZONA"))));
    etiquetasTotales(zona, 1.5, columnas, QStringLiteral("Zona"));
    l.bands.append(zona);

    Band resumen = Band::make(BandKind::Summary, QStringLiteral("QRBandTotalGeneral"), cabecerasResumen ? 12 : 8);
    resumen.frame.top = true;
    // With heads, these take 1.5 to 5.5 and the totals 7 to 11 in a band 12 high; without them the
    // totals take 2 to 6 in a band 8 high.
    const double y = cabecerasResumen ? 7 : 2;
    if (cabecerasResumen)
        for (const Columna &c : columnas)
            resumen.add(TFormQREstadistica::Negrita(ReportItem::label(
                QStringLiteral("QRLabelCabTotal") + texto(c.etiqueta), {c.x, 1.5, c.ancho, 4}, texto(c.cabecera),
                Alignment::Right)));
    resumen.add(TFormQREstadistica::Negrita(
        ReportItem::label(QStringLiteral("QRLabelTotalesGenerales"), {15, y, 28, 4}, QStringLiteral("TOTALES GENERALES"))));
    etiquetasTotales(resumen, y, columnas, QStringLiteral("Totales"));
    l.bands.append(resumen);
}

// The article's line: its code and name, then the columns' fields.
template <std::size_t N>
static report::Band detalle(const Columna (&columnas)[N], double inicio)
{
    using namespace report;
    const QString ds = QStringLiteral("qListado");
    // The fields point at the statement, not at the working copy, because the calculated price and
    // percentage columns are taken from there.
    Band b = Band::make(BandKind::Detail, QStringLiteral("QRBandArticulo"), 4);
    b.add(ReportItem::field(QStringLiteral("QRDBTextCodigoArticulo"), {0, 0, 14, 4}, ds, QStringLiteral("CODIGOARTICULO")));
    // The name takes what is left before the figures, less a gap of 1: from 44 it is 28 wide and
    // ends at 43; from 120 it is 104 wide and ends at 119.
    b.add(ReportItem::field(QStringLiteral("QRDBTextNombreArticulo"), {15, 0, inicio - 16, 4}, ds,
                            QStringLiteral("NOMBREARTICULO")));
    for (const Columna &c : columnas) {
        const QString nombre = QStringLiteral("QRDBText") + texto(c.etiqueta);
        b.add(ReportItem::field(nombre, {c.x, 0, c.ancho, 4}, ds, texto(c.campo), Alignment::Right));
    }
    return b;
}

report::Band TFormQREstBeneficiosZonCliArt::bandaCabeceraPagina(double derecha)
{
    using namespace report;
    // From page 2 on: the logo and the company or the consolidated label, date, page, title and
    // subtitle; the detailed report adds the user and the column heads.
    Band pagina = BandaCabeceraPagina(QStringLiteral("QRBandCabeceraPagina"), Titulo(), derecha);
    // The greater height leaves room for the column heads that Diseno adds at 18, which reach 22.
    pagina.height = m_resumido ? 17 : 23;
    ReportItem logo = disenoencodigo::Logo(QStringLiteral("qEmpresas"));
    // The names ending in 1 keep these items apart from those of the first page's title band, such
    // as QRLabelUsuario.
    logo.name = QStringLiteral("QRDBImage1");
    logo.geometry = QRectF(0, 0, 18, 11);
    pagina.add(logo);
    pagina.add(Negrita(ReportItem::field(QStringLiteral("QRDBTextEmpresa1"), {0, 12, 60, 4}, QStringLiteral("qEmpresas"),
                                         QStringLiteral("NOMBRE"))));
    // Shares its rectangle with the company's name; the hook shows exactly one of the two.
    pagina.add(Negrita(ReportItem::label(QStringLiteral("QRLabelConsolidado1"), {0, 12, 60, 4},
                                         QStringLiteral("Listado Consolidado de todas las Empresas"))));
    pagina.add(ReportItem::label(QStringLiteral("QRLabelSubtitulo1"), {40, 8, derecha - 80, 4}, QString(),
                                 Alignment::Center));
    if (!m_resumido) {
        pagina.add(ReportItem::label(QStringLiteral("QRLabelUsuario1"), {derecha - 40, 12, 14, 4},
                                     QStringLiteral("Usuario")));
        pagina.add(ReportItem::label(QStringLiteral("QRLabelNombreUsuario1"), {derecha - 26, 12, 26, 4}, QString(),
                                     Alignment::Right));
    }
    // Consolidation, subtitle and user are read each time the band prints, not when the layout is
    // built, so settings made in between still count. Without a selection the subtitle is empty.
    Motor().setBandHook(pagina.name, [this](BandPrintEvent &e) {
        e.setVisible(QStringLiteral("QRLabelConsolidado1"), ConsolidarEmpresas);
        e.setVisible(QStringLiteral("QRDBTextEmpresa1"), !ConsolidarEmpresas);
        e.setVisible(QStringLiteral("QRDBImage1"), !ConsolidarEmpresas);
        e.setText(QStringLiteral("QRLabelSubtitulo1"), Seleccion ? Seleccion->Subtitulo : QString());
        if (!m_resumido)
            e.setText(QStringLiteral("QRLabelNombreUsuario1"), usuario());
    });
    return pagina;
}

report::Band TFormQREstBeneficiosZonCliArt::lineaArticulo(report::Band linea)
{
    using namespace report;
    // Units and amount through the shared formatter, in the article's own stock unit (the
    // summary's are always the first unit's), set again for every line.
    for (const char *c : {"QRDBTextUnidades", "QRDBTextImporte"}) {
        // The field is replaced by a label with the same name and geometry, so that a hook can set
        // its text. detalle must have created both items, as the pointer is used unchecked.
        ReportItem *i = linea.item(QLatin1String(c));
        *i = ReportItem::label(i->name, i->geometry, QString(), Alignment::Right);
    }
    Motor().setBandHook(linea.name, [this](BandPrintEvent &e) {
        // Read from the current row of the statement. In the summary this is false for each row,
        // so UNIDADES2 and IMPORTE2, which it does not declare, are not asked for.
        const bool doble = segundaUnidad(*qListado);
        e.setText(QStringLiteral("QRDBTextUnidades"),
                  Texto(*qListado, doble ? QStringLiteral("UNIDADES2") : QStringLiteral("UNIDADES")));
        e.setText(QStringLiteral("QRDBTextImporte"),
                  Texto(*qListado, doble ? QStringLiteral("IMPORTE2") : QStringLiteral("IMPORTE")));
    });
    return linea;
}

report::Layout TFormQREstBeneficiosZonCliArt::Diseno()
{
    using namespace report;
    const QString titulo = Titulo();
    Layout l = DisenoBase(objectName(), titulo);
    const double derecha = 190;
    // The detailed report's title band of page 1 names the user too.
    Band titular = BandaTitulo(titulo, derecha, [this](BandPrintEvent &e) {
        if (!m_resumido)
            e.setText(QStringLiteral("QRLabelNombreUsuario"), usuario());
    });
    if (!m_resumido) {
        titular.add(
            ReportItem::label(QStringLiteral("QRLabelUsuario"), {derecha - 40, 12, 14, 5}, QStringLiteral("Usuario")));
        titular.add(ReportItem::label(QStringLiteral("QRLabelNombreUsuario"), {derecha - 26, 12, 26, 5}, QString(),
                                      Alignment::Right));
    }
    l.bands.append(titular);
    // Besides returning the band, this call registers its hook under the band's name, so the name
    // must not be changed afterwards.
    Band pagina = bandaCabeceraPagina(derecha);
    if (!m_resumido)
        cabeceras(pagina, 18, kDetallado, true);
    l.bands.append(pagina);

    if (m_resumido) {
        // The summary is completed and returned inside this branch, so SinDetallePorArticulo has
        // no effect on it.
        grupos(l, textos(kResumido, &Columna::etiqueta), textos(kResumido, &Columna::total));
        l.bands.append(lineaArticulo(detalle(kResumido, kInicioCifrasResumido)));
        pies(l, kResumido, kInicioCifrasResumido, false);
        return l;
    }
    // grupos adds the headings and sets the footers' hooks by name; the footers themselves arrive
    // with pies, after the article's line.
    grupos(l, textos(kDetallado, &Columna::etiqueta), textos(kDetallado, &Columna::total));
    l.bands.append(lineaArticulo(detalle(kDetallado, kInicioCifrasDetallado)));
    // All the bands must be in the layout before any is switched off below, since they are looked
    // up there by name.
    pies(l, kDetallado, kInicioCifrasDetallado, true);
    // The list of customers: the zone and customer headings only.
    if (SinDetallePorArticulo)
        for (const char *b : {"QRBandArticulo", "QRBandTotalCliente", "QRBandTotalZona", "QRBandTotalGeneral",
                              "Banda_hija1"})
            l.band(QLatin1String(b))->enabled = false;
    return l;
}
