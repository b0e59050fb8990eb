#pragma once

#include "core/mensajes/presentadormensajes.h"

#include <QList>
#include <QString>

#include <optional>

//! Records every message instead of showing it, and answers for the user.
class PresentadorGrabador : public TPresentadorMensajes
{
public:
    struct Mensaje
    {
        QString clase; //!< "aviso", "error", "confirmacion", "peticion"
        QString titulo;
        QString texto;
        QString detalle; //!< the long message of an error
        IconoAviso icono = IconoAviso::Chincheta;
        //! The window the message would open over (PadreMensajes() when it was asked for).
        QWidget *padre = nullptr;
    };

    PresentadorGrabador() { InstalarPresentadorMensajes(this); }
    ~PresentadorGrabador() override { InstalarPresentadorMensajes(nullptr); }

    QList<Mensaje> mensajes;
    int pitidos = 0;
    std::optional<bool> respuestaConfirmacion = true;
    std::optional<QString> respuestaPeticion;
    bool fallarAlMostrar = false;
    //! File dialogs asked for, and the answer each gets (no value: cancelled).
    QList<DialogoFichero> dialogosFichero;
    std::optional<QString> respuestaFichero;
    //! The filter the user picks in a file dialog (no value: the one shown first).
    std::optional<QString> respuestaFiltro;

    bool aviso(const QString &titulo, const QString &texto, IconoAviso icono) override
    {
        falla();
        mensajes.append({QStringLiteral("aviso"), titulo, texto, QString(), icono, PadreMensajes()});
        return true;
    }
    bool error(const QString &titulo, const QString &corto, const QString &largo) override
    {
        falla();
        mensajes.append({QStringLiteral("error"), titulo, corto, largo, IconoAviso::Error, PadreMensajes()});
        return true;
    }
    std::optional<bool> confirmacion(const QString &titulo, const QString &mensaje) override
    {
        mensajes.append({QStringLiteral("confirmacion"), titulo, mensaje, QString(), IconoAviso::Pregunta, PadreMensajes()});
        return respuestaConfirmacion;
    }
    std::optional<QString> peticion(const QString &titulo, const QString &mensaje) override
    {
        mensajes.append({QStringLiteral("peticion"), titulo, mensaje, QString(), IconoAviso::Chincheta, PadreMensajes()});
        return respuestaPeticion;
    }
    std::optional<QString> fichero(const DialogoFichero &dialogo) override
    {
        dialogosFichero.append(dialogo);
        if (dialogo.filtroElegido && respuestaFichero) {
            *dialogo.filtroElegido = respuestaFiltro.value_or(
                dialogo.filtroInicial.isEmpty() ? dialogo.filtro.section(QStringLiteral(";;"), 0, 0) : dialogo.filtroInicial);
        }
        return respuestaFichero;
    }
    void pitido() override { ++pitidos; }

private:
    void falla()
    {
        if (fallarAlMostrar)
            throw std::runtime_error("display failed");
    }
};
