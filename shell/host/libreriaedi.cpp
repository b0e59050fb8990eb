/*
 * Loads the configured EDI library for the length of one call and passes it the session and
 * invoice data as plain C values. The checks run from cheapest to final: path, file, protection,
 * loading, entry point; the first that fails ends the call with false. Nothing stays loaded
 * between calls, so a changed setting takes effect on the next export.
 */
#include "shell/host/libreriaedi.h"

#include "shell/host/configuracionprograma.h"

#include "core/mensajes/presentadormensajes.h"
#include "platform/log/registro.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

#include <vector>

namespace {

//! Unloads the library whatever way the call ends.
struct Biblioteca
{
    void *handle = nullptr;
    ~Biblioteca()
    {
        if (handle)
            dlclose(handle);
    }
};

} // namespace

bool GenerarFicheroEDI(bool influyeEdi, int tipoPrograma, int idEmpresa, int idGrupoEmpresas, int idUsuario,
                       const QString &fichero, const QString &rutaBaseDatos, const QString &usuarioBaseDatos,
                       const QString &password, const QStringList &idsFacturas)
{
    // A path that is not absolute was already refused, with its line in the log.
    const QString ruta = configuracion::rutaLibreriaEdi();
    if (ruta.isEmpty())
        return false;
    if (!QFileInfo(ruta).isFile()) {
        registro::escribir(QStringLiteral("No se encuentra la librería EDI %1").arg(ruta));
        return false;
    }
    // It receives the database login: a library another user could replace is not loaded.
    if (!configuracion::ficheroProtegido(ruta)) {
        const QString texto = QStringLiteral("Otros usuarios pueden modificar la librería EDI %1 o su carpeta: "
                                             "no se carga.")
                                  .arg(ruta);
        registro::escribir(texto);
        PresentadorMensajes().aviso(QStringLiteral("Aviso"), texto, IconoAviso::Exclamacion);
        return false;
    }
    // Must outlive every use of funcion: the pointer is invalid once the destructor has unloaded
    // the library.
    Biblioteca biblioteca;
    // RTLD_NOW makes an unresolved function fail here, where it can be logged, instead of in the
    // middle of the export; RTLD_LOCAL keeps the library's symbols from serving libraries loaded
    // later.
    biblioteca.handle = dlopen(QFile::encodeName(ruta).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!biblioteca.handle) {
        registro::escribir(QStringLiteral("No se pudo cargar la librería EDI %1: %2")
                               .arg(ruta, QString::fromLocal8Bit(dlerror())));
        return false;
    }
    // The cast is not checked: GenerarFicheroAsciiFn has to match the library's exported signature
    // exactly, argument by argument.
    auto funcion = reinterpret_cast<GenerarFicheroAsciiFn>(dlsym(biblioteca.handle, "GenerarFicheroAscii"));
    if (!funcion) {
        registro::escribir(QStringLiteral("La librería EDI %1 no tiene la función GenerarFicheroAscii").arg(ruta));
        return false;
    }

    std::vector<QByteArray> ids;
    ids.reserve(size_t(idsFacturas.size()));
    for (const QString &id : idsFacturas)
        ids.push_back(id.toUtf8());
    // These pointers lead into the bytes owned by ids, so ids is filled first and must not change
    // until the call is over.
    std::vector<const char *> punteros;
    punteros.reserve(ids.size() + 1);
    for (const QByteArray &id : ids)
        punteros.push_back(id.constData());
    // The closing null is not counted: three invoices give four pointers and a count of 3, and an
    // empty list gives one null pointer and a count of 0.
    punteros.push_back(nullptr);

    const QByteArray fich = fichero.toUtf8();
    const QByteArray base = rutaBaseDatos.toUtf8();
    const QByteArray usuario = usuarioBaseDatos.toUtf8();
    const QByteArray clave = password.toUtf8();
    funcion(influyeEdi, true, tipoPrograma, idEmpresa, idGrupoEmpresas, idUsuario, fich.constData(), base.constData(),
            usuario.constData(), clave.constData(), punteros.data(), int(ids.size()));
    // The function returns nothing, so true means that it ran, not that a file was written.
    return true;
}
