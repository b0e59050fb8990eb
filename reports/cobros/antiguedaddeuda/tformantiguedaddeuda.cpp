#include "reports/cobros/antiguedaddeuda/tformantiguedaddeuda.h"

#include <QTabWidget>

QPointer<TFormAntiguedadDeuda> FormAntiguedadDeuda;

TFormAntiguedadDeuda::TFormAntiguedadDeuda(QWidget *parent)
    : TFormSeleccionDatos(parent, "FormAntiguedadDeuda", u"Antiguedad Deuda"_qs, u"Antigüedad Deuda"_qs,
                          u"antigedaddeladeuda.htm"_qs, Sentido::Antiguedad)
{
    Construir();
}

TFormAntiguedadDeuda::~TFormAntiguedadDeuda()
{
    if (FormAntiguedadDeuda == this)
        FormAntiguedadDeuda = nullptr;
}

QStringList TFormAntiguedadDeuda::ColumnasResumen() const
{
    return {u"Codigo\t7\tCodigo"_qs,   u"Nombre\t27\tNombre Cliente"_qs, u"A30\t11\t< 30 Días"_qs,
            u"A60\t11\t< 60 Días"_qs,   u"A90\t11\t< 90 Días"_qs,         u"A120\t11\t< 120"_qs,
            u"AMas120\t11\t +120 Días"_qs, u"Total\t12\tTotal"_qs,         u"FechaValor\t10\tFechaValor"_qs};
}

QString TFormAntiguedadDeuda::TituloPestanaCero() const
{
    return u"Resumen"_qs;
}

void TFormAntiguedadDeuda::SpeedButtonListadoClick()
{
    if (PaginaActiva() == TabSheetClientes) {
        TipoListado = 1;
    } else {
        TipoListado = 2;
        TipoListadoPorFecha = 6 + PageControlVisualizarDatosPorFechaDoc->currentIndex();
    }
    ImprimirListado();
}

void TFormAntiguedadDeuda::FechaReferenciaElegida()
{
    if (!ConsultaAbierta)
        return;
    if (CargarVencimientos())
        Repartir();
}
