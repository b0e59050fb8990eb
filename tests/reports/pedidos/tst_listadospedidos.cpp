/*
 * Runs two order report forms on a prepared session, clicking through their listing types and
 * checking what each one would print. Confirming a form reaches a replaced print service, which
 * records the call in a list instead of printing; the shared loop then reads the newest entry and
 * compares its datasets with the stock listing. The hooks are installed once, while the list,
 * session and form are renewed around each test.
 */
#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/comun/tforminforme.h"
#include "reports/pedidos/acumuladospedidos/tformacumuladospedidosventaarticulos.h"
#include "reports/pedidos/ptesservirrecibir/tformarticulosptesservirrecibir.h"
#include "tests/core/modules/entornomodulos.h"
#include "tests/support/impresiongrabada.h"
#include "tests/support/listadosestandar.h"

#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The stock listings of the two order reports print from the package the build made, with the
// datasets each report hands to the print dialog after running each of its listing types on the
// sample database: heading, group bands with their subtotals, totals.
class tst_ListadosPedidos : public QObject
{
    Q_OBJECT

    EntornoModulos m_entorno;
    std::unique_ptr<QTemporaryDir> m_carpeta;
    QList<ImpresionGrabada> m_impresiones;
    std::unique_ptr<QWidget> m_form;

    template<typename Formulario>
    Formulario &abrir()
    {
        auto *f = new Formulario;
        m_form.reset(f);
        f->resize(1200, 800);
        f->show();
        QApplication::setActiveWindow(f);
        QCoreApplication::processEvents();
        return *f;
    }

    // Each item of the listing-type group run and its listing checked; every declared type once.
    void recorrer(TqnRadioGroup *grupo, const std::function<void()> &correr, const QString &carpeta)
    {
        QSet<int> hechos;
        for (int i = 0; i < grupo->Items().size(); ++i) {
            // Assumes the radio buttons are found in the same order as Items, since both are
            // indexed by i.
            grupo->findChildren<QRadioButton *>().at(i)->click();
            // The count taken before the run proves that this item printed; otherwise last() could
            // return the previous item's recording.
            const int antes = m_impresiones.size();
            correr();
            QVERIFY2(m_impresiones.size() > antes, qPrintable(QStringLiteral("item %1 printed nothing").arg(i)));
            const ImpresionGrabada &p = m_impresiones.last();
            QVERIFY(p.Datasets && p.Principal);
            // Several items may share a type: if three items print types 1, 1 and 2, the second
            // must still print but is not compared again, and hechos ends as {1, 2}.
            if (hechos.contains(p.TipoListado))
                continue;
            listadosestandar::Comprobar(p.TipoListado, *p.Datasets, p.Principal);
            // A failed check inside Comprobar returns only from that function, so the loop has to
            // stop itself.
            if (QTest::currentTestFailed())
                return;
            hechos.insert(p.TipoListado);
        }
        QSet<int> declarados;
        for (const plantillas::Declaracion &d : listadosestandar::DeclaracionesDeInforme(carpeta))
            declarados.insert(d.tipo);
        // Set equality catches both a declared type that no item printed and a printed type that
        // is not declared.
        QCOMPARE(hechos, declarados);
    }

private slots:
    void initTestCase()
    {
        m_carpeta = std::make_unique<QTemporaryDir>();
        TqnDBGrid::setCarpetaRejillas(m_carpeta->path());
        Servicios().ImprimirListado = [this](ContratoImpresionListado &c) { m_impresiones.append(GrabarImpresion(c)); };
        TFormAcumuladosPedidosVentaArticulos::MostrarMenu = [](QMenu &) {};
        TFormArticulosPtesServirRecibir::MostrarMenu = [](QMenu &) {};
    }
    void init()
    {
        m_impresiones.clear();
        m_entorno.preparar();
        m_entorno.abrirSesion(1);
        AsignarDerechosSesion();
    }
    void cleanup()
    {
        // The form is destroyed before the environment it was opened on is released.
        m_form.reset();
        m_entorno.liberar();
    }

    void acumuladosPedidos()
    {
        auto &f = abrir<TFormAcumuladosPedidosVentaArticulos>();
        TFormInforme::MarcarTodos(f.FechasPedidosTodas, true);
        f.PedidosTodos->setChecked(true);
        recorrer(f.RadioGroupTipoListado, [&f] { f.BotonConfirmar->click(); },
                 QStringLiteral("reports/pedidos/acumuladospedidos"));
    }

    void articulosPtesServirRecibir()
    {
        auto &f = abrir<TFormArticulosPtesServirRecibir>();
        recorrer(f.RadioGroupTipoListado, [&f] { f.BotonConfirmar->click(); },
                 QStringLiteral("reports/pedidos/ptesservirrecibir"));
    }
};

QTEST_MAIN(tst_ListadosPedidos)
#include "tst_listadospedidos.moc"
