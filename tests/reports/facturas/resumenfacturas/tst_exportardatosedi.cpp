#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/modules/tdatosventas.h"
#include "core/session/tdatossesion.h"
#include "platform/dataset/field.h"
#include "platform/log/registro.h"
#include "platform/sqldata/executehook.h"
#include "platform/sqldata/ibdatabase.h"
#include "reports/facturas/resumenfacturas/tformexportardatosedi.h"
#include "reports/facturas/resumenfacturas/tformlistadoresumenfacturas.h"
#include "shell/host/configuracionprograma.h"
#include "shell/host/libreriaedi.h"
#include "tests/reports/comun/entornoinforme.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>

// The EDI export of the sales invoice summary's per-base mode, with the double of the EDI library
// (it records each call, writes the file and marks the invoices through its own attachment).
// Company 1 (EDI_INFLUE_SN 1) lists, with series "A" from number 1 to 4, the invoices 1 to 4; the
// fixture gives them ten VAT bases (3, 3, 3 and 1). Invoice 4 and the edge invoice "A" 700 (id 26,
// outside the numbers) were sent before; the others were not.
namespace {

const char *const kBases[] = {
    "INSERT INTO BASESFACTURAVENTA (IDBASESFACTURAVENTA, FACTURA, IVA, BASEIMPONIBLE, PORCENTAJEIVA, IMPORTEIVA,"
    " PORCENTAJERECARGO, IMPORTERECARGO, IMPORTERETENCION)"
    " SELECT N.ID, N.FACTURA, (SELECT MIN(B.IVA) FROM BASESFACTURAVENTA B), N.ID - 9000, 21, 2, 0, 0, 0"
    " FROM (SELECT 9011 AS ID, 1 AS FACTURA FROM RDB$DATABASE UNION ALL SELECT 9012, 1 FROM RDB$DATABASE"
    " UNION ALL SELECT 9021, 2 FROM RDB$DATABASE UNION ALL SELECT 9022, 2 FROM RDB$DATABASE"
    " UNION ALL SELECT 9031, 3 FROM RDB$DATABASE) N",
    "UPDATE FACTURASVENTA SET TRASPASADAEDI = IIF(IDFACTURASVENTA IN (4, 26), 1, 0) WHERE EMPRESA = 1",
};

using Filas = QList<QPair<int, int>>; // an invoice and which of its rows

struct Llamada
{
    QStringList valores; // the values before the ids, as the double wrote them
    QStringList ids;
};

} // namespace

class tst_ExportarDatosEDI : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormListadoResumenFacturas> e;
    QTemporaryDir m_carpeta;
    QString m_registroDoble, m_fichero;
    int m_dialogos = 0;
    int m_opcion = 0;                // the dialog's "  Exportar Facturas  " item
    bool m_acepta = true;            // "&Generar Fichero" (else "&Cancelar")
    QString m_propuesto;             // the file the dialog proposed

    void configurar(const QString &ruta)
    {
        QFile ini(m_carpeta.filePath(QStringLiteral("Mirandel.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write("[Mirandel]\r\nLibreriaEDI=" + QFile::encodeName(ruta) + "\r\n");
        QVERIFY(ini.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                   | QFileDevice::ReadOther));
    }

    TFormListadoResumenFacturas &abrir(int modo = 1)
    {
        TFormListadoResumenFacturas &f = e.abrir([modo](TFormListadoResumenFacturas &f) { f.Tipo_Entrada = modo; });
        f.FechasTodas->click();
        f.SeriesTodas->click();
        f.SeriesDesde->setText(QStringLiteral("A"));
        f.SeriesHasta->setText(QStringLiteral("A"));
        f.FacturasDesde->setText(QStringLiteral("1"));
        f.FacturasHasta->setText(QStringLiteral("4"));
        return f;
    }

    QList<Llamada> llamadas() const
    {
        QList<Llamada> l;
        QFile f(m_registroDoble);
        if (!f.open(QIODevice::ReadOnly))
            return l;
        for (const QString &linea : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
            QStringList v = linea.split(u'\t');
            const QString ids = v.takeLast();
            l.append({v, ids.isEmpty() ? QStringList() : ids.split(u',')});
        }
        return l;
    }

    QSet<int> listadas()
    {
        QSet<int> s;
        data::DataSet &q = *DatosVentas->qResumenFacturasVenta;
        if (!q.isActive())
            return s;
        for (q.first(); !q.eof(); q.next())
            s.insert(q.fieldByName(QStringLiteral("IDFACTURASVENTA"))->asInteger());
        return s;
    }

    QSet<int> marcadas()
    {
        QSet<int> s;
        for (const QVariant &v : e.modulos.leer(
                 QStringLiteral("SELECT IDFACTURASVENTA FROM FACTURASVENTA WHERE TRASPASADAEDI = 1 AND EMPRESA = 1"), {},
                 [](fb::Statement &st) { return st.value(0); }))
            s.insert(v.toInt());
        return s;
    }

    QStringList lineasRegistro() const
    {
        QFile f(registro::fichero());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // The rows of the per-base grid to select, in this order.
    static void seleccionar(TFormListadoResumenFacturas &f, const QList<int> &filas)
    {
        QItemSelectionModel *m = f.qnDBGridConDetalleBases->selectionModel();
        m->clearSelection();
        for (int fila : filas)
            m->select(f.qnDBGridConDetalleBases->model()->index(fila, 0),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // The grid row of the n-th base row of an invoice.
    static int filaDe(int idFactura, int n = 0)
    {
        data::DataSet &q = *DatosVentas->qResumenFacturasVenta;
        int fila = 0;
        for (q.first(); !q.eof(); q.next(), ++fila)
            if (q.fieldByName(QStringLiteral("IDFACTURASVENTA"))->asInteger() == idFactura && n-- == 0)
                return fila;
        return -1;
    }

private slots:
    void initTestCase()
    {
        e.iniciar();
        registro::setCarpeta(m_carpeta.path());
        configuracion::setCarpeta(m_carpeta.path());
        configuracion::setCarpetaPrograma(m_carpeta.path());
        m_registroDoble = m_carpeta.filePath(QStringLiteral("llamadas.txt"));
        qputenv("EDI_DOBLE_REGISTRO", QFile::encodeName(m_registroDoble));
        TFormListadoResumenFacturas::EjecutarExportarDatosEDI = [this](TFormExportarDatosEDI &d) {
            ++m_dialogos;
            m_propuesto = d.EditFichero->text();
            d.EditFichero->setText(m_fichero);
            d.RadioGroupTipoEdi->setItemIndex(m_opcion);
            return m_acepta ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
    }
    void init()
    {
        e.preparar(kBases);
        Servicios().GenerarFicheroEDI = &GenerarFicheroEDI;
        Servicios().LibreriaEDI = &configuracion::libreriaEdiParaMensaje;
        configurar(QStringLiteral(EDI_DOBLE));
        QFile::remove(m_registroDoble);
        QFile::remove(registro::fichero());
        m_fichero = m_carpeta.filePath(QStringLiteral("INVOIC.FIC"));
        QFile::remove(m_fichero);
        qunsetenv("EDI_DOBLE_FALLO");
        m_dialogos = 0;
        m_opcion = 0;
        m_acepta = true;
    }
    void cleanup()
    {
        e.liberar();
        data::setExecuteHook({});
    }
    void cleanupTestCase()
    {
        TFormListadoResumenFacturas::EjecutarExportarDatosEDI = nullptr;
        registro::setCarpeta(QString());
        configuracion::setCarpeta(QString());
        configuracion::setCarpetaPrograma(QString());
    }

    // The button belongs to the per-base mode only.
    void botonSoloPorBases()
    {
        QVERIFY(!abrir(0).qnButtonExportarDatosEDI->isVisibleTo(e.form.get()));
        e.form.reset();
        QVERIFY(abrir(1).qnButtonExportarDatosEDI->isVisibleTo(e.form.get()));
    }

    // "Todas": ten rows of four invoices hand over the four ids once each, in the order listed,
    // with the other values in the library's order; the file is written, the invoices are marked
    // and the grid then lists the invoices of the selection marked transferred (not invoice 26,
    // sent before but outside the numbers), its amounts formatted as before.
    void exportaLasFacturasListadas()
    {
        TFormListadoResumenFacturas &f = abrir();
        f.BotonConfirmar->click();
        QCOMPARE(DatosVentas->qResumenFacturasVenta->recordCount(), 10);
        const int fila4 = filaDe(4);
        const QString total = e.textoRejilla(*f.qnDBGridConDetalleBases, fila4, QStringLiteral("TOTALFACTURA"));
        const QString base = e.textoRejilla(*f.qnDBGridConDetalleBases, fila4, QStringLiteral("BASEIMPONIBLE"));
        QVERIFY(!total.isEmpty());
        e.modulos.grabador->mensajes.clear();

        f.qnButtonExportarDatosEDI->click();
        QCOMPARE(m_dialogos, 1);
        const QList<Llamada> l = llamadas();
        QCOMPARE(l.size(), 1);
        data::IBDatabase &bd = *DatosSesion->BaseDatosTessara;
        const QString clave = bd.paramValue(QStringLiteral("PASSWORD"));
        QCOMPARE(l[0].valores,
                 (QStringList{"1", "1", "3", "1", "1", QString::number(IdUsuarioSesion), m_fichero, bd.databaseName,
                              bd.paramValue(QStringLiteral("USER_NAME")),
                              clave.isEmpty() ? QStringLiteral("empty") : QStringLiteral("set"), "4"}));
        QCOMPARE(l[0].ids, (QStringList{"1", "2", "3", "4"}));
        QVERIFY(QFile::exists(m_fichero));
        QCOMPARE(e.avisos(), QStringList{QStringLiteral("Proceso Terminado ...,\n\rAhora sólo quedarán en pantalla las "
                                                        "facturas que se traspasaron a E.D.I")});
        QCOMPARE(marcadas(), (QSet<int>{1, 2, 3, 4, 26}));
        QCOMPARE(listadas(), (QSet<int>{1, 2, 3, 4}));
        QCOMPARE(DatosVentas->qResumenFacturasVenta->recordCount(), 10);
        QVERIFY(!f.Campos().ExportarDatosEDI_SN);
        const int despues = filaDe(4);
        QCOMPARE(e.textoRejilla(*f.qnDBGridConDetalleBases, despues, QStringLiteral("TOTALFACTURA")), total);
        QCOMPARE(e.textoRejilla(*f.qnDBGridConDetalleBases, despues, QStringLiteral("BASEIMPONIBLE")), base);
        // Another run from the button lists the whole selection again.
        f.MostrarPagina(f.TabSheetSeleccion);
        f.BotonConfirmar->click();
        QCOMPARE(DatosVentas->qResumenFacturasVenta->recordCount(), 10);
    }

    // "Las Seleccionadas": the invoices of the selected rows, once each, in the order the rows were
    // selected; none selected hands over an empty list. The re-list holds what was marked and the
    // invoice 4 sent before, not invoice 2.
    void lasSeleccionadas_data()
    {
        QTest::addColumn<Filas>("filas");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QSet<int>>("despues");
        QTest::newRow("3, 1, 3 again") << Filas{{3, 1}, {1, 0}, {3, 0}} << QStringList{"3", "1"}
                                       << QSet<int>{1, 3, 4};
        QTest::newRow("4 then 2") << Filas{{4, 0}, {2, 2}} << QStringList{"4", "2"}
                                  << QSet<int>{2, 4};
        QTest::newRow("none") << Filas{} << QStringList{} << QSet<int>{4};
    }
    void lasSeleccionadas()
    {
        QFETCH(Filas, filas);
        QFETCH(QStringList, ids);
        QFETCH(QSet<int>, despues);
        TFormListadoResumenFacturas &f = abrir();
        f.BotonConfirmar->click();
        QList<int> orden;
        for (const auto &[factura, n] : filas)
            orden << filaDe(factura, n);
        seleccionar(f, orden);
        m_opcion = 1;
        f.qnButtonExportarDatosEDI->click();
        const QList<Llamada> l = llamadas();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].ids, ids);
        QCOMPARE(l[0].valores.value(10), QString::number(ids.size()));
        QCOMPARE(listadas(), despues);
        QCOMPARE(marcadas(), despues + QSet<int>{26});
    }

    // Paged by customer the export takes the rows of the customer shown; the re-list drops the
    // paging and shows every transferred invoice of the selection.
    void sinPaginacionTrasExportar()
    {
        TFormListadoResumenFacturas &f = abrir();
        f.BotonConfirmar->click();
        auto *agrupar = f.Bases->Pagina->findChild<TqnRadioGroup *>(QStringLiteral("AgruparPor"));
        QVERIFY(agrupar);
        agrupar->findChildren<QRadioButton *>().value(2)->click();
        QCOMPARE(listadas(), (QSet<int>{1}));
        f.qnButtonExportarDatosEDI->click();
        QCOMPARE(llamadas().value(0).ids, QStringList{"1"});
        QCOMPARE(listadas(), (QSet<int>{1, 4}));
        QVERIFY(f.Campos().GroupBy.isEmpty());
    }

    // With no per-base rows open the export first lists the whole selection, so the ids are those
    // of every invoice of the selection; only the re-list keeps the transferred ones.
    void sinListadoPrevio()
    {
        TFormListadoResumenFacturas &f = abrir();
        QVERIFY(!DatosVentas->qResumenFacturasVenta->isActive());
        f.qnButtonExportarDatosEDI->click();
        const QList<Llamada> l = llamadas();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].ids, (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(listadas(), (QSet<int>{1, 2, 3, 4}));
        QCOMPARE(e.impresiones.size(), 0);
    }

    // "&Cancelar" changes nothing: no call, no message, the list and the marks as they were.
    void cancelar()
    {
        TFormListadoResumenFacturas &f = abrir();
        f.BotonConfirmar->click();
        e.modulos.grabador->mensajes.clear();
        m_acepta = false;
        f.qnButtonExportarDatosEDI->click();
        QCOMPARE(m_dialogos, 1);
        QVERIFY(!QFile::exists(m_registroDoble));
        QVERIFY(!QFile::exists(m_fichero));
        QVERIFY(e.avisos().isEmpty());
        QCOMPARE(DatosVentas->qResumenFacturasVenta->recordCount(), 10);
        QCOMPARE(marcadas(), (QSet<int>{4, 26}));
    }

    // No library to call: nothing written or marked, the message names the configured place, the
    // list stays as it was and the log has one line for it; the library is not left loaded.
    void sinLibreria_data()
    {
        QTest::addColumn<QString>("configurada"); // empty: no setting, the default beside the program
        QTest::addColumn<QString>("nombrada");
        const QString carpeta = m_carpeta.path();
        QTest::newRow("default, no file") << QString() << QDir(carpeta).filePath(QStringLiteral("EDI_10.so"));
        QTest::newRow("relative path") << QStringLiteral("edi/EDI_10.so") << QStringLiteral("edi/EDI_10.so");
        QTest::newRow("not a library") << QDir(carpeta).filePath(QStringLiteral("texto.so"))
                                       << QDir(carpeta).filePath(QStringLiteral("texto.so"));
        QTest::newRow("no GenerarFicheroAscii") << QStringLiteral(EDI_SIN_FUNCION) << QStringLiteral(EDI_SIN_FUNCION);
    }
    void sinLibreria()
    {
        QFETCH(QString, configurada);
        QFETCH(QString, nombrada);
        if (configurada.isEmpty())
            QFile::remove(m_carpeta.filePath(QStringLiteral("Mirandel.ini")));
        else
            configurar(configurada);
        QFile texto(m_carpeta.filePath(QStringLiteral("texto.so")));
        QVERIFY(texto.open(QIODevice::WriteOnly));
        texto.write("no soy una librería\n");
        texto.close();
        TFormListadoResumenFacturas &f = abrir();
        f.BotonConfirmar->click();
        seleccionar(f, {filaDe(2)});
        e.modulos.grabador->mensajes.clear();
        QFile::remove(registro::fichero());

        f.qnButtonExportarDatosEDI->click();
        QVERIFY(!QFile::exists(m_fichero));
        QVERIFY(!QFile::exists(m_registroDoble));
        QCOMPARE(e.avisos().size(), 1);
        QVERIFY2(e.avisos().first().contains(nombrada), qPrintable(e.avisos().first()));
        QVERIFY(!e.avisos().first().startsWith(QStringLiteral("Proceso Terminado")));
        // The row the user stood on is kept.
        QCOMPARE(DatosVentas->qResumenFacturasVenta->fieldByName(QStringLiteral("IDFACTURASVENTA"))->asInteger(), 2);
        QCOMPARE(DatosVentas->qResumenFacturasVenta->recordCount(), 10);
        QCOMPARE(listadas(), (QSet<int>{1, 2, 3, 4}));
        QCOMPARE(marcadas(), (QSet<int>{4, 26}));
        QCOMPARE(lineasRegistro().size(), 1);
        QVERIFY(!dlopen(QFile::encodeName(nombrada).constData(), RTLD_NOW | RTLD_NOLOAD));
    }

    // A settings file others can write: its LibreriaEDI is passed over (the library is not
    // called) and the message says why, naming the file and the library it gives, besides the
    // place looked at instead.
    void ajustesQueOtrosPuedenCambiar()
    {
        configurar(QStringLiteral(EDI_DOBLE));
        const QString ini = m_carpeta.filePath(QStringLiteral("Mirandel.ini"));
        QVERIFY(QFile::setPermissions(ini, QFile::permissions(ini) | QFileDevice::WriteGroup | QFileDevice::WriteOther));
        TFormListadoResumenFacturas &f = abrir();
        f.BotonConfirmar->click();
        e.modulos.grabador->mensajes.clear();
        f.qnButtonExportarDatosEDI->click();
        QVERIFY(!QFile::exists(m_registroDoble));
        QCOMPARE(e.avisos().size(), 1);
        const QString aviso = e.avisos().first();
        for (const QString &parte : {QDir(m_carpeta.path()).filePath(QStringLiteral("EDI_10.so")), ini,
                                     QStringLiteral(EDI_DOBLE), QStringLiteral("otros usuarios pueden modificar")})
            QVERIFY2(aviso.contains(parte), qPrintable(parte + QStringLiteral(" | ") + aviso));
        QCOMPARE(marcadas(), (QSet<int>{4, 26}));
    }

    // After a call that worked the library is unloaded too.
    void laLibreriaSeDescarga()
    {
        abrir().qnButtonExportarDatosEDI->click();
        QCOMPARE(llamadas().size(), 1);
        QVERIFY(!dlopen(EDI_DOBLE, RTLD_NOW | RTLD_NOLOAD));
    }

    // The library fails (before it does anything, after marking, or it cannot write the file):
    // no invoice is left marked and no file is left; the grid lists the invoices sent before.
    void laLibreriaFalla_data()
    {
        QTest::addColumn<QByteArray>("fallo");
        QTest::addColumn<bool>("sinCarpeta");
        QTest::newRow("before anything") << QByteArray("antes") << false;
        QTest::newRow("after marking") << QByteArray("despues") << false;
        QTest::newRow("the file's folder is missing") << QByteArray() << true;
    }
    void laLibreriaFalla()
    {
        QFETCH(QByteArray, fallo);
        QFETCH(bool, sinCarpeta);
        if (!fallo.isEmpty())
            qputenv("EDI_DOBLE_FALLO", fallo);
        if (sinCarpeta)
            m_fichero = m_carpeta.filePath(QStringLiteral("no/existe/INVOIC.FIC"));
        TFormListadoResumenFacturas &f = abrir();
        f.BotonConfirmar->click();
        f.qnButtonExportarDatosEDI->click();
        QCOMPARE(llamadas().size(), 1);
        QVERIFY(!QFile::exists(m_fichero));
        QCOMPARE(marcadas(), (QSet<int>{4, 26}));
        QCOMPARE(listadas(), (QSet<int>{4}));
    }

    // The database password reaches the library in memory only: the double records it as "set",
    // and neither its record nor the program's log holds it.
    void laClaveNoSeEscribe()
    {
        TFormListadoResumenFacturas &f = abrir();
        data::IBDatabase &bd = *DatosSesion->BaseDatosTessara;
        const QString clave = QStringLiteral("Clave-Secreta-77");
        QStringList params;
        for (const QString &p : bd.params)
            params << (p.startsWith(QStringLiteral("PASSWORD="), Qt::CaseInsensitive) ? QStringLiteral("PASSWORD=") + clave : p);
        bd.params = params;
        f.qnButtonExportarDatosEDI->click();
        configurar(QStringLiteral(EDI_SIN_FUNCION));
        f.qnButtonExportarDatosEDI->click();
        QFile r(m_registroDoble);
        QVERIFY(r.open(QIODevice::ReadOnly));
        const QByteArray registroDoble = r.readAll();
        QCOMPARE(llamadas().size(), 1);
        QCOMPARE(llamadas().first().valores.value(9), QStringLiteral("set"));
        QVERIFY(!registroDoble.contains(clave.toUtf8()));
        QVERIFY(!lineasRegistro().isEmpty());
        QVERIFY(!lineasRegistro().join(u'\n').contains(clave));
        for (const auto &m : e.modulos.grabador->mensajes)
            QVERIFY(!m.texto.contains(clave));
    }

    // The file the dialog proposes: the company's EDI folder and the file of its layout, joined
    // with one "/"; the edit's button picks another through the file dialog.
    void ficheroPropuesto_data()
    {
        QTest::addColumn<QString>("influye"); // the SQL value of EDI_INFLUE_SN
        QTest::addColumn<QString>("carpeta");
        QTest::addColumn<QString>("propuesto");
        QTest::newRow("1") << "1" << "/datos/edi" << "/datos/edi/ENVIO/INVOIC.FIC";
        QTest::newRow("0") << "0" << "/datos/edi/" << "/datos/edi/Send/Planos/INVOIC.FIC";
        QTest::newRow("null") << "NULL" << "/datos/edi" << "/datos/edi/Send/Planos/INVOIC.FIC";
    }
    void ficheroPropuesto()
    {
        QFETCH(QString, influye);
        QFETCH(QString, carpeta);
        QFETCH(QString, propuesto);
        e.liberar();
        const QByteArray sql = QStringLiteral("UPDATE EMPRESAS SET EDI_INFLUE_SN = %1, RUTAFICHEROS_EDI = '%2' WHERE IDEMPRESAS = 1")
                                   .arg(influye, carpeta)
                                   .toUtf8();
        e.preparar({sql.constData()});
        TFormListadoResumenFacturas &f = abrir();
        QCOMPARE(f.EditFichero, propuesto);
        f.qnButtonExportarDatosEDI->click();
        QCOMPARE(m_propuesto, propuesto);
        QCOMPARE(llamadas().value(0).valores.value(0), QString::fromLatin1(influye == QLatin1String("1") ? "1" : "0"));

        TFormExportarDatosEDI d;
        d.EditFichero->setText(propuesto);
        e.modulos.grabador->respuestaFichero = QStringLiteral("/otra/carpeta/ENVIO.FIC");
        d.BotonFichero->click();
        QCOMPARE(e.modulos.grabador->dialogosFichero.size(), 1);
        QCOMPARE(e.modulos.grabador->dialogosFichero[0].titulo, QStringLiteral("Nombre de Fichero"));
        QCOMPARE(e.modulos.grabador->dialogosFichero[0].filtro, QStringLiteral("Facturas EDI (*.fic)"));
        QVERIFY(e.modulos.grabador->dialogosFichero[0].modo == DialogoFichero::Modo::Guardar);
        QCOMPARE(e.modulos.grabador->dialogosFichero[0].nombre, QStringLiteral("INVOIC.FIC"));
        // It opens in the folder of the file shown and gives a name typed bare the ".fic" ending.
        QCOMPARE(e.modulos.grabador->dialogosFichero[0].carpeta, QFileInfo(propuesto).path());
        QCOMPARE(e.modulos.grabador->dialogosFichero[0].extension, QStringLiteral("fic"));
        QCOMPARE(d.EditFichero->text(), QStringLiteral("/otra/carpeta/ENVIO.FIC"));
        e.modulos.grabador->respuestaFichero.reset();
        d.BotonFichero->click();
        QCOMPARE(e.modulos.grabador->dialogosFichero.size(), 2);
        QCOMPARE(e.modulos.grabador->dialogosFichero[1].carpeta, QStringLiteral("/otra/carpeta"));
        QCOMPARE(d.EditFichero->text(), QStringLiteral("/otra/carpeta/ENVIO.FIC"));
    }

    // The dialog as the user finds it: "Todas" chosen and the note read-only, telling what the
    // process writes (the INVOIC files), what must be filled first (the E.D.I. fields of the
    // customers and of the company) and that it asks before sending an invoice again;
    // "&Generar Fichero" accepts and "&Cancelar" rejects.
    void dialogo()
    {
        TFormExportarDatosEDI d;
        QCOMPARE(d.windowTitle(), QStringLiteral("  Exportar Datos EDI"));
        QCOMPARE(d.RadioGroupTipoEdi->ItemIndex(), 0);
        QVERIFY(d.MemoNota->isReadOnly());
        const QString nota = d.MemoNota->toPlainText();
        for (const char *parte : {"INVOIC", "campos E.D.I. de las fichas de los clientes y de la empresa",
                                  "pregunta antes de volver a enviar una factura ya enviada"})
            QVERIFY2(nota.contains(QLatin1String(parte)), parte);
        d.show();
        // Enter in the file's box generates, as the button does
        d.EditFichero->setFocus();
        QTest::keyClick(d.EditFichero, Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(e.modulos.grabador->dialogosFichero.isEmpty());
        d.show();
        d.BotonGenerar->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(!d.isVisible());
        d.show();
        d.BotonCancelar->click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(!d.isVisible());
    }

    // Bad input is refused before any statement runs and before the dialog opens.
    void seleccionNoValida()
    {
        TFormListadoResumenFacturas &f = abrir();
        f.FacturasDesde->setText(QStringLiteral("4"));
        f.FacturasHasta->setText(QStringLiteral("1"));
        int sentencias = 0;
        data::setExecuteHook([&](QObject &) { ++sentencias; });
        f.qnButtonExportarDatosEDI->click();
        data::setExecuteHook({});
        QCOMPARE(sentencias, 0);
        QCOMPARE(m_dialogos, 0);
        QVERIFY(!QFile::exists(m_registroDoble));
        QCOMPARE(e.modulos.grabador->mensajes.size(), 1);
        QCOMPARE(e.modulos.grabador->mensajes[0].titulo, QStringLiteral("Selección no válida"));
    }
};

QTEST_MAIN(tst_ExportarDatosEDI)
#include "tst_exportardatosedi.moc"
