/*
 * Drives the document-layout maintenance form through its own buttons and checks the result in the
 * FORMULARIOS table, in the recorded messages and in the exported files. Before each test, init()
 * leaves six known rows in the table, creates the shared modules and swaps the designer, preview,
 * template picker and folder chooser for callbacks, so no test waits for a person. mostrar() hands
 * a test a form already placed on a type and a layout, and conDialogo() scripts the dialog that
 * BotonNuevo runs. Rows have to be inserted before the form is shown, and scripts installed before
 * the click that uses them. Some callbacks are static and outlive a test, so init() and cleanup()
 * set them again.
 */
#include "controls/editing/tqndbedit.h"
#include "controls/grid/tqndbgrid.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/tqnibquerycalculada.h"
#include "core/upgrade/registrocatalogo.h"
#include "listings/formularios/tformmantenimientoformularios.h"
#include "listings/mantenimiento/tformnuevo.h"
#include "platform/dataset/field.h"
#include "platform/firebird/statement.h"
#include "platform/report/designer/designerwindow.h"
#include "tests/core/modules/entornomodulos.h"
#include "tests/listings/mantenimiento/lecturapaquete.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The title is the only part that differs between layouts, so comparing whole byte arrays is
// enough to tell which layout was stored, copied or exported. The bytes of titulo go in
// unconverted between single quotes, so it must not contain a quote itself.
QByteArray layout(const char *titulo)
{
    return QByteArray("object L: TMRReport\n"
                      "  Title = '")
           + titulo
           + "'\n"
             "  object T: TMRBand\n"
             "    BandType = rbTitle\n"
             "    Height = 10\n"
             "  end\n"
             "end\n";
}

// Reads back the index that the global export writes, one record per layout, so a test can compare
// fields instead of raw bytes.
QList<RegistroCatalogo> registros(const QString &carpeta)
{
    return registrosPaquete(carpeta, QStringLiteral("Formularios.QRX"));
}

} // namespace

// The document-layout maintenance on a copy of the sample database, company 2 of group 1. The
// designer and the preview are recorded instead of shown.
class TstTFormMantenimientoFormularios : public QObject
{
    Q_OBJECT

    EntornoModulos m_entorno;
    // Made anew for each test: the export tests compare the complete list of files in the folder,
    // and a file left by an earlier test would break them.
    std::unique_ptr<QTemporaryDir> m_carpeta;
    // Times the designer hook ran since init(); it stays 0 when a click on BotonEditar is ignored.
    int m_disenos = 0;
    // When true, the designer hook triggers the window's "guardar" action before it returns, which
    // stands for a user who saves and closes. A test sets it before the click; init() clears it.
    bool m_guardarEnDisenador = false;
    int m_vistas = 0;

    PresentadorGrabador &grabador() { return *m_entorno.grabador; }

    // Writes the row over a connection of its own and commits it, so it does not depend on the
    // modules and can run before they exist. A test that needs extra rows calls it before
    // mostrar(), so that the form's lists are read with the rows in place.
    void insertar(int id, const QString &nombre, int tipo, int empresa, const QByteArray &plantilla,
                  const QString &observaciones = {})
    {
        fb::Attachment a;
        a.open(testdb::settingsFor(m_entorno.file, testdb::Road::Embedded));
        fb::Transaction tr(a, "datos");
        tr.start();
        fb::Statement st(a);
        st.prepare(tr, QStringLiteral("insert into FORMULARIOS (IDFORMULARIOS, NOMBRE, FORMULARIO, OBSERVACIONES, "
                                      "TIPOFORMULARIO, EMPRESA, GENERADOR) values (:ID, :NOMBRE, :F, :OBS, :TIPO, "
                                      ":EMPRESA, 1)"));
        st.setParameter(QStringLiteral("ID"), id);
        st.setParameter(QStringLiteral("NOMBRE"), nombre);
        // Handed over as a byte array rather than a QString, so the layout reaches the column
        // without a change of encoding. The test that exports Windows-1252 text relies on this.
        st.setParameter(QStringLiteral("F"), plantilla);
        st.setParameter(QStringLiteral("OBS"), observaciones);
        st.setParameter(QStringLiteral("TIPO"), tipo);
        st.setParameter(QStringLiteral("EMPRESA"), empresa);
        st.execute(tr);
        // Until the commit, Firebird hides the row from other connections, the form's among them.
        tr.commit();
    }

    // TIPOFORMULARIO, EMPRESA and FORMULARIO of the layouts of that name.
    QList<QVariantList> formularios(const QString &nombre)
    {
        // Gives one list per matching row, so size() tells how many layouts bear the name and 0
        // means none is left. The column order matters to callers: value(0) is the type, value(1)
        // the company, value(2) the layout bytes.
        return m_entorno.leer(
            QStringLiteral("select TIPOFORMULARIO, EMPRESA, FORMULARIO from FORMULARIOS where NOMBRE = :N"),
            {{QStringLiteral("N"), nombre}},
            [](fb::Statement &st) { return QVariantList{st.asInt(0), st.asInt(1), st.asBytes(2)}; });
    }

    int total()
    {
        // The fallback of -1 keeps a query that returned no row apart from an empty table, which
        // counts 0.
        return m_entorno.leer(QStringLiteral("select count(*) from FORMULARIOS"), {},
                              [](fb::Statement &st) { return int(st.asInt(0)); })
            .value(0, -1);
    }

    // The maintenance shown on a tab (0 free, 1 typed), on a type and a layout of it.
    std::unique_ptr<TFormMantenimientoFormularios> mostrar(int pestana, int tipo, int id)
    {
        // The order of the steps counts: the tab decides which types are listed, and the current
        // type decides which layouts are. Locating the layout before its type would search the
        // wrong list. An id of 0 leaves the layout list where the type put it. A type or layout
        // that isn't listed gives a null pointer, which callers check before using the form.
        auto f = std::make_unique<TFormMantenimientoFormularios>();
        f->show();
        f->TabTipos->setCurrentIndex(pestana);
        if (!f->qTiposFormularios->locate(QStringLiteral("TIPOFORMULARIO"), tipo))
            return nullptr;
        if (id != 0 && !f->qFormularios->locate(QStringLiteral("IDFORMULARIOS"), id))
            return nullptr;
        return f;
    }

    QStringList nombresLista(TFormMantenimientoFormularios &f)
    {
        // Names come in the order of the list, so comparing the result also checks the sorting.
        // The walk moves the form's own cursor, so the layout selected before the call can't be
        // counted on afterwards.
        QStringList nombres;
        for (f.qFormularios->first(); !f.qFormularios->eof(); f.qFormularios->next())
            nombres << f.qFormularios->fieldByName(QStringLiteral("NOMBRE"))->asString();
        return nombres;
    }

    void conDialogo(const QString &nombre, const char *boton)
    {
        // Takes the place of the dialog's modal run: it types the name, presses Return and clicks
        // the button whose object name is boton. It only installs the script, which runs when
        // BotonNuevo is clicked, so call it before that click. The lambda keeps the boton pointer
        // itself, not a copy of the text; string literals live long enough.
        TFormNuevo::Ejecutar = [nombre, boton](TFormNuevo &d) {
            d.show();
            d.activateWindow();
            // Window activation is asynchronous, and the name edit needs the focus before it is
            // typed into. If the window never becomes active the script gives -1, which is neither
            // Accepted nor Rejected.
            if (!QTest::qWaitForWindowActive(&d))
                return -1;
            d.qnDBEditNombre->setFocus();
            QTest::keyClicks(d.qnDBEditNombre, nombre);
            QTest::keyClick(d.qnDBEditNombre, Qt::Key_Return);
            d.findChild<QPushButton *>(QLatin1String(boton))->click();
            // No modal loop runs here, so the result that the button's handler left in the dialog
            // is passed on by hand, as exec() would return it.
            return d.result();
        };
    }

    // Ticks the rows of the export panel whose ids are given.
    void marcar(TFormMantenimientoFormularios &f, const QList<int> &ids)
    {
        // Works on the table behind the export panel, so the panel must have been opened first.
        // Rows whose id isn't in ids keep their mark, and an id that isn't offered is passed over
        // in silence.
        TqnRxMemoryData &rx = *f.RxExportacionGlobal;
        for (rx.first(); !rx.eof(); rx.next()) {
            if (ids.contains(rx.fieldByName(QStringLiteral("IDFORMULARIOS"))->asInteger())) {
                rx.edit();
                rx.fieldByName(QStringLiteral("Seleccion"))->setAsInteger(1);
                rx.post();
            }
        }
    }

private slots:
    // The rows go in before the modules are created and their tables opened, so the datasets start
    // on this data and not on the sample's.
    void init()
    {
        m_entorno.preparar();
        // Only the layouts below: the sample's document models go.
        m_entorno.ejecutar("delete from FORMULARIOS");
        m_carpeta = std::make_unique<QTemporaryDir>();
        // Each row serves a case. 8001 and 8002 have names that turn into the same file name, and
        // 8001 carries a remark of 120 characters, longer than the export keeps. 8003 is the sole
        // layout of type 6000. Type 6010 has one layout in each company, 8004 and 8005. 8006 is a
        // free layout of company 1, which company 2 must not be shown.
        insertar(8001, QStringLiteral("Factura A/B"), 0, 2, layout("Primera"), QString(120, QLatin1Char('o')));
        insertar(8002, QStringLiteral("Factura A-B"), 0, 2, layout("Segunda"), QStringLiteral("Año 2024"));
        insertar(8003, QStringLiteral("Albarán único"), 6000, 2, layout("Albarán"));
        insertar(8004, QStringLiteral("Pedido de la uno"), 6010, 1, layout("Pedido uno"));
        insertar(8005, QStringLiteral("Pedido"), 6010, 2, layout("Pedido dos"));
        insertar(8006, QStringLiteral("Libre de la uno"), 0, 1, layout("Ajena"));
        m_entorno.crearModulos();
        DatosComunes->AbrirTablas();
        m_disenos = 0;
        m_vistas = 0;
        m_guardarEnDisenador = false;
        // Receives the real designer window but never shows it. The count proves that the designer
        // was asked for, and the optional "guardar" runs the window's own save.
        DatosInformes->AbrirDisenador = [this](report::designer::DesignerWindow &w) {
            ++m_disenos;
            if (m_guardarEnDisenador)
                w.action(QStringLiteral("guardar"))->trigger();
            return true;
        };
        DatosInformes->MostrarVistaPrevia = [this](std::shared_ptr<const report::PreparedPages>) { ++m_vistas; };
        // Left empty so that the preview arrives at MostrarVistaPrevia above, where it is counted.
        DatosInformes->PrevisualizarMotor = nullptr;
        // Picks 8002 whatever layout the form is on. The copy test stands on 8001, so finding the
        // text of 8002 in the new row shows that the picked layout was copied and not the current
        // one.
        TDatosInformes::ElegirPlantillaFormulario = [](SeleccionPlantilla &s) {
            s.Id = 8002;
            return true;
        };
        // Static, so it stays after the test. One test replaces it with an empty answer, and the
        // next init() restores the scratch folder.
        TFormMantenimientoFormularios::ElegirDirectorio = [this](QWidget *) { return m_carpeta->path(); };
    }

    void cleanup()
    {
        // The script left by conDialogo() would otherwise answer the dialog in the next test, so
        // the normal modal run is put back.
        TFormNuevo::Ejecutar = [](TFormNuevo &d) { return d.exec(); };
        TDatosInformes::ElegirPlantillaFormulario = nullptr;
        m_entorno.liberar();
        m_carpeta.reset();
    }

    // The free tab has the single type 0 and leaves out 8006, which belongs to the other company.
    // "Factura A-B" comes first although it was inserted second, because the list is sorted by
    // name. The typed tab has two types, 6000 and 6010, and under 6010 only 8005, since 8004 is of
    // company 1.
    void listaLosFormulariosDeLaEmpresaPorTipo()
    {
        auto f = mostrar(0, 0, 0);
        QVERIFY(f);
        QCOMPARE(f->qTiposFormularios->recordCount(), 1);
        QCOMPARE(f->LabelTipo->text(), QStringLiteral("Libre"));
        QCOMPARE(nombresLista(*f), (QStringList{QStringLiteral("Factura A-B"), QStringLiteral("Factura A/B")}));
        // The typed tab: every company's types, the company's layouts of each.
        f->TabTipos->setCurrentIndex(1);
        QCOMPARE(f->qTiposFormularios->recordCount(), 2);
        QVERIFY(f->qTiposFormularios->locate(QStringLiteral("TIPOFORMULARIO"), 6010));
        QCOMPARE(f->LabelTipo->text(), QStringLiteral("Otros"));
        QCOMPARE(nombresLista(*f), QStringList{QStringLiteral("Pedido")});
        // The common dataset follows the list.
        QCOMPARE(DatosComunes->tFormularios->fieldByName(QStringLiteral("IDFORMULARIOS"))->asInteger(), 8005);
    }

    // Type 6000 has 8003 and nothing else. Two messages are expected because the refusal comes
    // after the user has confirmed: first the question, then the notice, and the row is still
    // there.
    void borrarElUltimoDeSuTipoSeRechaza()
    {
        auto f = mostrar(1, 6000, 8003);
        QVERIFY(f);
        f->BotonBorrar->click();
        QCOMPARE(grabador().mensajes.size(), 2);
        QCOMPARE(grabador().mensajes[0].texto, QStringLiteral("¿Desea eliminar el formulario?"));
        QCOMPARE(grabador().mensajes[1].titulo, QStringLiteral("Aviso"));
        QCOMPARE(grabador().mensajes[1].texto,
                 QStringLiteral("No se puede eliminar el formulario,\r\nporque es el último formulario de su tipo."));
        QCOMPARE(formularios(QStringLiteral("Albarán único")).size(), 1);
    }

    // The last-of-its-type rule counts the layouts of every company. With 8004 in company 1, type
    // 6010 keeps one layout after 8005 goes, so the deletion passes and 6 rows become 5.
    void unTipoConOtroFormularioEnOtraEmpresaSeDejaBorrar()
    {
        auto f = mostrar(1, 6010, 8005);
        QVERIFY(f);
        f->BotonBorrar->click();
        QCOMPARE(formularios(QStringLiteral("Pedido")).size(), 0);
        QCOMPARE(formularios(QStringLiteral("Pedido de la uno")).size(), 1);
        QCOMPARE(total(), 5);
        // Answering no deletes nothing.
        auto g = mostrar(0, 0, 8002);
        QVERIFY(g);
        // The recorder now answers the confirmation with no, so the count stays at the 5 left by
        // the first deletion.
        grabador().respuestaConfirmacion = false;
        g->BotonBorrar->click();
        QCOMPARE(total(), 5);
    }

    // With no current layout in the list, both buttons must do nothing, even though the shared
    // dataset serves other layouts too. The count stays at 8, the six rows of init() plus these
    // two, and the designer isn't opened.
    void conLaListaVaciaBorrarNoTocaOtroFormulario()
    {
        // Two layouts of 6030 in the other company: the type is listed, its list here is empty.
        insertar(8007, QStringLiteral("Ajeno uno"), 6030, 1, layout("Ajeno"));
        insertar(8008, QStringLiteral("Ajeno dos"), 6030, 1, layout("Ajeno"));
        auto f = mostrar(1, 6030, 0);
        QVERIFY(f);
        QCOMPARE(f->qFormularios->recordCount(), 0);
        f->BotonBorrar->click();
        f->BotonEditar->click();
        QCOMPARE(total(), 8);
        QCOMPARE(m_disenos, 0);
    }

    void laImpresoraElegidaSeGuardaConElFormulario()
    {
        auto f = mostrar(0, 0, 8002);
        QVERIFY(f);
        f->ElegirImpresora(QStringLiteral("Oficina 2"));
        // Choosing a printer only puts the shared dataset in edit; the value reaches the table
        // with BotonAceptar, which is why the column is read with a query of its own afterwards.
        QCOMPARE(DatosComunes->tFormularios->state(), data::DataSetState::Edit);
        f->BotonAceptar->click();
        QCOMPARE(m_entorno.leer(QStringLiteral("select IMPRESORA_DEFECTO from FORMULARIOS where IDFORMULARIOS = 8002"),
                                {}, [](fb::Statement &st) { return st.asString(0); }),
                 QStringList{QStringLiteral("Oficina 2")});
    }

    // The new row takes its name from the dialog, type 0 from the list it was created in, company
    // 2 from the session and its bytes from 8002. The list grows from 2 to 3, and Browse state
    // with no message shows that the row was posted without further questions.
    void nuevoCopiandoDesdeOtro()
    {
        auto f = mostrar(0, 0, 8001);
        QVERIFY(f);
        conDialogo(QStringLiteral("Factura copiada"), "BotonCopiar");
        f->BotonNuevo->click();
        const QList<QVariantList> r = formularios(QStringLiteral("Factura copiada"));
        QCOMPARE(r.size(), 1);
        QCOMPARE(r[0], (QVariantList{0, 2, layout("Segunda")}));
        QCOMPARE(DatosComunes->tFormularios->state(), data::DataSetState::Browse);
        QCOMPARE(nombresLista(*f).size(), 3);
        QCOMPARE(grabador().mensajes.size(), 0);
    }

    void nuevoDesdeFicheroExterno()
    {
        const QString fichero = m_carpeta->filePath(QStringLiteral("Externo.QR2"));
        QFile externo(fichero);
        QVERIFY(externo.open(QIODevice::WriteOnly));
        externo.write(layout("Externo"));
        // Closing flushes the file, so the import reads the complete layout.
        externo.close();
        // The recorder returns this path as the answer to the file dialog. Together with the
        // designer's save it lets the whole import run from a single click.
        grabador().respuestaFichero = fichero;
        m_guardarEnDisenador = true;
        auto f = mostrar(0, 0, 8001);
        QVERIFY(f);
        conDialogo(QStringLiteral("Desde fichero"), "BotonCrear");
        f->BotonNuevo->click();
        QCOMPARE(grabador().dialogosFichero.size(), 1);
        QCOMPARE(grabador().dialogosFichero[0].titulo, QStringLiteral("Importar un Informe"));
        QCOMPARE(m_disenos, 1);
        const QList<QVariantList> r = formularios(QStringLiteral("Desde fichero"));
        QCOMPARE(r.size(), 1);
        QCOMPARE(r[0].value(0), QVariant(0));
        // The layout has passed through the designer's save, whose text need not match the
        // imported file byte for byte, so only the title is looked for.
        QVERIFY(r[0].value(2).toByteArray().contains("Externo"));
    }

    // Closing the dialog must undo the insert completely: six rows as before, the shared dataset
    // back in Browse and its cursor back on 8002, the layout selected before the click.
    void cerrarNoDejaNingunFormularioNuevo()
    {
        auto f = mostrar(0, 0, 8002);
        QVERIFY(f);
        conDialogo(QStringLiteral("No quedara"), "BotonCerrar");
        f->BotonNuevo->click();
        QCOMPARE(total(), 6);
        QCOMPARE(DatosComunes->tFormularios->state(), data::DataSetState::Browse);
        QCOMPARE(DatosComunes->tFormularios->fieldByName(QStringLiteral("IDFORMULARIOS"))->asInteger(), 8002);
    }

    // Accepting a name with no layout behind it gives a message and leaves the dataset in Insert,
    // with nothing written. BotonCancelar on the form then drops the pending row, so the count is
    // still 6.
    void aceptarSinFormularioLoDejaSinGuardar()
    {
        auto f = mostrar(0, 0, 8002);
        QVERIFY(f);
        conDialogo(QStringLiteral("Vacio"), "BotonAceptar");
        f->BotonNuevo->click();
        QCOMPARE(grabador().mensajes.size(), 1);
        QCOMPARE(grabador().mensajes[0].texto, QStringLiteral("No hay un formulario definido"));
        QCOMPARE(DatosComunes->tFormularios->state(), data::DataSetState::Insert);
        f->BotonCancelar->click();
        QCOMPARE(DatosComunes->tFormularios->state(), data::DataSetState::Browse);
        QCOMPARE(total(), 6);
    }

    void editarAbreElDisenadorYVerPrevisualiza()
    {
        auto f = mostrar(0, 0, 8002);
        QVERIFY(f);
        f->BotonEditar->click();
        QCOMPARE(m_disenos, 1);
        QCOMPARE(grabador().mensajes.size(), 0);
        f->BotonVer->click();
        QCOMPARE(m_vistas, 1);
        // A typed layout is told it gets no program data, and the designer still opens.
        auto g = mostrar(1, 6000, 8003);
        QVERIFY(g);
        g->BotonEditar->click();
        QCOMPARE(m_disenos, 2);
        QCOMPARE(grabador().mensajes.size(), 1);
        QCOMPARE(grabador().mensajes[0].texto, QStringLiteral("Debe seleccionar un tipo de formulario ..."));
        // The designer hook didn't save, so opening the designer must leave the stored bytes as
        // they were.
        QCOMPARE(formularios(QStringLiteral("Albarán único")).value(0).value(2).toByteArray(), layout("Albarán"));
    }

    void laExportacionGlobalEscribeUnRegistroPorFormularioOfrecido()
    {
        auto f = mostrar(0, 0, 0);
        QVERIFY(f);
        f->BotonExportacionGlobal->click();
        QVERIFY(f->PanelExportacion->isVisible());
        // Only the company's layouts are offered, by name.
        QCOMPARE(f->RxExportacionGlobal->recordCount(), 4);
        marcar(*f, {8001, 8002, 8005});
        f->BotonAceptarExportacion->click();
        QCOMPARE(grabador().mensajes.size(), 1);
        QCOMPARE(grabador().mensajes[0].texto, QStringLiteral("El Proceso de Exportación se ha realizado correctamente"));
        QVERIFY(!f->PanelExportacion->isVisible());

        const QList<RegistroCatalogo> r = registros(m_carpeta->path());
        QCOMPARE(r.size(), 4);
        // Expected records, in name order. The slash of "Factura A/B" becomes a hyphen in the
        // record's name too. 8002 sorts first and takes the plain file name, so 8001 gets " (2)".
        // Its remark of 120 characters is cut to 100. "Albarán único" wasn't marked, yet its
        // record still carries a file name.
        const struct
        {
            const char *nombre, *fichero;
            bool seleccion;
            int tipo;
            QString observaciones;
        } esperados[] = {{"Albarán único", "Albarán único.QR2", false, 6000, QString()},
                         {"Factura A-B", "Factura A-B.QR2", true, 0, QStringLiteral("Año 2024")},
                         {"Factura A-B", "Factura A-B (2).QR2", true, 0, QString(100, QLatin1Char('o'))},
                         {"Pedido", "Pedido.QR2", true, 6010, QString()}};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(r[i].nombreTipo, QStringLiteral("Libre"));
            QCOMPARE(r[i].nombre, QString::fromUtf8(esperados[i].nombre));
            QCOMPARE(r[i].fichero, QString::fromUtf8(esperados[i].fichero));
            QCOMPARE(r[i].dataSetPrincipal, QString());
            QCOMPARE(r[i].rutaMenu, QStringLiteral("Libre"));
            QCOMPARE(r[i].observaciones, esperados[i].observaciones);
            QCOMPARE(r[i].seleccion, std::optional<bool>(esperados[i].seleccion));
            QCOMPARE(r[i].tipo, esperados[i].tipo);
            QCOMPARE(r[i].privado, false);
        }
        // "Factura A/B" and "Factura A-B" give one file name: each keeps a file of its own.
        QCOMPARE(QDir(m_carpeta->path()).entryList(QDir::Files),
                 (QStringList{QStringLiteral("Factura A-B (2).QR2"), QStringLiteral("Factura A-B.QR2"),
                              QStringLiteral("Formularios.QRX"), QStringLiteral("Pedido.QR2")}));
        QCOMPARE(contenido(m_carpeta->filePath(QStringLiteral("Factura A-B.QR2"))), layout("Segunda"));
        QCOMPARE(contenido(m_carpeta->filePath(QStringLiteral("Factura A-B (2).QR2"))), layout("Primera"));
        QCOMPARE(contenido(m_carpeta->filePath(QStringLiteral("Pedido.QR2"))), layout("Pedido dos"));
        // The template byte is 0 in every record.
        const QByteArray bytes = contenido(m_carpeta->filePath(QStringLiteral("Formularios.QRX")));
        // Records have a fixed size, so the byte of record i lies at i times Tamano plus
        // PosPrivado. Reading it raw checks the stored value itself, not what the reader makes of
        // it.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(int(bytes.at(i * RegistroCatalogo::Tamano + RegistroCatalogo::PosPrivado)), 0);
    }

    // A layout offered and deleted (or given to another company) before "Aceptar" is not
    // written: the export says which, instead of a success.
    void laExportacionDiceQueFormulariosSeOmitieron()
    {
        auto f = mostrar(0, 0, 0);
        QVERIFY(f);
        f->BotonExportacionGlobal->click();
        marcar(*f, {8001, 8002, 8005});
        // Both changes happen after the panel has loaded its rows, so the panel still offers four
        // layouts. The export has to look at the table again: 8005 is gone and 8003 has moved to
        // company 1, which leaves 2 of 4.
        m_entorno.ejecutar("delete from FORMULARIOS where IDFORMULARIOS = 8005");
        m_entorno.ejecutar("update FORMULARIOS set EMPRESA = 1 where IDFORMULARIOS = 8003");
        // Drops earlier messages, so the count below covers only what the export itself reports.
        grabador().mensajes.clear();
        f->BotonAceptarExportacion->click();
        QCOMPARE(grabador().mensajes.size(), 1);
        QCOMPARE(grabador().mensajes[0].clase, u"error"_qs);
        // Names the layouts left out in the panel's order, whether marked, like "Pedido", or
        // unmarked, like "Albarán único".
        QCOMPARE(grabador().mensajes[0].detalle,
                 QStringLiteral("\r\nSe han exportado 2 de los 4 formularios.\r\n"
                                "No se han exportado, porque ya no son de la empresa:\r\n  Albarán único\r\n  Pedido"));
        QCOMPARE(registros(m_carpeta->path()).size(), 2);
    }

    // Layout text goes out as its stored bytes (Windows-1252), not re-encoded.
    void laExportacionEscribeLosBytesGuardados()
    {
        // In Windows-1252 these bytes are ñ, ñ, º and the euro sign. They don't form valid UTF-8,
        // so decoding and encoding them on the way out would change the file and fail the
        // comparison.
        const QByteArray texto = layout("A\xf1o Se\xf1or N\xba \x80");
        insertar(8010, QStringLiteral("Acentos"), 0, 2, texto);
        auto f = mostrar(0, 0, 0);
        QVERIFY(f);
        f->BotonExportacionGlobal->click();
        marcar(*f, {8010});
        f->BotonAceptarExportacion->click();
        QCOMPARE(contenido(m_carpeta->filePath(QStringLiteral("Acentos.QR2"))), texto);
    }

    // Marks everything and then unmarks it, which exercises both buttons. The index still lists
    // the four layouts, each with its mark off, and it is the only file written.
    void sinNadaMarcadoElIndiceTieneTodosSinFicheros()
    {
        auto f = mostrar(0, 0, 0);
        QVERIFY(f);
        f->BotonExportacionGlobal->click();
        f->BotonSeleccionarTodos->click();
        f->BotonDesmarcar->click();
        f->BotonAceptarExportacion->click();
        const QList<RegistroCatalogo> r = registros(m_carpeta->path());
        QCOMPARE(r.size(), 4);
        for (const RegistroCatalogo &registro : r)
            QCOMPARE(registro.seleccion, std::optional<bool>(false));
        QCOMPARE(QDir(m_carpeta->path()).entryList(QDir::Files), QStringList{QStringLiteral("Formularios.QRX")});
    }

    // An empty answer means that no folder was chosen. The panel opens with no rows, accepting
    // asks for a folder and keeps the panel open, and leaving hides the panel and closes its
    // memory table. The scratch folder must stay empty throughout.
    void sinCarpetaElPanelSeAbreVacioYPideUna()
    {
        TFormMantenimientoFormularios::ElegirDirectorio = [](QWidget *) { return QString(); };
        auto f = mostrar(0, 0, 0);
        QVERIFY(f);
        f->BotonExportacionGlobal->click();
        QVERIFY(f->PanelExportacion->isVisible());
        QCOMPARE(f->RxExportacionGlobal->recordCount(), 0);
        f->BotonAceptarExportacion->click();
        QCOMPARE(grabador().mensajes.size(), 1);
        QCOMPARE(grabador().mensajes[0].texto,
                 QStringLiteral("Debe de seleccionar un directorio para Exportar los Formularios"));
        QVERIFY(f->PanelExportacion->isVisible());
        f->BotonSalirExportacion->click();
        QVERIFY(!f->PanelExportacion->isVisible());
        QVERIFY(!f->RxExportacionGlobal->isActive());
        QCOMPARE(QDir(m_carpeta->path()).entryList(QDir::Files), QStringList());
    }
};

// The form needs a QApplication, which this macro creates when the widgets module is in use. The
// .moc include has to follow because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_MAIN(TstTFormMantenimientoFormularios)
#include "tst_tformmantenimientoformularios.moc"
