/*
 * Folds query rows of one month each into one row per customer and year, either with a column for
 * each measure and month or with yearly sums, and draws the share bar of the January column. The
 * folds write to a working table, sort it and let CopiarRanking pass it to the shown table, where
 * rows beyond the limit merge into "Otros"; in direct mode they fill the shown table themselves.
 * FilaClienteAnio decides when a row ends, so the query must deliver the rows of one customer and
 * year together.
 */
#include "reports/estadisticas/comun/plegadoranking.h"

#include "controls/grid/tqndbgrid.h"
#include "core/modules/tdatosinformes.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/dataset/memorydata.h"

#include <QPainter>
#include <QPalette>

#include <cmath>
#include <functional>

namespace {

// The measures carried into month columns: the query's column and the columns' prefix.
struct MedidaMes
{
    const char *columna;
    // Followed by the month's name to form the field, as in RANKING_Enero. It is mostly the column
    // and an underscore, but PORCENTAJEBENEFICIOVENTA is shortened to PORCENBENEVENTA_.
    const char *prefijo;
};
// The month table must have twelve fields for each prefix listed, since the fold looks them up by
// name.
const MedidaMes kMedidasMes[] = {
    {"VENTABRUTA", "VENTABRUTA_"},
    {"VENTANETA", "VENTANETA_"},
    {"COSTEVENTA", "COSTEVENTA_"},
    {"DEVOLUCIONES", "DEVOLUCIONES_"},
    {"DESCUENTOLINEAS", "DESCUENTOLINEAS_"},
    {"BENEFICIOVENTA", "BENEFICIOVENTA_"},
    {"PORCENTAJEBENEFICIOVENTA", "PORCENBENEVENTA_"},
    {"PORTES", "PORTES_"},
    {"GASTOS", "GASTOS_"},
    {"COMISIONES", "COMISIONES_"},
    {"DESCUENTOPP", "DESCUENTOPP_"},
    {"INCREMENTOFINANCIACION", "INCREMENTOFINANCIACION_"},
    {"DESCUENTOCOMERCIAL", "DESCUENTOCOMERCIAL_"},
    {"IMPORTEIVA", "IMPORTEIVA_"},
    {"IMPORTERECARGO", "IMPORTERECARGO_"},
    {"RANKING", "RANKING_"},
};

// The same names are read from the query and written to the table, so both sides must have these
// fields.
const char *const kDatosCliente[] = {"CODIGOCLIENTE", "NOMBRECLIENTE", "CODIGOGRUPO",  "NOMBREGRUPO",
                                     "CODIGOTIPO",    "NOMBRETIPO",    "CODIGOZONA",   "NOMBREZONA",
                                     "CODIGOAGENTE",  "NOMBREAGENTE"};

// The measures the yearly fold adds up.
const char *const kMedidasAnio[] = {"VENTABRUTA",  "VENTANETA",  "COSTEVENTA",      "DEVOLUCIONES",
                                    "DESCUENTOLINEAS", "BENEFICIOVENTA", "PORTES", "GASTOS",
                                    "COMISIONES",  "DESCUENTOPP", "INCREMENTOFINANCIACION", "DESCUENTOCOMERCIAL",
                                    "IMPORTEIVA",  "IMPORTERECARGO"};
// The month columns "Otros" adds up in the monthly view.
const char *const kPrefijosOtros[] = {"VENTABRUTA_", "VENTANETA_", "COSTEVENTA_", "DEVOLUCIONES_",
                                      "DESCUENTOLINEAS_", "BENEFICIOVENTA_", "PORTES_", "GASTOS_",
                                      "COMISIONES_", "DESCUENTOPP_", "INCREMENTOFINANCIACION_",
                                      "DESCUENTOCOMERCIAL_", "IMPORTEIVA_", "IMPORTERECARGO_", "RANKING_"};
// Text and year that the "Otros" row takes over from the rows merged into it; they are replaced
// each time, not added.
const char *const kDescripcionOtros[] = {"CODIGOGRUPO", "NOMBREGRUPO", "CODIGOTIPO", "NOMBRETIPO", "CODIGOZONA",
                                         "NOMBREZONA",  "CODIGOAGENTE", "NOMBREAGENTE", "ANIO"};

// Empties the tables a fold writes: the shown one, and the working one unless the rows go
// straight into the shown one.
void vaciar(data::MemoryData &aux, data::MemoryData &destino, bool directo)
{
    for (data::MemoryData *t : {&aux, &destino}) {
        // In direct mode `aux` is left as it was, with whatever rows it holds.
        if (directo && t == &aux)
            continue;
        t->close();
        t->open();
        t->emptyTable();
    }
}

void sumar(data::DataSet &destino, data::DataSet &origen, const QString &campo)
{
    // The target row must already be in edit or append state, and posting it is left to the
    // caller.
    data::Field *f = destino.fieldByName(campo);
    f->setAsFloat(f->asFloat() + origen.fieldByName(campo)->asFloat());
}

QString mes(int m)
{
    // `m` runs from 1 to 12 and indexes the names directly; callers reject other months
    // beforehand.
    return QString::fromUtf8(NombresMeses[m]);
}

// The customer's codes and names and the year of the query's row into the row being filled.
void DatosCliente(data::DataSet &fila, data::DataSet &consulta)
{
    for (const char *c : kDatosCliente)
        fila.fieldByName(QLatin1String(c))->setAsString(consulta.fieldByName(QLatin1String(c))->asString());
    fila.fieldByName(QStringLiteral("ANIO"))->setAsInteger(consulta.fieldByName(QStringLiteral("ANIO"))->asInteger());
}

// The row of `aux` a fold is filling, one per customer and year: a query row of another
// customer or year closes it (`cerrar`) and starts the next; every row writes the customer's
// fields and the year, or, with `inicializar`, the new row only, through it.
class FilaClienteAnio
{
public:
    // The two key fields are looked up once and kept as pointers, so the query must be open by now
    // and stay open while the object is in use. Without `inicializar`, Seguir copies the
    // customer's data on every row.
    FilaClienteAnio(data::DataSet &consulta, data::DataSet &aux, std::function<void()> cerrar,
                    std::function<void()> inicializar = {})
        : m_consulta(consulta), m_aux(aux), m_cerrar(std::move(cerrar)), m_inicializar(std::move(inicializar)),
          m_fAnio(consulta.fieldByName(QStringLiteral("ANIO"))),
          m_fCliente(consulta.fieldByName(QStringLiteral("CODIGOCLIENTE")))
    {
    }

    //! Puts `aux` on the row of the query's current row.
    void Seguir()
    {
        const int anio = m_fAnio->asInteger();
        const QString cliente = m_fCliente->asString();
        // Compares with the previous row alone. Rows A 2023, A 2023, A 2024 make two rows, but a
        // customer who came back after another one would get a second row for the same year.
        const bool nueva = anio != m_anio || cliente != m_cliente;
        if (nueva) {
            // The finished row has to be closed before append, since `cerrar` works on the table's
            // current row.
            Terminar();
            m_aux.append();
            m_anio = anio;
            m_cliente = cliente;
        }
        if (!m_inicializar)
            DatosCliente(m_aux, m_consulta);
        else if (nueva)
            m_inicializar();
    }

    //! Closes the row being filled, if any.
    void Terminar()
    {
        // Year 0 means that no row has been started, so an empty query posts nothing. The year is
        // not reset here: a fold calls this once, after its loop, for the last row.
        if (m_anio != 0)
            m_cerrar();
    }

private:
    // References to the caller's tables, which must outlive this object.
    data::DataSet &m_consulta, &m_aux;
    std::function<void()> m_cerrar, m_inicializar;
    data::Field *m_fAnio, *m_fCliente;
    int m_anio = 0;
    QString m_cliente;
};

// The percentage bar of the column of January's share.
void dibujarBarra(QPainter &p, const QRect &celda, data::Field *campo, bool tablaVacia)
{
    // A null field goes in as an invalid value and yields neither text nor bar.
    const BarraPorcentaje b = CalcularBarraPorcentaje(campo->isNull() ? QVariant() : campo->value(), celda);
    p.save();
    p.fillRect(celda, Qt::white);
    p.setPen(QPalette().color(QPalette::Highlight));
    p.setBrush(Qt::white);
    // A one pixel pen makes drawRect cover one pixel more in width and height than the rectangle
    // says, so it is shrunk to stay inside the frame.
    p.drawRect(b.marco.adjusted(0, 0, -1, -1));
    // A small share can leave no width: with a frame of 98, 2% gives 1 pixel, and taking off the
    // borders makes it -1.
    if (b.conBarra && b.barra.width() > 0) {
        const QColor celeste(166, 202, 240);
        p.setPen(celeste);
        p.setBrush(celeste);
        p.drawRect(b.barra.adjusted(0, 0, -1, -1));
    }
    // For an empty table the frame is still painted, but without a figure.
    if (!tablaVacia && !b.texto.isEmpty()) {
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        const QPoint o = PosicionTextoBarra(celda, p.fontMetrics().horizontalAdvance(b.texto));
        // drawText expects the baseline, so the ascent is added to the top of the text.
        p.drawText(QPoint(o.x(), o.y() + p.fontMetrics().ascent()), b.texto);
    }
    // Gives the painter back with the pen and brush it came with, for the cells drawn after this
    // one.
    p.restore();
}

} // namespace

// Works the totals out again from the twelve months instead of adding to them, so it can run after
// each query row without counting anything twice.
void TotalesClienteAnioMes(data::DataSet &fila, bool soloNeto)
{
    long double neta = 0, iva = 0, recargo = 0;
    for (int m = 1; m <= 12; ++m)
        neta += fila.fieldByName(QStringLiteral("VENTANETA_") + mes(m))->asFloat();
    // With `soloNeto` the tax and grand total fields are not touched.
    if (soloNeto) {
        fila.fieldByName(QStringLiteral("TOTALVENTANETA"))->setAsFloat(double(neta));
        return;
    }
    for (int m = 1; m <= 12; ++m)
        iva += fila.fieldByName(QStringLiteral("IMPORTEIVA_") + mes(m))->asFloat();
    for (int m = 1; m <= 12; ++m)
        recargo += fila.fieldByName(QStringLiteral("IMPORTERECARGO_") + mes(m))->asFloat();
    fila.fieldByName(QStringLiteral("TOTALVENTANETA"))->setAsFloat(double(neta));
    fila.fieldByName(QStringLiteral("TOTALIVAMASRECARGO"))->setAsFloat(double(iva + recargo));
    // Net sales of 100 with 21 of IMPORTEIVA and 5.2 of IMPORTERECARGO give 126.2.
    fila.fieldByName(QStringLiteral("TOTALVENTAS"))->setAsFloat(double(neta + iva + recargo));
}

int CargarEstadisticaClienteAnioMes(data::DataSet &consulta, data::MemoryData &aux, data::MemoryData &destino,
                                    const OpcionesPlegado &opciones)
{
    vaciar(aux, destino, opciones.directo);
    // All the filling and sorting below works on this table, whichever mode is in use.
    data::MemoryData &tabla = opciones.directo ? destino : aux;
    int omitidas = 0;
    FilaClienteAnio fila(consulta, tabla, [&tabla] { tabla.post(); });
    data::Field *fMes = consulta.fieldByName(QStringLiteral("MES"));
    for (consulta.first(); !consulta.eof(); consulta.next()) {
        const int m = fMes->asInteger();
        // Tested before Seguir, so a row with an invalid month neither starts a customer's row nor
        // reaches the month names. The count is the function's result.
        if (m < 1 || m > 12) {
            ++omitidas;
            continue;
        }
        fila.Seguir();
        for (const MedidaMes &medida : kMedidasMes) {
            data::Field *destinoMes = tabla.fieldByName(QLatin1String(medida.prefijo) + mes(m));
            const double valor = consulta.fieldByName(QLatin1String(medida.columna))->asFloat();
            // When companies are added up, several rows may fall on one month and their measures
            // accumulate. RANKING is excepted and keeps the value of the last row read; without
            // the option every measure does.
            const bool sumar = opciones.sumarEmpresas && qstrcmp(medida.columna, "RANKING") != 0;
            destinoMes->setAsFloat(sumar ? destinoMes->asFloat() + valor : valor);
        }
        // Done while the row is still open, because the next call of Seguir may post it.
        TotalesClienteAnioMes(tabla, opciones.soloTotalNeto);
    }
    // No further row comes to close the last one.
    fila.Terminar();

    // Sorting has to precede the copy, since CopiarRanking decides by position which rows stay and
    // which go into "Otros".
    if (opciones.ordenarPorTotal)
        tabla.sortOnFields(QStringLiteral("TOTALVENTANETA"), true, opciones.descendente);

    // The total is 0 because the monthly copy does not use it.
    if (!opciones.directo)
        CopiarRanking(aux, destino, true, opciones, 0);
    return omitidas;
}

// Adds the months of each customer and year into one row and returns the net sales of the whole
// query, which CopiarRanking needs for the share of "Otros".
double CargarEstadisticaClienteAnio(data::DataSet &consulta, data::MemoryData &aux, data::MemoryData &destino,
                                    const OpcionesPlegado &opciones)
{
    vaciar(aux, destino, opciones.directo);
    data::MemoryData &tabla = opciones.directo ? destino : aux;
    long double total = 0;
    auto cerrar = [&tabla] {
        // The yearly profit share of the customer's own sums.
        const double neta = tabla.fieldByName(QStringLiteral("VENTANETA"))->asFloat();
        const double beneficio = tabla.fieldByName(QStringLiteral("BENEFICIOVENTA"))->asFloat();
        // Taken from the year's sums, not from the monthly percentages: 50 of profit on 200 of net
        // sales gives 25. Net sales of zero or less give 0, which also avoids dividing by zero.
        tabla.fieldByName(QStringLiteral("PORCENTAJEBENEFICIOVENTA"))->setAsFloat(neta > 0 ? beneficio * 100 / neta : 0);
        tabla.post();
    };
    std::function<void()> inicializar;
    // In direct mode the customer's data and the zeros are written once, when the row starts;
    // otherwise Seguir copies the customer's data on each query row.
    if (opciones.directo)
        inicializar = [&tabla, &consulta] { InicializarClientesAnio(tabla, consulta); };
    FilaClienteAnio fila(consulta, tabla, cerrar, inicializar);
    for (consulta.first(); !consulta.eof(); consulta.next()) {
        fila.Seguir();
        for (const char *m : kMedidasAnio)
            sumar(tabla, consulta, QLatin1String(m));
        total += consulta.fieldByName(QStringLiteral("VENTANETA"))->asFloat();
        // Assigned, not added: the share is already yearly, and summing it over the months would
        // multiply it.
        if (opciones.rankingAnual)
            tabla.fieldByName(QStringLiteral("RANKING_ANUAL"))
                ->setAsFloat(consulta.fieldByName(QStringLiteral("RANKING_ANUAL"))->asFloat());
    }
    fila.Terminar();
    if (opciones.ordenarPorRanking)
        tabla.sortOnFields(QStringLiteral("RANKING_ANUAL"), true, opciones.descendente);
    // Runs after the sort by share, so with both options set the order by net sales is the one
    // applied last.
    if (opciones.ordenarPorTotal)
        tabla.sortOnFields(QStringLiteral("VENTANETA"), true, opciones.descendente);
    if (!opciones.directo)
        CopiarRanking(aux, destino, false, opciones, double(total));
    return double(total);
}

// Copies the sorted rows one by one and merges those past the limit. The limit counts rows of
// `aux`, one per customer and year: with 5 rows and a limit of 2, rows 1 and 2 are copied and 3 to
// 5 become "Otros".
void CopiarRanking(data::MemoryData &aux, data::MemoryData &destino, bool mensual, const OpcionesPlegado &opciones,
                   double total)
{
    int fila = 0;
    bool conOtros = false;
    for (aux.first(); !aux.eof(); aux.next()) {
        ++fila;
        if (!opciones.limitar || fila <= opciones.numeroClientes) {
            destino.append();
            // Matched by name, so the two tables may differ in fields and their order; one that
            // `aux` lacks is left alone.
            for (int i = 0; i < destino.fieldCount(); ++i) {
                data::Field *f = destino.field(i);
                if (data::Field *origen = aux.findField(f->fieldName()))
                    f->setValue(origen->value());
            }
            destino.post();
            continue;
        }
        // The rest of the ranking goes into one last row "Otros".
        if (conOtros) {
            // "Otros" was the last row appended, so going to the end finds it again; `destino`
            // must keep its insertion order during the copy.
            destino.last();
            destino.edit();
        } else {
            destino.append();
            conOtros = true;
        }
        destino.fieldByName(QStringLiteral("CODIGOCLIENTE"))->setAsString(QStringLiteral("Otros"));
        destino.fieldByName(QStringLiteral("NOMBRECLIENTE"))->setAsString(QStringLiteral("Otros"));
        for (const char *c : kDescripcionOtros)
            destino.fieldByName(QLatin1String(c))->setValue(aux.fieldByName(QLatin1String(c))->value());
        if (mensual) {
            // PORCENBENEVENTA_ is not among these prefixes: profit percentages of different
            // customers cannot be added, while their shares of the same month's sales can.
            for (const char *prefijo : kPrefijosOtros)
                for (int m = 1; m <= 12; ++m)
                    sumar(destino, aux, QLatin1String(prefijo) + mes(m));
            for (const char *t : {"TOTALVENTANETA", "TOTALIVAMASRECARGO", "TOTALVENTAS"})
                sumar(destino, aux, QLatin1String(t));
        } else {
            for (const char *m : kMedidasAnio)
                sumar(destino, aux, QLatin1String(m));
            const double neta = destino.fieldByName(QStringLiteral("VENTANETA"))->asFloat();
            // Worked out again after each merged row from the net sales gathered so far: 150 out
            // of a total of 1000 gives 15. A total of 0 gives 0 instead of a division by zero.
            destino.fieldByName(QStringLiteral("RANKING_ANUAL"))->setAsFloat(total != 0 ? neta / total * 100 : 0);
        }
        // Posted on every pass, so the row is complete whenever `aux` runs out.
        destino.post();
    }
}

// Prepares a row that has just been appended: the listed measures start at zero, the base to which
// the fold adds each month.
void InicializarClientesAnio(data::DataSet &fila, data::DataSet &consulta)
{
    DatosCliente(fila, consulta);
    for (const char *m : {"VENTABRUTA", "VENTANETA", "COSTEVENTA", "DEVOLUCIONES", "DESCUENTOLINEAS", "BENEFICIOVENTA",
                          "PORCENTAJEBENEFICIOVENTA", "PORTES", "GASTOS", "COMISIONES", "DESCUENTOPP",
                          "INCREMENTOFINANCIACION", "DESCUENTOCOMERCIAL"})
        fila.fieldByName(QLatin1String(m))->setAsFloat(0);
}

// Only works out text and rectangles, without painting. A value of 50.5 in a cell 102 wide rounds
// to 50; the frame is 100 wide, the length 50 and the bar 48 after its borders.
BarraPorcentaje CalcularBarraPorcentaje(const QVariant &valor, const QRect &celda)
{
    BarraPorcentaje b;
    if (!valor.isNull() && valor.isValid()) {
        b.valor = int(std::nearbyint(valor.toDouble())); // the default rounding: a half to the even one
        b.texto = QString::number(b.valor) + QLatin1Char('%');
    }
    // The frame is the cell less 1 pixel on every side; the bar, over it, is (frame width) x v / 100
    // long, less 1 pixel on every side again.
    b.marco = celda.adjusted(1, 1, -1, -1);
    // Zero and negative values keep their text but get no bar.
    if (b.valor > 0) {
        // Multiplying before dividing keeps the precision of the integer arithmetic: 98 * 33 / 100
        // is 32, whereas 33 / 100 first would give 0.
        const int largo = b.marco.width() * b.valor / 100;
        b.conBarra = true;
        b.barra = QRect(b.marco.left(), b.marco.top(), largo, b.marco.height()).adjusted(1, 1, -1, -1);
    }
    return b;
}

// Centres the text within the cell less 2 pixels on each side. For a cell from 0 with width 104
// and a text of 30, x is 50 + 2 - 15 = 37; y is the top of the reduced cell, not the baseline.
QPoint PosicionTextoBarra(const QRect &celda, int anchoTexto)
{
    const QRect r = celda.adjusted(2, 2, -2, -2);
    return {r.width() / 2 + r.left() - anchoTexto / 2, r.top()};
}

// Each entry holds a field name, a number and a caption separated by tabs, so none of the three
// may contain a tab. The field names must match those the yearly fold fills.
QStringList ColumnasAnualesClientes()
{
    return {QString::fromUtf8("NOMBRECLIENTE\t30\tNombre Cliente"), QString::fromUtf8("RANKING_ANUAL\t11\t%Venta"), QString::fromUtf8("VENTABRUTA\t10\tVenta Bruta"),
            QString::fromUtf8("DESCUENTOCOMERCIAL\t10\tDto. Comercial"), QString::fromUtf8("DESCUENTOLINEAS\t10\tDtos. Líneas"),
            QString::fromUtf8("DESCUENTOPP\t10\tDto. Pronto Pago"), QString::fromUtf8("DEVOLUCIONES\t10\tDevoluciones"),
            QString::fromUtf8("INCREMENTOFINANCIACION\t10\tInc. Financiación"), QString::fromUtf8("VENTANETA\t10\tVenta Neta"),
            QString::fromUtf8("COSTEVENTA\t10\tCoste Venta"), QString::fromUtf8("COMISIONES\t10\tComisiones"), QString::fromUtf8("BENEFICIOVENTA\t10\tBenef. Venta"),
            QString::fromUtf8("IMPORTEIVA\t13\tIVA"), QString::fromUtf8("IMPORTERECARGO\t10\tRec. IVA"),
            QString::fromUtf8("PORCENTAJEBENEFICIOVENTA\t10\t% Benef. Venta"), QString::fromUtf8("CODIGOAGENTE\t20\tCód. Agente"),
            QString::fromUtf8("CODIGOCLIENTE\t20\tCód. Cliente"), QString::fromUtf8("CODIGOGRUPO\t20\tCód. Grupo Cliente"),
            QString::fromUtf8("CODIGOTIPO\t20\tCód. Tipo Cliente"), QString::fromUtf8("CODIGOZONA\t20\tCód. Zona"), QString::fromUtf8("GASTOS\t10\tGastos"),
            QString::fromUtf8("NOMBREAGENTE\t20\tAgente"), QString::fromUtf8("NOMBREGRUPO\t20\tGrupo Cliente"), QString::fromUtf8("NOMBRETIPO\t20\tTipo Cliente"),
            QString::fromUtf8("NOMBREZONA\t20\tZona"), QString::fromUtf8("PORTES\t10\tPortes"), QString::fromUtf8("ANIO\t10\tAño")};
}

// Takes over the grid's cell drawing hook, replacing any handler set before. The handler holds a
// plain pointer to the grid, which is sound because the grid itself stores the handler.
void BarraRankingEnero(TqnDBGrid &rejilla)
{
    TqnDBGrid *g = &rejilla;
    g->OnDrawColumnCell = [g](QPainter &p, const QRect &r, int columna, data::Field *campo, bool seleccionada) {
        // A cell without a field, or of another column, falls through to the grid's default
        // drawing.
        if (campo && campo->fieldName().compare(QLatin1String("RANKING_Enero"), Qt::CaseInsensitive) == 0) {
            data::DataSet *ds = campo->dataSet();
            // A field without a dataset is treated like an empty table, so no figure is drawn.
            dibujarBarra(p, r, campo, !ds || ds->isEmpty());
            return;
        }
        g->DefaultDrawColumnCell(p, r, columna, campo, seleccionada);
    };
}
