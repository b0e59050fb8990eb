#pragma once

#include "reports/pedidos/comun/impresiondepositos.h"

#include <QString>

//! The printed stock situation of one deposit customer: the rows of the situation window
//! (`RxDepositosCliente`), one line per article or family between the customer's header line and
//! the total line, and, in the detailed form, under each article the customer's delivery-note
//! lines of that article that still have an available quantity (`qDetalleAlbaranesDeposito`),
//! whatever the dates. Landscape A4, printed also when empty; the layout is built in code and
//! runs through the report engine.
class TFormQRSituacionStockDepositos : public ImpresionDepositos
{
    Q_OBJECT
public:
    explicit TFormQRSituacionStockDepositos(QObject *parent = nullptr);
    ~TFormQRSituacionStockDepositos() override;

    //! The print of the customer `codigoCliente`, detailed or not; the rows of a family view
    //! (`porFamilias`) carry family codes and have no delivery-note lines.
    void Inicializar(const QString &codigoCliente, bool detallado, bool porFamilias);
    // Preparar and Previsualizar style the first row again as the customer's header.

    //! The title of the print.
    static QString TituloListado(bool detallado);

private:
    enum class Estilo { Cabecera, Total, Articulo };
    void construirDiseno();
    //! The style of the master's current row, decided by the first detail band of each row.
    void decidirEstilo();
    void cerrarLineas();
    void abrirLineas();

    bool DetalladoSN = false;
    bool m_porFamilias = false;
    QString CodigoCliente;
    Estilo m_estilo = Estilo::Cabecera;
};
