#pragma once

#include "platform/report/render/reportengine.h"

#include <QObject>
#include <QString>

#include <memory>

class OrigenesInforme;
class QWidget;

//! The printed stock situation of one deposit customer: the rows of the situation window
//! (`RxDepositosCliente`), one line per article or family between the customer's header line and
//! the total line, and, in the detailed form, under each article the customer's delivery-note
//! lines of that article that still have an available quantity (`qDetalleAlbaranesDeposito`),
//! whatever the dates. Landscape A4, printed also when empty; the layout is built in code and
//! runs through the report engine.
class TFormQRSituacionStockDepositos : public QObject
{
    Q_OBJECT
public:
    explicit TFormQRSituacionStockDepositos(QObject *parent = nullptr);
    ~TFormQRSituacionStockDepositos() override;

    //! The print of the customer `codigoCliente`, detailed or not; the rows of a family view
    //! (`porFamilias`) carry family codes and have no delivery-note lines.
    void Inicializar(const QString &codigoCliente, bool detallado, bool porFamilias);
    //! Prepares the pages (the first row again styled as the customer's header). False with the
    //! engine's reason.
    bool Preparar(QString *error = nullptr);
    //! Shows the pages in the program's preview.
    bool Previsualizar(QWidget *padre = nullptr);

    report::ReportEngine &Motor() { return m_motor; }
    QString Titulo() const { return m_titulo; }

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
    bool EsPrimeraVezSN = true;
    bool m_porFamilias = false;
    QString CodigoCliente;
    QString m_titulo;
    Estilo m_estilo = Estilo::Cabecera;
    std::unique_ptr<OrigenesInforme> m_origenes;
    report::ReportEngine m_motor;
};
