#pragma once

#include <QList>
#include <QString>

namespace fb {
class Attachment;
class Transaction;
} // namespace fb

class ProgresoImportacion;

//! The stock listing import: reads a package's catalogue ("Listados.QRX") beside the program
//! and stores each record's listing in every company group, taking its layout from its file.
//! Runs at start-up on the administrator connection, inside the schema upgrade.
class ImportacionListados
{
public:
    //! ibTransaccion is the session's default transaction (read_committed, rec_version, nowait);
    //! carpetaPrograma holds "Formularios_Listados"; idGrupoEmpresas is the session's company
    //! group, which gets the listings even when the table of groups lacks it.
    ImportacionListados(fb::Attachment &baseDatos, fb::Transaction &ibTransaccion, QString carpetaPrograma,
                        int idGrupoEmpresas, ProgresoImportacion &progreso);

    //! Imports the package named version ("L_15115"). A missing package folder does nothing.
    //! The catalogue and every layout are read and checked before anything is stored, and the
    //! package is stored whole in one transaction or not at all: errors are shown, end this
    //! package only and leave the stored listings as they were. True when the package was
    //! imported whole (or there is none); a record whose layout file is missing is left out with
    //! a note in the log.
    bool Actualizar_FL(const QString &version);

    //! Files in the folder and, recursively, in its subfolders (folders are not counted).
    static int ContarFicheros(const QString &carpeta);

    //! The file of the folder whose name equals nombre without regard to case (an exact match
    //! first); empty when there is none or when the name could leave the folder (separators,
    //! "..", control characters).
    static QString BuscarFichero(const QString &carpeta, const QString &nombre);

    //! Folder of the package named version under carpetaPrograma.
    static QString CarpetaPaquete(const QString &carpetaPrograma, const QString &version);

private:
    void importar(const QString &carpeta);
    int idAdministrador();
    //! Every company group, the session's among them.
    QList<int> gruposEmpresas();

    fb::Attachment &m_bd;
    fb::Transaction &m_tr;
    QString m_carpetaPrograma;
    int m_idGrupoEmpresas;
    ProgresoImportacion &m_progreso;
};
