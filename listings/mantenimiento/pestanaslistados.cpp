/*
 * Defines which listing types each sub-tab and module shows, and finds the place where a given
 * type is opened. Both tables are written as inclusive number ranges, from which come the SQL
 * conditions as well as the in-memory test, so the two agree on what a place lists. One
 * collections sub-tab also takes the types that no other place lists; its condition is derived
 * from all the other ranges once these are known. TextoTiposListados and SentenciaMarcarPlantillas
 * turn a condition into full statements, and UbicacionTipoAbrir checks its own preferred places
 * against the tables before using them.
 */
#include "listings/mantenimiento/pestanaslistados.h"

#include <initializer_list>
#include <utility>

namespace {

using Rango = std::pair<int, int>;

// One bracketed test per range: {2500, 2500} gives "(TipoListado = 2500)" and {102, 149} gives
// "(TipoListado BETWEEN 102 AND 149)". The brackets let callers join the parts with OR or put NOT
// before them.
QStringList Partes(const QList<Rango> &rangos)
{
    QStringList partes;
    for (const Rango &r : rangos) {
        if (r.first == r.second)
            partes << QStringLiteral("(TipoListado = %1)").arg(r.first);
        else
            partes << QStringLiteral("(TipoListado BETWEEN %1 AND %2)").arg(r.first).arg(r.second);
    }
    return partes;
}

// "AND (...)" over one or more inclusive ranges of types.
QStringList Condicion(const QList<Rango> &rangos)
{
    // Needs at least one range; an empty list would give "AND ()", which is not valid SQL. Mod
    // checks for that before calling.
    const QStringList partes = Partes(rangos);
    if (partes.size() == 1)
        return {QStringLiteral("AND ") + partes.first()};
    // The outer brackets hold the alternatives together. Without them, "AND a OR b" would let rows
    // matching b through whatever their company group.
    return {QStringLiteral("AND (") + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')')};
}

// Counts both ends as inside, as BETWEEN does in the SQL, so a type passes here exactly when it
// passes the condition built from the same ranges. An empty list contains nothing.
bool Contiene(const QList<Rango> &rangos, int t)
{
    for (const Rango &r : rangos) {
        if (t >= r.first && t <= r.second)
            return true;
    }
    return false;
}

SubpestanaListados Sub(int area, int tag, const char *titulo, std::initializer_list<Rango> rangos,
                       const char *prefijo = "", PaginaVentas pagina = PaginaVentas::Informes, bool ordenada = false)
{
    // The values follow the member order of SubpestanaListados. The ranges are stored beside the
    // condition made from them, and the closing false is `resto`, which SubpestanasListados later
    // sets for a single entry.
    return {area, pagina, tag, QString::fromUtf8(titulo), Condicion(rangos), QString::fromUtf8(prefijo), ordenada,
            QList<Rango>(rangos), false};
}

ModuloListados Mod(const QString &texto, const QString &pagina, std::initializer_list<Rango> rangos)
{
    // A module without ranges gets an empty condition, which filters nothing in SQL, while
    // Contiene finds no type in it.
    return {texto, pagina, rangos.size() ? Condicion(rangos) : QStringList(), QList<Rango>(rangos)};
}

// True when a place other than the sub-tab of the rest lists the type.
bool OtroLugarLista(int t);

} // namespace

const QList<ModuloListados> &ModulosListados()
{
    // Built on first use and kept for the whole run, so references into it stay valid. A module's
    // position is its number in UbicacionTipoAbrir, and the first entry must remain the one
    // without ranges, because the search there starts at the second.
    static const QList<ModuloListados> modulos = {
        Mod(QStringLiteral("Tessara SQL"), QString(), {}),
        Mod(QStringLiteral("Fabricación"), QStringLiteral("FABRICACIÓN"),
            {{2500, 2500}, {2510, 2510}, {2520, 2520}, {2600, 2600}, {2700, 2700}, {2710, 2714}}),
        Mod(QStringLiteral("Mód. Transportes"), QStringLiteral("TRANSPORTE"), {{1102, 1102}}),
        Mod(QStringLiteral("R.M.A."), QStringLiteral("R.M.A."), {{4600, 4600}, {4650, 4650}, {4700, 4700}}),
        // The catalogue's automotive types.
        Mod(QStringLiteral("Automoción"), QStringLiteral("AUTOMOCIÓN"), {{5000, 5000}, {5010, 5010}}),
        Mod(QStringLiteral("Facturación"), QStringLiteral("FACTURACIÓN PERIÓDICA"), {{6000, 6999}}),
        Mod(QStringLiteral("Distribución"), QStringLiteral("DISTRIBUCIÓN"), {{7000, 7099}}),
    };
    return modulos;
}

const QList<SubpestanaListados> &SubpestanasListados()
{
    constexpr auto M = AreaMaestros, V = AreaVentas, C = AreaCompras, K = AreaCobros, P = AreaPagos,
                   E = AreaEstadisticas;
    constexpr auto Mas = PaginaVentas::Mas;
    // A tag is unique within its area and page, not beyond: sales has a tag 0 on both pages.
    // Ranges may overlap between places; 8610 is in "Albaranes" and in "Alb.  Transporte", and 250
    // is in three sub-tabs. The order of the entries matters where the first match wins.
    static const QList<SubpestanaListados> subpestanas = {
        Sub(M, 0, "Clientes", {{102, 149}}, "Clientes"),
        Sub(M, 1, "Clientes Sin Ventas", {{9200, 9249}}, "Clientes Sin Ventas"),
        Sub(M, 2, "Proveedores", {{301, 301}}, "Proveedores"),
        Sub(M, 3, "Prov. Sin Compra", {{302, 302}}, "Proveedores"),
        Sub(M, 4, "Artículos", {{350, 358}}, "Artículos"),
        Sub(M, 5, "Listado de Tarifas", {{8900, 8907}}, "Listado de Tarifas"),
        Sub(M, 6, "Extracto de Artículo", {{220, 229}}, "Extracto de Artículos"),
        Sub(M, 7, "Cob./Pag. Por Banco", {{250, 259}}, "Cobros-Pagos por Banco"),
        Sub(V, 0, "Presupuestos", {{9050, 9060}}, "Presupuestos"),
        Sub(V, 1, "Presupuesto Por Art.", {{9030, 9043}}, "Presupuestos Por Artículo"),
        Sub(V, 2, "Pedidos", {{520, 520}, {9000, 9010}}, "Pedidos"),
        Sub(V, 3, "Pedidos Por Artículo", {{9011, 9022}}, "Pedidos Por Artículo"),
        Sub(V, 4, "Control Ped/Alb/Fact", {{9300, 9305}}, "Control Pedidos/Albaranes/Facturas"),
        Sub(V, 5, "Albaranes", {{8610, 8631}}, "Albaranes"),
        Sub(V, 6, "Albaranes Por Art.", {{8600, 8609}}, "Albaranes Por Artículo"),
        Sub(V, 7, "De Carga", {{610, 621}}, "Informes de Carga"),
        Sub(V, 8, "Resumen Facturas", {{8640, 8647}}, "Resumen Facturas"),
        Sub(V, 9, "Res. Fact. Por Bases", {{8650, 8659}}, "Resumen Facturas Por Bases"),
        Sub(V, 10, "Ventas Agrupadas", {{9100, 9106}}, "Ventas Agrupadas"),
        Sub(V, 11, "Listado 347", {{660, 660}}, "Listado 347"),
        Sub(V, 0, "Ultimo Precio", {{8500, 8515}}, "Último precio", Mas),
        Sub(V, 1, "Imp. Alcohol", {{8800, 8835}}, "Impuestos del Alcohol", Mas),
        Sub(V, 2, "Tarifas P.V.P.", {{8900, 8902}}, "Tarifas de PVP", Mas),
        Sub(V, 3, "Comisiones Factura", {{8950, 8952}}, "Comisiones Factura", Mas),
        Sub(V, 4, "Comisiones Albarán", {{9900, 9920}}, "Comisiones Albarán", Mas),
        Sub(V, 5, "Bonif. a Clientes", {{8840, 8849}}, "Bonificaciones a Clientes", Mas),
        Sub(V, 6, "Liquidación de Carga", {{8850, 8859}}, "Liquidaciones de la Carga", Mas),
        Sub(V, 7, "Liquidación Comisiones", {{8860, 8869}}, "Liquidación de Comisiones de Agentes", Mas),
        Sub(V, 8, "Comisiones Complejas", {{8870, 8879}}, "Condiciones de Comisiones de Agentes", Mas),
        Sub(V, 9, "Mod. Bebidas", {{8880, 8886}}, "Ventas Nacionales - Mod. Bebidas", Mas),
        Sub(V, 10, "Alb.  Transporte", {{8610, 8610}}, "Por Vehículos/ Camiones", Mas),
        // Compras: the order they stand in differs from their tags.
        Sub(C, 0, "Último Precio", {{8960, 8963}}),
        Sub(C, 1, "Art. Ptes. Serv/Rec.", {{2550, 2599}}),
        Sub(C, 5, "Resumen Ped./Art.", {{750, 759}}),
        Sub(C, 2, "Pre-Pedidos", {{710, 714}}),
        Sub(C, 3, "Resumen Facturas", {{921, 929}}),
        Sub(C, 4, "Res. Fact. Por Bases", {{910, 910}, {911, 911}, {915, 915}}),
        Sub(C, 6, "Estadistica Por Mes", {{912, 912}, {916, 919}}),
        Sub(K, 0, "Situación de Cobros", {{1270, 1286}}, "", PaginaVentas::Informes, true),
        Sub(K, 1, "Planificación Cobros", {{1300, 1300}, {1365, 1365}}),
        Sub(K, 2, "Antigüedad Deuda", {{250, 250}}),
        // The collections and payments by bank and the collections of the day; and every type no
        // other place lists (the free listings, the suite's other programs), which would
        // otherwise be listed nowhere.
        Sub(K, 3, "Sit. Cobros/Pagos", {{250, 259}}),
        Sub(P, 0, "Vtos. de Pago", {{950, 970}}),
        Sub(E, 0, "Cliente/Mes", {{8701, 8704}, {1700, 1709}}),
        Sub(E, 1, "Cliente/Año", {{8711, 8714}, {1710, 1719}}),
        Sub(E, 2, "Proveedor/Mes", {{1800, 1808}}),
        Sub(E, 3, "Proveedor/Año", {{1810, 1818}}),
        Sub(E, 4, "Ventas Por Familia", {{8730, 8732}}),
        Sub(E, 5, "Ventas Por Fam./Art.", {{8733, 8733}, {8734, 8734}}),
    };
    // A second list is needed because the condition of the rest depends on the ranges of all the
    // other entries. The function runs once, on first use, and works on a copy.
    static const QList<SubpestanaListados> conResto = [] {
        QList<SubpestanaListados> r = subpestanas;
        QStringList otros;
        for (const SubpestanaListados &s : subpestanas) {
            // Its own ranges stay out of the negated part, since they are added as a separate
            // alternative below.
            if (!(s.area == AreaCobros && s.tag == 3))
                otros += Partes(s.rangos);
        }
        // Module types count as listed elsewhere too, so the rest does not repeat them. The module
        // without ranges adds nothing.
        for (const ModuloListados &m : ModulosListados())
            otros += Partes(m.rangos);
        for (SubpestanaListados &s : r) {
            if (s.area == AreaCobros && s.tag == 3) {
                s.resto = true;
                // The result reads "AND (own ranges OR NOT (all other ranges))". Type 255 passes
                // through the first part although a master data sub-tab lists it too, 9250 passes
                // through the second because no range holds it, and 102 fails both.
                s.condicion = QStringList{QStringLiteral("AND (") + Partes(s.rangos).join(QStringLiteral(" OR "))
                                          + QStringLiteral(" OR NOT (") + otros.join(QStringLiteral(" OR "))
                                          + QStringLiteral("))")};
            }
        }
        return r;
    }();
    return conResto;
}

namespace {

// In-memory counterpart of the negated part of that condition, so it has to look at the same
// sub-tabs and modules. It calls SubpestanasListados and therefore must not be used while that
// list is being built, as re-entering the initialisation of a static is undefined.
bool OtroLugarLista(int t)
{
    for (const SubpestanaListados &s : SubpestanasListados()) {
        if (!s.resto && Contiene(s.rangos, t))
            return true;
    }
    for (const ModuloListados &m : ModulosListados()) {
        if (Contiene(m.rangos, t))
            return true;
    }
    return false;
}

} // namespace

bool SubpestanaListaTipo(const SubpestanaListados &s, int TipoListado)
{
    // Mirrors the SQL condition: for the sub-tab of the rest, 255 is accepted by its ranges and
    // 9250 because no other place lists it; for the other sub-tabs the ranges alone decide.
    return Contiene(s.rangos, TipoListado) || (s.resto && !OtroLugarLista(TipoListado));
}

const SubpestanaListados *BuscarSubpestana(int area, PaginaVentas pagina, int tag)
{
    // Sales is the one area with two pages; entries of the others are stored under Informes. The
    // page passed for them is ignored, so purchases with Mas and tag 2 still finds "Pre-Pedidos".
    if (area != AreaVentas)
        pagina = PaginaVentas::Informes;
    for (const SubpestanaListados &s : SubpestanasListados()) {
        if (s.area == area && s.pagina == pagina && s.tag == tag)
            return &s;
    }
    return nullptr;
}

QStringList TextoTiposListados(const QStringList &condicion, bool ordenada)
{
    // SentenciaMarcarPlantillas skips these fixed lines by position, so their number must stay
    // three.
    QStringList texto = {QStringLiteral("SELECT DISTINCT TipoListado"), QStringLiteral("FROM LISTADOS"),
                         QStringLiteral("WHERE (GrupoEmpresas = :ParGrupoEmpresas)")};
    // The condition brings its own leading AND. An empty one leaves the query listing all types of
    // the group.
    texto << condicion;
    if (ordenada)
        texto << QStringLiteral("ORDER BY TIPOLISTADO");
    return texto;
}

// Turns a text made by TextoTiposListados into an UPDATE over the same listings, so the marked
// templates are those the sub-tab or module shows. The caller still has to give ParGrupoEmpresas
// its value.
QString SentenciaMarcarPlantillas(const QStringList &textoTipos)
{
    QString sentencia =
        QStringLiteral("UPDATE LISTADOS SET GENERADOR = 1, PRIVADO = 1 WHERE (GrupoEmpresas = :ParGrupoEmpresas) ");
    // Starts after SELECT, FROM and WHERE, which the UPDATE replaces. From the text for type 660,
    // just "AND (TipoListado = 660)" is carried over; with no condition the statement reaches each
    // listing of the group.
    for (qsizetype i = 3; i < textoTipos.size(); ++i) {
        // ORDER BY has no place in this UPDATE and is left out.
        if (!textoTipos[i].contains(QLatin1String("ORDER BY")))
            sentencia += textoTipos[i];
    }
    return sentencia;
}

UbicacionTipoListado UbicacionTipoAbrir(int t)
{
    // Pairs ranges of types with the place preferred for opening them.
    struct Regla
    {
        std::initializer_list<Rango> rangos;
        UbicacionTipoListado donde;
    };
    constexpr auto I = PaginaVentas::Informes, Mas = PaginaVentas::Mas;
    // These ranges may differ from those of the sub-tabs, so a rule is a preference that is
    // checked below. No type falls under two rules, so their order does not affect the result.
    static const Regla reglas[] = {
        {{{102, 149}}, {AreaMaestros, I, 0}},
        {{{220, 229}}, {AreaMaestros, I, 6}},
        {{{250, 250}}, {AreaCobros, I, 1}},
        {{{251, 260}}, {AreaMaestros, I, 7}},
        {{{301, 303}}, {AreaMaestros, I, 2}},
        {{{350, 358}}, {AreaMaestros, I, 4}},
        {{{520, 520}, {9000, 9010}}, {AreaVentas, I, 2}},
        {{{610, 621}}, {AreaVentas, I, 7}},
        {{{660, 660}}, {AreaVentas, I, 11}},
        {{{710, 714}}, {AreaCompras, I, 2}},
        {{{750, 759}}, {AreaCompras, I, 5}},
        {{{910, 911}, {915, 915}}, {AreaCompras, I, 4}},
        {{{912, 912}, {916, 919}}, {AreaCompras, I, 6}},
        {{{921, 929}}, {AreaCompras, I, 3}},
        {{{950, 970}}, {AreaPagos, I, 0}},
        {{{1200, 1265}}, {AreaCobros, I, 1}},
        {{{1270, 1286}}, {AreaCobros, I, 0}},
        {{{1300, 1365}}, {AreaCobros, I, 2}},
        {{{1700, 1709}, {8701, 8704}}, {AreaEstadisticas, I, 0}},
        {{{1710, 1719}, {8711, 8714}}, {AreaEstadisticas, I, 1}},
        {{{1800, 1808}}, {AreaEstadisticas, I, 2}},
        {{{1810, 1818}}, {AreaEstadisticas, I, 3}},
        {{{2550, 2599}}, {AreaCompras, I, 1}},
        {{{8500, 8549}}, {AreaVentas, Mas, 0}},
        {{{8610, 8610}}, {AreaVentas, Mas, 10}},
        {{{8600, 8609}, {8611, 8619}}, {AreaVentas, I, 6}},
        {{{8620, 8631}}, {AreaVentas, I, 5}},
        {{{8640, 8649}}, {AreaVentas, I, 8}},
        {{{8650, 8659}}, {AreaVentas, I, 9}},
        {{{8730, 8732}}, {AreaEstadisticas, I, 4}},
        {{{8733, 8734}}, {AreaEstadisticas, I, 5}},
        {{{8800, 8834}}, {AreaVentas, Mas, 1}},
        {{{8840, 8849}}, {AreaVentas, Mas, 5}},
        {{{8850, 8859}}, {AreaVentas, Mas, 6}},
        {{{8860, 8869}}, {AreaVentas, Mas, 7}},
        {{{8870, 8879}}, {AreaVentas, Mas, 8}},
        {{{8900, 8907}}, {AreaMaestros, I, 5}},
        {{{8950, 8952}}, {AreaVentas, Mas, 3}},
        {{{8960, 8963}}, {AreaCompras, I, 0}},
        {{{9011, 9022}}, {AreaVentas, I, 3}},
        {{{9030, 9043}}, {AreaVentas, I, 1}},
        {{{9050, 9060}}, {AreaVentas, I, 0}},
        {{{9200, 9250}}, {AreaMaestros, I, 1}},
        {{{9900, 9920}}, {AreaVentas, Mas, 4}},
    };
    // The table's place, when it lists the type.
    for (const Regla &r : reglas) {
        if (!Contiene(QList<Rango>(r.rangos), t))
            continue;
        const SubpestanaListados *s = BuscarSubpestana(r.donde.area, r.donde.pagina, r.donde.tag);
        // Opening a type where it is not listed would leave it out of sight. 8610 is accepted on
        // the second sales page, while 8611 is sent to tag 6, which ends at 8609, and so goes on
        // to the search below.
        if (s && SubpestanaListaTipo(*s, t))
            return r.donde;
        // No later rule can hold the type, so the search moves on to the tables.
        break;
    }
    // Else the first place that lists it: a sub-tab, a module, or the sub-tab of the rest.
    for (const SubpestanaListados &s : SubpestanasListados()) {
        // The first entry in list order wins: 8611 is found in "Albaranes", and 302, refused at
        // the suppliers sub-tab, in "Prov. Sin Compra". The rest is passed over here, as it would
        // take types that a module lists.
        if (!s.resto && SubpestanaListaTipo(s, t))
            return {s.area, s.pagina, s.tag};
    }
    const QList<ModuloListados> &modulos = ModulosListados();
    // Begins at 1 because the first module has no ranges. The index goes into the fourth value of
    // the place; 5000, for example, gives 4.
    for (int m = 1; m < modulos.size(); ++m) {
        if (Contiene(modulos[m].rangos, t))
            return {AreaVentas, I, 0, m};
    }
    // Types that no sub-tab or module lists end here, such as 9250: its rule names a sub-tab that
    // stops at 9249.
    for (const SubpestanaListados &s : SubpestanasListados()) {
        if (s.resto)
            return {s.area, s.pagina, s.tag};
    }
    // Reached only if no entry were marked as the rest; it gives the function a result on that
    // path too.
    return {AreaVentas, I, 0};
}
