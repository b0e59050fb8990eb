#pragma once

// Rewriting a lookup's own statement into the statements that look a code up and that fill
// the search list. The user's text and the company value are always bound parameters; only
// column names taken from the statement itself go into the text.

#include <QFlags>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

//! Filters and kind of table of a lookup edit.
enum class TOpcion {
    Filtrar_por_Grupo_de_Empresas = 0x01,
    Filtrar_por_Empresa = 0x02,
    Incluir_Valores_Repetidos = 0x04,
    Es_Compras = 0x08,
    Es_Tabla_Articulos = 0x10,
    Es_Tabla_Clientes = 0x20,
    Usar_Datos_Auxiliares = 0x40,
};
Q_DECLARE_FLAGS(TOpciones, TOpcion)
Q_DECLARE_OPERATORS_FOR_FLAGS(TOpciones)

//! The options as a lookup takes them: the two filters and the two kinds of table are pairs of
//! which one member at most is kept; asking for both members of a pair keeps neither.
TOpciones NormalizarOpciones(TOpciones opciones);

namespace busqueda {

//! Names of the parameters the rewriting adds.
inline constexpr const char *ParTexto = "ParTextoBusqueda";
inline constexpr const char *ParTextoMayusculas = "ParTextoBusquedaMayusculas";
inline constexpr const char *ParTextoMinusculas = "ParTextoBusquedaMinusculas";
inline constexpr const char *ParValorGrupoEmpresas = "ParValorGrupoEmpresas";

struct Parametro
{
    QString nombre;
    QVariant valor;
    bool operator==(const Parametro &o) const { return nombre == o.nombre && valor == o.valor; }
};

//! The code column: the first line after "SELECT " (and a FIRST n or DISTINCT there), cut
//! before the first comma and before " AS ".
QString ColumnaCodigo(const QStringList &sql);
//! The name column: the second line cut before " AS ", its leading letters, "_" and ".".
QString ColumnaNombre(const QStringList &sql);
//! The table of the first FROM line and its reference: the alias when the table has one,
//! else the table itself.
void TablaYReferencia(const QStringList &sql, QString &tabla, QString &referencia);
//! The column qualified with the reference ("C.GrupoEmpresas"); unqualified without one.
QString Calificar(const QString &referencia, const QString &columna);
//! True when the code column holds MIN( or MAX(.
bool EsAgregado(const QString &columnaCodigo);

//! The statement and its parameters.
struct Sentencia
{
    QStringList lineas;
    QList<Parametro> parametros;
    QString texto() const { return lineas.join(QLatin1Char('\n')); }
};

//! The statement that looks a typed code up: rows whose code begins with the text (as typed,
//! upper-cased or lower-cased), in the company or group when the options ask for it, before
//! the statement's own GROUP and ORDER lines (ordered by the code without an ORDER line). A
//! code column with MIN( or MAX( gets neither condition.
Sentencia SentenciaBusquedaCodigo(const QStringList &sql, const QString &texto, TOpciones opciones,
                                  int valorGrupoEmpresas);

//! The lookup's statement split as the search list uses it: the last ORDER and GROUP lines
//! set aside, the rest as the base.
struct SentenciaScan
{
    QStringList base;
    QString orderBy;
    QString groupBy;
};
SentenciaScan SepararSentenciaScan(const QStringList &sql);

//! What the search list asks for.
struct PeticionScan
{
    SentenciaScan sentencia;
    QString columnaCodigo;
    QString columnaNombre;
    QString referencia;
    int orden = 0; //!< 0 code begins with, 1 name begins with, 2 name contains
    QString texto;
    TOpciones opciones;
    int grupoEmpresas = 0;
    bool verDescatalogados = false;
    //! Columns of the list's statement, named in the count (0: not known, the columns keep the
    //! names the statement gives them).
    int columnas = 0;
};

struct SentenciasScan
{
    QStringList lista;
    QStringList cuenta;
    QList<Parametro> parametros;
};

//! The list statement (DISTINCT unless repeated values are wanted, the statement's WHERE clause
//! kept and joined with AND, the text and company conditions, discontinued articles left out,
//! then the GROUP and ORDER lines) and the statement counting its rows.
SentenciasScan ConstruirSentenciasScan(const PeticionScan &peticion);

//! The statement counting the rows of a list statement (given without its ORDER line), one
//! column named `contador`: the list runs as a derived table whose columns are renamed C1 … Cn,
//! so that columns without a name or with the same name do not stop it.
QStringList SentenciaCuenta(const QStringList &lista, int columnas);

} // namespace busqueda
