#pragma once

#include "reports/pedidos/comun/impresiondepositos.h"

#include <QString>
#include <QStringList>

//! The printed deposit quadrant: every row of the matrix (`RxDepositos`, the total row last) with
//! the first eight ticked customers of the customer list as columns, under their codes, and the
//! row total, in the view shown on the screen (1 the cell texts and `Total`, 2 the costs and
//! `Total_Costo`, 3 the quantities and `Total_Unidades`). Landscape A4, printed also when empty;
//! the layout is built in code and runs through the report engine. The row totals are the
//! matrix's: they include every ticked customer, printed or not.
class TFormQRProductosPorDepositario : public ImpresionDepositos
{
    Q_OBJECT
public:
    explicit TFormQRProductosPorDepositario(QObject *parent = nullptr);
    ~TFormQRProductosPorDepositario() override;

    //! The print of the family (`porFamilias`) or article view in view `Ver` (1 to 3).
    void Inicializar(bool porFamilias, int Ver);
    //! The label of the view: "Ver Todo", "Ver Importes" or "Ver Unidades".
    QString EtiquetaVista() const { return m_vista; }
    //! The customer codes printed as column titles, in order (at most eight).
    const QStringList &Columnas() const { return m_codigos; }

    static QString TituloListado(bool porFamilias);

private:
    void InicializarCampos(int Ver);
    void construirDiseno(int Ver);

    //! The row being printed is the total row (decided by the first detail band of each row).
    bool m_totalActual = false;
    QString m_vista;
    QStringList m_codigos;
};
