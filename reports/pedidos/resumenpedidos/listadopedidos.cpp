/*
 * Builds the ordering options of the order listings, deriving each option's captions from its
 * display text by matching the parts against the given field names.
 */
#include "reports/pedidos/resumenpedidos/listadopedidos.h"

#include <QRegularExpression>

QStringList CaptionsOrdenadoPor(const QString &ordenadoPor, const QStringList &campos)
{
    static const QRegularExpression separador(QStringLiteral(", | y "));
    QStringList r;
    for (QString parte : ordenadoPor.split(separador, Qt::SkipEmptyParts)) {
        parte = parte.trimmed();
        if (parte == QStringLiteral("Serie"))
            parte = QStringLiteral("Cód. Serie");
        // Unknown and repeated parts are dropped: "Serie, Serie y Otro" with only "Cód. Serie" in
        // campos gives that one caption.
        if (campos.contains(parte) && !r.contains(parte))
            r << parte;
    }
    return r;
}

OpcionOrden OpcionPedidos(const QString &tipoListado, const QString &ordenadoPor, const QString &orderBy,
                          const QStringList &campos, int combo)
{
    OpcionOrden o;
    o.TipoListado = tipoListado;
    o.OrdenadoPor = ordenadoPor;
    o.OrderBy = orderBy;
    o.Captions = CaptionsOrdenadoPor(ordenadoPor, campos);
    o.Combo = combo;
    return o;
}
