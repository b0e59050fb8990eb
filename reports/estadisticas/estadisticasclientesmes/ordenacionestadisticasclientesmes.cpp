/*
 * Turns the ordering captions picked by the user into the ORDER BY clause of the customer sales
 * statement. The same captions fill the form's ordering lists and are looked up in a table of
 * columns when the clause is built. They are matched by exact text, accents included, so a caption
 * must be spelt alike in both places.
 */
#include "reports/estadisticas/estadisticasclientesmes/ordenacionestadisticasclientesmes.h"

namespace {

struct TerminoOrden
{
    const char *titulo;
    const char *columna;
};
// "Código Cliente" is the customer's own term: the year and month follow it.
const TerminoOrden kTerminos[] = {
    {"Agentes", "AgentesVenta.Codigo"},      {"Código Cliente", "Clientes.Codigo"},
    {"Grupos Clientes", "GruposClientes.Codigo"}, {"Nombre Cliente", "Clientes.Nombre"},
    {"Tipos Clientes", "TiposClientes.Codigo"}, {"Zonas", "Zonas.Codigo"},
};
const char *const kAnioMes = "EstadisticasClienteMes.Anio, EstadisticasClienteMes.Mes";

} // namespace

const QStringList &CamposOrdenacionClientesMes()
{
    static const QStringList campos = {QStringLiteral("Agentes"),        QStringLiteral("Código Cliente"),
                                       QStringLiteral("Grupos Clientes"), QStringLiteral("Nombre Cliente"),
                                       QStringLiteral("Tipos Clientes"),  QStringLiteral("Total Ventas"),
                                       QStringLiteral("Zonas")};
    return campos;
}

QString PrepararOrderByClientesMes(const QStringList &ordenadoPor, bool descendente)
{
    const QString anioMes = QString::fromLatin1(kAnioMes);
    // No direction is added here, so this clause sorts ascending even when descendente is set.
    if (ordenadoPor.isEmpty() || ordenadoPor.contains(QStringLiteral("Total Ventas")))
        return QStringLiteral(" Order by Clientes.Codigo, ") + anioMes;
    const QString d = descendente ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    const QString codigoCliente = QStringLiteral("Código Cliente");
    QStringList terminos;
    // The terms follow the order of the user's list, not that of the table.
    for (const QString &item : ordenadoPor)
        for (const TerminoOrden &t : kTerminos)
            if (item == QString::fromUtf8(t.titulo))
                terminos << QLatin1String(t.columna) + d
                                + (item == codigoCliente ? QStringLiteral(",") + anioMes : QString());
    // "Zonas" alone, descending, gives Zonas.Codigo DESC,Clientes.Codigo DESC and then year and
    // month, which stay ascending because they carry no direction.
    QString clausula = QStringLiteral("ORDER BY ") + terminos.join(QLatin1Char(','));
    if (!ordenadoPor.contains(codigoCliente))
        clausula += QStringLiteral(",Clientes.Codigo") + d + QStringLiteral(",") + anioMes;
    return clausula;
}
