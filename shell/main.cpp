#include "firebird/attachment.h"
#include "firebird/error.h"
#include "firebird/statement.h"
#include "firebird/transaction.h"
#include "mensajes/mensajes.h"
#include "principal/tformprincipalmirandel.h"
#include "principal/tmihintwindow.h"
#include "varios/varios.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mirandel"));
    InstalarMiHint(app);

    // Until the data modules exist: read the company's name over the administrator's connection
    // (the one start-up opens first for the schema upgrade).
    fb::Attachment attachment;
    QString nombreEmpresa;
    ServiciosPrincipal servicios;
    servicios.AbrirTablas = [&] {
        try {
            attachment.open({RutaBaseDatos, QStringLiteral("SYSDBA"), PasswordAdministrador});
            fb::Transaction transaccion(attachment);
            transaccion.start();
            fb::Statement empresa(attachment);
            empresa.prepare(transaccion, QStringLiteral("SELECT NOMBRE FROM EMPRESAS WHERE IDEMPRESAS = :Empresa"));
            empresa.setParameter(QStringLiteral("Empresa"), IdEmpresaSesion);
            empresa.execute(transaccion);
            if (empresa.fetch())
                nombreEmpresa = empresa.asString(0).trimmed();
            transaccion.commit();
        } catch (const fb::Error &e) {
            MostrarAviso(e.message());
        }
    };
    servicios.NombreEmpresa = [&] { return nombreEmpresa; };

    TFormPrincipalMirandel principal(servicios);
    principal.FormCreate(QApplication::arguments().mid(1), QApplication::applicationDirPath());
    if (principal.TerminacionSolicitada())
        return 0;
    principal.showMaximized();
    return QApplication::exec();
}
