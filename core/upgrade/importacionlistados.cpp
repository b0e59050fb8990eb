#include "core/upgrade/importacionlistados.h"

#include "core/upgrade/progresoimportacion.h"
#include "core/upgrade/registrocatalogo.h"

#include "core/mensajes/mensajes.h"
#include "platform/firebird/attachment.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/log/registro.h"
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

void ImportacionListados::Actualizar_FL(const QString &version)
{
    const QString carpeta = CarpetaPaquete(m_carpetaPrograma, version);
    if (!QFileInfo(carpeta).isDir())
        return;
    try {
        importar(carpeta);
    } catch (...) {
        const QString texto = TextoExcepcion(std::current_exception());
        registro::escribir(QStringLiteral("Importación de listados %1: %2").arg(version, texto));
        try {
            MostrarAviso(texto);
        } catch (...) {
            // The message could not be shown: the import of this package ends all the same.
        }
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
    QFile catalogo(rutaCatalogo);
    if (!rutaCatalogo.isEmpty() && !catalogo.open(QIODevice::ReadOnly))
        throw fallo(QStringLiteral("No se puede abrir %1: %2").arg(rutaCatalogo, catalogo.errorString()));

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

    QSet<int> tiposVistos;
    int posicion = 0;
    while (catalogo.isOpen() && !catalogo.atEnd()) {
        const QByteArray bytes = catalogo.read(RegistroCatalogo::Tamano);
        if (bytes.size() != RegistroCatalogo::Tamano)
            throw fallo(QStringLiteral("Lectura más allá del final del fichero %1").arg(rutaCatalogo));
        const RegistroCatalogo registro = RegistroCatalogo::leer(bytes);

        m_progreso.mensaje((QStringLiteral("ACTUALIZANDO LISTADOS:\r\n\r\n") + registro.nombre).left(76));
        atenderVentana();

        // A record whose layout is missing is left out before anything of its type is deleted.
        const QString rutaListado = BuscarFichero(carpeta, registro.fichero);
        if (rutaListado.isEmpty()) {
            registro::escribir(QStringLiteral("Importación de listados %1: no se encuentra el fichero \"%2\" "
                                              "del listado \"%3\"; el listado no se importa.")
                                   .arg(QFileInfo(carpeta).fileName(), registro.fichero, registro.nombre));
            m_progreso.avanzar(++posicion);
            atenderVentana();
            continue;
        }
        QFile ficheroListado(rutaListado);
        if (!ficheroListado.open(QIODevice::ReadOnly))
            throw fallo(QStringLiteral("No se puede abrir %1: %2").arg(rutaListado, ficheroListado.errorString()));
        const QByteArray listado = ficheroListado.readAll();
        if (ficheroListado.error() != QFileDevice::NoError)
            throw fallo(QStringLiteral("No se puede leer %1: %2").arg(rutaListado, ficheroListado.errorString()));

        if (!tiposVistos.contains(registro.tipo)) {
            // The package's templates of a type replace the stored ones, in every company group:
            // deleted once per package.
            try {
                asegurarActiva(m_tr);
                fb::Statement borrar(m_bd);
                borrar.prepare(m_tr, QStringLiteral("DELETE FROM LISTADOS WHERE ((TIPOLISTADO = :TIPO) "
                                                    "AND (PRIVADO = 1))"));
                borrar.setParameter(QStringLiteral("TIPO"), registro.tipo);
                borrar.execute(m_tr);
                m_tr.commitRetaining();
                tiposVistos.insert(registro.tipo);
            } catch (...) {
                registro::escribir(QStringLiteral("Importación de listados: no se borran las plantillas del tipo "
                                                  "%1: %2")
                                       .arg(registro.tipo)
                                       .arg(TextoExcepcion(std::current_exception())));
            }
        }

        // Every company group gets the listing, as every group lost its templates of the type: the
        // group's listing of that name is replaced, or a new one is added to the group.
        for (const int grupo : grupos) {
            asegurarActiva(m_tr);
            const std::optional<int> existente = buscarListado(m_bd, m_tr, registro.nombre, grupo);
            const QDateTime ahora = QDateTime::currentDateTime();
            fb::Statement guardar(m_bd);
            if (existente) {
                guardar.prepare(m_tr, QStringLiteral(
                    "UPDATE LISTADOS SET NOMBRE = :NOMBRE, LISTADO = :LISTADO, OBSERVACIONES = :OBSERVACIONES, "
                    "TIPOLISTADO = :TIPOLISTADO, GENERADOR = 1, PRIVADO = :PRIVADO, "
                    "FECHAMODIFICACION = :AHORA, USUARIOMODIFICACION = :USUARIO WHERE IDLISTADOS = :IDLISTADOS"));
                guardar.setParameter(QStringLiteral("IDLISTADOS"), *existente);
            } else {
                const auto id = m_bd.generatorValue(m_tr, QStringLiteral("GENIDLISTADOS"));
                guardar.prepare(m_tr, QStringLiteral(
                    "INSERT INTO LISTADOS (IDLISTADOS, NOMBRE, LISTADO, OBSERVACIONES, TIPOLISTADO, GENERADOR, "
                    "PRIVADO, GRUPOEMPRESAS, FECHAALTA, USUARIOALTA) VALUES (:IDLISTADOS, :NOMBRE, :LISTADO, "
                    ":OBSERVACIONES, :TIPOLISTADO, 1, :PRIVADO, :GRUPOEMPRESAS, :AHORA, :USUARIO)"));
                guardar.setParameter(QStringLiteral("IDLISTADOS"), qint64(id));
                guardar.setParameter(QStringLiteral("GRUPOEMPRESAS"), grupo);
            }
            guardar.setParameter(QStringLiteral("NOMBRE"), registro.nombre);
            guardar.setParameter(QStringLiteral("LISTADO"), listado);
            guardar.setParameter(QStringLiteral("OBSERVACIONES"), registro.observaciones);
            guardar.setParameter(QStringLiteral("TIPOLISTADO"), registro.tipo);
            guardar.setParameter(QStringLiteral("PRIVADO"), registro.privado ? 1 : 0);
            guardar.setParameter(QStringLiteral("AHORA"), ahora);
            guardar.setParameter(QStringLiteral("USUARIO"), admin);
            guardar.execute(m_tr);
            m_tr.commitRetaining();
        }

        m_progreso.avanzar(++posicion);
        atenderVentana();
    }
}
