#pragma once

#include "reports/comun/consultalineas.h"
#include "reports/estadisticas/comun/seleccionestadisticas.h"

#include <QStringList>

//! What a statistics report puts of its own into the common statement over the delivery-note
//! lines: its select list (the first line starts with SELECT), joins added after the common ones,
//! and its GROUP BY and ORDER BY lines. The joins, the company scope and the conditions of the
//! selection are the same for every report.
struct PartesConsultaEstadisticas
{
    QStringList select;
    QStringList unionesAdicionales;
    QStringList groupBy;
    QStringList orderBy;
    //! Lines count only when their delivery note and its customer exist (inner joins of both).
    bool notaYClienteObligatorios = false;
    //! Lines count whether their article exists or not (a left outer join of the articles).
    bool articuloOpcional = false;
};

//! A range of codes of the statistics' statements, compared as text and inclusive at both ends:
//! "  AND (<columna> BETWEEN :Par<raiz>Inicial AND :Par<raiz>Final)" with both ends bound, only
//! when both ends are set.
void RangoEstadisticas(ConsultaLineas &c, const QString &columna, const QString &raiz, const QString &desde,
                       const QString &hasta);

//! The parts of a statistic of one row per article: `sumas` (its first line starts with SELECT),
//! then the article's and its family's code and name, grouped by them and ordered by family and
//! article.
PartesConsultaEstadisticas PartesPorArticulo(QStringList sumas);

//! The parts of the simple sales statistic: one row per article with its units, second-stock
//! units, gross sale, discounts and amount, ordered by family and article.
PartesConsultaEstadisticas PartesEstadisticaSencilla();

//! The common statement of the article statistics: `p`'s select list, FROM the delivery-note
//! lines and their sixteen joins (every supplier of the article when both supplier ends are set,
//! else its usual supplier; the companies only when consolidating), the company scope (the
//! session's company, or its company group when consolidating) and the conditions of the
//! selection in their fixed order with every value bound. `p`'s own joins follow the common
//! ones; its GROUP BY and ORDER BY close the statement.
ConsultaLineas ConsultaEstadisticas(const SeleccionEstadisticas &s, bool consolidar, int empresa, int grupoEmpresas,
                                    const PartesConsultaEstadisticas &p);
