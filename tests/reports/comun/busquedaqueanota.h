#pragma once

#include "controls/lookup/tqnscan.h"
#include "core/components/tqnibquery.h"
#include "platform/dataset/field.h"

#include <QDialog>
#include <QStringList>

#include <functional>

//! A stand-in for a lookup's search window: each time a search opens, the codes it offers are
//! written to `codigos`, and the window closes as cancelled.
inline std::function<int(TqnScan &)> BusquedaQueAnotaCodigos(QStringList &codigos)
{
    return [&codigos](TqnScan &scan) {
        scan.show();
        codigos.clear();
        for (scan.qnQueryScan->first(); !scan.qnQueryScan->eof(); scan.qnQueryScan->next())
            codigos << scan.qnQueryScan->fieldByName(QStringLiteral("CODIGO"))->asString();
        return int(QDialog::Rejected);
    };
}
