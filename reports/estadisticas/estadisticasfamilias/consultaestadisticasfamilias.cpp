/*
 * Builds the SQL of the monthly customer statistics in its two modes, family rows and article rows
 * of one statistics table. The column lists of a mode come first, header columns and then
 * measures, and the same header list later feeds the GROUP BY, so selection and grouping cannot
 * drift apart. The ordering is made separately: a grouping gives default ordering items, the
 * caller turns the chosen items into an ORDER BY text and passes that text in with the selection.
 * Ranges, years and company are bound as parameters; table, column and ordering texts are written
 * into the statement from the constant lists here.
 */
#include "reports/estadisticas/estadisticasfamilias/consultaestadisticasfamilias.h"

namespace {

const QString kTabla = QStringLiteral("ESTADISTICA_CLI_FAM_ARTICULOS");

// The periods of a measure: the months, then the year.
const char *const kPeriodos[] = {"ENE", "FEB", "MAR", "ABR", "MAY", "JUN", "JUL",
                                 "AGO", "SEP", "OCT", "NOV", "DIC", "ANIO"};

// A measure of a mode, or one of the three litre columns that exist only for the year.
struct Medida
{
    // Stem of the column name. A monthly measure gets a period and the suffix added (COSTEVENTA
    // becomes COSTEVENTA_ENE_ECFM); with soloAnio set this is already the whole column name.
    const char *nombre;
    bool soloAnio;
};
// Five measures of thirteen periods each, so mode 0 selects 65 measure columns.
const Medida kMedidasFamilias[] = {
    {"CANTIDAD_CAJAS", false}, {"CANTIDAD_STOCK1", false}, {"CANTIDAD_STOCK2", false},
    {"COSTEVENTA", false},     {"IMPORTEVENTA", false},
};
// Sixteen monthly measures and three year-only ones: 16 x 13 + 3 = 211 measure columns in mode 1.
const Medida kMedidasArticulos[] = {
    {"CANTIDAD_CAJAS", false},         {"CANTIDAD_STOCK1", false},     {"CANTIDAD_STOCK2", false},
    {"CANTIDAD_LITROS_ANYO_ECFM", true}, {"COSTEVENTA", false},        {"IMPORTEVENTA", false},
    {"IMPORTEDTOVENTA", false},        {"DEV_CANTIDAD_CAJAS", false},  {"DEV_CANTIDAD_STOCK1", false},
    {"DEV_CANTIDAD_STOCK2", false},    {"DEV_CANTIDAD_LITROS_ANYO_ECFM", true}, {"DEV_COSTEVENTA", false},
    {"DEV_IMPORTEVENTA", false},       {"PROM_CANTIDAD_CAJAS", false}, {"PROM_CANTIDAD_STOCK1", false},
    {"PROM_CANTIDAD_STOCK2", false},   {"PROM_CANTIDAD_LITROS_ANYO_ECFM", true}, {"PROM_COSTEVENTA", false},
    {"PROM_IMPORTEVENTA", false},
};

// The columns before the measures; a name without a dot is the statistics table's.
const char *const kCabeceraFamilias[] = {
    "ANIO_ECFM", "CODIGOCLIENTE_ECFM", "NOMBRECLIENTE_ECFM", "CLIENTES.LOCALIDAD", "PROVINCIA_ECFM",
    "COMUNIDAD_ECFM", "CLIENTES.DIRECCION", "CLIENTES.TELEFONO1", "CLIENTES.CODIGOPOSTAL", "CODIGOFAMILIA_ECFM",
    "NOMBREFAMILIA_ECFM", "CODIGOAGENTE_ECFM", "NOMBREAGENTE_ECFM", "CODIGORUTA_ECFM", "NOMBRERUTA_ECFM",
    "CODIGOZONA_ECFM", "NOMBREZONA_ECFM", "DOCUMENTOINTERNO_ECFM", "IDAGENTE_ECFM", "IDCLIENTE_ECFM",
    "IDEMPRESA_ECFM", "IDFAMILIA_ECFM", "IDRUTA_ECFM", "IDZONA_ECFM", "ANIOBLOQUEADO_ECFM", "FECHA_ESTADISTICA_ECFM"};
// The family list plus the article's code, name, id, volume, container class and format. A column
// added here is selected and, when consolidating, grouped by as well, so it must not be an amount
// that has to be summed.
const char *const kCabeceraArticulos[] = {
    "ANIO_ECFM", "CODIGOCLIENTE_ECFM", "NOMBRECLIENTE_ECFM", "CLIENTES.LOCALIDAD", "PROVINCIA_ECFM",
    "COMUNIDAD_ECFM", "CLIENTES.DIRECCION", "CLIENTES.TELEFONO1", "CLIENTES.CODIGOPOSTAL", "CODIGOFAMILIA_ECFM",
    "NOMBREFAMILIA_ECFM", "CODIGOARTICULO_ECFM", "NOMBREARTICULO_ECFM", "CODIGOAGENTE_ECFM", "NOMBREAGENTE_ECFM",
    "CODIGORUTA_ECFM", "NOMBRERUTA_ECFM", "CODIGOZONA_ECFM", "NOMBREZONA_ECFM", "DOCUMENTOINTERNO_ECFM",
    "IDAGENTE_ECFM", "IDCLIENTE_ECFM", "IDEMPRESA_ECFM", "IDFAMILIA_ECFM", "IDARTICULO_ECFM", "IDRUTA_ECFM",
    "IDZONA_ECFM", "VOLUMEN_ECFM", "CLASE_ENVASE_ECFM", "FORMATO_PRODUCTO_ECFM", "ANIOBLOQUEADO_ECFM",
    "FECHA_ESTADISTICA_ECFM"};

// Qualifies a name: ANIO_ECFM becomes ESTADISTICA_CLI_FAM_ARTICULOS.ANIO_ECFM, while
// CLIENTES.LOCALIDAD already has its dot and stays as it is.
QString columna(const char *nombre)
{
    const QString n = QLatin1String(nombre);
    return n.contains(QLatin1Char('.')) ? n : kTabla + QLatin1Char('.') + n;
}

// A range of the statements: the entity and the column it compares.
struct RangoFamilias
{
    Entidad entidad;
    const char *columna;
    // Stem of the two parameter names; ConsultaLineas::desde and hasta derive the name of each
    // bound from it, both for the SQL text and for the binding.
    const char *parametro;
};
// In the order the conditions are added; the article range only in mode 1.
const RangoFamilias kRangos[] = {
    {Entidad::Clientes, "CODIGOCLIENTE_ECFM", "ParCliente"}, {Entidad::Rutas, "CODIGORUTA_ECFM", "ParRuta"},
    {Entidad::Familias, "CODIGOFAMILIA_ECFM", "ParFamilia"}, {Entidad::Articulos, "CODIGOARTICULO_ECFM", "ParArticulo"},
    {Entidad::Zonas, "CODIGOZONA_ECFM", "ParZona"},          {Entidad::Agentes, "CODIGOAGENTE_ECFM", "ParAgente"},
};

// The ordering items and their columns; the customer's two also order by year and document flag.
struct TerminoOrden
{
    // Must equal the text offered by CamposOrdenacionFamilias letter for letter, because an item
    // found in no entry adds no term to the ordering.
    const char *item;
    const char *columna;
    // True for the two customer items. ConstruirOrderBy then adds year and document flag behind
    // the term and leaves out its own closing customer term.
    bool cliente;
};
const TerminoOrden kTerminos[] = {
    {"Cod Agente Cliente", "CODIGOAGENTE_ECFM", false}, {"Nombre Agente Cliente", "NOMBREAGENTE_ECFM", false},
    {"Cod Cliente", "CODIGOCLIENTE_ECFM", true},        {"Nombre Cliente", "NOMBRECLIENTE_ECFM", true},
    {"Cod Ruta", "CODIGORUTA_ECFM", false},             {"Nombre Ruta", "NOMBRERUTA_ECFM", false},
    {"Cod Familia", "CODIGOFAMILIA_ECFM", false},       {"Nombre Familia", "NOMBREFAMILIA_ECFM", false},
    {"Cod Zona", "CODIGOZONA_ECFM", false},             {"Nombre Zona", "NOMBREZONA_ECFM", false},
};

} // namespace

QStringList MedidasFamilias(ModoFamilias modo)
{
    QStringList r;
    auto agregar = [&r](const Medida &m) {
        if (m.soloAnio) {
            r << QLatin1String(m.nombre);
            return;
        }
        // CANTIDAD_CAJAS gives CANTIDAD_CAJAS_ENE_ECFM to CANTIDAD_CAJAS_DIC_ECFM and then
        // CANTIDAD_CAJAS_ANIO_ECFM.
        for (const char *p : kPeriodos)
            r << QStringLiteral("%1_%2_ECFM").arg(QLatin1String(m.nombre), QLatin1String(p));
    };
    if (modo == ModoFamilias::Familias)
        for (const Medida &m : kMedidasFamilias)
            agregar(m);
    else
        for (const Medida &m : kMedidasArticulos)
            agregar(m);
    return r;
}

QStringList CabeceraFamilias(ModoFamilias modo)
{
    QStringList r;
    if (modo == ModoFamilias::Familias)
        for (const char *c : kCabeceraFamilias)
            r << columna(c);
    else
        for (const char *c : kCabeceraArticulos)
            r << columna(c);
    return r;
}

// Adds one term per known item, in list order, and makes sure the customer code takes part. For
// {"Cod Zona"} descending the result sorts by zone code DESC, customer code DESC, then year,
// family code and document flag ascending. For {"Cod Zona", "Cod Cliente"} the customer item
// brings year and document flag itself, so nothing is added at the end.
QString ConstruirOrderBy(const QStringList &ordenadoPor, bool descendente, bool consolidado)
{
    if (ordenadoPor.isEmpty())
        return QString();
    const QString d = descendente ? QStringLiteral(" DESC ") : QStringLiteral(" ASC ");
    // In SQL a direction belongs to the one column before it. The final ASC covers the document
    // flag, and the year before it is ascending by default, whatever direction was chosen.
    const QString anioDocumento =
        QStringLiteral(", %1.ANIO_ECFM, %1.DOCUMENTOINTERNO_ECFM ASC").arg(kTabla);
    const QString resto = QStringLiteral(", %1.ANIO_ECFM, %1.CODIGOFAMILIA_ECFM, %1.DOCUMENTOINTERNO_ECFM ASC").arg(kTabla);
    QString orden = QStringLiteral("ORDER BY ");
    bool alguno = false, cliente = false;
    auto agregar = [&](const QString &termino) {
        if (alguno)
            orden += QLatin1Char(',');
        orden += termino;
        alguno = true;
    };
    for (const QString &item : ordenadoPor) {
        // Tested apart because this item has no entry in kTerminos. If it is the only item and the
        // run is consolidated, no term is added and the closing branch builds the whole clause
        // from the customer code.
        if (item == QLatin1String("Total Ventas")) {
            // Per company the year's sales, always ascending; consolidated no term.
            if (!consolidado)
                agregar(kTabla + QStringLiteral(".IMPORTEVENTA_ANIO_ECFM"));
            continue;
        }
        for (const TerminoOrden &t : kTerminos) {
            if (item != QLatin1String(t.item))
                continue;
            agregar(columna(t.columna) + d + (t.cliente ? anioDocumento : QString()));
            cliente = cliente || t.cliente;
        }
    }
    // Without a customer item the customer code is appended as a last key, with year, family and
    // document flag behind it, so the rows of one customer stay together within the chosen order.
    // With no term at all the clause is started afresh, which avoids a comma straight after ORDER
    // BY.
    if (!cliente) {
        if (alguno)
            orden += QLatin1Char(',') + kTabla + QStringLiteral(".CODIGOCLIENTE_ECFM") + d + resto;
        else
            orden = QStringLiteral(" ORDER BY ") + kTabla + QStringLiteral(".CODIGOCLIENTE_ECFM") + d + resto;
    }
    return orden;
}

QString OrderByArticulos(bool descendente)
{
    return QStringLiteral("ORDER BY %1.CODIGOCLIENTE_ECFM, %1.ANIO_ECFM, %1.DOCUMENTOINTERNO_ECFM, "
                          "%1.CLASE_ENVASE_ECFM, %1.CODIGOFAMILIA_ECFM, %1.CODIGOARTICULO_ECFM")
               .arg(kTabla)
           + (descendente ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
}

// Mode 1 has one fixed ordering and no grouping, hence flag -1. In mode 0 any value other than 1
// or 2, also -1 for no choice, falls back to the agent grouping.
OrdenAgrupacion OrdenPorAgrupacion(ModoFamilias modo, int agrupacion)
{
    if (modo == ModoFamilias::Articulos)
        return {{QStringLiteral("Cod Cliente"), QStringLiteral("Cod Familia")},
                QString::fromUtf8("Por Cliente, Familia y Artículo"), -1};
    switch (agrupacion) {
    case 1:
        return {{QStringLiteral("Cod Zona"), QStringLiteral("Cod Cliente")}, QStringLiteral("Por Zona y Cliente"), 1};
    case 2:
        return {{QStringLiteral("Cod Ruta"), QStringLiteral("Cod Cliente")}, QStringLiteral("Por Ruta y Cliente"), 2};
    default:
        return {{QStringLiteral("Cod Agente Cliente"), QStringLiteral("Cod Cliente")},
                QStringLiteral("Por Agente y Cliente"), 0};
    }
}

// These are the item texts of kTerminos plus "Total Ventas"; a new item needs an entry there or a
// branch in ConstruirOrderBy to have an effect.
QStringList CamposOrdenacionFamilias()
{
    return {QStringLiteral("Cod Agente Cliente"), QStringLiteral("Cod Cliente"),  QStringLiteral("Cod Familia"),
            QStringLiteral("Cod Ruta"),           QStringLiteral("Cod Zona"),     QStringLiteral("Nombre Agente Cliente"),
            QStringLiteral("Nombre Cliente"),     QStringLiteral("Nombre Familia"), QStringLiteral("Nombre Ruta"),
            QStringLiteral("Nombre Zona"),        QStringLiteral("Total Ventas")};
}

// Puts the statement together in SQL order: columns, table and join, conditions, grouping,
// ordering. The range conditions are joined with AND behind the company, year and level
// conditions.
ConsultaLineas ConsultaEstadisticasFamilias(const SeleccionFamilias &s, const QString &orderBy)
{
    const QStringList cabecera = CabeceraFamilias(s.Modo);
    const QStringList medidas = MedidasFamilias(s.Modo);
    ConsultaLineas c(QStringList{QStringLiteral("SELECT")});
    for (const QString &col : cabecera)
        c.agregar(QStringLiteral("   %1,").arg(col));
    // The header columns each end in a comma because measures follow in both modes; the last
    // measure must not have one before FROM.
    for (int i = 0; i < medidas.size(); ++i) {
        const QString coma = i + 1 < medidas.size() ? QStringLiteral(",") : QString();
        // The sum keeps the plain column's name as alias, so grid columns and reports find the
        // same field names in both variants.
        if (s.Consolidar)
            c.agregar(QStringLiteral("   SUM(%1.%2) AS %2%3").arg(kTabla, medidas[i], coma));
        else
            c.agregar(QStringLiteral("   %1.%2%3").arg(kTabla, medidas[i], coma));
    }
    // The join supplies the four CLIENTES columns of the header. As an inner join it also drops
    // statistics rows whose customer does not exist.
    c.agregar({QStringLiteral("FROM ") + kTabla,
               QStringLiteral("  INNER JOIN CLIENTES ON (%1.IDCLIENTE_ECFM = CLIENTES.IDCLIENTES)").arg(kTabla)});
    if (s.Consolidar) {
        c.agregar(QStringLiteral("WHERE (%1.ANIO_ECFM BETWEEN :ParAnioInicio AND :ParAnioFin)").arg(kTabla));
        c.empresas(QStringLiteral("%1.IDEMPRESA_ECFM").arg(kTabla), true, s.Empresa, s.GrupoEmpresas);
    } else {
        c.agregar({QStringLiteral("WHERE (%1.IDEMPRESA_ECFM = :ParEmpresa)").arg(kTabla),
                   QStringLiteral("AND (%1.ANIO_ECFM BETWEEN :ParAnioInicio AND :ParAnioFin)").arg(kTabla)});
        c.asignar(QStringLiteral("ParEmpresa"), s.Empresa);
    }
    // Both regenerations write the table, each its own level: the family rows (article 0) for the
    // families, the article rows for the articles.
    c.agregar(QStringLiteral("AND (%1.IDARTICULO_ECFM %2 0)")
                  .arg(kTabla, s.Modo == ModoFamilias::Articulos ? QStringLiteral("<>") : QStringLiteral("=")));
    c.asignar(QStringLiteral("ParAnioInicio"), s.AnioDesde);
    c.asignar(QStringLiteral("ParAnioFin"), s.AnioHasta);
    for (const RangoFamilias &r : kRangos) {
        if (r.entidad == Entidad::Articulos && s.Modo != ModoFamilias::Articulos)
            continue;
        if (!s.Aplicados.contains(r.entidad))
            continue;
        // The definition holds pointers to members of RangosSeleccion, which lets one loop read
        // the bounds of every entity.
        const DefinicionEntidad &def = DefinicionDe(r.entidad);
        const QString p = QLatin1String(r.parametro);
        c.agregar(QStringLiteral("AND (%1 BETWEEN :%2 AND :%3)")
                      .arg(columna(r.columna), ConsultaLineas::desde(p), ConsultaLineas::hasta(p)));
        // An empty edit compares as the empty text.
        const QString desde = s.*def.desde, hasta = s.*def.hasta;
        // A null text that reached the database as NULL would make BETWEEN true for no row, so
        // both bounds are turned into an empty text that is not null.
        c.asignar(ConsultaLineas::desde(p), desde.isNull() ? QStringLiteral("") : desde);
        c.asignar(ConsultaLineas::hasta(p), hasta.isNull() ? QStringLiteral("") : hasta);
    }
    if (s.Consolidar) {
        // Every column that is not summed, the company among them.
        QStringList grupo = cabecera;
        // SQL requires each selected column that is not summed to be grouped by, and reusing the
        // header list guarantees that. Year and company id are among them, so rows of different
        // years or companies stay apart.
        c.agregar(QStringLiteral("GROUP BY ") + grupo.join(QStringLiteral(", ")));
    }
    if (!orderBy.isEmpty())
        c.agregar(orderBy);
    return c;
}
