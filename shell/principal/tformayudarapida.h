#pragma once

#include <QColor>
#include <QDialog>

class QLabel;
class QTextBrowser;
class QUrl;

//! The quick-help window: a screen fills it with formatted help text and shows it modally.
//! Escape closes it; a link opens with the desktop's handler and the window stays open.
class TFormAyudaRapida : public QDialog
{
    Q_OBJECT

public:
    explicit TFormAyudaRapida(QWidget *parent = nullptr);

    //! Adds a line in the given colour and style; web addresses in it become links.
    void AgregarLinea(const QString &texto, const QColor &color = Qt::black, bool negrita = false,
                      bool subrayado = false);

    QLabel *PanelTitulo = nullptr;
    QTextBrowser *TextoAyuda = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void TextoAyudaURLClick(const QUrl &url);
};
