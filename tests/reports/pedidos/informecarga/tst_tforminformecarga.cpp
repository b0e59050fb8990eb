#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/data/mensajesimple.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/tdatosinformes.h"
#include "platform/dataset/field.h"
#include "platform/text/numberformat.h"
#include "reports/pedidos/informecarga/ordenacioncarga.h"
#include "reports/pedidos/informecarga/tforminformecarga.h"
#include "reports/pedidos/informecarga/tformseleccioninformecarga.h"
#include "tests/reports/comun/entornoinforme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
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
    void preparar(bool conActualizacion = true)
    {
        e.impresiones.clear();
        e.cerrados.clear();
        e.grabarServicios();
        e.modulos.preparar();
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
        QCOMPARE(p.Seleccion.value("FechaEntregaDesde").toDateTime().date(), QDate::currentDate());
        QCOMPARE(p.Seleccion.value("FechasPreparacionCargaHasta").toDateTime().date(), QDate::currentDate().addDays(1));
        // "Listado" prints the rows as they stand: no new run.
        t.first();
        f.SpeedButtonListado->click();
        QCOMPARE(e.impresiones.size(), 2);
        QCOMPARE(t.recordCount(), esperado.size());
        FormInformeCarga = nullptr;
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
};

QTEST_MAIN(tst_TFormInformeCarga)
#include "tst_tforminformecarga.moc"
