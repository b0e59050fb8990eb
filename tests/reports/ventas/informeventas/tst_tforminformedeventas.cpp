#include "controls/busy/busypanel.h"
#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/data/mensajesimple.h"
#include "core/servicios/exportarexcel.h"
#include "core/upgrade/actualizacionbasedatos.h"
#include "core/upgrade/registrocatalogo.h"
#include "listings/excel/tformexportacionexcell.h"
#include "platform/report/render/preparedpages.h"
#include "platform/report/render/reportengine.h"
#include "platform/dataset/datasource.h"
#include "platform/sqldata/ibcustomdataset.h"
#include "platform/sqldata/ibquery.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/ventas/informeventas/tforminformedeventas.h"
#include "shell/principal/registroformularios.h"
#include "tests/core/modules/entornomodulos.h"
#include "tests/support/impresiongrabada.h"
#include "tests/support/libroexcel.h"
#include "tests/support/presentadorgrabador.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

struct NotaPrueba
{
    int id;
    double importe;
    double satisfecho;
    bool facturada;
    double totalFactura;
    double cobradoFactura;
};

} // namespace

// The sales delivery-note report on the sample database (company 1: nine notes, five of them
// invoiced): the form, its run, the print hand-over, the outputs and the selection state.
class tst_TFormInformeDeVentas : public QObject
{
    Q_OBJECT

    EntornoModulos m_entorno;
    std::unique_ptr<QTemporaryDir> m_carpeta;
    QList<ImpresionGrabada> m_impresiones;
    QList<QPair<int, int>> m_documentos;
    QStringList m_ayudas;
    QList<QWidget *> m_cerrados;
    std::unique_ptr<TFormInformeDeVentas> m_form;

    TFormInformeDeVentas &abrir(int modo)
    {
        m_form = std::make_unique<TFormInformeDeVentas>();
        m_form->Tipo_Entrada = modo;
        m_form->resize(1200, 800);
        m_form->show();
        // The activation (which starts from every collection state) comes before the user acts.
        QApplication::setActiveWindow(m_form.get());
        QCoreApplication::processEvents();
        return *m_form;
    }

    // The notes of company 1 as stored, read apart from the report's queries.
    QList<NotaPrueba> notas()
    {
        data::IBQuery q;
        q.setDatabase(DatosSesion->BaseDatosTessara);
        q.setSql(QStringList{"SELECT AV.IDALBARANESVENTA, AV.IMPORTEALBARAN, AV.IMPORTESATISFECHO, AV.FACTURAVENTA,",
                             "  FV.TOTALFACTURA, FV.IMPORTECOBRADO",
                             "FROM ALBARANESVENTA AV LEFT JOIN FACTURASVENTA FV ON FV.IDFACTURASVENTA = AV.FACTURAVENTA",
                             "WHERE AV.EMPRESA = 1"});
        q.open();
        QList<NotaPrueba> l;
        for (q.first(); !q.eof(); q.next())
            l.append({q.fieldByName("IDALBARANESVENTA")->asInteger(), q.fieldByName("IMPORTEALBARAN")->asFloat(),
                      q.fieldByName("IMPORTESATISFECHO")->asFloat(), !q.fieldByName("FACTURAVENTA")->isNull(),
                      q.fieldByName("TOTALFACTURA")->asFloat(), q.fieldByName("IMPORTECOBRADO")->asFloat()});
        return l;
    }

    static QSet<int> ids(data::DataSet &ds, const char *campo)
    {
        QSet<int> s;
        for (ds.first(); !ds.eof(); ds.next())
            s.insert(ds.fieldByName(campo)->asInteger());
        return s;
    }

private slots:
    void initTestCase()
    {
        m_carpeta = std::make_unique<QTemporaryDir>();
        TqnDBGrid::setCarpetaRejillas(m_carpeta->path());
        Servicios().ImprimirListado = [this](ContratoImpresionListado &c) { m_impresiones.append(GrabarImpresion(c)); };
        Servicios().AbrirDocumento = [this](int t, int id) { m_documentos.append({t, id}); };
        Servicios().MostrarAyuda = [this](const QString &p) { m_ayudas.append(p); };
        Servicios().Cerrar = [this](QWidget *f) { m_cerrados.append(f); };
    }

    void init()
    {
        m_impresiones.clear();
        m_documentos.clear();
        m_ayudas.clear();
        m_cerrados.clear();
        m_entorno.preparar();
        // Note 2 fully paid, note 4 overpaid: both collected although not invoiced.
        m_entorno.ejecutar({"UPDATE ALBARANESVENTA SET IMPORTESATISFECHO = IMPORTEALBARAN WHERE IDALBARANESVENTA = 2",
                            "UPDATE ALBARANESVENTA SET IMPORTESATISFECHO = IMPORTEALBARAN + 5 WHERE IDALBARANESVENTA = 4"});
        m_entorno.abrirSesion(1);
        AsignarDerechosSesion();
    }

    void cleanup()
    {
        m_form.reset();
        m_entorno.liberar();
        QDir(m_carpeta->path()).removeRecursively();
        QDir().mkpath(m_carpeta->path());
    }

    void elAbridorEncuentraSusPropiedadesYPaginas()
    {
        TFormInformeDeVentas f;
        AplicarAjustes(&f, {{"", "ComisionesSN", false}, {"", "Tipo_Entrada", 1},
                            {"TSDetalleAlbaran", "TabVisible", true}, {"TSDetalleArticulo", "TabVisible", true},
                            {"TabSheetSeleccion", "TabVisible", true}, {"TSDetalleAlbaran", "TabVisible", false}});
        QCOMPARE(f.Tipo_Entrada, 1);
        QVERIFY(!f.ComisionesSN);
        QTabWidget *t = f.PageControlOpciones;
        QVERIFY(!t->isTabVisible(t->indexOf(f.TSDetalleAlbaran)));
        QVERIFY(t->isTabVisible(t->indexOf(f.TSDetalleArticulo)));
        QCOMPARE(t->tabText(t->indexOf(f.TabSheetSeleccion)), QString("Selección"));
    }

    void losValoresAlMostrar_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("primerTipo");
        QTest::addColumn<int>("tipos");
        QTest::addColumn<bool>("articulos");
        QTest::addColumn<QString>("prefijo");
        QTest::newRow("header summary") << 0 << "Informe Albaranes de Venta: Resumen Cabeceras" << "  Por Serie y Número"
                                        << 7 << false << "Excel_InformeAlbaranes_";
        QTest::newRow("detail per article") << 1 << "Informe Albaranes de Venta: Detalle Por Artículo"
                                            << "  Por Artículos" << 6 << true << "Excel_InformeAlbaranesPorArticulo_";
    }
    void losValoresAlMostrar()
    {
        QFETCH(int, modo);
        QFETCH(QString, titulo);
        QFETCH(QString, primerTipo);
        QFETCH(int, tipos);
        QFETCH(bool, articulos);
        QFETCH(QString, prefijo);
        TFormInformeDeVentas &f = abrir(modo);
        QCOMPARE(f.fcLabelTitulo->text(), titulo);
        QCOMPARE(f.PaginaActiva(), f.TabSheetSeleccion);
        QCOMPARE(f.FechasDesde->date(), QDate::currentDate().addDays(-30));
        QCOMPARE(f.FechasHasta->date(), QDate::currentDate());
        QVERIFY(!f.FechasTodas->isChecked());
        QVERIFY(f.FechasDesde->isEnabled());
        QCOMPARE(f.RadioGroupTipoListado->Items().size(), tipos);
        QCOMPARE(f.RadioGroupTipoListado->Items().first(), primerTipo);
        QCOMPARE(f.RadioGroupTipoListado->ItemIndex(), 0);
        QCOMPARE(f.LabelTipoListado->text(), primerTipo.trimmed());
        QCOMPARE(f.PanelArticulos->isVisibleTo(&f), articulos);
        QCOMPARE(f.PrefijoFicheroINI_Excel, prefijo);
        QCOMPARE(f.ComboBoxOtros->currentIndex(), 0);
        QVERIFY(!f.NoImprimir());
        // Every range starts at "all": disabled, empty, its box red.
        for (QCheckBox *c : {f.ClientesTodos, f.SeriesTodas, f.AgentesTodos, f.CheckBoxZonasTodos}) {
            QVERIFY(c->isChecked());
            QCOMPARE(c->palette().color(QPalette::WindowText), QColor(Qt::red));
        }
        QVERIFY(!f.ClientesDesde->isEnabled());
        // The company and group are bound into the lookups.
        QCOMPARE(f.SeriesDesde->ValorGrupoEmpresas, 1);
    }

    void lasCincoManijasDeUnRango()
    {
        TFormInformeDeVentas &f = abrir(0);
        f.ClientesTodos->click();
        QVERIFY(f.ClientesDesde->isEnabled());
        QCOMPARE(f.ClientesTodos->palette().color(QPalette::WindowText), QColor(Qt::black));
        f.ClientesDesde->setText("0000002");
        // A pick in "Desde" selects exactly that code.
        QCOMPARE(f.ClientesHasta->text(), QString("0000002"));
        QCOMPARE(f.Campos().ClienteDesde, QString("0000002"));
        QCOMPARE(f.Campos().ClienteHasta, QString("0000002"));
        f.ClientesHasta->setText("0000004");
        QCOMPARE(f.Campos().ClienteDesde, QString("0000002"));
        QCOMPARE(f.Campos().ClienteHasta, QString("0000004"));
        // A confirmed code brings its name into the fields.
        f.ClientesDesde->CargarDataSetResultadoSinVentana("0000001", true, false, false);
        QVERIFY(!f.Campos().NombreClienteDesde.isEmpty());
        QCOMPARE(f.Campos().NombreClienteHasta, f.Campos().NombreClienteDesde);
        // "Todos" empties, disables and reddens; unticked again, enabled and empty.
        f.ClientesTodos->click();
        QVERIFY(!f.ClientesDesde->isEnabled() && !f.ClientesHasta->isEnabled());
        QVERIFY(f.ClientesDesde->text().isEmpty() && f.ClientesHasta->text().isEmpty());
        QVERIFY(f.Campos().ClienteDesde.isEmpty() && f.Campos().ClienteHasta.isEmpty());
        QCOMPARE(f.ClientesTodos->palette().color(QPalette::WindowText), QColor(Qt::red));
        f.ClientesTodos->click();
        QVERIFY(f.ClientesDesde->isEnabled() && f.ClientesDesde->text().isEmpty());
        // The agent range has only its from end.
        f.AgentesTodos->click();
        f.AgentesDesde->setText("02");
        QCOMPARE(f.Campos().AgenteDesde, QString("02"));
        // The zone's from edit stores the to code itself as well.
        f.CheckBoxZonasTodos->click();
        f.qnDBEditLookupZonaDesde->setText("03");
        QCOMPARE(f.Campos().ZonaHasta, QString("03"));
    }

    void todasLasFamiliasVaciaLaSeleccionAmpliada()
    {
        TFormInformeDeVentas &f = abrir(1);
        f.FamiliasTodas->click();
        f.ArticulosTodos->click();
        f.FamiliasDesde->setText("ALI");
        f.ArticulosDesde->setText("AR0001");
        QCOMPARE(f.Campos().FamiliaDesde, QString("ALI"));
        QCOMPARE(f.Campos().ArticuloHasta, QString("AR0001"));
        f.FamiliasTodas->click();
        QVERIFY(f.Campos().FamiliaDesde.isEmpty() && f.Campos().FamiliaHasta.isEmpty());
        // The article codes go with the extended selection; the article edits keep their text.
        QVERIFY(f.Campos().ArticuloDesde.isEmpty() && f.Campos().ArticuloHasta.isEmpty());
        QCOMPARE(f.ArticulosDesde->text(), QString("AR0001"));
        QCOMPARE(f.ArticulosHasta->text(), QString("AR0001"));
        QVERIFY(f.Campos().FechasFacturasTodasSN && f.Campos().SeriesFacturasTodasSN);
    }

    void cancelarMasDejaLaSeleccionAmpliadaVacia()
    {
        TFormInformeDeVentas &f = abrir(0);
        TFormInformeDeVentas::EjecutarSeleccionAmpliada = [](QDialog &) { return int(QDialog::Rejected); };
        f.ArticulosTodos->click();
        f.ArticulosDesde->setText("AR0002");
        f.qnBotonSeleccionAmpliada->click();
        TFormInformeDeVentas::EjecutarSeleccionAmpliada = nullptr;
        QVERIFY(f.Campos().ArticuloDesde.isEmpty());
        QVERIFY(f.Campos().FechasFacturasTodasSN);
        // Nothing ran.
        QVERIFY(!IBDatosVentas->qInformeAlbaranesVenta->isActive());
        QCOMPARE(f.PaginaActiva(), f.TabSheetSeleccion);
    }

    void unaEjecucionMuestraLasNotasYSusTotales_data()
    {
        QTest::addColumn<QString>("estado");
        QTest::newRow("Todos") << "T";
        QTest::newRow("Cobrados") << "C";
        QTest::newRow("Pendientes") << "P";
    }
    void unaEjecucionMuestraLasNotasYSusTotales()
    {
        QFETCH(QString, estado);
        const QList<NotaPrueba> todas = notas();
        QCOMPARE(todas.size(), 9);
        // Expected rows and the totals' notes, by the report's conditions under invoicing "Todos".
        QSet<int> filas, enTotales;
        double importeTotales = 0;
        for (const NotaPrueba &n : todas) {
            const bool saldada = std::abs(n.importe) - std::abs(n.satisfecho) < 0.01;
            const bool facturaCobrada = n.facturada && n.totalFactura == n.cobradoFactura;
            bool fila = true, total = true;
            if (estado == "C") {
                fila = (saldada && !n.facturada) || facturaCobrada;
                total = saldada || (n.facturada && n.totalFactura == n.cobradoFactura);
            } else if (estado == "P") {
                fila = total = std::abs(n.importe) - std::abs(n.satisfecho) > 0.01;
            }
            if (fila)
                filas.insert(n.id);
            if (total) {
                enTotales.insert(n.id);
                importeTotales += n.importe;
            }
        }
        if (estado == "C") {
            // The pinned difference: the totals count an invoiced note that is settled on its own
            // but whose invoice is not fully collected, the rows do not.
            QVERIFY(filas.contains(2) && filas.contains(4));
        }

        TFormInformeDeVentas &f = abrir(0);
        f.FechasTodas->click();
        if (estado == "C")
            f.SituacionCobrados->click();
        else if (estado == "P")
            f.SituacionPendientes->click();
        f.BotonConfirmar->click();

        QVERIFY(m_entorno.grabador->mensajes.isEmpty());
        QCOMPARE(f.PaginaActiva(), f.TSDetalleAlbaran);
        QVERIFY(f.PanelEspera->isHidden());
        TqnIBQuery &q = *IBDatosVentas->qInformeAlbaranesVenta;
        TqnIBQuery &t = *IBDatosVentas->qTotalesInformeAlbaranesVenta;
        QVERIFY(q.isActive() && t.isActive());
        QCOMPARE(ids(q, "IDALBARANESVENTA"), filas);
        QVERIFY(std::abs(t.fieldByName("IMPORTEALBARAN")->asFloat() - importeTotales) < 0.005);
        QCOMPARE(f.qnDBGridMovimientos->footerValue("IMPORTEALBARAN"), t.fieldByName("IMPORTEALBARAN")->displayText());
        QVERIFY(!f.qnDBGridMovimientos->footerValue("IMPORTEALBARAN").isEmpty());
        QCOMPARE(f.qnDBGridMovimientos->model()->rowCount(), filas.size());
        // The id query of the summary sheet holds the same selection (rebuilt with the run).
        IBDatosVentas->IBQIDHojaResumen->open();
        const QSet<int> idsHoja = ids(*IBDatosVentas->IBQIDHojaResumen, "IDHOJARESUMEN");
        if (estado != "C")
            QCOMPARE(idsHoja, filas);
        IBDatosVentas->IBQIDHojaResumen->close();
    }

    void unRangoDeFechasCubreElUltimoDia()
    {
        TFormInformeDeVentas &f = abrir(0);
        // 3 January 2024: note 5 at 08:00 and note 4 at 23:59.
        f.FechasDesde->setDate(QDate(2024, 1, 3));
        f.FechasHasta->setDate(QDate(2024, 1, 3));
        f.BotonConfirmar->click();
        QCOMPARE(ids(*IBDatosVentas->qInformeAlbaranesVenta, "IDALBARANESVENTA"), QSet<int>({4, 5}));
    }

    void unaConsultaRotaMuestraElErrorYOcultaElPanel()
    {
        TFormInformeDeVentas &f = abrir(0);
        // The suite's query reports the statement that does not prepare on its own, then fails.
        QStringList simples;
        const auto anterior = setManejadorMensajeSimple([&](const QString &t) { simples << t; });
        bool visibleDuranteLaLectura = false;
        data::IBCustomDataSet::setFetchHook([&] { visibleDuranteLaLectura |= f.PanelEspera->isVisible(); });
        IBDatosVentas->qTotalesInformeAlbaranesVenta->setSql(
            QStringList{"SELECT SUM(ALBARANESVENTA.NOEXISTE) AS X FROM ALBARANESVENTA",
                        "WHERE (ALBARANESVENTA.EMPRESA = :ParEmpresa) "});
        f.FechasTodas->click();
        f.BotonConfirmar->click();
        data::IBCustomDataSet::setFetchHook({});
        setManejadorMensajeSimple(anterior);
        // The print step finds no results and runs once more: the same failure, told again.
        QCOMPARE(simples.size(), 2);
        QVERIFY(!visibleDuranteLaLectura); // the broken query fetched nothing
        QVERIFY(f.PanelEspera->isHidden());
        QCOMPARE(f.PaginaActiva(), f.TabSheetSeleccion);
        QCOMPARE(m_entorno.grabador->mensajes.size(), 2);
        const auto &m = m_entorno.grabador->mensajes.first();
        QCOMPARE(m.titulo, QString("Error en la consulta"));
        QVERIFY2(m.texto.contains("Se produjo un error al realizar la consulta, asegurese de que las opciones son las "
                                  "correctas. Error: "),
                 qPrintable(m.texto));
        QVERIFY(m.texto.contains("NOEXISTE"));
        // The print dialog still opens once the error was shown.
        QCOMPARE(m_impresiones.size(), 1);
    }

    void elPanelSeVeMientrasLee()
    {
        TFormInformeDeVentas &f = abrir(0);
        bool visible = false;
        data::IBCustomDataSet::setFetchHook([&] { visible |= f.PanelEspera->isVisible(); });
        f.FechasTodas->click();
        f.BotonConfirmar->click();
        data::IBCustomDataSet::setFetchHook({});
        QVERIFY(visible);
        QVERIFY(f.PanelEspera->isHidden());
    }

    void elDialogoDeImpresionSoloTrasLaPrimeraEjecucion()
    {
        TFormInformeDeVentas &f = abrir(0);
        f.FechasTodas->click();
        f.BotonConfirmar->click();
        QCOMPARE(m_impresiones.size(), 1);
        const ImpresionGrabada &p = m_impresiones.first();
        QCOMPARE(p.TipoListado, 8620);
        QCOMPARE(p.NombresDatasets, QStringList({"tEmpresas", "RxDatosSeleccion", "qTotalesInformeAlbaranesVenta",
                                                 "qInformeAlbaranesVenta"}));
        QCOMPARE(p.Principal, static_cast<data::DataSet *>(IBDatosVentas->qInformeAlbaranesVenta));
        QCOMPARE(DatosInformes->DataSetPrincipalListado, p.Principal);
        QCOMPARE(DatosInformes->RxDatosSeleccion->fieldByName("TIPOLISTADO")->asInteger(), 8620);
        QCOMPARE(DatosInformes->RxDatosSeleccion->fieldByName("TOTALIZARPORFAMILIA")->asInteger(), 1);
        QCOMPARE(DatosInformes->RxDatosSeleccion->fieldByName("TOTALIZARPORARTICULO")->asInteger(), 1);
        f.BotonConfirmar->click();
        QCOMPARE(m_impresiones.size(), 1);
        // "Listado" always opens it; a new showing opens it again on its first run.
        f.SpeedButtonListado->click();
        QCOMPARE(m_impresiones.size(), 2);
        f.hide();
        f.show();
        QCOMPARE(f.RadioGroupTipoListado->ItemIndex(), 0);
        f.FechasTodas->click();
        f.BotonConfirmar->click();
        QCOMPARE(m_impresiones.size(), 3);
        f.BotonConfirmar->click();
        QCOMPARE(m_impresiones.size(), 3);
    }

    void listadoSinResultadosEjecutaPrimero()
    {
        TFormInformeDeVentas &f = abrir(0);
        f.RadioGroupTipoListado->setItemIndex(6);
        f.ComboBoxOtros->setCurrentIndex(5);
        f.SpeedButtonListado->click();
        QVERIFY(IBDatosVentas->qInformeAlbaranesVenta->isActive());
        QCOMPARE(m_impresiones.size(), 1);
        QCOMPARE(m_impresiones.first().TipoListado, 8631);
        QCOMPARE(DatosInformes->RxDatosSeleccion->fieldByName("TOTALIZARPORFECHAFACTURA")->asInteger(), 1);
    }

    void losListadosDeStockImprimenEnUnaBaseNueva_data()
    {
        QTest::addColumn<int>("modo");
        QTest::newRow("header summary") << 0;
        QTest::newRow("detail per article") << 1;
    }
    void losListadosDeStockImprimenEnUnaBaseNueva()
    {
        QFETCH(int, modo);
        const QString carpeta = QStringLiteral(MIRANDEL_BINARY_DIR "/shell/Formularios_Listados/L_")
                                + ActualizacionBaseDatos::VersionesBaseDatos().last();
        QFile f(QDir(carpeta).filePath("Listados.QRX"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray catalogo = f.readAll();
        QMap<int, QString> ficheros;
        for (int pos = 0; pos + RegistroCatalogo::Tamano <= catalogo.size(); pos += RegistroCatalogo::Tamano) {
            const RegistroCatalogo r = RegistroCatalogo::leer(catalogo.mid(pos, RegistroCatalogo::Tamano));
            ficheros.insert(r.tipo, r.fichero);
        }
        const QList<int> codigos = modo == 1 ? QList<int>{8600, 8601, 8602, 8603, 8604, 8605, 8606, 8607, 8608, 8609}
                                             : QList<int>{8620, 8621, 8622, 8623, 8624, 8625, 8626, 8627, 8628, 8629,
                                                          8630, 8631};
        TFormInformeDeVentas &form = abrir(modo);
        form.FechasTodas->click();
        form.BotonConfirmar->click();
        QCOMPARE(m_impresiones.size(), 1);
        const ImpresionGrabada &p = m_impresiones.first();
        QVERIFY(p.Datasets && p.Principal);
        for (int codigo : codigos) {
            QVERIFY2(ficheros.contains(codigo), qPrintable(QString::number(codigo)));
            report::ReportEngine motor;
            QString error;
            QVERIFY2(motor.loadFromFile(QDir(carpeta).filePath(ficheros[codigo]), &error), qPrintable(error));
            p.Datasets->OfrecerA(motor);
            motor.setMasterDataSet(p.Datasets->Buscar(p.Principal->objectName()));
            QVERIFY2(motor.prepare(&error), qPrintable(QString::number(codigo) + ": " + error));
            QVERIFY(motor.pages() && motor.pages()->pageCount() >= 1);
            QVERIFY(!motor.pages()->search("TOTALES", Qt::CaseSensitive).isEmpty());
        }
    }

    void excelRecibeLosDatosDeLaRejilla()
    {
        TFormInformeDeVentas &f = abrir(0);
        data::DataSource *recibida = nullptr;
        QString prefijo;
        const auto anterior = InstalarDialogoExportarExcel([&](data::DataSource *fuente, const QString &p) {
            recibida = fuente;
            prefijo = p;
        });
        f.FechasTodas->click();
        f.BotonConfirmar->click();
        f.BotonExcel->click();
        InstalarDialogoExportarExcel(anterior);
        QCOMPARE(recibida, f.qnDBGridMovimientos->DataSource());
        QCOMPARE(prefijo, QString("Excel_InformeAlbaranes_"));
        // What the export reads through the source is what the grid shows, row by row.
        data::DataSet *ds = recibida->dataSet();
        QAbstractItemModel *m = f.qnDBGridMovimientos->model();
        QCOMPARE(m->rowCount(), 9);
        int fila = 0;
        for (ds->first(); !ds->eof(); ds->next(), ++fila)
            QCOMPARE(m->data(m->index(fila, 1)).toString(), ds->fieldByName("NUMERO")->displayText());
        QCOMPARE(fila, 9);
    }

    // The workbook of "Excel", read back by an independent reader, holds the grid's rows:
    // every visible column under its title, numbers as numbers, texts as texts.
    void elLibroDeExcelEsLaRejilla()
    {
        TFormInformeDeVentas &f = abrir(0);
        f.FechasTodas->click();
        f.BotonConfirmar->click();
        data::DataSource *fuente = f.qnDBGridMovimientos->DataSource();
        data::DataSet *ds = fuente->dataSet();
        PresentadorGrabador presentador;
        TFormExportacionExcell::setCarpetaColumnas(m_carpeta->path());
        const QString libro = QDir(m_carpeta->path()).filePath(QStringLiteral("albaranes.xlsx"));
        {
            TFormExportacionExcell d;
            d.Inicializar(fuente, QStringLiteral("Excel_InformeAlbaranes_"));
            d.AbrirFichero = [](const QUrl &) { return true; };
            d.show();  // the column lists are filled as the dialog shows
            d.IncluirTodas();
            d.edtFicheroExcel->setText(libro);
            d.Aceptar();
        }
        TFormExportacionExcell::setCarpetaColumnas(QString());
        QCOMPARE(presentador.mensajes.size(), 1);
        QCOMPARE(presentador.mensajes.first().clase, QStringLiteral("confirmacion"));  // saved: open it?
        const libroexcel::Hoja hoja = libroexcel::leer(libro);
        QVERIFY2(hoja.error.isEmpty(), qPrintable(hoja.error));
        QCOMPARE(hoja.filas.size(), 1 + 9);
        const QList<libroexcel::Celda> &titulos = hoja.filas.first();
        int comparadas = 0;
        for (int c = 0; c < titulos.size(); ++c) {
            data::Field *campo = nullptr;
            for (int i = 0; i < ds->fieldCount() && !campo; ++i)
                if (ds->field(i)->isVisible() && ds->field(i)->displayLabel() == titulos[c].valor)
                    campo = ds->field(i);
            QVERIFY2(campo, qPrintable(titulos[c].valor));
            int fila = 1;
            for (ds->first(); !ds->eof(); ds->next(), ++fila) {
                const libroexcel::Celda &celda = hoja.filas[fila].value(c);
                if (campo->isNull())
                    QCOMPARE(celda.tipo, QString());
                else if (campo->dataType() == data::FieldType::String)
                    QCOMPARE(celda.valor, campo->asString());
                else if (celda.tipo == QLatin1String("n"))
                    QCOMPARE(celda.valor.toDouble(), campo->asFloat());
                ++comparadas;
            }
        }
        QVERIFY(comparadas >= 9 * 10);
    }

    void dobleClickAbreElAlbaranEnElPrograma()
    {
        TFormInformeDeVentas &f = abrir(0);
        QTest::mouseDClick(f.qnDBGridMovimientos->viewport(), Qt::LeftButton);
        QCOMPARE(m_documentos, (QList<QPair<int, int>>{{3, 0}})); // empty grid
        f.FechasTodas->click();
        f.BotonConfirmar->click();
        IBDatosVentas->qInformeAlbaranesVenta->first();
        const int id = IBDatosVentas->qInformeAlbaranesVenta->fieldByName("IDALBARANESVENTA")->asInteger();
        QVERIFY(id > 0);
        QTest::mouseDClick(f.qnDBGridMovimientos->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
        QCOMPARE(m_documentos.last(), qMakePair(3, id));
    }

    void ayudaYCerrar()
    {
        TFormInformeDeVentas &f = abrir(0);
        QTest::keyClick(&f, Qt::Key_F1);
        QCOMPARE(m_ayudas, QStringList{"461informesdeventas.htm"});
        QCOMPARE(f.qnBotonAyuda->objectName(), QString("qnBotonAyuda"));
        f.qnBotonCerrar2->click();
        QCOMPARE(m_cerrados, QList<QWidget *>{&f});
    }

    void moverUnaColumnaGuardaLaDisposicion()
    {
        TFormInformeDeVentas &f = abrir(0);
        const QString fichero = QDir(m_carpeta->path()).filePath("InformeAlbaranes.ini");
        QVERIFY(!QFile::exists(fichero));
        f.qnDBGridMovimientos->horizontalHeader()->moveSection(0, 2);
        QTRY_VERIFY(QFile::exists(fichero));
        QVERIFY(f.qnDBGridMovimientos->Selected.first().startsWith("NUMERO\t"));
        // A new showing loads it.
        m_form.reset();
        TFormInformeDeVentas &g = abrir(0);
        QVERIFY(g.qnDBGridMovimientos->Selected.first().startsWith("NUMERO\t"));
    }

    void elDialogoDeColumnasCanceladoConservaLasColumnas()
    {
        TFormInformeDeVentas &f = abrir(0);
        auto campos = [&f] {
            QStringList l;
            for (const QString &e : f.qnDBGridMovimientos->Selected)
                l << e.section('\t', 0, 0);
            return l;
        };
        const QStringList antes = campos();
        QCOMPARE(antes.size(), 59);
        TFormInforme::EjecutarDialogo = [](QWidget &) { return int(QDialog::Rejected); };
        f.BotonColumnas->click();
        TFormInforme::EjecutarDialogo = nullptr;
        QCOMPARE(campos(), antes);
        QVERIFY(QFile::exists(QDir(m_carpeta->path()).filePath("InformeAlbaranes.ini")));
    }
};

QTEST_MAIN(tst_TFormInformeDeVentas)
#include "tst_tforminformedeventas.moc"
