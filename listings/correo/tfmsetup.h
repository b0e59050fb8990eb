#pragma once

#include "listings/correo/configuracioncorreo.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

//! "Configuración del correo electrónico": shows "Mail.ini" and saves it on "Aceptar".
class TfmSetup : public QDialog
{
    Q_OBJECT
public:
    //! Reads the settings of the folder (the mail folder by default).
    explicit TfmSetup(QWidget *parent = nullptr, const QString &carpeta = correo::CarpetaCorreo());

    //! Kept for callers that set it; it changes nothing.
    int TipoCorreo = 0;

    QTabWidget *Pestanas;
    // "Configuración POP3"
    QLineEdit *ServidorPop3;
    QLineEdit *PuertoPop3;
    QLineEdit *UsuarioPop3;
    QLineEdit *ClavePop3;
    QLineEdit *EmailPersonal;
    QLineEdit *NombreEmailPersonal;
    // "Configuración SMTP"
    QComboBox *TipoAutenticacion;
    QLineEdit *UsuarioSmtp;
    QLineEdit *ClaveSmtp;
    QLineEdit *ServidorSmtp;
    QLineEdit *PuertoSmtp;
    QComboBox *UsoTLS;
    // "Configuración Reenvio"
    QLineEdit *DireccionReenvio;
    QPlainTextEdit *Firma;
    QCheckBox *AcuseRecibo;
    QPushButton *BotonAceptar;

    //! The values shown (what "Aceptar" would save).
    correo::TConfiguracionCorreo valores() const;
    //! The signature lines of the memo, as "Aceptar" writes them.
    QStringList lineasFirma() const;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void aceptar();

    QString m_carpeta;
    correo::TConfiguracionCorreo m_leida;
    bool m_avisado = false;
};
