#pragma once

#include <QList>
#include <QString>

//! Writes a listing package into carpeta: one layout file per listing of idsMarcados (in that
//! order) and the index "Listados.QRX" with one record each. Only listings of the company group
//! idGrupoEmpresas are exported; another group's id is left out. The name of a listing becomes
//! its file name with "/" turned into "-" and then cleaned so that the file stays inside the
//! folder; two rows whose names give one file name get a file each ("A-B.QR2", "A-B (2).QR2");
//! the record names the file actually written. The index is written whole, so an older
//! index in the folder keeps no records of its own. Nothing to export writes nothing.
//! Answers the number of records written; a file that cannot be written throws with the reason
//! (the files written before stay).
int ExportarListados(const QString &carpeta, const QList<int> &idsMarcados, int idGrupoEmpresas);

//! One layout offered by the export of document layouts, and whether its file is written.
struct FilaExportacionFormulario
{
    int id = 0;
    bool seleccion = false;
};

//! Writes a package of document layouts into carpeta: the index "Formularios.QRX" with a record
//! for every row offered (in that order) whose layout belongs to the company idEmpresa, and the
//! layout file of each selected one. The records differ from a listing's in their contents: type
//! and menu names "Libre", no master dataset, the selection byte 1 or 0, the layout type, never a
//! template. Names and files go as in ExportarListados; the index is written whole, and with no
//! row nothing is written. Answers the number of records written; the ids of the rows left out
//! (deleted meanwhile, or of another company) go to `omitidos`. A file that cannot be written
//! throws with the reason.
int ExportarFormularios(const QString &carpeta, const QList<FilaExportacionFormulario> &filas, int idEmpresa,
                        QList<int> *omitidos = nullptr);

//! The layout file name of a listing in a package: "/" becomes "-", the name is cleaned as one
//! file name (without the dots it ends with) and ".QR2" follows. Empty when nothing usable is left.
QString FicheroListadoExportado(const QString &nombre);
