/*
 * Builds the SQL that lists the groups a report pages through, opens it on a query and moves that
 * query's cursor from group to group. The table's definition decides the key column and the scope,
 * and the same statement with its parameters feeds the hidden search lookups, so a row found there
 * can be located in the list by ID. Empezar resets the bar and answers which list to load,
 * CargarGrupo loads it, and the steps then work on the open query. CondicionGrupoVentas restricts
 * the report's own statement, reading the group from the selection and not from the list.
 */
#include "reports/comun/paginaciongrupos.h"

#include "controls/lookup/tqndbeditlookup.h"
#include "core/data/tqnrxmemorydata.h"
#include "reports/comun/tforminforme.h"

#include "core/components/tqnibquery.h"
#include "core/mensajes/mensajes.h"
#include "core/varios/varios.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

namespace {

// What a table's groups are keyed by: documents by number (listed by series and number), vehicles
// by plate, the others by code.
ClaveEntidad claveDe(const QString &tabla)
{
    // A table without a definition falls back to the code key, so it is listed by Codigo and
    // Nombre.
    const DefinicionEntidad *d = DefinicionDeTabla(tabla);
    return d ? d->clave : ClaveEntidad::Codigo;
}

bool esDocumento(const QString &tabla)
{
    return claveDe(tabla) == ClaveEntidad::Numero;
}

QString valorCampo(TqnIBQuery &q, const char *campo)
{
    // A closed or empty list has no current row to read. A column the list lacks gives the same
    // empty text: a document list has NUMERO but no CODIGO.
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
    const DefinicionEntidad *def = DefinicionDeTabla(tabla);
    const ClaveEntidad tipo = claveDe(tabla);
    const bool documentos = tipo == ClaveEntidad::Numero;
    const QString clave = documentos                         ? QStringLiteral("Numero")
                          : tipo == ClaveEntidad::Matricula ? QStringLiteral("Matricula")
                                                            : QStringLiteral("Codigo");
    if (documentos) {
        c.agregar(QStringLiteral("SELECT %1.SERIEDOCUMENTO,").arg(tabla));
        c.agregar(QStringLiteral("%1.Numero,").arg(tabla));
    } else if (tipo == ClaveEntidad::Matricula) {
        // The plate and the make take the names Codigo and Nombre, so CodigoActual and the columns
        // set in EnlazarBusqueda work for vehicles as they do for coded tables.
        c.agregar(QStringLiteral("SELECT Matricula as Codigo,"));
        c.agregar(QStringLiteral("Marca as Nombre,"));
    } else {
        c.agregar(QStringLiteral("SELECT Codigo,"));
        c.agregar(QStringLiteral("Nombre,"));
    }
    // The key column is ID followed by the table name, IDALBARANESVENTA for ALBARANESVENTA; the
    // common alias ID is what Localizar looks for whatever the table.
    c.agregar(QStringLiteral("ID") + tabla + QStringLiteral(" as ID"));
    c.agregar(QStringLiteral("FROM ") + tabla);

    // Conditions joined by AND after one WHERE.
    QStringList condiciones;
    // A company table takes idEmpresa and ignores idAmbito. Other tables, those without a
    // definition included, are limited to the company group when idAmbito has text and are
    // otherwise unscoped.
    if (def && def->ambito == AmbitoEntidad::Empresa) {
        condiciones << QStringLiteral("Empresa = :ParAmbito");
        c.asignar(QStringLiteral("ParAmbito"), idEmpresa.toInt());
    } else if (!idAmbito.isEmpty()) {
        condiciones << QStringLiteral("GrupoEmpresas = :ParAmbito");
        c.asignar(QStringLiteral("ParAmbito"), idAmbito.toInt());
    }
    // Adds one end of the range; an empty end adds nothing, so the range may stay open on either
    // side. Document numbers are bound as integers, so " 12 " becomes 12 and 9 sorts below 10;
    // codes and plates are bound as the text they are.
    auto extremo = [&](const QString &valor, const char *op, const char *parametro) {
        if (valor.isEmpty())
            return;
        condiciones << QStringLiteral("%1 %2 :%3").arg(clave, QLatin1String(op), QLatin1String(parametro));
        c.asignar(QLatin1String(parametro), documentos ? QVariant(valor.trimmed().toInt()) : QVariant(valor));
    };
    extremo(desde, ">=", "ParDesde");
    extremo(hasta, "<=", "ParHasta");
    // The scope was added first, so with a group and a from end the lines read "WHERE
    // GrupoEmpresas = :ParAmbito" and "AND Codigo >= :ParDesde". With no conditions there is no
    // WHERE at all.
    for (int i = 0; i < condiciones.size(); ++i)
        c.agregar((i == 0 ? QStringLiteral("WHERE ") : QStringLiteral("AND ")) + condiciones[i]);
    c.agregar(QStringLiteral("ORDER BY ") + clave + QStringLiteral(" ASC"));
    return c;
}

ConsultaLineas PaginacionGrupos::Consulta(Entidad entidad, const RangosSeleccion &s, int idEmpresa,
                                          int idGrupoEmpresas)
{
    const DefinicionEntidad &d = DefinicionDe(entidad);
    // The definition holds pointers to members of the selection; a null one means the entity has
    // no such end, and the empty text leaves that side unbounded.
    const QString desde = d.desde ? s.*d.desde : QString();
    // The one agent bounds both ends.
    const QString hasta = entidad == Entidad::Agentes ? desde : d.hasta ? s.*d.hasta : QString();
    const QString empresa = QString::number(idEmpresa);
    return Consulta(d.tabla, d.ambito == AmbitoEntidad::Empresa ? empresa : QString::number(idGrupoEmpresas),
                    empresa, desde, hasta);
}

ConsultaLineas PaginacionGrupos::Cargar(TqnIBQuery &query, const QString &tabla, const QString &idAmbito,
                                        const QString &idEmpresa, const QString &desde, const QString &hasta)
{
    return Abrir(query, Consulta(tabla, idAmbito, idEmpresa, desde, hasta));
}

ConsultaLineas PaginacionGrupos::Cargar(TqnIBQuery &query, Entidad entidad, const RangosSeleccion &s)
{
    return Abrir(query, Consulta(entidad, s, IdEmpresaSesion, IdGrupoEmpresasSesion));
}

std::optional<Entidad> PaginacionGrupos::EntidadDeGrupo(const QString &grupo)
{
    // Apart from outer blanks the choice must equal the caption exactly, accents and case
    // included, so a caption changed in a combo has to change here and in CondicionGrupoVentas
    // too.
    static const QList<QPair<QString, Entidad>> grupos = {
        {QStringLiteral("Series"), Entidad::Series},
        {QStringLiteral("Agentes"), Entidad::Agentes},
        {QStringLiteral("Albaranes"), Entidad::Albaranes},
        {QStringLiteral("Presupuestos"), Entidad::Presupuestos},
        {QStringLiteral("Clientes"), Entidad::Clientes},
        {QStringLiteral("Rutas"), Entidad::Rutas},
        {QStringLiteral("Zonas"), Entidad::Zonas},
        {QStringLiteral("Familias"), Entidad::Familias},
        {QStringLiteral("Artículos"), Entidad::Articulos},
        {QStringLiteral("Almacenes"), Entidad::Almacenes},
        {QStringLiteral("Formas de Pago"), Entidad::FormasPago},
        {QStringLiteral("Proveedores"), Entidad::Proveedores},
        {QStringLiteral("Bancos"), Entidad::Bancos},
        {QStringLiteral("Series de Facturas"), Entidad::SeriesFacturas},
        {QStringLiteral("Vehículos"), Entidad::Vehiculos},
        {QStringLiteral("Conductores"), Entidad::Conductores},
    };
    for (const auto &[nombre, entidad] : grupos)
        if (grupo.trimmed() == nombre)
            return entidad;
    return std::nullopt;
}

bool PaginacionGrupos::CargarGrupo(TqnIBQuery &query, const QString &grupo, const RangosSeleccion &s,
                                   const QList<TqnDBEditLookup *> &busquedas)
{
    const std::optional<Entidad> entidad = EntidadDeGrupo(grupo);
    if (!entidad)
        return false;
    // The lookups receive the very statement that was opened, so the search and the list share
    // scope, range and order.
    const ConsultaLineas lista = Cargar(query, *entidad, s);
    for (TqnDBEditLookup *l : busquedas)
        EnlazarBusqueda(*l, DefinicionDe(*entidad).tabla, lista);
    return true;
}

ConsultaLineas PaginacionGrupos::Abrir(TqnIBQuery &query, const ConsultaLineas &c)
{
    // The previous list is closed and its text emptied before the new lines and parameters go in,
    // so nothing of the old statement remains.
    query.close();
    query.setSql(QStringList());
    c.aplicar(query);
    query.open();
    query.first();
    return c;
}

bool PaginacionGrupos::Anterior(TqnIBQuery &query)
{
    // The test comes before the move. From group 2, the first step back reaches group 1, the
    // second stays there and sets bof(), and the third answers false; Siguiente mirrors this with
    // eof().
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
    // Only the sign counts: a negative step goes back one group, anything else forward one.
    if (paso < 0 ? !Anterior(query) : !Siguiente(query))
        MostrarAviso(paso < 0 ? QStringLiteral("Ya está al comienzo del Grupo")
                              : QStringLiteral("Ya está al final del Grupo"));
}

QString PaginacionGrupos::Empezar(TqnIBQuery &query, PaginaSeleccion &s, const QComboBox &combo, QDateEdit &dia,
                                  const QList<QDateEdit *> &dias, const QList<QPushButton *> &botones)
{
    // Everything is reset first, so each choice below undoes just what it needs. Closing the list
    // also makes CodigoActual and NumeroActual answer empty until another one is loaded.
    for (QDateEdit *d : dias)
        d->hide();
    for (QPushButton *b : botones)
        b->setEnabled(true);
    s.GroupBy.clear();
    query.close();
    const QString eleccion = combo.currentText().trimmed();
    if (eleccion.isEmpty() || eleccion == QLatin1String("Ninguno")) {
        for (QPushButton *b : botones)
            b->setEnabled(false);
        return {};
    }
    s.GroupBy = eleccion;
    // Dates have no list: the query stays closed, the buttons stay enabled, and PasoGrupo moves by
    // FechaGrupo instead of by rows.
    if (eleccion == QLatin1String("Fechas")) {
        dia.show();
        return {};
    }
    return eleccion;
}

void PaginacionGrupos::PasoGrupo(TqnIBQuery &query, PaginaSeleccion &s, int paso, const QList<QDateEdit *> &dias)
{
    if (s.GroupBy != QLatin1String("Fechas")) {
        Paso(query, paso);
        return;
    }
    // The step is added as calendar days, so 31 January plus 1 is 1 February. Setting a new date
    // makes the picker emit dateChanged, so whatever is connected to that signal runs as well.
    s.FechaGrupo = s.FechaGrupo.addDays(paso);
    for (QDateEdit *d : dias)
        d->setDate(s.FechaGrupo);
}

void PaginacionGrupos::DiaElegido(TFormInforme &form, PaginaSeleccion &s, QDate dia, QDateEdit &desde,
                                  QDateEdit &hasta, const std::function<void()> &confirmar)
{
    // Both ends of the range take the same day, and the no-print mark is set before confirmar
    // because that call starts the run.
    s.FechaGrupo = dia;
    desde.setDate(dia);
    hasta.setDate(dia);
    form.NoImprimirTrasEjecucion();
    confirmar();
}

bool PaginacionGrupos::Localizar(TqnIBQuery &query, TqnDBEditLookup &busqueda)
{
    // The search result carries the ID alias because EnlazarBusqueda gave the lookup the list's
    // statement; without a result or that field there is nothing to look for.
    TqnRxMemoryData *r = busqueda.DataSetResultado();
    data::Field *id = r ? r->findField(QStringLiteral("ID")) : nullptr;
    if (!id || !query.isActive())
        return false;
    query.locate(QStringLiteral("ID"), id->asInteger());
    return true;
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
    // The lines hold just markers such as :ParAmbito and :ParDesde, so their values have to travel
    // with them.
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

void CondicionGrupoVentas(ConsultaLineas &c, const PaginaSeleccion &s)
{
    // Each condition names the CODIGO of a joined table, so the statement that receives it must
    // include that table under this name.
    static const QList<QPair<QString, QString>> columnas = {
        {QStringLiteral("Series"), QStringLiteral("SERIESDOCUMENTOS.CODIGO")},
        {QStringLiteral("Almacenes"), QStringLiteral("ALMACENES.CODIGO")},
        {QStringLiteral("Formas de Pago"), QStringLiteral("FORMASPAGO.CODIGO")},
        {QStringLiteral("Agentes"), QStringLiteral("AGENTESVENTA.CODIGO")},
        {QStringLiteral("Clientes"), QStringLiteral("CLIENTES.CODIGO")},
        {QStringLiteral("Rutas"), QStringLiteral("RUTAS.CODIGO")},
        {QStringLiteral("Zonas"), QStringLiteral("ZONAS.CODIGO")},
        {QStringLiteral("Familias"), QStringLiteral("FAMILIASARTICULOS.CODIGO")},
        {QStringLiteral("Artículos"), QStringLiteral("ARTICULOS.CODIGO")},
    };
    // Delivery notes are keyed by an integer number and dates by a range, so both are handled
    // before the table of code columns.
    if (s.GroupBy == QLatin1String("Albaranes")) {
        c.condicion(QStringLiteral("ALBARANESVENTA.NUMERO"), QStringLiteral("="), QStringLiteral("ParGrupo"),
                    s.NumeroGrupo.trimmed().toInt());
        return;
    }
    if (s.GroupBy == QLatin1String("Fechas")) {
        c.rangoFechas(QStringLiteral("ALBARANESVENTA.FECHAALBARAN"), QStringLiteral("ParFechaGrupo"), s.FechaGrupo,
                      s.FechaGrupo);
        return;
    }
    for (const auto &[grupo, columna] : columnas)
        if (s.GroupBy == grupo) {
            c.condicion(columna, QStringLiteral("="), QStringLiteral("ParGrupo"),
                        s.CodigoGrupo.isNull() ? QStringLiteral("") : s.CodigoGrupo);
            return;
        }
}
