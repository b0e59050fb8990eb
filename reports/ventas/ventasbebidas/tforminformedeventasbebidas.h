#pragma once

#include "reports/ventas/comun/tformalbaranesventa.h"
#include "reports/ventas/ventasbebidas/consultabebidas.h"

#include <QPointer>
#include <QStringList>

#include <functional>

class QComboBox;
class QDialog;
class QListWidget;
class QRadioButton;
class TqnRadioGroup;
struct ArgumentosSeleccion;

//! The beverage-distribution sales report ("Ventas Nacionales: Suministros") on the company's
//! sales delivery notes, narrowed by one agent, customers, routes, zones, customer types, series,
//! numbers, delivery dates and the invoicing state. Each entry runs with one fixed order, which
//! only the manual ordering changes, pages by group and prints through the stored listings; the
//! first run of each showing prints.
class TFormInformeDeVentasBebidas : public TFormAlbaranesVenta
{
    Q_OBJECT

public:
    explicit TFormInformeDeVentasBebidas(QWidget *parent = nullptr);
    ~TFormInformeDeVentasBebidas() override;

    // Tipo_Entrada: 0 one row per delivery note (listing 52, printed as type 8885), 1 one row per
    // note line and line agent (listing 53, type 8880).

    // --- Selection page (besides the shared one's; the collection state is not offered here, the
    // article panel never shows, the listing type, the order combo and " Obtener Hoja Resumen"
    // are hidden) ----------------------------------------------------------------------------------
    TqnDBEditLookup *qnDBEditLookupTipoCliDesde, *qnDBEditLookupTipoCliHasta;
    QCheckBox *CheckBoxTiposCliTodos;

    // --- Result pages ("Detalle Albaranes ", its tab hidden, and "Detalle Artículos") -------------
    QPushButton *BotonColumnasArticulos, *SpeedButtonOrdenacionArticulos, *qnBotonCerrarArticulos;
    QPushButton *SpeedButtonEuros, *SpeedButtonPesetas, *SpeedButtonEurosAlbaranes, *SpeedButtonPesetasAlbaranes;

    // --- Steps ----------------------------------------------------------------------------------
    void FormShow() override;
    void InicializarValores();
    //! "  OBTENER EL LISTADO".
    void BotonConfirmarClick() override;
    //! Runs the entry's statements (1: the lines, any other value: the delivery notes).
    void EjecutarConsulta(int Modo) override;
    //! The texts of the line rows, their sums and the average-price query.
    void PrepararConsultaLineas();
    //! The texts of the delivery-note rows, their sums and the summary sheet's ids.
    void PrepararSeleccion();
    //! The entry's fixed order (`Cabeceras`: the delivery notes').
    void PrepararOrdenacion(bool Cabeceras);
    //! The order and its label from the captions chosen in the manual-ordering dialog.
    void AplicarOrdenacionManual();
    //! "Ordenación Manual de la Consulta": on OK the order applies and the report runs.
    void SpeedButtonOrdenacionClick() override;
    //! The column dialog's default button of the line grid.
    void CargarColumnasPorDefecto();

    // --- Paging and summary sheet --------------------------------------------------------------
    void PrepararPaginacion() override;
    //! The list of groups of a table (company or group scope, codes bounded by the range given).
    void CargarGruposPaginacion(const QString &tabla, const QString &id, const QString &desde,
                                const QString &hasta);
    void SpeedButtonHojaResumenClick() override;
    //! The summary sheet dialog is shown through this (tests answer it); by default modally.
    static std::function<int(QDialog &dialogo)> EjecutarHojaResumen;

    //! The selection as the statements read it.
    SeleccionBebidas SeleccionActual() const;
    //! The selection record of the print.
    ArgumentosSeleccion ArgumentosListado() const;
    //! The form's range fields.
    const SeleccionBebidas &Campos() const { return m_campos; }

protected:
    PaginaSeleccion &Paginacion() override { return m_campos; }

private:
    void crearSeleccion();
    //! Entry 52's print: the lines of the notes shown, in their order and then the line number.
    void lineasDeAlbaranes();
    void cerrarDatasets();

    SeleccionBebidas m_campos;
    //! The hidden collection-state buttons' choice (read by nothing).
    QChar m_situacion = QLatin1Char('T');
    //! The line datasets hold the lines of the delivery notes of the last run (listing 52).
    bool m_lineasDeAlbaranes = false;
};

extern QPointer<TFormInformeDeVentasBebidas> FormInformeDeVentasBebidas;
