#include "reports/cobros/antiguedaddeuda/tformantiguedaddeuda.h"

QPointer<TFormAntiguedadDeuda> FormAntiguedadDeuda;

TFormAntiguedadDeuda::TFormAntiguedadDeuda(QWidget *parent)
    : TFormSeleccionDatos(parent, Sentido::Antiguedad)
{
    Construir();
}

TFormAntiguedadDeuda::~TFormAntiguedadDeuda()
{
    if (FormAntiguedadDeuda == this)
        FormAntiguedadDeuda = nullptr;
}

void TFormAntiguedadDeuda::FechaReferenciaElegida()
{
    if (!ConsultaAbierta)
        return;
    // The new date is the procedure's: the rows are read again, and reading spreads them.
    CargarVencimientos();
}
