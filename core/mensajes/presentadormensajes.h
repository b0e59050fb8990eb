#pragma once

#include <QString>

#include <optional>

class QWidget;

//! Picture of the notice dialog.
enum class IconoAviso { Chincheta = 0, Error = 1, Exclamacion = 2, Informacion = 3, Pregunta = 4 };

//! A file dialog: opening an existing file or choosing where to save one.
struct DialogoFichero
{
    enum class Modo { Abrir, Guardar };
    Modo modo = Modo::Abrir;
    QString titulo;
    QString filtro;    //!< "Ficheros QuickReport (*.QR2)"
    QString extension; //!< added to a name typed without one ("QR2")
    QString carpeta;   //!< initial folder; empty: the process's current folder
    QString nombre;    //!< proposed file name
    //! The filter shown first (one of `filtro`'s, ";;"-separated); empty: the first one. A name
    //! typed without extension takes the extension of the filter chosen when the dialog closes.
    QString filtroInicial;
    //! Receives the filter chosen when the dialog closes (may be null).
    QString *filtroElegido = nullptr;
    //! Saving over an existing file asks first.
    bool confirmarSobreescribir = true;
};

//! Where the program's messages and file dialogs are shown. The Qt dialogs by default; tests install a double
//! that records what would be shown and answers for the user.
class TPresentadorMensajes
{
public:
    virtual ~TPresentadorMensajes() = default;

    //! Notice with "Aceptar" only; true when closed with "Aceptar".
    virtual bool aviso(const QString &titulo, const QString &texto, IconoAviso icono) = 0;
    //! Error with a short message and expandable details.
    virtual bool error(const QString &titulo, const QString &corto, const QString &largo) = 0;
    //! Confirmation: "Aceptar"/"Cancelar"; no value when the dialog could not be shown.
    virtual std::optional<bool> confirmacion(const QString &titulo, const QString &mensaje) = 0;
    //! One-line request; no value when cancelled.
    virtual std::optional<QString> peticion(const QString &titulo, const QString &mensaje) = 0;
    //! File dialog; the full path chosen, no value when cancelled.
    virtual std::optional<QString> fichero(const DialogoFichero &dialogo) = 0;
    //! The system beep after an error dialog.
    virtual void pitido() = 0;
};

//! While an object of this class lives, the program's messages and file dialogs open over
//! `ventana` (a window that stays on top would otherwise hide the messages of its actions
//! whenever the system has not made it the active window yet). Nested ones stack; a window
//! that is hidden or gone is passed over.
class VentanaMensajes
{
public:
    explicit VentanaMensajes(QWidget *ventana);
    ~VentanaMensajes();
    VentanaMensajes(const VentanaMensajes &) = delete;
    VentanaMensajes &operator=(const VentanaMensajes &) = delete;
};

//! The window messages open over now: the innermost visible VentanaMensajes, else the active
//! modal window, else the active window (null when there is none).
QWidget *PadreMensajes();

//! The extension of a file dialog filter ("Documento PDF (*.PDF)" gives "PDF"); empty for
//! "*" or "*.*".
QString ExtensionFiltro(const QString &filtro);

//! The presenter in use (the Qt dialogs unless one was installed).
TPresentadorMensajes &PresentadorMensajes();

//! Installs a presenter (nullptr goes back to the Qt dialogs); the caller keeps ownership.
void InstalarPresentadorMensajes(TPresentadorMensajes *presentador);
