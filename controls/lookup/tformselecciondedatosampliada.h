#pragma once

#include <QDateTime>
#include <QDialog>
#include <QList>

#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QVBoxLayout;
class TqnDBEditLookup;
namespace data {
class IBDatabase;
}

//! "  Selección de datos Ampliada": extra from/to ranges behind a report's "Mas > >" button.
//! The caller shows or hides panels, shows it modally and on OK reads the public fields.
class TFormSeleccionDeDatosAmpliada : public QDialog
{
    Q_OBJECT
public:
    explicit TFormSeleccionDeDatosAmpliada(data::IBDatabase *DataBase, QWidget *parent = nullptr);

    // Codes.
    QString SerieFacturaDesde, SerieFacturaHasta, CarteraDesde, CarteraHasta, AsuntoDesde, AsuntoHasta,
        FormaPagoDesde, FormaPagoHasta, GrupoClienteDesde, GrupoClienteHasta, TipoClienteDesde, TipoClienteHasta,
        SubGrupoClienteDesde, SubGrupoClienteHasta, AlmacenDesde, AlmacenHasta, ProveedorDesde, ProveedorHasta,
        FabricanteDesde, FabricanteHasta, MarcaDesde, MarcaHasta, GamaDesde, GamaHasta, GrupoFamiliaDesde,
        GrupoFamiliaHasta, ActividadDesde, ActividadHasta;
    // Names.
    QString NombreCarteraDesde, NombreCarteraHasta, NombreAsuntoDesde, NombreAsuntoHasta, NombreFormaPagoDesde,
        NombreFormaPagoHasta, NombreGrupoClienteDesde, NombreGrupoClienteHasta, NombreTipoClienteDesde,
        NombreTipoClienteHasta, NombreSubGrupoClienteDesde, NombreSubGrupoClienteHasta, NombreAlmacenDesde,
        NombreAlmacenHasta, NombreProveedorDesde, NombreProveedorHasta, NombreFabricanteDesde, NombreFabricanteHasta,
        NombreMarcaDesde, NombreMarcaHasta, NombreGamaDesde, NombreGamaHasta, NombreGrupoFamiliaDesde,
        NombreGrupoFamiliaHasta, NombreSerieFacturaDesde, NombreSerieFacturaHasta, NombreActividadDesde,
        NombreActividadHasta;
    //! Invalid until set.
    QDateTime FechasFacturasDesde, FechasFacturasHasta;

    // Panels the caller shows or hides.
    QWidget *PanelSeleccion;
    QWidget *PanelArticulos, *PanelAlmacenes, *PanelGrupoClientes, *PanelSubGrupoCliente, *PanelTipoClientes,
        *PanelFechaFactura, *PanelCarteras;

    // The ranges.
    TqnDBEditLookup *GruposFamiliasDesde, *GruposFamiliasHasta, *ActividadesDesde, *ActividadesHasta,
        *ProveedoresDesde, *ProveedoresHasta, *FabricantesDesde, *FabricantesHasta, *GamasDesde, *GamasHasta,
        *MarcasDesde, *MarcasHasta, *FormasPagosDesde, *FormasPagosHasta, *AlmacenesDesde, *AlmacenesHasta,
        *AsuntosDesde, *AsuntosHasta, *GrupoClientesDesde, *GrupoClientesHasta, *qnDBEditLookupSubGrupoClienteDesde,
        *qnDBEditLookupSubGrupoClienteHasta, *qnDBEditLookupTipoCliDesde, *qnDBEditLookupTipoCliHasta, *SeriesDesde,
        *SeriesHasta, *CarterasDesde, *CarterasHasta;
    QCheckBox *CheckBoxGruposFamiliasTodos, *CheckBoxActividadesTodas, *ProveedoresTodos, *FabricantesTodos,
        *CBGamasTodas, *CBMarcasTodas, *FormasPagoTodos, *AlmacenesTodos, *AsuntosTodos, *GrupoClientesTodos,
        *CheckBoxSubGrupoClienteTodos, *CheckBoxTiposCliTodos, *FechasFacturasTodas, *SeriesTodas, *CarterasTodas;
    QDateEdit *FechaFacturaDesde, *FechaFacturaHasta;

    //! What "&Aceptar" asks first (none: nothing): false keeps the dialog open, having said why.
    //! The report that shows the dialog puts its selection check here.
    std::function<bool()> Comprobar;

    //! "&Aceptar": the check first; then names of ranges left at "all" are emptied and the
    //! dialog closes with OK.
    void BotonAceptarClick();

private:
    struct Rango
    {
        QCheckBox *todos;
        QString *nombreDesde;
        QString *nombreHasta;
        bool limpiarAlAceptar;
    };
    QWidget *nuevoPanel(QVBoxLayout *destino, const char *nombre);
    void fila(QWidget *panel, const QString &titulo, TqnDBEditLookup *&desde, TqnDBEditLookup *&hasta,
              QCheckBox *&todos, const char *stem, const QString &tituloCheck, const QString &tabla,
              const QString &tituloBusqueda, bool porEmpresa, QString &codDesde, QString &codHasta,
              QString &nomDesde, QString &nomHasta, bool limpiarAlAceptar, const QString &condicion = {});
    void guardarFechas(bool desde, bool hasta);

    data::IBDatabase *m_db;
    QList<Rango> m_rangos;
};
