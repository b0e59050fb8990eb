#pragma once

#include "listings/mantenimiento/pestanaslistados.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class PanelExportacionGlobal;
class QTabBar;
class QTabWidget;
class TqnDBGrid;
class TqnIBQuery;
class TqnIBQueryCalculada;
namespace data {
class DataSource;
class IBSQL;
}

//! Rewrites a layout file made for an older edition of the designer, line by line: a query
//! component of the old kind becomes an IB query, and the old database alias becomes the
//! session's database and transaction. False when the file cannot be read or written.
bool AdaptarFicheroListado(const QString &fichero);

//! "Mantenimiento de Listados": the user-defined listings of the session's company group, by
//! module, area and type; design, preview, import, export, delete, adapt and move them.
class TFormMantenimientoListados : public QWidget
{
    Q_OBJECT
public:
    explicit TFormMantenimientoListados(QWidget *parent = nullptr);
    ~TFormMantenimientoListados() override;

    bool ModificarSN = false;
    bool ActualizandoTipoListado = false;
    QString UpdateListados;

    //! Prepares the designer's datasets for the type and runs a listing operation on the current
    //! listing (1 create, 2 design, 3 preview, 4 print, 5 import, 6 export, 7 copy).
    void AccionListado(int Operacion, int TipoListado);

    void CargarTiposListados(int Modulo, int Area);
    void CargarListadosTipo(int TipoListado);
    void EditarListadoSeleccionado();

    // The buttons' operations.
    void Nuevo();
    void Editar();
    void Ver();
    void Borrar();
    void Importar();
    void Exportar();
    void Aceptar();
    void Cancelar();
    void Cerrar();
    void Actualizar();
    void CambiarTipoListado();
    void MarcarPlantillas();
    //! " Exportación Global": the export panel, once a folder is chosen.
    void ExportacionGlobal();
    //! The printer choice: the current listing's IMPRESORA_DEFECTO (empty: the user's own).
    void ElegirImpresora(const QString &impresora);
    //! A key in the observations memo: "Editar Observaciones" on the current listing.
    void EditarObservacionesListado();

    //! The key that, pressed with Ctrl in the name edit, unlocks templates: a setting of the
    //! installation. Empty (the default) disables the chord.
    static std::function<QString()> TeclaDesbloqueo;
    //! The folder the working copies of "Actualizar" go under ("Formularios_Listados").
    static std::function<QString()> CarpetaPrograma;
    //! Hands the main window back to the previous form ("&Cerrar").
    static std::function<void(QWidget *)> Volver;
    //! Shows the change-type dialog on the type list's statement; returns the chosen type, or
    //! no value when cancelled. Tests replace it.
    static std::function<std::optional<int>(const QStringList &textoTipos, const QString &tipoActual,
                                            const QString &listado)>
        ElegirTipoListado;
    //! "Nuevo": shows the new-listing dialog on tListados for the type given (the type list's
    //! current one, 0 when the list is empty) and answers its result, 2 when it was cancelled.
    //! The button is off while none is installed.
    static std::function<int(TFormMantenimientoListados &formulario, int tipo)> NuevoListado;
    //! Opens a help page.
    static std::function<void(const QString &pagina)> MostrarAyuda;
    //! The names of the machine's printers.
    static std::function<QStringList()> ListaImpresoras;
    //! "Editar Observaciones": edits the text (read only unless `editable`); false when
    //! cancelled. Tests replace it.
    static std::function<bool(QWidget *padre, QString &texto, bool editable)> EditarObservaciones;

    QComboBox *ComboBoxProgramas;
    QStackedWidget *PaginasModulos;
    QTabWidget *TabAreas;
    QTabWidget *PaginasVentas;
    QLabel *LabelTipo;
    //! The type grids: one beside the sub-tabs of each area page, one in each module's page.
    QList<TqnDBGrid *> RejillasTipos;
    TqnDBGrid *qnDBGridListadosTipoActual;
    QLineEdit *EditNombre;
    QLabel *LabelObservaciones;
    QPlainTextEdit *MemoObservaciones;
    QComboBox *ComboImpresora;
    QPushButton *BotonAyuda, *BotonNuevo, *BotonEditar, *BotonVer, *BotonBorrar, *BotonImportar, *BotonExportar,
        *BotonActualizar, *BotonExportacionGlobal, *BotonAceptar, *BotonCancelar, *BotonCerrar, *BotonMarcarGenerador;
    PanelExportacionGlobal *PanelExportacion;

    TqnIBQueryCalculada *qTiposListados;
    TqnIBQuery *qListados;
    TqnIBQuery *qListado;
    data::DataSource *dsTiposListados;
    data::DataSource *dsListados;
    data::IBSQL *Update;

protected:
    void showEvent(QShowEvent *event) override;
    //! What showing the window does: the listings afresh, the requested type and listing.
    void AlMostrar();
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void seleccionCambiada();
    //! Puts tListados on the grid's listing; a pending edit of another listing is first saved or
    //! given up (the user is asked). False when it cannot stand there.
    bool localizarListado();
    //! A pending edit of tListados saved or given up, as the user answers "Confirmar cambios";
    //! false when it could not be saved and stays pending. A saved one shows in the grid after.
    bool resolverEdicion();
    //! True when tListados stands on the listing selected in the grid: every operation acts on it.
    bool listadoSeleccionado();
    //! Posts the pending edit; a listing with no layout is given up with the notice, a refused
    //! post is shown and stays pending.
    void guardarEdicion();
    int idListadoEditado() const;
    int idListadoRejilla() const;
    int tipoListadoActual() const;
    int tipoFilaTipos() const;
    bool rechazarPlantilla(bool borrar);
    void mostrarListado();
    //! The type label: the tab's prefix and the name of the type row the listings are of.
    void mostrarTipo();
    void cargarImpresoras();
    void marcarEtiquetaObservaciones(bool dentro);
    //! ModificarSN, and with it whether the name may be typed.
    void permitirModificar(bool permitir);
    void seleccionar(const UbicacionTipoListado &u);
    const SubpestanaListados *subpestanaActual() const;
    QTabBar *subpestanas(int area, PaginaVentas pagina) const;

    QList<QTabBar *> m_subpestanas; // by area tag, then Ventas' "Mas >>"
    QString m_prefijo;
};
