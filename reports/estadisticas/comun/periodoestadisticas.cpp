/*
 * Translates the period chosen in a statistics form into dates. LeerPeriodo takes the controls
 * into a PeriodoEstadisticas, CalcularFechasPeriodo works out the first and last moment, and
 * PonerFechasPeriodo writes the resulting days back to the pickers. A separate function builds the
 * row for a range of years.
 */
#include "reports/estadisticas/comun/periodoestadisticas.h"

#include "controls/buttons/tqnradiogroup.h"
#include "reports/comun/panelperiodo.h"
#include "reports/comun/tforminforme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTime>

namespace {

QDateTime inicioDia(QDate d)
{
    return QDateTime(d, QTime(0, 0, 0));
}

QDateTime finDia(QDate d)
{
    return QDateTime(d, QTime(23, 59, 59));
}

QDate finMes(int anio, int mes)
{
    // The first of the month serves to ask for its length: February 2024 gives the 29th.
    const QDate d(anio, mes, 1);
    return QDate(anio, mes, d.daysInMonth());
}

} // namespace

// `inicio` and `fin` are read as well as written: with two dates they must already hold the chosen
// ones.
void CalcularFechasPeriodo(const PeriodoEstadisticas &p, int listado, QDateTime &inicio, QDateTime &fin)
{
    const int y = p.Anio;
    if (p.TodoElAnio) {
        inicio = inicioDia(QDate(y, 1, 1));
        fin = finDia(QDate(y, 12, 31));
        return;
    }
    // The whole months from the first to the last, in the years of the values given.
    auto meses = [&](int primero, int ultimo) {
        inicio = inicioDia(QDate(y, primero, 1));
        fin = finDia(finMes(y, ultimo));
    };
    switch (p.Periodo) {
    case PeriodoEstadisticas::Mes: {
        // Clamped so that a list with nothing selected, index -1, stands for January.
        const int m = qBound(0, p.IndiceMes, 11) + 1;
        meses(m, m);
        break;
    }
    case PeriodoEstadisticas::Trimestre: {
        const int t = qBound(0, p.IndiceTrimestre, 3);
        // Index 1 gives months 4 to 6.
        meses(t * 3 + 1, t * 3 + 3);
        break;
    }
    case PeriodoEstadisticas::Semestre: {
        const int s = qBound(0, p.IndiceSemestre, 1);
        meses(s * 6 + 1, s * 6 + 6);
        break;
    }
    case PeriodoEstadisticas::Especificar:
        // From 10 March 2024 to 5 February 2025 becomes 1 March 2024 to 28 February 2025.
        if (listado == 7 || p.MesesCompletos) {
            const QDate a = inicio.date(), b = fin.date();
            inicio = inicioDia(QDate(a.year(), a.month(), 1));
            fin = finDia(finMes(b.year(), b.month()));
        }
        break;
    default:
        break;
    }
}

PeriodoEstadisticas LeerPeriodo(const PanelPeriodo &panel, bool mesesCompletos)
{
    PeriodoEstadisticas p;
    p.Anio = panel.Anio->value();
    p.TodoElAnio = panel.TodoElAnio->isChecked();
    // The position in the radio group is stored as it is, so the buttons must follow the order of
    // Tipo.
    p.Periodo = panel.Periodo->ItemIndex();
    p.IndiceMes = panel.Mes->currentIndex();
    p.IndiceTrimestre = panel.Trimestre->currentIndex();
    p.IndiceSemestre = panel.Semestre->currentIndex();
    p.MesesCompletos = mesesCompletos;
    return p;
}

void PonerFechasPeriodo(const PanelPeriodo &panel, const PeriodoEstadisticas &p, int listado)
{
    // The pickers' own days go in first, because some periods leave them unchanged.
    QDateTime inicio(panel.Desde->date(), QTime(0, 0));
    QDateTime fin(panel.Hasta->date(), QTime(0, 0));
    CalcularFechasPeriodo(p, listado, inicio, fin);
    panel.Desde->setDate(inicio.date());
    panel.Hasta->setDate(fin.date());
}

// Creates both spin boxes as children of `pagina`, hands them back through `desde` and `hasta`,
// and advances `fila` past the row used.
void FilaAnios(TFormInforme &f, QWidget *pagina, QGridLayout *g, int &fila, QSpinBox *&desde, QSpinBox *&hasta)
{
    auto anio = [pagina](const char *nombre) {
        auto *s = new QSpinBox(pagina);
        s->setObjectName(QLatin1String(nombre));
        s->setRange(1900, 2999);
        return s;
    };
    desde = anio("RxSpinEditDesdeAnio");
    hasta = anio("RxSpinEditHastaAnio");
    auto *anios = new QHBoxLayout;
    anios->addWidget(new QLabel(QStringLiteral("Desde Año"), pagina));
    anios->addWidget(desde);
    anios->addSpacing(16);
    anios->addWidget(new QLabel(QStringLiteral("Hasta Año"), pagina));
    anios->addWidget(hasta);
    anios->addStretch(1);
    g->addLayout(anios, fila++, 0, 1, 4);
    f.RegistrarRangoAnios(QStringLiteral("Años"), desde, hasta);
}
