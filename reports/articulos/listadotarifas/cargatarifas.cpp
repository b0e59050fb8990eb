/*
 * Merges the rows of up to six tariffs into one table, with a row per article and interval and a
 * set of columns per tariff. AsignarRanuras picks the tariffs, Vaciar starts a build and Cargar
 * runs once for each tariff. Cargar appends a row for a new key and keeps the values in memory for
 * a key it already knows; Escribir then edits each waiting row once. Filas carries the index,
 * bookmarks and waiting values between these calls, so values still waiting reach the table only
 * through Escribir.
 */
#include "reports/articulos/listadotarifas/cargatarifas.h"

#include "core/routines/numeros.h"
#include "platform/dataset/field.h"

#include <QDate>
#include <QHash>

#include <array>
#include <bit>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

data::Field *campo(const data::DataSet &d, const QString &nombre)
{
    return d.fieldByName(nombre);
}

// The prefix brings its own underscore: IMPORTEAVISUALIZAR_ with slot 3 gives
// IMPORTEAVISUALIZAR_3.
QString conRanura(const char *prefijo, int ranura)
{
    return QLatin1String(prefijo) + QString::number(ranura);
}

// A quantity of an interval as the table's integer column holds it (null stays null).
QVariant entero(const data::Field &f)
{
    // lround takes halves away from zero, so 2.5 becomes 3. Cargar uses this result both for the
    // key and for the columns, so the two agree.
    return f.isNull() ? QVariant() : QVariant(static_cast<int>(std::lround(f.asFloat())));
}

// The grouping columns each "Tipo Listado" writes: code, name and the text of LISTADOPOR.
struct Agrupacion
{
    const char *codigo, *nombre, *listadoPor;
};
// Indexed by the value of AgrupacionTarifas, so the order must follow that enumeration. The first
// entry has no columns, and Cargar then leaves the code and name of the grouping unset.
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
// Unlike the prefixes above, these carry no underscore because the same text also names the
// query's column; it is added where the table's column is looked up.
const char *const kRanuraRedondeados[] = {"IMPORTEVENTA",        "IMPORTEVENTACONIVA", "PORCENTAJEBENEFICIO",
                                          "IMPORTEBENEFICIO",    "IMPORTECOMISION",    "PORCENTAJECOMISION",
                                          "IMPORTEOFERTA",       "IMPORTEOFERTACONIVA"};
// Indexed by the value of VisualizarTarifas, so the order must follow that enumeration.
const char *const kVisualizar[] = {"IMPORTEVENTA", "IMPORTEVENTACONIVA", "IMPORTEOFERTA", "IMPORTEOFERTACONIVA"};

using Par = std::pair<data::Field *, const data::Field *>;

constexpr std::size_t kTalCual = std::size(kRanuraTalCual);
constexpr std::size_t kRedondeados = std::size(kRanuraRedondeados);

// A value as a query's field gives it, kept small: integers, numbers and days in place, any
// other type in a list beside.
struct Valor
{
    qint64 n = 0;
    // A type of -1 means that n is a position in Filas::otros.
    int tipo = QMetaType::UnknownType; // UnknownType: null
};

// What one tariff gives a slot of a row found again, until the row is written.
struct ValoresRanura
{
    std::array<Valor, kTalCual> talCual;
    std::array<double, kRedondeados> redondeados{};
    double visualizar = 0;
};

} // namespace

// What the rows of a build still wait for: the slots of the tariffs that found a row made by an
// earlier one (a row is made with its first tariff's slot and written once more at the end, with
// all of its later slots).
struct MezclaTarifas::Filas
{
    std::vector<data::Bookmark> filas;         // in the order they were made
    std::vector<unsigned> pendientes;          // per row, bit n: slot n + 1 waits
    // A slot's list stays empty until its tariff meets a known row, and can be shorter than filas.
    // An entry has meaning only where the row's bit in pendientes is set.
    std::array<std::vector<ValoresRanura>, kRanurasTarifas> valores; // per slot, per row
    std::vector<QVariant> otros;               // the values Valor does not hold in place
    QHash<QString, int> indice;                // article and interval -> row

    // Packs a value into a number and its type, which avoids keeping a QVariant for each cell; an
    // invalid QVariant becomes the null Valor.
    Valor guardar(const QVariant &v)
    {
        Valor r;
        if (!v.isValid())
            return r;
        r.tipo = v.typeId();
        switch (r.tipo) {
        case QMetaType::Int: r.n = v.toInt(); break;
        case QMetaType::LongLong: r.n = v.toLongLong(); break;
        case QMetaType::Bool: r.n = v.toBool(); break;
        // The bits are stored rather than a converted number, so the same double comes back
        // exactly.
        case QMetaType::Double: r.n = std::bit_cast<qint64>(v.toDouble()); break;
        case QMetaType::QDate: r.n = v.toDate().toJulianDay(); break;
        default:
            r.n = qint64(otros.size());
            otros.push_back(v);
            r.tipo = -1;
        }
        return r;
    }
    // Reverses guardar and restores the original type. It must be called on the Filas that stored
    // the value, since n may be a position in that object's list.
    QVariant valor(const Valor &v) const
    {
        switch (v.tipo) {
        case QMetaType::UnknownType: return {};
        case QMetaType::Int: return int(v.n);
        case QMetaType::LongLong: return qlonglong(v.n);
        case QMetaType::Bool: return v.n != 0;
        case QMetaType::Double: return std::bit_cast<double>(v.n);
        case QMetaType::QDate: return QDate::fromJulianDay(v.n);
        default: return otros[std::size_t(v.n)];
        }
    }
};

// Moves the cursor of the tick list and leaves it on the first row. A closed dataset gives an
// empty list, as does one with nothing ticked.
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

MezclaTarifas::MezclaTarifas(data::DataSet &tabla)
    : m_tabla(tabla)
    , m_filas(std::make_unique<Filas>())
{
}

MezclaTarifas::~MezclaTarifas() = default;

// The bookmarks and the index describe rows that the reopening drops, so they must go with them;
// otherwise the next Cargar would find keys whose rows are gone.
void MezclaTarifas::Vaciar()
{
    m_tabla.close();
    m_tabla.open();
    m_filas = std::make_unique<Filas>();
}

// The slot must be 1 to 6, as it indexes the waiting values without a check. The field pointers
// gathered first belong to the datasets, not to a row, so inside the loop they read and write
// whichever record is current.
void MezclaTarifas::Cargar(data::DataSet &q, int ranura, const QList<RanuraTarifa> &ranuras, const OpcionesMezcla &o)
{
    Filas &m = *m_filas;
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
    // An option outside the table is clamped to its first or last entry.
    const Agrupacion &a = kAgrupaciones[qBound(0, static_cast<int>(o.Agrupacion), 7)];
    data::Field *codigoAgrupacion = campo(m_tabla, QStringLiteral("CODIGOAGRUPACION"));
    data::Field *nombreAgrupacion = campo(m_tabla, QStringLiteral("NOMBREAGRUPACION"));
    data::Field *listadoPor = campo(m_tabla, QStringLiteral("LISTADOPOR"));
    const data::Field *origenCodigo = a.codigo ? campo(q, QLatin1String(a.codigo)) : nullptr;
    const data::Field *origenNombre = a.nombre ? campo(q, QLatin1String(a.nombre)) : nullptr;
    const QString textoListadoPor = QString::fromUtf8(a.listadoPor);
    std::vector<std::pair<data::Field *, QString>> tarifas;
    for (int n = 1; n <= kRanurasTarifas; ++n) {
        // value() returns an empty tariff beyond the end of the list, so with two tariffs the
        // columns of slots 3 to 6 get empty texts.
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
    const std::size_t r = std::size_t(ranura - 1);

    // Rounding goes through the decimal text of the amount; a tariff repeats few amounts, so each
    // is rounded once per tariff.
    QHash<quint64, double> redondeos; // by the amount's bits: -0 and 0 kept apart
    // A null amount counts as 0, so the rounded columns never receive null, unlike those copied as
    // they are.
    auto redondeado = [&o, &redondeos](const data::Field *f) {
        const double valor = f->isNull() ? 0.0 : f->asFloat();
        const quint64 bits = std::bit_cast<quint64>(valor);
        const auto hecho = redondeos.constFind(bits);
        if (hecho != redondeos.constEnd())
            return *hecho;
        const double v = RedondearValor(o.Decimales, valor);
        redondeos.insert(bits, v);
        return v;
    };

    // Neither the grids on the table nor those on the query follow the walk row by row.
    q.disableControls();
    m_tabla.disableControls();
    try {
        for (q.first(); !q.eof(); q.next()) {
            const QVariant vDesde = entero(*desde), vHasta = entero(*hasta);
            // The separator keeps the pieces of the key apart, so article A1 from 1 differs from
            // article A from 11. Article A1 from 1 to 10 has the pieces A1, 1 and 10, or only A1
            // and 1 without intervals; a null bound is a lone dash, which no number produces.
            QString clave = articulo->asString() + QLatin1Char('\x1f')
                            + (vDesde.isNull() ? QStringLiteral("-") : QString::number(vDesde.toInt()));
            if (!o.SinIntervalos)
                clave += QLatin1Char('\x1f') + (vHasta.isNull() ? QStringLiteral("-") : QString::number(vHasta.toInt()));
            const auto encontrada = m.indice.constFind(clave);
            // A key repeated within the same tariff also comes here. Without intervals, 1 to 10
            // and 1 to 20 of one article share a row: HASTA keeps 10 from the first, while the
            // slot ends with the amounts of the second.
            if (encontrada != m.indice.constEnd()) {
                // A row made by an earlier tariff: its slot waits until the end, read now.
                ValoresRanura v;
                for (std::size_t i = 0; i < kTalCual; ++i)
                    v.talCual[i] = m.guardar(talCual[i].second->value());
                for (std::size_t i = 0; i < kRedondeados; ++i)
                    v.redondeados[i] = redondeado(redondeados[i].second);
                v.visualizar = redondeado(origenVisualizar);
                const std::size_t fila = std::size_t(*encontrada);
                std::vector<ValoresRanura> &valores = m.valores[r];
                // Grows to the number of rows known now, not just to this one, to save repeated
                // resizing; rows appended later in this walk can make it grow again.
                if (valores.size() <= fila)
                    valores.resize(m.filas.size());
                valores[fila] = v;
                // Marks the slot as waiting: slot 3 is r = 2 and sets the bit of value 4. A
                // repeated key sets the same bit and replaces the values.
                m.pendientes[fila] |= 1u << r;
                continue;
            }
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
                // The fallback text goes in only when the query's name is empty or null, so
                // grouped listings still show a caption.
                nombres[i].first->setAsString(nombre.isEmpty() ? nombres[i].second : nombre);
            }
            // The tariffs of all six slots are written when the row is made, so Escribir has only
            // the slot's own values left to add.
            for (const auto &[d, texto] : tarifas)
                d->setAsString(texto);
            for (const auto &[d, f] : talCual)
                d->setValue(f->value());
            for (const auto &[d, f] : redondeados)
                d->setAsFloat(redondeado(f));
            visualizar->setAsFloat(redondeado(origenVisualizar));
            m_tabla.post();
            // Recorded only after the post, so a row that fails to be written leaves no entry. The
            // size before the push is the row's number, and filas and pendientes must grow
            // together for that number to fit both.
            m.indice.insert(clave, int(m.filas.size()));
            m.filas.push_back(m_tabla.bookmark());
            m.pendientes.push_back(0);
        }
    } catch (...) {
        // Only the unfinished row is cancelled; rows already posted stay in the table and in the
        // index, and Escribir can still complete them.
        if (m_tabla.state() != data::DataSet::State::Browse)
            m_tabla.cancel();
        m_tabla.enableControls();
        q.enableControls();
        throw;
    }
    m_tabla.enableControls();
    q.enableControls();
}

void MezclaTarifas::Escribir()
{
    // The state is taken out before any writing, so the object is ready for another build even if
    // a write throws. The local pointer keeps the bookmarks and values alive until the end.
    const std::unique_ptr<Filas> filas = std::exchange(m_filas, std::make_unique<Filas>());
    const Filas &m = *filas;
    // The columns of the slots that wait, found once.
    struct ColumnasRanura
    {
        std::array<data::Field *, kTalCual> talCual;
        std::array<data::Field *, kRedondeados> redondeados;
        data::Field *visualizar;
    };
    std::array<std::optional<ColumnasRanura>, kRanurasTarifas> ranuras;
    for (int n = 1; n <= kRanurasTarifas; ++n) {
        // No values for a slot means that no row has its bit set, so its columns can stay
        // unresolved.
        if (m.valores[std::size_t(n - 1)].empty())
            continue;
        ColumnasRanura c;
        for (std::size_t i = 0; i < kTalCual; ++i)
            c.talCual[i] = campo(m_tabla, conRanura(kRanuraTalCual[i].first, n));
        for (std::size_t i = 0; i < kRedondeados; ++i)
            c.redondeados[i] = campo(m_tabla, QLatin1String(kRanuraRedondeados[i]) + QLatin1Char('_') + QString::number(n));
        c.visualizar = campo(m_tabla, conRanura("IMPORTEAVISUALIZAR_", n));
        ranuras[std::size_t(n - 1)] = c;
    }

    m_tabla.disableControls();
    try {
        for (std::size_t fila = 0; fila < m.filas.size(); ++fila) {
            const unsigned pendientes = m.pendientes[fila];
            // A row that only its first tariff touched is already complete and needs no edit. If
            // the bookmark cannot be reached, the row is passed over with its waiting values.
            if (!pendientes || !m_tabla.gotoBookmark(m.filas[fila]))
                continue;
            m_tabla.edit();
            // Slots are visited from the lowest up; pending bits of value 6 stand for slots 2 and
            // 3, both written within this one edit.
            for (std::size_t n = 0; n < kRanurasTarifas; ++n) {
                if (!(pendientes & (1u << n)))
                    continue;
                // The bit guarantees that this slot's list reaches the row and that its columns
                // were resolved above, so neither access needs a check.
                const ValoresRanura &v = m.valores[n][fila];
                const ColumnasRanura &d = *ranuras[n];
                for (std::size_t i = 0; i < kTalCual; ++i)
                    d.talCual[i]->setValue(m.valor(v.talCual[i]));
                for (std::size_t i = 0; i < kRedondeados; ++i)
                    d.redondeados[i]->setAsFloat(v.redondeados[i]);
                d.visualizar->setAsFloat(v.visualizar);
            }
            m_tabla.post();
        }
    } catch (...) {
        // Drops the edit in progress but keeps rows already posted. The controls must be enabled
        // again before rethrowing, or the grids would stay frozen.
        if (m_tabla.state() != data::DataSet::State::Browse)
            m_tabla.cancel();
        m_tabla.enableControls();
        throw;
    }
    m_tabla.enableControls();
}
