/*
 * Sets the number formats from the system locale, then looks for Qt's Spanish texts and installs
 * the first file that loads.
 */
#include "shell/startup/regional.h"

#include "platform/log/registro.h"
#include "platform/text/formatsettings.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool AplicarConfiguracionRegional(QCoreApplication &app)
{
    text::applyRegionalSettings(QLocale::system());

    // The application owns the translator, because installTranslator does not take ownership.
    auto *traduccion = new QTranslator(&app);
    const QString nombre = QStringLiteral("qtbase_es");
    // Qt's own folder is tried first, then the translations folder beside the program.
    for (const QString &carpeta : {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                   QCoreApplication::applicationDirPath() + QStringLiteral("/translations")}) {
        if (traduccion->load(nombre, carpeta)) {
            QCoreApplication::installTranslator(traduccion);
            return true;
        }
    }
    delete traduccion;
    registro::escribir(QStringLiteral("No se encontró la traducción de Qt al español (%1.qm)").arg(nombre));
    return false;
}
