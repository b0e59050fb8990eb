#include "core/data/mensajesimple.h"

#include "platform/dataset/dataerror.h"

#include <QApplication>
#include <QMessageBox>
#include <QtDebug>

namespace {

ManejadorMensajeSimple &manejador()
{
    static ManejadorMensajeSimple m;
    return m;
}

} // namespace

void MostrarMensajeSimple(const QString &texto)
{
    if (manejador()) {
        manejador()(texto);
        return;
    }
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        QMessageBox::information(nullptr, QCoreApplication::applicationName(), texto);
    else
        qWarning().noquote() << texto;
}

ManejadorMensajeSimple setManejadorMensajeSimple(ManejadorMensajeSimple nuevo)
{
    ManejadorMensajeSimple anterior = std::move(manejador());
    manejador() = std::move(nuevo);
    return anterior;
}

QString TextoError(const std::exception &e)
{
    if (const auto *d = dynamic_cast<const data::DataError *>(&e))
        return d->message();
    return QString::fromUtf8(e.what());
}
