/*
 * Checks the user's rights before an Excel export and hands the work to a function installed at
 * run time, so this code does not depend on the dialog's own.
 */
#include "core/servicios/exportarexcel.h"

#include "core/mensajes/mensajes.h"
#include "core/varios/varios.h"

namespace {
// Built on first use, so installing works whatever the initialisation order of other statics.
DialogoExportarExcel &dialogo()
{
    static DialogoExportarExcel d;
    return d;
}
} // namespace

DialogoExportarExcel InstalarDialogoExportarExcel(DialogoExportarExcel Dialogo)
{
    DialogoExportarExcel anterior = std::move(dialogo());
    dialogo() = std::move(Dialogo);
    return anterior;
}

void ExportarExcel(data::DataSource *Fuente, const QString &Prefijo)
{
    if (!(ExportarExcelSN && !SalidaRestringidaSN)) {
        MostrarMensaje(QStringLiteral("Aviso"),
                       QStringLiteral("No tiene permisos para guardar el informe en Excel.\r\n"
                                      "Consulte con su Administrador de Tessara SQL"),
                       3);
        return;
    }
    // With nothing installed, a permitted export ends here without a message.
    if (dialogo())
        dialogo()(Fuente, Prefijo);
}
