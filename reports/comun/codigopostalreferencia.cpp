/*
 * Carries two text filters, a postcode and a reference, from a selection page into a report's
 * query. The rows must be created before they are read, since reading goes through the edits and
 * boxes that creation fills in. The conditions are then built from the plain filter alone, with no
 * widget involved.
 */
#include "reports/comun/codigopostalreferencia.h"

#include "reports/comun/condicionesfacturas.h"
#include "reports/comun/filasseleccion.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

constexpr int kLargoCodigoPostal = 10; // the postcode columns

} // namespace

void FilasCodigoPostalReferencia::CrearFilasCodigoPostalReferencia(QGridLayout *g, int &fila, int largoReferencia)
{
    FilaTextoConCasilla(g, fila, "qnDBEditCodigoPostal", "CheckBoxCPTodos", QStringLiteral("Código Postal"),
                        QStringLiteral("Se escaneará por el prefijo\r\no por el C.P. entero"), qnDBEditCodigoPostal,
                        CheckBoxCPTodos);
    FilaTextoConCasilla(g, fila, "qnDBEditReferencia", "CheckBoxReferencia", QStringLiteral("Referencia"), QString(),
                        qnDBEditReferencia, CheckBoxReferencia);
    // No longer than the columns they are searched in, less the wildcards the search adds: a
    // longer text could match nothing, and the database refuses it.
    qnDBEditCodigoPostal->setMaxLength(kLargoCodigoPostal - 1);
    // The reference is searched with "%" on both sides, so it gives up two places: a column of 20
    // leaves 18 to type. The postcode, a prefix, gives up one.
    qnDBEditReferencia->setMaxLength(largoReferencia - 2);
}

void FilasCodigoPostalReferencia::LeerCodigoPostalReferencia(FiltroCodigoPostalReferencia &s) const
{
    s.CPTodos = CheckBoxCPTodos->isChecked();
    s.CodigoPostal = qnDBEditCodigoPostal->text();
    s.ReferenciaTodos = CheckBoxReferencia->isChecked();
    s.Referencia = qnDBEditReferencia->text();
}

void CondicionesCodigoPostalReferencia(ConsultaLineas &c, const FiltroCodigoPostalReferencia &s,
                                       const QString &columnaCP, const QString &columnaReferencia)
{
    // A ticked box adds neither line nor parameter. Unticked with an empty text, the pattern is a
    // lone "%", which still leaves out rows whose column is null.
    if (!s.CPTodos)
        CondicionPrefijo(c, columnaCP, QStringLiteral("ParCodigoPostal"), s.CodigoPostal);
    if (!s.ReferenciaTodos)
        CondicionContiene(c, columnaReferencia, QStringLiteral("ParReferencia"), s.Referencia);
}
