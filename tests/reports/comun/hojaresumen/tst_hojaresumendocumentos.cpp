#include "core/data/mensajesimple.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/tdatoscobros.h"
#include "core/modules/tibdatosventas.h"
#include "core/modules/tqnibquerycalculada.h"
#include "core/session/tdatossesion.h"
#include "controls/buttons/tqnradiogroup.h"
#include "reports/comun/hojaresumen/tformqrresumenventasagrupado.h"
#include "reports/comun/hojaresumen/thojaresumeninformecomisiones.h"
#include "tests/core/modules/entornomodulos.h"
#include "tests/reports/comun/entornoinforme.h"

#include <QMap>
#include <QPushButton>
#include <QApplication>
#include <QTest>

#include <array>
#include <cmath>

namespace {

using Sumas = std::array<double, 16>;

// The groupings in the order of the sheet's radio items: the printed code and name columns.
struct Columnas
{
    const char *codigo;
    const char *nombre;
};
const Columnas kColumnas[] = {{"CODIGOFAMILIA", "NOMBREFAMILIA"}, {"CODIGOACTIVIDAD", "NOMBREACTIVIDAD"},
                              {"CODIGOMARCA", "NOMBREMARCA"},     {"CODIGOGAMA", "NOMBREGAMA"},
                              {"CODIGOAGENTE", "NOMBREAGENTE"},   {"CODIGOZONA", "NOMBREZONA"},
                              {"CODIGORUTA", "NOMBRERUTA"},       {"CODIGOARTICULO", "NOMBREARTICULO"}};

// One sales line as the test reads it: the summed columns, and the code and name of each
// grouping it falls under (a customer on several routes: every one).
struct Linea
{
    Sumas sumas{};
    QString codigos[8], nombres[8];
    int cliente = 0, documento = 0;
};

} // namespace

// The summary sheet over the documents of a company, from the database: every line of each
// document summed under its family, activity, brand, range, agent, zone, route or article, as
// the test works them out line by line; the invoices' agent is the one who collects them, the
// notes' their main agent; the invoice listings of the collections module read their invoices
// from that module's query.
class tst_HojaResumenDocumentos : public QObject
{
    Q_OBJECT

    EntornoModulos m;

    // The lines of the company's notes (or invoices) with every grouping's code and name.
    QList<Linea> lineas(bool facturas, int empresa)
    {
        const QString t = facturas ? QStringLiteral("FACTURAVENTA") : QStringLiteral("ALBARANVENTA");
        const QString documentos = facturas ? QStringLiteral("FACTURASVENTA") : QStringLiteral("ALBARANESVENTA");
        const QString sql =
            QStringLiteral(
                "SELECT L.CANTIDADSTOCK1, L.CANTIDADSTOCK2, L.PRECIO, L.PRECIOMEDIOCOSTE, L.PRECIODIVISA,"
                " L.PORCENTAJEIVA, L.PORCENTAJERECARGO, L.PORCENTAJEDESCUENTOS, L.IMPORTEDESCUENTOS, L.IMPORTEIVA,"
                " L.IMPORTERECARGO, L.IMPORTEBRUTO, L.BASEIMPONIBLE, L.IMPORTELINEA, L.BASECOMISION,"
                " L.IMPORTECOMISIONES,"
                " F.CODIGO, F.NOMBRE, AC.CODIGO, AC.NOMBRE, M.CODIGO, M.NOMBRE, G.CODIGO, G.NOMBRE,"
                " Z.CODIGO, Z.NOMBRE, A.CODIGO, A.NOMBRE, D.CLIENTE, D.ID%2"
                " FROM LINEAS%1 L JOIN %2 D ON D.ID%2 = L.%1"
                " JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO"
                " LEFT JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = A.FAMILIA"
                " LEFT JOIN ACTIVIDADESARTICULOS AC ON AC.IDACTIVIDADESARTICULOS = F.ACTIVIDAD"
                " LEFT JOIN MARCAS M ON M.IDMARCAS = A.MARCA LEFT JOIN GAMAS G ON G.IDGAMAS = A.GAMA"
                " LEFT JOIN CLIENTES C ON C.IDCLIENTES = D.CLIENTE LEFT JOIN ZONAS Z ON Z.IDZONAS = C.ZONA"
                " WHERE D.EMPRESA = :E")
                .arg(t, documentos);
        QList<Linea> l = m.leer(sql, {{QStringLiteral("E"), empresa}}, [](fb::Statement &st) {
            Linea x;
            for (int i = 0; i < 16; ++i)
                x.sumas[i] = st.value(i).toDouble();
            const int grupos[] = {0, 1, 2, 3, 5, 7};
            for (int g = 0; g < 6; ++g) {
                x.codigos[grupos[g]] = st.value(16 + 2 * g).toString().trimmed();
                x.nombres[grupos[g]] = st.value(17 + 2 * g).toString().trimmed();
            }
            x.cliente = st.value(28).toInt();
            x.documento = st.value(29).toInt();
            return x;
        });
        // The agent: who collects the invoice; the note's main agent.
        const QString agentes = facturas ? QStringLiteral("SELECT D.IDFACTURASVENTA, AG.CODIGO, AG.NOMBRE FROM FACTURASVENTA D"
                                                          " JOIN AGENTESVENTA AG ON AG.IDAGENTESVENTA = D.AGENTEENCARGADOCOBRO")
                                         : QStringLiteral("SELECT X.ALBARANVENTA, AG.CODIGO, AG.NOMBRE FROM AGENTESALBARANESVENTA X"
                                                          " JOIN AGENTESVENTA AG ON AG.IDAGENTESVENTA = X.AGENTEVENTA"
                                                          " WHERE X.AGENTEPRINCIPAL = 1");
        QMap<int, QPair<QString, QString>> agente;
        for (const auto &a : m.leer(agentes, {}, [](fb::Statement &st) {
                 return qMakePair(st.value(0).toInt(), qMakePair(st.value(1).toString().trimmed(), st.value(2).toString().trimmed()));
             }))
            agente[a.first] = a.second;
        for (Linea &x : l) {
            x.codigos[4] = agente.value(x.documento).first;
            x.nombres[4] = agente.value(x.documento).second;
        }
        return l;
    }

    // The routes of each customer: code and name.
    QMultiMap<int, QPair<QString, QString>> rutas()
    {
        QMultiMap<int, QPair<QString, QString>> r;
        for (const auto &x : m.leer(QStringLiteral("SELECT CR.CLIENTE, R.CODIGO, R.NOMBRE FROM CLIENTESRUTAS CR"
                                                   " JOIN RUTAS R ON R.IDRUTAS = CR.RUTA"),
                                    {}, [](fb::Statement &st) {
                                        return qMakePair(st.value(0).toInt(), qMakePair(st.value(1).toString().trimmed(),
                                                                                       st.value(2).toString().trimmed()));
                                    }))
            r.insert(x.first, x.second);
        return r;
    }

    // What the sheet should print: sums and name per code of the grouping.
    void esperado(const QList<Linea> &l, int agrupacion, QMap<QString, Sumas> &sumas, QMap<QString, QString> &nombres)
    {
        const QMultiMap<int, QPair<QString, QString>> r = rutas();
        for (const Linea &x : l) {
            QList<QPair<QString, QString>> grupos;
            if (agrupacion == 6)
                grupos = r.values(x.cliente);
            else
                grupos << qMakePair(x.codigos[agrupacion], x.nombres[agrupacion]);
            if (grupos.isEmpty())
                grupos << qMakePair(QString(), QString());
            for (const auto &g : grupos) {
                Sumas &s = sumas[g.first];
                for (int i = 0; i < 16; ++i)
                    s[i] += x.sumas[i];
                nombres[g.first] = g.first.isEmpty() && agrupacion != 7 ? QString() : g.second;
            }
        }
    }

    static void comparar(const QString &que, double impreso, double esperado)
    {
        QVERIFY2(std::abs(impreso - esperado) < 0.005,
                 qPrintable(QStringLiteral("%1: %2 in place of %3").arg(que).arg(impreso).arg(esperado)));
    }

    // Runs the sheet on the open id source and checks every printed line and the totals.
    void comprobarHoja(int listado, int agrupacion, const QList<Linea> &l)
    {
        QMap<QString, Sumas> sumas;
        QMap<QString, QString> nombres;
        esperado(l, agrupacion, sumas, nombres);
        TFormQRResumenVentasAgrupado hoja;
        hoja.Inicializar(listado, agrupacion);
        comprobarHoja(hoja, listado, agrupacion, sumas, nombres);
    }

    void comprobarHoja(TFormQRResumenVentasAgrupado &hoja, int listado, int agrupacion, const QMap<QString, Sumas> &sumas,
                       const QMap<QString, QString> &nombres)
    {
        QString error;
        QVERIFY2(hoja.Preparar(&error), qPrintable(error));
        QCOMPARE(hoja.Titulo(), listado == 8600 ? QStringLiteral("RESUMEN DE ALBARANES") : QStringLiteral("RESUMEN DE FACTURAS"));
        TqnRxMemoryData &d = *hoja.Detalle();
        const QStringList &campos = TFormQRResumenVentasAgrupado::CamposSumados();
        QStringList codigos;
        const char *sinGrupo[] = {"Sin Familia", "Sin Actividad", "Sin Marca", "Sin Gama", "Sin Agente", "Sin Zona", "Sin Ruta", ""};
        for (d.first(); !d.eof(); d.next()) {
            const QString codigo = d.fieldByName(kColumnas[agrupacion].codigo)->asString().trimmed();
            codigos << codigo;
            QVERIFY2(sumas.contains(codigo), qPrintable(codigo));
            const QString nombre = d.fieldByName(kColumnas[agrupacion].nombre)->asString().trimmed();
            QCOMPARE(nombre, nombres[codigo].isNull() ? QString::fromUtf8(sinGrupo[agrupacion]) : nombres[codigo]);
            for (int i = 0; i < 16; ++i)
                comparar(codigo + u' ' + campos[i], d.fieldByName(campos[i])->asFloat(), sumas[codigo][i]);
        }
        QCOMPARE(codigos, sumas.keys());
        TqnRxMemoryData &t = *hoja.TotalesGenerales();
        t.first();
        // The amounts print as the company's currency shows them.
        for (const char *c : {"IMPORTEBRUTO", "BASEIMPONIBLE", "PRECIOMEDIOCOSTE"}) {
            data::Field *f = t.fieldByName(QLatin1String(c));
            QCOMPARE(f->displayText(), EntornoInforme<QWidget>::importeEn(f->asFloat(), MonedaEmpresaSesion));
        }
        for (int i = 0; i < 16; ++i) {
            double total = 0;
            for (const Sumas &s : sumas)
                total += s[i];
            comparar(QStringLiteral("total ") + campos[i], t.fieldByName(campos[i])->asFloat(), total);
        }
    }

private slots:
    void init()
    {
        m.preparar();
        m.abrirSesion(3);
    }
    void cleanup() { m.liberar(); }

    // Every grouping of company 3's notes and invoices, read from the sales module's id query.
    // The company has notes with a second agent besides the main one, lines without brand and
    // customers on no route.
    void cadaAgrupacion_data()
    {
        QTest::addColumn<bool>("facturas");
        QTest::addColumn<int>("agrupacion");
        for (bool f : {false, true})
            for (int a = 0; a < 8; ++a)
                QTest::addRow("%s, %s", f ? "invoices" : "notes", kColumnas[a].codigo) << f << a;
    }
    void cadaAgrupacion()
    {
        QFETCH(bool, facturas);
        QFETCH(int, agrupacion);
        const QList<Linea> l = lineas(facturas, 3);
        QVERIFY(l.size() > 10);
        TqnIBQuery &ids = *IBDatosVentas->IBQIDHojaResumen;
        ids.setSql(QStringList{facturas ? QStringLiteral("SELECT IDFACTURASVENTA AS IDHOJARESUMEN FROM FACTURASVENTA WHERE EMPRESA = 3")
                                        : QStringLiteral("SELECT IDALBARANESVENTA AS IDHOJARESUMEN FROM ALBARANESVENTA WHERE EMPRESA = 3")});
        ids.open();
        comprobarHoja(facturas ? 8650 : 8600, agrupacion, l);
        ids.close();
    }

    // The preview groups the lines before it shows them, as a print does.
    void laVistaPreviaAgrupa()
    {
        TqnIBQuery &ids = *IBDatosVentas->IBQIDHojaResumen;
        ids.setSql(QStringList{QStringLiteral("SELECT IDALBARANESVENTA AS IDHOJARESUMEN FROM ALBARANESVENTA WHERE EMPRESA = 3")});
        ids.open();
        TFormQRResumenVentasAgrupado hoja;
        hoja.Inicializar(8600, 0);
        QVERIFY(hoja.Previsualizar(nullptr));
        QVERIFY(hoja.Detalle()->isActive() && hoja.Detalle()->recordCount() > 0);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->inherits("TQRStandardPreview"))
                w->close();
        ids.close();
    }

    // The sample's rows that make the groupings differ: a note with a second agent who is not
    // its main one, an invoice collected by another agent than its notes' main one, a customer
    // on two routes and one on none.
    void laMuestraTieneLasFilasQueDistinguen()
    {
        auto cuenta = [this](const char *sql) {
            return m.leer(QString::fromUtf8(sql), {}, [](fb::Statement &st) { return st.value(0).toInt(); }).value(0);
        };
        QVERIFY(cuenta("SELECT COUNT(*) FROM AGENTESALBARANESVENTA X JOIN ALBARANESVENTA D ON D.IDALBARANESVENTA = X.ALBARANVENTA"
                       " WHERE D.EMPRESA = 3 AND X.AGENTEPRINCIPAL = 0")
                > 0);
        QVERIFY(cuenta("SELECT COUNT(*) FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA D ON D.IDALBARANESVENTA = L.ALBARANVENTA"
                       " JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO WHERE D.EMPRESA = 3 AND A.MARCA IS NULL")
                > 0);
        QVERIFY(cuenta("SELECT COUNT(*) FROM (SELECT CLIENTE FROM CLIENTESRUTAS GROUP BY CLIENTE HAVING COUNT(*) > 1)") > 0);
    }

    // " Listar Resumen" of the dialog opens the page's notes itself (by brands here), and closes
    // them after.
    void elDialogoAbreLosAlbaranesDeLaPagina()
    {
        const QList<Linea> l = lineas(false, 3);
        QMap<QString, Sumas> sumas;
        QMap<QString, QString> nombres;
        esperado(l, 2, sumas, nombres);
        TqnIBQuery &ids = *IBDatosVentas->IBQIDHojaResumen;
        ids.setSql(QStringList{QStringLiteral("SELECT IDALBARANESVENTA AS IDHOJARESUMEN FROM ALBARANESVENTA WHERE EMPRESA = 3")});
        QVERIFY(!ids.isActive());
        TFormHojaResumenInformeComisiones d;
        d.RGHojaResumen->setItemIndex(2);
        bool mostrada = false;
        TFormHojaResumenInformeComisiones::MostrarInforme = [&](TFormQRResumenVentasAgrupado &hoja) {
            mostrada = true;
            comprobarHoja(hoja, 8600, 2, sumas, nombres);
        };
        d.qnButtonListarResumen->click();
        TFormHojaResumenInformeComisiones::MostrarInforme = nullptr;
        QVERIFY(mostrada);
        QVERIFY(!ids.isActive());
    }

    // With nothing standing in for it, " Listar Resumen" shows the sheet in the preview window.
    void elDialogoMuestraLaVistaPrevia()
    {
        TqnIBQuery &ids = *IBDatosVentas->IBQIDHojaResumen;
        ids.setSql(QStringList{QStringLiteral("SELECT IDALBARANESVENTA AS IDHOJARESUMEN FROM ALBARANESVENTA WHERE EMPRESA = 3")});
        TFormHojaResumenInformeComisiones d;
        QVERIFY(!TFormHojaResumenInformeComisiones::MostrarInforme);
        d.qnButtonListarResumen->click();
        QStringList vistas;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->inherits("TQRStandardPreview") && w->isVisible()) {
                vistas << w->windowTitle();
                w->close();
            }
        QCOMPARE(vistas.size(), 1);
        QVERIFY2(vistas[0].startsWith(QStringLiteral("Vista previa")), qPrintable(vistas[0]));
        QVERIFY(m.grabador->mensajes.isEmpty());
    }

    // A failure reading the documents is told, and no sheet shows.
    void unFalloSeAvisa()
    {
        TqnIBQuery &ids = *IBDatosVentas->IBQIDHojaResumen;
        ids.setSql(QStringList{QStringLiteral("SELECT IDALBARANESVENTA AS IDHOJARESUMEN FROM NOHAYTAL")});
        TFormHojaResumenInformeComisiones d;
        bool mostrada = false;
        TFormHojaResumenInformeComisiones::MostrarInforme = [&](TFormQRResumenVentasAgrupado &) { mostrada = true; };
        // The query's own plain message recorded, never in a modal box.
        QStringList simples;
        const ManejadorMensajeSimple antes = setManejadorMensajeSimple([&simples](const QString &t) { simples << t; });
        d.qnButtonListarResumen->click();
        setManejadorMensajeSimple(antes);
        TFormHojaResumenInformeComisiones::MostrarInforme = nullptr;
        QVERIFY(!mostrada);
        QCOMPARE(m.grabador->mensajes.size(), 1);
        QVERIFY2(m.grabador->mensajes[0].texto.contains(QStringLiteral("NOHAYTAL")), qPrintable(m.grabador->mensajes[0].texto));
    }

    // Listings 8640 to 8647 read their invoices from the collections module's query, not from the
    // sales module's: here the two hold different invoices.
    void lasFacturasDeCobros_data()
    {
        QTest::addColumn<int>("listado");
        QTest::addColumn<bool>("deCobros");
        for (int l : {8640, 8641, 8644, 8645, 8647})
            QTest::addRow("%d", l) << l << true;
        for (int l : {8642, 8650, 8659})
            QTest::addRow("%d", l) << l << false;
    }
    void lasFacturasDeCobros()
    {
        QFETCH(int, listado);
        QFETCH(bool, deCobros);
        QList<Linea> todas = lineas(true, 3), cobros, ventas;
        for (const Linea &x : todas)
            (x.documento % 2 ? cobros : ventas) << x;
        QVERIFY(!cobros.isEmpty() && !ventas.isEmpty());
        TqnIBQuery &idsVentas = *IBDatosVentas->IBQIDHojaResumen;
        idsVentas.setSql(QStringList{QStringLiteral(
            "SELECT IDFACTURASVENTA AS IDHOJARESUMEN FROM FACTURASVENTA WHERE EMPRESA = 3 AND MOD(IDFACTURASVENTA, 2) = 0")});
        idsVentas.open();
        TqnIBQuery &idsCobros = *DatosCobros->qFacturasVenta;
        idsCobros.setSql(QStringList{
            QStringLiteral("SELECT IDFACTURASVENTA FROM FACTURASVENTA WHERE EMPRESA = 3 AND MOD(IDFACTURASVENTA, 2) = 1")});
        idsCobros.open();
        comprobarHoja(listado, 0, deCobros ? cobros : ventas);
        idsVentas.close();
        idsCobros.close();
    }
};

QTEST_MAIN(tst_HojaResumenDocumentos)
#include "tst_hojaresumendocumentos.moc"
