/*
 * Paints and runs a push button with a caption, a glyph strip, several styles and optional groups.
 * Setters store a value and call repintar(); paintEvent() then measures the text, places it with
 * calcularPosiciones() and draws. A left press changes the down state through setDown(), and a
 * release inside the button calls Click(), which sends the stored keys to the associated control
 * before it runs the action or OnClick. An attached QAction feeds caption, enabled state,
 * visibility and tooltip back through desdeAccion().
 */
#include "controls/buttons/tqnboton.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <climits>
#include <cmath>

namespace {
int g_profundidad = 0; // 0: ask the screen

// A forced depth above zero wins for all buttons; otherwise the widget's screen is asked, then the
// primary one, and 32 is assumed when there is none.
int profundidad(const QWidget *w)
{
    if (g_profundidad > 0)
        return g_profundidad;
    const QScreen *s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->depth() : 32;
}

//! 32 strips from `desde` to `hasta`, each a step of colour further.
void degradado(QPainter &p, int x0, int x1, int T, int B, const QColor &desde, const QColor &hasta)
{
    if (B <= T)
        return;
    // Each strip is one pixel taller than the rounded-down step, so rounding leaves no gaps; the
    // next strip paints over the excess and h cuts the strip at B. For T 2 and B 33 the strips
    // start one row apart and are two rows high.
    const int alto = (B - T) / 31 + 1;
    for (int i = 0; i < 32; ++i) {
        const int y = T + i * (B - T) / 31;
        const int h = std::min(alto, B - y);
        if (h <= 0)
            continue;
        // Interpolates one colour channel: from 0 to 255, strip 10 gives 82.
        auto canal = [i](int a, int b) { return int(std::trunc(a + i * (b - a) / 31.0)); };
        p.fillRect(QRect(x0, y, x1 - x0, h), QColor(canal(desde.red(), hasta.red()), canal(desde.green(), hasta.green()),
                                                    canal(desde.blue(), hasta.blue())));
    }
}
} // namespace

// The value is shared by all buttons; zero or less goes back to asking the screen.
void TqnBoton::setProfundidadPantalla(int bits) { g_profundidad = bits; }

TqnBoton::TqnBoton(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // A click must not take the keyboard focus by itself; Click() gives it to the associated
    // control when there are keys to send.
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(false);
    resize(100, 23);
}

void TqnBoton::repintar()
{
    // A transparent button lets its parent paint under it; an opaque one paints at once.
    if (m_transparent && parentWidget())
        parentWidget()->update(geometry());
    update();
}

void TqnBoton::setCaption(const QString &caption)
{
    m_caption = caption;
    ajustarTamano();
    repintar();
}

void TqnBoton::setAlignment(TAlignment alignment)
{
    m_alignment = alignment;
    repintar();
}

void TqnBoton::setLayout(TqnBotonLayout layout)
{
    m_layout = layout;
    repintar();
}

void TqnBoton::setStyle(TqnBotonStyle style)
{
    // Gradients and shading need more than a 256-colour screen.
    if (profundidad(this) <= 8)
        style = bsNormal;
    m_style = style;
    // Modern style overwrites the stored alignment, and switching to another style later does not
    // bring the old one back. On a screen of 8 bits or less the style has already become bsNormal,
    // so the alignment is kept.
    if (style == bsModern)
        m_alignment = taCenter;
    repintar();
}

void TqnBoton::setGlyph(const QImage &glyph)
{
    m_glyph = glyph.isNull() ? QImage() : glyph.copy();
    // Assumes square images side by side: a 32 by 16 strip counts as two. This replaces any
    // earlier count, so setNumGlyphs() must come after setGlyph().
    m_numGlyphs = m_glyph.height() > 0 ? m_glyph.width() / m_glyph.height() : 0;
    repintar();
}

void TqnBoton::setNumGlyphs(int n)
{
    m_numGlyphs = std::max(0, n);
    repintar();
}

void TqnBoton::setFlat(bool flat)
{
    m_flat = flat;
    repintar();
}

void TqnBoton::setTransparent(bool transparent)
{
    m_transparent = transparent;
    repintar();
}

void TqnBoton::setDown(bool down)
{
    if (down == m_down)
        return;
    // Pressing one button of a group first raises the others with the same index under the same
    // parent. Those calls pass false, so they do not search the siblings again. Index 0 means no
    // group.
    if (down && m_groupIndex != 0 && parentWidget()) {
        const auto hermanos = parentWidget()->findChildren<TqnBoton *>(Qt::FindDirectChildrenOnly);
        for (TqnBoton *b : hermanos) {
            if (b != this && b->m_groupIndex == m_groupIndex)
                b->setDown(false);
        }
    }
    // Must be stored before the action is checked: its toggled signal can come back into setDown()
    // with the same value, and the test at the top then ends the loop.
    m_down = down;
    if (m_action && m_action->isCheckable() && m_groupIndex != 0 && m_action->isChecked() != down)
        m_action->setChecked(down);
    repintar();
}

void TqnBoton::setGroupIndex(int index)
{
    m_groupIndex = index;
    repintar();
}

wincolor::TColor TqnBoton::Color() const
{
    // Until setColor() is called the button follows its parent's background, read afresh on each
    // call.
    if (m_colorSet || !parentWidget())
        return m_color;
    return wincolor::fromQColor(parentWidget()->palette().color(parentWidget()->backgroundRole()));
}

void TqnBoton::setColor(wincolor::TColor color)
{
    m_color = color;
    m_colorSet = true;
    repintar();
}

void TqnBoton::setColorWhenDown(wincolor::TColor color)
{
    m_colorWhenDown = color;
    repintar();
}

void TqnBoton::setLightColor(wincolor::TColor color)
{
    m_lightColor = color;
    repintar();
}

void TqnBoton::setShadowColor(wincolor::TColor color)
{
    m_shadowColor = color;
    repintar();
}

void TqnBoton::SetWordWrap(bool value)
{
    m_wordWrap = value;
    ajustarTamano();
    repintar();
}

void TqnBoton::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    ajustarTamano();
    repintar();
}

void TqnBoton::ajustarTamano()
{
    if (!m_autoSize)
        return;
    QString t = m_caption;
    // The added space gives an empty caption, or a lone mnemonic mark, something to measure.
    if (t.isEmpty() || t == QLatin1String("&"))
        t += u' ';
    // With word wrap the present width is the limit and only the text decides the height; without
    // it the width is practically unlimited.
    const int ancho = m_wordWrap ? width() : INT_MAX / 4;
    const QRect r = fontMetrics().boundingRect(QRect(0, 0, ancho, INT_MAX / 4),
                                               Qt::TextShowMnemonic | Qt::TextExpandTabs | (m_wordWrap ? Qt::TextWordWrap : 0), t);
    // Right-aligned buttons keep their right edge. At x 50 and width 100 the edge is 150, so a
    // text 60 wide moves the button to x 90.
    const int derecha = x() + width();
    resize(r.width(), r.height());
    if (m_alignment == taRightJustify)
        move(derecha - r.width(), y());
}

void TqnBoton::setControl(QWidget *control)
{
    // Passing null does more than drop the control: Clear() also empties the caption and keys and
    // disables the button.
    if (!control) {
        Clear();
        return;
    }
    m_control = control;
}

void TqnBoton::SetParametros(const QString &Titulo, bool Activo, const QString &BufferTeclas, QWidget *ControlAsociado)
{
    setCaption(Titulo);
    setEnabled(Activo);
    // An inactive button is hidden as well as disabled. The control is stored directly below, so a
    // null one does not trigger Clear() as it would in setControl().
    setVisible(Activo);
    Teclas = BufferTeclas;
    m_control = ControlAsociado;
}

// Visibility, glyph and action are left as they are.
void TqnBoton::Clear()
{
    setCaption(QString());
    setEnabled(false);
    Teclas.clear();
    m_control = nullptr;
}

void TqnBoton::Click()
{
    // The keys go out before the action or handler runs, and only when there is both text and a
    // control. Focus moves first, so the control receives them as the focused widget.
    if (!Teclas.isEmpty() && m_control) {
        m_control->setFocus(Qt::OtherFocusReason);
        for (QChar c : std::as_const(Teclas)) {
            // Delivered one by one and processed before the next, as typed.
            QKeyEvent pulsa(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(m_control, &pulsa);
            QKeyEvent suelta(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(m_control, &suelta);
        }
    }
    // An action takes the place of OnClick, which is not called while one is set. The clicked
    // signal follows in both cases.
    if (m_action)
        m_action->trigger();
    else if (OnClick)
        OnClick();
    emit clicked();
}

void TqnBoton::setAction(QAction *action)
{
    // Drops the old action's connections to this button, including the lambda, which has this as
    // its context. Otherwise the old action would go on changing the button.
    if (m_action)
        disconnect(m_action, nullptr, this, nullptr);
    m_action = action;
    if (action) {
        connect(action, &QAction::changed, this, &TqnBoton::desdeAccion);
        connect(action, &QAction::toggled, this, [this](bool marcado) {
            // A group that must keep one button down does not follow the action's toggles.
            if (m_groupIndex != 0 && m_allowAllUp)
                setDown(marcado);
        });
        // The signals only report later changes, so the present state is copied once here. Passing
        // a null action leaves the caption and the rest unchanged.
        desdeAccion();
    }
}

void TqnBoton::desdeAccion()
{
    if (!m_action)
        return;
    QString texto = m_action->text();
    setCaption(texto);
    setEnabled(m_action->isEnabled());
    setVisible(m_action->isVisible());
    setToolTip(m_action->toolTip());
    // The icon is used only while there is no glyph, so an image from setGlyph() wins and a later
    // icon change does not replace the first one.
    if (m_glyph.isNull() && !m_action->icon().isNull()) {
        // The action's image on a fuchsia ground, which the glyph drawing takes as see-through.
        const QSize tam = m_action->icon().availableSizes().value(0, QSize(16, 16));
        QImage img(tam, QImage::Format_RGB32);
        img.fill(QColor(255, 0, 255));
        QPainter p(&img);
        m_action->icon().paint(&p, img.rect());
        p.end();
        setGlyph(img);
    }
}

QColor TqnBoton::fondo() const
{
    if (m_down && m_colorWhenDown != clNone)
        return wincolor::toQColor(m_colorWhenDown);
    return wincolor::toQColor(Color());
}

QString TqnBoton::textoPintado() const
{
    QString t = m_caption;
    // The space separates text and glyph: before the text when the glyph is on the left, after it
    // in the other layouts. With an empty caption only that space would remain, so it is cleared
    // below and takes no room.
    if (!m_glyph.isNull())
        t = m_layout == blGlyphLeft ? u' ' + t : t + u' ';
    if (t == QLatin1String(" "))
        t.clear();
    return t;
}

// Works out the top-left corners of text (tx, ty) and glyph (gx, gy) from the button size W by H
// and their own sizes. Side alignments keep a margin of 4 pixels. Centred beside each other they
// count as one block: W 100, TW 40 and GW 16 with the glyph on the left give gx 22 and tx 38.
TqnBoton::Posiciones TqnBoton::calcularPosiciones(TqnBotonLayout layout, TAlignment alignment, int W, int H, int D,
                                                  int TW, int TH, int GW, int GH)
{
    Posiciones p{};
    switch (layout) {
    case blGlyphLeft:
    case blGlyphRight:
        p.ty = (H - TH) / 2;
        p.gy = (H - GH) / 2;
        break;
    case blGlyphTop:
        // Stacked items are centred as one block too: H 60, TH 14 and GH 16 give gy 15 and ty 31.
        p.ty = (H - TH - GH) / 2 + GH;
        p.gy = (H - TH - GH) / 2;
        break;
    case blGlyphBottom:
        p.ty = (H - TH - GH) / 2;
        p.gy = (H - TH - GH) / 2 + TH;
        break;
    }
    if (layout == blGlyphLeft) {
        switch (alignment) {
        case taLeftJustify: p.tx = GW + 4; p.gx = 4; break;
        case taRightJustify: p.tx = W - 4 - TW; p.gx = W - 4 - TW - GW; break;
        case taCenter: p.tx = (W - TW - GW) / 2 + GW; p.gx = (W - TW - GW) / 2; break;
        }
    } else if (layout == blGlyphRight) {
        switch (alignment) {
        case taLeftJustify: p.tx = 4; p.gx = TW + 4; break;
        case taRightJustify: p.tx = W - 4 - TW - GW; p.gx = W - 4 - GW; break;
        case taCenter: p.tx = (W - TW - GW) / 2; p.gx = (W - TW - GW) / 2 + TW; break;
        }
    } else {
        switch (alignment) {
        case taLeftJustify: p.tx = 4; p.gx = 4; break;
        case taRightJustify: p.tx = W - 4 - TW; p.gx = W - 4 - GW; break;
        case taCenter: p.tx = (W - TW) / 2; p.gx = (W - GW) / 2; break;
        }
    }
    // D moves text and glyph together, which makes a pressed button look sunk.
    p.tx += D;
    p.ty += D;
    p.gx += D;
    p.gy += D;
    return p;
}

void TqnBoton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int W = width(), H = height();
    const int D = m_down && (m_style == bsNormal || m_style == bsModern) ? 1 : 0;
    const QColor bg = fondo();
    const QColor luz = wincolor::toQColor(m_lightColor);
    const QColor sombra = wincolor::toQColor(m_shadowColor);

    if (!m_transparent) {
        if (m_style == bsModern) {
            // Two gradients meet at this row, light to background above it and background to light
            // below.
            const int corte = corteModern(H, D);
            degradado(p, 2, W - 2, 2, corte, luz, bg);
            degradado(p, 2, W - 2, corte, H - 1, bg, luz);
        } else {
            p.fillRect(QRect(-1, -1, W + 2, H + 2), bg);
        }
    }
    if (m_style == bsModern) {
        p.setBrush(Qt::NoBrush);
        p.setPen(m_down ? sombra : bg);
        p.drawRect(QRect(1, 1, W - 3, H - 3));
        p.setPen(sombra);
        p.drawRoundedRect(QRectF(0, 0, W - 1, H - 1), 3, 3);
    } else if (isEnabled() && (!m_flat || m_cursorOnButton || m_down)) {
        p.setPen(m_down ? sombra : luz);
        p.drawLine(0, H - 1, 0, 0);
        p.drawLine(0, 0, W - 1, 0);
        p.setPen(m_down ? luz : sombra);
        p.drawLine(W - 1, 0, W - 1, H - 1);
        p.drawLine(W - 1, H - 1, 0, H - 1);
    }

    QFont f = font();
    // Bold must be set before the text is measured, or the rectangle would be too small for it.
    if (m_down && m_style == bsEncarta)
        f.setBold(true);
    p.setFont(f);
    const QFontMetrics fm(f);
    const QString texto = textoPintado();
    const int flags = Qt::TextShowMnemonic | Qt::TextExpandTabs | (m_wordWrap ? Qt::TextWordWrap : 0);
    // Measured with the same flags as the drawing below, so both break lines and treat mnemonics
    // alike. An empty text measures 0 by 0, which lets the glyph be placed alone.
    const QRect medida = texto.isEmpty() ? QRect() : fm.boundingRect(QRect(0, 0, m_wordWrap ? W : INT_MAX / 4, INT_MAX / 4), flags, texto);
    const int TW = medida.width(), TH = medida.height();
    // A count of zero means no glyph and must not reach the division. A strip 32 wide with two
    // images gives 16.
    const int GW = m_numGlyphs > 0 ? m_glyph.width() / m_numGlyphs : 0;
    const int GH = m_glyph.height();
    const Posiciones pos = calcularPosiciones(m_layout, m_alignment, W, H, D, TW, TH, GW, GH);

    if (!texto.isEmpty()) {
        p.save();
        p.setClipRect(QRect(1, 1, W - 2, H - 2));
        p.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : QColor(0x80, 0x80, 0x80));
        p.drawText(QRect(pos.tx, pos.ty, TW, TH), flags, texto);
        p.restore();
    }
    if (GW > 0 && GH > 0) {
        // The second image while disabled, when the strip has one.
        const int desde = !isEnabled() && m_numGlyphs >= 2 ? GW : 0;
        // ARGB32 holds each pixel as one QRgb, which the scan line cast below relies on, and has
        // an alpha channel to clear.
        QImage img = m_glyph.copy(desde, 0, GW, GH).convertToFormat(QImage::Format_ARGB32);
        // The bottom-left pixel of the chosen image sets the see-through colour; every pixel
        // matching it apart from alpha is cleared.
        const QRgb transparente = img.pixel(0, GH - 1);
        for (int y = 0; y < GH; ++y) {
            auto *linea = reinterpret_cast<QRgb *>(img.scanLine(y));
            for (int x = 0; x < GW; ++x) {
                if ((linea[x] & 0xFFFFFF) == (transparente & 0xFFFFFF))
                    linea[x] = 0;
            }
        }
        p.drawImage(QPoint(pos.gx, pos.gy), img);
    }
}

void TqnBoton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !isEnabled())
        return QWidget::mousePressEvent(event);
    // Pressing a grouped button that is already down raises it only if the whole group may be up;
    // otherwise it stays down.
    if (m_groupIndex != 0 && m_down) {
        if (m_allowAllUp)
            setDown(false);
    } else {
        setDown(true);
        m_pulsado = m_groupIndex == 0;
    }
}

void TqnBoton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !isEnabled())
        return QWidget::mouseReleaseEvent(event);
    // An ungrouped button comes up even when the mouse is released outside, but only a release
    // inside counts as a click. A grouped one keeps the state the press gave it. Click() runs
    // last, so handlers see the final state.
    if (m_groupIndex == 0)
        setDown(false);
    const bool dentro = rect().contains(event->position().toPoint());
    m_pulsado = false;
    if (dentro)
        Click();
}

void TqnBoton::enterEvent(QEnterEvent *event)
{
    // Set before the repaint, because a flat button shows its edge according to this flag.
    m_cursorOnButton = true;
    repintar();
    if (OnMouseEnter)
        OnMouseEnter();
    QWidget::enterEvent(event);
}

void TqnBoton::leaveEvent(QEvent *event)
{
    m_cursorOnButton = false;
    repintar();
    if (OnMouseExit)
        OnMouseExit();
    QWidget::leaveEvent(event);
}

void TqnBoton::changeEvent(QEvent *event)
{
    // Both changes alter the drawing: the enabled state selects text colour, edge and glyph image,
    // and the font changes the measured text.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        repintar();
    QWidget::changeEvent(event);
}
