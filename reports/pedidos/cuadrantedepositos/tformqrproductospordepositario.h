#pragma once

#include "platform/report/render/reportengine.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class OrigenesInforme;
class QWidget;

//! The printed deposit quadrant: every row of the matrix (`RxDepositos`, the total row last) with
//! the first eight ticked customers of the customer list as columns, under their codes, and the
//! row total, in the view shown on the screen (1 the cell texts and `Total`, 2 the costs and
//! `Total_Costo`, 3 the quantities and `Total_Unidades`). Landscape A4, printed also when empty;
//! the layout is built in code and runs through the report engine. The row totals are the
//! matrix's: they include every ticked customer, printed or not.
class TFormQRProductosPorDepositario : public QObject
{
    Q_OBJECT
public:
    explicit TFormQRProductosPorDepositario(QObject *parent = nullptr);
    ~TFormQRProductosPorDepositario() override;

    //! The print of the family (`porFamilias`) or article view in view `Ver` (1 to 3).
    void Inicializar(bool porFamilias, int Ver);
    //! Prepares the pages. False with the engine's reason.
    bool Preparar(QString *error = nullptr);
    //! Shows the pages in the program's preview.
    bool Previsualizar(QWidget *padre = nullptr);

    report::ReportEngine &Motor() { return m_motor; }
    QString Titulo() const { return m_titulo; }
    //! The label of the view: "Ver Todo", "Ver Importes" or "Ver Unidades".
    QString EtiquetaVista() const { return m_vista; }
    //! The customer codes printed as column titles, in order (at most eight).
    const QStringList &Columnas() const { return m_codigos; }

    static QString TituloListado(bool porFamilias);

private:
    void InicializarCampos(int Ver);
    void construirDiseno(int Ver);

    bool EsPrimeraVezSN = true;
    //! The row being printed is the total row (decided by the first detail band of each row).
    bool m_totalActual = false;
    QString m_titulo, m_vista;
    QStringList m_codigos;
    std::unique_ptr<OrigenesInforme> m_origenes;
    report::ReportEngine m_motor;
};
