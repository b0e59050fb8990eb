#include "shell/host/ayuda.h"

#include "shell/host/configuracionprograma.h"

#include "core/mensajes/mensajes.h"
#include "platform/log/registro.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace {

std::function<bool(const QUrl &)> g_abridor;

//! The page inside the folder, or empty when the name leaves it or the file does not exist.
QString paginaEnCarpeta(const QString &carpeta, const QString &pagina)
{
    const QString base = QDir::cleanPath(carpeta);
    const QString ruta = QDir::cleanPath(base + QLatin1Char('/') + pagina);
    if (QDir::isAbsolutePath(pagina) || !ruta.startsWith(base + QLatin1Char('/')))
        return QString();
    return QFileInfo(ruta).isFile() ? ruta : QString();
}

} // namespace

bool AbrirEnEscritorio(const QUrl &url)
{
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || (esquema != QLatin1String("http") && esquema != QLatin1String("https")
                           && esquema != QLatin1String("file"))) {
        registro::escribir(QStringLiteral("Dirección rechazada: %1").arg(url.toDisplayString()));
        return false;
    }
    return g_abridor ? g_abridor(url) : QDesktopServices::openUrl(url);
}

void InstalarAbridorEscritorio(std::function<bool(const QUrl &)> abridor) { g_abridor = std::move(abridor); }

void MostrarAyuda(const QString &pagina)
{
    const QString nombre = pagina.isEmpty() ? QStringLiteral("hh_start.htm") : pagina;
    // The browser choice is kept (and created as 0) for the suite's sake; the desktop's handler
    // decides which browser shows the page.
    configuracion::navegador();

    const QString ayuda = QDir(configuracion::carpetaPrograma()).filePath(QStringLiteral("Ayuda"));
    const QString periodica = QDir(ayuda).filePath(QStringLiteral("Ayuda Facturacion Periodica"));
    for (const QString &ruta : {paginaEnCarpeta(ayuda, nombre), paginaEnCarpeta(periodica, nombre),
                                paginaEnCarpeta(periodica, QStringLiteral("default.htm"))}) {
        if (!ruta.isEmpty() && AbrirEnEscritorio(QUrl::fromLocalFile(ruta)))
            return;
    }
    MostrarError(QStringLiteral("Error"), QStringLiteral("No es posible visualizar el fichero de Ayuda ..."));
}
