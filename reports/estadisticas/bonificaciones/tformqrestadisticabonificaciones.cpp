/*
 * Builds the printed bonus report: the query on the calculated table, the formats of its columns,
 * the page layout and the running totals. Diseno creates the bands and gives Motor() one hook for
 * each band that needs work while it prints. The totals depend on the order of printing: the
 * header of the first page clears them, each detail row adds to m_cliente, the customer footer
 * prints m_cliente, moves it into m_general and clears it, and the summary prints m_general. Hooks
 * find labels and bands by name, so a name changed in the layout must be changed in its hook too.
 */
#include "reports/estadisticas/bonificaciones/tformqrestadisticabonificaciones.h"

#include "core/components/tqnibquery.h"
#include "core/data/obtenertextocampo.h"
#include "core/modules/disenocampos.h"
#include "core/varios/varios.h"
#include "platform/dataset/field.h"
#include "reports/comun/disenoencodigo.h"

namespace {

// Width in millimetres that the bands are laid out on; the last column ends exactly there (169 +
// 21 = 190).
const double kAncho = 190;

// The columns: left edge and width in millimetres.
struct Columna
{
    double x, ancho;
};
// Each column starts 1 mm after the end of the one before: kFamilia ends at 10 and kNombreFamilia
// starts at 11, which ends at 47, and kArticulo starts at 48. Widening one means moving all those
// to its right and keeping the end within kAncho.
const Columna kFamilia{0, 10}, kNombreFamilia{11, 36}, kArticulo{48, 22}, kNombreArticulo{71, 45}, kUnidades{117, 16},
    kImporte{134, 20}, kPorcentaje{155, 13}, kBonificacion{169, 21};

// Reads a null as 0, so that a row without an amount can still be added to the sums. The name must
// be a column of Consulta().
double valor(data::DataSet &ds, const char *campo)
{
    const data::Field *f = ds.fieldByName(QLatin1String(campo));
    return f->isNull() ? 0.0 : f->asFloat();
}

report::ReportItem negrita(report::ReportItem i)
{
    return disenoencodigo::Negrita(std::move(i), 7);
}

} // namespace

TFormQREstadisticaBonificaciones::TFormQREstadisticaBonificaciones(QObject *parent) : TFormQREstadistica(parent)
{
    setObjectName(QStringLiteral("FormQREstadisticaBonificaciones"));
}

// With a net sale of 200 and 5 %, an accumulated row gives 200 * 5 / 100 = 10, whatever
// totalBonificacion holds. For a row that is not accumulated the sale and the percentage are
// ignored.
double TFormQREstadisticaBonificaciones::ImporteBonificacion(int esAcumulada, double ventaNeta, double porcentaje,
                                                             double totalBonificacion)
{
    return esAcumulada != 0 ? ventaNeta * porcentaje / 100 : totalBonificacion;
}

ConsultaLineas TFormQREstadisticaBonificaciones::Consulta() const
{
    // There is no WHERE: every row of the table that the transaction sees is printed, so the
    // selection has to be applied by the calculation beforehand. The last join is an inner one on
    // a column of Clientes, so it also drops rows whose customer was not found. The order by
    // customer code keeps each customer's rows together, which the group header and the customer
    // sums need.
    return ConsultaLineas({
        QStringLiteral("SELECT TCB.* ,"),
        QStringLiteral("    A.Codigo AS CodigoArticulo, A.Nombre AS NombreArticulo,"),
        QStringLiteral("    Clientes.Codigo AS CodigoCliente, Clientes.Nombre AS NombreCliente,"),
        QStringLiteral("    F.Codigo AS CodigoFamilia, F.Nombre AS NombreFamilia,"),
        QStringLiteral("    GF.Codigo AS CodigoGrupoFamilia, GF.Nombre AS NombreGrupoFamilia,"),
        QStringLiteral("    Marcas.Codigo AS CodigoMarca, Marcas.Nombre AS NombreMarca,"),
        QStringLiteral("    Gamas.Codigo AS CodigoGamas, Gamas.Nombre AS NombreGamas,"),
        QStringLiteral("    GB.Codigo AS CodigoBonificacion, GB.Nombre AS NombreBonificacion"),
        QStringLiteral("FROM TABLACALCULOBONIFICACIONES TCB"),
        QStringLiteral("    LEFT OUTER JOIN CLIENTES Clientes ON (TCB.CLIENTE = Clientes.IDCLIENTES)"),
        QStringLiteral("    LEFT OUTER JOIN Articulos A ON (TCB.Articulo = A.IdArticulos)"),
        QStringLiteral("    LEFT OUTER JOIN FamiliasArticulos F ON (TCB.Familia = F.IdFamiliasArticulos)"),
        QStringLiteral("    LEFT OUTER JOIN GRUPOSFAMILIAS GF ON (F.GRUPOFAMILIA = GF.IDGRUPOSFAMILIAS)"),
        QStringLiteral("    LEFT OUTER JOIN Marcas ON (A.Marca = Marcas.IdMarcas)"),
        QStringLiteral("    LEFT OUTER JOIN GAMAS ON (A.Gama = Gamas.IdGamas)"),
        // Customers without bonus group are not printed.
        QStringLiteral("    INNER JOIN GRUPOBONIFICACIONES GB ON (Clientes.GRUPOBONIFICACION = GB.IDGRUPOBONIFICACIONES)"),
        QStringLiteral("ORDER BY Clientes.Codigo,  F.Codigo, A.Codigo"),
    });
}

void TFormQREstadisticaBonificaciones::DisenarCampos(int monedaEmpresa, int moneda)
{
    // The hooks pass the fields UNIDADES, VENTANETA and TOTALBONIFICACION to TextoComoCampo to
    // write the sums and the calculated bonus, so a change of class here can also show in the
    // totals.
    AplicarDiseno(*qListado, monedaEmpresa, moneda,
                  {{ClaseCampo::Cantidad, {"UNIDADES"}},
                   {ClaseCampo::Importe, {"VENTANETA", "VENTABRUTA", "TOTALBONIFICACION"}},
                   {ClaseCampo::Porcentaje, {"DESCUENTO", "PORCENTAJEBONIFICACION"}}},
                  true);
}

void TFormQREstadisticaBonificaciones::reiniciar()
{
    m_cliente = {};
    m_general = {};
}

// Runs for each row printed: works out its bonus, writes it in the label and adds the row to the
// customer's sums. The grand totals are not touched here; they grow in antesPieCliente.
void TFormQREstadisticaBonificaciones::antesDetalle(report::BandPrintEvent &e)
{
    data::DataSet &ds = *qListado;
    const double importe =
        ImporteBonificacion(ds.fieldByName(QStringLiteral("ES_ACUMULADA"))->asInteger(), valor(ds, "VENTANETA"),
                            valor(ds, "PORCENTAJEBONIFICACION"), valor(ds, "TOTALBONIFICACION"));
    // TOTALBONIFICACION serves only as the model for the text; the amount written is `importe`,
    // which for an accumulated row does not come from that field.
    e.setText(QStringLiteral("QRLabelImporteBonificacion"),
              TextoComoCampo(*ds.fieldByName(QStringLiteral("TOTALBONIFICACION")), importe));
    m_cliente.unidades += valor(ds, "UNIDADES");
    m_cliente.venta += valor(ds, "VENTANETA");
    // Adds the same amount that was printed, not the table's TOTALBONIFICACION, so the total
    // agrees with the lines above it.
    m_cliente.bonificacion += importe;
}

// The suffix chooses the band's labels: "Cliente" writes to QRLabelUnidadesCliente, "General" to
// QRLabelUnidadesGeneral. The dataset's fields only tell how to write the figures; the values come
// from `s`.
void TFormQREstadisticaBonificaciones::escribirSumas(report::BandPrintEvent &e, const Sumas &s,
                                                     const QString &sufijo) const
{
    data::DataSet &ds = *qListado;
    e.setText(QStringLiteral("QRLabelUnidades") + sufijo,
              TextoComoCampo(*ds.fieldByName(QStringLiteral("UNIDADES")), s.unidades));
    e.setText(QStringLiteral("QRLabelVentaNeta") + sufijo,
              TextoComoCampo(*ds.fieldByName(QStringLiteral("VENTANETA")), s.venta));
    e.setText(QStringLiteral("QRLabelBonificacion") + sufijo,
              TextoComoCampo(*ds.fieldByName(QStringLiteral("TOTALBONIFICACION")), s.bonificacion));
}

void TFormQREstadisticaBonificaciones::antesPieCliente(report::BandPrintEvent &e)
{
    // The footer prints with the customer's last row current.
    escribirSumas(e, m_cliente, QStringLiteral("Cliente"));
    // The customer's sums pass to the report's before they are cleared. Two customers with bonuses
    // of 100 and 50 leave m_general at 100 and then at 150.
    m_general.unidades += m_cliente.unidades;
    m_general.venta += m_cliente.venta;
    m_general.bonificacion += m_cliente.bonificacion;
    // Without this the next customer's footer would also include this customer's rows.
    m_cliente = {};
    // The flag is read from the customer's last row and stands for the whole customer in the
    // footer.
    const bool acumulada = qListado->fieldByName(QStringLiteral("ES_ACUMULADA"))->asInteger() == 1;
    e.setText(QStringLiteral("QRLabelAcumuladaCliente"),
              acumulada ? QStringLiteral("Bonificación Acumulada sobre todas las Ventas") : QString());
}

// The sums are complete here because the footer of the last customer has already added its own.
void TFormQREstadisticaBonificaciones::antesTotalGeneral(report::BandPrintEvent &e)
{
    escribirSumas(e, m_general, QStringLiteral("General"));
}

// Creates the bands and registers their hooks. The hooks capture `this`, so the report must stay
// alive while Motor() generates pages.
report::Layout TFormQREstadisticaBonificaciones::Diseno()
{
    using namespace report;
    const QString titulo = QStringLiteral("INFORME  DE BONIFICACIONES (Cliente/Familias/Artículos)");
    Layout l = disenoencodigo::Diseno(QStringLiteral("FormQREstadisticaBonificaciones"), titulo,
                                      QStringLiteral("qListado"), 7);
    l.page.leftMargin = 10;
    l.page.rightMargin = 10;
    const QString ds = QStringLiteral("qListado");

    Band cabecera = Cabecera(titulo, kAncho);
    // Leaves room for the extra line of labels at 32 mm, which ends at 37.
    cabecera.height = 38;
    cabecera.add(ReportItem::label(QStringLiteral("QRLabelUsuarioTitulo"), {0, 32, 14, 5}, QStringLiteral("Usuario :")));
    cabecera.add(ReportItem::label(QStringLiteral("QRLabelUsuario"), {14, 32, 50, 5}, QString()));
    cabecera.add(ReportItem::label(QStringLiteral("QRLabelHora"), {80, 32, 12, 5}, QStringLiteral("Hora :")));
    cabecera.add(ReportItem::system(QStringLiteral("QRSysDataHora"), {92, 32, 20, 5}, SystemDataKind::Time));
    cabecera.add(ReportItem::label(QStringLiteral("QRLabelTipo"), {140, 32, 50, 5}, QStringLiteral("     Tipo :   Fijo")));
    cabecera.frame.bottom = true;
    l.bands.append(cabecera);
    // Every generation starts its totals afresh, also one printed from the preview or run again
    // after a generation that was cancelled half-way.
    Motor().setBandHook(QStringLiteral("Cabecera"), [this](BandPrintEvent &e) {
        // The header prints before the first row, so nothing already added is lost. Later pages
        // must not clear the sums, since a customer can run over several pages.
        if (e.pageNumber() <= 1)
            reiniciar();
        // The common header work goes first, so that the settings below have the last word.
        AntesCabecera(e);
        e.setText(QStringLiteral("QRLabelUsuario"), UsuarioSesion);
        // The page number prints at the foot of the page.
        e.setVisible(QStringLiteral("QRLabelPagina"), false);
        e.setVisible(QStringLiteral("QRSysDataPagina"), false);
    });

    Band grupo = Band::make(BandKind::GroupHeader, QStringLiteral("QRGroupCabeceraGrupoClientes"), 14);
    // The group breaks on the customer's id while the query orders by the customer's code. It
    // relies on two customers not sharing a code; otherwise their rows would mix and break the
    // group repeatedly.
    grupo.groupExpression = QStringLiteral("qListado.CLIENTE");
    // Must be the name of the footer band created further down.
    grupo.footerBand = QStringLiteral("QRBandPieGrupoClientes");
    // Read when the layout is built, so SaltoPagina has to be set before Diseno runs.
    grupo.forceNewPage = SaltoPagina;
    grupo.add(negrita(ReportItem::label(QStringLiteral("QRLabelCliente"), {0, 1, 14, 5}, QStringLiteral("CLIENTE:"))));
    grupo.add(negrita(ReportItem::field(QStringLiteral("QRDBTextCodigoCliente"), {14, 1, 14, 5}, ds,
                                        QStringLiteral("CODIGOCLIENTE"))));
    grupo.add(negrita(ReportItem::field(QStringLiteral("QRDBTextNombreCliente"), {29, 1, 70, 5}, ds,
                                        QStringLiteral("NOMBRECLIENTE"))));
    grupo.add(negrita(ReportItem::label(QStringLiteral("QRLabelBonif"), {100, 1, 14, 5}, QStringLiteral(" Bonif.: "))));
    grupo.add(negrita(ReportItem::field(QStringLiteral("QRDBTextNombreBonificacion"), {114, 1, 76, 5}, ds,
                                        QStringLiteral("NOMBREBONIFICACION"))));
    const QList<QPair<Columna, const char *>> titulos = {
        {kFamilia, "Familia"},       {kNombreFamilia, "Nombre Familia"}, {kArticulo, "Artículo"},
        {kNombreArticulo, "Nombre Artículo"}, {kUnidades, "Unidades"}, {kImporte, "Importe"},
        {kPorcentaje, "% Bonif."},   {kBonificacion, "Imp. Bonif. "}};
    int n = 0;
    for (const auto &[c, texto] : titulos) {
        // From kUnidades on the columns hold figures, so their titles are aligned to the right
        // like the values below them.
        const bool derecha = c.x >= kUnidades.x;
        grupo.add(negrita(ReportItem::label(QStringLiteral("QRLabelColumna") + QString::number(++n), {c.x, 8, c.ancho, 5},
                                            QString::fromUtf8(texto), derecha ? Alignment::Right : Alignment::Left)));
    }
    grupo.frame.bottom = true;
    l.bands.append(grupo);

    Band detalle = Band::make(BandKind::Detail, QStringLiteral("QRBandDetalle"), 5);
    // The bonus column is missing on purpose: its value is calculated per row, so it is a label
    // and not a field.
    const QList<QPair<Columna, const char *>> campos = {
        {kFamilia, "CODIGOFAMILIA"},   {kNombreFamilia, "NOMBREFAMILIA"}, {kArticulo, "CODIGOARTICULO"},
        {kNombreArticulo, "NOMBREARTICULO"}, {kUnidades, "UNIDADES"}, {kImporte, "VENTANETA"},
        {kPorcentaje, "PORCENTAJEBONIFICACION"}};
    for (const auto &[c, campo] : campos) {
        const bool derecha = c.x >= kUnidades.x;
        detalle.add(ReportItem::field(QStringLiteral("QRDBText") + QLatin1String(campo), {c.x, 0, c.ancho, 5}, ds,
                                      QLatin1String(campo), derecha ? Alignment::Right : Alignment::Left));
    }
    // Starts empty; antesDetalle fills it for each row.
    detalle.add(ReportItem::label(QStringLiteral("QRLabelImporteBonificacion"), {kBonificacion.x, 0, kBonificacion.ancho, 5},
                                  QString(), Alignment::Right));
    l.bands.append(detalle);
    Motor().setBandHook(QStringLiteral("QRBandDetalle"), [this](BandPrintEvent &e) { antesDetalle(e); });

    // The sums' labels of a totals band: units, net sale and bonus under their columns.
    auto sumas = [](Band &b, const QString &sufijo, double y) {
        // These names plus the suffix are the ones escribirSumas writes to.
        for (const auto &[c, etiqueta] : {QPair<Columna, const char *>{kUnidades, "QRLabelUnidades"},
                                          QPair<Columna, const char *>{kImporte, "QRLabelVentaNeta"},
                                          QPair<Columna, const char *>{kBonificacion, "QRLabelBonificacion"}})
            b.add(negrita(ReportItem::label(QLatin1String(etiqueta) + sufijo, {c.x, y, c.ancho, 5}, QString(),
                                            Alignment::Right)));
    };
    Band pie = Band::make(BandKind::GroupFooter, QStringLiteral("QRBandPieGrupoClientes"), 13);
    pie.add(ReportItem::line(QStringLiteral("QRShapeCliente"), {kUnidades.x, 0.5, kAncho - kUnidades.x, 0.3}));
    pie.add(negrita(ReportItem::label(QStringLiteral("QRLabelTotalCliente"), {kNombreArticulo.x, 1.5, 40, 5},
                                      QStringLiteral("TOTAL CLIENTE:"))));
    sumas(pie, QStringLiteral("Cliente"), 1.5);
    // Sits on a second line, below the sums, which end at 1.5 + 5 = 6.5 mm.
    pie.add(negrita(ReportItem::label(QStringLiteral("QRLabelAcumuladaCliente"), {kNombreArticulo.x, 7, kAncho - kNombreArticulo.x, 5},
                                      QString(), Alignment::Right)));
    l.bands.append(pie);
    Motor().setBandHook(QStringLiteral("QRBandPieGrupoClientes"), [this](BandPrintEvent &e) { antesPieCliente(e); });

    // The band's name is repeated in the hook below and must be spelled the same in both places.
    Band resumen = Band::make(BandKind::Summary, QStringLiteral("QRBandTolalGeneral"), 10);
    resumen.frame.top = true;
    resumen.add(negrita(ReportItem::label(QStringLiteral("QRLabelTotalGeneral"), {kNombreArticulo.x, 3, 40, 5},
                                          QStringLiteral("TOTAL GENERAL:"))));
    sumas(resumen, QStringLiteral("General"), 3);
    l.bands.append(resumen);
    Motor().setBandHook(QStringLiteral("QRBandTolalGeneral"), [this](BandPrintEvent &e) { antesTotalGeneral(e); });

    Band pagina = Band::make(BandKind::PageFooter, QStringLiteral("QRBand1"), 7);
    // Takes the place of the page number that the header's hook hides.
    pagina.add(ReportItem::label(QStringLiteral("QRLabelPaginaPie"), {150, 1, 14, 5}, QStringLiteral("Página")));
    pagina.add(ReportItem::system(QStringLiteral("QRSysDataPaginaPie"), {164, 1, 26, 5}, SystemDataKind::PageNumber,
                                  QString(), Alignment::Right));
    l.bands.append(pagina);
    return l;
}
