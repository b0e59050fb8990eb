#pragma once

#include "core/components/tqnibdataset.h"
#include "core/components/tqnibquery.h"
#include "platform/sqldata/ibdatabase.h"
#include "platform/sqldata/ibsql.h"
#include "platform/sqldata/ibtransaction.h"

#include <QObject>

#include <functional>
#include <memory>

class ProgresoImportacion;

//! The session: the one connection to the suite's database and its transactions, opened first
//! as the server's administrator (schema upgrade and stock listing import) and then as the user.
class TDatosSesion : public QObject
{
    Q_OBJECT
public:
    explicit TDatosSesion(QObject *parent = nullptr);
    ~TDatosSesion() override;

    data::IBDatabase *BaseDatosTessara;
    data::IBTransaction *IBTransaccion;
    data::IBTransaction *IBTransCabecera;
    data::IBTransaction *IBTransEnlace;
    data::IBTransaction *IBTransCalculo;
    data::IBTransaction *IBTransLinea;
    data::IBTransaction *IBTransBorrarAlbaran;
    data::IBSQL *sprActualizar;
    TqnIBDataSet *qnListados;
    TqnIBQuery *qUsuario;
    TqnIBQuery *qConsultaActualizacionBD;
    TqnIBQuery *qConsultalistado;

    //! Connects as the administrator, runs the schema upgrade and the stock listing import, then
    //! connects again with the user's login. A failing connect reaches the caller; a failure of
    //! the upgrade is not fatal.
    void AbrirBaseDatosTessara(const QString &RutaBaseDeDatos, const QString &Usuario, const QString &Password);
    bool Commit(bool Aviso);
    bool Rollback(bool Aviso);
    bool ComenzarTransaccion();
    void AbrirSesion();
    void CerrarSesion();
    void CerrarBaseDatosTessara();

    //! Login name of the server's administrator account (a setting; "SYSDBA" by default).
    static QString UsuarioAdministrador;
    //! Makes the progress display of the stock listing import. The program installs its progress
    //! window here; with none installed the import shows nothing.
    static std::function<std::unique_ptr<ProgresoImportacion>()> CrearProgresoImportacion;
    //! Folder holding "Formularios_Listados"; the program's folder by default.
    QString CarpetaPrograma;
    //! The upgrade step run while connected as the administrator; the schema upgrade and stock
    //! listing import by default. Tests replace it.
    std::function<void(TDatosSesion &)> Actualizar;

    //! Runs the schema upgrade with its listing import on the open administrator connection.
    void ActualizarBaseDatos(ProgresoImportacion &progreso);

private:
    void conectar(const QString &ruta, const QString &usuario, const QString &password);
};

//! The session's single instance, created first at start-up.
extern TDatosSesion *DatosSesion;
