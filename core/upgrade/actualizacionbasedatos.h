#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace fb {
class Attachment;
class Error;
class Transaction;
} // namespace fb

class ImportacionListados;

//! The schema upgrade: brings this program's own additions to the suite's database up to date
//! at start-up, on the administrator connection. Each version of the list whose row is missing
//! from `BDTessara` runs its batch of statements (kept as resources beside this class), then
//! imports the stock listings shipped for it.
//!
//! A batch records its version only when every statement succeeded or failed because its
//! object already exists; otherwise the version stays missing and runs again at the next start.
//! A version that ships a listing package records itself only after the whole package was
//! imported (but 14944 records itself with its exchange of listing types, which must not repeat).
class ActualizacionBaseDatos
{
public:
    ActualizacionBaseDatos(fb::Attachment &baseDatos, fb::Transaction &ibTransaccion, QString carpetaPrograma,
                           ImportacionListados &importacion);

    //! The versions, in the order they are applied (not numeric order).
    static const QStringList &VersionesBaseDatos();

    //! The driver. Errors outside a statement and outside the import (reading the recorded
    //! versions or counting listings) propagate; the caller swallows them.
    void ActualizarBaseDatos();
    //! Gives the listings' reading role SELECT on every table and view and nothing else, and
    //! gives the role to the suite's logins (run at every start, after the versions).
    void AjustarLectorListados();

    // The batches; each returns true when it counts as applied.
    bool ActualizarVersion1112460();
    bool ActualizarVersion1351100();
    bool ActualizarVersion146111();
    //! Exchanges the listing types 1281/1283 and 1284/1285 in one transaction: all or nothing.
    bool IntercambiarTiposListado();
    bool ActualizarVersion15115();
    //! After the versions: the purchase accumulations get their scope column (part of the key),
    //! once, on a database whose table has none yet. Failures go to the log and the step is tried
    //! again at the next start.
    void AmbitoAcumuladosCompras();
    //! After the versions, at every start: the indexes of the listings' row-by-row lookups that the
    //! database lacks (looked up by name) are made. A failure goes to the log and the index is
    //! tried again at the next start.
    void IndicesConsultas();

    //! Versions recorded in `BDTessara` for this program (`ALIASNAME` "LISTADOS").
    QList<int> VersionesRegistradas();
    //! Stored listings of type 1286 that are not templates.
    int ContarListados1286();

    //! The statements of a batch file of the resources, in order.
    static QStringList SentenciasLote(const QString &fichero);
    //! True when a failed statement counts as done: its object already exists, or it grants a
    //! right on the customer listing procedure before the later batches that create it have run.
    static bool FallaAdmitida(const fb::Error &error, const QString &sentencia);
    //! The first batch's grant on the customer listing procedure, on a database that does not have
    //! it yet: the later batches make the procedure and give the grant again.
    static bool GrantAntesDelProcedimiento(const fb::Error &error, const QString &sentencia);

private:
    enum class Fallos { Silenciosos, Avisados };
    bool ejecutarLote(const QStringList &ficheros, Fallos fallos);
    bool ejecutarSentencias(const QStringList &sentencias, Fallos fallos);
    //! A failed statement goes to the log, and is shown when the batch's failures are.
    static void informarFallo(const QString &sentencia, const fb::Error &error, const QString &nota, Fallos fallos);

    fb::Attachment &m_bd;
    fb::Transaction &m_tr;
    QString m_carpetaPrograma;
    ImportacionListados &m_importacion;
    //! The version whose rows wait for its package's import, and those rows.
    QString m_versionAplazada;
    QStringList m_sentenciasAplazadas;
};
