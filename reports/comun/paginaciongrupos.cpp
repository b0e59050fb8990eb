#include "reports/comun/paginaciongrupos.h"

#include "controls/lookup/tqndbeditlookup.h"

#include "core/components/tqnibquery.h"
#include "core/mensajes/mensajes.h"

namespace {

// A document table (delivery notes, quotations): its groups are its documents by series and number.
bool esDocumento(const QString &tabla)
{
    return tabla.compare(QLatin1String("ALBARANESVENTA"), Qt::CaseInsensitive) == 0 ||
           tabla.compare(QLatin1String("PRESUPUESTOSVENTA"), Qt::CaseInsensitive) == 0;
}

QString valorCampo(TqnIBQuery &q, const char *campo)
{
    if (!q.isActive() || q.isEmpty())
        return {};
    data::Field *f = q.findField(QLatin1String(campo));
    return f ? f->asString() : QString();
}

} // namespace

ConsultaLineas PaginacionGrupos::Consulta(const QString &tabla, const QString &idAmbito, const QString &idEmpresa,
                                          const QString &desde, const QString &hasta)
{
    ConsultaLineas c;
    const bool albaranes = esDocumento(tabla);
    const QString clave = albaranes ? QStringLiteral("Numero") : QStringLiteral("Codigo");
    if (albaranes) {
        c.agregar(QStringLiteral("SELECT %1.SERIEDOCUMENTO,").arg(tabla));
        c.agregar(QStringLiteral("%1.Numero,").arg(tabla));
    } else {
        c.agregar(QStringLiteral("SELECT Codigo,"));
        c.agregar(QStringLiteral("Nombre,"));
    }
    c.agregar(QStringLiteral("ID") + tabla + QStringLiteral(" as ID"));
    c.agregar(QStringLiteral("FROM ") + tabla);

    // Conditions joined by AND after one WHERE.
    QStringList condiciones;
    const QString t = tabla.toUpper();
    if (albaranes || t == QLatin1String("SERIESDOCUMENTOS") || t == QLatin1String("AGENTESVENTA")) {
        condiciones << QStringLiteral("Empresa = :ParAmbito");
        c.asignar(QStringLiteral("ParAmbito"), idEmpresa.toInt());
    } else if (!idAmbito.isEmpty()) {
        condiciones << QStringLiteral("GrupoEmpresas = :ParAmbito");
        c.asignar(QStringLiteral("ParAmbito"), idAmbito.toInt());
    }
    auto extremo = [&](const QString &valor, const char *op, const char *parametro) {
        if (valor.isEmpty())
            return;
        condiciones << QStringLiteral("%1 %2 :%3").arg(clave, QLatin1String(op), QLatin1String(parametro));
        c.asignar(QLatin1String(parametro), albaranes ? QVariant(valor.trimmed().toInt()) : QVariant(valor));
    };
    extremo(desde, ">=", "ParDesde");
    extremo(hasta, "<=", "ParHasta");
    for (int i = 0; i < condiciones.size(); ++i)
        c.agregar((i == 0 ? QStringLiteral("WHERE ") : QStringLiteral("AND ")) + condiciones[i]);
    c.agregar(QStringLiteral("ORDER BY ") + clave + QStringLiteral(" ASC"));
    return c;
}

ConsultaLineas PaginacionGrupos::Cargar(TqnIBQuery &query, const QString &tabla, const QString &idAmbito,
                                        const QString &idEmpresa, const QString &desde, const QString &hasta)
{
    query.close();
    query.setSql(QStringList());
    const ConsultaLineas c = Consulta(tabla, idAmbito, idEmpresa, desde, hasta);
    c.aplicar(query);
    query.open();
    query.first();
    return c;
}

bool PaginacionGrupos::Anterior(TqnIBQuery &query)
{
    if (!query.isActive() || query.bof())
        return false;
    query.prior();
    return true;
}

bool PaginacionGrupos::Siguiente(TqnIBQuery &query)
{
    if (!query.isActive() || query.eof())
        return false;
    query.next();
    return true;
}

void PaginacionGrupos::Paso(TqnIBQuery &query, int paso)
{
    if (paso < 0 ? !Anterior(query) : !Siguiente(query))
        MostrarAviso(paso < 0 ? QStringLiteral("Ya está al comienzo del Grupo")
                              : QStringLiteral("Ya está al final del Grupo"));
}

QString PaginacionGrupos::CodigoActual(TqnIBQuery &query)
{
    return valorCampo(query, "CODIGO");
}

QString PaginacionGrupos::NumeroActual(TqnIBQuery &query)
{
    return valorCampo(query, "NUMERO");
}

void PaginacionGrupos::EnlazarBusqueda(TqnDBEditLookup &lookup, const QString &tabla, const ConsultaLineas &lista)
{
    QList<busqueda::Parametro> parametros;
    for (const auto &[nombre, valor] : lista.parametros())
        parametros.append({nombre, valor});
    // The list's own statement is scoped already: the search adds no company filter and keeps
    // every row of it.
    lookup.setOpcionesBusqueda(TOpcion::Incluir_Valores_Repetidos);
    // Documents are listed by series and number, the other tables by code and name.
    lookup.FormatoCampos = esDocumento(tabla)
                               ? QStringList{QStringLiteral("SERIEDOCUMENTO@6@Serie"), QStringLiteral("NUMERO@10@Número")}
                               : QStringList{QStringLiteral("CODIGO@4@Código"), QStringLiteral("NOMBRE@35@Nombre")};
    lookup.setSQL(lista.lineas());
    lookup.setParametrosSQL(parametros);
}
