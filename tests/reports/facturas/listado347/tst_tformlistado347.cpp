#include "controls/busy/busypanel.h"
#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "controls/lookup/tqnscan.h"
#include "core/data/mensajesimple.h"
#include "core/modules/tibdatosventas.h"
#include "core/varios/varios.h"
#include "platform/dataset/field.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/facturas/listado347/tformlistado347.h"
#include "tests/reports/comun/busquedaqueanota.h"
#include "tests/reports/comun/entornoinforme.h"

#include <QCheckBox>
#include <QHash>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <tuple>

namespace {

// The company of the listing's cases: customers CT0001-CT0009 and their invoices over 2023 and
// 2024 (see db/README.md).
const int kEmpresa = 3;

bool igual(double a, double b) { return std::abs(a - b) < 0.005; }

} // namespace

// The listing's form on the sample database, company 3: the run and the print contract, the
// quarter totals of every row against sums of the test's own, the threshold as typed, a failed
// run, the number boxes, the title click.
class tst_TFormListado347 : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormListado347> e;

    TFormListado347 &abrir2023()
    {
        TFormListado347 &f = e.abrir();
        f.FormShow();
        f.DateTimePickerFechaDesde->setDate(QDate(2023, 1, 1));
        f.DateTimePickerFechaHasta->setDate(QDate(2023, 12, 31));
        return f;
    }

    // The sum and count of the counted invoices of a key between two moments, by the test's own
    // statement; `extra` adds the conditions of a range.
    QPair<double, int> sumaPropia(bool porNif, const QVariant &clave, const QDateTime &desde, const QDateTime &hasta,
                                  const QString &extra)
    {
        const QString condicionClave = porNif ? QStringLiteral("C.NIF = '%1'").arg(clave.toString())
                                              : QStringLiteral("C.IDCLIENTES = %1").arg(clave.toInt());
        const QString base =
            QStringLiteral("FROM FACTURASVENTA F JOIN SERIESFACTURAS S ON S.IDSERIESFACTURAS = F.SERIEFACTURA"
                           " JOIN CLIENTES C ON C.IDCLIENTES = F.CLIENTE JOIN REGIMENESIVA R ON R.IDREGIMENESIVA = F.REGIMENIVA"
                           " WHERE F.EMPRESA = %1 AND S.PRIVADOSN = 0 AND F.IMPORTERETENCION = 0 AND R.TIPOREGIMENIVA < 3"
                           " AND F.FECHAALTAFACTURA >= '%2' AND F.FECHAALTAFACTURA <= '%3' AND %4 %5")
                .arg(kEmpresa)
                .arg(desde.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")), hasta.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")),
                     condicionClave, extra);
        return {e.valor(QStringLiteral("SELECT COALESCE(SUM(F.TOTALFACTURA), 0) ") + base).toDouble(),
                e.valor(QStringLiteral("SELECT COUNT(*) ") + base).toInt()};
    }

private slots:
    void initTestCase() { e.iniciar(); }
    void init() { e.preparar({}, kEmpresa); }
    void cleanup()
    {
        TCustomQnDBEditLookup::EjecutarScan = [](TqnScan &scan) { return scan.exec(); };
        e.liberar();
    }

    // The payment methods' search, from either end, offers the methods of the company's group
    // marked for purchases: the sample's cheque "CHQ", marked for sales only, is not among them.
    void busquedaFormasPago()
    {
        TFormListado347 &f = e.abrir();
        f.FormShow();
        TFormInforme::MarcarTodos(f.CheckBoxFormaPagoTodos, false);
        QStringList listadas;
        TCustomQnDBEditLookup::EjecutarScan = BusquedaQueAnotaCodigos(listadas);
        const QString grupo = QStringLiteral("SELECT CODIGO FROM FORMASPAGO WHERE GRUPOEMPRESAS = %1 AND COMPRASSN %2 0")
                                  .arg(IdGrupoEmpresasSesion);
        QCOMPARE(e.valor(grupo.arg(QStringLiteral("="))).toString(), QStringLiteral("CHQ"));
        for (TqnDBEditLookup *fp : {f.FormasPagosDesde, f.FormasPagosHasta}) {
            fp->AbrirScan(0);
            listadas.sort();
            QCOMPARE(listadas, (QStringList{"CON", "PAG", "R30", "R60", "TRA"}));
        }
    }

    // The defaults: the current year, the threshold, the first items, the customer types hidden.
    void valoresIniciales()
    {
        TFormListado347 &f = e.abrir();
        // every search of the page lists the session's company's masters, whatever it held before
        const auto buscadores = f.findChildren<TCustomQnDBEditLookup *>();
        QVERIFY(!buscadores.isEmpty());
        for (TCustomQnDBEditLookup *b : buscadores)
            b->ValorGrupoEmpresas = -1;
        f.FormShow();
        for (TCustomQnDBEditLookup *b : buscadores)
            QVERIFY2(b->ValorGrupoEmpresas == (b->OpcionesBusqueda().testFlag(TOpcion::Filtrar_por_Grupo_de_Empresas)
                                                   ? IdGrupoEmpresasSesion
                                                   : IdEmpresaSesion),
                     qPrintable(b->objectName()));
        const int anio = QDate::currentDate().year();
        QCOMPARE(f.DateTimePickerFechaDesde->date(), QDate(anio, 1, 1));
        QCOMPARE(f.DateTimePickerFechaHasta->date(), QDate(anio, 12, 31));
        QVERIFY(!f.CheckBoxFechasTodos->isChecked());
        QCOMPARE(f.EditImporte347->text(), QStringLiteral("3005,06"));
        QCOMPARE(f.RadioGroupTipoListado->ItemIndex(), 0);
        QCOMPARE(f.qnrdgrpOpcionesTotalizar->ItemIndex(), 0);
        QCOMPARE(f.lblInfoOrdenacion->text(), QStringLiteral("Agrupa a los Clientes que tengan el mismo NIF"));
        f.qnrdgrpOpcionesTotalizar->setItemIndex(1);
        f.qnrdgrpOpcionesTotalizar->OnClick();
        QCOMPARE(f.lblInfoOrdenacion->text(), QStringLiteral("No muestra Proformas"));
        QVERIFY(f.qnDBEditLookupTipoCliDesde->isHidden());
        QVERIFY(f.CheckBoxTiposCliTodos->isHidden());
        // nor its caption
        for (const QLabel *l : f.TabSheetSeleccion->findChildren<QLabel *>())
            QVERIFY2(l->text() != QStringLiteral("Tipo Clientes") || l->isHidden(), "the customer types' caption shows");
        QVERIFY(f.OrdenadoPor->isHidden());
        QCOMPARE(f.PaginaActiva(), f.TabSheetSeleccion);
    }

    // "  OBTENER EL LISTADO" runs and goes on to the print dialog: type 660, the seven names, the
    // master, and the selection record ("Primero"/"Ultimo" for ticked ranges, TipoListado 0).
    void ejecucionEImpresion()
    {
        TFormListado347 &f = abrir2023();
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.size(), 1);
        const ImpresionGrabada &p = e.impresiones.first();
        QCOMPARE(p.TipoListado, 660);
        QCOMPARE(p.NombresDatasets,
                 QStringList({"tEmpresas", "RxDatosSeleccion", "qModelo347", "qModelo347_Trimestre1",
                              "qModelo347_Trimestre2", "qModelo347_Trimestre3", "qModelo347_Trimestre4"}));
        QCOMPARE(p.Principal, static_cast<data::DataSet *>(IBDatosVentas->qModelo347));
        QCOMPARE(p.Seleccion.value("TipoListado").toInt(), 0);
        QCOMPARE(p.Seleccion.value("Usuario").toString(), UsuarioSesion);
        QCOMPARE(p.Seleccion.value("FechaDesde").toDateTime(), QDateTime(QDate(2023, 1, 1), QTime(0, 0)));
        QCOMPARE(p.Seleccion.value("FechaHasta").toDateTime().date(), QDate(2023, 12, 31));
        QCOMPARE(p.Seleccion.value("TipoOrdenacion").toString(), QStringLiteral("  Código Cliente"));
        QCOMPARE(p.Seleccion.value("TipoFacturacion").toString(), QStringLiteral("  Nif Cliente (Agrupado)"));
        for (const char *c : {"CodigoClienteDesde", "NombreClienteDesde", "CodigoAgenteDesde", "NombreAgenteDesde",
                              "CodigoSerieDesde"})
            QCOMPARE(p.Seleccion.value(c).toString(), QStringLiteral("Primero"));
        for (const char *c : {"CodigoClienteHasta", "NombreClienteHasta", "CodigoAgenteHasta", "NombreAgenteHasta",
                              "CodigoSerieHasta"})
            QCOMPARE(p.Seleccion.value(c).toString(), QStringLiteral("Ultimo"));
        QCOMPARE(f.PaginaActiva(), f.Detalle->Pagina);
        QVERIFY(IBDatosVentas->Listado347PorNIF);
        QVERIFY(IBDatosVentas->qModelo347->locate(QStringLiteral("NIF"), QStringLiteral("B34700001")));
        QCOMPARE(IBDatosVentas->qModelo347->fieldByName(QStringLiteral("CODIGO"))->asString(), QStringLiteral("CT0001"));

        // Ranges set: their codes go to the record; by code, ordered by name.
        TFormInforme::MarcarTodos(f.CheckBoxClientesTodos, false);
        f.qnDBEditLookupClienteDesde->setText(QStringLiteral("CT0001"));
        f.qnDBEditLookupClienteHasta->setText(QStringLiteral("CT0008"));
        TFormInforme::MarcarTodos(f.CheckBoxSeriesTodos, false);
        f.qnDBEditLookupSerieDesde->setText(QStringLiteral("A"));
        f.qnDBEditLookupSerieHasta->setText(QStringLiteral("A"));
        f.qnrdgrpOpcionesTotalizar->setItemIndex(1);
        f.RadioGroupTipoListado->setItemIndex(1);
        f.EditImporte347->setText(QStringLiteral("0"));
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.size(), 2);
        const ImpresionGrabada &q = e.impresiones.last();
        QCOMPARE(q.Seleccion.value("CodigoClienteDesde").toString(), QStringLiteral("CT0001"));
        QCOMPARE(q.Seleccion.value("CodigoClienteHasta").toString(), QStringLiteral("CT0008"));
        QCOMPARE(q.Seleccion.value("CodigoSerieDesde").toString(), QStringLiteral("A"));
        QCOMPARE(q.Seleccion.value("CodigoAgenteDesde").toString(), QStringLiteral("Primero"));
        QCOMPARE(q.Seleccion.value("TipoOrdenacion").toString(), QStringLiteral("  Nombre Cliente"));
        QCOMPARE(q.Seleccion.value("TipoFacturacion").toString(), QStringLiteral("  Código Cliente"));
        QCOMPARE(q.Seleccion.value("TipoListado").toInt(), 0);
        QVERIFY(!IBDatosVentas->Listado347PorNIF);
        // CT0001-CT0008 by code, in the order of their names (as the database compares them,
        // capitals first); CT0006 sells only in 2024 and CT0009 counts nothing.
        QStringList codigos;
        for (IBDatosVentas->qModelo347->first(); !IBDatosVentas->qModelo347->eof(); IBDatosVentas->qModelo347->next())
            codigos << IBDatosVentas->qModelo347->fieldByName(QStringLiteral("CODIGO"))->asString();
        QCOMPARE(codigos, QStringList({"CT0002", "CT0005", "CT0008", "CT0007", "CT0004", "CT0003", "CT0001"}));
        // "Listado" prints again.
        f.SpeedButtonListadoConsulta->click();
        QCOMPARE(e.impresiones.size(), 3);
    }

    // The payment methods', agents' and customer groups' rows bound the run: by code, the
    // customers with a counted invoice of that payment method or collecting agent, or in that
    // group, by the test's own statement.
    void rangosDeLaPagina_data()
    {
        QTest::addColumn<QString>("rango");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("payment method R30") << "FP" << "R30";
        QTest::newRow("payment method TRA") << "FP" << "TRA";
        QTest::newRow("agent 03") << "A" << "03";
        QTest::newRow("agent 02") << "A" << "02";
        QTest::newRow("customer group 01") << "G" << "01";
        QTest::newRow("customer group 02") << "G" << "02";
    }
    void rangosDeLaPagina()
    {
        QFETCH(QString, rango);
        QFETCH(QString, codigo);
        TFormListado347 &f = abrir2023();
        f.qnrdgrpOpcionesTotalizar->setItemIndex(1);
        f.qnrdgrpOpcionesTotalizar->OnClick();
        f.EditImporte347->setText(QStringLiteral("0"));
        const QHash<QString, std::tuple<QCheckBox *, QLineEdit *, QLineEdit *>> filas = {
            {QStringLiteral("FP"), {f.CheckBoxFormaPagoTodos, f.FormasPagosDesde, f.FormasPagosHasta}},
            {QStringLiteral("A"), {f.CheckBoxAgentesTodos, f.qnDBEditLookupAgenteDesde, f.qnDBEditLookupAgenteHasta}},
            {QStringLiteral("G"), {f.CheckBoxGrupoCliTodos, f.qnDBEditLookupGrupoCliDesde, f.qnDBEditLookupGrupoCliHasta}}};
        const auto [todos, desde, hasta] = filas.value(rango);
        QVERIFY2(todos && desde && hasta, "the page has no such row");
        QVERIFY(desde->isVisible());
        TFormInforme::MarcarTodos(todos, false);
        desde->setText(codigo);
        hasta->setText(codigo);
        f.BotonConfirmar->click();
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join(u'|')));
        QStringList listados;
        for (IBDatosVentas->qModelo347->first(); !IBDatosVentas->qModelo347->eof(); IBDatosVentas->qModelo347->next())
            listados << IBDatosVentas->qModelo347->fieldByName(QStringLiteral("CODIGO"))->asString();
        listados.sort();
        QStringList esperados;
        for (const QVariant &v : e.modulos.leer(
                 QStringLiteral("SELECT C.CODIGO FROM FACTURASVENTA F"
                                " JOIN SERIESFACTURAS S ON S.IDSERIESFACTURAS = F.SERIEFACTURA"
                                " JOIN CLIENTES C ON C.IDCLIENTES = F.CLIENTE"
                                " JOIN REGIMENESIVA R ON R.IDREGIMENESIVA = F.REGIMENIVA"
                                " JOIN FORMASPAGO FP ON FP.IDFORMASPAGO = F.FORMAPAGO"
                                " LEFT JOIN AGENTESVENTA A ON A.IDAGENTESVENTA = F.AGENTEENCARGADOCOBRO"
                                " LEFT JOIN GRUPOSCLIENTES G ON G.IDGRUPOSCLIENTES = C.GRUPOCLIENTES"
                                " WHERE F.EMPRESA = %1 AND S.PRIVADOSN = 0 AND F.IMPORTERETENCION = 0"
                                " AND R.TIPOREGIMENIVA < 3 AND F.FECHAALTAFACTURA >= '01.01.2023'"
                                " AND F.FECHAALTAFACTURA < '01.01.2024' AND %2.CODIGO = '%3'"
                                " GROUP BY C.CODIGO HAVING SUM(F.TOTALFACTURA) >= 0 ORDER BY C.CODIGO")
                     .arg(kEmpresa)
                     .arg(rango, codigo),
                 {}, [](fb::Statement &st) { return st.value(0); }))
            esperados << v.toString().trimmed();
        esperados.sort();
        QVERIFY(!esperados.isEmpty());
        QCOMPARE(listados, esperados);
    }

    // Every listed row's four quarter totals    // Every listed row's four quarter totals equal the test's own sums, by tax number and by
    // code, with no range, a series and number range or a customer range. By code the quarters
    // hold the row's customer (its smallest id): with two customers under one code, the row sums
    // both and its quarters only the first.
    void trimestresDeCadaFila_data()
    {
        QTest::addColumn<int>("totalizar");
        QTest::addColumn<QString>("rango");
        QTest::addColumn<bool>("codigoCompartido");
        for (int t : {0, 1})
            for (const char *r : {"", "serie", "cliente"})
                QTest::addRow("%s, %s", t ? "by code" : "by tax number", *r ? r : "no range")
                    << t << QString::fromLatin1(r) << false;
        QTest::addRow("by code, two customers with one code") << 1 << QString() << true;
    }
    void trimestresDeCadaFila()
    {
        QFETCH(int, totalizar);
        QFETCH(QString, rango);
        QFETCH(bool, codigoCompartido);
        if (codigoCompartido)
            e.modulos.ejecutar("UPDATE CLIENTES SET CODIGO = 'CT0002' WHERE CODIGO = 'CT0003'");
        TFormListado347 &f = abrir2023();
        f.DateTimePickerFechaDesde->setDate(QDate(2023, 3, 1));
        f.DateTimePickerFechaHasta->setDate(QDate(2024, 10, 31));
        f.EditImporte347->setText(QStringLiteral("500"));
        f.qnrdgrpOpcionesTotalizar->setItemIndex(totalizar);
        QString extra;
        if (rango == QLatin1String("serie")) {
            TFormInforme::MarcarTodos(f.CheckBoxSeriesTodos, false);
            f.qnDBEditLookupSerieDesde->setText(QStringLiteral("A"));
            f.qnDBEditLookupSerieHasta->setText(QStringLiteral("A"));
            f.FacturasDesde->setText(QStringLiteral("2301"));
            f.FacturasHasta->setText(QStringLiteral("2316"));
            extra = QStringLiteral("AND S.CODIGO = 'A' AND F.NUMERO BETWEEN 2301 AND 2316");
        } else if (rango == QLatin1String("cliente")) {
            TFormInforme::MarcarTodos(f.CheckBoxClientesTodos, false);
            f.qnDBEditLookupClienteDesde->setText(QStringLiteral("CT0002"));
            f.qnDBEditLookupClienteHasta->setText(QStringLiteral("CT0006"));
            extra = QStringLiteral("AND C.CODIGO BETWEEN 'CT0002' AND 'CT0006'");
        }
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.size(), 1);
        TIBDatosVentas &m = *IBDatosVentas;
        TqnIBQueryCalculada *const trimestres[] = {m.qModelo347_Trimestre1, m.qModelo347_Trimestre2,
                                                   m.qModelo347_Trimestre3, m.qModelo347_Trimestre4};
        int filas = 0, conCifras = 0;
        for (m.qModelo347->first(); !m.qModelo347->eof(); m.qModelo347->next()) {
            ++filas;
            const bool porNif = totalizar == 0;
            const QVariant clave = m.qModelo347->fieldByName(porNif ? QStringLiteral("NIF") : QStringLiteral("IDCLIENTES"))->value();
            for (int t = 0; t < 4; ++t) {
                const QDateTime desde(QDate(2023, 3 * t + 1, 1), QTime(0, 0));
                const QDateTime hasta(QDate(2024, 3 * t + 3, 1).addMonths(1).addDays(-1), QTime(23, 59, 59));
                TqnIBQueryCalculada &q = *trimestres[t];
                QVERIFY(q.isActive());
                const bool vacio = q.eof() && q.bof();
                if (clave.isNull()) {
                    // No tax number equals null: the null row's quarters stay empty.
                    QVERIFY(vacio);
                    continue;
                }
                const auto [suma, numero] = sumaPropia(porNif, clave, desde, hasta, extra);
                if (numero == 0) {
                    QVERIFY(vacio);
                    continue;
                }
                QVERIFY2(!vacio, qPrintable(clave.toString()));
                QVERIFY2(igual(q.fieldByName(QStringLiteral("SUMATOTAL"))->asFloat(), suma),
                         qPrintable(QStringLiteral("%1 T%2: %3 / %4").arg(clave.toString()).arg(t + 1)
                                        .arg(q.fieldByName(QStringLiteral("SUMATOTAL"))->asFloat()).arg(suma)));
                QCOMPARE(q.fieldByName(QStringLiteral("NUMEROFACTURAS"))->asInteger(), numero);
                ++conCifras;
            }
        }
        QVERIFY(filas >= 2);
        QVERIFY(conCifras >= 4);
    }

    // The threshold as typed: cleaned into the edit and bound; a text that does not read says so
    // and takes 3005.06.
    void umbral_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("queda");
        QTest::addColumn<double>("importe");
        QTest::addColumn<bool>("aviso");
        QTest::newRow("3005,06") << "3005,06" << "3005,06" << 3005.06 << false;
        QTest::newRow("3.005,06") << "3.005,06" << "3005,06" << 3005.06 << false;
        QTest::newRow("1000") << "1000" << "1000" << 1000.0 << false;
        QTest::newRow("empty") << "" << "0" << 0.0 << false;
        QTest::newRow("3005,06,1") << "3005,06,1" << "3005,06,1" << 3005.06 << true;
    }
    void umbral()
    {
        QFETCH(QString, texto);
        QFETCH(QString, queda);
        QFETCH(double, importe);
        QFETCH(bool, aviso);
        TFormListado347 &f = abrir2023();
        f.EditImporte347->setText(texto);
        f.BotonConfirmar->click();
        QCOMPARE(f.EditImporte347->text(), queda);
        QCOMPARE(IBDatosVentas->qModelo347->param(QStringLiteral("ParImporte")).toDouble(), importe);
        const QStringList avisos = e.avisos();
        QCOMPARE(avisos.contains(QStringLiteral(" Debe de introducir un importe correcto. Importe = 3005,06")), aviso);
        // CT0007 sums 3005.06 in 2023: listed exactly at the threshold, not above it.
        bool umbralListado = false;
        for (IBDatosVentas->qModelo347->first(); !IBDatosVentas->qModelo347->eof(); IBDatosVentas->qModelo347->next())
            umbralListado |= IBDatosVentas->qModelo347->fieldByName(QStringLiteral("NIF"))->asString() == "B34700007";
        QCOMPARE(umbralListado, importe <= 3005.06);
    }

    // A run that fails says so, hides the busy panel, leaves the listing closed and prints
    // nothing; "Listado" then does nothing either.
    void ejecucionFallida()
    {
        e.modulos.ejecutar("ALTER TABLE REGIMENESIVA DROP TIPOREGIMENIVA");
        TFormListado347 &f = abrir2023();
        // The query component shows the statement that does not prepare on its own as well.
        QStringList simples;
        const ManejadorMensajeSimple antes = setManejadorMensajeSimple([&](const QString &t) { simples << t; });
        f.BotonConfirmar->click();
        setManejadorMensajeSimple(antes);
        QCOMPARE(simples.size(), 1);
        QVERIFY(e.avisos().last().contains(QStringLiteral("Se produjo un error al realizar la consulta")));
        QVERIFY(f.PanelEspera->isHidden());
        QVERIFY(!IBDatosVentas->qModelo347->isActive());
        QCOMPARE(e.impresiones.size(), 0);
        f.SpeedButtonListadoConsulta->click();
        QCOMPARE(e.impresiones.size(), 0);
    }

    // Unticking the series fills "0" and "99999999"; the boxes take digits only; a box left empty
    // gets "0" or "9999999999"; ticking empties them.
    void cajasDeNumeros()
    {
        TFormListado347 &f = abrir2023();
        QVERIFY(!f.FacturasDesde->isEnabled());
        TFormInforme::MarcarTodos(f.CheckBoxSeriesTodos, false);
        QVERIFY(f.FacturasDesde->isEnabled());
        QCOMPARE(f.FacturasDesde->text(), QStringLiteral("0"));
        QCOMPARE(f.FacturasHasta->text(), QStringLiteral("99999999"));
        // the boxes take digits only: letters and signs typed among them are not taken
        for (QLineEdit *numero : {f.FacturasDesde, f.FacturasHasta}) {
            numero->clear();
            QTest::keyClicks(numero, QStringLiteral("12a-3.b"));
            QCOMPARE(numero->text(), QStringLiteral("123"));
        }
        f.FacturasDesde->clear();
        f.FacturasHasta->clear();
        f.FacturasExit(f.FacturasDesde);
        f.FacturasExit(f.FacturasHasta);
        QCOMPARE(f.FacturasDesde->text(), QStringLiteral("0"));
        QCOMPARE(f.FacturasHasta->text(), QStringLiteral("9999999999"));
        TFormInforme::MarcarTodos(f.CheckBoxSeriesTodos, true);
        QVERIFY(f.FacturasDesde->text().isEmpty());
        QVERIFY(!f.FacturasHasta->isEnabled());
    }

    // A title click adds the column's title to the hidden ordering list once the user confirms;
    // the statement's order stays.
    void clickEnTitulo()
    {
        TFormListado347 &f = abrir2023();
        f.BotonConfirmar->click();
        e.modulos.grabador->respuestaConfirmacion = false;
        f.qnDBGridConsultaTitleButtonClick(QStringLiteral("NOMBRE"));
        QVERIFY(ElementosLista(*f.OrdenadoPor).isEmpty());
        e.modulos.grabador->respuestaConfirmacion = true;
        f.qnDBGridConsultaTitleButtonClick(QStringLiteral("NOMBRE"));
        QCOMPARE(e.modulos.grabador->mensajes.last().titulo, QStringLiteral("Confirmar Ordenación"));
        QCOMPARE(e.modulos.grabador->mensajes.last().texto,
                 QStringLiteral("\n\r¿ Desea añadir a la ordenacion el campo: Cliente ?"));
        QCOMPARE(ElementosLista(*f.OrdenadoPor), QStringList{"Cliente"});
        f.qnDBGridConsultaTitleButtonClick(QStringLiteral("NOMBRE"));
        QVERIFY(e.avisos().last().contains(QStringLiteral("Este campo ya esta en la ordenación")));
        QCOMPARE(ElementosLista(*f.OrdenadoPor).size(), 1);
        f.BotonConfirmar->click();
        QVERIFY(IBDatosVentas->qModelo347->sql().last().startsWith(QStringLiteral("ORDER BY min(CLIENTES.CODIGO)")));
    }
};

QTEST_MAIN(tst_TFormListado347)
#include "tst_tformlistado347.moc"
