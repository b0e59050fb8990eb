/*
 * Prints net and gross sales per customer, family group and family, either with one line per
 * article or, with SoloTotalesFamilia, one line per family. The database does the grouping: Partes
 * builds the query for the chosen mode and Consulta adapts the selection to it. Diseno creates the
 * bands for both modes and disables those that do not apply, so item names and positions stay the
 * same. Footer sums are expressions the report engine evaluates over the printed rows, while the
 * average price is worked out in a band hook from the current row of qListado.
 */
#include "reports/estadisticas/estadisticasarticulos/tformqrestadisticasencillaclifamart.h"

#include "core/components/tqnibquery.h"
#include "core/data/obtenertextocampo.h"
#include "core/modules/disenocampos.h"
#include "core/varios/varios.h"
#include "platform/dataset/field.h"
#include "reports/comun/disenoencodigo.h"

namespace {

// The dataset name used in field items, group expressions and sums; it has to be the name under
// which the layout knows qListado.
const QString kDs = QStringLiteral("qListado");

// The columns: left edge and width in millimetres.
struct Columna
{
    double x, ancho;
};
// Each column leaves 1 mm before the next: the name ends at 25 + 70 = 95 and the units start at
// 96. The last column ends at 163 + 27 = 190 mm. Heads, lines and sums all take their positions
// from here, so a change moves the whole column.
const Columna kCodigo{0, 24}, kNombre{25, 70}, kUnidades{96, 20}, kImporte{117, 24}, kPMV{142, 20}, kVentaBruta{163, 27};
// The family's code and name in the family-totals lines.
const Columna kCodigoFamilia{0, 14}, kNombreFamilia{15, 80};

report::ReportItem negrita(report::ReportItem i)
{
    return disenoencodigo::Negrita(std::move(i), 8);
}

// Reads a null as 0, which a SQL SUM gives when all its inputs are null; the average price then
// sees zero units and prints nothing.
double valor(data::DataSet &ds, const QString &campo)
{
    const data::Field *f = ds.fieldByName(campo);
    return f->isNull() ? 0.0 : f->asFloat();
}

report::ReportItem cabeceraColumna(const QString &nombre, const Columna &c, double y, const QString &texto,
                                   report::Alignment a = report::Alignment::Right)
{
    return negrita(report::ReportItem::label(nombre, {c.x, y, c.ancho, 5}, texto, a));
}

} // namespace

TFormQREstadisticaSencillaCliFamArt::TFormQREstadisticaSencillaCliFamArt(QObject *parent) : TFormQREstadistica(parent)
{
    setObjectName(QStringLiteral("FormQREstadisticaSencillaCliFamArt"));
}

QString TFormQREstadisticaSencillaCliFamArt::Titulo() const
{
    return SoloTotalesFamilia ? QStringLiteral("ESTADISTICA SENCILLA (CLIENTE/FAMILIAS)")
                              : QStringLiteral("ESTADISTICA SENCILLA (CLIENTE/FAMILIAS/ARTICULOS)");
}

PartesConsultaEstadisticas TFormQREstadisticaSencillaCliFamArt::Partes() const
{
    // Importe is net of discounts and VentaBruta is not: 3 units at 10 with a discount of 5 give a
    // gross sale of 30 and an amount of 25. Only the first stock quantity counts here.
    PartesConsultaEstadisticas p;
    p.select = {QStringLiteral("SELECT SUM(LAV.CantidadStock1) AS Unidades,"),
                QStringLiteral("    SUM(((LAV.Precio * LAV.CantidadStock1) - LAV.ImporteDescuentos)) AS Importe,"),
                QStringLiteral("    SUM(LAV.Precio * LAV.CantidadStock1) AS VentaBruta,")};
    // With one row per family the article is no longer a grouping column, so SQL accepts it only
    // inside an aggregate. MIN picks one value merely to keep the same field names in both modes;
    // the three values may come from different articles and the layout does not print them in this
    // mode.
    if (SoloTotalesFamilia)
        p.select << QStringLiteral("    MIN(LAV.Articulo) AS Articulo,") << QStringLiteral("    MIN(A.Codigo) AS CodigoArticulo,")
                 << QStringLiteral("    MIN(A.Nombre) AS NombreArticulo,");
    else
        p.select << QStringLiteral("    LAV.Articulo AS Articulo,") << QStringLiteral("    A.Codigo AS CodigoArticulo,")
                 << QStringLiteral("    A.Nombre AS NombreArticulo,");
    p.select << QStringLiteral("    F.Codigo AS CodigoFamilia,") << QStringLiteral("    F.Nombre AS NombreFamilia,")
             << QStringLiteral("    GF.Codigo as CodigoGrupoFamilia,") << QStringLiteral("    GF.Nombre as NombreGrupoFamilia,")
             << QStringLiteral("    Clientes.CODIGO AS CODIGOCLIENTE,") << QStringLiteral("    Clientes.NOMBRE AS NOMBRECLIENTE");
    if (SoloTotalesFamilia) {
        // Every plain column of the select has to be listed here. The ordering follows the nesting
        // of the report's groups, customer, family group and family, so that each group's rows
        // arrive together; changing it would split groups and their totals.
        p.groupBy = {QStringLiteral("GROUP BY Clientes.CODIGO, Clientes.NOMBRE, GF.Codigo, GF.Nombre, F.Codigo, F.Nombre")};
        p.orderBy = {QStringLiteral("ORDER BY Clientes.CODIGO, GF.Codigo, F.Codigo")};
    } else {
        p.groupBy = {QStringLiteral(
            "GROUP BY Clientes.CODIGO, Clientes.NOMBRE, GF.Codigo, GF.Nombre, F.Codigo, F.Nombre, LAV.Articulo, A.Codigo, A.Nombre")};
        p.orderBy = {QStringLiteral("ORDER BY Clientes.CODIGO, GF.Codigo, F.Codigo, A.Codigo")};
    }
    return p;
}

ConsultaLineas TFormQREstadisticaSencillaCliFamArt::Consulta() const
{
    // A copy, because the range is cleared below and the selection that Seleccion points to must
    // keep what the user entered. Without a selection an empty one is used.
    SeleccionEstadisticas s = Seleccion ? *Seleccion : SeleccionEstadisticas{};
    // One line per family: every article counts, whatever the article range.
    if (SoloTotalesFamilia) {
        s.ArticuloInicial.clear();
        s.ArticuloFinal.clear();
    }
    return ConsultaEstadisticas(s, ConsolidarEmpresas, IdEmpresaSesion, IdGrupoEmpresasSesion, Partes());
}

void TFormQREstadisticaSencillaCliFamArt::DisenarCampos(int monedaEmpresa, int moneda)
{
    // The display format set here is reused further on: suma takes its mask from these fields, and
    // the average price is written in the format of IMPORTE.
    AplicarDiseno(*qListado, monedaEmpresa, moneda,
                  {{ClaseCampo::Cantidad, {"UNIDADES"}}, {ClaseCampo::Importe, {"IMPORTE", "VENTABRUTA"}}}, true);
}

// Builds a footer total such as SUM(qListado.IMPORTE). With reiniciar the sum goes back to zero
// once printed, which makes it the total of one group; without it the sum runs on to the end of
// the report.
report::ReportItem TFormQREstadisticaSencillaCliFamArt::suma(const QString &nombre, const QRectF &mm,
                                                             const QString &campo, bool reiniciar) const
{
    // The report's datasets give an amount in the currency shown, as its rows print it: the sum is
    // the sum of the printed rows, shown as the column shows a row.
    const QString expresion = QStringLiteral("SUM(%1.%2)").arg(kDs, campo);
    // This mask holds when the field is not found or has no format of its own. findField is tested
    // for null because the layout may be asked for a field the dataset does not have. The mask is
    // copied into the item, so a format given to the field afterwards does not reach the sums.
    QString mascara = QStringLiteral("#,##0.00");
    if (const data::Field *f = qListado->findField(campo)) {
        const QString mostrado = FormatoNumeroMostrado(*f);
        if (!mostrado.isEmpty())
            mascara = mostrado;
    }
    report::ReportItem i = negrita(report::ReportItem::expr(nombre, mm, expresion, mascara, report::Alignment::Right));
    i.resetAfterPrint = reiniciar;
    return i;
}

report::Layout TFormQREstadisticaSencillaCliFamArt::Diseno()
{
    using namespace report;
    const QString titulo = Titulo();
    const bool familias = SoloTotalesFamilia;
    Layout l = disenoencodigo::Diseno(objectName(), titulo, kDs, 8);

    Band cabecera = Cabecera(titulo);
    // The extra line of items starts at 32 mm and is 5 mm high, so it ends at 37 and needs the
    // band to be this tall.
    cabecera.height = 38;
    // The date item comes from the shared header, so it is looked up by name and changed only if
    // it is there.
    if (ReportItem *fecha = cabecera.item(QStringLiteral("QRLabelFecha")))
        fecha->caption = QStringLiteral("Fecha :");
    cabecera.add(ReportItem::label(QStringLiteral("QRLabelUsuario"), {0, 32, 30, 5}, QStringLiteral("Usuario :")));
    cabecera.add(ReportItem::label(QStringLiteral("QRLabelHora"), {80, 32, 12, 5}, QStringLiteral("Hora :")));
    cabecera.add(ReportItem::system(QStringLiteral("QRSysDataHora"), {92, 32, 20, 5}, SystemDataKind::Time));
    cabecera.add(ReportItem::label(QStringLiteral("QRLabelTipo"), {140, 32, 50, 5}, QStringLiteral("     Tipo : ")));
    cabecera.frame.bottom = true;
    l.bands.append(cabecera);
    Motor().setBandHook(QStringLiteral("Cabecera"), [this](BandPrintEvent &e) {
        // The shared header preparation runs first, so that hiding the two page items afterwards
        // has the last word.
        AntesCabecera(e);
        // The page number prints at the foot of the page.
        e.setVisible(QStringLiteral("QRLabelPagina"), false);
        e.setVisible(QStringLiteral("QRSysDataPagina"), false);
    });

    Band cliente = Band::make(BandKind::GroupHeader, QStringLiteral("QRGroupCabeceraGrupoClientes"), 8);
    cliente.groupExpression = kDs + QStringLiteral(".CODIGOCLIENTE");
    cliente.footerBand = QStringLiteral("QRBandPieGrupoClientes");
    cliente.frame = FrameSpec{true, true, true, true};
    cliente.add(negrita(ReportItem::label(QStringLiteral("QRLabelCliente"), {1, 1.5, 18, 5}, QStringLiteral("CLIENTE:"))));
    cliente.add(negrita(ReportItem::field(QStringLiteral("QRDBTextCodigoCliente"), {19, 1.5, 16, 5}, kDs,
                                          QStringLiteral("CODIGOCLIENTE"))));
    cliente.add(negrita(ReportItem::field(QStringLiteral("QRDBTextNombreCliente"), {36, 1.5, 120, 5}, kDs,
                                          QStringLiteral("NOMBRECLIENTE"))));
    l.bands.append(cliente);

    // The family group; in family-totals mode it carries the column heads and a line under them.
    Band grupo = Band::make(BandKind::GroupHeader, QStringLiteral("QRGroupoCabeceraGrupoFamilia"), familias ? 14 : 8);
    // The footer named below closes the group each time this code changes. The column heads start
    // at 8 mm and end at 13, hence the height of 14 in family-totals mode against 8 when they are
    // left out.
    grupo.groupExpression = kDs + QStringLiteral(".CODIGOGRUPOFAMILIA");
    grupo.footerBand = QStringLiteral("QRBandPieGrupoFamilia");
    grupo.frame.bottom = familias;
    grupo.add(negrita(ReportItem::label(QStringLiteral("QRLabelGrupoFamilia"), {0, 1.5, 30, 5}, QStringLiteral("GRUPO FAMILIA:"))));
    grupo.add(negrita(ReportItem::field(QStringLiteral("QRDBTextCodigoGrupoFamilia"), {30, 1.5, 12, 5}, kDs,
                                        QStringLiteral("CODIGOGRUPOFAMILIA"))));
    grupo.add(negrita(ReportItem::field(QStringLiteral("QRDBTextNombreGrupoFamilia"), {43, 1.5, 100, 5}, kDs,
                                        QStringLiteral("NOMBREGRUPOFAMILIA"))));
    // The loop works on a copy of each head because the elements of an initializer list are const
    // and enabled has to be set. In article mode they are disabled, as the family header carries
    // its own heads.
    for (ReportItem i : {cabeceraColumna(QStringLiteral("QRLabelFamilia"), kCodigoFamilia, 8, QStringLiteral("Familia"), Alignment::Left),
                         cabeceraColumna(QStringLiteral("QRLabelUnid"), kUnidades, 8, QStringLiteral("Unidades")),
                         cabeceraColumna(QStringLiteral("QRLabelImp"), kImporte, 8, QStringLiteral("Importe")),
                         cabeceraColumna(QStringLiteral("QRLabelBruta"), kVentaBruta, 8, QStringLiteral("Venta Bruta"))}) {
        i.enabled = familias;
        grupo.add(i);
    }
    l.bands.append(grupo);

    Band familia = Band::make(BandKind::GroupHeader, QStringLiteral("QRGroupCabeceraFamilia"), 13);
    familia.groupExpression = kDs + QStringLiteral(".CODIGOFAMILIA");
    familia.footerBand = QStringLiteral("QRBandPieFamilia");
    familia.frame = FrameSpec{true, true, true, true};
    // In family-totals mode the detail line is itself the family, so this header and its footer
    // are switched off together; leaving one on would frame every line with a group of a single
    // row.
    familia.enabled = !familias;
    familia.add(negrita(ReportItem::field(QStringLiteral("QRDBTextCodigoFamilia"), {1, 1, 14, 5}, kDs,
                                          QStringLiteral("CODIGOFAMILIA"))));
    familia.add(negrita(ReportItem::field(QStringLiteral("QRDBTextNombreFamilia"), {16, 1, 100, 5}, kDs,
                                          QStringLiteral("NOMBREFAMILIA"))));
    familia.add(cabeceraColumna(QStringLiteral("QRLabelArticulo"), {1, kCodigo.ancho}, 7, QStringLiteral("Artículo"), Alignment::Left));
    familia.add(cabeceraColumna(QStringLiteral("QRLabelUnidades"), kUnidades, 7, QStringLiteral("Unidades")));
    familia.add(cabeceraColumna(QStringLiteral("QRLabelImporte"), kImporte, 7, QStringLiteral("Importe")));
    familia.add(cabeceraColumna(QStringLiteral("QRLabelPMV"), kPMV, 7, QStringLiteral("P.M.V.")));
    familia.add(cabeceraColumna(QStringLiteral("QRLabelVentaBruta"), kVentaBruta, 7, QStringLiteral("Venta Bruta")));
    l.bands.append(familia);

    // A line: the article, or in family-totals mode the family, then units, amount, average sale
    // price (article lines only) and gross sale.
    Band detalle = Band::make(BandKind::Detail, QStringLiteral("QRBandDetalle"), 5);
    // Adds a field to detalle by reference, so all calls must come before the band is appended to
    // the layout. The family pair and the article pair start at the same left edge, and activo
    // lets only one of them print.
    auto texto = [&detalle](const char *nombre, const Columna &c, const char *campo, bool activo,
                            Alignment a = Alignment::Left) {
        ReportItem i = ReportItem::field(QLatin1String(nombre), {c.x, 0, c.ancho, 5}, kDs, QLatin1String(campo), a);
        i.enabled = activo;
        detalle.add(i);
    };
    texto("QRDBTextCodigoArticulo", kCodigo, "CODIGOARTICULO", !familias);
    texto("QRDBTextNombreArticulo", kNombre, "NOMBREARTICULO", !familias);
    texto("QRDBTextFamilia", kCodigoFamilia, "CODIGOFAMILIA", familias);
    texto("QRDBTextNombreFamiliaDetalle", kNombreFamilia, "NOMBREFAMILIA", familias);
    texto("QRDBTextUnidades", kUnidades, "UNIDADES", true, Alignment::Right);
    texto("QRDBTextImporte", kImporte, "IMPORTE", true, Alignment::Right);
    texto("QRDBTextVentaBruta", kVentaBruta, "VENTABRUTA", true, Alignment::Right);
    // A label rather than a field because no column of the query holds the average price; the hook
    // below writes its text for each line.
    ReportItem pmv = ReportItem::label(QStringLiteral("QRExprPMV"), {kPMV.x, 0, kPMV.ancho, 5}, QString(), Alignment::Right);
    pmv.enabled = !familias;
    detalle.add(pmv);
    l.bands.append(detalle);
    // The average sale price of the line, in the amount's format; nothing without units sold.
    Motor().setBandHook(QStringLiteral("QRBandDetalle"), [this](BandPrintEvent &e) {
        // An amount of 25 over 3 units gives about 8.33. The test is for more than zero, so
        // besides avoiding a division by zero it leaves the price blank when returns make the
        // units negative.
        const double unidades = valor(*qListado, QStringLiteral("UNIDADES"));
        e.setText(QStringLiteral("QRExprPMV"),
                  unidades > 0 ? TextoComoCampo(*qListado->fieldByName(QStringLiteral("IMPORTE")),
                                                valor(*qListado, QStringLiteral("IMPORTE")) / unidades)
                               : QString());
    });

    // The footers, innermost first, and the grand total: the three sums, each level started again
    // after it printed.
    auto pie = [this](BandKind tipo, const QString &nombre, const QString &etiqueta, const QString &prefijo, bool reiniciar) {
        // Makes the footers of all levels from one pattern, so the sums line up under the detail
        // columns. The prefix ends each item name and keeps the names distinct between bands. No
        // average price is totalled, since adding up prices per unit would mean nothing.
        Band b = Band::make(tipo, nombre, 8);
        b.frame.top = true;
        b.add(negrita(ReportItem::label(QStringLiteral("QRLabel") + prefijo, {kNombre.x, 1.5, kNombre.ancho, 5}, etiqueta)));
        b.add(suma(QStringLiteral("QRExprUnidades") + prefijo, {kUnidades.x, 1.5, kUnidades.ancho, 5},
                   QStringLiteral("UNIDADES"), reiniciar));
        b.add(suma(QStringLiteral("QRExprImporte") + prefijo, {kImporte.x, 1.5, kImporte.ancho, 5}, QStringLiteral("IMPORTE"),
                   reiniciar));
        b.add(suma(QStringLiteral("QRExprVentaBruta") + prefijo, {kVentaBruta.x, 1.5, kVentaBruta.ancho, 5},
                   QStringLiteral("VENTABRUTA"), reiniciar));
        return b;
    };
    // Each level has sums of its own: with two families of 100 and 40 in one family group, the
    // family footers print 100 and then 40, and the group footer prints 140. Resetting one level
    // does not touch the next.
    Band pieFamilia = pie(BandKind::GroupFooter, QStringLiteral("QRBandPieFamilia"), QStringLiteral("TOTAL FAMILIA:"),
                          QStringLiteral("Familia"), true);
    pieFamilia.enabled = !familias;
    l.bands.append(pieFamilia);
    l.bands.append(pie(BandKind::GroupFooter, QStringLiteral("QRBandPieGrupoFamilia"), QStringLiteral("TOTAL GRUPO FAMILIA:"),
                       QStringLiteral("GrupoFamilia"), true));
    l.bands.append(pie(BandKind::GroupFooter, QStringLiteral("QRBandPieGrupoClientes"), QStringLiteral("TOTAL CLIENTE:"),
                       QStringLiteral("Cliente"), true));
    // The only total that is not reset, because it prints once, after the last customer.
    l.bands.append(pie(BandKind::Summary, QStringLiteral("QRBandTolalGeneral"), QStringLiteral("TOTAL GENERAL:"),
                       QStringLiteral("General"), false));

    // Takes over the page number that the header hook hides; dropping this band would leave the
    // pages unnumbered.
    Band piePagina = Band::make(BandKind::PageFooter, QStringLiteral("QRBand1"), 7);
    piePagina.add(ReportItem::label(QStringLiteral("QRLabelPaginaPie"), {160, 1, 14, 5}, QStringLiteral("Página")));
    piePagina.add(ReportItem::system(QStringLiteral("QRSysDataPaginaPie"), {174, 1, 16, 5}, SystemDataKind::PageNumber,
                                     QString(), Alignment::Right));
    l.bands.append(piePagina);
    return l;
}
