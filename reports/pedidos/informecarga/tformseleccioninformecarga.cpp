/*
 * Shows the report's in-memory documents in a grid with a tick column and lets the user change the
 * ticks. The dialog keeps no copy of the rows: the grid is bound to the report's data source and
 * MarcarTodos writes to the same dataset, so the choice is already in the report when the dialog
 * closes. The report form must therefore outlive the dialog.
 */
#include "reports/pedidos/informecarga/tformseleccioninformecarga.h"

#include "controls/common/wincolor.h"
#include "controls/grid/tqndbgrid.h"
#include "core/data/tqnrxmemorydata.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "reports/comun/controlesinforme.h"
#include "reports/pedidos/informecarga/tforminformecarga.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFormSeleccionInformeCarga::TFormSeleccionInformeCarga(TFormInformeCarga &informe, QWidget *parent)
    : QDialog(parent), m_informe(informe)
{
    setObjectName(QStringLiteral("FormSeleccionInformeCarga"));
    setWindowTitle(QStringLiteral("Selección Pedidos / albaranes para Carga"));
    resize(774, 384);
    auto *l = new QVBoxLayout(this);
    qnDBGridSeleccion = new TqnDBGrid(this);
    qnDBGridSeleccion->setObjectName(QStringLiteral("qnDBGridSeleccion"));
    // Each entry is field name, width and heading, split by tabs: "Codigo\t4\tSerie" shows the
    // field Codigo 4 wide under "Serie".
    qnDBGridSeleccion->Selected = {
        QStringLiteral("Seleccionar\t8\tSeleccionar"), QStringLiteral("Codigo\t4\tSerie"),
        QStringLiteral("Numero\t8\tNúmero"),           QStringLiteral("Fecha\t12\tFecha"),
        QStringLiteral("Referencia\t25\tReferencia"),  QStringLiteral("Cliente\t35\tCliente"),
        QStringLiteral("FormaEnvio\t25\tForma de Envío"), QStringLiteral("Almacen\t35\tAlmacén"),
        QStringLiteral("EnvioA\t50\tEnvio A"),         QStringLiteral("Notas\t50\tNotas"),
    };
    // The 1 and 0 are the values for ticked and unticked; MarcarTodos and the colour test below
    // use the same pair.
    qnDBGridSeleccion->ControlType = {QStringLiteral("Seleccionar;CheckBox;1;0")};
    qnDBGridSeleccion->setRowSelect(true);
    // A ticked document shows on a light background; the row under the cursor on a dark one.
    data::DataSet *lista = informe.RxSeleccionDatos;
    // The tick is read from the dataset's current record, not from the Field argument. The lambda
    // holds the dataset pointer itself, so it does not depend on the dialog.
    qnDBGridSeleccion->OnCalcCellColors = [lista](data::Field *, QColor &fondo, QColor &texto, QFont &fuente,
                                                  bool activa) {
        if (lista->fieldByName(QStringLiteral("Seleccionar"))->asInteger() == 1) {
            fondo = wincolor::toQColor(0xDFEFFD);
            texto = Qt::black;
        }
        // Tested last so that it overrides the tick colours: a ticked row under the cursor ends up
        // dark with bold white text.
        if (activa) {
            fondo = wincolor::toQColor(0xA56D3A);
            texto = Qt::white;
            fuente.setBold(true);
        }
    };
    qnDBGridSeleccion->setDataSource(informe.dsRxSeleccionDatos);
    qnDBGridSeleccion->ApplySelected();
    l->addWidget(qnDBGridSeleccion, 1);
    auto *botones = new QHBoxLayout;
    qnBotonSeleccionarTodos = controlesinforme::boton(this, "qnBotonSeleccionarTodos", QStringLiteral("Seleccionar Todos"),
                                                      QStringLiteral("Seleccionar todos los registros"));
    qnBotonEliminarSeleccion =
        controlesinforme::boton(this, "qnBotonEliminarSeleccion", QStringLiteral("Eliminar Selección"),
                                QStringLiteral("Eliminar la selección de todos los registros"));
    BitBtnFacturar = controlesinforme::boton(this, "BitBtnFacturar", QStringLiteral("Aceptar"));
    botones->addWidget(qnBotonSeleccionarTodos);
    botones->addWidget(qnBotonEliminarSeleccion);
    botones->addStretch(1);
    botones->addWidget(BitBtnFacturar);
    l->addLayout(botones);
    connect(qnBotonSeleccionarTodos, &QPushButton::clicked, this, [this] { MarcarTodos(1); });
    connect(qnBotonEliminarSeleccion, &QPushButton::clicked, this, [this] { MarcarTodos(0); });
    // Accepting only sets the dialog result. Ticks already posted stay in the dataset however the
    // dialog is closed.
    connect(BitBtnFacturar, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormSeleccionInformeCarga::MarcarTodos(int valor)
{
    data::DataSet &t = *m_informe.RxSeleccionDatos;
    // Leaves before disableControls, so that call stays paired with enableControls.
    if (!t.isActive())
        return;
    // Keeps the grid from following the cursor through every row while the loop edits and posts.
    t.disableControls();
    for (t.first(); !t.eof(); t.next()) {
        t.edit();
        t.fieldByName(QStringLiteral("Seleccionar"))->setAsInteger(valor);
        t.post();
    }
    // The loop ends past the last row, so the cursor goes back to the first one before the grid is
    // connected again. The row the user was on is not restored.
    t.first();
    t.enableControls();
}
