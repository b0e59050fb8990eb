/*
 * Builds the query for invoice lines with alcohol data, and the fixed lists that go with it: order
 * items, listing titles and listing codes. ConsultaImpuestoAlcohol takes the base text, appends
 * one condition per active filter with its bound values, and ends with the clause from
 * OrdenAlcohol. The display texts of the order items are the shared key: the default orders and
 * the field lookup return them, and ColumnaOrdenAlcohol turns them into columns. A flag,
 * porGrados, switches between the grade and the capacity variant throughout.
 */
#include "reports/facturas/impuestoalcohol/consultaimpuestoalcohol.h"

#include <QDateTime>

#include <stdexcept>

namespace {

struct ItemOrden
{
    const char *item, *columna;
};

// The item texts are matched exactly, so a change of spelling here must also be made in
// ItemsOrdenAlcohol, OrdenInicialAlcohol and ItemDeCampoAlcohol, or that item silently drops out
// of the ordering.
const ItemOrden kVocabulario[] = {
    {"Cod Cliente", "C.CODIGO"},       {"Cod Serie Fact", "SF.CODIGO, FV.NUMERO"},
    {"Fecha Fact", "FV.FECHAALTAFACTURA"}, {"Grado Alcohol", "A_R.GRADO"},
    {"Precintas", "A_R.CAPACIDAD"},    {"Litros", "A_R.LITROS"},
    {"Tipo Alcohol", "A_R.TIPO"},
};

// A grade or capacity bound: the number typed; the run fails on one that is not.
double medida(const QString &texto)
{
    bool ok = false;
    const double v = NumeroMedida(texto, &ok);
    // toStdString encodes the message as UTF-8, so a handler must decode what() as such to keep
    // the accent.
    if (!ok)
        throw std::runtime_error(
            QStringLiteral("'%1' no es un valor de coma flotante válido").arg(texto.trimmed()).toStdString());
    return v;
}

// Column and parameter prefix go into the SQL text itself, so they must be fixed names; the limits
// travel as bound values. With SF.CODIGO and PARCODSERIE the text is " AND (SF.CODIGO BETWEEN
// :PARCODSERIEDESDE AND :PARCODSERIEHASTA)", both ends included.
void entre(ConsultaLineas &c, const QString &columna, const QString &parametro, const QVariant &desde,
           const QVariant &hasta)
{
    c.agregar(QStringLiteral(" AND (%1 BETWEEN :%2DESDE AND :%2HASTA)").arg(columna, parametro));
    c.asignar(parametro + QStringLiteral("DESDE"), desde);
    c.asignar(parametro + QStringLiteral("HASTA"), hasta);
}

} // namespace

ConsultaLineas ConsultaImpuestoAlcohol(const SeleccionAlcohol &s, const QStringList &base)
{
    ConsultaLineas c(base);
    c.conservarHastaWhere();
    // No condition added here mentions this parameter, so the base text has to carry it.
    c.asignar(QStringLiteral("PAREMPRESA"), s.Empresa);
    if (!s.ClientesTodos)
        entre(c, QStringLiteral("C.CODIGO"), QStringLiteral("PARCODCLIENTE"), s.ClienteDesde, s.ClienteHasta);
    if (!s.FechasTodas) {
        c.agregar(QStringLiteral(" AND (F_STRIPTIME(FV.FECHAALTAFACTURA) BETWEEN F_STRIPTIME(:PARFECHAFACTURADESDE)"
                                 " AND F_STRIPTIME(:PARFECHAFACTURAHASTA))"));
        // Both bounds are the first moment of their day, so counting an invoice from later on the
        // last day rests on F_STRIPTIME around the column.
        c.asignar(QStringLiteral("PARFECHAFACTURADESDE"), s.FechasDesde.startOfDay());
        c.asignar(QStringLiteral("PARFECHAFACTURAHASTA"), s.FechasHasta.startOfDay());
    }
    // Grade bounds are parsed only when this filter applies, so bad text left in them cannot fail
    // a run by capacity.
    if (s.PorGrados && !s.GradosTodos)
        entre(c, QStringLiteral("A_R.GRADO"), QStringLiteral("PARGRADO"), medida(s.GradoAlcoholDesde),
              medida(s.GradoAlcoholHasta));
    if (!s.PorGrados && !s.PrecintasTodas)
        entre(c, QStringLiteral("A_R.CAPACIDAD"), QStringLiteral("PARPRECINTA"), medida(s.PrecintaDesde),
              medida(s.PrecintaHasta));
    if (!s.SeriesTodas)
        entre(c, QStringLiteral("SF.CODIGO"), QStringLiteral("PARCODSERIE"), s.SerieFacturaDesde, s.SerieFacturaHasta);
    if (s.PorGrados && !s.TiposTodos)
        entre(c, QStringLiteral("A_R.TIPO"), QStringLiteral("PARTIPOALCOHOL"), s.TipoAlcoholDesde, s.TipoAlcoholHasta);
    // Goes last because ORDER BY must follow every condition.
    const QString orden = OrdenAlcohol(s.Orden, s.Descendente);
    if (!orden.isEmpty())
        c.agregar(orden);
    return c;
}

QString ColumnaOrdenAlcohol(const QString &item)
{
    for (const ItemOrden &i : kVocabulario)
        if (item == QLatin1String(i.item))
            return QLatin1String(i.columna);
    return {};
}

QString OrdenAlcohol(const QStringList &items, bool descendente)
{
    QString linea;
    for (const QString &item : items) {
        const QString columna = ColumnaOrdenAlcohol(item);
        // Unknown items are skipped, and the prefix depends on the text built so far: an unknown
        // item followed by "Litros", descending, still gives "ORDER BY A_R.LITROS DESC ".
        if (columna.isEmpty())
            continue;
        linea += (linea.isEmpty() ? QStringLiteral("ORDER BY ") : QStringLiteral(",")) + columna
                 + (descendente ? QStringLiteral(" DESC ") : QStringLiteral(" ASC "));
    }
    return linea;
}

QStringList ItemsOrdenAlcohol(bool porGrados)
{
    if (porGrados)
        return {QStringLiteral("Cod Cliente"), QStringLiteral("Cod Serie Fact"), QStringLiteral("Fecha Fact"),
                QStringLiteral("Grado Alcohol"), QStringLiteral("Litros"), QStringLiteral("Tipo Alcohol")};
    return {QStringLiteral("Cod Cliente"), QStringLiteral("Cod Serie Fact"), QStringLiteral("Fecha Fact"),
            QStringLiteral("Litros"), QStringLiteral("Precintas")};
}

QStringList OrdenInicialAlcohol(bool porGrados, int tipoListado)
{
    const QString medida = porGrados ? QStringLiteral("Grado Alcohol") : QStringLiteral("Precintas");
    // The cases follow the positions of the titles in TiposListadoAlcohol; 0 and out-of-range
    // values share the default.
    switch (tipoListado) {
    case 1: return {QStringLiteral("Cod Cliente"), QStringLiteral("Fecha Fact")};
    case 2: return {QStringLiteral("Fecha Fact"), QStringLiteral("Litros")};
    case 3: return {QStringLiteral("Fecha Fact"), medida};
    default: return {QStringLiteral("Cod Serie Fact"), medida};
    }
}

QStringList TiposListadoAlcohol(bool porGrados)
{
    if (porGrados)
        return {QStringLiteral("  Por Serie Fact. y Grado"), QStringLiteral("  Por Cliente y Fecha"),
                QStringLiteral("  Por Fecha y Litros"), QStringLiteral("  Por Fecha y Grado")};
    return {QStringLiteral("  Por Serie Fact. y Precinta"), QStringLiteral("  Por Cliente y Fecha"),
            QStringLiteral("  Por Fecha y Litros"), QStringLiteral("  Por Fecha y Precinta")};
}

int CodigoListadoAlcohol(bool porGrados, int tipoListado)
{
    const int tipo = tipoListado >= 0 && tipoListado <= 3 ? tipoListado : 0;
    // Type 2 gives 8810 by grade and 8830 by capacity; the two ranges, 8800 to 8815 and 8820 to
    // 8835, never overlap.
    return (porGrados ? 8800 : 8820) + 5 * tipo;
}

QString ItemDeCampoAlcohol(const QString &campo)
{
    // Series and number lead to the same item, since that item orders by both columns.
    static const QList<QPair<QString, QString>> campos = {
        {QStringLiteral("CODIGOSERIEFACTURA"), QStringLiteral("Cod Serie Fact")},
        {QStringLiteral("NUMEROFACTURA"), QStringLiteral("Cod Serie Fact")},
        {QStringLiteral("FECHAFACTURA"), QStringLiteral("Fecha Fact")},
        {QStringLiteral("CODIGOCLIENTE"), QStringLiteral("Cod Cliente")},
        {QStringLiteral("GRADO"), QStringLiteral("Grado Alcohol")},
        {QStringLiteral("CAPACIDAD"), QStringLiteral("Precintas")},
        {QStringLiteral("LITROS"), QStringLiteral("Litros")},
        {QStringLiteral("TIPO"), QStringLiteral("Tipo Alcohol")}};
    for (const auto &[c, item] : campos)
        if (campo.compare(c, Qt::CaseInsensitive) == 0)
            return item;
    return {};
}
