#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/modules/tqnibquerycalculada.h"
#include "core/varios/varios.h"
#include "platform/dataset/field.h"
#include "platform/text/numberformat.h"
#include "reports/clientes/historicoarticulos/tformhistoricoarticulosporcliente.h"
#include "tests/reports/comun/entornoinforme.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <cmath>

// The line figures a title can sort by, each its own column of the lines, in the query's order.
const char *const kCifras[] = {"PRECIO",        "IMPORTEDESCUENTOS", "IMPORTEIVA",           "PORCENTAJEIVA",
                               "PORCENTAJERECARGO", "IMPORTERECARGO", "BASEIMPONIBLE",       "IMPORTELINEA",
                               "IMPORTEBRUTO",  "BASECOMISION",      "IMPORTECOMISIONES",    "PORCENTAJEDESCUENTOS",
                               "DESCUENTO1",    "DESCUENTO2",        "DESCUENTO3",           "PRECIODIVISA",
                               "PRECIOMEDIOCOSTE"};

// The article history per customer on the sample database, session company 2, whose notes to
// customer CM00007 go to two shipping addresses (boxes, a return, a free line and an article of
// double stock).
class tst_TFormHistoricoArticulosPorCliente : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormHistoricoArticulosPorCliente> e;
    QMenu *m_menu = nullptr;

    int idCliente(const char *codigo)
    {
        return e.valor(QStringLiteral("SELECT IDCLIENTES FROM CLIENTES WHERE GRUPOEMPRESAS = 1 AND CODIGO = '%1'")
                           .arg(QLatin1String(codigo)))
            .toInt();
    }
    TFormHistoricoArticulosPorCliente &abrir(const char *codigo)
    {
        const int id = idCliente(codigo);
        auto &h = e.abrir([id, codigo](TFormHistoricoArticulosPorCliente &h) {
            h.IdCliente = id;
            h.qnDBEditLookupCliente->setText(QLatin1String(codigo));
        });
        return h;
    }
    static QStringList columna(data::DataSet &q, const char *campo)
    {
        QStringList l;
        if (!q.isActive())
            return l;
        for (q.first(); !q.eof(); q.next())
            l << q.fieldByName(QLatin1String(campo))->asString();
        return l;
    }
    // The text the grid shows under a field in the row whose article code is `codigo`.
    static QString texto(TqnDBGrid &g, data::DataSet &q, const QString &codigo, const char *campo)
    {
        int fila = 0;
        for (q.first(); !q.eof(); q.next(), ++fila)
            if (q.fieldByName(u"CODIGO"_qs)->asString() == codigo)
                return EntornoInforme<TFormHistoricoArticulosPorCliente>::textoRejilla(g, fila, QLatin1String(campo));
        return u"<none>"_qs;
    }
    // A sum over company 2's lines of CM00007 since the history's from-date, worked out apart.
    double suma(const QString &expresion, const QString &filtro = {})
    {
        return e.valor(QStringLiteral("SELECT SUM(%1) FROM LINEASALBARANVENTA L"
                                      " JOIN ALBARANESVENTA A ON A.IDALBARANESVENTA = L.ALBARANVENTA"
                                      " JOIN ARTICULOS R ON R.IDARTICULOS = L.ARTICULO"
                                      " JOIN CLIENTES C ON C.IDCLIENTES = A.CLIENTE"
                                      " WHERE A.EMPRESA = 2 AND C.CODIGO = 'CM00007' AND A.FECHAALBARAN >= :F %2")
                           .arg(expresion, filtro)
                           .replace(u":F"_qs, u"'"_qs + QDate::currentDate().addDays(-180).toString(u"yyyy-MM-dd"_qs) + u"'"_qs))
            .toDouble();
    }
    static QString mascara(double v) { return text::formatFloat(historico::Formato(DecimalesPrecioEmpresa), v); }

private slots:
    void initTestCase()
    {
        e.iniciar();
        MenuTitulo::Mostrar = [this](QMenu &m) { m_menu = &m; };
    }
    // CM00007's notes are brought to the last weeks, inside the window's default 180 days.
    void init()
    {
        e.preparar({"UPDATE ALBARANESVENTA SET FECHAALBARAN = CAST('TODAY' AS TIMESTAMP) - 20 WHERE EMPRESA = 2 AND NUMERO = 2503",
                    "UPDATE ALBARANESVENTA SET FECHAALBARAN = CAST('TODAY' AS TIMESTAMP) - 10 WHERE EMPRESA = 2 AND NUMERO = 2504"},
                   2);
        m_menu = nullptr;
    }
    void cleanup()
    {
        TFormHistoricoArticulosPorCliente::EjecutarDetalle = {};
        e.liberar();
    }

    void calculosDeLinea_data()
    {
        QTest::addColumn<int>("doble");
        QTest::addColumn<double>("c1");
        QTest::addColumn<double>("c2");
        QTest::addColumn<double>("coste");
        QTest::addColumn<double>("importe");
        QTest::addColumn<double>("pmc");
        QTest::addColumn<double>("beneficio");
        QTest::addColumn<double>("porcentaje");
        QTest::newRow("units") << 0 << 12.0 << 2.0 << 18.0 << 30.0 << 1.5 << 12.0 << 40.0;
        QTest::newRow("quantity 0 gives the cost") << 0 << 0.0 << 0.0 << 3.0 << 0.0 << 3.0 << 0.0 << 0.0;
        QTest::newRow("a return divides by the absolute quantity") << 0 << -6.0 << -1.0 << -9.0 << -15.0 << -1.5 << -6.0 << 40.0;
        QTest::newRow("double stock divides by the second quantity") << 1 << 24.0 << 4.0 << 28.0 << 40.0 << 7.0 << 12.0 << 30.0;
        QTest::newRow("amount 0 gives no profit whatever the cost") << 0 << 5.0 << 0.0 << 10.0 << 0.0 << 2.0 << 0.0 << 0.0;
    }
    void calculosDeLinea()
    {
        QFETCH(int, doble);
        QFETCH(double, c1);
        QFETCH(double, c2);
        QFETCH(double, coste);
        QFETCH(double, importe);
        QFETCH(double, pmc);
        QFETCH(double, beneficio);
        QFETCH(double, porcentaje);
        const historico::CalculosLinea r = historico::CalcularLinea(doble, c1, c2, coste, importe);
        QCOMPARE(r.PmcUnitario, pmc);
        QCOMPARE(r.CostoLinea, coste);
        QCOMPARE(r.ImporteBeneficio, beneficio);
        QCOMPARE(r.PorcentajeBeneficioVenta, porcentaje);
    }

    // The article page: one row per article with the last sale and the sums; the line page: the
    // calculated fields of each line, the totals and the footer; zeros show blank.
    void paginasTotalesYPies()
    {
        auto &h = abrir("CM00007");
        QVERIFY(h.qHistorico->isActive());
        QCOMPARE(columna(*h.qHistorico, "CODIGO"), (QStringList{u"AR0001"_qs, u"AR0002"_qs, u"AR0003"_qs}));
        QCOMPARE(texto(*h.qnDBGridProducto, *h.qHistorico, u"AR0001"_qs, "CANTIDAD1").isEmpty(), false);
        QCOMPARE(texto(*h.qnDBGridProducto, *h.qHistorico, u"AR0003"_qs, "CAJAS"), QString());
        QVERIFY(h.qnBotonVerDetalle->isVisibleTo(&h));
        // the product page's columns, in their order and with their titles
        QStringList titulos;
        for (int c = 0; c < h.qnDBGridProducto->model()->columnCount(); ++c)
            if (!h.qnDBGridProducto->isColumnHidden(c))
                titulos << h.qnDBGridProducto->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titulos, (QStringList{u"Familia"_qs, u"Cód. Artículo"_qs, u"Artículo"_qs, u"Cajas"_qs, u"Cantidad 1"_qs,
                                       u"Cantidad 2"_qs, u"Fecha Ult. Venta"_qs, u"Cód. Familia"_qs}));
        // the customer's name, as the caller gives it, takes no typing
        h.qnDBEditNombre->setText(u"Cliente CM00007"_qs);
        QTest::keyClicks(h.qnDBEditNombre, u"xyz"_qs);
        QCOMPARE(h.qnDBEditNombre->text(), u"Cliente CM00007"_qs);

        h.PageControlCentral->setCurrentWidget(h.TabSheetDetallado);
        QVERIFY(!h.qnBotonVerDetalle->isVisibleTo(&h));
        TqnIBQueryCalculada &d = *h.qHistoricoDetallado;
        QCOMPARE(d.recordCount(), 4);
        for (d.first(); !d.eof(); d.next()) {
            const QString codigo = d.fieldByName(u"CODIGO"_qs)->asString();
            const double pmc = d.fieldByName(u"PmcUnitario"_qs)->asFloat();
            if (codigo == u"AR0002")
                QCOMPARE(pmc, 7.0); // 28 over the 4 boxes of its second stock unit
            else if (codigo == u"AR0003") {
                QCOMPARE(pmc, 3.0);
                QCOMPARE(d.fieldByName(u"ImporteBeneficio"_qs)->asFloat(), 0.0);
            } else if (d.fieldByName(u"CANTIDAD1"_qs)->asFloat() < 0)
                QCOMPARE(pmc, -1.5);
        }
        const QString q = u"(CASE WHEN R.DOBLESTOCK = 1 THEN L.CANTIDADSTOCK2 ELSE L.CANTIDADSTOCK1 END)"_qs;
        QCOMPARE(h.Precio, suma(u"L.PRECIO"_qs));
        QCOMPARE(h.ImporteLinea, suma(u"L.IMPORTELINEA"_qs));
        QCOMPARE(h.Cajas, suma(u"L.UNIDADESCAJA"_qs));
        QCOMPARE(h.Cantidad1, suma(u"L.CANTIDADSTOCK1"_qs));
        QCOMPARE(h.Cantidad2, suma(u"L.CANTIDADSTOCK2"_qs));
        QCOMPARE(h.CostoLinea, suma(u"L.PRECIOMEDIOCOSTE"_qs));
        QCOMPARE(h.ImporteBeneficio, suma(u"IIF(L.IMPORTELINEA = 0, 0, L.IMPORTELINEA - L.PRECIOMEDIOCOSTE)"_qs));
        QVERIFY(std::fabs(h.PMC - suma(u"IIF(%1 = 0, L.PRECIOMEDIOCOSTE, L.PRECIOMEDIOCOSTE / ABS(%1))"_qs.arg(q))) < 1e-9);
        QCOMPARE(h.qnDBGridDetallado->footerValue(u"PRECIO"_qs), mascara(h.Precio));
        QCOMPARE(h.qnDBGridDetallado->footerValue(u"IMPORTELINEA"_qs), mascara(h.ImporteLinea));
        QCOMPARE(h.qnDBGridDetallado->footerValue(u"PmcUnitario"_qs), mascara(h.PMC));
        // The free line shows blanks, not zeros.
        int fila = 0;
        for (d.first(); !d.eof() && d.fieldByName(u"CODIGO"_qs)->asString() != u"AR0003"; d.next())
            ++fila;
        for (const char *c : {"CANTIDAD1", "IMPORTELINEA", "ImporteBeneficio", "PorcentajeBeneficioVenta", "PRECIO"})
            QVERIFY2(EntornoInforme<TFormHistoricoArticulosPorCliente>::textoRejilla(*h.qnDBGridDetallado, fila,
                                                                                      QLatin1String(c))
                         .isEmpty(),
                     c);
        QVERIFY(!EntornoInforme<TFormHistoricoArticulosPorCliente>::textoRejilla(*h.qnDBGridDetallado, fila,
                                                                                  u"PmcUnitario"_qs)
                     .isEmpty());
    }

    // One shipping address restricts both pages; "Todas" brings every address back at once.
    void filtroDeDireccion()
    {
        auto &h = abrir("CM00007");
        h.CheckBoxDireccionesEnvioTodas->click();
        QVERIFY(h.qnDBEditLookupDireccionEnvio->isEnabled());
        h.qnDBEditLookupDireccionEnvio->CargarDataSetResultadoSinVentana(u"Almacén Sur"_qs, true, true, false);
        QVERIFY(h.IdDireccionEnvio > 0);
        QCOMPARE(columna(*h.qHistorico, "CODIGO"), (QStringList{u"AR0001"_qs, u"AR0003"_qs}));
        // The last sale to that address.
        const QDateTime sur = e.valor(u"SELECT MAX(A.FECHAALBARAN) FROM ALBARANESVENTA A"
                                   " JOIN CLIENTES C ON C.IDCLIENTES = A.CLIENTE WHERE C.CODIGO = 'CM00007'"_qs)
                                .toDateTime();
        h.qHistorico->first();
        QCOMPARE(h.qHistorico->fieldByName(u"FECHAALBARAN"_qs)->asDateTime(), sur);
        QCOMPARE(h.qHistorico->fieldByName(u"CANTIDAD1"_qs)->asFloat(), -6.0);
        h.PageControlCentral->setCurrentWidget(h.TabSheetDetallado);
        QCOMPARE(h.qHistoricoDetallado->recordCount(), 2);
        QCOMPARE(h.ImporteLinea, -15.0);
        QCOMPARE(h.qnDBGridDetallado->model()->rowCount(), 2);
        h.CheckBoxDireccionesEnvioTodas->click();
        QCOMPARE(h.IdDireccionEnvio, 0);
        QCOMPARE(h.qHistoricoDetallado->recordCount(), 4);
        // The grid follows the new load.
        QCOMPARE(h.qnDBGridDetallado->model()->rowCount(), 4);
        QVERIFY(!h.qnDBEditLookupDireccionEnvio->isEnabled());
        QVERIFY(h.qnDBEditLookupDireccionEnvio->text().isEmpty());
    }

    // "F6  -  Ver Detalle": the lines of the current article with their totals; on an empty page
    // the boxes read " - " and there are no lines.
    void verDetalle()
    {
        auto &h = abrir("CM00007");
        QString articulo, familia;
        int lineas = -1;
        QString pieCantidad;
        bool menuCalculado = true, menuNumero = false;
        TFormHistoricoArticulosPorCliente::EjecutarDetalle = [&](QDialog &d) {
            auto &v = static_cast<TFormVerDetalleHistoricoArticuloCliente &>(d);
            articulo = v.EditArticulo->text();
            familia = v.EditFamilia->text();
            lineas = FormHistoricoArticulosPorCliente->qHistoricoDetallado->recordCount();
            pieCantidad = v.qnDBGridDetalle->footerValue(u"CANTIDAD1"_qs);
            // A calculated column's title is refused with a message and offers no sort.
            v.qnDBGridDetalleTitleButtonClick(u"PmcUnitario"_qs);
            menuCalculado = m_menu != nullptr;
            // A sort by number, descending, in the detail window, from the title's menu.
            v.qnDBGridDetalleTitleButtonClick(u"NUMERO"_qs);
            menuNumero = m_menu != nullptr;
            v.OrdenarelCampoAscendenteClick(true);
            return 0;
        };
        h.qHistorico->first();
        h.qnBotonVerDetalle->click();
        QVERIFY(articulo.startsWith(u"AR0001 - "_qs));
        QVERIFY(familia.startsWith(u"ALI - "_qs));
        QCOMPARE(lineas, 2);
        QCOMPARE(pieCantidad, mascara(6));
        QVERIFY(!menuCalculado);
        QVERIFY(menuNumero);
        QCOMPARE(e.avisos(), QStringList{u"No se puede ordenar por el Campo P.M.C."_qs});
        QCOMPARE(columna(*h.qHistoricoDetallado, "NUMERO"), (QStringList{u"2504"_qs, u"2503"_qs}));
        QCOMPARE(h.FieldName, u"ALBARANESVENTA.NUMERO"_qs);

        auto &vacio = abrir("CM00001");
        QCOMPARE(vacio.qHistorico->recordCount(), 0);
        vacio.qnBotonVerDetalle->click();
        QCOMPARE(articulo, u" - "_qs);
        QCOMPARE(familia, u" - "_qs);
        QCOMPARE(lineas, 0);
        QCOMPARE(vacio.ImporteLinea, 0.0);
    }

    // The detail window lists the article's lines by series and number, whatever order they
    // were stored in: note 2503 is renumbered after 2504.
    void elDetalleVaPorSerieYNumero()
    {
        e.liberar();
        e.preparar({"UPDATE ALBARANESVENTA SET FECHAALBARAN = CAST('TODAY' AS TIMESTAMP) - 20, NUMERO = 2599"
                    " WHERE EMPRESA = 2 AND NUMERO = 2503",
                    "UPDATE ALBARANESVENTA SET FECHAALBARAN = CAST('TODAY' AS TIMESTAMP) - 10 WHERE EMPRESA = 2 AND NUMERO = 2504"},
                   2);
        auto &h = abrir("CM00007");
        QStringList numeros;
        TFormHistoricoArticulosPorCliente::EjecutarDetalle = [&](QDialog &) {
            numeros = columna(*FormHistoricoArticulosPorCliente->qHistoricoDetallado, "NUMERO");
            return 0;
        };
        h.qHistorico->first();
        h.qnBotonVerDetalle->click();
        QCOMPARE(numeros, (QStringList{u"2504"_qs, u"2599"_qs}));
    }

    // A title click: the sort by the last sale date on the article page; a calculated column is
    // refused; only an origin of the query's own fields ever reaches the statement.
    void ordenacionDelUsuario()
    {
        auto &h = abrir("CM00007");
        h.qnDBGridProductoTitleButtonClick(*h.qnDBGridProducto, u"FECHAALBARAN"_qs);
        QVERIFY(m_menu);
        QCOMPARE(h.FieldName, u"FECHAALBARAN"_qs);
        QVERIFY(h.PopupMenuExtracto.Descendente->text().startsWith(u"Ordenar Descendente por el Campo:   "_qs));
        h.PopupMenuExtracto.Descendente->trigger();
        QStringList fechas;
        for (h.qHistorico->first(); !h.qHistorico->eof(); h.qHistorico->next())
            fechas << h.qHistorico->fieldByName(u"FECHAALBARAN"_qs)->asDateTime().toString(Qt::ISODate);
        QCOMPARE(fechas.size(), 3);
        QVERIFY(fechas[0] >= fechas[1] && fechas[1] >= fechas[2]);
        QVERIFY(fechas[0] > fechas[2]);
        // Ascending brings the order back round.
        h.PopupMenuExtracto.Ascendente->trigger();
        h.qHistorico->first();
        QCOMPARE(h.qHistorico->fieldByName(u"FECHAALBARAN"_qs)->asDateTime().toString(Qt::ISODate), fechas[2]);

        h.PageControlCentral->setCurrentWidget(h.TabSheetDetallado);
        m_menu = nullptr;
        h.qnDBGridProductoTitleButtonClick(*h.qnDBGridDetallado, u"PmcUnitario"_qs);
        QVERIFY(!m_menu);
        QCOMPARE(e.avisos().last(), u"No se puede ordenar por el Campo P.M.C."_qs);
        // Text that is no origin of the query's fields is ignored.
        const QStringList antes = columna(*h.qHistoricoDetallado, "NUMERO");
        h.FieldName = u"ALBARANESVENTA.NUMERO; DELETE FROM CLIENTES"_qs;
        h.OrdenarelCampoAscendenteClick(true);
        QCOMPARE(columna(*h.qHistoricoDetallado, "NUMERO"), antes);
        QCOMPARE(historico::OrderByCampo(false, u"ALBARANESVENTA.NUMERO"_qs, true), u"ORDER BY ALBARANESVENTA.NUMERO DESC"_qs);
        QVERIFY(historico::OrderByCampo(false, u"NO"_qs, false).isEmpty());
        QVERIFY(historico::OrderByCampo(true, u"ALBARANESVENTA.NUMERO"_qs, false).isEmpty());
    }

    // A title click sorts the page by that column's own field, both ways. The rows are set so that
    // each field sorts them otherwise than the fields beside it: names against codes, the series
    // and the dates against the numbers, each figure against the next.
    void cadaTituloOrdenaPorSuCampo_data()
    {
        QTest::addColumn<bool>("articulos");
        QTest::addColumn<QStringList>("campos");
        QTest::newRow("articles") << true
                                  << QStringList{u"CODIGO"_qs,        u"NOMBRE"_qs,    u"CODIGOFAMILIA"_qs,
                                                 u"NOMBREFAMILIA"_qs, u"FECHAALBARAN"_qs, u"CANTIDAD1"_qs,
                                                 u"CANTIDAD2"_qs,     u"CAJAS"_qs};
        QStringList lineas{u"NOMBREFAMILIA"_qs, u"CODIGO"_qs, u"NOMBRE"_qs, u"DOBLESTOCK"_qs, u"CODIGOSERIE"_qs,
                           u"NUMERO"_qs, u"FECHAALBARAN"_qs, u"CANTIDAD1"_qs, u"CANTIDAD2"_qs, u"CAJAS"_qs,
                           u"CODIGOFAMILIA"_qs};
        for (const char *c : kCifras)
            lineas << QLatin1String(c);
        QTest::newRow("lines") << false << lineas;
    }
    void cadaTituloOrdenaPorSuCampo()
    {
        QFETCH(bool, articulos);
        QFETCH(QStringList, campos);
        // Note 2503 (AR0001, AR0002) in series B and ten days back, 2504 (AR0001, AR0003) in
        // series A and twenty days back; article names the other way round from their codes, of
        // double stock AR0002 and AR0003; families ALI "Mercado", LIM "Aseo" (AR0002), BEB "Zumos".
        e.modulos.ejecutar(
            {"UPDATE ALBARANESVENTA SET FECHAALBARAN = CAST('TODAY' AS TIMESTAMP) - 10, SERIEDOCUMENTO ="
             " (SELECT IDSERIESDOCUMENTOS FROM SERIESDOCUMENTOS WHERE EMPRESA = 2 AND CODIGO = 'B')"
             " WHERE EMPRESA = 2 AND NUMERO = 2503",
             "UPDATE ALBARANESVENTA SET FECHAALBARAN = CAST('TODAY' AS TIMESTAMP) - 20 WHERE EMPRESA = 2 AND NUMERO = 2504",
             "UPDATE ARTICULOS SET NOMBRE = 'C' || NOMBRE WHERE GRUPOEMPRESAS = 1 AND CODIGO = 'AR0001'",
             "UPDATE ARTICULOS SET NOMBRE = 'B' || NOMBRE, FAMILIA = (SELECT IDFAMILIASARTICULOS FROM FAMILIASARTICULOS"
             " WHERE GRUPOEMPRESAS = 1 AND CODIGO = 'LIM') WHERE GRUPOEMPRESAS = 1 AND CODIGO = 'AR0002'",
             "UPDATE ARTICULOS SET NOMBRE = 'A' || NOMBRE, DOBLESTOCK = 1 WHERE GRUPOEMPRESAS = 1 AND CODIGO = 'AR0003'",
             "UPDATE FAMILIASARTICULOS SET NOMBRE = CASE CODIGO WHEN 'ALI' THEN 'Mercado' WHEN 'BEB' THEN 'Zumos'"
             " ELSE 'Aseo' END WHERE GRUPOEMPRESAS = 1"});
        // Each figure of the lines 2503/1, 2504/1, 2503/2, 2504/2 goes 10, 11, 12, 13, and the next
        // figure the other way round.
        const QPair<int, int> lineasEnOrden[] = {{2503, 1}, {2504, 1}, {2503, 2}, {2504, 2}};
        for (int i = 0; i < 4; ++i) {
            QStringList valores;
            int k = 0;
            for (const char *c : {"CANTIDADSTOCK1", "CANTIDADSTOCK2", "UNIDADESCAJA"})
                valores << u"%1 = %2"_qs.arg(QLatin1String(c)).arg(10 + (k++ % 2 ? 3 - i : i));
            for (const char *c : kCifras)
                valores << u"%1 = %2"_qs.arg(QLatin1String(c)).arg(10 + (k++ % 2 ? 3 - i : i));
            const QByteArray sql = (u"UPDATE LINEASALBARANVENTA SET "_qs + valores.join(u", "_qs)
                                    + u" WHERE IDLINEASALBARANVENTA = (SELECT L.IDLINEASALBARANVENTA FROM"
                                      " LINEASALBARANVENTA L JOIN ALBARANESVENTA A ON A.IDALBARANESVENTA ="
                                      " L.ALBARANVENTA WHERE A.EMPRESA = 2 AND A.NUMERO = %1 AND L.NUMEROLINEA = %2)"_qs
                                          .arg(lineasEnOrden[i].first)
                                          .arg(lineasEnOrden[i].second))
                                       .toUtf8();
            e.modulos.ejecutar(sql.constData());
        }
        auto &h = abrir("CM00007");
        if (!articulos)
            h.PageControlCentral->setCurrentWidget(h.TabSheetDetallado);
        TqnDBGrid &g = articulos ? *h.qnDBGridProducto : *h.qnDBGridDetallado;
        data::DataSet &q = articulos ? static_cast<data::DataSet &>(*h.qHistorico) : *h.qHistoricoDetallado;
        for (const QString &campo : campos) {
            for (bool descendente : {false, true}) {
                h.qnDBGridProductoTitleButtonClick(g, campo);
                (descendente ? h.PopupMenuExtracto.Descendente : h.PopupMenuExtracto.Ascendente)->trigger();
                QVERIFY(q.isActive());
                QCOMPARE(q.recordCount(), articulos ? 3 : 4);
                // Each row against the one before it.
                QString antes;
                for (q.first(); !q.eof(); q.next()) {
                    const data::Field &f = *q.fieldByName(campo);
                    const QString v = data::isTextType(f.dataType()) ? f.asString()
                        : data::isDateTimeType(f.dataType())         ? f.asDateTime().toString(Qt::ISODate)
                                                                     : u"%1"_qs.arg(f.asFloat(), 12, 'f', 2, u'0');
                    QVERIFY2(antes.isEmpty() || (descendente ? v <= antes : v >= antes),
                             qPrintable(campo + (descendente ? u" descending: "_qs : u" ascending: "_qs) + antes
                                        + u" then "_qs + v));
                    antes = v;
                }
                // The grid shows the new order.
                q.first();
                QCOMPARE(EntornoInforme<TFormHistoricoArticulosPorCliente>::textoRejilla(g, 0, u"CODIGO"_qs),
                         q.fieldByName(u"CODIGO"_qs)->asString());
                q.last();
                QCOMPARE(EntornoInforme<TFormHistoricoArticulosPorCliente>::textoRejilla(g, q.recordCount() - 1, u"CODIGO"_qs),
                         q.fieldByName(u"CODIGO"_qs)->asString());
            }
        }
    }

    // The current row of the grid that has the focus: light blue, its text blue and bold; the
    // other rows and a grid without the focus keep their colours.
    void filaActualDeLaRejillaConFoco()
    {
        auto &h = abrir("CM00007");
        h.qnDBGridProducto->setFocus();
        QTRY_VERIFY(h.qnDBGridProducto->hasFocus());
        for (bool activa : {true, false}) {
            QColor fondo(Qt::white), texto(Qt::black);
            QFont fuente;
            h.qnDBGridProducto->OnCalcCellColors(nullptr, fondo, texto, fuente, activa);
            QCOMPARE(fondo, activa ? QColor(166, 202, 240) : QColor(Qt::white));
            QCOMPARE(texto, activa ? QColor(Qt::blue) : QColor(Qt::black));
            QCOMPARE(fuente.bold(), activa);
        }
        QColor fondo(Qt::white), texto(Qt::black);
        QFont fuente;
        h.qnDBGridDetallado->OnCalcCellColors(nullptr, fondo, texto, fuente, true);
        QCOMPARE(fondo, QColor(Qt::white));
        QVERIFY(!fuente.bold());
    }

    // A query error is shown with its text and the window goes on.
    void unErrorSeMuestraYSigue()
    {
        e.modulos.ejecutar("ALTER TABLE LINEASALBARANVENTA DROP PRECIODIVISA");
        auto &h = abrir("CM00007");
        QVERIFY(h.qHistorico->isActive());
        h.PageControlCentral->setCurrentWidget(h.TabSheetDetallado);
        QVERIFY(!h.qHistoricoDetallado->isActive());
        QVERIFY(!e.avisos().isEmpty());
        QVERIFY(e.avisos().last().contains(u"PRECIODIVISA"_qs, Qt::CaseInsensitive));
        QCOMPARE(h.ImporteLinea, 0.0);
        h.PageControlCentral->setCurrentWidget(h.TabSheetProducto);
        QVERIFY(h.qHistorico->isActive());
    }
};

QTEST_MAIN(tst_TFormHistoricoArticulosPorCliente)
#include "tst_tformhistoricoarticulosporcliente.moc"
