#pragma once

#include "platform/dataset/field.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class QObject;
class TqnIBQueryCalculada;
class TqnRxMemoryData;
namespace data {
class DataSet;
}

// Shared pieces of the report datasets of the report-engine module.
namespace informes {

//! A field of a memory table: name, type, size of a text and label (none: the name).
struct Campo
{
    QString nombre;
    data::FieldType tipo = data::FieldType::Float;
    int tamano = 0;
    QString etiqueta;
};

//! How a month is written in a monthly column name.
enum class Mes {
    Capital,   //!< VENTANETA_Enero
    Mayusculas, //!< COMPRANETA_ENERO
    Codigo,     //!< CANTIDAD_CAJAS_ENE_ECFM
};

//! The twelve monthly column names of a measure, January first.
QStringList meses(const QString &medida, Mes estilo);
//! The thirteen columns of a measure of the customer/family statistics: its twelve months and
//! its year column.
QStringList mesesYAnio(const QString &medida);

//! A memory table of a module with its fields in order.
TqnRxMemoryData *tabla(QObject *modulo, const char *nombre, const std::vector<Campo> &campos);
//! A query of a module whose fields are the columns of its statement, plus calculated fields.
TqnIBQueryCalculada *consulta(QObject *modulo, const char *nombre, const QString &sql,
                              const QList<data::FieldDef> &calculados = {});

//! Shows the listed fields (or, with an empty list, every floating-point field) through the
//! shared formatter.
void textoPorFormateador(data::DataSet &ds, const QStringList &campos = {});
//! Every floating-point field shows 0 as an empty text and any other value through the
//! shared formatter.
void textoCeroEnBlanco(data::DataSet &ds);

//! Decimals of a group of a layout.
enum class Decimales { Moneda, Precio, Cantidad, Porcentaje, Dos, Ninguno };
//! What follows the value.
enum class Tras { Nada, Simbolo, Porcentaje, DosBlancos };

//! One group of fields of a layout, all laid out alike.
struct Grupo
{
    int tipo;
    Decimales decimales;
    Tras tras;
    QStringList campos;
    bool cambioUno = false; //!< rate 1 even in a layout with currencies
};

//! A layout with a pair of currencies: the rate, display decimals and symbol of the pair at the
//! sales rate, the company's price, quantity and percentage decimals. Before the dataset's
//! first open it changes nothing.
void disenarConMonedas(data::DataSet &ds, int monedaEmpresa, int monedaDivisa, const std::vector<Grupo> &grupos);
//! A layout without currencies: rate 1, no symbol, the company's own decimals.
void disenarSinMonedas(data::DataSet &ds, const std::vector<Grupo> &grupos);

} // namespace informes
