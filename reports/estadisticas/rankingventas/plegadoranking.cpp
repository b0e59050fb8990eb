/*
 * Folds the rows of a sales query into one row per customer and year, with month columns or yearly
 * sums, and copies them to a second table, optionally cut to the first customers plus one row
 * "Otros". Both loads empty the two tables, let FilaClienteAnio open and close the rows of aux,
 * sort aux if asked and end in CopiarRanking. The query must deliver the rows of one customer and
 * year together, because a change from the previous row is what starts a new one. The last two
 * functions work out where a percentage bar and its text go in a cell.
 */
#include "reports/estadisticas/rankingventas/plegadoranking.h"

#include "core/modules/tdatosinformes.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/dataset/memorydata.h"

#include <cmath>
#include <functional>

namespace {

// The measures carried into month columns: the query's column and the columns' prefix.
struct MedidaMes
{
    const char *columna;
    // Not always the column plus an underscore: PORCENTAJEBENEFICIOVENTA goes into
    // PORCENBENEVENTA_ and the month name.
    const char *prefijo;
};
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
// Copied, not added: each customer folded into "Otros" overwrites them, so the row ends with those
// of the last one.
const char *const kDescripcionOtros[] = {"CODIGOGRUPO", "NOMBREGRUPO", "CODIGOTIPO", "NOMBRETIPO", "CODIGOZONA",
                                         "NOMBREZONA",  "CODIGOAGENTE", "NOMBREAGENTE", "ANIO"};

// Without this, the rows of an earlier run would stay and be ranked again with the new ones.
void vaciar(data::MemoryData &aux, data::MemoryData &destino)
{
    for (data::MemoryData *t : {&aux, &destino}) {
        t->close();
        t->open();
        t->emptyTable();
    }
}

// Needs destino in append or edit state, and a new row has to read as 0 for the first addition to
// be right.
void sumar(data::DataSet &destino, data::DataSet &origen, const QString &campo)
{
    data::Field *f = destino.fieldByName(campo);
    f->setAsFloat(f->asFloat() + origen.fieldByName(campo)->asFloat());
}

// Indexes NombresMeses from 1 to 12; the monthly load drops other values before it calls this.
QString mes(int m)
{
    return QString::fromUtf8(NombresMeses[m]);
}

// The row of `aux` a fold is filling, one per customer and year: a query row of another
// customer or year closes it (`cerrar`) and starts the next; every row writes the customer's
// fields and the year.
class FilaClienteAnio
{
public:
    // Looks up the two key fields once, so the query must already have its fields here. Posting
    // aux is left to `cerrar`; nothing in the class does it.
    FilaClienteAnio(data::DataSet &consulta, data::DataSet &aux, std::function<void()> cerrar)
        : m_consulta(consulta), m_aux(aux), m_cerrar(std::move(cerrar)),
          m_fAnio(consulta.fieldByName(QStringLiteral("ANIO"))),
          m_fCliente(consulta.fieldByName(QStringLiteral("CODIGOCLIENTE")))
    {
    }

    //! Puts `aux` on the row of the query's current row.
    void Seguir()
    {
        const int anio = m_fAnio->asInteger();
        const QString cliente = m_fCliente->asString();
        if (anio != m_anio || cliente != m_cliente) {
            // Closing comes before the append because `cerrar` reads and posts the row aux is
            // still on.
            Terminar();
            m_aux.append();
            m_anio = anio;
            m_cliente = cliente;
        }
        // Written again on every query row, so the values of the customer's last one remain.
        for (const char *c : kDatosCliente)
            m_aux.fieldByName(QLatin1String(c))->setAsString(m_consulta.fieldByName(QLatin1String(c))->asString());
        m_aux.fieldByName(QStringLiteral("ANIO"))->setAsInteger(anio);
    }

    //! Closes the row being filled, if any.
    void Terminar()
    {
        // Year 0 means that no row has been opened yet: the first Seguir closes nothing, and an
        // empty query posts nothing.
        if (m_anio != 0)
            m_cerrar();
    }

private:
    data::DataSet &m_consulta, &m_aux;
    std::function<void()> m_cerrar;
    data::Field *m_fAnio, *m_fCliente;
    int m_anio = 0;
    QString m_cliente;
};

} // namespace

// Rebuilds the totals from the month columns instead of adding to them, so it can run after each
// query row. The row must be in append or edit state. Net sales of 1000, IVA of 210 and recargo of
// 52 give 1000, 262 and 1262.
void TotalesClienteAnioMes(data::DataSet &fila)
{
    long double neta = 0, iva = 0, recargo = 0;
    for (int m = 1; m <= 12; ++m)
        neta += fila.fieldByName(QStringLiteral("VENTANETA_") + mes(m))->asFloat();
    for (int m = 1; m <= 12; ++m)
        iva += fila.fieldByName(QStringLiteral("IMPORTEIVA_") + mes(m))->asFloat();
    for (int m = 1; m <= 12; ++m)
        recargo += fila.fieldByName(QStringLiteral("IMPORTERECARGO_") + mes(m))->asFloat();
    fila.fieldByName(QStringLiteral("TOTALVENTANETA"))->setAsFloat(double(neta));
    fila.fieldByName(QStringLiteral("TOTALIVAMASRECARGO"))->setAsFloat(double(iva + recargo));
    fila.fieldByName(QStringLiteral("TOTALVENTAS"))->setAsFloat(double(neta + iva + recargo));
}

int CargarEstadisticaClienteAnioMes(data::DataSet &consulta, data::MemoryData &aux, data::MemoryData &destino,
                                    const OpcionesPlegado &opciones)
{
    vaciar(aux, destino);
    int omitidas = 0;
    FilaClienteAnio fila(consulta, aux, [&aux] { aux.post(); });
    data::Field *fMes = consulta.fieldByName(QStringLiteral("MES"));
    for (consulta.first(); !consulta.eof(); consulta.next()) {
        const int m = fMes->asInteger();
        // Tested before Seguir, so such a row opens nothing in aux; a customer with no other rows
        // does not appear. The count is what the function returns.
        if (m < 1 || m > 12) {
            ++omitidas;
            continue;
        }
        fila.Seguir();
        for (const MedidaMes &medida : kMedidasMes) {
            data::Field *destinoMes = aux.fieldByName(QLatin1String(medida.prefijo) + mes(m));
            const double valor = consulta.fieldByName(QLatin1String(medida.columna))->asFloat();
            // With sumarEmpresas, rows that share customer, year and month accumulate; otherwise
            // the later one replaces the earlier. RANKING is replaced in both cases. This flag
            // hides the function of the same name inside the loop.
            const bool sumar = opciones.sumarEmpresas && qstrcmp(medida.columna, "RANKING") != 0;
            destinoMes->setAsFloat(sumar ? destinoMes->asFloat() + valor : valor);
        }
        TotalesClienteAnioMes(aux);
    }
    // The last customer has no following row to close it, so it is posted here, before aux is
    // sorted and copied.
    fila.Terminar();

    // The order of aux decides who falls within the limit in CopiarRanking, so the sort has to
    // come before the copy.
    if (opciones.ordenarPorTotal)
        aux.sortOnFields(QStringLiteral("TOTALVENTANETA"), true, opciones.descendente);

    CopiarRanking(aux, destino, true, opciones, 0);
    return omitidas;
}

double CargarEstadisticaClienteAnio(data::DataSet &consulta, data::MemoryData &aux, data::MemoryData &destino,
                                    const OpcionesPlegado &opciones)
{
    vaciar(aux, destino);
    long double total = 0;
    FilaClienteAnio fila(consulta, aux, [&aux] {
        // The yearly profit share of the customer's own sums.
        const double neta = aux.fieldByName(QStringLiteral("VENTANETA"))->asFloat();
        const double beneficio = aux.fieldByName(QStringLiteral("BENEFICIOVENTA"))->asFloat();
        // Taken from the finished sums, not from the query: net sales of 200 and a profit of 50
        // give 25, and net sales of 0 or less give 0.
        aux.fieldByName(QStringLiteral("PORCENTAJEBENEFICIOVENTA"))->setAsFloat(neta > 0 ? beneficio * 100 / neta : 0);
        aux.post();
    });
    for (consulta.first(); !consulta.eof(); consulta.next()) {
        fila.Seguir();
        for (const char *m : kMedidasAnio)
            sumar(aux, consulta, QLatin1String(m));
        // Includes the customers who will end up in "Otros", as it is the base for that row's
        // share.
        total += consulta.fieldByName(QStringLiteral("VENTANETA"))->asFloat();
        aux.fieldByName(QStringLiteral("RANKING_ANUAL"))
            ->setAsFloat(consulta.fieldByName(QStringLiteral("RANKING_ANUAL"))->asFloat());
    }
    fila.Terminar();
    if (opciones.ordenarPorRanking)
        aux.sortOnFields(QStringLiteral("RANKING_ANUAL"), true, opciones.descendente);
    CopiarRanking(aux, destino, false, opciones, double(total));
    return double(total);
}

void CopiarRanking(data::MemoryData &aux, data::MemoryData &destino, bool mensual, const OpcionesPlegado &opciones,
                   double total)
{
    int fila = 0;
    bool conOtros = false;
    for (aux.first(); !aux.eof(); aux.next()) {
        ++fila;
        // With a limit of 30, rows 1 to 30 are copied one by one and row 31 is the first to go
        // into "Otros".
        if (!opciones.limitar || fila <= opciones.numeroClientes) {
            destino.append();
            for (int i = 0; i < destino.fieldCount(); ++i) {
                data::Field *f = destino.field(i);
                // Fields are matched by name; those of destino that aux lacks are left unwritten.
                if (data::Field *origen = aux.findField(f->fieldName()))
                    f->setValue(origen->value());
            }
            destino.post();
            continue;
        }
        // The rest of the ranking goes into one last row "Otros".
        if (conOtros) {
            // Nothing is appended once "Otros" exists, so it is still the last row.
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
            for (const char *prefijo : kPrefijosOtros)
                for (int m = 1; m <= 12; ++m)
                    sumar(destino, aux, QLatin1String(prefijo) + mes(m));
            for (const char *t : {"TOTALVENTANETA", "TOTALIVAMASRECARGO", "TOTALVENTAS"})
                sumar(destino, aux, QLatin1String(t));
        } else {
            for (const char *m : kMedidasAnio)
                sumar(destino, aux, QLatin1String(m));
            const double neta = destino.fieldByName(QStringLiteral("VENTANETA"))->asFloat();
            // Worked out again after each customer, so the last pass leaves the final share: 300
            // out of a total of 2000 gives 15. A total of 0 gives 0 and avoids the division.
            destino.fieldByName(QStringLiteral("RANKING_ANUAL"))->setAsFloat(total != 0 ? neta / total * 100 : 0);
        }
        destino.post();
    }
}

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
    if (b.valor > 0) {
        // Multiplies first, since the integer division would otherwise turn percentages below 100
        // into 0. A cell 102 pixels wide has a frame of 100, so 25% gives 25, and 23 after the
        // margins.
        const int largo = b.marco.width() * b.valor / 100;
        b.conBarra = true;
        b.barra = QRect(b.marco.left(), b.marco.top(), largo, b.marco.height()).adjusted(1, 1, -1, -1);
    }
    return b;
}

QPoint PosicionTextoBarra(const QRect &celda, int anchoTexto)
{
    // Centres the text across the cell: one starting at x 0 and 104 wide has an inner width of 100
    // from x 2, so a text of 30 starts at 50 + 2 - 15 = 37.
    const QRect r = celda.adjusted(2, 2, -2, -2);
    return {r.width() / 2 + r.left() - anchoTexto / 2, r.top()};
}
