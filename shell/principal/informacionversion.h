#pragma once

#include <QString>

//! A value of the program's version information: "FileVersion" (the four-part version) or
//! "Comments". Another key shows "No existe esa información en este ejecutable " and gives an
//! empty text.
QString LeerInformacionVersion(const QString &clave);
