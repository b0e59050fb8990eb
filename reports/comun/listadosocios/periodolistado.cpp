/*
 * Adapts the shared period panel to the partner listings and turns what it shows into two dates.
 * The panel's choices are read into a PeriodoClientes, resolved by CalcularFechasPeriodo and
 * written back to the same two pickers, which therefore serve as both input and result.
 */
#include "reports/comun/listadosocios/periodolistado.h"

#include "controls/buttons/tqnradiogroup.h"
#include "core/mensajes/mensajes.h"
#include "reports/comun/listadosocios/consultasocios.h"
#include "reports/comun/tforminforme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QSpinBox>

PanelPeriodo CrearPeriodoListado(TFormInforme &f, QWidget *padre, const QString &titulo,
                                 std::function<void()> alElegir, std::function<void()> alMarcarAnio)
{
    PanelPeriodo p = CrearPanelPeriodo(f, padre, "qnDBDateTimePickerFechaInicial", "qnDBDateTimePickerFechaFinal");
    p.Panel->setObjectName(QStringLiteral("PanelFechas"));
    p.Periodo->setTitle(titulo);
    p.Periodo->OnClick = std::move(alElegir);
    QObject::connect(p.TodoElAnio, &QCheckBox::clicked, &f, std::move(alMarcarAnio));
    p.Desde->setDateTime(QDateTime(QDate(1990, 1, 1), QTime(0, 0)));
    p.Hasta->setDateTime(QDateTime(QDate(2099, 12, 30), QTime(0, 0)));
    p.Anio->setValue(QDate::currentDate().year());
    return p;
}

void CalcularFechasPanel(const PanelPeriodo &p)
{
    PeriodoClientes periodo;
    periodo.Anio = p.Anio->value();
    periodo.TodoElAnio = p.TodoElAnio->isChecked();
    periodo.Periodo = p.Periodo->ItemIndex();
    periodo.Mes = p.Mes->currentIndex();
    periodo.Trimestre = p.Trimestre->currentIndex();
    periodo.Semestre = p.Semestre->currentIndex();
    periodo.Desde = p.Desde->date();
    periodo.Hasta = p.Hasta->date();
    // The pickers' present values go in as the starting ends, because CalcularFechasPeriodo leaves
    // both untouched when no period is chosen (Periodo -1 without the whole year).
    QDateTime inicial = p.Desde->dateTime(), final_ = p.Hasta->dateTime();
    CalcularFechasPeriodo(periodo, inicial, final_);
    p.Desde->setDateTime(inicial);
    p.Hasta->setDateTime(final_);
}

void ElegirPeriodo(const PanelPeriodo &p)
{
    p.MostrarEleccion();
    // Index 3 is the choice by days: picking 15 March to 10 May ends up as 1 March to 31 May once
    // CalcularFechasPanel runs.
    if (p.Periodo->ItemIndex() == 3)
        MostrarMensaje(QStringLiteral("Atención"),
                       QStringLiteral("\r\n\r\nEn la selección por fechas, se toman los meses completos.\r\n\r\nNo se "
                                      "tienen en cuenta los días."),
                       4);
}
