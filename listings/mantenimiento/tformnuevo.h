#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class TqnDBEdit;
class TFormMantenimientoListados;
namespace data {
class DataSet;
class DataSource;
}

//! The start of a new listing or document layout: the dialog inserts a record of its type in the
//! shared dataset, takes its name and observations, and fills its layout by copying another one
//! or from a report file. The record outlives the dialog: the copy or the creation posts it, or
//! the maintenance form settles it afterwards. Closed with "Cerrar" (or the close box) the
//! dialog answers Rejected, otherwise Accepted.
class TFormNuevo : public QDialog
{
    Q_OBJECT
public:
    //! The type of the new record.
    int Tipo = 0;
    //! The type list whose current row names the type.
    data::DataSource *DataSourceqnQuery = nullptr;
    //! The shared dataset that receives the new record.
    data::DataSource *DataSourceqnTable = nullptr;
    //! The maintenance form's operation on the current record (operation, type).
    std::function<void(int Operacion, int Tipo)> Accion;

    QLabel *LabelTipo;
    QLabel *LabelNombre;
    QLabel *LabelObservaciones;
    TqnDBEdit *qnDBEditNombre;
    TqnDBEdit *qnDBEditObservaciones;
    QPushButton *BotonCopiar;
    QPushButton *BotonCrear;
    QPushButton *BotonCerrar;
    QPushButton *BotonAceptar;

    //! Shows a dialog modally and answers its result; tests replace it to drive the dialog.
    static std::function<int(TFormNuevo &)> Ejecutar;

    //! "Copiar desde otro ": another record's layout is copied into the new one, which is posted.
    void CopiarDesdeOtro();
    //! "Crear desde fichero externo".
    virtual void CrearDesdeFichero() = 0;

protected:
    TFormNuevo(QWidget *parent, const QString &campoEtiqueta, bool esFormulario);
    void showEvent(QShowEvent *event) override;

    //! The first step of both buttons: the name typed reaches the record, or the user is told
    //! to type one. The button's operation goes on either way.
    void ComprobarNombre();
    //! The type column of the shared dataset's current record; 0 when it cannot be read.
    int TipoRegistro() const;
    data::DataSet *Tabla() const;

    QString CampoEtiqueta;
    bool EsFormulario = false;

private:
    bool m_insertado = false;
};

//! "Nuevo" of the listings maintenance: a new row of tListados of the type of the maintenance's
//! type list. The file road loads a report file into the listing, posts it and opens the designer.
class TFormNuevoListado : public TFormNuevo
{
    Q_OBJECT
public:
    explicit TFormNuevoListado(QWidget *parent = nullptr);
    void CrearDesdeFichero() override;
};

//! "Nuevo" of the layouts maintenance: a new row of tFormularios. The file road creates the
//! layout from a report file in the designer.
class TFormNuevoFormulario : public TFormNuevo
{
    Q_OBJECT
public:
    explicit TFormNuevoFormulario(QWidget *parent = nullptr);
    void CrearDesdeFichero() override;
};

//! "Nuevo" of the listings maintenance: the new-listing dialog for the type given (the type list's,
//! 0 when it is empty). Answers 2 when it was cancelled (the maintenance drops the pending record
//! and stands on the grid's listing again), else 1 (the maintenance's "&Aceptar" settles it).
int NuevoListadoMantenimiento(TFormMantenimientoListados &mantenimiento, int tipo);
