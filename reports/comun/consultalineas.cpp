/*
 * Collects a statement's lines and its bound values apart from each other, and hands both to a
 * query in aplicar(). The range builders end in condicion(), which appends an AND line and binds
 * its value through asignar(), so the lines before them must already hold a WHERE with a
 * condition. A parameter name holds one value whatever its case: two ranges built on the same stem
 * share their bindings, and the later values win. The company group of a consolidated search
 * travels separately, through the connection's session context.
 */
#include "reports/comun/consultalineas.h"

#include "platform/sqldata/ibdatabase.h"
#include "platform/sqldata/ibquery.h"
#include "platform/sqldata/ibsql.h"
#include "platform/sqldata/ibtransaction.h"

QVariant ConsultaLineas::parametro(const QString &nombre) const
{
    for (const auto &p : m_parametros)
        if (p.first.compare(nombre, Qt::CaseInsensitive) == 0)
            return p.second;
    return {};
}

void ConsultaLineas::asignar(const QString &parametro, const QVariant &valor)
{
    // Replaced in place, so the list never holds a name twice and parametro() can stop at its
    // first match.
    for (auto &p : m_parametros)
        if (p.first.compare(parametro, Qt::CaseInsensitive) == 0) {
            p.second = valor;
            return;
        }
    m_parametros.append({parametro, valor});
}

void ConsultaLineas::condicion(const QString &columna, const QString &operador, const QString &parametro,
                               const QVariant &valor)
{
    m_lineas.append(QStringLiteral("AND (%1 %2 :%3)").arg(columna, operador, parametro));
    asignar(parametro, valor);
}

void ConsultaLineas::rangoCodigos(const QString &columna, const QString &parametro, const QString &desdeValor,
                                  const QString &hastaValor)
{
    // Each end stands alone: with only "B" as the lower end, a single ">=" line is added and the
    // range stays open above.
    if (!desdeValor.isEmpty())
        condicion(columna, QStringLiteral(">="), desde(parametro), desdeValor);
    if (!hastaValor.isEmpty())
        condicion(columna, QStringLiteral("<="), hasta(parametro), hastaValor);
}

void ConsultaLineas::rangoCodigosSiempre(const QString &columna, const QString &parametro, const QString &desdeValor,
                                         const QString &hastaValor)
{
    // An empty end still compares, as the empty text (never null).
    condicion(columna, QStringLiteral(">="), desde(parametro), desdeValor.isNull() ? QStringLiteral("") : desdeValor);
    condicion(columna, QStringLiteral("<="), hasta(parametro), hastaValor.isNull() ? QStringLiteral("") : hastaValor);
}

void ConsultaLineas::rangoNumeros(const QString &columna, const QString &parametro, const QString &desdeValor,
                                  const QString &hastaValor)
{
    // Bound as an integer so that 9 sorts before 10; compared as text, "10" would come first.
    // Blanks around the digits are dropped, and text that is not a whole number binds 0.
    if (!desdeValor.isEmpty())
        condicion(columna, QStringLiteral(">="), desde(parametro), desdeValor.trimmed().toInt());
    if (!hastaValor.isEmpty())
        condicion(columna, QStringLiteral("<="), hasta(parametro), hastaValor.trimmed().toInt());
}

void ConsultaLineas::rango(Entidad entidad, const RangosSeleccion &s, const QString &columna,
                           const QString &parametro)
{
    // The entity's definition holds pointers to the members of RangosSeleccion where its two ends
    // are kept. An entity without one has no range to read, and nothing is added.
    const DefinicionEntidad &d = DefinicionDe(entidad);
    if (!d.desde)
        return;
    const QString &col = columna.isEmpty() ? d.columna : columna;
    const QString &par = parametro.isEmpty() ? d.parametro : parametro;
    // The definition decides how the ends compare, even when the caller gives another column or
    // parameter stem.
    if (d.numerica())
        rangoNumeros(col, par, s.*d.desde, s.*d.hasta);
    else
        rangoCodigos(col, par, s.*d.desde, s.*d.hasta);
}

void ConsultaLineas::rangos(std::initializer_list<Entidad> entidades, const RangosSeleccion &s)
{
    for (Entidad e : entidades)
        rango(e, s);
}

void ConsultaLineas::rangoFechas(const QString &columna, const QString &parametro, QDate desdeDia, QDate hastaDia)
{
    // For 1 to 3 March this binds 1 March 00:00:00 and 3 March 23:59:59.999, so rows stamped
    // during the last day are included.
    condicion(columna, QStringLiteral(">="), desde(parametro), InicioDia(desdeDia));
    condicion(columna, QStringLiteral("<="), hasta(parametro), FinDia(hastaDia));
}

bool ConsultaLineas::conservarHastaWhere()
{
    for (int i = 0; i < m_lineas.size(); ++i)
        if (LineaConWhere(m_lineas[i])) {
            m_lineas = m_lineas.mid(0, i + 1);
            return true;
        }
    return false;
}

void ConsultaLineas::empresas(const QString &columna, bool consolidar, int empresa, int grupoEmpresas,
                              const QString &parEmpresa, const QString &parGrupo)
{
    // Just one of the two parameters is bound, the one named by the line that was added.
    if (!consolidar) {
        condicion(columna, QStringLiteral("="), parEmpresa, empresa);
        return;
    }
    agregar(QStringLiteral("AND (%1 IN (SELECT E.IDEMPRESAS FROM EMPRESAS E WHERE E.GRUPOEMPRESAS = :%2))")
                .arg(columna, parGrupo));
    asignar(parGrupo, grupoEmpresas);
}

void ConsultaLineas::empresaProcedimiento(const QString &parametro, bool consolidar, int empresa, int grupoEmpresas)
{
    asignar(parametro, consolidar ? -1 : empresa);
    // Set on every call, so a later call that does not consolidate clears the group and aplicar()
    // leaves the session context alone.
    m_grupoConsolidado = consolidar ? grupoEmpresas : 0;
}

namespace {

// The session's company group, named to the connection as the USER_SESSION context variable
// GRUPOEMPRESAS: the collection searches read there which companies "consolidated" covers.
void nombrarGrupoSesion(data::IBQuery &consulta, int grupo)
{
    data::IBDatabase *db = consulta.database();
    // The context is written through the query's own connection and transaction, so both must be
    // set on the query before aplicar(). Without them, or with the connection closed, it is left
    // as it was.
    data::IBTransaction *tr = consulta.transaction();
    if (!db || !db->connected() || !tr)
        return;
    data::IBSQL s;
    s.setDatabase(db);
    s.setTransaction(tr);
    s.sql = {QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'GRUPOEMPRESAS', :GRUPO) FROM RDB$DATABASE")};
    // Passed as text because context variables hold strings.
    s.setParam(QStringLiteral("GRUPO"), QString::number(grupo));
    s.execQuery();
}

} // namespace

void ConsultaLineas::aplicar(data::IBQuery &consulta) const
{
    // Done before the statement is handed over, so the group is already in the session when the
    // search runs.
    if (m_grupoConsolidado)
        nombrarGrupoSesion(consulta, m_grupoConsolidado);
    consulta.setSql(m_lineas);
    for (const auto &p : m_parametros)
        consulta.setParam(p.first, p.second);
}

bool LineaConWhere(const QString &linea)
{
    static const QString palabra = QStringLiteral("WHERE");
    // The match is case-sensitive and goes on past a failed candidate, so "WHERE" inside a longer
    // name does not hide a real one further along the line.
    for (qsizetype i = linea.indexOf(palabra); i >= 0; i = linea.indexOf(palabra, i + 1)) {
        if (i == 0)
            return true;
        // In "FROM A WHERE X" the word is at 7, with blanks at 6 and 12, so it counts. The size
        // check keeps at() within the line when the word ends it; such a line does not count
        // unless the word also starts it.
        const qsizetype despues = i + palabra.size();
        if (linea.at(i - 1) == QLatin1Char(' ') && despues < linea.size() && linea.at(despues) == QLatin1Char(' '))
            return true;
    }
    return false;
}

QDateTime InicioDia(QDate dia)
{
    return QDateTime(dia, QTime(0, 0));
}

QDateTime FinDia(QDate dia)
{
    // Milliseconds are the finest step QTime holds, so this is the latest time it can give for the
    // day.
    return QDateTime(dia, QTime(23, 59, 59, 999));
}
