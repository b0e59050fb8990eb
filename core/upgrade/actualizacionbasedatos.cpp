#include "core/upgrade/actualizacionbasedatos.h"

#include "core/upgrade/importacionlistados.h"

#include "core/mensajes/mensajes.h"
#include "platform/firebird/attachment.h"
#include "platform/firebird/error.h"
#include "platform/firebird/script.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/log/registro.h"
#include "platform/report/sql/firebirdqueryfactory.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <stdexcept>
#include <utility>

namespace {

// "already exists" in the forms the batches meet: table, index or constraint, function, domain,
// column; and a primary key defined twice.
constexpr long YaExisteTabla = 336068740L;
constexpr long YaExisteIndice = 336068859L;
constexpr long YaExisteFuncion = 336068876L;
constexpr long YaExisteDominio = 336068812L;
constexpr long YaExisteCampo = 336068813L;
constexpr long YaExisteClavePrimaria = 335544548L;
// A grant on a procedure that does not exist.
constexpr long NoExisteProcedimiento = 336068910L;

bool registraVersion(const QString &sentencia)
{
    static const QRegularExpression re(QStringLiteral("^\\s*INSERT\\s+INTO\\s+BDTessara\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(sentencia).hasMatch();
}

// The version a version row records ("INSERT INTO BDTessara ... SELECT 15115, ...").
QString versionQueRegistra(const QString &sentencia)
{
    static const QRegularExpression re(QStringLiteral("\\bSELECT\\s+(\\d+)\\s*,"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(sentencia);
    return m.hasMatch() ? m.captured(1) : QString();
}

void asegurarActiva(fb::Transaction &tr)
{
    if (!tr.isActive())
        tr.start();
}

} // namespace

ActualizacionBaseDatos::ActualizacionBaseDatos(fb::Attachment &baseDatos, fb::Transaction &ibTransaccion,
                                               QString carpetaPrograma, ImportacionListados &importacion)
    : m_bd(baseDatos)
    , m_tr(ibTransaccion)
    , m_carpetaPrograma(std::move(carpetaPrograma))
    , m_importacion(importacion)
{
}

const QStringList &ActualizacionBaseDatos::VersionesBaseDatos()
{
    static const QStringList versiones{QStringLiteral("1112460"), QStringLiteral("1351100"),
                                       QStringLiteral("146111"), QStringLiteral("14944"),
                                       QStringLiteral("15115")};
    return versiones;
}

QStringList ActualizacionBaseDatos::SentenciasLote(const QString &fichero)
{
    QFile f(QStringLiteral(":/actualizacion/") + fichero);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("upgrade batch missing from the resources: " + fichero.toStdString());
    return fb::splitScript(QString::fromUtf8(f.readAll()));
}

bool ActualizacionBaseDatos::FallaAdmitida(const fb::Error &error, const QString &sentencia)
{
    for (const long codigo :
         {YaExisteTabla, YaExisteIndice, YaExisteFuncion, YaExisteDominio, YaExisteCampo, YaExisteClavePrimaria}) {
        if (error.hasCode(codigo))
            return true;
    }
    // A second column of the same name breaks the unique key of the system table of columns.
    if (error.hasCode(fb::gds::UniqueKeyViolation) && error.message().contains(QLatin1String("RDB$RELATION_FIELDS")))
        return true;
    return GrantAntesDelProcedimiento(error, sentencia);
}

bool ActualizacionBaseDatos::GrantAntesDelProcedimiento(const fb::Error &error, const QString &sentencia)
{
    // The first batch grants on the customer listing procedure, which the batches of 146111 and
    // 15115 create and grant again: on a database that never had it, that grant waits for them.
    static const QRegularExpression grantListado(
        QStringLiteral("^\\s*GRANT\\s+EXECUTE\\s+ON\\s+PROCEDURE\\s+PRLISTADOGENERALCLIENTES\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return error.hasCode(NoExisteProcedimiento) && grantListado.match(sentencia).hasMatch();
}

bool ActualizacionBaseDatos::ejecutarLote(const QStringList &ficheros, Fallos fallos)
{
    QStringList sentencias;
    for (const QString &f : ficheros)
        sentencias += SentenciasLote(f);
    return ejecutarSentencias(sentencias, fallos);
}

bool ActualizacionBaseDatos::ejecutarSentencias(const QStringList &sentencias, Fallos fallos)
{
    bool aplicado = true;
    for (const QString &sentencia : sentencias) {
        // The version rows come last: a batch with a real failure leaves its version missing.
        if (registraVersion(sentencia) && !aplicado)
            continue;
        // The row of a version that ships a package waits for the whole import.
        if (registraVersion(sentencia) && !m_versionAplazada.isEmpty()
            && versionQueRegistra(sentencia) == m_versionAplazada) {
            m_sentenciasAplazadas << sentencia;
            continue;
        }
        asegurarActiva(m_tr);
        fb::Statement sprActualizar(m_bd);
        sprActualizar.setParameterParsing(false);
        try {
            sprActualizar.prepare(m_tr, sentencia);
            sprActualizar.execute(m_tr);
            sprActualizar.unprepare();
            if (m_tr.isActive())
                m_tr.commit();
        } catch (const fb::Error &e) {
            sprActualizar.unprepare();
            if (m_tr.isActive()) {
                try {
                    m_tr.commit();
                } catch (...) {
                    try {
                        m_tr.rollback();
                    } catch (...) {
                    }
                }
            }
            const bool admitida = FallaAdmitida(e, sentencia);
            if (!admitida)
                aplicado = false;
            // Every new database meets this one: the grant is given again where the procedure is
            // made, so nothing failed.
            if (GrantAntesDelProcedimiento(e, sentencia))
                continue;
            informarFallo(sentencia, e,
                          admitida ? QStringLiteral(" (fallo admitido: la versión se registra igualmente)") : QString(),
                          fallos);
        }
    }
    return aplicado;
}

void ActualizacionBaseDatos::informarFallo(const QString &sentencia, const fb::Error &error, const QString &nota,
                                           Fallos fallos)
{
    registro::escribir(QStringLiteral("Actualización de la base de datos: falló la sentencia%1\n%2\n%3")
                           .arg(nota, sentencia, error.message()));
    if (fallos == Fallos::Avisados) {
        try {
            MostrarAviso(error.message());
        } catch (...) {
            // A message that cannot be shown does not stop the batch.
        }
    }
}

bool ActualizacionBaseDatos::ActualizarVersion1112460()
{
    return ejecutarLote({QStringLiteral("1112460.sql")}, Fallos::Silenciosos);
}

bool ActualizacionBaseDatos::ActualizarVersion1351100()
{
    return ejecutarLote({QStringLiteral("1351100.sql")}, Fallos::Silenciosos);
}

bool ActualizacionBaseDatos::ActualizarVersion146111()
{
    return ejecutarLote({QStringLiteral("prlistadogeneralclientes.sql"), QStringLiteral("146111.sql")},
                        Fallos::Avisados);
}

bool ActualizacionBaseDatos::IntercambiarTiposListado()
{
    // The updates park listings on the free type 9999 on the way: they run in one transaction,
    // so that a failure half-way (another user holding a listing) leaves every type as it was.
    const QStringList sentencias = SentenciasLote(QStringLiteral("intercambiartiposlistado.sql"));
    if (m_tr.isActive())
        m_tr.commit();
    m_tr.start();
    QString sentencia;
    try {
        for (const QString &s : sentencias) {
            sentencia = s;
            fb::Statement sprActualizar(m_bd);
            sprActualizar.setParameterParsing(false);
            sprActualizar.prepare(m_tr, sentencia);
            sprActualizar.execute(m_tr);
        }
        sentencia.clear();
        m_tr.commit();
        return true;
    } catch (const fb::Error &e) {
        try {
            if (m_tr.isActive())
                m_tr.rollback();
        } catch (...) {
        }
        informarFallo(sentencia.isEmpty() ? QStringLiteral("COMMIT") : sentencia, e,
                      QStringLiteral(" (el intercambio de los tipos de listado se deshace entero)"), Fallos::Avisados);
        return false;
    }
}

bool ActualizacionBaseDatos::ActualizarVersion15115()
{
    return ejecutarLote({QStringLiteral("prlistadogeneralclientes.sql"), QStringLiteral("15115.sql")},
                        Fallos::Avisados);
}

QList<int> ActualizacionBaseDatos::VersionesRegistradas()
{
    asegurarActiva(m_tr);
    fb::Statement q(m_bd);
    q.prepare(m_tr, QStringLiteral("SELECT DISTINCT VERSION FROM BDTessara WHERE ALIASNAME = :ALIAS"));
    q.setParameter(QStringLiteral("ALIAS"), QStringLiteral("LISTADOS"));
    q.execute(m_tr);
    QList<int> versiones;
    while (q.fetch()) {
        if (!q.isNull(0))
            versiones << q.asInt(0);
    }
    return versiones;
}

int ActualizacionBaseDatos::ContarListados1286()
{
    asegurarActiva(m_tr);
    fb::Statement q(m_bd);
    q.prepare(m_tr, QStringLiteral("SELECT COUNT(*) AS LISTASDO1286 FROM LISTADOS "
                                   "WHERE (TIPOLISTADO = 1286) AND (PRIVADO = 0)"));
    q.execute(m_tr);
    const int n = q.fetch() ? q.asInt(0) : 0;
    q.closeCursor();
    return n;
}

void ActualizacionBaseDatos::ActualizarBaseDatos()
{
    for (const QString &v : VersionesBaseDatos()) {
        // Read again before each version: an earlier batch may have recorded this one.
        if (VersionesRegistradas().contains(v.toInt()))
            continue;

        // A version that ships a package records itself only once the package is imported whole:
        // else the batch (whose statements admit running again) and the import are tried again at
        // the next start.
        const QString paquete = QStringLiteral("L_") + v;
        const bool hayPaquete = QFileInfo(ImportacionListados::CarpetaPaquete(m_carpetaPrograma, paquete)).isDir();
        m_versionAplazada = hayPaquete ? v : QString();
        m_sentenciasAplazadas.clear();

        bool aplicado = false;
        if (v == QLatin1String("1112460")) {
            aplicado = ActualizarVersion1112460();
        } else if (v == QLatin1String("1351100")) {
            aplicado = ActualizarVersion1351100();
        } else if (v == QLatin1String("146111")) {
            aplicado = ActualizarVersion146111();
        } else if (v == QLatin1String("14944")) {
            aplicado = ActualizarVersion146111();
            // The exchange is not repeatable: it runs only once 14944 is recorded with it.
            if (aplicado && ContarListados1286() > 0 && IntercambiarTiposListado()) {
                // The exchange must not run twice: its version is recorded with it, import or not.
                const QStringList filas = std::exchange(m_sentenciasAplazadas, {});
                m_versionAplazada.clear();
                ejecutarSentencias(filas, Fallos::Avisados);
            }
        } else if (v == QLatin1String("15115")) {
            aplicado = ActualizarVersion15115();
        }

        // A version that did not apply ships its listings when it does.
        m_versionAplazada.clear();
        const QStringList filas = std::exchange(m_sentenciasAplazadas, {});
        if (aplicado && hayPaquete && m_importacion.Actualizar_FL(paquete))
            ejecutarSentencias(filas, Fallos::Avisados);
    }
    AmbitoAcumuladosCompras();
    IndicesConsultas();
    AjustarLectorListados();
}

void ActualizacionBaseDatos::AmbitoAcumuladosCompras()
{
    asegurarActiva(m_tr);
    fb::Statement q(m_bd);
    q.prepare(m_tr, QStringLiteral("SELECT (SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'ACUMULADOSCOMPRASMES'),"
                                   " (SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                                   "'ACUMULADOSCOMPRASMES' AND RDB$FIELD_NAME = 'AMBITO') FROM RDB$DATABASE"));
    q.execute(m_tr);
    const bool falta = q.fetch() && q.asInt(0) > 0 && q.asInt(1) == 0;
    q.closeCursor();
    q.unprepare();
    if (m_tr.isActive())
        m_tr.commit();
    if (falta)
        ejecutarLote({QStringLiteral("ambitoacumuladoscompras.sql")}, Fallos::Silenciosos);
}

void ActualizacionBaseDatos::IndicesConsultas()
{
    static const QRegularExpression nombre(QStringLiteral("\\bCREATE\\s+INDEX\\s+(\\w+)\\s"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList faltan;
    for (const QString &sentencia : SentenciasLote(QStringLiteral("indicesconsultas.sql"))) {
        const QRegularExpressionMatch m = nombre.match(sentencia);
        if (!m.hasMatch())
            continue;
        asegurarActiva(m_tr);
        fb::Statement q(m_bd);
        q.prepare(m_tr, QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = :NOMBRE"));
        q.setParameter(QStringLiteral("NOMBRE"), m.captured(1).toUpper());
        q.execute(m_tr);
        const bool existe = q.fetch() && q.asInt(0) > 0;
        q.closeCursor();
        q.unprepare();
        if (!existe)
            faltan << sentencia;
    }
    if (m_tr.isActive())
        m_tr.commit();
    if (!faltan.isEmpty())
        ejecutarSentencias(faltan, Fallos::Silenciosos);
}

void ActualizacionBaseDatos::AjustarLectorListados()
{
    // Every start: tables made since, and logins added since, get what the reader needs.
    try {
        report::FirebirdQueryFactory::grantReaderRights(m_bd);
    } catch (const fb::Error &e) {
        registro::escribir(QStringLiteral("Consultas de listados: no se pudieron ajustar los permisos de %1: %2")
                               .arg(report::FirebirdQueryFactory::readerRole(), e.message()));
    }
}
