/*
 * Turns the period and ordering choices of a listing into a date range and an ORDER BY clause.
 * Periods are first reduced to a first and a last month, then widened to whole months.
 */
#include "reports/comun/listadosocios/consultasocios.h"

#include <QStringList>
#include <QTime>

namespace {

QDateTime primerDia(int anio, int mes)
{
    return QDateTime(QDate(anio, mes, 1), QTime(0, 0));
}

QDateTime ultimoDia(int anio, int mes)
{
    // The day count depends on the year: February 2024 ends on the 29th at 23:59:59.
    return QDateTime(QDate(anio, mes, QDate(anio, mes, 1).daysInMonth()), QTime(23, 59, 59));
}

} // namespace

void CalcularFechasPeriodo(const PeriodoClientes &p, QDateTime &inicial, QDateTime &final_)
{
    // The first and the last month of the period.
    int primero = 0, ultimo = 0, anioInicial = p.Anio, anioFinal = p.Anio;
    // The whole year takes precedence over whatever Periodo holds.
    if (p.TodoElAnio) {
        primero = 1;
        ultimo = 12;
    } else if (p.Periodo == 0) {
        // Mes counts from 0, so 4 is May. Values out of range are clamped to January or December.
        primero = ultimo = qBound(0, p.Mes, 11) + 1;
    } else if (p.Periodo == 1) {
        // Trimestre 2 gives 2 * 3 + 1 = 7, so July to September.
        primero = qBound(0, p.Trimestre, 3) * 3 + 1;
        ultimo = primero + 2;
    } else if (p.Periodo == 2) {
        primero = qBound(0, p.Semestre, 1) * 6 + 1;
        ultimo = primero + 5;
    } else if (p.Periodo == 3 && p.Desde.isValid() && p.Hasta.isValid()) {
        // Only month and year are kept: 15 March to 10 May becomes 1 March to 31 May.
        primero = p.Desde.month();
        anioInicial = p.Desde.year();
        ultimo = p.Hasta.month();
        anioFinal = p.Hasta.year();
    } else {
        // Both output dates keep the values the caller gave them.
        return;
    }
    inicial = primerDia(anioInicial, primero);
    final_ = ultimoDia(anioFinal, ultimo);
}

OpcionOrden OrdenTipoListado(const QList<TipoListadoClientes> &tipos, const SocioOrden &socio, int tipo,
                             bool porNombre)
{
    // An index out of range falls back to the first type, so `tipos` must not be empty.
    const TipoListadoClientes &t = tipos.at(tipo >= 0 && tipo < tipos.size() ? tipo : 0);
    OpcionOrden o;
    QStringList columnas;
    // A type without caption adds no column, leaving the order by name or code alone.
    if (!t.caption.isEmpty()) {
        o.Captions << t.caption;
        columnas << t.columna;
    }
    o.Captions << (porNombre ? socio.captionNombre : socio.captionCodigo);
    columnas << (porNombre ? socio.columnaNombre : socio.columnaCodigo);
    o.TipoListado = t.etiqueta;
    o.OrdenadoPor = o.Captions.join(QStringLiteral(", "));
    o.OrderBy = QStringLiteral("ORDER BY ") + columnas.join(QStringLiteral(", "));
    return o;
}
