/*
 * Holds the session-wide globals and the two functions that set them as a block: one puts them all
 * back to their unfilled values, the other assigns the start-up rights. The reset also runs during
 * static initialisation, through a constant defined after the globals, so the strings and variants
 * it assigns are already constructed. Static objects in other source files may be initialised
 * earlier or later than these, so they can't count on the values. Nothing here locks, so access
 * from several threads needs its own coordination.
 */
#include "core/varios/varios.h"

int IdEmpresaSesion;
int IdGrupoEmpresasSesion;
QString RutaBaseDatos;
int IdUsuarioSesion;
QString UsuarioSesion;
QString PasswordSesion;
QString CadenaModo;
int NumeroListadoInicio;
int ParametroListadoInicio;
QString CarpetaTrabajo;
QString CadenaParametro11;
QString PasswordAdministrador;
int TipoListadoMantenimientoInicio;
int IdListadoMantenimientoInicio;
int AnioActual;

int DecimalesCantidadEmpresa;
int DecimalesPrecioEmpresa;
int DecimalesPorcentajeEmpresa;
int MonedaBaseEmpresa;
int MonedaEmpresaSesion;
int MonedaSecundariaSesion;
double CambioVentasSecundaria;
double CambioComprasSecundaria;
QString DescripcionMonedaEmpresa;
QString DescripcionMonedaSecundaria;
TRegistroMonedas RegistroMonedas;
int IdTarifaDefecto;
QString CodigoTarifaDefecto;
QString NombreTarifaDefecto;
int IdAlmacenDefecto;
QString CodigoAlmacenDefecto;
QString NombreAlmacenDefecto;
int IdEmpresaDefecto;
int SalidaListadoDefecto;
int FormatoAdjuntoEMail;

int ValorPreferencia95, ValorPreferencia13, ValorPreferencia26, ValorPreferencia39, ValorPreferencia66,
    ValorPreferencia96, ValorPreferencia72, ValorPreferencia73;
QVariant ValorPreferencia56, ValorPreferencia149, ValorPreferencia93, ValorPreferencia27, ValorPreferencia94,
    ValorPreferencia28, ValorPreferencia97, ValorPreferencia58, ValorPreferencia98, ValorPreferencia59,
    ValorPreferencia99, ValorPreferencia60, ValorPreferencia100, ValorPreferencia61;
QVariant MonedaOrigenListado;
QVariant MonedaDestinoListado;

bool SalidaRestringidaSN;
bool GestionDocumentalSN;
bool ExportarExcelSN;
bool SoloDocumentosUsuarioSN;
bool SoloDocumentosAgenteSN;
bool TerminarAlVolverSN;
int NivelAccesoSesion;
int IdAgenteUsuario;

void ReiniciarVariablesSesion()
{
    // Every global defined above is reset somewhere in this function. A new one must be added by
    // hand, or it keeps its last value from one reset to the next.
    IdEmpresaSesion = IdGrupoEmpresasSesion = IdUsuarioSesion = 0;
    RutaBaseDatos = UsuarioSesion = PasswordSesion = CadenaModo = QString();
    NumeroListadoInicio = ParametroListadoInicio = 0;
    CarpetaTrabajo = CadenaParametro11 = PasswordAdministrador = QString();
    TipoListadoMantenimientoInicio = IdListadoMantenimientoInicio = 0;
    AnioActual = 0;

    DecimalesCantidadEmpresa = DecimalesPrecioEmpresa = DecimalesPorcentajeEmpresa = 0;
    MonedaBaseEmpresa = MonedaEmpresaSesion = MonedaSecundariaSesion = 0;
    CambioVentasSecundaria = CambioComprasSecundaria = 0.0;
    DescripcionMonedaEmpresa = DescripcionMonedaSecundaria = QString();
    // A fresh record brings back the -1 defaults, which mark the cache as unfilled; zeros would
    // look like a cached currency.
    RegistroMonedas = TRegistroMonedas();
    IdTarifaDefecto = IdAlmacenDefecto = IdEmpresaDefecto = 0;
    CodigoTarifaDefecto = NombreTarifaDefecto = CodigoAlmacenDefecto = NombreAlmacenDefecto = QString();
    SalidaListadoDefecto = FormatoAdjuntoEMail = 0;

    ValorPreferencia95 = ValorPreferencia13 = ValorPreferencia26 = ValorPreferencia39 = ValorPreferencia66 =
        ValorPreferencia96 = ValorPreferencia72 = ValorPreferencia73 = 0;
    // The list holds pointers because an initializer list of variants would hold copies, and the
    // reset would not reach the globals. An invalid QVariant can be told apart from a stored 0,
    // which the integer preferences above can't do.
    for (QVariant *v : {&ValorPreferencia56, &ValorPreferencia149, &ValorPreferencia93, &ValorPreferencia27,
                        &ValorPreferencia94, &ValorPreferencia28, &ValorPreferencia97, &ValorPreferencia58,
                        &ValorPreferencia98, &ValorPreferencia59, &ValorPreferencia99, &ValorPreferencia60,
                        &ValorPreferencia100, &ValorPreferencia61, &MonedaOrigenListado, &MonedaDestinoListado})
        *v = QVariant();

    SalidaRestringidaSN = GestionDocumentalSN = ExportarExcelSN = false;
    SoloDocumentosUsuarioSN = SoloDocumentosAgenteSN = TerminarAlVolverSN = false;
    NivelAccesoSesion = IdAgenteUsuario = 0;
}

void AsignarDerechosSesion()
{
    // Access level, agent and TerminarAlVolverSN are not touched here and keep what they held.
    SalidaRestringidaSN = false;
    GestionDocumentalSN = false;
    // The only right granted. The reset sets it to false, so this function has to run after a
    // reset, not before it.
    ExportarExcelSN = true;
    SoloDocumentosUsuarioSN = false;
    SoloDocumentosAgenteSN = false;
}

namespace {
// Globals start with their unfilled values before anything runs.
const bool kInitialised = (ReiniciarVariablesSesion(), true);
} // namespace
