/*
 * Lets the user tick listings in a grid and writes the ticked ones as a package into a chosen
 * folder. Iniciar asks for the folder, reads the group's listings with a query and copies them
 * into a memory table, which feeds the grid and holds the ticks. The marking buttons go through
 * marcar, which rewrites the tick of each row; Aceptar collects the ticked ids with Marcados and
 * passes them to ExportarListados. Salir empties and closes the table, so marking and reading do
 * nothing until the next Iniciar.
 */
#include "listings/mantenimiento/panelexportacionglobal.h"

#include "controls/common/wincolor.h"
#include "controls/folders/tformseleccionardirectorio.h"
#include "controls/grid/tqndbgrid.h"
#include "core/components/tqnibquery.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/mensajes/mensajes.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "listings/mantenimiento/catalogotiposlistado.h"
#include "listings/mantenimiento/exportacionlistados.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/field.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Held in a replaceable function so that Iniciar can run without a dialog. Iniciar treats an empty
// function like a cancelled choice.
std::function<QString(QWidget *)> PanelExportacionGlobal::ElegirDirectorio = [](QWidget *padre) {
    return TFormSeleccionarDirectorio::choose(padre);
};

namespace {

const QString Seleccion = QStringLiteral("Seleccion");

// Reads from the record the data set stands on. A null counts as 0, so a listing with a null
// PRIVADO is not taken for a template.
int entero(const data::DataSet &ds, const QString &campo)
{
    const data::Field *f = ds.fieldByName(campo);
    return f->isNull() ? 0 : f->asInteger();
}

} // namespace

PanelExportacionGlobal::PanelExportacionGlobal(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("PanelExportacion"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);

    // Every listing of the session's company group, never another group's.
    ExportacionGlobal = new TqnIBQuery(this);
    ExportacionGlobal->setObjectName(QStringLiteral("ExportacionGlobal"));
    ExportacionGlobal->setSql(QStringList{QStringLiteral("SELECT IDLISTADOS, NOMBRE, OBSERVACIONES, TIPOLISTADO, PRIVADO"),
                                          QStringLiteral("FROM LISTADOS"),
                                          QStringLiteral("WHERE GRUPOEMPRESAS = :ParGrupoEmpresas")});
    // Without a session the panel can still be built, but its query stays unconnected; a session
    // created later is not picked up here.
    if (DatosSesion) {
        ExportacionGlobal->setDatabase(DatosSesion->BaseDatosTessara);
        ExportacionGlobal->setTransaction(DatosSesion->IBTransaccion);
    }

    RxExportacionGlobal = new TqnRxMemoryData(this);
    RxExportacionGlobal->setObjectName(QStringLiteral("RxExportacionGlobal"));
    using data::FieldType;
    // Holds 1 for a ticked row and 0 for the others, the same two values the grid's check box is
    // given below.
    RxExportacionGlobal->addField(Seleccion, FieldType::Integer);
    RxExportacionGlobal->addField(QStringLiteral("NombreTipoListado"), FieldType::String, 50);
    RxExportacionGlobal->addField(QStringLiteral("NOMBRE"), FieldType::String, 50);
    RxExportacionGlobal->addField(QStringLiteral("NombreDataSetPrincipal"), FieldType::String, 100);
    RxExportacionGlobal->addField(QStringLiteral("NombreMenu"), FieldType::String, 50);
    RxExportacionGlobal->addField(QStringLiteral("OBSERVACIONES"), FieldType::String, 1024);
    RxExportacionGlobal->addField(QStringLiteral("TIPOLISTADO"), FieldType::SmallInt);
    RxExportacionGlobal->addField(QStringLiteral("PRIVADO"), FieldType::Integer);
    // Not a column of the grid, but Marcados needs it to turn a ticked row back into the listing's
    // id.
    RxExportacionGlobal->addField(QStringLiteral("IdListado"), FieldType::Integer);
    dsExportacionGlobal = new data::DataSource(this);
    dsExportacionGlobal->setDataSet(RxExportacionGlobal);

    auto *cabecera = new QLabel(QStringLiteral("Seleccione los Listados a Exportar"), this);
    QFont negrita = cabecera->font();
    negrita.setBold(true);
    cabecera->setFont(negrita);

    GridExportacion = new TqnDBGrid(this);
    GridExportacion->setObjectName(QStringLiteral("GridExportacion"));
    GridExportacion->GuardarColumnas = false;
    // Three of the table's nine fields become columns. Each entry holds the field name, the width
    // and the heading, separated by tabs, so the field names must match those added above.
    GridExportacion->Selected = {QStringLiteral("Seleccion\t6\tSeleccion\t"),
                                 QStringLiteral("NombreTipoListado\t46\tTipo Listado\tT"),
                                 QStringLiteral("NOMBRE\t47\tListado\tT")};
    GridExportacion->ControlType = {QStringLiteral("Seleccion;CheckBox;1;0")};
    GridExportacion->setDataSource(dsExportacionGlobal);
    GridExportacion->TitleButtons = true;
    GridExportacion->OnTitleButtonClick = [this](const QString &campo) {
        // The table is closed before the first start and after Salir, when there is nothing to
        // sort.
        if (!RxExportacionGlobal->isActive())
            return;
        // Sorting also changes the order of the exported package, because Marcados walks the table
        // in its current order.
        RxExportacionGlobal->sortOnFields(campo, true, false);
        RxExportacionGlobal->first();
    };
    // Keys typed in the columns other than the check box are dropped.
    GridExportacion->OnKeyDown = [this](int &key, Qt::KeyboardModifiers) {
        const data::Field *campo = GridExportacion->campoColumna(GridExportacion->currentIndex().column());
        // The range covers the Latin-1 characters, space included. Arrows, Enter, Tab and the
        // function keys have much higher codes in Qt and pass through, so the grid can still be
        // moved in with the keyboard.
        const bool texto = key >= Qt::Key_Space && key <= Qt::Key_ydiaeresis;
        // Space has to reach the check box column. The key arrives by reference, and setting it to
        // 0 is what drops it; a position without a field drops it as well.
        if (texto && (!campo || campo->fieldName().compare(Seleccion, Qt::CaseInsensitive) != 0))
            key = 0;
    };
    // The selected cell looks like the rest of the current row.
    QPalette paleta = GridExportacion->palette();
    paleta.setColor(QPalette::Highlight, wincolor::toQColor(wincolor::clNavy));
    paleta.setColor(QPalette::HighlightedText, wincolor::toQColor(wincolor::clWhite));
    GridExportacion->setPalette(paleta);
    GridExportacion->OnCalcCellColors = [](data::Field *campo, QColor &fondo, QColor &texto, QFont &, bool activa) {
        if (activa) {
            fondo = wincolor::toQColor(wincolor::clNavy);
            texto = wincolor::toQColor(wincolor::clWhite);
            return;
        }
        // The tick is read from the data set's current record, so the colour depends on the grid
        // standing on the row it paints. A ticked row is written in blue, the others in black.
        const bool marcado = entero(*campo->dataSet(), Seleccion) == 1;
        texto = marcado ? QColor(Qt::blue) : QColor(Qt::black);
    };

    // Creates a button, stores it in the member passed by reference and ties it to a method of the
    // panel. The click handler copies the method pointer, since this helper's parameters are gone
    // by the time of a click.
    auto boton = [this](QPushButton *&b, const char *nombre, const QString &texto, void (PanelExportacionGlobal::*accion)()) {
        b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nombre));
        connect(b, &QPushButton::clicked, this, [this, accion] {
            try {
                (this->*accion)();
            } catch (...) {
                // An exception must not escape into Qt's event loop, so it is shown here and the
                // panel stays usable. After a failed export the ticks are still there, because
                // Aceptar had not reached Salir.
                MostrarErrorYContinuar(std::current_exception());
            }
        });
    };
    boton(BotonSeleccionarTodos, "BotonSeleccionarTodos", QStringLiteral("Seleccionar Todos"),
          &PanelExportacionGlobal::SeleccionarTodos);
    boton(BotonSeleccionarPlantillas, "BotonSeleccionarPlantillas", QStringLiteral("Seleccionar Plantillas"),
          &PanelExportacionGlobal::SeleccionarPlantillas);
    boton(BotonDesmarcar, "BotonDesmarcar", QStringLiteral("Desmarcar"), &PanelExportacionGlobal::Desmarcar);
    boton(BotonAceptar, "BotonAceptarExportacion", QStringLiteral("Aceptar"), &PanelExportacionGlobal::Aceptar);
    boton(BotonSalir, "BotonSalirExportacion", QStringLiteral("Salir"), &PanelExportacionGlobal::Salir);

    auto *capa = new QVBoxLayout(this);
    capa->addWidget(cabecera);
    capa->addWidget(GridExportacion, 1);
    auto *botones = new QHBoxLayout;
    for (QPushButton *b : {BotonSeleccionarTodos, BotonSeleccionarPlantillas, BotonDesmarcar})
        botones->addWidget(b);
    botones->addStretch();
    for (QPushButton *b : {BotonAceptar, BotonSalir})
        botones->addWidget(b);
    capa->addLayout(botones);
    // An explicit hide keeps the panel out of sight when its parent is shown later; otherwise Qt
    // would show it along with the parent.
    hide();
}

PanelExportacionGlobal::~PanelExportacionGlobal()
{
    // Iniciar closes the query after a complete fill, but one interrupted by an exception leaves
    // it open until the next start or until here.
    ExportacionGlobal->close();
}

void PanelExportacionGlobal::Iniciar()
{
    // Cleared before asking, so cancelling while the panel is already shown leaves no folder, and
    // Aceptar then warns instead of writing to the earlier one.
    Directorio.clear();
    const QString elegido = ElegirDirectorio ? ElegirDirectorio(parentWidget()) : QString();
    if (elegido.isEmpty())
        return;
    Directorio = elegido;

    ExportacionGlobal->close();
    // The group is set on every start, between close and open, so the rows follow the session's
    // present group and not the one at construction.
    ExportacionGlobal->setParam(QStringLiteral("ParGrupoEmpresas"), IdGrupoEmpresasSesion);
    ExportacionGlobal->open();
    data::DataSet *rx = RxExportacionGlobal;
    if (!rx->isActive())
        rx->open();
    // The grid is cut off while the rows are appended, so it does not follow each one. Both the
    // normal path and the catch block must enable the controls again, or the grid would stay
    // frozen.
    rx->disableControls();
    try {
        // Started again while shown, the table is filled afresh instead of listing every row twice.
        RxExportacionGlobal->emptyTable();
        for (ExportacionGlobal->first(); !ExportacionGlobal->eof(); ExportacionGlobal->next()) {
            const int tipo = entero(*ExportacionGlobal, QStringLiteral("TIPOLISTADO"));
            // The query gives just the type number; the catalogue supplies the type, master
            // dataset and menu names for it.
            const ExportacionTipoListado textos = ExportacionTipoListadoDe(tipo);
            rx->append();
            rx->fieldByName(Seleccion)->setAsInteger(0);
            rx->fieldByName(QStringLiteral("IdListado"))->setAsInteger(entero(*ExportacionGlobal, QStringLiteral("IDLISTADOS")));
            rx->fieldByName(QStringLiteral("NOMBRE"))
                ->setAsString(ExportacionGlobal->fieldByName(QStringLiteral("NOMBRE"))->asString());
            rx->fieldByName(QStringLiteral("NombreDataSetPrincipal"))->setAsString(textos.NombreDataSetPrincipal);
            rx->fieldByName(QStringLiteral("NombreMenu"))->setAsString(textos.NombreMenu);
            rx->fieldByName(QStringLiteral("OBSERVACIONES"))
                ->setAsString(ExportacionGlobal->fieldByName(QStringLiteral("OBSERVACIONES"))->asString());
            rx->fieldByName(QStringLiteral("TIPOLISTADO"))->setAsInteger(tipo);
            rx->fieldByName(QStringLiteral("NombreTipoListado"))->setAsString(textos.NombreTipoListado);
            rx->fieldByName(QStringLiteral("PRIVADO"))->setAsInteger(entero(*ExportacionGlobal, QStringLiteral("PRIVADO")));
            rx->post();
        }
    } catch (...) {
        rx->enableControls();
        throw;
    }
    rx->enableControls();
    ExportacionGlobal->close();
    // Groups the listings by type name for the first display, which is also the export order until
    // a heading is clicked.
    RxExportacionGlobal->sortOnFields(QStringLiteral("NombreTipoListado"), true, true);
    rx->first();

    // The position is relative to the parent. The panel is no part of a layout there, so it is
    // raised above sibling widgets that would cover it.
    setGeometry(24, 72, 750, 430);
    raise();
    show();
}

void PanelExportacionGlobal::marcar(const std::function<int()> &seleccion)
{
    data::DataSet *rx = RxExportacionGlobal;
    if (!rx->isActive())
        return;
    rx->disableControls();
    try {
        for (rx->first(); !rx->eof(); rx->next()) {
            rx->edit();
            // Called with the cursor already on the row being edited, so a function that reads the
            // table, as in SeleccionarPlantillas, sees that row's values.
            rx->fieldByName(Seleccion)->setAsInteger(seleccion());
            rx->post();
        }
        rx->first();
    } catch (...) {
        rx->enableControls();
        throw;
    }
    rx->enableControls();
}

void PanelExportacionGlobal::SeleccionarTodos()
{
    marcar([] { return 1; });
}

void PanelExportacionGlobal::SeleccionarPlantillas()
{
    // Replaces the earlier ticks instead of adding to them: a row ticked by hand whose PRIVADO is
    // 0 ends up unticked.
    marcar([this] { return entero(*RxExportacionGlobal, QStringLiteral("PRIVADO")) == 1 ? 1 : 0; });
}

void PanelExportacionGlobal::Desmarcar()
{
    marcar([] { return 0; });
}

QList<int> PanelExportacionGlobal::Marcados() const
{
    QList<int> ids;
    data::DataSet *rx = RxExportacionGlobal;
    if (!rx->isActive())
        return ids;
    // Read through the records themselves: the table's cursor and its grid stay where they are.
    const data::Bookmark actual = rx->bookmark();
    rx->disableControls();
    for (rx->first(); !rx->eof(); rx->next()) {
        if (entero(*rx, Seleccion) == 1)
            ids.append(entero(*rx, QStringLiteral("IdListado")));
    }
    // The cursor goes back before the controls are enabled, so the grid does not show the walk
    // through the rows.
    rx->gotoBookmark(actual);
    rx->enableControls();
    return ids;
}

void PanelExportacionGlobal::Aceptar()
{
    if (Directorio.isEmpty()) {
        MostrarAviso(QStringLiteral("Debe de seleccionar un directorio para Exportar los Listados"));
        return;
    }
    // Kept for whoever reads the member; ExportarListados is given the folder alone.
    NombreFichero = QDir(Directorio).filePath(QStringLiteral("Listados.QRX"));
    const QList<int> marcados = Marcados();
    // The count can fall short of the ticks: with 5 ticked and one deleted since the table was
    // filled, 4 records are written and the message says 4 of 5.
    const int escritos = ExportarListados(Directorio, marcados, IdGrupoEmpresasSesion);
    // A ticked listing deleted or moved meanwhile is not written: that is no success.
    if (escritos != marcados.size())
        MostrarErrorTitulo(QStringLiteral("Aviso"), QStringLiteral("\r\nExportación incompleta"),
                           QStringLiteral("\r\nSe han exportado %1 de los %2 listados marcados.\r\n"
                                          "Los demás ya no están en el grupo de empresas.")
                               .arg(escritos)
                               .arg(marcados.size()));
    else
        MostrarAviso(QStringLiteral("El Proceso de Exportación se ha realizado correctamente"));
    // Reached after a complete or an incomplete export alike. When ExportarListados throws, this
    // is skipped and the panel stays open.
    Salir();
}

void PanelExportacionGlobal::Salir()
{
    hide();
    // Salir may be called with the table already closed, and emptying is meant for an open one.
    // Directorio keeps its value until the next Iniciar.
    if (RxExportacionGlobal->isActive()) {
        RxExportacionGlobal->emptyTable();
        RxExportacionGlobal->close();
    }
}
