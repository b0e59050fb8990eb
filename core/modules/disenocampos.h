#pragma once

#include <QString>

#include <vector>

namespace data {
class DataSet;
class Field;
}

//! How a column of a report dataset shows its value, by the kinds the column layouts use.
enum class ClaseCampo {
    Importe,            //!< amount: currency's display decimals and the currency suffix
    ImportePrecio,      //!< amount with the company's price decimals and the currency suffix
    Cantidad,           //!< quantity: quantity decimals, nothing after
    CantidadMoneda,     //!< quantity with quantity decimals followed by the currency suffix
    Porcentaje,         //!< percentage decimals and "%"
    PorcentajeNivel4,   //!< as Porcentaje, with the access level set to 4
    PorcentajeMoneda,   //!< a percentage shown as the currency: display decimals and the currency suffix
    Fecha,              //!< date
    Texto,              //!< text
    Numero,             //!< a document number: an amount without decimals or suffix
    NumeroMoneda,       //!< a document number without decimals, followed by the currency suffix
    FechaSinSeparador,  //!< date, thousands grouping off
    TextoSinSeparador,  //!< text, thousands grouping off
    PorcentajeSolo,     //!< percentage decimals, nothing after
    PorcentajeDecimalesMoneda,  //!< a percentage with the currency's display decimals, nothing after
};

//! The columns of one kind in a layout.
struct GrupoCampos
{
    ClaseCampo clase;
    std::vector<const char *> campos;
};

//! One column layout of a data module: asks the rate, decimals and suffix of the pair of
//! currencies (sales rate unless `compras`), then sets the descriptor of every listed column
//! the dataset has, in order (a column listed twice keeps the last setting). With
//! `textoPorDescriptor` the columns also show their text through the shared formatter; without
//! it they keep their plain text. Before the dataset's first open it changes nothing.
void AplicarDiseno(data::DataSet &dataSet, int monedaEmpresa, int monedaDivisa, const std::vector<GrupoCampos> &grupos,
                   bool textoPorDescriptor = false, bool compras = false);

//! The kind of a numeric column by the way the suite names its columns: a percentage
//! (PORCENTAJE..., PORC..., DESCUENTO1 to 3, DTO..., RANKING..., a customer's COMISION), a price (PRECIO..., PMC..., PMV..., PUC...), a
//! quantity (CANTIDAD..., UNIDADES..., CAJAS..., PESO..., STOCK..., BULTOS..., a pending or
//! returned quantity numbered by its stock unit), else an amount.
ClaseCampo ClaseDeCampo(const QString &nombre);

//! The display formats every report guarantees its user: each floating-point field of the dataset
//! that no column layout gave a number format (a descriptor of an amount, a quantity or a number)
//! takes the format of its kind (ClaseDeCampo) for the pair of currencies, with the company's
//! decimals, shown through the shared formatter; with `rehacer`, a field that took its kind's
//! format before takes it again (another currency shown). A layout's format is kept, and shown through the shared
//! formatter where the field had no text handler; a text handler of the report's own is kept. A
//! dataset without descriptors takes its kind's number mask as display format. Nothing changes
//! before the dataset's first open.
void FormatosPorClase(data::DataSet &dataSet, int monedaEmpresa, int monedaMostrada, bool rehacer = true);

//! `destino` shows its number as `origen` does (a total under its column): `origen`'s descriptor
//! (kind, rate, decimals, grouping, fixed texts) copied into `destino`'s and shown through the
//! shared formatter, or `origen`'s display format. Nothing when `origen` has neither or
//! `destino`'s dataset has no descriptor for it.
void MismoFormato(const data::Field &origen, data::Field &destino);
