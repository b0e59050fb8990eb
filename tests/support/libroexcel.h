#pragma once

#include <QList>
#include <QMap>
#include <QString>

//! A workbook read back by an independent reader: openpyxl under /usr/bin/python3 (Debian's,
//! which has the module).
namespace libroexcel {

struct Celda
{
    //! "" empty, "s" text, "n" number, "b" true/false, "d" date and time.
    QString tipo;
    //! The text; a number as Python's repr of it as a float ("12.0"); "True"/"False"; a date
    //! in ISO form ("2026-01-31T00:00:00").
    QString valor;
    //! Python's repr of the value as read ('Aceites', 12, 12.5, datetime.datetime(...)).
    QString repr;
    //! The cell's number format ("General", "dd/mm/yyyy").
    QString formato;
};

struct Hoja
{
    //! The active sheet's rows from row 1, each from column A to the sheet's last column.
    QList<QList<Celda>> filas;
    //! Width of every column given one ("A" -> 12.0).
    QMap<QString, double> anchos;
    //! Empty, or why the workbook could not be read.
    QString error;
    //! The sheet's name.
    QString nombre;

    //! The cell at an address ("AA2"); empty when outside the rows read.
    Celda celda(const QString &direccion) const;
};

Hoja leer(const QString &fichero);

//! The rows as "type:value" cells ("s:Aceites", "n:12.5", empty for an empty cell) joined by
//! "|", one line per row; the reading error instead when there is one.
QString filasTipadas(const Hoja &hoja);

} // namespace libroexcel
