#include "shell/host/configuracionprograma.h"

#include "core/mensajes/presentadormensajes.h"
#include "platform/ini/inifile.h"
#include "platform/log/registro.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QList>

#include <optional>

namespace configuracion {

namespace {

QString g_carpeta;
QString g_carpetaPrograma;

QString enCarpeta(const QString &carpeta) { return QDir(carpeta).filePath(QString::fromLatin1(NombreFichero)); }

//! The files to read, in order: the one the program writes, then the one installed beside the
//! program (a key missing from the first is looked up in the second).
QList<IniFile> ficherosLectura()
{
    QList<IniFile> ficheros;
    const QString escribible = fichero();
    const QString instalado = enCarpeta(carpetaPrograma());
    for (const QString &nombre : {escribible, instalado}) {
        if (!ficheros.isEmpty() && QFileInfo(nombre) == QFileInfo(ficheros.first().fileName()))
            continue;
        IniFile ini(nombre);
        if (ini.load())
            ficheros.append(ini);
    }
    return ficheros;
}

//! The value of the first file that has the key.
std::optional<QString> buscar(const QString &clave)
{
    const QString seccion = QString::fromLatin1(Seccion);
    for (const IniFile &ini : ficherosLectura()) {
        if (ini.valueExists(seccion, clave))
            return ini.readString(seccion, clave);
    }
    return std::nullopt;
}

QString rutaAbsoluta(const QString &clave, const QString &porDefecto)
{
    const QString ruta = leerTexto(clave, porDefecto).trimmed();
    if (!QDir::isAbsolutePath(ruta)) {
        // A bare or relative name would be looked up along search paths we do not control.
        registro::escribir(QStringLiteral("%1: la ruta configurada no es absoluta y no se usa: %2").arg(clave, ruta));
        return QString();
    }
    return QDir::cleanPath(ruta);
}

} // namespace

QString fichero()
{
    return enCarpeta(g_carpeta.isEmpty() ? registro::carpetaDatos() : g_carpeta);
}

void setCarpeta(const QString &carpeta) { g_carpeta = carpeta; }

QString carpetaPrograma()
{
    return g_carpetaPrograma.isEmpty() ? QCoreApplication::applicationDirPath() : g_carpetaPrograma;
}

void setCarpetaPrograma(const QString &carpeta) { g_carpetaPrograma = carpeta; }

QString leerTexto(const QString &clave, const QString &porDefecto)
{
    const QString valor = buscar(clave).value_or(QString());
    return valor.trimmed().isEmpty() ? porDefecto : valor;
}

QString rutaImportadorListados()
{
    return rutaAbsoluta(QStringLiteral("ImportadorListados"),
                        QDir(carpetaPrograma()).filePath(QStringLiteral("ImportarListados")));
}

QString rutaLibreriaEdi()
{
    return rutaAbsoluta(QStringLiteral("LibreriaEDI"), QDir(carpetaPrograma()).filePath(QStringLiteral("EDI_10.so")));
}

QString usuarioAdministrador()
{
    return leerTexto(QStringLiteral("UsuarioAdministrador"), QStringLiteral("SYSDBA")).trimmed();
}

int navegador()
{
    if (const std::optional<QString> valor = buscar(QStringLiteral("Navegador"))) {
        bool ok = false;
        const int numero = valor->trimmed().toInt(&ok);
        return ok ? numero : 0;
    }
    // Created as 0 when missing, in the file the program writes; a file there that cannot be
    // read is not replaced (IniFile refuses), since it holds the other settings.
    IniFile escribible(fichero());
    escribible.load();
    escribible.writeInteger(QString::fromLatin1(Seccion), QStringLiteral("Navegador"), 0);
    if (!escribible.save()) {
        const QString fallo = QStringLiteral("No se pudo guardar %1: %2").arg(escribible.fileName(), escribible.errorString());
        registro::escribir(fallo);
        PresentadorMensajes().aviso(QStringLiteral("Aviso"), fallo, IconoAviso::Exclamacion);
    }
    return 0;
}

} // namespace configuracion
