#pragma once

#include "controls/common/wincolor.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAction;

//! The forms' drawn button: a caption, an optional glyph strip, three styles, a flat mode and
//! sticky "down" groups. It paints itself and never takes the focus.
class TqnBoton : public QWidget
{
    Q_OBJECT
public:
    enum TqnBotonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
    enum TqnBotonStyle { bsNormal, bsEncarta, bsModern };
    enum TAlignment { taLeftJustify, taRightJustify, taCenter };
    //! "No colour" for ColorWhenDown: the background stays Color.
    static constexpr wincolor::TColor clNone = 0x1FFFFFFF;

    explicit TqnBoton(QWidget *parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    TAlignment Alignment() const { return m_alignment; }
    void setAlignment(TAlignment alignment);
    TqnBotonLayout Layout() const { return m_layout; }
    void setLayout(TqnBotonLayout layout);
    TqnBotonStyle Style() const { return m_style; }
    void setStyle(TqnBotonStyle style);
    const QImage &Glyph() const { return m_glyph; }
    //! Copies the strip; NumGlyphs becomes its width divided by its height.
    void setGlyph(const QImage &glyph);
    int NumGlyphs() const { return m_numGlyphs; }
    void setNumGlyphs(int n);
    bool Flat() const { return m_flat; }
    void setFlat(bool flat);
    bool Transparent() const { return m_transparent; }
    void setTransparent(bool transparent);
    bool Down() const { return m_down; }
    //! Down in a group releases the other buttons of the same parent and group.
    void setDown(bool down);
    int GroupIndex() const { return m_groupIndex; }
    void setGroupIndex(int index);
    bool AllowAllUp() const { return m_allowAllUp; }
    void setAllowAllUp(bool allow) { m_allowAllUp = allow; }
    //! Background; the parent's until set.
    wincolor::TColor Color() const;
    void setColor(wincolor::TColor color);
    wincolor::TColor ColorWhenDown() const { return m_colorWhenDown; }
    void setColorWhenDown(wincolor::TColor color);
    wincolor::TColor LightColor() const { return m_lightColor; }
    void setLightColor(wincolor::TColor color);
    wincolor::TColor ShadowColor() const { return m_shadowColor; }
    void setShadowColor(wincolor::TColor color);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool value);
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize);

    //! Keystrokes sent to Control on a click (before the click's own action).
    QString Teclas;
    QWidget *Control() const { return m_control; }
    //! None clears the button.
    void setControl(QWidget *control);

    void SetParametros(const QString &Titulo, bool Activo, const QString &BufferTeclas, QWidget *ControlAsociado);
    void Clear();
    void Click();

    //! Takes caption, state and checked state from an action and triggers it on click.
    void setAction(QAction *action);
    QAction *action() const { return m_action; }

    bool cursorOnButton() const { return m_cursorOnButton; }
    std::function<void()> OnClick, OnMouseEnter, OnMouseExit;

    //! Where text and glyph go, for a button W by H pressed by D.
    struct Posiciones
    {
        int tx, ty, gx, gy;
    };
    static Posiciones calcularPosiciones(TqnBotonLayout layout, TAlignment alignment, int W, int H, int D, int TW,
                                         int TH, int GW, int GH);
    //! The two gradient bands of the modern style: first from y 2 to `corte`, then to H - 1.
    static int corteModern(int H, int D) { return H / 4 + D; }
    //! Colour depth the style check sees (tests may pretend another screen).
    static void setProfundidadPantalla(int bits);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void repintar();
    void ajustarTamano();
    void desdeAccion();
    QColor fondo() const;
    QString textoPintado() const;

    QString m_caption;
    TAlignment m_alignment = taLeftJustify;
    TqnBotonLayout m_layout = blGlyphLeft;
    TqnBotonStyle m_style = bsNormal;
    QImage m_glyph;
    int m_numGlyphs = 0;
    bool m_flat = false;
    bool m_transparent = false;
    bool m_down = false;
    int m_groupIndex = 0;
    bool m_allowAllUp = false;
    bool m_colorSet = false;
    wincolor::TColor m_color = wincolor::clBtnFace;
    wincolor::TColor m_colorWhenDown = clNone;
    wincolor::TColor m_lightColor = wincolor::clWhite;
    wincolor::TColor m_shadowColor = wincolor::clBlack;
    bool m_wordWrap = false;
    bool m_autoSize = false;
    bool m_cursorOnButton = false;
    bool m_pulsado = false; // the mouse went down on an ungrouped button
    QPointer<QWidget> m_control;
    QPointer<QAction> m_action;
};
