#pragma once

// Shared by the upgrade tests: a scratch database with the session's transaction, small SQL
// helpers, a writer of listing packages and a progress window that records its calls.

#include "core/upgrade/progresoimportacion.h"
#include "core/upgrade/registrocatalogo.h"
#include "platform/firebird/attachment.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/support/testdatabase.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <stdexcept>

namespace apoyo {

//! A copy of the template database with an administrator attachment and the session's
//! default transaction (read committed, record versions, no wait).
struct BaseDatosPrueba
{
    std::unique_ptr<fb::Attachment> bd = std::make_unique<fb::Attachment>();
    std::unique_ptr<fb::Transaction> ibTransaccion;

    BaseDatosPrueba()
    {
        bd->open(testdb::settingsFor(testdb::copyOfTemplate(), testdb::Road::Embedded));
        fb::TransactionOptions o;
        o.isolation = fb::TransactionOptions::Isolation::ReadCommitted;
        o.recordVersion = true;
        o.wait = false;
        ibTransaccion = std::make_unique<fb::Transaction>(*bd, QStringLiteral("IBTransaccion"), o);
    }
    ~BaseDatosPrueba()
    {
        try {
            if (ibTransaccion->isActive())
                ibTransaccion->commit();
        } catch (...) {
        }
        ibTransaccion.reset();
        bd->close();
    }
};

inline void bindAll(fb::Statement &st, const QVariantMap &params)
{
    for (auto it = params.begin(); it != params.end(); ++it)
        st.setParameter(it.key(), it.value());
}

//! Runs one statement in its own committed transaction.
inline void ejecutar(fb::Attachment &bd, const QString &sql, const QVariantMap &params = {})
{
    fb::Transaction tr(bd);
    tr.start();
    fb::Statement st(bd);
    st.prepare(tr, sql);
    bindAll(st, params);
    st.execute(tr);
    st.unprepare();
    tr.commit();
}

//! Every row of a select, each as a list of values.
inline QList<QVariantList> filas(fb::Attachment &bd, const QString &sql, const QVariantMap &params = {})
{
    return testdb::rows(bd, sql, params);
}

//! The first column of every row.
inline QVariantList columna(fb::Attachment &bd, const QString &sql, const QVariantMap &params = {})
{
    QVariantList r;
    for (const QVariantList &f : filas(bd, sql, params))
        r << f.value(0);
    return r;
}

inline int contar(fb::Attachment &bd, const QString &sql, const QVariantMap &params = {})
{
    return columna(bd, sql, params).value(0).toInt();
}

//! One listing inserted directly; returns its id.
inline int insertarListado(fb::Attachment &bd, const QString &nombre, int tipo, int privado, int grupo = 1,
                           const QByteArray &listado = QByteArrayLiteral("anterior"))
{
    const int id = contar(bd, QStringLiteral("SELECT GEN_ID(GENIDLISTADOS, 1) FROM RDB$DATABASE"));
    ejecutar(bd,
             QStringLiteral("INSERT INTO LISTADOS (IDLISTADOS, NOMBRE, LISTADO, TIPOLISTADO, PRIVADO, GENERADOR, "
                            "GRUPOEMPRESAS) VALUES (:ID, :NOMBRE, :LISTADO, :TIPO, :PRIVADO, 0, :GRUPO)"),
             {{QStringLiteral("ID"), id},
              {QStringLiteral("NOMBRE"), nombre},
              {QStringLiteral("LISTADO"), listado},
              {QStringLiteral("TIPO"), tipo},
              {QStringLiteral("PRIVADO"), privado},
              {QStringLiteral("GRUPO"), grupo}});
    return id;
}

//! One record of a package and its layout file (no file when contenido is empty).
struct EntradaPaquete
{
    RegistroCatalogo registro;
    std::optional<QByteArray> contenido;
    QString nombreEnDisco; //!< the file's name on disk when it differs from the record's
};

//! A whole layout that carries a short mark (its title), to tell the stored layouts apart.
inline QByteArray layoutDePrueba(const QByteArray &marca)
{
    return QByteArray("object L: TMRReport\n  Title = '") + marca + QByteArray("'\nend\n");
}

inline EntradaPaquete entrada(const QString &nombre, int tipo, bool privado, const QByteArray &contenido,
                              const QString &observaciones = {})
{
    EntradaPaquete e;
    e.registro.nombreTipo = QStringLiteral("Tipo %1").arg(tipo);
    e.registro.nombre = nombre;
    e.registro.fichero = nombre + QStringLiteral(".QR2");
    e.registro.dataSetPrincipal = QStringLiteral("tEmpresas");
    e.registro.rutaMenu = QStringLiteral("Listados\\Pruebas");
    e.registro.observaciones = observaciones;
    e.registro.tipo = tipo;
    e.registro.privado = privado;
    // A short mark stands for a whole layout that carries it; a text that starts as object text
    // (or none at all) is written as it is.
    e.contenido = contenido.isEmpty() || contenido.startsWith("object")
                      ? contenido
                      : layoutDePrueba(contenido);
    return e;
}

//! Writes "Formularios_Listados/<paquete>" under carpetaPrograma: the catalogue, unless
//! sinCatalogo, and the layout files. Returns the package folder.
inline QString escribirPaquete(const QString &carpetaPrograma, const QString &paquete,
                               const QList<EntradaPaquete> &entradas, bool sinCatalogo = false)
{
    const QString carpeta = QDir(carpetaPrograma).filePath(QStringLiteral("Formularios_Listados/") + paquete);
    QDir().mkpath(carpeta);
    if (!sinCatalogo) {
        QFile catalogo(QDir(carpeta).filePath(QStringLiteral("Listados.QRX")));
        if (!catalogo.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot write the catalogue");
        for (const EntradaPaquete &e : entradas)
            catalogo.write(e.registro.escribir());
    }
    for (const EntradaPaquete &e : entradas) {
        if (!e.contenido)
            continue;
        QFile f(QDir(carpeta).filePath(e.nombreEnDisco.isEmpty() ? e.registro.fichero : e.nombreEnDisco));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot write a layout file");
        f.write(*e.contenido);
    }
    return carpeta;
}

//! Records the progress window's calls as text: "abrir 3", "mensaje ...", "avanzar 1", "cerrar".
class ProgresoGrabador : public ProgresoImportacion
{
public:
    QStringList llamadas;
    void abrir(int maximo) override { llamadas << QStringLiteral("abrir %1").arg(maximo); }
    void mensaje(const QString &texto) override { llamadas << QStringLiteral("mensaje ") + texto; }
    void avanzar(int posicion) override { llamadas << QStringLiteral("avanzar %1").arg(posicion); }
    void cerrar() override { llamadas << QStringLiteral("cerrar"); }
};

} // namespace apoyo
