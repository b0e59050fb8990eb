/*
 * Turns a bonus selection into the ordered list of names and values that the server's calculation
 * is called with. Each range contributes a start and an end under a common root, and the invoiced
 * option goes through CodigoFacturados() to become a letter.
 */
#include "reports/estadisticas/bonificaciones/parametrosbonificaciones.h"

QString CodigoFacturados(int indice)
{
    switch (indice) {
    case 1:
        return QStringLiteral("F");
    case 2:
        return QStringLiteral("P");
    default:
        return QStringLiteral("T");
    }
}

namespace {

// Never null: the server reads an empty text as the whole range.
QString texto(const QString &codigo)
{
    return codigo.isNull() ? QStringLiteral("") : codigo;
}

} // namespace

// The list holds 21 entries: two for the companies, sixteen for the eight ranges and three for the
// invoiced state and the dates.
QList<QPair<QString, QVariant>> ParametrosBonificaciones(const SeleccionBonificaciones &s, int grupoEmpresas, int empresa)
{
    QList<QPair<QString, QVariant>> p;
    p.append({QStringLiteral("GRUPOEMPRESAS"), grupoEmpresas});
    p.append({QStringLiteral("EMPRESA"), empresa});
    // The server spells the customer groups' inputs GRUPOCLENTES_.
    const QPair<const char *, QPair<const QString *, const QString *>> rangos[] = {
        {"GRUPOBONIFICACION_", {&s.GrupoBonificacionInicial, &s.GrupoBonificacionFinal}},
        {"GRUPOCLENTES_", {&s.GrupoClienteInicial, &s.GrupoClienteFinal}},
        {"CLIENTE_", {&s.ClienteInicial, &s.ClienteFinal}},
        {"ARTICULO_", {&s.ArticuloInicial, &s.ArticuloFinal}},
        {"GRUPOFAMILIA_", {&s.GrupoFamiliaInicial, &s.GrupoFamiliaFinal}},
        {"FAMILIA_", {&s.FamiliaInicial, &s.FamiliaFinal}},
        {"MARCA_", {&s.MarcaInicial, &s.MarcaFinal}},
        {"GAMA_", {&s.GamaInicial, &s.GamaFinal}},
    };
    // The root "GAMA_", for example, gives GAMA_INICIO with the first code and GAMA_FIN with the
    // last.
    for (const auto &[raiz, extremos] : rangos) {
        p.append({QLatin1String(raiz) + QStringLiteral("INICIO"), texto(*extremos.first)});
        p.append({QLatin1String(raiz) + QStringLiteral("FIN"), texto(*extremos.second)});
    }
    p.append({QStringLiteral("FACTURADOS"), CodigoFacturados(s.Facturados)});
    p.append({QStringLiteral("FECHA_INICIO"), s.FechaInicial});
    p.append({QStringLiteral("FECHA_FIN"), s.FechaFinal});
    return p;
}
