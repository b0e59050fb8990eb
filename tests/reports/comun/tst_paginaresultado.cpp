#include "controls/busy/busypanel.h"
#include "controls/grid/tqndbgrid.h"
#include "platform/dataset/field.h"
#include "platform/dataset/memorydata.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/comun/tforminforme.h"
#include "tests/support/presentadorgrabador.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

Q_DECLARE_METATYPE(TFormInforme::ImprimirTras)

namespace {

// A report of one memory table: its run fills the table with one row, or fails.
struct InformePrueba
{
    TFormInforme form;
    data::MemoryData tabla;
    PaginaResultado *pagina;
    bool fallar = false;
    int ejecuciones = 0;

    InformePrueba()
    {
        tabla.setObjectName(QStringLiteral("tabla"));
        tabla.addField(QStringLiteral("IMPORTE"), data::FieldType::Float);
        NombresResultado n;
        n.pagina = "TSDetalle";
        n.listado = "SpeedButtonListado";
        n.cerrar = "qnBoton1";
        pagina = new PaginaResultado(form, QStringLiteral("Detalle"), n);
        pagina->Filas = &tabla;
        pagina->AbrirDatasets = false;
        pagina->Construir = [this] {
            ++ejecuciones;
            tabla.close();
            if (fallar)
                throw std::runtime_error("sin tabla");
            tabla.open();
            tabla.append();
            tabla.fieldByName(QStringLiteral("IMPORTE"))->setAsFloat(10);
            tabla.post();
        };
        pagina->Rejilla->setDataSource(nullptr);
        form.ResultadoActivo = pagina;
        form.Peticion = [this] {
            PeticionListado p;
            p.Tipo = 77;
            p.Datasets = {{QStringLiteral("tabla"), &tabla}};
            p.Principal = &tabla;
            return p;
        };
    }
};

} // namespace

// The run and the print step of the report frame, on a report of its own: the print policies
// (after the first run of a showing, after every run, never; after a failed run or not;
// "Listado" before a run running first or doing nothing) and closing from the result page.
class tst_PaginaResultado : public QObject
{
    Q_OBJECT

    QList<int> m_impresiones;
    QList<QWidget *> m_cerrados;

private slots:
    void initTestCase()
    {
        Servicios().ImprimirListado = [this](ContratoImpresionListado &c) { m_impresiones.append(c.TipoListado()); };
        Servicios().Cerrar = [this](QWidget *f) { m_cerrados.append(f); };
    }

    void init()
    {
        m_impresiones.clear();
        m_cerrados.clear();
    }

    // Three runs from the button in one showing, then a second showing and one run more.
    void laPoliticaDeImpresion_data()
    {
        QTest::addColumn<TFormInforme::ImprimirTras>("tras");
        QTest::addColumn<bool>("fallar");
        QTest::addColumn<bool>("trasFallo");
        QTest::addColumn<int>("impresiones");
        QTest::newRow("first run of a showing") << TFormInforme::ImprimirTras::PrimeraEjecucion << false << true << 2;
        QTest::newRow("every run") << TFormInforme::ImprimirTras::CadaEjecucion << false << true << 4;
        QTest::newRow("never") << TFormInforme::ImprimirTras::Nunca << false << true << 0;
        QTest::newRow("every run, also failed ones") << TFormInforme::ImprimirTras::CadaEjecucion << true << true << 4;
        QTest::newRow("every run, not after a failure") << TFormInforme::ImprimirTras::CadaEjecucion << true << false
                                                        << 0;
        QTest::newRow("first run, not after a failure") << TFormInforme::ImprimirTras::PrimeraEjecucion << true
                                                        << false << 0;
    }
    void laPoliticaDeImpresion()
    {
        QFETCH(TFormInforme::ImprimirTras, tras);
        QFETCH(bool, fallar);
        QFETCH(bool, trasFallo);
        QFETCH(int, impresiones);
        PresentadorGrabador presentador;
        InformePrueba i;
        i.fallar = fallar;
        i.form.Impresion.tras = tras;
        i.form.Impresion.trasFallo = trasFallo;
        i.form.show();
        for (int n = 0; n < 3; ++n)
            i.form.ObtenerListado();
        i.form.hide();
        i.form.show();
        i.form.ObtenerListado();
        QCOMPARE(m_impresiones.size(), impresiones);
        for (int tipo : m_impresiones)
            QCOMPARE(tipo, 77);
        QVERIFY(i.form.PanelEspera->isHidden());
        if (fallar) {
            QVERIFY(!presentador.mensajes.isEmpty());
            QCOMPARE(presentador.mensajes.first().titulo, QString("Error en la consulta"));
            QVERIFY(presentador.mensajes.first().texto.contains("sin tabla"));
            QCOMPARE(i.form.PaginaActiva(), i.form.TabSheetSeleccion);
        } else {
            QVERIFY(presentador.mensajes.isEmpty());
            QCOMPARE(i.form.PaginaActiva(), i.pagina->Pagina);
        }
    }

    // A paging run marks the first run of the showing as done.
    void unaEjecucionDePaginaNoImprime()
    {
        InformePrueba i;
        i.form.Impresion.tras = TFormInforme::ImprimirTras::PrimeraEjecucion;
        i.form.show();
        QVERIFY(!i.form.NoImprimir());
        i.form.NoImprimirTrasEjecucion();
        i.form.ObtenerListado();
        QVERIFY(m_impresiones.isEmpty());
        QVERIFY(i.form.NoImprimir());
    }

    void listadoAntesDeEjecutar_data()
    {
        QTest::addColumn<bool>("ejecutaAntes");
        QTest::newRow("runs first") << true;
        QTest::newRow("does nothing") << false;
    }
    void listadoAntesDeEjecutar()
    {
        QFETCH(bool, ejecutaAntes);
        InformePrueba i;
        i.form.Impresion.listadoEjecutaAntes = ejecutaAntes;
        i.form.show();
        i.pagina->BotonListado->click();
        QCOMPARE(i.ejecuciones, ejecutaAntes ? 1 : 0);
        QCOMPARE(m_impresiones.size(), ejecutaAntes ? 1 : 0);
        QCOMPARE(i.tabla.isActive(), ejecutaAntes);
        // After a run "Listado" prints what is there, without running again.
        i.form.EjecutarInforme();
        i.pagina->BotonListado->click();
        QCOMPARE(i.ejecuciones, ejecutaAntes ? 2 : 1);
        QCOMPARE(m_impresiones.size(), ejecutaAntes ? 2 : 1);
    }

    void cerrarDesdeLaPagina()
    {
        InformePrueba i;
        int cierres = 0;
        i.form.AlCerrar = [&cierres] { ++cierres; };
        i.pagina->BotonCerrar->click();
        QCOMPARE(cierres, 1);
        QCOMPARE(m_cerrados, QList<QWidget *>{&i.form});
    }
};

QTEST_MAIN(tst_PaginaResultado)
#include "tst_paginaresultado.moc"
