#include "listings/impresion/ficheroenvio.h"

#include "platform/ini/inifile.h"
#include "platform/log/registro.h"
#include "platform/text/filename.h"

#include <QDir>
#include <QFileInfo>

namespace envio {

namespace {

QString &carpetaForzada()
{
    static QString carpeta;
    return carpeta;
}

const QString kDirecciones = QStringLiteral("Direcciones");
const QString kNombres = QStringLiteral("Nombres");
const QString kOrigenes = QStringLiteral("Origenes");
const QString kConfiguracion = QStringLiteral("Configuracion");

// Recipients of an earlier e-mail that a new output empties.
constexpr int kDestinatariosBorrados = 20;

} // namespace

QString Carpeta()
{
    return carpetaForzada().isEmpty() ? registro::carpetaDatos() : carpetaForzada();
}

void SetCarpeta(const QString &carpeta) { carpetaForzada() = carpeta; }

QString FicheroDirecciones() { return QDir(Carpeta()).filePath(QStringLiteral("ListaDireccionesEMail.ini")); }

QString CarpetaAdjuntos() { return QDir(Carpeta()).filePath(QStringLiteral("Adjuntos_Email")); }

QString ExtensionAdjunto(int &formato)
{
    static const char *const kExtensiones[] = {".QRP", ".htm", ".pdf", ".rtf", ".xls", ".txt",
                                               ".gif", ".jpg", ".bmp", ".emf", ".wmf"};
    if (formato < 0 || formato >= int(std::size(kExtensiones)))
        formato = 2;
    return QString::fromLatin1(kExtensiones[formato]);
}

QString FicheroAdjunto(const QString &nombreListado, const QString &extension)
{
    const QString nombre = text::cleanFileName(nombreListado);
    if (nombre.isEmpty())
        return QString();
    return text::fileInFolder(CarpetaAdjuntos(), nombre + extension);
}

bool EscribirFicheroEnvio(const DatosEnvio &d, QString *error)
{
    IniFile ini(FicheroDirecciones());
    if (!ini.load() && ini.isUnreadable()) {
        if (error)
            *error = ini.errorString();
        return false;
    }
    for (int n = 0; n <= kDestinatariosBorrados; ++n) {
        const QString i = QString::number(n);
        if (ini.valueExists(kDirecciones, QStringLiteral("DireccionEMail") + i)) {
            ini.writeString(kDirecciones, QStringLiteral("DireccionEMail") + i, QString());
            ini.writeString(kNombres, QStringLiteral("Nombre") + i, QString());
            ini.writeString(kOrigenes, QStringLiteral("Origen") + i, QString());
        }
    }
    for (int n = 0; n < d.Direcciones.size(); ++n) {
        if (d.Direcciones[n].isEmpty())
            continue;
        const QString i = QString::number(n);
        ini.writeString(kDirecciones, QStringLiteral("DireccionEMail") + i, d.Direcciones[n]);
        ini.writeString(kNombres, QStringLiteral("Nombre") + i, d.Nombres.value(n));
        ini.writeString(kOrigenes, QStringLiteral("Origen") + i, d.Origenes.value(n));
    }
    ini.writeString(kConfiguracion, QStringLiteral("NombreArchivo"), d.NombreArchivo);
    ini.writeString(kConfiguracion, QStringLiteral("AsuntoEMail"), d.AsuntoEMail);
    ini.writeInteger(kConfiguracion, QStringLiteral("IndiceFiltroQRDefecto"), d.IndiceFiltroQRDefecto);
    ini.writeInteger(kConfiguracion, QStringLiteral("NivelAccesoUsuario"), d.NivelAccesoUsuario);
    ini.writeBool(kConfiguracion, QStringLiteral("PuedeImprimir"), d.PuedeImprimir);
    ini.writeBool(kConfiguracion, QStringLiteral("PuedeGuardar"), d.PuedeGuardar);
    ini.writeInteger(kConfiguracion, QStringLiteral("GestionDocumental"), 0);
    ini.writeInteger(kConfiguracion, QStringLiteral("GenerarPDF"), 0);
    if (!ini.save()) {
        if (error)
            *error = ini.errorString();
        return false;
    }
    return true;
}

ConfiguracionEnvio LeerFicheroEnvio()
{
    ConfiguracionEnvio c;
    IniFile ini(FicheroDirecciones());
    if (!ini.load())
        return c;
    c.existe = true;
    c.NombreArchivo = ini.readString(kConfiguracion, QStringLiteral("NombreArchivo"));
    c.IndiceFiltroQRDefecto = ini.readInteger(kConfiguracion, QStringLiteral("IndiceFiltroQRDefecto"), 2);
    c.NivelAccesoUsuario = ini.readInteger(kConfiguracion, QStringLiteral("NivelAccesoUsuario"), 0);
    c.PuedeImprimir = ini.readBool(kConfiguracion, QStringLiteral("PuedeImprimir"), true);
    c.PuedeGuardar = ini.readBool(kConfiguracion, QStringLiteral("PuedeGuardar"), true);
    c.GestionDocumental = ini.readInteger(kConfiguracion, QStringLiteral("GestionDocumental"), 0);
    c.GenerarPDF = ini.readBool(kConfiguracion, QStringLiteral("GenerarPDF"), true);
    return c;
}

} // namespace envio
