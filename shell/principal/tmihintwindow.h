#pragma once

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

class QApplication;

//! The program's hint window: every tooltip is drawn as a rounded light-blue balloon with a
//! grey arrow column at its left, in Verdana 8.
class TMiHintWindow : public QWidget
{
    Q_OBJECT

public:
    explicit TMiHintWindow(QWidget *parent = nullptr);

    //! Shows the hint for a rectangle computed for its text: 28 pixels wider and 14 taller,
    //! kept inside the desktop, shaped as a rounded balloon, without taking the focus.
    void ActivateHint(QRect Rect, const QString &texto);
    const QString &texto() const { return m_texto; }

    //! The rectangle the balloon takes for a text rectangle: grown by 28 × 14, then moved up
    //! and left so that it stays on the desktop, and never left of its left edge.
    static QRect RectanguloHint(QRect Rect, const QRect &escritorio);
    //! The text rectangle of a hint text (word-wrapped at maxWidth), as the old class library
    //! measured it: 6 wider and 2 taller than the text.
    static QRect RectanguloTexto(const QString &texto, int maxWidth);
    //! The application's hint colour, $FFE2A8.
    static QColor ColorHint();
    //! The 12 × 12 arrow drawn in the grey column.
    static QPixmap Flecha();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void AplicarRegion(const QRect &cliente);
    QString m_texto;
};

//! Makes every tooltip of the application a TMiHintWindow (an application-wide event filter).
class TGestorMiHint : public QObject
{
    Q_OBJECT

public:
    explicit TGestorMiHint(QObject *parent = nullptr);
    bool eventFilter(QObject *watched, QEvent *event) override;
    TMiHintWindow *ventana() const { return m_ventana; }
    void ocultar();

private:
    QPointer<TMiHintWindow> m_ventana;
    QPointer<QWidget> m_origen;
    QTimer m_ocultar;
};

//! Installs the program's hint window for the whole application.
void InstalarMiHint(QApplication &app);
