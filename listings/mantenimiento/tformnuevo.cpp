/*
 * Runs the dialogs that add a new listing or form record of a given type. The first showing
 * inserts the record in the shared table with its type set, and the two edits, bound to the same
 * data source, fill in its name and observations. The user then copies from another design or
 * creates from a file; both paths check the name, hand an operation number and the record's type
 * to the Accion callback, and end by clicking Aceptar. The subclasses choose the table and how
 * creation works. Data sources, Tipo and Accion must therefore be set before the dialog is shown.
 */
#include "listings/mantenimiento/tformnuevo.h"

#include "controls/editing/controlesdatos.h"
#include "controls/editing/tqndbedit.h"
#include "core/components/memoriaproceso.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tdatoscomunes.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tqnibdatasettabla.h"
#include "listings/mantenimiento/tformmantenimientolistados.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/field.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Replaceable way of running the dialog; whatever stands here must return a QDialog result code.
// The record is inserted in showEvent, so a replacement that never shows the dialog works without
// a new record.
std::function<int(TFormNuevo &)> TFormNuevo::Ejecutar = [](TFormNuevo &dialogo) { return dialogo.exec(); };

namespace {

bool enEdicion(const data::DataSet &ds)
{
    return ds.state() == data::DataSetState::Edit || ds.state() == data::DataSetState::Insert;
}

} // namespace

// campoEtiqueta names the field of the type query shown as the heading; esFormulario selects the
// type field and the wording of the notices.
TFormNuevo::TFormNuevo(QWidget *parent, const QString &campoEtiqueta, bool esFormulario)
    : QDialog(parent)
    , CampoEtiqueta(campoEtiqueta)
    , EsFormulario(esFormulario)
{
    resize(518, 249);
    LabelTipo = new QLabel(this);
    LabelTipo->setObjectName(QStringLiteral("LabelTipo"));
    QFont negrita = LabelTipo->font();
    negrita.setBold(true);
    negrita.setPointSizeF(negrita.pointSizeF() * 1.3);
    LabelTipo->setFont(negrita);
    LabelTipo->setAlignment(Qt::AlignCenter);

    LabelNombre = new QLabel(QStringLiteral("Nombre"), this);
    LabelObservaciones = new QLabel(QStringLiteral("Observaciones"), this);
    qnDBEditNombre = new TqnDBEdit(this);
    qnDBEditNombre->setObjectName(QStringLiteral("qnDBEditNombre"));
    qnDBEditObservaciones = new TqnDBEdit(this);
    qnDBEditObservaciones->setObjectName(QStringLiteral("qnDBEditObservaciones"));
    // The caption of the field being typed in turns red and bold.
    qnDBEditNombre->etiquetas.setEtiqueta1(LabelNombre);
    qnDBEditNombre->etiquetas.Etiqueta = true;
    qnDBEditObservaciones->etiquetas.setEtiqueta1(LabelObservaciones);
    qnDBEditObservaciones->etiquetas.Etiqueta = true;
    LabelNombre->setBuddy(qnDBEditNombre);
    LabelObservaciones->setBuddy(qnDBEditObservaciones);

    auto boton = [this](const char *nombre, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nombre));
        // Push buttons in a QDialog are auto-default unless told otherwise, and INTRO in an edit
        // would then press one. The notices ask the user to finish the name with INTRO, so that
        // key must not start an operation.
        b->setAutoDefault(false);
        return b;
    };
    BotonCopiar = boton("BotonCopiar", QStringLiteral("Copiar desde otro "));
    BotonCrear = boton("BotonCrear", QStringLiteral("Crear desde fichero externo"));
    BotonCerrar = boton("BotonCerrar", QStringLiteral("Cerrar"));
    BotonAceptar = boton("BotonAceptar", QStringLiteral("Aceptar"));
    connect(BotonCopiar, &QPushButton::clicked, this, [this] {
        try {
            // Exceptions are caught in the slot because they must not travel through Qt's event
            // loop. The dialog stays open after one, since the click on Aceptar is skipped.
            CopiarDesdeOtro();
        } catch (...) {
            MostrarErrorYContinuar(std::current_exception());
        }
    });
    connect(BotonCrear, &QPushButton::clicked, this, [this] {
        try {
            // Resolved when the button is clicked, by which time the subclass is fully built and
            // its own version runs.
            CrearDesdeFichero();
        } catch (...) {
            MostrarErrorYContinuar(std::current_exception());
        }
    });
    connect(BotonCerrar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BotonAceptar, &QPushButton::clicked, this, &QDialog::accept);

    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(LabelTipo);
    auto *campos = new QGridLayout;
    campos->addWidget(LabelNombre, 0, 0);
    campos->addWidget(qnDBEditNombre, 0, 1);
    campos->addWidget(LabelObservaciones, 1, 0);
    campos->addWidget(qnDBEditObservaciones, 1, 1);
    raiz->addLayout(campos);
    raiz->addStretch();
    auto *barra = new QHBoxLayout;
    barra->addWidget(BotonCopiar);
    barra->addWidget(BotonCrear);
    barra->addStretch();
    barra->addWidget(BotonAceptar);
    barra->addWidget(BotonCerrar);
    raiz->addLayout(barra);
}

// Looks the dataset up through the data source on each call; null when there is no source, which
// callers have to check.
data::DataSet *TFormNuevo::Tabla() const
{
    return DataSourceqnTable ? DataSourceqnTable->dataSet() : nullptr;
}

void TFormNuevo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_insertado)
        return;
    // Set before the insert, so neither a later show event nor a failed first attempt inserts a
    // second time.
    m_insertado = true;
    // The type's name, and the name and observations of the new record.
    data::DataSet *tipos = DataSourceqnQuery ? DataSourceqnQuery->dataSet() : nullptr;
    const data::Field *etiqueta = tipos && tipos->isActive() ? tipos->findField(CampoEtiqueta) : nullptr;
    // An inactive query, a missing field or a query with no rows leaves the heading empty.
    LabelTipo->setText(etiqueta && tipos->recordCount() > 0 ? etiqueta->asString() : QString());
    // Bound here and not in the constructor, because the data source is assigned only after the
    // base constructor has run.
    qnDBEditNombre->setDataSource(DataSourceqnTable);
    qnDBEditNombre->setDataField(QStringLiteral("NOMBRE"));
    qnDBEditObservaciones->setDataSource(DataSourceqnTable);
    qnDBEditObservaciones->setDataField(QStringLiteral("OBSERVACIONES"));

    data::DataSet *tabla = Tabla();
    if (!tabla)
        return;
    try {
        if (!tabla->isActive())
            tabla->open();
        tabla->insert();
        // The type goes in straight after the insert; TipoRegistro later reads it back from the
        // record, so a Tipo of 5 reaches Accion as 5.
        tabla->fieldByName(EsFormulario ? QStringLiteral("TIPOFORMULARIO") : QStringLiteral("TIPOLISTADO"))
            ->setAsInteger(Tipo);
    } catch (...) {
        MostrarErrorYContinuar(std::current_exception());
    }
    qnDBEditNombre->setFocus(Qt::OtherFocusReason);
}

void TFormNuevo::ComprobarNombre()
{
    data::DataSet *tabla = Tabla();
    if (!tabla || !tabla->isActive())
        return;
    data::Field *nombre = tabla->fieldByName(QStringLiteral("NOMBRE"));
    // A name typed and not yet moved out of the edit reaches the record as leaving the edit would.
    if (!EsFormulario && nombre->isNull() && !qnDBEditNombre->text().isEmpty() && qnDBEditNombre->isEnabled()) {
        if (qnDBEditNombre->enlace().escribir(qnDBEditNombre->text()))
            qnDBEditNombre->setModified(false);
    }
    if (nombre->isNull()) {
        MostrarPregunta(QStringLiteral("Este valor no puede ser nulo"),
                        EsFormulario ? QStringLiteral("Teclee un nombre para el formulario y pulse INTRO")
                                     : QStringLiteral("Teclee un nombre para el listado y pulse INTRO"));
        qnDBEditNombre->setFocus(Qt::OtherFocusReason);
    }
}

// Takes the type from the current record and not from Tipo; no table, a closed one, a missing
// field or a null value all give 0.
int TFormNuevo::TipoRegistro() const
{
    data::DataSet *tabla = Tabla();
    if (!tabla || !tabla->isActive())
        return 0;
    const data::Field *tipo =
        tabla->findField(EsFormulario ? QStringLiteral("TIPOFORMULARIO") : QStringLiteral("TIPOLISTADO"));
    return tipo && !tipo->isNull() ? tipo->asInteger() : 0;
}

void TFormNuevo::CopiarDesdeOtro()
{
    ComprobarNombre();
    // Operation 7 is the copy in AccionListado. It runs while the dialog is still open, and
    // Aceptar closes it afterwards.
    if (Accion)
        Accion(7, TipoRegistro());
    BotonAceptar->click();
}

TFormNuevoListado::TFormNuevoListado(QWidget *parent)
    : TFormNuevo(parent, QStringLiteral("NombreTipoListado"), false)
{
    setObjectName(QStringLiteral("FormNuevoListado"));
    setWindowTitle(QStringLiteral("Nuevo Listado"));
    if (DatosComunes) {
        DatosComunes->AbrirdsListados();
        DataSourceqnTable = DatosComunes->dsListados;
    }
    // Hidden but still needed: click() works on a hidden button, and that is how both operations
    // close the dialog as accepted.
    BotonAceptar->setVisible(false);
}

void TFormNuevoListado::CrearDesdeFichero()
{
    ComprobarNombre();
    {
        // The enclosing block destroys reloj before Aceptar is clicked, and also when something
        // throws.
        const RelojEspera reloj;
        int tipo = 0;
        try {
            tipo = TipoRegistro();
        } catch (...) {
            // An unreadable type does not stop the import: the error is shown and the work goes on
            // with type 0.
            MostrarMensaje(QStringLiteral("Error en la Creación del Listado"),
                           QStringLiteral("\r\n") + TextoExcepcion(std::current_exception()), 2);
            tipo = 0;
        }
        data::DataSet *tabla = Tabla();
        if (DatosInformes && tabla) {
            // Both flags must be set before ObtenerListadoOrigen is called; its answer is then
            // read from FicheroListado, and an empty name skips the import.
            DatosInformes->fCargarListado = true;
            DatosInformes->fSalvarListado = false;
            DatosInformes->ObtenerListadoOrigen(tipo);
            const QString fichero = DatosInformes->FicheroListado;
            if (!fichero.isEmpty()) {
                QFile f(fichero);
                // The throw happens before the record is touched and ends in the button's handler,
                // which shows the message.
                if (!f.open(QIODevice::ReadOnly))
                    throw std::runtime_error(
                        QStringLiteral("No se puede leer el fichero %1: %2").arg(fichero, f.errorString()).toStdString());
                const QByteArray contenido = f.readAll();
                // The record from showEvent is normally still in insert state and is reused; a new
                // one is appended only if that edit has ended, as fields can be written only while
                // editing.
                if (!enEdicion(*tabla))
                    tabla->append();
                tabla->fieldByName(QStringLiteral("LISTADO"))->setAsBytes(contenido);
                tabla->post();
                // Posted first, so operation 2, the design, starts from a stored record that
                // already has its layout.
                if (Accion)
                    Accion(2, tipo);
            }
        }
    }
    BotonAceptar->click();
}

TFormNuevoFormulario::TFormNuevoFormulario(QWidget *parent)
    : TFormNuevo(parent, QStringLiteral("NombreTipoDocumento"), true)
{
    setObjectName(QStringLiteral("FormNuevoFormulario"));
    setWindowTitle(QStringLiteral("Nuevo Formulario"));
    if (DatosComunes) {
        DatosComunes->AbrirdsFormularios();
        DataSourceqnTable = DatosComunes->dsFormularios;
    }
}

void TFormNuevoFormulario::CrearDesdeFichero()
{
    ComprobarNombre();
    // Unlike the listing version, this one reads no file itself and leaves the creation to Accion
    // as operation 1.
    if (Accion)
        Accion(1, TipoRegistro());
    BotonAceptar->click();
}

int NuevoListadoMantenimiento(TFormMantenimientoListados &mantenimiento, int tipo)
{
    TFormNuevoListado dialogo(&mantenimiento);
    dialogo.Tipo = tipo;
    dialogo.DataSourceqnQuery = mantenimiento.dsTiposListados;
    // Capturing by reference holds because the dialog, and Accion with it, is destroyed before
    // this function returns.
    dialogo.Accion = [&mantenimiento](int operacion, int tipoListado) {
        mantenimiento.AccionListado(operacion, tipoListado);
    };
    // Closing with Cerrar gives Rejected and so 2, the cancelled answer NuevoListado expects; an
    // accepted dialog gives 1.
    return TFormNuevo::Ejecutar(dialogo) == QDialog::Rejected ? 2 : 1;
}
