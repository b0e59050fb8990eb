#pragma once

#include "reports/clientes/historicoarticulos/consultahistorico.h"
#include "reports/comun/menutitulo.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <functional>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class TqnDBEditLookup;
class TqnDBGrid;
class TqnIBQueryCalculada;
namespace data {
class DataSet;
class DataSource;
}

//! "  Histórico Artículos Por Cliente": what one customer bought on sales delivery notes of the
//! session company since a date, one row per article ("  Producto  ") or per line ("  Detallado  ",
//! with prices, cost, profit and a footer of totals), optionally for one shipping address. Every
//! change of a criterion reloads the page shown; a click on a column title sorts it. Read-only.
class TFormHistoricoArticulosPorCliente : public QDialog
{
    Q_OBJECT

public:
    explicit TFormHistoricoArticulosPorCliente(QWidget *parent = nullptr);
    ~TFormHistoricoArticulosPorCliente() override;

    //! Origin of the column whose title was clicked last (the ORDER BY of a user sort).
    QString FieldName;
    //! 0: every shipping address.
    int IdDireccionEnvio = 0;
    //! The customer whose purchases are shown (set by the caller).
    int IdCliente = 0;
    //! Totals of the line query.
    double Cajas = 0, Cantidad1 = 0, Cantidad2 = 0, Precio = 0, ImporteLinea = 0, PMC = 0, ImporteBeneficio = 0,
           CostoLinea = 0;

    TqnDBEditLookup *qnDBEditLookupCliente;
    QLineEdit *qnDBEditNombre;
    QCheckBox *CheckBoxDireccionesEnvioTodas;
    TqnDBEditLookup *qnDBEditLookupDireccionEnvio;
    QDateEdit *qnDBDateTimePickerFecha;
    QTabWidget *PageControlCentral;
    QWidget *TabSheetProducto, *TabSheetDetallado;
    TqnDBGrid *qnDBGridProducto, *qnDBGridDetallado;
    QPushButton *qnBotonVerDetalle, *SpeedButtonCerrar;
    MenuTitulo PopupMenuExtracto;

    TqnIBQueryCalculada *qHistorico, *qHistoricoDetallado;
    data::DataSource *dsHistorico, *dsHistoricoDetallado;

    // --- Handlers ---------------------------------------------------------------------------------
    void FormShow();
    void qnDBDateTimePickerFechaChange();
    void PageControlCentralChange();
    void qnDBEditLookupDireccionEnvioConfirmarCambios();
    //! "Todas": every address again, and the page shown reloaded.
    void CheckBoxDireccionesEnvioTodasClick();
    //! A click on a column title of either grid.
    void qnDBGridProductoTitleButtonClick(TqnDBGrid &rejilla, const QString &campo);
    //! A choice of the title menu: the page shown sorted by the clicked column.
    void OrdenarelCampoAscendenteClick(bool descendente);
    //! "F6  -  Ver Detalle": the lines of the article of the current row in the detail window.
    void qnBotonVerDetalleClick();
    void CalcularTotalesDetallado();
    void qnDBGridDetalladoUpdateFooter();

    //! The criteria of a load as they stand.
    historico::CriteriosHistorico Criterios() const;
    //! Loads the page shown (the article page or the line page, with its totals and footer).
    void CargarPagina();
    //! The article code and name, family code and name of the article grid's current row.
    QString CodigoArticuloActual() const;

    //! How the detail window is shown (tests answer it); by default modally.
    static std::function<int(QDialog &dialogo)> EjecutarDetalle;

protected:
    void showEvent(QShowEvent *event) override;

private:
    friend class TFormVerDetalleHistoricoArticuloCliente;
    void abrir(TqnIBQueryCalculada &q, const ConsultaLineas &c);
    void prepararConsulta(TqnIBQueryCalculada &q, bool detallado);
    void prepararRejilla(TqnDBGrid &g, const QStringList &columnas);
    //! The footer of a grid: each pair's total under its column, in the company's price mask.
    void pies(TqnDBGrid &g, const QList<QPair<const char *, double>> &totales) const;
    bool m_mostrado = false;
    TqnDBGrid *m_rejillaMenu = nullptr;
};

//! "  Ver Detalle Artículo Por Cliente": the lines of one article, on the history window's line
//! query, with the history window's totals in its footer; a click on a column title sorts them.
class TFormVerDetalleHistoricoArticuloCliente : public QDialog
{
    Q_OBJECT

public:
    explicit TFormVerDetalleHistoricoArticuloCliente(TFormHistoricoArticulosPorCliente &historico);

    QLineEdit *EditArticulo, *EditFamilia;
    TqnDBGrid *qnDBGridDetalle;
    QPushButton *SpeedButtonCerrar;
    MenuTitulo PopupMenuExtracto;

    void qnDBGridDetalleTitleButtonClick(const QString &campo);
    void OrdenarelCampoAscendenteClick(bool descendente);
    void qnDBGridDetalleUpdateFooter();

private:
    TFormHistoricoArticulosPorCliente &m_historico;
};

extern QPointer<TFormHistoricoArticulosPorCliente> FormHistoricoArticulosPorCliente;
extern QPointer<TFormVerDetalleHistoricoArticuloCliente> FormVerDetalleHistoricoArticuloCliente;
