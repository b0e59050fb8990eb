#pragma once

#include "controls/grid/tqndbgrid.h"
#include "core/data/mensajesimple.h"
#include "core/servicios/monedas.h"
#include "core/upgrade/actualizacionbasedatos.h"
#include "platform/dataset/field.h"
#include "platform/firebird/statement.h"
#include "platform/text/numberformat.h"
#include "core/upgrade/registrocatalogo.h"
#include "reports/comun/serviciosinformes.h"
#include "tests/core/modules/entornomodulos.h"
#include "tests/support/impresiongrabada.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QTest>
#include <QFile>
#include <QMap>
#include <QPair>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <iterator>
#include <memory>

// What every report form's test needs around the form: the data modules on a copy of the sample
// database, a grids' folder of its own, and the program's services recorded instead of shown
// (every print contract handed to the print dialog, run up to the dialog; every document opened,
// help page shown and form closed; every message, the plain ones too).
//
//     EntornoInforme<TFormInformeDeVentas> e;
//     initTestCase: e.iniciar();   init: e.preparar({"UPDATE ..."});   cleanup: e.liberar();
//     TFormInformeDeVentas &f = e.abrir([](auto &f) { f.Tipo_Entrada = 1; });
//     f.BotonConfirmar->click();   QCOMPARE(e.impresiones.size(), 1);
template<class Formulario>
struct EntornoInforme
{
    EntornoModulos modulos;
    std::unique_ptr<QTemporaryDir> carpeta;
    QList<ImpresionGrabada> impresiones;
    QList<QPair<int, int>> documentos;
    QStringList ayudas;
    QList<QWidget *> cerrados;
    //! The plain messages (a statement that failed to open tells its error so), never a modal box.
    QStringList simples;
    std::unique_ptr<Formulario> form;

    //! Once per test program: the grids' folder and the recording services.
    void iniciar()
    {
        carpeta = std::make_unique<QTemporaryDir>();
        TqnDBGrid::setCarpetaRejillas(carpeta->path());
        grabarServicios();
        // Recorded, not shown in a modal box a test would wait on; a test may install its own.
        setManejadorMensajeSimple([this](const QString &texto) { simples.append(texto); });
    }

    //! The services recorded again (a test that installed its own puts them back with this).
    void grabarServicios()
    {
        Servicios().ImprimirListado = [this](ContratoImpresionListado &c) { impresiones.append(GrabarImpresion(c)); };
        Servicios().AbrirDocumento = [this](int tipo, int id) { documentos.append({tipo, id}); };
        Servicios().MostrarAyuda = [this](const QString &pagina) { ayudas.append(pagina); };
        Servicios().Cerrar = [this](QWidget *f) { cerrados.append(f); };
    }

    //! Before each test: a new copy of the database with `sentencias` run on it, a session of
    //! `empresa` with its rights, nothing recorded.
    void preparar(std::initializer_list<const char *> sentencias = {}, int empresa = 1)
    {
        prepararCon(QList<const char *>(sentencias), empresa);
    }
    template<std::size_t N>
    void preparar(const char *const (&sentencias)[N], int empresa = 1)
    {
        prepararCon(QList<const char *>(std::begin(sentencias), std::end(sentencias)), empresa);
    }

    void prepararCon(const QList<const char *> &sentencias, int empresa)
    {
        impresiones.clear();
        documentos.clear();
        ayudas.clear();
        cerrados.clear();
        simples.clear();
        grabarServicios();
        modulos.preparar();
        for (const char *sql : sentencias)
            modulos.ejecutar(sql);
        modulos.abrirSesion(empresa);
        AsignarDerechosSesion();
    }

    //! After each test: the form and the modules freed, the grids' folder emptied.
    void liberar()
    {
        form.reset();
        modulos.liberar();
        if (carpeta) {
            QDir(carpeta->path()).removeRecursively();
            QDir().mkpath(carpeta->path());
        }
    }

    //! A new form, set up by `antes` (its mode), shown as the main window shows it and active.
    Formulario &abrir(const std::function<void(Formulario &)> &antes = {})
    {
        form = std::make_unique<Formulario>();
        if (antes)
            antes(*form);
        form->resize(1200, 800);
        form->show();
        QApplication::setActiveWindow(form.get());
        QCoreApplication::processEvents();
        return *form;
    }

    //! The texts of the messages shown.
    QStringList avisos() const
    {
        QStringList l;
        for (const auto &m : modulos.grabador->mensajes)
            l << m.texto;
        return l;
    }

    //! A control of the open form by its object name (the test fails when there is none).
    template<class Control = QWidget>
    Control *control(const char *nombre) const
    {
        auto *c = form ? form->template findChild<Control *>(QLatin1String(nombre)) : nullptr;
        if (!c)
            qFatal("no control named %s", nombre);
        return c;
    }
    //! The first column of the first row a statement on the test database gives (invalid: none).
    QVariant valor(const QString &sql)
    {
        const auto l = modulos.leer(sql, {}, [](fb::Statement &st) { return st.value(0); });
        return l.isEmpty() ? QVariant() : l.first();
    }

    //! The text a grid shows in a row under the column of a field ("" when the grid has no such
    //! column).
    static QString textoRejilla(TqnDBGrid &rejilla, int fila, const QString &campo)
    {
        QAbstractItemModel *m = rejilla.model();
        for (int c = 0; m && c < m->columnCount(); ++c) {
            const data::Field *f = rejilla.campoColumna(c);
            if (f && f->fieldName().compare(campo, Qt::CaseInsensitive) == 0)
                return m->data(m->index(fila, c)).toString();
        }
        return {};
    }

    //! A click of the mouse on the title of the grid's column of a field, as the user makes it
    //! (the test fails when the grid shows no such column).
    static void pulsarTitulo(TqnDBGrid &rejilla, const QString &campo)
    {
        QHeaderView *titulos = rejilla.horizontalHeader();
        for (int c = 0; rejilla.model() && c < rejilla.model()->columnCount(); ++c) {
            const data::Field *f = rejilla.campoColumna(c);
            if (!f || f->fieldName().compare(campo, Qt::CaseInsensitive) != 0)
                continue;
            rejilla.scrollTo(rejilla.model()->index(0, c));
            const QPoint centro(titulos->sectionViewportPosition(c) + titulos->sectionSize(c) / 2, titulos->height() / 2);
            QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, centro);
            return;
        }
        QFAIL(qPrintable(QStringLiteral("the grid shows no column of %1").arg(campo)));
    }

    //! How an amount of the company currency shows in `moneda`, worked out apart from the
    //! formatter: converted at the sales rate, rounded to that currency's display decimals,
    //! thousands grouped, followed by its symbol.
    static QString importeEn(double importe, int moneda)
    {
        double cambio = 1;
        int decimales = 2, decCambio = 0, decPorcentaje = 0, decCantidad = 0, decPrecio = 0;
        QString simbolo;
        ObtenerDatosMonedas(MonedaEmpresaSesion, moneda, cambio, decimales, decCambio, simbolo, decPorcentaje,
                            decCantidad, decPrecio, false);
        const double mostrado = text::roundDecimal(importe / (cambio == 0 ? 1.0 : cambio), decimales);
        const QString mascara = decimales > 0 ? QStringLiteral("#,##0.") + QString(decimales, u'0') : QStringLiteral("#,##0");
        return text::formatFloat(mascara, mostrado) + simbolo;
    }

    //! How a quantity shows, worked out apart from the formatter: the company's quantity decimals,
    //! thousands grouped, nothing after.
    static QString cantidadMostrada(double cantidad)
    {
        double cambio = 1;
        int decimales = 2, decCambio = 0, decPorcentaje = 0, decCantidad = 0, decPrecio = 0;
        QString simbolo;
        ObtenerDatosMonedas(MonedaEmpresaSesion, MonedaEmpresaSesion, cambio, decimales, decCambio, simbolo,
                            decPorcentaje, decCantidad, decPrecio, false);
        const QString mascara =
            decCantidad > 0 ? QStringLiteral("#,##0.") + QString(decCantidad, u'0') : QStringLiteral("#,##0");
        return text::formatFloat(mascara, cantidad);
    }

    //! The stock listing packages' folder of this build and, by listing type, the layout files the
    //! package's catalogue names.
    static QString carpetaListadosStock()
    {
        return QStringLiteral(MIRANDEL_BINARY_DIR "/shell/Formularios_Listados/L_")
               + ActualizacionBaseDatos::VersionesBaseDatos().last();
    }
    static QMap<int, QString> ficherosListadosStock()
    {
        QMap<int, QString> ficheros;
        QFile f(QDir(carpetaListadosStock()).filePath(QStringLiteral("Listados.QRX")));
        if (!f.open(QIODevice::ReadOnly))
            return ficheros;
        const QByteArray catalogo = f.readAll();
        for (int pos = 0; pos + RegistroCatalogo::Tamano <= catalogo.size(); pos += RegistroCatalogo::Tamano) {
            const RegistroCatalogo r = RegistroCatalogo::leer(catalogo.mid(pos, RegistroCatalogo::Tamano));
            ficheros.insert(r.tipo, QDir(carpetaListadosStock()).filePath(r.fichero));
        }
        return ficheros;
    }
};
