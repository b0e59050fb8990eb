#pragma once

#include "shell/principal/registroformularios.h"
#include "shell/principal/serviciosprincipal.h"
#include "shell/principal/tqnformcontainer.h"

#include "controls/desktop/escritorioacciones.h"

#include <QMainWindow>

class TFormEscritorio;
#include <QPointer>
#include <QStringList>

class QAction;
class QMenu;
class QScrollArea;
class QStatusBar;

//! Values of the command line the direct-start dispatch passes on.
struct ParametrosInicio
{
    int Parametro9 = 0;  //!< argument of listing 36
    int Parametro13 = 0; //!< listing type for listing 80
    int Parametro14 = 0; //!< listing id for listing 80
};

//! The main window: hosts the report forms in its container, opens the report the suite asked
//! for, and offers the utilities menu. Its menus and actions also name every report for the
//! desktop of favourites.
class TFormPrincipalMirandel : public QMainWindow
{
    Q_OBJECT

public:
    explicit TFormPrincipalMirandel(ServiciosPrincipal servicios = {}, QWidget *parent = nullptr);
    ~TFormPrincipalMirandel() override;

    //! Start-up: reads the command line into the session, opens the session, opens the report
    //! of parameter 8 and loads the background picture "Mirandel.jpg" of carpetaPrograma.
    void FormCreate(const QStringList &parametros, const QString &carpetaPrograma);
    //! Sets the caption and loads the user's preferences (runs when the window is first shown).
    void FormShow();

    //! Runs the call of the direct-start table for a listing number; false when the number is
    //! not in the table. Errors of the opener reach the caller.
    bool DespacharListado(int numero, const ParametrosInicio &parametros);
    //! Listing numbers of the direct-start table, ascending.
    static QList<int> ListadosDespacho();

    // Report openers.
    void ListadoGeneralDeClientes(int TipoList);
    void ListadodeArticulos1Click();
    void ActionListadodeTarifasExecute();
    void ListadoGeneralDeProveedores(int TipoList);
    void AbrirArticulosPtesServirRecibir();
    void AbrirResumenPedidosArticulos();
    void AbrirListadoPrePedidosCompra();
    void AbrirListadoUltimoPrecioCompra();
    void AbrirResumenIVAS(int Valor);
    void InformePresupuestosDeVentas(int TipoList);
    void InformePedidosDeVentas(int TipoList, bool Panaderia);
    void InformeDeVentas(int TipoList);
    void AbrirInformeCarga(bool Valor);
    void AbrirListadoUltimoPrecio();
    void ListadoResumenFacturas(int TipoList);
    void ActionListado347Execute();
    void AbrirListadoResumenComisiones();
    void AbrirSituacionFacturasVenta();
    void ActionPlanificacionDeCobrosExecute();
    void ActionAntiguedadDeudaExecute();
    void ActionSituacionCobrosPagosPorBancoExecute();
    void ActionListadoPagosExecute();
    void AbrirListadoEstadisticas();
    void VerEstadisticasVentasClienteMes();
    void ActionListadoEstadisticasFamiliaExecute();
    void AbrirEstadisticasFamiliasTipo1();
    void AbrirEstadisticasFamiliasTipo2();
    void VerEstadisticasArticulos(int Listado);
    void AbrirListadoEstadisticasProveedor();
    void AbrirListadoAlcohol(int TipoListado);
    void AbrirInformeDeVentasAgrupadas();
    void InformeDeVentasComisiones();
    void ListadoResumenFacturasConRetencion();
    void AbrirListadoCobrosDelDia();
    void InformeDeVentasBebidas(int TipoList);
    void AbrirFacturaTransporte();
    void AbrirEstadisticasDeBonificaciones();
    void AbrirEstadisticaComprasPorMeses();
    void ControlPedidosAlbaranesFacturasVenta();
    void AbrirTablaCuadranteProducto();
    void EstadisticasAcumuladosArticulos();
    void InformeDeVentasCamiones();
    void AcumuladosPedidosVentaArticulos();
    void AbrirMantenimientoListados(int TipoListado, int Listado);
    void VerMantenimientoListados(int TipoListado, int Listado);
    //! The layouts command: the document-layout maintenance in the container.
    void AbrirMantenimientoFormularios();

    //! True when the item and every item above it up to the menu's root are enabled.
    bool ComprobarSiElementoMenuHabilitado(QAction *Elemento) const;
    //! "Importación de Listados": only the administrator's login may start the importer.
    void ImportaciondeListadosClick();
    //! F1: the hosted report's help button, or the general help page.
    void AyudaClick();
    void MantenimientoDeListadosClick();

    //! What the desktop of favourites needs of this window.
    EscritorioAcciones AccionesEscritorio();
    //! Shows the desktop of favourites in the container (created there the first time, shown
    //! unless it is already the form on show) and loads its options.
    void VerEscritorio_Opcion(int Opcion);
    //! Destroys every hosted form but the desktop, the last shown first; the desktop left alone
    //! is shown again.
    void CerrarVentanasAbiertas();
    //! The desktop of favourites, once created.
    TFormEscritorio *FormEscritorio() const;

    //! Ends the application (through the installed hook, else the event loop).
    void Terminar();
    //! True once the program was told to end (start-up without parameters, listing 48 ...).
    bool TerminacionSolicitada() const { return m_terminar; }

    TqnFormContainer *FormContainer = nullptr;
    QWidget *PanelFormContainer = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    QStatusBar *StatusBar = nullptr;
    QMenuBar *MenuPrincipal = nullptr;
    //! The report actions, in the order of the action list (captions repeat: the first wins).
    QList<QAction *> ActionListPrincipal;
    QAction *ListadodeArticulos1 = nullptr;
    QAction *MantenimientoDeListados = nullptr;
    QAction *ImportaciondeListados = nullptr;
    QAction *Ayuda = nullptr;

    //! The action named so (objectName), or none.
    QAction *Accion(const QString &nombre) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    enum class Grupo { A, B };
    //! The opener pattern. antesDeMostrar runs after the settings, with whether the form was
    //! created now. Returns the form on show, or none.
    QWidget *AbrirFormulario(const QString &clase, Grupo grupo, const AjustesFormulario &ajustes,
                             const std::function<void(QWidget *, bool creado)> &antesDeMostrar = {},
                             bool usarAlineamientoFormulario = false, bool conReloj = true);
    void AvisarNoDisponible(const QString &clase);
    void CargarFondo(const QString &fichero);
    void EstarEncima(bool encima);
    bool SesionAbierta() const;
    void CrearAcciones();
    void CrearMenu();

    ServiciosPrincipal m_servicios;
    bool m_terminar = false;
    bool m_mostrado = false;
    QPointer<TFormEscritorio> m_escritorio;
};

//! The main window's global instance (empty until it is created).
extern QPointer<TFormPrincipalMirandel> FormPrincipalMirandel;
