#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;
class TqnDBGrid;
class TqnIBQueryCalculada;
namespace data {
class DataSource;
}

//! "Cambiar Tipo Listado": picks the type a listing moves to, from the caller's type list (its
//! statement, on the session's company group). Its names are the older edition of the short names.
class TFormCambiarTipoListado : public QDialog
{
    Q_OBJECT
public:
    TFormCambiarTipoListado(const QStringList &textoTipos, QWidget *parent = nullptr);

    QLabel *LabelTipoActual;
    QLabel *LabelListado;
    TqnDBGrid *qnDBGridTipos;
    QPushButton *BotonAceptar;
    QPushButton *BotonCancelar;
    TqnIBQueryCalculada *qTiposListados;
    data::DataSource *dsTiposListados;

    //! The TIPOLISTADO of the selected row (0 when the list is empty).
    int TipoElegido() const;
};
