#include "shell/host/configuracionprograma.h"

#include "core/mensajes/presentadormensajes.h"
#include "platform/files/filestore.h"
#include "platform/ini/inifile.h"
#include "platform/log/registro.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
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
//! A file that exists but cannot be read is said (and logged) each time a setting is looked up
//! in it: its keys take their defaults, which the user must know (the administrator's login
//! among them).
QList<IniFile> ficherosLectura()
{
    QList<IniFile> ficheros;
    QStringList ilegibles;
    const QString escribible = fichero();
    const QString instalado = enCarpeta(carpetaPrograma());
    QString anterior;
    for (const QString &nombre : {escribible, instalado}) {
        if (!anterior.isEmpty() && QFileInfo(nombre) == QFileInfo(anterior))
            continue;
        anterior = nombre;
        IniFile ini(nombre);
        if (ini.load())
            ficheros.append(ini);
        else if (ini.isUnreadable())
            ilegibles << ini.errorString();
    }
    if (!ilegibles.isEmpty()) {
        const QString texto = QStringLiteral("El fichero de ajustes del programa (%1) existe pero no se puede leer: "
                                             "se usan los valores por defecto.\n%2")
                                  .arg(QString::fromLatin1(NombreFichero), ilegibles.join(u'\n'));
        registro::escribir(texto);
        PresentadorMensajes().aviso(QStringLiteral("Aviso"), texto, IconoAviso::Exclamacion);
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

//! The value of the first file that has the key, among the files no other user can write: the
//! key names a program or library that receives the password. A file others can write is passed
//! over for the key, with a line in the log.
std::optional<QString> buscarProtegido(const QString &clave, bool anotar = true)
{
    const QString seccion = QString::fromLatin1(Seccion);
    for (const IniFile &ini : ficherosLectura()) {
        if (!ini.valueExists(seccion, clave))
            continue;
        if (ficheroProtegido(ini.fileName()))
            return ini.readString(seccion, clave);
        if (anotar)
            registro::escribir(QStringLiteral("%1: otros usuarios pueden modificar %2 o su carpeta; no se toma de él "
                                          "la clave %1")
                               .arg(clave, ini.fileName()));
    }
    return std::nullopt;
}

//! The path the key names, as written (or the default), with nothing written to the log.
QString rutaConfigurada(const QString &clave, const QString &porDefecto, bool anotar)
{
    const QString valor = buscarProtegido(clave, anotar).value_or(QString());
    return (valor.trimmed().isEmpty() ? porDefecto : valor).trimmed();
}

QString rutaAbsoluta(const QString &clave, const QString &porDefecto)
{
    const QString ruta = rutaConfigurada(clave, porDefecto, true);
    if (!QDir::isAbsolutePath(ruta)) {
        // A bare or relative name would be looked up along search paths we do not control.
        registro::escribir(QStringLiteral("%1: la ruta configurada no es absoluta y no se usa: %2").arg(clave, ruta));
        return QString();
    }
    return QDir::cleanPath(ruta);
}

} // namespace

bool ficheroProtegido(const QString &fichero) { return files::othersCannotChange(fichero); }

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

namespace {

QString libreriaEdiPorDefecto() { return QDir(carpetaPrograma()).filePath(QStringLiteral("EDI_10.so")); }

} // namespace

QString rutaLibreriaEdi()
{
    return rutaAbsoluta(QStringLiteral("LibreriaEDI"), libreriaEdiPorDefecto());
}

QString libreriaEdiConfigurada()
{
    return rutaConfigurada(QStringLiteral("LibreriaEDI"), libreriaEdiPorDefecto(), false);
}

QString libreriaEdiParaMensaje()
{
    const QString clave = QStringLiteral("LibreriaEDI");
    const QString seccion = QString::fromLatin1(Seccion);
    QStringList motivos;
    // The files the key was passed over in, as the lookup goes: up to the first protected one.
    for (const IniFile &ini : ficherosLectura()) {
        if (!ini.valueExists(seccion, clave))
            continue;
        if (ficheroProtegido(ini.fileName()))
            break;
        motivos << QStringLiteral("No se ha usado la librería que indica %1 (%2): otros usuarios pueden modificar "
                                  "ese fichero o su carpeta.")
                       .arg(ini.fileName(), ini.readString(seccion, clave).trimmed());
    }
    const QString ruta = libreriaEdiConfigurada();
    if (!QDir::isAbsolutePath(ruta))
        motivos << QStringLiteral("La ruta de la librería no es absoluta.");
    return motivos.isEmpty() ? ruta : ruta + QStringLiteral("\n\n") + motivos.join(u'\n');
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
    if (escribible.isUnreadable())
        return 0; // said by the lookup; the file keeps what it holds
    escribible.writeInteger(QString::fromLatin1(Seccion), QStringLiteral("Navegador"), 0);
    if (!escribible.save()) {
        const QString fallo = QStringLiteral("No se pudo guardar %1: %2").arg(escribible.fileName(), escribible.errorString());
        registro::escribir(fallo);
        PresentadorMensajes().aviso(QStringLiteral("Aviso"), fallo, IconoAviso::Exclamacion);
    }
    return 0;
}

int segundosSinRespuesta()
{
    bool ok = false;
    const int segundos = leerTexto(QStringLiteral("SegundosSinRespuesta")).trimmed().toInt(&ok);
    return ok && segundos > 0 ? segundos : 60;
}

} // namespace configuracion
