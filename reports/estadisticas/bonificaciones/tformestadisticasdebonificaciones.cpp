/*
 * Asks for a selection, runs the customer bonus calculation on the server and previews the report
 * made from its result. Confirming checks the selection, offers the page break menu and then,
 * within EjecutarConPanel(), settles the dates, calls the procedure and opens the report. Campos
 * carries the selection through those steps, and m_calculo points to the run's own transaction,
 * shared by the procedure and the report's query. That pointer is set only while a run lasts, and
 * the dates must be settled before the selection is read.
 */
#include "reports/estadisticas/bonificaciones/tformestadisticasdebonificaciones.h"

#include "controls/buttons/tqnradiogroup.h"
#include "core/components/tqnibstoredproc.h"
#include "core/mensajes/mensajes.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/sqldata/ibtransaction.h"
#include "reports/comun/pasosinforme.h"
#include "reports/estadisticas/bonificaciones/parametrosbonificaciones.h"
#include "reports/estadisticas/bonificaciones/tformqrestadisticabonificaciones.h"
#include "reports/estadisticas/comun/rangosestadisticas.h"
#include "reports/estadisticas/comun/opcionesestadisticas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

QPointer<TFormEstadisticasDeBonificaciones> FormEstadisticasDeBonificaciones;


TFormEstadisticasDeBonificaciones::TFormEstadisticasDeBonificaciones(QWidget *parent)
    : TFormInforme(parent, "FormEstadisticasDeBonificaciones", QStringLiteral("Cálculo bonificaciones Cliente"),
                   QString()),
      sCalculoBonificacionesCliente(new TqnIBStoredProc(this))
{
    sCalculoBonificacionesCliente->setObjectName(QStringLiteral("sCalculoBonificacionesCliente"));
    sCalculoBonificacionesCliente->storedProcName = QLatin1String(kProcedimientoBonificaciones);
    // Creates the controls that the next lines write to, so it has to come first.
    crearSeleccion();
    qnDBEditSubtitulo->clear();
    // The session's year is used when there is one, otherwise today's.
    RxSpinEditAnio->setValue(AnioActual > 0 ? AnioActual : QDate::currentDate().year());
    FormEstadisticasDeBonificaciones = this;
}

TFormEstadisticasDeBonificaciones::~TFormEstadisticasDeBonificaciones()
{
    // The report holds a pointer to Campos, so it is deleted here, while Campos still exists, and
    // not later as a child of the window.
    delete QRListado;
    QRListado = nullptr;
    // Another window may have taken the global pointer since; only a pointer to this one is
    // cleared.
    if (FormEstadisticasDeBonificaciones == this)
        FormEstadisticasDeBonificaciones = nullptr;
}

void TFormEstadisticasDeBonificaciones::crearSeleccion()
{
    auto [cuerpo, rangos, g] = pasosinforme::PaginaConRangos(TabSheetSeleccion);
    int fila = 0;
    pasosinforme::CabeceraRangos(g, fila);
    CrearRangosEstadisticas(*this, m_rangos, g, fila,
                            {Entidad::Clientes, Entidad::GruposClientes, Entidad::Articulos, Entidad::Familias,
                             Entidad::GruposFamilias, Entidad::Gamas, Entidad::Marcas, Entidad::GruposBonificaciones},
                            "Seleccione un Cliente");
    // The column of the options: subtitle, period, invoiced state and the buttons.
    QWidget *derecha = TabSheetSeleccion;
    QVBoxLayout *v = CerrarRangos(TabSheetSeleccion, g, fila, cuerpo, rangos);
    qnDBEditSubtitulo = new QLineEdit(derecha);
    qnDBEditSubtitulo->setObjectName(QStringLiteral("qnDBEditSubtitulo"));
    pasosinforme::EnFila(v, {new QLabel(QStringLiteral("Subtítulo"), derecha), qnDBEditSubtitulo});

    const PanelPeriodo periodo =
        CrearPanelPeriodo(*this, derecha, "qnDBDateTimePickerFechaInicial", "qnDBDateTimePickerFechaFinal");
    // Hands the panel's controls to the window's members. The connections below use them, so this
    // has to come before.
    periodo.Publicar(RxSpinEditAnio, CheckBoxFechasTodos, suiRadioGroupFechas, suiComboBoxMes, suiComboBoxTrimestre,
                     suiComboBoxSemestre, qnDBDateTimePickerFechaInicial, qnDBDateTimePickerFechaFinal);
    m_periodo = periodo;
    v->addWidget(periodo.Panel);
    connect(CheckBoxFechasTodos, &QCheckBox::clicked, this, [this] { CheckBoxFechasTodosClick(); });
    suiRadioGroupFechas->OnClick = [this] { suiRadioGroupFechasClick(); };

    // The order of the items is a contract with CodigoFacturados(): 0 gives "T", 1 gives "F" and 2
    // gives "P".
    Facturados = pasosinforme::GrupoRadio(
        derecha, "Facturados", QString(),
        {QStringLiteral("Todos        "), QStringLiteral("Facturados"), QStringLiteral("Sin Facturar")}, 3);
    v->addWidget(Facturados);

    PopupMenuSaltoPaginaCliente = new QMenu(this);
    PopupMenuSaltoPaginaCliente->setObjectName(QStringLiteral("PopupMenuSaltoPaginaCliente"));
    SaltopginaalCambiarCliente1 = PopupMenuSaltoPaginaCliente->addAction(QStringLiteral(" Salto página al Cambiar Cliente"));
    SaltopginaalCambiarCliente1->setObjectName(QStringLiteral("SaltopginaalCambiarCliente1"));
    Informetodoseguido1 = PopupMenuSaltoPaginaCliente->addAction(QStringLiteral("Informe todo seguido"));
    Informetodoseguido1->setObjectName(QStringLiteral("Informetodoseguido1"));
    // Both actions only write the flag that LanzarListado() passes to the report. If the menu is
    // closed without a choice, the flag keeps its last value, false at first.
    connect(SaltopginaalCambiarCliente1, &QAction::triggered, this, [this] { Campos.SaltoPagina = true; });
    connect(Informetodoseguido1, &QAction::triggered, this, [this] { Campos.SaltoPagina = false; });

    pasosinforme::CerrarOpciones(*this, cuerpo, v, BotonConfirmar, SpeedButtonCerrar, [this] { BotonConfirmarClick(); },
                                 "SpeedButtonCerrar");
    SpeedButtonCerrar->setToolTip(QStringLiteral("Cerrar Consulta"));
    PageControlOpciones->setTabText(PageControlOpciones->indexOf(TabSheetSeleccion), QStringLiteral("  Selección  "));
}

void TFormEstadisticasDeBonificaciones::FormShow()
{
    CheckBoxFechasTodos->setChecked(true);
    // setChecked() does not emit clicked(), so the handler is called by hand to bring the panel
    // into line with the box.
    CheckBoxFechasTodosClick();
    // LanzarListado() previews nothing when this is 0. The same number is passed to
    // PonerFechasPeriodo().
    Campos.Listado = 9;
    const QDate hoy = QDate::currentDate();
    qnDBDateTimePickerFechaInicial->setDate(QDate(hoy.year(), 1, 1));
    qnDBDateTimePickerFechaFinal->setDate(QDate(hoy.year(), 12, 31));
}

void TFormEstadisticasDeBonificaciones::CheckBoxFechasTodosClick()
{
    m_periodo.MarcarTodoElAnio();
}

void TFormEstadisticasDeBonificaciones::suiRadioGroupFechasClick()
{
    // Two dates are always whole months here, and that goes without a message.
    m_periodo.MostrarEleccion();
}

PeriodoEstadisticas TFormEstadisticasDeBonificaciones::Periodo() const
{
    return LeerPeriodo(m_periodo, /*mesesCompletos*/ true);
}

// Puts the dates of the chosen period into the date edits. leerSeleccion() takes the dates from
// those edits, so a run calls this first.
void TFormEstadisticasDeBonificaciones::CalcularFechasPeriodo()
{
    PonerFechasPeriodo(m_periodo, Periodo(), Campos.Listado);
}

void TFormEstadisticasDeBonificaciones::leerSeleccion()
{
    // The period covers its last day whole: for March it runs from the 1st at 00:00:00 to the 31st
    // at 23:59:59.
    Campos.FechaInicial = QDateTime(qnDBDateTimePickerFechaInicial->date(), QTime(0, 0, 0));
    Campos.FechaFinal = QDateTime(qnDBDateTimePickerFechaFinal->date(), QTime(23, 59, 59));
    // A negative index, as when no item is chosen, counts as item 0, which asks for every delivery
    // note.
    Campos.Facturados = std::max(0, Facturados->ItemIndex());
    // A range whose "all" box is ticked is the whole range, whatever its edits held.
    CopiarRangosEstadisticas(*this, m_rangos, Campos);
    // The bonus groups' range belongs to SeleccionBonificaciones and not to the common statistics
    // selection, so it is filled apart. The null texts of a whole range become empty ones in
    // ParametrosBonificaciones().
    const bool todas = Todos(Entidad::GruposBonificaciones);
    Campos.GrupoBonificacionInicial = todas ? QString() : m_rangos.GrupoBonificacionDesde;
    Campos.GrupoBonificacionFinal = todas ? QString() : m_rangos.GrupoBonificacionHasta;
}

void TFormEstadisticasDeBonificaciones::BotonConfirmarClick()
{
    // Nothing runs, and nothing is asked, on a selection the check refuses.
    if (!SeleccionValida())
        return;
    pasosinforme::MenuEnCursor(*PopupMenuSaltoPaginaCliente);
    EjecutarConPanel([this] {
        CalcularFechasPeriodo();
        // The table is shared by every user: the calculation and the report read it on one
        // transaction of their own, which sees the database as it was when it began plus its own
        // rows, so that another user's calculation never prints under this heading. Another
        // calculation at the same moment makes this one fail (said, nothing printed).
        data::IBTransaction calculo;
        calculo.setObjectName(QStringLiteral("IBTransCalculoBonificaciones"));
        calculo.params = {QStringLiteral("concurrency"), QStringLiteral("nowait")};
        // A run that ends without reaching the commit leaves none of its rows in the shared table.
        calculo.defaultAction = data::IBTransaction::Action::Rollback;
        if (DatosSesion)
            calculo.setDefaultDatabase(DatosSesion->BaseDatosTessara);
        // Ends the run on every way out, exceptions included. It is declared after the
        // transaction, so it is destroyed first and can still use it.
        struct Fin
        {
            TFormEstadisticasDeBonificaciones *f;
            data::IBTransaction &t;
            ~Fin()
            {
                f->m_calculo = nullptr;
                // An exception leaving a destructor would end the program, so failures while
                // tidying up are swallowed.
                try {
                    // The procedure keeps no hold on the run's transaction.
                    f->sCalculoBonificacionesCliente->unprepare();
                    // The procedure outlives this run, so it goes back to the session's
                    // transaction instead of keeping a pointer to a local one.
                    if (DatosSesion)
                        f->sCalculoBonificacionesCliente->setTransaction(DatosSesion->IBTransaccion);
                    // After the commit below no transaction is open, so this acts only when the
                    // calculation or the report did not finish.
                    if (t.inTransaction())
                        t.rollback();
                } catch (...) {
                }
            }
        } fin{this, calculo};
        // Without a session there is no database to start on, so the pointer stays null and the
        // steps below leave transactions alone.
        m_calculo = DatosSesion ? &calculo : nullptr;
        if (PasarParametrosBonificaciones()) {
            // The report reads rows that are not committed yet, visible only inside this
            // transaction, so the commit waits until the preview has returned and the report is
            // freed.
            LanzarListado(true);
            if (calculo.inTransaction())
                calculo.commit();
        }
        if (!isVisible())
            show();
    });
}

bool TFormEstadisticasDeBonificaciones::PasarParametrosBonificaciones()
{
    leerSeleccion();
    try {
        TqnIBStoredProc &p = *sCalculoBonificacionesCliente;
        // Anything prepared in an earlier run is dropped before the database and the transaction
        // change under it.
        p.unprepare();
        if (DatosSesion) {
            p.setDatabase(DatosSesion->BaseDatosTessara);
            p.setTransaction(m_calculo ? m_calculo : DatosSesion->IBTransaccion);
            // Started here so that the procedure and the report's query share one view of the
            // data, whichever of them reads first.
            if (m_calculo && !m_calculo->inTransaction())
                m_calculo->startTransaction();
        }
        p.Preparar();
        for (const auto &[nombre, valor] : ParametrosBonificaciones(Campos, IdGrupoEmpresasSesion, IdEmpresaSesion))
            p.setParam(nombre, valor);
        p.Ejecutar();
        return true;
    } catch (...) {
        // Nothing is printed: the table holds no result of this selection.
        MostrarAviso(QStringLiteral("No se han podido calcular las bonificaciones; no se imprime el informe.\n")
                     + TextoExcepcion(std::current_exception()));
        // On false the caller skips both the report and the commit, and its closing step rolls
        // back whatever the procedure had written.
        return false;
    }
}

// Builds the report on the current selection and, if asked, previews it. Without a preview the
// report stays in QRListado until the next call or the window's end.
void TFormEstadisticasDeBonificaciones::LanzarListado(bool Previsualizar)
{
    leerSeleccion();
    // The report's amounts are always in the company's currency.
    Campos.Moneda = MonedaEmpresaSesion;
    Campos.Subtitulo = qnDBEditSubtitulo->text();
    delete QRListado;
    QRListado = new TFormQREstadisticaBonificaciones(this);
    QRListado->ConsolidarEmpresas = false;
    QRListado->SaltoPagina = Campos.SaltoPagina;
    // The report gets the address of Campos and not a copy, so later changes to the selection
    // reach it too.
    QRListado->Seleccion = &Campos;
    // The query must run on the calculation's transaction; on another one it would not see the
    // rows just written.
    if (m_calculo)
        QRListado->qListado->setTransaction(m_calculo);
    if (!Previsualizar || Campos.Listado == 0)
        return;
    // Frees the report when the preview returns or throws, which also happens before the caller
    // commits or rolls back the transaction its query uses.
    struct Liberar
    {
        TFormEstadisticasDeBonificaciones *f;
        ~Liberar()
        {
            delete f->QRListado;
            f->QRListado = nullptr;
        }
    } liberar{this};
    QRListado->Previsualizar(this);
}
