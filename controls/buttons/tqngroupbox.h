#pragma once

#include "controls/common/wincolor.h"

#include <QGroupBox>

//! A group box with a rounded border of its own colour, its caption breaking the border.
class TqnGroupBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit TqnGroupBox(QWidget *parent = nullptr);
    explicit TqnGroupBox(const QString &titulo, QWidget *parent = nullptr);

    wincolor::TColor BorderColor() const { return m_borderColor; }
    void setBorderColor(wincolor::TColor color);
    int Tag = 99;

    //! The border and caption as both framed boxes paint them.
    static void pintarMarco(QWidget &w, const QString &titulo, wincolor::TColor borde);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    wincolor::TColor m_borderColor = wincolor::clBtnShadow;
};
