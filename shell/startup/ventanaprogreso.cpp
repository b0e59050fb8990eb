/*
 * Shows import progress in a window that exists only between abrir and cerrar; outside that span
 * the other calls do nothing.
 */
#include "shell/startup/ventanaprogreso.h"

#include "controls/progress/tformprogreso.h"
#include "controls/progress/tqprogressbar.h"

#include <QApplication>
#include <QLabel>

VentanaProgresoImportacion::VentanaProgresoImportacion() = default;

// Defined here because unique_ptr needs the complete TFormProgreso to delete it, and the header
// only declares it.
VentanaProgresoImportacion::~VentanaProgresoImportacion() = default;

void VentanaProgresoImportacion::abrir(int maximo)
{
    // Without a QApplication no widget can be created, so m_ventana stays null.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    m_ventana = std::make_unique<TFormProgreso>();
    m_ventana->ProgressBar->setMaximum(maximo);
    m_ventana->show();
}

void VentanaProgresoImportacion::mensaje(const QString &texto)
{
    if (m_ventana)
        m_ventana->LabelMensaje->setText(texto);
}

void VentanaProgresoImportacion::avanzar(int posicion)
{
    if (m_ventana)
        m_ventana->ProgressBar->setPosition(posicion);
}

void VentanaProgresoImportacion::cerrar()
{
    if (m_ventana) {
        m_ventana->close();
        m_ventana.reset();
    }
}
