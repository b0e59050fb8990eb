/*
 * Builds the report designer's main window around one document and turns the user's actions into
 * commands on that document's undo stack. The document's signals come back to refresh the enabled
 * actions and the band warnings in the status bar, so editing methods don't update them by hand.
 * File choice, questions, notices, group expressions and the preview go through function members
 * that the constructor fills and callers test before use. Construction order matters: canvas and
 * panels come first, then buildActions(), then updateActions(), which finds the actions by object
 * name. Saving writes the layout into m_blob, marks the stack clean and emits a signal; loading
 * replaces the layout and then reteaches the catalogue its queries.
 */
#include "platform/report/designer/designerwindow.h"

#include "platform/report/designer/bandcommands.h"
#include "platform/report/designer/canvasruler.h"
#include "platform/report/designer/datasetpanel.h"
#include "platform/report/designer/designercanvas.h"
#include "platform/report/designer/designerdocument.h"
#include "platform/report/designer/expressiondialog.h"
#include "platform/report/designer/fieldcatalog.h"
#include "platform/report/designer/itemclipboard.h"
#include "platform/report/designer/itemcommands.h"
#include "platform/report/designer/itemfactory.h"
#include "platform/report/designer/layouttree.h"
#include "platform/report/designer/pagesetupdialog.h"
#include "platform/report/designer/previewwindow.h"
#include "platform/report/designer/propertyinspector.h"
#include "platform/report/designer/propertymodel.h"
#include "platform/report/designer/querycommands.h"
#include "platform/report/designer/querydialog.h"
#include "platform/report/designer/reportcommands.h"
#include "platform/report/render/picturefile.h"
#include "platform/report/render/renderer.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QScrollArea>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QUndoStack>

namespace report::designer {
namespace {

// Passed as a plain int to align(), whose switch reads it. Both enumerations start at 0, so
// AlignLeft and BandLeft are the same number: a value from one must not reach the method that
// expects the other.
enum AlignHow { AlignLeft, AlignRight, AlignTop, AlignBottom, CenterH, CenterV, SameWidth, SameHeight, SameSize };
// The same idea for alignToBand(), where the reference is the band and not another control, so
// there are no size entries.
enum BandAlign { BandLeft, BandRight, BandTop, BandBottom, BandCenterH, BandCenterV };

// Ties a band kind to the object name of the menu action that adds it.
struct BandAction {
    BandKind kind;
    const char *name;
};
// buildActions() walks this table in order, so it also fixes the order of the entries in the bands
// menu. Each name becomes an object name and must stay distinct from those of the other actions,
// or action() could return the wrong one.
constexpr BandAction kBandActions[] = {
    {BandKind::Title, "bandaTitulo"},           {BandKind::PageHeader, "bandaCabeceraPagina"},
    {BandKind::ColumnHeader, "bandaCabeceraColumnas"}, {BandKind::GroupHeader, "bandaCabeceraGrupo"},
    {BandKind::Detail, "bandaDetalle"},         {BandKind::Child, "bandaHija"},
    {BandKind::SubDetailHeader, "bandaCabeceraSubdetalle"}, {BandKind::SubDetail, "bandaSubdetalle"},
    {BandKind::SubDetailFooter, "bandaPieSubdetalle"}, {BandKind::GroupFooter, "bandaPieGrupo"},
    {BandKind::Summary, "bandaResumen"},        {BandKind::PageFooter, "bandaPiePagina"}};

// Kinds a layout may hold once; addBand() refuses a second one. Group bands, sub-detail bands and
// child bands are left out because a report can have several groups, sub-details and children.
bool isUniqueKind(BandKind k)
{
    return k == BandKind::Title || k == BandKind::PageHeader || k == BandKind::ColumnHeader || k == BandKind::Detail
           || k == BandKind::Summary || k == BandKind::PageFooter;
}

} // namespace

// The offered datasets and the query factory are kept as plain pointers, handed to the catalogue
// here and to the renderer on every run, so they must outlive the window. The document is a child
// of the window, while the catalogue is held by a unique pointer.
DesignerWindow::DesignerWindow(const DesignerSettings &settings, const DataSetRegistry *offered, QueryDataSetFactory *queries,
                               QWidget *parent)
    : QMainWindow(parent), m_settings(settings), m_offered(offered), m_queries(queries), m_doc(new DesignerDocument(this)),
      m_catalog(std::make_unique<FieldCatalog>(offered, queries, settings.sortedFieldList))
{
    setWindowTitle(settings.caption);
    // Created without a parent; the scroll area takes ownership when it receives the canvas below.
    // The rulers need both, so they are built after them.
    m_canvas = new DesignerCanvas(m_doc);
    m_canvas->setObjectName(QStringLiteral("lienzo"));
    m_canvas->setCatalog(m_catalog.get());
    auto *centre = new QWidget(this);
    auto *grid = new QGridLayout(centre);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    m_scroll = new QScrollArea(centre);
    m_scroll->setWidget(m_canvas);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_hRuler = new CanvasRuler(Qt::Horizontal, m_canvas, m_doc, m_scroll, centre);
    m_hRuler->setObjectName(QStringLiteral("reglaHorizontal"));
    m_vRuler = new CanvasRuler(Qt::Vertical, m_canvas, m_doc, m_scroll, centre);
    m_vRuler->setObjectName(QStringLiteral("reglaVertical"));
    auto *corner = new QLabel(QStringLiteral("mm"), centre);
    corner->setFixedSize(CanvasRuler::kThickness, CanvasRuler::kThickness);
    corner->setAlignment(Qt::AlignCenter);
    // The grid puts the corner label at the crossing of the two rulers, with the canvas below and
    // to the right: the horizontal ruler shares the canvas's column and the vertical one its row,
    // which keeps them lined up.
    grid->addWidget(corner, 0, 0);
    grid->addWidget(m_hRuler, 0, 1);
    grid->addWidget(m_vRuler, 1, 0);
    grid->addWidget(m_scroll, 1, 1);
    setCentralWidget(centre);
    // Filled by showProblems(); the stretch factor of 1 lets it take the free width of the status
    // bar.
    m_problems = new QLabel(this);
    m_problems->setObjectName(QStringLiteral("avisosBandas"));
    m_problems->setStyleSheet(QStringLiteral("color: #a00000"));
    statusBar()->addWidget(m_problems, 1);

    m_dataSets = new DataSetPanel(m_doc, m_catalog.get());
    m_tree = new LayoutTree(m_doc);
    m_inspector = new PropertyInspector(m_doc, m_catalog.get());
    // Wraps a panel in a dock that can be moved and floated but has no close button, since the
    // closable feature is left out. The object name identifies the dock independently of its
    // visible title.
    auto dock = [this](const QString &title, const char *name, QWidget *w, Qt::DockWidgetArea area) {
        auto *d = new QDockWidget(title, this);
        d->setObjectName(QLatin1String(name));
        d->setWidget(w);
        d->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
        addDockWidget(area, d);
        return d;
    };
    dock(QStringLiteral("Datos"), "dockDatos", m_dataSets, Qt::LeftDockWidgetArea);
    dock(QStringLiteral("Estructura"), "dockEstructura", m_tree, Qt::LeftDockWidgetArea);
    dock(QStringLiteral("Propiedades"), "dockPropiedades", m_inspector, Qt::RightDockWidgetArea);

    // Returns an empty string when the user cancels, which both callers take as "do nothing". The
    // one function serves import and export: only an import demands that the file already exists.
    m_chooseFile = [this](bool save) {
        const QString filter = m_settings.fileFilter;
        QFileDialog dialog(this, save ? QStringLiteral("Exportar") : QStringLiteral("Importar"), QString(), filter);
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(m_settings.defaultSuffix);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first() : QString();
    };
    m_notify = [this](const QString &text) { QMessageBox::warning(this, QStringLiteral("Aviso"), text); };
    // The answer comes back as a QMessageBox button; askToKeepChanges() and removeBand() compare
    // it with Yes and Cancel.
    m_ask = [this](const QString &text) {
        return QMessageBox::question(this, QStringLiteral("Aviso"), text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    };
    m_choosePicture = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Cargar imagen"), QString(),
                                            QStringLiteral("Imágenes (*.png *.jpg *.jpeg *.bmp *.gif)"));
    };
    // Returns the expression text, or an empty string on cancel, which askGroup() ignores. The
    // dataset names are read when the dialog opens, so queries added since the window was built
    // are offered too.
    m_chooseGroup = [this] {
        ExpressionDialog dialog(m_catalog.get(), m_catalog->dataSetNames(m_doc->layout()), m_doc->layout().masterDataSet, this);
        dialog.setWindowTitle(QStringLiteral("Nuevo grupo: expresión que lo agrupa"));
        return dialog.exec() == QDialog::Accepted ? dialog.expression() : QString();
    };
    // The window shares ownership of the pages, so they live as long as the preview needs them,
    // even after preview() has returned. It deletes itself on closing and does not block the
    // designer.
    m_showPreview = [this](std::shared_ptr<const PreparedPages> pages) {
        auto *w = new PreviewWindow(std::move(pages), this);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setModal(false);
        w->showMaximized();
    };

    // Must follow the creation of the canvas, since it reads the snap setting and connects to the
    // canvas, and must precede updateActions(), which dereferences the actions made here.
    buildActions();
    // A change to the layout can alter what is possible without altering the selection, for
    // example when an undo removes a band, so the actions follow both signals.
    connect(m_doc, &DesignerDocument::selectionChanged, this, &DesignerWindow::updateActions);
    connect(m_doc, &DesignerDocument::changed, this, &DesignerWindow::updateActions);
    connect(m_doc, &DesignerDocument::changed, this, &DesignerWindow::showProblems);
    connect(m_canvas, &DesignerCanvas::editItemRequested, this, &DesignerWindow::editExpression);
    connect(m_inspector->model(), &PropertyModel::refused, this, &DesignerWindow::notify);
    // Nothing has signalled yet at this point, so the first state of the actions and of the
    // warning label is set by hand.
    updateActions();
    showProblems();
    resize(1280, 860);
}

DesignerWindow::~DesignerWindow()
{
    // The views go first, while the document and the catalogue still live: an inspector editor
    // left open commits its text when it is destroyed, and nothing may listen any more.
    disconnect(m_doc, nullptr, nullptr, nullptr);
    // Only the direct children are taken: qDeleteAll needs a list in which no entry is destroyed
    // by the deletion of another.
    qDeleteAll(findChildren<QDockWidget *>(Qt::FindDirectChildrenOnly));
    // takeCentralWidget() hands ownership back, so the widget has to be deleted here. The canvas
    // and the rulers go with it.
    delete takeCentralWidget();
}

// Returns null for a name no action carries. updateActions() uses the result without testing it,
// so a name changed in buildActions() has to be changed there too.
QAction *DesignerWindow::action(const QString &objectName) const { return findChild<QAction *>(objectName); }

// Creates an action owned by the window, names it and puts it in the menu. It hides the base
// class's addAction, hence the qualified call inside.
QAction *DesignerWindow::addAction(QMenu *menu, const QString &text, const char *name, const QKeySequence &shortcut)
{
    auto *a = new QAction(text, this);
    a->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    menu->addAction(a);
    // Adding the action to the window as well as to the menu ties its shortcut to the window
    // itself and not just to the menu.
    QMainWindow::addAction(a);
    return a;
}

// Builds every menu and the toolbar once. Actions whose state depends on the selection are left
// enabled here and set by updateActions(); those that depend on the settings alone, the logo and
// the calculated field, are decided here for good.
void DesignerWindow::buildActions()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&Archivo"));
    QToolBar *tools = addToolBar(QStringLiteral("Herramientas"));
    tools->setObjectName(QStringLiteral("herramientas"));
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);

    QAction *save = addAction(file, QStringLiteral("&Guardar"), "guardar", QKeySequence::Save);
    connect(save, &QAction::triggered, this, &DesignerWindow::saveToBlob);
    connect(addAction(file, QStringLiteral("&Abrir fichero..."), "abrir", QKeySequence::Open), &QAction::triggered, this,
            &DesignerWindow::openFromFile);
    connect(addAction(file, QStringLiteral("Guardar en &fichero..."), "guardarComo", QKeySequence::SaveAs), &QAction::triggered,
            this, &DesignerWindow::saveToChosenFile);
    file->addSeparator();
    connect(addAction(file, QStringLiteral("&Preparar página..."), "prepararPagina"), &QAction::triggered, this,
            &DesignerWindow::pageSetup);
    QAction *previewAction = addAction(file, QStringLiteral("&Vista previa"), "vistaPrevia", QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(previewAction, &QAction::triggered, this, &DesignerWindow::preview);
    file->addSeparator();
    connect(addAction(file, QStringLiteral("&Cerrar"), "cerrar"), &QAction::triggered, this, &QWidget::close);

    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edición"));
    // The undo stack makes these two actions itself and keeps their enabled state and text up to
    // date. They therefore bypass the addAction() helper and get their names, shortcuts and place
    // in the window by hand.
    QAction *undo = m_doc->undoStack()->createUndoAction(this, QStringLiteral("&Deshacer"));
    undo->setObjectName(QStringLiteral("deshacer"));
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = m_doc->undoStack()->createRedoAction(this, QStringLiteral("&Rehacer"));
    redo->setObjectName(QStringLiteral("rehacer"));
    redo->setShortcut(QKeySequence::Redo);
    edit->addAction(undo);
    edit->addAction(redo);
    QMainWindow::addAction(undo);
    QMainWindow::addAction(redo);
    edit->addSeparator();
    // Copying has to come first, as the removal empties the selection it reads. updateActions()
    // enables this action only with controls selected; without any, removeSelection() would go on
    // to remove the selected band, which was never copied.
    connect(addAction(edit, QStringLiteral("Cor&tar"), "cortar", QKeySequence::Cut), &QAction::triggered, this, [this] {
        copySelection();
        removeSelection();
    });
    connect(addAction(edit, QStringLiteral("&Copiar"), "copiar", QKeySequence::Copy), &QAction::triggered, this,
            &DesignerWindow::copySelection);
    connect(addAction(edit, QStringLiteral("&Pegar"), "pegar", QKeySequence::Paste), &QAction::triggered, this, &DesignerWindow::paste);
    connect(addAction(edit, QStringLiteral("&Borrar"), "borrar", QKeySequence::Delete), &QAction::triggered, this,
            &DesignerWindow::removeSelection);
    edit->addSeparator();
    connect(addAction(edit, QStringLiteral("&Expresión..."), "editarExpresion"), &QAction::triggered, this, [this] {
        // An expression is edited one control at a time; with none or several selected nothing
        // happens. editExpression() checks the control's kind.
        if (m_doc->selectedItems().size() == 1)
            editExpression(m_doc->selectedItems().first());
    });

    QMenu *insert = menuBar()->addMenu(QStringLiteral("&Insertar"));
    auto *group = new QActionGroup(this);
    // Optional exclusivity allows at most one insert action to be checked and also lets the user
    // click the checked one again to leave insert mode.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    const struct {
        const char *text;
        const char *name;
        NewItemKind kind;
    } inserts[] = {{"Etiqueta", "insertarEtiqueta", {ItemKind::Label}},
                   {"Campo", "insertarCampo", {ItemKind::DataField}},
                   {"Dato del sistema", "insertarDatoSistema", {ItemKind::SystemData}},
                   {"Memo", "insertarMemo", {ItemKind::Memo}},
                   {"Línea", "insertarLinea", {ItemKind::Shape, ShapeKind::HorizontalLine}},
                   {"Rectángulo", "insertarRectangulo", {ItemKind::Shape, ShapeKind::Rectangle}},
                   {"Imagen", "insertarImagen", {ItemKind::Image}}};
    // Checking an action arms the canvas with its kind and unchecking it disarms the canvas, so
    // the checked state and the canvas mode move together.
    for (const auto &i : inserts) {
        QAction *a = addAction(insert, QString::fromUtf8(i.text), i.name);
        a->setCheckable(true);
        group->addAction(a);
        tools->addAction(a);
        // Copied out of the loop entry because the lambda outlives the local table; capturing the
        // entry by reference would leave it dangling once this method returns.
        const NewItemKind kind = i.kind;
        connect(a, &QAction::toggled, this, [this, kind](bool on) {
            if (on)
                m_canvas->setInsertKind(kind);
            else
                m_canvas->setInsertKind(std::nullopt);
        });
    }
    // Unchecking the action fires its toggled signal, which clears the canvas's insert kind, so
    // one check places one control. No action is checked when a calculated field was placed, as
    // that entry is not in the group.
    connect(m_canvas, &DesignerCanvas::insertFinished, this, [this, group] {
        if (QAction *a = group->checkedAction())
            a->setChecked(false);
        editAfterInsert();
    });
    insert->addSeparator();
    connect(addAction(insert, QStringLiteral("Cargar &imagen..."), "cargarImagen"), &QAction::triggered, this,
            &DesignerWindow::choosePicture);
    QAction *logo = addAction(insert, QStringLiteral("&Logotipo de la empresa"), "insertarLogotipo");
    // Both the dataset and the field must be configured. Whether the field really exists among the
    // current data is checked later, on insertion.
    logo->setEnabled(!m_settings.logoDataSet.isEmpty() && !m_settings.logoField.isEmpty());
    connect(logo, &QAction::triggered, this, &DesignerWindow::insertCompanyLogo);
    insert->addSeparator();
    QAction *calculated = addAction(insert, QStringLiteral("Campo &calculado..."), "campoCalculado");
    calculated->setEnabled(m_settings.newCalculatedFields);
    tools->addAction(calculated);
    connect(calculated, &QAction::triggered, this, &DesignerWindow::insertCalculatedField);

    QMenu *bands = menuBar()->addMenu(QStringLiteral("&Bandas"));
    for (const BandAction &b : kBandActions) {
        const BandKind kind = b.kind;
        // A group header gets its own wording and handler because it needs an expression first;
        // the other kinds go straight to addBand().
        QAction *a = addAction(bands, bandKindText(kind) + (kind == BandKind::GroupHeader ? QStringLiteral(" (nuevo grupo)...") : QString()), b.name);
        if (kind == BandKind::GroupHeader)
            connect(a, &QAction::triggered, this, &DesignerWindow::askGroup);
        else
            connect(a, &QAction::triggered, this, [this, kind] { addBand(kind); });
    }
    bands->addSeparator();
    connect(addAction(bands, QStringLiteral("Borrar banda"), "borrarBanda"), &QAction::triggered, this, &DesignerWindow::removeBand);

    QMenu *alignMenu = menuBar()->addMenu(QStringLiteral("&Alinear"));
    tools->addSeparator();
    const struct {
        const char *text;
        const char *name;
        AlignHow how;
    } aligns[] = {{"Alinear a la izquierda", "alinearIzquierda", AlignLeft}, {"Alinear a la derecha", "alinearDerecha", AlignRight},
                  {"Alinear arriba", "alinearArriba", AlignTop},           {"Alinear abajo", "alinearAbajo", AlignBottom},
                  {"Centrar horizontalmente", "centrarHorizontal", CenterH}, {"Centrar verticalmente", "centrarVertical", CenterV},
                  {"Mismo ancho", "mismoAncho", SameWidth},                {"Mismo alto", "mismoAlto", SameHeight},
                  {"Mismo tamaño", "mismoTamano", SameSize}};
    for (const auto &a : aligns) {
        // Taken as a value for the lambda, like the insert kinds above.
        const int how = a.how;
        connect(addAction(alignMenu, QString::fromUtf8(a.text), a.name), &QAction::triggered, this, [this, how] { align(how); });
    }
    alignMenu->addSeparator();
    const struct {
        const char *text;
        const char *name;
        BandAlign how;
    } bandAligns[] = {{"A la izquierda de la banda", "bandaIzquierda", BandLeft}, {"A la derecha de la banda", "bandaDerecha", BandRight},
                      {"Arriba en la banda", "bandaArriba", BandTop}, {"Abajo en la banda", "bandaAbajo", BandBottom},
                      {"Centrar en la banda (horizontal)", "bandaCentroHorizontal", BandCenterH},
                      {"Centrar en la banda (vertical)", "bandaCentroVertical", BandCenterV}};
    for (const auto &a : bandAligns) {
        const int how = a.how;
        connect(addAction(alignMenu, QString::fromUtf8(a.text), a.name), &QAction::triggered, this, [this, how] { alignToBand(how); });
    }
    alignMenu->addSeparator();
    connect(addAction(alignMenu, QStringLiteral("Traer al frente"), "traerAlFrente"), &QAction::triggered, this, [this] { restack(true); });
    connect(addAction(alignMenu, QStringLiteral("Enviar al fondo"), "enviarAlFondo"), &QAction::triggered, this, [this] { restack(false); });
    alignMenu->addSeparator();
    connect(addAction(alignMenu, QStringLiteral("Paso de la rejilla..."), "pasoRejilla"), &QAction::triggered, this,
            &DesignerWindow::chooseGrid);
    QAction *grid = addAction(alignMenu, QStringLiteral("Ajustar a la rejilla"), "rejilla");
    grid->setCheckable(true);
    // The initial state is copied from the canvas before the signal is connected, so it is not
    // sent back as if the user had changed it.
    grid->setChecked(m_canvas->snapToGrid());
    connect(grid, &QAction::toggled, m_canvas, &DesignerCanvas::setSnapToGrid);

    QMenu *queries = menuBar()->addMenu(QStringLiteral("C&onsultas"));
    // An index of -1 stands for a new query; the handler for accepting the dialog adds instead of
    // replacing when the index is negative.
    connect(addAction(queries, QStringLiteral("&Nueva consulta..."), "nuevaConsulta"), &QAction::triggered, this,
            [this] { openQueryDialog(-1); });
    // Finds the selected query by name, ignoring case, and passes its position. Should another
    // entry match as well, openQueryDialog() returns at once, since a dialog is already open.
    connect(addAction(queries, QStringLiteral("&Modificar consulta..."), "modificarConsulta"), &QAction::triggered, this, [this] {
        const QList<LayoutQuery> &qs = m_doc->layout().queries;
        for (int i = 0; i < qs.size(); ++i) {
            if (qs[i].name.compare(m_doc->selectedQuery(), Qt::CaseInsensitive) == 0)
                openQueryDialog(i);
        }
    });
    connect(addAction(queries, QStringLiteral("&Borrar consulta"), "borrarConsulta"), &QAction::triggered, this,
            &DesignerWindow::removeQuery);

    QMenu *view = menuBar()->addMenu(QStringLiteral("&Ver"));
    // The canvas reports pixels per millimetre, while setZoom() is given a factor. Dividing by 96
    // / 25.4, about 3.78 pixels per millimetre, turns one into the other: at 3.78 the factor is 1
    // and this step asks for 1.25. Zooming out divides by the same 1.25, so one step each way
    // returns to the start.
    connect(addAction(view, QStringLiteral("Ampliar"), "ampliar", QKeySequence::ZoomIn), &QAction::triggered, this,
            [this] { m_canvas->setZoom(m_canvas->pixelsPerMm() / (96.0 / 25.4) * 1.25); });
    connect(addAction(view, QStringLiteral("Reducir"), "reducir", QKeySequence::ZoomOut), &QAction::triggered, this,
            [this] { m_canvas->setZoom(m_canvas->pixelsPerMm() / (96.0 / 25.4) / 1.25); });

    // Save and preview were created before the toolbar's other entries but not added to it.
    // Preview goes in front of the first entry, save in front of preview, and the separator at
    // position 2, just after them. The bar then reads: save, preview, separator, insert kinds,
    // calculated field, separator, undo, redo.
    tools->insertAction(tools->actions().value(0), previewAction);
    tools->insertAction(previewAction, save);
    tools->insertSeparator(tools->actions().value(2));
    tools->addAction(undo);
    tools->addAction(redo);
}

// Sets the enabled state of the actions that depend on the selection. It runs on every change and
// selection signal, so it only reads the document.
void DesignerWindow::updateActions()
{
    const int items = int(m_doc->selectedItems().size());
    // Delete also accepts a selected band without controls, because removeSelection() falls back
    // to removing the band. Copy and cut work on controls only.
    for (const char *name : {"copiar", "cortar", "borrar"})
        action(QLatin1String(name))->setEnabled(items > 0 || (!m_doc->selectedBand().isEmpty() && QByteArray(name) == "borrar"));
    // Aligning needs a second control: the first selected one is the reference and stays where it
    // is.
    for (const char *name : {"alinearIzquierda", "alinearDerecha", "alinearArriba", "alinearAbajo", "centrarHorizontal",
                             "centrarVertical", "mismoAncho", "mismoAlto", "mismoTamano"})
        action(QLatin1String(name))->setEnabled(items > 1);
    for (const char *name : {"bandaIzquierda", "bandaDerecha", "bandaArriba", "bandaAbajo", "bandaCentroHorizontal",
                             "bandaCentroVertical", "traerAlFrente", "enviarAlFondo"})
        action(QLatin1String(name))->setEnabled(items > 0);
    action(QStringLiteral("borrarBanda"))->setEnabled(m_doc->targetBand() >= 0);
    // Stays null unless exactly one control is selected, so the two tests below cover none,
    // several and a control that can't be found.
    const ReportItem *one = items == 1 ? m_doc->item(m_doc->selectedItems().first()) : nullptr;
    action(QStringLiteral("editarExpresion"))->setEnabled(one && one->kind == ItemKind::Expression);
    action(QStringLiteral("cargarImagen"))->setEnabled(one && one->kind == ItemKind::Image);
    // Adding or changing a query needs the permission and a factory to run it with. Deleting needs
    // the permission and a selected query, but no factory.
    const bool sql = m_settings.editSql && m_queries;
    action(QStringLiteral("nuevaConsulta"))->setEnabled(sql);
    action(QStringLiteral("modificarConsulta"))->setEnabled(sql && !m_doc->selectedQuery().isEmpty());
    action(QStringLiteral("borrarConsulta"))->setEnabled(m_settings.editSql && !m_doc->selectedQuery().isEmpty());
}

// Single exit for messages to the user; without a handler the text is dropped.
void DesignerWindow::notify(const QString &text)
{
    if (m_notify)
        m_notify(text);
}

// Loads a layout held as bytes. Empty or blank bytes give a fresh listing. The bytes are read into
// a local layout first, so on failure the open document and m_blob keep their contents and the
// reason goes into error, if given.
bool DesignerWindow::loadBlob(const QByteArray &bytes, QString *error)
{
    Layout l = DesignerDocument::newListing();
    if (!bytes.trimmed().isEmpty()) {
        ReadError e;
        if (!l.read(bytes, &e)) {
            if (error)
                *error = e.message;
            return false;
        }
    }
    m_doc->resetLayout(l);
    m_blob = bytes;
    // Warnings don't stop the load: the layout is already in place when they are shown.
    for (const QString &warning : l.readWarnings())
        notify(warning);
    afterLoad();
    return true;
}

// Loads a layout from disk and, like loadBlob(), leaves the document alone on failure. m_blob is
// not touched, so it still holds the bytes last loaded or saved there. With runAfterLoad false,
// the catalogue, the data panel and the hook are not brought up to date.
bool DesignerWindow::loadFile(const QString &fileName, QString *error, bool runAfterLoad)
{
    Layout l;
    ReadError e;
    if (!l.load(fileName, &e)) {
        if (error)
            *error = e.message;
        return false;
    }
    m_doc->resetLayout(l);
    for (const QString &warning : l.readWarnings())
        notify(warning);
    if (runAfterLoad)
        afterLoad();
    return true;
}

// The catalogue learns the layout's queries before the panel that reads from it is refreshed; the
// other way round the panel would be drawn from the previous knowledge. The hook runs last and so
// finds a window that is up to date.
void DesignerWindow::afterLoad()
{
    m_catalog->learnQueries(m_doc->layout());
    m_dataSets->refresh();
    if (m_afterLoad)
        m_afterLoad(*this);
}

// Writes a copy to disk without touching the undo stack, so the document still counts as modified
// against m_blob.
bool DesignerWindow::saveFile(const QString &fileName, QString *error) const
{
    return m_doc->layout().save(fileName, error);
}

// This is what counts as saving in this window: it alone marks the undo stack clean here. m_blob
// and m_blobSaved are set before the signal, so a receiver that looks at the window finds the new
// state.
void DesignerWindow::saveToBlob()
{
    m_blob = m_doc->layout().write();
    m_blobSaved = true;
    m_doc->undoStack()->setClean();
    emit blobSavedTo(m_blob);
}

// Tells whether the caller may go on and replace or close the document. A clean stack passes
// without a question. Yes saves first and passes, No passes and leaves the changes unsaved, Cancel
// stops the caller.
bool DesignerWindow::askToKeepChanges()
{
    if (m_doc->undoStack()->isClean())
        return true;
    // without anyone to ask, the changes are kept: nothing is thrown away unasked
    const int answer = m_ask ? m_ask(QStringLiteral("El listado tiene cambios sin guardar.\n¿Desea guardarlos?")) : QMessageBox::Cancel;
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::Yes)
        saveToBlob();
    return true;
}

// The question about unsaved changes comes before the file choice. A cancelled choice leaves the
// document as it was, and so does a file that can't be read, which is reported.
void DesignerWindow::openFromFile()
{
    if (!askToKeepChanges())
        return;
    const QString name = m_chooseFile ? m_chooseFile(false) : QString();
    if (name.isEmpty())
        return;
    QString error;
    if (!loadFile(name, &error))
        notify(error);
}

void DesignerWindow::saveToChosenFile()
{
    QString name = m_chooseFile ? m_chooseFile(true) : QString();
    if (name.isEmpty())
        return;
    // Covers a chooser that returns a bare name: with the default suffix, "ventas" becomes
    // "ventas.QR2", while "ventas.txt" is kept as typed.
    if (QFileInfo(name).suffix().isEmpty())
        name += QLatin1Char('.') + m_settings.defaultSuffix;
    QString error;
    if (!saveFile(name, &error))
        notify(error);
}

// Runs the report and returns its pages, or null when there are none to show. Callers tell the two
// null cases apart by the error text: a failed run or an exception leaves its reason there, a
// cancelled run leaves it empty.
std::shared_ptr<const PreparedPages> DesignerWindow::preparePages(QString *error)
{
    auto pages = std::make_shared<PreparedPages>();
    const Layout layout = m_doc->layout();  // the run works on its own copy, whatever happens meanwhile
    Renderer renderer(layout);
    renderer.setDataSets(m_offered);
    // The explicit master dataset is passed on only when one has been set, after the offered
    // datasets.
    if (m_master)
        renderer.setMasterDataSet(m_master);
    renderer.setQueryFactory(m_queries);
    if (m_progress) {
        renderer.onProgress([this, &renderer](int percent) {
            // A false answer from the progress function cancels the renderer. run() may still
            // return true then, which is why wasCancelled() is asked afterwards.
            if (!m_progress(percent))
                renderer.cancel();
        });
    }
    try {
        if (!renderer.run(pages.get(), error))
            return nullptr;
    } catch (const std::exception &e) {
        // an expression that overflows, a dataset that fails while read: the run ends with its reason
        if (error)
            *error = QString::fromUtf8(e.what());
        return nullptr;
    }
    if (renderer.wasCancelled()) {
        if (error)
            error->clear();
        // Clearing the text is what lets preview() stay silent after the user's own cancellation.
        return nullptr;
    }
    return pages;
}

// The free function needs its full name because this method hides it inside the class.
QStringList DesignerWindow::bandProblems() const { return report::designer::bandProblems(m_doc->layout()); }

// The status bar has room for one line, so it shows the first problem and how many more there are:
// with three problems the text ends in " (y 2 más)". The tooltip lists them all, one per line.
void DesignerWindow::showProblems()
{
    const QStringList problems = bandProblems();
    m_problems->setText(problems.isEmpty() ? QString() : problems.first() + (problems.size() > 1 ? QStringLiteral(" (y %1 más)").arg(problems.size() - 1) : QString()));
    m_problems->setToolTip(problems.join(QLatin1Char('\n')));
}

// Band problems are reported but do not stop the run. Without a progress function of its own, the
// window supplies a cancellable progress dialog for this run only.
void DesignerWindow::preview()
{
    // a band that cannot print is named before the run, which would fail or leave it out
    const QStringList problems = bandProblems();
    if (!problems.isEmpty())
        notify(problems.join(QLatin1Char('\n')));
    QProgressDialog *window = nullptr;
    // Kept so that the guard below can put it back; when the dialog is used this copy is empty,
    // and restoring it leaves the next preview free to make its own.
    const std::function<bool(int)> given = m_progress;
    if (!m_progress) {
        window = new QProgressDialog(QStringLiteral("Preparando el listado..."), QStringLiteral("Cancelar"), 0, 100, this);
        window->setWindowTitle(QStringLiteral("Vista previa"));
        window->setWindowModality(Qt::WindowModal);  // the layout stays as it is while it runs
        // Runs that finish quickly don't flash a dialog: it waits 300 ms before it may appear.
        window->setMinimumDuration(300);
        // Processing events here lets the dialog repaint and take the click on its cancel button
        // while the run occupies this thread. The lambda keeps a bare pointer to the dialog, so it
        // must be replaced before the dialog is destroyed.
        m_progress = [window](int percent) {
            window->setValue(percent);
            QCoreApplication::processEvents();
            return !window->wasCanceled();
        };
    }
    QString error;
    std::shared_ptr<const PreparedPages> pages;
    {
        // the progress window goes, and the caller's progress comes back, however the run ends
        const auto restore = qScopeGuard([&] {
            if (window) {
                m_progress = given;
                window->deleteLater();
            }
        });
        pages = preparePages(&error);
    }
    if (!pages) {
        if (!error.isEmpty())
            notify(error);
        return;
    }
    if (m_showPreview)
        m_showPreview(pages);
}

// Opens the page dialog without blocking. A dialog still alive as a child means one is already
// open, and a second request is ignored.
void DesignerWindow::pageSetup()
{
    if (findChild<PageSetupDialog *>())
        return;
    auto *dialog = new PageSetupDialog(m_doc->layout().page, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        // The earlier settings are taken on acceptance, so undo returns to what the document held
        // at that moment. Only the page differs between the two copies; the other report settings
        // go through unchanged.
        const ReportSettings before = ReportSettings::of(m_doc->layout());
        ReportSettings after = before;
        after.page = dialog->pageSetup();
        m_doc->undoStack()->push(new ChangeReportCommand(m_doc, before, after, QStringLiteral("Preparar página")));
    });
    dialog->open();
}

// Adds a band of the given kind and selects it. Returns false, after a message, for a second band
// of a unique kind or a child with no band to hang from. Links between bands are stored as names
// in the owning band, so a header or footer may need a second command to change its owner.
bool DesignerWindow::addBand(BandKind kind)
{
    const Layout &l = m_doc->layout();
    if (isUniqueKind(kind)) {
        for (const Band &b : l.bands) {
            if (b.kind == kind) {
                notify(QStringLiteral("El informe ya tiene una banda de tipo \"%1\".").arg(bandKindText(kind)));
                return false;
            }
        }
    }
    Band band = itemfactory::band(*m_doc, kind);
    QUndoStack *stack = m_doc->undoStack();
    const int target = m_doc->targetBand();
    // the header or footer a selected group or sub-detail still lacks is tied to it
    auto tieTo = [&](BandKind owner, QString Band::*link) -> int {
        int found = -1;
        if (target >= 0 && l.bands[target].kind == owner && (l.bands[target].*link).isEmpty())
            found = target;
        for (int b = 0; found < 0 && b < l.bands.size(); ++b) {
            if (l.bands[b].kind == owner && (l.bands[b].*link).isEmpty())
                found = b;
        }
        return found;
    };
    int owner = -1;
    // A pointer to the member that holds the link, so the three cases share one piece of code:
    // headerBand for a sub-detail header, footerBand for both kinds of footer.
    QString Band::*link = nullptr;
    if (kind == BandKind::GroupFooter) {
        owner = tieTo(BandKind::GroupHeader, &Band::footerBand);
        link = &Band::footerBand;
    } else if (kind == BandKind::SubDetailHeader) {
        owner = tieTo(BandKind::SubDetail, &Band::headerBand);
        link = &Band::headerBand;
    } else if (kind == BandKind::SubDetailFooter) {
        owner = tieTo(BandKind::SubDetail, &Band::footerBand);
        link = &Band::footerBand;
    }
    if (kind == BandKind::Child) {
        if (target < 0) {
            notify(QStringLiteral("Seleccione la banda de la que depende la banda hija."));
            return false;
        }
        band.parentBand = l.bands[target].name;
        // A child goes directly below its parent: with the parent at position 3 it is inserted at
        // 4. Here the link is kept in the child itself, so a single command is enough.
        stack->push(new AddBandCommand(m_doc, band, target + 1));
    } else if (owner >= 0) {
        // Copies, not references: adding the band alters the list that l refers to, and the
        // command needs the owner as it was.
        const Band before = l.bands[owner];
        Band after = before;
        after.*link = band.name;
        // The macro makes adding and linking one undo step; undoing just one of them would leave a
        // link to a band that is gone, or a band without its link.
        stack->beginMacro(QStringLiteral("Añadir banda %1").arg(band.name));
        stack->push(new AddBandCommand(m_doc, band, m_doc->insertionIndex(kind)));
        // The owner is looked up again by name because the insertion may have moved it: a
        // sub-detail at position 4 is at 5 once its header goes in at 4.
        const int at = m_doc->bandIndex(before.name);
        stack->push(new ChangeBandCommand(m_doc, at, before, after, QStringLiteral("Enlazar %1").arg(band.name)));
        stack->endMacro();
    } else {
        // Reached by kinds that have no owner, and by headers and footers for which no free owner
        // was found; those are added unlinked.
        stack->push(new AddBandCommand(m_doc, band, m_doc->insertionIndex(kind)));
    }
    m_doc->selectBand(band.name);
    return true;
}

void DesignerWindow::askGroup()
{
    const QString expression = m_chooseGroup ? m_chooseGroup() : QString();
    if (!expression.trimmed().isEmpty())
        addGroup(expression);
}

// Adds a group header and its footer, already linked, as one undo step. The expression is checked
// against the master dataset before anything is created, so a refusal leaves neither bands nor an
// undo entry.
bool DesignerWindow::addGroup(const QString &expression)
{
    QString error;
    if (expression.trimmed().isEmpty()) {
        notify(QStringLiteral("Un grupo necesita la expresión cuyo cambio lo empieza."));
        return false;
    }
    if (!m_catalog->checkExpression(expression, m_doc->layout().masterDataSet, &error)) {
        notify(QStringLiteral("La expresión del grupo no es válida: %1").arg(error));
        return false;
    }
    Band header = itemfactory::band(*m_doc, BandKind::GroupHeader);
    header.groupExpression = expression;
    QUndoStack *stack = m_doc->undoStack();
    stack->beginMacro(QStringLiteral("Añadir grupo %1").arg(header.name));
    stack->push(new AddBandCommand(m_doc, header, m_doc->insertionIndex(BandKind::GroupHeader)));
    // Created only after the header has been pushed, so the factory and insertionIndex() work on a
    // document that already contains it.
    Band footer = itemfactory::band(*m_doc, BandKind::GroupFooter);
    stack->push(new AddBandCommand(m_doc, footer, m_doc->insertionIndex(BandKind::GroupFooter)));
    // Looked up after both insertions, as the second may have shifted the header. The linked copy
    // starts from the band in the document, so only footerBand differs.
    const int at = m_doc->bandIndex(header.name);
    Band linked = m_doc->layout().bands[at];
    linked.footerBand = footer.name;
    stack->push(new ChangeBandCommand(m_doc, at, m_doc->layout().bands[at], linked, QStringLiteral("Enlazar %1").arg(footer.name)));
    stack->endMacro();
    m_doc->selectBand(header.name);
    return true;
}

// Runs after the canvas finishes an insertion and opens the new control's main property in the
// inspector. It relies on the new control being the only one selected.
void DesignerWindow::editAfterInsert()
{
    if (m_doc->selectedItems().size() != 1)
        return;
    const ReportItem *it = m_doc->item(m_doc->selectedItems().first());
    if (!it)
        return;
    // the property a new control is useless without, ready to type
    const char *property = it->kind == ItemKind::Label ? "Caption"
                           : it->kind == ItemKind::Memo ? "Lines"
                           : it->kind == ItemKind::DataField || it->kind == ItemKind::DataImage ? "DataSet"
                                                                                               : nullptr;
    // The row is -1 for kinds without such a property, such as shapes, and is negative too if the
    // inspector has no row of that name; both end here quietly.
    const int row = property ? m_inspector->model()->row(QLatin1String(property)) : -1;
    if (row < 0)
        return;
    m_inspector->view()->setCurrentIndex(m_inspector->model()->index(row, 1));  // the inspector edits its current cell
}

// Removes the target band, asking first if it holds controls. An empty band goes without a
// question. Only Yes removes a filled one; with nobody to ask the answer is taken as No.
bool DesignerWindow::removeBand()
{
    const int b = m_doc->targetBand();
    if (b < 0)
        return false;
    const Band &band = m_doc->layout().bands[b];
    if (!band.items.isEmpty()) {
        const int answer = m_ask ? m_ask(QStringLiteral("La banda %1 tiene %2 controles.\n¿Desea borrarla con ellos?").arg(band.name).arg(band.items.size()))
                                 : QMessageBox::No;
        if (answer != QMessageBox::Yes)
            return false;
    }
    m_doc->undoStack()->push(new RemoveBandCommand(m_doc, b));
    return true;
}

void DesignerWindow::choosePicture()
{
    const QStringList sel = m_doc->selectedItems();
    if (sel.size() != 1 || !m_choosePicture)
        return;
    const QString name = m_choosePicture();
    if (!name.isEmpty())
        loadPicture(sel.first(), name);
}

// Puts a picture file's contents into an image control as one undoable change. Returns false,
// leaving the control as it was, if the control is missing or of another kind, or if the file is
// not a picture or can't be opened.
bool DesignerWindow::loadPicture(const QString &itemName, const QString &fileName)
{
    const ReportItem *it = m_doc->item(itemName);
    if (!it || it->kind != ItemKind::Image)
        return false;
    // only a regular file that is a picture: its bytes go into the layout as they are
    if (loadPictureFile(fileName).isNull()) {
        notify(QStringLiteral("El fichero \"%1\" no es una imagen que se pueda cargar.").arg(fileName));
        return false;
    }
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        notify(QStringLiteral("No se puede leer el fichero \"%1\".").arg(fileName));
        return false;
    }
    ReportItem after = *it;
    after.pictureData = f.readAll();
    // The picture now travels inside the layout, so the control no longer names a file.
    after.fileName.clear();
    m_doc->undoStack()->push(new ChangeItemsCommand(m_doc, {*it}, {after}, QStringLiteral("Cargar imagen en %1").arg(itemName)));
    return true;
}

// Adds a field-bound picture control, not a copy of the logo: the image is read from the
// configured dataset field.
bool DesignerWindow::insertCompanyLogo()
{
    if (m_settings.logoDataSet.isEmpty() || m_settings.logoField.isEmpty())
        return false;
    if (!m_catalog->hasField(m_settings.logoDataSet, m_settings.logoField)) {
        notify(QStringLiteral("El logotipo de la empresa no está entre los datos de este listado."));
        return false;
    }
    // Without a selected band the first title or page header is used; the test on band ends the
    // search at the first hit.
    int band = m_doc->targetBand();
    for (int b = 0; band < 0 && b < m_doc->layout().bands.size(); ++b) {
        const BandKind k = m_doc->layout().bands[b].kind;
        if (k == BandKind::Title || k == BandKind::PageHeader)
            band = b;
    }
    if (band < 0) {
        notify(QStringLiteral("Seleccione la banda donde va el logotipo."));
        return false;
    }
    ReportItem it = itemfactory::make(*m_doc, {ItemKind::DataImage}, QPointF(0, 0));
    it.dataSet = m_settings.logoDataSet;
    it.dataField = m_settings.logoField;
    // 30 mm wide, and as high as the band within 5 to 15 mm: a band of 8 mm gives 8, one of 40
    // gives 15 and one of 3 gives 5.
    it.geometry.setSize(QSizeF(30, qMin(15.0, qMax(5.0, m_doc->layout().bands[band].height))));
    it.stretch = true;
    m_doc->undoStack()->push(new AddItemsCommand(m_doc, band, {it}, QStringLiteral("Insertar logotipo")));
    m_doc->selectItems({it.name});
    return true;
}

void DesignerWindow::chooseGrid()
{
    bool ok = false;
    // The input is limited to 0.1 to 50 mm with one decimal, so the step can't be zero; cancelling
    // keeps the current one.
    const double mm = QInputDialog::getDouble(this, QStringLiteral("Rejilla"), QStringLiteral("Paso de la rejilla (mm):"),
                                              m_canvas->gridMm(), 0.1, 50, 1, &ok);
    if (ok)
        m_canvas->setGridMm(mm);
}

// Moves each selected control against its own band; sizes stay the same. Positions are relative to
// the band, so its left and top edges are 0.
void DesignerWindow::alignToBand(int how)
{
    QList<MoveItemsCommand::Move> moves;
    for (const QString &n : m_doc->selectedItems()) {
        const ItemRef r = m_doc->locate(n);
        if (!r.isValid())
            continue;
        const Band &band = m_doc->layout().bands[r.band];
        // The printable width: a 210 mm page with margins of 10 mm gives 190. A control 30 mm wide
        // then goes to 160 when moved right and to 80 when centred.
        const double width = m_doc->layout().page.pageSize().width() - m_doc->layout().page.leftMargin - m_doc->layout().page.rightMargin;
        const QRectF g = band.items[r.item].geometry;
        QRectF t = g;
        switch (how) {
        case BandLeft: t.moveLeft(0); break;
        case BandRight: t.moveRight(width); break;
        case BandTop: t.moveTop(0); break;
        case BandBottom: t.moveBottom(band.height); break;
        case BandCenterH: t.moveLeft((width - g.width()) / 2); break;
        case BandCenterV: t.moveTop((band.height - g.height()) / 2); break;
        }
        // Keeps a control that is larger than the band from starting outside it: 200 mm aligned
        // right in 190 would start at -10 and is put at 0 instead.
        t.moveTo(qMax(0.0, t.left()), qMax(0.0, t.top()));
        // Controls already in place are left out, and with no moves left no command is pushed, so
        // undo never has an empty step.
        if (t != g)
            moves.append({n, g, t, -1});
    }
    if (!moves.isEmpty())
        m_doc->undoStack()->push(new MoveItemsCommand(m_doc, moves, QStringLiteral("Alinear con la banda")));
}

// Changes the print order of the selected controls band by band, keeping their order among
// themselves. With A B C D in a band and B and D selected, bringing to front gives A C B D and
// sending to back gives B D A C.
void DesignerWindow::restack(bool toFront)
{
    const QStringList sel = m_doc->selectedItems();
    QUndoStack *stack = m_doc->undoStack();
    bool open = false;
    for (int b = 0; b < m_doc->layout().bands.size(); ++b) {
        const QList<ReportItem> &items = m_doc->layout().bands[b].items;
        QList<ReportItem> chosen, rest;
        for (const ReportItem &it : items)
            (sel.contains(it.name, Qt::CaseInsensitive) ? chosen : rest).append(it);
        if (chosen.isEmpty())
            continue;
        // later controls print over earlier ones
        const QList<ReportItem> after = toFront ? rest + chosen : chosen + rest;
        bool same = true;
        // Compares the new order with the present one by name; a band that would not change gets
        // no command.
        for (int i = 0; i < items.size(); ++i)
            same = same && items[i].name == after[i].name;
        if (same)
            continue;
        // The macro is opened at the first real change, so a call that changes nothing leaves no
        // entry, while changes in several bands are undone together.
        if (!open) {
            stack->beginMacro(toFront ? QStringLiteral("Traer al frente") : QStringLiteral("Enviar al fondo"));
            open = true;
        }
        stack->push(new ReorderItemsCommand(m_doc, b, after, toFront ? QStringLiteral("Traer al frente") : QStringLiteral("Enviar al fondo")));
    }
    if (open)
        stack->endMacro();
}

// Selected controls take precedence: the band is removed only if no control is selected, and then
// through the question in removeBand().
void DesignerWindow::removeSelection()
{
    if (!m_doc->selectedItems().isEmpty())
        m_doc->undoStack()->push(new RemoveItemsCommand(m_doc, m_doc->selectedItems()));
    else if (!m_doc->selectedBand().isEmpty())
        removeBand();
}

// Puts copies of the selected controls on the clipboard. With nothing to copy, the clipboard's
// previous contents stay.
void DesignerWindow::copySelection()
{
    QList<ReportItem> items;
    for (const QString &n : m_doc->selectedItems()) {
        if (const ReportItem *it = m_doc->item(n))
            items.append(*it);
    }
    if (!items.isEmpty())
        QApplication::clipboard()->setMimeData(itemclipboard::toMime(items));
}

// Pastes into the target band, or into the last band if none is targeted; a layout without bands
// takes nothing. The new controls end up selected, ready to be moved.
void DesignerWindow::paste()
{
    const int band = m_doc->targetBand() >= 0 ? m_doc->targetBand() : int(m_doc->layout().bands.size()) - 1;
    if (band < 0)
        return;
    QList<ReportItem> items = itemclipboard::fromMime(QApplication::clipboard()->mimeData(), *m_doc);
    if (items.isEmpty())
        return;
    // Pasted over their originals they would hide them: shift them by one grid step.
    bool overlaps = false;
    for (const ReportItem &it : items) {
        for (const ReportItem &existing : m_doc->layout().bands[band].items)
            overlaps = overlaps || existing.geometry == it.geometry;
    }
    QStringList names;
    for (ReportItem &it : items) {
        if (overlaps)
            it.geometry.translate(m_canvas->gridMm() * 2, m_canvas->gridMm() * 2);
        names.append(it.name);
    }
    m_doc->undoStack()->push(new AddItemsCommand(m_doc, band, items, QStringLiteral("Pegar")));
    m_doc->selectItems(names);
}

// Lines up the selected controls with the first one, which never moves; the order of selection
// therefore matters. Vertical positions are offsets within each control's own band, so controls in
// different bands get the same offset, not the same height on the page.
void DesignerWindow::align(int how)
{
    const QStringList sel = m_doc->selectedItems();
    if (sel.size() < 2)
        return;
    const QRectF anchor = m_doc->item(sel.first())->geometry;
    QList<MoveItemsCommand::Move> moves;
    for (const QString &n : sel.mid(1)) {
        const QRectF g = m_doc->item(n)->geometry;
        QRectF t = g;
        // With a reference at 10 and 40 wide, its right edge is 50 and its centre 30. A control 20
        // wide goes to 30 when aligned right and to 20 when centred. The size cases keep the top
        // left corner and change only the extent.
        switch (how) {
        case AlignLeft: t.moveLeft(anchor.left()); break;
        case AlignRight: t.moveRight(anchor.right()); break;
        case AlignTop: t.moveTop(anchor.top()); break;
        case AlignBottom: t.moveBottom(anchor.bottom()); break;
        case CenterH: t.moveLeft(anchor.center().x() - g.width() / 2); break;
        case CenterV: t.moveTop(anchor.center().y() - g.height() / 2); break;
        case SameWidth: t.setWidth(anchor.width()); break;
        case SameHeight: t.setHeight(anchor.height()); break;
        case SameSize: t.setSize(anchor.size()); break;
        }
        // Centring a wide control can give a negative place: 80 wide around a centre of 30 would
        // start at -10 and is set to 0.
        t.moveTo(qMax(0.0, t.left()), qMax(0.0, t.top()));
        if (t != g)
            moves.append({n, g, t, -1});
    }
    if (!moves.isEmpty())
        m_doc->undoStack()->push(new MoveItemsCommand(m_doc, moves, QStringLiteral("Alinear controles")));
}

// Opens the expression dialog for one expression control. The pointer m_expressionDialog is shared
// with insertCalculatedField(), so only one of the two dialogs can be open.
void DesignerWindow::editExpression(const QString &itemName)
{
    const ReportItem *it = m_doc->item(itemName);
    if (!it || it->kind != ItemKind::Expression || m_expressionDialog)
        return;
    m_expressionDialog = new ExpressionDialog(m_catalog.get(), m_catalog->dataSetNames(m_doc->layout()), m_doc->layout().masterDataSet, this);
    m_expressionDialog->setAttribute(Qt::WA_DeleteOnClose);
    m_expressionDialog->setExpression(it->expression);
    ExpressionDialog *dialog = m_expressionDialog;
    // The control is captured by name and looked up again on acceptance, because the pointer found
    // above may no longer be valid by then. An unchanged expression leaves no undo entry.
    connect(dialog, &QDialog::accepted, this, [this, dialog, name = it->name] {
        const ReportItem *now = m_doc->item(name);
        if (!now || now->expression == dialog->expression())
            return;
        ReportItem after = *now;
        after.expression = dialog->expression();
        m_doc->undoStack()->push(new ChangeItemsCommand(m_doc, {*now}, {after}, QStringLiteral("Cambiar Expression de %1").arg(name)));
    });
    // Clearing the pointer on finishing, accepted or not, is what allows the next dialog to open;
    // the dialog itself is deleted on closing.
    connect(dialog, &QDialog::finished, this, [this] { m_expressionDialog = nullptr; });
    dialog->open();
}

// Asks for an expression and then arms the canvas with it. Accepting the dialog changes nothing in
// the layout, so there is nothing to undo until the control is placed.
void DesignerWindow::insertCalculatedField()
{
    if (m_expressionDialog)
        return;
    m_expressionDialog = new ExpressionDialog(m_catalog.get(), m_catalog->dataSetNames(m_doc->layout()), m_doc->layout().masterDataSet, this);
    m_expressionDialog->setWindowTitle(QStringLiteral("Campo calculado"));
    m_expressionDialog->setAttribute(Qt::WA_DeleteOnClose);
    ExpressionDialog *dialog = m_expressionDialog;
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        NewItemKind kind{ItemKind::Expression};
        kind.expression = dialog->expression();
        m_canvas->setInsertKind(kind);  // the next click in a band places it
    });
    connect(dialog, &QDialog::finished, this, [this] { m_expressionDialog = nullptr; });
    dialog->open();
}

// Opens the query dialog for the query at index, or for a new one if it is negative. It repeats
// the conditions of updateActions(), so a direct call is refused as well.
void DesignerWindow::openQueryDialog(int index)
{
    if (m_queryDialog || !m_queries || !m_settings.editSql)
        return;
    m_queryDialog = new QueryDialog(m_doc, m_catalog.get(), index, this);
    m_queryDialog->setAttribute(Qt::WA_DeleteOnClose);
    QueryDialog *dialog = m_queryDialog;
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        const LayoutQuery q = dialog->query();
        const int i = dialog->queryIndex();
        // The catalogue gets the field names before the command is pushed, so whatever reacts to
        // the document's change already finds them under the query's name.
        m_catalog->setQueryFields(q.name, dialog->fieldNames());
        if (i < 0) {
            m_doc->undoStack()->push(new AddQueryCommand(m_doc, q));
        } else {
            const LayoutQuery before = m_doc->layout().queries.at(i);
            QUndoStack *stack = m_doc->undoStack();
            stack->beginMacro(QStringLiteral("Modificar consulta %1").arg(q.name));
            stack->push(new ChangeQueryCommand(m_doc, i, before, q));
            // The comparison respects case, so a name changed only in its capitals is also carried
            // through to the places that use it. All of this falls within the macro and is undone
            // in one step.
            if (q.name != before.name)
                renameDataSet(before.name, q.name);
            stack->endMacro();
        }
        m_doc->selectQuery(q.name);
    });
    connect(dialog, &QDialog::finished, this, [this] { m_queryDialog = nullptr; });
    dialog->open();
}

// Renames a query and everything that reads it. Returns false for an unknown query or a blank
// name, and, after a message, for a name already taken in the document or among the offered
// datasets.
bool DesignerWindow::renameQuery(const QString &from, const QString &to)
{
    const QList<LayoutQuery> &qs = m_doc->layout().queries;
    int index = -1;
    for (int i = 0; i < qs.size(); ++i) {
        if (qs[i].name.compare(from, Qt::CaseInsensitive) == 0)
            index = i;
    }
    if (index < 0 || to.trimmed().isEmpty())
        return false;
    // The clash test is skipped when only the case changes: "clientes" to "Clientes" would
    // otherwise collide with itself.
    if (to.compare(from, Qt::CaseInsensitive) != 0 && (m_doc->nameInUse(to) || m_catalog->offeredNames().contains(to, Qt::CaseInsensitive))) {
        notify(QStringLiteral("El nombre \"%1\" ya está en uso.").arg(to));
        return false;
    }
    const LayoutQuery before = qs[index];
    LayoutQuery after = before;
    after.name = to;
    // The known fields are copied to the new name while they can still be looked up under the old
    // one.
    m_catalog->setQueryFields(to, m_catalog->fields(before.name));
    QUndoStack *stack = m_doc->undoStack();
    stack->beginMacro(QStringLiteral("Renombrar consulta %1").arg(before.name));
    stack->push(new ChangeQueryCommand(m_doc, index, before, after));
    renameDataSet(before.name, to);
    stack->endMacro();
    m_doc->selectQuery(to);
    return true;
}

// Pushes one command for each kind of place that changes, and none where nothing does. It opens no
// macro of its own: callers must have one open, or the rename would fall apart into several undo
// steps.
void DesignerWindow::renameDataSet(const QString &from, const QString &to)
{
    // controls, bands, expressions, conditions, query parameters and the master dataset that read
    // the renamed query keep reading it
    auto same = [&](const QString &name) { return name.compare(from, Qt::CaseInsensitive) == 0; };
    auto rename = [&](const QString &expression) { return renameDataSetIn(expression, from, to); };
    // Changed controls from all bands are gathered as matching pairs of old and new and sent in a
    // single command, pushed only after the loop, so the lists aren't altered while they are being
    // walked.
    QList<ReportItem> before, after;
    for (const Band &b : m_doc->layout().bands) {
        for (const ReportItem &it : b.items) {
            ReportItem changed = it;
            if (same(it.dataSet))
                changed.dataSet = to;
            changed.expression = rename(it.expression);
            changed.printWhen = rename(it.printWhen);
            if (changed.dataSet != it.dataSet || changed.expression != it.expression || changed.printWhen != it.printWhen) {
                before.append(it);
                after.append(changed);
            }
        }
    }
    const QString text = QStringLiteral("Renombrar %1").arg(from);
    if (!before.isEmpty())
        m_doc->undoStack()->push(new ChangeItemsCommand(m_doc, before, after, text));
    for (int b = 0; b < m_doc->layout().bands.size(); ++b) {
        // A copy, since the command pushed below alters the band list during this loop.
        const Band band = m_doc->layout().bands[b];
        Band changed = band;
        if (same(band.dataSet))
            changed.dataSet = to;
        changed.printWhen = rename(band.printWhen);
        changed.groupExpression = rename(band.groupExpression);
        if (changed.dataSet != band.dataSet || changed.printWhen != band.printWhen || changed.groupExpression != band.groupExpression)
            m_doc->undoStack()->push(new ChangeBandCommand(m_doc, b, band, changed, text));
    }
    if (same(m_doc->layout().masterDataSet)) {
        const ReportSettings was = ReportSettings::of(m_doc->layout());
        ReportSettings now = was;
        now.masterDataSet = to;
        m_doc->undoStack()->push(new ChangeReportCommand(m_doc, was, now, text));
    }
    for (int i = 0; i < m_doc->layout().queries.size(); ++i) {
        LayoutQuery q = m_doc->layout().queries[i];
        bool hit = false;
        for (QueryParameter &p : q.parameters) {
            // A parameter's source has the form dataset.field. Only the part before the first dot
            // is compared and replaced: renaming Clientes to Socios turns "Clientes.Codigo" into
            // "Socios.Codigo", and any later dots stay in the rest.
            if (same(p.source.section(QLatin1Char('.'), 0, 0))) {
                p.source = to + QLatin1Char('.') + p.source.section(QLatin1Char('.'), 1);
                hit = true;
            }
        }
        if (hit)
            m_doc->undoStack()->push(new ChangeQueryCommand(m_doc, i, m_doc->layout().queries[i], q));
    }
}

// Removes the selected query, matched without regard to case. It returns right after the push,
// because the list being walked has just changed.
void DesignerWindow::removeQuery()
{
    const QList<LayoutQuery> &qs = m_doc->layout().queries;
    for (int i = 0; i < qs.size(); ++i) {
        if (qs[i].name.compare(m_doc->selectedQuery(), Qt::CaseInsensitive) == 0) {
            m_doc->undoStack()->push(new RemoveQueryCommand(m_doc, i));
            return;
        }
    }
}

// Asks about unsaved changes before closing; ignoring the event keeps the window open when the
// user cancels. Without a function to ask, the window closes at once.
void DesignerWindow::closeEvent(QCloseEvent *event)
{
    if (!m_doc->undoStack()->isClean() && m_ask && !askToKeepChanges()) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace report::designer
