#pragma once
// What the sales benchmarks set up as the program does at start: the console in place of every
// dialog, the fetch hook of the busy bar, a grids' folder, the session on the benchmark database
// and the data modules the sales report reads. Messages go to the console: nobody answers a
// dialog here.

#include "bench/comun/basedatosventas.h"
#include "controls/common/eventpump.h"
#include "controls/grid/tqndbgrid.h"
#include "core/data/mensajesimple.h"
#include "core/modules/datosempresa.h"
#include "core/mensajes/presentadormensajes.h"
#include "core/modules/tdatos.h"
#include "core/modules/tdatosalmacenes.h"
#include "core/modules/tdatoscobros.h"
#include "core/modules/tdatoscomunes.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tdatosinternos.h"
#include "core/modules/tdatosventas.h"
#include "core/modules/tibdatosventas.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/sqldata/ibcustomdataset.h"

#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <optional>

class PresentadorConsola : public TPresentadorMensajes
{
public:
    bool aviso(const QString &t, const QString &x, IconoAviso) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(t), qPrintable(x));
        return true;
    }
    bool error(const QString &t, const QString &c, const QString &l) override
    {
        std::fprintf(stderr, "%s: %s %s\n", qPrintable(t), qPrintable(c), qPrintable(l));
        return true;
    }
    //! The answer to every question: "No" unless a benchmark times what follows a "Sí".
    bool aceptar = false;
    std::optional<bool> confirmacion(const QString &t, const QString &c) override
    {
        if (aceptar)
            std::fprintf(stderr, "%s: %s -> Sí\n", qPrintable(t), qPrintable(c));
        return aceptar;
    }
    std::optional<QString> peticion(const QString &, const QString &) override { return std::nullopt; }
    std::optional<QString> fichero(const DialogoFichero &) override { return std::nullopt; }
    void pitido() override {}
};

//! The session of company 1 on `fichero` with the sales report's data modules open and the
//! company's currencies loaded; it lives as long as the object. With `conActualizacion` the
//! session upgrades the database first, as the program's first login on it does (the tables the
//! statistics regenerations fill are made there).
struct EntornoVentasBench
{
    PresentadorConsola presentador;
    EventPump pump;
    QTemporaryDir rejillas;
    std::unique_ptr<TDatosSesion> sesion;
    std::unique_ptr<TDatos> datos;
    std::unique_ptr<TDatosInternos> internos;
    std::unique_ptr<TDatosComunes> comunes;
    std::unique_ptr<TDatosInformes> informes;
    std::unique_ptr<TDatosVentas> ventas;
    std::unique_ptr<TIBDatosVentas> ibventas;
    std::unique_ptr<TDatosAlmacenes> almacenes;
    std::unique_ptr<TDatosCobros> cobros;

    explicit EntornoVentasBench(const QString &fichero, bool conActualizacion = false)
    {
        InstalarPresentadorMensajes(&presentador);
        setManejadorMensajeSimple([](const QString &t) { std::fprintf(stderr, "%s\n", qPrintable(t)); });
        // As in the program: long fetches give the event loop a turn for the busy bar.
        data::IBCustomDataSet::setFetchHook([this] { pump.poll(); });
        TqnDBGrid::setCarpetaRejillas(rejillas.path());

        ReiniciarVariablesSesion();
        AsignarDerechosSesion();
        RutaBaseDatos = fichero;
        UsuarioSesion = QStringLiteral("DEMO");
        PasswordSesion = QStringLiteral("x");
        IdEmpresaSesion = 1;
        IdGrupoEmpresasSesion = 1;
        IdUsuarioSesion = 2;
        sesion = std::make_unique<TDatosSesion>();
        if (!conActualizacion)
            sesion->Actualizar = [](TDatosSesion &) {};
        DatosSesion = sesion.get();
        datos = std::make_unique<TDatos>();
        internos = std::make_unique<TDatosInternos>();
        comunes = std::make_unique<TDatosComunes>();
        informes = std::make_unique<TDatosInformes>();
        ventas = std::make_unique<TDatosVentas>();
        ibventas = std::make_unique<TIBDatosVentas>();
        almacenes = std::make_unique<TDatosAlmacenes>();
        cobros = std::make_unique<TDatosCobros>();
        DatosComunes->AbrirTablas();
        CargarMonedasEmpresa();
    }

    ~EntornoVentasBench()
    {
        cobros.reset();
        almacenes.reset();
        ibventas.reset();
        ventas.reset();
        informes.reset();
        comunes.reset();
        internos.reset();
        datos.reset();
        sesion.reset();
        DatosSesion = nullptr;
        InstalarPresentadorMensajes(nullptr);
    }
};
