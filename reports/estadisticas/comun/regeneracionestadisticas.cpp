/*
 * Runs a statistics procedure on the server for one or more companies and offers the menu from
 * which its year is chosen. A form creates the menu once; each showing refills it, and the chosen
 * year goes to the form's callback. PeticionRegeneracionAnio prepares the usual request for a
 * year, and RegenerarEstadisticas carries it out: question, busy panel, runs, then any error
 * message. The query, the procedure and the commits all use the session's single transaction.
 */
#include "reports/estadisticas/comun/regeneracionestadisticas.h"

#include "controls/busy/busypanel.h"
#include "core/components/tqnibquery.h"
#include "core/components/tqnibstoredproc.h"
#include "core/mensajes/mensajes.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/firebird/error.h"
#include "reports/comun/pasosinforme.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>

#include <memory>

// Empty unless someone sets it, so it is tested before each call: calling an empty std::function
// throws.
std::function<void(const QString &paso)> PasoRegeneracion;

namespace {

void paso(const QString &texto, int empresa)
{
    if (PasoRegeneracion)
        PasoRegeneracion(texto + QLatin1Char(' ') + QString::number(empresa));
}

// The companies of the group, in the server's order.
QList<int> empresasDelGrupo(int grupo)
{
    TqnIBQuery q;
    q.setDatabase(DatosSesion->BaseDatosTessara);
    q.setTransaction(DatosSesion->IBTransaccion);
    q.setSql(QStringLiteral("SELECT IDEMPRESAS FROM EMPRESAS\nWHERE (GRUPOEMPRESAS = :ParGrupoEmpresas)"));
    q.setParam(QStringLiteral("ParGrupoEmpresas"), grupo);
    q.open();
    QList<int> empresas;
    // The list is read to the end and the query closed before any run, so the commits between runs
    // never meet a half-read cursor.
    for (q.first(); !q.eof(); q.next())
        empresas << q.fieldByName(QStringLiteral("IDEMPRESAS"))->asInteger();
    q.close();
    return empresas;
}

} // namespace

ResultadoRegeneracion RegenerarEstadisticas(const PeticionRegeneracion &peticion, BusyPanel *panel)
{
    if (!peticion.confirmacion.isEmpty() && !ConfirmarProceso(QStringLiteral("Confirmación"), peticion.confirmacion))
        return ResultadoRegeneracion::Declinada;
    // Keeps the exception until the inner block has ended, so that the busy panel is released
    // before a message is shown.
    std::exception_ptr error;
    {
        const QString antes = panel && panel->LabelTabla ? panel->LabelTabla->text() : QString();
        if (panel && panel->LabelTabla)
            panel->LabelTabla->setText(peticion.textoEspera);
        BusyPanel::Scope espera(panel);
        try {
            DatosSesion->Commit(false);
            if (peticion.cerrarDatos)
                peticion.cerrarDatos();
            TqnIBStoredProc sp;
            sp.setDatabase(DatosSesion->BaseDatosTessara);
            sp.setTransaction(DatosSesion->IBTransaccion);
            sp.storedProcName = peticion.procedimiento;
            sp.unprepare();
            // A group without companies gives an empty list: nothing runs and the answer is still
            // Hecha.
            const QList<int> empresas =
                peticion.consolidar ? empresasDelGrupo(IdGrupoEmpresasSesion) : QList<int>{IdEmpresaSesion};
            for (int empresa : empresas) {
                // The runs block this thread, so pending events are handled here to let the panel
                // repaint. Other waiting events are delivered too, and their handlers may run
                // between two companies.
                QCoreApplication::processEvents();
                sp.Preparar();
                if (peticion.parametros)
                    peticion.parametros(sp);
                else
                    sp.setParam(QStringLiteral("ParAnio"), peticion.anio);
                // Set last, so it replaces any ParEmpresa that the callback may have set.
                sp.setParam(QStringLiteral("ParEmpresa"), empresa);
                paso(QStringLiteral("ejecutar"), empresa);
                sp.Ejecutar();
                // Commits company by company: if the third of five fails, the first two stay
                // regenerated and the last two are not run.
                DatosSesion->Commit(false);
                paso(QStringLiteral("commit"), empresa);
            }
        } catch (...) {
            error = std::current_exception();
        }
        // Reached after a failure as well, because the catch above keeps the exception instead of
        // passing it on.
        if (panel && panel->LabelTabla && !peticion.conservarTexto)
            panel->LabelTabla->setText(antes);
    }
    if (!error)
        return ResultadoRegeneracion::Hecha;
    // Rethrown only to sort it by type: database errors and the rest get different messages and
    // results.
    try {
        std::rethrow_exception(error);
    } catch (const fb::Error &) {
        MostrarErrorYContinuar(error);
        return ResultadoRegeneracion::ErrorBaseDatos;
    } catch (...) {
        MostrarAviso(QStringLiteral("Error al Regenerar ...\r\n") + TextoExcepcion(error));
        return ResultadoRegeneracion::Error;
    }
}

void MenuAniosRegeneracion(QMenu &menu, QDate hoy)
{
    menu.clear();
    const int y = hoy.year();
    // Ten years: for 2024 the items run from 2019 to 2028, with the separator just before 2024.
    for (int anio = y - 5; anio <= y + 4; ++anio) {
        if (anio == y)
            menu.addSeparator();
        QAction *a = menu.addAction(QString::number(anio));
        a->setData(anio);
        a->setCheckable(anio == y);
        a->setChecked(anio == y);
        if (anio == y)
            menu.setDefaultAction(a);
    }
}

QMenu *CrearMenuRegeneracion(QWidget *form, std::function<void(int anio)> regenerar)
{
    auto *menu = new QMenu(form);
    menu->setObjectName(QStringLiteral("PopupMenuRegenerar"));
    // Connected to the menu rather than to its items, so it survives the refilling. The year comes
    // from the data MenuAniosRegeneracion stores in each item.
    QObject::connect(menu, &QMenu::triggered, form,
                     [regenerar = std::move(regenerar)](QAction *a) { regenerar(a->data().toInt()); });
    return menu;
}

void MostrarMenuRegeneracion(const QCheckBox &casilla, QMenu &menu)
{
    if (!casilla.isChecked())
        return;
    // Refilled at each opening, which follows a change of year and restores the check mark that
    // choosing the current year toggles.
    MenuAniosRegeneracion(menu, QDate::currentDate());
    pasosinforme::MenuEnCursor(menu);
}

PeticionRegeneracion PeticionRegeneracionAnio(const QString &procedimiento, int anio, bool consolidar)
{
    PeticionRegeneracion p;
    p.procedimiento = procedimiento;
    p.anio = anio;
    p.consolidar = consolidar;
    p.confirmacion = QStringLiteral("\r\n\r\n¿Desea ejecutar la regeneración del año ") + QString::number(anio)
                     + QStringLiteral(" ?");
    p.textoEspera = QStringLiteral("El proceso de Regeneración se esta realizando, espere por favor ...");
    return p;
}
