#pragma once

#include "listings/correo/configuracioncorreo.h"
#include "listings/impresion/ficheroenvio.h"

#include <memory>
#include <optional>

#include <QDialog>
#include <QString>
#include <QStringList>

class QAction;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

//! "Editor de Mensajes Electrónicos": composes one message with the report file attached and
//! sends it over SMTP with the settings of "Mail.ini". Recipients and subject come from the
//! print dialog's hand-off file "ListaDireccionesEMail.ini". A failed send leaves the window
//! open with what was typed; a sent message closes it.
class TfrmMessageEditor : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmMessageEditor(QWidget *parent = nullptr);

    int Prioridad = 2; //!< normal priority
    int NivelAccesoUsuario = 0;
    bool PuedeImprimir = true;
    bool PuedeGuardar = true;
    //! A file to attach when the window is shown.
    QString FFileAttach;
    //! True once the server accepted the message.
    bool Enviado = false;

    QToolBar *BarraHerramientas;
    QAction *AccionOpcionesAvanzadas;
    QAction *AccionCerrar;
    QAction *AccionPegar;
    QAction *AccionCortar;
    QAction *AccionCopiar;
    QAction *AccionDeshacer;
    QAction *AccionConfiguracion;
    QLineEdit *Para;
    QLineEdit *CC;
    QLineEdit *BCC;
    QLineEdit *Asunto;
    QPlainTextEdit *Mensaje;
    QTreeWidget *ListaAdjuntos;
    QPushButton *BotonAdjuntar;
    QPushButton *BotonEliminarAdjunto;
    QTreeWidget *ListaDirecciones;
    QPushButton *BotonEnviar;
    //! Stops a send under way (shown while sending).
    QPushButton *BotonCancelarEnvio;
    QProgressBar *Progreso;

    //! The recipients and subject to show, as the preview read them when it opened; without
    //! them the window reads the hand-off file when it shows.
    void EstablecerEntrega(const envio::ConfiguracionEnvio &entrega) { m_entrega = entrega; }

    //! How long a send waits for the server (tests shorten it).
    static int SegundosConexion;
    static int SegundosInactividad;
    //! True while a send runs (the window stays usable; "Cancelar" stops it).
    bool Enviando() const { return m_envio != nullptr; }
    //! Stops the send under way: a message the server already accepted still counts as sent.
    void CancelarEnvio();

    //! The attachment parts (full paths), in order.
    const QStringList &adjuntos() const { return m_adjuntos; }
    //! The settings read when the window was created.
    const correo::TConfiguracionCorreo &configuracion() const { return m_configuracion; }
    //! The extra header lines of "Opciones avanzadas".
    QStringList CabecerasAdicionales;

    //! "Adjuntar archivos": FFileAttach when set, else the file the user picks.
    void AdjuntarArchivos();
    //! "Eliminar de adjuntos": the selected row's file.
    void EliminarDeAdjuntos();
    //! An address dropped from the address list onto "Para:", "&CC:" or "BCC:".
    void SoltarDireccion(QLineEdit *campo, const QString &direccion);
    //! "Enviar": sends on a thread of its own while the window stays usable, and waits for the
    //! end; true when the message went (the window then closes); otherwise the warning and the
    //! window stays.
    bool Enviar();
    //! "Opciones avanzadas".
    void OpcionesAvanzadas();
    //! "Configuración": the settings window; settings accepted there are the ones this window
    //! sends with.
    void Configuracion();

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void leerEntrega();
    struct EstadoEnvio;
    void rellenarAdjuntos();
    void editar(const char *metodo);

    correo::TConfiguracionCorreo m_configuracion;
    QStringList m_firma;
    QStringList m_adjuntos;
    QString m_remitente;
    bool m_mostrada = false;
    std::optional<envio::ConfiguracionEnvio> m_entrega;
    std::shared_ptr<EstadoEnvio> m_envio;
};

//! The format of an address dragged from the address list.
inline constexpr const char *FormatoDireccionArrastrada = "application/x-mirandel-direccion";

//! Opens the compose window with the file attached (when it exists) and the recipients and
//! subject the preview read when it opened, and waits until it closes. True when the message
//! was sent.
bool EnviarCorreoConAdjunto(const QString &adjunto, const envio::ConfiguracionEnvio &entrega, QWidget *padre);
