#pragma once

#include "reports/comun/consultalineas.h"

#include <QString>

//! A document number typed in a number edit as a 32-bit column binds it: the whole number typed, 0
//! when it is not one, and a number beyond the column's range bound as its limit (it selects the
//! same rows).
int NumeroAcotado(const QString &texto);

//! The situation of invoices by the amount settled on them: 1 nothing settled, 2 exactly the total
//! settled, 3 something settled and less than the total; any other value adds nothing.
void CondicionSituacionImporte(ConsultaLineas &c, int situacion, const QString &liquidado, const QString &total);

//! "<columna> LIKE :<parametro>" with the text followed by "%" bound (a prefix).
void CondicionPrefijo(ConsultaLineas &c, const QString &columna, const QString &parametro, const QString &texto);
//! "<columna> LIKE :<parametro>" with "%", the text and "%" bound (the text anywhere).
void CondicionContiene(ConsultaLineas &c, const QString &columna, const QString &parametro, const QString &texto);
