#pragma once

#include <QString>
#include <QStringList>

#include <functional>

//! What the listings importer is told about the session.
struct DatosSesionExterna
{
    int idEmpresa = 0;      //!< the current company's IDEMPRESAS
    int idGrupoEmpresas = 0; //!< the company group's IDGRUPOSEMPRESAS
    QString rutaBaseDatos;   //!< the session database's path
    int idUsuario = 0;       //!< the user's IDUSUARIOS
    QString usuario;         //!< USER_NAME of the session connection
    QString password;        //!< PASSWORD of the session connection
    QString cadenaParametro11;
};

//! Where the session values come from: by default the session globals; the session module
//! installs its own reader once the company and user rows are open.
void InstalarDatosSesionExterna(std::function<DatosSesionExterna()> origen);

//! The importer's arguments, in order: company id, company-group id, database path, user id,
//! login, password and CadenaParametro11. Each value is one argument (a path with blanks stays
//! whole); nothing passes through a shell.
QStringList ParametrosProgramaExterno();

//! Starts a detached process without a shell; true when it started.
using LanzadorProceso = std::function<bool(const QString &programa, const QStringList &argumentos,
                                           const QString &carpeta)>;
//! Replaces how processes are started (tests); an empty function goes back to the real one.
void InstalarLanzadorProceso(LanzadorProceso lanzador);

//! Starts the listings importer from its configured absolute path with ParametrosProgramaExterno,
//! the program's folder as working folder, and does not wait for it. A missing or non-executable
//! program, or one that fails to start, is only written to the log (the arguments are not: they
//! carry the password). True when it started.
bool EjecutarImportadorListados();
