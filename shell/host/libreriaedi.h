#pragma once

#include <QString>
#include <QStringList>

//! The entry point the EDI library exports, as a C function:
//!
//!   void GenerarFicheroAscii(bool influyeEdi, bool siempreVerdadero, int tipoPrograma,
//!                            int idEmpresa, int idGrupoEmpresas, int idUsuario,
//!                            const char *fichero, const char *rutaBaseDatos,
//!                            const char *usuarioBaseDatos, const char *password,
//!                            const char *const *idsFacturas, int numeroFacturas);
//!
//! Texts are UTF-8 and NUL-terminated; the invoice ids are one list of texts (pointer and count).
extern "C" {
using GenerarFicheroAsciiFn = void (*)(bool, bool, int, int, int, int, const char *, const char *, const char *,
                                       const char *, const char *const *, int);
}

//! Writes the EDI invoice file through the library at its configured absolute path. A missing
//! library or function does nothing but write one line in the log (a relative path, no file
//! there, a file that is not a library, a library without the function); the library is unloaded
//! after the call, whatever its end. A library that other users could replace (see
//! configuracion::ficheroProtegido) is not loaded: a line in the log and a notice name it. No
//! other message of its own: the caller reports the end of the process. True when the library's
//! function ran.
bool GenerarFicheroEDI(bool influyeEdi, int tipoPrograma, int idEmpresa, int idGrupoEmpresas, int idUsuario,
                       const QString &fichero, const QString &rutaBaseDatos, const QString &usuarioBaseDatos,
                       const QString &password, const QStringList &idsFacturas);
