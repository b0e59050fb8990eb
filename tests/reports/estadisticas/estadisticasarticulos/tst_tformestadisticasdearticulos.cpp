/*
 * Drives the article statistics form from its boxes to the printed lines: a test opens it on one
 * kind, sets the selection, presses the confirm button and reads the pages. Hooks set once in
 * initTestCase make this possible without windows: the preview hook prepares the report and stores
 * its lines in m_vistas, and the two prompts are answered from members that init resets. The
 * spreadsheet path of the ABC kind goes through tables in DatosInformes, which are shared between
 * forms, so its tests also check when they are filled and closed. Unexpected simple messages fail
 * a test in cleanup.
 */
#include "controls/buttons/tqnradiogroup.h"
#include "controls/busy/busypanel.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/data/mensajesimple.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/tdatosinformes.h"
#include "core/routines/numeros.h"
#include "core/servicios/exportarexcel.h"
#include "platform/dataset/datasource.h"
#include "platform/text/numberformat.h"
#include "platform/sqldata/executehook.h"
#include "reports/estadisticas/comun/accesoconsolidacion.h"
#include "reports/estadisticas/estadisticasarticulos/tformestadisticasdearticulos.h"
#include "reports/estadisticas/estadisticasarticulos/tformimporteunidades.h"
#include "reports/estadisticas/estadisticasarticulos/tformordenarabc.h"
#include "reports/estadisticas/estadisticasarticulos/tformqrabcventas.h"
#include "reports/estadisticas/estadisticasarticulos/tformqrestadisticasarticulomes.h"
#include "reports/estadisticas/estadisticasarticulos/tformqrestadisticasencillaventas.h"
#include "reports/estadisticas/estadisticasarticulos/tformqrestbeneficioszoncliartresumido.h"
#include "tests/reports/comun/entornoinforme.h"
#include "tests/reports/comun/libroexportado.h"
#include "tests/reports/estadisticas/estadisticasarticulos/paginasestadisticas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QRegularExpression>
#include <QTabWidget>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

// The article statistics form: its kinds, the consolidation refused by access level, and a run
// of the simple statistic from "  OBTENER EL LISTADO" with its period, its pages and its errors.
class tst_TFormEstadisticasDeArticulos : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormEstadisticasDeArticulos> e;
    //! What the report handed to the preview: its lines, or nothing.
    QList<QList<QStringList>> m_vistas;
    // Filled by the simple message handler, and expected to be empty when a test ends.
    QStringList m_simples;
    //! What the ABC dialog answers, and how often it was shown.
    EleccionABC m_eleccion;
    // Whether the ABC dialog is answered with the spreadsheet export ticked, which leads to the
    // grid instead of the preview.
    bool m_excel = false;
    // Both prompts add to this count, the ABC ordering and the one for sales by month.
    int m_dialogos = 0;
    //! What the prompt of the sales by month answers ("Importe" or "Unidades", "Sólo los
    //! facturados"), and the reports it reached.
    int m_importeUnidades = 0, m_albaranes = 0;
    //! The options each sales-by-month report was shown with: amounts, invoiced only, first stock only.
    QList<std::tuple<bool, bool, bool>> m_meses;

    // clase is the position in RadioGroupTipoListado and not the report number that ends in
    // Campos.Listado: position 1 gives 9, and position 9 gives 0.
    TFormEstadisticasDeArticulos &abrir(int clase)
    {
        TFormEstadisticasDeArticulos &f = e.abrir([clase](TFormEstadisticasDeArticulos &f) {
            f.setProperty("Listado", clase);
            f.RadioGroupTipoListado->setProperty("ItemIndex", clase);
        });
        return f;
    }

private slots:
    void initTestCase()
    {
        e.iniciar();
        setManejadorMensajeSimple([this](const QString &t) { m_simples << t; });
        // Makes the pages without a window and keeps their text. A report whose preparation fails
        // gives false and adds nothing, so the size of m_vistas counts the previews that worked.
        TFormQREstadistica::MostrarInforme = [this](TFormQREstadistica &r, QWidget *) {
            if (!r.Motor().prepare())
                return false;
            m_vistas << LineasPaginas(*r.Motor().pages());
            return true;
        };
        TFormOrdenarABC::EjecutarDialogo = [this](TFormOrdenarABC &d) {
            ++m_dialogos;
            d.RadioGroupCamposabc->setItemIndex(m_eleccion.Medida);
            d.RadioGroupOrden->setItemIndex(m_eleccion.Descendente ? 1 : 0);
            d.RadioGroupAgrupadoPor->setItemIndex(m_eleccion.Clasificacion);
            // Runs after the class is chosen and before the totals box is looked at, so that the
            // box's enabled state belongs to that class.
            d.RadioGroupAgrupadoPorClick();
            // A user cannot tick a disabled box, so a choice of totals only is left out when the
            // dialog does not offer it.
            if (d.CheckBoxSoloTotales->isEnabled())
                d.CheckBoxSoloTotales->setChecked(m_eleccion.SoloTotales);
            d.CheckBoxExportarExcell->setChecked(m_excel);
            return int(QDialog::Accepted);
        };
        TFormImporteUnidades::EjecutarDialogo = [this](TFormImporteUnidades &d) {
            ++m_dialogos;
            d.RadioGroupImporteUnidades->setItemIndex(m_importeUnidades);
            d.RadioGroupAlbaranes->setItemIndex(m_albaranes);
            // Closed without "&Aceptar": the choices apply all the same.
            return int(QDialog::Rejected);
        };
        // Wraps the hook set above. The capture copies the earlier function before the assignment
        // replaces it, so the call at the end reaches that one and not this lambda again.
        TFormQREstadistica::MostrarInforme = [this, mostrar = TFormQREstadistica::MostrarInforme](TFormQREstadistica &r,
                                                                                              QWidget *w) {
            // The cast gives null for the other reports, so only sales by month add an entry to
            // m_meses.
            if (auto *meses = qobject_cast<TFormQREstadisticasArticuloMes *>(&r))
                m_meses << std::tuple{meses->ImporteVisible, meses->SoloAlbaranesFacturados, meses->MostrarSoloStock1};
            return mostrar(r, w);
        };
    }
    // Runs before each test and each data row. The hooks stay installed for the whole class, so
    // what has to be reset is the answers they give and the records they keep.
    void init()
    {
        e.preparar({}, 1);
        m_vistas.clear();
        m_eleccion = {};
        m_excel = false;
        m_dialogos = 0;
        m_importeUnidades = m_albaranes = 0;
        m_meses.clear();
    }
    void cleanup()
    {
        // The environment is released before the check, so it is freed even when a message makes
        // the test fail.
        e.liberar();
        QVERIFY2(m_simples.isEmpty(), qPrintable(m_simples.join(QLatin1Char('\n'))));
        m_simples.clear();
    }

    void clases_data()
    {
        QTest::addColumn<int>("clase");
        // The number expected in Campos.Listado: 1 for position 0 and 9 for position 1, while
        // positions 2 to 8 keep their own number.
        QTest::addColumn<int>("listado");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("subtitulo");
        // Names of the optional controls this kind must show; the ones left out must be hidden.
        QTest::addColumn<QStringList>("opciones");
        const QStringList ninguna;
        QTest::newRow("0") << 0 << 1 << "Estadística Sencilla de Ventas" << "" << ninguna;
        QTest::newRow("1") << 1 << 9 << "Estadística Sencilla Clientes/Familia/Artículo" << ""
                           << QStringList{"CheckBoxsoloTotalesFamilia"};
        QTest::newRow("2") << 2 << 2 << "Estadística ABC de Ventas" << "" << ninguna;
        QTest::newRow("3") << 3 << 3 << "Estadística Beneficios Familia/Artículo" << "Familia/Artículo" << ninguna;
        QTest::newRow("4") << 4 << 4 << "Estadística Beneficios Familia/Artículo Doble Stock" << "Familia/Artículo"
                           << ninguna;
        QTest::newRow("5") << 5 << 5 << "Estadística Beneficios Zona/Cliente/Artículo" << "Zona/Cliente/Artículo"
                           << ninguna;
        QTest::newRow("6") << 6 << 6 << "Listado Compras/Ventas por Familias" << "COMPRAS - VENTAS"
                           << QStringList{"LabelValoracion", "RadioButtonPMC", "RadioButtonPUC"};
        QTest::newRow("7") << 7 << 7 << "Estadística Ventas por Meses" << "Familias/Artículos"
                           << QStringList{"cbMostrarSoloStock1"};
        QTest::newRow("8") << 8 << 8 << "Estadística Clientes que hayan comprado..." << "Zona/Cliente/Artículo"
                           << QStringList{"CheckBoxListadoDetalladoConsumos", "CheckBoxSinDetallePorArticulo",
                                          "SBCambiosUltimaHora"};
    }

    void clases()
    {
        QFETCH(int, clase);
        QFETCH(QStringList, opciones);
        TFormEstadisticasDeArticulos &f = abrir(clase);
        QTEST(f.Campos.Listado, "listado");
        QTEST(f.windowTitle(), "titulo");
        QTEST(f.fcLabelTitulo->text(), "titulo");
        QTEST(f.qnDBEditSubtitulo->text(), "subtitulo");
        // The full list of optional controls, so that each kind is checked both for what it shows
        // and for what it hides.
        for (const char *o : {"CheckBoxsoloTotalesFamilia", "LabelValoracion", "RadioButtonPMC", "RadioButtonPUC",
                              "cbMostrarSoloStock1", "CheckBoxListadoDetalladoConsumos",
                              "CheckBoxSinDetallePorArticulo", "SBCambiosUltimaHora"}) {
            QWidget *w = f.findChild<QWidget *>(QLatin1String(o));
            // A control whose name is not found fails here with that name, before the pointer is
            // used.
            QVERIFY2(w, o);
            QVERIFY2(w->isVisible() == opciones.contains(QLatin1String(o)), o);
        }
        // Type 7 starts with the whole current year, the others with today.
        const QDate hoy = QDate::currentDate();
        // The expected dates come from the current day, because the form fills them in when it
        // opens. For kind 7 they run from 1 January to 31 December.
        QCOMPARE(f.qnDBDateTimePickerFechaInicial->date(), clase == 7 ? QDate(hoy.year(), 1, 1) : hoy);
        QCOMPARE(f.qnDBDateTimePickerFechaFinal->date(), clase == 7 ? QDate(hoy.year(), 12, 31) : hoy);
        // Every kind shows its report.
        f.BotonConfirmar->click();
        QCOMPARE(m_vistas.size(), 1);
        QVERIFY(!f.QRListado);
    }

    // The customers chosen in the form's own boxes reach the report of every kind: customer
    // 0000001 alone prints less than every customer of 2023, and the same run again prints the same.
    void rangoDeClientesEnCadaClase_data()
    {
        QTest::addColumn<int>("clase");
        for (int clase = 0; clase < 9; ++clase)
            QTest::addRow("kind %d", clase) << clase;
    }

    void rangoDeClientesEnCadaClase()
    {
        QFETCH(int, clase);
        TFormEstadisticasDeArticulos &f = abrir(clase);
        f.RxSpinEditAnio->setValue(2023);
        // First run, with the box for all customers still ticked. Its pages, m_vistas[0], are the
        // measure for the two narrowed runs.
        f.BotonConfirmar->click();
        // Unticks the box for all customers, without which the codes typed below would not count.
        f.findChild<QCheckBox *>(QStringLiteral("CheckBoxClientesTodos"))->click();
        f.findChild<QLineEdit *>(QStringLiteral("qnDBEditLookupClienteDesde"))->setText(QStringLiteral("0000001"));
        f.findChild<QLineEdit *>(QStringLiteral("qnDBEditLookupClienteHasta"))->setText(QStringLiteral("0000001"));
        f.BotonConfirmar->click();
        // The same selection again: it must give the same pages, so nothing of an earlier run may
        // be left in the form or the report.
        f.BotonConfirmar->click();
        QCOMPARE(m_vistas.size(), 3);
        QVERIFY(e.avisos().isEmpty());
        QVERIFY2(m_vistas[1] != m_vistas[0], "the same pages as with every customer");
        QCOMPARE(m_vistas[2], m_vistas[1]);
        // Counts the text cells of all lines, a measure of size that works for each kind whatever
        // its layout.
        auto cifras = [](const QList<QStringList> &lineas) {
            qsizetype n = 0;
            for (const QStringList &l : lineas)
                n += l.size();
            return n;
        };
        QVERIFY(cifras(m_vistas[1]) < cifras(m_vistas[0]));
    }

    // Every range of the page reaches the statistic's selection, both ends, while its box is not
    // ticked; ticked again it reaches it empty.
    void cadaRangoLlegaALaSeleccion()
    {
        TFormEstadisticasDeArticulos &f = abrir(0);
        f.RxSpinEditAnio->setValue(2023);
        using S = SeleccionEstadisticas;
        // Ties each range row of the form to the two members of the selection it must fill.
        // Pointers to members let one loop check them all.
        const struct
        {
            Entidad entidad;
            QString S::*inicial, S::*final_;
        } rangos[] = {{Entidad::Clientes, &S::ClienteInicial, &S::ClienteFinal},
                      {Entidad::GruposClientes, &S::GrupoClienteInicial, &S::GrupoClienteFinal},
                      {Entidad::Zonas, &S::ZonaInicial, &S::ZonaFinal},
                      {Entidad::Rutas, &S::RutaInicial, &S::RutaFinal},
                      {Entidad::Agentes, &S::AgenteInicial, &S::AgenteFinal},
                      {Entidad::Articulos, &S::ArticuloInicial, &S::ArticuloFinal},
                      {Entidad::Familias, &S::FamiliaInicial, &S::FamiliaFinal},
                      {Entidad::GruposFamilias, &S::GrupoFamiliaInicial, &S::GrupoFamiliaFinal},
                      {Entidad::Gamas, &S::GamaInicial, &S::GamaFinal},
                      {Entidad::Marcas, &S::MarcaInicial, &S::MarcaFinal}};
        int presentes = 0;
        for (const auto &r : rangos) {
            // Rango gives null when the form has no row for that entity; such an entity is
            // skipped, and the count below keeps the test from passing with few rows left.
            const FilaRango *fila = f.Rango(r.entidad);
            if (!fila)
                continue;
            ++presentes;
            TFormInforme::MarcarTodos(fila->Todos, false);
            // The codes are in ascending order, since a reversed range would be refused before it
            // reached the selection.
            fila->TextoDesde->setText(QStringLiteral("ZZ1"));
            fila->TextoHasta->setText(QStringLiteral("ZZ9"));
        }
        QVERIFY(presentes >= 8);
        f.BotonConfirmar->click();
        for (const auto &r : rangos)
            if (f.Rango(r.entidad)) {
                QCOMPARE(f.Campos.*r.inicial, QStringLiteral("ZZ1"));
                QCOMPARE(f.Campos.*r.final_, QStringLiteral("ZZ9"));
            }
        // The texts are not cleared by the test: ticking the box is enough to make the selection
        // empty.
        for (const auto &r : rangos)
            if (const FilaRango *fila = f.Rango(r.entidad))
                TFormInforme::MarcarTodos(fila->Todos, true);
        f.BotonConfirmar->click();
        // Entities without a row on the form are included here, as their ends must be empty as
        // well.
        for (const auto &r : rangos)
            QVERIFY((f.Campos.*r.inicial).isEmpty() && (f.Campos.*r.final_).isEmpty());
    }

    // Kinds 5 and 8: the detailed benefit report while "Listado detallado de consumos con
    // beneficios" is ticked (its customers' list with the other box), else the summary.
    void zonaClienteArticulo_data()
    {
        QTest::addColumn<int>("clase");
        QTest::addColumn<bool>("detallado");
        QTest::addColumn<bool>("sinDetalle");
        // Kind 5 has no visible box for the detail, yet the report follows its state, so both
        // kinds are run with it on and off.
        for (int clase : {5, 8}) {
            QTest::addRow("kind %d detailed", clase) << clase << true << false;
            QTest::addRow("kind %d summary", clase) << clase << false << false;
        }
        QTest::newRow("kind 8 customers' list") << 8 << true << true;
    }

    void zonaClienteArticulo()
    {
        QFETCH(int, clase);
        QFETCH(bool, detallado);
        QFETCH(bool, sinDetalle);
        TFormEstadisticasDeArticulos &f = abrir(clase);
        f.RxSpinEditAnio->setValue(2023);
        // The boxes are set directly because kind 5 hides them; a hidden check box keeps its
        // state.
        f.CheckBoxListadoDetalladoConsumos->setChecked(detallado);
        f.CheckBoxSinDetallePorArticulo->setChecked(sinDetalle);
        f.BotonConfirmar->click();
        QCOMPARE(m_vistas.size(), 1);
        QVERIFY(e.avisos().isEmpty());
        QVERIFY(!f.QRListado);
        // Adding a comparison adds 1 for a line that matches and 0 otherwise. value(0) gives an
        // empty text for a line without cells, so such lines do no harm.
        int totales = 0, comisiones = 0, clientes = 0;
        for (const QStringList &l : m_vistas[0]) {
            totales += l.value(0) == QLatin1String("TOTALES GENERALES");
            comisiones += l.contains(QStringLiteral("Comisiones"));
            clientes += l.value(0) == QLatin1String("0000001");
        }
        QCOMPARE(totales, sinDetalle ? 0 : 1);
        // Commissions belong to the article detail alone: the summary and the customers' list have
        // none.
        QCOMPARE(comisiones > 0, detallado && !sinDetalle);
        // One customer line in each variant: customer 0000001 must not be repeated for its
        // articles.
        QCOMPARE(clientes, 1);
    }

    // Without a preview the report stays with the form, its data prepared and no pages made.
    void sinVistaPreviaPreparaLosDatos_data()
    {
        QTest::addColumn<bool>("detallado");
        QTest::newRow("detailed") << true;
        QTest::newRow("summary") << false;
    }

    void sinVistaPreviaPreparaLosDatos()
    {
        QFETCH(bool, detallado);
        TFormEstadisticasDeArticulos &f = abrir(8);
        f.RxSpinEditAnio->setValue(2023);
        f.CheckBoxListadoDetalladoConsumos->setChecked(detallado);
        // The button is not pressed here, so the period is worked out by hand before the report is
        // launched.
        f.CalcularFechasPeriodo();
        f.LanzarListado(false);
        QVERIFY(m_vistas.isEmpty());
        // The cast succeeds for both rows because the summary report derives from the detailed
        // one; the check below tells them apart.
        auto *r = qobject_cast<TFormQREstBeneficiosZonCliArt *>(f.QRListado);
        QVERIFY(r);
        QCOMPARE(qobject_cast<TFormQREstBeneficiosZonCliArtResumido *>(f.QRListado) != nullptr, !detallado);
        QVERIFY(r->RxMDListado->isActive());
        QVERIFY(r->RxMDListado->recordCount() > 3);
        // No pages means that only the data was prepared.
        QVERIFY(!r->Motor().pages());
    }

    // The data prepared without a preview, then a run of a kind without a report, leave no report
    // behind: the next run makes its own.
    void sinListadoTrasDatosPreparados()
    {
        TFormEstadisticasDeArticulos &f = abrir(8);
        f.RxSpinEditAnio->setValue(2023);
        f.CalcularFechasPeriodo();
        f.LanzarListado(false);
        QVERIFY(f.QRListado);
        // Position 9 has no report. The kind is applied by hand after the index changes, as the
        // launch does not go through the button.
        f.RadioGroupTipoListado->setItemIndex(9);
        f.AplicarTipoListado();
        f.LanzarListado(false);
        // The report held since the first launch must be gone even though this launch makes none
        // of its own.
        QVERIFY(!f.QRListado);
        f.RadioGroupTipoListado->setItemIndex(8);
        f.AplicarTipoListado();
        // With a preview the report is shown once and then freed, so QRListado is empty again
        // afterwards.
        f.LanzarListado(true);
        QCOMPARE(m_vistas.size(), 1);
        QVERIFY(!f.QRListado);
    }

    // A selection the check refuses runs no statement and shows nothing.
    void seleccionNoValida_data()
    {
        // caso says how the selection is spoiled, and campo is the word that the notice must
        // contain.
        QTest::addColumn<int>("clase");
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("campo");
        // Six kinds with four cases each, less the case of the days for kind 7, make 23 rows.
        for (int clase : {1, 2, 5, 6, 7, 8}) {
            QTest::addRow("kind %d, customers reversed", clase) << clase << "invertido" << "Clientes";
            QTest::addRow("kind %d, article code too long", clase) << clase << "largo" << "Artículos";
            QTest::addRow("kind %d, period reversed", clase) << clase << "fechas" << "Periodo";
            // Kinds that read the days of "Especificar" refuse days reversed within one month.
            if (clase != 7)
                QTest::addRow("kind %d, days reversed in a month", clase) << clase << "dias" << "Periodo";
        }
    }

    // The monthly kind reads whole months: days reversed within one month are that month.
    void mesesCompletosNoComparaLosDias()
    {
        TFormEstadisticasDeArticulos &f = abrir(7);
        f.CheckBoxFechasTodos->click();
        // Index 3 is "Especificar", the option where the two dates are set by hand.
        f.suiRadioGroupFechas->setItemIndex(3);
        f.qnDBDateTimePickerFechaInicial->setDate(QDate(2026, 12, 20));
        f.qnDBDateTimePickerFechaFinal->setDate(QDate(2026, 12, 1));
        // From 20 to 1 December 2026 is reversed by day but falls in one month, so the check has
        // nothing to report.
        QCOMPARE(f.ErrorSeleccion(), QString());
        // Only the kind changes; the dates stay, and the same pair is now refused.
        f.setProperty("Listado", 1);
        QCOMPARE(f.ErrorSeleccion(),
                 QString("Periodo: la fecha 'Desde' (20/12/2026) es posterior a la fecha 'Hasta' (01/12/2026)."));
    }

    void seleccionNoValida()
    {
        QFETCH(int, clase);
        QFETCH(QString, caso);
        QFETCH(QString, campo);
        TFormEstadisticasDeArticulos &f = abrir(clase);
        f.RxSpinEditAnio->setValue(2023);
        if (caso == QLatin1String("invertido")) {
            f.findChild<QCheckBox *>(QStringLiteral("CheckBoxClientesTodos"))->click();
            // The codes exist or not is beside the point: 0000009 is greater than 0000001, which
            // makes the range reversed.
            f.findChild<QLineEdit *>(QStringLiteral("qnDBEditLookupClienteDesde"))->setText(QStringLiteral("0000009"));
            f.findChild<QLineEdit *>(QStringLiteral("qnDBEditLookupClienteHasta"))->setText(QStringLiteral("0000001"));
        } else if (caso == QLatin1String("fechas") || caso == QLatin1String("dias")) {
            f.CheckBoxFechasTodos->click();
            f.suiRadioGroupFechas->setItemIndex(3);
            // Applies the chosen period option before the dates are set.
            f.suiRadioGroupFechasClick();
            const bool dias = caso == QLatin1String("dias");
            // For "dias" the period runs from 20 to 1 December; for "fechas" it runs from 1
            // December back to 1 October, reversed by month as well, which kind 7 must refuse too.
            f.qnDBDateTimePickerFechaInicial->setDate(QDate(2023, 12, dias ? 20 : 1));
            f.qnDBDateTimePickerFechaFinal->setDate(QDate(2023, dias ? 12 : 10, 1));
        } else {
            f.findChild<QCheckBox *>(QStringLiteral("CheckBoxArticulosTodos"))->click();
            // Four hundred characters, more than an article code may have. Only the lower end is
            // set.
            f.findChild<QLineEdit *>(QStringLiteral("qnDBEditLookupArticulosDesde"))->setText(QString(400, u'A'));
        }
        // Kind 7 warns that "Especificar" takes whole months: that notice is not the check's.
        e.modulos.grabador->mensajes.clear();
        int sentencias = 0;
        // Counts the statements run from here on. It climbs the parents of the object that runs
        // one and leaves out those that belong to a lookup edit, because the edits look up their
        // own codes.
        data::setExecuteHook([&sentencias](QObject &o) {
            for (QObject *p = &o; p; p = p->parent())
                if (qobject_cast<TqnDBEditLookup *>(p))
                    return;
            ++sentencias;
        });
        f.BotonConfirmar->click();
        // Removed right after the click, since the hook refers to the local counter.
        data::setExecuteHook({});
        QCOMPARE(sentencias, 0);
        QVERIFY(m_vistas.isEmpty());
        // The check comes before the prompts: kinds 2 and 7 must not ask for anything when the
        // selection is refused.
        QCOMPARE(m_dialogos, 0);
        auto &mensajes = e.modulos.grabador->mensajes;
        // One notice and no more, even though the click goes through several steps.
        QCOMPARE(mensajes.size(), 1);
        QCOMPARE(mensajes.first().titulo, QStringLiteral("Selección no válida"));
        QVERIFY2(mensajes.first().texto.contains(campo), qPrintable(mensajes.first().texto));
        mensajes.clear();
    }

    // Kind 2: the ordering dialog's choices reach the report, whose preview shows the order
    // as its subtitle; the report is freed after the preview.
    void abcVistaPrevia()
    {
        TFormEstadisticasDeArticulos &f = abrir(2);
        f.RxSpinEditAnio->setValue(2023);
        // By amount, descending, classified by family group, totals only. The dialog hook passes
        // these on to the controls.
        m_eleccion = {1, true, 2, true};
        f.BotonConfirmar->click();
        QCOMPARE(m_dialogos, 1);
        QCOMPARE(m_vistas.size(), 1);
        QVERIFY(!f.QRListado);
        QCOMPARE(f.Campos.CampoABC, QStringLiteral("IMPORTE"));
        QCOMPARE(f.Campos.AgruparPor, QStringLiteral("CODIGOGRUPOFAMILIA;"));
        // The class prefix and the measure joined, "CODIGOGRUPOFAMILIA;" and "IMPORTE".
        QCOMPARE(f.Campos.CampoOrdenacion, QStringLiteral("CODIGOGRUPOFAMILIA;IMPORTE"));
        QVERIFY(f.Campos.SoloTolalesSNExcel);
        bool subtitulo = false, pies = false;
        // Looks for the subtitle as a whole cell, and for at least one class line: six cells, the
        // first holding " - ".
        for (const QStringList &l : m_vistas[0]) {
            subtitulo = subtitulo || l.contains(QStringLiteral("Ordenado por IMPORTE  -  Clasificado por GRUPO DE FAMILIAS"));
            pies = pies || (l.size() == 6 && l.value(0).contains(QLatin1String(" - ")));
        }
        QVERIFY(subtitulo);
        QVERIFY(pies);
        // The detail page belongs to the export, so a run with a preview leaves its tab hidden.
        QVERIFY(!f.PageControlOpciones->isTabVisible(f.PageControlOpciones->indexOf(f.TabSheetDetalleABC)));
    }

    // "Exportar Listado a Excell": no preview; the grid on "Detalle" (its tab shown) holds the
    // ranking with its class rows, and the export opens at once over it; the workbook it writes
    // is the grid row by row. Going to another page frees the held report and empties the grid.
    void abcExcel_data()
    {
        QTest::addColumn<bool>("secundaria");
        QTest::newRow("company currency") << false;
        QTest::newRow("secondary currency: amounts converted, units and margins not") << true;
    }

    void abcExcel()
    {
        QFETCH(bool, secundaria);
        TFormEstadisticasDeArticulos &f = abrir(2);
        f.RxSpinEditAnio->setValue(2023);
        f.RadioGroupMoneda->setItemIndex(secundaria ? 1 : 0);
        // By units, ascending, classified by family, with articles: the case that gives the row
        // kinds 1, 2, 3 and 99 checked below.
        m_eleccion = {0, false, 1, false};
        m_excel = true;
        data::DataSource *exportada = nullptr;
        QString prefijo;
        // Notes what would be exported and under which name instead of opening the dialog, and
        // keeps the earlier function so that it can be put back.
        const auto anterior = InstalarDialogoExportarExcel([&](data::DataSource *fuente, const QString &p) {
            exportada = fuente;
            prefijo = p;
        });
        f.BotonConfirmar->click();
        // Put back straight after the click, because the replacement writes to local variables.
        InstalarDialogoExportarExcel(anterior);
        QVERIFY(m_vistas.isEmpty());
        // Unlike after a preview, the report stays alive while the grid shows its data.
        QVERIFY(qobject_cast<TFormQRABCVentas *>(f.QRListado));
        QCOMPARE(f.PageControlOpciones->currentWidget(), f.TabSheetDetalleABC);
        QVERIFY(f.PageControlOpciones->isTabVisible(f.PageControlOpciones->indexOf(f.TabSheetDetalleABC)));
        QCOMPARE(exportada, DatosInformes->dsRxMDListado);
        QCOMPARE(prefijo, QStringLiteral("Excel_EstadisticaABCAticulos"));
        TqnRxMemoryData &t = *DatosInformes->qnRxMDListadoExcel;
        QVERIFY(t.isActive());
        QVERIFY(t.recordCount() > 5);
        // The grand total last, each class's header first and its total after its articles.
        t.last();
        QCOMPARE(t.fieldByName(QStringLiteral("NOMBREFAMILIA"))->asString(), QStringLiteral("TOTALES GENERALES"));
        // 99 is the kind of the grand total when the order is ascending.
        QCOMPARE(t.fieldByName(QStringLiteral("tipoOrdenacion"))->asInteger(), 99);
        int anterior_ = 0;
        // Walks the rows in order and checks that each kind may follow the one before it: a header
        // comes first or after a total, an article after a header or another article, and a total
        // after an article. The closing row is let through wherever it stands, since its place was
        // checked above.
        for (t.first(); !t.eof(); t.next()) {
            const int tipo = t.fieldByName(QStringLiteral("tipoOrdenacion"))->asInteger();
            QVERIFY2(tipo == 1 ? (anterior_ == 0 || anterior_ == 3) : (tipo == 2 ? anterior_ == 1 || anterior_ == 2 : anterior_ == 2 || tipo == 99),
                     qPrintable(QStringLiteral("%1 after %2").arg(tipo).arg(anterior_)));
            anterior_ = tipo;
            // An article's figures are the ranked table's, its amounts rounded to the company's
            // price decimals and its units as they are.
            if (tipo != 2)
                continue;
            TqnRxMemoryData &l = *DatosInformes->qnRxMDListado;
            // locate moves the ranked table to the same article, so the fields read from l below
            // belong to that row.
            QVERIFY(l.locate(QStringLiteral("ARTICULO"), t.fieldByName(QStringLiteral("ARTICULO"))->asInteger()));
            QCOMPARE(t.fieldByName(QStringLiteral("UNIDADES"))->asFloat(), l.fieldByName(QStringLiteral("UNIDADES"))->asFloat());
            for (const char *c : {"IMPORTE", "COSTO", "BENEFICIO", "MARGENCOM"})
                QCOMPARE(t.fieldByName(QLatin1String(c))->asFloat(),
                         RedondearValor(DecimalesPrecioEmpresa, l.fieldByName(QLatin1String(c))->asFloat()));
        }

        // The workbook, read back, is the grid.
        TqnDBGrid *g = f.qnDBGridEstadisticaABC;
        QAbstractItemModel *modelo = g->model();
        QCOMPARE(modelo->columnCount(), 9);
        // Titles in three lines; family and its name stay at the left edge while the figures
        // scroll sideways to the last column.
        QVERIFY(g->horizontalHeader()->height() >= 3 * QFontMetrics(g->horizontalHeader()->font()).lineSpacing());
        // Narrow enough for the nine columns not to fit, which gives the scroll bar a range.
        f.resize(620, 600);
        // Lets the resize take effect before the scroll bar is read.
        QCoreApplication::processEvents();
        QScrollBar *barra = g->horizontalScrollBar();
        QVERIFY(barra->maximum() > 0);
        barra->setValue(barra->maximum());
        QCoreApplication::processEvents();
        {
            // A point three pixels inside the top left corner of the rows, given in the grid's own
            // coordinates.
            const QPoint izquierda = g->viewport()->geometry().topLeft() + QPoint(3, 3);
            // The widget found at a point of a table is its viewport, whose parent is the table.
            // If no fixed table lay on top, this would lead back to the grid itself, which the
            // next check rejects.
            auto *fija = qobject_cast<QTableView *>(g->childAt(izquierda) ? g->childAt(izquierda)->parentWidget() : nullptr);
            QVERIFY2(fija && fija != g, "the rows' left edge shows the grid itself");
            // With the grid scrolled to its end, the first column must still be the one at the
            // left edge.
            QCOMPARE(fija->indexAt(fija->viewport()->mapFrom(g, izquierda)).column(), 0);
            // The fixed table is as wide as columns 0 and 1 together, so it covers these two and
            // no more.
            QCOMPARE(fija->width(), g->columnWidth(0) + g->columnWidth(1));
            QVERIFY(!fija->isColumnHidden(1));
            QVERIFY(fija->isColumnHidden(2));
            // Column 2 starts to the left of the fixed table's right edge, so the grid has really
            // scrolled beneath it.
            QVERIFY(g->columnViewportPosition(2) < fija->width());
            QCOMPARE(fija->horizontalHeader()->height(), g->horizontalHeader()->height());
        }
        f.resize(1200, 800);
        // Writes the workbook from the source handed to the export and reads it back, so the
        // comparison is with what was saved.
        const libroexcel::Hoja hoja = LibroExportado(exportada, e.carpeta->path(), QStringLiteral("abc.xlsx"), prefijo);
        QVERIFY2(hoja.error.isEmpty(), qPrintable(hoja.error));
        // One row more than the grid, for the titles.
        QCOMPARE(hoja.filas.size(), modelo->rowCount() + 1);
        // Counters that keep the loops below from passing without having compared anything.
        int comparadas = 0, sinMargen = 0;
        const FormatoEsperado formato(secundaria ? MonedaSecundariaSesion : MonedaEmpresaSesion);
        for (int c = 0; c < modelo->columnCount(); ++c) {
            data::Field *campo = g->campoColumna(c);
            QVERIFY(campo);
            const QString titulo = modelo->headerData(c, Qt::Horizontal).toString().trimmed();
            int columna = -1;
            // The workbook's column is found by its title, or by the field's label, and not by
            // position.
            for (int i = 0; i < hoja.filas.first().size(); ++i)
                if (hoja.filas.first()[i].valor == titulo || hoja.filas.first()[i].valor == campo->displayLabel())
                    columna = i;
            QVERIFY2(columna >= 0, qPrintable(titulo));
            for (int fila = 0; fila < modelo->rowCount(); ++fila) {
                const QString enRejilla = modelo->data(modelo->index(fila, c)).toString();
                // Row 0 of the workbook holds the titles, hence the shift by one.
                const libroexcel::Celda &celda = hoja.filas[fila + 1].value(columna);
                if (campo->dataType() == data::FieldType::String) {
                    QCOMPARE(celda.valor, enRejilla);
                } else {
                    // The number the grid shows, its thousands separators, symbol and "%" aside.
                    QString cifra = enRejilla;
                    // The thousands separator goes first. With "." for thousands and "," for
                    // decimals, "1.234,50" becomes "1234,50" and then "1234.50"; the other way
                    // round the two signs could no longer be told apart.
                    cifra.remove(text::formatSettings().thousandSeparator);
                    cifra.replace(text::formatSettings().decimalSeparator, QLatin1Char('.'));
                    cifra.remove(QRegularExpression(QStringLiteral("[^0-9.\\-]")));
                    // The two numbers come from different texts, so a small tolerance takes the
                    // place of equality.
                    QVERIFY2(qAbs(celda.valor.toDouble() - cifra.toDouble()) < 1e-9,
                             qPrintable(QStringLiteral("%1 / %2").arg(celda.valor, enRejilla)));
                    // Each in its display format: units with two decimals, amounts in the
                    // currency's, the margin with "%".
                    t.setRecNo(fila + 1);
                    const QString nombre = campo->fieldName();
                    // The value comes from the record chosen just above: record numbers start at 1
                    // and the grid's rows at 0.
                    const double v = campo->asFloat();
                    // Only an article has a margin: headers and totals leave it empty, in the
                    // grid and in the workbook.
                    if (nombre == QLatin1String("MARGENCOM")
                        && t.fieldByName(QStringLiteral("tipoOrdenacion"))->asInteger() != 2) {
                        QCOMPARE(enRejilla, QString());
                        QCOMPARE(celda.valor, QString());
                        ++sinMargen;
                        ++comparadas;
                        continue;
                    }
                    // The margin takes the currency's number of decimals and a "%", units take two
                    // decimals, and what remains is formatted as an amount.
                    const QString esperado = nombre == QLatin1String("MARGENCOM")
                                                 ? FormatoEsperado::numero(v, formato.decimales) + QLatin1Char('%')
                                             : nombre == QLatin1String("UNIDADES") ? FormatoEsperado::numero(v, 2)
                                                                                  : formato.importe(v);
                    QCOMPARE(enRejilla, esperado);
                }
                ++comparadas;
            }
        }
        // Nine columns by more than five rows.
        QVERIFY(comparadas > 9 * 5);
        // At the least, one header, one class total and the grand total.
        QVERIFY(sinMargen >= 3);

        // The user goes back to the selection: the report is freed and the grid's data closed.
        f.PageControlOpciones->setCurrentWidget(f.TabSheetSeleccion);
        // Leaving the page has to end the whole chain: the report, the sheet, the ranked table
        // behind it and the query that fed it.
        QVERIFY(!f.QRListado);
        QVERIFY(!t.isActive());
        QVERIFY(!DatosInformes->qnRxMDListado->isActive());
        QVERIFY(!DatosInformes->qnIBQListado->isActive());
    }

    // A new form's grid reads the new form's selection: the grid an earlier form left on
    // "Detalle" when it was closed is not shown again. Customer 0000001 alone sells less than
    // every customer; the same selection run again after leaving the page gives the same figures.
    void abcExcelDeUnFormularioNuevo()
    {
        m_eleccion = {1, true, 1, false};
        m_excel = true;
        // The export dialog is answered with nothing, as only the grid matters here.
        const auto anterior = InstalarDialogoExportarExcel([](data::DataSource *, const QString &) {});
        // The table belongs to DatosInformes and not to a form, so the reference stays good when
        // the second form takes over.
        TqnRxMemoryData &t = *DatosInformes->qnRxMDListadoExcel;
        // Reads the amount of the last row. If that row is not the grand total the result is -1,
        // which fails the checks for a positive amount.
        const auto totalGeneral = [&t] {
            t.last();
            return t.fieldByName(QStringLiteral("NOMBREFAMILIA"))->asString() == QLatin1String("TOTALES GENERALES")
                       ? t.fieldByName(QStringLiteral("IMPORTE"))->asFloat()
                       : -1.0;
        };
        {
            // The braces end the name f and not the form, which belongs to the environment.
            TFormEstadisticasDeArticulos &f = abrir(2);
            f.RxSpinEditAnio->setValue(2023);
            f.BotonConfirmar->click();
            QCOMPARE(f.PageControlOpciones->currentWidget(), f.TabSheetDetalleABC);
        }
        // Kept before the second form opens, since its run refills the same table.
        const double todos = totalGeneral();
        QVERIFY(todos > 0);
        TFormEstadisticasDeArticulos &f = abrir(2);
        f.RxSpinEditAnio->setValue(2023);
        f.findChild<QCheckBox *>(QStringLiteral("CheckBoxClientesTodos"))->click();
        f.findChild<QLineEdit *>(QStringLiteral("qnDBEditLookupClienteDesde"))->setText(QStringLiteral("0000001"));
        f.findChild<QLineEdit *>(QStringLiteral("qnDBEditLookupClienteHasta"))->setText(QStringLiteral("0000001"));
        f.BotonConfirmar->click();
        QCOMPARE(f.PageControlOpciones->currentWidget(), f.TabSheetDetalleABC);
        const double uno = totalGeneral();
        // Leaving the page closes the tables, so the next run has to fill them again from the
        // selection.
        f.PageControlOpciones->setCurrentWidget(f.TabSheetSeleccion);
        f.BotonConfirmar->click();
        InstalarDialogoExportarExcel(anterior);
        QVERIFY(e.avisos().isEmpty());
        QCOMPARE(totalGeneral(), uno);
        // One customer sells something, but less than all of them; equal figures would mean that
        // the first form's rows were still there.
        QVERIFY(uno > 0 && uno < todos);
    }

    // Kind 7: the prompt's choices, however it is closed, and "Mostrar solo Stock1" reach the
    // report, whose preview prints the period's year, the chosen figures and the starred articles
    // unless the first stock is asked for; the report is freed after the preview.
    void ventasMeses_data()
    {
        // Positions in the prompt's two groups: 0 and 1 for amounts or units, 0 and 1 for every
        // note or only the invoiced ones.
        QTest::addColumn<int>("importeUnidades");
        QTest::addColumn<int>("albaranes");
        QTest::addColumn<bool>("soloStock1");
        QTest::newRow("amounts, every note") << 0 << 0 << false;
        QTest::newRow("units, invoiced notes, first stock") << 1 << 1 << true;
    }

    void ventasMeses()
    {
        QFETCH(int, importeUnidades);
        QFETCH(int, albaranes);
        QFETCH(bool, soloStock1);
        TFormEstadisticasDeArticulos &f = abrir(7);
        QVERIFY(f.cbMostrarSoloStock1->isVisible());
        f.RxSpinEditAnio->setValue(2023);
        f.cbMostrarSoloStock1->setChecked(soloStock1);
        m_importeUnidades = importeUnidades;
        m_albaranes = albaranes;
        f.BotonConfirmar->click();
        // The prompt's hook answers as rejected, and the report still has to appear.
        QCOMPARE(m_dialogos, 1);
        QCOMPARE(m_vistas.size(), 1);
        // The first row expects true, false, false and the second false, true, true: the three
        // options differ between them, so none can be ignored.
        QCOMPARE(m_meses, (QList<std::tuple<bool, bool, bool>>{{importeUnidades == 0, albaranes == 1, soloStock1}}));
        QVERIFY(e.avisos().isEmpty());
        QVERIFY(!f.QRListado);
        const QString titulo = QStringLiteral("ESTADISTICAS VENTAS ARTICULOS POR MESES Año: 2023")
                               + (importeUnidades == 0 ? QStringLiteral(" (Importes)") : QStringLiteral(" (Unidades)"));
        bool conTitulo = false, estrella = false;
        int articulos = 0;
        for (const QStringList &l : m_vistas[0]) {
            conTitulo = conTitulo || l.contains(titulo);
            // An article line has 15 cells. The heading has as many, so it is told apart by its
            // first cell.
            if (l.size() == 15 && l.value(0) != QStringLiteral("Artículo")) {
                ++articulos;
                estrella = estrella || l.value(0).startsWith(QLatin1String("* "));
            }
        }
        QVERIFY(conTitulo);
        QVERIFY(articulos > 3);
        // Starred lines must be missing when only the first stock is asked for, and present
        // otherwise.
        QCOMPARE(estrella, !soloStock1);
        // Only invoiced notes: the month totals are not those of every note.
        if (albaranes == 1) {
            // The same form runs again with every note, which gives the second set of totals to
            // compare with.
            m_albaranes = 0;
            f.BotonConfirmar->click();
            QCOMPARE(m_vistas.size(), 2);
            // Gives the line of month totals, or an empty list when there is none; the check for
            // emptiness below keeps two missing lines from being compared.
            auto totales = [](const QList<QStringList> &lineas) {
                for (const QStringList &l : lineas)
                    if (l.value(0) == QLatin1String("Totales Meses"))
                        return l;
                return QStringList();
            };
            QVERIFY(!totales(m_vistas[0]).isEmpty());
            QVERIFY(totales(m_vistas[0]) != totales(m_vistas[1]));
        }
    }

    // Kind 1: "Solo Totales Familia" reaches the report: one line per customer and family under
    // its own title, or the article lines.
    void sencillaClientesFamilias_data()
    {
        QTest::addColumn<bool>("soloFamilias");
        QTest::newRow("articles") << false;
        QTest::newRow("family totals") << true;
    }

    void sencillaClientesFamilias()
    {
        QFETCH(bool, soloFamilias);
        TFormEstadisticasDeArticulos &f = abrir(1);
        f.RxSpinEditAnio->setValue(2023);
        f.CheckBoxsoloTotalesFamilia->setChecked(soloFamilias);
        f.BotonConfirmar->click();
        QCOMPARE(m_vistas.size(), 1);
        QVERIFY(e.avisos().isEmpty());
        QVERIFY(!f.QRListado);
        const QString titulo = soloFamilias ? QStringLiteral("ESTADISTICA SENCILLA (CLIENTE/FAMILIAS)")
                                            : QStringLiteral("ESTADISTICA SENCILLA (CLIENTE/FAMILIAS/ARTICULOS)");
        bool conTitulo = false;
        int familias = 0, articulos = 0;
        // A title counts only as a whole cell, so the title of one variant cannot be taken for the
        // other's.
        for (const QStringList &l : m_vistas[0]) {
            conTitulo = conTitulo || l.contains(titulo);
            familias += l.value(0) == QLatin1String("TOTAL FAMILIA:");
            articulos += l.contains(QStringLiteral("AR0003"));
        }
        QVERIFY(conTitulo);
        // Family totals as separate lines, and article AR0003, appear only in the listing by
        // article; with family totals alone both counts must be zero.
        QCOMPARE(familias > 0, !soloFamilias);
        QCOMPARE(articulos > 0, !soloFamilias);
    }

    // The prompt opens, under its title, on "Importe" and every delivery note.
    void importeUnidadesAlAbrir()
    {
        // The prompt is built without being run, so these are its own defaults and not the answers
        // of the hook.
        TFormImporteUnidades d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Importe / Unidades"));
        QVERIFY(d.Importe());
        QVERIFY(!d.SoloFacturados());
        QCOMPARE(d.RadioGroupImporteUnidades->ItemIndex(), 0);
        QCOMPARE(d.RadioGroupAlbaranes->ItemIndex(), 0);
    }

    // The prompt has no close button of its own: "Aceptar" closes it, accepted.
    void importeUnidadesSeCierraConAceptar()
    {
        TFormImporteUnidades d;
        // open() returns at once, so the test can press the button itself; the hook set for the
        // modal run plays no part.
        d.open();
        QVERIFY(d.isVisible());
        d.BitBtnAceptar->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }

    void claseFueraDeRangoNoDaListado()
    {
        TFormEstadisticasDeArticulos &f = abrir(9);
        // 0 means that no report goes with the position, and the button then does nothing, without
        // a notice.
        QCOMPARE(f.Campos.Listado, 0);
        f.BotonConfirmar->click();
        QVERIFY(m_vistas.isEmpty());
        QVERIFY(e.avisos().isEmpty());
    }

    void consolidarSegunNivel_data()
    {
        // Levels count from 0 here and from 1 in the message: the value 3 is announced as level 4,
        // and 0 to 2 are let through.
        QTest::addColumn<int>("nivel");
        QTest::addColumn<bool>("marcada");
        QTest::newRow("level 1 (0)") << 0 << true;
        QTest::newRow("level 3 (2)") << 2 << true;
        QTest::newRow("level 4 (3)") << 3 << false;
    }

    void consolidarSegunNivel()
    {
        QFETCH(int, nivel);
        TFormEstadisticasDeArticulos &f = abrir(0);
        // Replaces the source of the user's level, so the test does not depend on who is logged
        // in.
        f.NivelAcceso = [nivel] { return nivel; };
        f.CheckBoxConsolidarEmpresas->click();
        // When the level is refused the click is undone, so the box must be unticked again.
        QTEST(f.CheckBoxConsolidarEmpresas->isChecked(), "marcada");
        if (nivel <= 2) {
            QVERIFY(e.avisos().isEmpty());
            return;
        }
        QCOMPARE(e.avisos(), QStringList{QStringLiteral("Su nivel de acceso es: 4\r\nPara acceder a esta opción debe "
                                                        "entrar\r\ncon un usuario de nivel 1, 2 o 3\r\n\r\nConsulte con "
                                                        "su Administrador de Tessara SQL")});
    }

    void obtenerUnMes()
    {
        TFormEstadisticasDeArticulos &f = abrir(0);
        f.RxSpinEditAnio->setValue(2023);
        f.CheckBoxFechasTodos->click();  // unticked: "Mes", January
        QCOMPARE(f.suiRadioGroupFechas->ItemIndex(), 0);
        QVERIFY(f.suiComboBoxMes->isVisible());
        // The list of months counts from 0, so 11 is December.
        f.suiComboBoxMes->setCurrentIndex(11);
        f.qnDBEditSubtitulo->setText(QStringLiteral("Diciembre"));
        f.BotonConfirmar->click();
        QCOMPARE(f.Campos.FechaInicial, QDateTime(QDate(2023, 12, 1), QTime(0, 0)));
        // The end is the last second of the day, so notes with a time on 31 December are included.
        QCOMPARE(f.Campos.FechaFinal, QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59)));
        QCOMPARE(f.Campos.Moneda, MonedaEmpresaSesion);
        QCOMPARE(m_vistas.size(), 1);
        QVERIFY(!f.PanelEspera->isVisible());
        QVERIFY(!f.QRListado);
        // December's notes of company 1: 2, 3 and 8.
        const double importe = e.modulos
                                   .leer(QStringLiteral("SELECT SUM(L.IMPORTELINEA) FROM LINEASALBARANVENTA L "
                                                        "WHERE L.ALBARANVENTA IN (2, 3, 8)"),
                                         {}, [](fb::Statement &st) { return st.value(0).toDouble(); })
                                   .value(0);
        // Takes the line of the grand total, or an empty list, which then fails the check on its
        // contents.
        const QStringList totales = [&] {
            for (const QStringList &l : m_vistas[0])
                if (l.value(0) == QLatin1String("TOTALES GENERALES"))
                    return l;
            return QStringList();
        }();
        // The sum read from the database is formatted as the report would print it and looked for
        // as a whole cell.
        QVERIFY(totales.contains(FormatoEsperado(MonedaEmpresaSesion).importe(importe)));
        bool subtitulo = false;
        for (const QStringList &l : m_vistas[0])
            subtitulo = subtitulo || l.contains(QStringLiteral("Diciembre"));
        QVERIFY(subtitulo);
    }

    // Kind 6: the valuation chosen under "Valoración por..." reaches the report (CV0001: 30 units
    // in stock, average cost 1.90, last purchase 2.00); choosing the kind ticks "P.M.C." again.
    void compraVentaValoracion()
    {
        TFormEstadisticasDeArticulos &f = abrir(6);
        QVERIFY(f.RadioButtonPMC->isChecked());
        f.RxSpinEditAnio->setValue(2023);
        f.RadioButtonPUC->click();
        f.BotonConfirmar->click();
        // Choosing the kind again, though the index is the same, must bring the valuation back to
        // average cost.
        f.RadioGroupTipoListado->setProperty("ItemIndex", 6);
        QVERIFY(f.RadioButtonPMC->isChecked());
        f.BotonConfirmar->click();
        QCOMPARE(m_vistas.size(), 2);
        QVERIFY(!f.QRListado);
        const FormatoEsperado formato(MonedaEmpresaSesion);
        // Picks the third cell of article CV0001, the value of its stock; an article not printed
        // gives an empty text.
        auto valor = [](const QList<QStringList> &lineas) {
            for (const QStringList &l : lineas)
                if (l.value(0) == QLatin1String("CV0001"))
                    return l.value(2);
            return QString();
        };
        // The first run values the stock at the last purchase price, 30 * 2.00 = 60, and the
        // second at average cost, 30 * 1.90 = 57.
        QCOMPARE(valor(m_vistas[0]), formato.importe(30 * 2.00));
        QCOMPARE(valor(m_vistas[1]), formato.importe(30 * 1.90));
    }

    void sentenciaRotaMuestraElErrorYOcultaElPanel()
    {
        e.liberar();  // a copy of its own, whose lines lack a column the statement reads
        // With the column renamed the statement of the report fails when it is run, which is the
        // error this test needs.
        e.preparar({"ALTER TABLE LINEASALBARANVENTA ALTER COLUMN IMPORTEBRUTO TO IMPORTEBRUTOX"}, 1);
        TFormEstadisticasDeArticulos &f = abrir(0);
        f.BotonConfirmar->click();
        QVERIFY(m_vistas.isEmpty());
        // The waiting panel has to go away on the failing path as well, or the form would stay
        // covered.
        QVERIFY(!f.PanelEspera->isVisible());
        QCOMPARE(e.avisos().size(), 1);
        // The notice has to name the column that the statement could not find.
        QVERIFY2(e.avisos()[0].contains(QStringLiteral("IMPORTEBRUTO"), Qt::CaseInsensitive), qPrintable(e.avisos()[0]));
        QVERIFY(!f.QRListado);
    }
};

QTEST_MAIN(tst_TFormEstadisticasDeArticulos)
#include "tst_tformestadisticasdearticulos.moc"
