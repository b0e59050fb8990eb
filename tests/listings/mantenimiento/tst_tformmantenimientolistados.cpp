#include "core/informes/origenesinforme.h"
#include "listings/mantenimiento/accionlistado.h"
#include "listings/mantenimiento/tformcambiartipolistado.h"
#include "listings/mantenimiento/tformmantenimientolistados.h"
#include "platform/dataset/field.h"
#include "platform/report/designer/designerwindow.h"
#include "platform/firebird/statement.h"
#include "platform/sqldata/ibcustomdataset.h"
#include "tests/core/modules/entornomodulos.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

const char *const Layout = "object L: TMRReport\n"
                           "  Title = 'Prueba'\n"
                           "  object T: TMRBand\n"
                           "    BandType = rbTitle\n"
                           "    Height = 10\n"
                           "  end\n"
                           "end\n";

const QString CortoPlantilla = QStringLiteral("\r\nListado Tipo Plantilla");
const QString NoModificable = QStringLiteral("\r\nEste Listado es de Tipo Plantilla y no puede ser modificado.\r\n\r\n"
                                             "Crear una copia del listado y trabajar sobre la copia creada.");

} // namespace

// The listings maintenance on a copy of the sample database, company 2 of group 1. The designer
// is recorded instead of shown.
class TstTFormMantenimientoListados : public QObject
{
    Q_OBJECT

    EntornoModulos m_entorno;
    QTemporaryDir m_carpeta;
    int m_disenos = 0;

    PresentadorGrabador &grabador() { return *m_entorno.grabador; }

    void insertar(int id, const char *nombre, int tipo, int privado = 0, int grupo = 1, const char *layout = Layout)
    {
        QByteArray texto(layout);
        texto.replace("'", "''");
        const QByteArray sql = "insert into LISTADOS (IDLISTADOS, NOMBRE, LISTADO, TIPOLISTADO, PRIVADO, GENERADOR, "
                               "GRUPOEMPRESAS) values (" + QByteArray::number(id) + ", '" + nombre + "', '" + texto
                               + "', " + QByteArray::number(tipo) + ", " + QByteArray::number(privado) + ", 1, "
                               + QByteArray::number(grupo) + ")";
        m_entorno.ejecutar(sql.constData());
    }

    // A form shown on the Clientes sub-tab, positioned on the listing of that id.
    std::unique_ptr<TFormMantenimientoListados> mostrar(int tipo, int id)
    {
        auto f = std::make_unique<TFormMantenimientoListados>();
        f->show();
        if (!f->qTiposListados->locate(QStringLiteral("TIPOLISTADO"), tipo))
            return nullptr;
        if (!f->qListados->locate(QStringLiteral("IDLISTADOS"), id))
            return nullptr;
        return f;
    }

    // Reads the first row of a select on the copy through an attachment of its own.
    template <class Lectura>
    auto consultar(const QString &sql, Lectura lectura, decltype(lectura(std::declval<fb::Statement &>())) sinFila)
    {
        fb::Attachment a;
        a.open(testdb::settingsFor(m_entorno.file, testdb::Road::Embedded));
        fb::Transaction tr(a, "lectura");
        tr.start();
        fb::Statement st(a);
        st.prepare(tr, sql);
        st.execute(tr);
        const auto valor = st.fetch() ? lectura(st) : sinFila;
        st.closeCursor();
        tr.commit();
        return valor;
    }
    int contar(const QString &sql)
    {
        return consultar(sql, [](fb::Statement &st) { return int(st.asInt(0)); }, -1);
    }
    QByteArray leer(const QString &sql)
    {
        return consultar(sql, [](fb::Statement &st) { return st.asBytes(0); }, QByteArray("(ninguno)"));
    }

private slots:
    void initTestCase() { QVERIFY(m_carpeta.isValid()); }

    void init()
    {
        m_entorno.preparar();
        insertar(9101, "Clientes propios", 130);
        insertar(9102, "Clientes plantilla", 130, 1);
        insertar(9103, "Clientes del grupo dos", 130, 0, 2);
        insertar(9104, "Sin tipo conocido", 147);
        insertar(9106, "Clientes por mes", 8701);
        m_entorno.crearModulos();
        DatosComunes->AbrirTablas();
        m_disenos = 0;
        DatosInformes->AbrirDisenador = [this](report::designer::DesignerWindow &) {
            ++m_disenos;
            return true;
        };
        TFormMantenimientoListados::TeclaDesbloqueo = nullptr;
        TFormMantenimientoListados::CarpetaPrograma = [this] { return m_carpeta.path(); };
        TFormMantenimientoListados::ElegirTipoListado = nullptr;
    }

    void cleanup()
    {
        TFormMantenimientoListados::CarpetaPrograma = nullptr;
        m_entorno.liberar();
    }

    void listaSoloElGrupoDeEmpresas()
    {
        auto f = mostrar(130, 9101);
        QVERIFY(f);
        QStringList nombres;
        for (f->qListados->first(); !f->qListados->eof(); f->qListados->next())
            nombres << f->qListados->fieldByName(QStringLiteral("NOMBRE"))->asString();
        QVERIFY(nombres.contains(u"Clientes propios"_qs));
        QVERIFY(nombres.contains(u"Clientes plantilla"_qs));
        QVERIFY(!nombres.contains(u"Clientes del grupo dos"_qs));
        // The type list holds the company group's types of the sub-tab only.
        QVERIFY(f->qTiposListados->locate(QStringLiteral("TIPOLISTADO"), 147));
        QCOMPARE(f->qTiposListados->fieldByName(QStringLiteral("NombreTipoListado"))->asString(), u"Libre"_qs);
        QVERIFY(f->qTiposListados->locate(QStringLiteral("TIPOLISTADO"), 130));
        QCOMPARE(f->LabelTipo->text(), u"Clientes/Por Forma de Pago, C.P. y Cliente"_qs);
        QVERIFY(f->UpdateListados.endsWith(u"AND (TipoListado BETWEEN 102 AND 149)"_qs));
    }

    void plantillaProtegida_data()
    {
        QTest::addColumn<QString>("boton");
        QTest::addColumn<QString>("largo");
        QTest::addColumn<int>("mensajesAntes");
        QTest::newRow("Editar") << u"BotonEditar"_qs << NoModificable << 0;
        QTest::newRow("Importar") << u"BotonImportar"_qs << NoModificable << 0;
        // "Actualizar" asks first, then refuses.
        QTest::newRow("Actualizar") << u"BotonActualizar"_qs << NoModificable << 1;
        QTest::newRow("Borrar") << u"BotonBorrar"_qs
                                << u"\r\nEste Listado es de Tipo Plantilla y no puede ser eliminado."_qs << 0;
    }
    void plantillaProtegida()
    {
        QFETCH(QString, boton);
        QFETCH(QString, largo);
        QFETCH(int, mensajesAntes);
        auto f = mostrar(130, 9102);
        QVERIFY(f);
        grabador().mensajes.clear();
        f->findChild<QPushButton *>(boton)->click();
        QCOMPARE(grabador().mensajes.size(), mensajesAntes + 1);
        const auto &m = grabador().mensajes.last();
        QCOMPARE(m.clase, u"error"_qs);
        QCOMPARE(m.titulo, u"Aviso"_qs);
        QCOMPARE(m.texto, CortoPlantilla);
        QCOMPARE(m.detalle, largo);
        QCOMPARE(m_disenos, 0);
        QCOMPARE(contar(u"select count(*) from LISTADOS where IDLISTADOS = 9102 and PRIVADO = 1"_qs), 1);
    }

    // Hosted in the main window, the form is shown while Qt walks the window's children. The
    // grids' fetch gives the event loop turns, and an object deleted in such a turn must not be
    // one Qt is walking: the grids load once that showing is over.
    void alojadoCargaTrasMostrarseLaVentana()
    {
        QWidget ventana;
        auto *f = new TFormMantenimientoListados(&ventana);
        QPointer<QObject> pendiente = new QObject(f->TabAreas);
        pendiente->deleteLater();
        data::IBCustomDataSet::setFetchHook([] { QCoreApplication::processEvents(); });
        ventana.show();
        QVERIFY(pendiente);                      // nothing ran while the window was being shown
        QVERIFY(!f->qTiposListados->isActive()); // the grids wait for the showing to end
        QTRY_VERIFY(f->qTiposListados->isActive());
        data::IBCustomDataSet::setFetchHook({});
        QVERIFY(!pendiente);
    }

    void editarAbreElDisenadorConLosDatasetsDelTipo()
    {
        TFormMantenimientoListados f;
        f.show();
        f.TabAreas->setCurrentIndex(5); // Estadísticas, Cliente/Mes
        QVERIFY(f.qTiposListados->locate(QStringLiteral("TIPOLISTADO"), 8701));
        QVERIFY(f.qListados->locate(QStringLiteral("IDLISTADOS"), 9106));
        f.BotonEditar->click();
        QCOMPARE(m_disenos, 1);
        QCOMPARE(DatosInformes->DatasetsListado().Nombres(),
                 (QStringList{u"qEmpresas"_qs, u"RxDatosSeleccion"_qs, u"RxEstadisticasClientesMes"_qs}));
        QCOMPARE(DatosInformes->DataSetPrincipalListado,
                 static_cast<data::DataSet *>(DatosInformes->RxEstadisticasClientesMes));

        // A type outside the table keeps what the previous call offered; type 0 offers nothing.
        grabador().mensajes.clear();
        f.AccionListado(0, 147);
        QCOMPARE(grabador().mensajes.size(), 1);
        QCOMPARE(grabador().mensajes[0].texto, u"Debe seleccionar un tipo de Listado ..."_qs);
        QCOMPARE(DatosInformes->DatasetsListado().Nombres(),
                 (QStringList{u"qEmpresas"_qs, u"RxDatosSeleccion"_qs, u"RxEstadisticasClientesMes"_qs}));
        QVERIFY(DatosInformes->DataSetPrincipalListado);
        f.AccionListado(0, 0);
        QVERIFY(DatosInformes->DatasetsListado().Nombres().isEmpty());
        QVERIFY(!DatosInformes->DataSetPrincipalListado);
    }

    void unDatasetQueNoAbreSeMuestraYNoAbreElDisenador()
    {
        auto f = mostrar(130, 9101);
        QVERIFY(f);
        grabador().mensajes.clear();
        f->BotonEditar->click();
        QCOMPARE(m_disenos, 0);
        QCOMPARE(grabador().mensajes.size(), 1);
        QVERIFY(grabador().mensajes[0].texto.contains(u"Procedure unknown"_qs));
    }

    void aceptarSinListadoCancelaElAlta()
    {
        auto f = mostrar(130, 9101);
        QVERIFY(f);
        const int antes = contar(u"select count(*) from LISTADOS"_qs);
        data::DataSet *t = DatosComunes->tListados;
        t->append();
        t->fieldByName(QStringLiteral("NOMBRE"))->setAsString(QStringLiteral("Nuevo sin diseño"));
        t->fieldByName(QStringLiteral("TIPOLISTADO"))->setAsInteger(130);
        grabador().mensajes.clear();
        f->BotonAceptar->click();
        QCOMPARE(grabador().mensajes.size(), 1);
        QCOMPARE(grabador().mensajes[0].titulo, u"Aviso"_qs);
        QCOMPARE(grabador().mensajes[0].texto, u"No hay un listado definido"_qs);
        QCOMPARE(grabador().mensajes[0].detalle,
                 u"Debe crear un listado desde la plantilla estándar o bien,\r\ndesde otra plantilla y guardarlo."_qs);
        QCOMPARE(t->state(), data::DataSetState::Browse);
        QCOMPARE(contar(u"select count(*) from LISTADOS"_qs), antes);
    }

    void cambiarAlMismoTipoNoCambiaNada()
    {
        auto f = mostrar(130, 9101);
        QVERIFY(f);
        TFormMantenimientoListados::ElegirTipoListado = [](const QStringList &, const QString &, const QString &) {
            return std::optional<int>(130);
        };
        grabador().mensajes.clear();
        f->CambiarTipoListado();
        QCOMPARE(grabador().mensajes.size(), 1);
        QCOMPARE(grabador().mensajes[0].texto, u"El tipo ( 130 ) no ha podido ser movido al Tipo ( 130 )"_qs);
        QCOMPARE(contar(u"select TIPOLISTADO from LISTADOS where IDLISTADOS = 9101"_qs), 130);
    }

    void cambiarDeTipoMueveElListado()
    {
        auto f = mostrar(130, 9101);
        QVERIFY(f);
        TFormMantenimientoListados::ElegirTipoListado = [](const QStringList &, const QString &, const QString &) {
            return std::optional<int>(102);
        };
        f->CambiarTipoListado();
        QCOMPARE(contar(u"select TIPOLISTADO from LISTADOS where IDLISTADOS = 9101"_qs), 102);
        QVERIFY(!f->qListados->locate(QStringLiteral("IDLISTADOS"), 9101));
    }

    void dialogoCambiarTipoConNombresAntiguos()
    {
        auto f = mostrar(130, 9101);
        QVERIFY(f);
        TFormCambiarTipoListado d(f->qTiposListados->sql());
        QCOMPARE(d.windowTitle(), u"  Cambiar Tipo Listado"_qs);
        QVERIFY(d.qTiposListados->locate(QStringLiteral("TIPOLISTADO"), 130));
        QCOMPARE(d.qTiposListados->fieldByName(QStringLiteral("NombreTipoListado"))->asString(),
                 u"Por Forma de Pago y Cliente"_qs);
        QCOMPARE(d.TipoElegido(), 130);
        // Only the company group's types of the caller's list.
        QVERIFY(!d.qTiposListados->locate(QStringLiteral("TIPOLISTADO"), 8701));
    }

    void borrarPideConfirmacion()
    {
        auto f = mostrar(130, 9101);
        QVERIFY(f);
        grabador().respuestaConfirmacion = false;
        f->BotonBorrar->click();
        QCOMPARE(contar(u"select count(*) from LISTADOS where IDLISTADOS = 9101"_qs), 1);
        QVERIFY(f->qListados->locate(QStringLiteral("IDLISTADOS"), 9101));
        grabador().respuestaConfirmacion = true;
        f->BotonBorrar->click();
        QCOMPARE(grabador().mensajes.last().titulo, u"Eliminar listado"_qs);
        QCOMPARE(grabador().mensajes.last().texto, u"¿Desea eliminar el listado?"_qs);
        QCOMPARE(contar(u"select count(*) from LISTADOS where IDLISTADOS = 9101"_qs), 0);
    }

    void actualizarAdaptaElListadoPorUnFichero()
    {
        insertar(9105, "Ventas 1/2", 130, 0, 1,
                 "object L: TMRReport\n"
                 "  object Q: TQuery\n"
                 "    DatabaseName = 'BaseDatosTessara'\n"
                 "    SQL = 'select 1 from RDB$DATABASE'\n"
                 "  end\n"
                 "end\n");
        auto f = mostrar(130, 9105);
        QVERIFY(f);
        f->BotonActualizar->click();
        QCOMPARE(grabador().mensajes[0].texto, u"\r\nActualizar Listados a nueva versión 2011"_qs);
        QVERIFY(grabador().mensajes[0].detalle.contains(u"Listado: Ventas 1/2\r\n"_qs));
        QVERIFY(QFile::exists(m_carpeta.filePath(u"Formularios_Listados/Ventas 1-2.QR2"_qs)));
        QCOMPARE(leer(u"select LISTADO from LISTADOS where IDLISTADOS = 9105"_qs), QByteArray("object L: TMRReport\n"
                                                   "  object Q: TIBQuery\n"
                                                   "    Database = DatosSesion.BaseDatosTessara\n"
                                                   "    Transaction = DatosSesion.IBTransaccion\n"
                                                   "    SQL = 'select 1 from RDB$DATABASE'\n"
                                                   "  end\n"
                                                   "end\n"));
    }

    void adaptarFicheroListado()
    {
        const QString fichero = m_carpeta.filePath(u"adaptar.QR2"_qs);
        QFile f(fichero);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("a: TQuery; b: tquery\r\n  DatabaseName = 'BaseDatosTessara'\r\nx: TQueryX\r\n");
        f.close();
        QVERIFY(AdaptarFicheroListado(fichero));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Every ": TQuery" of a line that has the exact one, whatever its case.
        QCOMPARE(f.readAll(), QByteArray("a: TIBQuery; b: TIBQuery\r\n"
                                         "  Database = DatosSesion.BaseDatosTessara\r\n"
                                         "    Transaction = DatosSesion.IBTransaccion\r\n"
                                         "x: TIBQueryX\r\n"));
    }

    void teclaDeDesbloqueo_data()
    {
        QTest::addColumn<QString>("tecla");
        QTest::addColumn<bool>("desbloquea");
        QTest::newRow("sin ajuste") << QString() << false;
        QTest::newRow("otra tecla") << u"J"_qs << false;
        QTest::newRow("la tecla") << u"K"_qs << true;
    }
    void teclaDeDesbloqueo()
    {
        QFETCH(QString, tecla);
        QFETCH(bool, desbloquea);
        TFormMantenimientoListados::TeclaDesbloqueo = [tecla] { return tecla; };
        auto f = mostrar(130, 9102);
        QVERIFY(f);
        QVERIFY(!f->ModificarSN);
        QTest::keyClick(f->EditNombre, Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(f->ModificarSN, desbloquea);
        QCOMPARE(f->BotonMarcarGenerador->isVisibleTo(f.get()), desbloquea);
        // Unlocked, a template may be deleted: the question comes instead of the refusal.
        grabador().mensajes.clear();
        grabador().respuestaConfirmacion = false;
        f->BotonBorrar->click();
        QCOMPARE(grabador().mensajes.size(), 1);
        QCOMPARE(grabador().mensajes[0].clase, desbloquea ? u"confirmacion"_qs : u"error"_qs);
    }

    void inicioDirecto_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("disenos");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("el listado pedido") << 8701 << 9106 << 1 << QString();
        QTest::newRow("una plantilla") << 130 << 9102 << 0 << CortoPlantilla;
        QTest::newRow("de otro grupo") << 130 << 9103 << 0 << u"\r\nListado no encontrado"_qs;
        QTest::newRow("inexistente") << 130 << 1 << 0 << u"\r\nListado no encontrado"_qs;
    }
    void inicioDirecto()
    {
        QFETCH(int, tipo);
        QFETCH(int, id);
        QFETCH(int, disenos);
        QFETCH(QString, aviso);
        TFormMantenimientoListados f;
        Datos->TipoListadoAbrir = tipo;
        Datos->ListadoAbrir = id;
        grabador().mensajes.clear();
        f.show();
        QCOMPARE(m_disenos, disenos);
        QCOMPARE(Datos->TipoListadoAbrir, 0);
        if (aviso.isEmpty()) {
            QCOMPARE(DatosComunes->tListados->fieldByName(QStringLiteral("IDLISTADOS"))->asInteger(), id);
        } else {
            QVERIFY(!grabador().mensajes.isEmpty());
            QCOMPARE(grabador().mensajes[0].texto, aviso);
        }
    }
};

QTEST_MAIN(TstTFormMantenimientoListados)
#include "tst_tformmantenimientolistados.moc"
