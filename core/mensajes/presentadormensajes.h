#pragma once

#include <QString>

#include <optional>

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

//! The presenter in use (the Qt dialogs unless one was installed).
TPresentadorMensajes &PresentadorMensajes();

//! Installs a presenter (nullptr goes back to the Qt dialogs); the caller keeps ownership.
void InstalarPresentadorMensajes(TPresentadorMensajes *presentador);
