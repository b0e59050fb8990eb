#pragma once

// The program's messages: notices, errors, confirmations and requests, and the turning of
// exceptions (database errors in particular) into Spanish messages.

#include "platform/dataset/dataerror.h"

#include <QString>

#include <exception>
#include <stdexcept>

//! The silent abort: ends the operation that met an error after its message was shown. The
//! event loop swallows it without a further message. It is the datasets' silent abort too, so
//! one catch serves both.
class EAbortoSilencioso : public data::Abort
{
public:
    const char *what() const noexcept override { return "Operación abortada"; }
};

//! The system ran out of a resource other than memory (handles, file descriptors ...).
class ERecursosAgotados : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

bool MostrarAviso(const QString &texto);
bool MostrarPregunta(const QString &titulo, const QString &texto);
//! Kind 1 question mark, 2 and 4 exclamation mark, 3 error cross, others the pushpin.
bool MostrarMensaje(const QString &titulo, const QString &texto, int tipo, int sinUso = 0);
bool MostrarError(const QString &corto, const QString &largo);
bool MostrarErrorTitulo(const QString &titulo, const QString &corto, const QString &largo);
//! True on "Aceptar". A confirmation that cannot be shown answers no: an operation that asks
//! first never runs without the user's yes.
bool ConfirmarProceso(const QString &titulo, const QString &mensaje);
//! True on "Aceptar" with the typed text in texto; otherwise false and texto empty.
bool PedirDato(const QString &titulo, const QString &mensaje, QString &texto);

//! Shows the messages for an exception, then raises the silent abort.
[[noreturn]] void TratarExcepcion(std::exception_ptr error);
//! Handler of database errors: the same as TratarExcepcion.
[[noreturn]] void MostrarErrorBaseDatos(std::exception_ptr error);
//! Shows the messages for an exception as TratarExcepcion does, then returns: for callers
//! that report an error and go on (a failed commit answers false, a failed close is shown).
void MostrarErrorYContinuar(std::exception_ptr error);

//! Text of an exception as the messages show it.
QString TextoExcepcion(std::exception_ptr error);
