#pragma once

#include <QDialog>

#include <functional>

class QPlainTextEdit;
class QPushButton;
class TFormQRResumenVentasAgrupado;
class TqnRadioGroup;

//! "Listado Hoja Resumen": the user picks the grouping of the summary sheet of the documents the
//! calling report left in the id query (delivery notes, or invoices with their listing code) and
//! lists it; the dialog stays open to list it again by another grouping.
class TFormHojaResumenInformeComisiones : public QDialog
{
    Q_OBJECT
public:
    explicit TFormHojaResumenInformeComisiones(QWidget *parent = nullptr);

    //! False for delivery notes, true for invoices (then `TipoFactura` is the invoice listing).
    bool EsFacturaSN = false;
    int TipoFactura = 0;

    QPlainTextEdit *Memo;
    TqnRadioGroup *RGHojaResumen;
    QPushButton *qnButtonListarResumen;
    QPushButton *BotonCancelar;

    //! " Listar Resumen".
    void qnButtonListarResumenClick();

    //! Where a listed sheet goes (tests take it); by default the program's preview.
    static std::function<void(TFormQRResumenVentasAgrupado &informe)> MostrarInforme;

protected:
    void showEvent(QShowEvent *event) override;
};

//! The summary sheet of a report's delivery notes: the dialog (for delivery notes), shown through
//! `ejecutar` when given (tests answer it), else modally.
void MostrarHojaResumenAlbaranes(QWidget *padre, const std::function<int(QDialog &dialogo)> &ejecutar);
