#pragma once

#include <functional>

class PaginaResultado;
class QLabel;
class QPushButton;
class QWidget;
class TFormInforme;
class TqnIBQuery;
namespace data {
class DataSet;
}

//! The average sale price of the current line's article under a grid of sales delivery-note
//! lines: the expand button "+ Precio Medio de Venta" and the panel "Precio Medio de Venta" with
//! "Sobre stock1" and "Sobre stock2" (the line amount over each quantity of the article in the
//! selection, 0 for a quantity 0, "#,##0.##").
struct PrecioMedioDesplegable
{
    QPushButton *Boton = nullptr;
    QWidget *Inspector = nullptr;
    QLabel *Stock1 = nullptr, *Stock2 = nullptr;

    //! The button and the hidden panel in the page's own row (`wwEBtnPMV`, `wwDataInspector1`);
    //! each toggle of the button runs `alPulsar` (true: unfold).
    static PrecioMedioDesplegable Crear(PaginaResultado &pagina, std::function<void(bool abierto)> alPulsar);
    //! Opens the sums `consulta` (the selection's, for the article `ParIdArticulo`) for the article
    //! of the current row of `lineas`, with the busy panel of `f`, and shows the two prices.
    void Desplegar(TFormInforme &f, TqnIBQuery &consulta, data::DataSet &lineas) const;
    //! Hides the panel and closes the sums.
    void Plegar(TqnIBQuery &consulta) const;
};
