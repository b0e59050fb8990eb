#pragma once

#include "reports/comun/rangosinforme.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>

namespace data {
class IBCustomDataSet;
class IBQuery;
}

//! A report query as a list of SQL lines and the values bound to its parameters. Every value a
//! user chose enters as a parameter; the lines hold only fixed text.
class ConsultaLineas
{
public:
    ConsultaLineas() = default;
    explicit ConsultaLineas(QStringList lineas) : m_lineas(std::move(lineas)) {}

    const QStringList &lineas() const { return m_lineas; }
    const QList<QPair<QString, QVariant>> &parametros() const { return m_parametros; }
    //! The value bound to a parameter (invalid when it is not bound).
    QVariant parametro(const QString &nombre) const;

    void agregar(const QString &linea) { m_lineas.append(linea); }
    void agregar(const QStringList &lineas) { m_lineas.append(lineas); }
    //! Binds a value to a parameter the lines name (a second bind replaces the first).
    void asignar(const QString &parametro, const QVariant &valor);

    //! "AND (<columna> <operador> :<parametro>)" with the value bound.
    void condicion(const QString &columna, const QString &operador, const QString &parametro, const QVariant &valor);
    //! A from/to range of codes, compared as text: one condition for each end that is not empty.
    void rangoCodigos(const QString &columna, const QString &parametro, const QString &desde, const QString &hasta);
    //! The same range compared as text even when an end is empty.
    void rangoCodigosSiempre(const QString &columna, const QString &parametro, const QString &desde,
                             const QString &hasta);
    //! A from/to range of whole numbers given as text: one condition for each end that is not empty.
    void rangoNumeros(const QString &columna, const QString &parametro, const QString &desde, const QString &hasta);
    //! The range of an entity from the entity table, as the selection holds it: its column and
    //! parameter stem unless given (a statement that names the table otherwise), codes compared as
    //! text, document numbers as numbers; one condition for each end that is not empty.
    void rango(Entidad entidad, const RangosSeleccion &s, const QString &columna = {}, const QString &parametro = {});
    //! The ranges of several entities, in the order given, each with its own column and parameter.
    void rangos(std::initializer_list<Entidad> entidades, const RangosSeleccion &s);
    //! A date range: from 00:00:00 of the first day to 23:59:59.999 of the last, two conditions.
    void rangoFechas(const QString &columna, const QString &parametro, QDate desde, QDate hasta);
    //! The same range unless the selection's "Todas" box of it is ticked (`todas`).
    void rangoFechasSalvoTodas(bool todas, const QString &columna, const QString &parametro, QDate desde, QDate hasta)
    {
        if (!todas)
            rangoFechas(columna, parametro, desde, hasta);
    }

    //! The company scope of a statement: "AND (<columna> = :<parEmpresa>)" with the company, or
    //! consolidating, "AND (<columna> IN (SELECT E.IDEMPRESAS FROM EMPRESAS E WHERE
    //! E.GRUPOEMPRESAS = :<parGrupo>))" with the session's company group: every company of that
    //! group, never another group's.
    void empresas(const QString &columna, bool consolidar, int empresa, int grupoEmpresas,
                  const QString &parEmpresa = QStringLiteral("ParEmpresa"),
                  const QString &parGrupo = QStringLiteral("ParGrupoEmpresas"));
    //! The company a collection search of the suite takes as `parametro`: the company, or -1
    //! consolidating. The search takes -1 as the consolidated companies of the session's company
    //! group, which aplicar() then names to the query's connection.
    void empresaProcedimiento(const QString &parametro, bool consolidar, int empresa, int grupoEmpresas);
    //! The company group aplicar() names to the connection (0: none).
    int grupoConsolidado() const { return m_grupoConsolidado; }

    //! Keeps the lines up to and including the first that holds the word WHERE (at its start,
    //! or with blanks on both sides); false, and nothing changed, when no line holds it.
    bool conservarHastaWhere();

    //! Gives the lines and the bound values to a query (and, for a consolidated collection
    //! search, the session's company group to its connection).
    void aplicar(data::IBQuery &consulta) const;

    //! Names of the parameters for the ends of a range: <parametro>Desde, <parametro>Hasta.
    static QString desde(const QString &parametro) { return parametro + QStringLiteral("Desde"); }
    static QString hasta(const QString &parametro) { return parametro + QStringLiteral("Hasta"); }

private:
    QStringList m_lineas;
    QList<QPair<QString, QVariant>> m_parametros;
    int m_grupoConsolidado = 0;
};

//! True when the line holds the word WHERE: at its first position, or between blanks.
bool LineaConWhere(const QString &linea);
//! The first instant of a day.
QDateTime InicioDia(QDate dia);
//! The last millisecond of a day (23:59:59.999).
QDateTime FinDia(QDate dia);

//! The rows and totals statements of a result page rebuilt from their current texts.
struct ConsultasResultado
{
    ConsultaLineas filas;
    ConsultaLineas totales;
    //! False when a design text held no WHERE line (the selection could not be built).
    bool valida = true;
};
