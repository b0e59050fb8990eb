/*
 * Shows a plain message through the installed handler, else a message box, else the log. An empty
 * text is dropped before all three, so an empty answer from TextoError, passed on alone, shows
 * nothing.
 */
#include "core/data/mensajesimple.h"

#include "platform/dataset/dataerror.h"
#include "platform/firebird/callwait.h"
#include "platform/firebird/error.h"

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
    if (texto.isEmpty())
        return;
    if (manejador()) {
        manejador()(texto);
        return;
    }
    // A message box needs a QApplication; the cast gives null in a console program or before the
    // application object exists, and the text is logged.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        QMessageBox::information(nullptr, QCoreApplication::applicationName(), texto);
    else
        qWarning().noquote() << texto;
}

ManejadorMensajeSimple setManejadorMensajeSimple(ManejadorMensajeSimple nuevo)
{
    // The moved-from handler is unspecified until the next line assigns it.
    ManejadorMensajeSimple anterior = std::move(manejador());
    manejador() = std::move(nuevo);
    return anterior;
}

QString TextoError(const std::exception &e)
{
    // Told already, with the cancel that closed the link: no text, and nothing is shown.
    if (const auto *f = dynamic_cast<const fb::Error *>(&e); f && fb::isLinkClosedByCancel(*f))
        return {};
    if (const auto *d = dynamic_cast<const data::DataError *>(&e))
        return d->message();
    return QString::fromUtf8(e.what());
}
