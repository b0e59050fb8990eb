#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class TqnDBGrid;
class TqnRxMemoryData;
namespace data {
class DataSource;
}

//! "Previsualización de Cambios Agrupados de Clientes desde Estadísticas": the customers of a
//! statistic's detail rows, each once, of which the user marks some (shift-click extends the
//! marking, a plain click replaces it) before "Ir a Cambios Agrupados" opens the bulk change of
//! customers on the list. It reads nothing from the database itself.
class TFormPrevCambiosClientesDesdeEstadisticas : public QDialog
{
    Q_OBJECT
public:
    explicit TFormPrevCambiosClientesDesdeEstadisticas(QWidget *parent = nullptr);

    //! The list: CODIGO, NOMBRE and the hidden IDCLIENTES, one row per distinct customer.
    TqnRxMemoryData *qnRxMDDatosClientes;
    data::DataSource *dsDatosClientes;
    TqnDBGrid *qnDBGridDatosClientes;
    QPushButton *SBCambiosUltimaHora, *BitBtn1;

    //! Fills the list from a statistic's detail rows (CODIGOCLIENTE, IDCLIENTE, NOMBRECLIENTE):
    //! the rows sorted by customer code ignoring letter case, and one list row per code (codes
    //! compared exactly), named after the first of its rows after sorting. The origin may be
    //! freed afterwards.
    void Inicializar(TqnRxMemoryData &DSetOrigen);
    //! "Ir a Cambios Agrupados": the bulk change of customers over this list.
    void SBCambiosUltimaHoraClick();
    //! A click on a column title: the list sorted by that column, ignoring letter case.
    void qnDBGridDatosClientesTitleButtonClick(const QString &AFieldName);
    //! "&Cerrar": the list closed, then the dialog.
    void BitBtn1Click();

    //! Shows the dialog (tests answer it); by default modally.
    static std::function<int(TFormPrevCambiosClientesDesdeEstadisticas &dialogo)> EjecutarDialogo;
    int Ejecutar();
};
