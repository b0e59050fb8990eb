#pragma once

#include "listings/impresion/ficheroenvio.h"
#include "platform/report/render/preparedpages.h"
#include "platform/report/render/printjob.h"

#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QScrollArea;
class QSplitter;
class QTabWidget;
class QTimer;
class QToolBar;

namespace report {
class ReportEngine;
namespace designer {
class DesignerWindow;
}
}

class AreaPaginaVistaPrevia;
class ModeloMiniaturas;

//! "Vista Previa": the program's one preview window for prepared report pages (listings, fixed
//! reports and the designer's preview). Pages show while the engine still prepares them; the
//! window offers navigation, zoom, thumbnails, text search, printing, printer setup, saving in
//! the format the file's extension names and sending by e-mail. It reads the hand-off file
//! "ListaDireccionesEMail.ini" (envio::LeerFicheroEnvio) to know which file to save and send.
class TQRStandardPreview : public QWidget
{
    Q_OBJECT

public:
    enum class ModoZoom { Pantalla, Ancho, Porcentaje };

    //! A window on pages already prepared (deleted when closed).
    explicit TQRStandardPreview(std::shared_ptr<const report::PreparedPages> paginas, QWidget *padre = nullptr);
    //! A window for an engine whose pages Preparar() makes while the window shows them.
    explicit TQRStandardPreview(QWidget *padre = nullptr);
    ~TQRStandardPreview() override;

    //! Shows the window and prepares the engine's pages, showing each as it is ready; "Cancelar"
    //! stops the preparation and keeps the pages made. While it runs, only this window takes
    //! input. False with the engine's reason (and the window closed) when the run fails.
    bool Preparar(report::ReportEngine &motor, QString *error = nullptr);
    //! Shows the window maximised, over the work area of its screen also where nothing maximises
    //! it (no window manager) and once the user restores it.
    void MostrarMaximizada();

    bool Preparando() const { return m_preparando; }
    bool Terminado() const { return m_terminado; }
    int NumeroPaginas() const;
    //! The page shown, from 1.
    int PaginaActual() const { return m_pagina; }
    void SelectPage(int n);
    void PrimeraPagina();
    void PaginaAnterior();
    void PaginaSiguiente();
    void UltimaPagina();
    //! "Ir a la página...".
    void IrAPagina();
    //! The pages whose text holds the searched text, listed in the "Búsquedas" tab.
    void Buscar(const QString &texto, Qt::CaseSensitivity mayusculas);
    void SetModoZoom(ModoZoom modo);
    ModoZoom Zoom() const { return m_modoZoom; }
    double Escala() const { return m_escala; }
    //! The page shown, as painted on screen (tests and screenshots).
    QImage ImagenPagina() const;

    //! "Imprimir", "Guardar", "Enviar email", "Cancelar", "&Cerrar".
    void Imprimir();
    void Guardar();
    void EnviarEmail();
    void Cancelar();
    void Cerrar();
    //! Saves the pages to FFichero in the format its extension names; nothing for an extension
    //! without a format.
    void GuardarFichero();

    QString FFichero;
    bool PuedeImprimir = false;
    bool PuedeGuardar = false;
    bool GenerarPDF = false;
    int NivelAccesoUsuario = 0;
    int GestionDocumental = 0;
    //! The printer, copies, range, tray ... of "Imprimir", as "Config. Impresora" left them.
    report::PrintOptions OpcionesImpresion;

    //! Offered every action before it runs: 0 after creation, 1 close, 3 "Print", 4 "PrintSetup",
    //! 6 "Save", 7 "Cancel". Setting `rechazar` cancels the action.
    std::function<void(int codigo, const QString &nombre, bool &rechazar)> EventoVistaPrevia;

    // Tool bars and panels (found by tests and screenshots).
    QAction *BotonAjustarPantalla, *BotonAjustarPapel, *BotonTamanoReal, *BotonMiniaturas,
        *BotonConfigImpresora, *BotonImprimir, *BotonGuardar, *BotonEnviarEmail, *BotonCancelar, *BotonCerrar;
    QAction *BotonPrimeraPagina, *BotonPaginaAnterior, *BotonPaginaSiguiente, *BotonUltimaPagina, *BotonIrAPagina,
        *BotonBuscar;
    QLabel *PanelNumeroPagina;
    QLabel *PanelProgreso, *PanelPagina, *PanelTexto;
    QWidget *PanelLateral;
    QTabWidget *PestanasLaterales;
    QListView *Miniaturas;
    QLineEdit *TextoABuscar;
    QListWidget *ListaResultados;
    QScrollArea *AreaDesplazamiento;

    //! Where the compose window receives the attachment (empty: none) and the hand-off values
    //! this window read when it opened (recipients, subject), and shows itself modally;
    //! installed by the program (InstalarEnvioEmail). False when it could not be shown.
    using FuncionEnvioEmail = std::function<bool(const QString &adjunto, const envio::ConfiguracionEnvio &entrega, QWidget *padre)>;
    static FuncionEnvioEmail EnvioEmail;
    //! The hand-off values read when the window opened; save and send use these.
    const envio::ConfiguracionEnvio &Entrega() const { return m_envio; }
    //! Asks for a page number (title, prompt, proposed value); no value when cancelled.
    static std::function<std::optional<QString>(const QString &, const QString &, const QString &)> PedirPagina;
    //! The search dialog: the text and whether case matters; false when cancelled.
    static std::function<bool(QString &texto, bool &mayusculas)> PedirBusqueda;
    //! Prints prepared pages (PrintJob unless a test replaced it).
    static std::function<bool(const report::PreparedPages &, const report::PrintOptions &, QString *)> ImprimirPaginas;

signals:
    //! Another page is ready (the count so far).
    void paginaDisponible(int paginas);
    //! The engine finished (or was cancelled).
    void preparacionTerminada();

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void construir();
    bool preguntar(int codigo, const char *nombre);
    void primeraActivacion();
    void actualizarInformacion();
    void paginaLista();
    void progreso(int porcentaje);
    void terminar();
    void habilitarNavegacion(bool si);
    void recalcularZoom();
    void temporizador();
    void configurarImpresora();
    void buscarDialogo();
    void resultadoPulsado(int fila);
    bool teclaPulsada(QKeyEvent *e);
    void subir();
    void bajar();
    void turnoEventos(bool ahora);
    bool guardarEn(const QString &fichero, bool avisar);
    void avisarEntregaDanada();
    //! Takes the rights of the hand-off file; false, after the warning, when saving is not allowed.
    bool permisos(const envio::ConfiguracionEnvio &c);

    std::shared_ptr<const report::PreparedPages> m_paginas;
    envio::ConfiguracionEnvio m_envio;
    bool m_avisoEnvio = false;
    report::ReportEngine *m_motor = nullptr;
    AreaPaginaVistaPrevia *m_area;
    ModeloMiniaturas *m_modelo;
    QSplitter *m_divisor;
    QToolBar *m_barraInferior = nullptr;
    QWidget *m_espaciador = nullptr;
    QTimer *m_temporizador;
    int m_pagina = 1;
    int m_ultimoProgreso = 0;
    ModoZoom m_modoZoom = ModoZoom::Pantalla;
    double m_escala = 1.0;
    bool m_preparando = false;
    bool m_terminado = false;
    bool m_seleccionando = false;
    bool m_flagEventoOnActivate = true;
    bool m_mostrada = false;
    QElapsedTimer m_turno;
};

class TDatosInformes;

//! The program's previews: listings run by the report-engine module show in this window while
//! their pages are prepared, and prepared pages (the designer's preview among them) show in it.
void InstalarVistaPrevia(TDatosInformes &informes);
//! Makes this window the designer's preview.
void ConectarVistaPreviaDisenador(report::designer::DesignerWindow &disenador);
//! Shows prepared pages in a new preview window, which deletes itself when closed.
TQRStandardPreview *MostrarVistaPrevia(std::shared_ptr<const report::PreparedPages> paginas, QWidget *padre = nullptr);
//! Shows an engine's pages in a new preview window while they are prepared (fixed reports).
bool PrevisualizarMotor(report::ReportEngine &motor, QString *error = nullptr, QWidget *padre = nullptr);
//! Installs the compose window "Enviar email" hands its attachment to.
void InstalarEnvioEmail(TQRStandardPreview::FuncionEnvioEmail envio);
