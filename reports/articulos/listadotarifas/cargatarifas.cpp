#include "reports/articulos/listadotarifas/cargatarifas.h"

#include "core/routines/numeros.h"
#include "platform/dataset/field.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

data::Field *campo(const data::DataSet &d, const QString &nombre)
{
    return d.fieldByName(nombre);
}

QString conRanura(const char *prefijo, int ranura)
{
    return QLatin1String(prefijo) + QString::number(ranura);
}

// A quantity of an interval as the table's integer column holds it (null stays null).
QVariant entero(const data::Field &f)
{
    return f.isNull() ? QVariant() : QVariant(static_cast<int>(std::lround(f.asFloat())));
}

// The grouping columns each "Tipo Listado" writes: code, name and the text of LISTADOPOR.
struct Agrupacion
{
    const char *codigo, *nombre, *listadoPor;
};
const Agrupacion kAgrupaciones[] = {
    {nullptr, nullptr, "ARTÍCULO"},
    {"CODIGOFAMILIA", "NOMBREFAMILIA", "FAMILIAS"},
    {"CODIGOGRUPOFAMILIA", "NOMBREGRUPOFAMILIA", "GRUPO DE FAMILIAS"},
    {"CODIGOACTIVIDAD", "NOMBREACTIVIDAD", "ACTIVIDAD"},
    {"CODIGOGAMA", "NOMBREGAMA", "GAMAS"},
    {"CODIGOPROVEEDOR", "NOMBREPROVEEDOR", "PROVEEDORES"},
    {"CODIGOFABRICANTE", "NOMBREFABRICANTE", "FABRICANTES"},
    {"CODIGOMARCA", "NOMBREMARCA", "MARCAS"},
};

// The names a new row shows in place of an empty one.
const std::pair<const char *, const char *> kSinNombre[] = {
    {"NOMBREACTIVIDAD", "Sin Actividad"},   {"NOMBREFAMILIA", "Sin Familia"},
    {"NOMBREGRUPOFAMILIA", "Sin Grupo de Familia"}, {"NOMBREGAMA", "Sin Gama"},
    {"NOMBREMARCA", "Sin Marca"},           {"NOMBREFABRICANTE", "Sin Fabricante"},
    {"NOMBREPROVEEDOR", "Sin Proveedor Habitual"},
};

// The columns a new row copies from the tariff's row (table column, query column).
const std::pair<const char *, const char *> kCopiados[] = {
    {"CODIGOACTIVIDAD", "CODIGOACTIVIDAD"}, {"CODIGOFAMILIA", "CODIGOFAMILIA"},
    {"CODIGOGRUPOFAMILIA", "CODIGOGRUPOFAMILIA"}, {"CODIGOGAMA", "CODIGOGAMA"},
    {"CODIGOMARCA", "CODIGOMARCA"},         {"CODIGOFABRICANTE", "CODIGOFABRICANTE"},
    {"CODIGOPROVEEDOR", "CODIGOPROVEEDOR"}, {"CODIGOARTICULO", "CODIGOARTICULO"},
    {"NOMBREARTICULO", "NOMBREARTICULO"},   {"IDARTICULOS", "IDARTICULOS"},
    {"CODIGOIVA", "CODIGOIVA"},             {"PORCENTAJEIVA", "PORCENTAJEIVA"},
    {"PORCENTAJERECARGO", "PORCENTAJERECARGO"}, {"ID_PROVEEDORHABITUAL", "PROVEEDORHABITUAL"},
    {"ID_IVA", "IVA"},                      {"ID_FAMILIA", "FAMILIA"},
    {"ID_GAMA", "GAMA"},                    {"ID_FABRICANTE", "FABRICANTE"},
    {"ID_MARCA", "MARCA"},
};

// The slot's columns taken as they are, and those rounded to the price decimals.
const std::pair<const char *, const char *> kRanuraTalCual[] = {
    {"TARIFAFIJA_", "TARIFAFIJA"}, {"IDTARIFASARTICULOS_", "IDTARIFASARTICULOS"},
    {"TARIFAARTICULO_", "TARIFAARTICULO"}, {"FECHAINICIOOFERTA_", "FECHAINICIOOFERTA"},
    {"FECHAFINOFERTA_", "FECHAFINOFERTA"},
};
const char *const kRanuraRedondeados[] = {"IMPORTEVENTA",        "IMPORTEVENTACONIVA", "PORCENTAJEBENEFICIO",
                                          "IMPORTEBENEFICIO",    "IMPORTECOMISION",    "PORCENTAJECOMISION",
                                          "IMPORTEOFERTA",       "IMPORTEOFERTACONIVA"};
const char *const kVisualizar[] = {"IMPORTEVENTA", "IMPORTEVENTACONIVA", "IMPORTEOFERTA", "IMPORTEOFERTACONIVA"};

using Par = std::pair<data::Field *, data::Field *>;

} // namespace

QList<RanuraTarifa> AsignarRanuras(data::DataSet &tarifas)
{
    QList<RanuraTarifa> ranuras;
    if (!tarifas.isActive())
        return ranuras;
    const data::Field *seleccionar = tarifas.fieldByName(QStringLiteral("Seleccionar"));
    const data::Field *codigo = tarifas.fieldByName(QStringLiteral("CodigoTarifa"));
    const data::Field *nombre = tarifas.fieldByName(QStringLiteral("NombreTarifa"));
    for (tarifas.first(); !tarifas.eof() && ranuras.size() < kRanurasTarifas; tarifas.next())
        if (seleccionar->asInteger() == 1)
            ranuras.append({codigo->asString(), nombre->asString()});
    tarifas.first();
    return ranuras;
}

void MezclaTarifas::Vaciar()
{
    m_tabla.close();
    m_tabla.open();
    m_indice.clear();
}

void MezclaTarifas::Cargar(data::DataSet &q, int ranura, const QList<RanuraTarifa> &ranuras, const OpcionesMezcla &o)
{
    // Every column is found once per tariff, not once per row.
    const data::Field *articulo = campo(q, QStringLiteral("CODIGOARTICULO"));
    const data::Field *desde = campo(q, QStringLiteral("DESDE"));
    const data::Field *hasta = campo(q, QStringLiteral("HASTA"));
    data::Field *tDesde = campo(m_tabla, QStringLiteral("DESDE"));
    data::Field *tHasta = campo(m_tabla, QStringLiteral("HASTA"));

    std::vector<Par> copiados;
    for (const auto &[destino, origen] : kCopiados)
        copiados.emplace_back(campo(m_tabla, QLatin1String(destino)), campo(q, QLatin1String(origen)));
    std::vector<std::pair<data::Field *, QString>> nombres;
    std::vector<Par> nombresOrigen;
    for (const auto &[nombre, sin] : kSinNombre) {
        nombres.emplace_back(campo(m_tabla, QLatin1String(nombre)), QString::fromUtf8(sin));
        nombresOrigen.emplace_back(nombres.back().first, campo(q, QLatin1String(nombre)));
    }
    const Agrupacion &a = kAgrupaciones[qBound(0, static_cast<int>(o.Agrupacion), 7)];
    data::Field *codigoAgrupacion = campo(m_tabla, QStringLiteral("CODIGOAGRUPACION"));
    data::Field *nombreAgrupacion = campo(m_tabla, QStringLiteral("NOMBREAGRUPACION"));
    data::Field *listadoPor = campo(m_tabla, QStringLiteral("LISTADOPOR"));
    const data::Field *origenCodigo = a.codigo ? campo(q, QLatin1String(a.codigo)) : nullptr;
    const data::Field *origenNombre = a.nombre ? campo(q, QLatin1String(a.nombre)) : nullptr;
    const QString textoListadoPor = QString::fromUtf8(a.listadoPor);
    std::vector<std::pair<data::Field *, QString>> tarifas;
    for (int n = 1; n <= kRanurasTarifas; ++n) {
        const RanuraTarifa t = ranuras.value(n - 1);
        tarifas.emplace_back(campo(m_tabla, conRanura("CODIGOTARIFA_", n)), t.codigo);
        tarifas.emplace_back(campo(m_tabla, conRanura("NOMBRETARIFA_", n)), t.nombre);
    }

    std::vector<Par> talCual, redondeados;
    for (const auto &[destino, origen] : kRanuraTalCual)
        talCual.emplace_back(campo(m_tabla, conRanura(destino, ranura)), campo(q, QLatin1String(origen)));
    for (const char *c : kRanuraRedondeados)
        redondeados.emplace_back(campo(m_tabla, QLatin1String(c) + QLatin1Char('_') + QString::number(ranura)),
                                 campo(q, QLatin1String(c)));
    data::Field *visualizar = campo(m_tabla, conRanura("IMPORTEAVISUALIZAR_", ranura));
    const data::Field *origenVisualizar =
        campo(q, QLatin1String(kVisualizar[qBound(0, static_cast<int>(o.Visualizar), 3)]));

    auto redondeado = [&o](const data::Field *f) { return RedondearValor(o.Decimales, f->isNull() ? 0.0 : f->asFloat()); };

    m_tabla.disableControls();
    try {
        for (q.first(); !q.eof(); q.next()) {
            const QVariant vDesde = entero(*desde), vHasta = entero(*hasta);
            QString clave = articulo->asString() + QLatin1Char('\x1f')
                            + (vDesde.isNull() ? QStringLiteral("-") : QString::number(vDesde.toInt()));
            if (!o.SinIntervalos)
                clave += QLatin1Char('\x1f') + (vHasta.isNull() ? QStringLiteral("-") : QString::number(vHasta.toInt()));
            const auto encontrada = m_indice.constFind(clave);
            const bool nueva = encontrada == m_indice.constEnd() || !m_tabla.gotoBookmark(*encontrada);
            if (!nueva) {
                m_tabla.edit();
            } else {
                m_tabla.append();
                if (origenCodigo) {
                    codigoAgrupacion->setValue(origenCodigo->value());
                    nombreAgrupacion->setValue(origenNombre->value());
                }
                listadoPor->setAsString(textoListadoPor);
                for (const auto &[d, f] : copiados)
                    d->setValue(f->value());
                tDesde->setValue(vDesde);
                tHasta->setValue(vHasta);
                for (std::size_t i = 0; i < nombres.size(); ++i) {
                    const QString nombre = nombresOrigen[i].second->asString();
                    nombres[i].first->setAsString(nombre.isEmpty() ? nombres[i].second : nombre);
                }
                for (const auto &[d, texto] : tarifas)
                    d->setAsString(texto);
            }
            for (const auto &[d, f] : talCual)
                d->setValue(f->value());
            for (const auto &[d, f] : redondeados)
                d->setAsFloat(redondeado(f));
            visualizar->setAsFloat(redondeado(origenVisualizar));
            m_tabla.post();
            if (nueva)
                m_indice.insert(clave, m_tabla.bookmark());
        }
    } catch (...) {
        if (m_tabla.state() != data::DataSet::State::Browse)
            m_tabla.cancel();
        m_tabla.enableControls();
        throw;
    }
    m_tabla.enableControls();
}
