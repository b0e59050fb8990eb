#include "listings/mantenimiento/exportacionlistados.h"

#include "core/components/tqnibquery.h"
#include "core/session/tdatossesion.h"
#include "core/upgrade/registrocatalogo.h"
#include "listings/mantenimiento/catalogotiposlistado.h"
#include "platform/dataset/field.h"
#include "platform/files/filestore.h"
#include "platform/text/filename.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

void guardar(const QString &fichero, const QByteArray &bytes)
{
    QString error;
    if (!files::saveFile(fichero, bytes, &error))
        throw std::runtime_error(error.toStdString());
}

// A package being written, whole or not at all: the layout files are written as the rows come
// under names of their own that no import reads, and take their names, with the index last, only
// once every one of them was written. A failure (a full disk) removes what was written and leaves
// the folder as it was: no new layout beside an old index that the import would pair them with.
class EscritorPaquete
{
public:
    explicit EscritorPaquete(const QString &carpeta) : m_dir(carpeta) {}
    ~EscritorPaquete()
    {
        for (const auto &[provisional, definitivo] : m_escritos)
            QFile::remove(provisional);
    }
    EscritorPaquete(const EscritorPaquete &) = delete;
    EscritorPaquete &operator=(const EscritorPaquete &) = delete;

    // The record of a row named `nombre`, its layout file written when `plantilla` is given. The
    // record carries the name with "-" for "/" and the file name actually used. `queEs` tells
    // what the row is in the message of a name that cannot be a file name.
    void anadir(const QString &nombre, const QByteArray *plantilla, RegistroCatalogo r, const QString &queEs)
    {
        const QString limpio = FicheroListadoExportado(nombre);
        if (limpio.isEmpty())
            throw std::runtime_error(
                QStringLiteral("El %1 \"%2\" no tiene un nombre válido para un fichero").arg(queEs, nombre).toStdString());
        const QString fichero = ficheroLibre(limpio);
        if (plantilla)
            escribir(fichero, *plantilla);
        r.nombre = QString(nombre).replace(QLatin1Char('/'), QLatin1Char('-'));
        r.fichero = fichero;
        m_indice += r.escribir();
    }

    // Writes the index whole (an older, longer one keeps nothing of its own) and gives every
    // file its name; with no record nothing is written. Answers the number of records.
    int terminar(const QString &nombreIndice)
    {
        if (m_indice.isEmpty())
            return 0;
        escribir(nombreIndice, m_indice);
        for (const auto &[provisional, definitivo] : m_escritos) {
            if (::rename(QFile::encodeName(provisional).constData(), QFile::encodeName(definitivo).constData()) != 0)
                throw std::runtime_error(QStringLiteral("No se pudo dar su nombre al fichero %1 del paquete: %2")
                                             .arg(definitivo, QString::fromLocal8Bit(std::strerror(errno)))
                                             .toStdString());
        }
        m_escritos.clear();
        return int(m_indice.size() / RegistroCatalogo::Tamano);
    }

private:
    // Two names may clean to one file name ("A/B" and "A-B", "A:B" and "A_B"): each row keeps a
    // file of its own, "A-B (2).QR2" after "A-B.QR2". Files are told apart without regard to case,
    // as the import looks them up.
    QString ficheroLibre(const QString &limpio)
    {
        const qsizetype punto = limpio.lastIndexOf(QLatin1Char('.'));
        const QString base = limpio.left(punto), extension = limpio.mid(punto);
        QString fichero = limpio;
        for (int n = 2; m_usados.contains(fichero.toLower()); ++n)
            fichero = QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(extension);
        m_usados.insert(fichero.toLower());
        return fichero;
    }

    void escribir(const QString &fichero, const QByteArray &bytes)
    {
        const QString definitivo = m_dir.filePath(fichero);
        const QString provisional = m_dir.filePath(QStringLiteral(".%1.%2.exportando").arg(fichero).arg(m_escritos.size()));
        m_escritos.emplace_back(provisional, definitivo);
        guardar(provisional, bytes);
    }

    QDir m_dir;
    QByteArray m_indice;
    QSet<QString> m_usados;
    std::vector<std::pair<QString, QString>> m_escritos; // (written as, to be named)
};

void consultaSesion(TqnIBQuery &consulta, const QStringList &sql)
{
    consulta.setDatabase(DatosSesion->BaseDatosTessara);
    consulta.setTransaction(DatosSesion->IBTransaccion);
    consulta.setSql(sql);
}

// Reopens the row query on one id of one owner (company group or company); false when the
// owner has no such row.
bool leerFila(TqnIBQuery &consulta, const QString &parametroId, int id, const QString &parametroPropietario,
              int propietario)
{
    consulta.close();
    consulta.setParam(parametroId, id);
    consulta.setParam(parametroPropietario, propietario);
    consulta.open();
    return consulta.recordCount() > 0;
}

} // namespace

QString FicheroListadoExportado(const QString &nombre)
{
    QString base = nombre;
    base.replace(QLatin1Char('/'), QLatin1Char('-'));
    return text::fileNameWithExtension(base, QStringLiteral(".QR2"));
}

int ExportarListados(const QString &carpeta, const QList<int> &idsMarcados, int idGrupoEmpresas)
{
    // A listing is read only within the company group, so an id of another group exports nothing.
    TqnIBQuery consulta;
    consultaSesion(consulta, {QStringLiteral("SELECT NOMBRE, OBSERVACIONES, TIPOLISTADO, PRIVADO, LISTADO"),
                              QStringLiteral("FROM LISTADOS WHERE IDLISTADOS = :ParIdListado"),
                              QStringLiteral("AND GRUPOEMPRESAS = :ParGrupoEmpresas")});
    EscritorPaquete paquete(carpeta);
    for (const int id : idsMarcados) {
        if (!leerFila(consulta, QStringLiteral("ParIdListado"), id, QStringLiteral("ParGrupoEmpresas"), idGrupoEmpresas))
            continue;
        const int tipo = consulta.fieldByName(QStringLiteral("TIPOLISTADO"))->asInteger();
        const ExportacionTipoListado textos = ExportacionTipoListadoDe(tipo);
        RegistroCatalogo r;
        r.nombreTipo = textos.NombreTipoListado;
        r.dataSetPrincipal = textos.NombreDataSetPrincipal;
        r.rutaMenu = textos.NombreMenu;
        r.observaciones = consulta.fieldByName(QStringLiteral("OBSERVACIONES"))->asString();
        r.tipo = tipo;
        r.privado = consulta.fieldByName(QStringLiteral("PRIVADO"))->asInteger() == 1;
        r.seleccion = true;
        const data::Field *listado = consulta.fieldByName(QStringLiteral("LISTADO"));
        const QByteArray plantilla = listado->isNull() ? QByteArray() : listado->asBytes();
        paquete.anadir(consulta.fieldByName(QStringLiteral("NOMBRE"))->asString(), &plantilla, r,
                       QStringLiteral("listado"));
    }
    consulta.close();
    return paquete.terminar(QStringLiteral("Listados.QRX"));
}

int ExportarFormularios(const QString &carpeta, const QList<FilaExportacionFormulario> &filas, int idEmpresa,
                        QList<int> *omitidos)
{
    if (omitidos)
        omitidos->clear();
    // A layout is read only within the company, so an id of another company gets no record.
    TqnIBQuery consulta;
    consultaSesion(consulta, {QStringLiteral("SELECT NOMBRE, OBSERVACIONES, TIPOFORMULARIO, FORMULARIO"),
                              QStringLiteral("FROM FORMULARIOS WHERE IDFORMULARIOS = :ParIdFormulario"),
                              QStringLiteral("AND EMPRESA = :ParEmpresa")});
    EscritorPaquete paquete(carpeta);
    for (const FilaExportacionFormulario &fila : filas) {
        if (!leerFila(consulta, QStringLiteral("ParIdFormulario"), fila.id, QStringLiteral("ParEmpresa"), idEmpresa)) {
            if (omitidos)
                omitidos->append(fila.id);
            continue;
        }
        // Every layout offered has its record; the selection byte tells whether its file was written.
        RegistroCatalogo r;
        r.nombreTipo = QStringLiteral("Libre");
        r.rutaMenu = QStringLiteral("Libre");
        r.observaciones = consulta.fieldByName(QStringLiteral("OBSERVACIONES"))->asString();
        r.tipo = consulta.fieldByName(QStringLiteral("TIPOFORMULARIO"))->asInteger();
        r.privado = false;
        r.seleccion = fila.seleccion;
        const data::Field *formulario = consulta.fieldByName(QStringLiteral("FORMULARIO"));
        const QByteArray plantilla = formulario->isNull() ? QByteArray() : formulario->asBytes();
        paquete.anadir(consulta.fieldByName(QStringLiteral("NOMBRE"))->asString(), fila.seleccion ? &plantilla : nullptr,
                       r, QStringLiteral("formulario"));
    }
    consulta.close();
    return paquete.terminar(QStringLiteral("Formularios.QRX"));
}
