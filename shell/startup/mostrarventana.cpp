#include "shell/startup/mostrarventana.h"

#include "controls/common/eventpump.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

void MostrarVentanaPrincipal(QWidget &ventana)
{
    // Queued before any event loop runs, these would go at the first turn anything gives it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const EventPump::Pausa pausa;
    ventana.showMaximized();
}
