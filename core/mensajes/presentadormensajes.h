#pragma once

#include <QString>

#include <optional>

//! Picture of the notice dialog.
enum class IconoAviso { Chincheta = 0, Error = 1, Exclamacion = 2, Informacion = 3, Pregunta = 4 };

//! Where the program's messages are shown. The Qt dialogs by default; tests install a double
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
    //! The system beep after an error dialog.
    virtual void pitido() = 0;
};

//! The presenter in use (the Qt dialogs unless one was installed).
TPresentadorMensajes &PresentadorMensajes();

//! Installs a presenter (nullptr goes back to the Qt dialogs); the caller keeps ownership.
void InstalarPresentadorMensajes(TPresentadorMensajes *presentador);
