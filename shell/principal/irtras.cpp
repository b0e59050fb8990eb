/*
 * Takes care of the two ways a report form goes away: closed by the user, or abandoned because it
 * failed to open. Both turn exceptions into messages.
 */
#include "shell/principal/irtras.h"

#include "shell/principal/tformprincipalmirandel.h"

#include "controls/desktop/tformescritorio.h"
#include "core/mensajes/mensajes.h"
#include "core/varios/varios.h"

#include <QCoreApplication>

void IrAtras(QWidget *formulario)
{
    TFormPrincipalMirandel *principal = FormPrincipalMirandel;
    try {
        if (principal) {
            TqnFormContainer *contenedor = principal->FormContainer;
            contenedor->DestroyForm(formulario);
            if (QWidget *ultimo = contenedor->LastForm()) {
                contenedor->ShowFormEx(ultimo, false, TqnFormContainer::Alineacion::alClient, 0, 0);
                if (auto *escritorio = qobject_cast<TFormEscritorio *>(contenedor->CurrentForm()))
                    escritorio->Repintar_Componente();
                else if (contenedor->CurrentForm())
                    contenedor->CurrentForm()->update();
            }
        } else if (formulario) {
            // Deferred deletion lets code of the form that is still running finish first.
            formulario->deleteLater();
        }
    } catch (...) {
        MostrarPregunta(QStringLiteral("Error en Ir atrás"), TextoExcepcion(std::current_exception()));
    }
    // Stands outside the try block, so the program still ends when closing the form has failed.
    if (TerminarAlVolverSN) {
        if (principal)
            principal->Terminar();
        else
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
}

void ErrorAbrirFormulario(std::exception_ptr error, QWidget *formulario)
{
    // The form goes before the message opens, so it is not left behind it; deleting null does
    // nothing.
    delete formulario;
    MostrarError(QStringLiteral("Error General"), TextoExcepcion(error));
}
