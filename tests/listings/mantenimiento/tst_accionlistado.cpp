#include "core/components/tqnibquery.h"
#include "core/modules/tdatosinformes.h"
#include "core/session/tdatossesion.h"
#include "listings/mantenimiento/accionlistado.h"
#include "platform/report/designer/designerwindow.h"
#include "platform/report/designer/fieldcatalog.h"
#include "platform/report/render/reportengine.h"
#include "tests/core/modules/entornomodulos.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// One line per quotation: its date.
const char *const LayoutAlbaranes = "object L: TMRReport\n"
                                    "  Title = 'Presupuestos'\n"
                                    "  DataSet = 'qInformePresupuestosVenta'\n"
                                    "  object D: TMRBand\n"
                                    "    BandType = rbDetail\n"
                                    "    Height = 8\n"
                                    "    object F: TMRDBText\n"
                                    "      Left = 10\n      Top = 1\n      Width = 60\n      Height = 6\n"
                                    "      DataSet = 'qInformePresupuestosVenta'\n      DataField = 'FECHAPRESUPUESTO'\n"
                                    "    end\n"
                                    "  end\n"
                                    "end\n";

} // namespace

// The listings maintenance's "Ver" runs a stored listing on the datasets its type offers: they
// print as the report prints them.
class TstAccionListado : public QObject
{
    Q_OBJECT

    EntornoModulos m_entorno;

private slots:
    void init() { m_entorno.preparar(); }
    void cleanup() { m_entorno.liberar(); }

    // The planning and ageing listings are designed over the tables their reports print (the ageing
    // one offered as "RxMTACliente" over the table RxMTAcliente: the names are matched without case).
    void planningAndAgeingTypes()
    {
        const QList<QPair<int, QString>> tipos = {{1200, u"RxMTPCliente"_qs}, {1300, u"RxMTAcliente"_qs},
                                                  {1265, u"RxMTListado"_qs}, {1365, u"RxMTListado"_qs}};
        for (const auto &[tipo, principal] : tipos) {
            const auto d = DatasetsDeTipoListado(tipo);
            QVERIFY2(d.has_value(), qPrintable(QString::number(tipo)));
            QCOMPARE(d->Principal, principal);
            QVERIFY(d->Nombres.contains(u"tEmpresas"_qs));
        }
    }

    void verPrintsDatesAsTheReportDoes()
    {
        QByteArray texto(LayoutAlbaranes);
        texto.replace("'", "''");
        m_entorno.ejecutar(("insert into LISTADOS (IDLISTADOS, NOMBRE, LISTADO, TIPOLISTADO, PRIVADO, GENERADOR, "
                            "GRUPOEMPRESAS) values (9201, 'Presupuestos con fecha', '" + texto + "', 9050, 0, 1, 1)")
                               .constData());
        // quotations made during the day: the date holds a time, which the report does not print
        m_entorno.ejecutar("update PRESUPUESTOSVENTA set FECHAPRESUPUESTO = CAST(CAST(FECHAPRESUPUESTO AS DATE) AS TIMESTAMP) + 0.3333333333");
        m_entorno.crearModulos();
        DatosComunes->AbrirTablas();
        QStringList lineas;
        DatosInformes->PrevisualizarMotor = [&lineas](report::ReportEngine &motor, QString *error) {
            if (!motor.prepare(error))
                return false;
            for (int p = 0; p < motor.pages()->pageCount(); ++p) {
                for (const report::TextRun &r : motor.pages()->textRuns(p))
                    lineas << r.text;
            }
            return true;
        };
        TqnIBQuery listados;
        listados.setDatabase(DatosSesion->BaseDatosTessara);
        listados.setTransaction(DatosSesion->IBTransaccion);
        listados.setSql(QStringLiteral("select * from LISTADOS where IDLISTADOS = 9201"));
        listados.open();
        EjecutarAccionListado(3, 9050, listados);
        QVERIFY2(m_entorno.grabador->mensajes.isEmpty(), qPrintable(m_entorno.grabador->mensajes.value(0).texto));
        QVERIFY(!lineas.isEmpty());
        static const QRegularExpression fecha(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$"));
        for (const QString &l : std::as_const(lineas))
            QVERIFY2(fecha.match(l).hasMatch(), qPrintable(l));
    }

    // The designer opened on a listing offers every dataset its type names with its fields, though
    // no report of the type ran in this program before (queries the type does not prepare, such as
    // the last prices, the model 347 quarters or the alcohol summaries, had none): a field of each
    // can be placed.
    void theDesignerListsTheFieldsOfEveryDatasetOfTheType()
    {
        m_entorno.ejecutar("insert into LISTADOS (IDLISTADOS, NOMBRE, LISTADO, TIPOLISTADO, PRIVADO, GENERADOR, "
                           "GRUPOEMPRESAS) values (9301, 'Libre', 'object L: TMRReport\n  Title = ''Libre''\nend\n', "
                           "0, 0, 1, 1)");
        // the upgrade makes the procedures and tables some types' datasets read
        m_entorno.crearModulos(true);
        DatosComunes->AbrirTablas();
        DatosComunes->AbrirdsListados();
        QVERIFY(DatosComunes->tListados->locate(QStringLiteral("IDLISTADOS"), 9301));
        QStringList faltan;
        int tipoActual = 0, disenos = 0;
        DatosInformes->AbrirDisenador = [&](report::designer::DesignerWindow &w) {
            ++disenos;
            const QStringList nombres = w.catalog()->offeredNames();
            if (nombres != DatasetsDeTipoListado(tipoActual)->Nombres)
                faltan << QStringLiteral("%1: %2").arg(tipoActual).arg(nombres.join(u','));
            for (const QString &nombre : nombres) {
                if (w.catalog()->fields(nombre).isEmpty())
                    faltan << QStringLiteral("%1: %2 sin campos").arg(tipoActual).arg(nombre);
            }
            return true;
        };
        int tipos = 0;
        for (int tipo = 1; tipo < 10000; ++tipo) {
            if (!DatasetsDeTipoListado(tipo))
                continue;
            ++tipos;
            tipoActual = tipo;
            EjecutarAccionListado(2, tipo, *DatosComunes->tListados);
            if (DatosComunes->tListados->state() != data::DataSetState::Browse)
                DatosComunes->tListados->cancel();
        }
        QVERIFY2(m_entorno.grabador->mensajes.isEmpty(), qPrintable(m_entorno.grabador->mensajes.value(0).texto));
        QCOMPARE(disenos, tipos);
        QVERIFY2(faltan.isEmpty(), qPrintable(faltan.join(u'\n')));
    }
};

QTEST_MAIN(TstAccionListado)
#include "tst_accionlistado.moc"
