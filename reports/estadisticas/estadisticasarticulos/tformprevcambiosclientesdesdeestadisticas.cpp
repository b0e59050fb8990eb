/*
 * Shows the distinct customers behind a statistic in a grid and hands that grid to the bulk change
 * dialog. Inicializar copies the detail rows into an in-memory table owned by the dialog, the data
 * source links that table to the grid, and SBCambiosUltimaHoraClick passes the grid on with
 * whatever rows the user has marked. The constructor leaves the table open and empty, so
 * Inicializar has to run before Ejecutar for the list to show customers.
 */
#include "reports/estadisticas/estadisticasarticulos/tformprevcambiosclientesdesdeestadisticas.h"

#include "controls/grid/tqndbgrid.h"
#include "core/data/tqnrxmemorydata.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/field.h"
#include "reports/estadisticas/estadisticasarticulos/tformmodificacionagrupadaclientes.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QVBoxLayout>

std::function<int(TFormPrevCambiosClientesDesdeEstadisticas &)> TFormPrevCambiosClientesDesdeEstadisticas::EjecutarDialogo;

using data::FieldType;

TFormPrevCambiosClientesDesdeEstadisticas::TFormPrevCambiosClientesDesdeEstadisticas(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPrevCambiosClientesDesdeEstadisticas"));
    setWindowTitle(QStringLiteral("Previsualización de Cambios Agrupados de Clientes desde Estadísticas"));
    qnRxMDDatosClientes = new TqnRxMemoryData(this);
    qnRxMDDatosClientes->setObjectName(QStringLiteral("qnRxMDDatosClientes"));
    qnRxMDDatosClientes->addField(QStringLiteral("CODIGO"), FieldType::String, 7)->setDisplayLabel(QStringLiteral("Código"));
    qnRxMDDatosClientes->addField(QStringLiteral("NOMBRE"), FieldType::String, 50)->setDisplayLabel(QStringLiteral("Nombre"));
    // Hidden because it means nothing to the user, but kept in each row: the bulk change dialog
    // takes the customer ids from the grid's dataset.
    qnRxMDDatosClientes->addField(QStringLiteral("IDCLIENTES"), FieldType::Integer)->setVisible(false);
    dsDatosClientes = new data::DataSource(this);
    dsDatosClientes->setObjectName(QStringLiteral("dsDatosClientes"));
    dsDatosClientes->setDataSet(qnRxMDDatosClientes);

    auto *v = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("        Lista de Clientes con condiciones estadísticas"), this);
    titulo->setObjectName(QStringLiteral("PanelTitulo"));
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    v->addWidget(titulo);
    auto *cuerpo = new QHBoxLayout;
    qnDBGridDatosClientes = new TqnDBGrid(this);
    qnDBGridDatosClientes->setObjectName(QStringLiteral("qnDBGridDatosClientes"));
    qnDBGridDatosClientes->GuardarColumnas = false;
    qnDBGridDatosClientes->TitleButtons = true;
    // Each entry holds field name, width and caption separated by tabs. IDCLIENTES is left out
    // here as well, so the grid gets two columns.
    qnDBGridDatosClientes->Selected = {QStringLiteral("CODIGO\t7\tCódigo"), QStringLiteral("NOMBRE\t50\tNombre")};
    qnDBGridDatosClientes->setDataSource(dsDatosClientes);
    qnDBGridDatosClientes->ApplySelected();
    qnDBGridDatosClientes->setRowSelect(true);
    qnDBGridDatosClientes->setSelectionMode(QAbstractItemView::ExtendedSelection);
    qnDBGridDatosClientes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    qnDBGridDatosClientes->OnTitleButtonClick = [this](const QString &campo) {
        qnDBGridDatosClientesTitleButtonClick(campo);
    };
    cuerpo->addWidget(qnDBGridDatosClientes, 3);
    auto *lado = new QVBoxLayout;
    auto *nota = new QLabel(QStringLiteral("Con los Clientes seleccionados:\r\n\r\nPuede marcar en la ficha del cliente "
                                           "una característica o condición que \r\nle permita localizarlos en modo "
                                           "lista."),
                            this);
    nota->setObjectName(QStringLiteral("LabelNota"));
    nota->setWordWrap(true);
    lado->addWidget(nota);
    lado->addStretch(1);
    SBCambiosUltimaHora = new QPushButton(QStringLiteral("Ir a Cambios Agrupados"), this);
    SBCambiosUltimaHora->setObjectName(QStringLiteral("SBCambiosUltimaHora"));
    BitBtn1 = new QPushButton(QStringLiteral("&Cerrar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    lado->addWidget(SBCambiosUltimaHora);
    lado->addWidget(BitBtn1);
    cuerpo->addLayout(lado, 1);
    v->addLayout(cuerpo);
    connect(SBCambiosUltimaHora, &QPushButton::clicked, this, [this] { SBCambiosUltimaHoraClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    resize(760, 480);
    // Centres the dialog on the part of the screen that is free of taskbars, which needs the size
    // set just before. On a free area of 1920 x 1080 at the origin the centres are (959, 539) and
    // (379, 239), so the dialog goes to (580, 300). Without a primary screen the position is left
    // to the window system.
    if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    qnRxMDDatosClientes->open();
}

// The origin is altered on the way: it is opened if it was closed, sorted by customer code and
// left at its end. Nothing keeps a reference to it after the return.
void TFormPrevCambiosClientesDesdeEstadisticas::Inicializar(TqnRxMemoryData &DSetOrigen)
{
    if (!DSetOrigen.isActive())
        DSetOrigen.open();
    DSetOrigen.sortOnFields(QStringLiteral("CODIGOCLIENTE"), true);
    DSetOrigen.first();
    // Empties the list before filling it, so a second call replaces the customers instead of
    // adding to them.
    qnRxMDDatosClientes->close();
    qnRxMDDatosClientes->emptyTable();
    qnRxMDDatosClientes->open();
    // Looked up once before the loop, since these field objects give the value of whichever origin
    // row is current.
    data::Field *codigo = DSetOrigen.fieldByName(QStringLiteral("CODIGOCLIENTE"));
    data::Field *id = DSetOrigen.fieldByName(QStringLiteral("IDCLIENTE"));
    data::Field *nombre = DSetOrigen.fieldByName(QStringLiteral("NOMBRECLIENTE"));
    // Each code once, with the first of its rows: the codes are compared exactly, so two codes
    // that differ only in letter case are two customers, even when the case-blind order mixes
    // their rows.
    QSet<QString> vistos;
    // The grid follows the list only once it is filled, so that no row comes marked.
    dsDatosClientes->setDataSet(nullptr);
    qnRxMDDatosClientes->disableControls();
    for (; !DSetOrigen.eof(); DSetOrigen.next()) {
        const QString c = codigo->asString();
        // With the codes A1, a1, A1 in this order, the third row is skipped and the list gets A1
        // and a1. Comparing with the previous row alone would list A1 twice.
        if (vistos.contains(c))
            continue;
        vistos.insert(c);
        qnRxMDDatosClientes->append();
        qnRxMDDatosClientes->fieldByName(QStringLiteral("IDCLIENTES"))->setValue(id->value());
        qnRxMDDatosClientes->fieldByName(QStringLiteral("CODIGO"))->setValue(c);
        qnRxMDDatosClientes->fieldByName(QStringLiteral("NOMBRE"))->setValue(nombre->value());
        qnRxMDDatosClientes->post();
    }
    // Pairs with disableControls above; a return added between the two would leave the controls of
    // this table frozen.
    qnRxMDDatosClientes->enableControls();
    qnRxMDDatosClientes->first();
    dsDatosClientes->setDataSet(qnRxMDDatosClientes);
    // The current row is not a marked one: the user marks the customers.
    if (QItemSelectionModel *s = qnDBGridDatosClientes->selectionModel())
        s->clearSelection();
}

void TFormPrevCambiosClientesDesdeEstadisticas::SBCambiosUltimaHoraClick()
{
    // Lives on the stack, so it exists just for this call, and it works on the grid of this
    // dialog, which outlives it. Rejilla has to be set before Ejecutar because it starts as null.
    TFormModificacionAgrupadaClientes cambios(this);
    cambios.Rejilla = qnDBGridDatosClientes;
    cambios.Ejecutar();
}

void TFormPrevCambiosClientesDesdeEstadisticas::qnDBGridDatosClientesTitleButtonClick(const QString &AFieldName)
{
    // A title whose field is not in the table is ignored, which keeps sortOnFields from receiving
    // an unknown name.
    if (!qnRxMDDatosClientes->findField(AFieldName))
        return;
    qnRxMDDatosClientes->sortOnFields(AFieldName, true);
}

void TFormPrevCambiosClientesDesdeEstadisticas::BitBtn1Click()
{
    // The table is closed while the dialog object lives on; Inicializar opens it again if the
    // dialog is reused.
    qnRxMDDatosClientes->close();
    reject();
}

int TFormPrevCambiosClientesDesdeEstadisticas::Ejecutar()
{
    if (EjecutarDialogo)
        return EjecutarDialogo(*this);
    // The buttons of this dialog end it through reject or leave it open, so the result does not
    // tell whether customers were changed.
    return exec();
}
