#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class TqnDBEditLookup;

//! "Copiar Plantilla": picks another stored listing or layout of the same type whose layout is
//! copied onto the current one. The lookup lists the rows of the type but the current one.
class TFormCopiarPlantillaBase : public QDialog
{
    Q_OBJECT
public:
    TqnDBEditLookup *EditLookup;
    QLabel *LabelNuevaPlantilla;
    QPushButton *BotonAceptar;
    QPushButton *BotonCancelar;

protected:
    //! tabla, clave and campoTipo name the table; titulo heads the name column; porEmpresa filters
    //! by company instead of company group.
    TFormCopiarPlantillaBase(const QString &tabla, const QString &clave, const QString &campoTipo,
                             const QString &titulo, bool porEmpresa, QWidget *parent);
    void showEvent(QShowEvent *event) override;
    //! The owner, the type and the current row's id the lookup is given on show.
    virtual void valoresIniciales(int &propietario, int &tipo, int &id) const = 0;
    virtual void elegido(int id) = 0;

private:
    void aceptar();
    QString m_clave;
};

//! The picker of listings: of the company group GrupoEmpresas and the type TipoListado, other than
//! Listado; the id chosen lands in Listado.
class TFormCopiarPlantillaListado : public TFormCopiarPlantillaBase
{
    Q_OBJECT
public:
    explicit TFormCopiarPlantillaListado(QWidget *parent = nullptr);
    int TipoListado = 0;
    int GrupoEmpresas = 0;
    int Listado = 0;

protected:
    void valoresIniciales(int &propietario, int &tipo, int &id) const override;
    void elegido(int id) override { Listado = id; }
};

//! The picker of document layouts: of the company Empresa and the kind TipoFormulario, other than
//! Formulario; the id chosen lands in Formulario.
class TFormCopiarPlantilla : public TFormCopiarPlantillaBase
{
    Q_OBJECT
public:
    explicit TFormCopiarPlantilla(QWidget *parent = nullptr);
    int TipoFormulario = 0;
    int Empresa = 0;
    int Formulario = 0;

protected:
    void valoresIniciales(int &propietario, int &tipo, int &id) const override;
    void elegido(int id) override { Formulario = id; }
};

//! Installs the two pickers as the copy pickers of the report-engine module.
void InstalarSelectoresPlantilla();
