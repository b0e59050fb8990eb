#pragma once

#include <QDateTime>
#include <QDialog>
#include <QString>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QWidget;
class TqnDBEditLookup;
struct ParametrosConsumos;

//! "Selección Ampliada": the article ranges of the consumption sheet (usual supplier,
//! manufacturer, product range, brand, family group, activity, family and article), each with its
//! "all" box, and "Consolidar Empresas". The codes typed land in the public fields; the callers
//! read them, and the boxes, after "&Aceptar".
class TFormSeleccionAmpliada : public QDialog
{
    Q_OBJECT
public:
    explicit TFormSeleccionAmpliada(QWidget *parent = nullptr);

    QString ProveedorInicial, ProveedorFinal, FabricanteInicial, FabricanteFinal, GamaInicial, GamaFinal, MarcaInicial,
        MarcaFinal, GrupoFamiliaInicial, GrupoFamiliaFinal, ActividadInicial, ActividadFinal, FamiliaInicial,
        FamiliaFinal, ArticuloInicial, ArticuloFinal;
    QDateTime FechaInicial, FechaFinal;

    QWidget *PanelCentral;
    //! The lookups by their tag, 0 to 15 (even: from, odd: to).
    TqnDBEditLookup *Buscadores[16];
    //! The read-only name edits of the first six ranges by the lookup's tag (0 to 11).
    QLineEdit *Nombres[12];
    QCheckBox *ProveedoresTodos, *FabricantesTodos, *CBGamasTodas, *CBMarcasTodas, *CheckBoxGruposFamiliasTodos,
        *CheckBoxActividadesTodas, *FamiliasTodas, *ArticulosTodos, *CheckBoxFechasTodas, *CheckBoxConsolidar;
    //! The frame's own date pickers: kept hidden, the sheet's period is the listing's.
    QDateEdit *FechasInicial, *FechasFinal;
    QPushButton *BotonAceptar, *BotonCancelar;

    //! Both pickers on the current date.
    void FormShow();

    //! What a listing asks before showing the dialog: the article, brand, product-range, family
    //! and family-group ranges of `p` emptied.
    static void VaciarRangosArticulos(ParametrosConsumos &p);
    //! After "&Aceptar": the codes typed and the boxes into the sheet's criteria of the same
    //! subject (the usual-supplier range into `ProveedorHab…`; the listing's own partner range is
    //! not touched).
    void CopiarEn(ParametrosConsumos &p) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    //! The field a lookup's tag writes.
    QString &campo(int tag);
};
