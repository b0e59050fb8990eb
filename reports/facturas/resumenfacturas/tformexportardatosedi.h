#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TqnRadioGroup;

//! "  Exportar Datos EDI": the EDI invoice file to write and which invoices go into it ("Todas"
//! the listed ones, "Las Seleccionadas" the rows selected in the grid). "&Generar Fichero"
//! accepts, "&Cancelar" rejects; the caller reads the choices.
class TFormExportarDatosEDI : public QDialog
{
    Q_OBJECT

public:
    explicit TFormExportarDatosEDI(QWidget *parent = nullptr);

    QLabel *LabelTitulo;
    QLineEdit *EditFichero;
    //! Opens the file dialog over the name in the edit.
    QPushButton *BotonFichero;
    TqnRadioGroup *RadioGroupTipoEdi;
    QPushButton *BotonGenerar, *BotonCancelar;
    QPlainTextEdit *MemoNota;

    //! The file dialog of the edit: the name chosen replaces the one shown; cancelling keeps it.
    void ElegirFichero();
};

//! The EDI file a company proposes: its EDI folder followed by "ENVIO/INVOIC.FIC" when it uses its
//! provider's INVOIC layout, else by "Send/Planos/INVOIC.FIC", joined with one "/".
QString FicheroEDIPorDefecto(const QString &carpeta, bool influyeEdi);
