#pragma once

#include <QString>
#include <QStringList>

//! What reading the suite's command line found.
enum class ResultadoParametros {
    Correctos,       //!< every parameter was read
    SinParametros,   //!< started without parameters: not from the suite
    ErrorConversion, //!< an integer parameter was not an integer; the later ones were not read
};

//! Reads the suite's fourteen positional parameters into the session values, sets the session's
//! rights and derives the working folder and the importer's text. A missing parameter reads as
//! empty text; the first integer that does not convert stops the reading, and what was read
//! before it stays. programFolder is the folder of the program file.
//! On a conversion error `erroneo` (when given) receives the number (from 1) of the parameter.
ResultadoParametros LeerParametrosLineaComandos(const QStringList &parametros, const QString &programFolder,
                                                int *erroneo = nullptr);

//! The message of a parameter that could not be read: "Error Al Cargar los Parámetros", then the
//! parameter's number and what it holds, and whether it is missing or not a whole number. The
//! value itself is not shown (a misplaced password could be in it).
QString TextoErrorParametros(const QStringList &parametros, int erroneo);
