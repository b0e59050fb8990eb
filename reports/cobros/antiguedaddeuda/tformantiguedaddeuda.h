#pragma once

#include "reports/cobros/comun/tformselecciondatos.h"

#include <QPointer>

//! Debt ageing: for how long the customers' pending due dates have been due, counted backward
//! from the reference date; per customer by age under 30, 60, 90 and 120 days and older, and per
//! due date six tabs whose day limits the user edits.
class TFormAntiguedadDeuda : public TFormSeleccionDatos
{
    Q_OBJECT

public:
    explicit TFormAntiguedadDeuda(QWidget *parent = nullptr);
    ~TFormAntiguedadDeuda() override;

    //! A new reference date reads the procedure again when a run was made (the ages always refer
    //! to fresh rows); before the first run nothing happens.
    void FechaReferenciaElegida() override;
};

extern QPointer<TFormAntiguedadDeuda> FormAntiguedadDeuda;
