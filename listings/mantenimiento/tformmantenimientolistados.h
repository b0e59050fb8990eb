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
    QString Directorio;
    QString NombreFichero;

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

    QComboBox *ComboBoxProgramas;
    QStackedWidget *PaginasModulos;
    QTabWidget *TabAreas;
    QTabWidget *PaginasVentas;
    QLabel *LabelTipo;
    TqnDBGrid *GridTipos;
    TqnDBGrid *qnDBGridListadosTipoActual;
    QLineEdit *EditNombre;
    QPlainTextEdit *MemoObservaciones;
    QPushButton *BotonNuevo, *BotonEditar, *BotonVer, *BotonBorrar, *BotonImportar, *BotonExportar,
        *BotonActualizar, *BotonAceptar, *BotonCancelar, *BotonCerrar, *BotonMarcarGenerador;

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
    void localizarListado();
    int idListadoRejilla() const;
    int tipoListadoActual() const;
    int tipoFilaTipos() const;
    bool rechazarPlantilla(bool borrar);
    void mostrarListado();
    void seleccionar(const UbicacionTipoListado &u);
    const SubpestanaListados *subpestanaActual() const;
    QTabWidget *subpestanas(int area, PaginaVentas pagina) const;

    QList<QTabWidget *> m_subpestanas; // by area tag, then Ventas' "Mas >>"
    QString m_prefijo;
};
