/*
 * Helpers for list reports fed by a server procedure. Some put together the SQL text and assign
 * its parameters, others keep the ordering chosen by the user and write the selected ranges into a
 * record. The names given to Llamada must match those the filter functions assign, since the
 * values are bound by name.
 */
#include "reports/comun/listadoprocedimiento.h"

#include "core/mensajes/mensajes.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"

namespace listadoprocedimiento {

QString Llamada(const QString &procedimiento, const QStringList &parametros)
{
    QStringList nombres;
    for (const QString &p : parametros)
        nombres << QLatin1Char(':') + p;
    // With procedure P and parameters A and B this gives "FROM P(:A, :B)".
    return QStringLiteral("FROM %1(%2)").arg(procedimiento, nombres.join(QStringLiteral(", ")));
}

void FiltroCodigos(ConsultaLineas &c, const QString &bandera, const QString &desde, const QString &hasta, bool todos,
                   const QString &codigoDesde, const QString &codigoHasta)
{
    // An empty code goes as an empty string, never as null.
    const QString vacio = QStringLiteral("");
    c.asignar(bandera, todos ? 0 : 1);
    c.asignar(desde, todos || codigoDesde.isEmpty() ? vacio : codigoDesde);
    c.asignar(hasta, todos || codigoHasta.isEmpty() ? vacio : codigoHasta);
}

void FiltroFechas(ConsultaLineas &c, const QString &bandera, const QString &desde, const QString &hasta, bool todas,
                  QDate fechaDesde, QDate fechaHasta)
{
    c.asignar(bandera, todas ? 0 : 1);
    // A null that still carries the date-time type, unlike a plain empty QVariant.
    const QVariant nula(QMetaType::fromType<QDateTime>());
    c.asignar(desde, todas ? nula : QVariant(fechaDesde.startOfDay()));
    c.asignar(hasta, todas ? nula : QVariant(fechaHasta.startOfDay()));
}

QString OrderBy(const QStringList &ordenadoPor, const ColumnasOrdenacion &columnas, bool descendente)
{
    const QStringList elegidas = ColumnasDeCaptions(ordenadoPor, columnas);
    // Without this return the line would be "ORDER BY" with a direction and no column.
    if (elegidas.isEmpty())
        return {};
    // Columns A and B descending give "ORDER BY A,B DESC", where SQL applies DESC to B only and A
    // stays ascending.
    return QStringLiteral("ORDER BY ") + elegidas.join(QLatin1Char(','))
           + (descendente ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
}

bool AnadirAlOrden(EstadoOrden &orden, const QString &entrada, const QString &etiqueta)
{
    if (!ConfirmarProceso(QStringLiteral("Confirmar Ordenación"),
                          QStringLiteral("\n\r¿ Desea añadir a la ordenacion el campo: ") + etiqueta + QStringLiteral(" ?")))
        return false;
    // Checked after the question, so the user confirms first and then learns that the field is a
    // duplicate. Both lists stay unchanged.
    if (orden.OrdenadoPor.contains(entrada)) {
        MostrarPregunta(QStringLiteral("  Aviso"),
                        QStringLiteral("\n\r Este campo ya esta en la ordenación.\n\r Revise la lista de ordenación"));
        return false;
    }
    orden.OrdenadoPor.append(entrada);
    // Captions leave the available list as they join the ordering, which keeps an entry from being
    // in both.
    orden.Disponibles.removeAll(entrada);
    return true;
}

void RangoEnRegistro(data::DataSet &registro, const QString &campo, bool todos, const QString &codigoDesde,
                     const QString &codigoHasta, const QString &nombreDesde, const QString &nombreHasta, bool conNombre)
{
    const QString primero = QStringLiteral("Primero"), ultimo = QStringLiteral("Ultimo");
    // Joins the three parts into the field name, so "Codigo", a stem X and "Desde" write
    // CodigoXDesde. A field the record lacks is skipped without an error.
    auto poner = [&registro, &campo](const char *prefijo, const char *lado, const QString &valor) {
        if (data::Field *f = registro.findField(QLatin1String(prefijo) + campo + QLatin1String(lado)))
            f->setAsString(valor);
    };
    poner("Codigo", "Desde", todos ? primero : codigoDesde);
    poner("Codigo", "Hasta", todos ? ultimo : codigoHasta);
    if (conNombre) {
        poner("Nombre", "Desde", todos ? primero : nombreDesde);
        poner("Nombre", "Hasta", todos ? ultimo : nombreHasta);
    }
}

} // namespace listadoprocedimiento
