/*
 * Adds up document lines into a table with one row per article, or per article and grouping value,
 * and keeps grand totals alongside. For each line the caller's function supplies a detail record;
 * its texts form the key that decides whether a row is edited or appended, and its figures are
 * then added and the row's unit values and margin worked out again. The key built from the detail
 * must equal what the new row stores, placeholder texts included, or later lines would not find
 * their row. The table is sorted only after the last line.
 */
#include "reports/pedidos/informecarga/acumulacioncarga.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/dataset/memorydata.h"
#include "platform/text/numberformat.h"

#include <QVariantList>

namespace {

// A column the detail does not have reads as an empty text, and as 0 in numero, so details with
// fewer columns can still be accumulated.
QString texto(const data::DataSet &d, const char *campo)
{
    const data::Field *f = d.findField(QLatin1String(campo));
    return f ? f->asString() : QString();
}

double numero(const data::DataSet &d, const char *campo)
{
    const data::Field *f = d.findField(QLatin1String(campo));
    return f ? f->asFloat() : 0.0;
}

// For columns the table must have: the result is dereferenced without a test, unlike the optional
// columns read with findField.
data::Field &campo(data::DataSet &t, const char *nombre)
{
    return *t.fieldByName(QLatin1String(nombre));
}

void sumar(data::DataSet &t, const char *nombre, double valor)
{
    data::Field &f = campo(t, nombre);
    f.setAsFloat(f.asFloat() + valor);
}

// The detail column a grouping field is read from.
QString columnaGrupo(const QString &campoGrupo)
{
    // Detail columns are named in capitals, so the row field "CodigoRuta" is read from
    // "CODIGORUTA".
    return campoGrupo.toUpper();
}

QString miles(int n)
{
    // Zero gives an empty text, so a run without any lines shows just " de " in the counter.
    return n == 0 ? QString() : text::formatFloat(QStringLiteral("#,##"), n);
}

// The figures of a row, which only the lines write.
const char *const kCifras[] = {"Cajas", "Cantidad_1", "Cantidad_2", "Devoluciones1", "Devoluciones2",
                               "PMC_Total", "TotalImporteLinea", "PesoTotal_1", "PesoTotal_2",
                               "PMC_Unidad", "PMV_Unidad", "Margen_Beneficio", "Porc_Beneficio",
                               "Pendiente_1", "Pendiente_2"};

} // namespace

// Four accumulated lines that fell into two rows read "2 de 4".
QString TotalesCarga::Contador() const
{
    return miles(Creadas) + QStringLiteral(" de ") + miles(Registros);
}

QString CampoAgrupacion(int item)
{
    // The position in the list is the item number: 1 gives FormaEnvio and 7 CodigoCliente. Item 0,
    // negatives and anything from 8 up give an empty name, which means no grouping.
    static const char *const campos[] = {"",           "FormaEnvio",          "CodigoRuta",    "CodigoAgente",
                                         "CodigoAsunto", "CodigoPostalCliente", "CodigoAlmacen", "CodigoCliente"};
    return item > 0 && item < int(std::size(campos)) ? QLatin1String(campos[item]) : QString();
}

// Used both for the grouping key and for the texts of a new row, so the two agree. Fields not
// listed here, the plain codes among them, have no placeholder and stay empty.
QString TextoSinValor(const QString &campo)
{
    if (campo == QLatin1String("FormaEnvio"))
        return QStringLiteral("Sin Forma de Envío");
    if (campo == QLatin1String("NombreRuta"))
        return QStringLiteral("Sin Ruta");
    if (campo == QLatin1String("NombreAgente"))
        return QStringLiteral("Sin Agente");
    if (campo == QLatin1String("NombreAsunto"))
        return QStringLiteral("Sin Asunto");
    if (campo == QLatin1String("CodigoPostalCliente"))
        return QStringLiteral("Sin Cód. Postal");
    if (campo == QLatin1String("NombreFamilia"))
        return QStringLiteral("Sin Familia");
    return {};
}

// Every line that is not skipped ends in exactly one post, on a row either found or newly made.
// The unit values and the margin are written between the edit or append and that post.
TotalesCarga AcumularCarga(data::DataSet &lineas, const std::function<data::DataSet *(int idLinea)> &detalle,
                           data::DataSet &tabla, const OpcionesCarga &o)
{
    TotalesCarga t;
    const QString campoArticulo = o.PorNombreLinea ? QStringLiteral("NombreArticulo") : QStringLiteral("CodigoArticulo");
    const char *columnaArticulo = o.PorNombreLinea ? "NOMBREARTICULO" : "CODIGO";
    // Field names for locate, such as "CodigoArticulo;CodigoRuta". The values are given below in
    // the same order, article first.
    const QString claves = o.CampoGrupo.isEmpty() ? campoArticulo : campoArticulo + QLatin1Char(';') + o.CampoGrupo;

    lineas.first();
    tabla.disableControls();
    tabla.close();
    tabla.open();
    for (; !lineas.eof(); lineas.next()) {
        const int idDocumento = lineas.fieldByName(QStringLiteral("IDDOCUMENTO"))->asInteger();
        // Tested before the detail is requested, so lines of unticked documents cost no detail
        // lookup. With the pre-selection on and no Marcado function, no line counts.
        if (o.PreSeleccion) {
            // A document missing from the list does not count, as an unticked one.
            const std::optional<bool> marca = o.Marcado ? o.Marcado(idDocumento) : std::optional<bool>();
            if (!marca.value_or(false))
                continue;
        }
        data::DataSet *d = detalle(lineas.fieldByName(QStringLiteral("IDLINEAVENTA"))->asInteger());
        if (!d)
            continue;

        const QString articulo = texto(*d, columnaArticulo);
        QString grupo;
        if (!o.CampoGrupo.isEmpty()) {
            // The temporary text behind qPrintable lives until the end of this statement, long
            // enough for the call.
            grupo = texto(*d, qPrintable(columnaGrupo(o.CampoGrupo)));
            // The key must hold the same placeholder that copiar writes into the row. An empty
            // FORMAENVIO is searched as "Sin Forma de Envío", and so finds the row an earlier line
            // made with that text.
            if (grupo.isEmpty())
                grupo = TextoSinValor(o.CampoGrupo);
        }
        const double q1 = numero(*d, "CANTIDADSTOCK1"), q2 = numero(*d, "CANTIDADSTOCK2");
        // One quantity above zero makes the whole line positive. Other lines add only their
        // quantities, with no amounts, weights or boxes.
        const bool positiva = q1 > 0 || q2 > 0;
        // A single key field takes a plain value; two fields take a list.
        const QVariant clave =
            o.CampoGrupo.isEmpty() ? QVariant(articulo) : QVariant(QVariantList{articulo, grupo});
        // A hit also leaves the table on the found row, which the edit below relies on.
        const bool existe = tabla.locate(claves, clave);

        if (positiva) {
            t.Cantidad1 += q1;
            t.Cantidad2 += q2;
            t.Peso1 += numero(*d, "PESOTOTAL1");
            t.Peso2 += numero(*d, "PESOTOTAL2");
            t.SumaPVP += numero(*d, "IMPORTELINEA");
            t.Cajas += numero(*d, "CANTIDADCAJAS");
        }
        if (existe) {
            tabla.edit();
            // A quantity that is not above zero goes to the returns column with its sign: 10 and
            // then -3 leave Cantidad_1 at 10 and Devoluciones1 at -3.
            sumar(tabla, q1 > 0 ? "Cantidad_1" : "Devoluciones1", q1);
            sumar(tabla, q2 > 0 ? "Cantidad_2" : "Devoluciones2", q2);
            if (positiva) {
                sumar(tabla, "Cajas", numero(*d, "CANTIDADCAJAS"));
                // The cost is added just as the detail gives it, without multiplying by the
                // quantity; the division for the unit cost further down depends on that.
                sumar(tabla, "PMC_Total", numero(*d, "PRECIOMEDIOCOSTE"));
                sumar(tabla, "TotalImporteLinea", numero(*d, "IMPORTELINEA"));
                sumar(tabla, "PesoTotal_1", numero(*d, "PESOTOTAL1"));
                sumar(tabla, "PesoTotal_2", numero(*d, "PESOTOTAL2"));
                if (!o.Albaranes) {
                    sumar(tabla, "Pendiente_1", numero(*d, "CANTIDADPTE1"));
                    sumar(tabla, "Pendiente_2", numero(*d, "CANTIDADPTE2"));
                }
            }
        } else {
            // Counts rows, while Registros counts lines; the two differ as soon as two lines share
            // a row.
            ++t.Creadas;
            tabla.last();
            tabla.append();
            // A new record of the suite's memory table has its numbers at 0: a row starts with no
            // figures, so that what no line writes stays empty.
            for (const char *c : kCifras)
                if (data::Field *f = tabla.findField(QLatin1String(c)))
                    f->clear();
            campo(tabla, "IdArticulo").setAsInteger(int(numero(*d, "ARTICULO")));
            campo(tabla, "CodigoArticulo").setAsString(texto(*d, "CODIGO"));
            campo(tabla, "NombreArticulo").setAsString(texto(*d, o.PorNombreLinea ? "NOMBREARTICULO" : "NOMBRE"));
            campo(tabla, q1 > 0 ? "Cantidad_1" : "Devoluciones1").setAsFloat(q1);
            campo(tabla, q2 > 0 ? "Cantidad_2" : "Devoluciones2").setAsFloat(q2);
            if (!o.Albaranes) {
                campo(tabla, "Pendiente_1").setAsFloat(numero(*d, "CANTIDADPTE1"));
                campo(tabla, "Pendiente_2").setAsFloat(numero(*d, "CANTIDADPTE2"));
            }
            // Copies a text into the new row, with the field's placeholder if it is empty and
            // conTexto is set. These texts come from the line that made the row; later lines of
            // the same row do not change them.
            auto copiar = [&](const char *destino, const char *origen, bool conTexto) {
                QString v = texto(*d, origen);
                if (v.isEmpty() && conTexto)
                    v = TextoSinValor(QLatin1String(destino));
                campo(tabla, destino).setAsString(v);
            };
            copiar("FormaEnvio", "FORMAENVIO", true);
            copiar("CodigoRuta", "CODIGORUTA", false);
            copiar("NombreRuta", "NOMBRERUTA", true);
            copiar("CodigoAgente", "CODIGOAGENTE", false);
            copiar("NombreAgente", "NOMBREAGENTE", true);
            copiar("CodigoAsunto", "CODIGOASUNTO", false);
            copiar("NombreAsunto", "NOMBREASUNTO", true);
            copiar("CodigoPostalCliente", "CODIGOPOSTALCLIENTE", true);
            copiar("CodigoAlmacen", "CODIGOALMACEN", false);
            copiar("NombreAlmacen", "NOMBREALMACEN", false);
            copiar("CodigoFamilia", "CODIGOFAMILIA", false);
            copiar("NombreFamilia", "NOMBREFAMILIA", true);
            copiar("CodigoCliente", "CODIGOCLIENTE", false);
            copiar("NombreCliente", "NOMBRECLIENTE", false);
            if (positiva) {
                campo(tabla, "Cajas").setAsFloat(numero(*d, "CANTIDADCAJAS"));
                campo(tabla, "PMC_Total").setAsFloat(numero(*d, "PRECIOMEDIOCOSTE"));
                campo(tabla, "TotalImporteLinea").setAsFloat(numero(*d, "IMPORTELINEA"));
                campo(tabla, "PesoTotal_1").setAsFloat(numero(*d, "PESOTOTAL1"));
                campo(tabla, "PesoTotal_2").setAsFloat(numero(*d, "PESOTOTAL2"));
                campo(tabla, "Estanteria").setAsString(texto(*d, "ESTANTERIA"));
                if (o.Albaranes) {
                    // Delivery notes take no pending quantities from the detail; the row shows 0
                    // instead.
                    campo(tabla, "Pendiente_1").setAsFloat(0);
                    campo(tabla, "Pendiente_2").setAsFloat(0);
                }
            }
        }
        // Unit values on the row as it stands: per unit 2 for a double-stock article.
        const bool dobleStock = numero(*d, "DOBLESTOCK") != 0;
        // Read after this line has been added, so the unit values cover the whole row: a cost of
        // 25 over a quantity of 10 gives 2.5. If the divisor is not above zero, they are left as
        // they were.
        const double divisor = campo(tabla, dobleStock ? "Cantidad_2" : "Cantidad_1").asFloat();
        if (divisor > 0) {
            campo(tabla, "PMC_Unidad").setAsFloat(campo(tabla, "PMC_Total").asFloat() / divisor);
            campo(tabla, "PMV_Unidad").setAsFloat(campo(tabla, "TotalImporteLinea").asFloat() / divisor);
        }
        if (positiva) {
            const double coste = campo(tabla, "PMC_Total").asFloat();
            const double importe = campo(tabla, "TotalImporteLinea").asFloat();
            campo(tabla, "Margen_Beneficio").setAsFloat(importe - coste);
            // Share of the amount that is profit: cost 150 and amount 200 give a margin of 50 and
            // 100 - 150 * 100 / 200 = 25. Without a positive amount the percentage is set to 0,
            // which avoids a division by zero.
            campo(tabla, "Porc_Beneficio").setAsFloat(importe > 0 ? 100 - coste * 100 / importe : 0);
        }
        tabla.post();
        // Skipped lines never get here, so those of unticked documents or without a detail are
        // left out of the count.
        ++t.Registros;
    }
    // Only the memory table can be sorted this way; another kind of data set keeps the order in
    // which its rows were made.
    if (!o.OrderBy.isEmpty())
        if (auto *m = qobject_cast<data::MemoryData *>(&tabla))
            m->sortOnFields(o.OrderBy, true, o.Descendente);
    tabla.first();
    tabla.enableControls();
    return t;
}
