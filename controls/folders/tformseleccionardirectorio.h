#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TShellTree;

//! Asks for the folder the global export of listings and layouts writes into.
class TFormSeleccionarDirectorio : public QDialog
{
    Q_OBJECT

public:
    explicit TFormSeleccionarDirectorio(QWidget *parent = nullptr);

    QLabel *PanelTitulo = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    TShellTree *Direccion = nullptr;
    QLabel *LabelDirectorio = nullptr;
    QLineEdit *Listados = nullptr;
    QPushButton *Aceptar = nullptr;
    QPushButton *Cancelar = nullptr;

    //! After the dialog has run: the tree's folder when accepted, else empty (nothing to
    //! export). The edit box only shows it. "Aceptar" is refused until a folder is chosen.
    QString chosenFolder() const;
    //! Shows the dialog modally and returns chosenFolder().
    static QString choose(QWidget *parent);

    void accept() override;

private:
    void DireccionClick();
    bool m_elegido = false;
};
