/*
 * Reads numbered preferences one at a time through a shared query and spreads them over session
 * globals. Every read takes the company and user from the rows their data sources stand on, so
 * both modules must exist and those datasets should be open on the right rows before loading. The
 * default company and warehouse are settled in steps: the stored choice first, then the current
 * row when there is none.
 */
#include "core/modules/preferenciasusuario.h"

#include "core/modules/tdatos.h"
#include "core/modules/tdatoscomunes.h"
#include "core/servicios/preferencias.h"
#include "core/varios/varios.h"

namespace {

// An invalid variant stands for "no current row" and is passed on as the query parameter; toInt
// turns it into 0.
QVariant idActual(data::DataSource *fuente, const char *campo)
{
    data::DataSet *ds = fuente->dataSet();
    if (!ds || !ds->isActive() || ds->isEmpty())
        return QVariant();
    return ds->fieldByName(QLatin1String(campo))->value();
}

QVariant preferencia(int numero)
{
    QVariant v;
    LeerPreferenciaUsuario(numero, v);
    return v;
}

} // namespace

void LeerPreferenciaUsuario(int Preferencia, QVariant &Valor)
{
    TqnIBQuery &q = *DatosComunes->qPreferenciasUsuarios;
    // All preferences share this query, so the previous run is closed and unprepared before the
    // parameters change.
    q.close();
    q.unprepare();
    q.setParam(QStringLiteral("ParEmpresa"), idActual(Datos->dsEmpresas, "IDEMPRESAS"));
    q.setParam(QStringLiteral("ParUsuario"), idActual(Datos->dsUsuarios, "IDUSUARIOS"));
    q.setParam(QStringLiteral("ParPreferencias"), Preferencia);
    q.PrepararQuery();
    q.open();
    // A missing row, a null and an empty text all end as an empty string here, and so all get the
    // built-in default.
    const QString texto = q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("VALOR"))->asString();
    q.close();
    Valor = texto.isEmpty() ? ValorDefectoPreferencia(Preferencia) : QVariant(texto);
}

void CargarPreferenciasUsuario()
{
    data::DataSet *almacenes = Datos->dsAlmacenes->dataSet();
    if (almacenes && !almacenes->isActive())
        almacenes->open();
    auto almacenActual = [&](const char *campo) {
        return almacenes && almacenes->isActive() && !almacenes->isEmpty()
                   ? almacenes->fieldByName(QLatin1String(campo))->value()
                   : QVariant();
    };
    const int empresaActual = idActual(Datos->dsEmpresas, "IDEMPRESAS").toInt();
    // Provisional values from the current rows: if one of the reads that follow fails, the session
    // still has these ids.
    IdAlmacenDefecto = almacenActual("IDALMACENES").toInt();
    IdEmpresaDefecto = empresaActual;

    FormatoAdjuntoEMail = preferencia(70).toInt();
    ValorPreferencia72 = preferencia(72).toInt();
    ValorPreferencia73 = preferencia(73).toInt();

    // Preference 14 only tells whether a company was chosen; its id is in 91. The -1 means "none"
    // until the fallback below replaces it. The warehouse works the same way with 15, which holds
    // its code, and 92, its id.
    IdEmpresaDefecto = TieneValorPreferencia(preferencia(14)) ? preferencia(91).toInt() : -1;
    const QVariant codigoAlmacen = preferencia(15);
    if (TieneValorPreferencia(codigoAlmacen)) {
        IdAlmacenDefecto = preferencia(92).toInt();
        CodigoAlmacenDefecto = codigoAlmacen.toString();
        if (IdAlmacenDefecto > 0 && almacenes && almacenes->isActive()) {
            const QVariant nombre = almacenes->lookup(QStringLiteral("IDALMACENES"), IdAlmacenDefecto,
                                                      QStringLiteral("NOMBRE"));
            if (nombre.isValid())
                NombreAlmacenDefecto = nombre.toString();
        }
    } else {
        IdAlmacenDefecto = -1;
    }

    // The 0 matters as much as the -1, because toInt gives 0 for a text that is not a number. If
    // 14 has a value but 91 holds no valid id, the current company is used.
    if (IdEmpresaDefecto == 0 || IdEmpresaDefecto == -1)
        IdEmpresaDefecto = empresaActual;
    if (IdAlmacenDefecto == 0 || IdAlmacenDefecto == -1) {
        IdAlmacenDefecto = almacenActual("IDALMACENES").toInt();
        CodigoAlmacenDefecto = almacenActual("CODIGO").toString();
        NombreAlmacenDefecto = almacenActual("NOMBRE").toString();
    }

    const QVariant p95 = preferencia(95);
    // Preferences 56 and 149 depend on 95: without a value there they are not even read, and are
    // cleared so that nothing from an earlier load remains.
    if (TieneValorPreferencia(p95)) {
        ValorPreferencia95 = p95.toInt();
        ValorPreferencia56 = preferencia(56);
        ValorPreferencia149 = preferencia(149);
    } else {
        ValorPreferencia95 = -1;
        ValorPreferencia56 = QString();
        ValorPreferencia149 = QString();
    }

    ValorPreferencia13 = preferencia(13).toInt();
    ValorPreferencia26 = preferencia(26).toInt();
    ValorPreferencia39 = preferencia(39).toInt();
    ValorPreferencia66 = preferencia(66).toInt();
    ValorPreferencia96 = preferencia(96).toInt();

    CodigoTarifaDefecto = preferencia(57).toString();
    if (CodigoTarifaDefecto.isEmpty())
        CodigoTarifaDefecto = QStringLiteral("00");

    // The position of a pair is the index it is stored under: {97, 58} goes to index 2. Reordering
    // the list changes where values land, and a new pair also needs the loop bound raised.
    const int pares[][2] = {{93, 27}, {94, 28}, {97, 58}, {98, 59}, {99, 60}, {100, 61}};
    for (int i = 0; i < 6; ++i)
        GuardarParPreferencias(preferencia(pares[i][0]), preferencia(pares[i][1]), i);
    preferencia(145);
    preferencia(146);

    SalidaListadoDefecto = preferencia(18).toInt();
    // Only 0 to 2 are accepted: a stored 3 or -1 becomes 1, while a text that is not a number
    // reads as 0 and is kept.
    if (SalidaListadoDefecto < 0 || SalidaListadoDefecto > 2)
        SalidaListadoDefecto = 1;
}
