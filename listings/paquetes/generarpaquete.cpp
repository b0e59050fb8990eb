// Writes the stock listing package the program ships: the catalogue "Listados.QRX" of 468-byte
// records and one layout file per record, from a list made at configure time.
//
//   mirandel-stockpackage <list> <package folder>
//
// Each line of the list is one record, its fields separated by tabs (UTF-8): type, template flag
// (0 or 1), listing name, layout file in the source tree, observations, type name, master
// dataset, menu path. The layouts are kept as UTF-8 text and written in Windows-1252.
// A line "@<tab><declaration file>" brings every listing a declaration file declares instead
// (see plantillalistado.h): its layouts are made from the declaration and written in Windows-1252.

#include "core/upgrade/registrocatalogo.h"
#include "listings/paquetes/plantillalistado.h"
#include "platform/files/filestore.h"
#include "platform/text/cp1252.h"
#include "platform/text/filename.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cstdio>
#include <stdexcept>

namespace {

std::runtime_error fallo(const QString &texto)
{
    return std::runtime_error(texto.toStdString());
}

QByteArray leer(const QString &fichero)
{
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly))
        throw fallo(QStringLiteral("cannot read %1: %2").arg(fichero, f.errorString()));
    return f.readAll();
}

void escribir(const QString &fichero, const QByteArray &bytes)
{
    QString error;
    if (!files::saveFile(fichero, bytes, &error))
        throw fallo(error);
}

// The layout in Windows-1252; a file that is not UTF-8, or holds what Windows-1252 cannot, stops the build.
QByteArray enCp1252(const QString &fichero)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texto = utf8(leer(fichero));
    if (utf8.hasError() || !cp1252::canEncode(texto))
        throw fallo(QStringLiteral("%1 is not UTF-8 text that Windows-1252 can hold").arg(fichero));
    return cp1252::encode(texto);
}

void comprobarRegistro(const RegistroCatalogo &r)
{
    if (!text::isPlainFileName(r.fichero) || r.fichero.size() > RegistroCatalogo::CapFichero
        || r.nombre.isEmpty() || r.nombre.size() > RegistroCatalogo::CapNombre)
        throw fallo(QStringLiteral("stock listing %1: name or file name unusable").arg(r.nombre));
}

// The listings of a declaration file: their layouts into the folder, their records into the catalogue.
void declarados(const QString &declaracion, const QString &carpeta, QByteArray &catalogo)
{
    QString error;
    const QList<plantillas::Declaracion> listados = plantillas::LeerDeclaraciones(leer(declaracion), &error);
    if (listados.isEmpty())
        throw fallo(QStringLiteral("%1: %2").arg(declaracion, error));
    for (const plantillas::Declaracion &d : listados) {
        RegistroCatalogo r;
        r.tipo = d.tipo;
        r.privado = true;
        r.nombre = d.titulo;
        r.fichero = d.fichero;
        r.observaciones = d.observaciones;
        r.nombreTipo = d.titulo;
        r.dataSetPrincipal = d.datasetCatalogo;
        comprobarRegistro(r);
        const QString texto = plantillas::ConstruirListado(d).writeText();
        if (!cp1252::canEncode(texto))
            throw fallo(QStringLiteral("%1: listing %2 holds what Windows-1252 cannot").arg(declaracion).arg(d.tipo));
        escribir(QDir(carpeta).filePath(r.fichero), cp1252::encode(texto));
        catalogo += r.escribir();
    }
}

void generar(const QString &lista, const QString &carpeta)
{
    if (!QDir().mkpath(carpeta))
        throw fallo(QStringLiteral("cannot create %1").arg(carpeta));
    QByteArray catalogo;
    const QStringList lineas = QString::fromUtf8(leer(lista)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &linea : lineas) {
        const QStringList c = linea.split(QLatin1Char('\t'));
        if (c.size() == 2 && c[0] == QLatin1String("@")) {
            declarados(c[1], carpeta, catalogo);
            continue;
        }
        if (c.size() != 8)
            throw fallo(QStringLiteral("a stock listing needs 8 fields: %1").arg(linea));
        RegistroCatalogo r;
        bool numero = false;
        r.tipo = c[0].toInt(&numero);
        if (!numero)
            throw fallo(QStringLiteral("listing type is not a number: %1").arg(c[0]));
        r.privado = c[1] == QLatin1String("1");
        r.nombre = c[2];
        r.fichero = QFileInfo(c[3]).fileName();
        r.observaciones = c[4];
        r.nombreTipo = c[5];
        r.dataSetPrincipal = c[6];
        r.rutaMenu = c[7];
        comprobarRegistro(r);
        escribir(QDir(carpeta).filePath(r.fichero), enCp1252(c[3]));
        catalogo += r.escribir();
    }
    escribir(QDir(carpeta).filePath(QStringLiteral("Listados.QRX")), catalogo);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mirandel-stockpackage <list> <package folder>\n");
        return 2;
    }
    try {
        generar(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "mirandel-stockpackage: %s\n", e.what());
        return 1;
    }
    return 0;
}
