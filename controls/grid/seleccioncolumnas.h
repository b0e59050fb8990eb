#pragma once

#include <QStringList>

#include <functional>

class QDialog;
class TqnDBGrid;

//! The shared routines that drive the column choosers on a report's grid.

//! Shows a dialog modally and gives its result; tests answer for the user through it.
using EjecutorDialogo = std::function<int(QDialog &dialogo)>;
//! Replaces how the choosers are shown (nullptr: exec()). Returns the previous one.
EjecutorDialogo setEjecutorDialogo(EjecutorDialogo ejecutor);
int EjecutarDialogo(QDialog &dialogo);

//! Lets the user choose the grid's visible columns and their order from `columnas`; the grid
//! applies and saves the result.
void SeleccionarColumnasVisibles(const QStringList &columnas, TqnDBGrid &rejilla);
//! Lets the user choose fields of `columnas` in an order; on "Aceptar" with a choice,
//! `resultado` holds the chosen field names, one per line.
void SeleccionarOrdenColumnas(const QStringList &columnas, QStringList &resultado, TqnDBGrid &rejilla);

//! Titles of the two stock quantity columns: the names the company gives its stock units.
//! The company data lives in the data modules; they install where the names come from.
using ProveedorNombresStock = std::function<void(QString &nombre1, QString &nombre2)>;
void setProveedorNombresStock(ProveedorNombresStock proveedor);
void AplicarNombresStock(TqnDBGrid &rejilla, const QString &campo1, const QString &campo2);
//! The same with the names given.
void AplicarNombresStock(TqnDBGrid &rejilla, const QString &campo1, const QString &campo2,
                         const QString &nombre1, const QString &nombre2);
