#pragma once

#include <QString>

//! The temporary copy of a prepared document layout, "FotocopiaTemporal.qrp", in the folder the
//! program writes to (its own folder when writable, else the per-user data folder).
QString RutaInformeTemporal();
