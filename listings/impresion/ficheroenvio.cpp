/*
 * Keeps the INI file that carries an outgoing e-mail's attachment, subject, recipients and
 * permissions from the code that writes it to the code that reads it, and names the attachment
 * files. The INI path and the attachments folder both derive from Carpeta(), so SetCarpeta moves
 * the two together and must run before either is used. EscribirFicheroEnvio updates the file
 * already there, while LeerFicheroEnvio checks what it finds and returns either a full
 * configuration or one that holds just an error. DentroDeAdjuntos is the rule the reader applies
 * to the attachment's path.
 */
#include "listings/impresion/ficheroenvio.h"

#include "platform/files/filestore.h"
#include "platform/ini/inifile.h"
#include "platform/log/registro.h"
#include "platform/text/filename.h"

#include <QDir>
#include <QFileInfo>

namespace envio {

namespace {

QString &carpetaForzada()
{
    // A function-local static is built on first use, so it does not depend on the initialisation
    // order of other files' statics.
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
    // The choice is made on every call, so a later SetCarpeta takes effect at once and an empty
    // override falls back to the data folder.
    return carpetaForzada().isEmpty() ? registro::carpetaDatos() : carpetaForzada();
}

void SetCarpeta(const QString &carpeta) { carpetaForzada() = carpeta; }

QString FicheroDirecciones() { return QDir(Carpeta()).filePath(QStringLiteral("ListaDireccionesEMail.ini")); }

QString CarpetaAdjuntos() { return QDir(Carpeta()).filePath(QStringLiteral("Adjuntos_Email")); }

// formato is both input and output: an index outside the table is set to 2 in the caller's
// variable too. For example, 4 gives ".xlsx" and stays 4, while 11 or -1 becomes 2 and gives
// ".pdf".
QString ExtensionAdjunto(int &formato)
{
    // Excel's workbook is written in today's form (".xlsx"); the GIF picture and the two Windows
    // metafiles as a PNG picture, which every mail reader shows.
    static const char *const kExtensiones[] = {".QRP", ".htm", ".pdf", ".rtf", ".xlsx", ".txt",
                                               ".png", ".jpg", ".bmp", ".png", ".png"};
    if (formato < 0 || formato >= int(std::size(kExtensiones)))
        formato = 2;
    return QString::fromLatin1(kExtensiones[formato]);
}

QString FicheroAdjunto(const QString &nombreListado, const QString &extension)
{
    const QString nombre = text::fileNameWithExtension(nombreListado, extension);
    // An empty name gives an empty path, so the caller never receives the bare folder as if it
    // were a file.
    return nombre.isEmpty() ? QString() : text::fileInFolder(CarpetaAdjuntos(), nombre);
}

bool EscribirFicheroEnvio(const DatosEnvio &d, QString *error)
{
    // Stays alive until the function returns, so it spans both the load and the save.
    const files::RefuseLinks sinEnlaces;
    IniFile ini(FicheroDirecciones());
    // Only an unreadable file stops the write, before any change is made; a load that fails for
    // another reason goes on and the file is written afresh.
    if (!ini.load() && ini.isUnreadable()) {
        if (error)
            *error = ini.errorString();
        return false;
    }
    // Rows 0 to 20 inclusive are blanked before the new ones are written; otherwise a shorter list
    // would leave earlier recipients behind it. Rows without an address key are not created.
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
        // value(n) gives an empty string when the names or origins list is shorter than the
        // addresses.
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
    // Written explicitly because the reader takes a missing GenerarPDF as true.
    ini.writeInteger(kConfiguracion, QStringLiteral("GenerarPDF"), 0);
    if (!ini.save()) {
        if (error)
            *error = ini.errorString();
        return false;
    }
    return true;
}

bool DentroDeAdjuntos(const QString &fichero)
{
    if (fichero.isEmpty() || !QDir::isAbsolutePath(fichero))
        return false;
    // Both paths are cleaned first, so ".." steps are resolved before they are compared.
    const QString carpeta = QDir::cleanPath(CarpetaAdjuntos());
    const QString limpio = QDir::cleanPath(fichero);
    // The added slash keeps out a sibling such as "Adjuntos_Email2"; the parent comparison then
    // rejects "Adjuntos_Email/sub/x.pdf", since the file must lie directly in the folder.
    return limpio.startsWith(carpeta + QLatin1Char('/')) && QFileInfo(limpio).absolutePath() == carpeta;
}

// Callers tell three outcomes apart: existe false means there was no file to read, existe true
// with error set means it cannot be used, and existe true without error means the fields are
// valid.
ConfiguracionEnvio LeerFicheroEnvio()
{
    ConfiguracionEnvio c;
    IniFile ini(FicheroDirecciones());
    if (!ini.load()) {
        if (ini.isUnreadable()) {
            c.existe = true;
            c.error = ini.errorString();
            c.GenerarPDF = false;
        }
        return c;
    }
    c.existe = true;
    // Replaces the whole result, so values read before the damage was found, such as
    // NombreArchivo, do not reach the caller.
    const auto danado = [&c](const QString &motivo) {
        ConfiguracionEnvio vacia;
        vacia.existe = true;
        vacia.error = motivo;
        vacia.GenerarPDF = false;
        c = vacia;
        return c;
    };
    if (!ini.sectionExists(kConfiguracion))
        return danado(QStringLiteral("no tiene la sección [Configuracion]"));
    // a number the file holds must be one: a damaged value is not taken as a default
    for (const char *clave : {"IndiceFiltroQRDefecto", "NivelAccesoUsuario", "PuedeImprimir", "PuedeGuardar",
                              "GestionDocumental", "GenerarPDF"}) {
        const QString nombre = QLatin1String(clave);
        // An absent key is not damage; it takes its default in the reads below.
        if (!ini.valueExists(kConfiguracion, nombre))
            continue;
        bool numero = false;
        const QString valor = ini.readString(kConfiguracion, nombre).trimmed();
        // The switches must be numeric too: "true", an empty value or a number too large for int
        // all count as damaged.
        valor.toInt(&numero);
        if (!numero)
            return danado(QStringLiteral("el valor de %1 no es un número (\"%2\")").arg(nombre, valor.left(40)));
    }
    c.NombreArchivo = ini.readString(kConfiguracion, QStringLiteral("NombreArchivo")).trimmed();
    if (!c.NombreArchivo.isEmpty() && !DentroDeAdjuntos(c.NombreArchivo))
        return danado(QStringLiteral("el fichero adjunto %1 no está en la carpeta %2").arg(c.NombreArchivo, CarpetaAdjuntos()));
    c.IndiceFiltroQRDefecto = ini.readInteger(kConfiguracion, QStringLiteral("IndiceFiltroQRDefecto"), 2);
    c.NivelAccesoUsuario = ini.readInteger(kConfiguracion, QStringLiteral("NivelAccesoUsuario"), 0);
    c.PuedeImprimir = ini.readBool(kConfiguracion, QStringLiteral("PuedeImprimir"), true);
    c.PuedeGuardar = ini.readBool(kConfiguracion, QStringLiteral("PuedeGuardar"), true);
    c.GestionDocumental = ini.readInteger(kConfiguracion, QStringLiteral("GestionDocumental"), 0);
    c.GenerarPDF = ini.readBool(kConfiguracion, QStringLiteral("GenerarPDF"), true);
    // Lets the caller tell a subject left empty from one that was not given.
    c.HayAsunto = ini.valueExists(kConfiguracion, QStringLiteral("AsuntoEMail"));
    c.AsuntoEMail = ini.readString(kConfiguracion, QStringLiteral("AsuntoEMail"));
    // The count comes from the address keys alone, and each pass appends to the three lists, so
    // one index means the same recipient in all of them.
    const qsizetype filas = ini.keys(kDirecciones).size();
    for (qsizetype i = 0; i < filas; ++i) {
        c.Direcciones << ini.readString(kDirecciones, QStringLiteral("DireccionEMail%1").arg(i));
        c.Nombres << ini.readString(kNombres, QStringLiteral("Nombre%1").arg(i));
        c.Origenes << ini.readString(kOrigenes, QStringLiteral("Origen%1").arg(i));
    }
    return c;
}

} // namespace envio
