#include "reports/comun/codigopostalreferencia.h"

#include "reports/comun/condicionesfacturas.h"
#include "reports/comun/filasseleccion.h"

#include <QCheckBox>
#include <QLineEdit>

void FilasCodigoPostalReferencia::CrearFilasCodigoPostalReferencia(QGridLayout *g, int &fila)
{
    FilaTextoConCasilla(g, fila, "qnDBEditCodigoPostal", "CheckBoxCPTodos", QStringLiteral("Código Postal"),
                        QStringLiteral("Se escaneará por el prefijo\r\no por el C.P. entero"), qnDBEditCodigoPostal,
                        CheckBoxCPTodos);
    FilaTextoConCasilla(g, fila, "qnDBEditReferencia", "CheckBoxReferencia", QStringLiteral("Referencia"), QString(),
                        qnDBEditReferencia, CheckBoxReferencia);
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
    if (!s.CPTodos)
        CondicionPrefijo(c, columnaCP, QStringLiteral("ParCodigoPostal"), s.CodigoPostal);
    if (!s.ReferenciaTodos)
        CondicionContiene(c, columnaReferencia, QStringLiteral("ParReferencia"), s.Referencia);
}
