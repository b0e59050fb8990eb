#pragma once

#include "core/modules/datosempresa.h"
#include "core/modules/tdatos.h"
#include "core/modules/tdatosalmacenes.h"
#include "core/modules/tdatosarticulos.h"
#include "core/modules/tdatoscobros.h"
#include "core/modules/tdatoscompras.h"
#include "core/modules/tdatoscomunes.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tdatosinternos.h"
#include "core/modules/tdatosventas.h"
#include "core/modules/tibdatosarticulos.h"
#include "core/modules/tibdatoscompras.h"
#include "core/modules/tibdatosventas.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/firebird/attachment.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/support/presentadorgrabador.h"
#include "tests/support/testdatabase.h"

#include <QStringList>
#include <QVariantMap>
#include <QTest>

#include <memory>

// The data modules as start-up creates them, on a copy of the sample database, for company 2
// of group 1 as DEMO (user 2). Every message is recorded: a modal window would stop a test.
struct EntornoModulos
{
    QString file;
    std::unique_ptr<PresentadorGrabador> grabador;
    std::unique_ptr<TDatosSesion> sesion;
    std::unique_ptr<TDatos> datos;
    std::unique_ptr<TDatosInternos> internos;
    std::unique_ptr<TDatosComunes> comunes;
    std::unique_ptr<TDatosInformes> informes;
    std::unique_ptr<TDatosCompras> compras;
    std::unique_ptr<TDatosVentas> ventas;
    std::unique_ptr<TIBDatosVentas> ibventas;
    std::unique_ptr<TIBDatosCompras> ibcompras;
    std::unique_ptr<TDatosAlmacenes> almacenes;
    std::unique_ptr<TDatosArticulos> articulos;
    std::unique_ptr<TIBDatosArticulos> ibarticulos;
    std::unique_ptr<TDatosCobros> cobros;

    // A fresh database copy and session values; the modules are made by crearModulos().
    void preparar()
    {
        grabador = std::make_unique<PresentadorGrabador>();
        ReiniciarVariablesSesion();
        file = testdb::copyOfTemplate();
        RutaBaseDatos = file;
        UsuarioSesion = "DEMO";
        PasswordSesion = "x";
        IdEmpresaSesion = 2;
        IdGrupoEmpresasSesion = 1;
        IdUsuarioSesion = 2;
    }

    // With `conActualizacion` the session runs the real schema upgrade on the copy, for what
    // only exists after it.
    void crearModulos(bool conActualizacion = false)
    {
        sesion = std::make_unique<TDatosSesion>();
        if (!conActualizacion)
            sesion->Actualizar = [](TDatosSesion &) {};
        DatosSesion = sesion.get();
        datos = std::make_unique<TDatos>();
        internos = std::make_unique<TDatosInternos>();
        comunes = std::make_unique<TDatosComunes>();
        informes = std::make_unique<TDatosInformes>();
        compras = std::make_unique<TDatosCompras>();
        ventas = std::make_unique<TDatosVentas>();
        ibventas = std::make_unique<TIBDatosVentas>();
        ibcompras = std::make_unique<TIBDatosCompras>();
        almacenes = std::make_unique<TDatosAlmacenes>();
        articulos = std::make_unique<TDatosArticulos>();
        ibarticulos = std::make_unique<TIBDatosArticulos>();
        cobros = std::make_unique<TDatosCobros>();
    }

    // The modules of a session of `empresa` (of group 1), its company and currencies open, with
    // no message shown.
    void abrirSesion(int empresa, bool conActualizacion = false)
    {
        IdEmpresaSesion = empresa;
        crearModulos(conActualizacion);
        DatosComunes->AbrirTablas();
        CargarMonedasEmpresa();
        QVERIFY2(grabador->mensajes.isEmpty(), grabador->mensajes.isEmpty() ? "" : qPrintable(grabador->mensajes[0].texto));
    }

    // The names of a dataset's fields, in order.
    static QStringList nombresCampos(const data::DataSet &ds)
    {
        QStringList nombres;
        for (int i = 0; i < ds.fieldCount(); ++i)
            nombres << ds.field(i)->fieldName();
        return nombres;
    }

    // Runs statements on the copy through an attachment of its own, committed at once.
    void ejecutar(std::initializer_list<const char *> sentencias)
    {
        fb::Attachment a;
        a.open(testdb::settingsFor(file, testdb::Road::Embedded));
        fb::Transaction tr(a, "datos");
        tr.start();
        for (const char *sql : sentencias)
            a.executeImmediate(tr, QString::fromUtf8(sql));
        tr.commit();
    }
    void ejecutar(const char *sql) { ejecutar({sql}); }

    // The rows of a select on the copy, read through an attachment of its own: `fila` makes each
    // row's value from the statement standing on it.
    template <class Fila>
    auto leer(const QString &sql, const QVariantMap &parametros, Fila fila)
    {
        QList<decltype(fila(std::declval<fb::Statement &>()))> filas;
        fb::Attachment a;
        a.open(testdb::settingsFor(file, testdb::Road::Embedded));
        fb::Transaction tr(a, "lectura");
        tr.start();
        fb::Statement st(a);
        st.prepare(tr, sql);
        for (auto it = parametros.begin(); it != parametros.end(); ++it)
            st.setParameter(it.key(), it.value());
        st.execute(tr);
        while (st.fetch())
            filas << fila(st);
        tr.commit();
        return filas;
    }

    void liberar()
    {
        cobros.reset();
        ibarticulos.reset();
        articulos.reset();
        almacenes.reset();
        ibcompras.reset();
        informes.reset();
        ibventas.reset();
        ventas.reset();
        compras.reset();
        comunes.reset();
        internos.reset();
        datos.reset();
        sesion.reset();
        DatosSesion = nullptr;
        grabador.reset();
    }
};
