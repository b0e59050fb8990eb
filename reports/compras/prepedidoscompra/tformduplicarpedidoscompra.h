#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>

class QDateTimeEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TqnDBEditLookup;

//! The choices of the purchase orders made from a pre-order list: the series (its next number as
//! the server gives it), the date, and to which supplier the orders go (each row's usual
//! supplier, one supplier chosen, or each row's proposed supplier). The caller reads the public
//! fields and controls once it closed.
class TFormDuplicarPedidosCompra : public QDialog
{
    Q_OBJECT

public:
    explicit TFormDuplicarPedidosCompra(QWidget *parent = nullptr);
    ~TFormDuplicarPedidosCompra() override;

    //! The confirmed series and its next number (0 and 0 when none), the supplier chosen under
    //! "Elegir Proveedor" (0 otherwise).
    int IdSeriePedidos = 0;
    int NumeroInicialSerie = 0;
    int IdProveedorSeleccionado = 0;

    QPlainTextEdit *Memo;
    TqnDBEditLookup *qnDBEditLookupSerieDoc;
    QDateTimeEdit *qnDBDateTimePickerFecha;
    QRadioButton *RadioButtonProvHabitual, *RadioButtonElegirProveedor, *RadioButtonProvPropuesto;
    TqnDBEditLookup *qnDBEditLookupProveedor;
    QLabel *LabelNombreProveedor;
    QPushButton *BotonAceptar, *BotonCancelar;

    //! What each handler does, callable as the user's action would run it.
    void FormShow();
    void SerieConfirmada();
    void RadioButtonProvHabitualClick(int tag);
    void ProveedorConfirmado();

    //! Shows the dialog modally (tests answer it instead).
    int Ejecutar();
    static std::function<int(TFormDuplicarPedidosCompra &dialogo)> EjecutarDialogo;
};

extern QPointer<TFormDuplicarPedidosCompra> FormDuplicarPedidosCompra;
