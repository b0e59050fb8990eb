#include "reports/pedidos/situaciondepositos/tformqrsituacionstockdepositos.h"
#include "reports/pedidos/situaciondepositos/tformsituacionstockproductosendeposito.h"

#include "controls/grid/tqndbgrid.h"
#include "core/data/mensajesimple.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/tqnibquerycalculada.h"
#include "core/servicios/exportarexcel.h"
#include "platform/dataset/datasource.h"
#include "platform/report/render/preparedpages.h"
#include "platform/sqldata/executehook.h"
#include "platform/text/formatsettings.h"
#include "tests/core/modules/entornomodulos.h"

#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <utility>

namespace {

// The seeded deposit customer (the fourth of group 1) and one with no deposits.
const QString kCliente = QStringLiteral("0000004");
const QString kSinDepositos = QStringLiteral("CT0009");

// The columns of a row as the grid shows them, in the grid's order.
const char *const kCampos[] = {"Codigo",           "Nombre",       "UnidadDeMedida",   "Cantidad",
                               "Cantidad_PreAsignada", "Cantidad_Usada", "Cantidad_Disponible", "PrecioMedioCoste",
                               "Total_Costo",      "PrecioMedioVenta", "Total_Vendido"};

using Fila = QStringList;

QList<Fila> filas()
{
    QList<Fila> l;
    TqnRxMemoryData &t = *DatosInformes->RxDepositosCliente;
    for (t.first(); !t.eof(); t.next()) {
        Fila f;
        for (const char *c : kCampos)
            f << t.fieldByName(QLatin1String(c))->asString();
        l << f;
    }
    t.first();
    return l;
}

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

} // namespace

Q_DECLARE_METATYPE(SeleccionDepositos)

class tst_SituacionDepositos : public QObject
{
    Q_OBJECT

    EntornoModulos e;
    std::unique_ptr<TFormSituacionStockProductosEnDeposito> ventana;
    QStringList sentencias; // the statements that ran
    // The plain message a failing query shows, kept instead of a box that would stop the run.
    QStringList simples;
    ManejadorMensajeSimple anteriorSimple;

    // The session of company 2 on a fresh copy, with the statements watched.
    void abrir(std::initializer_list<const char *> antes = {})
    {
        e.preparar();
        if (antes.size() > 0)
            e.ejecutar(antes);
        e.abrirSesion(2);
        sentencias.clear();
        data::setExecuteHook([this](QObject &o) { sentencias << o.objectName(); });
    }

    QString nombreCliente(const QString &codigo)
    {
        return e.leer(QStringLiteral("SELECT NOMBRE FROM CLIENTES WHERE CODIGO = :C AND GRUPOEMPRESAS = 1"),
                      {{QStringLiteral("C"), codigo}}, [](fb::Statement &st) { return st.value(0).toString(); })
            .value(0);
    }
    QString nombreArticulo(const QString &codigo)
    {
        return e.leer(QStringLiteral("SELECT NOMBRE FROM ARTICULOS WHERE CODIGO = :C AND GRUPOEMPRESAS = 1"),
                      {{QStringLiteral("C"), codigo}}, [](fb::Statement &st) { return st.value(0).toString(); })
            .value(0);
    }
    QString familia(const QString &articulo, bool nombre)
    {
        return e.leer(QStringLiteral("SELECT F.CODIGO, F.NOMBRE FROM ARTICULOS A JOIN FAMILIASARTICULOS F"
                                     " ON F.IDFAMILIASARTICULOS = A.FAMILIA WHERE A.CODIGO = :C AND A.GRUPOEMPRESAS = 1"),
                      {{QStringLiteral("C"), articulo}},
                      [nombre](fb::Statement &st) { return st.value(nombre ? 1 : 0).toString(); })
            .value(0);
    }

    // The window filled for a customer, as the opening fills it before showing.
    void cargar(const QString &cliente, const SeleccionDepositos &s = {})
    {
        ventana = std::make_unique<TFormSituacionStockProductosEnDeposito>();
        ventana->Cargar(cliente, s);
    }

    // The printed situation's pages as text, through a PDF read back with pdftotext.
    QString textoPdf(TFormQRSituacionStockDepositos &informe)
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("situacion.pdf"));
        QString error;
        if (informe.Motor().exportTo(pdf, &error) != report::PageExport::Result::Saved)
            return QStringLiteral("error: ") + error;
        QProcess pt;
        pt.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        pt.waitForFinished(30000);
        return QString::fromUtf8(pt.readAllStandardOutput());
    }

    // The text runs of the prepared pages in reading order, with their styles.
    struct Texto
    {
        QString texto;
        report::TextStyle estilo;
        int y;
    };
    static QList<Texto> textos(const report::PreparedPages &p)
    {
        QList<Texto> l;
        for (int i = 0; i < p.pageCount(); ++i)
            for (const report::TextRun &r : p.textRuns(i))
                if (!r.text.isEmpty())
                    l << Texto{r.text, p.textStyles[size_t(r.style)], i * 1000000 + r.rect.y()};
        std::stable_sort(l.begin(), l.end(), [](const Texto &a, const Texto &b) { return a.y < b.y; });
        return l;
    }
    // The texts printed on each line of the body, one line per distinct height, joined by "|".
    static QStringList lineas(const report::PreparedPages &p)
    {
        QStringList l;
        int y = -1;
        for (const Texto &t : textos(p)) {
            if (t.y != y)
                l << QString();
            y = t.y;
            l.last() += (l.last().isEmpty() ? QString() : QStringLiteral("|")) + t.texto;
        }
        return l;
    }

    // The fill under the last text run that starts with `inicio` (the column titles come
    // first): the colour of the band that printed it, invalid when no band fills it.
    static QColor fondo(const report::PreparedPages &p, const QString &inicio)
    {
        QColor c;
        for (int i = 0; i < p.pageCount(); ++i)
            for (const report::TextRun &r : p.textRuns(i))
                if (r.text.startsWith(inicio)) {
                    c = QColor();
                    for (const report::Primitive &x : p.pages[size_t(i)].primitives())
                        if (x.kind == report::Primitive::Rect && x.rect().contains(r.rect)
                            && qAlpha(p.shapeStyles[x.style].brush) != 0)
                            c = QColor::fromRgba(p.shapeStyles[x.style].brush);
                }
        return c;
    }

private slots:
    void initTestCase() { anteriorSimple = setManejadorMensajeSimple([this](const QString &t) { simples << t; }); }
    void cleanupTestCase() { setManejadorMensajeSimple(anteriorSimple); }
    void cleanup()
    {
        data::setExecuteHook({});
        ventana.reset();
        e.liberar();
        // No statement of a test failed on its way.
        const QStringList s = std::exchange(simples, {});
        QVERIFY2(s.isEmpty(), qPrintable(s.join('\n')));
    }

    // Company 2 shows quantities without decimals, line amounts, costs and averages with 2.
    // AR0001: 10 + 4 (second name) + 6 (a note before the initial-stock date) delivered, 2
    // pre-assigned, 3 used; a store-out "S" of 1 before that date counts, the "ST" one and the
    // store-out of warehouse "01" do not. AR0002 (double stock) in Kg., used up. AR0003 has only
    // a store-out of 4 at its average cost 2.85.
    void articleViewRowsAsWorkedOutFromTheSeed()
    {
        abrir();
        cargar(kCliente);
        const QList<Fila> esperadas = {
            {u("CLIENTE:  ") + kCliente, nombreCliente(kCliente), "", "", "", "", "", "", "", "", ""},
            {"AR0001", u("Artículo AR0001"), "UD", u("15.00 Und.  "), u("2 Und.  "), u("3 Und.  "),
             u("10.00 Und.  "), u("1.50 €  "), u("24.00 €  "), u("2.31 €  "), u("37.00 €  ")},
            {"AR0001", u("Artículo AR0001 (oferta)"), "UD", u("4 Und.  "), "", "", u("4 Und.  "), u("1.50 €  "),
             u("6.00 €  "), u("2.00 €  "), u("8.00 €  ")},
            {"AR0002", u("Artículo AR0002"), "UD", u("4 Kg.  "), "", u("4 Kg.  "), "", u("2.00 €  "), u("7.00 €  "),
             u("4.00 €  "), u("14.00 €  ")},
            {"AR0005", u("Artículo AR0005"), "UD", u("3 Und.  "), "", u("1 Und.  "), u("2 Und.  "), u("1.33 €  "),
             u("4.00 €  "), u("2.00 €  "), u("6.00 €  ")},
            {"AR0003", nombreArticulo("AR0003"), "UD", u("-4.00 Und.  "), u("0.00 Und.  "), u("0.00 Und.  "), "",
             u("2.85 €  "), u("2.85 €  "), u("0.00 €  "), u("0.00 €  ")},
            // 16 + 4 + 3.5 + 3 - 1 - 4; the averages are the sums of the rows' averages
            // (1.5 + 1.5 + 2 + 1.3333 and 2.3125 + 2 + 4 + 2).
            {"", "TOTAL", "", u("21.5 Und.  "), u("2 Und.  "), u("7.5 Und.  "), u("12 Und.  "), u("6.33 €  "),
             u("41.00 €  "), u("10.31 €  "), u("65.00 €  ")},
        };
        QCOMPARE(filas(), esperadas);
        QCOMPARE(ventana->CodCliente(), kCliente);
        // The numbers behind the texts: delivered and available of the first AR0001 row, shown
        // as the company's quantities.
        TqnRxMemoryData &t = *DatosInformes->RxDepositosCliente;
        t.next();
        QCOMPARE(t.fieldByName("Cantidad_Real")->asFloat(), 16.0);
        QCOMPARE(t.fieldByName("Cantidad_Disponible_Real")->asFloat(), 11.0);
        QCOMPARE(t.fieldByName("Cantidad_Real")->displayText(), QString("16"));
        // The grid shows the window's columns.
        QCOMPARE(ventana->qnDBGridDetalle->Selected.size(), 11);
        QVERIFY(ventana->qnDBGridDetalle->Selected[3].startsWith(u("Cantidad\t18\tEntregado~en~DEPÓSITO")));
    }

    // By family: AR0005 has none (its row first, with empty code and name), AR0001 and AR0002
    // are family ALI (the lowest double-stock flag: units of stock 1), AR0003's store-out brings
    // its family's row.
    void familyViewRowsAsWorkedOutFromTheSeed()
    {
        abrir();
        SeleccionDepositos s;
        s.Vista = 1;
        cargar(kCliente, s);
        const QString ali = familia("AR0001", false), beb = familia("AR0003", false);
        QCOMPARE(familia("AR0002", false), ali);
        const QList<Fila> esperadas = {
            {u("CLIENTE:  ") + kCliente, nombreCliente(kCliente), "", "", "", "", "", "", "", "", ""},
            {"", "", "UD", u("3 Und.  "), "", u("1 Und.  "), u("2 Und.  "), u("1.33 €  "), u("4.00 €  "),
             u("2.00 €  "), u("6.00 €  ")},
            // 10 + 4 + 12 + 6 = 32 units less the store-out of 1; 3 + 3.5 used; 15 available less
            // 1; costs 37 and sales 59 over 32.
            {ali, familia("AR0001", true), "UD", u("31.00 Und.  "), u("2 Und.  "), u("7 Und.  "), u("14.00 Und.  "),
             u("1.16 €  "), u("37.00 €  "), u("1.84 €  "), u("59.00 €  ")},
            {beb, familia("AR0003", true), "UD", u("-4.00 Und.  "), u("0.00 Und.  "), u("0.00 Und.  "), "",
             u("2.85 €  "), u("2.85 €  "), u("0.00 €  "), u("0.00 €  ")},
            {"", "TOTAL", "", u("30 Und.  "), u("2 Und.  "), u("7.5 Und.  "), u("12 Und.  "), u("2.49 €  "),
             u("41.00 €  "), u("3.84 €  "), u("65.00 €  ")},
        };
        QCOMPARE(filas(), esperadas);
    }

    // A customer without deposits, and a code no customer can have (the title of a fixed column
    // of the quadrant, longer than a customer code): the header and the total row, no message.
    void customerWithoutDepositsGetsHeaderAndTotalOnly_data()
    {
        QTest::addColumn<QString>("cliente");
        QTest::newRow("no deposits") << kSinDepositos;
        QTest::newRow("longer than a customer code") << u("00000041");
        QTest::newRow("a fixed column's title") << u("TOTAL_UNIDADES");
    }
    void customerWithoutDepositsGetsHeaderAndTotalOnly()
    {
        QFETCH(QString, cliente);
        abrir();
        cargar(cliente);
        const QList<Fila> esperadas = {
            {u("CLIENTE:  "), "", "", "", "", "", "", "", "", "", ""},
            {"", "TOTAL", "", "", "", "", "", u("0.00 €  "), u("0.00 €  "), u("0.00 €  "), u("0.00 €  ")},
        };
        QCOMPARE(filas(), esperadas);
        // Opened as the quadrant opens it: shown, nothing said.
        int mostradas = 0;
        QList<Fila> vistas;
        TFormSituacionStockProductosEnDeposito::EjecutarVentana = [&](TFormSituacionStockProductosEnDeposito &) {
            ++mostradas;
            vistas = filas();
            return 0;
        };
        QVERIFY(TFormSituacionStockProductosEnDeposito::Abrir(cliente, {}));
        TFormSituacionStockProductosEnDeposito::EjecutarVentana = {};
        QCOMPARE(mostradas, 1);
        QCOMPARE(vistas, esperadas);
        QCOMPARE(e.grabador->mensajes.size(), 0);
    }

    // With the Spanish separators every number of a column shows one way: the row of an article
    // that only left a deposit warehouse writes its zeros as the other rows write their numbers.
    void slipOnlyRowWritesItsZerosAsTheOtherRows()
    {
        abrir();
        const text::FormatSettings antes = text::formatSettings();
        text::setFormatSettings(text::FormatSettings::fromLocale(QLocale(QLocale::Spanish, QLocale::Spain)));
        cargar(kCliente);
        text::setFormatSettings(antes);
        const QList<Fila> l = filas();
        const auto ar0003 = std::find_if(l.begin(), l.end(), [](const Fila &f) { return f.value(0) == u("AR0003"); });
        QVERIFY(ar0003 != l.end());
        QCOMPARE(ar0003->mid(3), (QStringList{u("-4,00 Und.  "), u("0,00 Und.  "), u("0,00 Und.  "), "",
                                              u("2,85 €  "), u("2,85 €  "), u("0,00 €  "), u("0,00 €  ")}));
        // No number of any row with a decimal point.
        for (const Fila &f : l)
            for (const QString &celda : f.mid(3))
                QVERIFY2(!celda.contains(QRegularExpression(u("\\d\\.\\d"))), qPrintable(celda));
    }

    // Each range on rows where it changes the result: the codes of the rows and AR0001's
    // delivered quantity.
    void rangesChangeTheRows_data()
    {
        QTest::addColumn<SeleccionDepositos>("s");
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<QString>("cantidad"); // of the first row after the header
        const QString cab = u("CLIENTE:  ") + kCliente;
        SeleccionDepositos s;
        s.FechasTodas = false;
        s.FechasDesde = QDate(2023, 1, 1);
        s.FechasHasta = QDate(2030, 12, 31);
        // The note and the store-out before 2023 are left out.
        QTest::newRow("dates from 2023") << s << QStringList{cab, "AR0001", "AR0001", "AR0002", ""}
                                         << u("10 Und.  ");
        s.FechasDesde = QDate(2022, 12, 1);
        s.FechasHasta = QDate(2022, 12, 31);
        QTest::newRow("dates of December 2022") << s << QStringList{cab, "AR0001", "AR0005", "AR0003", ""}
                                                << u("5.00 Und.  ");
        s.FechasTodas = true;
        s.ArticulosTodos = false;
        s.ArticuloDesde = "AR0002";
        s.ArticuloHasta = "AR0003";
        QTest::newRow("articles AR0002 to AR0003") << s << QStringList{cab, "AR0002", "AR0003", ""} << u("4 Kg.  ");
        s.ArticuloHasta.clear();
        QTest::newRow("articles from AR0002") << s << QStringList{cab, "AR0002", "AR0005", "AR0003", ""}
                                              << u("4 Kg.  ");
        s.ArticuloDesde.clear();
        s.ArticuloHasta = "AR0001";
        QTest::newRow("articles up to AR0001") << s << QStringList{cab, "AR0001", "AR0001", ""} << u("15.00 Und.  ");
        s.ArticulosTodos = true;
        s.ArticuloHasta.clear();
        s.FamiliasTodas = false;
        s.FamiliaDesde = "BEB";
        s.FamiliaHasta = "BEB";
        // Only AR0003's store-out is of family BEB: the header has no customer code then.
        QTest::newRow("family BEB") << s << QStringList{u("CLIENTE:  "), "AR0003", ""} << u("-4.00 Und.  ");
        s.FamiliasTodas = true;
        s.ClientesTodos = false;
        s.ClienteDesde = "0000005";
        QTest::newRow("customers from 0000005") << s << QStringList{u("CLIENTE:  "), ""} << u("");
        s.ClienteDesde = "0000004";
        s.ClienteHasta = "0000004";
        QTest::newRow("customers 0000004") << s << QStringList{cab, "AR0001", "AR0001", "AR0002", "AR0005", "AR0003", ""}
                                           << u("15.00 Und.  ");
        s.ClientesTodos = true;
        s.Vista = 1;
        s.ArticulosTodos = false;
        s.ArticuloDesde = "AR0009";
        // The family view has no article range.
        QTest::newRow("article range in the family view") << s << QStringList{cab, "", "ALI", "BEB", ""}
                                                          << u("3 Und.  ");
    }

    void rangesChangeTheRows()
    {
        QFETCH(SeleccionDepositos, s);
        QFETCH(QStringList, codigos);
        QFETCH(QString, cantidad);
        abrir();
        cargar(kCliente, s);
        QStringList c;
        for (const Fila &f : filas())
            c << f[0];
        QCOMPARE(c, codigos);
        QCOMPARE(filas().value(1).value(3), cantidad);
    }

    // Bad input is refused before any statement runs, naming the field; the window is not shown.
    void badSelectionIsRefusedBeforeAnyStatement_data()
    {
        QTest::addColumn<SeleccionDepositos>("s");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("campo");
        SeleccionDepositos s;
        s.ArticulosTodos = false;
        s.ArticuloDesde = "AR0005";
        s.ArticuloHasta = "AR0001";
        QTest::newRow("reversed articles") << s << kCliente << u("Artículos");
        s = {};
        s.FamiliasTodas = false;
        s.FamiliaDesde = "ALIME";
        QTest::newRow("family code too long") << s << kCliente << u("Familias");
        s = {};
        s.ClientesTodos = false;
        s.ClienteDesde = "0000009";
        s.ClienteHasta = "0000001";
        QTest::newRow("reversed customers") << s << kCliente << u("Clientes");
        s = {};
        s.FechasTodas = false;
        s.FechasDesde = QDate(2024, 2, 1);
        s.FechasHasta = QDate(2024, 1, 1);
        QTest::newRow("reversed dates") << s << kCliente << u("Fecha Albarán");
    }

    void badSelectionIsRefusedBeforeAnyStatement()
    {
        QFETCH(SeleccionDepositos, s);
        QFETCH(QString, cliente);
        QFETCH(QString, campo);
        abrir();
        int mostradas = 0;
        TFormSituacionStockProductosEnDeposito::EjecutarVentana = [&](TFormSituacionStockProductosEnDeposito &) {
            ++mostradas;
            return 0;
        };
        QVERIFY(!TFormSituacionStockProductosEnDeposito::Abrir(cliente, s));
        TFormSituacionStockProductosEnDeposito::EjecutarVentana = {};
        QCOMPARE(mostradas, 0);
        QCOMPARE(sentencias, QStringList());
        QCOMPARE(e.grabador->mensajes.size(), 1);
        QCOMPARE(e.grabador->mensajes[0].titulo, u("Selección no válida"));
        QVERIFY2(e.grabador->mensajes[0].texto.trimmed().startsWith(campo), qPrintable(e.grabador->mensajes[0].texto));
    }

    void openingShowsTheWindowAndClosesTheQueryAfter()
    {
        abrir();
        QList<Fila> vistas;
        bool activa = false;
        TFormSituacionStockProductosEnDeposito::EjecutarVentana = [&](TFormSituacionStockProductosEnDeposito &) {
            vistas = filas();
            activa = DatosInformes->qDepositosCliente->isActive();
            return 0;
        };
        QVERIFY(TFormSituacionStockProductosEnDeposito::Abrir(kCliente, {}));
        TFormSituacionStockProductosEnDeposito::EjecutarVentana = {};
        QCOMPARE(vistas.size(), 7);
        QVERIFY(activa);
        QVERIFY(!DatosInformes->qDepositosCliente->isActive());
        QVERIFY(e.grabador->mensajes.isEmpty());
    }

    // The window opened again in the session (by article, by family, by article again) shows the
    // same rows as the first time it opened in that view.
    void openedAgainShowsTheSameRows()
    {
        abrir();
        QList<QList<Fila>> vistas;
        TFormSituacionStockProductosEnDeposito::EjecutarVentana = [&](TFormSituacionStockProductosEnDeposito &) {
            vistas << filas();
            return 0;
        };
        SeleccionDepositos familias;
        familias.Vista = 1;
        for (const SeleccionDepositos &s : {SeleccionDepositos{}, familias, SeleccionDepositos{}, familias})
            QVERIFY(TFormSituacionStockProductosEnDeposito::Abrir(kCliente, s));
        TFormSituacionStockProductosEnDeposito::EjecutarVentana = {};
        QCOMPARE(vistas.size(), 4);
        QCOMPARE(vistas[0].value(2).value(3), u("4 Und.  "));
        QCOMPARE(vistas[2], vistas[0]);
        QCOMPARE(vistas[3], vistas[1]);
    }

    // A query that fails: no window, the deposit query closed, the error shown. (The slip's
    // customer is a column no stored procedure reads, so the table lets it go.)
    void failingQueryShowsTheErrorAndNoWindow()
    {
        abrir({"ALTER TABLE PARTEALMACEN DROP CLIENTE"});
        int mostradas = 0;
        TFormSituacionStockProductosEnDeposito::EjecutarVentana = [&](TFormSituacionStockProductosEnDeposito &) {
            ++mostradas;
            return 0;
        };
        QVERIFY(!TFormSituacionStockProductosEnDeposito::Abrir(kCliente, {}));
        TFormSituacionStockProductosEnDeposito::EjecutarVentana = {};
        QCOMPARE(mostradas, 0);
        QVERIFY(!DatosInformes->qDepositosCliente->isActive());
        QCOMPARE(e.grabador->mensajes.size(), 1);
        QVERIFY2(e.grabador->mensajes[0].texto.contains(u("PA.CLIENTE")), qPrintable(e.grabador->mensajes[0].texto));
    }

    void excelExportsTheRowsWithItsPrefix()
    {
        abrir();
        cargar(kCliente);
        ExportarExcelSN = true;
        SalidaRestringidaSN = false;
        data::DataSource *fuente = nullptr;
        QString prefijo;
        const DialogoExportarExcel anterior = InstalarDialogoExportarExcel([&](data::DataSource *f, const QString &p) {
            fuente = f;
            prefijo = p;
        });
        ventana->btnBotonExcel->click();
        InstalarDialogoExportarExcel(anterior);
        QCOMPARE(prefijo, QString("Excel_Depositos2_"));
        QVERIFY(fuente == DatosInformes->dsDepositosCliente);
    }

    // The print: title, page header, every row, and in the detailed form the customer's
    // delivery-note lines with something available under each article, whatever the dates.
    void printedSituation_data()
    {
        QTest::addColumn<bool>("detallado");
        QTest::addColumn<int>("vista");
        QTest::newRow("plain") << false << 0;
        QTest::newRow("detailed") << true << 0;
        QTest::newRow("detailed, families") << true << 1;
    }

    void printedSituation()
    {
        QFETCH(bool, detallado);
        QFETCH(int, vista);
        abrir();
        SeleccionDepositos s;
        s.Vista = vista;
        // The dates leave out the note of 2022: its line still prints under AR0001.
        s.FechasTodas = false;
        s.FechasDesde = QDate(2023, 1, 1);
        s.FechasHasta = QDate(2030, 1, 1);
        cargar(kCliente, s);
        TFormQRSituacionStockDepositos informe;
        informe.Inicializar(ventana->CodCliente(), detallado, vista == 1);
        QString error;
        QVERIFY2(informe.Preparar(&error), qPrintable(error));
        const QString pdf = textoPdf(informe);
        const QString titulo = u("(2) Situación Stock: Productos en Deposito");
        QVERIFY2(pdf.contains(titulo), qPrintable(pdf));
        QCOMPARE(pdf.contains(titulo + u(" (Detallado)")), detallado);
        for (const QString &t : {u("Fecha:"), u("Hora:"), u("Usuario:"), u("DEMO"), u("Página. 1"), u("TOTAL"),
                                 u("DEPÓSITO"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))})
            QVERIFY2(pdf.contains(t), qPrintable(t));

        const QStringList l = lineas(*informe.Motor().pages());
        QVERIFY(l.filter(u("Página.  1")).size() == 1);
        // The customer's header and the total stand on grey, the articles of the detailed form
        // on a lighter grey above their lines, those of the plain one on white.
        const report::PreparedPages &paginas = *informe.Motor().pages();
        QCOMPARE(fondo(paginas, u("CLIENTE:  ")), QColor(0xE2, 0xE2, 0xE2));
        QCOMPARE(fondo(paginas, u("TOTAL")), QColor(0xE2, 0xE2, 0xE2));
        if (vista == 0)
            QCOMPARE(fondo(paginas, u("AR0002")), detallado ? QColor(0xF3, 0xF3, 0xF3) : QColor(Qt::white));
        // The body's lines after the column titles.
        const int inicio = int(std::find_if(l.begin(), l.end(), [](const QString &x) { return x.startsWith(u("CLIENTE:  ")); })
                               - l.begin());
        QVERIFY(inicio > 0);
        QStringList cuerpo = l.mid(inicio);
        const QString fecha101 =
            e.leer(QStringLiteral("SELECT FECHAALBARAN FROM ALBARANESDEPOSITO WHERE EMPRESA = 2 AND NUMERO = 101"), {},
                   [](fb::Statement &st) { return st.value(0).toDateTime().toString(QStringLiteral("dd/MM/yyyy")); })
                .value(0);
        if (vista == 0) {
            QStringList esperado = {u("CLIENTE:  ") + kCliente + u("|") + nombreCliente(kCliente),
                                    u("AR0001|Artículo AR0001|UD|10 Und.  |2 Und.  |3 Und.  |5 Und.  |1.50 €  |15.00 €  |2.50 €  |25.00 €  ")};
            QCOMPARE(cuerpo.value(0), esperado[0]);
            QCOMPARE(cuerpo.value(1), esperado[1]);
            // Under each AR0001 row its lines with something available: both of note 101 and
            // the one of note 102 (before the dates), in series and number order.
            QStringList lineasAR0001 = {u("A / 101"), u("A / 101"), u("A / 102")};
            int k = 2;
            for (int fila = 0; fila < 2; ++fila) {
                if (detallado)
                    for (const QString &n : lineasAR0001)
                        QVERIFY2(cuerpo.value(k++).startsWith(n + u("|")), qPrintable(cuerpo.value(k - 1)));
                if (fila == 0)
                    QVERIFY2(cuerpo.value(k++).startsWith(u("AR0001|Artículo AR0001 (oferta)|")),
                             qPrintable(cuerpo.value(k - 1)));
            }
            // AR0002 is used up: no line under it; then TOTAL.
            QVERIFY(cuerpo.value(k++).startsWith(u("AR0002|")));
            QCOMPARE(cuerpo.value(k++), u("TOTAL|17.5 Kg.  |2 Kg.  |6.5 Kg.  |9 Kg.  |5.00 €  |28.00 €  |8.50 €  |47.00 €  "));
            QCOMPARE(k, cuerpo.size());
            if (detallado) {
                // A line of note 101: the reference, the quantities with the module's formats.
                const QStringList notas = l.filter(u("A / 101|"));
                QCOMPARE(notas.size(), 4);
                QVERIFY2(notas.contains(u("A / 101|") + fecha101 + u("|Depósito 101|10  |2  |3  |5  |1.50  |15.00  |2.50  |25.00  ")),
                         qPrintable(notas.join('\n')));
            }
        } else {
            // Family rows: no delivery-note lines under them.
            for (const QString &f : cuerpo)
                QVERIFY2(!f.startsWith(u("A / ")), qPrintable(f));
        }
    }

    // "Listado Detallado" and "Listado" print the window's customer, detailed or not. A family
    // row prints no delivery-note lines, also where an article has its family's code.
    void listingButtonsPrintTheSituation()
    {
        abrir({"INSERT INTO ARTICULOS (IDARTICULOS, GRUPOEMPRESAS, CODIGO, NOMBRE, DOBLESTOCK, FAMILIA)"
               " SELECT 9100, 1, FA.CODIGO, 'Como su familia', 0, FA.IDFAMILIASARTICULOS FROM FAMILIASARTICULOS FA"
               " JOIN ARTICULOS A ON A.FAMILIA = FA.IDFAMILIASARTICULOS WHERE A.CODIGO = 'AR0001' AND A.GRUPOEMPRESAS = 1",
               "INSERT INTO LINEASALBARANDEPOSITO (IDLINEASALBARANDEPOSITO, ALBARANDEPOSITO, ARTICULO, DESCRIPCION,"
               " CANTIDADSTOCK1, CANTIDADSTOCK2, CANTIDAD_PREASIGNADA, CANTIDAD_USADA, CANTIDAD_DISPONIBLE, IMPORTELINEA,"
               " PRECIOMEDIOCOSTE) SELECT 9100, IDALBARANESDEPOSITO, 9100, 'Como su familia', 7, 0, 0, 0, 7, 7, 7"
               " FROM ALBARANESDEPOSITO WHERE EMPRESA = 2 AND NUMERO = 101"});
        QStringList titulos;
        QList<QStringList> paginas;
        TFormSituacionStockProductosEnDeposito::MostrarInforme = [&](TFormQRSituacionStockDepositos &informe, QWidget *) {
            titulos << informe.Titulo();
            QString error;
            if (informe.Preparar(&error))
                paginas << lineas(*informe.Motor().pages());
        };
        for (int vista : {0, 1}) {
            SeleccionDepositos s;
            s.Vista = vista;
            cargar(kCliente, s);
            ventana->btnListadoDetallado->click();
            ventana->btnListado->click();
        }
        TFormSituacionStockProductosEnDeposito::MostrarInforme = {};
        const QString detallado = TFormQRSituacionStockDepositos::TituloListado(true);
        const QString plano = TFormQRSituacionStockDepositos::TituloListado(false);
        QCOMPARE(titulos, (QStringList{detallado, plano, detallado, plano}));
        QCOMPARE(detallado, u("(2) Situación Stock: Productos en Deposito (Detallado)"));
        QCOMPARE(plano, u("(2) Situación Stock: Productos en Deposito"));
        QCOMPARE(paginas.size(), 4);
        const auto notas = [](const QStringList &l) { return l.filter(QRegularExpression(u("^A / 10[12]\\|"))).size(); };
        // By articles: three lines under each AR0001 row, one under AR0005, one under the new
        // article; by families none.
        QCOMPARE(notas(paginas[0]), 8);
        QCOMPARE(notas(paginas[1]), 0);
        QCOMPARE(notas(paginas[2]), 0);
        QCOMPARE(notas(paginas[3]), 0);
        for (const QStringList &p : paginas)
            QVERIFY(p.filter(u("CLIENTE:  ") + kCliente).size() == 1);
    }

    // Printing again (the preview's print) gives the same pages, the first band again in the
    // customer's header style: red bold at 8 points.
    void printingAgainGivesTheSamePages()
    {
        abrir();
        cargar(kCliente);
        TFormQRSituacionStockDepositos informe;
        informe.Inicializar(ventana->CodCliente(), true, false);
        QVERIFY(informe.Preparar());
        const QList<Texto> primera = textos(*informe.Motor().pages());
        DatosInformes->RxDepositosCliente->first();
        QVERIFY(informe.Motor().prepare());
        const QList<Texto> segunda = textos(*informe.Motor().pages());
        QCOMPARE(segunda.size(), primera.size());
        for (const QList<Texto> *p : {&primera, &segunda}) {
            auto cab = std::find_if(p->begin(), p->end(), [](const Texto &t) { return t.texto.startsWith(u("CLIENTE:  ")); });
            QVERIFY(cab != p->end());
            QVERIFY(cab->estilo.bold);
            QCOMPARE(cab->estilo.pointSize, 8.0f);
            QCOMPARE(QColor::fromRgba(cab->estilo.color), QColor(Qt::red));
            auto total = std::find_if(p->begin(), p->end(), [](const Texto &t) { return t.texto == u("TOTAL"); });
            QVERIFY(total != p->end());
            QVERIFY(total->estilo.bold);
            QCOMPARE(QColor::fromRgba(total->estilo.color), QColor(Qt::black));
        }
        // The same texts, the time of day each print shows aside (the two may fall a second apart).
        static const QRegularExpression hora(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
        int horas = 0;
        for (int i = 0; i < primera.size(); ++i) {
            if (hora.match(primera[i].texto).hasMatch() && hora.match(segunda[i].texto).hasMatch()) {
                ++horas;
                continue;
            }
            QCOMPARE(segunda[i].texto, primera[i].texto);
        }
        QVERIFY(horas > 0 && horas < primera.size());
    }
};

QTEST_MAIN(tst_SituacionDepositos)
#include "tst_situaciondepositos.moc"
