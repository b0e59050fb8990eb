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
ResultadoParametros LeerParametrosLineaComandos(const QStringList &parametros, const QString &programFolder);
