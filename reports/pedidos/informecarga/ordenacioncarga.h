#pragma once

#include <QString>
#include <QStringList>

//! The listing types of the load report ("Tipo Listado  "), in the radio group's order, and the
//! two choices of "  Otros".
QStringList TiposListadoCarga();
QStringList OtrosListadoCarga();
//! The items of "Agrupado Por" ("  Ninguno" first) and of "Ordenado Por..." (" Código", " Nombre").
QStringList AgrupacionesCarga();
QStringList OrdenesCarga();

//! The sort captions of the result and the field each stands for (the design list, sorted).
QStringList CaptionsOrdenCarga();
QString CampoDeCaption(const QString &caption);

//! What a listing type sets: its listing code, the header texts "Tipo de Listado" and "Ordenado
//! por", the captions moved into the ordering list and the sort keys (fields joined by ";").
struct OrdenCarga
{
    int Codigo = 0;
    QString TipoListado;
    QString OrdenadoPor;
    QStringList Captions;
    QString OrderBy;
};

//! The ordering of listing type `tipo` (its "Otros" choice `otros`), ordered by name or code:
//! the keys lead with the field the listing groups on (none for "  Por Familia"), whatever
//! "Agrupado Por" makes the rows of, then the family and the article.
OrdenCarga OrdenListadoCarga(int tipo, int otros, bool porNombre);

//! The index of "  Por Clientes" among the listing types and of "  Clientes" in "Agrupado Por".
constexpr int TipoPorClientes = 5;
constexpr int AgrupadoClientes = 7;
