// A report whose run the user cancelled on a server that no longer answered: the cancel closes
// the link and says so, once, in Spanish. Nothing after it goes back to the dead link: the print
// dialog that follows a failed run does not open, "Cerrar" closes the form at the first press,
// and the end of the session shows nothing more (before, the print step ran the report again and
// the dialog and the session's end each showed the client's "Error writing data to the
// connection"). The server is reached through the proxy the test freezes.

#include "controls/busy/busypanel.h"
#include "controls/grid/tqndbgrid.h"
#include "core/data/mensajesimple.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/dataset/field.h"
#include "platform/firebird/callwait.h"
#include "platform/firebird/error.h"
#include "platform/sqldata/ibquery.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/comun/tforminforme.h"
#include "tests/support/presentadorgrabador.h"
#include "tests/support/servidorcongelado.h"
#include "tests/support/testdatabase.h"

#include <QPushButton>
#include <QTest>

#include <memory>

using namespace servidorcongelado;

class tst_EnlaceCerradoAlCancelar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        BusyPanel::instalarEspera();
        fb::setCancelGraceMs(1000);
        fb::setSecondsWithoutAnswer(1);
    }

    void unMensajeYCerrarCierraALaPrimera()
    {
        Proxy proxy;
        const QString file = testdb::copyOfTemplate();
        PasswordAdministrador = testdb::serverPassword();
        QStringList simples;
        setManejadorMensajeSimple([&simples](const QString &t) { simples << t; });
        PresentadorGrabador grabador;
        int impresiones = 0;
        QList<QWidget *> cerrados;
        Servicios().ImprimirListado = [&impresiones](ContratoImpresionListado &) { ++impresiones; };
        Servicios().Cerrar = [&cerrados](QWidget *f) { cerrados << f; };
        {
            auto sesion = std::make_unique<TDatosSesion>();
            sesion->Actualizar = [](TDatosSesion &) {};
            sesion->AbrirBaseDatosTessara(throughProxy(proxy, file), QStringLiteral("SYSDBA"), testdb::serverPassword());
            DatosSesion = sesion.get();

            TFormInforme form;
            data::IBQuery consulta;
            consulta.setDatabase(sesion->BaseDatosTessara);
            consulta.setTransaction(sesion->IBTransaccion);
            consulta.setSql(QString::fromLatin1(kManyRows));
            NombresResultado n;
            n.pagina = "TSDetalle";
            n.listado = "SpeedButtonListado";
            n.cerrar = "qnBoton1";
            auto *pagina = new PaginaResultado(form, QStringLiteral("Detalle"), n);
            pagina->Filas = &consulta;
            pagina->AbrirDatasets = false;
            int ejecuciones = 0;
            pagina->Construir = [&] {
                ++ejecuciones;
                consulta.close();
                consulta.open();
                consulta.last();
            };
            pagina->Rejilla->setDataSource(nullptr);
            form.ResultadoActivo = pagina;
            // as the reports whose print dialog opens after every run, a failed one too, and
            // whose "Listado" runs the report first
            form.Impresion = {TFormInforme::ImprimirTras::CadaEjecucion, true, true};
            form.Peticion = [&consulta] {
                PeticionListado p;
                p.Tipo = 77;
                p.Datasets = {{QStringLiteral("consulta"), &consulta}};
                p.Principal = &consulta;
                return p;
            };
            form.resize(800, 600);
            form.show();

            Presser presser(
                [](BusyPanel *shown) { return shown->LabelTabla->text() == BusyPanel::textoSinRespuesta(1); });
            Safety safety([&proxy] { proxy.thaw(); });
            proxy.freeze();
            form.ObtenerListado();
            QVERIFY(presser.pressed());
            proxy.thaw(); // the server answers again; the link the cancel closed stays closed

            QCOMPARE(ejecuciones, 1);
            QCOMPARE(impresiones, 0);
            QCOMPARE(grabador.mensajes.size(), 1);
            QVERIFY2(grabador.mensajes[0].texto.trimmed().startsWith(QStringLiteral("Consulta cancelada")),
                     qPrintable(grabador.mensajes[0].texto));
            QVERIFY2(grabador.mensajes[0].texto.contains(QStringLiteral("se cerró la conexión")),
                     qPrintable(grabador.mensajes[0].texto));

            // A run asked again is told plainly that there is no link, once, and prints nothing.
            form.ObtenerListado();
            QCOMPARE(impresiones, 0);
            QCOMPARE(grabador.mensajes.size(), 2);
            QVERIFY2(grabador.mensajes[1].texto.trimmed().startsWith(QStringLiteral("No hay conexión con la base de datos")),
                     qPrintable(grabador.mensajes[1].texto));

            pagina->BotonCerrar->click();
            QCOMPARE(cerrados, (QList<QWidget *>{&form}));
            QCOMPARE(grabador.mensajes.size(), 2);
            QCOMPARE(simples, QStringList());
            DatosSesion = nullptr;
        }
        // the session ended (its transaction is committed at the end) without a word more
        QCOMPARE(grabador.mensajes.size(), 2);
        QCOMPARE(simples, QStringList());
        setManejadorMensajeSimple({});
        Servicios().ImprimirListado = nullptr;
        Servicios().Cerrar = nullptr;
    }
};

QTEST_MAIN(tst_EnlaceCerradoAlCancelar)
#include "tst_enlacecerradoalcancelar.moc"
