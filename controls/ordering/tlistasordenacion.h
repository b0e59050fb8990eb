#pragma once

#include <QStringList>
#include <QWidget>

class QListWidget;
class QPushButton;
class TqnRadioGroup;

//! Two lists to build a sort order: the fields still available (kept sorted) and the order being
//! built, with buttons to move one or every field across, to move a field up or down, and the
//! direction "Asc"/"Desc". A double click moves a field across as its button does.
class TListasOrdenacion : public QWidget
{
    Q_OBJECT
public:
    explicit TListasOrdenacion(QWidget *parent = nullptr);

    QListWidget *CamposDisponibles;
    QListWidget *OrdenadoPor;
    TqnRadioGroup *AscDes;
    QPushButton *OrdenAgregarUno, *OrdenAgregarTodos, *OrdenQuitarUno, *OrdenQuitarTodos, *OrdenArriba, *OrdenAbajo;
    //! Every field that can be ordered by, sorted; "<<" reloads the available list from it.
    QStringList ListaCamposDisponibles;

    //! The fields that can be ordered by: every one available, none chosen.
    void Cargar(const QStringList &campos);
    //! The fields chosen, in order.
    QStringList Orden() const;
    bool Ascendente() const;

    void OrdenAgregarUnoClick();
    void OrdenAgregarTodosClick();
    void OrdenQuitarUnoClick();
    void OrdenQuitarTodosClick();
    void OrdenArribaClick();
    void OrdenAbajoClick();

private:
    void agregarDisponible(const QString &campo);
};
