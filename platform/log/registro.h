#pragma once

#include <QString>

//! The program's log file: failures and notes that are not (or not only) shown on screen.
//! It lives in the program's data folder: the program's own folder when this user can write it
//! and nobody else can, otherwise the per-user data folder.
namespace registro {

//! Name of the log file inside the data folder.
inline constexpr const char *NombreFichero = "Mirandel.log";

//! Folder for the files the program writes: the program's folder when this user can write it
//! and nobody else can, else the per-user data folder (created when missing).
QString carpetaDatos();
//! The data folder for a program kept in the given folder (the rule of carpetaDatos()).
QString carpetaDatosPara(const QString &carpetaPrograma);

//! Sends the log to another folder (tests); an empty text goes back to the data folder.
void setCarpeta(const QString &carpeta);

//! Full path of the log file in use.
QString fichero();

//! Appends one entry, stamped with date and time. Never throws: a log that cannot be written
//! must not change what the program does.
void escribir(const QString &texto);

} // namespace registro
