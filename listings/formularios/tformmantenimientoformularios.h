#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;
class TqnDBEdit;
class TqnDBGrid;
class TqnIBQuery;
class TqnIBQueryCalculada;
class TqnRxMemoryData;
namespace data {
class DataSource;
}

//! "Mantenimiento de formularios": the document layouts of the session's company, free (type 0)
//! and typed (6000 to 6999): create, design, preview, import, export, name, describe, give a
//! printer, delete, and export a chosen set as a package ("Formularios.QRX").
class TFormMantenimientoFormularios : public QWidget
{
    Q_OBJECT
public:
    explicit TFormMantenimientoFormularios(QWidget *parent = nullptr);
    ~TFormMantenimientoFormularios() override;

    //! The export folder (empty: none chosen) and the package index written into it.
    QString Directorio;
    QString NombreFichero;
    //! The type list is being rebuilt: its moves do not reload the layouts list.
    bool ActualizandoTipoFormulario = false;

    //! Prepares the layout designer for the type and runs an operation on the current layout:
    //! 1 create from a file, 2 design, 3 preview, 4 print, 5 import, 6 export, 7 copy another's.
    void AccionFormulario(int Operacion, int TipoFormulario);

    //! Rebuilds the type list for the active tab and the layouts list for its type.
    void RecargarListas();
    void CargarFormulariosTipo(int TipoFormulario);

    // The buttons' operations.
    void Nuevo();
    void EditarPlantilla();
    void VerPlantilla();
    void Importar();
    void Exportar();
    void Borrar();
    void Aceptar();
    void Cancelar();
    void Salir();
    void ElegirImpresora(const QString &impresora);

    // The global export.
    void ExportacionGlobal();
    void SeleccionarTodos();
    void Desmarcar();
    void AceptarExportacion();
    void SalirExportacion();

    //! The folder chooser of the global export: the chosen folder, empty when cancelled.
    static std::function<QString(QWidget *parent)> ElegirDirectorio;
    //! Hands the main window back to the previous form (" &Salir").
    static std::function<void(QWidget *)> Volver;
    //! Opens a help page.
    static std::function<void(const QString &pagina)> Ayuda;

    QTabWidget *TabTipos;
    TqnDBGrid *GridTiposLibres;
    TqnDBGrid *GridTiposFormularios;
    QLabel *LabelTipo;
    TqnDBGrid *qnDBGridFormularios;
    TqnDBEdit *EditNombre;
    TqnDBEdit *EditObservaciones;
    QComboBox *ComboImpresora;
    QToolButton *BotonAyuda;
    QPushButton *BotonNuevo, *BotonEditar, *BotonVer, *BotonImportar, *BotonExportar, *BotonBorrar,
        *BotonExportacionGlobal, *BotonAceptar, *BotonCancelar, *BotonSalir;

    QFrame *PanelExportacion;
    TqnDBGrid *GridExportacion;
    QPushButton *BotonSeleccionarTodos, *BotonDesmarcar, *BotonAceptarExportacion, *BotonSalirExportacion;

    TqnIBQueryCalculada *qTiposFormularios;
    TqnIBQuery *qFormularios;
    TqnIBQuery *qUltimoFormulario;
    TqnIBQuery *ExportacionGlobalFormularios;
    TqnRxMemoryData *RxExportacionGlobal;
    data::DataSource *dsTiposFormularios;
    data::DataSource *dsFormularios;
    data::DataSource *dsRxExportacionGlobal;

protected:
    void showEvent(QShowEvent *event) override;
    //! What showing the window does: the lists afresh, the current layout, the printers.
    void AlMostrar();

private:
    int tipoFilaTipos() const;
    int idFormularioLista() const;
    int tipoFormularioActual() const;
    void localizarFormulario();
    void recorrerExportacion(int seleccion);
};
