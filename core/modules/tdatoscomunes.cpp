/*
 * Holds the datasets for companies and their groups, users, the report and form catalogues, banks,
 * currencies and the customer listing. crearDatasets gives them their SQL and events, and editable
 * gives the writable tables a common set of transaction settings. AbrirTablas then connects, opens
 * the company tables and loads the defaults, while the reports, forms and customers open later
 * through their own methods. Parameters and new-record values are taken from the session when a
 * dataset opens or a record is added, so the session must be filled in before that.
 */
#include "core/modules/tdatoscomunes.h"

#include "core/mensajes/mensajes.h"
#include "core/modules/componentesmodulo.h"
#include "core/modules/datosempresa.h"
#include "core/modules/formatocampos.h"
#include "core/modules/tdatos.h"
#include "core/servicios/enlaceempresa.h"
#include "core/servicios/monedas.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/firebird/error.h"
#include "platform/log/registro.h"

#include <QDateTime>

TDatosComunes *DatosComunes = nullptr;

namespace {

const char *kTextoRollback = "¿Confirma la cancelación?";

// Gives a table the write settings shared by the catalogues: saving commits, scrolling does not,
// and the commit notice is off. It takes a single key column, so a table with a composite key must
// replace Claves after the call, as the interest intervals do.
void editable(TqnIBDataSetTabla *ds, const QString &tabla, const QString &clave, const QString &generador,
              bool commitOnDelete, bool auditoria, const QString &textoCommit)
{
    ds->Tabla = tabla;
    ds->Claves = QStringList{clave};
    // With a generator the key gets its number when the record is created, not when it is saved.
    // An empty name leaves generatorField alone, for tables whose key comes from elsewhere.
    if (!generador.isEmpty())
        ds->generatorField = {clave, generador, 1, data::GeneratorField::Apply::OnNewRecord};
    ds->ControlTransacciones = true;
    ds->CommitOnPost = true;
    ds->CommitOnScroll = false;
    ds->AvisoCommit = false;
    ds->CommitOnDelete = commitOnDelete;
    ds->ControlAuditoria = auditoria;
    ds->TextoAvisoCommit = textoCommit;
    ds->TextoAvisoRollback = QString::fromUtf8(kTextoRollback);
}

} // namespace

// The global pointer is set before EnlazarModulos, so that linking can already reach this module
// with its datasets built. Datos may not exist yet, in which case no linking is done here.
TDatosComunes::TDatosComunes(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DatosComunes"));
    crearDatasets();
    AsignarBaseDatosModulo(*this);
    DatosComunes = this;
    if (Datos)
        Datos->EnlazarModulos();
}

TDatosComunes::~TDatosComunes()
{
    CerrarDatasets(*this);
    if (DatosComunes == this)
        DatosComunes = nullptr;
    // Linking is repeated after the pointer has been cleared, so it cannot pick up the module
    // being destroyed through DatosComunes.
    if (Datos)
        Datos->EnlazarModulos();
}

// Builds the datasets with their SQL and events and leaves opening them for later. The data
// sources come last because each takes the pointer of a dataset that must exist by then.
void TDatosComunes::crearDatasets()
{
    qUsuarios = CrearComponente<TqnIBQuery>(this, "qUsuarios");
    qUsuarios->setSql(QStringLiteral(
        "select IdUsuarios, Usuario, Visible, GrupoUsuarios from USUARIOS where IdUsuarios = :ParIdUsuario"));

    // The lookups are left joins so that a company with no currency, VAT rate or user still comes
    // back, with nulls in those columns; an inner join would drop it and AbrirTablas would report
    // it as missing.
    qEmpresas = CrearComponente<TqnIBQueryCalculada>(this, "qEmpresas");
    qEmpresas->setSql(QStringList{
        QStringLiteral("select E.*, UA.USUARIO as LOGINUSUARIOALTA, UM.USUARIO as LOGINUSUARIOMODIFICACION,"),
        QStringLiteral("  M.CODIGO as CODIGOMONEDA, M.NOMBRE as NOMBREMONEDA,"),
        QStringLiteral("  IP.CODIGO as CODIGOIVAPORTES, IP.NOMBRE as NOMBREIVAPORTES"),
        QStringLiteral("from EMPRESAS E"),
        QStringLiteral("  left join USUARIOS UA on UA.IDUSUARIOS = E.USUARIOALTA"),
        QStringLiteral("  left join USUARIOS UM on UM.IDUSUARIOS = E.USUARIOMODIFICACION"),
        QStringLiteral("  left join MONEDAS M on M.IDMONEDAS = E.MONEDABASE"),
        QStringLiteral("  left join TABLAIVA IP on IP.IDTABLAIVA = E.IVAPORTES"),
        QStringLiteral("where E.IDEMPRESAS = :Empresa")});
    // Both the field and the value put in it are held to 35 characters, so the two numbers have to
    // change together.
    qEmpresas->CamposCalculados = {data::FieldDef{QStringLiteral("NombreUsuario"), data::FieldType::String, 35}};
    qEmpresas->beforeOpen = [](data::DataSet &ds) { AsignarParametrosEmpresa(ds); };
    qEmpresas->onCalcFields = [](data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("NombreUsuario"))->setAsString(UsuarioSesion.left(35));
    };

    tEmpresas = CrearComponente<TqnIBDataSetTabla>(this, "tEmpresas");
    // Shared by the listing and the one-row refresh, so both return the same columns. Each adds
    // its own where clause, which is why the text ends in a space.
    const QString empresas = QStringLiteral(
        "select E.*, MB.CODIGO as CODIGOMONEDABASE, MB.NOMBRE as NOMBREMONEDABASE, "
        "MS.CODIGO as CODIGOMONEDASECUNDARIA, MS.NOMBRE as NOMBREMONEDASECUNDARIA, "
        "IP.CODIGO as CODIGOIVAPORTES, IP.NOMBRE as NOMBREIVAPORTES, "
        "IFN.CODIGO as CODIGOIVAFINANCIACION, IFN.NOMBRE as NOMBREIVAFINANCIACION, "
        "II.CODIGO as CODIGOIVAINTRACOMUNITARIO, II.NOMBRE as NOMBREIVAINTRACOMUNITARIO, "
        "SD.CODIGO as CODIGOSERIEPEDIDOSEDI, AL.CODIGO as CODIGOALMACENPEDIDOSEDI, AL.NOMBRE as NOMBREALMACENPEDIDOSEDI, "
        "AG.CODIGO as CODIGOAGENTEPEDIDOSEDI, AG.NOMBRE as NOMBREAGENTEPEDIDOSEDI, "
        "RU.CODIGO as CODIGORUTAPEDIDOSEDI, RU.NOMBRE as NOMBRERUTAPEDIDOSEDI "
        "from EMPRESAS E "
        "left join MONEDAS MB on MB.IDMONEDAS = E.MONEDABASE "
        "left join MONEDAS MS on MS.IDMONEDAS = E.MONEDASECUNDARIA "
        "left join TABLAIVA IP on IP.IDTABLAIVA = E.IVAPORTES "
        "left join TABLAIVA IFN on IFN.IDTABLAIVA = E.IVAFINANCIACION "
        "left join TABLAIVA II on II.IDTABLAIVA = E.IVAINTRACOMUNITARIO "
        "left join SERIESDOCUMENTOS SD on SD.IDSERIESDOCUMENTOS = E.EDI_SERIEPEDIDOS "
        "left join ALMACENES AL on AL.IDALMACENES = E.EDI_ALMACENPEDIDOS "
        "left join AGENTESVENTA AG on AG.IDAGENTESVENTA = E.EDI_AGENTEPEDIDOS "
        "left join RUTAS RU on RU.IDRUTAS = E.EDI_RUTAPEDIDOS ");
    tEmpresas->setSelectSQL(empresas + QStringLiteral("where E.GRUPOEMPRESAS = :GRUPOEMPRESAS order by E.CODIGO"));
    // A saved company is read back with its joined currency, VAT, series and EDI names.
    tEmpresas->refreshSQL = empresas + QStringLiteral("where E.IDEMPRESAS = :IDEMPRESAS");
    // The joined names are not columns of EMPRESAS: after a change of MONEDABASE, the row would
    // otherwise go on showing the old CODIGOMONEDABASE.
    tEmpresas->forcedRefresh = true;
    editable(tEmpresas, QStringLiteral("EMPRESAS"), QStringLiteral("IDEMPRESAS"), QStringLiteral("GENIDEMPRESAS"), true,
             true, QStringLiteral("¿Confirma los cambios para la Empresa?"));

    tGruposEmpresas = CrearComponente<TqnIBDataSetTabla>(this, "tGruposEmpresas");
    tGruposEmpresas->setSelectSQL(QStringLiteral(
        "select G.*, M.CODIGO as CODIGOMONEDA, M.NOMBRE as NOMBREMONEDA from GRUPOSEMPRESAS G "
        "left join MONEDAS M on M.IDMONEDAS = G.MONEDA order by G.CODIGO"));
    editable(tGruposEmpresas, QStringLiteral("GRUPOSEMPRESAS"), QStringLiteral("IDGRUPOSEMPRESAS"),
             QStringLiteral("GENIDGRUPOSEMPRESAS"), true, true,
             QStringLiteral("¿Confirma los cambios para el Grupo de Empresas?"));
    // The audit columns of a saved company or group carry the session user, as for the other
    // catalogues of the module.
    tEmpresas->afterOpen = [](data::DataSet &ds) { ActivarAuditoria(ds); };
    tGruposEmpresas->afterOpen = [](data::DataSet &ds) { ActivarAuditoria(ds); };
    tGruposEmpresas->onNewRecord = [](data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("EMPRESACONSOLIDADASN"))->setAsInteger(0);
    };

    // Reports belong to a group of companies: beforeOpen supplies the session's group and
    // onNewRecord stamps it on new rows, which would otherwise be missing from the list at the
    // next opening. CommitOnDelete is off here, unlike for companies, groups and forms.
    tListados = CrearComponente<TqnIBDataSetTabla>(this, "tListados");
    tListados->setSelectSQL(QStringLiteral(
        "select IDLISTADOS, NOMBRE, LISTADO, OBSERVACIONES, GENERADOR, TIPOLISTADO, PRIVADO, GRUPOEMPRESAS, "
        "IMPRESORA_DEFECTO, FECHAALTA, FECHAMODIFICACION, USUARIOALTA, USUARIOMODIFICACION from LISTADOS "
        "where GRUPOEMPRESAS = :GrupoEmpresas order by TIPOLISTADO, NOMBRE"));
    editable(tListados, QStringLiteral("LISTADOS"), QStringLiteral("IDLISTADOS"), QStringLiteral("GENIDLISTADOS"), false,
             true, QStringLiteral("¿Confirma los cambios para el Listado?"));
    tListados->CamposCalculados = {
        data::FieldDef{QStringLiteral("NombreTipoListado"), data::FieldType::String, 35}};
    tListados->beforeOpen = [](data::DataSet &ds) { AsignarParametrosEmpresa(ds); };
    tListados->afterOpen = [](data::DataSet &ds) { ActivarAuditoria(ds); };
    tListados->onNewRecord = [](data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("Privado"))->setAsInteger(0);
        ds.fieldByName(QStringLiteral("GENERADOR"))->setAsInteger(1);
        ds.fieldByName(QStringLiteral("FECHAALTA"))->setAsDateTime(QDateTime::currentDateTime());
        ds.fieldByName(QStringLiteral("USUARIOALTA"))->setAsInteger(IdUsuarioSesion);
        AsignarGrupoEmpresasRegistro(ds);
    };
    tListados->onCalcFields = [](data::DataSet &ds) {
        // A report without a type counts as type 0, which NombreTipoListado answers with Libre.
        data::Field *tipo = ds.fieldByName(QStringLiteral("TipoListado"));
        ds.fieldByName(QStringLiteral("NombreTipoListado"))
            ->setAsString(NombreTipoListado(tipo->isNull() ? 0 : tipo->asInteger()));
    };

    // Forms hang on a single company, where the reports above hang on the group, so the filter and
    // the stamp on new records use the company.
    tFormularios = CrearComponente<TqnIBDataSetTabla>(this, "tFormularios");
    tFormularios->setSelectSQL(QStringLiteral(
        "select IDFORMULARIOS, NOMBRE, FORMULARIO, OBSERVACIONES, GENERADOR, TIPOFORMULARIO, EMPRESA, "
        "IMPRESORA_DEFECTO, FECHAALTA, FECHAMODIFICACION, USUARIOALTA, USUARIOMODIFICACION from FORMULARIOS "
        "where EMPRESA = :Empresa order by TIPOFORMULARIO, NOMBRE"));
    editable(tFormularios, QStringLiteral("FORMULARIOS"), QStringLiteral("IDFORMULARIOS"),
             QStringLiteral("GENIDFORMULARIOS"), true, true, QStringLiteral("¿Confirma los cambios para los formularios?"));
    tFormularios->CamposCalculados = {
        data::FieldDef{QStringLiteral("NombreTipoDocumento"), data::FieldType::String, 50}};
    tFormularios->beforeOpen = [](data::DataSet &ds) { AsignarParametrosEmpresa(ds); };
    tFormularios->afterOpen = [](data::DataSet &ds) { ActivarAuditoria(ds); };
    tFormularios->onNewRecord = [](data::DataSet &ds) { AsignarEmpresaRegistro(ds); };
    // Gives Libre to every row, whatever its TIPOFORMULARIO holds.
    tFormularios->onCalcFields = [](data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("NombreTipoDocumento"))->setAsString(QStringLiteral("Libre"));
    };

    qMonedas = CrearComponente<TqnIBQuery>(this, "qMonedas");
    qMonedas->setSql(QStringLiteral(
        "select IDMONEDAS, CODIGO, NOMBRE, SIMBOLO, DECIMALESVISUALIZAR, OBSERVACIONES, BANDERA, EURO, PESETA, "
        "ZONAEURO, FECHAALTA, FECHAMODIFICACION, USUARIOALTA, USUARIOMODIFICACION from MONEDAS"));

    tBancos = CrearComponente<TqnIBDataSetTabla>(this, "tBancos");
    tBancos->setSelectSQL(QStringLiteral(
        "select B.* from BANCOS B where B.GRUPOEMPRESAS = :GrupoEmpresas order by B.CODIGO"));
    editable(tBancos, QStringLiteral("BANCOS"), QStringLiteral("IDBANCOS"), QStringLiteral("GENIDBANCOS"), false, true,
             QStringLiteral("¿Confirma los cambios para el Banco?"));
    tBancos->beforeOpen = [](data::DataSet &ds) { AsignarParametrosEmpresa(ds); };
    tBancos->afterOpen = [](data::DataSet &ds) { ActivarAuditoria(ds); };
    tBancos->onNewRecord = [](data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("DivisorDias"))->setAsString(QStringLiteral("0"));
        AsignarGrupoEmpresasRegistro(ds);
    };

    // The interest intervals of the bank that is current in tBancos. The bank is read at opening,
    // so these rows do not follow a move to another bank until the table is opened again.
    tIntervalosDiasInteres = CrearComponente<TqnIBDataSetTabla>(this, "tIntervalosDiasInteres");
    tIntervalosDiasInteres->setSelectSQL(QStringLiteral(
        "select BANCO, DIASINTERVALO, PORCENTAJEINTERES from INTERVALODIASINTERES where BANCO = :ParBanco "
        "order by DIASINTERVALO"));
    // No generator is given because the key is the bank, filled in by onNewRecord, plus the number
    // of days, which is data of the row. Auditing is off, and the select brings no audit columns.
    editable(tIntervalosDiasInteres, QStringLiteral("INTERVALODIASINTERES"), QStringLiteral("BANCO"), QString(), false,
             false, QString());
    // Replaces the single key set by editable. BANCO alone does not identify a row, since a bank
    // can have several intervals.
    tIntervalosDiasInteres->Claves = QStringList{QStringLiteral("BANCO"), QStringLiteral("DIASINTERVALO")};
    tIntervalosDiasInteres->TextoAvisoRollback.clear();
    tIntervalosDiasInteres->beforeOpen = [this](data::DataSet &ds) {
        // With tBancos closed the parameter is null, and since BANCO = NULL is never true in SQL,
        // no interval is selected.
        static_cast<TqnIBDataSetTabla &>(ds).setParam(
            QStringLiteral("ParBANCO"), tBancos->isActive() ? tBancos->fieldByName(QStringLiteral("IDBANCOS"))->value()
                                                             : QVariant());
    };
    // tBancos must be open here. Its generator numbers a bank when the record is created, so
    // IDBANCOS has a value even before the bank is saved.
    tIntervalosDiasInteres->onNewRecord = [this](data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("BANCO"))->setValue(tBancos->fieldByName(QStringLiteral("IDBANCOS"))->value());
    };
    // After a save or a deletion the bank is told through EstadoModificado, and the intervals are
    // read again so that a new one takes its place by DIASINTERVALO. The lambda captures only
    // this, so the copies held by the two events outlive the local variable.
    auto recargarIntervalos = [this](data::DataSet &ds) {
        tBancos->EstadoModificado();
        Reabrir(ds);
    };
    tIntervalosDiasInteres->afterPost = recargarIntervalos;
    tIntervalosDiasInteres->afterDelete = recargarIntervalos;

    // Fetches a stored value by preference, user and company. No beforeOpen fills the three
    // parameters here, so whoever opens the query must set them first.
    qPreferenciasUsuarios = CrearComponente<TqnIBQuery>(this, "qPreferenciasUsuarios");
    qPreferenciasUsuarios->setSql(QStringLiteral(
        "select VALOR from PREFERENCIASUSUARIOS where preferencias = :ParPreferencias and usuario = :ParUsuario "
        "and empresa = :ParEmpresa"));

    // The customers of one group with the names behind their codes. The aliases K1 to K10 join the
    // same characteristics table once for each of the customer's ten characteristic columns. All
    // are left joins, so a customer without agent, route or characteristics is still listed.
    qClientesLista = CrearComponente<TqnIBQuery>(this, "qClientesLista");
    qClientesLista->setSql(QStringLiteral(
        "select C.*, FP.CODIGO as CODIGOFORMAPAGO, FP.NOMBRE as NOMBREFORMAPAGO, "
        "FPV.CODIGO as CODIGOFORMAPAGOVACACIONES, FPV.NOMBRE as NOMBREFORMAPAGOVACACIONES, "
        "RI.CODIGO as CODIGOREGIMENIVA, RI.NOMBRE as NOMBREREGIMENIVA, T.CODIGO as CODIGOTARIFA, "
        "T.NOMBRE as NOMBRETARIFA, B.CODIGO as CODIGOBANCOREMESA, B.NOMBRE as NOMBREBANCOREMESA, "
        "UA.USUARIO as LOGINUSUARIOALTA, UM.USUARIO as LOGINUSUARIOMODIFICACION, "
        "AG.CODIGO as CODIGOAGENTEVENTA, AG.NOMBRE as NOMBREAGENTEVENTA, Z.CODIGO as CODIGOZONA, "
        "Z.NOMBRE as NOMBREZONA, TC.CODIGO as CODIGOTIPOCLIENTE, TC.NOMBRE as NOMBRETIPOCLIENTE, "
        "R.CODIGO as CODIGORUTA, R.NOMBRE as NOMBRERUTA, AGT.CODIGO as CODIGOAGENCIATRANSPORTE, "
        "AGT.NOMBRE as NOMBREAGENCIATRANSPORTE, GC.CODIGO as CODIGOGRUPOCLIENTES, GC.NOMBRE as NOMBREGRUPOCLIENTES, "
        "K1.NOMBRE as NombreCaracteristica1, "
        "K2.NOMBRE as NombreCaracteristica2, "
        "K3.NOMBRE as NombreCaracteristica3, "
        "K4.NOMBRE as NombreCaracteristica4, "
        "K5.NOMBRE as NombreCaracteristica5, "
        "K6.NOMBRE as NombreCaracteristica6, "
        "K7.NOMBRE as NombreCaracteristica7, "
        "K8.NOMBRE as NombreCaracteristica8, "
        "K9.NOMBRE as NombreCaracteristica9, "
        "K10.NOMBRE as NombreCaracteristica10 "
        "from CLIENTES C "
        "left join FORMASPAGO FP on FP.IDFORMASPAGO = C.FORMAPAGO "
        "left join FORMASPAGO FPV on FPV.IDFORMASPAGO = C.FORMAPAGOVACACIONES "
        "left join REGIMENESIVA RI on RI.IDREGIMENESIVA = C.REGIMENIVA "
        "left join TARIFAS T on T.IDTARIFAS = C.TARIFA "
        "left join BANCOS B on B.IDBANCOS = C.BANCOREMESA "
        "left join USUARIOS UA on UA.IDUSUARIOS = C.USUARIOALTA "
        "left join USUARIOS UM on UM.IDUSUARIOS = C.USUARIOMODIFICACION "
        "left join AGENTESVENTA AG on AG.IDAGENTESVENTA = C.AGENTEVENTA "
        "left join ZONAS Z on Z.IDZONAS = C.ZONA "
        "left join TIPOSCLIENTES TC on TC.IDTIPOSCLIENTES = C.TIPOCLIENTE "
        "left join RUTAS R on R.IDRUTAS = C.RUTA "
        "left join AGENCIASTRANSPORTE AGT on AGT.IDAGENCIASTRANSPORTE = C.AGENCIATRANSPORTE "
        "left join GRUPOSCLIENTES GC on GC.IDGRUPOSCLIENTES = C.GRUPOCLIENTES "
        "left join CARACTERISTICASEMPRESA K1 on K1.IDCARACTERISTICASEMPRESA = C.CARACTERISTICACLIENTE1 "
        "left join CARACTERISTICASEMPRESA K2 on K2.IDCARACTERISTICASEMPRESA = C.CARACTERISTICACLIENTE2 "
        "left join CARACTERISTICASEMPRESA K3 on K3.IDCARACTERISTICASEMPRESA = C.CARACTERISTICACLIENTE3 "
        "left join CARACTERISTICASEMPRESA K4 on K4.IDCARACTERISTICASEMPRESA = C.CARACTERISTICACLIENTE4 "
        "left join CARACTERISTICASEMPRESA K5 on K5.IDCARACTERISTICASEMPRESA = C.CARACTERISTICACLIENTE5 "
        "left join CARACTERISTICASEMPRESA K6 on K6.IDCARACTERISTICASEMPRESA = C.CARACTERISTICACLIENTE6 "
        "left join CARACTERISTICASEMPRESA K7 on K7.IDCARACTERISTICASEMPRESA = C.CARACTERISTICACLIENTE7 "
        "left join CARACTERISTICASEMPRESA K8 on K8.IDCARACTERISTICASEMPRESA = C.CARACTERISTICACLIENTE8 "
        "left join CARACTERISTICASEMPRESA K9 on K9.IDCARACTERISTICASEMPRESA = C.CARACTERISTICACLIENTE9 "
        "left join CARACTERISTICASEMPRESA K10 on K10.IDCARACTERISTICASEMPRESA = C.CARACTERISTICACLIENTE10 "
        "where C.GRUPOEMPRESAS = :ParGrupoEmpresas order by C.CODIGO"));
    // The columns are formatted at each opening, with the session's currency as both base and
    // display currency, so a change of currency shows the next time the list opens.
    qClientesLista->beforeOpen = [this](data::DataSet &ds) {
        AsignarParametrosEmpresa(ds);
        SetqnCamposClientesLista(MonedaEmpresaSesion, MonedaEmpresaSesion);
    };

    // Only the session's group, where tGruposEmpresas lists them all. The parameter is set in
    // beforeOpen, so reopening is enough to follow a change of group.
    qGruposEmpresas = CrearComponente<TqnIBQuery>(this, "qGruposEmpresas");
    qGruposEmpresas->setSql(QStringLiteral(
        "select G.*, M.CODIGO as CODIGOMONEDA, M.NOMBRE as NOMBREMONEDA from GRUPOSEMPRESAS G "
        "left join MONEDAS M on M.IDMONEDAS = G.MONEDA where G.IDGRUPOSEMPRESAS = :ParId"));
    qGruposEmpresas->beforeOpen = [](data::DataSet &ds) {
        static_cast<TqnIBQuery &>(ds).setParam(QStringLiteral("ParId"), IdGrupoEmpresasSesion);
    };

    crearConsultasInformes();

    dsUsuariosQuery = CrearFuente(this, "dsUsuariosQuery", qUsuarios, true);
    dsEmpresasQuery = CrearFuente(this, "dsEmpresasQuery", qEmpresas, true);
    dsListados = CrearFuente(this, "dsListados", tListados, false);
    dsFormularios = CrearFuente(this, "dsFormularios", tFormularios, true);
    dsClientesLista = CrearFuente(this, "dsClientesLista", qClientesLista, false);
}

// Names a report type from its code; a code not listed, 0 included, is Libre. The result is cut to
// 35 characters, the size of the NombreTipoListado field: the name for 8701 fits exactly, while
// the one for 8704 comes out as "Estadísticas Cliente/Mes por Tipo C".
QString TDatosComunes::NombreTipoListado(int TipoListado)
{
    QString nombre;
    switch (TipoListado) {
    case 8500: nombre = QStringLiteral("Ultimo Precio Venta por Agente"); break;
    case 8505: nombre = QStringLiteral("Ultimo Precio Venta por Zonas"); break;
    case 8510: nombre = QStringLiteral("Ultimo Precio Venta por Cliente"); break;
    case 8515: nombre = QStringLiteral("Ultimo Precio Venta por Articulo"); break;
    case 8701: nombre = QStringLiteral("Estadísticas Cliente/Mes por Agente"); break;
    case 8702: nombre = QStringLiteral("Estadísticas Cliente/Mes por Zonas"); break;
    case 8703: nombre = QStringLiteral("Estadísticas Cliente/Mes por Grupo Cliente"); break;
    case 8704: nombre = QStringLiteral("Estadísticas Cliente/Mes por Tipo Cliente"); break;
    case 8711: nombre = QStringLiteral("Estadísticas Cliente/Año por Agente"); break;
    case 8712: nombre = QStringLiteral("Estadísticas Cliente/Año por Zonas"); break;
    case 8713: nombre = QStringLiteral("Estadísticas Cliente/Año por Grupo Cliente"); break;
    case 8714: nombre = QStringLiteral("Estadísticas Cliente/Año por Tipo Cliente"); break;
    default: nombre = QStringLiteral("Libre"); break;
    }
    return nombre.left(35);
}

// Opens the connection, the groups, the session's company, the companies of its group and the
// user, then loads the defaults. The first exception ends the sequence with a notice, so what was
// opened before it stays open and the later steps are not run. Nothing is returned: a caller
// learns of a failure only by looking at the datasets.
void TDatosComunes::AbrirTablas()
{
    try {
        DatosSesion->AbrirBaseDatosTessara(RutaBaseDatos, UsuarioSesion, PasswordSesion);

        Reabrir(*tGruposEmpresas);
        tGruposEmpresas->locate(QStringLiteral("IDGRUPOSEMPRESAS"), IdGrupoEmpresasSesion);

        qEmpresas->close();
        qEmpresas->setParam(QStringLiteral("Empresa"), IdEmpresaSesion);
        qEmpresas->open();
        // A company the database does not hold opens nothing of its own: every listing would come
        // out empty without a word.
        if (qEmpresas->isEmpty())
            MostrarAviso(QStringLiteral("La empresa %1 no existe en la base de datos \"%2\": los listados no "
                                        "tendrán datos. Compruebe la empresa con que se abre el programa.")
                             .arg(IdEmpresaSesion)
                             .arg(RutaBaseDatos));

        // Closed first so that the new group takes effect, as the parameter is applied on opening.
        tEmpresas->close();
        tEmpresas->setParam(QStringLiteral("GRUPOEMPRESAS"), IdGrupoEmpresasSesion);
        tEmpresas->open();
        tEmpresas->locate(QStringLiteral("IDEMPRESAS"), IdEmpresaSesion);

        // A repeated call keeps the user row already open, while the groups and companies are read
        // anew.
        if (!qUsuarios->isActive()) {
            qUsuarios->setParam(QStringLiteral("ParIdUsuario"), IdUsuarioSesion);
            qUsuarios->open();
        }

        CargarAlmacenDefecto();
        CargarTarifaDefecto();
        CargarDecimalesEmpresa();
    } catch (const std::exception &e) {
        // The client's own words, where the message shown is ours, go to the log.
        if (const auto *f = dynamic_cast<const fb::Error *>(&e); f && !f->detail().isEmpty())
            registro::escribir(QStringLiteral("Apertura de la base de datos: ") + f->detail());
        // TextoExcepcion is given the exception being handled, so the call has to stay inside the
        // catch.
        MostrarAviso(QStringLiteral("Error al Abrir las Tablas y cargar el Almacen por defecto:\r\n")
                     + TextoExcepcion(std::current_exception()));
    }
}

// Goes through the source, so it reopens whichever dataset dsListados points to at the time.
// Errors are not caught here and reach the caller, whereas AbrirDsClientesQuery shows them.
void TDatosComunes::AbrirdsListados()
{
    Reabrir(*dsListados->dataSet());
}

void TDatosComunes::AbrirdsFormularios()
{
    Reabrir(*dsFormularios->dataSet());
}

// A database error goes to the error dialog and any other standard exception gets a fixed notice.
// The method then returns normally, so a caller can tell only from the state of the dataset.
void TDatosComunes::AbrirDsClientesQuery()
{
    try {
        Reabrir(*dsClientesLista->dataSet());
    } catch (const fb::Error &) {
        MostrarErrorYContinuar(std::current_exception());
    } catch (const std::exception &) {
        MostrarAviso(QStringLiteral("Error al abrir Query modo Lista"));
    }
}

void TDatosComunes::SetqnCamposClientesLista(int MonedaEmpresa, int MonedaDivisa)
{
    // Declared without values because ObtenerDatosMonedas fills them by reference; they must not
    // be read before that call.
    double cambio;
    int decMoneda, decCambio, decPorcentaje, decCantidad, decPrecio;
    QString simbolo;
    ObtenerDatosMonedas(MonedaEmpresa, MonedaDivisa, cambio, decMoneda, decCambio, simbolo, decPorcentaje,
                        decCantidad, decPrecio, false);
    // Amounts take the rate, decimals and symbol of the currency. The columns are found by name,
    // so one renamed in the query has to be renamed here too.
    for (const char *campo : {"MINIMOAFACTURAR", "RIESGOCONCEDIDO", "PENDIENTEFACTURAR"})
        FormatoCampo(*qClientesLista, QLatin1String(campo), 1, cambio, decMoneda, simbolo);
    // Commission and discounts are percentages: they take the percentage decimals and a % sign in
    // place of the currency symbol.
    for (const char *campo : {"COMISION", "DESCUENTO1", "DESCUENTO2", "DTOTOTALPIEFACTURA"})
        FormatoCampo(*qClientesLista, QLatin1String(campo), 3, cambio, decPorcentaje, QStringLiteral("%"));
}
