#pragma once

// The session context every part of the program reads: who is working, where the database is,
// what the suite asked for at start, the company's currencies and decimals, the user's defaults
// and the session's rights. Start-up and the loaders fill it once; nobody else changes it.

#include <QString>
#include <QVariant>

//! Cache of the first currency lookup; MonedaEmpresa == -1 marks it unfilled.
struct TRegistroMonedas
{
    int MonedaEmpresa = -1;
    int MonedaDivisa = -1;
    int DecimalesMoneda = -1;
    int DecimalesCambio = -1;
    int DecimalesPorcentaje = -1;
    int DecimalesCantidad = -1;
    int DecimalesPrecio = -1;
    double CambioMoneda = -1.0;
    QString SimboloMoneda;
    bool ComprasSN = false;
};

// Command-line values.
extern int IdEmpresaSesion;
extern int IdGrupoEmpresasSesion;
extern QString RutaBaseDatos;
extern int IdUsuarioSesion;
extern QString UsuarioSesion;
extern QString PasswordSesion;
extern QString CadenaModo;
extern int NumeroListadoInicio;
extern int ParametroListadoInicio;
extern QString CarpetaTrabajo;
extern QString CadenaParametro11;
extern QString PasswordAdministrador;
//! Parameters 13 and 14: listing type and listing id the listings maintenance selects.
extern int TipoListadoMantenimientoInicio;
extern int IdListadoMantenimientoInicio;
extern int AnioActual;

// Company, currency and default values.
extern int DecimalesCantidadEmpresa;
extern int DecimalesPrecioEmpresa;
extern int DecimalesPorcentajeEmpresa;
extern int MonedaBaseEmpresa;
extern int MonedaEmpresaSesion;
extern int MonedaSecundariaSesion;
extern double CambioVentasSecundaria;
extern double CambioComprasSecundaria;
extern QString DescripcionMonedaEmpresa;
extern QString DescripcionMonedaSecundaria;
extern TRegistroMonedas RegistroMonedas;
extern int IdTarifaDefecto;
extern QString CodigoTarifaDefecto;
extern QString NombreTarifaDefecto;
extern int IdAlmacenDefecto;
extern QString CodigoAlmacenDefecto;
extern QString NombreAlmacenDefecto;
extern int IdEmpresaDefecto;
extern int SalidaListadoDefecto;
extern int FormatoAdjuntoEMail;

// Preference values kept by the preference loader.
extern int ValorPreferencia95, ValorPreferencia13, ValorPreferencia26, ValorPreferencia39, ValorPreferencia66,
    ValorPreferencia96, ValorPreferencia72, ValorPreferencia73;
extern QVariant ValorPreferencia56, ValorPreferencia149, ValorPreferencia93, ValorPreferencia27, ValorPreferencia94,
    ValorPreferencia28, ValorPreferencia97, ValorPreferencia58, ValorPreferencia98, ValorPreferencia59,
    ValorPreferencia99, ValorPreferencia60, ValorPreferencia100, ValorPreferencia61;
extern QVariant MonedaOrigenListado;
extern QVariant MonedaDestinoListado;

// Session rights: set once at start-up, the same for every user.
extern bool SalidaRestringidaSN;
extern bool GestionDocumentalSN;
extern bool ExportarExcelSN;
extern bool SoloDocumentosUsuarioSN;
extern bool SoloDocumentosAgenteSN;
extern bool TerminarAlVolverSN;
extern int NivelAccesoSesion;
extern int IdAgenteUsuario;

//! Puts every session value back to what it holds before start-up (tests start from here).
void ReiniciarVariablesSesion();

//! Sets the rights every session gets at start-up.
void AsignarDerechosSesion();
