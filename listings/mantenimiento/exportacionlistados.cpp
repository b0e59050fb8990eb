#include "listings/mantenimiento/exportacionlistados.h"

#include "core/components/tqnibquery.h"
#include "core/session/tdatossesion.h"
#include "core/upgrade/registrocatalogo.h"
#include "listings/mantenimiento/catalogotiposlistado.h"
#include "platform/dataset/field.h"
#include "platform/files/filestore.h"
#include "platform/text/filename.h"

#include <QDir>

#include <stdexcept>

namespace {

void guardar(const QString &fichero, const QByteArray &bytes)
{
    QString error;
    if (!files::saveFile(fichero, bytes, &error))
        throw std::runtime_error(error.toStdString());
}

} // namespace

QString FicheroListadoExportado(const QString &nombre)
{
    QString base = nombre;
    base.replace(QLatin1Char('/'), QLatin1Char('-'));
    return text::cleanFileName(base + QStringLiteral(".QR2"));
}

int ExportarListados(const QString &carpeta, const QList<int> &idsMarcados, int idGrupoEmpresas)
{
    // A listing is read only within the company group, so an id of another group exports nothing.
    TqnIBQuery consulta;
    consulta.setDatabase(DatosSesion->BaseDatosTessara);
    consulta.setTransaction(DatosSesion->IBTransaccion);
    consulta.setSql(QStringList{QStringLiteral("SELECT NOMBRE, OBSERVACIONES, TIPOLISTADO, PRIVADO, LISTADO"),
                                QStringLiteral("FROM LISTADOS WHERE IDLISTADOS = :ParIdListado"),
                                QStringLiteral("AND GRUPOEMPRESAS = :ParGrupoEmpresas")});
    QByteArray indice;
    const QDir dir(carpeta);
    for (const int id : idsMarcados) {
        consulta.close();
        consulta.setParam(QStringLiteral("ParIdListado"), id);
        consulta.setParam(QStringLiteral("ParGrupoEmpresas"), idGrupoEmpresas);
        consulta.open();
        if (consulta.recordCount() == 0)
            continue;
        const QString nombre = consulta.fieldByName(QStringLiteral("NOMBRE"))->asString();
        const QString fichero = FicheroListadoExportado(nombre);
        if (fichero.isEmpty())
            throw std::runtime_error(
                QStringLiteral("El listado \"%1\" no tiene un nombre válido para un fichero").arg(nombre).toStdString());
        const data::Field *listado = consulta.fieldByName(QStringLiteral("LISTADO"));
        guardar(dir.filePath(fichero), listado->isNull() ? QByteArray() : listado->asBytes());

        const int tipo = consulta.fieldByName(QStringLiteral("TIPOLISTADO"))->asInteger();
        const ExportacionTipoListado textos = ExportacionTipoListadoDe(tipo);
        RegistroCatalogo r;
        r.nombreTipo = textos.NombreTipoListado;
        r.nombre = QString(nombre).replace(QLatin1Char('/'), QLatin1Char('-'));
        r.fichero = fichero;
        r.dataSetPrincipal = textos.NombreDataSetPrincipal;
        r.rutaMenu = textos.NombreMenu;
        r.observaciones = consulta.fieldByName(QStringLiteral("OBSERVACIONES"))->asString();
        r.tipo = tipo;
        r.privado = consulta.fieldByName(QStringLiteral("PRIVADO"))->asInteger() == 1;
        r.seleccion = true;
        indice += r.escribir();
    }
    consulta.close();
    if (indice.isEmpty())
        return 0;
    guardar(dir.filePath(QStringLiteral("Listados.QRX")), indice);
    return int(indice.size() / RegistroCatalogo::Tamano);
}
