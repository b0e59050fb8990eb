#include "core/components/memoriaproceso.h"

#include <QCursor>
#include <QGuiApplication>

#include <malloc.h>

void ReducirMemoriaProceso()
{
    malloc_trim(0);
}

void CursorEspera::poner()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void CursorEspera::quitar()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }
}
