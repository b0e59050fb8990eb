/*
 * Turns requests for notices, errors, confirmations and typed data into calls on the presenter in
 * use, and turns exceptions into messages. Exceptions travel as std::exception_ptr, which
 * TratarExcepcion rethrows to choose a message by type before it ends the operation with
 * EAbortoSilencioso. The database handler and the variant that continues both go through it, so
 * the choice of message lives in one place.
 */
#include "core/mensajes/mensajes.h"

#include "core/mensajes/presentadormensajes.h"

#include "platform/firebird/callwait.h"
#include "platform/firebird/error.h"

#include <new>

namespace {

IconoAviso iconoDeTipo(int tipo)
{
    switch (tipo) {
    case 1: return IconoAviso::Pregunta;
    case 2:
    case 4: return IconoAviso::Exclamacion;
    case 3: return IconoAviso::Error;
    default: return IconoAviso::Chincheta;
    }
}

} // namespace

bool MostrarAviso(const QString &texto)
{
    return PresentadorMensajes().aviso(QStringLiteral("Aviso"), texto, IconoAviso::Chincheta);
}

bool MostrarPregunta(const QString &titulo, const QString &texto)
{
    return PresentadorMensajes().aviso(titulo, texto, IconoAviso::Chincheta);
}

bool MostrarMensaje(const QString &titulo, const QString &texto, int tipo, int)
{
    // The leading break leaves an empty line above the message. The unnamed last parameter is
    // accepted and ignored.
    return PresentadorMensajes().aviso(titulo, QStringLiteral("\r\n") + texto, iconoDeTipo(tipo));
}

bool MostrarError(const QString &corto, const QString &largo)
{
    return MostrarErrorTitulo(QStringLiteral("Aviso"), corto, largo);
}

bool MostrarErrorTitulo(const QString &titulo, const QString &corto, const QString &largo)
{
    const bool aceptado = PresentadorMensajes().error(titulo, corto, largo);
    PresentadorMensajes().pitido();
    return aceptado;
}

bool ConfirmarProceso(const QString &titulo, const QString &mensaje)
{
    const std::optional<bool> respuesta = PresentadorMensajes().confirmacion(titulo, mensaje);
    return respuesta.value_or(false);
}

bool PedirDato(const QString &titulo, const QString &mensaje, QString &texto)
{
    const std::optional<QString> respuesta = PresentadorMensajes().peticion(titulo, mensaje);
    texto = respuesta.value_or(QString());
    return respuesta.has_value();
}

QString TextoExcepcion(std::exception_ptr error)
{
    try {
        // Rethrowing gives the catch clauses the real type to match. The pointer must not be null,
        // as rethrow_exception requires. The clauses run from the specific to the general, so a
        // database error gives its own message() and anything not derived from std::exception gets
        // the fixed text.
        std::rethrow_exception(error);
    } catch (const fb::Error &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Error desconocido");
    }
}

void TratarExcepcion(std::exception_ptr error)
{
    const QString texto = TextoExcepcion(error);
    // The inner try picks the message by type; the outer one takes whatever is thrown while
    // showing it.
    try {
        try {
            std::rethrow_exception(error);
        } catch (const data::Abort &) {
            // A silent abort (ours or a dataset's): nothing to show.
        } catch (const fb::Error &e) {
            // A record held by another user is told once, in the lock's own words. A call refused
            // because a cancel closed the link was told with that cancel: nothing more to show.
            if (fb::isLinkClosedByCancel(e))
                ;
            else if (e.isLockConflict())
                MostrarError(QStringLiteral("Aviso"),
                             QStringLiteral("Coincidencia en el uso del registro.\rOtro usuario lo tiene en uso.\r"
                                            "Inténtelo de nuevo.    -No es un error-\r"
                                            "---------------------------------------\rError InterBase: (")
                                 + texto + QLatin1Char(')'));
            else
                MostrarAviso(QStringLiteral("Aviso\r\n") + texto);
        } catch (const ERecursosAgotados &) {
            MostrarError(QStringLiteral("Error de sistema"), QStringLiteral("No hay recursos suficientes\r\r") + texto);
        } catch (const std::bad_alloc &) {
            MostrarError(QStringLiteral("Error de sistema"), QStringLiteral("No hay memoria suficiente\r\r") + texto);
        } catch (...) {
            MostrarAviso(QStringLiteral("Aviso\r\n") + texto);
        }
    } catch (...) {
        // A message that failed to show must not change the outcome: the operation ends.
    }
    // Stands outside both try blocks, so the catch (...) above cannot swallow it, and it is
    // reached on each path, a silent abort included.
    throw EAbortoSilencioso();
}

void MostrarErrorBaseDatos(std::exception_ptr error)
{
    TratarExcepcion(error);
}

void MostrarErrorYContinuar(std::exception_ptr error)
{
    try {
        // This call ends by throwing EAbortoSilencioso, which derives from data::Abort; catching
        // that base is what lets this function return.
        TratarExcepcion(error);
    } catch (const data::Abort &) {
    }
}
