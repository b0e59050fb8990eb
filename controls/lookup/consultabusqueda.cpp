/*
 * Turns the lines of a lookup's SELECT into the SQL that finds a typed code and the SQL that fills
 * and counts a search list. It works on text, line by line, without parsing SQL, so the layout
 * matters: the code column on the first line, the name column on the second, and GROUP and ORDER
 * on lines of their own. The helpers find the columns, the table and the WHERE clause; the two
 * builders then add conditions and, beside each one that names a parameter, its value. For a list,
 * SepararSentenciaScan must run first.
 */
#include "controls/lookup/consultabusqueda.h"

#include <QRegularExpression>

TOpciones NormalizarOpciones(TOpciones opciones)
{
    // Only the three unpaired options are copied straight over; a paired one gets in through par,
    // which adds it when its partner is absent. Asking for 0x01 and 0x02 together therefore gives
    // neither, while 0x01 alone gives 0x01.
    TOpciones r = opciones & (TOpcion::Incluir_Valores_Repetidos | TOpcion::Es_Compras | TOpcion::Usar_Datos_Auxiliares);
    auto par = [&](TOpcion a, TOpcion b) {
        if (opciones.testFlag(a) && !opciones.testFlag(b))
            r |= a;
        if (opciones.testFlag(b) && !opciones.testFlag(a))
            r |= b;
    };
    par(TOpcion::Filtrar_por_Grupo_de_Empresas, TOpcion::Filtrar_por_Empresa);
    par(TOpcion::Es_Tabla_Articulos, TOpcion::Es_Tabla_Clientes);
    return r;
}

namespace busqueda {

namespace {

int indiceCi(const QString &texto, const QString &buscado, int desde = 0)
{
    return int(texto.indexOf(buscado, desde, Qt::CaseInsensitive));
}

const QRegularExpression &reFrom()
{
    static const QRegularExpression re(QStringLiteral("\\bFROM\\s"), QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression &reWhere()
{
    static const QRegularExpression re(QStringLiteral("\\bWHERE\\b"), QRegularExpression::CaseInsensitiveOption);
    return re;
}

//! Index of the first line holding FROM, -1 without one.
int lineaFrom(const QStringList &sql)
{
    for (int i = 0; i < sql.size(); ++i)
        if (sql[i].contains(reFrom()))
            return i;
    return -1;
}

//! The statement's own WHERE clause, found from the FROM line on: line and column of the word.
bool buscarWhere(const QStringList &sql, int &linea, int &columna)
{
    const int desde = qMax(0, lineaFrom(sql));
    for (int i = desde; i < sql.size(); ++i) {
        const auto m = reWhere().match(sql[i]);
        if (m.hasMatch()) {
            linea = i;
            columna = int(m.capturedStart());
            return true;
        }
    }
    return false;
}

QString cortarAntesDe(QString texto, const QString &marca)
{
    const int i = indiceCi(texto, marca);
    if (i >= 0)
        texto.truncate(i);
    return texto;
}

//! The text condition: the column begins with (or contains) the text as given, upper-cased or
//! lower-cased.
QString condicionTexto(const QString &columna)
{
    // The cast keeps a pattern longer than the column (the text and its "%") from being cut.
    return QStringLiteral("(%1 LIKE CAST(:%2 AS VARCHAR(1024)) OR UPPER(%1) LIKE CAST(:%3 AS VARCHAR(1024)) OR %1 LIKE CAST(:%4 AS VARCHAR(1024)))")
        .arg(columna, QLatin1String(ParTexto), QLatin1String(ParTextoMayusculas), QLatin1String(ParTextoMinusculas));
}

// Supplies the values for the three names that condicionTexto puts in the SQL, so the two must
// change together. "Ab" gives "Ab%", "AB%" and "ab%", or "%Ab%", "%AB%" and "%ab%" with contiene.
QList<Parametro> parametrosTexto(const QString &texto, bool contiene)
{
    const QString antes = contiene ? QStringLiteral("%") : QString();
    const QString despues = QStringLiteral("%");
    return {{QLatin1String(ParTexto), antes + texto + despues},
            {QLatin1String(ParTextoMayusculas), antes + texto.toUpper() + despues},
            {QLatin1String(ParTextoMinusculas), antes + texto.toLower() + despues}};
}

//! The company or group condition the options ask for; empty without one.
QString condicionEmpresa(TOpciones opciones, const QString &referencia)
{
    // Filtrar_por_Empresa is tested first and wins if both filters arrive. Both conditions use one
    // parameter name, so the caller must supply the identifier of the kind the options select.
    if (opciones.testFlag(TOpcion::Filtrar_por_Empresa))
        return QStringLiteral("%1 = :%2").arg(Calificar(referencia, QStringLiteral("Empresa")), QLatin1String(ParValorGrupoEmpresas));
    if (opciones.testFlag(TOpcion::Filtrar_por_Grupo_de_Empresas))
        return QStringLiteral("%1 = :%2").arg(Calificar(referencia, QStringLiteral("GrupoEmpresas")), QLatin1String(ParValorGrupoEmpresas));
    return {};
}

//! Joins new conditions to the statement: they open the WHERE clause, or, when the statement
//! has one, that clause goes in brackets (so an OR inside it cannot escape them) and they
//! follow with AND.
void anadirCondiciones(QStringList &lineas, const QStringList &condiciones)
{
    if (condiciones.isEmpty())
        return;
    int linea = -1, columna = -1;
    if (buscarWhere(lineas, linea, columna)) {
        // 5 is the length of WHERE: "WHERE A = 1 OR B = 2" becomes "WHERE ( A = 1 OR B = 2", and
        // the line added next closes the bracket. The clause must therefore run to the last line,
        // with GROUP and ORDER taken out beforehand.
        lineas[linea].insert(columna + 5, QStringLiteral(" ("));
        lineas << QStringLiteral(") AND ") + condiciones.join(QStringLiteral(" AND "));
    } else {
        lineas << QStringLiteral("WHERE ") + condiciones.join(QStringLiteral(" AND "));
    }
}

} // namespace

QString ColumnaCodigo(const QStringList &sql)
{
    if (sql.isEmpty())
        return {};
    QString linea = sql.first();
    const int i = indiceCi(linea, QStringLiteral("SELECT "));
    if (i < 0)
        return {};
    // 7 skips "SELECT ". FIRST is removed before DISTINCT because both patterns are tied to the
    // start of the text: "SELECT FIRST 10 DISTINCT C.CODIGO AS COD, C.NOMBRE" shrinks to "C.CODIGO
    // AS COD, C.NOMBRE", then to "C.CODIGO AS COD" and finally to "C.CODIGO".
    linea = linea.mid(i + 7).trimmed();
    static const QRegularExpression first(QStringLiteral("^FIRST\\s+\\S+\\s+"), QRegularExpression::CaseInsensitiveOption);
    linea.remove(first);
    static const QRegularExpression distinct(QStringLiteral("^DISTINCT\\s+"), QRegularExpression::CaseInsensitiveOption);
    linea.remove(distinct);
    const int coma = int(linea.indexOf(QLatin1Char(',')));
    if (coma >= 0)
        linea.truncate(coma);
    return cortarAntesDe(linea, QStringLiteral(" AS ")).trimmed();
}

QString ColumnaNombre(const QStringList &sql)
{
    if (sql.size() < 2)
        return {};
    const QString linea = cortarAntesDe(sql[1], QStringLiteral(" AS "));
    QString nombre;
    for (const QChar c : linea) {
        if (c == QLatin1Char(' '))
            continue;
        const char16_t u = c.unicode();
        const bool valido = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u == '.';
        if (!valido)
            break;
        nombre += c;
    }
    return nombre;
}

void TablaYReferencia(const QStringList &sql, QString &tabla, QString &referencia)
{
    // Cleared first so that a statement without a usable FROM line gives two empty strings, and
    // Calificar then leaves columns unqualified.
    tabla.clear();
    referencia.clear();
    const int i = lineaFrom(sql);
    if (i < 0)
        return;
    const auto m = reFrom().match(sql[i]);
    const QString resto = sql[i].mid(m.capturedEnd()).trimmed();
    const QStringList palabras = resto.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (palabras.isEmpty())
        return;
    auto sinComa = [](QString w) { return w.endsWith(QLatin1Char(',')) ? w.chopped(1) : w; };
    tabla = sinComa(palabras[0]);
    referencia = tabla;
    // A comma straight after the table means the next word is another table, not an alias: "FROM
    // CLIENTES, ZONAS Z" keeps CLIENTES, while "FROM CLIENTES C, ZONAS Z" gives C.
    if (palabras[0].endsWith(QLatin1Char(',')) || palabras.size() < 2)
        return;
    // The word after the table is its alias unless it begins the next clause.
    static const QStringList clausulas = {"WHERE", "JOIN", "LEFT", "RIGHT", "INNER", "FULL", "ORDER", "GROUP", "HAVING", "UNION", "PLAN"};
    QString alias = palabras[1];
    if (alias.compare(QStringLiteral("AS"), Qt::CaseInsensitive) == 0)
        alias = palabras.size() > 2 ? palabras[2] : QString();
    alias = sinComa(alias);
    if (!alias.isEmpty() && alias != QLatin1String(",") && !clausulas.contains(alias.toUpper()))
        referencia = alias;
}

QString Calificar(const QString &referencia, const QString &columna)
{
    if (referencia.isEmpty())
        return columna;
    return referencia + QLatin1Char('.') + columna;
}

bool EsAgregado(const QString &columnaCodigo)
{
    return columnaCodigo.contains(QStringLiteral("MIN("), Qt::CaseInsensitive)
           || columnaCodigo.contains(QStringLiteral("MAX("), Qt::CaseInsensitive);
}

Sentencia SentenciaBusquedaCodigo(const QStringList &sql, const QString &texto, TOpciones opciones,
                                  int valorGrupoEmpresas)
{
    Sentencia s;
    s.lineas = sql;
    const QString codigo = ColumnaCodigo(sql);
    QString tabla, referencia;
    TablaYReferencia(sql, tabla, referencia);

    auto apartar = [&](const QString &marca) {
        // The line is emptied, not removed, which would upset the loop, and is handed back to be
        // added after the conditions, since SQL wants WHERE before GROUP BY and ORDER BY.
        for (QString &l : s.lineas)
            if (l.contains(marca, Qt::CaseInsensitive)) {
                QString apartada = l;
                l.clear();
                return apartada;
            }
        return QString();
    };
    const QString group = apartar(QStringLiteral("GROUP "));
    QString order = apartar(QStringLiteral("ORDER "));
    if (order.isEmpty())
        order = QStringLiteral("ORDER BY ") + codigo;

    // An aggregate code column (MIN( or MAX() is looked up as the statement stands: no text
    // condition and no company condition either.
    QStringList condiciones;
    if (!EsAgregado(codigo)) {
        condiciones << condicionTexto(codigo);
        QString buscado = texto;
        const int comilla = int(buscado.indexOf(QLatin1Char('"')));
        if (comilla >= 0)
            buscado.remove(comilla, 1);
        s.parametros << parametrosTexto(buscado, false);
        const QString empresa = condicionEmpresa(opciones, referencia);
        if (!empresa.isEmpty()) {
            condiciones << empresa;
            s.parametros << Parametro{QLatin1String(ParValorGrupoEmpresas), valorGrupoEmpresas};
        }
    }
    anadirCondiciones(s.lineas, condiciones);
    s.lineas << group << order;
    return s;
}

SentenciaScan SepararSentenciaScan(const QStringList &sql)
{
    SentenciaScan r;
    int iOrder = -1, iGroup = -1;
    for (int i = 0; i < sql.size(); ++i) {
        // A later line overwrites an earlier index, so the last match wins and earlier ones stay
        // in the base. A line holding both words goes to orderBy, which is tested first below.
        if (sql[i].contains(QStringLiteral("ORDER "), Qt::CaseInsensitive))
            iOrder = i;
        if (sql[i].contains(QStringLiteral("GROUP "), Qt::CaseInsensitive))
            iGroup = i;
    }
    for (int i = 0; i < sql.size(); ++i) {
        if (i == iOrder)
            r.orderBy = sql[i];
        else if (i == iGroup)
            r.groupBy = sql[i];
        else
            r.base << sql[i];
    }
    return r;
}

SentenciasScan ConstruirSentenciasScan(const PeticionScan &p)
{
    SentenciasScan r;
    QStringList lineas = p.sentencia.base;
    if (lineas.isEmpty())
        return r;

    if (!p.opciones.testFlag(TOpcion::Incluir_Valores_Repetidos)) {
        const QString mayus = lineas[0].toUpper();
        const int i = int(mayus.indexOf(p.columnaCodigo));
        // DISTINCT goes right before the code column, hence after a FIRST n: "SELECT FIRST 50
        // CODIGO" becomes "SELECT FIRST 50 DISTINCT CODIGO".
        if (!mayus.contains(QStringLiteral("DISTINCT")) && !p.columnaCodigo.isEmpty() && i >= 0)
            lineas[0].insert(i, QStringLiteral("DISTINCT "));
    }

    // The statement's own WHERE clause moves, in brackets, into the list of conditions.
    QStringList condiciones;
    int lw = -1, cw = -1;
    if (buscarWhere(lineas, lw, cw)) {
        // With GROUP and ORDER already set aside, what follows WHERE belongs to the clause. "FROM
        // CLIENTES C WHERE C.BAJA = 0" leaves "FROM CLIENTES C " in the base and gives the
        // condition "(C.BAJA = 0)".
        QStringList clausula;
        clausula << lineas[lw].mid(cw + 5).trimmed();
        for (int i = lw + 1; i < lineas.size(); ++i)
            clausula << lineas[i];
        lineas[lw].truncate(cw);
        while (lineas.size() > lw + 1)
            lineas.removeLast();
        if (lineas[lw].trimmed().isEmpty())
            lineas.removeAt(lw);
        condiciones << QStringLiteral("(") + clausula.join(QLatin1Char('\n')).trimmed() + QStringLiteral(")");
    }
    // An aggregate code column drops only the text condition here; the company condition still
    // applies, unlike in SentenciaBusquedaCodigo.
    if (!EsAgregado(p.columnaCodigo)) {
        condiciones << condicionTexto(p.orden == 0 ? p.columnaCodigo : p.columnaNombre);
        r.parametros << parametrosTexto(p.texto, p.orden == 2);
    }
    const QString empresa = condicionEmpresa(p.opciones, p.referencia);
    if (!empresa.isEmpty()) {
        condiciones << empresa;
        r.parametros << Parametro{QLatin1String(ParValorGrupoEmpresas), p.grupoEmpresas};
    }
    // The condition names the alias A, so an article statement must give that alias to the table
    // holding DESCATALOGADO.
    if (p.opciones.testFlag(TOpcion::Es_Tabla_Articulos) && !p.verDescatalogados)
        condiciones << QStringLiteral("A.DESCATALOGADO = 0");
    QStringList donde;
    if (!condiciones.isEmpty())
        donde << QStringLiteral("WHERE ") + condiciones.join(QStringLiteral("\nAND "));

    r.lista = lineas + donde;
    if (!p.sentencia.groupBy.isEmpty())
        r.lista << p.sentencia.groupBy;
    // The count reads the list's own rows, so that DISTINCT and GROUP BY count as the list shows.
    r.cuenta = SentenciaCuenta(r.lista, p.columnas);
    // The count is built before this point because order does not change it. It contains the list
    // with the same named parameters, so r.parametros serves both statements.
    if (!p.sentencia.orderBy.isEmpty())
        r.lista << p.sentencia.orderBy;
    else
        r.lista << QStringLiteral("ORDER BY ") + (p.orden == 0 ? p.columnaCodigo : p.columnaNombre);
    return r;
}

QStringList SentenciaCuenta(const QStringList &lista, int columnas)
{
    QString nombres;
    // With 2 columns the end reads ") LISTA (C1, C2)". The number has to equal that of the list's
    // columns, or the database rejects the statement.
    if (columnas > 0) {
        QStringList c;
        for (int i = 1; i <= columnas; ++i)
            c << QStringLiteral("C%1").arg(i);
        nombres = QStringLiteral(" (") + c.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return QStringList{QStringLiteral("SELECT COUNT(*) AS contador FROM (")} + lista
           + QStringList{QStringLiteral(") LISTA") + nombres};
}

} // namespace busqueda
