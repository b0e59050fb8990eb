#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TqnDBEditLookup;
class TqnIBQuery;

//! "Estadísticas de Artículos": narrows an article statistic to a range of delivery notes (series
//! and numbers of the session's company), a supplier range and a manufacturer range. The caller
//! reads the public fields when the dialog closes with OK.
class TFormAlbaranesEstadisticasArticulos : public QDialog
{
    Q_OBJECT
public:
    explicit TFormAlbaranesEstadisticasArticulos(QWidget *parent = nullptr);
    ~TFormAlbaranesEstadisticasArticulos() override;

    // The dialog's result.
    QString SerieInicial = QStringLiteral("0000");
    QString SerieFinal = QStringLiteral("ZZZZ");
    int NumeroInicial = 1;
    int NumeroFinal = 999999999;
    QString ProveedorInicial, ProveedorFinal;
    QString FabricanteInicial, FabricanteFinal;

    TqnDBEditLookup *SeriesDesde, *SeriesHasta;
    QLineEdit *qnDBEditNumeroInicial, *qnDBEditNumeroFinal;
    QCheckBox *ProveedoresTodos, *FabricantesTodos;
    TqnDBEditLookup *ProveedoresDesde, *ProveedoresHasta, *FabricantesDesde, *FabricantesHasta;
    QLineEdit *qnDBEditProveedorInicial, *qnDBEditProveedorFinal, *qnDBEditFabricanteInicial,
        *qnDBEditFabricanteFinal;
    QPushButton *BitBtnAceptar, *BitBtnCancelar;
    //! The first and last delivery-note numbers of a series in the session's company.
    TqnIBQuery *qNumerosLimites;

    //! The defaults: every series and number.
    void FormShow();
    //! A series chosen in either series edit proposes its first or last number.
    void SeriesDesdeConfirmarCambios(TqnDBEditLookup *edit);
    void ProveedoresTodosClick();
    void FabricantesTodosClick();
    void BitBtnAceptarClick();
    void BitBtnCancelarClick();

    //! Shows the dialog (tests answer it); by default modally.
    static std::function<int(TFormAlbaranesEstadisticasArticulos &dialogo)> EjecutarDialogo;
    //! Shows the defaults and runs the dialog; QDialog::Accepted or Rejected.
    int Ejecutar();

protected:
    void done(int r) override;
};
