#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/data/mensajesimple.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/tdatosinformes.h"
#include "listings/excel/tformexportacionexcell.h"
#include "platform/dataset/field.h"
#include "platform/text/numberformat.h"
#include "reports/pedidos/informecarga/ordenacioncarga.h"
#include "reports/pedidos/informecarga/tforminformecarga.h"
#include "reports/pedidos/informecarga/tformseleccioninformecarga.h"
#include "tests/reports/comun/entornoinforme.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>

#include <functional>

namespace {

// What a load row per article must hold, summed by the test from the lines of company 1's
// orders other than `excluido` (0: none) that have an article, a customer, a warehouse and the
// article's stock row in it.
const char *const kSumas =
    "SELECT A.CODIGO, SUM(IIF(L.CANTIDADPEDIDASTOCK1 > 0, L.CANTIDADPEDIDASTOCK1, 0)),"
    " SUM(IIF(L.CANTIDADPEDIDASTOCK1 > 0, 0, L.CANTIDADPEDIDASTOCK1)),"
    " SUM(IIF(L.CANTIDADPEDIDASTOCK1 > 0 OR L.CANTIDADPEDIDASTOCK2 > 0, L.CANTIDADCAJAS, 0)),"
    " SUM(IIF(L.CANTIDADPEDIDASTOCK1 > 0 OR L.CANTIDADPEDIDASTOCK2 > 0, L.IMPORTELINEA, 0)), COUNT(*)"
    " FROM LINEASPEDIDOVENTA L JOIN PEDIDOSVENTA P ON P.IDPEDIDOSVENTA = L.PEDIDOVENTA"
    " JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO JOIN CLIENTES C ON C.IDCLIENTES = P.CLIENTE"
    " JOIN ARTICULOSALMACEN AA ON AA.ARTICULOCARACTERISTICA = L.ARTICULO AND AA.ALMACEN = L.ALMACEN"
    " WHERE P.EMPRESA = 1 AND P.NUMERO <> :EXCLUIDO GROUP BY A.CODIGO ORDER BY A.CODIGO";

struct Suma
{
    QString codigo;
    double cantidad = 0, devoluciones = 0, cajas = 0, importe = 0;
    int lineas = 0;
};

} // namespace

// The load report on the test database: an orders run with one document unticked in the
// pre-selection against sums of the test's own, the pre-selection emptied, a failed run, the
// title click, "Por Clientes", the notes mode and the print hand-over.
class tst_TFormInformeCarga : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormInformeCarga> e;

    // A session of company 1 on a new copy; with the upgrade unless told otherwise (orders read
    // the ship-to postal code it adds).
    void preparar(bool conActualizacion = true, const QStringList &sentencias = {})
    {
        e.impresiones.clear();
        e.cerrados.clear();
        e.grabarServicios();
        e.modulos.preparar();
        for (const QString &sql : sentencias)
            e.modulos.ejecutar(sql.toUtf8().constData());
        e.modulos.abrirSesion(1, conActualizacion);
        AsignarDerechosSesion();
    }

    TFormInformeCarga &abrir(bool albaranes)
    {
        TFormInformeCarga &f = e.abrir([albaranes](TFormInformeCarga &f) { f.setProperty("Tipo_Entrada", albaranes); });
        // The sample's documents are of 2023: every date.
        TFormInforme::MarcarTodos(f.FechasTodas, true);
        return f;
    }

    QList<Suma> sumas(int excluido)
    {
        return e.modulos.leer(QString::fromLatin1(kSumas), {{"EXCLUIDO", excluido}}, [](fb::Statement &st) {
            return Suma{st.value(0).toString(), st.value(1).toDouble(), st.value(2).toDouble(),
                        st.value(3).toDouble(), st.value(4).toDouble(), st.value(5).toInt()};
        });
    }

    static QStringList filas(const QStringList &campos)
    {
        data::DataSet &t = *DatosInformes->RxInformeCarga;
        QStringList r;
        for (t.first(); !t.eof(); t.next()) {
            QStringList v;
            for (const QString &c : campos)
                v << t.fieldByName(c)->asString();
            r << v.join('|');
        }
        return r;
    }

    // Each article's units (the returns apart) in the load table, "CODE|units", by code.
    static QStringList cantidadesPorArticulo()
    {
        QStringList r;
        data::DataSet &t = *DatosInformes->RxInformeCarga;
        for (t.first(); !t.eof(); t.next())
            r << t.fieldByName("CodigoArticulo")->asString() + "|" + QString::number(t.fieldByName("Cantidad_1")->asFloat());
        r.sort();
        return r;
    }

    // The same read apart from company 1's notes, `condicion` added to their WHERE.
    QStringList cantidadesDeAlbaranes(const QString &condicion, const QVariantMap &parametros)
    {
        const QList<QString> l = e.modulos.leer(
            "SELECT A.CODIGO, SUM(IIF(L.CANTIDADSTOCK1 > 0, L.CANTIDADSTOCK1, 0)) FROM LINEASALBARANVENTA L"
            " JOIN ALBARANESVENTA AV ON AV.IDALBARANESVENTA = L.ALBARANVENTA JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO"
            " WHERE AV.EMPRESA = 1" + condicion + " GROUP BY A.CODIGO",
            parametros, [](fb::Statement &st) { return st.value(0).toString() + "|" + QString::number(st.value(1).toDouble()); });
        QStringList r(l.begin(), l.end());
        r.sort();
        return r;
    }

    static QString pie(TFormInformeCarga &f, const char *campo)
    {
        return f.qnDBGridMovimientos->footerValue(QLatin1String(campo));
    }

    // The pre-selection answered by `accion` on the dialog.
    void preseleccion(TFormInformeCarga &f, std::function<void(TFormSeleccionInformeCarga &)> accion)
    {
        f.CheckBoxSeleccionManual->setChecked(true);
        TFormInformeCarga::EjecutarSeleccion = [accion](QDialog &d) {
            auto &s = static_cast<TFormSeleccionInformeCarga &>(d);
            accion(s);
            return s.result();
        };
    }

private slots:
    void initTestCase() { e.iniciar(); }
    void cleanup()
    {
        TFormInformeCarga::EjecutarSeleccion = nullptr;
        e.liberar();
    }

    // Orders, every state, with order 2 unticked: one row per article with the sums of the
    // other orders' lines; the footers and the counter; the print dialog after the run.
    void pedidosConPreSeleccion()
    {
        preparar();
        TFormInformeCarga &f = abrir(false);
        QVERIFY(f.PanelPedidos->isVisible() && !f.PanelAlbaranes->isVisible());
        QVERIFY(f.FechaEntregaDesde->isVisible());
        QCOMPARE(f.fcLabelTitulo->text(), QStringLiteral("Informe de Carga Sobre Pedidos"));
        int listados = 0;
        preseleccion(f, [&listados](TFormSeleccionInformeCarga &s) {
            data::DataSet &t = *FormInformeCarga->RxSeleccionDatos;
            for (t.first(); !t.eof(); t.next()) {
                ++listados;
                if (t.fieldByName("Numero")->asInteger() == 2) {
                    t.edit();
                    t.fieldByName("Seleccionar")->setAsInteger(0);
                    t.post();
                }
            }
            s.BitBtnFacturar->click();
        });
        FormInformeCarga = &f;
        f.BotonConfirmar->click();
        QCOMPARE(e.avisos(), QStringList());
        QCOMPARE(listados, 10);  // the orders of company 1 in the period, of every state
        const QList<Suma> esperado = sumas(2);
        QVERIFY(esperado.size() >= 3);
        QStringList esperadas;
        Suma total;
        for (const Suma &s : esperado) {
            auto n = [](double v) { return v == 0 ? QString() : QString::number(v); };
            Q_UNUSED(n);
            esperadas << QStringList{s.codigo, QString::number(s.cantidad), QString::number(s.cajas),
                                     QString::number(s.importe)}
                             .join('|');
            total.cantidad += s.cantidad;
            total.cajas += s.cajas;
            total.importe += s.importe;
            total.lineas += s.lineas;
        }
        auto numero = [](const QString &campo) {
            return [campo](data::DataSet &t) { return QString::number(t.fieldByName(campo)->asFloat()); };
        };
        Q_UNUSED(numero);
        QStringList obtenidas;
        data::DataSet &t = *DatosInformes->RxInformeCarga;
        for (t.first(); !t.eof(); t.next())
            obtenidas << QStringList{t.fieldByName("CodigoArticulo")->asString(),
                                     QString::number(t.fieldByName("Cantidad_1")->asFloat()),
                                     QString::number(t.fieldByName("Cajas")->asFloat()),
                                     QString::number(t.fieldByName("TotalImporteLinea")->asFloat())}
                             .join('|');
        obtenidas.sort();
        QCOMPARE(obtenidas, esperadas);
        // AR0001 has the return of order 9.
        QVERIFY(t.locate("CodigoArticulo", "AR0001"));
        QCOMPARE(t.fieldByName("Devoluciones1")->asFloat(), esperado.first().devoluciones);
        QVERIFY(esperado.first().devoluciones < 0);
        QCOMPARE(pie(f, "Cantidad_1"), e.cantidadMostrada(total.cantidad));
        QCOMPARE(pie(f, "Cajas"), e.cantidadMostrada(total.cajas));
        QCOMPARE(pie(f, "TotalImporteLinea"), e.importeEn(total.importe, MonedaEmpresaSesion));
        // The other quantity footers: the sums of their columns' rows, as quantities show.
        for (const char *c : {"Cantidad_2", "PesoTotal_1", "PesoTotal_2"}) {
            double suma = 0;
            for (t.first(); !t.eof(); t.next())
                suma += t.fieldByName(QLatin1String(c))->asFloat();
            QCOMPARE(pie(f, c), e.cantidadMostrada(suma));
        }
        QCOMPARE(pie(f, "NombreArticulo"),
                 QStringLiteral("Nº Regs. Agrupados:  %1 de %2").arg(esperado.size()).arg(total.lineas));
        QCOMPARE(f.PaginaActiva(), f.Detalle->Pagina);
        // The print dialog after the run, over what the table holds.
        QCOMPARE(e.impresiones.size(), 1);
        const ImpresionGrabada &p = e.impresiones.first();
        QCOMPARE(p.TipoListado, 610);
        QCOMPARE(p.NombresDatasets, (QStringList{"tEmpresas", "RxDatosSeleccion", "RxInformeCarga"}));
        QCOMPARE(p.Principal, static_cast<data::DataSet *>(DatosInformes->RxInformeCarga));
        QCOMPARE(p.Seleccion.value("Pedidos").toString(), QStringLiteral("Pedidos: Todos"));
        QCOMPARE(p.Seleccion.value("Albaranes").toString(), QString());
        QCOMPARE(p.Seleccion.value("TotalizarPorArticulo").toInt(), 1);
        QCOMPARE(p.Seleccion.value("TipoOrdenacion").toString(),
                 QStringLiteral("Ordenado Por: Cód. Familia y Cód. Artículo"));
        // the delivery and load-preparation dates are ticked "Todas": the print states no period
        QVERIFY(f.FechaEntregaTodas->isChecked() && f.FechasPreparacionCargaTodas->isChecked());
        QVERIFY(!p.Seleccion.value("FechaEntregaDesde").toDateTime().isValid());
        QVERIFY(!p.Seleccion.value("FechasPreparacionCargaHasta").toDateTime().isValid());
        // "Listado" prints the rows as they stand: no new run.
        t.first();
        f.SpeedButtonListado->click();
        QCOMPARE(e.impresiones.size(), 2);
        QCOMPARE(t.recordCount(), esperado.size());
        FormInformeCarga = nullptr;
    }

    // A range of load-preparation days: the load sums the lines of the orders prepared from its
    // first to its last day (the pre-selection lists every order whatever those days), and the
    // print states that range.
    void diasDePreparacionDeCarga()
    {
        preparar();
        QList<QDate> dias;
        for (const QDate &d : e.modulos.leer(QStringLiteral("SELECT FECHAPREPARACIONCARGA FROM PEDIDOSVENTA WHERE"
                                                            " EMPRESA = 1 AND FECHAPREPARACIONCARGA IS NOT NULL"),
                                             {}, [](fb::Statement &st) { return st.value(0).toDate(); }))
            if (!dias.contains(d))
                dias << d;
        std::sort(dias.begin(), dias.end());
        QVERIFY(dias.size() >= 3);
        const QDate desde = dias.first(), hasta = dias[dias.size() - 2];
        auto cantidades = [this](const QDate &d, const QDate &h) {
            QString sql = QString::fromLatin1(kSumas);
            sql.replace(QStringLiteral("P.NUMERO <> :EXCLUIDO"),
                        QStringLiteral("P.FECHAPREPARACIONCARGA >= :DESDE AND P.FECHAPREPARACIONCARGA < :HASTA"));
            QStringList r;
            for (const Suma &s : e.modulos.leer(sql, {{"DESDE", d.startOfDay()}, {"HASTA", h.addDays(1).startOfDay()}},
                                                [](fb::Statement &st) {
                                                    return Suma{st.value(0).toString(), st.value(1).toDouble()};
                                                }))
                r << s.codigo + '|' + QString::number(s.cantidad);
            return r;
        };
        const QStringList esperadas = cantidades(desde, hasta);
        QVERIFY(!esperadas.isEmpty());
        QVERIFY(esperadas != cantidades(desde, desde));
        TFormInformeCarga &f = abrir(false);
        TFormInforme::MarcarTodos(f.FechasPreparacionCargaTodas, false);
        f.FechaPreparacionCargaDesde->setDate(desde);
        f.FechaPreparacionCargaHasta->setDate(hasta);
        f.BotonConfirmar->click();
        QCOMPARE(e.avisos(), QStringList());
        QStringList obtenidas;
        data::DataSet &t = *DatosInformes->RxInformeCarga;
        for (t.first(); !t.eof(); t.next())
            obtenidas << t.fieldByName("CodigoArticulo")->asString() + '|' +
                             QString::number(t.fieldByName("Cantidad_1")->asFloat());
        obtenidas.sort();
        QCOMPARE(obtenidas, esperadas);
        QCOMPARE(e.impresiones.size(), 1);
        const ImpresionGrabada &p = e.impresiones.first();
        QCOMPARE(p.Seleccion.value("FechasPreparacionCargaDesde").toDate(), desde);
        QCOMPARE(p.Seleccion.value("FechasPreparacionCargaHasta").toDate(), hasta);
    }

    // Every document unticked: nothing counts, the result is empty and the counter is " de ".
    void eliminarSeleccion()
    {
        preparar();
        TFormInformeCarga &f = abrir(false);
        preseleccion(f, [](TFormSeleccionInformeCarga &s) {
            s.qnBotonEliminarSeleccion->click();
            s.BitBtnFacturar->click();
        });
        f.BotonConfirmar->click();
        QVERIFY(DatosInformes->RxInformeCarga->isActive());
        QCOMPARE(DatosInformes->RxInformeCarga->recordCount(), 0);
        QCOMPARE(f.NumeroRegistros->text(), QStringLiteral(" de "));
        QCOMPARE(pie(f, "NombreArticulo"), QStringLiteral("Nº Regs. Agrupados:   de "));
        QCOMPARE(pie(f, "Cantidad_1"), e.cantidadMostrada(0));
        // Ticking them all again counts every line.
        preseleccion(f, [](TFormSeleccionInformeCarga &s) {
            s.qnBotonEliminarSeleccion->click();
            s.qnBotonSeleccionarTodos->click();
            s.reject();
        });
        f.BotonConfirmar->click();
        QCOMPARE(DatosInformes->RxInformeCarga->recordCount(), sumas(0).size());
    }

    // A failed run shows the error, keeps the last rows and opens no print dialog.
    void ejecucionFallidaSinImpresion()
    {
        preparar(false);
        TFormInformeCarga &f = abrir(true);
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.size(), 1);
        const int filas = DatosInformes->RxInformeCarga->recordCount();
        QVERIFY(filas > 0);
        // Orders by ship-to postal code, a column only the upgrade adds: the statement fails.
        f.PedidosTodos->setChecked(true);
        for (QRadioButton *r : {f.AlbaranesTodo, f.AlbaranesPendientes, f.AlbaranesFacturados}) {
            r->setAutoExclusive(false);
            r->setChecked(false);
        }
        TFormInforme::MarcarTodos(f.CPostalTodos, false);
        f.CPClientesDesde->setText(QStringLiteral("46"));
        QStringList simples;
        const auto anterior = setManejadorMensajeSimple([&simples](const QString &t) { simples << t; });
        f.BotonConfirmar->click();
        setManejadorMensajeSimple(anterior);
        QCOMPARE(simples.size(), 1);
        QCOMPARE(e.avisos().size(), 1);
        QVERIFY(e.avisos().first().contains(QStringLiteral("Se produjo un error al realizar la consulta")));
        QCOMPARE(e.impresiones.size(), 1);
        QCOMPARE(DatosInformes->RxInformeCarga->recordCount(), filas);
    }

    // Notes: no delivery or load-preparation days, the notes' state text, the confirmed
    // numbers; a click on the title "Cód. Artículo" re-sorts, one on "Cajas" does not.
    void albaranes()
    {
        preparar(false);
        TFormInformeCarga &f = abrir(true);
        QVERIFY(!f.PanelPedidos->isVisible() && f.PanelAlbaranes->isVisible());
        QVERIFY(!f.FechaEntregaDesde->isVisible() && !f.FechasPreparacionCargaTodas->isVisible());
        QVERIFY(f.AlbaranesPendientes->isChecked());
        QCOMPARE(f.fcLabelTitulo->text(), QStringLiteral("Informe de Carga Sobre Albaranes"));
        f.RadioGroupTipoListado->setItemIndex(6);
        f.ComboBoxOtros->setCurrentIndex(1);
        f.BotonConfirmar->click();
        QCOMPARE(e.avisos(), QStringList());
        QCOMPARE(f.LabelTipoListado->text(), QStringLiteral("Por Almacenes"));
        const ImpresionGrabada &p = e.impresiones.last();
        QCOMPARE(p.TipoListado, 614);
        QCOMPARE(p.Seleccion.value("Albaranes").toString(), QStringLiteral("Albaranes: Sin Facturar"));
        QCOMPARE(p.Seleccion.value("Pedidos").toString(), QString());
        QVERIFY(p.Seleccion.value("FechaEntregaDesde").toDateTime().isNull());
        QVERIFY(p.Seleccion.value("FechasPreparacionCargaHasta").toDateTime().isNull());
        QCOMPARE(p.Seleccion.value("NumeroDesde").toInt(), 0);

        data::DataSet &t = *DatosInformes->RxInformeCarga;
        QVERIFY(t.recordCount() >= 2);
        e.pulsarTitulo(*f.qnDBGridMovimientos, QStringLiteral("Cajas"));
        const QStringList antes = filas({"CodigoArticulo"});
        QStringList ordenadas = antes;
        std::sort(ordenadas.begin(), ordenadas.end(), std::greater<>());
        f.Orden.AscDes = 1;
        e.pulsarTitulo(*f.qnDBGridMovimientos, QStringLiteral("Cajas"));
        QCOMPARE(filas({"CodigoArticulo"}), antes);
        e.pulsarTitulo(*f.qnDBGridMovimientos, QStringLiteral("CodigoArticulo"));
        QCOMPARE(filas({"CodigoArticulo"}), ordenadas);
        QVERIFY(ordenadas != antes);
    }

    // Notes of articles also stocked in other warehouses: each line is summed once, as the
    // lines read apart give it.
    void albaranesSumanCadaLineaUnaVez()
    {
        preparar(false, {"INSERT INTO ARTICULOSALMACEN (ARTICULO, ALMACEN, ARTICULOCARACTERISTICA, ESTANTERIA)"
                         " SELECT AA.ARTICULO, W.IDALMACENES, MIN(AA.ARTICULOCARACTERISTICA), 'OTRA' FROM ARTICULOSALMACEN AA"
                         " JOIN ALMACENES W ON W.IDALMACENES <> AA.ALMACEN WHERE NOT EXISTS (SELECT 1 FROM"
                         " ARTICULOSALMACEN X WHERE X.ARTICULO = AA.ARTICULO AND X.ALMACEN = W.IDALMACENES)"
                         " GROUP BY AA.ARTICULO, W.IDALMACENES"});
        const QStringList esperadas = cantidadesDeAlbaranes(QString(), {});
        QVERIFY(esperadas.size() > 1);
        // The case: every noted article is stocked in more than one warehouse.
        QCOMPARE(e.modulos
                     .leer("SELECT COUNT(*) FROM LINEASALBARANVENTA L WHERE (SELECT COUNT(*) FROM ARTICULOSALMACEN AA"
                           " WHERE AA.ARTICULOCARACTERISTICA = L.ARTICULO) < 2",
                           {}, [](fb::Statement &st) { return st.value(0).toInt(); })
                     .first(),
                 0);
        TFormInformeCarga &f = abrir(true);
        f.AlbaranesTodo->setChecked(true);
        f.BotonConfirmar->click();
        QCOMPARE(e.avisos(), QStringList());
        QCOMPARE(cantidadesPorArticulo(), esperadas);
    }

    // A postal code range typed on the page keeps the notes shipped to those codes only.
    void rangoDeCodigosPostales()
    {
        preparar(false);
        const QList<QString> codigos = e.modulos.leer(
            "SELECT DISTINCT CODIGOPOSTALCLIENTE FROM ALBARANESVENTA WHERE EMPRESA = 1 AND CODIGOPOSTALCLIENTE > ''"
            " ORDER BY 1",
            {}, [](fb::Statement &st) { return st.value(0).toString(); });
        // A code with others below and above it: each end of the range counts.
        QVERIFY2(codigos.size() > 2, qPrintable(QStringList(codigos).join(' ')));
        const QString cp = codigos.at(codigos.size() / 2);
        const QStringList esperadas =
            cantidadesDeAlbaranes(QStringLiteral(" AND AV.CODIGOPOSTALCLIENTE = :CP"), {{"CP", cp}});
        QVERIFY(!esperadas.isEmpty());
        TFormInformeCarga &f = abrir(true);
        f.AlbaranesTodo->setChecked(true);
        f.CPostalTodos->setChecked(false);
        f.CPClientesDesde->setText(cp);
        f.CPClientesHasta->setText(cp);
        f.BotonConfirmar->click();
        QCOMPARE(e.avisos(), QStringList());
        QCOMPARE(cantidadesPorArticulo(), esperadas);
    }

    // "Por Clientes" groups by customer whatever "Agrupado Por" showed, and keeps that choice.
    void porClientes()
    {
        preparar(false);
        TFormInformeCarga &f = abrir(true);
        f.AlbaranesTodo->setChecked(true);
        f.RadioGroupTipoListado->setItemIndex(TipoPorClientes);
        f.AgrupadoPor->setCurrentIndex(2);
        f.BotonConfirmar->click();
        QCOMPARE(f.AgrupadoPor->currentIndex(), AgrupadoClientes);
        QCOMPARE(e.impresiones.last().TipoListado, 617);
        const QList<QString> clientes = e.modulos.leer(
            "SELECT DISTINCT C.CODIGO || '|' || A.CODIGO FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA AV"
            " ON AV.IDALBARANESVENTA = L.ALBARANVENTA JOIN CLIENTES C ON C.IDCLIENTES = AV.CLIENTE"
            " JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO WHERE AV.EMPRESA = 1",
            {}, [](fb::Statement &st) { return st.value(0).toString(); });
        QStringList esperadas(clientes.begin(), clientes.end());
        esperadas.sort();
        QStringList obtenidas = filas({"CodigoCliente", "CodigoArticulo"});
        QCOMPARE(obtenidas.first().section('|', 0, 0), esperadas.first().section('|', 0, 0));
        obtenidas.sort();
        QCOMPARE(obtenidas, esperadas);
    }

    // One showing, two runs with other choices: the second run's rows are those of its own
    // grouping, not the first's. Then the secondary currency: the grid's amounts convert, and the
    // footer under them with them.
    void dosEjecucionesYLaMonedaSecundaria()
    {
        preparar(false);
        TFormInformeCarga &f = abrir(true);
        f.AlbaranesTodo->setChecked(true);
        f.BotonConfirmar->click();
        QCOMPARE(e.avisos(), QStringList());
        QCOMPARE(e.impresiones.last().TipoListado, 610);
        const int porArticulo = DatosInformes->RxInformeCarga->recordCount();
        QVERIFY(porArticulo > 0);

        f.RadioGroupTipoListado->setItemIndex(TipoPorClientes);
        f.BotonConfirmar->click();
        QCOMPARE(e.avisos(), QStringList());
        QCOMPARE(e.impresiones.last().TipoListado, 617);
        const QList<QString> clientes = e.modulos.leer(
            "SELECT DISTINCT C.CODIGO || '|' || A.CODIGO FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA AV"
            " ON AV.IDALBARANESVENTA = L.ALBARANVENTA JOIN CLIENTES C ON C.IDCLIENTES = AV.CLIENTE"
            " JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO WHERE AV.EMPRESA = 1",
            {}, [](fb::Statement &st) { return st.value(0).toString(); });
        QStringList esperadas(clientes.begin(), clientes.end());
        esperadas.sort();
        QStringList obtenidas = filas({"CodigoCliente", "CodigoArticulo"});
        obtenidas.sort();
        QCOMPARE(obtenidas, esperadas);
        QVERIFY(esperadas.size() > porArticulo);

        data::DataSet &t = *DatosInformes->RxInformeCarga;
        t.first();
        const double importe = t.fieldByName("TotalImporteLinea")->asFloat();
        double suma = 0;
        for (t.first(); !t.eof(); t.next())
            suma += t.fieldByName("TotalImporteLinea")->asFloat();
        t.first();
        const QString pieAntes = pie(f, "TotalImporteLinea");
        QCOMPARE(pieAntes, e.importeEn(suma, MonedaEmpresaSesion));
        const QString celdaAntes = e.textoRejilla(*f.qnDBGridMovimientos, 0, u"TotalImporteLinea"_qs);
        QCOMPARE(celdaAntes, e.importeEn(importe, MonedaEmpresaSesion));
        f.SpeedButtonPesetas->click();
        QVERIFY(f.MonedaActual != MonedaEmpresaSesion);
        QCOMPARE(e.textoRejilla(*f.qnDBGridMovimientos, 0, u"TotalImporteLinea"_qs), e.importeEn(importe, f.MonedaActual));
        QVERIFY(e.textoRejilla(*f.qnDBGridMovimientos, 0, u"TotalImporteLinea"_qs) != celdaAntes);
        QCOMPARE(pie(f, "TotalImporteLinea"), e.importeEn(suma, f.MonedaActual));
        QVERIFY(pie(f, "TotalImporteLinea") != pieAntes);
    }

    // "  Por Rutas" with rows per route ("Agrupado Por" "  Rutas"): the rows reach the print
    // ordered by route first, so that each route is one section of listing 615.
    void porRutasAgrupadoPorRutas()
    {
        preparar();
        TFormInformeCarga &f = abrir(false);
        f.RadioGroupTipoListado->setItemIndex(1);
        f.AgrupadoPor->setCurrentIndex(2);
        f.BotonConfirmar->click();
        QCOMPARE(e.avisos(), QStringList());
        QCOMPARE(e.impresiones.last().TipoListado, 615);
        const QStringList rutas = filas({"CodigoRuta"});
        const QStringList pares = filas({"CodigoRuta", "CodigoArticulo"});
        // The case: several routes, and an article on more than one of them.
        QStringList articulos;
        for (const QString &p : pares)
            articulos << p.section('|', 1);
        QVERIFY2(QSet<QString>(rutas.begin(), rutas.end()).size() > 1, qPrintable(pares.join(' ')));
        QVERIFY2(QSet<QString>(articulos.begin(), articulos.end()).size() < articulos.size(), qPrintable(pares.join(' ')));
        QStringList vistas;
        for (const QString &r : rutas)
            if (vistas.isEmpty() || vistas.last() != r) {
                QVERIFY2(!vistas.contains(r), qPrintable(QStringLiteral("route %1 twice: %2").arg(r, pares.join(' '))));
                vistas << r;
            }
        QCOMPARE(f.LabelOrdenaporPor->text(), QStringLiteral("Cód. Ruta, Cód. Familia y Cód. Artículo"));
    }

    // What the accumulation leaves empty shows empty, not as 0,00: the unit values of a
    // double-stock article whose lines have no unit-2 quantity, and every amount of a row made
    // only of lines without quantities; the figures it did write show as always.
    void cifrasSinValorVacias()
    {
        const QString lineasDe = QStringLiteral(
            " WHERE ARTICULO IN (SELECT IDARTICULOS FROM ARTICULOS WHERE CODIGO = '%1')"
            " AND PEDIDOVENTA IN (SELECT IDPEDIDOSVENTA FROM PEDIDOSVENTA WHERE EMPRESA = 1)");
        preparar(true, {QStringLiteral("UPDATE ARTICULOS SET DOBLESTOCK = 1 WHERE CODIGO = 'AR0001'"),
                        QStringLiteral("UPDATE LINEASPEDIDOVENTA SET CANTIDADPEDIDASTOCK2 = 0") + lineasDe.arg("AR0001"),
                        QStringLiteral("UPDATE ARTICULOS SET DOBLESTOCK = 0 WHERE CODIGO = 'AR0002'"),
                        QStringLiteral("UPDATE LINEASPEDIDOVENTA SET CANTIDADPEDIDASTOCK1 = 0, CANTIDADPEDIDASTOCK2 = 0")
                            + lineasDe.arg("AR0002")});
        TFormInformeCarga &f = abrir(false);
        f.BotonConfirmar->click();
        QCOMPARE(e.avisos(), QStringList());
        data::DataSet &t = *DatosInformes->RxInformeCarga;
        TqnDBGrid &g = *f.qnDBGridMovimientos;
        auto texto = [&](const QString &articulo, const char *campo) {
            int fila = 0;
            for (t.first(); !t.eof(); t.next(), ++fila)
                if (t.fieldByName("CodigoArticulo")->asString() == articulo)
                    return e.textoRejilla(g, fila, QLatin1String(campo));
            return QStringLiteral("<no row>");
        };
        for (const char *campo : {"PMC_Unidad", "PMV_Unidad"})
            QCOMPARE(texto("AR0001", campo), QString());
        QVERIFY(!texto("AR0001", "Margen_Beneficio").isEmpty());
        QVERIFY(!texto("AR0001", "Cantidad_1").isEmpty());
        for (const char *campo : {"PMC_Unidad", "PMV_Unidad", "Margen_Beneficio", "Porc_Beneficio", "PMC_Total",
                                  "TotalImporteLinea", "Cajas", "Cantidad_1", "Cantidad_2"})
            QCOMPARE(texto("AR0002", campo), QString());
        QVERIFY(!texto("AR0002", "Devoluciones1").isEmpty());
    }

    // The pre-selection paints the ticked documents on their light colour and the row under
    // the cursor on the dark one, in bold; its dates show the day.
    void preSeleccionPintaLasMarcadas()
    {
        preparar();
        TFormInformeCarga &f = abrir(false);
        QStringList vistas, esperadas;
        preseleccion(f, [&](TFormSeleccionInformeCarga &s) {
            data::DataSet &t = *FormInformeCarga->RxSeleccionDatos;
            t.first();
            t.next();
            t.edit();
            t.fieldByName("Seleccionar")->setAsInteger(0);
            t.post();
            t.first();
            QAbstractItemModel &m = *s.qnDBGridSeleccion->model();
            const QColor marcada(0xFD, 0xEF, 0xDF), cursor(0x3A, 0x6D, 0xA5);
            int fila = 0;
            for (t.first(); !t.eof(); t.next(), ++fila) {
                const QColor debido = fila == 0 ? cursor : fila == 1 ? QColor() : marcada;
                esperadas << QStringLiteral("%1 %2 %3 %4")
                                 .arg(fila)
                                 .arg(debido.name())
                                 .arg(fila == 0)
                                 .arg(t.fieldByName("Fecha")->asDateTime().date().toString("dd/MM/yyyy"));
            }
            // The cursor on the first row while the cells are read.
            t.first();
            for (int r = 0; r < fila; ++r) {
                const QModelIndex i = m.index(r, 2);
                const QColor fondo = m.data(i, Qt::BackgroundRole).value<QColor>();
                const QVariant fuente = m.data(i, Qt::FontRole);
                vistas << QStringLiteral("%1 %2 %3 %4")
                              .arg(r)
                              .arg(fondo.name())
                              .arg(fuente.isValid() && fuente.value<QFont>().bold())
                              .arg(e.textoRejilla(*s.qnDBGridSeleccion, r, QStringLiteral("Fecha")));
            }
            t.first();
            s.BitBtnFacturar->click();
        });
        FormInformeCarga = &f;
        f.BotonConfirmar->click();
        FormInformeCarga = nullptr;
        QVERIFY(esperadas.size() >= 3);
        QCOMPARE(vistas, esperadas);
    }

    // "Excel" offers the columns the grid can show, none of the fields the load table keeps for
    // other listings (lots, delivery runs, stock short...).
    void excelOfreceLasColumnasDeLaRejilla()
    {
        preparar(false);
        TFormInformeCarga &f = abrir(true);
        f.BotonConfirmar->click();
        TFormExportacionExcell d;
        d.Inicializar(DatosInformes->dsRxInformeCarga, QString());
        QStringList ofrecidas, rejilla;
        for (const TRejillaExportacion::Columna &c : d.DBGridExcell.Columnas())
            ofrecidas << c.Campo->fieldName();
        for (const QString &c : f.qnDBGridMovimientos->Selected)
            rejilla << c.section(QLatin1Char('\t'), 0, 0);
        ofrecidas.sort();
        rejilla.sort();
        QCOMPARE(ofrecidas, rejilla);
    }
};

QTEST_MAIN(tst_TFormInformeCarga)
#include "tst_tforminformecarga.moc"
