/*
 * Drives the window where the session company group's listings are browsed by type and renamed,
 * edited, imported, exported, retyped or deleted. Choosing a module, area or sub-tab rebuilds
 * qTiposListados, whose current row decides what qListados shows; that query's current row is then
 * located in the shared DatosComunes->tListados, on which the operations act. A change stays
 * pending there until guardarEdicion posts it or it is cancelled, so operations first call
 * listadoSeleccionado to bring both onto one listing. ModificarSN unlocks templates and is cleared
 * whenever the listings query scrolls.
 */
#include "listings/mantenimiento/tformmantenimientolistados.h"

#include "controls/common/wincolor.h"
#include "controls/grid/tqndbgrid.h"
#include "core/components/tqnibquery.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tdatos.h"
#include "core/modules/tdatoscomunes.h"
#include "core/modules/tqnibdatasettabla.h"
#include "core/modules/tqnibquerycalculada.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "listings/mantenimiento/accionlistado.h"
#include "listings/mantenimiento/catalogotiposlistado.h"
#include "listings/mantenimiento/panelexportacionglobal.h"
#include "listings/mantenimiento/tformcambiartipolistado.h"
#include "listings/mantenimiento/tformnuevo.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/field.h"
#include "platform/files/filestore.h"
#include "platform/sqldata/recorddeleted.h"
#include "platform/sqldata/ibsql.h"
#include "platform/sqldata/ibtransaction.h"
#include "platform/text/cp1252.h"
#include "platform/text/filename.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

// These first hooks start empty and are tested before use. Without TeclaDesbloqueo no key unlocks
// a template, without CarpetaPrograma the application's own folder serves, without Volver the
// close button leaves the form where it is, without NuevoListado the new-listing button is
// disabled, and without MostrarAyuda the help button does nothing.
std::function<QString()> TFormMantenimientoListados::TeclaDesbloqueo;
std::function<QString()> TFormMantenimientoListados::CarpetaPrograma;
std::function<void(QWidget *)> TFormMantenimientoListados::Volver;
std::function<int(TFormMantenimientoListados &, int)> TFormMantenimientoListados::NuevoListado;
std::function<void(const QString &)> TFormMantenimientoListados::MostrarAyuda;
std::function<QStringList()> TFormMantenimientoListados::ListaImpresoras = [] {
    return QPrinterInfo::availablePrinterNames();
};
// Returns true only when the text was accepted, and only then writes it back to the caller's
// string. In read-only use the sole button rejects, so the result is false and the text stays as
// it came.
std::function<bool(QWidget *, QString &, bool)> TFormMantenimientoListados::EditarObservaciones =
    [](QWidget *padre, QString &texto, bool editable) {
        QDialog dialogo(padre);
        dialogo.setWindowTitle(QStringLiteral("Editar Observaciones"));
        dialogo.resize(500, 250);
        auto *memo = new QPlainTextEdit(texto, &dialogo);
        memo->setReadOnly(!editable);
        auto *botones = new QDialogButtonBox(&dialogo);
        if (editable)
            botones->addButton(QStringLiteral("&Aceptar"), QDialogButtonBox::AcceptRole);
        botones->addButton(editable ? QStringLiteral("&Cancelar") : QStringLiteral("&Cerrar"), QDialogButtonBox::RejectRole);
        QObject::connect(botones, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
        QObject::connect(botones, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
        auto *capa = new QVBoxLayout(&dialogo);
        capa->addWidget(memo, 1);
        capa->addWidget(botones);
        memo->setFocus();
        if (dialogo.exec() != QDialog::Accepted)
            return false;
        texto = memo->toPlainText();
        return true;
    };
// An empty optional means the dialog was cancelled, which the caller must be able to tell from a
// type number, 0 included.
std::function<std::optional<int>(const QStringList &, const QString &, const QString &)>
    TFormMantenimientoListados::ElegirTipoListado = [](const QStringList &textoTipos, const QString &tipoActual,
                                                       const QString &listado) -> std::optional<int> {
    TFormCambiarTipoListado dialogo(textoTipos, QApplication::activeWindow());
    dialogo.LabelTipoActual->setText(tipoActual);
    dialogo.LabelListado->setText(listado);
    if (dialogo.exec() != QDialog::Accepted)
        return std::nullopt;
    // The type has to be read before the query is closed, because TipoElegido answers 0 on a
    // closed one.
    const int tipo = dialogo.TipoElegido();
    dialogo.qTiposListados->close();
    return tipo;
};

namespace {

const QString TituloAviso = QStringLiteral("Aviso");
const QString CortoPlantilla = QStringLiteral("\r\nListado Tipo Plantilla");
constexpr wincolor::TColor ColorTexto = 0x2A2A2A;
constexpr wincolor::TColor ColorFilaActiva = 0xF0CAA6;

// An insertion counts as an edit too: both states hold changes that would be lost if the data set
// moved or closed without a decision.
bool enEdicion(const data::DataSet &t)
{
    return t.state() == data::DataSetState::Edit || t.state() == data::DataSetState::Insert;
}

// Works on both qListados and tListados, since both carry PRIVADO. Only the value 1 marks a
// template; a null, another value or a data set without the field gives false.
bool esPlantilla(const data::DataSet &ds)
{
    const data::Field *privado = ds.findField(QStringLiteral("PRIVADO"));
    return privado && !privado->isNull() && privado->asInteger() == 1;
}

QString CarpetaListados()
{
    // The hook is asked on each call, so the folder follows whatever it returns at that moment.
    // The folder may not exist yet; Actualizar creates it before writing.
    const QString programa = TFormMantenimientoListados::CarpetaPrograma ? TFormMantenimientoListados::CarpetaPrograma()
                                                                          : QCoreApplication::applicationDirPath();
    return QDir(programa).filePath(QStringLiteral("Formularios_Listados"));
}

// The working file of a listing: its name with "-" for "/", cleaned so that it stays in the folder.
QString FicheroTrabajoListado(const QString &carpeta, const QString &nombre)
{
    // The slash is replaced before the extension is added, so that "Ventas/Mes" gives the single
    // name "Ventas-Mes" and not a subfolder. An empty result means that no usable file name came
    // out, and Actualizar takes it as a failure to write.
    QString n = nombre;
    n.replace(QLatin1Char('/'), QLatin1Char('-'));
    const QString fichero = text::fileNameWithExtension(n, QStringLiteral(".QR2"));
    return fichero.isEmpty() ? QString() : text::fileInFolder(carpeta, fichero);
}

} // namespace

// Rewrites a listing's text file in place so that its queries use the session's database and
// transaction. For example "object Query1: TQuery" becomes "object Query1: TIBQuery", and the line
// with DatabaseName = 'BaseDatosTessara' becomes a Database line followed by a new Transaction
// line. Running it again changes nothing, as the new lines no longer contain either text searched
// for. Returns false when the file can't be read or saved.
bool AdaptarFicheroListado(const QString &fichero)
{
    QFile entrada(fichero);
    if (!entrada.open(QIODevice::ReadOnly))
        return false;
    // The whole content is taken into memory and the file closed first, because the result is
    // saved under the same path.
    const QByteArray contenido = entrada.readAll();
    entrada.close();
    // One CR LF anywhere makes the file count as a CR LF file, and the same separator is used to
    // split and to join. The line ends therefore come back as they were, including the last one,
    // which survives as an empty final element.
    const bool crlf = contenido.contains("\r\n");
    QStringList lineas = cp1252::decode(contenido).split(crlf ? QStringLiteral("\r\n") : QStringLiteral("\n"));
    const QString consulta = QStringLiteral(": TQuery");
    const QString alias = QStringLiteral("DatabaseName = 'BaseDatosTessara'");
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        if (lineas[i].contains(consulta, Qt::CaseSensitive)) {
            lineas[i].replace(consulta, QStringLiteral(": TIBQuery"), Qt::CaseInsensitive);
        } else if (lineas[i].contains(alias)) {
            lineas[i].replace(alias, QStringLiteral("Database = DatosSesion.BaseDatosTessara"));
            // The transaction line goes right after the database line, within the same object. The
            // index then steps over it, so that the loop goes on with the next original line.
            lineas.insert(i + 1, QStringLiteral("    Transaction = DatosSesion.IBTransaccion"));
            ++i;
        }
    }
    return files::saveFile(fichero, cp1252::encode(lineas.join(crlf ? QStringLiteral("\r\n") : QStringLiteral("\n"))));
}

TFormMantenimientoListados::TFormMantenimientoListados(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FormMantenimientoListados"));
    setWindowTitle(QStringLiteral("Mantenimiento de Listados"));

    qTiposListados = CrearConsultaTiposListados(this, NombreCortoTipoListado);
    // Moving through the types reloads the listings on the right. The flag holds this back while
    // CargarTiposListados closes, reopens and repositions the query, which would otherwise load
    // listings for rows that are only passed through.
    qTiposListados->afterScroll = [this](data::DataSet &) {
        if (ActualizandoTipoListado)
            return;
        mostrarTipo();
        CargarListadosTipo(tipoFilaTipos());
    };
    dsTiposListados = new data::DataSource(this);
    dsTiposListados->setDataSet(qTiposListados);

    // The listings of a type, of the session's company group only: an operation acts on the row
    // of tListados (the company group's) with the grid's id, so the grid never shows another's.
    qListados = new TqnIBQuery(this);
    qListados->setObjectName(QStringLiteral("qListados"));
    qListados->setSql(QStringList{QStringLiteral("SELECT DISTINCT"), QStringLiteral("NOMBRE,"),
                                  QStringLiteral("OBSERVACIONES,"), QStringLiteral("PRIVADO,"),
                                  QStringLiteral("GENERADOR,"), QStringLiteral("IdListados"),
                                  QStringLiteral("FROM listados"), QStringLiteral("WHERE TipoListado = :ParTipoListado"),
                                  QStringLiteral("AND GrupoEmpresas = :ParGrupoEmpresas"),
                                  QStringLiteral("ORDER BY NOMBRE")});
    // A new row starts locked again, so an unlocked template does not pass its permission on to
    // the next listing. tListados is moved before mostrarListado runs, because the printer is read
    // from it.
    qListados->afterScroll = [this](data::DataSet &) {
        permitirModificar(false);
        localizarListado();
        mostrarListado();
    };
    // The fields are created by the opening, so their titles and widths are set each time.
    // GENERADOR is fetched but kept out of sight.
    qListados->afterOpen = [](data::DataSet &ds) {
        const struct
        {
            const char *campo;
            const char *titulo;
            int ancho;
        } columnas[] = {{"NOMBRE", "Nombre", 52}, {"PRIVADO", "Plantilla", 10}, {"OBSERVACIONES", "Observaciones", 50},
                        {"IDLISTADOS", "IDLISTADOS", 10}};
        for (const auto &c : columnas) {
            data::Field *f = ds.fieldByName(QLatin1String(c.campo));
            f->setDisplayLabel(QString::fromLatin1(c.titulo));
            f->setDisplayWidth(c.ancho);
        }
        ds.fieldByName(QStringLiteral("GENERADOR"))->setVisible(false);
    };
    dsListados = new data::DataSource(this);
    dsListados->setDataSet(qListados);

    // Reads the stored body of one listing by its id. The list query leaves that column out, so
    // browsing does not have to fetch the bodies; Actualizar opens this query just for the listing
    // it adapts.
    qListado = new TqnIBQuery(this);
    qListado->setObjectName(QStringLiteral("qListado"));
    qListado->setSql(QStringLiteral("SELECT LISTADO FROM LISTADOS where IDLISTADOS = :ParIdListado"));

    Update = new data::IBSQL(this);
    // The form can be built without a session; its queries then stay unattached. With one, they
    // all share its single transaction, so what one of them posts is seen by the others before it
    // is committed.
    if (DatosSesion) {
        for (data::IBCustomDataSet *q : {static_cast<data::IBCustomDataSet *>(qTiposListados),
                                         static_cast<data::IBCustomDataSet *>(qListados),
                                         static_cast<data::IBCustomDataSet *>(qListado)}) {
            q->setDatabase(DatosSesion->BaseDatosTessara);
            q->setTransaction(DatosSesion->IBTransaccion);
        }
        Update->setDatabase(DatosSesion->BaseDatosTessara);
        Update->setTransaction(DatosSesion->IBTransaccion);
    }

    // Left: the module list over its pages.
    ComboBoxProgramas = new QComboBox(this);
    ComboBoxProgramas->setObjectName(QStringLiteral("ComboBoxProgramas"));
    PaginasModulos = new QStackedWidget(this);
    TabAreas = new QTabWidget(this);
    TabAreas->setObjectName(QStringLiteral("TabAreas"));
    // Slots 1 to 6 hold the sub-tab bar of the area with that tag and slot 7 the second Ventas
    // page. Slot 0 stays null, as the modules' pages have no bar.
    m_subpestanas.resize(8, nullptr);
    PaginasVentas = nullptr;
    const struct
    {
        int tag;
        const char *titulo;
    } areas[] = {{AreaMaestros, "Maestros"}, {AreaVentas, "Ventas"}, {AreaCompras, "Compras"}, {AreaCobros, "Cobros"},
                 {AreaPagos, "Pagos"}, {AreaEstadisticas, "Estadísticas"}};
    // A page with a type grid of its own beside the area's vertical sub-tabs (none for the
    // modules' pages): the sub-tabs get the page's whole height and scroll when they need more.
    auto hacerPagina = [this](QWidget *padre, int area, PaginaVentas pagina) {
        auto *w = new QWidget(padre);
        auto *capa = new QHBoxLayout(w);
        capa->setContentsMargins(2, 2, 2, 2);
        capa->setSpacing(0);
        if (area != 0) {
            auto *barra = new QTabBar(w);
            barra->setShape(QTabBar::RoundedWest);
            barra->setUsesScrollButtons(true);
            barra->setElideMode(Qt::ElideNone);
            barra->setExpanding(false);
            barra->setDrawBase(false);
            // A vertical bar of its own keeps its full length unless told it may be shorter.
            barra->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
            // Only Ventas splits its sub-tabs over two pages, so the page is compared for that
            // area alone. The tag is kept as the tab's data, which lets the position of a tab
            // differ from its tag.
            for (const SubpestanaListados &s : SubpestanasListados()) {
                if (s.area == area && (area != AreaVentas || s.pagina == pagina))
                    barra->setTabData(barra->addTab(s.titulo), s.tag);
            }
            // Connected after the tabs are added: adding the first tab makes it current and would
            // already ask for a load while the form is half built.
            connect(barra, &QTabBar::currentChanged, this, &TFormMantenimientoListados::seleccionCambiada);
            m_subpestanas[area == AreaVentas && pagina == PaginaVentas::Mas ? 7 : area] = barra;
            capa->addWidget(barra);
        }
        // Every page gets a grid of its own, but all of them look at the same data source, so
        // whichever page is in front shows the current type list without copying anything.
        TqnDBGrid *rejilla = CrearRejillaListados(w, "GridTipos", dsTiposListados);
        RejillasTipos.append(rejilla);
        capa->addWidget(rejilla, 1);
        return w;
    };
    for (const auto &a : areas) {
        QWidget *pagina;
        if (a.tag == AreaVentas) {
            PaginasVentas = new QTabWidget(this);
            PaginasVentas->addTab(hacerPagina(PaginasVentas, AreaVentas, PaginaVentas::Informes),
                                  QStringLiteral("Informes"));
            PaginasVentas->addTab(hacerPagina(PaginasVentas, AreaVentas, PaginaVentas::Mas), QStringLiteral("Mas >>"));
            // Also connected only once both pages are in, so that adding them does not start a
            // load.
            connect(PaginasVentas, &QTabWidget::currentChanged, this, &TFormMantenimientoListados::seleccionCambiada);
            pagina = PaginasVentas;
        } else {
            pagina = hacerPagina(TabAreas, a.tag, PaginaVentas::Informes);
        }
        // Areas are identified by this property and not by their position: Maestros stands first,
        // at index 0, while its tag is 6. For Ventas the property sits on the inner tab widget,
        // since that is the page TabAreas holds.
        pagina->setProperty("tag", a.tag);
        TabAreas->addTab(pagina, QString::fromUtf8(a.titulo));
    }
    connect(TabAreas, &QTabWidget::currentChanged, this, &TFormMantenimientoListados::seleccionCambiada);
    PaginasModulos->addWidget(TabAreas);
    for (qsizetype i = 0; i < ModulosListados().size(); ++i) {
        const ModuloListados &m = ModulosListados()[i];
        ComboBoxProgramas->addItem(m.texto);
        // Entry 0 is the page of area tabs added just above. Each further entry adds one combo
        // item and one stacked page in the same turn, which keeps the two indexes equal; the
        // handler below and seleccionar rely on that.
        if (i == 0)
            continue;
        auto *t = new QTabWidget(this);
        QWidget *w = hacerPagina(t, 0, PaginaVentas::Informes);
        w->setProperty("tag", 6);
        t->addTab(w, m.pagina);
        PaginasModulos->addWidget(t);
    }
    // The activated signal comes from the user's choice only. Setting the index from code, as
    // seleccionar does, does not start a load here.
    connect(ComboBoxProgramas, &QComboBox::activated, this, [this](int i) {
        PaginasModulos->setCurrentIndex(i);
        seleccionCambiada();
    });

    // Right: the listings of the type and the current listing.
    LabelTipo = new QLabel(this);
    qnDBGridListadosTipoActual = CrearRejillaListados(this, "qnDBGridListadosTipoActual", dsListados);
    // The columns in their order: name, template check box, observations, id.
    qnDBGridListadosTipoActual->UseTFields = false;
    qnDBGridListadosTipoActual->Selected = {QStringLiteral("NOMBRE\t52\tNombre\tT"), QStringLiteral("PRIVADO\t10\tPlantilla\tT"),
                                           QStringLiteral("OBSERVACIONES\t50\tObservaciones\tT"),
                                           QStringLiteral("IDLISTADOS\t10\tIDLISTADOS\tT")};
    qnDBGridListadosTipoActual->ApplySelected();
    qnDBGridListadosTipoActual->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *cambiar = new QAction(QStringLiteral("Cambiar Tipo Listado Seleccionado"), qnDBGridListadosTipoActual);
    connect(cambiar, &QAction::triggered, this, [this] {
        // The same guard stands around the other handlers that reach the database: Qt does not
        // support exceptions that leave a slot, so the error is shown here and goes no further.
        try {
            CambiarTipoListado();
        } catch (...) {
            MostrarErrorYContinuar(std::current_exception());
        }
    });
    qnDBGridListadosTipoActual->addAction(cambiar);
    qnDBGridListadosTipoActual->SetControlType(QStringLiteral("PRIVADO"), QStringLiteral("CheckBox"), QStringLiteral("1;0"));
    {
        // The selected cell of the focused grid looks like the rest of the active row.
        QPalette paleta = qnDBGridListadosTipoActual->palette();
        paleta.setColor(QPalette::Active, QPalette::Highlight, wincolor::toQColor(ColorFilaActiva));
        paleta.setColor(QPalette::Active, QPalette::HighlightedText, QColor(Qt::blue));
        qnDBGridListadosTipoActual->setPalette(paleta);
    }
    // Templates in red; the active row stands out while the grid has the focus.
    qnDBGridListadosTipoActual->OnCalcCellColors = [this](data::Field *campo, QColor &fondo, QColor &texto,
                                                          QFont &fuente, bool activa) {
        // The template colour is set first and then overruled: on the active row of the focused
        // grid the text is blue and bold for a template as well.
        texto = wincolor::toQColor(esPlantilla(*campo->dataSet()) ? wincolor::clRed : ColorTexto);
        if (activa && qnDBGridListadosTipoActual->hasFocus()) {
            fondo = wincolor::toQColor(ColorFilaActiva);
            texto = QColor(Qt::blue);
            fuente.setBold(true);
        }
    };

    auto boton = [this](QPushButton *&b, const char *nombre, const QString &texto, const QString &ayuda,
                        void (TFormMantenimientoListados::*accion)()) {
        // The button is stored through a reference to the member, so one call both creates it and
        // fills the pointer. A null action leaves the button unconnected, which the help button
        // uses because its handler is not a method of the form.
        b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nombre));
        b->setToolTip(ayuda);
        // A database error of an operation is shown, and the window stays usable.
        if (accion)
            connect(b, &QPushButton::clicked, this, [this, accion] {
                try {
                    (this->*accion)();
                } catch (...) {
                    MostrarErrorYContinuar(std::current_exception());
                }
            });
    };
    boton(BotonNuevo, "BotonNuevo", QStringLiteral("Nuevo"), QStringLiteral("Crear Nuevo Listado"),
          &TFormMantenimientoListados::Nuevo);
    boton(BotonEditar, "BotonEditar", QStringLiteral("Editar"), QStringLiteral("Editar Plantilla Seleccionada"),
          &TFormMantenimientoListados::Editar);
    boton(BotonVer, "BotonVer", QStringLiteral("Ver"), QStringLiteral("Ver Plantilla Seleccionada"),
          &TFormMantenimientoListados::Ver);
    boton(BotonBorrar, "BotonBorrar", QStringLiteral("Borrar"), QStringLiteral("Eliminar Listado Seleccionado"),
          &TFormMantenimientoListados::Borrar);
    boton(BotonImportar, "BotonImportar", QStringLiteral("Importar"), QStringLiteral("Importar Plantilla Seleccionada"),
          &TFormMantenimientoListados::Importar);
    boton(BotonExportar, "BotonExportar", QStringLiteral("Exportar"), QStringLiteral("Exportar Plantilla Seleccionada"),
          &TFormMantenimientoListados::Exportar);
    boton(BotonActualizar, "BotonActualizar", QStringLiteral("Actualizar"),
          QStringLiteral("Actualiza el Formato del Listado seleccionado"), &TFormMantenimientoListados::Actualizar);
    boton(BotonExportacionGlobal, "BotonExportacionGlobal", QStringLiteral(" Exportación Global"),
          QStringLiteral("Exportación Glogal de Todas las Plantillas, Previa Selección"),
          &TFormMantenimientoListados::ExportacionGlobal);
    boton(BotonAyuda, "BotonAyuda", QStringLiteral("?"), QStringLiteral("Ayuda"), nullptr);
    connect(BotonAyuda, &QPushButton::clicked, this, [] {
        if (MostrarAyuda)
            MostrarAyuda(QStringLiteral("utilidades.htm"));
    });
    boton(BotonAceptar, "BotonAceptar", QStringLiteral("&Aceptar"), QString(), &TFormMantenimientoListados::Aceptar);
    boton(BotonCancelar, "BotonCancelar", QStringLiteral("&Cancelar"), QString(), &TFormMantenimientoListados::Cancelar);
    boton(BotonCerrar, "BotonCerrar", QStringLiteral("&Cerrar"), QString(), &TFormMantenimientoListados::Cerrar);
    boton(BotonMarcarGenerador, "BotonMarcarGenerador", QStringLiteral("Marcar Generardor a 1"), QString(),
          &TFormMantenimientoListados::MarcarPlantillas);
    // Stays hidden until the unlocking key pressed in EditNombre shows it; eventFilter toggles it.
    BotonMarcarGenerador->setVisible(false);
    EditNombre = new QLineEdit(this);
    EditNombre->setObjectName(QStringLiteral("EditNombre"));
    EditNombre->setReadOnly(true);
    EditNombre->setMaxLength(50);
    // The filter is what unlocks the name: on gaining focus the field becomes writable if the
    // current listing is not a template. The read-only state set above is only the starting point.
    EditNombre->installEventFilter(this);
    // Typing a name edits the current listing, when it may be modified.
    connect(EditNombre, &QLineEdit::textEdited, this, [this](const QString &nombre) {
        // Runs for typed text only; the setText in mostrarListado does not emit this signal, so
        // showing a listing does not open an edit. The text goes in only if the grid has a row,
        // tListados stands on that same row, and the name is unlocked or an edit is already open.
        // The change stays pending until it is saved.
        try {
            data::DataSet *t = DatosComunes->tListados;
            if (idListadoRejilla() == 0 || idListadoEditado() != idListadoRejilla() || (!ModificarSN && !enEdicion(*t)))
                return;
            if (!enEdicion(*t))
                t->edit();
            t->fieldByName(QStringLiteral("NOMBRE"))->setAsString(nombre);
        } catch (...) {
            MostrarErrorYContinuar(std::current_exception());
        }
    });
    LabelObservaciones = new QLabel(QStringLiteral("Observaciones"), this);
    MemoObservaciones = new QPlainTextEdit(this);
    MemoObservaciones->setObjectName(QStringLiteral("MemoObservaciones"));
    // The memo itself takes no typing. Pressing a key in it opens the observations dialog through
    // eventFilter, and an accepted text is written back from there.
    MemoObservaciones->setReadOnly(true);
    MemoObservaciones->installEventFilter(this);
    marcarEtiquetaObservaciones(false);
    ComboImpresora = new QComboBox(this);
    ComboImpresora->setObjectName(QStringLiteral("ComboImpresora"));
    ComboImpresora->setToolTip(QStringLiteral("Asigna a un formulario, una impresora concreta, en vez de la predeterminada.\r\n"
                                              "Si no se pone nada, se tomará la impresora de cada usuario."));
    // As with the module list, only a user's choice arrives here, so selecting the stored printer
    // in mostrarListado does not count as a change.
    connect(ComboImpresora, &QComboBox::activated, this, [this](int i) {
        try {
            ElegirImpresora(ComboImpresora->itemText(i));
        } catch (...) {
            MostrarErrorYContinuar(std::current_exception());
        }
    });
    PanelExportacion = new PanelExportacionGlobal(this);

    auto *raiz = new QVBoxLayout(this);
    auto *titulo = new QHBoxLayout;
    titulo->addWidget(new QLabel(QStringLiteral("Editor de Listados"), this), 1);
    titulo->addWidget(BotonAyuda);
    raiz->addLayout(titulo);
    auto *cuerpo = new QHBoxLayout;
    auto *izquierda = new QVBoxLayout;
    izquierda->addWidget(new QLabel(QStringLiteral("Programa\r\nMódulo"), this));
    izquierda->addWidget(ComboBoxProgramas);
    izquierda->addWidget(PaginasModulos, 1);
    cuerpo->addLayout(izquierda, 1);
    auto *derecha = new QVBoxLayout;
    auto *tipo = new QHBoxLayout;
    tipo->addWidget(new QLabel(QStringLiteral("Listado Tipo: "), this));
    tipo->addWidget(LabelTipo, 1);
    derecha->addLayout(tipo);
    derecha->addWidget(qnDBGridListadosTipoActual, 1);
    auto *botones = new QHBoxLayout;
    for (QPushButton *b : {BotonNuevo, BotonEditar, BotonVer, BotonBorrar, BotonImportar, BotonExportar})
        botones->addWidget(b);
    derecha->addLayout(botones);
    derecha->addWidget(new QLabel(QStringLiteral("Nombre"), this));
    derecha->addWidget(EditNombre);
    derecha->addWidget(LabelObservaciones);
    derecha->addWidget(MemoObservaciones);
    derecha->addWidget(new QLabel(QStringLiteral("Impresora"), this));
    derecha->addWidget(ComboImpresora);
    auto *pie = new QHBoxLayout;
    for (QPushButton *b : {BotonActualizar, BotonExportacionGlobal, BotonMarcarGenerador})
        pie->addWidget(b);
    pie->addStretch();
    for (QPushButton *b : {BotonAceptar, BotonCancelar, BotonCerrar})
        pie->addWidget(b);
    derecha->addLayout(pie);
    cuerpo->addLayout(derecha, 2);
    raiz->addLayout(cuerpo, 1);

    // Clears any earlier request to open a listing. A caller that wants one opened on start must
    // set it after building the form and before showing it, since AlMostrar is what reads it.
    if (Datos)
        Datos->TipoListadoAbrir = 0;
}

TFormMantenimientoListados::~TFormMantenimientoListados()
{
    // Closed by hand while the widgets and fields their handlers use still exist. The query
    // objects are children of the form and are deleted later by Qt.
    qListados->close();
    qTiposListados->close();
}

// The one place that knows the second Ventas page lives in slot 7. An area outside 1 to 6 has no
// bar and gives null.
QTabBar *TFormMantenimientoListados::subpestanas(int area, PaginaVentas pagina) const
{
    if (area == AreaVentas && pagina == PaginaVentas::Mas)
        return m_subpestanas[7];
    return area >= 1 && area <= 6 ? m_subpestanas[area] : nullptr;
}

const SubpestanaListados *TFormMantenimientoListados::subpestanaActual() const
{
    // The selection is read back from the widgets: area from the page's property, Ventas page from
    // its tab index, sub-tab from the tab's data. No copy of it is kept, so the tabs have to be
    // set before the lists are loaded.
    const int area = TabAreas->currentWidget()->property("tag").toInt();
    const PaginaVentas pagina =
        area == AreaVentas && PaginasVentas->currentIndex() == 1 ? PaginaVentas::Mas : PaginaVentas::Informes;
    QTabBar *t = subpestanas(area, pagina);
    return BuscarSubpestana(area, pagina, t->tabData(t->currentIndex()).toInt());
}

void TFormMantenimientoListados::seleccionCambiada()
{
    CargarTiposListados(ComboBoxProgramas->currentIndex(), TabAreas->currentWidget()->property("tag").toInt());
}

// Answers 0 for a closed or empty query and for a null type. CargarListadosTipo accepts that 0 and
// simply asks for the listings of type 0.
int TFormMantenimientoListados::tipoFilaTipos() const
{
    if (!qTiposListados->isActive() || qTiposListados->recordCount() == 0)
        return 0;
    data::Field *f = qTiposListados->fieldByName(QStringLiteral("TIPOLISTADO"));
    return f->isNull() ? 0 : f->asInteger();
}

// The listing the user sees selected, with 0 for none. It can differ for a moment from
// idListadoEditado, which tells where tListados stands; listadoSeleccionado compares the two.
int TFormMantenimientoListados::idListadoRejilla() const
{
    if (!qListados->isActive() || qListados->recordCount() == 0)
        return 0;
    return qListados->fieldByName(QStringLiteral("IDLISTADOS"))->asInteger();
}

int TFormMantenimientoListados::tipoListadoActual() const
{
    data::DataSet *t = DatosComunes->tListados;
    if (!t->isActive() || t->recordCount() == 0)
        return 0;
    data::Field *f = t->fieldByName(QStringLiteral("TIPOLISTADO"));
    return f->isNull() ? 0 : f->asInteger();
}

void TFormMantenimientoListados::CargarTiposListados(int Modulo, int Area)
{
    // From here until the flag is cleared, scrolling in qTiposListados loads nothing. The listings
    // are loaded once at the end, for the row finally chosen.
    ActualizandoTipoListado = true;
    qTiposListados->disableControls();
    QString recordado;
    try {
        // The current type is remembered before closing, so that a reload after saving or deleting
        // returns to it. An empty text means there was no row to return to.
        if (qTiposListados->isActive() && qTiposListados->recordCount() > 0)
            recordado = QString::number(tipoFilaTipos());
        qTiposListados->close();
        qTiposListados->unprepare();
        QStringList condicion;
        bool ordenada = false;
        m_prefijo.clear();
        // Modules 1 and up bring their own condition. For entry 0 the condition, order and label
        // prefix come from the sub-tab now selected in the widgets, so seleccionar must have run
        // before this method when the place is chosen from code.
        if (Modulo >= 1 && Modulo < ModulosListados().size()) {
            condicion = ModulosListados()[Modulo].condicion;
        } else if (const SubpestanaListados *s = subpestanaActual()) {
            Q_UNUSED(Area);
            condicion = s->condicion;
            ordenada = s->ordenada;
            m_prefijo = s->prefijo;
        }
        const QStringList texto = TextoTiposListados(condicion, ordenada);
        qTiposListados->setSql(texto);
        // The template-marking statement is derived from the same text as the list, so
        // MarcarPlantillas acts on the types of the list loaded last.
        UpdateListados = SentenciaMarcarPlantillas(texto);
        qTiposListados->setParam(QStringLiteral("ParGrupoEmpresas"), IdGrupoEmpresasSesion);
        qTiposListados->open();
        // If the remembered type is not in the new list, the locate finds nothing and the query is
        // left on a row of its own.
        if (!recordado.isEmpty())
            qTiposListados->locate(QStringLiteral("TIPOLISTADO"), recordado.toInt());
        mostrarTipo();
    } catch (...) {
        // On an error the flag and the controls are restored as on the normal way out, and the
        // listings are reloaded for whatever row is left, 0 if the query did not open. The error
        // then goes on to the caller.
        ActualizandoTipoListado = false;
        CargarListadosTipo(tipoFilaTipos());
        qTiposListados->enableControls();
        throw;
    }
    ActualizandoTipoListado = false;
    CargarListadosTipo(tipoFilaTipos());
    qTiposListados->enableControls();
}

void TFormMantenimientoListados::mostrarTipo()
{
    // The label joins the sub-tab's prefix and the type name with a slash: prefix "Ventas" and
    // name "Facturas" would read "Ventas/Facturas". The slash is written even when one side is
    // empty, so a module without types shows just "/".
    const bool hay = qTiposListados->isActive() && qTiposListados->recordCount() > 0;
    const QString nombre = hay ? qTiposListados->fieldByName(QStringLiteral("NombreTipoListado"))->asString() : QString();
    LabelTipo->setText(m_prefijo + QLatin1Char('/') + nombre);
}

void TFormMantenimientoListados::CargarListadosTipo(int TipoListado)
{
    // The id has to be taken before the query is closed. If the listing is also in the new result,
    // the grid returns to it; after a change of type it usually is not, and no error follows.
    const int recordado = idListadoRejilla();
    qListados->disableControls();
    qListados->close();
    qListados->unprepare();
    qListados->setParam(QStringLiteral("ParTipoListado"), TipoListado);
    qListados->setParam(QStringLiteral("ParGrupoEmpresas"), IdGrupoEmpresasSesion);
    qListados->open();
    if (recordado != 0)
        qListados->locate(QStringLiteral("IDLISTADOS"), recordado);
    qListados->enableControls();
    // Repeated here for the row finally settled on, also when the result is empty: tListados is
    // brought along and the fields on the right are filled or cleared.
    localizarListado();
    mostrarListado();
}

bool TFormMantenimientoListados::localizarListado()
{
    // Puts tListados on the grid's listing and tells whether it stands there. An edit already open
    // on that same listing is left untouched, since moving would disturb it. An insertion does not
    // qualify for that and has to be resolved first. With no row in the grid the answer is false.
    data::DataSet *t = DatosComunes->tListados;
    const int id = idListadoRejilla();
    if (enEdicion(*t)) {
        if (t->state() == data::DataSetState::Edit && idListadoEditado() == id)
            return true;
        // The pending edit is another listing's: it is saved or given up first, as on closing.
        if (!resolverEdicion())
            return false; // not saved: it stays pending, and nothing acts on another listing
    }
    if (!t->isActive())
        t->open();
    return id != 0 && t->locate(QStringLiteral("IDLISTADOS"), id);
}

bool TFormMantenimientoListados::resolverEdicion()
{
    data::DataSet *t = DatosComunes->tListados;
    // True means that no edit is pending any more, whether there was none, it was saved, or the
    // user gave it up. Callers may go on only in that case.
    if (!enEdicion(*t))
        return true;
    if (ConfirmarProceso(QStringLiteral("Confirmar cambios"), QStringLiteral("¿Desea confirmar los cambios?"))) {
        guardarEdicion();
        if (enEdicion(*t))
            return false;
        // The grid shows what was saved (a new name) once the operation under way is over.
        QTimer::singleShot(0, this, [this] {
            // This method may itself be running inside CargarListadosTipo, by way of
            // localizarListado. Reloading directly would close and reopen qListados in the middle
            // of that call.
            try {
                CargarListadosTipo(tipoFilaTipos());
            } catch (...) {
                MostrarErrorYContinuar(std::current_exception());
            }
        });
        return true;
    }
    t->cancel();
    return true;
}

int TFormMantenimientoListados::idListadoEditado() const
{
    const data::DataSet *t = DatosComunes->tListados;
    if (!t->isActive() || t->recordCount() == 0)
        return 0;
    const data::Field *f = t->fieldByName(QStringLiteral("IDLISTADOS"));
    return f->isNull() ? 0 : f->asInteger();
}

bool TFormMantenimientoListados::listadoSeleccionado()
{
    // The common precondition of the operations. The order matters: first a row in the grid, then
    // tListados moved to it, which may ask the user about a pending edit, and last a check that
    // both stand on the same id.
    return idListadoRejilla() != 0 && localizarListado() && idListadoEditado() == idListadoRejilla();
}

void TFormMantenimientoListados::guardarEdicion()
{
    data::DataSet *t = DatosComunes->tListados;
    // A listing without a body is not saved at all: the edit is cancelled after the notice.
    // Callers tell the outcome by looking at enEdicion afterwards; here it is false, so they go
    // on, whereas a failed post leaves it true and they stop.
    if (t->fieldByName(QStringLiteral("LISTADO"))->isNull()) {
        MostrarErrorTitulo(TituloAviso, QStringLiteral("No hay un listado definido"),
                           QStringLiteral("Debe crear un listado desde la plantilla estándar o bien,\r\n"
                                          "desde otra plantilla y guardarlo."));
        t->cancel();
        return;
    }
    // Each way out enables the controls again, and does so before showing a dialog, so the window
    // is not left frozen behind it.
    t->disableControls();
    try {
        t->post();
    } catch (const data::RecordDeleted &) {
        // Deleted by another program: no save can succeed, the edit is offered to be given up.
        t->enableControls();
        if (ConfirmarProceso(QStringLiteral("Listado borrado"),
                             QStringLiteral("Otro usuario ha borrado este listado mientras lo editaba: sus cambios no "
                                            "se pueden grabar.\r\n¿Desea abandonar la edición?")))
            t->cancel();
        return;
    } catch (...) {
        // Not saved (another program changed the listing, or the database refused it): the
        // changes stay pending, to be saved again or given up.
        t->enableControls();
        MostrarErrorYContinuar(std::current_exception());
        return;
    }
    t->enableControls();
}

void TFormMantenimientoListados::mostrarListado()
{
    const int id = idListadoRejilla();
    // Name and observations come from the grid's query, that is, as last read by it. With no
    // listing all the fields are emptied.
    EditNombre->setText(id != 0 ? qListados->fieldByName(QStringLiteral("NOMBRE"))->asString() : QString());
    MemoObservaciones->setPlainText(id != 0 ? qListados->fieldByName(QStringLiteral("OBSERVACIONES"))->asString()
                                            : QString());
    // The printer is a column of the listing itself (tListados, on the grid's listing).
    const data::DataSet *t = DatosComunes->tListados;
    QString impresora;
    if (id != 0 && t->isActive() && t->recordCount() > 0
        && t->fieldByName(QStringLiteral("IDLISTADOS"))->asInteger() == id)
        impresora = t->fieldByName(QStringLiteral("IMPRESORA_DEFECTO"))->asString().trimmed();
    // An empty printer finds the blank entry that cargarImpresoras puts first. A name missing from
    // the list is added at the end and stays there until the list is next rebuilt.
    int i = ComboImpresora->findText(impresora);
    if (i < 0) {
        // A printer not installed on this machine still shows as the listing's.
        ComboImpresora->addItem(impresora);
        i = ComboImpresora->count() - 1;
    }
    ComboImpresora->setCurrentIndex(i);
}

void TFormMantenimientoListados::cargarImpresoras()
{
    ComboImpresora->clear();
    ComboImpresora->addItem(QString()); // none: each user's own printer
    if (ListaImpresoras)
        ComboImpresora->addItems(ListaImpresoras());
}

void TFormMantenimientoListados::marcarEtiquetaObservaciones(bool dentro)
{
    QPalette paleta = LabelObservaciones->palette();
    paleta.setColor(QPalette::WindowText, wincolor::toQColor(dentro ? wincolor::clRed : ColorTexto));
    LabelObservaciones->setPalette(paleta);
    QFont fuente = LabelObservaciones->font();
    fuente.setBold(dentro);
    LabelObservaciones->setFont(fuente);
}

void TFormMantenimientoListados::ElegirImpresora(const QString &impresora)
{
    data::DataSet *t = DatosComunes->tListados;
    // After this check tListados stands on the grid's listing, so the printer can't go to another
    // one. The value is only put into the edit; saving it is left to Aceptar or to the question
    // asked before leaving the listing.
    if (!listadoSeleccionado())
        return;
    if (!enEdicion(*t))
        t->edit();
    t->fieldByName(QStringLiteral("IMPRESORA_DEFECTO"))->setAsString(impresora);
}

void TFormMantenimientoListados::EditarObservacionesListado()
{
    data::DataSet *t = DatosComunes->tListados;
    if (!EditarObservaciones || !listadoSeleccionado())
        return;
    // A template's observations change only once it is unlocked.
    const bool editable = enEdicion(*t) || ModificarSN || !esPlantilla(*t);
    QString texto = t->fieldByName(QStringLiteral("OBSERVACIONES"))->asString();
    if (!EditarObservaciones(this, texto, editable) || !editable)
        return;
    if (!enEdicion(*t))
        t->edit();
    t->fieldByName(QStringLiteral("OBSERVACIONES"))->setAsString(texto);
    // Shown directly, because mostrarListado would take the old text from qListados until the
    // change is saved and the list reloaded.
    MemoObservaciones->setPlainText(texto);
}

void TFormMantenimientoListados::Nuevo()
{
    if (!NuevoListado)
        return;
    // The hook gets the type now selected, or 0 for none. A result of 2 drops whatever edit it
    // left open and returns to the grid's listing; any other goes through Aceptar, which saves the
    // edit and reloads both lists.
    const int resultado = NuevoListado(*this, tipoFilaTipos());
    if (resultado == 2) {
        data::DataSet *t = DatosComunes->tListados;
        if (enEdicion(*t))
            t->cancel();
        localizarListado();
        return;
    }
    Aceptar();
}

void TFormMantenimientoListados::ExportacionGlobal()
{
    // The package holds the listings as they are saved: a pending edit is saved or given up first.
    if (!resolverEdicion())
        return;
    PanelExportacion->Iniciar();
}

// True means refused, with the notice already shown, so callers just return. It looks at the
// current row of tListados, which is why it is called after listadoSeleccionado. Once ModificarSN
// is set, templates pass as well; the parameter only selects the wording.
bool TFormMantenimientoListados::rechazarPlantilla(bool borrar)
{
    data::DataSet *t = DatosComunes->tListados;
    if (ModificarSN || !t->isActive() || t->recordCount() == 0)
        return false;
    data::Field *privado = t->fieldByName(QStringLiteral("PRIVADO"));
    if (privado->isNull() || privado->asInteger() != 1)
        return false;
    MostrarErrorTitulo(TituloAviso, CortoPlantilla,
                       borrar ? QStringLiteral("\r\nEste Listado es de Tipo Plantilla y no puede ser eliminado.")
                              : QStringLiteral("\r\nEste Listado es de Tipo Plantilla y no puede ser modificado.\r\n\r\n"
                                               "Crear una copia del listado y trabajar sobre la copia creada."));
    return true;
}

void TFormMantenimientoListados::AccionListado(int Operacion, int TipoListado)
{
    // All listing actions run on the shared tListados, at its current row. Callers pass 2 to edit,
    // 3 to view, 5 to import and 6 to export.
    EjecutarAccionListado(Operacion, TipoListado, *DatosComunes->tListados);
}

void TFormMantenimientoListados::EditarListadoSeleccionado()
{
    // Does no checking of its own: callers must have placed tListados on the listing and have
    // dealt with templates. Aceptar then saves what the action left pending and reloads the lists.
    AccionListado(2, tipoListadoActual());
    Aceptar();
}

void TFormMantenimientoListados::Editar()
{
    // The order of the two tests counts: the first moves tListados to the selected listing, the
    // second judges the listing it stands on.
    if (!listadoSeleccionado() || rechazarPlantilla(false))
        return;
    EditarListadoSeleccionado();
}

void TFormMantenimientoListados::Ver()
{
    // What is stored is shown: another program may have saved or renamed the listing since it
    // was read here (a pending edit of this program's is left alone).
    data::DataSet *t = DatosComunes->tListados;
    if (t->isActive() && !enEdicion(*t))
        t->close();
    // localizarListado, called within, opens tListados again if it was closed above, and so reads
    // the stored data. Nothing is saved after viewing, hence no Aceptar here.
    if (!listadoSeleccionado())
        return;
    AccionListado(3, tipoListadoActual());
}

void TFormMantenimientoListados::Importar()
{
    if (!listadoSeleccionado() || rechazarPlantilla(false))
        return;
    AccionListado(5, tipoListadoActual());
    Aceptar();
}

void TFormMantenimientoListados::Exportar()
{
    // Templates may be exported, as this does not change them, so there is no refusal here as
    // there is when importing.
    if (!listadoSeleccionado())
        return;
    AccionListado(6, tipoListadoActual());
    Aceptar();
}

void TFormMantenimientoListados::Borrar()
{
    if (!listadoSeleccionado() || rechazarPlantilla(true))
        return;
    if (ConfirmarProceso(QStringLiteral("Eliminar listado"), QStringLiteral("¿Desea eliminar el listado?"))) {
        data::DataSet *t = DatosComunes->tListados;
        // A pending edit of the listing is dropped before the record is deleted, as its changes
        // have nothing left to apply to.
        if (enEdicion(*t))
            t->cancel();
        t->deleteRecord();
    }
    // Reloads the lists whether or not the deletion was confirmed. The deleted id is no longer
    // found and the grid stays on another row, or empty.
    seleccionCambiada();
}

void TFormMantenimientoListados::Aceptar()
{
    data::DataSet *t = DatosComunes->tListados;
    if (enEdicion(*t)) {
        guardarEdicion();
        // guardarEdicion reports a failure by leaving the edit open. Reloading now would move away
        // from the listing and ask about the same changes again.
        if (enEdicion(*t))
            return; // not saved: the changes stay, to be saved again or given up
    }
    localizarListado();
    seleccionCambiada();
}

void TFormMantenimientoListados::Cancelar()
{
    data::DataSet *t = DatosComunes->tListados;
    // The question is asked only if something is pending. Answering no keeps the edit, and
    // localizarListado leaves it alone when it belongs to the selected listing.
    if (enEdicion(*t)
        && ConfirmarProceso(QStringLiteral("Cancelar cambios"), QStringLiteral("¿Desea cancelar los cambios?")))
        t->cancel();
    localizarListado();
}

void TFormMantenimientoListados::Cerrar()
{
    data::DataSet *t = DatosComunes->tListados;
    if (enEdicion(*t)) {
        if (ConfirmarProceso(QStringLiteral("Confirmar cambios"), QStringLiteral("¿Desea confirmar los cambios?")))
            guardarEdicion();
        else
            t->cancel();
        // Cancelling ends the edit, so only a save that failed, and was not given up, still shows
        // one here and keeps the form open.
        if (enEdicion(*t))
            return; // not saved: the form stays, with the changes
    }
    if (Volver)
        Volver(this);
}

void TFormMantenimientoListados::Actualizar()
{
    const int id = idListadoRejilla();
    if (!listadoSeleccionado())
        return;
    // The name serves both for the question and for the working file. The notice below also asks
    // whether to go on, and a negative answer ends the operation before anything is written.
    const QString nombre = qListados->fieldByName(QStringLiteral("NOMBRE"))->asString();
    if (!MostrarErrorTitulo(TituloAviso, QStringLiteral("\r\nActualizar Listados a nueva versión 2011"),
                            QStringLiteral("\r\nEste Proceso Adapta el Listado seleccionado a los ajustes internos de "
                                           "la nueva versión 2011.\r\nNo cambia nada.\r\n\r\nListado: ")
                                + nombre + QStringLiteral("\r\n\r\n\r\n") + QStringLiteral("¿ Desea Continuar. ?")))
        return;
    if (rechazarPlantilla(false))
        return;

    const QString carpeta = CarpetaListados();
    if (!QDir().mkpath(carpeta)) {
        MostrarError(QStringLiteral("No ha podido crearse ") + carpeta, QString());
        return;
    }
    const QString fichero = FicheroTrabajoListado(carpeta, nombre);
    // The stored body travels through a file: it is written to the working folder, adapted there
    // by AdaptarFicheroListado, and read back into LISTADO further down. The query is closed first
    // so that the new id takes effect on opening.
    qListado->close();
    qListado->setParam(QStringLiteral("ParIdListado"), id);
    qListado->open();
    data::Field *blob = qListado->fieldByName(QStringLiteral("LISTADO"));
    const bool escrito = !fichero.isEmpty() && files::saveFile(fichero, blob->asBytes());
    qListado->close();
    data::DataSet *t = DatosComunes->tListados;
    // The tests run in this order and stop at the first failure: a file that was not written is
    // not adapted, and only after a good adaptation is tListados placed on the listing by its id.
    // Up to this point the stored listing is unchanged.
    if (!escrito || !AdaptarFicheroListado(fichero) || !t->locate(QStringLiteral("IDLISTADOS"), id)) {
        MostrarErrorTitulo(TituloAviso, QStringLiteral("\r\nActualizar Listado"),
                           QStringLiteral("\r\nEl Listado ( ") + nombre
                               + QStringLiteral(" ) no ha podido ser actualizado."));
        return;
    }
    QFile adaptado(fichero);
    if (!adaptado.open(QIODevice::ReadOnly))
        return;
    t->edit();
    // The adapted bytes are posted before the edit action starts, so that it works on the new
    // body.
    t->fieldByName(QStringLiteral("LISTADO"))->setAsBytes(adaptado.readAll());
    t->post();
    EditarListadoSeleccionado();
}

void TFormMantenimientoListados::CambiarTipoListado()
{
    const int id = idListadoRejilla();
    if (!ElegirTipoListado || !listadoSeleccionado())
        return;
    // The dialog gets the statement of the current type list, so it offers the same types as the
    // page in front.
    const std::optional<int> elegido =
        ElegirTipoListado(qTiposListados->sql(), LabelTipo->text(), qListados->fieldByName(QStringLiteral("NOMBRE"))->asString());
    if (!elegido)
        return;
    const int actual = tipoFilaTipos();
    // Choosing the type the listing already has would change nothing, so it is answered with a
    // notice and no record is touched.
    if (*elegido == actual) {
        MostrarAviso(QStringLiteral("El tipo ( %1 ) no ha podido ser movido al Tipo ( %2 )").arg(actual).arg(*elegido));
        return;
    }
    data::DataSet *t = DatosComunes->tListados;
    t->first();
    if (t->locate(QStringLiteral("IDLISTADOS"), id)) {
        t->edit();
        t->fieldByName(QStringLiteral("TIPOLISTADO"))->setAsInteger(*elegido);
        t->post();
        // The commit makes the move lasting and visible to other users; the retaining form keeps
        // the transaction context, so the open queries on it need not be reopened.
        if (DatosSesion && DatosSesion->IBTransaccion->inTransaction())
            DatosSesion->IBTransaccion->commitRetaining();
    }
    // Reloaded for the old type, where the user still is: the moved listing disappears from the
    // grid.
    CargarListadosTipo(actual);
}

void TFormMantenimientoListados::MarcarPlantillas()
{
    // The transaction is the session's own and may already be running, so it is started only when
    // needed. The retaining commit at the end leaves it in use for the other queries.
    if (!Update->transaction()->inTransaction())
        Update->transaction()->startTransaction();
    Update->sql = QStringList{UpdateListados};
    Update->setParam(QStringLiteral("ParGrupoEmpresas"), IdGrupoEmpresasSesion);
    Update->execQuery();
    if (Update->transaction()->inTransaction())
        Update->transaction()->commitRetaining();
}

void TFormMantenimientoListados::seleccionar(const UbicacionTipoListado &u)
{
    ComboBoxProgramas->setCurrentIndex(u.modulo);
    PaginasModulos->setCurrentIndex(u.modulo);
    // For another module the area tabs are not in view and keep their last selection.
    if (u.modulo != 0)
        return;
    // Each of these changes would otherwise call seleccionCambiada and load a list for a half-made
    // selection. Nothing is loaded here: the caller has to call CargarTiposListados afterwards.
    const QSignalBlocker b1(TabAreas), b2(PaginasVentas);
    for (int i = 0; i < TabAreas->count(); ++i) {
        if (TabAreas->widget(i)->property("tag").toInt() == u.area)
            TabAreas->setCurrentIndex(i);
    }
    if (u.area == AreaVentas)
        PaginasVentas->setCurrentIndex(u.pagina == PaginaVentas::Mas ? 1 : 0);
    QTabBar *t = subpestanas(u.area, u.pagina);
    const QSignalBlocker b3(t);
    // The tab is found by its tag. If none has it, the bar stays on the tab it was on.
    for (int i = 0; i < t->count(); ++i) {
        if (t->tabData(i).toInt() == u.tag)
            t->setCurrentIndex(i);
    }
}

void TFormMantenimientoListados::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    AlMostrar();
}

void TFormMantenimientoListados::permitirModificar(bool permitir)
{
    // The flag and the field's read-only state are changed together here, so what can be typed
    // agrees with what rechazarPlantilla allows.
    ModificarSN = permitir;
    EditNombre->setReadOnly(!permitir);
}

void TFormMantenimientoListados::AlMostrar()
{
    permitirModificar(false);
    BotonImportar->setVisible(true);
    BotonExportar->setVisible(true);
    BotonNuevo->setEnabled(bool(NuevoListado));
    cargarImpresoras();
    data::DataSet *t = DatosComunes->tListados;
    // Closed and opened again so that each showing starts from what is stored now, including
    // changes made elsewhere while the form was hidden.
    t->close();
    t->open();
    const int tipo = Datos ? Datos->TipoListadoAbrir : 0;
    if (tipo != 0) {
        const int listado = Datos->ListadoAbrir;
        // The request is used up before anything can fail, so showing the form again does not open
        // the same listing a second time.
        Datos->TipoListadoAbrir = 0;
        bool encontrado = false;
        try {
            const UbicacionTipoListado donde = UbicacionTipoAbrir(tipo);
            seleccionar(donde);
            CargarTiposListados(donde.modulo, TabAreas->currentWidget()->property("tag").toInt());
            // Finding the type loads its listings into qListados through afterScroll, unless they
            // are already loaded because the type was the current row. Only then can the listing
            // be looked for there, so the order of the two searches can't be changed.
            if (qTiposListados->locate(QStringLiteral("TIPOLISTADO"), tipo))
                encontrado = qListados->locate(QStringLiteral("IDLISTADOS"), listado);
        } catch (...) {
            encontrado = false;
        }
        // The designer opens only on the listing that was asked for.
        const auto abrir = [this, t, listado, encontrado] {
            if (encontrado && idListadoRejilla() == listado
                && t->fieldByName(QStringLiteral("IDLISTADOS"))->asInteger() == listado) {
                if (!rechazarPlantilla(false))
                    EditarListadoSeleccionado();
            } else {
                MostrarErrorTitulo(TituloAviso, QStringLiteral("\r\nListado no encontrado"),
                                   QStringLiteral("\r\nEl listado pedido no está en el grupo de empresas actual."));
            }
        };
        // The designer and the notice are windows of their own, with their own event loop. Hosted,
        // this form may be shown as part of the main window's showing: a window run there would
        // be the program's only one on screen, and its loop may free widgets Qt is still walking.
        // They open once that showing is over.
        if (window() != this) {
            // The form is the timer's context object, so the call is dropped if the form is
            // destroyed before the event loop gets to it.
            QTimer::singleShot(0, this, [this, abrir] {
                try {
                    abrir();
                } catch (...) {
                    MostrarErrorYContinuar(std::current_exception());
                }
            });
        } else {
            abrir();
        }
        return;
    }
    // Without a request the form starts on Maestros. The selection is made before the load because
    // the condition is read from the tabs.
    seleccionar({AreaMaestros, PaginaVentas::Informes, 0});
    CargarTiposListados(0, AreaMaestros);
}

bool TFormMantenimientoListados::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == MemoObservaciones) {
        if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) {
            marcarEtiquetaObservaciones(evento->type() == QEvent::FocusIn);
        } else if (evento->type() == QEvent::KeyPress) {
            // Any key pressed in the memo opens the dialog and is consumed here, so it is not also
            // handled by the memo.
            try {
                EditarObservacionesListado();
            } catch (...) {
                MostrarErrorYContinuar(std::current_exception());
            }
            return true;
        }
        return QWidget::eventFilter(objeto, evento);
    }
    if (objeto == EditNombre && evento->type() == QEvent::FocusIn) {
        data::DataSet *t = DatosComunes->tListados;
        // Entering the name field decides the permission anew from the current listing: open for
        // an ordinary listing, closed for a template or when there is none. A template unlocked by
        // key is therefore locked again when the focus comes back to this field.
        permitirModificar(t->isActive() && t->recordCount() > 0 && idListadoRejilla() != 0 && !esPlantilla(*t));
    } else if (objeto == EditNombre && evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        const QString configurada = TeclaDesbloqueo ? TeclaDesbloqueo().trimmed() : QString();
        if (!configurada.isEmpty() && (tecla->modifiers() & Qt::ControlModifier)) {
            const QKeySequence secuencia(configurada);
            // Only the key of the first combination is compared, and Ctrl must be held whatever
            // the setting says. With "F5" configured, Ctrl+F5 matches and F5 alone does not;
            // "Ctrl+F5" behaves the same.
            if (!secuencia.isEmpty() && secuencia[0].key() == Qt::Key(tecla->key())) {
                // Unlocks the current listing even if it is a template, until the listings query
                // scrolls or this field gains the focus again. The same key shows or hides the
                // template-marking button, and the event is consumed so that the field does not
                // act on it.
                permitirModificar(true);
                BotonMarcarGenerador->setVisible(!BotonMarcarGenerador->isVisible());
                return true;
            }
        }
    }
    return QWidget::eventFilter(objeto, evento);
}
