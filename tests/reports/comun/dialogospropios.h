#pragma once

#include <QStringList>

//! The registered reports that are dialogs of their own, not forms on the report frame: they print
//! a fixed report and check their selection rows themselves (each report's own test covers both),
//! so the walks over every frame form pass them over.
inline const QStringList &DialogosPropios()
{
    static const QStringList l = {QStringLiteral("TFormListadoResumenRetenciones")};
    return l;
}
