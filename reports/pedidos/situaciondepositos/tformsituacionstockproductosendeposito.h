#pragma once

#include "reports/pedidos/situaciondepositos/consultasituaciondepositos.h"

#include <QDialog>
#include <QString>

#include <functional>

class QPushButton;
class TqnDBGrid;

//! "(2) Situación Stock: Productos en Deposito": for one customer holding goods on deposit, one
//! row per article and line name (or per family) with what was delivered on deposit, assigned,
//! used and still available, the average purchase price and total cost and the average sale
//! price and total sold, between a header row naming the customer and a total row. The rows are
//! the report module's `RxDepositosCliente`, filled from `qDepositosCliente` (deposit notes) and
//! `qPartesCliente` (store-outs of deposit warehouses), both rebuilt at every opening. From it
//! the user prints the situation, with or without the delivery-note lines of each article, or
//! exports it to Excel.
class TFormSituacionStockProductosEnDeposito : public QDialog
{
    Q_OBJECT

public:
    explicit TFormSituacionStockProductosEnDeposito(QWidget *parent = nullptr);
    ~TFormSituacionStockProductosEnDeposito() override;

    //! Opens the window for the customer `codigoCliente` and the quadrant's selection: refuses a
    //! wrong selection with "Selección no válida" before any statement runs; builds and opens
    //! the queries and fills the rows; shows the window modally and frees it. A database error
    //! ends the opening before the window shows, and is shown. `qDepositosCliente` is closed on
    //! every way out. False when the window was not shown.
    static bool Abrir(const QString &codigoCliente, const SeleccionDepositos &seleccion, QWidget *padre = nullptr);

    //! Builds and opens both queries and fills the rows (the opening's steps before showing);
    //! throws on a database error.
    void Cargar(const QString &codigoCliente, const SeleccionDepositos &seleccion);
    //! 1 the deposit-note rows (after the header row), 2 the store-outs, 3 the total row; each
    //! first sets the grid's columns.
    void VisualizarCamposqDepositos(int Ver);

    //! "Listado Detallado" (true) and "Listado": the printed situation in the preview.
    void btnListadoClick(bool detallado);
    //! "Excel": the rows through the Excel export with the prefix "Excel_Depositos2_".
    void btnBotonExcelClick();

    //! The customer's code as the first deposit row gave it (empty without rows).
    QString CodCliente() const { return Cod_Cliente; }
    const SeleccionDepositos &Seleccion() const { return m_seleccion; }

    TqnDBGrid *qnDBGridDetalle;
    QPushButton *btnListadoDetallado;
    QPushButton *btnListado;
    QPushButton *btnBotonExcel;
    QPushButton *btnCerrar;

    //! Shows the window modally (tests look at it instead).
    static std::function<int(TFormSituacionStockProductosEnDeposito &ventana)> EjecutarVentana;
    //! Shows the printed situation (tests prepare its pages instead).
    static std::function<void(class TFormQRSituacionStockDepositos &informe, QWidget *padre)> MostrarInforme;

private:
    void construir();
    void colores();
    //! The display text of a field of the query standing on its row.
    static QString texto(const char *campo, const class TqnIBQueryCalculada &q);

    SeleccionDepositos m_seleccion;
    QString Medida;
    double Total_Cantidad = 0, Total_Cantidad_PreAsignada = 0, Total_Cantidad_Usada = 0,
           Total_Cantidad_Disponible = 0, Total_Total_Vendido = 0, Total_Total_Costo = 0,
           Total_PrecioMedioCoste = 0, Total_PrecioMedioVenta = 0;
    QString Cod_Cliente;
    QString CodigoCliente;
};
