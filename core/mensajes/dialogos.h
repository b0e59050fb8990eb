#pragma once

#include "core/mensajes/presentadormensajes.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

//! The notice: a picture, the message in a read-only box and "Aceptar".
class TFormDialogoAviso : public QDialog
{
    Q_OBJECT
public:
    explicit TFormDialogoAviso(QWidget *parent = nullptr);
    void setMensaje(const QString &texto);
    void setIcono(IconoAviso icono);
    int Icono = 0;

    QTextEdit *MensajeAviso;
    QPushButton *BotonAceptar;
    QPushButton *BotonCancelar;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_imagen;
};

//! The error dialog: a short message and expandable details.
class TFormDialogoAvisoError : public QDialog
{
    Q_OBJECT
public:
    explicit TFormDialogoAvisoError(QWidget *parent = nullptr);
    void setMensajes(const QString &corto, const QString &largo);
    bool detallesVisibles() const { return m_detalles; }
    void BotonDetallesClick();

    QLabel *LabelMensajeCorto;
    QTextEdit *MemoMensajeLargo;
    QPushButton *BotonDetalles;
    QPushButton *BotonAceptar;
    QPushButton *BotonCancelar;

private:
    void aplicarDetalles();
    bool m_detalles = true;
};

//! The confirmation: question icon, message, "Aceptar" and "Cancelar".
class TFormConfirmarProceso : public QDialog
{
    Q_OBJECT
public:
    explicit TFormConfirmarProceso(QWidget *parent = nullptr);
    QLabel *LabelMensaje;
    QPushButton *BotonAceptar;
    QPushButton *BotonCancelar;
};

//! The one-line request.
class TFormDialogoPeticionDatos : public QDialog
{
    Q_OBJECT
public:
    explicit TFormDialogoPeticionDatos(QWidget *parent = nullptr);
    QLabel *lblMensaje;
    QLineEdit *edtPeticionDatos;
    QPushButton *BotonAceptar;
    QPushButton *BotonCancelar;
};

//! The 48 x 48 picture of a notice kind.
QPixmap ImagenAviso(IconoAviso icono);
