#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TFormProgreso;
class TqnDBDateTimePicker;
class TqnDBEdit;
class TqnDBEditLookup;
class TqnIBStoredProc;

//! Turns every sales order the order summary lists into a delivery note, one server call per
//! order, each committed as it returns. The user may choose the notes' series, the number of the
//! first one (the k-th listed order gets that number plus k), their date and time and a common
//! reference. The dialog reads the open summary query of the sales data module and never
//! changes or reopens it.
class TFormGenerarAlbaranesDesdePedidos : public QDialog
{
    Q_OBJECT

public:
    explicit TFormGenerarAlbaranesDesdePedidos(QWidget *parent = nullptr);
    ~TFormGenerarAlbaranesDesdePedidos() override;

    QPlainTextEdit *Memo1;
    TqnDBEditLookup *qnDBEditLookupSerie;
    QLabel *LabelNombreSerie;
    TqnDBEdit *qnDBEditNumero;
    TqnDBDateTimePicker *qnDBDateTimePickerFecha;
    TqnDBEdit *qnDBEditRefAlbaran;
    QPushButton *SpeedButtonIniciarProceso;
    QPushButton *SpeedButtonCerrar;
    TqnIBStoredProc *sPasoPedidoAAlbaranVenta;
    //! The progress window while a run lasts.
    QPointer<TFormProgreso> FormProgreso;

    //! The handlers, callable as the user's actions run them.
    void qnDBEditLookupSerieEnter();
    void qnDBEditLookupSerieConfirmarCambios();
    //! A first number that is not a whole number raises the conversion error before anything
    //! else happens.
    void SpeedButtonIniciarProcesoClick();
    void SpeedButtonCerrarClick();
    //! " series / number / date" of a delivery note; empty when it cannot be read.
    QString DescripcionAlbaran(int idAlbaran) const;

    int idSerieAlbaran() const { return IdSerieAlbaran; }
    int documentoInterno() const { return DocumentoInterno; }
    bool enProceso() const { return m_enProceso; }
    //! The date field holds no date (until a series is confirmed).
    bool fechaVacia() const;

    //! Called after each listed order's call has been handled (tests watch the run through it).
    std::function<void()> AlTerminarPedido;

    //! Shows the dialog modally (tests answer it instead).
    int Ejecutar();
    static std::function<int(TFormGenerarAlbaranesDesdePedidos &dialogo)> EjecutarDialogo;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void generar(int primerNumero);
    void vaciarFecha();

    int IdSerieAlbaran = 0;
    int DocumentoInterno = 0;
    bool m_enProceso = false;
};

extern QPointer<TFormGenerarAlbaranesDesdePedidos> FormGenerarAlbaranesDesdePedidos;

//! The button "Generar Albaranes sobre Pedidos" of the order summaries: with no order selection
//! run yet it says so; otherwise the dialog, owned by `propietario`, is shown modally and freed.
void AbrirGenerarAlbaranesDesdePedidos(QWidget *propietario);
