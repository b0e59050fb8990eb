#pragma once

#include <QDialog>

#include <functional>

class QPushButton;
class TqnRadioGroup;

//! "Importe / Unidades": whether the sales by month print amounts or units, and whether only the
//! invoiced delivery notes count. The caller reads the choices once the dialog is closed, however
//! it closes.
class TFormImporteUnidades : public QDialog
{
    Q_OBJECT
public:
    explicit TFormImporteUnidades(QWidget *parent = nullptr);

    TqnRadioGroup *RadioGroupImporteUnidades, *RadioGroupAlbaranes;
    QPushButton *BitBtnAceptar;

    //! "Importe" chosen (else "Unidades").
    bool Importe() const;
    //! "Sólo los facturados" chosen.
    bool SoloFacturados() const;

    //! Shows the dialog (tests answer it); by default modally.
    static std::function<int(TFormImporteUnidades &dialogo)> EjecutarDialogo;
    int Ejecutar();
};
