#include "core/upgrade/importacionlistados.h"

#include "core/upgrade/progresoimportacion.h"
#include "core/upgrade/registrocatalogo.h"

#include "core/mensajes/mensajes.h"
#include "platform/firebird/attachment.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/log/registro.h"
#include "platform/report/model/layout.h"
#include "platform/report/model/objectnode.h"
#include "platform/report/model/objecttextreader.h"
#include "platform/text/filename.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <optional>
#include <stdexcept>

namespace {

const QString NombreCatalogo = QStringLiteral("Listados.QRX");

std::runtime_error fallo(const QString &texto)
{
    return std::runtime_error(texto.toStdString());
}

void atenderVentana()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

void asegurarActiva(fb::Transaction &tr)
{
    if (!tr.isActive())
        tr.start();
}

//! Id of the first row of the company group named exactly nombre (case and trailing blanks
//! included).
std::optional<int> buscarListado(fb::Attachment &bd, fb::Transaction &tr, const QString &nombre, int grupo)
{
    fb::Statement st(bd);
    st.prepare(tr, QStringLiteral("SELECT IDLISTADOS, NOMBRE FROM LISTADOS WHERE NOMBRE = :NOMBRE "
                                  "AND GRUPOEMPRESAS = :GRUPO ORDER BY NOMBRE, IDLISTADOS"));
    st.setParameter(QStringLiteral("NOMBRE"), nombre);
    st.setParameter(QStringLiteral("GRUPO"), grupo);
    st.execute(tr);
    std::optional<int> id;
    while (st.fetch()) {
        if (!id && st.asString(1) == nombre)
            id = st.asInt(0);
    }
    return id;
}

} // namespace

ImportacionListados::ImportacionListados(fb::Attachment &baseDatos, fb::Transaction &ibTransaccion,
                                         QString carpetaPrograma, int idGrupoEmpresas,
                                         ProgresoImportacion &progreso)
    : m_bd(baseDatos)
    , m_tr(ibTransaccion)
    , m_carpetaPrograma(std::move(carpetaPrograma))
    , m_idGrupoEmpresas(idGrupoEmpresas)
    , m_progreso(progreso)
{
}

QString ImportacionListados::CarpetaPaquete(const QString &carpetaPrograma, const QString &version)
{
    return QDir(carpetaPrograma).filePath(QStringLiteral("Formularios_Listados/") + version);
}

int ImportacionListados::ContarFicheros(const QString &carpeta)
{
    int n = 0;
    QDirIterator it(carpeta, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

QString ImportacionListados::BuscarFichero(const QString &carpeta, const QString &nombre)
{
    if (!text::isPlainFileName(nombre))
        return {};
    const QDir dir(carpeta);
    const QStringList ficheros = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    if (ficheros.contains(nombre))
        return dir.filePath(nombre);
    for (const QString &f : ficheros) {
        if (f.compare(nombre, Qt::CaseInsensitive) == 0)
            return dir.filePath(f);
    }
    return {};
}

bool ImportacionListados::Actualizar_FL(const QString &version)
{
    const QString carpeta = CarpetaPaquete(m_carpetaPrograma, version);
    if (!QFileInfo(carpeta).isDir())
        return true;
    try {
        importar(carpeta);
        return true;
    } catch (...) {
        const QString texto = TextoExcepcion(std::current_exception());
        registro::escribir(QStringLiteral("Importación de listados %1: %2").arg(version, texto));
        try {
            MostrarAviso(texto);
        } catch (...) {
            // The message could not be shown: the import of this package ends all the same.
        }
        return false;
    }
}

QList<int> ImportacionListados::gruposEmpresas()
{
    asegurarActiva(m_tr);
    fb::Statement st(m_bd);
    st.prepare(m_tr, QStringLiteral("SELECT IDGRUPOSEMPRESAS FROM GRUPOSEMPRESAS ORDER BY IDGRUPOSEMPRESAS"));
    st.execute(m_tr);
    QList<int> grupos;
    while (st.fetch()) {
        if (!st.isNull(0))
            grupos << st.asInt(0);
    }
    if (!grupos.contains(m_idGrupoEmpresas))
        grupos.prepend(m_idGrupoEmpresas);
    return grupos;
}

int ImportacionListados::idAdministrador()
{
    asegurarActiva(m_tr);
    fb::Statement st(m_bd);
    st.prepare(m_tr, QStringLiteral("SELECT IDUSUARIOS FROM USUARIOS WHERE USUARIO = :ParUsuario"));
    st.setParameter(QStringLiteral("ParUsuario"), QStringLiteral("SYSDBA"));
    st.execute(m_tr);
    const int id = st.fetch() && !st.isNull(0) ? st.asInt(0) : 0;
    st.closeCursor();
    return id;
}

void ImportacionListados::importar(const QString &carpeta)
{
    // The catalogue is an installed, read-only asset: a missing one is read as empty, not created.
    const QString rutaCatalogo = BuscarFichero(carpeta, NombreCatalogo);
    QByteArray bytesCatalogo;
    if (!rutaCatalogo.isEmpty()) {
        QFile catalogo(rutaCatalogo);
        if (!catalogo.open(QIODevice::ReadOnly))
            throw fallo(QStringLiteral("No se puede abrir %1: %2").arg(rutaCatalogo, catalogo.errorString()));
        bytesCatalogo = catalogo.readAll();
        if (catalogo.error() != QFileDevice::NoError)
            throw fallo(QStringLiteral("No se puede leer %1: %2").arg(rutaCatalogo, catalogo.errorString()));
    }

    const int admin = idAdministrador();
    const QList<int> grupos = gruposEmpresas();
    const int maximo = ContarFicheros(carpeta) - (rutaCatalogo.isEmpty() ? 0 : 1);

    m_progreso.abrir(maximo);
    struct Cierre
    {
        ProgresoImportacion &p;
        ~Cierre()
        {
            try {
                p.cerrar();
            } catch (...) {
            }
        }
    } cierre{m_progreso};

    // Everything is read and checked before anything is stored: a cut catalogue or a cut layout
    // leaves the stored listings as they were, and the package is tried again at the next start.
    if (bytesCatalogo.size() % RegistroCatalogo::Tamano != 0)
        throw fallo(QStringLiteral("El catálogo %1 está incompleto (lectura más allá del final del fichero): no se "
                                   "importa ningún listado del paquete.")
                        .arg(rutaCatalogo));
    struct Entrada
    {
        RegistroCatalogo registro;
        QByteArray listado;
    };
    QList<Entrada> entradas;
    for (qsizetype pos = 0; pos < bytesCatalogo.size(); pos += RegistroCatalogo::Tamano) {
        Entrada e{RegistroCatalogo::leer(bytesCatalogo.mid(pos, RegistroCatalogo::Tamano)), {}};
        // A layout that is missing, cannot be read or is not a layout at all would lose its type's
        // templates (they are deleted before the package's are stored): the whole package is
        // refused, naming it, and tried again at the next start.
        const QString paquete = QFileInfo(carpeta).fileName();
        const QString rutaListado = BuscarFichero(carpeta, e.registro.fichero);
        if (rutaListado.isEmpty())
            throw fallo(QStringLiteral("No se encuentra el fichero \"%1\" del listado \"%2\" en el paquete %3: no se "
                                       "importa ningún listado del paquete.")
                            .arg(e.registro.fichero, e.registro.nombre, paquete));
        QFile ficheroListado(rutaListado);
        if (!ficheroListado.open(QIODevice::ReadOnly))
            throw fallo(QStringLiteral("No se puede abrir %1: %2").arg(rutaListado, ficheroListado.errorString()));
        const QByteArray listado = ficheroListado.readAll();
        if (ficheroListado.error() != QFileDevice::NoError)
            throw fallo(QStringLiteral("No se puede leer %1: %2").arg(rutaListado, ficheroListado.errorString()));
        // Empty, cut inside its objects, or not object text at all (zeros, a binary file): refused.
        // Object text of something else (a form, "object F: TForm") is no listing either.
        report::Layout leido;
        report::ReadError error;
        if (listado.isEmpty() || !leido.read(listado, &error))
            throw fallo(QStringLiteral("El listado \"%1\" del paquete (fichero %2) está incompleto o dañado%3: no se "
                                       "importa ningún listado del paquete.")
                            .arg(e.registro.nombre, QFileInfo(rutaListado).fileName(),
                                 listado.isEmpty()       ? QStringLiteral(" (vacío)")
                                 : error.foreignFormat ? QStringLiteral(" (no es un listado)")
                                                       : QStringLiteral(" (línea %1: %2)").arg(error.line).arg(error.message)));
        e.listado = listado;
        entradas << e;
    }

    // All or none: one transaction of its own, committed once the whole package is stored.
    fb::Transaction tr(m_bd, QStringLiteral("importacionlistados"));
    tr.start();
    QSet<int> tiposVistos;
    int posicion = 0;
    for (const Entrada &e : std::as_const(entradas)) {
        const RegistroCatalogo &registro = e.registro;
        m_progreso.mensaje((QStringLiteral("ACTUALIZANDO LISTADOS:\r\n\r\n") + registro.nombre).left(76));
        atenderVentana();
        if (!tiposVistos.contains(registro.tipo)) {
            // The package's templates of a type replace the stored ones, in every company group:
            // deleted once per package.
            fb::Statement borrar(m_bd);
            borrar.prepare(tr, QStringLiteral("DELETE FROM LISTADOS WHERE ((TIPOLISTADO = :TIPO) AND (PRIVADO = 1))"));
            borrar.setParameter(QStringLiteral("TIPO"), registro.tipo);
            borrar.execute(tr);
            tiposVistos.insert(registro.tipo);
        }

        // Every company group gets the listing, as every group lost its templates of the type: the
        // group's listing of that name is replaced, or a new one is added to the group.
        for (const int grupo : grupos) {
            const std::optional<int> existente = buscarListado(m_bd, tr, registro.nombre, grupo);
            const QDateTime ahora = QDateTime::currentDateTime();
            fb::Statement guardar(m_bd);
            if (existente) {
                guardar.prepare(tr, QStringLiteral(
                    "UPDATE LISTADOS SET NOMBRE = :NOMBRE, LISTADO = :LISTADO, OBSERVACIONES = :OBSERVACIONES, "
                    "TIPOLISTADO = :TIPOLISTADO, GENERADOR = 1, PRIVADO = :PRIVADO, "
                    "FECHAMODIFICACION = :AHORA, USUARIOMODIFICACION = :USUARIO WHERE IDLISTADOS = :IDLISTADOS"));
                guardar.setParameter(QStringLiteral("IDLISTADOS"), *existente);
            } else {
                const auto id = m_bd.generatorValue(tr, QStringLiteral("GENIDLISTADOS"));
                guardar.prepare(tr, QStringLiteral(
                    "INSERT INTO LISTADOS (IDLISTADOS, NOMBRE, LISTADO, OBSERVACIONES, TIPOLISTADO, GENERADOR, "
                    "PRIVADO, GRUPOEMPRESAS, FECHAALTA, USUARIOALTA) VALUES (:IDLISTADOS, :NOMBRE, :LISTADO, "
                    ":OBSERVACIONES, :TIPOLISTADO, 1, :PRIVADO, :GRUPOEMPRESAS, :AHORA, :USUARIO)"));
                guardar.setParameter(QStringLiteral("IDLISTADOS"), qint64(id));
                guardar.setParameter(QStringLiteral("GRUPOEMPRESAS"), grupo);
            }
            guardar.setParameter(QStringLiteral("NOMBRE"), registro.nombre);
            guardar.setParameter(QStringLiteral("LISTADO"), e.listado);
            guardar.setParameter(QStringLiteral("OBSERVACIONES"), registro.observaciones);
            guardar.setParameter(QStringLiteral("TIPOLISTADO"), registro.tipo);
            guardar.setParameter(QStringLiteral("PRIVADO"), registro.privado ? 1 : 0);
            guardar.setParameter(QStringLiteral("AHORA"), ahora);
            guardar.setParameter(QStringLiteral("USUARIO"), admin);
            guardar.execute(tr);
        }

        m_progreso.avanzar(++posicion);
        atenderVentana();
    }
    tr.commit(); // a failure before this point rolls everything back (the transaction's end)
}
