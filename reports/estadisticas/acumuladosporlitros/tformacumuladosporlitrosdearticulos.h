#pragma once

#include "reports/estadisticas/acumuladosporlitros/graficoacumulados.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QSpinBox;
class TFormQRAcumuladosPorLitroDeArticulo;
class TqnDBGrid;
class TqnRxMemoryData;
namespace data {
class DataSet;
class DataSource;
} // namespace data
QT_BEGIN_NAMESPACE
class QAbstractSeries;
class QChart;
class QChartView;
QT_END_NAMESPACE

//! "Acumulados por Litros de Artículos": one article's year of purchases, as a row of the monthly
//! purchase accumulations gives it (the quantities as bought, no conversion into litres): the
//! twelve months' quantity and amount in a small grid and a chart, the year's totals, the best,
//! worst and mean purchase prices, the last purchase and sale dates and the usual supplier. The
//! chart changes kind (line, vertical bars, fast line, area, horizontal bars, points), zooms,
//! shows or hides each series and its value marks and draws in steps; "Imprimir" prints the months
//! with their totals and a line chart. Esc closes it. "% 3D" sets the chart's depth and "Zoom"
//! the size of its drawing.
class TFormAcumuladosPorLitrosDeArticulos : public QDialog
{
    Q_OBJECT

public:
    explicit TFormAcumuladosPorLitrosDeArticulos(QWidget *parent = nullptr);
    ~TFormAcumuladosPorLitrosDeArticulos() override;

    //! Opens the window for the current row of `fila` (a row of the article view of the purchases
    //! by month) and the year `anio`: the totals, the titles, the months; shows it modally and frees
    //! it. Nothing happens when `fila` stands on no row. False when the window did not show.
    static bool Abrir(data::DataSet &fila, int anio, QWidget *padre = nullptr);

    //! Fills the months and the labels from the current row of `fila`; the year is not used.
    void CargarDatos(data::DataSet &fila, int Anio);
    //! The chart's series replaced by series of kind `Tipo` (0 ... 5), keeping their data and settings.
    void Cambiar_Series(int Tipo);
    //! " Gráfica con datos en Cotas": the value marks of both series.
    void Marcar_Cotas();
    //! " Area Sin Escalonar": stepped drawing of the series that join their points.
    void Marcar_Escalonado();
    //! "Imprimir": the months and the chart printed, in the preview.
    void SpeedButtonImprimirClick();

    // --- Data -----------------------------------------------------------------------------------
    //! The twelve months: MesTexto, Unidades, Importe and the hidden MesUnidad (1 ... 12).
    TqnRxMemoryData *RxAcumulados;
    data::DataSource *dsAcumuladosMes;

    //! The two series of the chart: units, then amounts.
    QList<QAbstractSeries *> ListaSeries;
    int TipoGraficoSeleccionado = 0;
    //! 1: purchases, the only figures the statistic shows.
    int Tipo_Entrada = 0;
    QString Anio;

    // --- Controls -------------------------------------------------------------------------------
    QLabel *fcLabelTitulo, *lblProveedor;
    QLineEdit *qnDBEditUnidades, *qnDBEditImportes;
    QLabel *lblPrecio_Mejor, *lblPrecio_Peor, *lblPrecio_Medio, *lblFechaUltimaCompra, *lblFechaUltimaVenta;
    TqnDBGrid *qnDBGridAcumuladosMes;
    graficoacumulados::VistaGrafico *DBChartAcumuladosMes;
    QCheckBox *chkUnidades, *chkImporte;
    QPushButton *SpeedButtonImprimir;
    QList<QAbstractButton *> BotonesGrafico;  // qnBotonGrafico1 ... 6
    QScrollBar *ScrollBarZoom;
    QLabel *lblZoom;
    QSpinBox *SpinEdit3D;
    QCheckBox *chkEscalonado, *chkCotas;
    QPushButton *BitBtnAceptar;

    //! The chart on screen.
    QChart *Grafico() const;
    //! The chart's title: its first line is replaced when the window opens.
    QStringList TituloGrafico;

    //! Shows the window modally (tests look at it instead).
    static std::function<int(TFormAcumuladosPorLitrosDeArticulos &ventana)> EjecutarVentana;
    //! Shows the printed report (tests prepare its pages instead).
    static std::function<void(TFormQRAcumuladosPorLitroDeArticulo &informe, QWidget *padre)> MostrarInforme;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void construir();
    void disenoTabla();
    //! The chart drawn again from the months and the controls.
    void redibujar();
    //! The series as the months and the controls give them.
    QList<graficoacumulados::Serie> series() const;

    bool m_mostrada = false;
};
