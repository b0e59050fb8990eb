// The sample datasets of the hub module: what the listings maintenance shows while the user
// designs a layout of the customer bonus, delivery run, complex commission and delivery-run
// note listing types.

#include "core/modules/tdatos.h"

#include "core/modules/componentesmodulo.h"
#include "core/servicios/enlaceempresa.h"

#include <iterator>
#include <utility>

namespace {

// A text for a one-letter code: every branch cast on its own, so that the texts are not
// padded to the longest one.
QString textoDeCodigo(const QString &expresion, std::initializer_list<std::pair<const char *, const char *>> textos,
                      const char *alias)
{
    QString s = QStringLiteral("CASE %1").arg(expresion);
    for (const auto &[codigo, texto] : textos)
        s += QStringLiteral(" WHEN '%1' THEN CAST('%2' AS VARCHAR(15))")
                 .arg(QLatin1String(codigo), QString::fromUtf8(texto));
    // The arg call binds to this last literal alone, not to the text gathered in s, so a percent
    // sign in an earlier text is not scanned for placeholders. A null or unlisted code matches no
    // WHEN and ends up as the empty text.
    return s + QStringLiteral(" ELSE CAST('' AS VARCHAR(15)) END AS %1").arg(QLatin1String(alias));
}

// The article type (a null one is a normal article) and the calculation type of a complex
// commission, as texts.
QString textosComision(const QString &alias)
{
    // Returns two select columns parted by a comma, with none before or after, so callers can drop
    // them in behind "T.*, ". The alias is the table alias of the calling query: "T" gives
    // COALESCE(T.TIPOARTICULO, 'A'), and a null type thus reads "Normal". The calculation type has
    // no such default, so a null there gives an empty text.
    return textoDeCodigo(QStringLiteral("COALESCE(%1.TIPOARTICULO, 'A')").arg(alias),
                         {{"E", "Envase"},
                          {"C", "Canon SGAE"},
                          {"R", "Radial"},
                          {"B", "Barril"},
                          {"S", "Retornable"},
                          {"N", "No Retornable"},
                          {"V", "Varios"},
                          {"P", "Punto Verde"},
                          {"A", "Normal"}},
                         "TIPODEARTICULO")
           + QStringLiteral(", ")
           + textoDeCodigo(QStringLiteral("%1.TIPOCALCULO").arg(alias), {{"P", "% Litros"}, {"I", "€ Caja"}},
                           "TIPODECALCULO");
}

// The fields of a delivery note of a delivery run.
struct CampoAlbaran
{
    const char *nombre;
    data::FieldType tipo;
    // Length in characters for the string fields; the other types carry 0.
    int tamano;
};

// Rows are added to the memory dataset in this order, under exactly these names. Two of them stop
// in mid-word at 25 characters, IMPORTEDESCUENTOPRONTOPAG and IMPORTEINCREMENTOFINANCIA, and a
// lookup has to use that shortened spelling. The last five are in mixed case, unlike the rest.
const CampoAlbaran kCamposAlbaranReparto[] = {
    {"IDALBARANESVENTA", data::FieldType::Integer, 0},
    {"SERIE", data::FieldType::Integer, 0},
    {"NUMERO", data::FieldType::Integer, 0},
    {"FECHAALBARAN", data::FieldType::DateTime, 0},
    {"EMPRESA", data::FieldType::Integer, 0},
    {"CLIENTE", data::FieldType::Integer, 0},
    {"CODIGOCLIENTE", data::FieldType::String, 7},
    {"NOMBRECLIENTE", data::FieldType::String, 50},
    {"RAZONSOCIALCLIENTE", data::FieldType::String, 35},
    {"DOMICILIOCLIENTE", data::FieldType::String, 100},
    {"LOCALIDADCLIENTE", data::FieldType::String, 35},
    {"PROVINCIACLIENTE", data::FieldType::String, 25},
    {"CODIGOPOSTALCLIENTE", data::FieldType::String, 10},
    {"NIFCLIENTE", data::FieldType::String, 12},
    {"ESTADO", data::FieldType::String, 1},
    {"TOTALBRUTO", data::FieldType::Float, 0},
    {"DESCUENTOPRONTOPAGO", data::FieldType::Float, 0},
    {"IMPORTEDESCUENTOPRONTOPAG", data::FieldType::Float, 0},
    {"INCREMENTOFINANCIACION", data::FieldType::Float, 0},
    {"IMPORTEINCREMENTOFINANCIA", data::FieldType::Float, 0},
    {"IMPORTEDTOCOMERCIALPIE", data::FieldType::Float, 0},
    {"TOTALPORTES", data::FieldType::Float, 0},
    {"TOTALGASTOS", data::FieldType::Float, 0},
    {"TOTALBASE", data::FieldType::Float, 0},
    {"TOTALIVA", data::FieldType::Float, 0},
    {"TOTALRECARGO", data::FieldType::Float, 0},
    {"PORCENTAJERETENCION", data::FieldType::Float, 0},
    {"IMPORTERETENCION", data::FieldType::Float, 0},
    {"TOTALALBARAN", data::FieldType::Float, 0},
    {"TOTALANTICIPO", data::FieldType::Float, 0},
    {"IMPORTECOBRADO", data::FieldType::Float, 0},
    {"TOTALCOSTE", data::FieldType::Float, 0},
    {"TOTALPESO", data::FieldType::Float, 0},
    {"TOTALLITROS", data::FieldType::Float, 0},
    {"FECHAENTREGA", data::FieldType::DateTime, 0},
    {"FECHAALTA", data::FieldType::DateTime, 0},
    {"FECHAMODIFICACION", data::FieldType::DateTime, 0},
    {"NOTASALBARAN", data::FieldType::String, 255},
    {"NOTASINTERNAS", data::FieldType::String, 255},
    {"REFERENCIAALBARAN", data::FieldType::String, 35},
    {"MATRICULA", data::FieldType::String, 15},
    {"CAMBIODIVISA", data::FieldType::Float, 0},
    {"NIFIVAINTRACOMUNITARIO", data::FieldType::String, 20},
    {"PAISIVAINTRACOMUNITARIO", data::FieldType::String, 2},
    {"NUMEROREPARTO", data::FieldType::Integer, 0},
    {"CODIGOSERIE", data::FieldType::String, 4},
    {"NOMBRESERIE", data::FieldType::String, 35},
    {"USUARIOALTA", data::FieldType::Integer, 0},
    {"USUARIOMODIFICACION", data::FieldType::Integer, 0},
    {"LOGINUSUARIOALTA", data::FieldType::String, 31},
    {"LOGINUSUARIOMODIFICACION", data::FieldType::String, 31},
    {"AGENTEVENTA", data::FieldType::Integer, 0},
    {"CODIGOAGENTE", data::FieldType::String, 4},
    {"NOMBREAGENTE", data::FieldType::String, 35},
    {"FORMAPAGO", data::FieldType::Integer, 0},
    {"CODIGOFORMAPAGO", data::FieldType::String, 4},
    {"NOMBREFORMAPAGO", data::FieldType::String, 35},
    {"DIVISA", data::FieldType::Integer, 0},
    {"CODIGODIVISA", data::FieldType::String, 4},
    {"NOMBREDIVISA", data::FieldType::String, 35},
    {"ALMACEN", data::FieldType::Integer, 0},
    {"CODIGOALMACEN", data::FieldType::String, 4},
    {"NOMBREALMACEN", data::FieldType::String, 35},
    {"DIRECCIONENVIO", data::FieldType::Integer, 0},
    {"NOMBREDIRECCIONENVIO", data::FieldType::String, 35},
    {"DOMICILIOENVIO", data::FieldType::String, 100},
    {"LOCALIDADENVIO", data::FieldType::String, 35},
    {"PROVINCIAENVIO", data::FieldType::String, 25},
    {"CODIGOPOSTALENVIO", data::FieldType::String, 10},
    {"SerieAlbaran", data::FieldType::String, 20},
    {"RutaReparto", data::FieldType::String, 35},
    {"OrdenRuta", data::FieldType::Integer, 0},
    {"Repartidor1", data::FieldType::String, 35},
    {"Repartidor2", data::FieldType::String, 35},
};
// Checked at compile time: adding or dropping a row stops the build until the number is changed
// too, so the field list cannot change size unnoticed.
static_assert(std::size(kCamposAlbaranReparto) == 74);

// Shared by the delivery run header and line datasets, which turn off the transaction, commit and
// audit flags, whereas tGruposUsuarios turns on the transaction and commit ones. It takes the base
// type, so it also accepts a TqnIBDataSetTabla.
void sinControlTransacciones(TqnIBDataSet *ds)
{
    ds->ControlTransacciones = false;
    ds->CommitOnPost = false;
    ds->CommitOnDelete = false;
    ds->CommitOnScroll = false;
    ds->ControlAuditoria = false;
}

} // namespace

// Creates the six datasets first and their data sources last, because each source is handed the
// pointer of its dataset, which must be assigned by then. The method only sets up SQL, keys,
// handlers and fields; it has no explicit call that opens a dataset.
void TDatos::crearDatasetsMuestra()
{
    // The bonus listing for the session's company group over a fixed period.
    qClientesBonificacionesListado = CrearComponente<TqnIBQuery>(this, "qClientesBonificacionesListado");
    // The procedure is read like a table and takes its arguments by position, so their order and
    // number must agree with its declaration. Only the company group is a named parameter; the
    // rest are constants. The first period starts on 1 January 2012 and its end moves along, since
    // Firebird turns 'NOW' into the current time when it is converted to a date.
    qClientesBonificacionesListado->setSql(QStringList{
        QStringLiteral("select * from PRLISTADOBONIFICACIONESCLIENTES(:ParGrupoEmpresas,"),
        QStringLiteral("  '01/01/2012 00:00:00', 'NOW',"),
        QStringLiteral("  '', '', '', '', '', '', '', '', '', '', '', '', '', '',"),
        QStringLiteral("  '01/01/2000 00:00:00', 'NOW', '', 0, 0, 0, 1, 'A')"),
        QStringLiteral("order by CODIGO, TipoArticulo")});
    // Done at each opening rather than once at creation, so the query takes the company values in
    // force at that time.
    qClientesBonificacionesListado->beforeOpen = [](data::DataSet &ds) { AsignarParametrosEmpresa(ds); };

    tRepartosCabeceras = CrearComponente<TqnIBDataSetTabla>(this, "tRepartosCabeceras");
    // One header is enough for a sample, hence "first 1"; with no ORDER BY, which row comes back
    // is up to the server. The joins are all left joins, so a run without, say, a second helper or
    // a confirming user still appears with those columns null. AGENTESVENTA is joined five times
    // and USUARIOS four, once per role, and each needs its own alias and column names. SD hangs on
    // PA.SERIE, so it must stay after the join of PA.
    tRepartosCabeceras->setSelectSQL(QStringLiteral(
        "select first 1 RC.*, "
        "VE.CODIGO as CODIGOVENDEDOR, VE.NOMBRE as NOMBREVENDEDOR, "
        "CO.CODIGO as CODIGOCONDUCTOR, CO.NOMBRE as NOMBRECONDUCTOR, "
        "A1.CODIGO as CODIGOAYUDANTE1, A1.NOMBRE as NOMBREAYUDANTE1, "
        "A2.CODIGO as CODIGOAYUDANTE2, A2.NOMBRE as NOMBREAYUDANTE2, "
        "A3.CODIGO as CODIGOAYUDANTE3, A3.NOMBRE as NOMBREAYUDANTE3, "
        "UC.USUARIO as LOGINUSUARIOCONFIRMACION, UV.USUARIO as LOGINUSUARIOVALIDACION, "
        "UA.USUARIO as LOGINUSUARIOALTA, UM.USUARIO as LOGINUSUARIOMODIFICACION, "
        "RU.CODIGO as CODIGORUTA, RU.NOMBRE as NOMBRERUTA, "
        "SD.CODIGO as CODIGOSERIEPARTEALMACEN, PA.NUMERO as NUMEROPARTEALMACEN, PA.FECHA as FECHAPARTEALMACEN, "
        "AD.CODIGO as CODIGOALMACENDESTINO, AD.NOMBRE as NOMBREALMACENDESTINO "
        "from REPARTOSCABECERA RC "
        "left join AGENTESVENTA VE on VE.IDAGENTESVENTA = RC.VENDEDOR "
        "left join AGENTESVENTA CO on CO.IDAGENTESVENTA = RC.CONDUCTOR "
        "left join AGENTESVENTA A1 on A1.IDAGENTESVENTA = RC.AYUDANTE1 "
        "left join AGENTESVENTA A2 on A2.IDAGENTESVENTA = RC.AYUDANTE2 "
        "left join AGENTESVENTA A3 on A3.IDAGENTESVENTA = RC.AYUDANTE3 "
        "left join USUARIOS UC on UC.IDUSUARIOS = RC.USUARIOCONFIRMACION "
        "left join USUARIOS UV on UV.IDUSUARIOS = RC.USUARIOVALIDACION "
        "left join USUARIOS UA on UA.IDUSUARIOS = RC.USUARIOALTA "
        "left join USUARIOS UM on UM.IDUSUARIOS = RC.USUARIOMODIFICACION "
        "left join RUTAS RU on RU.IDRUTAS = RC.RUTA "
        "left join PARTEALMACEN PA on PA.IDPARTEALMACEN = RC.PARTEALMACEN "
        "left join SERIESDOCUMENTOS SD on SD.IDSERIESDOCUMENTOS = PA.SERIE "
        "left join ALMACENES AD on AD.IDALMACENES = RC.ALMACENDESTINO"));
    tRepartosCabeceras->Tabla = QStringLiteral("REPARTOSCABECERA");
    tRepartosCabeceras->Claves = {QStringLiteral("IDREPARTOSCABECERA")};
    sinControlTransacciones(tRepartosCabeceras);

    tRepartosLineas = CrearComponente<TqnIBDataSetTabla>(this, "tRepartosLineas");
    // The inner join drops a line whose article is missing, while lines without a lot, family or
    // customer stay, with nulls. The family is reached through the article, not the line.
    // REPARTOCABECERA limits the result to one header and gets no value in this method, so it has
    // to be filled before the lines are opened.
    tRepartosLineas->setSelectSQL(QStringLiteral(
        "select RL.*, A.CODIGO as CODIGOARTICULO, A.NOMBRE as NOMBREARTICULO, A.TIPOARTICULO, L.NUMEROLOTE, "
        "F.CODIGO as CODIGOFAMILIA, F.NOMBRE as NOMBREFAMILIA, C.CODIGO as CODIGOCLIENTE, C.NOMBRE as NOMBRECLIENTE "
        "from REPARTOSLINEAS RL "
        "inner join ARTICULOS A on A.IDARTICULOS = RL.ARTICULO "
        "left join LOTES L on L.IDLOTES = RL.LOTE "
        "left join FAMILIASARTICULOS F on F.IDFAMILIASARTICULOS = A.FAMILIA "
        "left join CLIENTES C on C.IDCLIENTES = RL.CLIENTE "
        "where RL.REPARTOCABECERA = :REPARTOCABECERA order by A.CODIGO"));
    tRepartosLineas->Tabla = QStringLiteral("REPARTOSLINEAS");
    tRepartosLineas->Claves = {QStringLiteral("IDREPARTOSLINEAS")};
    // The key is set to be generated on post, unlike the group and user datasets, which ask for it
    // as soon as a record is new.
    tRepartosLineas->generatorField = {QStringLiteral("IDREPARTOSLINEAS"), QStringLiteral("GENIDREPARTOSLINEAS"), 1,
                                       data::GeneratorField::Apply::OnPost};
    sinControlTransacciones(tRepartosLineas);

    qLiquidacionComisionesComplejasListado =
        CrearComponente<TqnIBQuery>(this, "qLiquidacionComisionesComplejasListado");
    // The placeholder becomes the two text columns, with T as their table alias. TIPODEARTICULO in
    // the ORDER BY is one of them, so rows within a profile sort by the displayed text: "Barril"
    // comes before "Normal", although their codes are B and A.
    qLiquidacionComisionesComplejasListado->setSql(
        QStringLiteral("select T.*, %1 from TMPLIQUIDACIONCOMISIONESCOMP T "
                       "order by T.CODIGOAGENTE, T.CODIGOPERFIL, TIPODEARTICULO")
            .arg(textosComision(QStringLiteral("T"))));

    qAgentesComisionesComplejasListado = CrearComponente<TqnIBQuery>(this, "qAgentesComisionesComplejasListado");
    // Here the sort uses the stored code, so A ("Normal") comes before B ("Barril"), the reverse
    // of the settlement query. A null type displays as "Normal" but sorts as null, apart from the
    // rows coded A. The left joins keep commissions that have no agent or no profile.
    qAgentesComisionesComplejasListado->setSql(
        QStringLiteral("select CC.*, AG.CODIGO as CODIGOAGENTE, AG.NOMBRE as NOMBREAGENTE, "
                       "P.CODIGO as CODIGOPERFIL, P.NOMBRE as NOMBREPERFIL, %1 "
                       "from COMISIONESCOMPLEJAS CC "
                       "left join AGENTESVENTA AG on AG.IDAGENTESVENTA = CC.AGENTE "
                       "left join AGENTESVENTA_PERFILES P on P.IDAGENTESVENTA_PERFILES = CC.PERFIL "
                       "order by P.CODIGO, CC.TIPOARTICULO")
            .arg(textosComision(QStringLiteral("CC"))));

    // This dataset has no SELECT to take its columns from, so they are defined one by one from the
    // table above. Only the structure is made here; no rows are added.
    qnRxAlbaranesReparto = CrearComponente<TqnRxMemoryData>(this, "qnRxAlbaranesReparto");
    for (const CampoAlbaran &c : kCamposAlbaranReparto)
        qnRxAlbaranesReparto->addField(QLatin1String(c.nombre), c.tipo, c.tamano);

    // From here on each source is tied to a dataset made above; a new dataset must be created
    // before its source.
    dsClientesBonificacionesListado =
        CrearFuente(this, "dsClientesBonificacionesListado", qClientesBonificacionesListado, true);
    dsRepartosCabeceras = CrearFuente(this, "dsRepartosCabeceras", tRepartosCabeceras, true);
    dsRepartosLineas = CrearFuente(this, "dsRepartosLineas", tRepartosLineas, true);
    dsLiquidacionComisionesComplejasListado =
        CrearFuente(this, "dsLiquidacionComisionesComplejasListado", qLiquidacionComisionesComplejasListado, true);
    dsAgentesComisionesComplejasListado =
        CrearFuente(this, "dsAgentesComisionesComplejasListado", qAgentesComisionesComplejasListado, true);
    dsRxAlbaranesReparto = CrearFuente(this, "dsRxAlbaranesReparto", qnRxAlbaranesReparto, true);
}
