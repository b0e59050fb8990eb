#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class TQProgressBar;

//! The modeless window long loops show while they work: a message and the painted bar.
//! Callers set LabelMensaje's text and the bar's maximum, show it, advance the bar and let
//! the event loop run between steps, then close and delete it.
class TFormProgreso : public QDialog
{
    Q_OBJECT

public:
    explicit TFormProgreso(QWidget *parent = nullptr);

    QFrame *PanelFondo = nullptr;
    QFrame *PanelProgreso = nullptr;
    QLabel *LabelMensaje = nullptr;
    TQProgressBar *ProgressBar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};
