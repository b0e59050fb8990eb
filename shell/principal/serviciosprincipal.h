#pragma once

#include <QString>

#include <functional>

//! What the main window asks of the data modules and of the application. Each hook may stay
//! empty: the main window then does nothing for it (or reads an empty text).
struct ServiciosPrincipal
{
    //! Opens the session: connect, upgrade, import, reconnect as the user, open the company
    //! context. Reports its own failures.
    std::function<void()> AbrirTablas;
    //! True while the session's connection is open. Empty: taken as open. When AbrirTablas left
    //! it closed (its message already told why), the steps that read the database are skipped.
    std::function<bool()> SesionAbierta;
    //! Loads the company's currencies.
    std::function<void()> CargarMonedasEmpresa;
    //! Loads the user's preferences (when the window is shown).
    std::function<void()> CargarPreferenciasUsuario;
    //! Field NOMBRE of the session's company (TDatosComunes.qEmpresas).
    std::function<QString()> NombreEmpresa;
    //! Field USUARIO of the session's user row (TDatosComunes.qUsuarios).
    std::function<QString()> UsuarioActual;
    //! Reopens the listings dataset before the listings maintenance opens (TDatos.AbrirdsListados).
    std::function<void()> AbrirdsListados;
    //! Sets TDatos.TipoListadoAbrir and TDatos.ListadoAbrir for the listings maintenance.
    std::function<void(int TipoListado, int Listado)> PosicionarListado;
    //! Reopens the layouts dataset before the layouts maintenance opens (TDatosComunes.AbrirdsFormularios).
    std::function<void()> AbrirdsFormularios;
    //! Ends the application. Empty: the application's event loop is told to quit.
    std::function<void()> Terminar;
};
