#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tformordenadopor.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/components/tqnibquery.h"
#include "core/modules/tibdatoscompras.h"
#include "core/varios/varios.h"
#include "platform/dataset/field.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/pedidos/ptesservirrecibir/consultaptesservir.h"
#include "reports/pedidos/ptesservirrecibir/tformarticulosptesservirrecibir.h"
#include "tests/reports/comun/entornoinforme.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <stdexcept>

// The articles pending to serve or receive on the sample database: the warehouse required and
// put in on activation, the forecast of the deposit warehouse, the print contract of the seven
// listing types naming the warehouse the rows were run for, the title menu and the indicator.
class tst_TFormArticulosPtesServirRecibir : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormArticulosPtesServirRecibir> e;

    static TqnIBQuery &consulta() { return *IBDatosCompras->qArticulosStock; }

    static void almacen(TFormArticulosPtesServirRecibir &f, const QString &codigo)
    {
        f.AlmacenesDesde->clear();
        QTest::keyClicks(f.AlmacenesDesde, codigo);
    }

private slots:
    void initTestCase()
    {
        e.iniciar();
        MenuTitulo::Mostrar = [](QMenu &) {};
    }
    void init() { e.preparar(); }
    void cleanup() { e.liberar(); }

    // No warehouse: the message, no run and no print; the form stays under its title.
    void sinAlmacenNoHayEjecucion()
    {
        TFormArticulosPtesServirRecibir &f = e.abrir();
        QCOMPARE(f.fcLabelTitulo->text(), u"Art. Pendientes Servir / Recibir"_qs);
        almacen(f, QString());
        f.BotonConfirmar->click();
        QCOMPARE(e.avisos(), QStringList{u"\r\n\r\nDebe seleccionar un almacén..."_qs});
        QCOMPARE(e.impresiones.size(), 0);
        QVERIFY(!consulta().isActive());
        QCOMPARE(f.PaginaActiva(), f.TabSheetSeleccion);
    }

    // Activation puts in the default warehouse, else the first of the session's group (another
    // group's warehouse "00" comes first by code and is not taken).
    void laActivacionPoneElAlmacen()
    {
        e.liberar();
        e.preparar({"UPDATE ALMACENES SET CODIGO = '00' WHERE GRUPOEMPRESAS = 2 AND CODIGO = '03'"});
        const QString antes = CodigoAlmacenDefecto;
        CodigoAlmacenDefecto.clear();
        TFormArticulosPtesServirRecibir &f = e.abrir();
        QCOMPARE(f.AlmacenesDesde->text(), u"01"_qs);
        CodigoAlmacenDefecto = u"03"_qs;
        f.FormActivate();
        QCOMPARE(f.AlmacenesDesde->text(), u"03"_qs);
        CodigoAlmacenDefecto = antes;
    }

    // The ordering panel offers every field the listing type does not order by already, in the
    // order of the field list; another listing type moves its own captions out of it.
    void losCamposDeOrdenacion()
    {
        TFormArticulosPtesServirRecibir &f = e.abrir();
        const auto sin = [](QStringList l, const QStringList &quitar) {
            for (const QString &q : quitar)
                l.removeOne(q);
            return l;
        };
        QCOMPARE(ElementosLista(*f.OrdenadoPor), QStringList{u"Cód. Artículo"_qs});
        QCOMPARE(ElementosLista(*f.CamposDisponibles), sin(CamposOrdenPtesServir(), {u"Cód. Artículo"_qs}));
        f.RadioGroupTipoListado->setItemIndex(3);
        f.PrepararTipoListado();
        const QStringList proveedor = {u"Cód. Proveedor"_qs, u"Cód. Artículo"_qs};
        QCOMPARE(ElementosLista(*f.OrdenadoPor), proveedor);
        QCOMPARE(ElementosLista(*f.CamposDisponibles), sin(CamposOrdenPtesServir(), proveedor));
    }

    // The page's ranges narrow the run: a family typed there leaves only its articles, and ticking
    // "Todas" again brings every article back.
    void losRangosDeLaPagina()
    {
        TFormArticulosPtesServirRecibir &f = e.abrir();
        const auto articulos = [] {
            QStringList l;
            for (consulta().first(); !consulta().eof(); consulta().next())
                l << consulta().fieldByName("CODIGO")->asString();
            l.sort();
            return l;
        };
        f.BotonConfirmar->click();
        const QStringList todos = articulos();
        QVERIFY(!todos.isEmpty());
        const QString familia = e.valor(u"SELECT F.CODIGO FROM ARTICULOS A JOIN FAMILIASARTICULOS F ON "
                                        "F.IDFAMILIASARTICULOS = A.FAMILIA WHERE A.GRUPOEMPRESAS = 1 AND A.CODIGO = '%1'"_qs
                                            .arg(todos.first()))
                                    .toString();
        QVERIFY(!familia.isEmpty());
        QVERIFY(f.FamiliasTodas && f.FamiliasTodas->isChecked());
        f.FamiliasTodas->click();
        f.FamiliasDesde->setText(familia);
        f.FamiliasHasta->setText(familia);
        f.BotonConfirmar->click();
        const QStringList deLaFamilia = articulos();
        QVERIFY(deLaFamilia.contains(todos.first()));
        QVERIFY(deLaFamilia.size() < todos.size());
        for (const QString &a : deLaFamilia)
            QCOMPARE(e.valor(u"SELECT F.CODIGO FROM ARTICULOS A JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = "
                             "A.FAMILIA WHERE A.GRUPOEMPRESAS = 1 AND A.CODIGO = '%1'"_qs.arg(a))
                         .toString(),
                     familia);
        f.FamiliasTodas->click();
        f.BotonConfirmar->click();
        QCOMPARE(articulos(), todos);
    }

    // Each range box of the page governs its own range of the selection, and only it.
    void cadaCasillaGobiernaSuRango()
    {
        TFormArticulosPtesServirRecibir &f = e.abrir();
        using S = SeleccionPtesServir;
        const std::pair<Entidad, bool S::*> rangos[] = {
            {Entidad::GruposFamilias, &S::GruposFamiliasTodos}, {Entidad::Familias, &S::FamiliasTodas},
            {Entidad::Articulos, &S::ArticulosTodos},           {Entidad::Proveedores, &S::ProveedoresTodos},
            {Entidad::Fabricantes, &S::FabricantesTodos},       {Entidad::Marcas, &S::MarcasTodas},
            {Entidad::Gamas, &S::GamasTodas}};
        for (const auto &[entidad, todos] : rangos) {
            const FilaRango *fila = f.Rango(entidad);
            QVERIFY(fila && fila->Todos);
            TFormInforme::MarcarTodos(fila->Todos, false);
            const S s = f.SeleccionActual();
            for (const auto &[otra, marca] : rangos)
                QCOMPARE(s.*marca, otra != entidad);
            TFormInforme::MarcarTodos(fila->Todos, true);
        }
    }

    // The deposit warehouse: only its two articles, with the forecast of both units.
    void laPrevisionDelDeposito()
    {
        TFormArticulosPtesServirRecibir &f = e.abrir();
        almacen(f, u"02"_qs);
        f.BotonConfirmar->click();
        QCOMPARE(f.PaginaActiva(), f.TSDetalle);
        QMap<QString, QPair<double, double>> p;
        for (consulta().first(); !consulta().eof(); consulta().next())
            p.insert(consulta().fieldByName("CODIGO")->asString(),
                     {consulta().fieldByName("Prevision1")->asFloat(), consulta().fieldByName("Prevision2")->asFloat()});
        QCOMPARE(p.keys(), (QStringList{u"AR0006"_qs, u"AR0007"_qs}));
        QCOMPARE(p.value(u"AR0006"_qs), qMakePair(11.0, 10.0));
        QCOMPARE(p.value(u"AR0007"_qs), qMakePair(10.0, 20.0));
    }

    // Each listing type prints with its code and flag; the warehouse printed is the one run,
    // also after activation put the default back into the field.
    void elContratoDeImpresion()
    {
        TFormArticulosPtesServirRecibir &f = e.abrir();
        const int codigos[] = {2550, 2552, 2552, 2554, 2554, 2554, 2554};
        const char *flags[] = {nullptr, "TotalizarPorGrupoFamilia", nullptr, "TotalizarPorProveedores",
                               "TotalizarPorFabricantes", "TotalizarPorMarcas", "TotalizarPorGamas"};
        for (int t = 0; t < 7; ++t) {
            almacen(f, u"02"_qs);
            f.RadioGroupTipoListado->setItemIndex(t);
            f.BotonConfirmar->click();
            QCOMPARE(e.impresiones.size(), t + 1);
            const ImpresionGrabada &i = e.impresiones.last();
            QCOMPARE(i.TipoListado, codigos[t]);
            QCOMPARE(i.NombresDatasets, (QStringList{"tEmpresas", "RxDatosSeleccion", "qArticulosStock"}));
            QCOMPARE(i.Principal, static_cast<data::DataSet *>(&consulta()));
            for (const char *flag : {"TotalizarPorGrupoFamilia", "TotalizarPorProveedores", "TotalizarPorFabricantes",
                                     "TotalizarPorMarcas", "TotalizarPorGamas"})
                QCOMPARE(i.Seleccion.value(flag).toInt(), flags[t] && qstrcmp(flags[t], flag) == 0 ? 1 : 0);
            QCOMPARE(i.Seleccion.value("TotalizarPorFamilia").toInt(), 1);
            QCOMPARE(i.Seleccion.value("TotalizarPorArticulo").toInt(), 1);
            QCOMPARE(i.Seleccion.value("CodigoAlmacenDesde").toString(), u"02"_qs);
            QCOMPARE(i.Seleccion.value("TipoOrdenacion").toString(), u"Ordenado Por: "_qs + f.LabelOrdenaporPor->text());
        }
        const QString nombre = e.impresiones.last().Seleccion.value("NombreAlmacenDesde").toString();
        QVERIFY(nombre.startsWith(u"Depósito"_qs));
        // activation puts "01" into the field; "Listado" still names the rows' warehouse
        f.FormActivate();
        QCOMPARE(f.AlmacenesDesde->text(), u"01"_qs);
        f.SpeedButtonListado->click();
        QCOMPARE(e.impresiones.last().Seleccion.value("CodigoAlmacenDesde").toString(), u"02"_qs);
        QCOMPARE(e.impresiones.last().Seleccion.value("NombreAlmacenDesde").toString(), nombre);
    }

    // A failed run opens no print dialog; "Listado" before any run prints nothing.
    void sinImpresionTrasFalloNiAntesDeEjecutar()
    {
        TFormArticulosPtesServirRecibir &f = e.abrir();
        f.SpeedButtonListado->click();
        QCOMPARE(e.impresiones.size(), 0);
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.size(), 1);
        e.impresiones.clear();
        const auto construir = f.Resultado->Construir;
        f.Resultado->Construir = [] { throw std::runtime_error("sin conexión"); };
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.size(), 0);
        QCOMPARE(e.avisos().size(), 1);
    }

    // The title menu rewrites the ORDER BY line by the column's origin; a forecast has none.
    void elMenuDeTitulos()
    {
        TFormArticulosPtesServirRecibir &f = e.abrir();
        f.BotonConfirmar->click();
        f.TitleButtonClick(u"Prevision1"_qs);
        QCOMPARE(f.OrdenarelCampoAscendente->text(), u"Ordenar Ascendente por el Campo:   Prevision 1"_qs);
        f.OrdenarelCampoAscendente->trigger();
        QCOMPARE(e.avisos().last(), u"No se puede ordenar por este Campo."_qs);
        f.TitleButtonClick(u"NOMBRE"_qs);
        f.OrdenarelCampoDescendente->trigger();
        QCOMPARE(consulta().sql().last(), u"ORDER BY ARTICULOS.NOMBRE DESC"_qs);
        QString anterior;
        int filas = 0;
        for (consulta().first(); !consulta().eof(); consulta().next(), ++filas) {
            const QString n = consulta().fieldByName("NOMBRE")->asString();
            QVERIFY(anterior.isEmpty() || n <= anterior);
            anterior = n;
        }
        QVERIFY(filas > 3);
        // the next run orders by the listing type again
        f.BotonConfirmar->click();
        QCOMPARE(consulta().sql().last(), u"ORDER BY Articulos.Codigo"_qs);
    }

    // The manual ordering runs the report again, and every run orders by the listing type: the
    // captions chosen in the dialog are back to the type's when it ends.
    void laOrdenacionManualVuelveAlTipo()
    {
        TFormArticulosPtesServirRecibir &f = e.abrir();
        f.BotonConfirmar->click();
        int abiertos = 0;
        ControlesOrdenacion::EjecutarDialogo = [&abiertos](QDialog &d) {
            ++abiertos;
            auto &o = static_cast<TFormOrdenadoPor &>(d);
            ReemplazarLista(*o.OrdenadoPor, {u"Nombre Artículo"_qs});
            return int(QDialog::Accepted);
        };
        f.SpeedButtonOrdenacion->click();
        ControlesOrdenacion::EjecutarDialogo = nullptr;
        QCOMPARE(abiertos, 1);
        QVERIFY(consulta().isActive());
        QCOMPARE(consulta().sql().last(), u"ORDER BY Articulos.Codigo"_qs);
        QCOMPARE(ElementosLista(*f.OrdenadoPor), QStringList{u"Cód. Artículo"_qs});
        QCOMPARE(f.LabelOrdenaporPor->text(), u"Cód. Artículo"_qs);
    }

    // The indicator orders by the chosen columns' origins, skipping those without one.
    void elIndicador()
    {
        TFormArticulosPtesServirRecibir &f = e.abrir();
        f.BotonConfirmar->click();
        TFormArticulosPtesServirRecibir::ElegirColumnas = [](const QStringList &columnas, QStringList &elegidas) {
            QVERIFY(columnas.size() == 26);
            elegidas = QStringList{u"CODIGOFAMILIA"_qs, u"Prevision1"_qs, u"NOMBRE"_qs};
        };
        QAbstractButton *indicador = f.qnDBGridMovimientos->findChild<QAbstractButton *>(u"BotonIndicador"_qs);
        QVERIFY(indicador);
        indicador->click();
        TFormArticulosPtesServirRecibir::ElegirColumnas = nullptr;
        QCOMPARE(consulta().sql().last(), u"ORDER BY FAMILIASARTICULOS.CODIGO, ARTICULOS.NOMBRE ASC"_qs);
        QVERIFY(consulta().isActive());
    }
};

QTEST_MAIN(tst_TFormArticulosPtesServirRecibir)
#include "tst_tformarticulosptesservirrecibir.moc"
