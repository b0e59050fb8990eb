#pragma once

#include <QFrame>
#include <QList>
#include <QString>

#include <functional>

class QPushButton;
class TqnDBGrid;
class TqnIBQuery;
class TqnRxMemoryData;
namespace data {
class DataSource;
}

//! The global export of the listings maintenance: the company group's listings in a table to
//! tick, and a listing package of the ticked ones written into the chosen folder. Hidden until
//! started.
class PanelExportacionGlobal : public QFrame
{
    Q_OBJECT
public:
    explicit PanelExportacionGlobal(QWidget *parent);
    ~PanelExportacionGlobal() override;

    //! The folder the package goes to (empty until one is chosen) and its index file.
    QString Directorio;
    QString NombreFichero;

    //! The folder chooser: the chosen folder, or empty when cancelled. Tests replace it.
    static std::function<QString(QWidget *padre)> ElegirDirectorio;

    //! " Exportación Global": asks for the folder and, when one is chosen, fills the table with
    //! the company group's listings, none ticked, and shows the panel.
    void Iniciar();
    void SeleccionarTodos();
    //! Ticks exactly the templates.
    void SeleccionarPlantillas();
    void Desmarcar();
    //! Writes the package of the ticked listings, in the table's order.
    void Aceptar();
    //! Hides the panel and empties the table.
    void Salir();
    //! The ids of the ticked rows, in the table's order.
    QList<int> Marcados() const;

    TqnIBQuery *ExportacionGlobal;
    TqnRxMemoryData *RxExportacionGlobal;
    data::DataSource *dsExportacionGlobal;
    TqnDBGrid *GridExportacion;
    QPushButton *BotonSeleccionarTodos, *BotonSeleccionarPlantillas, *BotonDesmarcar, *BotonAceptar, *BotonSalir;

private:
    //! Sets Seleccion of every row from the row (1 ticks), the controls off meanwhile, and
    //! ends on the first row.
    void marcar(const std::function<int()> &seleccion);
};
