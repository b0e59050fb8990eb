/*
 * Creates, imports, exports, edits, previews, prints and copies the stored report layouts, and
 * fills the one-record dataset with the selection a report was asked for. Listings and document
 * layouts follow the same code: the public methods pick one of two Familia records, and the
 * private ones work through its pointers to the engine, the offered datasets, the flags and the
 * file name. Importing and exporting set the flags, ask for a file and open the designer; the file
 * itself is read or written in despuesDeCargar, which runs when a layout has been loaded. Preview
 * and printing go through prepararMotor, which clears both flags first so that the same hook
 * touches no file. The text being loaded must be in m_textoCargado before each load, because the
 * export writes those bytes.
 */
#include "core/modules/tdatosinformes.h"

#include "core/components/memoriaproceso.h"
#include "core/components/tqnibquery.h"
#include "core/mensajes/mensajes.h"
#include "core/mensajes/presentadormensajes.h"
#include "core/modules/componentesmodulo.h"
#include "core/modules/tdatoscomunes.h"
#include "core/modules/tiposlistado.h"
#include "core/servicios/enlaceempresa.h"
#include "core/servicios/informetemporal.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/files/filestore.h"
#include "platform/firebird/error.h"
#include "platform/report/designer/designersettings.h"
#include "platform/report/designer/designerwindow.h"
#include "platform/report/designer/previewwindow.h"
#include "platform/report/render/qrpfile.h"
#include "platform/report/render/reportengine.h"
#include "platform/report/sql/firebirdqueryfactory.h"
#include "platform/sqldata/ibcustomdataset.h"
#include "platform/text/cp1252.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QPrinterInfo>

#include <stdexcept>

// Set at the end of the constructor and cleared by the destructor, so it is null while there is no
// module.
TDatosInformes *DatosInformes = nullptr;
// Selection dialogs supplied from outside. As long as one is empty, copiar does nothing for that
// family. They return false when nothing was chosen and otherwise leave the chosen row in the
// record they receive.
std::function<bool(SeleccionPlantilla &)> TDatosInformes::ElegirPlantillaListado;
std::function<bool(SeleccionPlantilla &)> TDatosInformes::ElegirPlantillaFormulario;
// Help file of the application; editar changes it while the designer is open and puts it back
// afterwards.
QString TDatosInformes::AyudaAplicacion;

namespace {

// One row of the table from which the constructor builds the selection record. The size counts for
// text fields; the other types carry 0.
struct CampoSeleccion
{
    const char *nombre;
    data::FieldType tipo;
    int tamano;
    // The default lets a row of the table leave the format out, as the texts and the numbers do.
    const char *formato = "";
};

// The fields of the selection record, in their order.
const CampoSeleccion kCamposSeleccion[] = {
    {"Titulo", data::FieldType::String, 50},
    {"Usuario", data::FieldType::String, 35},
    {"FechaDesde", data::FieldType::DateTime, 0, "dd/mm/yyyy"},
    {"FechaHasta", data::FieldType::DateTime, 0, "dd/mm/yyyy"},
    {"FechaEntregaDesde", data::FieldType::Date, 0, "dd/mm/yyyy"},
    {"FechaEntregaHasta", data::FieldType::Date, 0, "dd/mm/yyyy"},
    {"NombreClienteDesde", data::FieldType::String, 50},
    {"NombreClienteHasta", data::FieldType::String, 50},
    {"NombreArticuloDesde", data::FieldType::String, 50},
    {"NombreArticuloHasta", data::FieldType::String, 50},
    {"CodigoArticuloDesde", data::FieldType::String, 18},
    {"CodigoArticuloHasta", data::FieldType::String, 18},
    {"CodigoClienteDesde", data::FieldType::String, 7},
    {"CodigoClienteHasta", data::FieldType::String, 7},
    {"CodigoSerieDesde", data::FieldType::String, 7},
    {"CodigoSerieHasta", data::FieldType::String, 7},
    {"CodigoAlmacenDesde", data::FieldType::String, 7},
    {"CodigoAlmacenHasta", data::FieldType::String, 7},
    {"NombreAlmacenDesde", data::FieldType::String, 35},
    {"NombreAlmacenHasta", data::FieldType::String, 35},
    {"CodigoAgenteDesde", data::FieldType::String, 7},
    {"NombreAgenteDesde", data::FieldType::String, 35},
    {"NombreAgenteHasta", data::FieldType::String, 35},
    {"CodigoRutaDesde", data::FieldType::String, 7},
    {"CodigoRutaHasta", data::FieldType::String, 7},
    {"NombreRutaDesde", data::FieldType::String, 35},
    {"NombreRutaHasta", data::FieldType::String, 35},
    {"CodigoFormaPagoDesde", data::FieldType::String, 7},
    {"CodigoFormaPagoHasta", data::FieldType::String, 7},
    {"CodigoAgenteHasta", data::FieldType::String, 7},
    {"NombreFormaPagoDesde", data::FieldType::String, 35},
    {"NombreFormaPagoHasta", data::FieldType::String, 35},
    {"CodigoZonaDesde", data::FieldType::String, 7},
    {"CodigoZonaHasta", data::FieldType::String, 7},
    {"NombreZonaDesde", data::FieldType::String, 35},
    {"NombreZonaHasta", data::FieldType::String, 35},
    {"CodigoFamiliaDesde", data::FieldType::String, 7},
    {"CodigoFamiliaHasta", data::FieldType::String, 7},
    {"NombreFamiliaDesde", data::FieldType::String, 35},
    {"NombreFamiliaHasta", data::FieldType::String, 35},
    {"CodigoTipoClienteDesde", data::FieldType::String, 7},
    {"CodigoTipoClienteHasta", data::FieldType::String, 7},
    {"NombreTipoClienteDesde", data::FieldType::String, 35},
    {"NombreTipoClienteHasta", data::FieldType::String, 35},
    {"CodigoProveedorDesde", data::FieldType::String, 7},
    {"CodigoProveedorHasta", data::FieldType::String, 7},
    {"NombreProveedorDesde", data::FieldType::String, 35},
    {"NombreProveedorHasta", data::FieldType::String, 35},
    {"CodigoGrupoFamiliaDesde", data::FieldType::String, 7},
    {"CodigoGrupoFamiliaHasta", data::FieldType::String, 7},
    {"NombreGrupoFamiliaDesde", data::FieldType::String, 35},
    {"NombreGrupoFamiliaHasta", data::FieldType::String, 35},
    {"CodigoGamaDesde", data::FieldType::String, 7},
    {"CodigoGamaHasta", data::FieldType::String, 7},
    {"NombreGamaDesde", data::FieldType::String, 35},
    {"NombreGamaHasta", data::FieldType::String, 35},
    {"CodigoMarcaDesde", data::FieldType::String, 7},
    {"CodigoMarcaHasta", data::FieldType::String, 7},
    {"NombreMarcaDesde", data::FieldType::String, 35},
    {"NombreMarcaHasta", data::FieldType::String, 35},
    {"CodigoActividadDesde", data::FieldType::String, 7},
    {"CodigoActividadHasta", data::FieldType::String, 7},
    {"NombreActividadDesde", data::FieldType::String, 35},
    {"NombreActividadHasta", data::FieldType::String, 35},
    {"CodigoFabricanteDesde", data::FieldType::String, 7},
    {"CodigoFabricanteHasta", data::FieldType::String, 7},
    {"NombreFabricanteDesde", data::FieldType::String, 35},
    {"NombreFabricanteHasta", data::FieldType::String, 35},
    {"CodigoBancoDesde", data::FieldType::String, 7},
    {"CodigoBancoHasta", data::FieldType::String, 7},
    {"NombreBancoDesde", data::FieldType::String, 35},
    {"NombreBancoHasta", data::FieldType::String, 35},
    {"NumeroDesde", data::FieldType::Integer, 0},
    {"NumeroHasta", data::FieldType::Integer, 0},
    {"CodigoTarifaDesde", data::FieldType::String, 7},
    {"CodigoTarifaHasta", data::FieldType::String, 7},
    {"NombreTarifaDesde", data::FieldType::String, 35},
    {"NombreTarifaHasta", data::FieldType::String, 35},
    {"CodigoGrupoClienteDesde", data::FieldType::String, 4},
    {"CodigoGrupoClienteHasta", data::FieldType::String, 4},
    {"NombreGrupoClienteDesde", data::FieldType::String, 35},
    {"NombreGrupoClienteHasta", data::FieldType::String, 35},
    {"TituloTextoVariable", data::FieldType::String, 50},
    {"TextoVariable", data::FieldType::String, 50},
    {"TipoListado", data::FieldType::Integer, 0},
    {"TipoOrdenacion", data::FieldType::String, 200},
    {"TipoFacturacion", data::FieldType::String, 50},
    {"Albaranes", data::FieldType::String, 50},
    {"Pedidos", data::FieldType::String, 50},
    {"Situacion", data::FieldType::String, 50},
    {"TotalizarPorActividad", data::FieldType::Integer, 0},
    {"TotalizarPorGrupoFamilia", data::FieldType::Integer, 0},
    {"TotalizarPorGrupoCliente", data::FieldType::Integer, 0},
    {"TotalizarPorTipoCliente", data::FieldType::Integer, 0},
    {"TotalizarPorRutaCliente", data::FieldType::Integer, 0},
    {"TotalizarPorZonaCliente", data::FieldType::Integer, 0},
    {"TotalizarPorFormaPagoCliente", data::FieldType::Integer, 0},
    {"TotalizarPorAlmacen", data::FieldType::Integer, 0},
    {"TotalizarPorAsunto", data::FieldType::Integer, 0},
    {"TotalizarPorFechaAlbaran", data::FieldType::Integer, 0},
    {"TotalizarPorFechaFactura", data::FieldType::Integer, 0},
    {"TotalizarPorFamilia", data::FieldType::Integer, 0},
    {"TotalizarPorCodigoPostal", data::FieldType::Integer, 0},
    {"TotalizarPorCartera", data::FieldType::Integer, 0},
    {"TotalizarPorReferencia", data::FieldType::Integer, 0},
    {"TotalizarPorProveedores", data::FieldType::Integer, 0},
    {"TotalizarPorFabricantes", data::FieldType::Integer, 0},
    {"TotalizarPorGamas", data::FieldType::Integer, 0},
    {"TotalizarPorMarcas", data::FieldType::Integer, 0},
    {"TotalizarPorFechaPedido", data::FieldType::Integer, 0},
    {"TotalizarPorFechaRecepcion", data::FieldType::Integer, 0},
    {"TotalizarPorAgenteCliente", data::FieldType::Integer, 0},
    {"TotalizarPorArticulo", data::FieldType::Integer, 0},
    {"CodigoProveedorHabitualDesde", data::FieldType::String, 7},
    {"CodigoProveedorHabitualHasta", data::FieldType::String, 7},
    {"NombreProveedorHabitualDesde", data::FieldType::String, 35},
    {"NombreProveedorHabitualHasta", data::FieldType::String, 35},
    {"CodigoCamionMatricula", data::FieldType::String, 15},
    {"CodigoConductor", data::FieldType::String, 4},
    {"NombreConductor", data::FieldType::String, 35},
    {"NombreCamionMatricula", data::FieldType::String, 35},
    {"TotalizarPorCamion", data::FieldType::SmallInt, 0},
    {"TotalizarPorConductor", data::FieldType::SmallInt, 0},
    {"TotalizarPorCiente", data::FieldType::SmallInt, 0},
    {"TotalizarPorAgencia", data::FieldType::SmallInt, 0},
    {"CodigoAgenciaTransporteDesde", data::FieldType::String, 4},
    {"NombreAgenciaTransporteDesde", data::FieldType::String, 35},
    {"CodigoAgenciaTransporteHasta", data::FieldType::String, 4},
    {"NombreAgenciaTransporteHasta", data::FieldType::String, 35},
    {"FechasPreparacionCargaDesde", data::FieldType::DateTime, 0},
    {"FechasPreparacionCargaHasta", data::FieldType::DateTime, 0},
    // Not an argument of CargarRxDatosSeleccion: the print contract writes it once the datasets
    // are offered, when the amounts print in the secondary currency.
    {"Moneda", data::FieldType::String, 50},
};

const char *const kSinPlantilla = "No existe plantilla asociada ...";
const char *const kFiltroQr2 = "Ficheros QuickReport (*.QR2)";

// Returns the exception instead of throwing it, so that the throw stays visible where the flow
// ends. The text is narrowed to the local 8-bit encoding because std::runtime_error holds bytes;
// characters that encoding lacks are lost.
std::runtime_error fallo(const QString &texto)
{
    return std::runtime_error(texto.toLocal8Bit().toStdString());
}

// Runs a step of an operation: database errors go to MostrarErrorBaseDatos; any other error
// shows the text with the error's own message on a new line, and the operation ends silently.
template <class F> void conTexto(const char *texto, F &&paso)
{
    try {
        paso();
    } catch (const data::Abort &) {
        // An abort is a deliberate stop and not a failure, so it goes on to the caller without a
        // message.
        throw;
    } catch (const fb::Error &) {
        // Nothing is rethrown here: unless MostrarErrorBaseDatos itself throws, conTexto returns
        // normally and the caller goes on. Work that depends on the step must therefore be inside
        // the lambda and not after the call.
        MostrarErrorBaseDatos(std::current_exception());
    } catch (...) {
        // The user sees two lines, for example "Error en la carga del listado ..." and under it
        // the reason. The abort that follows stops the callers, which would otherwise go on as if
        // the step had worked.
        MostrarAviso(QString::fromUtf8(texto) + QStringLiteral("\r\n") + TextoExcepcion(std::current_exception()));
        throw EAbortoSilencioso();
    }
}

// Can be called repeatedly: a row already being edited keeps its pending changes, and a new one
// stays an insertion.
void ponerEnEdicion(data::DataSet &ds)
{
    if (ds.state() != data::DataSetState::Edit && ds.state() != data::DataSetState::Insert)
        ds.edit();
}

// The layout text of a blob field in its stored bytes (Windows-1252): a text blob holds it decoded.
QByteArray textoPlantilla(const data::Field &campo)
{
    // The loaders and the export work with bytes, so text from a field that holds it decoded is
    // encoded back. guardarPlantilla makes the opposite conversion, and the two must use the same
    // encoding.
    return campo.dataType() == data::FieldType::Blob ? campo.asBytes() : cp1252::encode(campo.asString());
}

// The stored layout; empty after the notice that the row has none.
QByteArray plantillaGuardada(const data::Field &campo)
{
    // The notice is already given here, so the callers just test for an empty result and return.
    const QByteArray texto = textoPlantilla(campo);
    if (texto.isEmpty())
        MostrarAviso(QString::fromUtf8(kSinPlantilla));
    return texto;
}

// Changes the row in memory without posting it. The dataset must already be in edit or insert
// state; both callers see to that with ponerEnEdicion.
void guardarPlantilla(data::Field &campo, const QByteArray &texto)
{
    if (campo.dataType() == data::FieldType::Blob)
        campo.setAsBytes(texto);
    else
        campo.setAsString(cp1252::decode(texto));
}

// Writes the bytes to the file whole or not at all.
void escribirFichero(const QString &fichero, const QByteArray &bytes)
{
    QString error;
    if (!files::saveFile(fichero, bytes, &error))
        throw fallo(error);
}

bool enEdicion(const data::DataSet &ds)
{
    return ds.state() == data::DataSetState::Edit || ds.state() == data::DataSetState::Insert;
}

//! The hourglass for as long as it lives.
using Reloj = RelojEspera;

// Shows the designer as a modal window and waits until it is hidden (closed).
bool abrirDisenadorModal(report::designer::DesignerWindow &w)
{
    // show() returns at once, so a local event loop holds the caller until the window hides. The
    // local object is both the filter that watches the window and the owner of that loop.
    struct EsperaCierre : QObject
    {
        QEventLoop bucle;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Hide)
                bucle.quit();
            // False lets the event continue to the window: the filter observes and takes nothing
            // away.
            return false;
        }
    } espera;
    // Installed before the window is shown, so that the hide event cannot come before there is
    // someone to see it.
    w.installEventFilter(&espera);
    w.setWindowModality(Qt::ApplicationModal);
    w.show();
    espera.bucle.exec();
    w.removeEventFilter(&espera);
    // Returning from the wait counts as success. False is for a replacement of this function that
    // could not open the designer, and makes editar show its notice.
    return true;
}

// Every offered dataset shows the designer its fields, also a query no report has run yet in this
// program: its statement is prepared (not run) and describes its columns. One that cannot be
// prepared (its report writes the statement when it runs) is offered without fields, as before.
void describirCampos(const OrigenesInforme &origenes)
{
    for (const QString &nombre : origenes.Nombres()) {
        const OrigenDatosInforme *o = origenes.Buscar(nombre);
        // Datasets that are not database queries, such as the memory records, come out null from
        // the cast and are passed over, as are queries that already have fields.
        auto *consulta = o ? qobject_cast<data::IBCustomDataSet *>(&o->dataSet()) : nullptr;
        if (!consulta || consulta->fieldCount() > 0)
            continue;
        // Just database errors are absorbed, so one statement that cannot be prepared does not
        // stop the rest; any other error ends the loop and reaches editar.
        try {
            consulta->createFieldsFromStatement();
        } catch (const fb::Error &) {
        }
    }
}

} // namespace

//! What tells the listing operations from their layout twins.
struct TDatosInformes::Familia
{
    // Separates the few steps that differ: how the file name is proposed, who handles an error
    // while editing, the temporary copy of the pages and the owner used when copying.
    bool esListado;
    report::ReportEngine *motor;
    // Points to the unique_ptr and not to the object inside, because LimpiarDatasetsListado and
    // LimpiarDatasetsFormulario replace that object; a direct pointer would dangle after the first
    // clearing.
    std::unique_ptr<OrigenesInforme> *origenes;
    // The flags and the file name are the module's own members, reached by address: what a caller
    // sets there is what the shared methods read, and the reverse.
    bool *fSalvar;
    bool *fCargar;
    QString *fichero;
    // Address of the module's pointer, so the main dataset is the one assigned at the moment of
    // the load and not at construction.
    data::DataSet **principal;
    report::designer::DesignerSettings ajustes;
    std::function<bool(SeleccionPlantilla &)> *elegir;
    // Names of the table and its columns; copiar builds its SELECT from them.
    const char *tabla, *campoBlob, *campoId, *campoTipo;
    // The constructor fills these texts by position, so a new one must be inserted at the same
    // place in both lists. Two may be null: vistaFalla for listings, where a preview without pages
    // stays silent, and errorEditar for layouts, whose edit reports errors in another way.
    const char *sobreescribir, *errorCrear, *errorCargar, *errorSalvar, *disenadorFalla, *errorEditar, *vistaFalla,
        *errorVista, *imprimirFalla, *errorImprimir, *errorDespuesCargar, *tituloImportar, *tituloExportar;
};

// The engines and the dataset registries are made in the initialiser list because the Familia
// records built further down keep pointers to them. After that come the datasets, the families,
// the load hooks that use the families, and the replaceable functions for the designer, the
// preview and the printer.
TDatosInformes::TDatosInformes(QObject *parent)
    : QObject(parent)
    , m_listados(std::make_unique<report::ReportEngine>())
    , m_formularios(std::make_unique<report::ReportEngine>())
    , m_origenesListados(std::make_unique<OrigenesInforme>())
    , m_origenesFormularios(std::make_unique<OrigenesInforme>())
{
    setObjectName(QStringLiteral("DatosInformes"));

    RxDatosSeleccion = CrearComponente<TqnRxMemoryData>(this, "RxDatosSeleccion");
    // The fields are added in the order of the table, and their names must match the members of
    // ArgumentosSeleccion, which CargarRxDatosSeleccion uses as field names.
    for (const CampoSeleccion &c : kCamposSeleccion) {
        data::Field *f = RxDatosSeleccion->addField(data::FieldDef{QLatin1String(c.nombre), c.tipo, c.tamano});
        f->setDisplayFormat(QLatin1String(c.formato));
    }
    // Whoever writes the row, it carries the session's user.
    RxDatosSeleccion->beforePost = [](data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("Usuario"))->setAsString(UsuarioSesion);
    };
    dsRxDatosSeleccion = CrearFuente(this, "dsRxDatosSeleccion", RxDatosSeleccion, true);

    crearEstadisticas();
    crearTarifasCargaComisiones();
    crearCobrosPagos();
    crearDepositos();
    crearAcumulados();
    crearListadoArticulos();
    // Receives the module as a whole, so it comes after the calls that create the datasets.
    AsignarBaseDatosModulo(*this);
    // Declared open: laid out now, with the decimals known at start-up.
    RxEstadisticasClientesAnio->open();

    // The values go in by position, in the order in which Familia declares its members. The
    // addresses are those of members of this object, so the record is valid as long as the module
    // is.
    m_familiaListados.reset(new Familia{
        true, m_listados.get(), &m_origenesListados, &fSalvarListado, &fCargarListado, &FicheroListado, &DataSetPrincipalListado,
        report::designer::DesignerSettings::listings(), &ElegirPlantillaListado, "LISTADOS", "LISTADO", "IDLISTADOS",
        "TIPOLISTADO", "El listado ya tiene una plantilla asociada,\n\r¿ desea sobreescribirla ?",
        "Error en la creación del listado ...", "Error en la carga del listado ...",
        "Error en la grabación del listado ...", "Error al editar el Listado ... ", "Error en la edición del listado ...",
        nullptr, "Error en la previsualización del listado ...", "Error al imprimir el Listado ... ",
        "Error en la impresión del listado ...", "Error en la carga del listado ...", "Importar un Listado",
        "Exportar un Listado"});
    // The null among the texts is errorEditar: for layouts editar catches the errors itself and
    // shows their own message.
    m_familiaFormularios.reset(new Familia{
        false, m_formularios.get(), &m_origenesFormularios, &fSalvarFormulario, &fCargarFormulario, &FicheroFormulario,
        &DataSetPrincipalFormulario, report::designer::DesignerSettings::forms(), &ElegirPlantillaFormulario,
        "FORMULARIOS", "FORMULARIO", "IDFORMULARIOS", "TIPOFORMULARIO",
        "El formulario ya tiene una plantilla asociada,\n\r¿ desea sobreescribirla ?",
        "Error en la creación del formulario ...", "Error al cargar el formulario ...",
        "Error en la grabación del formulario ...", "Error al editar el Formulario ... ", nullptr,
        "Error al previsualizar el Formulario ... ", "Error en la previsualización del formulario ...",
        "Error al imprimir el Formulario ... ", "Error en la impresión del formulario ...",
        "Error en la carga del formulario ...", "Importar un Informe", "Exportar un Informe"});

    // Runs when the engine has loaded a layout, inside prepararMotor. The null second argument
    // tells despuesDeCargar that no designer is involved and that the engine is the one to work
    // on.
    m_listados->setAfterLoad([this](report::ReportEngine &) { despuesDeCargar(listados(), nullptr); });
    m_formularios->setAfterLoad([this](report::ReportEngine &) { despuesDeCargar(formularios(), nullptr); });

    // These three functions are members so that they can be replaced from outside; the values
    // given here are the normal behaviour.
    AbrirDisenador = abrirDisenadorModal;
    MostrarVistaPrevia = [](std::shared_ptr<const report::PreparedPages> paginas) {
        // The window is not modal and outlives this call, so it is made on the heap and deletes
        // itself on closing. Sharing the pages keeps them alive even after the engine has dropped
        // its own reference.
        auto *w = new report::designer::PreviewWindow(std::move(paginas), QApplication::activeWindow());
        w->setWindowTitle(QStringLiteral("Vista Previa"));
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setModal(false);
        w->showMaximized();
    };
    Imprimir = [](report::ReportEngine &motor, const report::PrintOptions &opciones, QString *error) {
        return motor.print(opciones, error);
    };

    // Published last, when the object is complete.
    DatosInformes = this;
}

TDatosInformes::~TDatosInformes()
{
    // The datasets are closed while the members are still alive; the engines and registries are
    // destroyed after this body ends.
    CerrarDatasets(*this);
    // Another instance may have taken the pointer in the meantime; that one must stay.
    if (DatosInformes == this)
        DatosInformes = nullptr;
}

void TDatosInformes::LimpiarDatasetsListado()
{
    // The engine lets go of the offered datasets first and the registry that holds them is
    // replaced afterwards; in the other order the engine would be left for a moment with sources
    // already destroyed.
    m_listados->clearAvailableDatasets();
    m_origenesListados = std::make_unique<OrigenesInforme>();
}

void TDatosInformes::LimpiarDatasetsFormulario()
{
    // Same order as for the listings, and for the same reason.
    m_formularios->clearAvailableDatasets();
    m_origenesFormularios = std::make_unique<OrigenesInforme>();
}

TDatosInformes::Familia &TDatosInformes::listados()
{
    return *m_familiaListados;
}

TDatosInformes::Familia &TDatosInformes::formularios()
{
    return *m_familiaFormularios;
}

// --- Selection record ----------------------------------------------------------------------

void TDatosInformes::CargarRxDatosSeleccion(const ArgumentosSeleccion &a)
{
    // Adds a record with the whole selection, and the user is written by the beforePost hook when
    // it is posted. Every member reaches the field of the same name, so a new selection value
    // needs its entry in the argument record, in the macro list of its type and in
    // kCamposSeleccion.
    data::DataSet &ds = *RxDatosSeleccion;
    Reabrir(ds);
    ds.append();
// The # operator turns the member name into the field name: for FechaDesde the line becomes a
// write of a.FechaDesde to the field "FechaDesde". There is one macro per value type, each applied
// to the list of that type.
#define MIRANDEL_CARGAR_FECHA(n) ds.fieldByName(QStringLiteral(#n))->setAsDateTime(a.n);
#define MIRANDEL_CARGAR_TEXTO(n) ds.fieldByName(QStringLiteral(#n))->setAsString(a.n);
#define MIRANDEL_CARGAR_ENTERO(n) ds.fieldByName(QStringLiteral(#n))->setAsInteger(a.n);
    MIRANDEL_SELECCION_FECHAS(MIRANDEL_CARGAR_FECHA)
    MIRANDEL_SELECCION_TEXTOS(MIRANDEL_CARGAR_TEXTO)
    MIRANDEL_SELECCION_ENTEROS(MIRANDEL_CARGAR_ENTERO)
#undef MIRANDEL_CARGAR_FECHA
#undef MIRANDEL_CARGAR_TEXTO
#undef MIRANDEL_CARGAR_ENTERO
    ds.post();
}

// --- Listings and layouts ------------------------------------------------------------------

void TDatosInformes::CrearListado(data::Field &BlobField, int Tipo) { crear(listados(), BlobField, Tipo); }
void TDatosInformes::CargarListado(data::Field &BlobField, int Tipo) { cargar(listados(), BlobField, Tipo); }
void TDatosInformes::SalvarListado(data::Field &BlobField, int Tipo) { salvar(listados(), BlobField, Tipo); }
// Asks for no file: with Cargar or Salvar true, the name used is the one FicheroListado holds at
// that moment. CargarListado and SalvarListado are the ways that ask first.
void TDatosInformes::EditarListado(data::Field &BlobField, bool Cargar, bool Salvar)
{
    editar(listados(), BlobField, Cargar, Salvar);
}
void TDatosInformes::PrevisualizarListado(data::Field &BlobField) { previsualizar(listados(), BlobField); }
void TDatosInformes::ImprimirListado(data::Field &BlobField) { imprimir(listados(), BlobField); }
// Takes the printer, tray and copies from the caller instead of from the module's members.
void TDatosInformes::ImprimirListado(data::Field &BlobField, const report::PrintOptions &Opciones)
{
    imprimir(listados(), BlobField, Opciones);
}
void TDatosInformes::CopiarListado(int Tipo) { copiar(listados(), Tipo); }
void TDatosInformes::ObtenerListadoOrigen(int TipoListado) { obtenerOrigen(listados(), TipoListado); }

void TDatosInformes::CrearFormulario(data::Field &BlobField, int Tipo) { crear(formularios(), BlobField, Tipo); }
void TDatosInformes::CargarFormulario(data::Field &BlobField, int Tipo) { cargar(formularios(), BlobField, Tipo); }
void TDatosInformes::SalvarFormulario(data::Field &BlobField, int Tipo) { salvar(formularios(), BlobField, Tipo); }
void TDatosInformes::EditarFormulario(data::Field &BlobField, bool Cargar, bool Salvar)
{
    // despuesDeCargar reads this flag during the load that editar starts, so it must be set before
    // the call. With it the engine's pages are saved to the temporary report file.
    fCrearFotocopia = true;
    editar(formularios(), BlobField, Cargar, Salvar);
}
void TDatosInformes::PrevisualizarFormulario(data::Field &BlobField)
{
    fCrearFotocopia = true;
    previsualizar(formularios(), BlobField);
}
void TDatosInformes::ImprimirFormulario(data::Field &BlobField)
{
    fCrearFotocopia = true;
    imprimir(formularios(), BlobField);
}
void TDatosInformes::CopiarFormulario(int Tipo) { copiar(formularios(), Tipo); }
void TDatosInformes::ObtenerFormularioOrigen(int TipoFormulario) { obtenerOrigen(formularios(), TipoFormulario); }

// Asks for the file to import from or export to and leaves it in the family's file name. The load
// flag must be set beforehand, since it decides between the open and the save dialog.
void TDatosInformes::obtenerOrigen(Familia &f, int tipo)
{
    // Declared outside the branch so that the hourglass set for layouts lasts until the method
    // ends; listings leave it empty.
    std::optional<Reloj> reloj;
    if (f.esListado) {
        // A type outside the table keeps the name the previous call left.
        if (const std::optional<QString> nombre = FicheroListadoTipo(tipo))
            *f.fichero = *nombre;
    } else {
        reloj.emplace();
        // For type 0 no name is proposed; for other types the previous one is offered again.
        if (tipo == 0)
            f.fichero->clear();
    }
    DialogoFichero d;
    d.modo = *f.fCargar ? DialogoFichero::Modo::Abrir : DialogoFichero::Modo::Guardar;
    d.titulo = QString::fromUtf8(*f.fCargar ? f.tituloImportar : f.tituloExportar);
    d.filtro = QString::fromUtf8(kFiltroQr2);
    d.extension = QStringLiteral("QR2");
    d.nombre = *f.fichero;
    // A cancelled dialog empties the name, and cargar and salvar take an empty name as the order
    // to stop.
    const std::optional<QString> elegido = PresentadorMensajes().fichero(d);
    *f.fichero = elegido ? *elegido : QString();
}

// Sets the flags for an import, asks for the file and opens the designer. The file is read by
// despuesDeCargar once the designer has loaded the stored layout; the row receives the result when
// the user saves in the designer.
void TDatosInformes::cargar(Familia &f, data::Field &blob, int tipo)
{
    conTexto(f.errorCargar, [&] {
        *f.fSalvar = false;
        *f.fCargar = true;
        obtenerOrigen(f, tipo);
        if (!f.fichero->isEmpty())
            editar(f, blob, *f.fCargar, *f.fSalvar);
    });
}

// The opposite of cargar with respect to the flags. The stored layout is checked first, so a row
// without one ends before a file is asked for. The export takes place while the designer loads the
// layout, so the file is written before the user can change anything.
void TDatosInformes::salvar(Familia &f, data::Field &blob, int tipo)
{
    if (plantillaGuardada(blob).isEmpty())
        return;
    conTexto(f.errorSalvar, [&] {
        *f.fSalvar = true;
        *f.fCargar = false;
        obtenerOrigen(f, tipo);
        if (!f.fichero->isEmpty())
            editar(f, blob, *f.fCargar, *f.fSalvar);
    });
}

// An import that asks before replacing an existing layout. The row is put into edit state before
// its text is examined, and a negative answer leaves the lambda with the text unchanged and the
// row still in edit state.
void TDatosInformes::crear(Familia &f, data::Field &blob, int tipo)
{
    conTexto(f.errorCrear, [&] {
        ponerEnEdicion(*blob.dataSet());
        if (!textoPlantilla(blob).isEmpty()
            && !ConfirmarProceso(QStringLiteral("Aviso"), QString::fromUtf8(f.sobreescribir)))
            return;
        // A failure in here is caught by the conTexto of cargar first, so it shows the text for
        // loading and not the one for creating.
        cargar(f, blob, tipo);
    });
}

void TDatosInformes::editar(Familia &f, data::Field &blob, bool cargar, bool salvar)
{
    // The designer's help file while it is open; the application's again afterwards, whatever happened.
    FicheroAyuda = AyudaAplicacion;
    // The current help file has just been kept in FicheroAyuda, from where the object declared
    // below restores it.
    AyudaAplicacion = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Ayuda/Qrduser.hlp"));
    struct Ayuda
    {
        TDatosInformes &m;
        // As a destructor it runs on the early return and on an exception too, so no exit needs to
        // restore the help file itself.
        ~Ayuda() { AyudaAplicacion = m.FicheroAyuda; }
    } ayuda{*this};

    // The edit begins before the layout is read: the row is read again then, so the designer opens
    // on what is stored (another program may have saved it since this one read it).
    data::DataSet &fila = *blob.dataSet();
    // Remembered so that the early return below cancels just an edit begun here. Changes the user
    // already had pending in the row are kept.
    const bool yaEnEdicion =
        fila.state() == data::DataSetState::Edit || fila.state() == data::DataSetState::Insert;
    ponerEnEdicion(fila);
    const QByteArray layout = textoPlantilla(blob);
    // An empty layout is acceptable when importing, because the file will provide the content.
    if (layout.isEmpty() && !cargar) {
        if (!yaEnEdicion)
            fila.cancel();
        MostrarAviso(QString::fromUtf8(kSinPlantilla));
        return;
    }
    // The work is written once as a lambda because the two families wrap it in different error
    // handling at the end of the method.
    auto cuerpo = [&] {
        *f.fSalvar = salvar;
        *f.fCargar = cargar;
        data::DataSet &ds = *blob.dataSet();
        ponerEnEdicion(ds);
        describirCampos(**f.origenes);
        // A copy, so that the logo source set below does not stay in the family's settings.
        report::designer::DesignerSettings ajustes = f.ajustes;
        // the company logo is the company's picture, when the listing offers the company
        ajustes.logoDataSet = QStringLiteral("tEmpresas");
        ajustes.logoField = QStringLiteral("LOGOTIPO");
        // The window lives on the stack of this lambda and is destroyed when it ends, after
        // AbrirDisenador has returned. The query factory may be null when there is no connection.
        report::designer::DesignerWindow w(ajustes, &(*f.origenes)->Registro(), consultas(),
                                           QApplication::activeWindow());
        w.setFileChooser([](bool guardar) {
            DialogoFichero d;
            d.modo = guardar ? DialogoFichero::Modo::Guardar : DialogoFichero::Modo::Abrir;
            d.titulo = guardar ? QStringLiteral("Exportar") : QStringLiteral("Importar");
            d.filtro = QString::fromUtf8(kFiltroQr2);
            d.extension = QStringLiteral("QR2");
            // A cancelled dialog reaches the designer as an empty name.
            return PresentadorMensajes().fichero(d).value_or(QString());
        });
        w.setNotifier([](const QString &texto) { MostrarAviso(texto); });
        // the program's preview window when there is one; the designer's own otherwise
        if (MostrarVistaPrevia) {
            w.setPreviewHandler([this](std::shared_ptr<const report::PreparedPages> paginas) {
                // Tested again because the function is a replaceable member and may have been
                // emptied while the designer was open.
                if (MostrarVistaPrevia)
                    MostrarVistaPrevia(std::move(paginas));
            });
        }
        // "Guardar" puts the layout into the row; the caller posts it.
        connect(&w, &report::designer::DesignerWindow::blobSavedTo, &w, [&blob, &ds](const QByteArray &texto) {
            // By the time the user saves, the row may no longer be in edit state, so it is put
            // back before being written. The references captured here outlive the window, and the
            // connection ends with it.
            ponerEnEdicion(ds);
            guardarPlantilla(blob, texto);
        });
        // Set before loadBlob so that the first load already goes through it; the import and the
        // export of this edit depend on that.
        w.setAfterLoad([this, &f](report::designer::DesignerWindow &d) { despuesDeCargar(f, &d); });
        QString error;
        // Must come before the load: the hook writes these bytes to the file when exporting.
        m_textoCargado = layout;
        if (!w.loadBlob(layout, &error))
            throw fallo(error);
        // An empty function and one that returns false are treated alike, with a notice and no
        // exception.
        if (!AbrirDisenador || !AbrirDisenador(w))
            MostrarAviso(QString::fromUtf8(f.disenadorFalla));
    };
    if (f.esListado) {
        // For listings a failure other than a database error shows the family's text and then
        // aborts the caller as well.
        conTexto(f.errorEditar, cuerpo);
        return;
    }
    // A layout edit reports a failure with the error's own message and goes on.
    Reloj reloj;
    // For layouts nothing leaves this block: an abort ends quietly, and other errors, including
    // those of the database, are shown with their own message. The caller continues in both cases.
    try {
        cuerpo();
    } catch (const data::Abort &) {
    } catch (...) {
        MostrarAviso(TextoExcepcion(std::current_exception()));
    }
}

// Gives the object with which a report runs its own SQL, or null without a session or connection.
// The module keeps ownership, and the pointer is good until a later call replaces the factory.
report::FirebirdQueryFactory *TDatosInformes::consultas()
{
    // The session's attachment is made anew at each connect: the queries follow the current one.
    if (!DatosSesion || !DatosSesion->BaseDatosTessara->connected())
        return nullptr;
    fb::Attachment &a = DatosSesion->BaseDatosTessara->attachment();
    // Kept from one call to the next and made again when the address of the attachment is another,
    // since a factory is tied to the attachment it was made with.
    if (!m_consultas || m_attachment != &a) {
        m_consultas = std::make_unique<report::FirebirdQueryFactory>(a);
        m_attachment = &a;
    }
    return m_consultas.get();
}

// Leaves the engine with a layout loaded and its datasets offered and, when asked, with the pages
// made. The order matters: flags, query source and datasets have to be in place before the load,
// because the load triggers despuesDeCargar. Errors are thrown for the caller's conTexto to show.
void TDatosInformes::prepararMotor(Familia &f, const QByteArray &layout, bool preparar)
{
    *f.fSalvar = false;
    *f.fCargar = false;
    f.motor->setQueryFactory(consultas());
    // Emptied before offering, so that what the engine knows is exactly the registry's present
    // content and not that of an earlier report.
    f.motor->clearAvailableDatasets();
    (*f.origenes)->OfrecerA(*f.motor);
    QString error;
    m_textoCargado = layout;
    if (!f.motor->loadFromBlob(layout, &error))
        throw fallo(error);
    // Warnings are shown together in one notice and do not stop the report.
    if (!f.motor->loadWarnings().isEmpty())
        MostrarAviso(f.motor->loadWarnings().join(u'\n'));
    if (preparar && !f.motor->prepare(&error))
        throw fallo(error);
}

// Has two ways to show a report. With PrevisualizarMotor assigned, the engine is handed over
// loaded but without pages, and that function makes them. Otherwise all the pages are prepared
// first and then passed to MostrarVistaPrevia.
void TDatosInformes::previsualizar(Familia &f, data::Field &blob)
{
    const QByteArray layout = plantillaGuardada(blob);
    if (layout.isEmpty())
        return;
    conTexto(f.errorVista, [&] {
        if (PrevisualizarMotor) {
            // the preview shows the pages while they are made
            prepararMotor(f, layout, false);
            QString error;
            if (!PrevisualizarMotor(*f.motor, &error))
                throw fallo(error);
            return;
        }
        prepararMotor(f, layout);
        // Having no pages is not an error: layouts give a notice and listings, whose text is null,
        // end silently.
        if (!f.motor->pages()) {
            if (f.vistaFalla)
                MostrarAviso(QString::fromUtf8(f.vistaFalla));
            return;
        }
        if (MostrarVistaPrevia)
            MostrarVistaPrevia(f.motor->pages());
    });
}

// Collects the print options from the module's members, as the user's choice left them, and passes
// them to the overload that does the printing.
void TDatosInformes::imprimir(Familia &f, data::Field &blob)
{
    report::PrintOptions opciones;
    opciones.copies = ImprimirXCopias;
    // An index without a printer gives an empty name.
    opciones.printerName = NombreImpresora(ImpresoraSeleccionada);
    opciones.tray = report::Tray(BandejaImpresion);
    imprimir(f, blob, opciones);
}

void TDatosInformes::imprimir(Familia &f, data::Field &blob, const report::PrintOptions &opciones)
{
    const QByteArray layout = plantillaGuardada(blob);
    if (layout.isEmpty())
        return;
    conTexto(f.errorImprimir, [&] {
        prepararMotor(f, layout);
        QString error;
        // A missing print function and a failed one get the same notice, with the reason on a
        // second line if there is one. No exception is thrown, so the caller goes on after the
        // notice.
        if (!Imprimir || !Imprimir(*f.motor, opciones, &error)) {
            // the printer's own reason, when it gave one
            MostrarAviso(QString::fromUtf8(f.imprimirFalla) + (error.isEmpty() ? QString() : QStringLiteral("\r\n") + error));
        }
    });
}

QString TDatosInformes::NombreImpresora(int Indice)
{
    // The list is read again at each call, so an index refers to the printers available now. With
    // two printers, 0 and 1 give a name, while -1 and 2 give an empty text.
    const QStringList impresoras = QPrinterInfo::availablePrinterNames();
    return Indice >= 0 && Indice < impresoras.size() ? impresoras[Indice] : QString();
}

// Finds, among the offered datasets, the one that wraps the program's main dataset, comparing
// addresses and not names. The result is null when no main dataset is set or when it was not
// offered.
report::DataSet *TDatosInformes::principal(Familia &f)
{
    const data::DataSet *ds = *f.principal;
    if (!ds)
        return nullptr;
    for (const QString &nombre : (*f.origenes)->Nombres()) {
        OrigenDatosInforme *o = (*f.origenes)->Buscar(nombre);
        if (o && &o->dataSet() == ds)
            return o;
    }
    return nullptr;
}

// Common end of every layout load, in the designer or in the engine. It exports, imports, sets the
// main dataset and, for document layouts, writes the temporary copy of the pages. The flags decide
// on the first two, so they must be right before the load begins.
void TDatosInformes::despuesDeCargar(Familia &f, report::designer::DesignerWindow *disenador)
{
    conTexto(f.errorDespuesCargar, [&] {
        QString error;
        // The export writes the stored text as it is.
        if (*f.fSalvar)
            escribirFichero(*f.fichero, m_textoCargado);
        // The file replaces the layout just loaded, in the designer if there is one and in the
        // engine otherwise.
        if (*f.fCargar) {
            if (disenador) {
                if (!disenador->loadFile(*f.fichero, &error, false))
                    throw fallo(error);
            } else {
                report::ReadError e;
                if (!f.motor->layout().load(*f.fichero, &e))
                    throw fallo(e.message);
            }
        }
        // Done after the import so that the main dataset applies to the layout that finally
        // remains.
        if (disenador)
            disenador->setMasterDataSet(principal(f));
        else
            f.motor->setMasterDataSet(principal(f));
        // Listings never get this copy; document layouts do once one of their public methods has
        // set the flag.
        if (!f.esListado && fCrearFotocopia) {
            const QString copia = RutaInformeTemporal();
            // The previous copy is removed first, so a failed save cannot leave an old report in
            // its place.
            QFile::remove(copia);
            const report::PreparedPages ninguna;
            const std::shared_ptr<const report::PreparedPages> paginas = f.motor->pages();
            // An engine without pages still produces a file, with an empty set of pages.
            report::QrpFile::save(paginas ? *paginas : ninguna, copia);
            // Once written, the pages are dropped, so that the engine keeps none from before this
            // load.
            f.motor->discardPages();
        }
    });
}

// Replaces the layout of the table's current row with that of another row chosen by the user, and
// posts it at once, whereas editar leaves the posting to the caller. Without the common data
// module it does nothing.
void TDatosInformes::copiar(Familia &f, int tipo)
{
    if (!DatosComunes)
        return;
    TqnIBDataSetTabla &tabla = f.esListado ? *DatosComunes->tListados : *DatosComunes->tFormularios;
    SeleccionPlantilla s;
    // Listings belong to the company group and document layouts to the company, so the selection
    // starts from a different owner.
    s.Propietario = f.esListado ? IdGrupoEmpresasSesion : IdEmpresaSesion;
    s.Tipo = tipo;
    if (tabla.isActive()) {
        const data::Field *id = tabla.fieldByName(QLatin1String(f.campoId));
        // The current row is proposed to the dialog; 0 stands for none, and it is also what ends
        // the operation if it is still there after choosing.
        s.Id = id->isNull() ? 0 : id->asInteger();
    }
    if (!*f.elegir || !(*f.elegir)(s) || s.Id == 0)
        return;
    data::Field *blob = tabla.fieldByName(QLatin1String(f.campoBlob));
    // The question is asked only if there is something to lose: an empty layout is filled without
    // it.
    if (!textoPlantilla(*blob).isEmpty()
        && !ConfirmarProceso(QStringLiteral("Aviso"), QStringLiteral("¿ Sobreescribir la plantilla actual ?")))
        return;

    // Database errors are reported as such; any other failure says that the copy failed, and why.
    conTexto(f.esListado ? "Error en la copia del listado ..." : "Error en la copia del formulario ...", [&] {
        // A separate query reads the chosen row, so the table does not move from the row that will
        // receive the copy.
        TqnIBQuery consulta;
        consulta.setDatabase(DatosSesion->BaseDatosTessara);
        consulta.setTransaction(DatosSesion->IBTransaccion);
        // For listings the text becomes "select LISTADO from LISTADOS where IDLISTADOS = :Id". The
        // names come from the family's fixed texts and the row's key goes in as a parameter.
        consulta.setSql(QStringLiteral("select %1 from %2 where %3 = :Id")
                            .arg(QLatin1String(f.campoBlob), QLatin1String(f.tabla), QLatin1String(f.campoId)));
        consulta.setParam(QStringLiteral("Id"), s.Id);
        consulta.open();
        // A row removed since it was picked has no layout to give: the current one stays.
        if (consulta.isEmpty())
            throw fallo(f.esListado ? QStringLiteral("El listado elegido ya no existe.")
                                    : QStringLiteral("El formulario elegido ya no existe."));
        // The bytes are taken out before the query is closed, and the table enters edit state
        // after that, so a failed reading leaves the current row untouched.
        const QByteArray layout = textoPlantilla(*consulta.fieldByName(QLatin1String(f.campoBlob)));
        consulta.close();
        ponerEnEdicion(tabla);
        guardarPlantilla(*blob, layout);
        if (enEdicion(tabla))
            tabla.post();
    });
}
