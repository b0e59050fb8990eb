#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;
class QPushButton;
class TqnDBGrid;
class TqnIBQueryCalculada;
namespace data {
class DataSource;
}

//! A type list of the listings windows: TIPOLISTADO and its name (by the given edition of the
//! names) as "Tipos de Listados", on the session's database.
TqnIBQueryCalculada *CrearConsultaTiposListados(QObject *padre, std::function<QString(int)> nombre,
                                                const QString &titulo = QStringLiteral("Tipos de Listados"));
//! A read-only grid of the listings windows on a data source, keeping no column layout.
TqnDBGrid *CrearRejillaListados(QWidget *padre, const char *nombre, data::DataSource *fuente);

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
