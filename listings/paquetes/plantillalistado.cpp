/*
 * Turns a JSON declaration of listings into report layouts. LeerDeclaraciones checks the text and
 * yields one Declaracion per listing, and ConstruirListado turns each of those into a layout of
 * page header, column titles, nested groups, detail, group footers and grand totals. The column
 * positions and group indentations are worked out once per layout and shared by the bands, so
 * titles, values and sums line up. What the user selected for the run is not known here: the
 * header gets expressions that read it from the selection record when the report is printed.
 */
#include "listings/paquetes/plantillalistado.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

namespace plantillas {

namespace {

using report::Alignment;
using report::Band;
using report::BandKind;
using report::ReportItem;

// A4 landscape with 10 mm margins: 277 mm of line.
constexpr double kAnchoLinea = 277;
// Gap left after each column, in millimetres like the widths.
constexpr double kSeparacion = 2;
constexpr double kSangriaGrupo = 4;
// The record the header reads the ranges, dates, currency and typed title from. Its name becomes
// part of expression text, so it has to match the dataset name known when the report runs.
const QString kSeleccion = QStringLiteral("RxDatosSeleccion");
// Used for sums whose column declares no format of its own.
const QString kMascaraImporte = QStringLiteral("#,##0.00");

// The item is taken by value and handed back changed, so a factory call can be wrapped in this and
// passed straight to add. The item's font is replaced as a whole, not merged with an earlier one.
ReportItem negrita(ReportItem it, double puntos = 8)
{
    report::FontSpec f;
    f.pointSize = puntos;
    f.bold = true;
    it.font = f;
    return it;
}

// Field names are put in upper case here, so callers and declarations may write them in any case:
// "moneda" gives RxDatosSeleccion.MONEDA.
QString campoSeleccion(const QString &campo) { return kSeleccion + QLatin1Char('.') + campo.toUpper(); }

// 'Clientes: 0000001 Nombre a 0000004 Nombre   ' when the range is set, else nothing.
QString expresionRango(const RangoSeleccion &r)
{
    // The root builds the field names: "Serie" gives CODIGOSERIEDESDE and CODIGOSERIEHASTA, and
    // with names also NOMBRESERIEDESDE and NOMBRESERIEHASTA.
    const QString raiz = QString::fromLatin1(r.raiz).toUpper();
    const QString desde = campoSeleccion(QStringLiteral("CODIGO") + raiz + QStringLiteral("DESDE"));
    const QString hasta = campoSeleccion(QStringLiteral("CODIGO") + raiz + QStringLiteral("HASTA"));
    QString textoDesde = desde, textoHasta = hasta;
    if (r.conNombres) {
        // the name after the code, when there is one and it does not repeat the code (an end
        // written as "Primero" or "Ultimo" in both)
        auto nombre = [&raiz](const char *extremo) {
            // Yields a piece of expression to append to the code, not a value: the null and
            // equality tests run when the report prints. It starts with " + ", so it is only valid
            // after another operand.
            const QString n = campoSeleccion(QStringLiteral("NOMBRE") + raiz + QLatin1String(extremo));
            const QString c = campoSeleccion(QStringLiteral("CODIGO") + raiz + QLatin1String(extremo));
            return QStringLiteral(" + IF(ISNULL(%1) OR (%1 = %2), '', ' ' + %1)").arg(n, c);
        };
        textoDesde += nombre("DESDE");
        textoHasta += nombre("HASTA");
    }
    // The single arg call fills all the places in one pass, so a percent sign inside an inserted
    // piece is not taken for another place. With Series from A to C the result prints "Series: A a
    // C" and three blanks, which separate it from the next range; with no upper end it prints
    // "Series: A".
    return QStringLiteral("IF(ISNULL(%1) AND ISNULL(%2), '', '%3: ' + %4 + IF(ISNULL(%2), '', ' a ' + %5) + '   ')")
        .arg(desde, hasta, QString::fromUtf8(r.titulo), textoDesde, textoHasta);
}

// The band is 30 high and laid out in rows: company and page number at 0, date at 5, title at 6,
// currency at 10, typed title at 13, period and selection texts at 19, ranges at 24. Moving one
// item means checking its neighbours, since the positions are absolute.
Band cabecera(const Declaracion &d)
{
    Band b = Band::make(BandKind::PageHeader, QStringLiteral("Cabecera"), 30);
    b.add(negrita(ReportItem::field(QStringLiteral("Empresa"), QRectF(0, 0, 150, 5), QStringLiteral("tEmpresas"),
                                    QStringLiteral("NOMBRE"))));
    b.add(ReportItem::system(QStringLiteral("Pagina"), QRectF(kAnchoLinea - 60, 0, 60, 5),
                             report::SystemDataKind::PageNumberOfCount, QStringLiteral("Página "), Alignment::Right));
    b.add(ReportItem::system(QStringLiteral("Fecha"), QRectF(kAnchoLinea - 60, 5, 60, 5), report::SystemDataKind::Date,
                             QString(), Alignment::Right));
    // The currency of the amounts, when the report shows them in another than the company's.
    const QString moneda = campoSeleccion(QStringLiteral("MONEDA"));
    // Null and the empty string are tested one after the other, and either leaves the item blank.
    // It starts at 200, where the title to its left ends.
    b.add(negrita(ReportItem::expr(QStringLiteral("Moneda"), QRectF(200, 10, kAnchoLinea - 200, 5),
                                   QStringLiteral("IF(ISNULL(%1), '', IF(%1 = '', '', 'Importes en ' + %1))").arg(moneda),
                                   QString(), Alignment::Right)));
    b.add(negrita(ReportItem::label(QStringLiteral("Titulo"), QRectF(0, 6, 200, 7), d.titulo), 12));
    // The title typed in the print dialog.
    b.add(negrita(ReportItem::field(QStringLiteral("TituloUsuario"), QRectF(0, 13, 200, 5), kSeleccion,
                                    QStringLiteral("TITULO")), 10));
    const QString desde = campoSeleccion(QStringLiteral("FECHADESDE"));
    const QString hasta = campoSeleccion(QStringLiteral("FECHAHASTA"));
    // A null start date blanks the whole item. With the caption "Periodo" and the month of March
    // 2024 it prints "Periodo: 01/03/2024 a 31/03/2024".
    b.add(ReportItem::expr(QStringLiteral("Periodo"), QRectF(0, 19, 110, 5),
                           QStringLiteral("IF(ISNULL(%1), '', '%3: ' + FORMATDATE('dd/mm/yyyy', %1) + ' a ' + "
                                          "FORMATDATE('dd/mm/yyyy', %2))")
                               .arg(desde, hasta, d.periodo)));
    // Without texts the join would give an empty expression, so no item is added. The item starts
    // at 112, just past the period, which ends at 110.
    if (!d.textos.isEmpty()) {
        QStringList partes;
        for (const QString &t : d.textos)
            partes << campoSeleccion(t);
        b.add(ReportItem::expr(QStringLiteral("TextosSeleccion"), QRectF(112, 19, kAnchoLinea - 112, 5),
                               partes.join(QStringLiteral(" + '   ' + "))));
    }
    QStringList rangos;
    for (const RangoSeleccion &r : RangosSeleccion())
        rangos << expresionRango(r);
    // All the ranges are joined into one expression, and unset ones contribute an empty string, so
    // the set ones close up without holes. Many set ranges may not fit on one line, hence the
    // wrapping and stretching below; the item is the lowest in the band, so it has nothing beneath
    // it to run into.
    ReportItem it = ReportItem::expr(QStringLiteral("Rangos"), QRectF(0, 24, kAnchoLinea, 5), rangos.join(QStringLiteral(" + ")));
    it.wordWrap = true;
    it.autoStretch = true;
    b.add(it);
    return b;
}

// Builds an object name from a field: "Campo" and "COD_CLIENTE" give "CampoCodcliente". Fields
// that differ only in case or underscores end up with the same name.
QString nombreObjeto(const QString &prefijo, const QString &campo)
{
    QString n = campo.toLower();
    n.remove(QLatin1Char('_'));
    if (!n.isEmpty())
        n[0] = n[0].toUpper();
    return prefijo + n;
}

// The sum is always taken over the main dataset, which holds because leerColumna refuses a sum to
// a column with a dataset of its own.
QString expresionSuma(const Declaracion &d, const Columna &c)
{
    return QStringLiteral("SUM(%1.%2)").arg(d.principal, c.campo);
}

// The sums of the columns that have one, at the columns' places, in a band of height 7: a group's
// subtotals (restarted after each group), or the grand totals, which a column with a totals record
// reads from it.
void sumas(Band &b, const Declaracion &d, const QList<double> &izquierdas, const QString &prefijo, bool subtotales)
{
    for (int i = 0; i < d.columnas.size(); ++i) {
        const Columna &c = d.columnas[i];
        if (!c.suma)
            continue;
        // The condition groups as (subtotales or no totals record). Subtotals must add up the
        // rows, as a totals record is used only for the whole listing; a grand total with record T
        // and field IMPORTE becomes "T.IMPORTE".
        const QString expresion =
            subtotales || c.total.isEmpty() ? expresionSuma(d, c) : c.total + QLatin1Char('.') + c.campo;
        ReportItem it = negrita(ReportItem::expr(nombreObjeto(prefijo, c.campo), QRectF(izquierdas[i], 1, c.ancho, 5),
                                                 expresion, c.formato.isEmpty() ? kMascaraImporte : c.formato,
                                                 Alignment::Right));
        // Without the reset a group's subtotal would go on adding the rows of the groups before
        // it. The grand total must not reset.
        it.resetAfterPrint = subtotales;
        b.add(it);
    }
}

// Answers false for a column without a field or with a width that is not positive. A missing or
// non-numeric width counts as 20, so it passes.
bool leerColumna(const QJsonObject &o, Columna &c)
{
    c.campo = o.value(QStringLiteral("campo")).toString();
    c.titulo = o.value(QStringLiteral("titulo")).toString();
    c.ancho = o.value(QStringLiteral("ancho")).toDouble(20);
    c.derecha = o.value(QStringLiteral("derecha")).toBool();
    c.formato = o.value(QStringLiteral("formato")).toString();
    c.dataset = o.value(QStringLiteral("dataset")).toString();
    // A column read from another dataset loses its sum, since expresionSuma names the main one.
    // The totals record is in turn kept only for columns that still have a sum.
    c.suma = o.value(QStringLiteral("suma")).toBool() && c.dataset.isEmpty();
    c.total = c.suma ? o.value(QStringLiteral("total")).toString() : QString();
    return !c.campo.isEmpty() && c.ancho > 0;
}

} // namespace

// Built on the first call and kept for the life of the program, so the reference stays valid. The
// order here is the order in which the ranges print. The second text is the root of the selection
// field names, and the flag says whether name fields are read too.
const QList<RangoSeleccion> &RangosSeleccion()
{
    static const QList<RangoSeleccion> rangos = {
        {"Clientes", "Cliente", true},           {"Series", "Serie", false},
        {"Almacenes", "Almacen", true},          {"Agentes", "Agente", true},
        {"Rutas", "Ruta", true},                 {"Formas de Pago", "FormaPago", true},
        {"Zonas", "Zona", true},                 {"Grupos de Clientes", "GrupoCliente", true},
        {"Tipos de Clientes", "TipoCliente", true}, {"Bancos", "Banco", true},
        {"Tarifas", "Tarifa", true},             {"Artículos", "Articulo", true},
        {"Familias", "Familia", true},           {"Grupos de Familias", "GrupoFamilia", true},
        {"Actividades", "Actividad", true},      {"Fabricantes", "Fabricante", true},
        {"Gamas", "Gama", true},                 {"Marcas", "Marca", true},
        {"Proveedores", "Proveedor", true}};
    return rangos;
}

// The value whose change starts a new group. While the condition does not hold the key is a
// constant empty string, so changes in the underlying field do not break the group.
QString Grupo::clave(const QString &principal) const
{
    const QString valor = expresion.isEmpty() ? principal + QLatin1Char('.') + campo : expresion;
    return condicion.isEmpty() ? valor : QStringLiteral("IF(%1, %2, '')").arg(condicion, valor);
}

QString TituloSubtotal(const Grupo &g) { return QStringLiteral("Total ") + g.etiqueta; }

// All or nothing: the first faulty entry gives an empty list and its reason in error, and the
// listings already read are dropped. A successful result is never empty, so callers can test for
// that; error is left untouched on success and may be null.
QList<Declaracion> LeerDeclaraciones(const QByteArray &json, QString *error)
{
    auto fallo = [error](const QString &texto) {
        if (error)
            *error = texto;
        return QList<Declaracion>();
    };
    QJsonParseError e;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &e);
    if (!doc.isObject())
        return fallo(QStringLiteral("not a JSON object: %1").arg(e.errorString()));
    const QJsonObject raiz = doc.object();
    // Column sets are read before the listings, which refer to them by name. Several listings can
    // share one set.
    QMap<QString, QList<Columna>> conjuntos;
    const QJsonObject columnas = raiz.value(QStringLiteral("columnas")).toObject();
    for (auto it = columnas.begin(); it != columnas.end(); ++it) {
        QList<Columna> l;
        for (const QJsonValue &v : it.value().toArray()) {
            Columna c;
            if (!leerColumna(v.toObject(), c))
                return fallo(QStringLiteral("column set %1: a column without field or width").arg(it.key()));
            l << c;
        }
        conjuntos.insert(it.key(), l);
    }
    QStringList textos;
    for (const QJsonValue &v : raiz.value(QStringLiteral("textos")).toArray())
        textos << v.toString();
    QList<Declaracion> out;
    for (const QJsonValue &v : raiz.value(QStringLiteral("listados")).toArray()) {
        const QJsonObject o = v.toObject();
        Declaracion d;
        d.tipo = o.value(QStringLiteral("tipo")).toInt();
        d.titulo = o.value(QStringLiteral("titulo")).toString();
        d.fichero = o.value(QStringLiteral("fichero")).toString();
        d.principal = o.value(QStringLiteral("principal")).toString();
        // The catalogue may name another dataset than the layout; left out, it is the main one.
        d.datasetCatalogo = o.value(QStringLiteral("catalogo")).toString(d.principal);
        // The type makes the object name: with no "objeto" in the file, type 120 gives
        // "Listado120".
        d.objeto = raiz.value(QStringLiteral("objeto")).toString(QStringLiteral("Listado")) + QString::number(d.tipo);
        d.observaciones = raiz.value(QStringLiteral("observaciones")).toString();
        // The default passed in is the field's own initial value, so a file without "periodo"
        // keeps it.
        d.periodo = raiz.value(QStringLiteral("periodo")).toString(d.periodo);
        d.textos = textos;
        // A type that is missing or not a whole number reads as 0 and is refused here together
        // with negative ones.
        if (d.tipo <= 0 || d.titulo.isEmpty() || d.fichero.isEmpty() || d.principal.isEmpty())
            return fallo(QStringLiteral("a listing needs tipo, titulo, fichero and principal: %1")
                             .arg(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact))));
        const QString conjunto = o.value(QStringLiteral("columnas")).toString();
        // contains is asked first because indexing a non-const map with an unknown name would
        // insert an empty set.
        if (!conjuntos.contains(conjunto) || conjuntos[conjunto].isEmpty())
            return fallo(QStringLiteral("listing %1: no column set \"%2\"").arg(d.tipo).arg(conjunto));
        d.columnas = conjuntos[conjunto];
        for (const QJsonValue &g : o.value(QStringLiteral("grupos")).toArray()) {
            const QJsonObject go = g.toObject();
            Grupo gr;
            gr.campo = go.value(QStringLiteral("campo")).toString();
            gr.nombre = go.value(QStringLiteral("nombre")).toString();
            gr.etiqueta = go.value(QStringLiteral("etiqueta")).toString();
            gr.expresion = go.value(QStringLiteral("expresion")).toString();
            gr.condicion = go.value(QStringLiteral("si")).toString();
            gr.alternativa = go.value(QStringLiteral("alternativa")).toBool();
            if ((gr.campo.isEmpty() && gr.expresion.isEmpty()) || gr.etiqueta.isEmpty())
                return fallo(QStringLiteral("listing %1: a group needs a field or an expression and a caption").arg(d.tipo));
            // An alternative takes the place of the group before it, so both need a condition to
            // decide which one prints. The empty test must come first, since last() may not be
            // called on an empty list.
            if (gr.alternativa && (d.grupos.isEmpty() || gr.condicion.isEmpty() || d.grupos.last().condicion.isEmpty()))
                return fallo(QStringLiteral("listing %1: an alternative group needs a condition and a conditional "
                                            "group before it").arg(d.tipo));
            d.grupos << gr;
        }
        out << d;
    }
    if (out.isEmpty())
        return fallo(QStringLiteral("no listing declared"));
    return out;
}

// Expects a declaration that passed LeerDeclaraciones. Index i ties a column to its left edge and
// g ties a group to its indentation, so these lists must keep the same length and order.
report::Layout ConstruirListado(const Declaracion &d)
{
    report::Layout l;
    l.name = d.objeto;
    l.title = d.titulo;
    l.masterDataSet = d.principal;
    l.page.setPaper(QStringLiteral("A4"));
    l.page.orientation = report::Orientation::Landscape;
    l.font.family = QStringLiteral("Arial");
    l.font.pointSize = 8;

    // Left edge of each column: widths 20, 30 and 25 give 0, 22 and 54. The title, detail and sum
    // items all take their place from this list.
    QList<double> izquierdas;
    double x = 0;
    for (const Columna &c : d.columnas) {
        izquierdas << x;
        x += c.ancho + kSeparacion;
    }

    l.bands << cabecera(d);

    Band columnas = Band::make(BandKind::ColumnHeader, QStringLiteral("Columnas"), 7);
    columnas.frame.bottom = true;
    for (int i = 0; i < d.columnas.size(); ++i) {
        const Columna &c = d.columnas[i];
        // The dataset is part of the name, so the same field taken from two datasets gives two
        // different names.
        columnas.add(negrita(ReportItem::label(nombreObjeto(QStringLiteral("Titulo"), c.dataset + c.campo),
                                               QRectF(izquierdas[i], 1, c.ancho, 5), c.titulo,
                                               c.derecha ? Alignment::Right : Alignment::Left)));
    }
    l.bands << columnas;

    // The indentation of each group: one step in from the group it is inside of; alternatives
    // stand where the group they replace stands.
    QList<double> sangrias;
    // A group, one inside it, an alternative to that and one more inside give 0, 4, 4 and 8. The
    // first group is never an alternative, as the reader refuses that.
    for (int g = 0; g < d.grupos.size(); ++g)
        sangrias << (g == 0 ? 0 : sangrias.last() + (d.grupos[g].alternativa ? 0 : kSangriaGrupo));

    for (int g = 0; g < d.grupos.size(); ++g) {
        const Grupo &gr = d.grupos[g];
        const QString n = QString::number(g + 1);
        Band cab = Band::make(BandKind::GroupHeader, QStringLiteral("Grupo") + n, 7);
        cab.groupExpression = gr.clave(d.principal);
        // Header and footer are paired by name only, so this text must match the one given to the
        // footer band further down.
        cab.footerBand = QStringLiteral("PieGrupo") + n;
        cab.reprintOnNewPage = true;
        // The footer gets the same condition, so a group prints both of its bands or neither.
        cab.printWhen = gr.condicion;
        const double sangria = sangrias[g];
        cab.add(negrita(ReportItem::label(QStringLiteral("EtiquetaGrupo") + n, QRectF(sangria, 1, 30, 5),
                                          gr.etiqueta + QLatin1Char(':'))));
        // The plain value is shown, not the key: the key's condition is already covered by
        // printWhen.
        if (gr.expresion.isEmpty())
            cab.add(negrita(ReportItem::field(QStringLiteral("ValorGrupo") + n, QRectF(sangria + 30, 1, 30, 5),
                                              d.principal, gr.campo)));
        else
            cab.add(negrita(ReportItem::expr(QStringLiteral("ValorGrupo") + n, QRectF(sangria + 30, 1, 30, 5),
                                             gr.expresion)));
        if (!gr.nombre.isEmpty())
            cab.add(negrita(ReportItem::field(QStringLiteral("NombreGrupo") + n, QRectF(sangria + 62, 1, 100, 5),
                                              d.principal, gr.nombre)));
        l.bands << cab;
    }

    Band detalle = Band::make(BandKind::Detail, QStringLiteral("Detalle"), 5);
    for (int i = 0; i < d.columnas.size(); ++i) {
        const Columna &c = d.columnas[i];
        const QRectF r(izquierdas[i], 0, c.ancho, 5);
        const Alignment a = c.derecha ? Alignment::Right : Alignment::Left;
        const QString origen = c.dataset.isEmpty() ? d.principal : c.dataset;
        const QString nombre = nombreObjeto(QStringLiteral("Campo"), c.dataset + c.campo);
        // A column with a format goes in as an expression, which carries the mask; one without is
        // a plain field.
        if (c.formato.isEmpty())
            detalle.add(ReportItem::field(nombre, r, origen, c.campo, a));
        else
            detalle.add(ReportItem::expr(nombre, r, origen + QLatin1Char('.') + c.campo, c.formato, a));
    }
    l.bands << detalle;

    // Footers innermost first, as they print.
    for (int g = d.grupos.size(); g-- > 0;) {
        // The loop test has already lowered g, so with three groups g runs 2, 1, 0 and n runs 3,
        // 2, 1, the numbers the headers were given. Without groups the body does not run.
        const QString n = QString::number(g + 1);
        Band pie = Band::make(BandKind::GroupFooter, QStringLiteral("PieGrupo") + n, 8);
        pie.frame.top = true;
        pie.printWhen = d.grupos[g].condicion;
        pie.add(negrita(ReportItem::label(QStringLiteral("TotalGrupo") + n, QRectF(sangrias[g], 1, 60, 5),
                                          TituloSubtotal(d.grupos[g]))));
        // The group number in the prefix keeps the sums of different groups apart:
        // "SumaGrupo1Importe" and "SumaGrupo2Importe".
        sumas(pie, d, izquierdas, QStringLiteral("SumaGrupo") + n, true);
        l.bands << pie;
    }

    Band resumen = Band::make(BandKind::Summary, QStringLiteral("Resumen"), 7);
    resumen.frame.top = true;
    resumen.add(negrita(ReportItem::label(QStringLiteral("Totales"), QRectF(0, 1, 60, 5), QStringLiteral("TOTALES"))));
    // Grand totals: no reset, and a column with a totals record reads its figure from there.
    sumas(resumen, d, izquierdas, QStringLiteral("Suma"), false);
    l.bands << resumen;
    return l;
}

} // namespace plantillas
