#pragma once

#include <QString>

#include <exception>
#include <functional>

//! A plain message box with an OK button (the platform's simple message). The data
//! components show their before-open errors through it.
void MostrarMensajeSimple(const QString &texto);

using ManejadorMensajeSimple = std::function<void(const QString &texto)>;
//! Replaces how plain messages are shown (tests record them); returns the previous way.
//! An empty handler restores the message box.
ManejadorMensajeSimple setManejadorMensajeSimple(ManejadorMensajeSimple manejador);

//! Text of an exception as the user reads it.
QString TextoError(const std::exception &e);
