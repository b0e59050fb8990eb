#pragma once

#include <vector>

namespace data {
class DataSet;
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
