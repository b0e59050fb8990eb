#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tformordenadopor.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/tdatoscompras.h"
#include "core/modules/tqnibquerycalculada.h"
#include "platform/dataset/field.h"
#include "platform/sqldata/executehook.h"
#include "reports/articulos/consumos/tformconsumosacumuladosporarticulos.h"
#include "reports/articulos/consumos/tformseleccionampliada.h"
#include "reports/compras/listadoproveedores/tformlistadoproveedores.h"
#include "reports/comun/pasosinforme.h"
#include "tests/reports/comun/entornoinforme.h"
#include "tests/reports/comun/listadosocios.h"
#include "tests/support/pulsaciones.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <numeric>
#include <random>
#include <cmath>

// The supplier listings on the sample database, session company 1 of group 1. The sample's group 1
// has the suppliers 01 to 08: 01 (rappel percentage, pay days 5 and 20, registered 4/12/2022
// 09:30) with notes of 15/11/2023 and 20/12/2023 in companies 1 to 3, 02 (rappel amount, 15 %
// withholding, registered 30/10/2021 09:31) with a note of 2/1/2024, 03 foreign without notes,
// and the copies of 02 without rappel: 04 without payment method or postal code, 05 with an
// undated note, 06 with one note of company 2 on 20/11/2023, 07 with one of 31/10/2023 23:00 and
// 08 with one of 31/12/2023 18:00.
class tst_TFormListadoProveedores : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormListadoProveedores> e;

    TFormListadoProveedores &abrir(int modo)
    {
        return e.abrir([modo](TFormListadoProveedores &f) { f.Tipo_Entrada = modo; });
    }

    static TqnIBQueryCalculada &proveedores() { return *DatosCompras->qProveedores; }

    // A column of the rows of the last run, in their order.
    static QStringList columna(const char *campo) { return listadosocios::Columna(proveedores(), campo); }
    static QStringList ordenados(QStringList l) { return listadosocios::Ordenados(std::move(l)); }

    // The codes of the group-1 suppliers a condition of our own picks, sorted.
    QStringList esperados(const QString &condicion)
    {
        QStringList l;
        for (const QVariant &v : e.modulos.leer(QStringLiteral("SELECT P.CODIGO FROM PROVEEDORES P WHERE P.GRUPOEMPRESAS = 1"
                                                               " AND (%1) ORDER BY P.CODIGO")
                                                    .arg(condicion),
                                                {}, [](fb::Statement &st) { return st.value(0); }))
            l << v.toString();
        return l;
    }
    static void rango(QCheckBox *todos, TqnDBEditLookup *desde, TqnDBEditLookup *hasta, const QString &d,
                      const QString &h)
    {
        listadosocios::Rango(todos, desde, hasta, d, h);
    }
    static void ejecutar(TFormListadoProveedores &f)
    {
        f.EstablecerOrdenTipoListado();
        QVERIFY(f.EjecutarConsulta());
    }
    // "Especificar" from one day to another of the period panel.
    static void especificar(TFormListadoProveedores &f, QDate desde, QDate hasta)
    {
        f.CheckBoxFechasTodos->click();
        ElegirOpcion(f.suiRadioGroupFechas, 3);
        f.qnDBDateTimePickerFechaInicial->setDate(desde);
        f.qnDBDateTimePickerFechaFinal->setDate(hasta);
    }

private slots:
    void initTestCase() { e.iniciar(); }
    void init() { e.preparar(); }
    void cleanup()
    {
        ControlesOrdenacion::EjecutarDialogo = {};
        pasosinforme::EjecutarSeleccionAmpliada = {};
        TFormListadoProveedores::MostrarHojaConsumos = {};
        data::setExecuteHook({});
        e.liberar();
    }

    // Each criterion alone on the sample rows, against a selection of our own over PROVEEDORES.
    void cadaCriterioSeleccionaSusProveedores_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("condicion");
        QTest::newRow("nothing chosen") << "" << "1 = 1";
        QTest::newRow("supplier range") << "proveedores" << "P.CODIGO BETWEEN '02' AND '05'";
        QTest::newRow("payment range leaves out the supplier without one")
            << "formaspago" << "P.FORMAPAGO IN (SELECT IDFORMASPAGO FROM FORMASPAGO WHERE CODIGO BETWEEN 'R30' AND 'R60')";
        QTest::newRow("registration days up to the last millisecond")
            << "alta" << "P.FECHAALTA >= '2021-10-30' AND P.FECHAALTA < '2022-12-05'";
        QTest::newRow("postal prefix") << "postal" << "P.CODIGOPOSTAL STARTING WITH '33'";
        QTest::newRow("empty postal text: every supplier with a postal code") << "postalvacio" << "P.CODIGOPOSTAL IS NOT NULL";
        // A code of the column's whole length is matched whole (a pattern of it would not fit);
        // "_" and "%" are no wildcards.
        QTest::newRow("a whole ten-character postal code") << "postal:3300112345" << "P.CODIGOPOSTAL = '3300112345'";
        QTest::newRow("an underscore is a letter") << "postal:_" << "P.CODIGOPOSTAL STARTING WITH '_'";
        QTest::newRow("a percent sign is a letter") << "postal:3%" << "P.CODIGOPOSTAL STARTING WITH '3%'";
        QTest::newRow("a range with empty ends matches none") << "vacio" << "1 = 0";
        QTest::newRow("foreign NIF") << "nif" << "P.NIF_EXTRANJERO = 1";
        QTest::newRow("rappels") << "rappels" << "P.PORCENTAJERAPPEL > 0 OR P.IMPORTERAPPEL > 0";
        QTest::newRow("fixed pay days") << "dias" << "P.DIAFIJOPAGO1 > 0 OR P.DIAFIJOPAGO2 > 0 OR P.DIAFIJOPAGO3 > 0";
    }
    void cadaCriterioSeleccionaSusProveedores()
    {
        QFETCH(QString, caso);
        QFETCH(QString, condicion);
        auto &f = abrir(0);
        QVERIFY(!f.GroupBoxTiposProveedores->isHidden());
        QVERIFY(!f.qnButtonHojaResumen->isHidden());
        QVERIFY(f.PanelFechas->isHidden());
        if (caso == u"proveedores")
            rango(f.CheckBoxProveedoresTodos, f.qnDBEditLookupProveedorDesde, f.qnDBEditLookupProveedorHasta, u"02"_qs, u"05"_qs);
        else if (caso == u"formaspago")
            rango(f.CheckBoxFormaPagoTodas, f.qnDBEditLookupFormaPagoDesde, f.qnDBEditLookupFormaPagoHasta, u"R30"_qs, u"R60"_qs);
        else if (caso == u"alta") {
            TFormInforme::MarcarTodos(f.CheckBoxFechasTodas, false);
            f.DateTimePickerFechaDesde->setDate(QDate(2021, 10, 30));
            f.DateTimePickerFechaHasta->setDate(QDate(2022, 12, 4));
        } else if (caso.startsWith(u"postal")) {
            const QString texto = caso == u"postal" ? u"33"_qs : caso.section(u':', 1);
            if (texto.size() == 10)
                e.modulos.ejecutar({"UPDATE PROVEEDORES SET CODIGOPOSTAL = '3300112345' WHERE CODIGO = '03' "
                                    "AND GRUPOEMPRESAS = 1"});
            TFormInforme::MarcarTodos(f.CheckBoxCPTodos, false);
            f.qnDBEditCodigoPostal->setText(texto);
        } else if (caso == u"vacio")
            TFormInforme::MarcarTodos(f.CheckBoxProveedoresTodos, false);
        else if (caso == u"nif")
            f.CheckBoxSoloNIfExtranjeros->setChecked(true);
        else if (caso == u"rappels")
            f.CheckBoxSoloRappels->setChecked(true);
        else if (caso == u"dias")
            f.CheckBoxSoloConDiasFijosDePago->setChecked(true);
        ejecutar(f);
        const QStringList filas = ordenados(columna("CODIGO"));
        QCOMPARE(filas, esperados(condicion));
        // The sample's cases are there and each criterion leaves some out.
        if (caso.isEmpty())
            QCOMPARE(filas.size(), 8);
        else
            QVERIFY2(filas.size() < 8, qPrintable(filas.join(u' ')));
        if (caso == u"alta")
            QVERIFY(filas.contains(u"01"_qs) && filas.contains(u"02"_qs));
        if (caso == u"formaspago")
            QVERIFY(!filas.contains(u"04"_qs) && filas.contains(u"01"_qs));
    }

    // The statement of a selection left as it starts (everything "all", no box ticked) picks
    // every supplier of the group.
    void unaSeleccionSinCriteriosNoFiltra()
    {
        abrir(0);
        SeleccionListadoProveedores s;
        s.GrupoEmpresas = 1;
        TqnIBQueryCalculada &q = proveedores();
        const QStringList base = q.sql();
        q.close();
        PrepararConsultaProveedores(base, s).aplicar(q);
        q.open();
        QCOMPARE(ordenados(columna("CODIGO")), esperados(u"1 = 1"_qs));
    }

    // Without purchases in "Especificar" 10/11 to 5/12/2023, which takes 1 November 00:00 to 31
    // December 23:59:59: an undated note is a purchase in any period, company 2's note counts (and
    // company 3's notes of "02" in November), a note on the last day in the evening counts, one the
    // evening before the period does not.
    void sinComprasEnElPeriodo()
    {
        auto &f = abrir(1);
        QVERIFY(f.GroupBoxTiposProveedores->isHidden());
        QVERIFY(f.qnButtonHojaResumen->isHidden());
        QVERIFY(!f.PanelFechas->isHidden());
        especificar(f, QDate(2023, 11, 10), QDate(2023, 12, 5));
        // "Especificar" warns that whole months are taken.
        QVERIFY2(e.avisos().join(u'|').contains(u"se toman los meses completos"_qs), qPrintable(e.avisos().join(u'|')));
        ejecutar(f);
        QCOMPARE(f.FechaInicialPeriodo(), QDateTime(QDate(2023, 11, 1), QTime(0, 0)));
        QCOMPARE(f.FechaFinalPeriodo(), QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59)));
        QCOMPARE(ordenados(columna("CODIGO")), (QStringList{u"03"_qs, u"04"_qs, u"07"_qs}));
        // The print states that period.
        f.SpeedButtonListadoConsulta->click();
        QCOMPARE(e.impresiones.last().Seleccion.value(u"FechaDesde"_qs).toDateTime().date(), QDate(2023, 11, 1));
        QCOMPARE(e.impresiones.last().Seleccion.value(u"FechaHasta"_qs).toDateTime().date(), QDate(2023, 12, 31));
        // The test's bounds, as the statement binds them.
        const ConsultaLineas c = PrepararConsultaProveedores({u"SELECT P.CODIGO FROM PROVEEDORES P"_qs,
                                                              u"WHERE P.GRUPOEMPRESAS = :GrupoEmpresas"_qs},
                                                             f.SeleccionActual());
        QCOMPARE(c.parametro(u"FechaInicial"_qs).toDateTime(), QDateTime(QDate(2023, 11, 1), QTime(0, 0)));
        QCOMPARE(c.parametro(u"FechaFinal"_qs).toDateTime(), QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59, 999)));
        // The whole year 2023: the note of 31/10 counts too.
        f.CheckBoxFechasTodos->click();
        f.RxSpinEditAnio->setValue(2023);
        ejecutar(f);
        QCOMPARE(f.FechaInicialPeriodo(), QDateTime(QDate(2023, 1, 1), QTime(0, 0)));
        QCOMPARE(ordenados(columna("CODIGO")), (QStringList{u"03"_qs, u"04"_qs}));
    }

    // The without-purchases test reads the purchases of the session's company group only, and a
    // note without supplier in the period leaves the others listed.
    void sinComprasDelGrupoDeEmpresas()
    {
        e.modulos.ejecutar("INSERT INTO ALBARANESCOMPRA (IDALBARANESCOMPRA, EMPRESA, SERIEDOCUMENTO, NUMERO, FECHAALBARAN,"
                           " PROVEEDOR) SELECT 90001, 4, MIN(S.IDSERIESDOCUMENTOS), 9901, '2023-11-15',"
                           " (SELECT IDPROVEEDORES FROM PROVEEDORES WHERE GRUPOEMPRESAS = 1 AND CODIGO = '03')"
                           " FROM SERIESDOCUMENTOS S WHERE S.EMPRESA = 4");
        e.modulos.ejecutar("INSERT INTO ALBARANESCOMPRA (IDALBARANESCOMPRA, EMPRESA, SERIEDOCUMENTO, NUMERO, FECHAALBARAN,"
                           " PROVEEDOR) SELECT 90002, 1, MIN(S.IDSERIESDOCUMENTOS), 9902, '2023-11-16', NULL"
                           " FROM SERIESDOCUMENTOS S WHERE S.EMPRESA = 1");
        auto &f = abrir(1);
        especificar(f, QDate(2023, 11, 10), QDate(2023, 12, 5));
        ejecutar(f);
        QCOMPARE(ordenados(columna("CODIGO")), (QStringList{u"03"_qs, u"04"_qs, u"07"_qs}));
    }

    // In the without-purchases mode the three "Solo con…" boxes are hidden, unticked at show and,
    // ticked by any means, select nothing.
    void sinComprasIgnoraLosTiposDeProveedor()
    {
        auto &f = abrir(1);
        for (QCheckBox *c : {f.CheckBoxSoloNIfExtranjeros, f.CheckBoxSoloRappels, f.CheckBoxSoloConDiasFijosDePago}) {
            QVERIFY(!c->isVisible());
            QVERIFY(!c->isChecked());
            c->setChecked(true);
        }
        ejecutar(f);
        // This year nobody bought: all but the supplier of the undated note.
        QCOMPARE(ordenados(columna("CODIGO")), esperados(u"P.CODIGO <> '05'"_qs));
    }

    // Each listing type by code and by name in both modes: the header, the ordering's captions,
    // the rows' order, and the listing code and grouping flag of the print.
    void tiposYOrden()
    {
        struct Caso
        {
            int tipo;
            QString etiqueta, grupo, campoGrupo, bandera;
        };
        const QList<Caso> casos{
            {0, u"Simple de Proveedores"_qs, {}, {}, {}},
            {1, u"Por Forma Pago y Proveedor"_qs, u"Cod Forma Pago"_qs, u"CODGIOFORMAPAGO"_qs,
             u"TotalizarPorFormaPagoCliente"_qs},
            {2, u"Por Código Postal y Proveedor"_qs, u"Cod Postal"_qs, u"CODIGOPOSTAL"_qs, u"TotalizarPorCodigoPostal"_qs}};
        const char *banderas[] = {"TotalizarPorActividad", "TotalizarPorGrupoFamilia", "TotalizarPorGrupoCliente",
                                  "TotalizarPorTipoCliente", "TotalizarPorRutaCliente", "TotalizarPorZonaCliente",
                                  "TotalizarPorFormaPagoCliente", "TotalizarPorAlmacen", "TotalizarPorAsunto",
                                  "TotalizarPorFechaAlbaran", "TotalizarPorFechaFactura", "TotalizarPorCodigoPostal",
                                  "TotalizarPorProveedores", "TotalizarPorFabricantes", "TotalizarPorGamas",
                                  "TotalizarPorMarcas"};
        for (int modo : {0, 1}) {
            auto &f = abrir(modo);
            QCOMPARE(f.RadioGroupTipoListado->Items().size(), 3);
            for (const Caso &caso : casos)
                for (int porNombre : {0, 1}) {
                    f.RadioGroupTipoListado->setItemIndex(caso.tipo);
                    f.OrdenarPor->setCurrentIndex(porNombre);
                    const int antes = e.impresiones.size();
                    f.BotonConfirmar->click();
                    QCOMPARE(e.impresiones.size(), antes + 1);
                    const QString proveedor = porNombre ? u"Nombre Proveedor"_qs : u"Cod Proveedor"_qs;
                    const QStringList captions =
                        caso.grupo.isEmpty() ? QStringList{proveedor} : QStringList{caso.grupo, proveedor};
                    QCOMPARE(ElementosLista(*f.OrdenadoPor), captions);
                    QCOMPARE(f.LabelTipoListado->text(), caso.etiqueta);
                    QCOMPARE(f.LabelOrdenaporPor->text(), captions.join(u", "_qs));
                    // The rows come in the order a statement of our own gives them (nulls first in a
                    // grouping column; the server's order of names, not ours).
                    const QString clave = porNombre ? u"P.NOMBRE"_qs : u"P.CODIGO"_qs;
                    const QString grupo = caso.tipo == 1 ? u"FP.CODIGO"_qs : caso.tipo == 2 ? u"P.CODIGOPOSTAL"_qs : u"''"_qs;
                    const QStringList codigos = columna("CODIGO");
                    QStringList esperado;
                    for (const QVariant &v : e.modulos.leer(
                             u"SELECT P.CODIGO FROM PROVEEDORES P LEFT JOIN FORMASPAGO FP ON FP.IDFORMASPAGO = P.FORMAPAGO"
                             " WHERE P.GRUPOEMPRESAS = 1 ORDER BY %1, %2"_qs.arg(grupo, clave),
                             {}, [](fb::Statement &st) { return st.value(0); }))
                        if (codigos.contains(v.toString()))
                            esperado << v.toString();
                    QVERIFY(codigos.size() >= 7);
                    QCOMPARE(codigos, esperado);
                    // The grouping column changes the order the key alone gives.
                    QStringList porClave;
                    for (const QVariant &v : e.modulos.leer(
                             u"SELECT P.CODIGO FROM PROVEEDORES P WHERE P.GRUPOEMPRESAS = 1 ORDER BY %1"_qs.arg(clave), {},
                             [](fb::Statement &st) { return st.value(0); }))
                        if (codigos.contains(v.toString()))
                            porClave << v.toString();
                    QCOMPARE(codigos != porClave, caso.tipo != 0);
                    const ImpresionGrabada &p = e.impresiones.last();
                    QCOMPARE(p.TipoListado, modo == 0 ? 301 : 302);
                    QCOMPARE(p.Seleccion.value(u"TipoListado"_qs).toInt(), p.TipoListado);
                    for (const char *b : banderas)
                        QCOMPARE(p.Seleccion.value(QLatin1String(b)).toInt(),
                                 modo == 0 && caso.bandera == QLatin1String(b) ? 1 : 0);
                    QCOMPARE(p.Seleccion.value(u"TotalizarPorFamilia"_qs).toInt(), 1);
                    QCOMPARE(p.Seleccion.value(u"TipoOrdenacion"_qs).toString(),
                             u"Ordenado Por: "_qs + captions.join(u", "_qs));
                    QCOMPARE(p.NombresDatasets.mid(p.NombresDatasets.size() - 2),
                             (QStringList{u"qUsuarios"_qs, u"qProveedores"_qs}));
                    QCOMPARE(p.Principal, static_cast<data::DataSet *>(&proveedores()));
                    if (QTest::currentTestFailed())
                        return;
                }
        }
    }

    // The manual ordering: "Nombre Banco" is there twice and, chosen twice, orders twice by the
    // payment bank's name; "% Retención IRPF" descending by the supplier's withholding. The
    // query runs again without a print.
    void ordenManual_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<int>("direccion");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("orden");
        QTest::newRow("bank name twice") << QStringList{u"Nombre Banco"_qs, u"Nombre Banco"_qs} << 0
                                         << u"NOMBREBANCO1"_qs
                                         << u"SELECT B.NOMBRE FROM PROVEEDORES P LEFT JOIN BANCOS B ON B.IDBANCOS ="
                                            " P.BANCOPAGO WHERE P.GRUPOEMPRESAS = 1 ORDER BY B.NOMBRE"_qs;
        QTest::newRow("withholding descending")
            << QStringList{u"% Retención IRPF"_qs} << 1 << u"PORCENTAJERETENCIONIRPF"_qs
            << u"SELECT P.PORCENTAJERETENCIONIRPF FROM PROVEEDORES P WHERE P.GRUPOEMPRESAS = 1"
               " ORDER BY P.PORCENTAJERETENCIONIRPF DESC"_qs;
    }
    void ordenManual()
    {
        QFETCH(QStringList, captions);
        QFETCH(int, direccion);
        QFETCH(QString, campo);
        QFETCH(QString, orden);
        auto &f = abrir(0);
        const QStringList todos = ElementosLista(*f.ListaCamposDisponibles);
        QCOMPARE(todos.size(), 68);
        QCOMPARE(todos.count(u"Nombre Banco"_qs), 2);
        f.BotonConfirmar->click();
        const int impresiones = e.impresiones.size();
        ControlesOrdenacion::EjecutarDialogo = [&](QDialog &d) {
            auto &o = static_cast<TFormOrdenadoPor &>(d);
            ReemplazarLista(*o.OrdenadoPor, captions);
            o.setAscDes(direccion);
            return int(QDialog::Accepted);
        };
        f.SpeedButtonOrdenacion->click();
        QCOMPARE(e.impresiones.size(), impresiones);
        QCOMPARE(f.LabelOrdenaporPor->text(), captions.join(u", "_qs));
        const bool numero = campo != u"NOMBREBANCO1";
        QStringList esperado, filas;
        for (const QVariant &v : e.modulos.leer(orden, {}, [](fb::Statement &st) { return st.value(0); }))
            esperado << (numero ? QString::number(v.toDouble()) : v.toString());
        TqnIBQueryCalculada &q = proveedores();
        for (q.first(); !q.eof(); q.next()) {
            const data::Field *c = q.fieldByName(campo);
            filas << (numero ? QString::number(c->asFloat()) : c->asString());
        }
        QCOMPARE(filas, esperado);
        // Code order would give another sequence: the ordering changed the rows.
        QVERIFY(columna("CODIGO") != ordenados(columna("CODIGO")));
    }

    // Each caption of the manual ordering orders by its own column. Every supplier of group 1 is
    // given, in the test's own copy, values of each supplier column in an order of that column's
    // own (no two columns alike), so that a caption ordering by any other column gives another
    // sequence; the rows must come in the order the caption's column gives them.
    void cadaTituloOrdenaPorSuColumna()
    {
        // Caption and the column it orders by; 's' text, 'n' number, 'd' date.
        struct Titulo
        {
            const char *titulo, *columna;
            char clase;
        };
        static const Titulo titulos[] = {
            {"Nombre Proveedor", "P.NOMBRE", 's'}, {"Cod Postal", "P.CODIGOPOSTAL", 's'},
            {"Fecha de Alta", "P.FECHAALTA", 'd'}, {"Fecha de Modificación", "P.FECHAMODIFICACION", 'd'},
            {"Razón Social", "P.RAZONSOCIAL", 's'}, {"Dirección", "P.DIRECCION", 's'},
            {"Localidad", "P.LOCALIDAD", 's'}, {"Provincia", "P.PROVINCIA", 's'}, {"País", "P.PAIS", 's'},
            {"Teléfono 1", "P.TELEFONO1", 's'}, {"Teléfono 2", "P.TELEFONO2", 's'}, {"Fax", "P.FAX", 's'},
            {"Email 1", "P.EMAIL1", 's'}, {"Email 2", "P.EMAIL2", 's'}, {"Página Web", "P.PAGINAWEB", 's'},
            {"Nif", "P.NIF", 's'}, {"% Rappel", "P.PORCENTAJERAPPEL", 'n'},
            {"Importe Rappel", "P.IMPORTERAPPEL", 'n'}, {"Localidad Banco", "P.LOCALIDADBANCO", 's'},
            {"Codigo Banco", "P.CODIGOBANCO", 's'}, {"Codigo Sucursal", "P.CODIGOSUCURSAL", 's'},
            {"DC", "P.DC", 's'}, {"Número Cuenta", "P.NUMEROCUENTA", 's'}, {"Forma Envío", "P.FORMAENVIO", 's'},
            {"Nombre Representante", "P.REPRESENTANTENOMBRE", 's'},
            {"Dirección Representante", "P.REPRESENTANTEDIRECCION", 's'},
            {"Localidad Representante", "P.REPRESENTANTELOCALIDAD", 's'},
            {"Cod Postal Representante", "P.REPRESENTANTECODIGOPOSTAL", 's'},
            {"Provincia Representante", "P.REPRESENTANTEPROVINCIA", 's'},
            {"País Representante", "P.REPRESENTANTEPAIS", 's'},
            {"Teléfono 1 Representante", "P.REPRESENTANTETELEFONO1", 's'},
            {"Teléfono 2 Representante", "P.REPRESENTANTETELEFONO2", 's'},
            {"Fax Representante", "P.REPRESENTANTEFAX", 's'},
            {"Email 1 Representante", "P.REPRESENTANTEEMAIL1", 's'},
            {"Email 2 Representante", "P.REPRESENTANTEEMAIL2", 's'},
            {"Página Web Representante", "P.REPRESENTANTEPAGINAWEB", 's'},
            {"Cuenta Contable", "P.CUENTACONTABLE", 's'}, {"% Retención IRPF", "P.PORCENTAJERETENCIONIRPF", 'n'},
            {"Día Fijo Pago 1", "P.DIAFIJOPAGO1", 'n'}, {"Día Fijo Pago 2", "P.DIAFIJOPAGO2", 'n'},
            {"Día Fijo Pago 3", "P.DIAFIJOPAGO3", 'n'},
            // The payment method's own columns, and the code's.
            {"Cod Proveedor", "P.CODIGO", '-'}, {"Cod Forma Pago", "FP.CODIGO", '-'},
            {"Nombre Forma Pago", "FP.NOMBRE", '-'}};
        const QStringList codigos = esperados(u"1 = 1"_qs);
        const int n = int(codigos.size());
        QVERIFY(n >= 6);
        // One order of the suppliers per column, none twice.
        std::mt19937 azar(7);
        QList<QList<int>> ordenes;
        QStringList asignaciones(n);
        for (const Titulo &t : titulos) {
            if (t.clase == '-')
                continue;
            QList<int> orden(n);
            std::iota(orden.begin(), orden.end(), 0);
            do
                std::shuffle(orden.begin(), orden.end(), azar);
            while (ordenes.contains(orden));
            ordenes << orden;
            for (int k = 0; k < n; ++k) {
                const int v = orden[k];
                const QString valor = t.clase == 'n' ? QString::number(v + 1)
                                      : t.clase == 'd' ? QStringLiteral("'2020-01-%1'").arg(v + 1, 2, 10, QLatin1Char('0'))
                                                       : QStringLiteral("'%1'").arg(v);
                asignaciones[k] += (asignaciones[k].isEmpty() ? u""_qs : u", "_qs)
                                   + QLatin1String(t.columna).mid(2) + u" = "_qs + valor;
            }
        }
        for (int k = 0; k < n; ++k)
            e.modulos.ejecutar(QStringLiteral("UPDATE PROVEEDORES SET %1 WHERE GRUPOEMPRESAS = 1 AND CODIGO = '%2'")
                                   .arg(asignaciones[k], codigos[k])
                                   .toUtf8()
                                   .constData());

        auto &f = abrir(0);
        const QStringList disponibles = ElementosLista(*f.ListaCamposDisponibles);
        f.BotonConfirmar->click();
        for (const Titulo &t : titulos) {
            const QString titulo = QString::fromUtf8(t.titulo);
            QVERIFY2(disponibles.contains(titulo), t.titulo);
            ControlesOrdenacion::EjecutarDialogo = [&](QDialog &d) {
                auto &o = static_cast<TFormOrdenadoPor &>(d);
                ReemplazarLista(*o.OrdenadoPor, {titulo});
                o.setAscDes(0);
                return int(QDialog::Accepted);
            };
            f.SpeedButtonOrdenacion->click();
            // Each supplier's place in the column's order, by the test's own statement.
            QHash<QString, int> puesto;
            for (const auto &[codigo, rango] : e.modulos.leer(
                     QStringLiteral("SELECT P.CODIGO, DENSE_RANK() OVER (ORDER BY %1) FROM PROVEEDORES P"
                                    " LEFT JOIN FORMASPAGO FP ON FP.IDFORMASPAGO = P.FORMAPAGO"
                                    " WHERE P.GRUPOEMPRESAS = 1")
                         .arg(QLatin1String(t.columna)),
                     {}, [](fb::Statement &st) { return std::pair(st.value(0).toString().trimmed(), st.value(1).toInt()); }))
                puesto.insert(codigo, rango);
            QList<int> puestos;
            for (const QString &c : columna("CODIGO"))
                puestos << puesto.value(c.trimmed(), -1);
            QCOMPARE(puestos.size(), n);
            QVERIFY2(!puestos.contains(-1), t.titulo);
            QVERIFY2(std::is_sorted(puestos.begin(), puestos.end()),
                     qPrintable(titulo + u": "_qs + columna("CODIGO").join(u' ')));
        }
    }

    // The selection record: the period, the user, the supplier range; after " Obtener Consumos"
    // with a supplier range of the dialog's own, the next print still carries the listing's.
    void elRegistroDeSeleccion()
    {
        auto &f = abrir(0);
        rango(f.CheckBoxProveedoresTodos, f.qnDBEditLookupProveedorDesde, f.qnDBEditLookupProveedorHasta, u"01"_qs, u"02"_qs);
        f.BotonConfirmar->click();
        QVariantMap s = e.impresiones.last().Seleccion;
        // The hidden period bounds nothing in the general mode: no period printed.
        QVERIFY(!s.value(u"FechaDesde"_qs).toDateTime().isValid()
                || s.value(u"FechaDesde"_qs).toDateTime().date() != QDate(1990, 1, 1));
        QVERIFY(!s.value(u"FechaHasta"_qs).toDateTime().isValid()
                || s.value(u"FechaHasta"_qs).toDateTime().date() != QDate(2099, 12, 30));
        QCOMPARE(s.value(u"CodigoProveedorDesde"_qs).toString(), u"01"_qs);
        QCOMPARE(s.value(u"CodigoProveedorHasta"_qs).toString(), u"02"_qs);
        QCOMPARE(s.value(u"Usuario"_qs).toString(), UsuarioSesion);
        TFormListadoProveedores::MostrarHojaConsumos = [](TFormConsumosAcumuladosPorArticulos &) {};
        pasosinforme::EjecutarSeleccionAmpliada = [](QDialog &d) {
            auto &a = static_cast<TFormSeleccionAmpliada &>(d);
            a.ProveedoresTodos->click();
            a.Buscadores[0]->setText(u"03"_qs);
            a.Buscadores[1]->setText(u"03"_qs);
            return int(QDialog::Accepted);
        };
        f.qnButtonHojaResumen->click();
        QCOMPARE(f.Consumos.ProveedorHabDesde, u"03"_qs);
        f.SpeedButtonListadoConsulta->click();
        s = e.impresiones.last().Seleccion;
        QCOMPARE(s.value(u"CodigoProveedorDesde"_qs).toString(), u"01"_qs);
        QCOMPARE(s.value(u"CodigoProveedorHasta"_qs).toString(), u"02"_qs);
    }

    // The print dialog opens after an empty run and after a failed one.
    void imprimeTrasUnaEjecucionVaciaOFallida_data()
    {
        QTest::addColumn<bool>("fallo");
        QTest::newRow("empty") << false;
        QTest::newRow("failed") << true;
    }
    void imprimeTrasUnaEjecucionVaciaOFallida()
    {
        QFETCH(bool, fallo);
        if (fallo)
            e.modulos.ejecutar("ALTER TABLE PROVEEDORES DROP DIAFIJOPAGO3");
        auto &f = abrir(0);
        rango(f.CheckBoxProveedoresTodos, f.qnDBEditLookupProveedorDesde, f.qnDBEditLookupProveedorHasta, u"ZZ"_qs, u"ZZ"_qs);
        f.BotonConfirmar->click();
        if (fallo) {
            QVERIFY(!e.avisos().isEmpty());
            QVERIFY(e.avisos().last().contains(u"Se produjo un error al realizar la consulta"_qs));
        } else {
            QCOMPARE(proveedores().recordCount(), 0);
        }
        QCOMPARE(e.impresiones.size(), 1);
    }

    // " Obtener Consumos" of the general mode: the purchase lines of the listed suppliers of the
    // session's company, or consolidating of every company of its group, added up as the sheet
    // does (bought and returned lines, articles with a family).
    void consumosDeLosProveedores_data()
    {
        QTest::addColumn<bool>("consolidar");
        QTest::addColumn<bool>("dias");
        QTest::newRow("company") << false << false;
        QTest::newRow("consolidated") << true << false;
        // "Fecha Alta / Consumos" bounds the notes: only those of December 2023.
        QTest::newRow("consolidated, December") << true << true;
    }
    void consumosDeLosProveedores()
    {
        QFETCH(bool, consolidar);
        QFETCH(bool, dias);
        auto &f = abrir(0);
        rango(f.CheckBoxProveedoresTodos, f.qnDBEditLookupProveedorDesde, f.qnDBEditLookupProveedorHasta, u"01"_qs, u"01"_qs);
        if (dias) {
            TFormInforme::MarcarTodos(f.CheckBoxFechasTodas, false);
            f.DateTimePickerFechaDesde->setDate(QDate(2023, 12, 1));
            f.DateTimePickerFechaHasta->setDate(QDate(2023, 12, 31));
        }
        QMap<QString, QPair<double, double>> hoja;
        int vista = 0;
        TFormListadoProveedores::MostrarHojaConsumos = [&](TFormConsumosAcumuladosPorArticulos &h) {
            ++vista;
            for (h.RxConsumos->first(); !h.RxConsumos->eof(); h.RxConsumos->next()) {
                const QString clave = h.RxConsumos->fieldByName(u"Codigo"_qs)->asString() + u'/'
                                      + h.RxConsumos->fieldByName(u"CodigoArticulo"_qs)->asString();
                auto &v = hoja[clave];
                // Returned units come negative, as the lines hold them.
                v.first += h.RxConsumos->fieldByName(u"UnidadesCompraVenta"_qs)->asFloat()
                           + h.RxConsumos->fieldByName(u"UnidadesDevueltas"_qs)->asFloat();
                v.second += h.RxConsumos->fieldByName(u"ImporteLinea"_qs)->asFloat();
            }
        };
        pasosinforme::EjecutarSeleccionAmpliada = [consolidar](QDialog &d) {
            auto &a = static_cast<TFormSeleccionAmpliada &>(d);
            if (consolidar)
                a.CheckBoxConsolidar->click();
            return int(QDialog::Accepted);
        };
        f.qnButtonHojaResumen->click();
        QCOMPARE(vista, 1);
        QVERIFY(!f.Consumos.SonVentasSN);
        QCOMPARE(f.Consumos.ConsolidarEmpresas, consolidar);
        QCOMPARE(f.Consumos.ProveedorDesde, u"01"_qs);
        QVERIFY(!f.Consumos.ProveedoresTodosSN);
        QMap<QString, QPair<double, double>> sumas;
        const QString empresas = consolidar ? u"(SELECT IDEMPRESAS FROM EMPRESAS WHERE GRUPOEMPRESAS = 1)"_qs : u"(1)"_qs;
        for (const QVariantList &fila : e.modulos.leer(
                 u"SELECT P.CODIGO || '/' || AR.CODIGO, SUM(CASE WHEN AR.DOBLESTOCK <> 0 THEN L.CANTIDADSTOCK2 ELSE"
                 " L.CANTIDADSTOCK1 END), SUM(L.IMPORTELINEA) FROM LINEASALBARANCOMPRA L"
                 " JOIN ALBARANESCOMPRA A ON A.IDALBARANESCOMPRA = L.ALBARANCOMPRA JOIN PROVEEDORES P ON P.IDPROVEEDORES ="
                 " A.PROVEEDOR JOIN ARTICULOS AR ON AR.IDARTICULOS = L.ARTICULO WHERE AR.FAMILIA IS NOT NULL AND"
                 " L.CANTIDADSTOCK1 <> 0 AND P.CODIGO = '01' AND A.EMPRESA IN "_qs
                     + empresas + (dias ? u" AND A.FECHAALBARAN BETWEEN '2023-12-01' AND '2023-12-31 23:59:59'"_qs : QString())
                     + u" GROUP BY 1"_qs,
                 {}, [](fb::Statement &st) { return QVariantList{st.value(0), st.value(1), st.value(2)}; }))
            sumas.insert(fila[0].toString(), {fila[1].toDouble(), fila[2].toDouble()});
        QVERIFY(!sumas.isEmpty());
        QCOMPARE(hoja.keys(), sumas.keys());
        for (auto it = sumas.cbegin(); it != sumas.cend(); ++it) {
            QVERIFY2(std::abs(hoja[it.key()].first - it->first) < 1e-9, qPrintable(it.key()));
            QVERIFY2(std::abs(hoja[it.key()].second - it->second) < 1e-9, qPrintable(it.key()));
        }
    }

    // A reversed range, a code longer than its column, a reversed date range: refused, naming the
    // field, by every button that runs a statement, before any statement and without a print.
    void seleccionNoValida_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("campo");
        QTest::newRow("suppliers reversed") << "inverso" << "Proveedores";
        QTest::newRow("supplier code too long") << "largo" << "Proveedores";
        QTest::newRow("postal code too long") << "postal" << "Código Postal";
        QTest::newRow("registration days reversed") << "fechas" << "Fecha Alta";
    }
    void seleccionNoValida()
    {
        QFETCH(QString, caso);
        QFETCH(QString, campo);
        auto &f = abrir(0);
        if (caso == u"inverso")
            rango(f.CheckBoxProveedoresTodos, f.qnDBEditLookupProveedorDesde, f.qnDBEditLookupProveedorHasta, u"05"_qs, u"02"_qs);
        else if (caso == u"largo")
            rango(f.CheckBoxProveedoresTodos, f.qnDBEditLookupProveedorDesde, f.qnDBEditLookupProveedorHasta, u"01"_qs,
                  u"01234567"_qs);
        else if (caso == u"postal") {
            TFormInforme::MarcarTodos(f.CheckBoxCPTodos, false);
            f.qnDBEditCodigoPostal->setText(u"12345678901"_qs);
        } else {
            TFormInforme::MarcarTodos(f.CheckBoxFechasTodas, false);
            f.DateTimePickerFechaDesde->setDate(QDate(2023, 2, 1));
            f.DateTimePickerFechaHasta->setDate(QDate(2023, 1, 31));
        }
        // The page's controls by the names the program knows them.
        QCOMPARE(f.findChild<QWidget *>(u"qnDBEditLookupProveedorDesde"_qs), f.qnDBEditLookupProveedorDesde);
        QCOMPARE(f.findChild<QWidget *>(u"qnDBEditLookupProveedorHasta"_qs), f.qnDBEditLookupProveedorHasta);
        int sentencias = 0;
        data::setExecuteHook([&sentencias](QObject &) { ++sentencias; });
        ControlesOrdenacion::EjecutarDialogo = [](QDialog &) { return int(QDialog::Accepted); };
        pasosinforme::EjecutarSeleccionAmpliada = [](QDialog &) { return int(QDialog::Accepted); };
        for (QPushButton *b : {f.BotonConfirmar, f.SpeedButtonListadoConsulta, f.SpeedButtonOrdenacion, f.qnButtonHojaResumen}) {
            const int avisos = e.modulos.grabador->mensajes.size();
            b->click();
            QVERIFY2(e.modulos.grabador->mensajes.size() == avisos + 1, qPrintable(b->objectName()));
            const auto &m = e.modulos.grabador->mensajes.last();
            QCOMPARE(m.titulo, u"Selección no válida"_qs);
            QVERIFY2(m.texto.contains(campo), qPrintable(m.texto));
        }
        QCOMPARE(sentencias, 0);
        QVERIFY(e.impresiones.isEmpty());
        QVERIFY(!proveedores().isActive());
    }
};

QTEST_MAIN(tst_TFormListadoProveedores)
#include "tst_tformlistadoproveedores.moc"
