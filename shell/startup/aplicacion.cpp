/*
 * Dispatches events inside a try block, so that an exception from a handler ends at this boundary.
 */
#include "shell/startup/aplicacion.h"

#include "core/mensajes/mensajes.h"

TAplicacion::TAplicacion(int &argc, char **argv) : QApplication(argc, argv) {}

bool TAplicacion::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const data::Abort &) {
        // Already reported by whoever raised it.
    } catch (...) {
        try {
            TratarExcepcion(std::current_exception());
        } catch (const data::Abort &) {
        }
    }
    // After an exception the event counts as not handled.
    return false;
}
