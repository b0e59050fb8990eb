#pragma once

#include <QDate>
#include <QDateTime>
#include <QPair>
#include <QString>

//! A date moved by whole months (0 to 12) and years, without its time of day: a month past
//! December moves into the next year; the day is cut to the month's last day, and in February to
//! the 28th, also in leap years.
QDate DesplazarFecha(int Meses, int Anios, const QDateTime &Fecha);

//! The comparison period shown under "Según Ventas del año anterior": the period to order moved
//! one year back; an end that would still lie after `ahora` becomes `ahora`.
QPair<QDateTime, QDateTime> PeriodoAnioAnterior(const QDateTime &desde, const QDateTime &hasta,
                                                const QDateTime &ahora);

//! The end of the period to order for an item of "Reaprovisiones Vista" ("1 Mes", "3 Meses",
//! "6 Meses", "12 Meses"), from its start.
QDate HastaReaprovision(int item, const QDateTime &desde);

//! What the pre-order computation receives: the eight range codes (empty: no end), the period to
//! order, the same period one year before (not limited to today), the chosen comparison period,
//! the company and the user.
struct ParametrosPrePedidos
{
    QString ArticuloDesde, ArticuloHasta, FamiliaDesde, FamiliaHasta;
    QString GrupoFamiliaDesde, GrupoFamiliaHasta, AlmacenDesde, AlmacenHasta;
    QDateTime PedidoDesde, PedidoHasta;
    QDateTime PeriodoDesde, PeriodoHasta;
    QDateTime AnteriorDesde, AnteriorHasta;
    int Empresa = 0;
    int Usuario = 0;
};

//! The three periods of a computation from the period to order and the "Elegir Periodo" dates
//! (passed whichever comparison is chosen); the codes, company and user are the caller's.
void AsignarPeriodos(ParametrosPrePedidos &p, const QDateTime &pedidoDesde, const QDateTime &pedidoHasta,
                     const QDateTime &elegidoDesde, const QDateTime &elegidoHasta);
