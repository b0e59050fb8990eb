/*
 * Lets the user choose which columns of a report go to Excel, and in what order, and runs the
 * export. Inicializar must come before the window is shown: it stores the data source, the titles
 * and the prefix from which showEvent fills the lists. The buttons move list items between the
 * available and the chosen list, each item carrying its field's name, and a choice can be saved to
 * and loaded from INI files that share the prefix. Aceptar turns the chosen items back into
 * fields, runs the exporter under a progress window and reports how it ended.
 */
#include "listings/excel/tformexportacionexcell.h"

#include "controls/common/eventpump.h"
#include "controls/grid/listacolumnas.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/progress/tformprogreso.h"
#include "controls/progress/tqprogressbar.h"
#include "core/mensajes/mensajes.h"
#include "core/mensajes/presentadormensajes.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/field.h"
#include "platform/ini/inifile.h"
#include "platform/log/registro.h"
#include "platform/text/filename.h"

#include <QApplication>
#include <QAbstractItemModel>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kSeccionFichero = QStringLiteral("FicheroExportacion");
const QString kClaveFichero = QStringLiteral("NombreFichero");
const QString kSeccionSeleccionados = QStringLiteral("ListBoxSeleccionados");
const QString kSeccionTotal = QStringLiteral("ListBoxTotal");
// Bounds the reading of a list: keys 0 to 1000, that is 1001 titles at most.
constexpr int kMaximoClaves = 1000;

// Shared by all the dialogs of the program; while it is empty the program's data folder is used.
QString g_carpetaColumnas;

QPushButton *boton(const QString &texto, const QString &ayuda, QWidget *padre, int ancho = 0)
{
    auto *b = new QPushButton(texto, padre);
    b->setToolTip(ayuda);
    // A width of 0 leaves the size to the layout.
    if (ancho)
        b->setFixedWidth(ancho);
    return b;
}

// Selects the row (the last one when past the end) and gives the list the focus.
void enfocar(QListWidget *lista, int fila)
{
    lista->setFocus();
    if (lista->count() == 0)
        return;
    // After an item is taken out, the next one has moved into its row, so asking for the same row
    // lets the user go on down the list. Taking row 4 of five leaves four items, and row 3 is
    // selected.
    lista->setCurrentRow(std::min(fila, lista->count() - 1));
}

// Values of keys 0, 1, ... of a section, up to the first missing key. A title's line breaks are
// kept in the file as the "~" they come from (a value is one line of the file).
QStringList leerLista(const IniFile &ini, const QString &seccion)
{
    QStringList lista;
    for (int i = 0; i <= kMaximoClaves; ++i) {
        const QString clave = QString::number(i);
        // A gap ends the list: with keys 0, 1 and 3 only two titles are read.
        if (!ini.valueExists(seccion, clave))
            break;
        lista.append(listacolumnas::tituloMostrado(ini.readString(seccion, clave)));
    }
    return lista;
}

// The counterpart of leerLista: keys run from 0 without gaps, since reading stops at the first one
// missing. A title of two lines, "Ventas" over "Mes", is stored as "Ventas~Mes".
void escribirLista(IniFile &ini, const QString &seccion, const QStringList &lista)
{
    for (qsizetype i = 0; i < lista.size(); ++i)
        ini.writeString(seccion, QString::number(i), QString(lista[i]).replace(u'\n', u'~'));
}

// A column of the lists: its title shown, the name of its field kept with it (the export maps
// the chosen columns by field, so two columns of one title stay two columns).
QListWidgetItem *elemento(const QString &titulo, const data::Field *campo)
{
    auto *item = new QListWidgetItem(titulo);
    // An item without a field carries no name; it can still be moved and saved, but Aceptar leaves
    // it out of the export.
    if (campo)
        item->setData(Qt::UserRole, campo->fieldName());
    return item;
}

} // namespace

// CustomizeWindowHint drops the default window buttons, so just the title, the system menu and the
// close button named here remain.
TFormExportacionExcell::TFormExportacionExcell(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormExportacionExcell"));
    setWindowTitle(QStringLiteral("   Selección de Columnas"));
    setModal(true);

    auto *titulo = new QLabel(QStringLiteral("Seleccionar Columnas a Exportar"), this);
    QFont negrita = titulo->font();
    negrita.setBold(true);
    negrita.setPointSizeF(negrita.pointSizeF() * 1.2);
    titulo->setFont(negrita);
    // A label does not paint its own background unless told to; without this the band's colour
    // would not show.
    titulo->setAutoFillBackground(true);
    QPalette banda = titulo->palette();
    banda.setColor(QPalette::Window, QColor(166, 202, 240));
    titulo->setPalette(banda);
    titulo->setContentsMargins(8, 6, 8, 6);

    ListBoxTotal = new QListWidget(this);
    ListBoxTotal->setObjectName(QStringLiteral("ListBoxTotal"));
    ListBoxTotal->setToolTip(QStringLiteral("Título de las columnas\ndisponibles."));
    ListBoxSeleccionados = new QListWidget(this);
    ListBoxSeleccionados->setObjectName(QStringLiteral("ListBoxSeleccionados"));
    ListBoxSeleccionados->setToolTip(QStringLiteral("Títulos de las columnas \nque se visualizarán."));

    btnIncluir = boton(QStringLiteral(">"), QStringLiteral("Llevar columna a visualizar"), this, 36);
    btnIncluirTodas = boton(QStringLiteral(">>"), QStringLiteral("Lleva todas las columnas para visualizar"), this, 36);
    btnExcluir = boton(QStringLiteral("<"), QStringLiteral("Sacar columna de la visualización"), this, 36);
    btnExcluirTodas = boton(QStringLiteral("<<"), QStringLiteral("Sacar todas la columnas de la visualización"), this, 36);
    btnSubir = boton(QString(QChar(0x25B2)), QStringLiteral("Ordena las columnas"), this, 30);
    btnBajar = boton(QString(QChar(0x25BC)), QStringLiteral("Ordena las columnas"), this, 30);

    lblFicherosINI = new QLabel(QStringLiteral("Cargar columnas"), this);
    cbbFicherosINI = new QComboBox(this);
    cbbFicherosINI->setObjectName(QStringLiteral("cbbFicherosINI"));
    cbbFicherosINI->setEditable(true);
    // Text typed here is the description of a set, not a new entry: the entries come from the
    // files that ListarFicherosINI finds.
    cbbFicherosINI->setInsertPolicy(QComboBox::NoInsert);
    cbbFicherosINI->setToolTip(QStringLiteral("Carga las columnas a Exportar desde fichero INI"));
    lblExtensionINI = new QLabel(QStringLiteral("Excel_xx.ini"), this);

    lblFicheroExcel = new QLabel(QStringLiteral("Fichero Excel"), this);
    edtFicheroExcel = new QLineEdit(this);
    edtFicheroExcel->setObjectName(QStringLiteral("edtFicheroExcel"));
    edtFicheroExcel->setToolTip(QStringLiteral("Nombre con el que se guardará el fichero Excel de exportación"));
    btnExaminar = boton(QStringLiteral("..."), edtFicheroExcel->toolTip(), this, 30);

    btnGuardar = boton(QStringLiteral("Guardar columnas"),
                       QStringLiteral("Guarda las columnas a visualizar seleccionadas en un fichero INI"), this);
    btnAceptar = boton(QStringLiteral("Aceptar"), QString(), this, 90);
    btnCancelar = boton(QStringLiteral("Cancelar"), QString(), this, 90);

    // --- layout -----------------------------------------------------------------------------
    auto *disponibles = new QVBoxLayout;
    disponibles->addWidget(new QLabel(QStringLiteral("Columnas Disponibles"), this));
    disponibles->addWidget(ListBoxTotal);

    auto *mover = new QVBoxLayout;
    mover->addStretch();
    for (QPushButton *b : {btnIncluir, btnIncluirTodas, btnExcluir, btnExcluirTodas})
        mover->addWidget(b);
    mover->addStretch();

    auto *carga = new QHBoxLayout;
    carga->addWidget(lblFicherosINI);
    carga->addWidget(cbbFicherosINI, 1);
    carga->addWidget(lblExtensionINI);
    auto *elegidas = new QVBoxLayout;
    elegidas->addLayout(carga);
    elegidas->addWidget(new QLabel(QStringLiteral("Columnas a Visualizar"), this));
    elegidas->addWidget(ListBoxSeleccionados);

    auto *orden = new QVBoxLayout;
    orden->addStretch();
    orden->addWidget(btnSubir);
    orden->addWidget(btnBajar);
    orden->addStretch();

    auto *listas = new QHBoxLayout;
    listas->addLayout(disponibles, 1);
    listas->addLayout(mover);
    listas->addLayout(elegidas, 1);
    listas->addLayout(orden);

    auto *fichero = new QHBoxLayout;
    fichero->addWidget(lblFicheroExcel);
    fichero->addWidget(edtFicheroExcel, 1);
    fichero->addWidget(btnExaminar);

    auto *botones = new QHBoxLayout;
    botones->addWidget(btnGuardar);
    botones->addStretch();
    botones->addWidget(btnAceptar);
    botones->addWidget(btnCancelar);

    auto *cuerpo = new QVBoxLayout;
    cuerpo->setContentsMargins(10, 8, 10, 10);
    cuerpo->addLayout(listas, 1);
    cuerpo->addLayout(fichero);
    cuerpo->addLayout(botones);
    // The outer layout has no margins, so the title band reaches the window's edges; the controls
    // get theirs from the inner layout.
    auto *todo = new QVBoxLayout(this);
    todo->setContentsMargins(0, 0, 0, 0);
    todo->setSpacing(0);
    todo->addWidget(titulo);
    todo->addLayout(cuerpo, 1);
    resize(560, 420);

    // --- behaviour ---------------------------------------------------------------------------
    Exportar.Grid = &DBGridExcell;
    // Replaces the exporter's default caption; Aceptar shows the same text in the progress window.
    Exportar.Caption = QStringLiteral("Exportando a MS Excel...");
    Exportar.AutoFit = true;
    // Only the position is passed on, as Aceptar sets the bar's maximum. The continue flag is left
    // as it came, so the export is not stopped from here.
    Exportar.OnProgress = [this](TJvCustomDBGridExport &, unsigned, unsigned, unsigned posicion, const QString &, bool &) {
        ExportarProgress(posicion);
    };

    connect(btnIncluir, &QPushButton::clicked, this, &TFormExportacionExcell::Incluir);
    // A double click first makes its item the current one, so the same slot serves it and the
    // button.
    connect(ListBoxTotal, &QListWidget::itemDoubleClicked, this, &TFormExportacionExcell::Incluir);
    connect(btnIncluirTodas, &QPushButton::clicked, this, &TFormExportacionExcell::IncluirTodas);
    connect(btnExcluir, &QPushButton::clicked, this, &TFormExportacionExcell::Excluir);
    connect(ListBoxSeleccionados, &QListWidget::itemDoubleClicked, this, &TFormExportacionExcell::Excluir);
    connect(btnExcluirTodas, &QPushButton::clicked, this, &TFormExportacionExcell::ExcluirTodas);
    connect(btnSubir, &QPushButton::clicked, this, &TFormExportacionExcell::Subir);
    connect(btnBajar, &QPushButton::clicked, this, &TFormExportacionExcell::Bajar);
    // The activated signal comes from the user's choice and not from changes made in code, so
    // refilling the box in ListarFicherosINI does not load a set.
    connect(cbbFicherosINI, &QComboBox::activated, this,
            [this](int indice) { CargarColumnas(cbbFicherosINI->itemText(indice)); });
    connect(btnExaminar, &QPushButton::clicked, this, &TFormExportacionExcell::Examinar);
    connect(btnGuardar, &QPushButton::clicked, this, [this] { GuardarColumnas(); });
    // The export runs while the dialog is still open, as it reads the lists and is the progress
    // window's parent. The dialog then closes however the export ended.
    connect(btnAceptar, &QPushButton::clicked, this, [this] {
        Aceptar();
        accept();
    });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here, where TFormProgreso is a complete type, as destroying m_progreso requires.
TFormExportacionExcell::~TFormExportacionExcell() = default;

QString TFormExportacionExcell::carpetaColumnas()
{
    return g_carpetaColumnas.isEmpty() ? registro::carpetaDatos() : g_carpetaColumnas;
}

// Takes effect for dialogs already open too, since the folder is looked up at each use; an empty
// text goes back to the data folder.
void TFormExportacionExcell::setCarpetaColumnas(const QString &carpeta)
{
    g_carpetaColumnas = carpeta;
}

namespace {

//! The report's grid over the data source: the one shown (or any) among the program's grids.
const TqnDBGrid *rejillaDe(const data::DataSource *fuente)
{
    const TqnDBGrid *encontrada = nullptr;
    // Without this test, a null source would match any grid that has no source of its own.
    if (!fuente)
        return nullptr;
    for (QWidget *w : QApplication::allWidgets()) {
        const auto *g = qobject_cast<const TqnDBGrid *>(w);
        if (!g || g->DataSource() != fuente)
            continue;
        // A visible grid wins at once; a hidden one is kept only as a fallback, the first one
        // found.
        if (g->isVisible())
            return g;
        if (!encontrada)
            encontrada = g;
    }
    return encontrada;
}

//! The report's name: the title of the form that holds the grid.
QString nombreInforme(const QWidget *w)
{
    // The search starts at the widget itself and goes up through its parents to the first title
    // that is not blank. With none, the empty answer ends as the exporter's default sheet name.
    for (; w; w = w->parentWidget()) {
        if (!w->windowTitle().trimmed().isEmpty())
            return w->windowTitle().trimmed();
    }
    return QString();
}

} // namespace

// Prepares the dialog for one data source, and must be called before showing it. The source is
// kept by pointer, so it has to outlive the dialog.
void TFormExportacionExcell::Inicializar(data::DataSource *DSource, const QString &PrefijoFicheroINI)
{
    Prefijo = PrefijoFicheroINI;
    // Without a prefix there are no column sets: their controls are hidden along with the file
    // name, and Aceptar then asks for the file with a dialog.
    const bool conjuntos = !Prefijo.isEmpty();
    for (QWidget *w : {static_cast<QWidget *>(cbbFicherosINI), static_cast<QWidget *>(lblFicherosINI),
                       static_cast<QWidget *>(lblExtensionINI), static_cast<QWidget *>(btnGuardar),
                       static_cast<QWidget *>(edtFicheroExcel), static_cast<QWidget *>(lblFicheroExcel),
                       static_cast<QWidget *>(btnExaminar)})
        w->setVisible(conjuntos);
    DBGridExcell.DataSource = DSource;
    // the columns take the titles the report's grid shows (with the group title over them, so
    // that the months' "Vendido" stay apart), and the sheet the report's name
    DBGridExcell.Titulos.clear();
    if (const TqnDBGrid *rejilla = rejillaDe(DSource)) {
        const QAbstractItemModel *modelo = rejilla->model();
        for (int c = 0; modelo && c < modelo->columnCount(); ++c) {
            const data::Field *campo = rejilla->campoColumna(c);
            QString titulo = modelo->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().trimmed();
            // A column "Vendido" under the group "Enero" becomes "Vendido Enero". The group is not
            // added to an empty title, which would otherwise hide the fallback to the field's
            // display label.
            if (const QString grupo = rejilla->grupoColumna(c).trimmed(); !grupo.isEmpty() && !titulo.isEmpty())
                titulo += u' ' + grupo;
            // When a field has several columns in the grid, the first one with a title names it.
            if (campo && !titulo.isEmpty() && !DBGridExcell.Titulos.contains(campo))
                DBGridExcell.Titulos.insert(campo, titulo);
        }
        Exportar.NombreHoja = nombreInforme(rejilla);
    }
    if (data::DataSet *ds = DSource ? DSource->dataSet() : nullptr; ds && ds->isActive()) {
        // every record is fetched now, so that the count is the whole dataset's
        ds->disableControls();
        // Going to the end makes the dataset fetch everything. It is left on its first record, not
        // on the one it was on, and its widgets do not follow the trip.
        ds->last();
        ds->first();
        ds->enableControls();
    }
}

// Each showing starts over: every visible column goes back to the available list and the chosen
// list is emptied.
void TFormExportacionExcell::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ListarFicherosINI();
    ListBoxTotal->clear();
    ListBoxSeleccionados->clear();
    for (const TRejillaExportacion::Columna &c : DBGridExcell.Columnas()) {
        if (c.Visible)
            ListBoxTotal->addItem(elemento(c.Titulo, c.Campo));
    }
    enfocar(ListBoxTotal, 0);
}

// With the prefix "Excel_" and the description "ventas" the file is "Excel_ventas.ini".
// GuardarColumnas takes an empty answer as a description that cannot be a file name.
QString TFormExportacionExcell::FicheroColumnas(const QString &descripcion) const
{
    return text::fileInFolder(carpetaColumnas(), Prefijo + descripcion + QStringLiteral(".ini"));
}

void TFormExportacionExcell::ListarFicherosINI()
{
    cbbFicherosINI->clear();
    // An empty prefix would make the pattern "*.ini" and list files that are not column sets.
    if (Prefijo.isEmpty())
        return;
    QDir carpeta(carpetaColumnas());
    const QStringList ficheros =
        carpeta.entryList({Prefijo + QStringLiteral("*.ini")}, QDir::Files | QDir::CaseSensitive, QDir::Name);
    for (QString nombre : ficheros) {
        const QString extension = nombre.right(4);
        // The box shows the description alone: "Excel_ventas.ini" appears as "ventas", which
        // FicheroColumnas turns back into the file name.
        nombre.remove(0, Prefijo.size());
        nombre.remove(extension);
        cbbFicherosINI->addItem(nombre);
    }
    // Adding the first item to an empty box selects it; this undoes that, so no set looks chosen
    // and Aceptar does not save over it.
    cbbFicherosINI->setCurrentIndex(-1);
}

// Replaces both lists and the file name with those of the set. A column of the grid that the set
// names in neither list does not appear until the dialog is shown again or another set brings it.
void TFormExportacionExcell::CargarColumnas(const QString &descripcion)
{
    IniFile ini(FicheroColumnas(descripcion));
    if (!ini.fileName().isEmpty())
        ini.load();
    // A set keeps titles: each title takes the first column of that title not yet taken, so a
    // set of two columns of one title gives both back, in the grid's order.
    std::vector<TRejillaExportacion::Columna> libres = DBGridExcell.Columnas();
    auto llenar = [&libres](QListWidget *lista, const QStringList &titulos) {
        lista->clear();
        for (const QString &titulo : titulos) {
            const auto c = std::find_if(libres.begin(), libres.end(),
                                        [&titulo](const TRejillaExportacion::Columna &l) { return l.Visible && l.Titulo == titulo; });
            // A title with no column left is still listed, without a field. The item is made
            // before the erase, which invalidates the iterator c.
            lista->addItem(elemento(titulo, c == libres.end() ? nullptr : c->Campo));
            if (c != libres.end())
                libres.erase(c);
        }
    };
    // The chosen list is filled first because both calls draw on the same free columns. If two
    // columns are titled "Total" and each list names one, the chosen list gets the grid's first.
    llenar(ListBoxSeleccionados, leerLista(ini, kSeccionSeleccionados));
    llenar(ListBoxTotal, leerLista(ini, kSeccionTotal));
    edtFicheroExcel->setText(ini.readString(kSeccionFichero, kClaveFichero));
}

// Answers false when no description is given, when it does not make a file name, or when the file
// cannot be written; the last two also show an error.
bool TFormExportacionExcell::GuardarColumnas(QString descripcion)
{
    if (descripcion.isEmpty()
        && (!PedirDato(QStringLiteral("Guardar columnas para exportación Excel"),
                       QStringLiteral("Escriba una descripción para el fichero ini donde se guardarán las columnas a exportar en excel"),
                       descripcion)
            || descripcion.isEmpty()))
        return false;
    const QString fichero = FicheroColumnas(descripcion);
    if (fichero.isEmpty()) {
        MostrarError(QStringLiteral("No se pueden guardar las columnas."),
                     QStringLiteral("La descripción \"%1\" no sirve como nombre de fichero.").arg(descripcion));
        return false;
    }
    // written afresh: nothing of an older set of the same name stays
    IniFile ini(fichero);
    ini.writeString(kSeccionFichero, kClaveFichero, edtFicheroExcel->text());
    escribirLista(ini, kSeccionSeleccionados, Elementos(*ListBoxSeleccionados));
    escribirLista(ini, kSeccionTotal, Elementos(*ListBoxTotal));
    if (!ini.save()) {
        MostrarError(QStringLiteral("No se pueden guardar las columnas."), ini.errorString());
        return false;
    }
    // Refilling the box clears its text, so what the user had there is kept and put back.
    const QString texto = cbbFicherosINI->currentText();
    ListarFicherosINI();
    cbbFicherosINI->setEditText(texto);
    return true;
}

// The titles as the lists show them, line breaks included, which is the form the exporter compares
// captions in.
QStringList TFormExportacionExcell::Elementos(const QListWidget &lista)
{
    QStringList textos;
    for (int i = 0; i < lista.count(); ++i)
        textos.append(lista.item(i)->text());
    return textos;
}

void TFormExportacionExcell::Incluir()
{
    const int fila = ListBoxTotal->currentRow();
    if (fila < 0)
        return;
    // takeItem hands over the item and addItem takes it on, so it is the same object that moves,
    // with its field name. It goes to the end of the chosen list.
    ListBoxSeleccionados->addItem(ListBoxTotal->takeItem(fila));
    enfocar(ListBoxTotal, fila);
}

void TFormExportacionExcell::IncluirTodas()
{
    // Taking row 0 again and again keeps the items in their order.
    while (ListBoxTotal->count() > 0)
        ListBoxSeleccionados->addItem(ListBoxTotal->takeItem(0));
    enfocar(ListBoxSeleccionados, 0);
}

void TFormExportacionExcell::Excluir()
{
    const int fila = ListBoxSeleccionados->currentRow();
    if (fila < 0)
        return;
    // The column goes to the end of the available list, not back to its place in the grid.
    ListBoxTotal->addItem(ListBoxSeleccionados->takeItem(fila));
    enfocar(ListBoxSeleccionados, fila);
}

void TFormExportacionExcell::ExcluirTodas()
{
    while (ListBoxSeleccionados->count() > 0)
        ListBoxTotal->addItem(ListBoxSeleccionados->takeItem(0));
    enfocar(ListBoxTotal, 0);
}

void TFormExportacionExcell::Subir()
{
    const int fila = ListBoxSeleccionados->currentRow();
    // This covers both no selection, which is row -1, and the first row, which cannot go higher.
    if (fila <= 0)
        return;
    ListBoxSeleccionados->insertItem(fila - 1, ListBoxSeleccionados->takeItem(fila));
    ListBoxSeleccionados->setCurrentRow(fila - 1);
}

void TFormExportacionExcell::Bajar()
{
    const int fila = ListBoxSeleccionados->currentRow();
    if (fila < 0 || fila >= ListBoxSeleccionados->count() - 1)
        return;
    // The item is out of the list before it is put back, so fila + 1 counts in the shorter list:
    // moving B in A, B, C, D leaves A, C, D, and inserting at 2 gives A, C, B, D.
    ListBoxSeleccionados->insertItem(fila + 1, ListBoxSeleccionados->takeItem(fila));
    // Selecting the row again lets repeated clicks carry the same column further.
    ListBoxSeleccionados->setCurrentRow(fila + 1);
}

std::optional<QString> TFormExportacionExcell::PedirFicheroExcel()
{
    DialogoFichero dialogo;
    dialogo.modo = DialogoFichero::Modo::Guardar;
    dialogo.titulo = QStringLiteral("Fichero Excel");
    dialogo.filtro = QStringLiteral("Ficheros Excel (*.xlsx);;All files (*.*)");
    dialogo.extension = QStringLiteral("xlsx");
    // The dialog starts from the name already in the field.
    dialogo.nombre = edtFicheroExcel->text();
    return PresentadorMensajes().fichero(dialogo);
}

void TFormExportacionExcell::Examinar()
{
    if (const std::optional<QString> fichero = PedirFicheroExcel())
        edtFicheroExcel->setText(*fichero);
}

// Called by the exporter at the start, after each record and at the end. The export runs within
// Aceptar's own call, so the pump is polled here at each step.
void TFormExportacionExcell::ExportarProgress(unsigned Position)
{
    static EventPump bomba;
    bomba.poll();
    // The progress window exists only while Aceptar is exporting.
    if (m_progreso)
        m_progreso->ProgressBar->setPosition(int(Position));
}

// Settles the file name, saves the set if one is named, exports and reports. If no file is chosen
// the set is still saved, but nothing is exported.
void TFormExportacionExcell::Aceptar()
{
    if (edtFicheroExcel->text().isEmpty()) {
        if (const std::optional<QString> fichero = PedirFicheroExcel())
            edtFicheroExcel->setText(*fichero);
    }
    // Done once the file name is settled, so that the set keeps it as typed. A set loaded earlier
    // and still named in the box is overwritten with the current lists. A failure shows its own
    // message and does not stop the export.
    if (!cbbFicherosINI->currentText().isEmpty())
        GuardarColumnas(cbbFicherosINI->currentText());
    QString fichero = edtFicheroExcel->text();
    if (fichero.isEmpty())
        return;
    // the file is a workbook of today's format: its name says so (a name typed as ".xls" would
    // make Excel warn that the file is not what its name says)
    const QString tecleado = fichero;
    // "ventas.xls" becomes "ventas.xlsx" and "VENTAS.XLS" becomes "VENTAS.XLSX"; "ventas.csv"
    // becomes "ventas.csv.xlsx", and a name already ending in ".xlsx" stays as it is.
    if (fichero.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        fichero += QLatin1Char(fichero.endsWith(QLatin1String(".XLS")) ? 'X' : 'x');
    else if (!fichero.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        fichero += QStringLiteral(".xlsx");

    Exportar.FileName = fichero;
    m_progreso = std::make_unique<TFormProgreso>(this);
    m_progreso->LabelMensaje->setText(Exportar.Caption);
    const data::DataSet *ds = DBGridExcell.DataSource ? DBGridExcell.DataSource->dataSet() : nullptr;
    // Matches the positions the exporter reports, which run from 0 to the record count;
    // Inicializar fetched all the records so that this count is complete.
    m_progreso->ProgressBar->setMaximum(ds ? ds->recordCount() : 0);
    m_progreso->show();
    // The exporter reads these captions only when the loop below finds no field at all.
    Exportar.ColumnasVisualizar = Elementos(*ListBoxSeleccionados);
    // the chosen columns by their fields; a title of a set that matched no column drops out
    Exportar.CamposVisualizar.clear();
    for (int i = 0; ds && i < ListBoxSeleccionados->count(); ++i) {
        const QString campo = ListBoxSeleccionados->item(i)->data(Qt::UserRole).toString();
        if (const data::Field *f = campo.isEmpty() ? nullptr : ds->findField(campo))
            Exportar.CamposVisualizar.append(f);
    }
    // An error can come in two ways: captured during the writing and kept as a text, or thrown, as
    // when there is no dataset. Both end up in fallo.
    QString fallo;
    try {
        Exportar.ExportGrid();
        fallo = Exportar.LastExceptionMessage();
    } catch (const std::exception &e) {
        fallo = QString::fromLocal8Bit(e.what());
    }
    // Closed before the outcome is told, so that the progress window does not stay up beside the
    // message.
    m_progreso->close();
    m_progreso.reset();

    // only a workbook really written is offered to be opened
    if (!Exportar.Guardado()) {
        MostrarError(QStringLiteral("No se ha podido guardar el fichero excel."), fallo);
        return;
    }
    // The file was saved although an error was captured, such as a cell that was refused and left
    // empty.
    if (!fallo.isEmpty()) {
        MostrarError(QStringLiteral("El fichero excel se ha guardado, pero faltan datos que no se han podido exportar."),
                     fallo);
        return;
    }
    // a name typed with another extension is told where the workbook went
    const QString guardadoComo = fichero == tecleado || QFileInfo(tecleado).suffix().isEmpty()
                                     ? QString()
                                     : QStringLiteral("\r\nGuardado como: ") + fichero;
    // The question is asked in any case; the opener is tested before the call because calling an
    // empty std::function throws.
    if (ConfirmarProceso(QStringLiteral("Confirmación"),
                         QStringLiteral("Se ha guardado el fichero excel correctamente.") + guardadoComo
                             + QStringLiteral("\r\n¿Desea abrir el fichero?"))
        && AbrirFichero) {
        // The path is made absolute first, since a relative name would give a URL that does not
        // locate the file.
        AbrirFichero(QUrl::fromLocalFile(QFileInfo(fichero).absoluteFilePath()));
    }
}

void MostrarExportacionExcel(data::DataSource *Fuente, const QString &Prefijo, std::function<bool(const QUrl &)> abridor)
{
    TFormExportacionExcell dialogo(QApplication::activeWindow());
    dialogo.AbrirFichero = std::move(abridor);
    // Comes before exec, which shows the dialog and so fills its lists. exec returns once the
    // dialog is closed, so the dialog can live on the stack.
    dialogo.Inicializar(Fuente, Prefijo);
    dialogo.exec();
}
